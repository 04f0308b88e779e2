#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled from a start corner along a start
// axis; as many columns (or rows) as fit, or a fixed count of either.
// Children always get the cell size.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    UiField<Vector2> cellSize{Vector2{100, 100}};
    UiField<Vector2> spacing;
    UiField<Corner> startCorner{Corner::UpperLeft};
    UiField<Axis> startAxis{Axis::Horizontal};
    UiField<Constraint> constraint{Constraint::Flexible};
    UiField<int32_t> constraintCount{2};  // columns or rows, at least 1

    void CalculateLayoutInputs() override;
    void LayoutChildren(Vector2 size) override;

    void reflect(FieldVisitor& v) override;

private:
    struct Cells {
        int x;
        int y;
    };
    int count() const;
    // Cells that fit along each axis, or the fixed count and what it implies.
    Cells CellCounts(Vector2 size, int childCount) const;
    // Of those, the cells the children actually occupy.
    Cells UsedCellCounts(Cells fit, int childCount) const;
    // The length of `cells` cells and the spacing between them.
    float Span(int axis, int cells) const;

    float lastWidth_ = 0;  // the width of the last layout, for the flexible row count
};

}  // namespace engine
