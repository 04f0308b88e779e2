#pragma once

#include <filesystem>

#include "game/shell/LevelType.h"

namespace wordgame {

// Where the two level sets are kept: "ios.txt" and "android.txt" in one folder.
class LevelContent {
public:
    static inline std::filesystem::path folder = "content/levels";

    static std::filesystem::path FileFor(LevelType type) {
        return folder / (type == LevelType::Ios ? "ios.txt" : "android.txt");
    }
};

}  // namespace wordgame
