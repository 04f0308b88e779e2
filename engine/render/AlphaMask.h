#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Coverage of a rasterised glyph run or sprite, one byte a pixel, rows top down.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

}  // namespace engine
