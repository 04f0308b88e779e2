#pragma once

#include <vector>

namespace engine {

// A text set as lines, ready to place: each line is as tall as the font, and
// lines are `lineSkip` pixels apart. A line is its mask (TextBlock) or, for
// placing alone, its size (TextShape).
template <class Line>
struct TextLines {
    std::vector<Line> lines;
    int lineSkip = 0;
    int lineHeight = 0;

    int height() const { return lines.empty() ? 0 : static_cast<int>(lines.size() - 1) * lineSkip + lineHeight; }
};

}  // namespace engine
