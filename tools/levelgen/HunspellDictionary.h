#pragma once

#include "DictionaryEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace wordtools {

// Reads a hunspell .dic file: a count line, then "word" or "word/FLAGS" per line.
class HunspellDictionary {
public:
    // Throws std::runtime_error naming the file and line of the first malformed line.
    static std::vector<DictionaryEntry> load(const std::string& path);
    // Parses one entry line; throws std::invalid_argument with the reason.
    static DictionaryEntry parseLine(std::string_view text, int line);
};

}  // namespace wordtools
