#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// One pointer event, in screen pixels (origin bottom-left). The mouse is pointer 0.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // movement since this pointer's previous event
    Vector2 pressPosition;
};

}  // namespace engine
