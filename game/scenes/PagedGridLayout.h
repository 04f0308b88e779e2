#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiField.h"

namespace wordgame {

// Lays cells out in pages side by side, `cellsPerPage` to a page in creation
// order, so that the scroll position k / (P − 1) shows page k: the word grid
// and the level menu. On a page, cells fill `columns` columns row by row; a
// cell whose preferred width is wider than a column takes a row of its own.
// Rows shrink to fit the page. The content's own width becomes pages × pageWidth.
class PagedGridLayout : public engine::LayoutGroup {
public:
    engine::UiField<int32_t> cellsPerPage{20};
    engine::UiField<int32_t> columns{2};
    engine::UiField<float> pageWidth{1040};
    engine::UiField<float> maxRowHeight{84};
    engine::UiField<engine::Vector2> spacing{engine::Vector2{16, 10}};

    void CalculateLayoutInputs() override;
    void LayoutChildren(engine::Vector2 size) override;

    void reflect(engine::FieldVisitor& v) override;

private:
    struct Row {
        size_t first;
        size_t count;
        bool wide;
    };

    float ColumnWidth() const;
    static float PreferredWidth(const engine::RectTransform& cell);
    std::vector<Row> RowsOf(const std::vector<engine::RectTransform*>& cells, size_t first, size_t last) const;
    void LayOutPage(const std::vector<engine::RectTransform*>& cells, size_t page, float height);
};

}  // namespace wordgame
