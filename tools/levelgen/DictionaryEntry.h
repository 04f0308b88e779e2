#pragma once

#include <string>

namespace wordtools {

// One line of a hunspell .dic file: the word and its affix flags.
struct DictionaryEntry {
    std::u32string word;
    std::string flags;
    int line = 0;
};

}  // namespace wordtools
