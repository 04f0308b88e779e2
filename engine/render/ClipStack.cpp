/*
 * Works out clip factors one level at a time: Reset fills level 0 with ones, Push narrows the
 * level below along each axis, and Pop only steps back, leaving the values for a later Push to
 * reuse. Version numbers decide the reuse: a level made again takes a new one, so levels built on
 * its older values no longer match.
 */
#include "engine/render/ClipStack.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// How far inside [from, to] the pixel centre `i + 0.5` lies, as a factor: a
// hard edge still blends the one pixel a fractional edge cuts through.
float Ramp(int i, float from, float to, float softness) {
    float centre = static_cast<float>(i) + 0.5f;
    float depth = std::min(centre - from, to - centre);
    // A hard edge at 10.3 leaves pixel 10, with its centre at 10.5, a depth of 0.2 and so a factor
    // of 0.7, the part of it inside.
    return std::clamp(softness > 0 ? depth / softness : depth + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void ClipStack::Reset(int width, int height) { Reset(width, height, {0, 0, width, height}); }

void ClipStack::Reset(int width, int height, PixelBox area) {
    depth_ = 0;
    Level& whole = levels_[0];
    whole.columns.assign(width, 1.0f);
    whole.rows.assign(height, 1.0f);
    whole.bounds = area.Intersect({0, 0, width, height});
    whole.solid = whole.bounds;
    // A new version on each reset keeps levels pushed in an earlier frame from being reused over
    // this one.
    whole.version = ++versions_;
}

void ClipStack::Push(Rect rect, float softness) {
    // Growing the vector may move its levels, so the references are taken only afterwards.
    if (++depth_ == levels_.size()) levels_.emplace_back();
    const Level& outer = levels_[depth_ - 1];
    Level& inner = levels_[depth_];
    if (Holds(inner, outer, rect, softness)) return;
    inner.version = ++versions_;
    inner.outerVersion = outer.version;
    inner.rect = rect;
    inner.softness = softness;
    // Copies, which Narrow shrinks in place, so the outer level stays as it is for Pop.
    PixelBox box = outer.bounds, solid = outer.solid;
    Narrow(outer.columns, inner.columns, rect.x, rect.x + rect.width, softness, box.left, box.right, solid.left,
           solid.right);
    Narrow(outer.rows, inner.rows, rect.y, rect.y + rect.height, softness, box.top, box.bottom, solid.top,
           solid.bottom);
    inner.bounds = box;
    inner.solid = solid;
}

bool ClipStack::Holds(const Level& inner, const Level& outer, Rect rect, float softness) {
    // Version 0 marks a level that was never filled.
    return inner.version != 0 && inner.outerVersion == outer.version && inner.rect == rect &&
           inner.softness == softness;
}

void ClipStack::Pop() {
    assert(depth_ > 0 && "PopClip without a PushClip");
    --depth_;
}

// Only pixels in [floor(from), ceil(to)) can have a factor above zero, even
// with the half pixel a hard edge blends.
void ClipStack::Narrow(const std::vector<float>& outer, std::vector<float>& inner, float from, float to, float softness,
                       int& first, int& last, int& solidFirst, int& solidLast) {
    inner.resize(outer.size());
    const int begin = std::max(first, static_cast<int>(std::max(std::floor(from), -1.0f)));
    const int end = std::min(last, static_cast<int>(std::min(std::ceil(to), float(outer.size()))));
    first = solidFirst = end;
    last = solidLast = begin;
    for (int i = begin; i < end; ++i) {
        inner[i] = outer[i] * Ramp(i, from, to, softness);
        if (inner[i] > 0) {
            first = std::min(first, i);
            last = i + 1;
        }
        // Reached only where the outer factor and this ramp are both 1.
        if (inner[i] >= 1) {
            solidFirst = std::min(solidFirst, i);
            solidLast = i + 1;
        }
    }
}

}  // namespace engine
