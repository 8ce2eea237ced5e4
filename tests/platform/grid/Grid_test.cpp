#include "platform/grid/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/grid/GridImpl.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

using grid::kAll;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

// Two different node IDs ("MH" and a number) whose hashes share the bits an
// index slot keeps.
std::pair<std::string, std::string> TwoIdsSharingASlot() {
    std::unordered_map<std::uint32_t, std::string> seen;
    for (int n = 0;; ++n) {
        std::string k = "MH" + std::to_string(n);
        auto [it, fresh] = seen.emplace(static_cast<std::uint32_t>(gridimpl::FoldHash(k) >> 32), k);
        if (!fresh) return {it->second, std::move(k)};
    }
}

TEST(Grid, SheetsNamesAndCounts) {
    Grid g(4);
    EXPECT_EQ(g.sheetCount(), 4);
    g.setSheetName(2, "Pipes");
    EXPECT_EQ(g.sheetName(2), "Pipes");
    g.setText(4, 1, 1, "keep");
    g.setSheetCount(5);  // a scratch sheet after the four
    g.setSheetVisible(5, false);
    g.setText(5, 1, 1, "scratch");
    g.setSheetCount(4);  // removes it with its cells; the four keep theirs
    EXPECT_EQ(g.sheetCount(), 4);
    EXPECT_EQ(g.text(4, 1, 1), "keep");
    g.setSheetCount(5);
    EXPECT_EQ(g.text(5, 1, 1), "");
}

// Dropping sheets takes the active sheet and the pointers' sheet back to the
// last one kept (to sheet 1 when none is kept); a negative count keeps none.
TEST(Grid, FewerSheetsMoveTheActiveSheetAndPointersBack) {
    struct Case {
        int before, count;
        int sheets, active, pointer;
    };
    const Case cases[] = {
        {4, 2, 2, 2, 2},   // beyond the count: back to the last sheet kept
        {2, 2, 2, 2, 2},   // on the last sheet kept: stays
        {1, 3, 3, 1, 1},   // before it: stays
        {3, 0, 0, 1, 1},   // no sheet left: sheet 1
        {3, -2, 0, 1, 1},  // a negative count is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Grid g(4);
        g.setActiveSheet(c.before);
        g.pointers().sheet = c.before;
        g.setSheetCount(c.count);
        EXPECT_EQ(g.sheetCount(), c.sheets);
        EXPECT_EQ(g.activeSheet(), c.active);
        EXPECT_EQ(g.pointers().sheet, c.pointer);
    }
}

// A grid made with its sheets' size: every sheet that size, named as the
// default grid names them; sheets added later take the default 500 by 500.
TEST(Grid, SheetsMadeWithTheirSize) {
    Grid g(3, 10, 4);
    ASSERT_EQ(g.sheetCount(), 3);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(g.sheetName(s), "Sheet" + std::to_string(s));
        EXPECT_EQ(g.maxRows(s), 10) << s;
        EXPECT_EQ(g.maxCols(s), 4) << s;
        EXPECT_EQ(g.dataRowCnt(s), 0) << s;
    }
    g.setText(2, 4, 10, "MH12");  // the last cell
    g.setText(2, 5, 1, "beyond");
    g.setText(2, 1, 11, "below");
    EXPECT_EQ(g.text(2, 4, 10), "MH12");
    EXPECT_EQ(g.text(2, 5, 1), "");
    EXPECT_EQ(g.text(2, 1, 11), "");
    EXPECT_EQ(g.dataRowCnt(2), 10);
    g.setSheetCount(4);
    EXPECT_EQ(g.maxRows(4), grid::kDefaultMaxRows);
    EXPECT_EQ(g.maxCols(4), grid::kDefaultMaxCols);

    Grid empty(2, 0, 0);  // sized by its owner before use
    EXPECT_EQ(empty.maxRows(1), 0);
    EXPECT_EQ(empty.maxCols(2), 0);
    empty.setText(1, 1, 1, "MH1");
    EXPECT_EQ(empty.text(1, 1, 1), "");
    empty.setMaxCols(1, 3);
    empty.setMaxRows(1, 2);
    empty.setText(1, 3, 2, "MH1");
    EXPECT_EQ(empty.text(1, 3, 2), "MH1");
    EXPECT_EQ(empty.dataRowCnt(1), 2);

    Grid none(0, -5, -1);  // at least one sheet, no negative size
    EXPECT_EQ(none.sheetCount(), 1);
    EXPECT_EQ(none.maxRows(1), 0);
    EXPECT_EQ(none.maxCols(1), 0);
}

TEST(Grid, HeaderRowsAndTitleRowAlias) {
    Grid g(2);
    g.setMaxCols(1, 3);
    g.setText(1, 2, kHeaderRow1, "Easting");
    EXPECT_EQ(g.text(1, 2, 0), "Easting");  // row 0: the only header row
    g.setColHeaderRows(2, 2);
    g.setText(2, 1, kHeaderRow1, "Down Node");
    g.setText(2, 1, kHeaderRow2, "ID");
    EXPECT_EQ(g.text(2, 1, kHeaderRow1), "Down Node");
    EXPECT_EQ(g.text(2, 1, 0), "ID");  // row 0: the last (title) row
    g.setText(1, 2, kHeaderRow2, "ignored");  // sheet 1 has one header row
    EXPECT_EQ(g.text(1, 2, kHeaderRow2), "");
    // Header texts and the row-header column do not count as data.
    g.setText(1, 0, 3, "row header");
    EXPECT_EQ(g.dataRowCnt(1), 0);
    EXPECT_EQ(g.dataColCnt(1), 0);
}

TEST(Grid, OutsideTheSheetReadsEmptyAndWritesNothing) {
    Grid g(1);
    g.setMaxRows(1, 5);
    g.setMaxCols(1, 3);
    g.setText(1, 4, 1, "x");
    g.setText(1, 1, 6, "x");
    g.setText(7, 1, 1, "x");
    EXPECT_EQ(g.text(1, 4, 1), "");
    EXPECT_EQ(g.text(1, 1, 6), "");
    EXPECT_EQ(g.text(7, 1, 1), "");
    EXPECT_EQ(g.dataRowCnt(1), 0);
}

TEST(Grid, MaxRowsAndColsGrowTruncateAndClear) {
    Grid g(1);
    g.setMaxRows(1, 10);
    g.setMaxCols(1, 5);
    g.setText(1, 5, 10, "corner");
    g.setBackColor(1, CellRange::cell(5, 10), Rgb(255, 128, 0));
    g.setText(1, 5, kHeaderRow1, "Title");
    g.setMaxRows(1, 9);
    g.setMaxRows(1, 10);
    EXPECT_EQ(g.text(1, 5, 10), "");
    EXPECT_EQ(g.backColor(1, 5, 10), Rgb(255, 255, 255));
    g.setText(1, 5, 10, "again");
    g.setMaxCols(1, 0);
    g.setMaxCols(1, 5);
    EXPECT_EQ(g.text(1, 5, 10), "");
    EXPECT_EQ(g.text(1, 5, kHeaderRow1), "");
    EXPECT_EQ(g.dataRowCnt(1), 0);
    EXPECT_EQ(g.dataColCnt(1), 0);
}

TEST(Grid, DataRowCntFollowsEditsAndDeletes) {
    Grid g(1);
    g.setMaxRows(1, 100);
    g.setMaxCols(1, 10);
    EXPECT_EQ(g.dataRowCnt(1), 0);
    g.setText(1, 3, 7, "a");
    g.setText(1, 2, 40, "b");
    EXPECT_EQ(g.dataRowCnt(1), 40);
    EXPECT_EQ(g.dataColCnt(1), 3);
    g.setText(1, 2, 40, "");
    EXPECT_EQ(g.dataRowCnt(1), 7);
    EXPECT_EQ(g.dataColCnt(1), 3);
    g.setText(1, 1, 50, "c");
    g.deleteRows(1, 8, 10);  // row 50 moves to 40
    EXPECT_EQ(g.dataRowCnt(1), 40);
    EXPECT_EQ(g.maxRows(1), 100);  // the count stays
    g.deleteRows(1, 1, 40);
    EXPECT_EQ(g.dataRowCnt(1), 0);
    EXPECT_EQ(g.dataColCnt(1), 0);
    g.setText(1, 1, 3, "x");
    g.clearRange(1, CellRange::all());
    EXPECT_EQ(g.dataRowCnt(1), 0);
}

TEST(Grid, InsertAndDeleteRowsMoveCellsFormatsAndItemData) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 2);
    for (int r = 1; r <= 4; ++r) g.setText(1, 1, r, "r" + std::to_string(r));
    g.setBackColor(1, CellRange::cell(1, 3), Rgb(255, 128, 0));
    g.setRowItemData(1, 3, 42);
    g.insertRows(1, 2, 2);
    EXPECT_EQ(g.text(1, 1, 1), "r1");
    EXPECT_EQ(g.text(1, 1, 2), "");
    EXPECT_EQ(g.text(1, 1, 5), "r3");
    EXPECT_EQ(g.backColor(1, 1, 5), Rgb(255, 128, 0));
    EXPECT_EQ(g.rowItemData(1, 5), 42);
    EXPECT_EQ(g.text(1, 1, 6), "r4");
    EXPECT_EQ(g.maxRows(1), 6);
    // Inserting would push text off the sheet: the count grows instead.
    g.insertRows(1, 1, 1);
    EXPECT_EQ(g.maxRows(1), 7);
    EXPECT_EQ(g.text(1, 1, 7), "r4");
    g.deleteRows(1, 1, 3);
    EXPECT_EQ(g.text(1, 1, 1), "");
    EXPECT_EQ(g.text(1, 1, 3), "r3");
    EXPECT_EQ(g.backColor(1, 1, 3), Rgb(255, 128, 0));
    // A row inserted inside a span over rows 2..3 makes it one row deeper.
    g.addCellSpan(1, 2, 2, 1, 2);
    g.insertRows(1, 3, 1);
    ASSERT_TRUE(g.cellSpan(1, 2, 2));
    EXPECT_EQ(*g.cellSpan(1, 2, 2), (CellSpan{2, 2, 1, 3}));
    g.insertRows(1, 5, 1);  // just below it (rows 2..4): it keeps its depth
    EXPECT_EQ(*g.cellSpan(1, 2, 2), (CellSpan{2, 2, 1, 3}));
}

TEST(Grid, FormatLevelsLastSettingWins) {
    Grid g(1);
    g.setMaxRows(1, 20);
    g.setMaxCols(1, 10);
    const std::int32_t grey = Rgb(225, 225, 225), white = Rgb(255, 255, 255);
    // Block 3 editable white, then column 4 inside it back to static grey.
    g.setCellType(1, CellRange::block(2, 1, 6, 20), CellType::Edit);
    g.setBackColor(1, CellRange::block(2, 1, 6, 20), white);
    g.setCellType(1, CellRange::block(4, 1, 4, 20), CellType::Static);
    g.setBackColor(1, CellRange::block(4, 1, 4, 20), grey);
    EXPECT_EQ(g.cellType(1, 4, 7), CellType::Static);
    EXPECT_EQ(g.backColor(1, 4, 7), grey);
    EXPECT_EQ(g.cellType(1, 5, 7), CellType::Edit);
    EXPECT_FALSE(g.editable(1, 4, 7));
    // A whole column covers rows added later and overrides cell settings.
    g.setBackColor(1, CellRange::column(5), Rgb(1, 2, 3));
    g.setMaxRows(1, 30);
    EXPECT_EQ(g.backColor(1, 5, 7), Rgb(1, 2, 3));
    EXPECT_EQ(g.backColor(1, 5, 30), Rgb(1, 2, 3));
    // Then a single cell of it again.
    g.setBackColor(1, CellRange::cell(5, 8), Rgb(255, 128, 0));
    EXPECT_EQ(g.backColor(1, 5, 8), Rgb(255, 128, 0));
    EXPECT_EQ(g.backColor(1, 5, 9), Rgb(1, 2, 3));
    // Whole row.
    g.setBackColor(1, CellRange::rowOf(8), white);
    EXPECT_EQ(g.backColor(1, 5, 8), white);
    // Number cells, combo lists.
    g.setCellType(1, CellRange::column(2), CellType::Number);
    g.setDecimals(1, CellRange::column(2), 3);
    EXPECT_EQ(g.decimals(1, 2, 12), 3);
    g.setComboList(1, CellRange::cell(9, 1), "select...\tCatchpit\tGully");
    EXPECT_EQ(g.comboList(1, 9, 1), "select...\tCatchpit\tGully");
    CellFormat f = g.format(1, 2, 12);
    EXPECT_EQ(f.type, CellType::Number);
    EXPECT_EQ(f.decimals, 3);
}

// A block set on a row whose cells are partly formatted already gives each
// cell what setting it alone would; header rows included.
TEST(Grid, BlockFormatsEqualCellByCellFormats) {
    Grid blocks(1), cells(1);
    for (Grid* g : {&blocks, &cells}) {
        g->setMaxRows(1, 6);
        g->setMaxCols(1, 12);
    }
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int step = 0; step < 400; ++step) {
        const int row = step % 7 == 0 ? kHeaderRow1 : pick(1, 6);
        const int c1 = pick(0, 12), c2 = std::min(12, c1 + pick(0, 4));
        const int what = pick(0, 3), value = pick(0, 2);
        auto apply = [&](Grid& g, const CellRange& r) {
            switch (what) {
                case 0: g.setCellType(1, r, value == 0 ? CellType::Edit : CellType::Number); break;
                case 1: g.setHAlign(1, r, static_cast<HAlign>(value)); break;
                case 2: g.setBackColor(1, r, Rgb(value * 100, 0, 0)); break;
                default: g.setMask(1, r, value == 0 ? "999" : "99.9"); break;
            }
        };
        apply(blocks, CellRange::block(c1, row, c2, row));
        for (int c = c1; c <= c2; ++c) apply(cells, CellRange::cell(c, row));
    }
    for (int row : {kHeaderRow1, 1, 2, 3, 4, 5, 6})
        for (int c = 0; c <= 12; ++c) ASSERT_EQ(blocks.format(1, c, row), cells.format(1, c, row)) << c << "," << row;
}

