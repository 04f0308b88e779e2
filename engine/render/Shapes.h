#pragma once

#include <algorithm>
#include <span>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

// Signed distances (negative inside) and pixel coverage of the shapes the
// renderer and its sprites are made of. Coordinates have y pointing down.
namespace engine::shapes {

float CapsuleDistance(Vector2 p, Vector2 a, Vector2 b, float radius);
float PolygonDistance(Vector2 p, std::span<const Vector2> corners);

// Share of a pixel covered, from the signed distance of its centre in pixels.
inline float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
// Share of a pixel inside a pie that starts at 12 o'clock and runs clockwise
// over `fraction` of the turn, from the pixel centre's offset to the pie's centre.
float WedgeCoverage(Vector2 offset, float fraction);

}  // namespace engine::shapes
