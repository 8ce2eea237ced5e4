// Row formats: a row formatted by Grid::formatRow must read, copy, move and
// sort exactly like a row whose blocks were set cell by cell with the format
// setters, whatever came before or after.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"

using namespace fluvanta;

namespace fluvanta {
void PrintTo(const CellFormat& f, std::ostream* os) {
    *os << "{type " << int(f.type) << ", decimals " << int(f.decimals) << ", align " << int(f.hAlign) << ", locked "
        << f.locked << ", back " << f.backColor << ", mask \"" << f.mask << "\"}";
}
}  // namespace fluvanta

namespace {

constexpr std::int32_t kOrange = Rgb(255, 128, 0);
constexpr std::int32_t kGrey = Rgb(192, 192, 192);
constexpr std::int32_t kWhite = Rgb(255, 255, 255);

// The row-by-row way: each block set with the setters unless every cell of it
// shows its settings already; a block with a mask always.
void FormatRowCellByCell(Grid& g, int s, std::int32_t row, const std::vector<RowFormatBlock>& blocks) {
    for (const RowFormatBlock& b : blocks) {
        if (b.first < 1 || b.last < 1 || b.first > b.last) continue;
        bool same = b.mask.empty();
        for (std::int32_t c = b.first; c <= b.last && same; ++c)
            same = (!b.type || g.cellType(s, c, row) == *b.type) && (!b.decimals || g.decimals(s, c, row) == *b.decimals) &&
                   (!b.align || g.hAlign(s, c, row) == *b.align) &&
                   (!b.backColor || g.backColor(s, c, row) == *b.backColor);
        if (same) continue;
        const CellRange r = CellRange::block(b.first, row, b.last, row);
        if (b.type) g.setCellType(s, r, *b.type);
        if (!b.mask.empty()) g.setMask(s, r, b.mask);
        if (b.decimals) g.setDecimals(s, r, *b.decimals);
        if (b.align) g.setHAlign(s, r, *b.align);
        if (b.backColor) g.setBackColor(s, r, *b.backColor);
    }
}

RowFormatBlock Block(std::int32_t first, std::int32_t last, std::optional<CellType> type, std::optional<HAlign> align,
                     std::optional<int> decimals = {}, std::optional<std::int32_t> back = {},
                     std::string_view mask = {}) {
    RowFormatBlock b;
    b.first = first;
    b.last = last;
    b.type = type;
    b.align = align;
    b.decimals = decimals;
    b.backColor = back;
    b.mask = mask;
    return b;
}

// Formats as the worksheets use them: single columns, runs, a masked column,
// grey read-only columns, number columns; one with overlapping blocks, one
// reaching past the column count, one with a reversed block and an odd
// number of decimals.
std::vector<std::vector<RowFormatBlock>> Formats() {
    const std::string_view mask = "999\xB0" "99'99.999";
    return {
        {Block(1, 1, CellType::Edit, {}, {}, kWhite), Block(2, 3, CellType::Edit, HAlign::Right),
         Block(4, 4, CellType::Masked, HAlign::Right, {}, {}, mask), Block(5, 6, CellType::Static, HAlign::Right, {}, kGrey),
         Block(7, 9, CellType::Number, HAlign::Right, 3)},
        {Block(1, 2, CellType::Static, HAlign::Left, {}, kGrey), Block(3, 3, CellType::Number, HAlign::Right, 3, kWhite),
         Block(4, 8, CellType::Edit, HAlign::Right), Block(9, 10, CellType::Edit, HAlign::Left)},
        {Block(1, 4, CellType::Edit, HAlign::Right), Block(3, 5, CellType::Static, {}, {}, kGrey),
         Block(6, 6, CellType::Masked, {}, {}, {}, mask)},
        {Block(2, 14, CellType::Number, {}, 0), Block(9, 7, CellType::Static, HAlign::Centre),
         Block(1, 1, {}, HAlign::Centre, 20, kOrange), Block(0, 3, CellType::Static, {})},
    };
}

void ExpectSameFormats(const Grid& a, const Grid& b, int step) {
    ASSERT_EQ(a.maxRows(1), b.maxRows(1));
    ASSERT_EQ(a.maxCols(1), b.maxCols(1));
    for (std::int32_t r : {grid::kHeaderRow1, grid::kTitleRow})
        for (std::int32_t c = 0; c <= a.maxCols(1) + 1; ++c) ASSERT_EQ(a.format(1, c, r), b.format(1, c, r));
    for (std::int32_t r = 1; r <= a.maxRows(1) + 1; ++r)
        for (std::int32_t c = 0; c <= a.maxCols(1) + 1; ++c) {
            ASSERT_EQ(a.format(1, c, r), b.format(1, c, r)) << "step " << step << " row " << r << " col " << c;
            ASSERT_EQ(a.cellType(1, c, r), b.cellType(1, c, r));
            ASSERT_EQ(a.backColor(1, c, r), b.backColor(1, c, r));
            ASSERT_EQ(a.text(1, c, r), b.text(1, c, r));
        }
}

}  // namespace

