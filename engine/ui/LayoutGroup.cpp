/*
 * Shared tools for layout groups: picking the children to lay out, reading what each asks for, and
 * turning padding and alignment into a start position. ChildSizes depends on deeper groups having
 * recorded their input first. StartOffset yields an inset from the left or top edge, the form
 * SetChildAlongAxis takes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> children;
    const GameObject& object = gameObject();
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (!child.activeSelf()) continue;
        auto* rect = ComponentLookup::Get<RectTransform>(child);
        auto* element = ComponentLookup::Get<LayoutElement>(child);
        // A disabled LayoutElement cannot opt its object out.
        if (rect && !(element && element->enabled() && element->ignoreLayout)) children.push_back(rect);
    }
    return children;
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child, int axis) {
    LayoutSizes sizes;
    ComponentLookup::ForEach<LayoutGroup>(child.gameObject(), [&](const LayoutGroup& group) {
        // With several active groups on the child, the last one visited wins.
        if (group.isActiveAndEnabled()) sizes = group.layoutInput(axis);
    });
    if (auto* element = ComponentLookup::Get<LayoutElement>(child.gameObject()); element && element->enabled()) {
        auto overrideIfSet = [](float& value, float set) {
            // Zero counts as set, so it can cancel what the child's own group asked for.
            if (set >= 0) value = set;
        };
        overrideIfSet(sizes.min, axis == 0 ? element->minWidth : element->minHeight);
        overrideIfSet(sizes.preferred, axis == 0 ? element->preferredWidth : element->preferredHeight);
        overrideIfSet(sizes.flexible, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
    }
    // An override may leave preferred below min: min 50 with preferred 30 becomes 50 for both.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int anchor = int(childAlignment.get());
    // Relies on anchors numbered row by row, three to a row: 5 gives 1 along x and 0.5 along y.
    return axis == 0 ? float(anchor % 3) * 0.5f : float(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace, float availableSpace) const {
    const RectOffset& edges = padding;
    float paddingTotal = axis == 0 ? edges.horizontal() : edges.vertical();
    // Negative when the content overflows. With 200 available, 100 required, left 10 and right 20,
    // the surplus is 70, so centred content starts at 10 + 35 = 45.
    float surplus = availableSpace - (requiredSpace + paddingTotal);
    return (axis == 0 ? edges.left : edges.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::reflect(FieldVisitor& v) {
    RectOffset& edges = padding.Edit();
    v.Field("padding.left", edges.left);
    v.Field("padding.right", edges.right);
    v.Field("padding.top", edges.top);
    v.Field("padding.bottom", edges.bottom);
    v.Field("childAlignment", childAlignment.Edit());
}

}  // namespace engine
