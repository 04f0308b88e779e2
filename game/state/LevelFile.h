#pragma once

#include <string>
#include <vector>

#include "game/state/word.h"

namespace wordgame {

// A level set as text: one level per line in the form of text::LevelLine (the main
// word, the target words, and optionally the extra words).
class LevelFile {
public:
    // Throws std::runtime_error naming the file and line of the first fault:
    // an unreadable file, a line that text::LevelLine refuses, an empty target
    // word, more than 1000 targets or more than 64 KiB. A broken record never
    // reaches a level.
    static std::vector<word> Read(const std::string& path);
    static word ParseLine(const std::string& line);  // throws the reason alone
};

}  // namespace wordgame