TEST(GridRowFormat, ReadsAsTheCellByCellSettingUnderRandomEdits) {
    Grid fast(1), slow(1);
    for (Grid* g : {&fast, &slow}) {
        g->setMaxRows(1, 30);
        g->setMaxCols(1, 12);
    }
    const auto formats = Formats();
    std::mt19937 rng(1616);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::int32_t colours[] = {kOrange, kGrey, kWhite, Rgb(0, 0, 255)};
    for (int step = 0; step < 20000; ++step) {
        const int op = pick(100);
        const std::int32_t rows = fast.maxRows(1), cols = fast.maxCols(1);
        const std::int32_t row = 1 + pick(rows), col = 1 + pick(cols);
        // Most steps format a row, mostly by the first format, as a
        // recalculation does; the others change what the rows hold.
        if (op < 40) {
            const int fi = pick(5) == 0 ? pick(static_cast<int>(formats.size())) : 0;
            const auto& f = formats[fi];
            fast.formatRow(1, row, f);
            FormatRowCellByCell(slow, 1, row, f);
        } else if (op < 43) {
            const int fi = pick(static_cast<int>(formats.size()));
            const auto& f = formats[fi];
            for (std::int32_t r = 1; r <= rows; ++r) {
                fast.formatRow(1, r, f);
                FormatRowCellByCell(slow, 1, r, f);
            }
        } else {
            auto both = [&](auto&& f) {
                f(fast);
                f(slow);
            };
            // Every choice is made once, before the two grids are changed alike.
            const std::int32_t colour = colours[pick(4)];
            const int n = 1 + pick(4), other = pick(2), to = pick(100);
            if (op < 51) {
                both([&](Grid& g) { g.setBackColor(1, CellRange::cell(col, row), colour); });
            } else if (op < 55) {
                // Type, alignment and colour shown at once, as a component row's
                // depth cells are: the same as reading each and setting what
                // differs, on a row formatted or not, a header or a cell beyond
                // the counts.
                const std::optional<CellType> type =
                    pick(3) == 0 ? std::nullopt : std::optional(other ? CellType::Static : CellType::Edit);
                const std::optional<HAlign> align = pick(3) == 0 ? std::nullopt : std::optional(HAlign::Right);
                const std::optional<std::int32_t> back = pick(3) == 0 ? std::nullopt : std::optional(colour);
                const std::int32_t r = op == 51 && n == 1 ? grid::kHeaderRow1 : op == 51 && n == 2 ? rows + 1 : row;
                const std::int32_t c = op == 51 && n == 3 ? cols + 1 : col;
                fast.showCellFormats(1, c, r, type, align, back);
                const CellRange cell = CellRange::cell(c, r);
                if (type && slow.cellType(1, c, r) != *type) slow.setCellType(1, cell, *type);
                if (align && slow.hAlign(1, c, r) != *align) slow.setHAlign(1, cell, *align);
                if (back && slow.backColor(1, c, r) != *back) slow.setBackColor(1, cell, *back);
            }
            else if (op < 60) both([&](Grid& g) { g.setLocked(1, CellRange::cell(col, row), other == 0); });
            else if (op < 64) both([&](Grid& g) { g.setCellType(1, CellRange::cell(col, row), CellType::Static); });
            else if (op < 66) both([&](Grid& g) { g.setHAlign(1, CellRange::block(col, row, std::min(col + 2, cols), row), HAlign::Centre); });
            else if (op < 67) both([&](Grid& g) { g.setBackColor(1, CellRange::rowOf(row), colour); });
            else if (op < 68) both([&](Grid& g) { g.setHAlign(1, CellRange::rowOf(row), other ? HAlign::Right : HAlign::Left); });
            else if (op < 70) both([&](Grid& g) { g.setHAlign(1, CellRange::column(col), HAlign::Right); });
            else if (op < 71) both([&](Grid& g) { g.setCellType(1, CellRange::columns(col, std::min(col + 1, cols)), CellType::Static); });
            else if (op < 72) both([&](Grid& g) { g.setDecimals(1, CellRange::all(), n); });
            else if (op < 74) both([&](Grid& g) { g.clearRange(1, CellRange::block(col, row, std::min(col + 3, cols), std::min(row + 2, rows)), false); });
            else if (op < 75) both([&](Grid& g) { g.clearRange(1, CellRange::rowOf(row), false); });
            else if (op < 76) both([&](Grid& g) { g.clearRange(1, CellRange::column(col), false); });
            else if (op < 79) both([&](Grid& g) { g.insertRows(1, row, n); });
            else if (op < 82) both([&](Grid& g) { g.deleteRows(1, row, n); });
            else if (op < 84) {
                const std::string t = std::to_string(to);
                both([&](Grid& g) { g.setText(1, 1 + other, row, t); });
                both([&](Grid& g) { g.sortRows(1, CellRange::all(), {{1, SortOrder::Descending}}); });
            } else if (op < 85) {
                both([&](Grid& g) { g.sortRows(1, CellRange::block(2, 1, 6, rows), {{2, SortOrder::Ascending}}); });
            } else if (op < 87) both([&](Grid& g) { g.copyRange(1, CellRange::block(col, row, std::min(col + 2, cols), row), 1 + to % cols, 1 + (to * 7) % rows); });
            else if (op < 88) both([&](Grid& g) { g.moveRange(1, CellRange::block(1, row, cols, row), 1, 1 + to % rows); });
            else if (op < 90) both([&](Grid& g) { g.insertCols(1, col, 1); });
            else if (op < 92) both([&](Grid& g) { g.deleteCols(1, col, 1 + other); });
            else if (op < 93) both([&](Grid& g) { g.moveCols(1, col, 1, 1 + to % (cols + 1)); });
            else if (op < 95) both([&](Grid& g) { g.setMaxCols(1, 9 + n); });
            else if (op < 97) both([&](Grid& g) { g.setMaxRows(1, 20 + to % 20); });
            else both([&](Grid& g) { g.clearRange(1, CellRange::all(), false); });
        }
        ExpectSameFormats(fast, slow, step);
        if (HasFatalFailure()) return;
    }
}

