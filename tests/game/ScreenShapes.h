#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Screens on both sides of the too-wide rule that the level, the menu and the
// canvas fitting share: width ÷ height in whole pixels above 1.
struct ScreenShape {
    int width, height;
    bool tooWide;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

inline const std::vector<ScreenShape> kScreenShapes = {
    {1080, 1920, false}, {1920, 1080, false}, {959, 480, false}, {960, 480, true}, {2160, 1080, true},
};

}  // namespace testing_support
