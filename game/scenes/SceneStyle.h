#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// Shared look of the authored scenes: portrait reference size, palette.
struct SceneStyle {
    static constexpr engine::Vector2 kReferenceResolution{1080, 1920};
    static constexpr int kOverlaySortingOrder = 100;
    static constexpr engine::Color kOverlayColor{0.11f, 0.16f, 0.24f, 1};
};

}  // namespace wordgame
