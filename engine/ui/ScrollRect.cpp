/*
 * Keeps a scroll position and turns drags into changes of it. OnBeginDrag snapshots the position,
 * press point and range; OnDrag works from that snapshot, not from the previous move, so rounding
 * does not pile up. Drags and calls from code both end in SetNormalizedPosition, which clamps and
 * notifies.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/VectorAxis.h"

namespace engine {

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Clamped before the comparison, so pushing past an end already reached (1.3 while at 1)
    // raises no event.
    position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (position == normalizedPosition_) return;
    normalizedPosition_ = position;
    if (isActiveAndEnabled()) onValueChanged.Invoke(position);
}

// Zero without content, and negative along an axis where the content is smaller than the view;
// OnDrag puts both at 0.
Vector2 ScrollRect::ScrollRange() const {
    if (!content) return {};
    Rect contentRect = UI::ScreenRect(*content);
    Rect viewRect = viewport ? UI::ScreenRect(*viewport) : UI::ScreenRect(gameObject());
    return {contentRect.width - viewRect.width, contentRect.height - viewRect.height};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    dragStartPosition_ = normalizedPosition_;
    dragPressPosition_ = data.pressPosition;
    dragRange_ = ScrollRange();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vector2 position = normalizedPosition_;
    Vector2 moved = data.position - dragPressPosition_;
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls(axis)) continue;
        // With a range of 400, a start of 0.5 and a finger 100 pixels to the right, the position
        // becomes 0.5 - 100 / 400 = 0.25.
        float range = AxisOf(dragRange_, axis);
        // Content following the finger right (or up) shows what lies left (or below).
        AxisOf(position, axis) = range > 0 ? AxisOf(dragStartPosition_, axis) - AxisOf(moved, axis) / range : 0;
    }
    SetNormalizedPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() { dragging_ = false; }

void ScrollRect::reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal.Edit());
    v.Field("vertical", vertical.Edit());
    v.Field("normalizedPosition", normalizedPosition_.Edit());
}

}  // namespace engine
