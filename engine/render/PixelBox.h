#pragma once

#include <algorithm>

namespace engine {

// Whole pixels of a frame, top-left origin, right and bottom exclusive.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;

    bool empty() const { return right <= left || bottom <= top; }

    PixelBox Intersect(const PixelBox& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

}  // namespace engine
