#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/UiField.h"

namespace engine {

class RectTransform;

// A scroll view over a content rectangle seen through a viewport (this
// object's own rectangle when no viewport is set). The normalised position
// runs from 0 (the content's left/bottom edge at the viewport's) to 1 (its
// right/top edge at the viewport's), clamped; content no larger than the
// viewport along an axis sits at 0 there. Layout places the content by the
// position, whether or not the component is enabled; it expects the content
// below this object and the viewport, when set, above the content.
//
// A drag moves the content with the finger, from where it was pressed; there
// is no inertia or elasticity. While the component is disabled it takes no
// drag (one in progress stops following) and raises no onValueChanged; while
// it is enabled, every change, by drag or from code, raises onValueChanged.
class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    UiField<bool> horizontal{true};
    UiField<bool> vertical{false};
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return normalizedPosition_; }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition_.get().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition_.get().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition_.get().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition_.get().x, y}); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void reflect(FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    bool scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    // How far, in screen pixels, the content can move along each axis.
    Vector2 ScrollRange() const;

    UiField<Vector2> normalizedPosition_;
    bool dragging_ = false;
    Vector2 dragStartPosition_;
    Vector2 dragPressPosition_;
    Vector2 dragRange_;
};

}  // namespace engine
