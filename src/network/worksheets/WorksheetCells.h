#pragma once
// Small cell readers and indexed searches shared by the worksheet procedures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::worksheets {

// The text of a data cell; "" for a column global of 0 (no such column) or a
// row below 1, so a missing column never reads the row headers.
inline CellView Cell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    if (col < 1 || row < 1) return {};
    return g.text(sheet, col, row);
}

// The cell read by the leading-number rule (0 when empty or not a number,
// a number too large to hold included); it never raises.
inline double CellNumber(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    return LeadingNumber(Cell(g, sheet, col, row));
}

// A number typed or pasted into a worksheet cell: the whole text a number
// (TryParseNumber) that holds no comma. Levels, lengths and coordinates are
// written with "." alone, and a comma there is as often a decimal comma
// ("45,125" meant as 45.125) as digit grouping, so a text holding one is no
// number: it is kept as typed and shown for what it is, never taken as 45125.
inline std::optional<double> TypedCellNumber(std::string_view text) {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    return TryParseNumber(text);
}

// A cell's number by the leading-number rule (0 for an empty cell), or
// nullopt when the cell holds a text that is no number (TypedCellNumber:
// "n/a", "412505,5", "1.5 m"), which a typed cell is marked for. The plain
// decimals the program writes are known at a glance; any other text is asked
// of the typed cells' rule.
inline std::optional<double> NumberUnlessText(CellView text) {
    double v = 0;
    if (WholePlainDecimal(text, v)) return v;
    const std::string t = Trim(text);
    if (!t.empty() && !TypedCellNumber(t)) return std::nullopt;
    return LeadingNumber(text);
}

// The texts of one data row, looked up once and read by column as Cell and
// CellNumber read them: for a procedure that reads several cells of a row.
// Like the texts it gives, valid until the next change of the grid: a
// procedure that writes takes a new one after.
class RowView {
public:
    RowView(const Grid& g, int sheet, std::int32_t row)
        : cells_(row >= 1 ? g.rowTexts(sheet, row) : std::span<const StoredText>()) {}
    CellView text(std::int32_t col) const {
        return col >= 1 && static_cast<std::size_t>(col) < cells_.size() ? cells_[static_cast<std::size_t>(col)].view()
                                                                          : CellView();
    }
    double number(std::int32_t col) const { return LeadingNumber(text(col)); }

private:
    std::span<const StoredText> cells_;
};

// The grid's whole-text, case-blind search of a column over all rows (an
// index lookup): the first matching row, or -1. -1 for column 0 and for an
// empty key (an empty key would name the first empty cell, never a node or pipe).
inline std::int32_t SearchColumn(const Grid& g, int sheet, std::int32_t col, std::string_view key,
                                 std::int32_t afterRow = 0, std::int32_t toRow = -1) {
    if (col < 1 || key.empty()) return -1;
    return g.searchCol(sheet, col, afterRow, toRow, key);
}

// Calls f(row) for every row whose cell equals `key` exactly (case counts), in
// ascending order: the case-blind index gives the candidates, each is then
// compared exactly. Nothing for an empty key.
template <class F>
void ForEachExactRow(const Grid& g, int sheet, std::int32_t col, std::string_view key, F&& f) {
    for (std::int32_t r = SearchColumn(g, sheet, col, key); r > 0; r = SearchColumn(g, sheet, col, key, r))
        if (g.text(sheet, col, r) == key) f(r);
}

// The first row whose cell equals `key` exactly; -1 when none.
inline std::int32_t FirstExactRow(const Grid& g, int sheet, std::int32_t col, std::string_view key) {
    for (std::int32_t r = SearchColumn(g, sheet, col, key); r > 0; r = SearchColumn(g, sheet, col, key, r))
        if (g.text(sheet, col, r) == key) return r;
    return -1;
}

// Whether some row of one column holds a key (SearchColumn's case-blind
// whole-text match) for keys asked in the order of another sheet's rows.
// A sheet kept in step with another (a component sheet with its Nodes or
// Pipes sheet) mostly holds a key at the same place, so the row the caller
// names, moved by where the last key was found, is tried first: a match
// there needs no index look-up.
class InStepSearch {
public:
    InStepSearch(const Grid& g, int sheet, std::int32_t col) : g_(g), sheet_(sheet), col_(col) {}
    bool holds(std::string_view key, std::int32_t callerRow) {
        if (col_ < 1 || key.empty()) return false;
        const std::int32_t guess = callerRow + shift_;
        if (guess >= 1 && EqualsNoCase(g_.text(sheet_, col_, guess), key)) return true;
        const std::int32_t r = SearchColumn(g_, sheet_, col_, key);
        if (r < 1) return false;
        shift_ = r - callerRow;
        return true;
    }

private:
    const Grid& g_;
    int sheet_;
    std::int32_t col_;
    std::int32_t shift_ = 0;
};

}  // namespace fluvanta::worksheets
