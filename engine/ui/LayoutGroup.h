#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiField.h"

namespace engine {

class RectTransform;

// A component that sets the rectangles of its object's children. Derive from
// it to write a layout of your own: the layout pass calls, on active, enabled
// groups,
//   CalculateLayoutInputs()  children's groups first: record (SetLayoutInput)
//                            what this group asks of a group above it. No
//                            rectangle of the pass is computed yet, so a group
//                            may also size its own RectTransform here;
//   LayoutChildren(size)     parents first, once this object's rectangle is
//                            known (`size`, in its own units): place the
//                            children (SetChildAlongAxis), whose own
//                            rectangles are computed after.
// Positions along x run from the left edge, along y down from the top edge.
class LayoutGroup : public Component {
public:
    UiField<RectOffset> padding;
    UiField<TextAnchor> childAlignment{TextAnchor::UpperLeft};

    virtual void CalculateLayoutInputs() {}
    virtual void LayoutChildren(Vector2 size) = 0;

    // What this group asked for along an axis (0 = x, 1 = y) in the last pass.
    LayoutSizes layoutInput(int axis) const { return input_[axis]; }

    void reflect(FieldVisitor& v) override;

protected:
    // The children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;
    // A child's sizes along an axis: its LayoutElement's values where set,
    // otherwise what its own layout group asked for, otherwise 0.
    static LayoutSizes ChildSizes(const RectTransform& child, int axis);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetLayoutInput(int axis, LayoutSizes sizes) { input_[axis] = sizes; }

    // 0, 0.5 or 1: where the child alignment puts content along an axis.
    float AlignmentOnAxis(int axis) const;
    // Where content needing `requiredSpace` (padding excluded) starts along an
    // axis of `availableSpace`, by padding and alignment.
    float StartOffset(int axis, float requiredSpace, float availableSpace) const;

private:
    LayoutSizes input_[2];
};

}  // namespace engine
