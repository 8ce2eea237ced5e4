// The component sheets laid out afresh for a file's titles: where each group
// lands, how its header reads, how wide and whether shown each column is, and
// that every cell is left for the user to work in.
#include <gtest/gtest.h>

#include "NetworkFileTestSupport.h"
#include "network/file/ComponentLayouts.h"
#include "network/file/NetworkFileText.h"

namespace fluvanta::test {
namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;
using Cols = std::vector<std::int32_t>;

// One column as the user sees its header: both header rows (`title` null for
// a column whose top cell spans both), the span that starts at its top
// header cell (columns x rows; 0 x 0 for none), its width and whether it is
// hidden.
struct Column {
    std::int32_t col;
    const char *top, *title;
    std::int32_t spanCols, spanRows;
    double width;
    bool hidden;
};

class ComponentLayouts : public NetworkFileTest {
protected:
    void expectColumns(int sheet, const std::vector<Column>& columns) {
        for (const Column& c : columns) {
            SCOPED_TRACE("column " + std::to_string(c.col));
            EXPECT_EQ(grid().text(sheet, c.col, kHeaderRow1), c.top);
            if (c.title) {
                EXPECT_EQ(grid().text(sheet, c.col, kHeaderRow2), c.title);
            }
            const auto span = grid().cellSpan(sheet, c.col, kHeaderRow1);
            // A span of one cell is no span.
            const bool anchored = span && span->col == c.col && span->cols * span->rows > 1;
            EXPECT_EQ(anchored ? span->cols : 0, c.spanCols);
            EXPECT_EQ(anchored ? span->rows : 0, c.spanRows);
            EXPECT_EQ(grid().colWidth(sheet, c.col), c.width);
            EXPECT_EQ(grid().colHidden(sheet, c.col), c.hidden);
        }
    }
    // Every cell of the first row can be typed into: nothing is left locked.
    void expectNothingLocked(int sheet) {
        for (std::int32_t c = 1; c <= grid().maxCols(sheet); ++c) EXPECT_FALSE(grid().locked(sheet, c, 1)) << c;
    }
};

// Two chamber rings, one landing, three shaft rings, one Others and two
// Custom columns after First Ring Adjust (column 9): 10-11, 12, Taper Depth
// 13, 14-16, Slab Depth 17, 18, Make Up 19, Cover Depth 20, Ring Layout 21,
// 22-23.
TEST_F(ComponentLayouts, NodeComponentGroupsFollowFirstRingAdjust) {
    Grid& g = grid();
    // Rows of the network before: the new layout leaves none of them.
    g.setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g.setText(kNodeCompSheet, gColsNodeCompChamberRings[0], 2, "2");
    ASSERT_EQ(gColNodeCompFirstRingAdjust, 9);

    NodeCompGroupTitles groups;
    groups.chamberRings = {"0.150", "0.250"};
    groups.landings = {"0.200"};
    groups.shaftRings = {"0.500", "0.750", "1.000"};
    groups.others = {"Joints"};
    groups.custom = {"Note", "Ref"};
    LayOutNodeComponents(g, groups);

    EXPECT_EQ(gColsNodeCompChamberRings, (Cols{10, 11}));
    EXPECT_EQ(gColsNodeCompLandings, (Cols{12}));
    EXPECT_EQ(gColNodeCompTaperDepth, 13);
    EXPECT_EQ(gColsNodeCompShaftRings, (Cols{14, 15, 16}));
    EXPECT_EQ(gColNodeCompSlabDepth, 17);
    EXPECT_EQ(gColsNodeCompOthers, (Cols{18}));
    EXPECT_EQ(gColNodeCompMakeUp, 19);
    EXPECT_EQ(gColNodeCompCoverDepth, 20);
    EXPECT_EQ(gColNodeCompRingLayout, 21);
    EXPECT_EQ(gColsNodeCompCustom, (Cols{22, 23}));
    EXPECT_EQ(g.maxCols(kNodeCompSheet), 23);
    EXPECT_EQ(g.maxRows(kNodeCompSheet), 1);
    EXPECT_EQ(g.dataRowCnt(kNodeCompSheet), 0);

    expectColumns(kNodeCompSheet, {
        {1, "ID", nullptr, 1, 2, 1200, false},
        {2, "Type", nullptr, 1, 2, 1200, false},
        {3, "Outlet Dia.", nullptr, 1, 2, 700, false},
        {4, "Base Depth", nullptr, 1, 2, 700, false},
        {5, "Distance from Invert", "Cover", 3, 1, 600, false},
        {6, "", "Excavation", 0, 0, 850, false},
        {7, "", "First ring", 0, 0, 700, false},
        {8, "Base to First Ring", nullptr, 1, 2, 700, false},
        {9, "First Ring Adjust", nullptr, 1, 2, 700, false},
        {10, "Rings in Chamber", "0.150", 2, 1, 500, false},
        {11, "", "0.250", 0, 0, 500, false},
        {12, "Landings", "0.200", 0, 0, 500, false},
        {13, "Taper Depth", nullptr, 1, 2, 600, false},
        {14, "Rings in Shaft", "0.500", 3, 1, 500, false},
        {15, "", "0.750", 0, 0, 500, false},
        {16, "", "1.000", 0, 0, 500, false},
        {17, "Slab Depth", nullptr, 1, 2, 600, false},
        {18, "Others", "Joints", 0, 0, 650, false},
        {19, "Make Up", nullptr, 1, 2, 600, false},
        {20, "Cover Depth", nullptr, 1, 2, 600, false},
        {21, "Ring Layout", nullptr, 1, 2, 1000, true},
        {22, "Custom", "Note", 2, 1, 1000, false},
        {23, "", "Ref", 0, 0, 1000, false},
    });
    expectNothingLocked(kNodeCompSheet);
}

// The cells of the first row a layout leaves, as the user meets them: the
// columns the program works out (the ID and the chamber's own values, Make
// Up, Ring Layout) shown shaded and read only, the depths typed in as numbers
// of three places, the ring, landing and Others counts and the Custom notes
// open to typing on white.
TEST_F(ComponentLayouts, NodeComponentCellsShowWhichAreWorkedOut) {
    NodeCompGroupTitles groups;
    groups.chamberRings = {"0.150", "0.250"};
    groups.landings = {"0.200"};
    groups.shaftRings = {"0.500", "0.750", "1.000"};
    groups.others = {"Joints"};
    groups.custom = {"Note", "Ref"};
    LayOutNodeComponents(grid(), groups);
    struct Case {
        std::int32_t col;
        CellType type;
        HAlign align;
        bool shaded;
        int decimals;  // Number cells; 0 for any other
    } const cases[] = {
        {1, CellType::Static, HAlign::Left, true, 0},     // ID
        {2, CellType::Static, HAlign::Left, true, 0},     // Type
        {3, CellType::Static, HAlign::Right, true, 0},    // Outlet Dia.
        {5, CellType::Static, HAlign::Right, true, 0},    // Cover
        {8, CellType::Static, HAlign::Right, true, 0},    // Base to First Ring
        {9, CellType::Number, HAlign::Right, false, 3},   // First Ring Adjust
        {10, CellType::Edit, HAlign::Right, false, 0},    // a chamber ring
        {12, CellType::Edit, HAlign::Right, false, 0},    // the landing
        {13, CellType::Number, HAlign::Right, false, 3},  // Taper Depth
        {16, CellType::Edit, HAlign::Right, false, 0},    // the last shaft ring
        {17, CellType::Number, HAlign::Right, false, 3},  // Slab Depth
        {18, CellType::Edit, HAlign::Right, false, 0},    // Others
        {19, CellType::Number, HAlign::Right, true, 3},   // Make Up
        {20, CellType::Number, HAlign::Right, false, 3},  // Cover Depth
        {21, CellType::Static, HAlign::Right, true, 0},   // Ring Layout
        {23, CellType::Edit, HAlign::Left, false, 0},     // the last Custom column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        EXPECT_EQ(grid().cellType(kNodeCompSheet, c.col, 1), c.type);
        EXPECT_EQ(grid().hAlign(kNodeCompSheet, c.col, 1), c.align);
        EXPECT_EQ(grid().backColor(kNodeCompSheet, c.col, 1), c.shaded ? gCellShadeColour : kCellWhite);
        if (c.type == CellType::Number) {
            EXPECT_EQ(grid().decimals(kNodeCompSheet, c.col, 1), c.decimals);
        }
    }
}

// Pipe Components after Type (column 3): the items with their decimals, Make
// Up, then the Others, as a file's titles line gives them.
TEST_F(ComponentLayouts, PipeComponentItemsAndOthersFollowType) {
    Grid& g = grid();
    g.setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH1~MH2");
    // Guid Ref is hidden by the layout itself, also when the sheet showed it.
    g.setColHidden(kPipeCompSheet, gColPipeCompGuidRef, false);
    ConvertPipeCompLayout(
        g, netfile::ParseTitles("[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,2.5;0,Rocker,Make Up;-1,Notes;-1,Ref;-1,"));

    EXPECT_EQ(gColsPipeCompItems, (Cols{4, 5, 6}));
    // An item without decimals: none for a number title, 3 for any other.
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 0, 3}));
    EXPECT_EQ(gColPipeCompMakeUp, 7);
    EXPECT_EQ(gColsPipeCompOthers, (Cols{8, 9}));
    EXPECT_EQ(g.maxCols(kPipeCompSheet), 9);
    EXPECT_EQ(g.dataRowCnt(kPipeCompSheet), 0);

    expectColumns(kPipeCompSheet, {
        {1, "Down~Up", nullptr, 1, 2, 1200, false},
        {2, "Guid Ref", nullptr, 1, 2, 1200, true},
        {3, "Type", nullptr, 1, 2, 1200, false},
        {4, "Down Node to Up Node", "Stub", 3, 1, 500, false},
        {5, "", "2.5", 0, 0, 500, false},
        {6, "", "Rocker", 0, 0, 500, false},
        {7, "Make Up", nullptr, 1, 2, 800, false},
        {8, "Others", "Notes", 2, 1, 1000, false},
        {9, "", "Ref", 0, 0, 1000, false},
    });
    expectNothingLocked(kPipeCompSheet);
}

