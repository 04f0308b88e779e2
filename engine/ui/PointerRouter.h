#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns touches into pointer events for the UI, one pointer per finger.
// Began presses the topmost raycast target under the finger: the press goes
// to the nearest PointerHandler at or above it, and that object's nearest
// DragHandler is remembered. Moving the drag threshold from the press begins
// the drag; later moves drag. Ended ends the drag, releases the press, and
// clicks when no drag began and the finger lifts over the same handler.
// Events only reach handlers that are enabled on active objects.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 10;  // pixels

    void Route(const std::vector<Touch>& touches);

private:
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        PointerEventData data;
        bool dragging = false;
    };

    void Press(const Touch& touch);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, bool canceled);

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
