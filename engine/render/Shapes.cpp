#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::shapes {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

}  // namespace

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