// A row the Pipe Components sheet grows by after a layout (a paste below its
// last row) takes the looks of its columns: Down~Up, Guid Ref, Type and Make
// Up, which the program fills, shaded and read only; the item counts and the
// Others open to typing on white.
TEST_F(ComponentLayouts, PipeComponentColumnsShowWhichAreWorkedOut) {
    ConvertPipeCompLayout(
        grid(), netfile::ParseTitles("[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,Make Up;-1,Notes;-1,"));
    grid().setMaxRows(kPipeCompSheet, 1);
    struct Case {
        std::int32_t col;
        CellType type;
        bool shaded;
    } const cases[] = {
        {1, CellType::Static, true}, {2, CellType::Static, true}, {3, CellType::Static, true},
        {4, CellType::Edit, false},  {5, CellType::Edit, false},  {6, CellType::Static, true},
        {7, CellType::Edit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col));
        EXPECT_EQ(grid().cellType(kPipeCompSheet, c.col, 1), c.type);
        EXPECT_EQ(grid().backColor(kPipeCompSheet, c.col, 1), c.shaded ? gCellShadeColour : kCellWhite);
    }
    EXPECT_EQ(grid().hAlign(kPipeCompSheet, 4, 1), HAlign::Right);
    EXPECT_EQ(grid().hAlign(kPipeCompSheet, 7, 1), HAlign::Left);
}

