#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle: x, y is the lower-left corner in screen pixels.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
