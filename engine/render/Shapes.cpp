#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::shapes {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

// A rounded box as its distance sees it: the centre, the half size less the
// radius, and the radius.
struct RoundedBox {
    Vector2 centre;
    Vector2 straight;
    float radius;
};

RoundedBox RoundedBoxOf(Rect box, float radius) {
    Vector2 half{box.width / 2, box.height / 2};
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {box.center(), {half.x - r, half.y - r}, r};
}

float RowOffset(float y, const RoundedBox& box) { return std::abs(y - box.centre.y) - box.straight.y; }

}  // namespace

float RoundedBoxDistance(Vector2 p, Rect box, float radius) {
    const RoundedBox rounded = RoundedBoxOf(box, radius);
    Vector2 q{std::abs(p.x - rounded.centre.x) - rounded.straight.x, RowOffset(p.y, rounded)};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - rounded.radius;
}

// With the row's offset at -0.5 or below, the offset drops out of every
// distance whose coverage is under 1, and the rest are covered either way.
bool RoundedBoxRowIsStraight(float y, Rect box, float radius) {
    return RowOffset(y, RoundedBoxOf(box, radius)) <= -0.5f;
}

float CapsuleDistance(Vector2 p, Vector2 a, Vector2 b, float radius) {
    Vector2 ap = p - a, ab = b - a;
    float along = Dot(ab, ab) > 0 ? std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return Length(ap - ab * along) - radius;
}

// Nearest edge for the distance, crossings for the sign (even-odd).
float PolygonDistance(Vector2 p, std::span<const Vector2> corners) {
    float nearest = Dot(p - corners[0], p - corners[0]);
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        Vector2 edge = corners[j] - corners[i], w = p - corners[i];
        Vector2 b = w - edge * std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, Dot(b, b));
        bool above = p.y >= corners[i].y, below = p.y<corners[j].y, left = edge.x * w.y> edge.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Up to half a turn the pie is the overlap of two half-planes through its
// centre (right of 12 o'clock, before the end ray); beyond it, their union.
float WedgeCoverage(Vector2 offset, float fraction) {
    if (fraction <= 0) return 0;
    if (fraction >= 1) return 1;
    float end = fraction * 2 * std::numbers::pi_v<float>;
    float afterStart = Coverage(-offset.x);
    float beforeEnd = Coverage(offset.x * std::cos(end) + offset.y * std::sin(end));
    return fraction <= 0.5f ? std::min(afterStart, beforeEnd) : std::max(afterStart, beforeEnd);
}

}  // namespace engine::shapes