TEST(Grid, SettingAFormatACellHasIsNoChange) {
    Grid g(1);
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& c) { seen.push_back(c); });
    const CellRange block = CellRange::block(2, 3, 5, 3);
    g.setCellType(1, block, CellType::Number);
    g.setHAlign(1, CellRange::column(7), HAlign::Right);
    EXPECT_EQ(seen.size(), 2u);
    g.setCellType(1, block, CellType::Number);
    g.setCellType(1, CellRange::cell(3, 3), CellType::Number);
    g.setHAlign(1, CellRange::column(7), HAlign::Right);
    EXPECT_EQ(seen.size(), 2u);
    g.setCellType(1, CellRange::cell(3, 3), CellType::Edit);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back().range, CellRange::cell(3, 3));
    EXPECT_EQ(g.cellType(1, 3, 3), CellType::Edit);
    EXPECT_EQ(g.cellType(1, 4, 3), CellType::Number);
}

TEST(Grid, LocksAndTheLockColour) {
    Grid g(2);
    g.setMaxRows(2, 5);
    g.setLockBackColor(2, Rgb(225, 225, 225));
    g.setLocked(2, CellRange::column(3), true);
    g.setProtect(2, true);
    EXPECT_FALSE(g.editable(2, 3, 2));
    EXPECT_TRUE(g.editable(2, 4, 2));
    EXPECT_EQ(g.shownBackColor(2, 3, 2), Rgb(225, 225, 225));
    EXPECT_EQ(g.shownBackColor(2, 4, 2), Rgb(255, 255, 255));
    // A locked cell given a colour of its own (a mark) shows it; given the
    // plain white again, the lock colour.
    g.setBackColor(2, CellRange::cell(3, 2), Rgb(255, 128, 0));
    EXPECT_EQ(g.shownBackColor(2, 3, 2), Rgb(255, 128, 0));
    EXPECT_EQ(g.shownBackColor(2, 3, 3), Rgb(225, 225, 225));
    g.setBackColor(2, CellRange::cell(3, 2), Rgb(255, 255, 255));
    EXPECT_EQ(g.shownBackColor(2, 3, 2), Rgb(225, 225, 225));
    g.setProtect(2, false);
    EXPECT_TRUE(g.editable(2, 3, 2));
}

TEST(Grid, AnyLockedAsksEachColumnOfTheRowAsLockedDoes) {
    // Column 3 locked, cell (3, 2) unlocked again over it; row 4 locked as a
    // whole; cell (6, 5) locked alone.
    Grid g(2);
    g.setMaxRows(2, 6);
    g.setMaxCols(2, 8);
    g.setLocked(2, CellRange::column(3), true);
    g.setLocked(2, CellRange::cell(3, 2), false);
    g.setLocked(2, CellRange::rowOf(4), true);
    g.setLocked(2, CellRange::cell(6, 5), true);
    struct Case {
        std::int32_t row;
        std::vector<std::int32_t> cols;
        bool locked;
    };
    const Case cases[] = {
        {1, {1, 2, 4}, false},   {1, {1, 3}, true},     {2, {3}, false},      {2, {2, 3, 5}, false},
        {4, {1}, true},          {5, {5, 7}, false},    {5, {7, 6}, true},    {5, {}, false},
        {6, {3}, true},          {7, {3}, false},       {0, {3}, false},      {1, {0, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(g.anyLocked(2, c.row, c.cols), c.locked);
        const bool each = std::any_of(c.cols.begin(), c.cols.end(), [&](std::int32_t col) { return g.locked(2, col, c.row); });
        EXPECT_EQ(each, c.locked);
    }
    EXPECT_FALSE(g.anyLocked(3, 1, std::vector<std::int32_t>{3}));  // no such sheet
}

TEST(Grid, SpansMoveWithInsertedAndDeletedColumns) {
    Grid g(1);
    g.setMaxCols(1, 10);
    g.setColHeaderRows(1, 2);
    g.setText(1, 3, kHeaderRow1, "Others");
    g.setText(1, 3, kHeaderRow2, "Joints");
    g.setText(1, 4, kHeaderRow2, "Brick Depth");
    g.addCellSpan(1, 3, kHeaderRow1, 2, 1);  // group over 3..4
    g.addCellSpan(1, 6, kHeaderRow1, 1, 2);  // single column over both rows
    g.setColWidth(1, 6, 600);
    g.setColHidden(1, 7, true);

    g.insertCols(1, 2, 1);  // before both
    auto s = g.cellSpan(1, 4, kHeaderRow1);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (CellSpan{4, kHeaderRow1, 2, 1}));
    EXPECT_EQ(g.text(1, 4, kHeaderRow1), "Others");
    EXPECT_EQ(g.text(1, 5, kHeaderRow2), "Brick Depth");
    EXPECT_EQ(g.colWidth(1, 7), 600);
    EXPECT_TRUE(g.colHidden(1, 8));
    EXPECT_EQ(g.maxCols(1), 10);

    g.insertCols(1, 5, 1);  // inside the group: it grows
    EXPECT_EQ(*g.cellSpan(1, 4, kHeaderRow1), (CellSpan{4, kHeaderRow1, 3, 1}));
    EXPECT_EQ(*g.cellSpan(1, 8, kHeaderRow2), (CellSpan{8, kHeaderRow1, 1, 2}));

    g.deleteCols(1, 5, 1);  // and shrinks again
    EXPECT_EQ(*g.cellSpan(1, 5, kHeaderRow1), (CellSpan{4, kHeaderRow1, 2, 1}));
    g.deleteCols(1, 4, 1);  // anchor deleted: the group span goes
    EXPECT_FALSE(g.cellSpan(1, 4, kHeaderRow1));
    EXPECT_EQ(g.text(1, 4, kHeaderRow2), "Brick Depth");
    EXPECT_EQ(*g.cellSpan(1, 6, kHeaderRow1), (CellSpan{6, kHeaderRow1, 1, 2}));
}

TEST(Grid, MoveColsCarriesCellsTitlesAndWidths) {
    Grid g(1);
    g.setMaxCols(1, 5);
    g.setMaxRows(1, 3);
    for (int c = 1; c <= 5; ++c) {
        g.setText(1, c, kHeaderRow1, "T" + std::to_string(c));
        g.setText(1, c, 1, "v" + std::to_string(c));
    }
    g.setColWidth(1, 2, 700);
    g.moveCols(1, 2, 1, 5);  // column 2 to stand before old column 5
    std::vector<std::string> titles;
    for (int c = 1; c <= 5; ++c) titles.push_back(g.text(1, c, 0));
    EXPECT_EQ(titles, (std::vector<std::string>{"T1", "T3", "T4", "T2", "T5"}));
    EXPECT_EQ(g.text(1, 4, 1), "v2");
    EXPECT_EQ(g.colWidth(1, 4), 700);
    EXPECT_EQ(g.searchCol(1, 4, 0, -1, "V2"), 1);
}

TEST(Grid, SearchColMatchesWholeTextWithoutCase) {
    Grid g(1);
    g.setMaxRows(1, 10);
    g.setText(1, 1, 2, "MH1");
    g.setText(1, 1, 5, "mh1");
    g.setText(1, 1, 6, "MH1 ");
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "mh1"), 2);
    EXPECT_EQ(g.searchCol(1, 1, 2, -1, "mh1"), 5);  // starts after the start row
    EXPECT_EQ(g.searchCol(1, 1, 0, 4, "MH1"), 2);
    EXPECT_EQ(g.searchCol(1, 1, 2, 4, "MH1"), -1);  // none up to the end row
    EXPECT_LT(g.searchCol(1, 1, 0, -1, "MH"), 1);
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "MH1 "), 6);  // blanks are never trimmed
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "mh1", kSearchCaseSensitive), 5);
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "h1", kSearchPartial), 2);
    EXPECT_EQ(g.searchCol(1, 1, 5, -1, "H1", kSearchPartial | kSearchCaseSensitive), 6);
    // Accented letters fold as the rest of the program folds them.
    g.setText(1, 2, 3, "caf\xE9");
    EXPECT_EQ(g.searchCol(1, 2, 0, -1, "CAF\xC9"), 3);
    EXPECT_EQ(g.searchRow(1, 3, 0, -1, "CAF\xC9"), 2);
    EXPECT_EQ(g.firstEmptyRow(1, 1, 1, -1), 1);
    EXPECT_EQ(g.firstEmptyRow(1, 1, 2, -1), 3);
    // The end row and end column are searched too; an end of 0 is column 0
    // alone (the row titles), -1 the last column.
    g.setText(1, 0, 3, "R3");
    struct Bound {
        const char* what;
        std::int32_t got, want;
    };
    const Bound bounds[] = {
        {"empty row 3 is the last of 2..3", g.firstEmptyRow(1, 1, 2, 3), 3},
        {"row 2 alone is filled", g.firstEmptyRow(1, 1, 2, 2), -1},
        {"rows 5..6 are filled", g.firstEmptyRow(1, 1, 5, 6), -1},
        {"up to column 2, the one holding it", g.searchRow(1, 3, 0, 2, "CAF\xC9"), 2},
        {"up to column 1 only", g.searchRow(1, 3, 0, 1, "CAF\xC9"), -1},
        {"column 0 only", g.searchRow(1, 3, -1, 0, "CAF\xC9"), -1},
        {"column 0 holds the row title", g.searchRow(1, 3, -1, 0, "r3"), 0},
        {"after column 2", g.searchRow(1, 3, 2, -1, "CAF\xC9"), -1},
        {"a sheet the grid does not have", g.searchRow(9, 3, 0, -1, "CAF\xC9"), -1},
        {"a column of a sheet it does not have", g.searchCol(9, 1, 0, -1, "MH1"), -1},
    };
    for (const Bound& b : bounds) EXPECT_EQ(b.got, b.want) << b.what;
}

// A plain scan with the search's rules, to check the index against.
std::int32_t scanCol(const Grid& g, int s, std::int32_t col, std::int32_t after, std::int32_t to,
                     const std::string& key) {
    if (to < 0 || to > g.maxRows(s)) to = g.maxRows(s);
    for (std::int32_t r = std::max(after, 0) + 1; r <= to; ++r)
        if (EqualsNoCase(g.text(s, col, r), key)) return r;
    return -1;
}

TEST(Grid, SearchIndexAgreesWithAScanUnderRandomEdits) {
    Grid g(2);
    g.setMaxRows(1, 300);
    g.setMaxCols(1, 4);
    std::mt19937 rng(12345);
    const std::vector<std::string> ids = {"MH1", "mh1", "MH2", "Mh2", "NODE_001", "node_001", "J(A,1,B)", "x"};
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 4000; ++step) {
        int op = pick(100);
        if (op < 60) {
            g.setText(1, 1 + pick(2), 1 + pick(g.maxRows(1)), pick(5) == 0 ? "" : ids[pick(8)]);
        } else if (op < 68) {
            g.insertRows(1, 1 + pick(g.maxRows(1)), 1 + pick(5));
        } else if (op < 76) {
            g.deleteRows(1, 1 + pick(g.maxRows(1)), 1 + pick(20));
        } else if (op < 80) {
            g.sortRows(1, CellRange::all(), {{1 + pick(2), pick(2) ? SortOrder::Ascending : SortOrder::Descending}});
        } else if (op < 83) {
            g.setMaxRows(1, 200 + pick(200));
        } else if (op < 86) {
            g.pasteText(1, 1, 1 + pick(g.maxRows(1)), ids[pick(8)] + "\t" + ids[pick(8)] + "\r\n" + ids[pick(8)]);
        } else if (op < 88) {
            g.moveRange(1, CellRange::block(1, 1 + pick(50), 2, 60), 1, 1 + pick(100));
        } else if (op < 90) {
            g.insertCols(1, 1, 1);
            g.deleteCols(1, 1, 1);
        } else if (op < 92) {
            g.userEditCell(1 + pick(2), 1 + pick(50), ids[pick(8)]);
        }
        const std::string& key = ids[pick(8)];
        std::int32_t col = 1 + pick(2);
        std::int32_t after = pick(3) == 0 ? 0 : pick(g.maxRows(1));
        std::int32_t to = pick(3) == 0 ? -1 : pick(g.maxRows(1) + 1);
        ASSERT_EQ(g.searchCol(1, col, after, to, key), scanCol(g, 1, col, after, to, key)) << "step " << step;
        // All the rows of a key in one call, as a scan finds them one by one.
        std::vector<std::int32_t> all, scanned;
        g.searchColAll(1, col, key, all);
        for (std::int32_t r = scanCol(g, 1, col, 0, -1, key); r > 0; r = scanCol(g, 1, col, r, -1, key))
            scanned.push_back(r);
        ASSERT_EQ(all, scanned) << "step " << step;
        // The last data row and column agree with a scan too.
        std::int32_t lastRow = 0, lastCol = 0;
        for (std::int32_t r = 1; r <= g.maxRows(1); ++r)
            for (std::int32_t c = 1; c <= g.maxCols(1); ++c)
                if (!g.text(1, c, r).empty()) {
                    lastRow = r;
                    lastCol = std::max(lastCol, c);
                }
        ASSERT_EQ(g.dataRowCnt(1), lastRow) << "step " << step;
        ASSERT_EQ(g.dataColCnt(1), lastCol) << "step " << step;
    }
}

