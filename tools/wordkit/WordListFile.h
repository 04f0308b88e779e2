#pragma once

#include <string>
#include <vector>

namespace wordtools {

// A hand-kept list of words, one a line; '#' starts a comment, blank lines are skipped.
// Entries are folded (lower case, ё as е) so the lists can be written naturally.
class WordListFile {
public:
    struct Entry {
        std::string text;
        int line = 0;
    };

    // Throws std::runtime_error naming the file (and line) when it cannot be read or
    // a line is not valid UTF-8.
    static std::vector<Entry> read(const std::string& path);
};

}  // namespace wordtools
