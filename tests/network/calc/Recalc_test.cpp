#include "network/calc/Recalc.h"

#include <string>
#include <utility>
#include <vector>

#include "CalcTestSupport.h"
#include "network/calc/ComponentSync.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

using test::CalcTest;

TEST_F(CalcTest, NodeLevelsFillEachOther) {
    struct Case {
        const char *cover, *invert, *depth;
        const char *coverAfter, *invertAfter, *depthAfter;
    };
    const Case cases[] = {
        {"10.000", "8.500", "7", "10.000", "8.500", "1.500"},  // a known depth is overwritten
        {"10.000", "", "2.000", "10.000", "8.000", "2.000"},
        {"", "8.5", "2", "", "8.5", "2"},                       // nothing computed
        {"10", "-999", "", "10", "-999", ""},                   // -999 is missing too
    };
    std::int32_t row = 0;
    for (const Case& c : cases) {
        ++row;
        node(row, std::string(1, static_cast<char>('@' + row)), "0", std::to_string(row), c.cover, c.invert, c.depth);
    }
    RecalcSheet(*g, kNodesSheet);
    row = 0;
    for (const Case& c : cases) {
        ++row;
        SCOPED_TRACE(row);
        EXPECT_EQ(nodeText(gColNodeCoverLevel, row), c.coverAfter);
        EXPECT_EQ(nodeText(gColNodeInvertLevel, row), c.invertAfter);
        EXPECT_EQ(nodeText(gColNodeDepth, row), c.depthAfter);
    }
}

TEST_F(CalcTest, ASheetOfOneNodeIsRecalculatedToo) {
    node(1, "MH1", "0", "0", "10.000", "8.500", "");
    ASSERT_EQ(g->dataRowCnt(kNodesSheet), 1);
    RecalcSheet(*g, kNodesSheet);
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
}

TEST_F(CalcTest, ANodeRowRecalculatedAloneIsFormattedFirst) {
    // A row the sheet grew by after it was laid out gets the row's formats:
    // the angle mask on Rotation, numbers to the right.
    g->setMaxRows(kNodesSheet, 22);
    node(1, "MH1", "0", "0", "10.000", "8.500");
    node(22, "MH2", "5", "5", "10.000", "8.000");
    RecalcRow(*g, kNodesSheet, 22);
    EXPECT_EQ(g->cellType(kNodesSheet, gColNodeRotation, 22), CellType::Masked);
    EXPECT_EQ(g->hAlign(kNodesSheet, gColNodeEasting, 22), HAlign::Right);
    EXPECT_EQ(nodeText(gColNodeDepth, 22), "2.000");
}

TEST_F(CalcTest, ANodeWithoutLevelsKeepsThemMissingOnBothRoads) {
    node(1, "A", "0", "0");
    node(2, "B", "1", "0");
    RecalcRow(*g, kNodesSheet, 1);
    RecalcSheet(*g, kNodesSheet);
    for (std::int32_t row : {1, 2})
        for (std::int32_t col : {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth})
            EXPECT_EQ(nodeText(col, row), "-999") << row;
    // A row with coordinates but no ID gets one; a row with neither stays empty.
    node(3, "", "5", "5");
    RecalcRow(*g, kNodesSheet, 3);
    EXPECT_EQ(nodeText(gColNodeId, 3), "NODE_003");
    RecalcRow(*g, kNodesSheet, 4);
    EXPECT_EQ(nodeText(gColNodeId, 4), "");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 4), "");
}

// Levels so far apart that the one worked out from them cannot be held (a
// cover of 1e308 over an invert of -1e308, a depth of 2e308; a depth of
// -1e308 under it, an invert of 2e308): the cell keeps its text and turns
// orange on either road, never "Infinity".
TEST_F(CalcTest, ALevelThatCannotBeHeldKeepsItsTextAndIsMarkedOnBothRoads) {
    node(1, "A", "0", "0", "1e308", "-1e308", "2.000");
    node(2, "B", "5", "0", "1e308", "", "-1e308");
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the sheet" : "the rows");
        if (whole) {
            RecalcSheet(*g, kNodesSheet);
        } else {
            RecalcRow(*g, kNodesSheet, 1);
            RecalcRow(*g, kNodesSheet, 2);
        }
        EXPECT_EQ(nodeText(gColNodeDepth, 1), "2.000");
        EXPECT_TRUE(orange(kNodesSheet, gColNodeDepth, 1));
        EXPECT_EQ(nodeText(gColNodeInvertLevel, 2), "");
        EXPECT_TRUE(orange(kNodesSheet, gColNodeInvertLevel, 2));
    }
}

// A level worked out again by a recalculation is a number: a mark its cell
// had for a text that was no level goes with that text, on either road. A
// depth typed as "1.5 m" is kept and marked; a cover of 52.100 over an
// invert of 50.600 then makes it 1.500. An invert that could not be held
// (left empty and marked) is 52.300 - 1.450 = 50.850 once the cover is a
// level again.
TEST_F(CalcTest, ALevelWorkedOutAgainLosesTheMarkOfTheTextItReplaced) {
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "the sheet" : "the rows");
        node(1, "MH1", "400100", "200050", "52.100", "50.600", "1.5 m");
        node(2, "MH2", "400130", "200050", "52.300", "", "1.450");
        g->setBackColor(kNodesSheet, CellRange::cell(gColNodeDepth, 1), kCellOrange);
        g->setBackColor(kNodesSheet, CellRange::cell(gColNodeInvertLevel, 2), kCellOrange);
        if (whole) {
            RecalcSheet(*g, kNodesSheet);
        } else {
            RecalcRow(*g, kNodesSheet, 1);
            RecalcRow(*g, kNodesSheet, 2);
        }
        EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
        EXPECT_FALSE(orange(kNodesSheet, gColNodeDepth, 1));
        EXPECT_EQ(nodeText(gColNodeInvertLevel, 2), "50.850");
        EXPECT_FALSE(orange(kNodesSheet, gColNodeInvertLevel, 2));
    }
}

