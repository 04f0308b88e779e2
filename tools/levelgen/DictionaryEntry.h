#pragma once

#include <string>

// One line of a hunspell .dic file: the word and its affix flags.
struct DictionaryEntry {
    std::u32string word;
    std::string flags;
    int line = 0;
};
