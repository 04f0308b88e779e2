#pragma once

#include "Level.h"

#include <string>
#include <vector>

namespace wordtools {

// The shipped text form: one text::LevelLine per level.
class LevelFile {
public:
    static std::string format(const std::vector<Level>& levels);
    // Throws std::runtime_error naming the file and line of the first line that
    // text::LevelLine refuses.
    static std::vector<Level> read(const std::string& path);
    // Writes all files or none: each goes to a temporary beside its target, and the
    // renames happen only after every temporary is complete.
    static void writeAll(const std::vector<std::pair<std::string, std::vector<Level>>>& files);
};

}  // namespace wordtools
