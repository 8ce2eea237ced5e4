#include "network/worksheets/GridSetup.h"

#include <gtest/gtest.h>

#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/runtime/RuntimeError.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;

class GridSetupTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;

    void writeTemplate(int sheet, const std::string& value) {
        ASSERT_TRUE(WritePrivateProfileString(TemplateSectionName(sheet).c_str(), "0", value.c_str(), st.ini));
    }
};

TEST_F(GridSetupTest, DefaultTemplatesAreWrittenAndGiveTheTabledLayout) {
    Grid& g = st.layOut(5);
    // All four sections written with key "0" and the default values.
    const std::string defaults[] = {DefaultNodeTitles(), DefaultPipeTitles(), DefaultBuilderTitles(),
                                    DefaultBuildPipeTitles()};
    for (int s = 1; s <= 4; ++s) {
        auto raw = IniFile(st.ini).document().rawValue(TemplateSectionName(s), "0");
        ASSERT_TRUE(raw.has_value()) << s;
        EXPECT_EQ(*raw, defaults[s - 1]);
    }
    EXPECT_EQ(TemplateSectionName(1), "1.85NODE TEMPLATES ");
    EXPECT_EQ(TemplateSectionName(4), "1.85BUILDPIPE TEMPLATES ");
    EXPECT_EQ(TemplateSectionName(0), "");
    EXPECT_EQ(TemplateSectionName(5), "");

    EXPECT_EQ(g.sheetCount(), 4);
    const char* names[] = {"Nodes", "Pipes", "Node Components", "Pipe Components"};
    const std::int32_t cols[] = {12, 15, 29, 10};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(g.sheetName(s), names[s - 1]);
        EXPECT_EQ(g.maxCols(s), cols[s - 1]);
        EXPECT_EQ(g.maxRows(s), 5);
        EXPECT_EQ(g.colHeaderRows(s), s == 1 ? 1 : 2);
    }
    // Headers shown; typing replaces a cell's text; the arrow keys leave the cell.
    for (int s = 1; s <= 4; ++s) {
        EXPECT_TRUE(g.colHeadersShown(s)) << s;
        EXPECT_TRUE(g.rowHeadersShown(s)) << s;
    }
    EXPECT_TRUE(g.editModeReplace());
    EXPECT_TRUE(g.arrowsExitEditMode());
    EXPECT_EQ(g.activeSheet(), 1);
    EXPECT_EQ(g.pointers().sheet, 1);
    EXPECT_FALSE(gGridLoading);

    // Hidden columns.
    EXPECT_TRUE(g.colHidden(3, gColNodeCompRingLayout));
    EXPECT_TRUE(g.colHidden(4, gColPipeCompGuidRef));
    EXPECT_TRUE(g.colHidden(2, gColPipeJNode));
    EXPECT_TRUE(g.colHidden(2, gColPipeGuid));
    EXPECT_TRUE(g.colHidden(2, gColPipeConnectsTo));
    EXPECT_FALSE(g.colHidden(2, gColPipeType));
    EXPECT_FALSE(g.colHidden(4, gColsPipeCompOthers.front()));

    // Globals at the default positions.
    EXPECT_EQ(gColNodeId, 1);
    EXPECT_EQ(gColNodeType, 7);
    EXPECT_EQ(gColNodeReduceSlab, 12);
    EXPECT_EQ(gColPipeDownId, 1);
    EXPECT_EQ(gColPipeDownOutlet, 2);
    EXPECT_EQ(gColPipeDownInlet, 3);
    EXPECT_EQ(gColPipeDownOffset, 4);
    EXPECT_EQ(gColPipeUpId, 5);
    EXPECT_EQ(gColPipeUpOutlet, 6);
    EXPECT_EQ(gColPipeUpOffset, 7);
    EXPECT_EQ(gColPipeJunctionSio, 13);
    EXPECT_EQ(gColPipeConnectsTo, 15);
    EXPECT_EQ(gColNodeCompCover, 5);
    EXPECT_EQ(gColNodeCompFirstRingAdjust, 9);
    EXPECT_EQ(gColsNodeCompChamberRings, (ColumnList{10, 11, 12, 13, 14}));
    EXPECT_EQ(gColsNodeCompLandings, (ColumnList{15, 16}));
    EXPECT_EQ(gColNodeCompTaperDepth, 17);
    EXPECT_EQ(gColsNodeCompShaftRings, (ColumnList{18, 19, 20, 21, 22}));
    EXPECT_EQ(gColNodeCompSlabDepth, 23);
    EXPECT_EQ(gColsNodeCompOthers, (ColumnList{24, 25}));
    EXPECT_EQ(gColNodeCompMakeUp, 26);
    EXPECT_EQ(gColNodeCompCoverDepth, 27);
    EXPECT_EQ(gColNodeCompRingLayout, 28);
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{29}));
    EXPECT_EQ(gColPipeCompDownUp, 1);
    EXPECT_EQ(gColPipeCompGuidRef, 2);
    EXPECT_EQ(gColPipeCompType, 3);
    EXPECT_EQ(gColsPipeCompItems, (ColumnList{4, 5, 6, 7, 8}));
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 3, 0, 3, 3}));
    EXPECT_EQ(gColPipeCompMakeUp, 9);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{10}));

    // Titles, captions and spans.
    EXPECT_EQ(g.text(2, 1, kHeaderRow1), "Down Node");
    EXPECT_EQ(g.cellSpan(2, 1, kHeaderRow1)->cols, 4);
    EXPECT_EQ(g.text(2, 5, kHeaderRow1), "Up Node");
    EXPECT_EQ(g.cellSpan(2, 5, kHeaderRow1)->cols, 3);
    EXPECT_EQ(g.text(2, 10, kHeaderRow2), "Gradient 1:n");
    EXPECT_EQ(g.text(3, 1, kHeaderRow1), "ID");
    EXPECT_EQ(g.cellSpan(3, 1, kHeaderRow1)->rows, 2);
    EXPECT_EQ(g.text(3, 5, kHeaderRow1), "Distance from Invert");
    EXPECT_EQ(g.cellSpan(3, 5, kHeaderRow1)->cols, 3);
    EXPECT_EQ(g.text(3, 5, kHeaderRow2), "Cover");
    EXPECT_EQ(g.text(3, 10, kHeaderRow1), "Rings in Chamber");
    EXPECT_EQ(g.cellSpan(3, 12, kHeaderRow1)->col, 10);
    EXPECT_EQ(g.text(3, 25, kHeaderRow2), "Brick Depth");
    EXPECT_EQ(g.text(3, 29, kHeaderRow1), "Custom");
    EXPECT_EQ(g.text(3, 29, kHeaderRow2), "...");
    EXPECT_EQ(g.text(4, 4, kHeaderRow1), "Down Node to Up Node");
    EXPECT_EQ(g.cellSpan(4, 4, kHeaderRow1)->cols, 5);
    EXPECT_EQ(g.text(4, 6, kHeaderRow2), "2.5");
    EXPECT_EQ(g.text(4, 10, kHeaderRow1), "Others");

    // Widths.
    EXPECT_EQ(g.colWidth(1, 3), 1000);
    EXPECT_EQ(g.colWidth(3, gColNodeCompExcavation), 850);
    EXPECT_EQ(g.colWidth(3, 12), 600);
    EXPECT_EQ(g.colWidth(3, 29), 1000);
    EXPECT_EQ(g.colWidth(4, 1), 1500);
    EXPECT_EQ(g.colWidth(4, 9), 700);
    EXPECT_EQ(g.colWidth(4, 10), 1000);
    EXPECT_EQ(g.format(1, 1, 1).fontName, "Arial");
}