// A node's Type is checked against the library whichever way its row is
// recalculated: a type the library lacks is orange, a type it holds is not.
TEST_F(CalcTest, ANodesTypeIsCheckedAgainstTheLibraryOnBothRoads) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {}, {}, {});
    node(1, "MH1", "400100", "200050", "52.100", "50.600", "", "MH1200");
    node(2, "MH2", "400130", "200050", "52.300", "50.900", "", "MH9999");
    RecalcRow(*g, kNodesSheet, 2);
    EXPECT_TRUE(orange(kNodesSheet, gColNodeType, 2));
    RecalcSheet(*g, kNodesSheet);
    EXPECT_FALSE(orange(kNodesSheet, gColNodeType, 1));
    EXPECT_TRUE(orange(kNodesSheet, gColNodeType, 2));
    g->setText(kNodesSheet, gColNodeType, 2, "MH1200");
    RecalcRow(*g, kNodesSheet, 2);
    EXPECT_FALSE(orange(kNodesSheet, gColNodeType, 2));
}

TEST_F(CalcTest, PipeEndsThatAreNotNodes) {
    ReplaceDefinitionCollections({}, {test::Pipe("P1", 0.1)}, {}, {});
    node(1, "A", "0", "0", "10", "8");
    node(2, "B", "3", "4", "10", "8.5");
    pipe(1, "A", "A", "", "", "", "", "P1");   // up equals down
    pipe(2, "GONE", "B", "", "", "", "", "P1");  // down node missing
    pipe(3, "a", "b", "", "", "", "", "");       // fine, but no type
    pipe(5, "", "B", "", "", "", "", "P1");       // its down ID not typed yet
    pipe(6, "A", "GONE", "", "", "", "", "P1");  // up node missing
    g->setPointers({3, 4, 5, 4, 5, false});
    const GridPointers before = g->pointers();
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(g->pointers(), before);

    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpId, 1));
    EXPECT_EQ(pipeText(gColPipeLength, 1), "");
    for (std::int32_t col : {gColPipeDownId, gColPipeGradient, gColPipeRadius, gColPipeLength})
        EXPECT_TRUE(orange(kPipesSheet, col, 2)) << col;
    EXPECT_EQ(pipeText(gColPipeUpOutlet, 2), "8.5");  // the up end is still looked up
    for (std::int32_t row : {1, 2, 3, 5, 6}) EXPECT_EQ(pipeText(gColPipeGuid, row).size(), 38u);
    EXPECT_EQ(pipeText(gColPipeLength, 3), "5.025");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeType, 3));
    EXPECT_FALSE(orange(kPipesSheet, gColPipeType, 1));
    // A row without a pipe is passed over: it stays open to typing, unmarked.
    for (std::int32_t col : {gColPipeDownInlet, gColPipeDownOffset, gColPipeRadius, gColPipeType}) {
        EXPECT_TRUE(g->editable(kPipesSheet, col, 4)) << col;
        EXPECT_FALSE(orange(kPipesSheet, col, 4)) << col;
    }
    EXPECT_EQ(pipeText(gColPipeGuid, 4), "");
    // A row with one ID is a pipe: the missing end is marked, the other looked up.
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownId, 5));
    EXPECT_EQ(pipeText(gColPipeUpOutlet, 5), "8.5");
    EXPECT_EQ(pipeText(gColPipeGuid, 5).size(), 38u);
    EXPECT_TRUE(orange(kPipesSheet, gColPipeUpId, 6));
    EXPECT_FALSE(orange(kPipesSheet, gColPipeDownId, 6));
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 6), "8");
    EXPECT_EQ(pipeText(gColPipeLength, 6), "");
    // Mended, the first pipe loses its mark and gets its length: (0,0) to
    // (3,4), fall 0.5, sqrt(25.25).
    g->setText(kPipesSheet, gColPipeUpId, 1, "B");
    RecalcSheet(*g, kPipesSheet);
    EXPECT_FALSE(orange(kPipesSheet, gColPipeUpId, 1));
    EXPECT_EQ(pipeText(gColPipeLength, 1), "5.025");
}

// Nodes are often listed from the head of a run down, so the pipe's up node
// may well be the first Nodes row. MH1 (400100, 200050) invert 50.600 and
// MH2 (400130, 200090) invert 50.100: 50 m apart in plan with a fall of
// 0.500, so sqrt(2500.25) = 50.0025 less a little, and 50.002 / 0.5 rounds
// to 1:100.
TEST_F(CalcTest, APipeFromTheFirstNodeRowIsMeasuredOnEveryRoad) {
    const struct Road {
        const char* what;
        void (*run)(Grid&);
    } roads[] = {
        {"the pipe's row", [](Grid& grid) { RecalcRow(grid, kPipesSheet, 1); }},
        {"the Pipes sheet", [](Grid& grid) { RecalcSheet(grid, kPipesSheet); }},
        {"all sheets", [](Grid& grid) { RecalcAllSheets(grid); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        node(1, "MH1", "400100.000", "200050.000", "52.100", "50.600");
        node(2, "MH2", "400130.000", "200090.000", "51.800", "50.100");
        pipe(1, "MH2", "MH1", "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
        g->setText(kPipesSheet, gColPipeLength, 1, "");
        g->setText(kPipesSheet, gColPipeGradient, 1, "");
        road.run(*g);
        EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "50.100");
        EXPECT_EQ(pipeText(gColPipeUpOutlet, 1), "50.600");
        EXPECT_FALSE(orange(kPipesSheet, gColPipeUpId, 1));
        EXPECT_EQ(pipeText(gColPipeLength, 1), "50.002");
        EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:100");
    }
}

TEST_F(CalcTest, JunctionPipesWaitForTheirMainPipes) {
    node(1, "D", "0", "0", "12", "10");
    node(2, "U", "0", "20", "12", "11");
    node(3, "K", "10", "5", "12", "11");
    // The junction pipe stands above its main pipe on the sheet.
    // Its Type names no pipe in the library: the junction step checks it
    // as the Pipes step checks an ordinary pipe's.
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15)}, {}, {});
    pipe(1, "J(U,5,D)", "K", "{J}", "", "", "", "X300");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{M}");
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "3.000");
    pipe(2, "D", "U", "{M}", "", "", "", "P150");
    RecalcSheet(*g, kPipesSheet);
    EXPECT_TRUE(orange(kPipesSheet, gColPipeType, 1));
    EXPECT_FALSE(orange(kPipesSheet, gColPipeType, 2));
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.250");
    EXPECT_EQ(pipeText(gColPipeLength, 1), "10.028");  // (0,5)-(10,5), fall 0.75: sqrt(100.5625)
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:13");
    for (std::int32_t col : {gColPipeDownOffset, gColPipeDownInlet, gColPipeRadius}) {
        EXPECT_FALSE(g->editable(kPipesSheet, col, 1)) << col;
        EXPECT_TRUE(grey(kPipesSheet, col, 1)) << col;  // shown as cells the user cannot type into
    }
    // The same row recalculated on its own gives the same.
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "");
    RecalcRow(*g, kPipesSheet, 1);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.250");
    // Given a Type the library holds, the row recalculated alone loses the mark.
    g->setText(kPipesSheet, gColPipeType, 1, "P150");
    RecalcRow(*g, kPipesSheet, 1);
    EXPECT_FALSE(orange(kPipesSheet, gColPipeType, 1));
    // Made an ordinary pipe again, its cells can be typed into.
    g->setText(kPipesSheet, gColPipeDownId, 1, "D");
    RecalcRow(*g, kPipesSheet, 1);
    EXPECT_TRUE(g->editable(kPipesSheet, gColPipeDownInlet, 1));
}

