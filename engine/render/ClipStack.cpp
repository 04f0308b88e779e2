#include "engine/render/ClipStack.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// How far inside [from, to] the pixel centre `i + 0.5` lies, as a factor: a
// hard edge still blends the one pixel a fractional edge cuts through.
float Ramp(int i, float from, float to, float softness) {
    float centre = static_cast<float>(i) + 0.5f;
    float depth = std::min(centre - from, to - centre);
    return std::clamp(softness > 0 ? depth / softness : depth + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void ClipStack::Reset(int width, int height) {
    depth_ = 0;
    Level& whole = levels_[0];
    whole.columns.assign(width, 1.0f);
    whole.rows.assign(height, 1.0f);
    whole.bounds = {0, 0, width, height};
}

void ClipStack::Push(Rect rect, float softness) {
    if (++depth_ == levels_.size()) levels_.emplace_back();
    const Level& outer = levels_[depth_ - 1];
    Level& inner = levels_[depth_];
    PixelBox box;
    Narrow(outer.columns, inner.columns, rect.x, rect.x + rect.width, softness, box.left, box.right);
    Narrow(outer.rows, inner.rows, rect.y, rect.y + rect.height, softness, box.top, box.bottom);
    inner.bounds = box;
}

void ClipStack::Pop() {
    assert(depth_ > 0 && "PopClip without a PushClip");
    --depth_;
}

void ClipStack::Narrow(const std::vector<float>& outer, std::vector<float>& inner, float from, float to, float softness,
                       int& first, int& last) {
    const int count = static_cast<int>(outer.size());
    inner.resize(outer.size());
    first = count;
    last = 0;
    for (int i = 0; i < count; ++i) {
        inner[i] = outer[i] * Ramp(i, from, to, softness);
        if (inner[i] > 0) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
}

}  // namespace engine
