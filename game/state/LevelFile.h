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
    // an unreadable file, or a line that text::LevelLine refuses. A broken record
    // never reaches a level.
    static std::vector<word> Read(const std::string& path);
    static word ParseLine(const std::string& line);  // throws the reason alone
};

}  // namespace wordgame