// Main pipe D <- U, 20 m due north. J1 from K1 onto it 5 m from D, at
// (100,105), 10 m from K1; J2 from K2 onto J1 4 m from its down end, at
// (104,105), 10 m from K2; J3 from K3 onto J2 5 m from its down end, at
// (104,110), 10 m from K3. Each junction level is its main pipe's down level
// and up level in proportion: J1 10 + (11 - 10) x 5/20, J2 10.25 + (11 -
// 10.25) x 4/10, J3 10.55 + (11.5 - 10.55) x 5/10. D lowered to 9: J1 9.5,
// J2 9.5 + 1.5 x 0.4, J3 10.1 + 1.4 x 0.5. One recalculation of the sheet
// gives them, whatever the order of the rows.
TEST_F(CalcTest, JunctionsOnJunctionPipesTakeTheirMainPipesNewLevels) {
    const char* const guids[] = {"{8A9B0C1D-2E3F-4A5B-8C6D-7E8F9A0B1C2D}", "{2E3F4A5B-6C7D-4E8F-9A0B-1C2D3E4F5A6B}",
                                 "{4C1B2A39-0E8F-4D7C-9B6A-5F4E3D2C1B0A}", "{6D5C4B3A-2918-4F7E-8D6C-5B4A39281706}"};
    const char* const j1 = "J(U,5,D)";
    const std::string j2 = std::string("J(K1,4,") + j1 + ")";
    const std::string j3 = "J(K2,5," + j2 + ")";
    const struct {
        const char* name;
        int rows[4];  // the Pipes rows of the main pipe, J1, J2 and J3
    } arrangements[] = {
        {"in order", {1, 2, 3, 4}},
        {"upside down", {4, 3, 2, 1}},
        {"J2 first", {2, 3, 1, 4}},
        {"J3 between J1 and J2", {1, 2, 4, 3}},
    };
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.name);
        ResetWorksheets();
        g = &st.layOut(20);  // a fresh, empty grid
        node(1, "D", "100", "100", "12", "10");
        node(2, "U", "100", "120", "12.5", "11");
        node(3, "K1", "110", "105", "12.5", "11");
        node(4, "K2", "104", "115", "13", "11.5");
        node(5, "K3", "114", "110", "13", "12");
        const std::string down[] = {"D", j1, j2, j3}, up[] = {"U", "K1", "K2", "K3"};
        for (int k = 0; k < 4; ++k) {
            pipe(a.rows[k], down[k], up[k], guids[k]);
            if (k > 0) g->setText(kPipesSheet, gColPipeConnectsTo, a.rows[k], guids[k - 1]);
        }
        const auto inlets = [&] {
            std::vector<std::string> out;
            for (int k = 1; k < 4; ++k) out.emplace_back(pipeText(gColPipeDownInlet, a.rows[k]));
            return out;
        };
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(inlets(), (std::vector<std::string>{"10.250", "10.550", "11.025"}));
        g->setText(kNodesSheet, gColNodeInvertLevel, 1, "9");
        RecalcSheet(*g, kPipesSheet);
        EXPECT_EQ(inlets(), (std::vector<std::string>{"9.500", "10.100", "10.800"}));
        // D raised to 9.6 and only the pipes at D and K2 recalculated, K2
        // named first: J1 9.6 + 1.4 x 5/20 = 9.95, J2 9.95 + 1.05 x 0.4 =
        // 10.37, J3 10.37 + 1.13 x 0.5 = 10.935.
        g->setText(kNodesSheet, gColNodeInvertLevel, 1, "9.6");
        const std::string atNodes[] = {"K2", "D"};
        RecalcRowsAtNodes(*g, {}, atNodes);
        EXPECT_EQ(inlets(), (std::vector<std::string>{"9.950", "10.370", "10.935"}));
    }
}

TEST_F(CalcTest, ComponentRowsWithoutTheirNodeOrPipe) {
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "NOBODY");
    RecalcRow(*g, kNodeCompSheet, 1);
    EXPECT_TRUE(orange(kNodeCompSheet, gColNodeCompId, 1));
    // The node added, the row loses its mark.
    node(3, "NOBODY", "20", "20", "10", "8.2");
    RecalcRow(*g, kNodeCompSheet, 1);
    EXPECT_TRUE(grey(kNodeCompSheet, gColNodeCompId, 1));
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 1, "A~B");
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 1, "{NONE}");
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 2, "NOTILDE");
    g->setText(kPipeCompSheet, gColPipeCompMakeUp, 2, "1.000");
    // Down~Up without its up part, though the GUID names a pipe.
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15)}, {}, {});
    node(1, "MH1", "0", "0", "10", "8");
    node(2, "MH2", "0", "10", "10", "8.5");
    pipe(1, "MH1", "MH2", "{3F2A6C1D-5B4E-4A7F-9C0D-1E2F3A4B5C6D}", "", "", "", "P150");
    g->setText(kPipeCompSheet, gColPipeCompDownUp, 3, "MH1~");
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 3, "{3F2A6C1D-5B4E-4A7F-9C0D-1E2F3A4B5C6D}");
    for (std::int32_t r : {1, 2, 3}) RecalcRow(*g, kPipeCompSheet, r);
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompDownUp, 1));
    EXPECT_FALSE(orange(kPipeCompSheet, gColPipeCompDownUp, 2));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 2), "1.000");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, 3), "");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 3), "");
}