// Columns known by their header texts alone, as a grid holds them without
// the set-up's spans and item tags: a title in the first header row only is
// the column's title; an item without its number of decimals takes 0 when
// its title is a length, 3 when it is a name.
TEST_F(GridSetupTest, ColumnsKnownByTheirHeaderTextsAlone) {
    Grid g(4);
    for (int s : {kNodeCompSheet, kPipeCompSheet}) {
        g.setColHeaderRows(s, 2);
        g.setMaxCols(s, 2);
    }
    g.setText(kNodeCompSheet, 1, kHeaderRow1, "ID");
    g.setText(kNodeCompSheet, 2, kHeaderRow1, "Type");
    for (std::int32_t c : {1, 2}) g.setText(kPipeCompSheet, c, kHeaderRow1, "Down Node to Up Node");
    g.setText(kPipeCompSheet, 1, kHeaderRow2, "Stub");
    g.setText(kPipeCompSheet, 2, kHeaderRow2, "2.5");
    gColNodeCompMakeUp = gColNodeCompRingLayout = 14;  // as a full sheet laid out before left them
    RecomputeWorksheetColumns(g);
    EXPECT_EQ(gColNodeCompId, 1);
    EXPECT_EQ(gColNodeCompType, 2);
    // Titles the sheet lacks have no column (never column 1, the IDs).
    EXPECT_EQ(gColNodeCompMakeUp, 0);
    EXPECT_EQ(gColNodeCompRingLayout, 0);
    EXPECT_EQ(gColNodeCompCoverDepth, 0);
    EXPECT_EQ(gColsPipeCompItems, (ColumnList{1, 2}));
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 0}));
    // A grid of three sheets still has its Node Components columns, and no
    // Pipe Components columns at all.
    g.setSheetCount(3);
    RecomputeWorksheetColumns(g);
    EXPECT_EQ(gColNodeCompId, 1);
    EXPECT_EQ(gColNodeCompType, 2);
    EXPECT_TRUE(gColsPipeCompItems.empty());
    EXPECT_TRUE(gPipeCompItemCodes.empty());
    ResetWorksheetColumns();
    EXPECT_EQ(gColNodeCompId, 0);
    EXPECT_EQ(gColNodeCompType, 0);
}

