// The library editor's grid layout: four sheets, their titles, cell types,
// widths, and which titles wrap.
#include <gtest/gtest.h>

#include "network/library/LibrarySheets.h"
#include "platform/grid/Grid.h"

using namespace fluvanta;

TEST(LibrarySheetsTest, FourSheetsOfFiftyRowsWhateverTheyHeldBefore) {
    Grid g(2);
    g.setMaxRows(1, 400);
    g.setText(1, 1, 300, "old");
    SetupLibraryGrid(g);
    ASSERT_EQ(g.sheetCount(), 4);
    const char* names[] = {"Nodes", "Pipes", "Covers", "Slabs"};
    const int cols[] = {13, 17, 6, 5};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(g.sheetName(s), names[s - 1]);
        EXPECT_EQ(g.maxRows(s), 50) << s;
        EXPECT_EQ(g.maxCols(s), cols[s - 1]) << s;
        EXPECT_EQ(g.colHeaderRows(s), 1);
        EXPECT_DOUBLE_EQ(g.colWidth(s, cols[s - 1]), 2000);  // notes
    }
    EXPECT_DOUBLE_EQ(g.colWidth(1, 1), 2000);
    EXPECT_DOUBLE_EQ(g.colWidth(3, 1), 1500);
    EXPECT_EQ(g.text(1, 1, 300), "");
    EXPECT_FALSE(g.reDraw());  // the caller switches drawing on after filling
}

TEST(LibrarySheetsTest, TitlesCellTypesAndWrapping) {
    Grid g;
    SetupLibraryGrid(g);
    const char* covers[] = {"Name", "Shape", "Length(m)", "Width(m) (blank if circular)", "Depth(m)", "notes"};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(g.text(3, c, grid::kTitleRow), covers[c - 1]);
    EXPECT_EQ(g.cellType(1, 3, 7), CellType::Number);
    EXPECT_EQ(g.decimals(1, 3, 7), 3);
    EXPECT_EQ(g.cellType(1, 8, 50), CellType::CheckBox);
    EXPECT_EQ(g.hAlign(1, 8, 50), HAlign::Centre);
    EXPECT_EQ(g.cellType(1, 9, 1), CellType::ComboBox);
    EXPECT_EQ(g.cellType(2, 9, 1), CellType::ComboBox);   // Line Style
    EXPECT_EQ(g.cellType(3, 2, 1), CellType::ComboBox);   // Shape
    EXPECT_EQ(g.cellType(1, 7, 1), CellType::Edit);       // Colour
    // Only the titles marked to wrap do.
    const struct {
        int sheet, col;
        bool wraps;
    } cases[] = {{1, 1, false}, {1, 3, false}, {1, 4, true}, {1, 5, true}, {1, 7, false}, {1, 8, true},
                 {1, 13, false}, {2, 3, true}, {2, 9, false}, {2, 10, true}, {2, 16, true}, {3, 1, false},
                 {3, 2, true}, {4, 4, true}, {4, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(g.format(c.sheet, c.col, grid::kTitleRow).wrap, c.wraps) << c.sheet << "," << c.col;
}

// Rows formatted in a grid with no column formats to fall back on, their
// cells shown-only before: one row of the Nodes sheet, two of the Covers
// sheet, none of the Slabs sheet (the last row before the first). Every cell
// of those rows takes its column's kind; the rows either side, the column
// past the last, the title rows and the other sheets keep what they had.
TEST(LibrarySheetsTest, RowsFormattedTakeEachColumnsKindAndNothingAround) {
    Grid g(4);
    for (int s = 1; s <= 4; ++s) {
        g.setMaxCols(s, 20);
        g.setMaxRows(s, 12);
        g.setCellType(s, CellRange::block(1, 5, 20, 9), CellType::Static);
        g.setCellType(s, CellRange::block(1, grid::kTitleRow, 20, grid::kTitleRow), CellType::Static);
    }
    const CellFormat plain = g.format(1, 1, 1);
    FormatLibraryRow(g, 1, 7);
    FormatLibraryRows(g, 3, 6, 7);
    FormatLibraryRows(g, 4, 7, 6);
    FormatLibraryRow(g, 1, grid::kTitleRow);  // not a data row: nothing
    enum Expect { Edit, Number, Check, Combo };
    const struct {
        int sheet, col;
        Expect kind;
    } cases[] = {
        {1, 1, Edit},    {1, 2, Edit},    {1, 3, Number}, {1, 4, Number}, {1, 5, Number}, {1, 6, Edit},
        {1, 7, Edit},    {1, 8, Check},   {1, 9, Combo},  {1, 10, Number}, {1, 11, Number}, {1, 12, Number},
        {1, 13, Edit},   {3, 1, Edit},    {3, 2, Combo},  {3, 3, Number}, {3, 4, Number}, {3, 5, Number},
        {3, 6, Edit},
    };
    for (const auto& c : cases) {
        const int first = c.sheet == 1 ? 7 : 6, last = 7;
        for (int row = first; row <= last; ++row) {
            SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << " column " << c.col << " row " << row);
            const CellFormat f = g.format(c.sheet, c.col, row);
            switch (c.kind) {
                case Edit:
                    EXPECT_EQ(f.type, CellType::Edit);
                    EXPECT_EQ(f.decimals, plain.decimals);
                    EXPECT_EQ(f.hAlign, plain.hAlign);
                    break;
                case Number:
                    EXPECT_EQ(f.type, CellType::Number);
                    EXPECT_EQ(f.decimals, 3);
                    EXPECT_EQ(f.hAlign, plain.hAlign);
                    break;
                case Check:
                    EXPECT_EQ(f.type, CellType::CheckBox);
                    EXPECT_EQ(f.hAlign, HAlign::Centre);
                    EXPECT_EQ(f.decimals, plain.decimals);
                    break;
                case Combo:
                    EXPECT_EQ(f.type, CellType::ComboBox);
                    EXPECT_EQ(f.comboList, c.sheet == 1 ? FeatureList() : ShapeList());
                    break;
            }
        }
        SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << " column " << c.col);
        for (int row : {first - 1, last + 1}) {
            EXPECT_EQ(g.cellType(c.sheet, c.col, row), CellType::Static) << "row " << row;
            EXPECT_EQ(g.decimals(c.sheet, c.col, row), plain.decimals) << "row " << row;
        }
        EXPECT_EQ(g.cellType(c.sheet, c.col, grid::kTitleRow), CellType::Static);
    }
    for (int s : {1, 3}) {
        const int past = s == 1 ? 14 : 7;
        EXPECT_EQ(g.cellType(s, past, 7), CellType::Static) << s;
        EXPECT_EQ(g.decimals(s, past, 7), plain.decimals) << s;
    }
    for (int s : {2, 4}) EXPECT_EQ(g.cellType(s, 3, 7), CellType::Static) << s;
}