// A component row marked while its node or pipe was missing loses the mark
// when it is recalculated with them back (the pipe retyped meanwhile),
// whichever way it is recalculated: on its own, with the other component
// rows of a batch (rows enough for the pipes' nodes to be found once for all
// of them), or with all sheets.
TEST_F(CalcTest, AComponentRowMarkedWhileItsNodeOrPipeWasMissingLosesTheMark) {
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15), test::Pipe("P225", 0.225)}, {}, {});
    const std::string guid = "{8C2D4E6F-3A1B-4D5C-9E7F-2B4A6C8D0E1F}";
    node(1, "MH1", "451200", "286400", "52.000", "50.000");
    node(2, "MH2", "451225", "286400", "52.050", "50.040");
    pipe(1, "MH1", "MH2", guid, "", "", "", "P150");
    RecalcAllSheets(*g);
    const std::int32_t nc = FindNodeCompRow(*g, "MH2"), pc = FindPipeCompRow(*g, guid);
    ASSERT_GT(nc, 0);
    ASSERT_GT(pc, 0);
    const struct {
        const char *name, *type;
        void (*recalc)(Grid&, std::int32_t nc, std::int32_t pc);
    } ways[] = {
        {"row by row", "P225", [](Grid& grid, std::int32_t n, std::int32_t p) {
             RecalcRow(grid, kNodeCompSheet, n);
             RecalcRow(grid, kPipeCompSheet, p);
         }},
        {"a batch's component rows", "P150", [](Grid& grid, std::int32_t, std::int32_t p) {
             const std::vector<std::int32_t> pipeRows{p},
                 nodeRows{FindNodeCompRow(grid, "MH1"), FindNodeCompRow(grid, "MH2")};
             RecalcComponentRows(grid, pipeRows, nodeRows);
         }},
        {"all sheets", "P225", [](Grid& grid, std::int32_t, std::int32_t) { RecalcAllSheets(grid); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // MH2 and the pipe's GUID gone for a moment.
        g->setText(kNodesSheet, gColNodeId, 2, "");
        g->setText(kPipesSheet, gColPipeGuid, 1, "");
        RecalcRow(*g, kNodeCompSheet, nc);
        RecalcRow(*g, kPipeCompSheet, pc);
        ASSERT_TRUE(orange(kNodeCompSheet, gColNodeCompId, nc));
        ASSERT_TRUE(orange(kPipeCompSheet, gColPipeCompDownUp, pc));
        g->setText(kNodesSheet, gColNodeId, 2, "MH2");
        g->setText(kPipesSheet, gColPipeGuid, 1, guid);
        g->setText(kPipesSheet, gColPipeType, 1, way.type);
        way.recalc(*g, nc, pc);
        ASSERT_EQ(FindNodeCompRow(*g, "MH2"), nc);
        ASSERT_EQ(FindPipeCompRow(*g, guid), pc);
        EXPECT_TRUE(grey(kNodeCompSheet, gColNodeCompId, nc));
        EXPECT_TRUE(grey(kPipeCompSheet, gColPipeCompDownUp, pc));
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, pc), way.type);
    }
}

// A pipe whose down ID is not typed yet still leaves its up node: the node's
// outlet bore is that pipe's, row by row and in a batch's component rows.
TEST_F(CalcTest, APipeWithOneEndTypedIsItsUpNodesOutlet) {
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15), test::Pipe("P225", 0.225)}, {}, {});
    node(1, "MH1", "451200", "286400", "52.000", "50.000");
    node(2, "MH2", "451225", "286400", "52.050", "50.040");
    pipe(1, "MH1", "MH2", "{8C2D4E6F-3A1B-4D5C-9E7F-2B4A6C8D0E1F}", "", "", "", "P150");
    RecalcAllSheets(*g);
    const std::int32_t nc = FindNodeCompRow(*g, "MH2");
    ASSERT_GT(nc, 0);
    const struct {
        const char* name;
        void (*recalc)(Grid&, std::int32_t nc);
    } ways[] = {
        {"row by row", [](Grid& grid, std::int32_t n) { RecalcRow(grid, kNodeCompSheet, n); }},
        {"a batch's component rows", [](Grid& grid, std::int32_t n) {
             const std::vector<std::int32_t> pipeRows{FindPipeCompRow(grid, "{8C2D4E6F-3A1B-4D5C-9E7F-2B4A6C8D0E1F}")},
                 nodeRows{FindNodeCompRow(grid, "MH1"), n};
             RecalcComponentRows(grid, pipeRows, nodeRows);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The pipe from MH2 loses its down ID (retyped, a P225).
        g->setText(kPipesSheet, gColPipeDownId, 1, "");
        g->setText(kPipesSheet, gColPipeType, 1, "P225");
        g->setText(kNodeCompSheet, gColNodeCompOutletDia, nc, "");
        way.recalc(*g, nc);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, nc), "0.225");
    }
}

