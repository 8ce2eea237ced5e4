#include "network/calc/CalcCells.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::calc {

double LevelCell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    const CellView t = Cell(g, sheet, col, row);
    return t.empty() ? kMissingValue : LeadingNumber(t);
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

void RowTexts::put(std::int32_t col, std::string_view text) {
    if (col < 1) return;
    if (n_ == texts_.size()) {
        texts_.emplace_back();
        cells_.emplace_back();
    }
    texts_[n_].assign(text);
    cells_[n_].col = col;
    ++n_;
}

void RowTexts::write(Grid& g, int sheet, std::int32_t row) {
    for (std::size_t i = 0; i < n_; ++i) cells_[i].text = texts_[i];
    if (n_ > 0 && row >= 1) g.replaceRowTexts(sheet, row, std::span<const Grid::CellText>(cells_.data(), n_));
    n_ = 0;
}

std::string RowTexts::number(double value) {
    // Two ways to a set, the text found last first: two numbers of a row
    // that share a set (a base depth and a base-to-ring height) do not push
    // each other out row after row.
    constexpr std::size_t kSets = 64;
    if (numbers_.empty()) numbers_.resize(2 * kSets);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Number* set = &numbers_[2 * static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 58)];
    if (set[0].made && set[0].bits == bits) return set[0].text;
    if (set[1].made && set[1].bits == bits) {
        std::swap(set[0], set[1]);
        return set[0].text;
    }
    std::swap(set[0], set[1]);
    set[0].text = FormatNumber(value);
    set[0].bits = bits;
    set[0].made = true;
    return set[0].text;
}

void PutText(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view text, RowTexts* texts) {
    if (texts && row >= 1)
        texts->put(col, text);
    else
        PutText(g, sheet, col, row, text);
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
