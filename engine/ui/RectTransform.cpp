/*
 * Sets anchors, size and position together so that a rectangle fills its parent or hangs from one
 * edge, leaving LayoutPass to compute the result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/VectorAxis.h"

namespace engine {

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = Vector2{};
    sizeDelta = Vector2{};
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    // Parent units run upward along y, so Top is the far edge, like Right.
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    float pivotShare = AxisOf(pivot.get(), axis);
    anchorMin = WithAxis(anchorMin, axis, anchor);
    anchorMax = WithAxis(anchorMax, axis, anchor);
    sizeDelta = WithAxis(sizeDelta, axis, size);
    // anchoredPosition places the pivot, not the edge: inset 10, size 40 and pivot 0.5 give 30
    // from the left, or -30 from the top.
    anchoredPosition =
        WithAxis(anchoredPosition, axis, farEdge ? -inset - size * (1 - pivotShare) : inset + size * pivotShare);
}

void RectTransform::reflect(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin.Edit());
    v.Field("anchorMax", anchorMax.Edit());
    v.Field("pivot", pivot.Edit());
    v.Field("anchoredPosition", anchoredPosition.Edit());
    v.Field("sizeDelta", sizeDelta.Edit());
    v.Field("localScale", localScale.Edit());
    v.Field("depth", depth);
}

}  // namespace engine