// A batch's component rows are each recalculated, from the first listed to
// the last, and no row left out of the lists is: a chain of four manholes
// (levels falling to MH1) whose pipes are all retyped from P150 to P225
// before the rows listed are recalculated. A Pipe Components row shows its
// pipe's type, a Node Components row the bore of the pipe out of its node
// (the pipe whose up end it is).
TEST_F(CalcTest, ABatchRecalculatesEveryComponentRowItListsAndNoOther) {
    ReplaceDefinitionCollections({}, {test::Pipe("P150", 0.15), test::Pipe("P225", 0.225)}, {}, {});
    const char* guids[] = {"{5E1A7C3B-2D4F-4B6A-8C9E-1F3A5B7D9E02}", "{5E1A7C3B-2D4F-4B6A-8C9E-1F3A5B7D9E03}",
                           "{5E1A7C3B-2D4F-4B6A-8C9E-1F3A5B7D9E04}"};
    node(1, "MH1", "451200", "286400", "52.000", "50.000");
    node(2, "MH2", "451225", "286400", "52.050", "50.100");
    node(3, "MH3", "451250", "286400", "52.100", "50.200");
    node(4, "MH4", "451275", "286400", "52.150", "50.300");
    for (int i = 0; i < 3; ++i) pipe(i + 1, "MH" + std::to_string(i + 1), "MH" + std::to_string(i + 2), guids[i], "", "", "", "P150");
    RecalcAllSheets(*g);
    const struct Case {
        const char* name;
        std::vector<int> pipes;  // the pipes (0-based) whose rows are listed
        const char *types[3], *bores[3];  // each pipe's row, and the rows of MH2, MH3, MH4, after
    } cases[] = {
        {"every row", {0, 1, 2}, {"P225", "P225", "P225"}, {"0.225", "0.225", "0.225"}},
        {"the upper two pipes", {1, 2}, {"P150", "P225", "P225"}, {"0.150", "0.225", "0.225"}},
        {"the lowest pipe", {0}, {"P225", "P150", "P150"}, {"0.225", "0.150", "0.150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) g->setText(kPipesSheet, gColPipeType, i + 1, "P150");
        RecalcAllSheets(*g);
        std::vector<std::int32_t> pipeRows, nodeRows;
        for (int i : c.pipes) {
            g->setText(kPipesSheet, gColPipeType, i + 1, "P225");
            pipeRows.push_back(FindPipeCompRow(*g, guids[i]));
            nodeRows.push_back(FindNodeCompRow(*g, "MH" + std::to_string(i + 2)));
        }
        RecalcComponentRows(*g, pipeRows, nodeRows);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, FindPipeCompRow(*g, guids[i])), c.types[i]);
            EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, FindNodeCompRow(*g, "MH" + std::to_string(i + 2))),
                      c.bores[i]);
        }
    }
}

TEST_F(CalcTest, ANodeRowEditedMakesItsComponentsMakeUpAgain) {
    // MH1's components stand on the first row: a 1.500 cover less the cover
    // (0.100) and slab (0.150 each) depths of the types the node names.
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {}, {test::Cover("C250", 0.1)},
                                 {test::Slab("S150", 0.15)});
    node(1, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompCover, 1, "1.500");
    struct Case {
        const char *coverType, *coverSlab, *reduceSlab;
        const char *coverDepth, *slabDepth, *taperDepth, *makeUp;
    } cases[] = {
        {"C250", "S150", "", "0.100", "0.150", "0.000", "1.250"},
        {"", "S150", "S150", "0.000", "0.150", "0.150", "1.200"},
        {"C250", "", "", "0.100", "0.000", "0.000", "1.400"},
        {"", "", "", "0.000", "0.000", "0.000", "1.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coverType) + "|" + c.coverSlab + "|" + c.reduceSlab);
        g->setText(kNodesSheet, gColNodeCoverType, 1, c.coverType);
        g->setText(kNodesSheet, gColNodeCoverSlab, 1, c.coverSlab);
        g->setText(kNodesSheet, gColNodeReduceSlab, 1, c.reduceSlab);
        RecalcRow(*g, kNodesSheet, 1);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), c.coverDepth);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, 1), c.slabDepth);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompTaperDepth, 1), c.taperDepth);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), c.makeUp);
    }
}

// Where the node names no cover or slab the depth cell is left open for the
// designer's own: what is typed there stays through every recalculation,
// while a named part's depth goes with the name.
TEST_F(CalcTest, ADepthTypedWhereTheNodeNamesNoPartSurvivesRecalculation) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {}, {test::Cover("C250", 0.1)},
                                 {test::Slab("S150", 0.15)});
    node(1, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
    // Its outlet: with a pipe the sheets are recalculated at once, as on open.
    node(2, "OUT", "100", "70", "11.800", "10.300");
    pipe(1, "OUT", "MH1", "{6B29FC40-CA47-4067-B31D-00DD010662DA}");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setMaxRows(kNodeCompSheet, 1);
    RecalcAllSheets(*g);
    ASSERT_EQ(FindNodeCompRow(*g, "MH1"), 1);
    ASSERT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "1.500");
    ASSERT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.500");
    // Typed as the sheet takes them: 1.500 less 0.050, 0.150 and 0.025.
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, 1, "0.050");
    g->setText(kNodeCompSheet, gColNodeCompSlabDepth, 1, "0.150");
    g->setText(kNodeCompSheet, gColNodeCompTaperDepth, 1, "0.025");
    const struct Road {
        const char* what;
        void (*run)(Grid&);
    } roads[] = {
        {"the node's row", [](Grid& grid) { RecalcRow(grid, kNodesSheet, 1); }},
        {"the component row", [](Grid& grid) { RecalcRow(grid, kNodeCompSheet, 1); }},
        {"the component sheet", [](Grid& grid) { RecalcSheet(grid, kNodeCompSheet); }},
        {"all sheets", [](Grid& grid) { RecalcAllSheets(grid); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.run(*g);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "0.050");
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, 1), "0.150");
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompTaperDepth, 1), "0.025");
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.275");
        EXPECT_TRUE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 1));
    }
    // The cover named: its depth, shaded. Named no more: the depth goes, and
    // stays gone; the slab typed beside it stays.
    g->setText(kNodesSheet, gColNodeCoverType, 1, "C250");
    RecalcRow(*g, kNodesSheet, 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "0.100");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.225");
    g->setText(kNodesSheet, gColNodeCoverType, 1, "");
    RecalcRow(*g, kNodesSheet, 1);
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string("after the cover: ") + road.what);
        road.run(*g);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "0.000");
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, 1), "0.150");
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.325");
    }
    // A text that is no depth is not kept.
    g->setText(kNodeCompSheet, gColNodeCompSlabDepth, 1, "slab?");
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, 1), "0.000");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.475");
}

