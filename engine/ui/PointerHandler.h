#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that take presses. A press goes to the nearest
// active, enabled PointerHandler at or above the object under the pointer;
// its release goes to the same handler, and so does the click when the
// release is over that handler again and no drag began.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
