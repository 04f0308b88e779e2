/*
 * Lays children out in a line along one axis and side by side in the full breadth across the
 * other. CalculateLayoutInputs must run first: it stores each axis's totals, and
 * SetChildrenAlongAxis reads them back to decide how far children shrink or grow. Both passes take
 * child sizes from SizesOf, so the totals and the slots follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorAxis.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputs() {
    Children children = rectChildren();
    CalculateAlongAxis(0, children);
    CalculateAlongAxis(1, children);
}

void HorizontalOrVerticalLayoutGroup::LayoutChildren(Vector2 size) {
    Children children = rectChildren();
    for (int axis = 0; axis < 2; ++axis) {
        if (isAcross(axis)) {
            SetChildrenAcrossAxis(axis, AxisOf(size, axis), children);
        } else {
            SetChildrenAlongAxis(axis, AxisOf(size, axis), children);
        }
    }
}

LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    LayoutSizes sizes;
    if (controlsSize(axis)) {
        sizes = ChildSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = AxisOf(child.sizeDelta, axis);
    }
    // Raises the share to at least 1 without lowering a larger one: 0 becomes 1, 3 stays 3.
    if (forcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, const Children& children) {
    float paddingTotal = axis == 0 ? padding.get().horizontal() : padding.get().vertical();
    LayoutSizes total{paddingTotal, paddingTotal, 0};
    for (RectTransform* child : children) {
        LayoutSizes sizes = SizesOf(*child, axis);
        if (isAcross(axis)) {
            // Across the line the largest child decides, while along it the children add up.
            total.min = std::max(total.min, sizes.min + paddingTotal);
            total.preferred = std::max(total.preferred, sizes.preferred + paddingTotal);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    // Each child added a spacing, but n children have n - 1 gaps: three of 50 with spacing 10 sum
    // to 180, less 10 is 170.
    if (!isAcross(axis) && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // Keeps preferred from falling below min, so the division in SetChildrenAlongAxis has a
    // positive divisor.
    total.preferred = std::max(total.min, total.preferred);
    SetLayoutInput(axis, total);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcrossAxis(int axis, float size, const Children& children) {
    float inner = size - (axis == 0 ? padding.get().horizontal() : padding.get().vertical());
    for (RectTransform* child : children) {
        LayoutSizes sizes = SizesOf(*child, axis);
        // The inner maximum keeps the upper bound from falling below the lower, as std::clamp
        // requires. With size 200, inner 180, min 20 and preferred 100, a flexible child gets 180
        // and another 100. A min above inner overflows the padding.
        float slot = std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
        Place(*child, axis, StartOffset(axis, slot, size), slot);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, float size, const Children& children) {
    LayoutSizes total = layoutInput(axis);
    float pos = axis == 0 ? padding.get().left : padding.get().top;
    float perFlexible = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With nobody to take the surplus, the whole row shifts by the alignment. The padding is
        // taken off because total.preferred includes it.
        if (total.flexible == 0) {
            float paddingTotal = axis == 0 ? padding.get().horizontal() : padding.get().vertical();
            pos = StartOffset(axis, total.preferred - paddingTotal, size);
        } else {
            // A surplus of 100 over shares 1 and 3 is 25 per share, so the children gain 25 and
            // 75.
            perFlexible = surplus / total.flexible;
        }
    }
    float towardPreferred = 0;
    // The test avoids dividing by zero. With min 100, preferred 200 and size 150, each child gets
    // halfway from its min to its preferred; below 100 they stay at min and overflow.
    if (total.min != total.preferred)
        towardPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        LayoutSizes sizes = SizesOf(*child, axis);
        float slot = sizes.min + (sizes.preferred - sizes.min) * towardPreferred + sizes.flexible * perFlexible;
        Place(*child, axis, pos, slot);
        pos += slot + spacing;
    }
}

// A child whose size the group does not control keeps it and sits in its slot by the alignment.
void HorizontalOrVerticalLayoutGroup::Place(RectTransform& child, int axis, float pos, float slot) const {
    if (controlsSize(axis)) {
        SetChildAlongAxis(child, axis, pos, slot);
        return;
    }
    float own = AxisOf(child.sizeDelta, axis);
    // Spare room is split by the alignment: a child of 40 in a slot of 100 moves by 30 at 0.5.
    SetChildAlongAxis(child, axis, pos + (slot - own) * AlignmentOnAxis(axis), own);
}

void HorizontalOrVerticalLayoutGroup::reflect(FieldVisitor& v) {
    LayoutGroup::reflect(v);
    v.Field("spacing", spacing.Edit());
    v.Field("childForceExpandWidth", childForceExpandWidth.Edit());
    v.Field("childForceExpandHeight", childForceExpandHeight.Edit());
    v.Field("childControlWidth", childControlWidth.Edit());
    v.Field("childControlHeight", childControlHeight.Edit());
}

}  // namespace engine
