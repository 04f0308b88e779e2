#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/PixelBox.h"

namespace engine {

// Nested clip rectangles (top-left origin) as a factor per pixel: 1 well
// inside, 0 outside, a ramp over a soft edge. A rectangle's factor is the
// product of a column ramp and a row ramp, so each level keeps one value per
// column and per row, multiplied with the level below it.
class ClipStack {
public:
    // Back to no clip over a frame of this size.
    void Reset(int width, int height);
    void Push(Rect rect, float softness);
    void Pop();
    bool empty() const { return depth_ == 0; }

    // The pixels with a factor above zero.
    const PixelBox& bounds() const { return levels_[depth_].bounds; }
    float Factor(int x, int y) const { return levels_[depth_].columns[x] * levels_[depth_].rows[y]; }
    const float* columnFactors() const { return levels_[depth_].columns.data(); }
    float RowFactor(int y) const { return levels_[depth_].rows[y]; }

private:
    struct Level {
        std::vector<float> columns;
        std::vector<float> rows;
        PixelBox bounds;
    };

    static void Narrow(const std::vector<float>& outer, std::vector<float>& inner, float from, float to, float softness,
                       int& first, int& last);

    std::vector<Level> levels_{1};  // levels are kept when popped, to reuse their storage
    size_t depth_ = 0;
};

}  // namespace engine