TEST(GridRowFormat, ARowFormattedAgainKeepsItsExceptionsAsTheSettersWould) {
    const std::vector<RowFormatBlock> f = {Block(1, 1, CellType::Static, HAlign::Left, {}, kGrey),
                                           Block(2, 3, CellType::Edit, HAlign::Right),
                                           Block(4, 4, CellType::Number, HAlign::Right, 3, kWhite)};
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 5);
    g.formatRow(1, 2, f);
    EXPECT_EQ(g.cellType(1, 1, 2), CellType::Static);
    EXPECT_EQ(g.hAlign(1, 3, 2), HAlign::Right);
    EXPECT_EQ(g.decimals(1, 4, 2), 3);
    EXPECT_EQ(g.cellType(1, 1, 1), CellType::Edit);  // other rows untouched
    // An orange mark on a column the format colours goes; one on a column it
    // does not colour stays; a lock stays.
    g.setBackColor(1, CellRange::cell(4, 2), kOrange);
    g.setBackColor(1, CellRange::cell(2, 2), kOrange);
    g.setLocked(1, CellRange::cell(3, 2), true);
    g.formatRow(1, 2, f);
    EXPECT_EQ(g.backColor(1, 4, 2), kWhite);
    EXPECT_EQ(g.backColor(1, 2, 2), kOrange);
    EXPECT_TRUE(g.locked(1, 3, 2));
    // A type set over the format is set back.
    g.setCellType(1, CellRange::cell(2, 2), CellType::Static);
    g.formatRow(1, 2, f);
    EXPECT_EQ(g.cellType(1, 2, 2), CellType::Edit);
    // A whole-row colour set afterwards wins over the format's.
    g.setBackColor(1, CellRange::rowOf(2), kOrange);
    EXPECT_EQ(g.backColor(1, 1, 2), kOrange);
    EXPECT_EQ(g.backColor(1, 4, 2), kOrange);
}

