#include "network/calc/CalcCells.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::calc {

double LevelCell(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    return LevelCell(RowView(g, sheet, row), col);
}

double LevelCell(const RowView& cells, std::int32_t col) {
    const CellView t = cells.text(col);
    if (t.empty()) return kMissingValue;
    // A text that is no number ("9,75", "n/a") is no level either.
    return worksheets::NumberUnlessText(t).value_or(kMissingValue);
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
    // The worksheet format read once while it stands.
    thread_local NumberPattern format{gNumberFormat};
    if (format.pattern() != gNumberFormat) format = NumberPattern(gNumberFormat);
    return format.format(value);
}

bool InNumberFormat(std::string_view text) {
    // The worksheet format read once while it stands; only a pattern of
    // zeros and a point gives back its own texts.
    thread_local std::string pattern = gNumberFormat;
    thread_local bool fixed = IsFixedDecimalPattern(pattern);
    thread_local FixedDecimalPattern layout{pattern};
    if (pattern != gNumberFormat) {
        pattern = gNumberFormat;
        fixed = IsFixedDecimalPattern(pattern);
        layout = FixedDecimalPattern(pattern);
    }
    return fixed && layout.matches(text);
}

std::string FormatLevel(double level) { return IsMissingLevel(level) ? std::string("-999") : FormatNumber(level); }

std::string NumberText(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool PutText(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view text) {
    if (col < 1 || row < 1) return false;
    if (const Grid::Put put = g.replaceInsideText(sheet, col, row, text); put != Grid::Put::Outside)
        return put == Grid::Put::Written;
    // Outside the sheet: the write is ignored, but a text other than the
    // empty one the cell reads counts as written.
    if (g.text(sheet, col, row) == text) return false;
    g.setText(sheet, col, row, text);
    return true;
}

void RowTexts::put(std::int32_t col, std::string_view text) {
    if (col < 1) return;
    if (n_ == puts_.size()) morePuts();
    auto& [at, kept] = puts_[n_++];
    at = col;
    kept.assign(text);
}

void RowTexts::morePuts() { puts_.emplace_back(); }

void RowTexts::write(Grid& g, int sheet, std::int32_t row) {
    if (cells_.size() < n_) cells_.resize(n_);
    for (std::size_t i = 0; i < n_; ++i) cells_[i] = {puts_[i].first, puts_[i].second.view()};
    if (n_ > 0 && row >= 1) g.replaceRowTexts(sheet, row, std::span<const Grid::CellText>(cells_.data(), n_));
    n_ = 0;
}

void RowTexts::showFormats(Grid& g, int sheet, std::int32_t row) {
    if (!shows_.empty()) g.showRowCellFormats(sheet, row, shows_);
    shows_.clear();
}

std::string_view RowTexts::numberText(double value) {
    // Two ways to a set, the way used last kept: two numbers of a row that
    // share a set (a base depth and a base-to-ring height) do not push each
    // other out row after row.
    constexpr std::size_t kSets = 64;
    if (numbers_.empty()) numbers_.resize(kSets);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    NumberSet& set = numbers_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 58)];
    if (const Number& n = set.way[set.last]; n.made && n.bits == bits) return n.text;
    if (const Number& n = set.way[set.last ^ 1u]; n.made && n.bits == bits) {
        set.last ^= 1u;
        return n.text;
    }
    return madeNumberText(set, value);
}

std::string_view RowTexts::madeNumberText(NumberSet& set, double value) {
    // The way not used last gives room.
    set.last ^= 1u;
    Number& n = set.way[set.last];
    n.text = FormatNumber(value);
    n.bits = std::bit_cast<std::uint64_t>(value);
    n.made = true;
    return n.text;
}

const RowTexts::Read* RowTexts::read(std::string_view text) {
    // Direct-mapped, by a hash of the key; a text longer than a key is not
    // kept.
    constexpr std::size_t kSlots = 256;
    const std::size_t n = text.size();
    if (n == 0 || n > 15) return nullptr;
    if (reads_.empty()) reads_.resize(kSlots);
    ReadKey key;
    key.n = n;
    const char* s = text.data();
    if (n >= 8) {
        std::memcpy(&key.a, s, 8);
        std::memcpy(&key.b, s + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, s, 4);
        std::memcpy(&y, s + n - 4, 4);
        key.a = x | (static_cast<std::uint64_t>(y) << 32);
    } else {
        key.a = static_cast<unsigned char>(s[0]) | (static_cast<std::uint64_t>(static_cast<unsigned char>(s[n / 2])) << 8) |
                (static_cast<std::uint64_t>(static_cast<unsigned char>(s[n - 1])) << 16);
    }
    const std::uint64_t h = ((key.a ^ (key.b * 0x9E3779B97F4A7C15ULL)) + n) * 0xC2B2AE3D27D4EB4FULL;
    Read& r = reads_[static_cast<std::size_t>(h >> 56) & (kSlots - 1)];
    if (!(r.key == key)) readInto(r, key, text);
    return &r;
}

void RowTexts::readInto(Read& r, const ReadKey& key, std::string_view text) {
    // Val raises for a text beyond a Double: that answer is kept too.
    const std::optional<double> v = TryVal(text);
    r.key = key;
    r.read = v.has_value();
    r.value = v.value_or(0.0);
}

double RowTexts::leadingNumber(std::string_view text) {
    if (text.empty()) return 0.0;
    const Read* r = read(text);
    return r ? r->value : LeadingNumber(text);
}

double RowTexts::val(std::string_view text) {
    const Read* r = read(text);
    return r && r->read ? r->value : Val(text);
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
    // Mostly every column is a sheet's own: the cells go as they are.
    if (cells.size() <= kMost &&
        std::all_of(cells.begin(), cells.end(), [](const Grid::CellText& c) { return c.col >= 1; })) {
        if (!cells.empty()) g.setRowTexts(sheet, row, cells);
        return;
    }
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

void PutWorkedOutLevel(Grid& g, int sheet, std::int32_t col, std::int32_t row, double value) {
    if (!std::isfinite(value)) return Paint(g, sheet, col, row, kCellOrange);
    PutText(g, sheet, col, row, FormatNumber(value));
    Paint(g, sheet, col, row, kCellWhite);
}

PipeEndLevels ReadPipeEndLevels(const Grid& g, std::int32_t row) {
    // The row found once for its three level cells, read in place.
    const RowView cells(g, kPipesSheet, row);
    PipeEndLevels lv;
    const double inlet = LevelCell(cells, gColPipeDownInlet);
    lv.down = (inlet != 0 && !IsMissingLevel(inlet)) ? inlet : LevelCell(cells, gColPipeDownOutlet);
    lv.up = LevelCell(cells, gColPipeUpOutlet);
    return lv;
}

}  // namespace fluvanta::calc