// Keys longer than the eight bytes the index folds at a time, differing in
// case (ASCII or accented) anywhere, or really differing in one byte.
TEST(Grid, SearchFindsLongKeysWithoutCase) {
    struct Case {
        const char* held;
        const char* key;
        bool found;
    } cases[] = {
        {"{0a1b2c3d-1000001-4e5f-8899-aabbccddeeff}", "{0A1B2C3D-1000001-4E5F-8899-AABBCCDDEEFF}", true},
        {"MANHOLE_NUMBER_17", "manhole_number_17", true},
        {"chamber caf\xE9 no", "CHAMBER CAF\xC9 NO", true},
        {"ROAD GULLY \xFF", "road gully \x9F", true},  // y diaeresis: 0xFF folds to 0x9F
        {"MANHOLE_NUMBER_17", "MANHOLE_NUMBER_18", false},
        {"MANHOLE_NUMBER_17", "MANHOLE_NUMBER_17 ", false},
        {"ab{cd", "AB[CD", false},  // "{" and "[" are not letters: no folding between them
        {"x@y", "X`Y", false},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 3);
        g.setMaxCols(1, 1);
        g.setText(1, 1, 2, c.held);
        EXPECT_EQ(g.searchCol(1, 1, 0, -1, c.key), c.found ? 2 : -1) << c.held << " / " << c.key;
    }
}

// Thousands of distinct keys written, overwritten and emptied: the index's
// table fills, probes past its neighbours and closes the holes it leaves.
TEST(Grid, SearchIndexWithManyKeysAgreesWithAScan) {
    Grid g(1);
    g.setMaxRows(1, 1500);
    g.setMaxCols(1, 1);
    std::mt19937 rng(1616);
    auto key = [&] { return (rng() % 2 ? "n" : "N") + std::to_string(rng() % 2500); };
    for (int step = 0; step < 30000; ++step) {
        const std::int32_t row = 1 + static_cast<std::int32_t>(rng() % 1500);
        g.setText(1, 1, row, rng() % 4 == 0 ? std::string() : key());
        if (step % 5000 == 4999) g.deleteRows(1, 1 + static_cast<std::int32_t>(rng() % 1000), 200);
        const std::string k = key();
        ASSERT_EQ(g.searchCol(1, 1, 0, -1, k), scanCol(g, 1, 1, 0, -1, k)) << "step " << step;
        const CellView held = g.text(1, 1, row);
        if (!held.empty()) {
            ASSERT_EQ(g.searchCol(1, 1, 0, -1, held), scanCol(g, 1, 1, 0, -1, held)) << "step " << step;
        }
    }
}

// Two different keys whose hashes the index cannot tell apart (they share the
// bits a slot keeps) share a slot: each is still found only where it stands,
// through edits, row inserts and deletes, and a sort.
TEST(Grid, SearchTellsApartKeysThatShareASlot) {
    const auto [a, b] = TwoIdsSharingASlot();
    Grid g(1);
    g.setMaxRows(1, 12);
    g.setMaxCols(1, 1);
    const std::string keys[] = {a, "MH", b, a, "", b, "x", a};
    for (int r = 1; r <= 8; ++r) g.setText(1, 1, r, keys[r - 1]);
    auto agree = [&](const char* step) {
        for (const std::string& k : {a, b, UCase(a), std::string("MH")})
            for (std::int32_t after : {0, 1, 3, 6}) {
                ASSERT_EQ(g.searchCol(1, 1, after, -1, k), scanCol(g, 1, 1, after, -1, k)) << step << " " << k;
                std::vector<std::int32_t> all, scanned;
                g.searchColAll(1, 1, k, all);
                for (std::int32_t r = scanCol(g, 1, 1, 0, -1, k); r > 0; r = scanCol(g, 1, 1, r, -1, k))
                    scanned.push_back(r);
                ASSERT_EQ(all, scanned) << step << " " << k;
            }
    };
    agree("written");
    g.setText(1, 1, 1, "");
    g.setText(1, 1, 3, a);
    agree("edited");
    g.deleteRows(1, 2, 2);
    agree("deleted");
    g.insertRows(1, 1, 3);
    agree("inserted");
    g.sortRows(1, CellRange::all(), {{1, SortOrder::Descending}});
    agree("sorted");
    for (std::int32_t r = 1; r <= g.maxRows(1); ++r)
        if (EqualsNoCase(g.text(1, 1, r), b)) g.setText(1, 1, r, "");
    agree("one key gone");
}

TEST(Grid, SortRowsNumbersTextsAndEmpties) {
    Grid g(1);
    g.setMaxRows(1, 8);
    g.setMaxCols(1, 2);
    const std::vector<std::string> keys = {"b", "10", "", "2", "A", "c", "", "1.5"};
    for (int r = 1; r <= 8; ++r) {
        g.setText(1, 1, r, keys[static_cast<std::size_t>(r - 1)]);
        g.setText(1, 2, r, std::to_string(r));  // row marker moves with the row
    }
    g.setBackColor(1, CellRange::cell(2, 5), Rgb(255, 128, 0));
    g.sortRows(1, CellRange::all(), {{1, SortOrder::Ascending}});
    std::vector<std::string> col1, col2;
    for (int r = 1; r <= 8; ++r) {
        col1.push_back(g.text(1, 1, r));
        col2.push_back(g.text(1, 2, r));
    }
    EXPECT_EQ(col1, (std::vector<std::string>{"1.5", "2", "10", "A", "b", "c", "", ""}));
    EXPECT_EQ(col2, (std::vector<std::string>{"8", "4", "2", "5", "1", "6", "3", "7"}));
    EXPECT_EQ(g.backColor(1, 2, 4), Rgb(255, 128, 0));  // formats move with whole rows
    g.sortRows(1, CellRange::all(), {{1, SortOrder::Descending}});
    col1.clear();
    for (int r = 1; r <= 8; ++r) col1.push_back(g.text(1, 1, r));
    EXPECT_EQ(col1, (std::vector<std::string>{"c", "b", "A", "10", "2", "1.5", "", ""}));
    // Two keys, and a block of columns only.
    Grid h(1);
    h.setMaxRows(1, 4);
    h.setMaxCols(1, 3);
    const char* a[] = {"x", "y", "x", "y"};
    const char* b[] = {"2", "1", "1", "2"};
    for (int r = 1; r <= 4; ++r) {
        h.setText(1, 1, r, a[r - 1]);
        h.setText(1, 2, r, b[r - 1]);
        h.setText(1, 3, r, "keep" + std::to_string(r));
    }
    h.sortRows(1, CellRange::block(1, 1, 2, 4), {{1, SortOrder::Ascending}, {2, SortOrder::Descending}});
    EXPECT_EQ(h.text(1, 1, 1) + h.text(1, 2, 1) + h.text(1, 1, 4) + h.text(1, 2, 4), "x2y1");
    EXPECT_EQ(h.text(1, 3, 1), "keep1");  // column 3 stayed
    // A block from column 2 to the last: column 1 stays where it is.
    Grid k(1);
    k.setMaxRows(1, 3);
    k.setMaxCols(1, 3);
    const char* ids[] = {"MH1", "MH2", "MH3"};
    const char* depth[] = {"3", "1", "2"};
    const char* note[] = {"c", "a", "b"};
    for (int r = 1; r <= 3; ++r) {
        k.setText(1, 1, r, ids[r - 1]);
        k.setText(1, 2, r, depth[r - 1]);
        k.setText(1, 3, r, note[r - 1]);
    }
    k.sortRows(1, CellRange::block(2, 1, 3, 3), {{2, SortOrder::Ascending}});
    std::string rows;
    for (int r = 1; r <= 3; ++r) rows += k.text(1, 1, r) + k.text(1, 2, r) + k.text(1, 3, r) + " ";
    EXPECT_EQ(rows, "MH11a MH22b MH33c ");
}

TEST(Grid, SortingTellsTheViewAndKeepsItsKeys) {
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 2);
    const char* ids[] = {"MH3", "MH1", "MH2"};
    for (int r = 1; r <= 3; ++r) g.setText(1, 1, r, ids[r - 1]);
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& c) { seen.push_back(c); });
    g.sortRows(1, CellRange::all(), {{1, SortOrder::Ascending}});
    ASSERT_FALSE(seen.empty());  // the rows on screen moved: the view repaints them
    EXPECT_TRUE(seen.back().what & GridChange::Structure);
    EXPECT_EQ(seen.back().sheet, 1);
    EXPECT_EQ(g.text(1, 1, 1), "MH1");
    // The sort keys a sheet keeps, by their number from 1.
    g.setSortKey(1, 2, SortKey{2, SortOrder::Descending});
    g.setSortKey(1, 1, SortKey{1, SortOrder::Ascending});
    EXPECT_EQ(g.sortKey(1, 1).col, 1);
    EXPECT_EQ(g.sortKey(1, 1).order, SortOrder::Ascending);
    EXPECT_EQ(g.sortKey(1, 2).col, 2);
    EXPECT_EQ(g.sortKey(1, 2).order, SortOrder::Descending);
    EXPECT_EQ(g.sortKey(1, 3).order, SortOrder::None);  // never set
    g.setSortKey(1, 0, SortKey{2, SortOrder::Descending});  // keys count from 1: no key 0
    EXPECT_EQ(g.sortKey(1, 1).col, 1);
    EXPECT_EQ(g.sortKey(1, 1).order, SortOrder::Ascending);
}

TEST(Grid, ClipboardRoundTrip) {
    Grid g(1);
    g.setMaxRows(1, 10);
    g.setMaxCols(1, 5);
    g.setText(1, 1, 1, "MH1");
    g.setText(1, 2, 1, "100.5");
    g.setText(1, 3, 2, "x");
    const std::string t = g.copyText(1, CellRange::block(1, 1, 3, 2));
    EXPECT_EQ(t, "MH1\t100.5\t\r\n\t\tx\r\n");
    Grid h(1);
    h.setMaxRows(1, 10);
    h.setMaxCols(1, 5);
    auto r = h.pasteText(1, 2, 3, t);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, CellRange::block(2, 3, 4, 4));
    EXPECT_EQ(h.copyText(1, CellRange::block(2, 3, 4, 4)), t);
    // LF only and CR only, with and without a final line end.
    for (const std::string& text : {std::string("a\tb\nc\td"), std::string("a\tb\rc\td\r"),
                                    std::string("a\tb\r\nc\td\r\n"), std::string("a\tb\nc\td\n")}) {
        Grid k(1);
        auto cov = k.pasteText(1, 1, 1, text);
        ASSERT_TRUE(cov);
        EXPECT_EQ(*cov, CellRange::block(1, 1, 2, 2)) << text;
        EXPECT_EQ(k.copyText(1, CellRange::block(1, 1, 2, 2)), "a\tb\r\nc\td\r\n");
    }
    std::int32_t rows = 0, cols = 0;
    Grid::clipboardBlockSize("a\tb\tc\r\nd\r\n", rows, cols);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);
    // Cells beyond the sheet are not written; locked cells can be kept.
    Grid m(1);
    m.setMaxRows(1, 1);
    m.setMaxCols(1, 2);
    m.setLocked(1, CellRange::cell(2, 1), true);
    m.setText(1, 2, 1, "locked");
    auto cov = m.pasteText(1, 1, 1, "1\t2\t3\r\n4\r\n", true);
    EXPECT_EQ(*cov, CellRange::block(1, 1, 2, 1));
    EXPECT_EQ(m.text(1, 1, 1), "1");
    EXPECT_EQ(m.text(1, 2, 1), "locked");
}

// A cell holding a TAB or a line break comes back from the clipboard as one
// cell and overwrites nothing around it; so does a cell that begins with a
// quote. Cells without those are written byte for byte as before.
TEST(Grid, ClipboardKeepsACellWithATabOrALineBreakWhole) {
    Grid g(1);
    g.setMaxRows(1, 10);
    g.setMaxCols(1, 5);
    const std::string cells[2][3] = {{"MH1", "Cover\tslab", "Line 1\r\nLine 2"},
                                     {"\"A\" road", "12\" pipe", "x\ny"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) g.setText(1, c + 1, r + 1, cells[r][c]);
    const std::string t = g.copyText(1, CellRange::block(1, 1, 3, 2));
    EXPECT_EQ(t,
              "MH1\t\"Cover\tslab\"\t\"Line 1\r\nLine 2\"\r\n"
              "\"\"\"A\"\" road\"\t12\" pipe\t\"x\ny\"\r\n");
    std::int32_t rows = 0, cols = 0;
    Grid::clipboardBlockSize(t, rows, cols);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);

    Grid h(1);
    h.setMaxRows(1, 10);
    h.setMaxCols(1, 5);
    h.setText(1, 2, 5, "MH9");
    h.setText(1, 5, 3, "100.25");
    std::vector<GridChange> seen;
    h.addListener([&](const GridChange& c) { seen.push_back(c); });
    auto cov = h.pasteText(1, 2, 3, t);
    ASSERT_TRUE(cov);
    EXPECT_EQ(*cov, CellRange::block(2, 3, 4, 4));
    // One report of the change, for the block pasted.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, static_cast<unsigned>(GridChange::Text));
    EXPECT_EQ(seen[0].range, CellRange::block(2, 3, 4, 4));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(h.text(1, c + 2, r + 3), cells[r][c]) << r << "," << c;
    // The cells beside and below the block keep their text.
    EXPECT_EQ(h.text(1, 2, 5), "MH9");
    EXPECT_EQ(h.text(1, 5, 3), "100.25");
    EXPECT_EQ(h.copyText(1, CellRange::block(2, 3, 4, 4)), t);
}