// Cases where what a row holds shows only later, in a copy or under a row
// setting: each runs on a grid formatted by formatRow and on one set cell by
// cell, and every cell must read alike afterwards.
TEST(GridRowFormat, WhatARowHoldsShowsAlikeInCopies) {
    struct Case {
        const char* what;
        std::vector<RowFormatBlock> format;
        std::function<void(Grid&, const std::function<void(Grid&)>&)> steps;  // second argument formats row 2
    };
    const std::vector<Case> cases = {
        {"a block the defaults show is set again when the row's own colour differs",
         {Block(1, 1, {}, {}, {}, kWhite), Block(2, 2, {}, HAlign::Right)},
         [](Grid& g, const auto& format) {
             format(g);
             g.setBackColor(1, CellRange::rowOf(2), kOrange);
             format(g);
         }},
        {"blocks the defaults show are set again where the row's own decimals and alignment show through cleared cells",
         {Block(1, 1, CellType::Static, HAlign::Right, {}, kGrey), Block(2, 2, CellType::Edit, HAlign::Left),
          Block(3, 3, {}, {}, 2), Block(4, 4, {}, HAlign::Left)},
         [](Grid& g, const auto& format) {
             g.setHAlign(1, CellRange::rowOf(2), HAlign::Centre);
             g.setDecimals(1, CellRange::rowOf(2), 5);
             format(g);
             g.clearRange(1, CellRange::block(2, 2, 4, 2), false);
             format(g);
         }},
        {"a run the defaults show is set again where one of its cells differs among cells of their own",
         {Block(1, 1, CellType::Static, HAlign::Right, {}, kGrey), Block(2, 4, CellType::Edit, HAlign::Left)},
         [](Grid& g, const auto& format) {
             format(g);
             g.setLocked(1, CellRange::block(1, 2, 3, 2), true);
             g.setHAlign(1, CellRange::cell(4, 2), HAlign::Right);
             format(g);
         }},
        {"a lock on a block the defaults show leaves the block unset",
         {Block(1, 2, CellType::Edit, {}, {}, kWhite), Block(3, 3, {}, HAlign::Right)},
         [](Grid& g, const auto& format) {
             format(g);
             g.setLocked(1, CellRange::cell(1, 2), true);
             format(g);
             g.setBackColor(1, CellRange::rowOf(3), kOrange);
             g.copyRange(1, CellRange::block(1, 2, 2, 2), 1, 3);
         }},
        {"a block the row's own alignment shows stays unset in its cells",
         {Block(2, 3, {}, HAlign::Right)},
         [](Grid& g, const auto& format) {
             g.setLocked(1, CellRange::block(2, 2, 3, 2), true);
             g.setHAlign(1, CellRange::rowOf(2), HAlign::Right);
             format(g);
             g.copyRange(1, CellRange::block(1, 2, 4, 2), 1, 4);
         }},
    };
    for (const Case& c : cases) {
        Grid fast(1), slow(1);
        for (Grid* g : {&fast, &slow}) {
            g->setMaxRows(1, 5);
            g->setMaxCols(1, 4);
        }
        c.steps(fast, [&](Grid& g) { g.formatRow(1, 2, c.format); });
        c.steps(slow, [&](Grid& g) { FormatRowCellByCell(g, 1, 2, c.format); });
        for (std::int32_t r = 1; r <= 5; ++r)
            for (std::int32_t col = 1; col <= 4; ++col)
                EXPECT_EQ(fast.format(1, col, r), slow.format(1, col, r)) << c.what << ": row " << r << " col " << col;
    }
}

