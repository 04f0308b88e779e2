#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// Maps an object's own layout units to screen pixels: screen = offset + scale * local
// per axis. UI transforms only translate and scale, so this is all a frame needs.
struct ScreenMapping {
    Vector2 offset;
    Vector2 scale{1, 1};

    Vector2 ToScreen(Vector2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }

    Rect ToScreen(Rect local) const {
        Vector2 a = ToScreen(Vector2{local.x, local.y});
        Vector2 b = ToScreen(Vector2{local.x + local.width, local.y + local.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

}  // namespace engine