// Clipboard texts as spreadsheet programs write them, read cell by cell.
TEST(Grid, ClipboardReadsQuotedCellsAsSpreadsheetsWriteThem) {
    using Lines = std::vector<std::vector<std::string>>;
    const struct {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"a cell with a line break", "\"a\nb\"\tc\r\nd\te\r\n", {{"a\nb", "c"}, {"d", "e"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"\r\n", {{"say \"hi\""}}},
        {"an empty quoted cell", "\"\"\tx", {{"", "x"}}},
        {"a quoted cell closed by the end of the text", "a\t\"b\r\nc\"", {{"a", "b\r\nc"}}},
        {"a quoted cell with a TAB, then a line end by CR", "\"1\t2\"\r3", {{"1\t2"}, {"3"}}},
        {"a quote never closed is text", "\"open\tx\r\ny", {{"\"open", "x"}, {"y"}}},
        {"a closing quote not at the cell's end is text", "\"A\" road\tx", {{"\"A\" road", "x"}}},
        {"a doubled quote at the end closes nothing", "\"a\"\"", {{"\"a\"\""}}},
        {"a quote inside a cell is text", "12\" pipe\t\"5\"", {{"12\" pipe", "5"}}},
        {"a cell ending in a quote is text", "150\"\t6\"\r\n", {{"150\"", "6\""}}},
        {"plain cells", "MH1\t12.5\r\n\tx\r\n", {{"MH1", "12.5"}, {"", "x"}}},
        {"a final TAB is an empty cell", "a\t", {{"a", ""}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Grid::clipboardCells(c.text), c.lines);
        std::int32_t rows = -1, cols = -1;
        Grid::clipboardBlockSize(c.text, rows, cols);
        std::int32_t widest = 0;
        for (const auto& l : c.lines) widest = std::max(widest, static_cast<std::int32_t>(l.size()));
        EXPECT_EQ(rows, static_cast<std::int32_t>(c.lines.size()));
        EXPECT_EQ(cols, widest);
        // A paste writes the same cells.
        Grid g(1);
        g.setMaxRows(1, 10);
        g.setMaxCols(1, 5);
        const auto cov = g.pasteText(1, 1, 2, c.text);
        ASSERT_EQ(cov.has_value(), !c.lines.empty());
        for (std::size_t r = 0; r < c.lines.size(); ++r)
            for (std::size_t k = 0; k < c.lines[r].size(); ++k)
                EXPECT_EQ(g.text(1, static_cast<std::int32_t>(k) + 1, static_cast<std::int32_t>(r) + 2), c.lines[r][k]);
    }
}

// A number pasted into a Number cell is stored as the cell shows it, to the
// cell's decimals, as a typed one is: 2.7 pasted as a count of whole pieces
// shows 3 and is read as 3, never shown as 3 and read as 2.7. Text that is
// not wholly a number, and every other kind of cell, take what is pasted as
// it stands.
TEST(Grid, PasteStoresANumberAsItsNumberCellShowsIt) {
    const struct {
        CellType type;
        int decimals;
        const char* pasted;
        const char* stored;
    } cases[] = {
        {CellType::Number, 0, "2.7", "3"},        {CellType::Number, 0, "2.5", "3"},
        {CellType::Number, 0, "-2.5", "-3"},      {CellType::Number, 0, "1.49", "1"},
        {CellType::Number, 3, "1.5", "1.500"},    {CellType::Number, 3, "0.1234", "0.123"},
        {CellType::Number, 3, "2", "2.000"},      {CellType::Number, 3, "-0.0004", "0.000"},
        {CellType::Number, 3, "12abc", "12abc"},  {CellType::Number, 3, "Stub", "Stub"},
        {CellType::Number, 3, "1e309", "1e309"},  {CellType::Number, 0, "", ""},
        {CellType::Edit, 3, "2.7", "2.7"},        {CellType::Edit, 0, "0.1234", "0.1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted) + " into a cell of " + std::to_string(c.decimals) + " decimals");
        Grid g(1);
        g.setMaxRows(1, 4);
        g.setMaxCols(1, 3);
        g.setCellType(1, CellRange::column(2), c.type);
        g.setDecimals(1, CellRange::column(2), c.decimals);
        g.setText(1, 2, 3, "7");
        ASSERT_TRUE(g.pasteText(1, 1, 2, std::string("MH04~MH03\t") + c.pasted + "\t" + c.pasted + "\r\n", true));
        EXPECT_EQ(std::string(g.text(1, 2, 2)), std::string(c.stored));
        // The cells beside it are plain text cells: as pasted.
        EXPECT_EQ(g.text(1, 1, 2), "MH04~MH03");
        EXPECT_EQ(std::string(g.text(1, 3, 2)), std::string(c.pasted));
        EXPECT_EQ(g.text(1, 2, 3), "7");
    }
}

TEST(Grid, UserEditRaisesEditModeAndChangeButSetTextDoesNot) {
    Grid g(2);
    g.setActiveSheet(2);
    std::vector<std::string> log;
    g.events().beforeEditMode = [&](std::int32_t c, std::int32_t r, int action, bool&) {
        log.push_back("before " + std::to_string(c) + "," + std::to_string(r) + " a" + std::to_string(action) +
                      " old=" + g.text(2, c, r));
    };
    g.events().editMode = [&](std::int32_t c, std::int32_t r, int mode, bool changed) {
        log.push_back("edit " + std::to_string(c) + "," + std::to_string(r) + " m" + std::to_string(mode) +
                      (changed ? " changed" : "") + " text=" + g.text(2, c, r));
    };
    g.events().change = [&](std::int32_t c, std::int32_t r) {
        log.push_back("change " + std::to_string(c) + "," + std::to_string(r));
    };
    g.setText(2, 3, 4, "mh1");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(g.userEditCell(3, 4, "MH2", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"before 3,4 a2 old=mh1", "edit 3,4 m1 text=mh1",
                                             "edit 3,4 m0 changed text=MH2", "change 3,4"}));
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 4);
    log.clear();
    g.userBeginEdit(3, 4);
    g.userEndEdit(false);  // Escape: no change
    EXPECT_EQ(log.back(), "edit 3,4 m0 text=MH2");
    // Locked cells of a protected sheet and static cells refuse the edit.
    g.setLocked(2, CellRange::cell(1, 1), true);
    g.setCellType(2, CellRange::cell(2, 1), CellType::Static);
    EXPECT_FALSE(g.userEditCell(1, 1, "x"));
    EXPECT_FALSE(g.userEditCell(2, 1, "x"));
    EXPECT_EQ(g.text(2, 1, 1), "");
    // A before-edit handler that switches edit mode off refuses it too.
    g.events().beforeEditMode = [&](std::int32_t, std::int32_t, int, bool&) { g.setEditMode(false); };
    EXPECT_FALSE(g.userEditCell(5, 5, "x"));
    EXPECT_FALSE(g.editMode());
}

TEST(Grid, NavigationEventsCarryWhatHandlersRead) {
    Grid g(4);
    g.setActiveCell(1, 2, 3);
    std::vector<std::string> log;
    g.events().leaveCell = [&](std::int32_t c, std::int32_t r, std::int32_t nc, std::int32_t nr, bool& cancel) {
        log.push_back("leave " + std::to_string(c) + "," + std::to_string(r) + "->" + std::to_string(nc) + "," +
                      std::to_string(nr));
        cancel = nr == 99;
    };
    g.events().sheetChanged = [&](int o, int n) {
        log.push_back("sheet " + std::to_string(o) + "->" + std::to_string(n) + " active=" +
                      std::to_string(g.activeSheet()));
    };
    g.events().keyDown = [&](int& key, int shift) {
        log.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
        if (key == 46) key = 0;
    };
    g.events().click = [&](std::int32_t c, std::int32_t r) {
        log.push_back("click " + std::to_string(c) + "," + std::to_string(r));
    };
    g.events().rightClick = [&](int t, std::int32_t c, std::int32_t r, int, int) {
        log.push_back("right " + std::to_string(t) + " " + std::to_string(c) + "," + std::to_string(r));
    };
    EXPECT_TRUE(g.userMoveTo(2, 4));
    EXPECT_FALSE(g.userMoveTo(2, 99));
    EXPECT_EQ(g.activeRow(), 4);
    g.userSelectSheet(2);
    EXPECT_EQ(g.userKeyDown(40, 1), 40);
    EXPECT_EQ(g.userKeyDown(46), 0);
    g.userClick(3, kHeaderRow1);
    g.userRightClick(0, 5, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"leave 2,3->2,4", "leave 2,4->2,99", "sheet 1->2 active=2",
                                             "key 40 1", "key 46 0", "click 3,-1000", "right 0 5,6"}));
    // Programmatic sheet changes raise nothing.
    log.clear();
    g.setActiveSheet(3);
    EXPECT_TRUE(log.empty());
}

// Writing a row's cells together is writing them one by one, with one
// report of the change for the row's written columns.
TEST(Grid, RowTextsWriteAsSingleCellsWithOneReport) {
    const std::vector<Grid::CellText> cells = {
        {2, "MH1"}, {5, "10.000"}, {3, ""}, {9, "x"}, {5, "12.500"}, {40, "beyond the sheet"}, {0, "header"}};
    Grid one(1), together(1);
    for (Grid* g : {&one, &together}) {
        g->setMaxCols(1, 20);
        g->setMaxRows(1, 10);
        g->setText(1, 3, 4, "was here");
        g->setText(1, 7, 4, "stays");
        EXPECT_EQ(g->searchCol(1, 2, 0, 10, "mh1"), -1);  // the column's index is built
    }
    for (const Grid::CellText& c : cells) one.setText(1, c.col, 4, c.text);
    std::vector<GridChange> seen;
    together.addListener([&](const GridChange& c) { seen.push_back(c); });
    together.setRowTexts(1, 4, cells);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, static_cast<unsigned>(GridChange::Text));
    EXPECT_EQ(seen[0].range, CellRange::block(0, 4, 40, 4));
    for (std::int32_t c = 0; c <= 20; ++c) EXPECT_EQ(together.text(1, c, 4), one.text(1, c, 4)) << "column " << c;
    EXPECT_EQ(together.text(1, 5, 4), "12.500");
    EXPECT_EQ(together.text(1, 3, 4), "");
    EXPECT_EQ(together.text(1, 7, 4), "stays");
    EXPECT_EQ(together.dataRowCnt(1), 4);
    EXPECT_EQ(together.searchCol(1, 2, 0, 10, "mh1"), 4);  // the index follows the write
    together.setRowTexts(1, 4, {});                        // nothing written, nothing reported
    EXPECT_EQ(seen.size(), 1u);
    together.setRowTexts(1, 11, cells);  // a row beyond the sheet is not written
    EXPECT_EQ(together.dataRowCnt(1), 4);
}