// Cells shown again, as the depth cells of one component row after another
// are: whatever changed a cell's layers between (its own setting, its row's
// format or setting, its column's, the sheet's), or what is wanted of it,
// the cell ends as reading each field and setting the ones that differ
// leaves it. Columns 2 and 10 share a place in the grid's memory of answers.
TEST(GridRowFormat, CellsShownAgainAfterTheirLayersChange) {
    Grid fast(1), slow(1);
    const auto formats = Formats();
    for (Grid* g : {&fast, &slow}) {
        g->setMaxRows(1, 4);
        g->setMaxCols(1, 12);
        for (std::int32_t r = 1; r <= 4; ++r) g->formatRow(1, r, formats[0]);
    }
    const std::function<void(Grid&)> changes[] = {
        [](Grid&) {},
        [](Grid& g) { g.setBackColor(1, CellRange::column(2), kOrange); },
        [](Grid& g) { g.setCellType(1, CellRange::column(10), CellType::Edit); },
        [](Grid& g) { g.setBackColor(1, CellRange::cell(2, 2), Rgb(0, 0, 255)); },
        [](Grid& g) { g.setHAlign(1, CellRange::rowOf(3), HAlign::Centre); },
        [](Grid& g) { g.setBackColor(1, CellRange::rowOf(1), kGrey); },
        [&formats](Grid& g) { g.formatRow(1, 2, formats[formats.size() - 1]); },
        [](Grid& g) { g.setCellType(1, CellRange::all(), CellType::Static); },
        [](Grid& g) { g.setBackColor(1, CellRange::all(), kWhite); },
        [](Grid& g) { g.clearRange(1, CellRange::block(2, 1, 10, 4), false); },
        [&formats](Grid& g) { g.formatRow(1, 1, formats[0]); },
    };
    struct Wanted {
        std::optional<CellType> type;
        std::optional<HAlign> align;
        std::optional<std::int32_t> back;
    };
    const Wanted wanted[] = {{CellType::Static, HAlign::Right, kGrey},
                             {CellType::Edit, HAlign::Right, kWhite},
                             {std::nullopt, HAlign::Right, kGrey},
                             {CellType::Static, std::nullopt, std::nullopt},
                             {std::nullopt, HAlign::Left, kOrange}};
    int step = 0;
    for (const auto& change : changes) {
        change(fast);
        change(slow);
        for (const Wanted& w : wanted)
            for (std::int32_t row : {1, 2, 3})
                for (std::int32_t col : {2, 10, 2}) {
                    fast.showCellFormats(1, col, row, w.type, w.align, w.back);
                    const CellRange cell = CellRange::cell(col, row);
                    if (w.type && slow.cellType(1, col, row) != *w.type) slow.setCellType(1, cell, *w.type);
                    if (w.align && slow.hAlign(1, col, row) != *w.align) slow.setHAlign(1, cell, *w.align);
                    if (w.back && slow.backColor(1, col, row) != *w.back) slow.setBackColor(1, cell, *w.back);
                    ExpectSameFormats(fast, slow, step++);
                    if (HasFatalFailure()) return;
                }
    }
    // A row's setting over its column's: the cell shows the row's.
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 12);
    g.setHAlign(1, CellRange::column(2), HAlign::Right);
    g.setBackColor(1, CellRange::column(2), kGrey);
    g.showCellFormats(1, 2, 3, CellType::Static, HAlign::Right, kGrey);  // the column's already
    g.setHAlign(1, CellRange::rowOf(4), HAlign::Centre);
    g.setBackColor(1, CellRange::rowOf(4), kOrange);
    g.showCellFormats(1, 2, 4, CellType::Static, HAlign::Right, kGrey);
    EXPECT_EQ(g.hAlign(1, 2, 4), HAlign::Right);
    EXPECT_EQ(g.backColor(1, 2, 4), kGrey);
    EXPECT_EQ(g.cellType(1, 2, 4), CellType::Static);
    EXPECT_EQ(g.hAlign(1, 3, 4), HAlign::Centre);
}

