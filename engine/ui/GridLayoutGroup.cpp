/*
 * Sizes and places a grid in two passes. CalculateLayoutInputs reports the widths and height the
 * grid asks for, and LayoutChildren turns the size it is given into cell counts and positions.
 * They share lastWidth_: a flexible grid's height depends on its width, so the size pass uses the
 * width recorded by the previous layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorAxis.h"

namespace engine {
namespace {

// Rounds up for positive values: 7 over 3 gives 3. Not adding b - 1 first avoids overflow when b
// is INT_MAX, which CellCounts can return.
int CeilDiv(int a, int b) { return a / b + (a % b > 0 ? 1 : 0); }

}  // namespace

int GridLayoutGroup::count() const { return std::max(1, int(constraintCount)); }

float GridLayoutGroup::Span(int axis, int cells) const {
    return float(cells) * AxisOf(cellSize, axis) + float(cells - 1) * AxisOf(spacing, axis);
}

void GridLayoutGroup::CalculateLayoutInputs() {
    int children = int(rectChildren().size());
    int minColumns = 1;
    // A flexible grid prefers to be roughly square: 10 children ask for 4 columns.
    int preferredColumns = int(std::ceil(std::sqrt(float(children))));
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count();
        rows = CeilDiv(children, count());
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(children, count());
        rows = count();
    } else {
        // Only the column count is read, so the height passed is irrelevant. Before the first
        // layout the width is 0, which with positive cell sizes means one column and a row per
        // child.
        rows = CeilDiv(children, CellCounts({lastWidth_, 0}, children).x);
    }
    const RectOffset& edges = padding;
    float height = edges.vertical() + Span(1, rows);
    SetLayoutInput(0, {edges.horizontal() + Span(0, minColumns), edges.horizontal() + Span(0, preferredColumns), 0});
    SetLayoutInput(1, {height, height, 0});
}

GridLayoutGroup::Cells GridLayoutGroup::CellCounts(Vector2 size, int childCount) const {
    if (constraint == Constraint::FixedColumnCount)
        return {count(), childCount > count() ? CeilDiv(childCount, count()) : 1};
    if (constraint == Constraint::FixedRowCount)
        return {childCount > count() ? CeilDiv(childCount, count()) : 1, count()};
    auto fitting = [&](int axis, float inner) {
        float step = AxisOf(cellSize, axis) + AxisOf(spacing, axis);
        // Cells that do not advance never fill the space, so there is no limit; UsedCellCounts
        // cuts it down to the children.
        if (step <= 0) return INT_MAX;
        // One spacing is added because n cells have n - 1 gaps: 320 wide with cells of 100 and
        // spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding errors from losing a cell that
        // just fits.
        return std::max(1, int(std::floor((inner + AxisOf(spacing, axis) + 0.001f) / step)));
    };
    return {fitting(0, size.x - padding.get().horizontal()), fitting(1, size.y - padding.get().vertical())};
}

// Needs at least one child, or the clamps would have an upper bound below 1. Five children in a 3
// by 4 fit, filled by rows, use 3 by 2.
GridLayoutGroup::Cells GridLayoutGroup::UsedCellCounts(Cells fit, int childCount) const {
    if (startAxis == Axis::Horizontal) {
        int y = constraint == Constraint::FixedRowCount ? std::min(fit.y, childCount)
                                                        : std::clamp(fit.y, 1, CeilDiv(childCount, fit.x));
        return {std::clamp(fit.x, 1, childCount), y};
    }
    int x = constraint == Constraint::FixedColumnCount ? std::min(fit.x, childCount)
                                                       : std::clamp(fit.x, 1, CeilDiv(childCount, fit.y));
    return {x, std::clamp(fit.y, 1, childCount)};
}

void GridLayoutGroup::LayoutChildren(Vector2 size) {
    // Recorded before the empty return, so the next size pass knows the width even without
    // children now.
    lastWidth_ = size.x;
    auto children = rectChildren();
    int n = int(children.size());
    if (n == 0) return;
    Cells fit = CellCounts(size, n);
    Cells used = UsedCellCounts(fit, n);
    int perLine = startAxis == Axis::Horizontal ? fit.x : fit.y;
    Vector2 start{StartOffset(0, Span(0, used.x), size.x), StartOffset(1, Span(1, used.y), size.y)};
    // Relies on the order of Corner: odd values are the right corners, and 2 and 3 the lower ones.
    bool fromRight = int(startCorner.get()) % 2 == 1;
    bool fromBottom = int(startCorner.get()) / 2 == 1;
    Vector2 cell = cellSize;
    Vector2 step = cell + spacing;
    for (int i = 0; i < n; ++i) {
        bool rowsFirst = startAxis == Axis::Horizontal;
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        // Mirrors within the used cells, not the fitting ones: of 3 used columns, 0 becomes 2.
        if (fromRight) column = used.x - 1 - column;
        if (fromBottom) row = used.y - 1 - row;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + step.x * float(column), cell.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + step.y * float(row), cell.y);
    }
}

void GridLayoutGroup::reflect(FieldVisitor& v) {
    LayoutGroup::reflect(v);
    v.Field("cellSize", cellSize.Edit());
    v.Field("spacing", spacing.Edit());
    v.Field("startCorner", startCorner.Edit());
    v.Field("startAxis", startAxis.Edit());
    v.Field("constraint", constraint.Edit());
    v.Field("constraintCount", constraintCount.Edit());
}

}  // namespace engine
