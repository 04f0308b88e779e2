#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Layout code runs the same rules along x (axis 0) and y (axis 1).
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline Vector2 WithAxis(Vector2 v, int axis, float value) {
    AxisOf(v, axis) = value;
    return v;
}

}  // namespace engine
