#include "network/calc/CalcCells.h"

#include <charconv>
#include <cmath>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::calc {

double LevelCell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    const CellView t = Cell(g, sheet, col, row);
    return t.empty() ? kMissingValue : Val(t);
}

std::string FormatNumber(double value) {
    // Zero is written into many cells of every component row: its text is
    // kept for the format it was made in.
    if (value == 0 && !std::signbit(value)) {
        thread_local std::string pattern, zero;
        thread_local bool made = false;
        if (!made || pattern != gNumberFormat) {
            pattern = gNumberFormat;
            zero = Format(0.0, pattern);
            made = true;
        }
        return zero;
    }
    return Format(value, gNumberFormat);
}

std::string FormatLevel(double level) { return IsMissingLevel(level) ? std::string("-999") : FormatNumber(level); }

std::string NumberText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool PutText(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view text) {
    if (col < 1 || row < 1) return false;
    if (row <= g.maxRows(sheet) && col <= g.maxCols(sheet)) return g.replaceText(sheet, col, row, text);
    // Outside the sheet: the write is ignored, but a text other than the
    // empty one the cell reads counts as written.
    if (g.text(sheet, col, row) == text) return false;
    g.setText(sheet, col, row, text);
    return true;
}

void WriteRowCells(Grid& g, int sheet, std::int32_t row, std::span<const Grid::CellText> cells) {
    if (row < 1) return;
    constexpr std::size_t kMost = 32;
    Grid::CellText kept[kMost];
    std::size_t n = 0;
    for (const Grid::CellText& c : cells) {
        if (c.col < 1) continue;
        if (n == kMost) {
            g.setRowTexts(sheet, row, std::span<const Grid::CellText>(kept, n));
            n = 0;
        }
        kept[n++] = c;
    }
    if (n > 0) g.setRowTexts(sheet, row, std::span<const Grid::CellText>(kept, n));
}

void Paint(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::int32_t colour) {
    if (col < 1 || row < 1) return;
    if (g.backColor(sheet, col, row) != colour) g.setBackColor(sheet, CellRange::cell(col, row), colour);
}

PipeEndLevels ReadPipeEndLevels(const Grid& g, std::int32_t row) {
    PipeEndLevels lv;
    const double inlet = LevelCell(g, kPipesSheet, gColPipeDownInlet, row);
    lv.down = (inlet != 0 && !IsMissingLevel(inlet)) ? inlet : LevelCell(g, kPipesSheet, gColPipeDownOutlet, row);
    lv.up = LevelCell(g, kPipesSheet, gColPipeUpOutlet, row);
    return lv;
}

}  // namespace fluvanta::calc
