#pragma once

#include <string>
#include <vector>

namespace wordgame {

// One level: the main word and the target words hidden in it.
struct word {
    std::string _word;
    std::string strWords;  // target words separated by single spaces
    std::vector<std::string> _words;

    // Splits strWords at every space, keeping empty pieces, onto _words.
    void strToList();
};

}  // namespace wordgame