// Every fixed column's title, as the library files and the editor show
// them, from the function and on the grid's title row alike; nothing for a
// column or a sheet that is not there.
TEST(LibrarySheetsTest, EveryFixedColumnHasItsTitle) {
    const std::vector<std::vector<std::string>> titles = {
        {"Name", "Class", "Length(m)", "Width(m) (blank if circular)", "Wall Width(m)", "CAD Layer", "Colour",
         "Measure To Center", "Feature", "First Ring dimension(m)", "Base dimension(m)", "Base Depth(m)", "notes"},
        {"Name", "Class", "Internal Diameter(m)", "Wall Width(m)", "Shallow Trench Width(m)", "Deep Trench Width(m)",
         "CAD Layer", "Colour", "Line Style", "Bedding", "Bed Depth (below pipe)(m)", "Side Fill",
         "Side Fill Depth(m)", "Selected Fill", "Selected Fill Depth(m)", "Roughness Coefficient (k,mm)", "notes"},
        {"Name", "Shape", "Length(m)", "Width(m) (blank if circular)", "Depth(m)", "notes"},
        {"Name", "Node Length(m)", "Node Width(m)", "Slab Depth(m)", "notes"},
    };
    const char* names[] = {"Nodes", "Pipes", "Covers", "Slabs"};
    Grid g;
    SetupLibraryGrid(g);
    for (int s = 1; s <= 4; ++s) {
        const auto& t = titles[static_cast<std::size_t>(s - 1)];
        ASSERT_EQ(LibraryFixedColumns(s), static_cast<int>(t.size())) << s;
        EXPECT_EQ(LibrarySheetName(s), names[s - 1]);
        for (int c = 1; c <= LibraryFixedColumns(s); ++c) {
            EXPECT_EQ(LibraryColumnTitle(s, c), t[static_cast<std::size_t>(c - 1)]) << s << "," << c;
            EXPECT_EQ(g.text(s, c, grid::kTitleRow), t[static_cast<std::size_t>(c - 1)]) << s << "," << c;
        }
        EXPECT_EQ(LibraryColumnTitle(s, 0), "") << s;
        EXPECT_EQ(LibraryColumnTitle(s, LibraryFixedColumns(s) + 1), "") << s;
    }
    // The colour and combo columns of each sheet.
    EXPECT_TRUE(IsLibraryColourColumn(kSheetNodes, 7));
    EXPECT_TRUE(IsLibraryColourColumn(kSheetPipes, 8));
    EXPECT_FALSE(IsLibraryColourColumn(kSheetNodes, 8));
    EXPECT_FALSE(IsLibraryColourColumn(kSheetPipes, 7));
    EXPECT_FALSE(IsLibraryColourColumn(kSheetCovers, 7));
    const int combos[] = {9, 9, 2, 0};
    const std::string* lists[] = {&FeatureList(), &LineStyleList(), &ShapeList(), nullptr};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(LibraryComboColumn(s), combos[s - 1]) << s;
        EXPECT_EQ(LibraryComboList(s), lists[s - 1] ? *lists[s - 1] : std::string()) << s;
    }
    // No sheet 0 or 5.
    for (int s : {0, 5}) {
        EXPECT_EQ(LibraryFixedColumns(s), 0) << s;
        EXPECT_EQ(LibrarySheetName(s), "") << s;
        EXPECT_EQ(LibraryColumnTitle(s, 1), "") << s;
        EXPECT_EQ(LibraryComboColumn(s), 0) << s;
        EXPECT_EQ(LibraryComboList(s), "") << s;
    }
}

