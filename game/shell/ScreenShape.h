#pragma once

#include "engine/core/Screen.h"

namespace wordgame {

// The too-wide-screen test shared by the level scene, the menu and canvas
// fitting: width ÷ height in whole pixels is greater than 1.
inline bool IsTooWideScreen() {
    int height = engine::Screen::height();
    return height != 0 && engine::Screen::width() / height > 1;
}

// Wider than tall: the scenes lay their two columns side by side.
inline bool IsLandscapeScreen() { return engine::Screen::width() > engine::Screen::height(); }

}  // namespace wordgame