// A row that holds no text yet is filled in one pass: the same texts,
// counts, index entries and reports as writing each cell.
TEST(Grid, RowTextsIntoAnEmptyRowWriteAsSingleCells) {
    using Cells = std::vector<Grid::CellText>;
    const Cells cases[] = {
        {{2, "MH1"}, {5, "10.000"}, {9, "x"}},
        {{9, "x"}, {2, "MH1"}, {3, ""}},                             // any order, empty texts
        {{5, "10.000"}, {5, ""}},                                    // a column given twice: the later wins
        {{5, ""}, {5, "12.500"}, {5, "12.500"}, {2, "a"}, {2, "b"}},
        {{0, "header"}, {-3, "left of the sheet"}, {21, "beyond"}, {20, "last"}},
        {{3, ""}, {4, ""}},                                          // nothing but empty texts
        {{2, "MH2"}, {grid::kAll, "every"}, {4, "after"}},           // a whole row among them
        {{4, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"}, {2, "mh1"}},  // a text past the short ones
    };
    for (const Cells& cells : cases) {
        SCOPED_TRACE(cells.size());
        Grid one(1), together(1);
        for (Grid* g : {&one, &together}) {
            g->setMaxCols(1, 20);
            g->setMaxRows(1, 10);
            g->setText(1, 12, 1, "a wide row");               // rows get room as wide as the widest
            EXPECT_EQ(g->searchCol(1, 2, 0, 10, "mh1"), -1);  // the column's index is built
            g->setText(1, 2, 2, "MH1");
            g->setText(1, 2, 2, "");  // written and emptied: a row with cells but no text
        }
        for (const Grid::CellText& c : cells) {
            one.setText(1, c.col, 4, c.text);
            one.setText(1, c.col, 2, c.text);
        }
        std::vector<GridChange> seen;
        together.addListener([&](const GridChange& c) { seen.push_back(c); });
        together.setRowTexts(1, 4, cells);
        together.setRowTexts(1, 2, cells);
        // One report for the row, and one of its own for a whole-row text.
        const auto alls = static_cast<std::size_t>(
            std::count_if(cells.begin(), cells.end(), [](const Grid::CellText& c) { return c.col == grid::kAll; }));
        ASSERT_EQ(seen.size(), 2 * (1 + alls));
        std::int32_t lo = cells.front().col, hi = lo;
        for (const Grid::CellText& c : cells)
            if (c.col != grid::kAll) lo = std::min(lo, c.col), hi = std::max(hi, c.col);
        EXPECT_EQ(seen[alls].range, CellRange::block(lo, 4, hi, 4));
        for (std::int32_t row : {2, 4})
            for (std::int32_t c = 0; c <= 21; ++c) EXPECT_EQ(together.text(1, c, row), one.text(1, c, row)) << c;
        EXPECT_EQ(together.dataRowCnt(1), one.dataRowCnt(1));
        EXPECT_EQ(together.dataColCnt(1), one.dataColCnt(1));
        for (const char* key : {"mh1", "MH2", "b", "every", "x"}) {
            std::vector<std::int32_t> a, b;
            one.searchColAll(1, 2, key, a);
            together.searchColAll(1, 2, key, b);
            EXPECT_EQ(a, b) << key;
        }
        // Later writes see the counts the rows left: emptied one row after
        // the other, the texts left are counted alike.
        for (std::int32_t row : {2, 4}) {
            for (Grid* g : {&one, &together})
                for (std::int32_t c = 0; c <= 20; ++c) g->setText(1, c, row, "");
            EXPECT_EQ(together.dataRowCnt(1), one.dataRowCnt(1)) << row;
            EXPECT_EQ(together.dataColCnt(1), one.dataColCnt(1)) << row;
        }
    }
}

// replaceText writes as setText does when the text differs, and leaves the
// cell, the reports and the change stamp alone when it is the same.
TEST(Grid, ReplaceTextWritesOnlyWhatDiffers) {
    struct Case {
        std::int32_t col, row;
        const char *before, *text;
        bool written;
    };
    const Case cases[] = {
        {2, 3, "MH1", "MH1", false},
        {2, 3, "MH1", "mh1", true},  // case counts: the text is what the cell shows
        {2, 3, "", "10.000", true},
        {2, 3, "10.000", "", true},
        {2, 3, "", "", false},
        {4, 9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", false},
        {4, 9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "{6F9619FF-8B86-D011-B42D-00C04FC964FE}", true},
        {7, 1, "", "a cell no row has reached", true},
        {kHeaderRow1, 0, "", "", false},  // columns and rows outside the sheet are not written
        {21, 3, "", "beyond", false},
        {2, 11, "", "below", false},
        {1, 1, "MH7", "MH8", true},
        {20, 10, "", "the last cell", true},
        {20, 10, "the last cell", "the last cell", false},
        {0, 3, "", "a row header", true},  // a row header cell, not a data cell
        {0, 3, "R3", "R3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.text);
        Grid one(2), other(2), inside(2);
        for (Grid* g : {&one, &other, &inside}) {
            g->setMaxCols(1, 20);
            g->setMaxRows(1, 10);
            g->setText(1, 12, 5, "a wide row");
            g->setText(1, c.col, c.row, c.before);
            EXPECT_EQ(g->searchCol(1, c.col > 0 ? c.col : 1, 0, 10, "mh1"), c.col == 2 && c.before == std::string("MH1") ? 3 : -1);
        }
        const std::uint64_t stamp = other.changeStamp(1), otherSheet = other.changeStamp(2);
        std::vector<GridChange> seen;
        other.addListener([&](const GridChange& ch) { seen.push_back(ch); });
        one.setText(1, c.col, c.row, c.text);
        EXPECT_EQ(other.replaceText(1, c.col, c.row, c.text), c.written);
        EXPECT_EQ(seen.size(), c.written ? 1u : 0u);
        if (c.written) { EXPECT_EQ(seen[0].range, CellRange::cell(c.col, c.row)); }
        EXPECT_EQ(other.changeStamp(1) != stamp, c.written);
        EXPECT_EQ(other.changeStamp(2), otherSheet);
        for (std::int32_t r = 1; r <= 10; ++r)
            for (std::int32_t col = 0; col <= 20; ++col) EXPECT_EQ(other.text(1, col, r), one.text(1, col, r));
        EXPECT_EQ(other.dataRowCnt(1), one.dataRowCnt(1));
        EXPECT_EQ(other.dataColCnt(1), one.dataColCnt(1));
        // The same for a data cell inside the sheet; any other is left alone.
        const bool dataCell = c.col >= 1 && c.col <= 20 && c.row >= 1 && c.row <= 10;
        const Grid::Put put = inside.replaceInsideText(1, c.col, c.row, c.text);
        EXPECT_EQ(put, !dataCell ? Grid::Put::Outside : c.written ? Grid::Put::Written : Grid::Put::Same);
        EXPECT_EQ(inside.text(1, c.col, c.row), dataCell ? one.text(1, c.col, c.row) : std::string_view(c.before));
        for (const char* key : {"mh1", "10.000", "{6F9619FF-8B86-D011-B42D-00C04FC964FE}"}) {
            std::vector<std::int32_t> a, b;
            one.searchColAll(1, c.col > 0 ? c.col : 1, key, a);
            other.searchColAll(1, c.col > 0 ? c.col : 1, key, b);
            EXPECT_EQ(a, b) << key;
        }
    }
}

// replaceRowTexts writes a row's cells as replaceText writes each, with one
// report for the cells changed and none when none changed.
TEST(Grid, ReplaceRowTextsWritesAsEachCellWithOneReport) {
    using Cells = std::vector<Grid::CellText>;
    struct Case {
        Cells cells;
        int written;
        std::int32_t lo, hi;  // the columns reported
    };
    const Case cases[] = {
        {{{2, "MH1"}, {5, "10.000"}, {9, "0.150"}}, 0, 0, 0},                    // the row as it is
        {{{2, "MH1"}, {5, "10.500"}, {9, "0.150"}}, 1, 5, 5},
        {{{9, ""}, {3, "new"}, {5, "10.000"}}, 2, 3, 9},
        {{{5, "12.500"}, {5, "10.000"}}, 2, 5, 5},                               // the later text wins
        {{{0, "header"}, {21, "beyond"}, {-1, "every"}, {12, "last one"}}, 1, 12, 12},  // outside 1..20 left alone
        {{{4, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"}, {2, "mh1"}}, 2, 2, 4},
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Grid one(1), together(1);
        for (Grid* g : {&one, &together}) {
            g->setMaxCols(1, 20);
            g->setMaxRows(1, 10);
            g->setText(1, 2, 4, "MH1");
            g->setText(1, 5, 4, "10.000");
            g->setText(1, 9, 4, "0.150");
            EXPECT_EQ(g->searchCol(1, 2, 0, 10, "mh1"), 4);  // the column's index is built
            for (std::int32_t col : {3, 5, 9, 12}) g->searchCol(1, col, 0, 10, "x");  // and these columns'
        }
        int each = 0;
        for (const Grid::CellText& cell : c.cells)
            if (cell.col >= 1 && cell.col <= 20) each += one.replaceText(1, cell.col, 4, cell.text) ? 1 : 0;
        const std::uint64_t stamp = together.changeStamp(1);
        std::vector<GridChange> seen;
        together.addListener([&](const GridChange& ch) { seen.push_back(ch); });
        EXPECT_EQ(together.replaceRowTexts(1, 4, c.cells), c.written);
        EXPECT_EQ(each, c.written);
        ASSERT_EQ(seen.size(), c.written > 0 ? 1u : 0u);
        if (c.written > 0) { EXPECT_EQ(seen[0].range, CellRange::block(c.lo, 4, c.hi, 4)); }
        EXPECT_EQ(together.changeStamp(1) != stamp, c.written > 0);
        for (std::int32_t col = 0; col <= 20; ++col) EXPECT_EQ(together.text(1, col, 4), one.text(1, col, 4)) << col;
        EXPECT_EQ(together.dataColCnt(1), one.dataColCnt(1));
        std::vector<std::int32_t> a, b;
        one.searchColAll(1, 2, "MH1", a);
        together.searchColAll(1, 2, "MH1", b);
        EXPECT_EQ(a, b);
        // Every column's index follows the texts, the old ones gone.
        for (std::int32_t col : {3, 5, 9, 12})
            for (const char* key : {"10.000", "10.500", "12.500", "0.150", "new", "last one"}) {
                std::vector<std::int32_t> x, y;
                one.searchColAll(1, col, key, x);
                together.searchColAll(1, col, key, y);
                EXPECT_EQ(x, y) << col << " " << key;
            }
        EXPECT_EQ(together.replaceRowTexts(1, 11, c.cells), 0);  // a row beyond the sheet is not written
        EXPECT_EQ(together.replaceRowTexts(1, 0, c.cells), 0);
    }
    // A row without texts in a sheet without texts, filled and emptied
    // again: its texts read back, found and counted.
    Grid g(1);
    g.setMaxCols(1, 20);
    g.setMaxRows(1, 10);
    EXPECT_EQ(g.searchCol(1, 12, 0, 10, "p300"), -1);  // the column's index is built
    const Cells fill = {{12, "P300"}, {5, "1.500"}};
    EXPECT_EQ(g.replaceRowTexts(1, 6, fill), 2);
    EXPECT_EQ(g.text(1, 12, 6), "P300");
    EXPECT_EQ(g.text(1, 5, 6), "1.500");
    EXPECT_EQ(g.searchCol(1, 12, 0, 10, "p300"), 6);
    EXPECT_EQ(g.dataRowCnt(1), 6);
    EXPECT_EQ(g.dataColCnt(1), 12);
    const Cells empty = {{12, ""}, {5, ""}};
    EXPECT_EQ(g.replaceRowTexts(1, 6, Cells{{12, ""}}), 1);
    EXPECT_EQ(g.searchCol(1, 12, 0, 10, "p300"), -1);
    EXPECT_EQ(g.dataColCnt(1), 5);
    EXPECT_EQ(g.replaceRowTexts(1, 6, empty), 1);
    EXPECT_EQ(g.dataRowCnt(1), 0);
    EXPECT_EQ(g.dataColCnt(1), 0);
    EXPECT_EQ(g.replaceRowTexts(1, 6, fill), 2);  // counted again from nothing
    EXPECT_EQ(g.dataRowCnt(1), 6);
    // A row as wide as its texts so far, given the next column and one
    // further on.
    Grid narrow(1);
    narrow.setMaxCols(1, 20);
    narrow.setMaxRows(1, 10);
    narrow.setText(1, 2, 1, "MH1");
    EXPECT_EQ(narrow.replaceRowTexts(1, 1, Cells{{3, "MH2"}}), 1);
    EXPECT_EQ(narrow.replaceRowTexts(1, 1, Cells{{7, "1.500"}}), 1);
    EXPECT_EQ(narrow.text(1, 2, 1), "MH1");
    EXPECT_EQ(narrow.text(1, 3, 1), "MH2");
    EXPECT_EQ(narrow.text(1, 7, 1), "1.500");
    EXPECT_EQ(narrow.dataColCnt(1), 7);
}

// A cell shown with other formats is reported once to the listeners (a
// repaint of the cell); shown again as it is, nothing is reported.
TEST(Grid, CellFormatsShownAreReportedOnceWhenTheyChange) {
    Grid g(1);
    g.setMaxCols(1, 20);
    g.setMaxRows(1, 10);
    g.setText(1, 4, 3, "0.300");
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& ch) { seen.push_back(ch); });
    g.showCellFormats(1, 4, 3, CellType::Static, HAlign::Right, Rgb(192, 192, 192));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, static_cast<unsigned>(GridChange::Format));
    EXPECT_EQ(seen[0].range, CellRange::cell(4, 3));
    EXPECT_EQ(g.cellType(1, 4, 3), CellType::Static);
    EXPECT_EQ(g.hAlign(1, 4, 3), HAlign::Right);
    EXPECT_EQ(g.backColor(1, 4, 3), Rgb(192, 192, 192));
    g.showCellFormats(1, 4, 3, CellType::Static, HAlign::Right, Rgb(192, 192, 192));
    EXPECT_EQ(seen.size(), 1u);
    g.showCellFormats(1, 4, 3, std::nullopt, std::nullopt, Rgb(255, 255, 255));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(g.backColor(1, 4, 3), Rgb(255, 255, 255));
    EXPECT_EQ(g.cellType(1, 4, 3), CellType::Static);
}

// A change stamp moves on with every change of texts or structure, whether
// it is asked for after each change or once after many, and never repeats
// a stamp of any grid; asking again without a change gives the same stamp.
TEST(Grid, ChangeStampsMoveOnWithEveryChangeAndNeverRepeat) {
    Grid a(2), b(2);
    for (Grid* g : {&a, &b}) {
        g->setMaxCols(1, 10);
        g->setMaxRows(1, 10);
    }
    std::vector<std::uint64_t> all = {a.changeStamp(1), b.changeStamp(1)};
    auto fresh = [&](std::uint64_t s) {
        const bool isNew = std::find(all.begin(), all.end(), s) == all.end();
        all.push_back(s);
        return isNew;
    };
    EXPECT_NE(all[0], all[1]);
    a.setText(1, 2, 2, "MH1");
    b.setText(1, 2, 2, "MH1");
    const std::uint64_t a1 = a.changeStamp(1), b1 = b.changeStamp(1);
    EXPECT_TRUE(fresh(a1));
    EXPECT_TRUE(fresh(b1));
    EXPECT_EQ(a.changeStamp(1), a1);  // nothing changed since
    EXPECT_GT(b1, a1);                // later than every stamp given before
    a.setReDraw(false);
    for (std::int32_t r = 1; r <= 10; ++r) a.setText(1, 3, r, std::to_string(r));
    EXPECT_TRUE(fresh(a.changeStamp(1)));  // with repaint off as well
    a.setReDraw(true);
    a.setText(1, 3, 1, "1");  // the same text again is a write all the same
    EXPECT_TRUE(fresh(a.changeStamp(1)));
    a.setBackColor(1, CellRange::cell(2, 2), Rgb(255, 128, 0));  // formats do not count
    EXPECT_EQ(a.changeStamp(1), all.back());
    a.insertRows(1, 2, 1);
    EXPECT_TRUE(fresh(a.changeStamp(1)));
    const std::uint64_t second = a.changeStamp(2);
    a.setSheetName(2, "Pipes");  // the workbook's changes count for every sheet
    EXPECT_NE(a.changeStamp(2), second);
    EXPECT_TRUE(fresh(a.changeStamp(1)));
}

// Whether a column's texts are all different (without regard to case,
// empty cells aside) follows every change of the column.
TEST(Grid, ColumnTextsDistinctFollowEdits) {
    const std::string guid = "{6F9619FF-8B86-D011-B42D-00C04FC964F";
    struct Case {
        std::vector<std::string> texts;  // rows 1, 2, ...
        bool distinct;
    };
    const Case cases[] = {
        {{guid + "1}", guid + "2}", guid + "3}"}, true},
        {{guid + "1}", "", "", guid + "2}", ""}, true},  // empty cells are no texts
        {{guid + "1}", guid + "2}", "{6f9619ff-8b86-d011-b42d-00c04fc964f1}"}, false},
        {{"MH1", "MH2", "mh1"}, false},
        {{"MH1", "MH1_A", "MH10"}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.empty() ? "empty" : c.texts.back());
        Grid g(1);
        g.setMaxCols(1, 5);
        g.setMaxRows(1, 10);
        for (std::int32_t r = 1; const std::string& t : c.texts) g.setText(1, 3, r++, t);
        g.setText(1, 2, 1, "MH1");  // another column's texts do not count
        g.setText(1, 2, 2, "MH1");
        EXPECT_EQ(g.colTextsDistinct(1, 3), c.distinct);
        EXPECT_FALSE(g.colTextsDistinct(1, 2));
    }
    // The answer follows edits, deletions and the row count.
    Grid g(1);
    g.setMaxCols(1, 5);
    g.setMaxRows(1, 10);
    for (std::int32_t r = 1; r <= 4; ++r) g.setText(1, 3, r, guid + std::to_string(r) + "}");
    EXPECT_TRUE(g.colTextsDistinct(1, 3));
    g.setText(1, 3, 6, guid + "2}");
    EXPECT_FALSE(g.colTextsDistinct(1, 3));
    g.setText(1, 3, 6, guid + "6}");
    EXPECT_TRUE(g.colTextsDistinct(1, 3));
    g.setText(1, 3, 8, guid + "1}");
    EXPECT_FALSE(g.colTextsDistinct(1, 3));
    g.setMaxRows(1, 7);  // the copy goes with its row
    EXPECT_TRUE(g.colTextsDistinct(1, 3));
    g.setText(1, 3, 7, guid + "3}");
    EXPECT_FALSE(g.colTextsDistinct(1, 3));
    g.deleteRows(1, 3, 1);
    EXPECT_TRUE(g.colTextsDistinct(1, 3));
    EXPECT_TRUE(g.colTextsDistinct(1, 0));  // outside the sheet: nothing shared
    EXPECT_TRUE(g.colTextsDistinct(1, 6));
}

// The count of a column's texts follows every way a text comes or goes:
// one cell or a row at a time, cleared, deleted with its row or cut off with
// the rows, and only data rows of that column count.
TEST(Grid, ColumnTextCountFollowsEdits) {
    Grid g(2);
    g.setMaxCols(1, 5);
    g.setMaxRows(1, 10);
    EXPECT_EQ(g.colTextCount(1, 2), 0);
    for (std::int32_t r = 1; r <= 4; ++r) g.setText(1, 2, r, "MH" + std::to_string(r));
    g.setText(1, 3, 1, "MH1");                  // another column
    g.setText(1, 2, grid::kHeaderRow1, "ID");    // a title is no data
    g.setText(2, 2, 1, "MH1");                  // another sheet
    EXPECT_EQ(g.colTextCount(1, 2), 4);
    g.setText(1, 2, 2, "MH2A");  // a text over a text
    EXPECT_EQ(g.colTextCount(1, 2), 4);
    g.setText(1, 2, 3, "");
    EXPECT_EQ(g.colTextCount(1, 2), 3);
    const Grid::CellText row[] = {{2, "MH7"}, {3, "MH7"}};
    g.setRowTexts(1, 7, row);
    EXPECT_EQ(g.colTextCount(1, 2), 4);  // rows 1, 2, 4, 7
    g.deleteRows(1, 1, 1);               // rows 1, 3, 6 now
    EXPECT_EQ(g.colTextCount(1, 2), 3);
    g.setMaxRows(1, 5);                  // row 6 goes
    EXPECT_EQ(g.colTextCount(1, 2), 2);
    g.clearRange(1, CellRange::rows(1, 1));
    EXPECT_EQ(g.colTextCount(1, 2), 1);
    EXPECT_EQ(g.colTextCount(1, 3), 0);
    g.setText(1, 1, 2, "MH9");  // the first column and the last count as any other
    g.setText(1, 5, 3, "MH9");
    EXPECT_EQ(g.colTextCount(1, 1), 1);
    EXPECT_EQ(g.colTextCount(1, 5), 1);
    EXPECT_EQ(g.colTextCount(1, 0), 0);  // outside the sheet
    EXPECT_EQ(g.colTextCount(1, 6), 0);
    EXPECT_EQ(g.colTextCount(3, 2), 0);
    EXPECT_EQ(g.colTextCount(2, 2), 1);
}

// Different texts whose hashes share the bits an index key keeps are
// different texts all the same; the same text among them, or one of them in
// other letters, is not.
TEST(Grid, ColumnTextsDistinctTellApartTextsThatShareAKey) {
    const auto [a, b] = TwoIdsSharingASlot();
    ASSERT_NE(a, b);
    struct Case {
        std::vector<std::string> texts;  // rows 1, 2, ...
        bool distinct;
    };
    const Case cases[] = {
        {{a, b}, true},
        {{b, "MH", a}, true},
        {{a, b, a}, false},
        {{a, "", b, "", b}, false},
        {{b, a, "MH", "mh"}, false}, // another key's pair
        {{"mh" + a.substr(2), b, a}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.texts));
        Grid g(1);
        g.setMaxCols(1, 5);
        g.setMaxRows(1, 10);
        for (std::int32_t r = 1; const std::string& t : c.texts) g.setText(1, 2, r++, t);
        EXPECT_EQ(g.colTextsDistinct(1, 2), c.distinct);
    }
    // Edits after the index is made: a pair of one key that goes and comes.
    Grid g(1);
    g.setMaxCols(1, 5);
    g.setMaxRows(1, 10);
    g.setText(1, 2, 1, a);
    g.setText(1, 2, 2, b);
    EXPECT_TRUE(g.colTextsDistinct(1, 2));
    g.setText(1, 2, 3, b);
    EXPECT_FALSE(g.colTextsDistinct(1, 2));
    g.setText(1, 2, 2, "");
    EXPECT_TRUE(g.colTextsDistinct(1, 2));
    g.setText(1, 2, 4, a);
    EXPECT_FALSE(g.colTextsDistinct(1, 2));
}

// Room reserved for the rows of a sheet changes nothing a read gives: rows
// filled after it, by one text or several, read as rows filled without it,
// and a text beyond the sheet's last column is still no text.
TEST(Grid, ReservedRowWidthChangesNoRead) {
    for (const std::int32_t reserve : {0, 2, 6, 99}) {
        SCOPED_TRACE(reserve);
        Grid g(2);
        g.setMaxCols(2, 6);
        g.setMaxRows(2, 4);
        g.reserveRowWidth(2, reserve);
        g.setText(2, 2, 1, "MH1");
        const Grid::CellText cells[] = {{1, "MH2"}, {3, "1.500"}, {7, "beyond"}};
        g.setRowTexts(2, 2, cells);
        g.setText(2, 6, 1, "48.250");
        EXPECT_EQ(g.text(2, 2, 1), "MH1");
        EXPECT_EQ(g.text(2, 6, 1), "48.250");
        EXPECT_EQ(g.text(2, 5, 1), "");
        EXPECT_EQ(g.text(2, 1, 2), "MH2");
        EXPECT_EQ(g.text(2, 3, 2), "1.500");
        EXPECT_EQ(g.text(2, 7, 2), "");
        EXPECT_EQ(g.dataRowCnt(2), 2);
        EXPECT_EQ(g.dataColCnt(2), 6);
        EXPECT_EQ(g.rowTexts(2, 3).size(), 0u);  // a row given no text holds none
    }
    // A sheet the grid does not have, or no column, is no hint at all.
    Grid g(2);
    g.setMaxCols(2, 6);
    for (const int sheet : {0, 3, -1}) g.reserveRowWidth(sheet, 4);
    g.reserveRowWidth(2, 0);
    g.setText(2, 4, 1, "MH1");
    EXPECT_EQ(g.text(2, 4, 1), "MH1");
}

TEST(Grid, ReDrawOffMergesChangeReports) {
    Grid g(2);
    std::vector<GridChange> seen;
    int id = g.addListener([&](const GridChange& c) { seen.push_back(c); });
    g.setText(1, 2, 3, "a");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].what, static_cast<unsigned>(GridChange::Text));
    EXPECT_EQ(seen[0].range, CellRange::cell(2, 3));
    seen.clear();
    g.setReDraw(false);
    g.setText(1, 2, 3, "b");
    g.setText(1, 5, 9, "c");
    g.setBackColor(1, CellRange::cell(4, 4), Rgb(1, 1, 1));
    g.setText(2, 1, 1, "d");
    EXPECT_TRUE(seen.empty());
    g.setReDraw(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].sheet, 1);
    EXPECT_EQ(seen[0].what, static_cast<unsigned>(GridChange::Text | GridChange::Format));
    EXPECT_EQ(seen[0].range, CellRange::block(2, 3, 5, 9));
    EXPECT_EQ(seen[1].sheet, 2);
    // A cell and a whole column merge into the columns between them, every row.
    seen.clear();
    g.setReDraw(false);
    g.setText(1, 1, 2, "MH1");
    g.setBackColor(1, CellRange::column(3), Rgb(1, 1, 1));
    g.setReDraw(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].range, CellRange::columns(1, 3));
    g.removeListener(id);
    seen.clear();
    g.setText(1, 1, 1, "e");
    EXPECT_TRUE(seen.empty());
}

