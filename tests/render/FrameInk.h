#pragma once

#include <ostream>

#include "engine/render/OffscreenRenderer.h"

namespace render_testing {

// The pixels of a frame that differ from its background, in image rows
// (row 0 at the top).
struct FrameInk {
    int count = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive

    static FrameInk Of(const engine::OffscreenRenderer& frame, engine::Pixel background);

    float centreX() const { return (left + right) / 2.0f; }
    float centreY() const { return (top + bottom) / 2.0f; }
    int height() const { return bottom - top; }
};

}  // namespace render_testing

namespace engine {

inline void PrintTo(Pixel pixel, std::ostream* out) {
    *out << "rgb(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
}

}  // namespace engine
