#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/PixelBox.h"

namespace engine {

// Nested clip rectangles (top-left origin) as a factor per pixel: 1 well
// inside, 0 outside, a ramp over a soft edge. A rectangle's factor is the
// product of a column ramp and a row ramp, so each level keeps one value per
// column and per row, multiplied with the level below it. A level's values
// are computed over its own span only, and only values inside `bounds()`
// hold: the rest is left from earlier frames. Pushing the clip that was
// pushed last at the same depth over the same outer level reuses its values,
// as the many graphics under one scroll mask do.
class ClipStack {
public:
    // Back to no clip over a frame of this size, or over `area` of it alone.
    void Reset(int width, int height);
    void Reset(int width, int height, PixelBox area);
    void Push(Rect rect, float softness);
    void Pop();
    bool empty() const { return depth_ == 0; }

    // The pixels with a factor above zero.
    const PixelBox& bounds() const { return levels_[depth_].bounds; }
    const PixelBox& outermost() const { return levels_[0].bounds; }
    float Factor(int x, int y) const { return levels_[depth_].columns[x] * levels_[depth_].rows[y]; }
    // The columns whose factor is 1: one run, as the clips are nested rectangles.
    const PixelBox& solid() const { return levels_[depth_].solid; }

private:
    struct Level {
        std::vector<float> columns;
        std::vector<float> rows;
        PixelBox bounds;
        PixelBox solid;
        // What the values were made from: the pushed clip and the outer level's version.
        uint64_t version = 0;
        uint64_t outerVersion = 0;
        Rect rect;
        float softness = 0;
    };

    static bool Holds(const Level& inner, const Level& outer, Rect rect, float softness);

    // Narrows one axis of the outer level's bounds and solid run to [from, to].
    static void Narrow(const std::vector<float>& outer, std::vector<float>& inner, float from, float to, float softness,
                       int& first, int& last, int& solidFirst, int& solidLast);

    std::vector<Level> levels_{1};  // levels are kept when popped, to reuse their storage
    size_t depth_ = 0;
    uint64_t versions_ = 0;
};

}  // namespace engine
