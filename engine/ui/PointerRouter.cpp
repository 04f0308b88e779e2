/*
 * Keeps one Pointer per finger from Began until Ended or Canceled and turns its touches into
 * press, drag and click calls. Press fixes the handlers for the pointer's whole life; Move and
 * Release then send to those, wherever the finger goes. Targets are held as Ref and checked at
 * each Send, because a handler may vanish or be disabled between events.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// Returns the first matching component on the nearest object that has one, or null, also when the
// raycast hit nothing.
template <class Handler>
Component* NearestHandler(GameObject* object) {
    for (; object; object = object->parent())
        for (const auto& component : object->components())
            if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return component.get();
    return nullptr;
}

// Delivers to the handler if it is still there and still enabled on an active object.
template <class Handler>
void Send(const Ref<Component>& target, void (Handler::*event)(const PointerEventData&), const PointerEventData& data) {
    Component* component = target.get();
    if (!component || !component->isActiveAndEnabled()) return;
    if (auto* handler = dynamic_cast<Handler*>(component)) (handler->*event)(data);
}

float DistanceSquared(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

void PointerRouter::Route(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            Press(touch);
            continue;
        }
        auto found = pointers_.find(touch.fingerId);
        // A finger whose Began was not routed here has no pointer, so its later touches are
        // ignored.
        if (found == pointers_.end()) continue;
        if (touch.phase == TouchPhase::Moved) Move(found->second, touch.position);
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
        // The last touch may carry a new position; moving first lets it still begin a drag, which
        // then rules out the click.
        if (touch.position != found->second.data.position) Move(found->second, touch.position);
        Release(found->second, touch.phase == TouchPhase::Canceled);
        pointers_.erase(touch.fingerId);
    }
}

void PointerRouter::Press(const Touch& touch) {
    // A second Began for the same finger cancels the old press, so its handler gets its release
    // but no click.
    if (auto stale = pointers_.find(touch.fingerId); stale != pointers_.end()) {
        Release(stale->second, true);
        pointers_.erase(stale);
    }
    GameObject* hit = UI::RaycastAt(touch.position);
    Pointer& pointer = pointers_[touch.fingerId];
    pointer.data = {touch.fingerId, touch.position, {}, touch.position};
    pointer.press = NearestHandler<PointerHandler>(hit);
    pointer.drag = NearestHandler<DragHandler>(hit);
    Send(pointer.press, &PointerHandler::OnPointerDown, pointer.data);
}

void PointerRouter::Move(Pointer& pointer, Vector2 position) {
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    if (!pointer.drag) return;
    float threshold = kDragThreshold * kDragThreshold;
    // Squares avoid a root: a move of (6, 8) gives 100, which just reaches the threshold of 10.
    // The same move then also sends OnDrag.
    if (!pointer.dragging && DistanceSquared(position, pointer.data.pressPosition) >= threshold) {
        pointer.dragging = true;
        Send(pointer.drag, &DragHandler::OnBeginDrag, pointer.data);
    }
    if (pointer.dragging) Send(pointer.drag, &DragHandler::OnDrag, pointer.data);
}

void PointerRouter::Release(Pointer& pointer, bool canceled) {
    pointer.data.delta = {};
    if (pointer.dragging) Send(pointer.drag, &DragHandler::OnEndDrag, pointer.data);
    Send(pointer.press, &PointerHandler::OnPointerUp, pointer.data);
    // Without the null check, a press on nothing released over nothing would compare as equal
    // below.
    if (canceled || pointer.dragging || !pointer.press) return;
    if (NearestHandler<PointerHandler>(UI::RaycastAt(pointer.data.position)) == pointer.press.get())
        Send(pointer.press, &PointerHandler::OnPointerClick, pointer.data);
}

}  // namespace engine
