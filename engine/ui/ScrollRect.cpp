#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (position == normalizedPosition_) return;
    normalizedPosition_ = position;
    onValueChanged.Invoke(position);
}

void ScrollRect::reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("normalizedPosition", normalizedPosition_);
}

}  // namespace engine
