/*
 * Turns a level's space-separated strings into lists; strToList appends, so a second call
 * duplicates the words.
 */
#include "game/state/word.h"

#include "text/LevelLine.h"

namespace wordgame {

void word::strToList() {
    for (auto& piece : text::LevelLine::WordsOf(strWords)) _words.push_back(std::move(piece));
}

std::vector<std::string> word::ExtraWords() const {
    return text::LevelLine::ExtraWordsOf(strExtraWords);
}

}  // namespace wordgame
