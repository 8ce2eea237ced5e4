// Clipboard text of the grid: TAB between cells, CR LF after each row, in
// the tab-separated form spreadsheets exchange: a cell whose text holds a
// TAB or a line break, or begins with a double quote, is written between
// double quotes with each of its quotes doubled; any other cell is written
// as it stands.
#include <algorithm>

#include "platform/grid/Grid.h"
#include "platform/grid/CellNumbers.h"
#include "platform/grid/GridInternal.h"

namespace fluvanta {

using namespace gridimpl;

namespace {

bool isCellEnd(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// Whether a cell's text has to be quoted to come back as one cell.
bool needsQuotes(std::string_view text) {
    return !text.empty() && (text.front() == '"' || text.find_first_of("\t\r\n") != std::string_view::npos);
}

void appendCell(std::string& out, std::string_view text) {
    if (!needsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Walks clipboard text cell by cell, calling cell(line, k, text) for the
// k-th cell (from 0) of each line (from 0), in order. Lines end with CR LF,
// LF or CR; a line end at the very end adds no line, and an empty text has
// none. Cells are TAB-separated. A cell that begins with a double quote and
// closes with one followed by a TAB, a line end or the end of the text is
// the text between them, "" standing for one quote, TABs and line breaks
// inside being its own; any other cell is the text up to the next TAB or
// line end as it stands.
template <class Cell>
void walkClipboardText(std::string_view t, Cell&& cell) {
    const std::size_t n = t.size();
    std::string unquoted;
    std::size_t pos = 0;
    for (std::int32_t line = 0; pos < n; ++line) {
        for (std::int32_t k = 0;; ++k) {
            bool quoted = false;
            if (pos < n && t[pos] == '"') {
                unquoted.clear();
                for (std::size_t j = pos + 1;;) {
                    const std::size_t q = t.find('"', j);
                    if (q == std::string_view::npos) break;
                    unquoted.append(t.substr(j, q - j));
                    if (q + 1 < n && t[q + 1] == '"') {
                        unquoted += '"';
                        j = q + 2;
                        continue;
                    }
                    if (q + 1 == n || isCellEnd(t[q + 1])) {
                        quoted = true;
                        pos = q + 1;
                    }
                    break;
                }
            }
            if (quoted) {
                cell(line, k, std::string_view(unquoted));
            } else {
                std::size_t end = pos;
                while (end < n && !isCellEnd(t[end])) ++end;
                cell(line, k, t.substr(pos, end - pos));
                pos = end;
            }
            if (pos == n) return;
            if (t[pos] == '\t') {
                ++pos;
                continue;
            }
            // A line end.
            pos += t[pos] == '\r' && pos + 1 < n && t[pos + 1] == '\n' ? 2 : 1;
            break;
        }
    }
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
            appendCell(out, text(s, c, row));
        }
        out += "\r\n";
    }
    return out;
}

void Grid::clipboardBlockSize(std::string_view t, std::int32_t& rows, std::int32_t& cols) {
    rows = 0;
    cols = 0;
    walkClipboardText(t, [&](std::int32_t line, std::int32_t k, std::string_view) {
        rows = line + 1;
        cols = std::max(cols, k + 1);
    });
}

std::vector<std::vector<std::string>> Grid::clipboardCells(std::string_view t) {
    std::vector<std::vector<std::string>> lines;
    walkClipboardText(t, [&](std::int32_t line, std::int32_t, std::string_view text) {
        if (static_cast<std::size_t>(line) == lines.size()) lines.emplace_back();
        lines.back().emplace_back(text);
    });
    return lines;
}

std::optional<CellRange> Grid::pasteText(int s, std::int32_t col, std::int32_t row, std::string_view t,
                                         bool respectLocks) {
    Sheet* sh = d_->sheet(s);
    if (!sh || t.empty() || col < 1 || row < 1) return std::nullopt;
    std::int32_t width = 0, height = 0;
    walkClipboardText(t, [&](std::int32_t line, std::int32_t k, std::string_view text) {
        height = line + 1;
        width = std::max(width, k + 1);
        const std::int32_t r = row + line;
        const std::int32_t c = col + k;
        if (r > sh->maxRows || c > sh->maxCols) return;
        if (respectLocks && !editable(s, c, r)) return;
        // A number pasted into a Number cell is stored as the cell shows it,
        // as a typed one is: what the cell shows is what is read from it.
        if (cellType(s, c, r) == CellType::Number)
            d_->writeText(*sh, c, r, EnteredCellNumber(text, decimals(s, c, r)));
        else
            d_->writeText(*sh, c, r, text);
        // A value pasted over a formula replaces it, as a typed one does.
        if (d_->hasFormulas) setFormula(s, c, r, {});
    });
    if (height == 0) return std::nullopt;
    CellRange covered{col, row, std::min(col + width - 1, sh->maxCols), std::min(row + height - 1, sh->maxRows)};
    d_->notify(GridChange::Text, s, covered);
    return covered;
}

}  // namespace fluvanta
