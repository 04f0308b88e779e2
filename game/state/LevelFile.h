#pragma once

#include <string>
#include <vector>

#include "game/state/word.h"

namespace wordgame {

// A level set as text: one level per line, the main word, a tab, and the
// target words separated by single spaces, in UTF-8.
class LevelFile {
public:
    // Throws std::runtime_error naming the file and line of the first fault:
    // an unreadable file, a line with no main word, no tab, invalid UTF-8, no
    // target words or an empty one, more than 1000 targets or more than 64 KiB.
    // A broken record never reaches a level.
    static std::vector<word> Read(const std::string& path);
    static word ParseLine(const std::string& line);  // throws the reason alone
};

}  // namespace wordgame
