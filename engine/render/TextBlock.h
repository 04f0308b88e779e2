#pragma once

#include <vector>

#include "engine/render/AlphaMask.h"

namespace engine {

// A text rasterised as lines, ready to place: each line's mask is as tall as
// the font, and lines are `lineSkip` pixels apart.
struct TextBlock {
    std::vector<AlphaMask> lines;
    int lineSkip = 0;
    int lineHeight = 0;

    int height() const { return lines.empty() ? 0 : static_cast<int>(lines.size() - 1) * lineSkip + lineHeight; }
};

}  // namespace engine
