// Clipboard text of the grid: TAB between cells, CR LF after each row.
#include <algorithm>

#include "platform/grid/Grid.h"
#include "platform/grid/GridInternal.h"

namespace fluvanta {

using namespace gridimpl;

namespace {

// Splits clipboard text into lines (CR LF, LF or CR); a line end at the very
// end adds no empty line.
std::vector<std::string_view> splitLinesGridClipboard(std::string_view t) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, i = 0;
    while (i < t.size()) {
        char ch = t[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(t.substr(start, i - start));
            if (ch == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < t.size()) lines.push_back(t.substr(start));
    return lines;
}

std::vector<std::string_view> splitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            break;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return cells;
}

}  // namespace

std::string Grid::copyText(int s, const CellRange& range0) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return {};
    CellRange r = range0.normalised();
    // Whole rows or columns copy up to the last cell holding data.
    std::int32_t c1 = r.allCols() ? 1 : std::max(r.col, 1);
    std::int32_t c2 = r.allCols() ? dataColCnt(s) : std::min(r.col2, sh->maxCols);
    std::int32_t r1 = r.allRows() ? 1 : std::max(r.row, 1);
    std::int32_t r2 = r.allRows() ? Impl::dataRowCnt(*sh) : std::min(r.row2, sh->maxRows);
    std::string out;
    if (c1 > c2 || r1 > r2) return out;
    for (std::int32_t row = r1; row <= r2; ++row) {
        for (std::int32_t c = c1; c <= c2; ++c) {
            if (c > c1) out += '\t';
            out += text(s, c, row);
        }
        out += "\r\n";
    }
    return out;
}

void Grid::clipboardBlockSize(std::string_view t, std::int32_t& rows, std::int32_t& cols) {
    auto lines = splitLinesGridClipboard(t);
    rows = static_cast<std::int32_t>(lines.size());
    cols = 0;
    for (auto l : lines) cols = std::max(cols, static_cast<std::int32_t>(splitCells(l).size()));
}

std::optional<CellRange> Grid::pasteText(int s, std::int32_t col, std::int32_t row, std::string_view t,
                                         bool respectLocks) {
    Sheet* sh = d_->sheet(s);
    if (!sh || t.empty() || col < 1 || row < 1) return std::nullopt;
    auto lines = splitLinesGridClipboard(t);
    if (lines.empty()) return std::nullopt;
    std::int32_t width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::int32_t r = row + static_cast<std::int32_t>(i);
        auto cells = splitCells(lines[i]);
        width = std::max(width, static_cast<std::int32_t>(cells.size()));
        if (r > sh->maxRows) continue;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::int32_t c = col + static_cast<std::int32_t>(k);
            if (c > sh->maxCols) break;
            if (respectLocks && !editable(s, c, r)) continue;
            d_->writeText(*sh, c, r, cells[k]);
        }
    }
    CellRange covered{col, row, std::min(col + width - 1, sh->maxCols),
                      std::min(row + static_cast<std::int32_t>(lines.size()) - 1, sh->maxRows)};
    d_->notify(GridChange::Text, s, covered);
    return covered;
}

}  // namespace fluvanta
