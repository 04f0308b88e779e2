#pragma once

#include <string>
#include <vector>

namespace wordgame {

// One level: the main word, the target words hidden in it, and the extra words:
// other nouns a player may form there that are not required.
struct word {
    std::string _word;
    std::string strWords;  // target words separated by single spaces
    std::vector<std::string> _words;
    std::string strExtraWords;  // extra words separated by single spaces; empty when the level has none

    // Splits strWords at every space, keeping empty pieces, onto _words.
    void strToList();
    std::vector<std::string> ExtraWords() const;
};

}  // namespace wordgame
