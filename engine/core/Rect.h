#pragma once

#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle: x, y is the lower-left corner in screen pixels.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Grown out to the whole pixels it touches.
    Rect WholePixels() const {
        float left = std::floor(x), bottom = std::floor(y);
        return {left, bottom, std::ceil(x + width) - left, std::ceil(y + height) - bottom};
    }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // The common part; empty (zero-sized) when there is none.
    Rect Intersect(Rect other) const {
        float left = x > other.x ? x : other.x;
        float bottom = y > other.y ? y : other.y;
        float right = x + width < other.x + other.width ? x + width : other.x + other.width;
        float top = y + height < other.y + other.height ? y + height : other.y + other.height;
        return {left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect Union(Rect other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        float left = x < other.x ? x : other.x;
        float bottom = y < other.y ? y : other.y;
        float right = x + width > other.x + other.width ? x + width : other.x + other.width;
        float top = y + height > other.y + other.height ? y + height : other.y + other.height;
        return {left, bottom, right - left, top - bottom};
    }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace engine
