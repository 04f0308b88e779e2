#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine::shapes {

// A box with rounded corners as its signed distance (negative inside, y down)
// sees it: the centre, the half size less the radius, and the radius. Worked
// out once per fill and inline, since a fill asks for the distance of every
// pixel along its edges.
class RoundedBox {
public:
    RoundedBox(Rect box, float radius)
        : centre_(box.center()), radius_(std::clamp(radius, 0.0f, std::min(box.width / 2, box.height / 2))) {
        straight_ = {box.width / 2 - radius_, box.height / 2 - radius_};
    }

    float Distance(Vector2 p) const {
        Vector2 q{std::abs(p.x - centre_.x) - straight_.x, RowOffset(p.y)};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return std::sqrt(outside.x * outside.x + outside.y * outside.y) + std::min(std::max(q.x, q.y), 0.0f) - radius_;
    }

    // Whether, along the row of pixel centres at height y, the coverage of
    // Distance depends on x alone: a row clear of the corners' arcs. With the
    // row's offset at -0.5 or below, the offset drops out of every distance
    // whose coverage is under 1, and the rest are covered either way.
    bool RowIsStraight(float y) const { return RowOffset(y) <= -0.5f; }

private:
    float RowOffset(float y) const { return std::abs(y - centre_.y) - straight_.y; }

    Vector2 centre_;
    Vector2 straight_;
    float radius_;
};

}  // namespace engine::shapes