TEST_F(GridSetupTest, TemplatesFromTheSettingsFileAreUsedAsWritten) {
    // Case-insensitive titles keep their own text; "offset" and "SIO" are accepted;
    // the Nodes columns follow the template's order.
    writeTemplate(1, "\"Easting\",\"id\",\"Northing\",\"Foo\",\"Type\"");
    writeTemplate(2, "\"ID\",\"Outlet Level\",\"Inlet Level\",\"offset\",\"ID\",\"Outlet Level\",\"OFFSET\","
                     "\"Type\",\"Radius\",\"Gradient 1:n\",\"Length\",\"J Node\",\"SIO\",\"GUID\",\"Connects To\"");
    writeTemplate(4, "\"Down~Up;-1\",\"Guid Ref;-1\",\"Type;-1\",\"Stub;2,2.5;0\",\"Length;-1\",\"Notes;-1\"");
    Grid& g = st.layOut(3);
    EXPECT_EQ(gColNodeEasting, 1);
    EXPECT_EQ(gColNodeId, 2);
    EXPECT_EQ(g.text(1, 2, kHeaderRow1), "id");
    EXPECT_EQ(gColNodeNorthing, 3);
    EXPECT_EQ(g.text(1, 4, kHeaderRow1), "");  // an unknown entry keeps its position, untitled
    EXPECT_EQ(gColNodeType, 5);
    EXPECT_EQ(gColNodeDepth, 0);  // not in the template
    EXPECT_EQ(gColPipeDownOffset, 4);
    EXPECT_EQ(gColPipeUpOffset, 7);
    EXPECT_EQ(gColPipeJunctionSio, 13);
    EXPECT_EQ(g.text(2, 1, kHeaderRow1), "Down Node");
    // "Length;-1" of an old template is the Make Up column.
    EXPECT_EQ(gColPipeCompMakeUp, 6);
    EXPECT_EQ(g.text(4, 6, kHeaderRow1), "Make Up");
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{2, 0}));
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{7}));
    EXPECT_EQ(g.text(4, 7, kHeaderRow2), "Notes");
    // Item decimals reach the row formats.
    EXPECT_EQ(g.decimals(4, 4, 1), 2);
    EXPECT_EQ(g.decimals(4, 5, 1), 0);
}

