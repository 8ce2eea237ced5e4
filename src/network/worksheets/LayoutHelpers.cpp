#include "network/worksheets/LayoutHelpers.h"

#include <string>

#include "platform/grid/Grid.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::worksheets {

using grid::kHeaderRow1;
using grid::kHeaderRow2;

void ClearHeaderRows(Grid& g, int s) {
    for (const CellSpan& sp : g.spans(s))
        if (sp.row < 1) g.removeCellSpan(s, sp.col, sp.row);
    for (std::int32_t h = kHeaderRow1; h <= kHeaderRow2; ++h)
        g.clearRange(s, CellRange::block(grid::kAll, h, grid::kAll, h), false);
}

void WriteBothRowsTitle(Grid& g, int s, std::int32_t c, std::string_view title) {
    g.setText(s, c, kHeaderRow1, title);
    g.addCellSpan(s, c, kHeaderRow1, 1, 2);
}

void LayCaption(Grid& g, int s, const ColumnList& cols, std::string_view caption) {
    if (cols.empty()) {
        throw RuntimeError(err::SubscriptOutOfRange, "The sheet \"" + g.sheetName(s) +
                                                         "\" has no columns under \"" + std::string(caption) +
                                                         "\".");
    }
    for (std::int32_t c : cols) {
        if (auto sp = g.cellSpan(s, c, kHeaderRow1); sp && sp->rows == 1) g.removeCellSpan(s, sp->col, kHeaderRow1);
        g.setText(s, c, kHeaderRow1, "");
    }
    g.setText(s, cols.front(), kHeaderRow1, caption);
    g.addCellSpan(s, cols.front(), kHeaderRow1, static_cast<std::int32_t>(cols.size()), 1);
}

void InsertColumn(Grid& g, int s, std::int32_t col) {
    const std::int32_t n = g.maxCols(s) + 1;
    g.setMaxCols(s, n);
    if (col < n) g.insertCols(s, col, 1);
}

void RemoveColumn(Grid& g, int s, std::int32_t col) {
    g.deleteCols(s, col, 1);
    g.setMaxCols(s, g.maxCols(s) - 1);
}

}  // namespace fluvanta::worksheets
