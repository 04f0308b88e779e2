#pragma once

#include <vector>

namespace engine {

// A text's lines as the renderer sets them, by size alone: where they go,
// without rasterising them. Each line is as wide and tall as its mask will be.
struct TextShape {
    struct Line {
        int width = 0;
        int height = 0;
    };
    std::vector<Line> lines;
    int lineSkip = 0;
    int lineHeight = 0;

    int height() const { return lines.empty() ? 0 : static_cast<int>(lines.size() - 1) * lineSkip + lineHeight; }
};

}  // namespace engine