// Three manholes typed under the headings of a reordered Nodes template, their
// cover levels falling downstream, read back under the same headings after
// every row is formatted: no value moves to another column or is lost, and
// each column gets the format of its title, not of its old position.
TEST_F(GridSetupTest, ManholesTypedUnderAReorderedNodesTemplateKeepTheirColumns) {
    writeTemplate(1, "\"ID\",\"Cover Level\",\"Invert Level\",\"Depth\",\"Easting\",\"Northing\","
                     "\"Rotation\",\"Type\"");
    Grid& g = st.layOut(3);
    auto colTitled = [&](std::string_view title) {
        for (std::int32_t c = 1; c <= g.maxCols(kNodesSheet); ++c)
            if (g.text(kNodesSheet, c, kHeaderRow1) == title) return c;
        return std::int32_t{0};
    };
    struct Manhole {
        const char *id, *cover, *invert, *depth, *east, *north;
    };
    const Manhole mh[] = {
        {"MH1", "10.500", "9.000", "1.500", "512300.000", "178400.000"},
        {"MH2", "10.350", "8.900", "1.450", "512325.000", "178400.000"},
        {"MH3", "10.200", "8.800", "1.400", "512350.000", "178400.000"},
    };
    for (std::int32_t r = 1; r <= 3; ++r) {
        const Manhole& m = mh[r - 1];
        g.setText(kNodesSheet, colTitled("ID"), r, m.id);
        g.setText(kNodesSheet, colTitled("Cover Level"), r, m.cover);
        g.setText(kNodesSheet, colTitled("Invert Level"), r, m.invert);
        g.setText(kNodesSheet, colTitled("Depth"), r, m.depth);
        g.setText(kNodesSheet, colTitled("Easting"), r, m.east);
        g.setText(kNodesSheet, colTitled("Northing"), r, m.north);
        g.setText(kNodesSheet, colTitled("Type"), r, "MH1200");
    }
    for (std::int32_t r = 1; r <= 3; ++r) FormatSheetRow(g, kNodesSheet, r);
    EXPECT_EQ(gColNodeCoverLevel, 2);
    EXPECT_EQ(gColNodeEasting, 5);
    EXPECT_EQ(gColNodeRotation, 7);
    EXPECT_EQ(gColNodeCoverAngle, 0);
    for (std::int32_t r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const Manhole& m = mh[r - 1];
        EXPECT_EQ(g.text(kNodesSheet, gColNodeId, r), m.id);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeCoverLevel, r), m.cover);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeInvertLevel, r), m.invert);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeDepth, r), m.depth);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeEasting, r), m.east);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeNorthing, r), m.north);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeType, r), "MH1200");
        EXPECT_EQ(g.text(kNodesSheet, gColNodeRotation, r), "");
        // The levels are typed text, right-aligned; the angle is masked.
        EXPECT_EQ(g.cellType(kNodesSheet, gColNodeCoverLevel, r), CellType::Edit);
        EXPECT_EQ(g.hAlign(kNodesSheet, gColNodeCoverLevel, r), HAlign::Right);
        EXPECT_EQ(g.cellType(kNodesSheet, gColNodeRotation, r), CellType::Masked);
        EXPECT_EQ(g.cellType(kNodesSheet, gColNodeType, r), CellType::Edit);
    }
    // The cover levels fall downstream by 0.150 from manhole to manhole.
    EXPECT_NEAR(g.value(kNodesSheet, gColNodeCoverLevel, 1) - g.value(kNodesSheet, gColNodeCoverLevel, 2), 0.150, 1e-9);
    EXPECT_NEAR(g.value(kNodesSheet, gColNodeCoverLevel, 2) - g.value(kNodesSheet, gColNodeCoverLevel, 3), 0.150, 1e-9);
}

TEST_F(GridSetupTest, SetupTwiceFollowsAChangedPipesTemplate) {
    Grid& g = st.layOut(2);
    const std::int32_t down = gColPipeDownId, up = gColPipeUpId;
    // What the last network left: widths the user dragged, an orange mark.
    for (int s : {kNodesSheet, kPipesSheet}) g.setColWidth(s, 1, 2000);
    g.setColWidth(kPipeCompSheet, gColsPipeCompOthers.front(), 2000);
    g.setBackColor(kNodesSheet, CellRange::cell(gColNodeId, 2), kCellOrange);
    SetupGrids(g, st.ini, 2);
    EXPECT_EQ(gColPipeDownId, down);
    EXPECT_EQ(gColPipeUpId, up);
    for (int s : {kNodesSheet, kPipesSheet}) EXPECT_EQ(g.colWidth(s, 1), 1000) << s;
    EXPECT_EQ(g.colWidth(kPipeCompSheet, gColsPipeCompOthers.front()), 1000);
    EXPECT_EQ(g.backColor(kNodesSheet, gColNodeId, 2), kCellWhite);
    SetupPipeSheet(g, st.ini,
                   "\"Type\",\"ID\",\"Outlet Level\",\"Inlet Level\",\"Hz Offset\",\"ID\",\"Outlet Level\","
                   "\"Hz Offset\",\"Radius\"",
                   2);
    EXPECT_EQ(gColPipeType, 1);
    EXPECT_EQ(gColPipeDownId, 2);
    EXPECT_EQ(gColPipeUpId, 6);
    EXPECT_EQ(gColPipeGuid, 0);  // no stale title survives the new layout
    EXPECT_EQ(g.text(2, 1, kHeaderRow1), "Down Node");
    EXPECT_EQ(g.text(2, 5, kHeaderRow1), "Up Node");
    EXPECT_EQ(g.pointers().sheet, 2);
}