// Several cells of a row shown at once end as the cells shown one by one,
// with the same notices, on rows of a few kinds (the kinds met before are
// answered from memory) whose rows, columns and sheet change between rounds.
TEST(GridRowFormat, CellsOfARowShownAtOnceEndAsShownOneByOne) {
    Grid batch(1), single(1);
    const auto formats = Formats();
    std::vector<std::string> heard[2];
    for (int k = 0; k < 2; ++k) {
        Grid& g = k == 0 ? batch : single;
        g.setMaxRows(1, 12);
        g.setMaxCols(1, 12);
        for (std::int32_t r = 1; r <= 12; ++r) g.formatRow(1, r, formats[r % 2 == 0 ? 0 : 1]);
        g.addListener([&heard, k](const GridChange& c) {
            if (c.what & GridChange::Format)
                heard[k].push_back(std::to_string(c.range.col) + ":" + std::to_string(c.range.row));
        });
    }
    using Show = Grid::CellShow;
    // A component row's depth cells, its size cell and its make-up colour,
    // and rows like it but for the first cell, the last cell, or a field
    // left alone; a cell shown twice; a cell beyond the columns; a row of
    // one cell. Rows of one format meet neighbouring kinds in turn.
    const Show depths[] = {{4, CellType::Static, HAlign::Right, kGrey}, {5, CellType::Edit, HAlign::Right, kWhite},
                           {6, CellType::Static, HAlign::Right, kGrey}, {3, std::nullopt, HAlign::Right, kGrey},
                           {9, std::nullopt, std::nullopt, kOrange}};
    const auto like = [&depths](std::size_t at, Show other) {
        std::vector<Show> v(std::begin(depths), std::end(depths));
        v[at] = other;
        return v;
    };
    const std::vector<std::vector<Show>> kinds = {
        {{1, std::nullopt, HAlign::Centre, std::nullopt}},
        like(0, {4, CellType::Edit, HAlign::Right, kWhite}),
        {std::begin(depths), std::end(depths)},
        like(4, {9, std::nullopt, std::nullopt, kGrey}),
        {{4, CellType::Static, HAlign::Left, std::nullopt}},
        {{4, CellType::Static, std::nullopt, std::nullopt}},
        {{2, CellType::Static, std::nullopt, kOrange}, {2, std::nullopt, HAlign::Left, kWhite}},
        {{7, std::nullopt, std::nullopt, kGrey}, {13, CellType::Static, HAlign::Right, kGrey}},
    };
    const std::function<void(Grid&)> changes[] = {
        [](Grid&) {},
        [](Grid& g) { g.setBackColor(1, CellRange::column(4), kOrange); },
        [](Grid& g) { g.setHAlign(1, CellRange::rowOf(3), HAlign::Centre); },
        [](Grid& g) { g.setCellType(1, CellRange::all(), CellType::Edit); },
        [](Grid& g) { g.setBackColor(1, CellRange::cell(5, 6), Rgb(0, 0, 255)); },
        [&formats](Grid& g) {
            for (std::int32_t r = 1; r <= 12; ++r) g.formatRow(1, r, formats[2]);
        },
        [](Grid& g) { g.clearRange(1, CellRange::rows(1, 12), true); },
        [](Grid& g) { g.setMaxCols(1, 8); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(batch);
        change(single);
        for (int round = 0; round < 2; ++round)
            for (std::int32_t row : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}) {
                const auto& cells = kinds[static_cast<std::size_t>(row / 2 + 3 * round) % kinds.size()];
                batch.showRowCellFormats(1, row, cells);
                for (const Show& c : cells) single.showCellFormats(1, c.col, row, c.type, c.align, c.backColor);
                ExpectSameFormats(batch, single, step++);
                if (HasFatalFailure()) return;
                ASSERT_EQ(heard[0], heard[1]) << "step " << step;
            }
    }
    EXPECT_FALSE(heard[0].empty());
}

// A row whose formats change is reported once, for that row, whichever way it
// is formatted (a header row, a row with cell formats of its own, a row
// without, a formatted row one of whose cells was set otherwise); rows
// formatted together are reported as one run; formatting a row again as it
// stands, or over a lock, reports nothing.
TEST(GridRowFormat, ARowIsReportedWhenItsFormatsChangeAndOnlyThen) {
    const std::vector<RowFormatBlock> f = {Block(1, 1, CellType::Static, HAlign::Left, {}, kGrey),
                                           Block(2, 3, CellType::Number, HAlign::Right, 3),
                                           Block(4, 4, CellType::Edit, HAlign::Left)};
    Grid g(1);
    g.setMaxRows(1, 7);
    g.setMaxCols(1, 4);
    g.setBackColor(1, CellRange::cell(4, 3), kOrange);  // row 3 has a cell format of its own
    using Run = std::pair<std::int32_t, std::int32_t>;
    std::vector<Run> heard;
    g.addListener([&heard](const GridChange& c) {
        if (c.what & GridChange::Format) heard.emplace_back(c.range.row, c.range.row2);
    });
    for (std::int32_t row : {grid::kHeaderRow1, 3, 2}) {
        SCOPED_TRACE(row);
        heard.clear();
        g.formatRow(1, row, f);
        EXPECT_EQ(heard, (std::vector<Run>{{row, row}}));
        EXPECT_EQ(g.cellType(1, 1, row), CellType::Static);
        EXPECT_EQ(g.decimals(1, 3, row), 3);
        heard.clear();
        g.formatRow(1, row, f);
        EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(g.backColor(1, 4, 3), kOrange);

    heard.clear();
    g.formatRows(1, 5, 7, g.rowFormatId(1, f));
    EXPECT_EQ(heard, (std::vector<Run>{{5, 7}}));

    g.formatRow(1, 4, f);
    g.setLocked(1, CellRange::cell(2, 4), true);
    heard.clear();
    g.formatRow(1, 4, f);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(g.locked(1, 2, 4));
    g.setHAlign(1, CellRange::cell(4, 4), HAlign::Right);
    heard.clear();
    g.formatRow(1, 4, f);
    EXPECT_EQ(heard, (std::vector<Run>{{4, 4}}));
    EXPECT_EQ(g.hAlign(1, 4, 4), HAlign::Left);
}