// Titles in another order than the writer's, or without a Make Up title:
// the lead ends at the last of Down~Up, Guid Ref and Type, the items run to
// Make Up (to the end without one), the Others follow it. An item title
// without its decimals has none when it is a number (a count of 2.5 m
// lengths), three when it is a name. Every item column is 500 wide, every
// Others column 1000, also past the columns the sheet had before.
TEST_F(ComponentLayouts, PipeComponentTitlesOutOfTheWritersOrder) {
    struct Case {
        const char* what;
        const char* titles;
        std::vector<std::string> items, others;
        std::int32_t makeUp;
        std::vector<int> codes;
    } cases[] = {
        {"the lead in another order", "Guid Ref;-1,Down~Up;-1,Type;-1,Stub;3,Make Up;-1,Notes;-1,", {"Stub"},
         {"Notes"}, 5, {3}},
        {"no Make Up title", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,", {"Stub", "Rocker"}, {}, 6, {3, 3}},
        {"the lead alone", "Down~Up;-1,Guid Ref;-1,Type;-1,", {}, {}, 4, {}},
        {"items without their decimals", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub,2.5,Rocker;2,Make Up;-1,",
         {"Stub", "2.5", "Rocker"}, {}, 7, {3, 0, 2}},
        // Neither a lead title nor Make Up: every title is an item.
        {"no lead and no Make Up", "Stub;3,Rocker;3,", {"Stub", "Rocker"}, {}, 6, {3, 3}},
        // Seven items: the sheet's Others column (10) becomes the seventh item.
        {"more columns than the sheet had",
         "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,3.0;0,Bend;3,Make Up;-1,Notes;-1,",
         {"Stub", "Rocker", "2.5", "Rocker", "Stub", "3.0", "Bend"}, {"Notes"}, 11, {3, 3, 0, 3, 3, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup();
        ConvertPipeCompLayout(grid(), netfile::ParseTitles(std::string("[buildpipe_titles]=") + c.titles));
        std::vector<std::string> items, others;
        for (std::int32_t col : gColsPipeCompItems) items.push_back(grid().text(kPipeCompSheet, col, kHeaderRow2));
        for (std::int32_t col : gColsPipeCompOthers) others.push_back(grid().text(kPipeCompSheet, col, kHeaderRow2));
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(others, c.others);
        EXPECT_EQ(gColPipeCompMakeUp, c.makeUp);
        EXPECT_EQ(gPipeCompItemCodes, c.codes);
        EXPECT_EQ(grid().maxCols(kPipeCompSheet), c.makeUp + static_cast<std::int32_t>(c.others.size()));
        for (std::int32_t col : gColsPipeCompItems) EXPECT_EQ(grid().colWidth(kPipeCompSheet, col), 500) << col;
        for (std::int32_t col : gColsPipeCompOthers) EXPECT_EQ(grid().colWidth(kPipeCompSheet, col), 1000) << col;
    }
}

// Where a Pipe Components titles line's lead ends and its Make Up stands
// (1-based), and whether its rows are read by place: only a line laid out as
// the writer lays it out (Down~Up, Guid Ref, Type, items not coded -1, Make
// Up) is, so that an Others column titled "Type" keeps its own cells.
TEST_F(ComponentLayouts, PipeComponentTitlesReadByPlaceOnlyInTheWritersLayout) {
    struct Case {
        const char* what;
        const char* titles;
        std::size_t lastLead, makeUp;
        bool byPlace;
    } const cases[] = {
        {"the writer's line, Make Up last", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,Make Up;-1,", 3, 6, true},
        {"no items, an Others column titled Type", "Down~Up;-1,Guid Ref;-1,Type;-1,Make Up;-1,Type;-1,", 3, 4, true},
        {"an item, an Others column titled Type", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Make Up;-1,Type;-1,", 3, 5,
         true},
        {"a 1.4 length title", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,length;-1,", 3, 5, true},
        {"the lead in another order", "Guid Ref;-1,Down~Up;-1,Type;-1,Stub;3,Make Up;-1,Notes;-1,", 3, 5, false},
        {"an item coded -1", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;-1,Make Up;-1,", 3, 5, false},
        {"no Make Up", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeCompTitleMarks m = MarkPipeCompTitles(netfile::ParseTitles(std::string("[buildpipe_titles]=") + c.titles));
        EXPECT_EQ(m.lastLead, c.lastLead);
        EXPECT_EQ(m.makeUp, c.makeUp);
        EXPECT_EQ(m.byPlace, c.byPlace);
    }
}

// The Node Components titles of versions 1.55 to 1.7 laid out over a sheet
// set up from the default template (First Ring Adjust in column 9, Others
// "Joints" and "Brick Depth"). Titles are compared without regard to case;
// the first list after the lead titles gives the chamber rings, the next the
// landings, the first after Taper Depth the shaft rings; Brickwork Depth has
// no column of its own; a list after Cover Depth gives the Custom titles, a
// later one replacing an earlier; a list before any lead title, or one with
// no group left for it, is passed over. Without an Others list in the file
// the Others are the sheet's own.
TEST_F(ComponentLayouts, NodeComponentTitlesOf1_55To1_7) {
    using S = std::vector<std::string>;
    const std::string lead = "ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,First Ring Adjust,";
    struct Case {
        const char* what;
        std::string titles;  // after "[builder_titles]="
        S chamber, landings, shaft, others, custom;
        std::int32_t taper, slab, makeUp, coverDepth, ringLayout, lastCol;
    } const cases[] = {
        // 9 + 5 chamber (10-14), 2 landings (15-16), Taper 17, 3 shaft
        // (18-20), Slab 21, 2 Others (22-23), Make Up 24, Cover Depth 25,
        // Ring Layout 26, one Custom (27).
        {"titles in upper case",
         "ID,TYPE,OUTLET DIA.,BASE DEPTH,COVER,EXCAVATION,FIRST RING,FIRST RING ADJUST,"
         "0.150;0.250;0.500;0.750;1.000,0.150;0.200,TAPER DEPTH,0.150;0.250;0.500,SLAB DEPTH,BRICKWORK DEPTH,"
         "COVER DEPTH,...,",
         {"0.150", "0.250", "0.500", "0.750", "1.000"}, {"0.150", "0.200"}, {"0.150", "0.250", "0.500"},
         {"Joints", "Brick Depth"}, {"..."}, 17, 21, 24, 25, 26, 27},
        // 9 + 1 chamber (10), 1 landing (11), Taper 12, 1 shaft (13), Slab 14,
        // Others 15-16, Make Up 17, Cover Depth 18, Ring Layout 19, Custom 20.
        {"a second list after Cover Depth",
         lead + "0.150,0.200,Taper Depth,0.500,Slab Depth,Brickwork Depth,Cover Depth,Note;Ref,Extra,",
         {"0.150"}, {"0.200"}, {"0.500"}, {"Joints", "Brick Depth"}, {"Extra"}, 12, 14, 17, 18, 19, 20},
        {"a list before the lead titles",
         "0.300;0.600," + lead + "0.150,0.200,Taper Depth,0.500,Slab Depth,Brickwork Depth,Cover Depth,Extra,",
         {"0.150"}, {"0.200"}, {"0.500"}, {"Joints", "Brick Depth"}, {"Extra"}, 12, 14, 17, 18, 19, 20},
        // The third list before Taper Depth has no group left: 10-11, 12,
        // Taper 13, no shaft ring, Slab 14, Others 15-16, 17, 18, 19.
        {"a title line without Taper Depth",
         lead + "0.150;0.250,0.200,0.500,Slab Depth,Brickwork Depth,Cover Depth,",
         {"0.150", "0.250"}, {"0.200"}, {}, {"Joints", "Brick Depth"}, {}, 13, 14, 17, 18, 19, 19},
        // A second list after Taper Depth, before Slab Depth, is passed over.
        {"two lists between Taper Depth and Slab Depth",
         lead + "0.150,0.200,Taper Depth,0.500,0.750;1.000,Slab Depth,Brickwork Depth,Cover Depth,Extra,",
         {"0.150"}, {"0.200"}, {"0.500"}, {"Joints", "Brick Depth"}, {"Extra"}, 12, 14, 17, 18, 19, 20},
        // "Make Up" and "Ring Layout" are no titles of these versions: each is
        // a list of one, after Cover Depth the Custom titles.
        {"Make Up and Ring Layout of a current file",
         lead + "0.150,0.200,Taper Depth,0.500,Slab Depth,Brickwork Depth,Cover Depth,Make Up,Ring Layout,",
         {"0.150"}, {"0.200"}, {"0.500"}, {"Joints", "Brick Depth"}, {"Ring Layout"}, 12, 14, 17, 18, 19, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup();
        LoadNodeComponents_ver1_55(grid(), netfile::ParseTitles("[builder_titles]=" + c.titles));
        const auto titles = [&](const ColumnList& cols) {
            S t;
            for (std::int32_t col : cols) t.push_back(grid().text(kNodeCompSheet, col, kHeaderRow2));
            return t;
        };
        EXPECT_EQ(gColNodeCompFirstRingAdjust, 9);
        EXPECT_EQ(titles(gColsNodeCompChamberRings), c.chamber);
        EXPECT_EQ(titles(gColsNodeCompLandings), c.landings);
        EXPECT_EQ(titles(gColsNodeCompShaftRings), c.shaft);
        EXPECT_EQ(titles(gColsNodeCompOthers), c.others);
        EXPECT_EQ(titles(gColsNodeCompCustom), c.custom);
        ASSERT_FALSE(gColsNodeCompChamberRings.empty());
        EXPECT_EQ(gColsNodeCompChamberRings.front(), 10);
        EXPECT_EQ(gColNodeCompTaperDepth, c.taper);
        EXPECT_EQ(gColNodeCompSlabDepth, c.slab);
        EXPECT_EQ(gColNodeCompMakeUp, c.makeUp);
        EXPECT_EQ(gColNodeCompCoverDepth, c.coverDepth);
        EXPECT_EQ(gColNodeCompRingLayout, c.ringLayout);
        EXPECT_EQ(grid().maxCols(kNodeCompSheet), c.lastCol);
        EXPECT_EQ(grid().dataRowCnt(kNodeCompSheet), 0);
    }
}

// The Node Components titles of versions 1.8 and 1.85. A 1.85 line exactly
// as the writer lays it out is read by place; any other line by name: a
// list after the lead titles gives the chamber rings, the next the landings,
// the first after Taper Depth the shaft rings, one after Slab Depth (before
// Make Up) the Others, one after Ring Layout the Custom titles; a list
// before any lead title is passed over. Over the default sheet (First Ring
// Adjust in column 9) the groups follow from column 10.
TEST_F(ComponentLayouts, NodeComponentTitlesOf1_8And1_85) {
    using S = std::vector<std::string>;
    const std::string lead8 = "ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,First Ring Adjust,";
    const std::string lead85 =
        "ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First Ring,First Ring Adjust,";
    const std::string rest = "0.150;0.250,0.200,Taper Depth,0.500,Slab Depth,Joints,Make Up,Cover Depth,Ring Layout,Note;Ref,";
    struct Case {
        const char* what;
        bool current;        // read as 1.85 (else 1.8)
        std::string titles;  // after "[builder_titles]="
        S chamber, landings, shaft, others, custom;
        std::int32_t taper, slab, makeUp, ringLayout, lastCol;
    } const cases[] = {
        // Chamber 10-11, landing 12, Taper 13, shaft 14, Slab 15, Others 16,
        // Make Up 17, Cover Depth 18, Ring Layout 19, Custom 20-21.
        {"the writer's own 1.85 line", true, lead85 + rest, {"0.150", "0.250"}, {"0.200"}, {"0.500"}, {"Joints"},
         {"Note", "Ref"}, 13, 15, 17, 19, 21},
        {"a 1.85 line with a list before the lead titles", true, "0.300;0.600," + lead85 + rest,
         {"0.150", "0.250"}, {"0.200"}, {"0.500"}, {"Joints"}, {"Note", "Ref"}, 13, 15, 17, 19, 21},
        {"a 1.8 line", false, lead8 + rest, {"0.150", "0.250"}, {"0.200"}, {"0.500"}, {"Joints"}, {"Note", "Ref"},
         13, 15, 17, 19, 21},
        {"a 1.8 line with a list before the lead titles", false, "0.300;0.600," + lead8 + rest, {"0.150", "0.250"},
         {"0.200"}, {"0.500"}, {"Joints"}, {"Note", "Ref"}, 13, 15, 17, 19, 21},
        // A second list after Taper Depth, before Slab Depth, is passed over:
        // the shaft rings are the first list's alone.
        {"two lists between Taper Depth and Slab Depth", false,
         lead8 + "0.150;0.250,0.200,Taper Depth,0.500,0.750;1.000,Slab Depth,Joints,Make Up,Cover Depth,Ring Layout,"
                 "Note;Ref,",
         {"0.150", "0.250"}, {"0.200"}, {"0.500"}, {"Joints"}, {"Note", "Ref"}, 13, 15, 17, 19, 21},
        // As many titles as the writer's line, Slab Depth where Taper Depth
        // stands: not that layout, so read by name. The list after Slab
        // Depth is the Others (the later Joints replacing it); no list follows
        // Taper Depth before Slab Depth, so no shaft ring: chamber 10-11,
        // landing 12, Taper 13, Slab 14, Others 15, Make Up 16, Cover Depth
        // 17, Ring Layout 18, Custom 19-20.
        {"a 1.85 line of 19 titles out of the writer's order", true,
         lead85 + "0.150;0.250,0.200,Slab Depth,0.500,Taper Depth,Joints,Make Up,Cover Depth,Ring Layout,Note;Ref,",
         {"0.150", "0.250"}, {"0.200"}, {}, {"Joints"}, {"Note", "Ref"}, 13, 14, 16, 18, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup();
        const netfile::FileTitles titles = netfile::ParseTitles("[builder_titles]=" + c.titles);
        if (c.current) {
            LoadNodeComponents_ver1_85(grid(), titles);
        } else {
            LoadNodeComponents_ver1_8(grid(), titles);
        }
        const auto titlesOf = [&](const ColumnList& cols) {
            S t;
            for (std::int32_t col : cols) t.push_back(grid().text(kNodeCompSheet, col, kHeaderRow2));
            return t;
        };
        EXPECT_EQ(gColNodeCompFirstRingAdjust, 9);
        EXPECT_EQ(titlesOf(gColsNodeCompChamberRings), c.chamber);
        EXPECT_EQ(titlesOf(gColsNodeCompLandings), c.landings);
        EXPECT_EQ(titlesOf(gColsNodeCompShaftRings), c.shaft);
        EXPECT_EQ(titlesOf(gColsNodeCompOthers), c.others);
        EXPECT_EQ(titlesOf(gColsNodeCompCustom), c.custom);
        ASSERT_FALSE(gColsNodeCompChamberRings.empty());
        EXPECT_EQ(gColsNodeCompChamberRings.front(), 10);
        EXPECT_EQ(gColNodeCompTaperDepth, c.taper);
        EXPECT_EQ(gColNodeCompSlabDepth, c.slab);
        EXPECT_EQ(gColNodeCompMakeUp, c.makeUp);
        EXPECT_EQ(gColNodeCompCoverDepth, c.makeUp + 1);
        EXPECT_EQ(gColNodeCompRingLayout, c.ringLayout);
        EXPECT_EQ(grid().maxCols(kNodeCompSheet), c.lastCol);
        EXPECT_EQ(grid().dataRowCnt(kNodeCompSheet), 0);
    }
    // Which of the 1.85 lines the rows read by place too.
    EXPECT_TRUE(HasCurrentNodeCompLayout(netfile::ParseTitles("[builder_titles]=" + cases[0].titles)));
    EXPECT_FALSE(HasCurrentNodeCompLayout(netfile::ParseTitles("[builder_titles]=" + cases[1].titles)));
    EXPECT_FALSE(HasCurrentNodeCompLayout(netfile::ParseTitles("[builder_titles]=" + cases[5].titles)));
    // The writer's line with another first title: its first cells are no IDs.
    EXPECT_FALSE(HasCurrentNodeCompLayout(netfile::ParseTitles("[builder_titles]=Name," + lead85.substr(3) + rest)));
}

// The titles of a version 1.3 to 1.5 Node Components line, placed one by
// one: numbers after First ring are chamber rings until Taper Depth, numbers
// after Taper Depth shaft rings until Slab Depth, and every title after
// Cover Depth (or COVER TYPE) a trailing column; the named lead columns,
// Brickwork Depth, a name before Cover Depth and a number between Slab Depth
// and Cover Depth have no place of their own.
TEST_F(ComponentLayouts, OldNodeComponentTitlesArePlacedOneByOne) {
    using K = OldNodeCompTitle::Kind;
    struct Case {
        const char* what;
        const char* titles;
        std::vector<std::pair<K, int>> places;
    } const cases[] = {
        {"version 1.3",
         "ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,0.150,0.250,Taper Depth,0.500,Slab Depth,"
         "Brickwork Depth,Cover Depth,Extra,",
         {{K::Other, 0}, {K::Other, 0}, {K::Other, 0}, {K::Other, 0}, {K::Other, 0}, {K::Other, 0}, {K::Other, 0},
          {K::ChamberRing, 1}, {K::ChamberRing, 2}, {K::Other, 0}, {K::ShaftRing, 1}, {K::Other, 0}, {K::Other, 0},
          {K::Other, 0}, {K::Trailing, 1}}},
        {"a number after Slab Depth, names before Cover Depth, two trailing",
         "ID,First Ring Adjust,1.000,Notes,Taper Depth,0.750,1.000,Slab Depth,0.100,COVER TYPE,Joints,0.2,",
         {{K::Other, 0}, {K::Other, 0}, {K::ChamberRing, 1}, {K::Other, 0}, {K::Other, 0}, {K::ShaftRing, 1},
          {K::ShaftRing, 2}, {K::Other, 0}, {K::Other, 0}, {K::Other, 0}, {K::Trailing, 1}, {K::Trailing, 2}}},
        // Before First ring a number is no ring.
        {"a number before First ring", "ID,0.150,First ring,0.150,", {{K::Other, 0}, {K::Other, 0}, {K::Other, 0},
                                                                     {K::ChamberRing, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto kinds = ClassifyOldNodeCompTitles(netfile::ParseTitles(std::string("[builder_titles]=") + c.titles));
        std::vector<std::pair<K, int>> places;
        for (const OldNodeCompTitle& o : kinds) places.emplace_back(o.kind, o.index);
        EXPECT_EQ(places, c.places);
    }
}

}  // namespace
}  // namespace fluvanta::test