// A layout laid over an earlier one keeps none of its cell kinds, locks or
// hidden columns: the Nodes ID laid where Rotation (an angle mask) stood is
// plain text again; the Pipes' down ID laid where the down Outlet Level (a
// locked column) stood is editable, and a column where a hidden title stood
// (Connects To in column 15, GUID in column 1) is shown once it holds none.
TEST_F(GridSetupTest, ALayoutKeepsNoCellKindLockOrHiddenColumnOfTheOneBefore) {
    Grid& g = st.layOut(2);
    SetupNodeSheet(g, st.ini, "\"Rotation\",\"ID\"", 2);
    ASSERT_EQ(g.cellType(kNodesSheet, 1, 1), CellType::Masked);
    SetupNodeSheet(g, st.ini, DefaultNodeTitles(), 2);
    EXPECT_EQ(gColNodeId, 1);
    for (std::int32_t row : {1, 2}) EXPECT_EQ(g.cellType(kNodesSheet, 1, row), CellType::Edit) << row;
    ASSERT_TRUE(g.locked(kPipesSheet, 2, 1));
    ASSERT_TRUE(g.colHidden(kPipesSheet, 15));
    SetupPipeSheet(g, st.ini,
                   "\"Type\",\"ID\",\"Outlet Level\",\"Inlet Level\",\"Hz Offset\",\"ID\",\"Outlet Level\","
                   "\"Hz Offset\",\"Radius\"",
                   2);
    ASSERT_EQ(gColPipeDownId, 2);
    for (std::int32_t row : {1, 2}) EXPECT_FALSE(g.locked(kPipesSheet, 2, row)) << row;
    EXPECT_TRUE(g.locked(kPipesSheet, 3, 1));
    for (std::int32_t col = 1; col <= 15; ++col) EXPECT_FALSE(g.colHidden(kPipesSheet, col)) << col;
    // The first column too: hidden under a GUID, shown under a title the
    // layout does not know.
    SetupPipeSheet(g, st.ini, "\"GUID\",\"ID\"", 2);
    ASSERT_TRUE(g.colHidden(kPipesSheet, 1));
    SetupPipeSheet(g, st.ini, "\"Notes\",\"ID\"", 2);
    EXPECT_FALSE(g.colHidden(kPipesSheet, 1));
}

TEST_F(GridSetupTest, NodeComponentGroupLists) {
    Grid& g = st.layOut(1);
    // An empty part in a list is dropped; a sixth list is ignored.
    std::string t = DefaultBuilderTitles();
    t.replace(t.find("Joints;Brick Depth"), 18, "Joints;;Brick Depth");
    SetupBuilderSheet(g, st.ini, t + ",\"9;8\"", 1);
    EXPECT_EQ(gColsNodeCompOthers, (ColumnList{24, 25}));
    EXPECT_EQ(g.maxCols(3), 29);
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{29}));
}

