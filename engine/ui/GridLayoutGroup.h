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

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;  // columns or rows, at least 1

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
