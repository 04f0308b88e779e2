#include "game/state/word.h"

#include "engine/core/Utf8.h"

namespace wordgame {

void word::strToList() {
    for (auto& piece : engine::SplitKeepingEmpty(strWords, ' ')) _words.push_back(std::move(piece));
}

}  // namespace wordgame