TEST(Grid, CursorGuardRestoresPointersAndActiveCell) {
    Grid g(4);
    g.pointers() = GridPointers{2, 3, 4, 3, 4, false};
    g.setActiveSheet(2);
    g.setActiveCell(5, 6);
    {
        GridCursorGuard guard(g);
        g.pointers().sheet = 1;
        g.pointers().row = 99;
        g.setActiveSheet(1);
        g.setActiveCell(1, 1);
    }
    EXPECT_EQ(g.pointers(), (GridPointers{2, 3, 4, 3, 4, false}));
    EXPECT_EQ(g.activeSheet(), 2);
    EXPECT_EQ(g.activeCol(), 5);
    EXPECT_EQ(g.activeRow(), 6);
}

TEST(Grid, SelectionKeepsItsOrderAndWholeLines) {
    Grid g(1);
    g.setActiveCell(2, 2);
    EXPECT_FALSE(g.isBlockSelected(1));
    EXPECT_EQ(g.selection(1), CellRange::cell(2, 2));
    g.setSelection(1, CellRange::block(4, 9, 2, 3));
    EXPECT_EQ(g.selection(1), CellRange::block(4, 9, 2, 3));
    EXPECT_EQ(g.selection(1).normalised(), CellRange::block(2, 3, 4, 9));
    g.setSelection(1, CellRange::rows(3, 5));
    EXPECT_TRUE(g.selection(1).allCols());
    g.clearSelection(1);
    EXPECT_EQ(g.selection(1), CellRange::cell(2, 2));
}

TEST(Grid, WidthsTagsAndValues) {
    Grid g(1);
    g.setMaxCols(1, 3);
    EXPECT_EQ(g.colWidth(1, 2), grid::kDefaultColWidth);
    g.setColWidth(1, 2, 1500);
    EXPECT_EQ(g.colWidth(1, 2), 1500);
    g.setText(1, 1, kHeaderRow1, "Name");
    g.setText(1, 1, 2, "A longer name");
    g.setTextMeasure([](std::string_view t, const CellFormat&) { return 10.0 * static_cast<double>(t.size()); });
    EXPECT_EQ(g.maxTextColWidth(1, 1), 130.0);
    g.setCellTag(1, 2, 2, "tag");
    EXPECT_EQ(g.cellTag(1, 2, 2), "tag");
    g.setText(1, 3, 1, " 12.5m");
    EXPECT_EQ(g.value(1, 3, 1), 12.5);
    g.setText(1, 3, 1, "abc");
    EXPECT_EQ(g.value(1, 3, 1), 0.0);
}

// Asking for rows ahead of a pass changes nothing: not a text, not a
// count, no notice and no change stamp, for rows inside the sheet, empty
// rows, the last row, rows beyond it and below the first, and sheets that do
// not exist.
TEST(GridPrefetch, RowsAskedForAheadLeaveTheGridAsItWas) {
    Grid g(2);
    g.setMaxCols(1, 30);
    g.setMaxRows(1, 6);
    g.setText(1, 1, 1, "MH1");
    g.setText(1, 30, 2, "a long text of more than sixteen characters");
    g.setText(1, 4, 6, "12.500");
    const std::uint64_t stamp = g.changeStamp(1);
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& ch) { seen.push_back(ch); });
    const struct {
        int sheet;
        std::int32_t row, ahead;
    } asks[] = {{1, 1, 1}, {1, 2, 4}, {1, 3, 1}, {1, 6, 1}, {1, 5, 1}, {1, 7, 1},
                {1, 0, 1}, {1, -1000, 2}, {1, 1, -3}, {2, 1, 1}, {3, 1, 1}, {0, 1, 1}};
    for (const auto& a : asks) g.prefetchRow(a.sheet, a.row, a.ahead);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(g.changeStamp(1), stamp);
    EXPECT_EQ(g.text(1, 1, 1), "MH1");
    EXPECT_EQ(g.text(1, 30, 2), "a long text of more than sixteen characters");
    EXPECT_EQ(g.text(1, 4, 6), "12.500");
    EXPECT_EQ(g.dataRowCnt(1), 6);
    EXPECT_EQ(g.maxRows(1), 6);
}

// Lowering the counts drops the cells beyond them from the column counts
// and cuts the spans to what is left of the sheet.
TEST(Grid, ShrinkingTheCountsDropsTheCellsAndSpansBeyondThem) {
    Grid g(1);
    g.setMaxRows(1, 12);
    g.setMaxCols(1, 6);
    g.setText(1, 2, 3, "MH3");
    g.setText(1, 4, 11, "MH7");
    g.setText(1, 6, 11, "40.125");
    g.addCellSpan(1, 2, 8, 4, 3);  // columns 2..5, rows 8..10
    g.addCellSpan(1, 5, 1, 2, 1);  // columns 5..6 of row 1
    ASSERT_EQ(g.dataColCnt(1), 6);

    g.setMaxRows(1, 10);  // row 11 goes with its two texts
    EXPECT_EQ(g.dataRowCnt(1), 3);
    EXPECT_EQ(g.dataColCnt(1), 2);
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{2, 8, 4, 3}, {5, 1, 2, 1}}));
    g.setMaxRows(1, 9);  // the first span keeps rows 8..9
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{2, 8, 4, 2}, {5, 1, 2, 1}}));
    g.setMaxCols(1, 4);  // it keeps columns 2..4; the second one's anchor is gone
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{2, 8, 3, 2}}));
    g.setMaxCols(1, 1);
    EXPECT_TRUE(g.spans(1).empty());
    EXPECT_EQ(g.dataColCnt(1), 0);
    EXPECT_EQ(g.dataRowCnt(1), 0);
}

