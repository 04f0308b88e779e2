#pragma once

#include <span>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

// Signed distances (negative inside) and pixel coverage of the shapes the
// renderer and its sprites are made of. Coordinates have y pointing down.
namespace engine::shapes {

float RoundedBoxDistance(Vector2 p, Rect box, float radius);
// Whether, along the row of pixel centres at height y, the coverage of
// RoundedBoxDistance depends on x alone: a row clear of the corners' arcs.
bool RoundedBoxRowIsStraight(float y, Rect box, float radius);
float CapsuleDistance(Vector2 p, Vector2 a, Vector2 b, float radius);
float PolygonDistance(Vector2 p, std::span<const Vector2> corners);

// Share of a pixel covered, from the signed distance of its centre in pixels.
float Coverage(float distance);
// Share of a pixel inside a pie that starts at 12 o'clock and runs clockwise
// over `fraction` of the turn, from the pixel centre's offset to the pie's centre.
float WedgeCoverage(Vector2 offset, float fraction);

}  // namespace engine::shapes
