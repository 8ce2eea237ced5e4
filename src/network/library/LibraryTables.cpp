#include "network/library/LibraryTables.h"

#include <algorithm>

#include "network/library/LibrarySheets.h"

namespace fluvanta {

namespace {

constexpr std::int32_t kTablesWhite = Rgb(255, 255, 255);

}  // namespace

LibraryTables::LibraryTables() : sheets_(kLibrarySheetCount) {
    for (int s = 1; s <= kLibrarySheetCount; ++s) {
        Sheet& sh = sheets_[static_cast<std::size_t>(s - 1)];
        sh.cols = LibraryFixedColumns(s);
        sh.titles.cells.resize(static_cast<std::size_t>(sh.cols) + 1);
        for (int c = 1; c <= sh.cols; ++c) sh.titles.cells[static_cast<std::size_t>(c)] = LibraryColumnTitle(s, c);
        sh.rows.resize(kLibraryEmptyRows);
    }
}

const LibraryTables::Sheet* LibraryTables::sheet(int s) const {
    return s >= 1 && s <= static_cast<int>(sheets_.size()) ? &sheets_[static_cast<std::size_t>(s - 1)] : nullptr;
}

LibraryTables::Sheet* LibraryTables::sheet(int s) {
    return s >= 1 && s <= static_cast<int>(sheets_.size()) ? &sheets_[static_cast<std::size_t>(s - 1)] : nullptr;
}

const LibraryTables::Row* LibraryTables::row(const Sheet& sh, std::int32_t r) const {
    if (r == grid::kTitleRow) return &sh.titles;
    if (r < 1 || r > static_cast<std::int32_t>(sh.rows.size())) return nullptr;
    return &sh.rows[static_cast<std::size_t>(r - 1)];
}

LibraryTables::Row* LibraryTables::row(Sheet& sh, std::int32_t r) {
    if (r == grid::kTitleRow) return &sh.titles;
    if (r < 1 || r > static_cast<std::int32_t>(sh.rows.size())) return nullptr;
    return &sh.rows[static_cast<std::size_t>(r - 1)];
}

std::int32_t LibraryTables::maxRows(int s) const {
    const Sheet* sh = sheet(s);
    return sh ? static_cast<std::int32_t>(sh->rows.size()) : 0;
}

void LibraryTables::setMaxRows(int s, std::int32_t rows) {
    if (Sheet* sh = sheet(s)) sh->rows.resize(static_cast<std::size_t>(std::max(rows, 0)));
}

std::int32_t LibraryTables::maxCols(int s) const {
    const Sheet* sh = sheet(s);
    return sh ? sh->cols : 0;
}

void LibraryTables::setMaxCols(int s, std::int32_t cols) {
    Sheet* sh = sheet(s);
    if (!sh) return;
    sh->cols = std::max(cols, 0);
    const auto keep = static_cast<std::size_t>(sh->cols) + 1;
    auto cut = [keep](Row& r) {
        if (r.cells.size() > keep) r.cells.resize(keep);
        if (r.backColors.size() > keep) r.backColors.resize(keep);
    };
    cut(sh->titles);
    for (Row& r : sh->rows) cut(r);
}

std::int32_t LibraryTables::dataRowCnt(int s) const {
    const Sheet* sh = sheet(s);
    if (!sh) return 0;
    for (auto r = static_cast<std::int32_t>(sh->rows.size()); r >= 1; --r) {
        const Row& cells = sh->rows[static_cast<std::size_t>(r - 1)];
        // Column 0 is the row headers' and holds no data.
        if (cells.cells.size() > 1 &&
            std::any_of(cells.cells.begin() + 1, cells.cells.end(), [](const std::string& t) { return !t.empty(); }))
            return r;
    }
    return 0;
}

std::string_view LibraryTables::text(int s, std::int32_t col, std::int32_t r) const {
    const Sheet* sh = sheet(s);
    if (!sh || col < 0 || col > sh->cols) return {};
    const Row* cells = row(*sh, r);
    if (!cells || static_cast<std::size_t>(col) >= cells->cells.size()) return {};
    return cells->cells[static_cast<std::size_t>(col)];
}

void LibraryTables::setText(int s, std::int32_t col, std::int32_t r, std::string_view text) {
    Sheet* sh = sheet(s);
    if (!sh || col < 0 || col > sh->cols) return;
    Row* cells = row(*sh, r);
    if (!cells) return;
    const auto c = static_cast<std::size_t>(col);
    if (cells->cells.size() <= c) {
        if (text.empty()) return;
        // A row's first text makes room for all its columns: rows mostly
        // fill them, and a row grown one column at a time is moved as often.
        cells->cells.resize(std::max(c, static_cast<std::size_t>(sh->cols)) + 1);
    }
    cells->cells[c].assign(text);
}

std::int32_t LibraryTables::backColor(int s, std::int32_t col, std::int32_t r) const {
    const Sheet* sh = sheet(s);
    if (!sh || col < 0 || col > sh->cols) return kTablesWhite;
    const Row* cells = row(*sh, r);
    if (!cells || static_cast<std::size_t>(col) >= cells->backColors.size()) return kTablesWhite;
    return cells->backColors[static_cast<std::size_t>(col)];
}

void LibraryTables::setBackColor(int s, const CellRange& cells, std::int32_t colour) {
    Sheet* sh = sheet(s);
    if (!sh || cells.col < 0 || cells.col > sh->cols) return;
    Row* r = row(*sh, cells.row);
    if (!r) return;
    const auto c = static_cast<std::size_t>(cells.col);
    if (r->backColors.size() <= c) r->backColors.resize(c + 1, kTablesWhite);
    r->backColors[c] = colour;
}

void InitNewRow(LibraryTables& t, int sheet, std::int32_t row) { PutNewRowTexts(t, sheet, row); }

}  // namespace fluvanta