// One header row fewer drops the header spans of that row only; the title
// spans over the data stay. A wider sheet is reported to the views.
TEST(Grid, FewerHeaderRowsDropOnlyTheSpansOfTheRowGone) {
    Grid g(1);
    g.setMaxCols(1, 6);
    g.setColHeaderRows(1, 2);
    g.addCellSpan(1, 2, kHeaderRow1, 2, 1);  // "Invert" over columns 2..3
    g.addCellSpan(1, 4, kHeaderRow2, 2, 1);  // in the second header row
    g.addCellSpan(1, 1, 1, 3, 1);            // a title over row 1
    g.setColHeaderRows(1, 1);
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{2, kHeaderRow1, 2, 1}, {1, 1, 3, 1}}));
    int reports = 0;
    g.addListener([&](const GridChange& ch) { reports += (ch.what & GridChange::Structure) ? 1 : 0; });
    g.setMaxCols(1, 8);
    EXPECT_EQ(reports, 1);
}

// A report's cell pictures: setting one replaces that cell's only, none
// removes it; each change, the grid lines and an outline are reported for
// the views to draw.
TEST(Grid, CellPicturesReplaceOneCellAndDecorationsAreReported) {
    Grid g(1);
    int formats = 0;
    g.addListener([&](const GridChange& ch) { formats += (ch.what & GridChange::Format) ? 1 : 0; });
    auto pic = [](std::uint8_t b) { return std::make_shared<const std::vector<std::uint8_t>>(3, b); };
    g.setCellPicture(1, 5, 2, pic(1));
    g.setCellPicture(1, 6, 2, pic(2));
    g.setCellPicture(1, 5, 2, pic(3));
    ASSERT_EQ(g.cellPictures(1).size(), 2u);
    ASSERT_TRUE(g.cellPicture(1, 5, 2));
    EXPECT_EQ(g.cellPicture(1, 5, 2)->front(), 3);
    ASSERT_TRUE(g.cellPicture(1, 6, 2));
    EXPECT_EQ(g.cellPicture(1, 6, 2)->front(), 2);
    g.setCellPicture(1, 6, 2, nullptr);
    EXPECT_EQ(g.cellPicture(1, 6, 2), nullptr);
    EXPECT_EQ(g.cellPictures(1).size(), 1u);
    g.setGridLinesShown(1, false);
    g.addOutline(1, CellRange::block(2, 2, 4, 3), Rgb(0, 0, 0));
    g.clearOutlines(1);
    EXPECT_TRUE(g.outlines(1).empty());
    EXPECT_EQ(formats, 7);  // four pictures set or removed, the grid lines, the outline added and cleared
    EXPECT_FALSE(g.gridLinesShown(1));
    EXPECT_TRUE(g.gridLinesShown(9));  // no such sheet: lines shown, as by default
}

// Inserting columns keeps the count unless a text (a header text too)
// would be pushed beyond it; then the count grows just enough.
TEST(Grid, InsertColsGrowsTheCountOnlyForTextThatWouldFallOff) {
    struct Cell {
        std::int32_t col, row;
        const char* text;
    };
    const struct Case {
        const char* what;
        std::int32_t maxCols;
        std::vector<Cell> before;
        std::int32_t at, n;
        std::int32_t maxColsAfter;
        std::vector<Cell> after;
    } cases[] = {
        {"an empty sheet", 2, {}, 1, 3, 2, {}},
        {"text in column 1 only", 3, {{1, 2, "MH1"}}, 1, 3, 4, {{4, 2, "MH1"}, {1, 2, ""}}},
        {"text left of the insertion", 3, {{2, 1, "MH1"}}, 3, 2, 3, {{2, 1, "MH1"}, {3, 1, ""}}},
        {"a header text in the last column", 3, {{3, kHeaderRow1, "Cover Level"}}, 2, 1, 4,
         {{4, kHeaderRow1, "Cover Level"}, {3, kHeaderRow1, ""}}},
        {"room enough at the end", 5, {{1, 1, "MH1"}, {3, 1, "12.5"}}, 2, 2, 5,
         {{1, 1, "MH1"}, {5, 1, "12.5"}, {3, 1, ""}}},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 3);
        g.setMaxCols(1, c.maxCols);
        for (const Cell& e : c.before) g.setText(1, e.col, e.row, e.text);
        g.insertCols(1, c.at, c.n);
        EXPECT_EQ(g.maxCols(1), c.maxColsAfter) << c.what;
        for (const Cell& e : c.after) EXPECT_EQ(g.text(1, e.col, e.row), e.text) << c.what << ": " << e.col;
    }
}

// A row-header cell has formats of its own, as any cell.
TEST(Grid, RowHeaderCellsKeepTheirOwnFormats) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 3);
    const std::int32_t orange = Rgb(255, 128, 0);
    g.setBackColor(1, CellRange::cell(0, 4), orange);
    g.setCellType(1, CellRange::cell(0, 4), CellType::Static);
    g.setBackColor(1, CellRange::column(1), Rgb(225, 225, 225));
    EXPECT_EQ(g.backColor(1, 0, 4), orange);
    EXPECT_EQ(g.cellType(1, 0, 4), CellType::Static);
    EXPECT_EQ(g.format(1, 0, 4).backColor, orange);
    EXPECT_EQ(g.backColor(1, 0, 5), Rgb(255, 255, 255));  // a column's format stays in its column
    EXPECT_EQ(g.backColor(1, 1, 4), Rgb(225, 225, 225));
}

TEST(Grid, ANewGridHasTheSheetsAskedForAndAtLeastOne) {
    const struct {
        int asked, sheets;
    } cases[] = {{1, 1}, {0, 1}, {-2, 1}, {4, 4}};
    for (const auto& c : cases) EXPECT_EQ(Grid(c.asked).sheetCount(), c.sheets) << c.asked;
}

// The format of a cell reads the settings of its row, for data and header
// rows alike.
TEST(Grid, FormatOfACellReadsItsRowsSettings) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 4);
    const std::int32_t orange = Rgb(255, 128, 0), grey = Rgb(225, 225, 225);
    g.setBackColor(1, CellRange::rowOf(5), orange);
    g.setFontBold(1, CellRange::rowOf(kHeaderRow1), true);
    g.setBackColor(1, CellRange::rowOf(kHeaderRow1), grey);
    EXPECT_EQ(g.format(1, 3, 5).backColor, orange);
    EXPECT_EQ(g.format(1, 3, 4).backColor, Rgb(255, 255, 255));
    EXPECT_TRUE(g.format(1, 2, kHeaderRow1).bold);
    EXPECT_EQ(g.format(1, 2, kHeaderRow1).backColor, grey);
    EXPECT_EQ(g.format(1, 2, 1).backColor, Rgb(255, 255, 255));
}

// A whole column, row or sheet set again to what it holds still changes the
// cells whose own settings it overrides: that change is reported (the view
// repaints them); a setting that changes no cell is not.
TEST(Grid, SettingsThatOverrideFinerOnesAreReported) {
    const std::int32_t red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
    RowFormatBlock greenCol3;
    greenCol3.first = greenCol3.last = 3;
    greenCol3.backColor = green;
    const struct Case {
        const char* what;
        std::function<void(Grid&)> before, action;
        std::int32_t col, row;  // a cell to read after the action
        std::int32_t colour;
        bool reported;
    } cases[] = {
        {"a column over a row format",
         [&](Grid& g) {
             g.setBackColor(1, CellRange::column(3), red);
             g.formatRow(1, 2, g.rowFormatId(1, {greenCol3}));
         },
         [&](Grid& g) { g.setBackColor(1, CellRange::column(3), red); }, 3, 2, red, true},
        {"the sheet over a cell",
         [&](Grid& g) {
             g.setBackColor(1, CellRange::all(), red);
             g.setBackColor(1, CellRange::cell(2, 4), green);
         },
         [&](Grid& g) { g.setBackColor(1, CellRange::all(), red); }, 2, 4, red, true},
        {"a header row over a header cell",
         [&](Grid& g) {
             g.setBackColor(1, CellRange::rowOf(kHeaderRow1), red);
             g.setBackColor(1, CellRange::cell(2, kHeaderRow1), green);
         },
         [&](Grid& g) { g.setBackColor(1, CellRange::rowOf(kHeaderRow1), red); }, 2, kHeaderRow1, red, true},
        {"the sheet again over nothing finer", [&](Grid& g) { g.setBackColor(1, CellRange::all(), red); },
         [&](Grid& g) { g.setBackColor(1, CellRange::all(), red); }, 2, 4, red, false},
        {"a cell of a row format to what it shows",
         [&](Grid& g) { g.formatRow(1, 2, g.rowFormatId(1, {greenCol3})); },
         [&](Grid& g) { g.setBackColor(1, CellRange::cell(3, 2), green); }, 3, 2, green, false},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 6);
        g.setMaxCols(1, 5);
        c.before(g);
        int reports = 0;
        g.addListener([&](const GridChange& ch) { reports += (ch.what & GridChange::Format) ? 1 : 0; });
        c.action(g);
        EXPECT_EQ(g.backColor(1, c.col, c.row), c.colour) << c.what;
        EXPECT_EQ(reports > 0, c.reported) << c.what;
    }
}

// Sheet count and names are changes of the workbook: reported for sheet 0,
// and every sheet's stamp moves on.
TEST(Grid, SheetCountsAndNamesAreReportedAsWorkbookChanges) {
    Grid g(2);
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& ch) { seen.push_back(ch); });
    const struct {
        const char* what;
        std::function<void(Grid&)> change;
    } cases[] = {
        {"a sheet added", [](Grid& g) { g.setSheetCount(3); }},
        {"a sheet named", [](Grid& g) { g.setSheetName(2, "Pipes"); }},
        {"a sheet hidden", [](Grid& g) { g.setSheetVisible(3, false); }},
        {"a sheet removed", [](Grid& g) { g.setSheetCount(2); }},
    };
    for (const auto& c : cases) {
        seen.clear();
        const std::uint64_t before = g.changeStamp(1);
        c.change(g);
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_TRUE(seen[0].what & GridChange::Sheets) << c.what;
        EXPECT_EQ(seen[0].sheet, 0) << c.what;
        EXPECT_GT(g.changeStamp(1), before) << c.what;
    }
    EXPECT_EQ(g.sheetName(2), "Pipes");
}

// A sheet that does not exist reads as empty and counts nothing.
TEST(Grid, ASheetThatDoesNotExistReadsEmpty) {
    Grid g(2);
    g.setText(1, 1, 1, "MH1");
    g.setText(2, 1, 1, "MH2");
    for (int s : {0, 3, -1}) {
        EXPECT_EQ(g.dataRowCnt(s), 0) << s;
        EXPECT_EQ(g.dataColCnt(s), 0) << s;
        EXPECT_EQ(g.maxRows(s), 0) << s;
        EXPECT_EQ(g.maxCols(s), 0) << s;
        EXPECT_EQ(g.text(s, 1, 1), "") << s;
        EXPECT_EQ(g.sheetName(s), "") << s;
    }
}

// A whole row or column (-1) written sets each of its data cells; the
// row-header column and the header rows are left alone.
TEST(Grid, WholeRowAndColumnWritesSetEachCell) {
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 3);
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c <= 3; ++c) g.setText(1, c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    g.setText(1, 2, kHeaderRow1, "Cover Level");
    g.setText(1, kAll, 3, "0");
    g.setText(1, 2, kAll, "");
    g.setRowTexts(1, 2, std::vector<Grid::CellText>{{1, "x"}, {kAll, "y"}});
    g.setMaxRows(1, 5);
    g.setRowTexts(1, 5, std::vector<Grid::CellText>{{kAll, "MH5"}});  // an empty row
    const char* expected[5][4] = {
        {"r1c0", "r1c1", "", "r1c3"},
        {"r2c0", "y", "y", "y"},
        {"r3c0", "0", "", "0"},
        {"r4c0", "r4c1", "", "r4c3"},
        {"", "MH5", "MH5", "MH5"},
    };
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(g.text(1, c, r), expected[r - 1][c]) << c << "," << r;
    EXPECT_EQ(g.text(1, 2, kHeaderRow1), "Cover Level");
}

// replaceRowTexts writes the first and the last column of the sheet and
// leaves the row header and columns beyond the count alone.
TEST(Grid, ReplaceRowTextsReachesTheFirstAndLastColumns) {
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 5);
    g.setText(1, 0, 2, "2");
    const std::vector<Grid::CellText> cells{{1, "MH1"}, {5, "40.125"}, {6, "beyond"}, {0, "header"}, {3, ""}};
    EXPECT_EQ(g.replaceRowTexts(1, 2, cells), 2);
    EXPECT_EQ(g.text(1, 1, 2), "MH1");
    EXPECT_EQ(g.text(1, 5, 2), "40.125");
    EXPECT_EQ(g.text(1, 0, 2), "2");
    EXPECT_EQ(g.replaceRowTexts(1, 2, cells), 0);  // all there already
}

// Columns added to a sheet are searched as the first ones are.
TEST(Grid, ColumnsAddedLaterAreSearched) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 3);
    EXPECT_EQ(g.searchCol(1, 2, 0, -1, "MH1"), -1);
    g.setMaxCols(1, 40);
    g.setText(1, 40, 5, "MH9");
    g.setText(1, 39, 2, "MH9");
    EXPECT_EQ(g.searchCol(1, 40, 0, -1, "mh9"), 5);
    EXPECT_EQ(g.searchCol(1, 39, 0, -1, "MH9"), 2);
    g.setText(1, 40, 3, "MH9");
    EXPECT_EQ(g.searchCol(1, 40, 0, -1, "MH9"), 3);
}

