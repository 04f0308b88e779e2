#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectTransform;

// A scroll view over a content rectangle. The normalised position runs from
// 0 (left/bottom) to 1 (right/top); every change, from a drag or from code,
// raises onValueChanged.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return normalizedPosition_; }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition_.y}); }

    void reflect(FieldVisitor& v) override;

private:
    Vector2 normalizedPosition_;
};

}  // namespace engine
