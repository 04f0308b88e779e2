/*
 * Scans a whole frame for the count and bounding box of the pixels that differ from the
 * background.
 */
#include "tests/render/FrameInk.h"

#include <algorithm>

namespace render_testing {

FrameInk FrameInk::Of(const engine::OffscreenRenderer& frame, engine::Pixel background) {
    // Left and top start at the far edges so the first ink pixel lowers them; without ink, count
    // stays 0 and the box is inverted.
    FrameInk ink{0, frame.width(), frame.height(), 0, 0};
    for (int row = 0; row < frame.height(); ++row) {
        for (int column = 0; column < frame.width(); ++column) {
            if (frame.PixelAt(column, row) == background) continue;
            ++ink.count;
            ink.left = std::min(ink.left, column);
            ink.top = std::min(ink.top, row);
            ink.right = std::max(ink.right, column + 1);
            ink.bottom = std::max(ink.bottom, row + 1);
        }
    }
    return ink;
}

}  // namespace render_testing