// A cleared library: every sheet, Slabs too, has lost all its texts, row 1
// included, and the Pipes sheet its extra columns; each sheet shows 10 empty
// rows with its fixed columns, and the Nodes sheet is shown and addressed.
TEST(LibrarySheetsTest, ClearingLeavesTenEmptyRowsOnEverySheet) {
    Grid g;
    PrepareLibrarySheets(g);
    g.setMaxCols(kSheetPipes, 19);
    g.setText(kSheetPipes, 18, grid::kTitleRow, "Supplier");
    for (int s = 1; s <= 4; ++s)
        for (std::int32_t row : {1, 2, 40}) g.setText(s, 1, row, "DEF" + std::to_string(s) + "_" + std::to_string(row));
    g.setText(kSheetPipes, 18, 1, "Acme");
    g.setColWidth(kSheetPipes, 18, 3000);
    g.setActiveSheet(kSheetSlabs);
    ClearLibrarySheets(g);
    const int cols[] = {13, 17, 6, 5};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(g.maxRows(s), 10) << s;
        EXPECT_EQ(g.maxCols(s), cols[s - 1]) << s;
        EXPECT_EQ(LibraryLastDataRow(g, s), 0) << s;
        for (std::int32_t row : {1, 2}) EXPECT_EQ(g.text(s, 1, row), "") << s << "," << row;
        EXPECT_EQ(g.text(s, 1, grid::kTitleRow), "Name") << s;
    }
    EXPECT_EQ(g.text(kSheetPipes, 18, grid::kTitleRow), "");
    // Every row left, the first as much as the last, offers its combo list.
    const struct {
        int sheet, col;
        const std::string* list;
    } combos[] = {{kSheetNodes, colMhFeature, &FeatureList()},
                  {kSheetPipes, colPipeLineStyle, &LineStyleList()},
                  {kSheetCovers, colCoverShape, &ShapeList()}};
    for (const auto& c : combos)
        for (std::int32_t row : {1, 10}) EXPECT_EQ(g.comboList(c.sheet, c.col, row), *c.list) << c.sheet << "," << row;
    // An extra pipe column of the library cleared away leaves no width
    // behind for the next library's: a column 18 comes back at the grid's
    // default width.
    const double defaultWidth = Grid().colWidth(1, 1);
    g.setMaxCols(kSheetPipes, 18);
    EXPECT_DOUBLE_EQ(g.colWidth(kSheetPipes, 18), defaultWidth);
    EXPECT_EQ(g.text(kSheetPipes, 18, 1), "");
    EXPECT_TRUE(g.reDraw());  // the cleared sheets are drawn again
    EXPECT_EQ(g.activeSheet(), kSheetNodes);
    EXPECT_EQ(g.pointers().sheet, kSheetNodes);
}

