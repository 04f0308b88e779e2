/*
 * Places child cells on fixed-width pages set side by side, working from cell count and order
 * rather than from the width it is given. CalculateLayoutInputs first widens the content to hold
 * every page; LayoutChildren then takes the cells page by page, groups each page into rows and
 * shares the height among them. Both steps split by the same cellsPerPage, which must be above
 * zero, as must columns.
 */
#include "game/scenes/PagedGridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace wordgame {

using engine::RectTransform;

void PagedGridLayout::CalculateLayoutInputs() {
    size_t cells = rectChildren().size();
    // Rounds up: 41 cells at 20 to a page give (41 + 19) / 20 = 3 pages, 3120 wide at the default
    // page width. No cells still give one page, so the width never falls to zero.
    size_t pages = std::max<size_t>(1, (cells + size_t(cellsPerPage) - 1) / size_t(cellsPerPage));
    if (auto* rect = GetComponent<RectTransform>()) rect->sizeDelta = engine::Vector2{float(pages) * pageWidth, rect->sizeDelta.get().y};
}

void PagedGridLayout::LayoutChildren(engine::Vector2 size) {
    auto cells = rectChildren();
    for (size_t page = 0; page * size_t(cellsPerPage) < cells.size(); ++page) LayOutPage(cells, page, size.y);
}

// With the defaults, (1040 − 16) / 2 = 512.
float PagedGridLayout::ColumnWidth() const {
    return (pageWidth - spacing.get().x * float(columns - 1)) / float(columns);
}

// A cell without a LayoutElement gives −1, which is below any real column width, so it counts as
// an ordinary cell.
float PagedGridLayout::PreferredWidth(const RectTransform& cell) {
    auto* element = cell.GetComponent<engine::LayoutElement>();
    return element ? element->preferredWidth.get() : -1;
}

// Order is kept and gaps are not filled later. With two columns, the cells narrow, wide, narrow,
// narrow give rows of 1, 1 and 2: the wide cell closes the first row half empty, and nothing joins
// its own row.
std::vector<PagedGridLayout::Row> PagedGridLayout::RowsOf(const std::vector<RectTransform*>& cells, size_t first,
                                                         size_t last) const {
    std::vector<Row> rows;
    for (size_t i = first; i < last; ++i) {
        bool wide = PreferredWidth(*cells[i]) > ColumnWidth();
        bool rowHasRoom = !rows.empty() && !rows.back().wide && rows.back().count < size_t(columns);
        if (wide || !rowHasRoom) {
            rows.push_back({i, 1, wide});
        } else {
            ++rows.back().count;
        }
    }
    return rows;
}

void PagedGridLayout::LayOutPage(const std::vector<RectTransform*>& cells, size_t page, float height) {
    size_t first = page * size_t(cellsPerPage);
    size_t last = std::min(cells.size(), first + size_t(cellsPerPage));
    std::vector<Row> rows = RowsOf(cells, first, last);
    float rowCount = float(rows.size());
    // Ten rows in a height of 800 get (800 − 90) / 10 = 71 each; in 1000 they would get 91 and are
    // held to 84. There is at least one row, because LayoutChildren asks only for pages that have
    // a cell.
    float rowHeight = std::min(maxRowHeight.get(), (height - spacing.get().y * (rowCount - 1)) / rowCount);
    float pageLeft = float(page) * pageWidth;
    for (size_t r = 0; r < rows.size(); ++r) {
        float top = float(r) * (rowHeight + spacing.get().y);
        for (size_t k = 0; k < rows[r].count; ++k) {
            RectTransform& cell = *cells[rows[r].first + k];
            // The cap keeps a very wide cell from running onto the next page.
            float width = rows[r].wide ? std::min(PreferredWidth(cell), pageWidth.get()) : ColumnWidth();
            SetChildAlongAxis(cell, 0, pageLeft + float(k) * (ColumnWidth() + spacing.get().x), width);
            SetChildAlongAxis(cell, 1, top, rowHeight);
        }
    }
}

void PagedGridLayout::reflect(engine::FieldVisitor& v) {
    LayoutGroup::reflect(v);
    v.Field("cellsPerPage", cellsPerPage.Edit());
    v.Field("columns", columns.Edit());
    v.Field("pageWidth", pageWidth.Edit());
    v.Field("maxRowHeight", maxRowHeight.Edit());
    v.Field("spacing", spacing.Edit());
}

}  // namespace wordgame