// Recalculating all sheets at once (as on open) leaves the component rows to
// their own pass; every cell must come out as when each sheet is
// recalculated in turn, stale, duplicate and orphan component rows included.
TEST_F(CalcTest, AllSheetsAtOnceEqualEachSheetInTurn) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)},
                                 {test::Cover("C250", 0.1)}, {test::Slab("S150", 0.15)});
    auto network = [&] {
        node(1, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
        node(2, "MH2", "130", "140", "12.300", "", "1.550", "mh1200");
        node(3, "MH3", "130", "200", "12.800", "11.110", "", "MH1200");
        node(4, "MH4", "142", "76", "12.500", "", "", "");
        g->setText(kNodesSheet, gColNodeCoverType, 1, "C250");
        g->setText(kNodesSheet, gColNodeCoverSlab, 1, "S150");
        g->setText(kNodesSheet, gColNodeCoverType, 2, "c250");
        g->setText(kNodesSheet, gColNodeReduceSlab, 3, "S150");
        pipe(1, "MH1", "MH2", "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E01}", "", "", "", "P300");
        // Not in the library: MH3's outlet size is left as the row was built.
        pipe(2, "MH2", "MH3", "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E02}", "", "", "", "CLAY150");
        pipe(3, "J(MH2,20,MH1)", "MH4", "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E03}", "", "", "", "P150");
        g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E01}");
        // Component rows from an earlier state: stale depths, MH1 twice, a
        // node that is gone, an ID in other case; MH4 has none yet.
        const int nc = kNodeCompSheet;
        g->setText(nc, gColNodeCompId, 1, "MH1");
        g->setText(nc, gColNodeCompCoverDepth, 1, "9.999");
        g->setText(nc, gColNodeCompMakeUp, 1, "7.000");
        g->setText(nc, gColNodeCompId, 2, "GONE");
        g->setText(nc, gColNodeCompId, 3, "mh3");
        g->setText(nc, gColNodeCompTaperDepth, 3, "0.500");
        g->setText(nc, gColNodeCompId, 4, "MH1");
        g->setText(nc, gColNodeCompId, 5, "MH2");
    };
    auto cells = [&] {
        std::vector<std::pair<std::string, CellFormat>> all;
        for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet})
            for (std::int32_t r = 1; r <= g->maxRows(s); ++r)
                for (std::int32_t c = 1; c <= g->maxCols(s); ++c) all.emplace_back(g->text(s, c, r), g->format(s, c, r));
        return all;
    };
    auto after = [&](auto&& run) {
        g = &st.layOut(20);
        network();
        run();
        return cells();
    };
    auto expectSame = [](const auto& a, const auto& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].first, b[i].first) << i;
            EXPECT_TRUE(a[i].second == b[i].second) << i;
        }
    };
    const auto atOnce = after([&] { RecalcAllSheets(*g); });
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "0.100");
    const auto inTurn = after([&] {
        for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(*g, s);
    });
    expectSame(atOnce, inTurn);
    // The component sheet rebuilt before its rows are recalculated: the rows
    // alone, then each recalculated, as when each row is filled as it is built.
    const auto rebuilt = after([&] {
        RecalcAllSheets(*g);
        RecalcSheet(*g, kNodeCompSheet, false);
    });
    const auto filledFirst = after([&] {
        RecalcAllSheets(*g);
        RebuildNodeCompSheet(*g);
        RecalcSheet(*g, kNodeCompSheet, true);
    });
    expectSame(rebuilt, filledFirst);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, 3), "MH3");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 3), "0.000");
}

TEST_F(CalcTest, APipesLengthAndMakeUpOnOpenRunBetweenItsOffsetEnds) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {}, {});
    // MH1 (downstream) at (100, 100), MH2 10 m east and 0.2 m higher; the pipe
    // moved 0.5 to the right (south) at MH1 and 0.5 to the left (north) at
    // MH2: 10 m east, 1 m north, 0.2 m up between its ends.
    node(1, "MH1", "100", "100", "12.000", "10.000", "", "MH1200");
    node(2, "MH2", "110", "100", "12.300", "10.200", "", "MH1200");
    pipe(1, "MH1", "MH2", "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E01}", "", "", "", "P300");
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "0.5");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "-0.5");
    // Centre to centre the Make Up is the same run, the pipe having no items.
    gUsersLengthChoice = kLengthCentres;
    RecalcAllSheets(*g);
    ResetPipeLengthSettings();
    EXPECT_EQ(text(kPipesSheet, gColPipeLength, 1), "10.052");  // sqrt(100 + 1 + 0.04)
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "10.052");
}

// What a recalculation of all sheets keeps of the nodes and pipes for its
// later passes is its own: recalculated again after a node moved, a level
// changed and a chamber type changed, the pipes' lengths and Make Ups are
// worked from the sheets as they stand, as on a first recalculation.
TEST_F(CalcTest, ARecalculationAgainWorksFromTheNodesAsTheyStandNow) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {}, {});
    // MH1 (downstream) at (100, 100), MH2 10 m east and 0.2 m higher.
    node(1, "MH1", "100", "100", "12.000", "10.000", "", "MH1200");
    node(2, "MH2", "110", "100", "12.300", "10.200", "", "MH1200");
    pipe(1, "MH1", "MH2", "{5D0C3F0E-1A2B-4C3D-8E9F-0A1B2C3D4E01}", "", "", "", "P300");
    gUsersLengthChoice = kLengthCentres;
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kPipesSheet, gColPipeLength, 1), "10.002");  // sqrt(100 + 0.04)
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "10.002");
    // MH2 moved 10 m further east: 20 m across, the same 0.2 m up.
    g->setText(kNodesSheet, gColNodeEasting, 2, "120");
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kPipesSheet, gColPipeLength, 1), "20.001");  // sqrt(400 + 0.04) = 20.000999..
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "20.001");
    // MH2's invert 3 m higher: 3.2 m up over the 20 m.
    g->setText(kNodesSheet, gColNodeInvertLevel, 2, "13.200");
    g->setText(kNodesSheet, gColNodeDepth, 2, "");
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kPipesSheet, gColPipeLength, 1), "20.254");  // sqrt(400 + 10.24) = 20.2544..
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "20.254");
    // Between the inner walls of 1.2 m round chambers: 0.6 m off each end
    // in plan, 18.8 m across with the same 3.2 m up.
    gUsersLengthChoice = kLengthInnerWalls;
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "19.070");  // sqrt(18.8^2 + 3.2^2) = 19.0704..
    // MH2 no longer a chamber of the library: the pipe runs to its centre.
    g->setText(kNodesSheet, gColNodeType, 2, "");
    RecalcAllSheets(*g);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "19.662");  // sqrt(19.4^2 + 3.2^2) = 19.6621..
    ResetPipeLengthSettings();
}

