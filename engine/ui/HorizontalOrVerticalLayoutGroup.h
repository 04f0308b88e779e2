#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// Along the row, each child gets its min size, growing toward its preferred
// size as space allows, plus a share of any space left over in proportion to
// its flexible size; force-expand counts every child as at least 1 flexible.
// Across the row, a child gets the inner size clamped between its min and
// (flexible ? everything : preferred) size. With childControl off for an
// axis, the child keeps its own sizeDelta there and is only positioned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    UiField<float> spacing{0};
    UiField<bool> childForceExpandWidth{true};
    UiField<bool> childForceExpandHeight{true};
    UiField<bool> childControlWidth{true};
    UiField<bool> childControlHeight{true};

    void CalculateLayoutInputs() override;
    void LayoutChildren(Vector2 size) override;

    void reflect(FieldVisitor& v) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool controlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // True for the axis across the row: y of a horizontal group, x of a vertical one.
    bool isAcross(int axis) const { return vertical_ != (axis == 1); }
    LayoutSizes SizesOf(const RectTransform& child, int axis) const;
    using Children = std::vector<RectTransform*>;
    void CalculateAlongAxis(int axis, const Children& children);
    void SetChildrenAlongAxis(int axis, float size, const Children& children);
    void SetChildrenAcrossAxis(int axis, float size, const Children& children);
    void Place(RectTransform& child, int axis, float pos, float slot) const;

    bool vertical_;
};

}  // namespace engine