TEST_F(GridSetupTest, BadComponentTemplatesStopTheSetupWithAnError) {
    writeTemplate(4, "\"Down~Up;-1\",\"Guid Ref;-1\",\"Type;-1\",\"Stub\",\"Make Up;-1\",\"...;-1\"");
    try {
        st.layOut(1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    EXPECT_FALSE(gGridLoading);

    Grid& g = WorksheetGrid();
    // A Node Components template without a Custom list.
    std::string t = DefaultBuilderTitles();
    t.erase(t.rfind(",\"...\""));
    try {
        SetupBuilderSheet(g, st.ini, t, 1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        EXPECT_NE(e.description().find("Custom"), std::string::npos);
    }
}

TEST_F(GridSetupTest, EveryRowIsFormattedAndLocksCoverTheSheet) {
    Grid& g = st.layOut(4);
    for (std::int32_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.cellType(1, gColNodeRotation, r), CellType::Masked);
        EXPECT_EQ(g.format(1, gColNodeRotation, r).mask, kAngleMask);
        EXPECT_EQ(g.cellType(2, gColPipeGradient, r), CellType::Static);
        EXPECT_EQ(g.hAlign(2, gColPipeGradient, r), HAlign::Centre);
        EXPECT_EQ(g.cellType(3, gColNodeCompFirstRingAdjust, r), CellType::Number);
        EXPECT_EQ(g.decimals(3, gColNodeCompFirstRingAdjust, r), 3);
        EXPECT_EQ(g.decimals(4, 6, r), 0);
        EXPECT_EQ(g.decimals(4, 4, r), 3);
    }
    EXPECT_FALSE(g.editable(2, gColPipeLength, 1));
    EXPECT_TRUE(g.editable(2, gColPipeType, 1));
    EXPECT_EQ(g.shownBackColor(2, gColPipeGuid, 3), gCellShadeColour);
}


// The worksheet grid starts with empty sheets, which the set-up sizes; the
// layout it gives is the one a grid of the default 500 by 500 sheets gets,
// cell by cell: texts, formats, kinds, locks, lists, widths, heights,
// hidden columns, spans and the rows that count as holding data.
TEST_F(GridSetupTest, AnEmptyStartGivesTheLayoutOfADefaultSizedGrid) {
    Grid& fresh = st.layOut(75);
    Grid sized(4);
    ASSERT_EQ(sized.maxRows(1), grid::kDefaultMaxRows);
    SetupGrids(sized, st.ini, 75);
    ASSERT_EQ(fresh.sheetCount(), sized.sheetCount());
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(fresh.sheetName(s), sized.sheetName(s));
        ASSERT_EQ(fresh.maxRows(s), 75);
        ASSERT_EQ(fresh.maxCols(s), sized.maxCols(s));
        EXPECT_EQ(fresh.colHeaderRows(s), sized.colHeaderRows(s));
        EXPECT_EQ(fresh.colsFrozen(s), sized.colsFrozen(s));
        EXPECT_EQ(fresh.rowsFrozen(s), sized.rowsFrozen(s));
        EXPECT_EQ(fresh.protect(s), sized.protect(s));
        EXPECT_EQ(fresh.spans(s), sized.spans(s));
        EXPECT_EQ(fresh.dataRowCnt(s), 0);
        EXPECT_EQ(sized.dataRowCnt(s), 0);
        for (std::int32_t c = 0; c <= fresh.maxCols(s); ++c) {
            EXPECT_EQ(fresh.colWidth(s, c), sized.colWidth(s, c)) << c;
            EXPECT_EQ(fresh.colHidden(s, c), sized.colHidden(s, c)) << c;
            for (std::int32_t r = kHeaderRow1; r <= 75; ++r) {
                EXPECT_EQ(fresh.text(s, c, r), sized.text(s, c, r)) << c << "," << r;
                EXPECT_TRUE(fresh.format(s, c, r) == sized.format(s, c, r)) << c << "," << r;
                EXPECT_EQ(fresh.cellType(s, c, r), sized.cellType(s, c, r)) << c << "," << r;
                EXPECT_EQ(fresh.locked(s, c, r), sized.locked(s, c, r)) << c << "," << r;
                EXPECT_EQ(fresh.comboList(s, c, r), sized.comboList(s, c, r)) << c << "," << r;
            }
        }
        for (std::int32_t r = kHeaderRow1; r <= 75; ++r) EXPECT_EQ(fresh.rowHeight(s, r), sized.rowHeight(s, r)) << r;
        // A node typed on the last row counts both sheets down to it.
        fresh.setText(s, 1, 75, "MH75");
        sized.setText(s, 1, 75, "MH75");
        EXPECT_EQ(fresh.dataRowCnt(s), 75);
        EXPECT_EQ(sized.dataRowCnt(s), 75);
    }
}

}  // namespace
}  // namespace fluvanta