// A column given twice to an empty row ends with the later text, counted
// and searched as that text alone.
TEST(Grid, RowTextsGivenTwiceForAColumnEndWithTheLaterText) {
    const struct Case {
        std::vector<Grid::CellText> cells;
        const char* col1;
        const char* col2;
        std::int32_t dataRows, dataCols, rowOfMh1, rowOfMh2;
    } cases[] = {
        {{{1, "MH1"}, {1, ""}}, "", "", 0, 0, -1, -1},
        {{{1, "MH1"}, {1, "MH2"}}, "MH2", "", 4, 1, -1, 4},
        {{{2, "MH1"}, {2, ""}, {1, "MH2"}}, "MH2", "", 4, 1, -1, 4},
        {{{1, ""}, {2, "MH1"}, {1, "MH2"}}, "MH2", "MH1", 4, 2, -1, 4},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 6);
        g.setMaxCols(1, 3);
        ASSERT_EQ(g.searchCol(1, 1, 0, -1, "MH1"), -1);  // the column's index is kept from here on
        ASSERT_EQ(g.dataRowCnt(1), 0);
        g.setRowTexts(1, 4, c.cells);
        EXPECT_EQ(g.text(1, 1, 4), c.col1);
        EXPECT_EQ(g.text(1, 2, 4), c.col2);
        EXPECT_EQ(g.dataRowCnt(1), c.dataRows);
        EXPECT_EQ(g.dataColCnt(1), c.dataCols);
        EXPECT_EQ(g.searchCol(1, 1, 0, -1, "MH1"), c.rowOfMh1);
        EXPECT_EQ(g.searchCol(1, 1, 0, -1, "MH2"), c.rowOfMh2);
    }
}

// Clearing whole columns with their formats removes the spans anchored in
// them from the first data row on; header spans and other columns keep
// theirs.
TEST(Grid, ClearingColumnsWithFormatsRemovesTheirSpans) {
    Grid g(1);
    g.setMaxRows(1, 8);
    g.setMaxCols(1, 6);
    g.addCellSpan(1, 2, 1, 2, 1);            // row 1, columns 2..3
    g.addCellSpan(1, 3, 5, 1, 2);            // rows 5..6 of column 3
    g.addCellSpan(1, 2, kHeaderRow1, 2, 1);  // a title over columns 2..3
    g.addCellSpan(1, 5, 2, 2, 1);            // columns 5..6, outside
    g.setText(1, 2, 1, "MH1");
    g.clearRange(1, CellRange::columns(2, 3), false);
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{2, kHeaderRow1, 2, 1}, {5, 2, 2, 1}}));
    EXPECT_EQ(g.text(1, 2, 1), "");
}

// Rows of one kind shown alike: each cell that changes is reported once,
// and rows that show the formats already give no report at all.
TEST(Grid, RowCellFormatsShownAlikeAreReportedOnlyWhereTheyChange) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 5);
    const std::int32_t grey = Rgb(192, 192, 192), white = Rgb(255, 255, 255);
    std::vector<GridChange> seen;
    g.addListener([&](const GridChange& ch) { seen.push_back(ch); });
    const std::vector<Grid::CellShow> shown{{2, CellType::Edit, HAlign::Left, white},
                                            {4, std::nullopt, HAlign::Right, grey}};
    // Column 2 shows these already; column 4 gets its alignment and colour.
    for (std::int32_t r = 1; r <= 3; ++r) g.showRowCellFormats(1, r, shown);
    ASSERT_EQ(seen.size(), 3u);
    for (std::int32_t r = 1; r <= 3; ++r) EXPECT_EQ(seen[static_cast<std::size_t>(r - 1)].range, CellRange::cell(4, r));
    // Shown again: nothing changes, nothing is reported.
    seen.clear();
    for (std::int32_t r = 1; r <= 3; ++r) g.showRowCellFormats(1, r, shown);
    for (std::int32_t r = 4; r <= 6; ++r)
        g.showRowCellFormats(1, r, std::vector<Grid::CellShow>{{2, CellType::Edit, HAlign::Left, white}});
    EXPECT_TRUE(seen.empty());
    for (std::int32_t r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.hAlign(1, 4, r), HAlign::Right);
        EXPECT_EQ(g.backColor(1, 4, r), grey);
        EXPECT_EQ(g.backColor(1, 2, r), white);
    }
}

// Rows sort by their keys in turn: numbers by value before texts, texts
// without regard to case, empty cells last in either order, ties in their
// first order; keys without an order or outside the sheet count for nothing.
TEST(Grid, SortRowsByTheKeysInTurn) {
    const char* ids[] = {"MH3", "mh1", "MH2", "MH1", "", "MH2"};
    const char* levels[] = {"10", "9.5", "-3", "1e2", "9.5", ""};
    const struct Case {
        const char* what;
        CellRange range;
        std::vector<SortKey> keys;
        std::vector<std::string> order;  // the row markers, top to bottom
    } cases[] = {
        {"levels up", CellRange::all(), {{2, SortOrder::Ascending}}, {"r3", "r2", "r5", "r1", "r4", "r6"}},
        {"levels down", CellRange::all(), {{2, SortOrder::Descending}}, {"r4", "r1", "r2", "r5", "r3", "r6"}},
        {"IDs up, then levels down",
         CellRange::all(),
         {{1, SortOrder::Ascending}, {2, SortOrder::Descending}},
         {"r4", "r2", "r3", "r6", "r1", "r5"}},
        {"IDs down", CellRange::all(), {{1, SortOrder::Descending}}, {"r1", "r3", "r6", "r2", "r4", "r5"}},
        {"rows 2 to 5 by ID", CellRange::rows(2, 5), {{1, SortOrder::Ascending}}, {"r1", "r2", "r4", "r3", "r5", "r6"}},
        {"a key without an order", CellRange::all(), {{1, SortOrder::None}, {2, SortOrder::Ascending}},
         {"r3", "r2", "r5", "r1", "r4", "r6"}},
        {"keys outside the sheet",
         CellRange::all(),
         {{0, SortOrder::Ascending}, {9, SortOrder::Ascending}, {2, SortOrder::Ascending}},
         {"r3", "r2", "r5", "r1", "r4", "r6"}},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 6);
        g.setMaxCols(1, 3);
        for (int r = 1; r <= 6; ++r) {
            g.setText(1, 1, r, ids[r - 1]);
            g.setText(1, 2, r, levels[r - 1]);
            g.setText(1, 3, r, "r" + std::to_string(r));
        }
        g.sortRows(1, c.range, c.keys);
        std::vector<std::string> order;
        for (int r = 1; r <= 6; ++r) order.push_back(g.text(1, 3, r));
        EXPECT_EQ(order, c.order) << c.what;
    }
}

// Searches up to row 0 look at no row.
TEST(Grid, SearchesUpToRowZeroFindNothing) {
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 2);
    g.setText(1, 1, 2, "MH1");
    EXPECT_EQ(g.searchCol(1, 1, 0, 0, "MH1"), -1);
    EXPECT_EQ(g.searchCol(1, 1, 0, 0, "MH", kSearchPartial), -1);
    EXPECT_EQ(g.firstEmptyRow(1, 1, 1, 0), -1);
    EXPECT_EQ(g.searchCol(1, 1, 0, -1, "MH1"), 2);
    EXPECT_EQ(g.firstEmptyRow(1, 1, 2, -1), 3);
}

// The row-header column is searched for its first empty cell as any other.
TEST(Grid, FirstEmptyRowOfTheRowHeaders) {
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 2);
    g.setText(1, 0, 1, "1");
    g.setText(1, 0, 2, "2");
    g.setText(1, 1, 3, "MH3");
    EXPECT_EQ(g.firstEmptyRow(1, 0, 1, -1), 3);
    EXPECT_EQ(g.firstEmptyRow(1, 1, 1, -1), 1);
    EXPECT_EQ(g.firstEmptyRow(1, 3, 1, -1), -1);  // no such column
}

// Copying or moving a block carries its texts and cell formats to the
// target, the overlap read before it is written; a move empties the cells
// it leaves; cells beyond the sheet are not written.
TEST(Grid, CopyAndMoveRangeCarryTextsAndCellFormats) {
    const std::int32_t orange = Rgb(255, 128, 0), white = Rgb(255, 255, 255);
    const struct Case {
        const char* what;
        bool move;
        CellRange src;
        std::int32_t destCol, destRow;
        std::vector<const char*> rows;  // the texts of rows 1..4 after, columns 1..3 as "a|b|c"
        std::int32_t orangeCol, orangeRow;
    } cases[] = {
        {"copy a block down", false, CellRange::block(1, 1, 2, 2), 2, 3, {"MH1|MH2|", "MH3|MH4|", "|MH1|MH2", "|MH3|MH4"}, 3, 3},
        {"move a block down", true, CellRange::block(1, 1, 2, 2), 2, 3, {"||", "||", "|MH1|MH2", "|MH3|MH4"}, 3, 3},
        {"move onto itself shifted", true, CellRange::block(1, 1, 2, 2), 2, 2, {"||", "|MH1|MH2", "|MH3|MH4", "||"}, 3, 2},
        {"copy whole rows", false, CellRange::rows(1, 1), 1, 4, {"MH1|MH2|", "MH3|MH4|", "||", "MH1|MH2|"}, 2, 4},
        {"copy past the last column", false, CellRange::block(1, 1, 2, 1), 3, 1, {"MH1|MH2|MH1", "MH3|MH4|", "||", "||"}, 0, 0},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxRows(1, 4);
        g.setMaxCols(1, 3);
        g.setText(1, 1, 1, "MH1");
        g.setText(1, 2, 1, "MH2");
        g.setText(1, 1, 2, "MH3");
        g.setText(1, 2, 2, "MH4");
        g.setBackColor(1, CellRange::cell(2, 1), orange);
        if (c.move)
            g.moveRange(1, c.src, c.destCol, c.destRow);
        else
            g.copyRange(1, c.src, c.destCol, c.destRow);
        for (std::int32_t r = 1; r <= 4; ++r) {
            const std::string shown = g.text(1, 1, r) + "|" + g.text(1, 2, r) + "|" + g.text(1, 3, r);
            EXPECT_EQ(shown, c.rows[static_cast<std::size_t>(r - 1)]) << c.what << ", row " << r;
            for (std::int32_t col = 1; col <= 3; ++col) {
                const bool isOrange = (col == 2 && r == 1 && !c.move) || (col == c.orangeCol && r == c.orangeRow);
                EXPECT_EQ(g.backColor(1, col, r), isOrange ? orange : white) << c.what << " at " << col << "," << r;
            }
        }
    }
}

// Inserted, deleted and moved columns carry the cells' tags and formulas,
// and a span anchored in the first column.
TEST(Grid, ColumnChangesCarryTagsFormulasAndSpans) {
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 5);
    g.setCellTag(1, 3, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g.setFormula(1, 4, 2, "RC[-1]*2");
    g.addCellSpan(1, 1, 3, 1, 2);  // rows 3..4 of column 1
    g.insertCols(1, 2, 1);
    EXPECT_EQ(g.cellTag(1, 4, 2), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(g.cellTag(1, 3, 2), "");
    EXPECT_EQ(g.formula(1, 5, 2), "RC[-1]*2");
    g.deleteCols(1, 1, 2);  // column 1 (the span's anchor) and the inserted one
    EXPECT_EQ(g.cellTag(1, 2, 2), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(g.formula(1, 3, 2), "RC[-1]*2");
    EXPECT_TRUE(g.spans(1).empty());
    g.addCellSpan(1, 1, 3, 1, 2);
    g.moveCols(1, 1, 1, 4);  // column 1 to stand before column 4
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{3, 3, 1, 2}}));
    EXPECT_EQ(g.cellTag(1, 1, 2), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(g.formula(1, 2, 2), "RC[-1]*2");
    // Deleting the column just before a tagged cell moves the tag one left.
    g.setCellTag(1, 4, 1, "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
    g.deleteCols(1, 3, 1);
    EXPECT_EQ(g.cellTag(1, 3, 1), "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}");
}

// A row holding a text in its first column only moves with that column.
TEST(Grid, MoveColsMovesARowOfOneText) {
    Grid g(1);
    g.setMaxRows(1, 2);
    g.setMaxCols(1, 3);
    g.setText(1, 1, 1, "MH1");
    EXPECT_EQ(g.searchCol(1, 2, 0, -1, "MH1"), -1);  // looked up before the move as well
    g.moveCols(1, 1, 1, 3);
    EXPECT_EQ(g.text(1, 1, 1), "");
    EXPECT_EQ(g.text(1, 2, 1), "MH1");
    EXPECT_EQ(g.searchCol(1, 2, 0, -1, "MH1"), 1);
}

// Rows go in before the last row too; a set of rows deleted leaves the
// last data row counted where it went, and is reported.
TEST(Grid, RowsInsertedBeforeTheLastAndDeletedAsASet) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 2);
    for (std::int32_t r = 1; r <= 5; ++r) g.setText(1, 1, r, "MH" + std::to_string(r));
    g.insertRows(1, 6, 1);  // before the last row, which is empty
    EXPECT_EQ(g.maxRows(1), 6);
    g.setText(1, 2, 6, "last");
    g.insertRows(1, 6, 1);
    EXPECT_EQ(g.maxRows(1), 7);
    EXPECT_EQ(g.text(1, 2, 7), "last");
    EXPECT_EQ(g.text(1, 2, 6), "");
    ASSERT_EQ(g.dataRowCnt(1), 7);
    int reports = 0;
    g.addListener([&](const GridChange& ch) { reports += (ch.what & GridChange::Structure) ? 1 : 0; });
    const std::uint64_t before = g.changeStamp(1);
    g.deleteRowSet(1, {2, 4, 7});
    EXPECT_EQ(reports, 1);
    EXPECT_GT(g.changeStamp(1), before);
    EXPECT_EQ(g.dataRowCnt(1), 3);
    const char* left[] = {"MH1", "MH3", "MH5", "", "", "", ""};
    for (std::int32_t r = 1; r <= 7; ++r) EXPECT_EQ(g.text(1, 1, r), left[r - 1]) << r;
}

}  // namespace
}  // namespace fluvanta
