#pragma once

#include "engine/core/Color.h"

namespace wordgame {

// The classic scenes' fixed colours.
struct ClassicColors {
    static constexpr engine::Color kFoundWord{0.15294118f, 0.13333334f, 0.54509807f, 1};
    static constexpr engine::Color kShownPage{0.2509804f, 0.28235295f, 0.53333336f, 1};  // picked by switch or swipe
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
};

}  // namespace wordgame
