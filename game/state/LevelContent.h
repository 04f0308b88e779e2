#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/shell/LevelType.h"

namespace wordgame {

// Where the two level sets are kept: "ios.txt" and "android.txt" in one folder.
class LevelContent {
public:
    static inline std::filesystem::path folder = "content/levels";

    static std::filesystem::path FileFor(LevelType type) {
        return folder / (type == LevelType::Ios ? "ios.txt" : "android.txt");
    }

    // Counted from the level file, so a menu lists exactly the shipped set.
    static int32_t LevelCount(LevelType type) {
        std::ifstream in(FileFor(type));
        int32_t count = 0;
        for (std::string line; std::getline(in, line);) count += !line.empty();
        return count;
    }
};

}  // namespace wordgame
