#include "engine/ui/RectTransform.h"

#include "engine/ui/VectorAxis.h"

namespace engine {

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    AxisOf(anchorMin, axis) = farEdge ? 1.0f : 0.0f;
    AxisOf(anchorMax, axis) = farEdge ? 1.0f : 0.0f;
    AxisOf(sizeDelta, axis) = size;
    float pivotShare = AxisOf(pivot, axis);
    AxisOf(anchoredPosition, axis) = farEdge ? -inset - size * (1 - pivotShare) : inset + size * pivotShare;
}

void RectTransform::reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("localScale", localScale);
    v.Field("depth", depth);
}

}  // namespace engine
