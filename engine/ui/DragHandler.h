#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that follow drags. The drag handler is found
// apart from the press handler (a button inside a scroll view presses, the
// scroll view drags): the nearest active, enabled DragHandler at or above the
// object pressed. A drag begins once the pointer has moved the drag threshold
// from where it was pressed; from then on the press makes no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