// The combo lists of some rows of one sheet: only that sheet's combo column
// on those rows takes its list; the rows either side and the other sheets
// keep what they had.
TEST(LibrarySheetsTest, ComboListsOfSomeRowsOfOneSheet) {
    struct Case {
        int sheet, col;
        const std::string* list;
    } cases[] = {{kSheetNodes, colMhFeature, &FeatureList()},
                 {kSheetPipes, colPipeLineStyle, &LineStyleList()},
                 {kSheetCovers, colCoverShape, &ShapeList()}};
    for (const Case& c : cases) {
        Grid g(4);
        for (int s = 1; s <= 4; ++s) {
            g.setMaxCols(s, 17);
            g.setMaxRows(s, 10);
        }
        g.pointers().sheet = kSheetSlabs;
        SetComboLists(g, 2, 3, c.sheet);
        for (const Case& other : cases)
            for (std::int32_t row = 1; row <= 4; ++row) {
                const bool set = other.sheet == c.sheet && row >= 2 && row <= 3;
                EXPECT_EQ(g.comboList(other.sheet, other.col, row), set ? *other.list : std::string())
                    << "asked " << c.sheet << ", sheet " << other.sheet << " row " << row;
            }
        EXPECT_EQ(g.pointers().sheet, kSheetSlabs);
    }
}

// A new row's defaults on a grid that has no column types to fall back on:
// the prompt in its combo cell with the sheet's list, a black colour cell
// reading 1 (Nodes, Pipes) and the centred check box (Nodes); a Slabs row
// stays empty.
TEST(LibrarySheetsTest, ANewRowsDefaultsStandOnTheirOwn) {
    Grid g(4);
    for (int s = 1; s <= 4; ++s) {
        g.setMaxCols(s, 17);
        g.setMaxRows(s, 10);
    }
    for (int s = 1; s <= 4; ++s) InitNewRow(g, s, 4);
    EXPECT_EQ(g.cellType(kSheetNodes, colMhMeasureToCenter, 4), CellType::CheckBox);
    EXPECT_EQ(g.hAlign(kSheetNodes, colMhMeasureToCenter, 4), HAlign::Centre);
    const struct {
        int sheet, combo;
        const std::string* list;
        int colour;
    } rows[] = {{kSheetNodes, colMhFeature, &FeatureList(), colMhColour},
                {kSheetPipes, colPipeLineStyle, &LineStyleList(), colPipeColour},
                {kSheetCovers, colCoverShape, &ShapeList(), 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(g.cellType(r.sheet, r.combo, 4), CellType::ComboBox) << r.sheet;
        EXPECT_EQ(g.comboList(r.sheet, r.combo, 4), *r.list) << r.sheet;
        EXPECT_EQ(g.text(r.sheet, r.combo, 4), "select...") << r.sheet;
        EXPECT_EQ(g.comboList(r.sheet, r.combo, 3), "") << r.sheet;
        if (r.colour > 0) {
            EXPECT_EQ(g.text(r.sheet, r.colour, 4), "1") << r.sheet;
            EXPECT_EQ(g.backColor(r.sheet, r.colour, 4), kStoredBlack) << r.sheet;
            EXPECT_EQ(g.foreColor(r.sheet, r.colour, 4), kStoredBlack) << r.sheet;
        }
    }
    EXPECT_EQ(LibraryLastDataRow(g, kSheetSlabs), 0);
    // Setting lists switches the grid's drawing back on.
    g.setReDraw(false);
    SetComboLists(g, 1, 2, kSheetCovers);
    EXPECT_TRUE(g.reDraw());
}