// The same where the rows are in no helpful order: nodes listed apart from
// the order of the pipes, pipes down the run and up it, one GUID on two pipes
// (in other case), IDs in lower case, a node that no pipe names, a pipe whose
// node is missing, a node whose ID looks like a junction; with the component
// sheets empty (built on opening) and holding rows in another order.
TEST_F(CalcTest, AllSheetsAtOnceEqualEachSheetInTurnWhateverTheOrderOfTheRows) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                  test::Manhole("BOX", 1.0, 1.2, 0.1, "Inspection", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {}, {});
    auto network = [&](bool components) {
        node(1, "MH5", "160", "100", "13.000", "11.400", "", "MH1200");
        node(2, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
        node(3, "mh3", "130", "100", "12.500", "", "1.600", "BOX");
        node(4, "MH2", "115", "100", "12.200", "10.650", "", "MH1200");
        node(5, "MH4", "145", "100", "12.800", "11.100", "", "MH1200");
        node(6, "J(MH9,1,MH8)", "200", "150", "13.500", "12.000", "", "MH1200");
        node(7, "MH6", "175", "100", "13.200", "", "", "BOX");
        node(8, "MH7", "130", "130", "12.900", "11.500", "", "MH1200");
        const std::string guid = "{6E1D4A1F-2B3C-4D5E-8F90-1A2B3C4D5E0";
        pipe(1, "MH4", "MH5", guid + "1}", "", "", "", "P300");
        pipe(2, "MH3", "mh4", guid + "2}", "", "", "", "P300");
        pipe(3, "MH1", "MH2", guid + "3}", "", "", "", "P300");
        pipe(4, "mh2", "MH3", guid + "4}", "", "", "25.000", "P300");
        pipe(5, "MH5", "MH6", guid + "5}", "", "", "", "P150");
        pipe(6, "MH2", "MH7", "{6e1d4a1f-2b3c-4d5e-8f90-1a2b3c4d5e02}", "", "", "", "P150");  // pipe 2's GUID
        pipe(7, "J(MH3,5,MH2)", "MH7", guid + "7}", "", "", "", "P150");
        g->setText(kPipesSheet, gColPipeConnectsTo, 7, guid + "4}");
        pipe(8, "MH9", "MH6", guid + "8}", "", "", "", "P150");  // MH9 is on no row
        pipe(9, "J(MH9,1,MH8)", "MH1", guid + "9}", "", "", "", "P150");  // the node of that name
        if (!components) return;
        const int nc = kNodeCompSheet, pc = kPipeCompSheet;
        const char* ids[] = {"MH7", "MH2", "MH1", "MH6", "MH3", "MH5"};
        for (std::int32_t r = 1; const char* id : ids) g->setText(nc, gColNodeCompId, r++, id);
        for (std::int32_t r = 1; const std::int32_t p : {5, 3, 1, 4, 2}) {
            g->setText(pc, gColPipeCompDownUp, r, UCase(pipeText(gColPipeDownId, p)) + "~" + UCase(pipeText(gColPipeUpId, p)));
            g->setText(pc, gColPipeCompGuidRef, r++, pipeText(gColPipeGuid, p));
        }
    };
    auto cells = [&] {
        std::vector<std::pair<std::string, CellFormat>> all;
        for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet})
            for (std::int32_t r = 1; r <= g->maxRows(s); ++r)
                for (std::int32_t c = 1; c <= g->maxCols(s); ++c) all.emplace_back(g->text(s, c, r), g->format(s, c, r));
        return all;
    };
    for (bool components : {false, true}) {
        SCOPED_TRACE(components ? "component rows in another order" : "component sheets empty");
        g = &st.layOut(20);
        network(components);
        RecalcAllSheets(*g);
        const auto atOnce = cells();
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, 3), components ? "MH1" : "mh3");
        g = &st.layOut(20);
        network(components);
        for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(*g, s);
        const auto inTurn = cells();
        ASSERT_EQ(atOnce.size(), inTurn.size());
        for (std::size_t i = 0; i < atOnce.size(); ++i) {
            EXPECT_EQ(atOnce[i].first, inTurn[i].first) << i;
            EXPECT_TRUE(atOnce[i].second == inTurn[i].second) << i;
        }
    }
}

TEST_F(CalcTest, OtherSheetNumbersDoNothing) {
    RecalcSheet(*g, 5);
    RecalcRow(*g, 0, 1);
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 0);
    EXPECT_EQ(user.busyDepth(), 0);
    // Nor on a network: a make-up left as it was stays so.
    node(1, "MH1", "400100", "200050", "52.100", "50.600");
    node(2, "MH2", "400110", "200050", "52.200", "50.620");
    pipe(1, "MH1", "MH2", "{2E8B4C1A-7D3F-4A6E-9B05-C1D2E3F4A5B6}");
    RecalcAllSheets(*g);
    ASSERT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "10.000");
    g->setText(kPipeCompSheet, gColPipeCompMakeUp, 1, "7.000");
    g->setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "7.000");
    for (int sheet : {0, 5, -1}) {
        RecalcSheet(*g, sheet);
        for (std::int32_t row = 1; row <= 2; ++row) RecalcRow(*g, sheet, row);
    }
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "7.000");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "7.000");
}

// The whole sheet's rows take the row formats, the first as the last: a row
// the sheet grew by and a first row whose cells lost their formats (the
// angle mask on Rotation, numbers to the right) get them back.
TEST_F(CalcTest, ANodesSheetRecalculatedWholeFormatsEveryRow) {
    g->setMaxRows(kNodesSheet, 22);
    node(1, "MH1", "400100", "200050", "52.100", "50.600");
    node(22, "MH2", "400130", "200050", "52.300", "50.900");
    g->setCellType(kNodesSheet, CellRange::rows(1, 1), CellType::Edit);
    g->setHAlign(kNodesSheet, CellRange::rows(1, 1), HAlign::Left);
    RecalcSheet(*g, kNodesSheet);
    for (std::int32_t row : {1, 22}) {
        EXPECT_EQ(g->cellType(kNodesSheet, gColNodeRotation, row), CellType::Masked) << row;
        EXPECT_EQ(g->hAlign(kNodesSheet, gColNodeEasting, row), HAlign::Right) << row;
    }
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
    EXPECT_EQ(nodeText(gColNodeDepth, 22), "1.400");
}

// A network recalculated again after all its pipes went: no node keeps the
// outlet pipe of the last recalculation. MH1200 is a manhole with T = 0.15,
// B = 0.15 and F = 0.3; MH1's outlet P300 (d = 0.3, w = 0.05) gives
// Excavation 0.15 - 0.15 - 0.05 = -0.050, First ring 0.3 + 0.3 + 0.05 =
// 0.650 and Base to First Ring 2 x 0.05 + 0.15 + 0.3 + 0.3 = 0.850; with no
// pipe at all, 0.000, 0.300 and 0.15 + 0.3 = 0.450, and the Outlet Dia. of
// a node no pipe enters, [0.000].
TEST_F(CalcTest, ANetworkRecalculatedAgainWithoutItsPipesKeepsNoOutlet) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                 {test::Pipe("P300", 0.3, 0.05)}, {}, {});
    node(1, "MH1", "400100", "200050", "52.300", "50.900", "", "MH1200");
    node(2, "MH2", "400130", "200050", "52.100", "50.600", "", "MH1200");
    pipe(1, "MH2", "MH1", "{6B1F2C3D-4E5A-4B6C-8D7E-9F0A1B2C3D41}", "", "", "", "P300");
    RecalcAllSheets(*g);
    const std::int32_t mh1 = FindNodeCompRow(*g, "MH1");
    ASSERT_GT(mh1, 0);
    const auto nc = [&](std::int32_t col) { return std::string(text(kNodeCompSheet, col, mh1)); };
    ASSERT_EQ(nc(gColNodeCompOutletDia), "0.300");
    ASSERT_EQ(nc(gColNodeCompExcavation), "-0.050");
    ASSERT_EQ(nc(gColNodeCompFirstRing), "0.650");
    ASSERT_EQ(nc(gColNodeCompBaseToFirstRing), "0.850");
    g->clearRange(kPipesSheet, CellRange::all(), true);
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 0);
    RecalcAllSheets(*g);
    EXPECT_EQ(nc(gColNodeCompOutletDia), "[0.000]");
    EXPECT_EQ(nc(gColNodeCompExcavation), "0.000");
    EXPECT_EQ(nc(gColNodeCompFirstRing), "0.300");
    EXPECT_EQ(nc(gColNodeCompBaseToFirstRing), "0.450");
}

// A Pipe Components sheet of one row is kept, not built again, when it is
// recalculated: the items typed there stay and its make-up takes them off.
// MH1 and MH2 (no chambers) 10 m apart with a fall of 0.02:
// sqrt(10² + 0.02²) = 10.000, less three 2.5 m pieces, 2.500.
TEST_F(CalcTest, APipeComponentsSheetOfOneRowKeepsItsItems) {
    node(1, "MH1", "400100", "200050", "52.100", "50.600");
    node(2, "MH2", "400110", "200050", "52.200", "50.620");
    pipe(1, "MH1", "MH2", "{2E8B4C1A-7D3F-4A6E-9B05-C1D2E3F4A5B6}");
    RecalcAllSheets(*g);
    ASSERT_EQ(g->dataRowCnt(kPipeCompSheet), 1);
    ASSERT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "10.000");
    g->setText(kPipeCompSheet, gColsPipeCompItems[2], 1, "3");
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_EQ(text(kPipeCompSheet, gColsPipeCompItems[2], 1), "3");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "2.500");
}

// Whether the Pipes and the Pipe Components sheets stand as their whole
// recalculations leave them: after all sheets at once, or after the Pipe
// Components sheet recalculated after the Pipes sheet, until any of the four
// sheets changes; not after the Pipes sheet alone.
TEST_F(CalcTest, ThePipeSheetsStandAsRecalculatedUntilAnySheetChanges) {
    node(1, "MH1", "400100", "200050", "52.100", "50.600");
    node(2, "MH2", "400110", "200050", "52.200", "50.620");
    pipe(1, "MH1", "MH2", "{2E8B4C1A-7D3F-4A6E-9B05-C1D2E3F4A5B6}");
    RecalcAllSheets(*g);
    EXPECT_TRUE(PipeSheetsAsRecalculated(*g));
    g->setText(kNodesSheet, gColNodeEasting, 2, "400111.000");
    EXPECT_FALSE(PipeSheetsAsRecalculated(*g));
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kPipesSheet);
    EXPECT_FALSE(PipeSheetsAsRecalculated(*g));  // the make-up not yet
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_TRUE(PipeSheetsAsRecalculated(*g));
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "11.000");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[0], 1, "0.050");
    EXPECT_FALSE(PipeSheetsAsRecalculated(*g));
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_FALSE(PipeSheetsAsRecalculated(*g));  // the Pipes sheet was recalculated before
    RecalcSheet(*g, kPipesSheet);
    RecalcSheet(*g, kPipeCompSheet);
    EXPECT_TRUE(PipeSheetsAsRecalculated(*g));
}

}  // namespace
}  // namespace fluvanta
