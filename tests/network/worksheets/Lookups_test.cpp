#include "network/worksheets/Lookups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

#include "common/AngleText.h"
#include "common/ProjectSettings.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetCells.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

class LookupsTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    void SetUp() override { g = &st.layOut(20); }
    void TearDown() override {
        ResetDefinitionCollections();
        ResetProjectSettings();
    }
    void node(std::int32_t col, std::int32_t row, const std::string& t) { g->setText(kNodesSheet, col, row, t); }
    void pipe(std::int32_t col, std::int32_t row, const std::string& t) { g->setText(kPipesSheet, col, row, t); }
};

TEST_F(LookupsTest, NodesByIdIgnoreCaseNeverTrimAndTheTopRowWins) {
    g->setPointers({3, 2, 7, 2, 7, false});
    const GridPointers before = g->pointers();
    test::SetNode(*g, 1, "A", "1", "2");
    test::SetNode(*g, 3, "MH1", "100.5", "200.25");
    test::SetNode(*g, 4, "mh1", "7", "8");
    double e = -1, n = -1;
    EXPECT_TRUE(FindNodeXY("mh1", *g, e, n));
    EXPECT_DOUBLE_EQ(e, 100.5);
    EXPECT_DOUBLE_EQ(n, 200.25);
    e = n = -1;
    EXPECT_FALSE(FindNodeXY("MH1 ", *g, e, n));
    EXPECT_FALSE(FindNodeXY("", *g, e, n));
    EXPECT_EQ(e, -1);
    EXPECT_EQ(FindNodeRow(*g, "Mh1"), 3);
    EXPECT_EQ(FindNodeRow(*g, ""), 0);
    EXPECT_EQ(FindNodeRow(*g, "nothing"), 0);
    // A node below an empty row is found by every lookup (row 2 is empty).
    EXPECT_EQ(FindNodeRow(*g, "MH1"), 3);
    double inv = 5;
    std::string type = "keep";
    EXPECT_TRUE(GetNodeInvertAndType("MH1", *g, inv, type));
    EXPECT_EQ(inv, kMissingValue);
    EXPECT_EQ(type, "");
    node(gColNodeInvertLevel, 3, "10.5");
    node(gColNodeType, 3, "mh-a");
    GetNodeInvertAndType("MH1", *g, inv, type);
    EXPECT_EQ(inv, 10.5);
    EXPECT_EQ(type, "MH-A");
    double cover = 1, depth = 1;
    node(gColNodeDepth, 3, "1.25");
    EXPECT_TRUE(GetNodeCoverAndDepth("mh1", *g, cover, depth));
    EXPECT_EQ(cover, kMissingValue);
    EXPECT_EQ(depth, 1.25);
    cover = depth = 3;
    EXPECT_FALSE(GetNodeCoverAndDepth("X", *g, cover, depth));
    EXPECT_EQ(cover, 3);
    // A node no row holds: false, and the caller's defaults stay.
    inv = 7.25;
    type = "keep";
    EXPECT_FALSE(GetNodeInvertAndType("X", *g, inv, type));
    EXPECT_EQ(inv, 7.25);
    EXPECT_EQ(type, "keep");

    // An empty Easting of a found node reads 0, not -999.
    test::SetNode(*g, 6, "B", "", "4");
    e = n = -1;
    FindNodeXY("B", *g, e, n);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(g->pointers(), before);
}

// The top row is a row like any other: each lookup by ID finds a node on it.
TEST_F(LookupsTest, LookupsByIdFindTheNodeOnTheFirstRow) {
    gBearingMode = BEARING_MODE_DMS;
    test::SetNode(*g, 1, "MH1", "451000", "286000");
    node(gColNodeCoverLevel, 1, "52.300");
    node(gColNodeInvertLevel, 1, "50.000");
    node(gColNodeDepth, 1, "2.300");
    node(gColNodeType, 1, "mh1200");
    node(gColNodeCoverType, 1, "cv1");
    node(gColNodeRotation, 1, "90");
    test::SetNode(*g, 2, "MH2", "451000", "286030");
    double e = 0, n = 0, invert = 0, cover = 0, depth = 0;
    std::string type;
    EXPECT_TRUE(FindNodeXY("mh1", *g, e, n));
    EXPECT_EQ(e, 451000);
    EXPECT_EQ(n, 286000);
    EXPECT_TRUE(GetNodeInvertAndType("mh1", *g, invert, type));
    EXPECT_EQ(invert, 50.0);
    EXPECT_EQ(type, "MH1200");
    EXPECT_TRUE(GetNodeCoverAndDepth("mh1", *g, cover, depth));
    EXPECT_EQ(cover, 52.3);
    EXPECT_EQ(depth, 2.3);
    EXPECT_NEAR(GetNodeRotation(*g, "mh1"), 90 * kDegreesToRadians, 1e-15);
    EXPECT_EQ(GetNodeCoverType(*g, "mh1"), "CV1");
    EXPECT_EQ(FindNodeRow(*g, "mh1"), 1);
    EXPECT_TRUE(NodeIdExists(*g, "mh1"));
    NodeValues v;
    GetNodeValues(*g, "mh1", v);
    EXPECT_EQ(v.row, 1);
    EXPECT_EQ(v.depth, 2.3);
}

// A row read in place gives each cell as Cell and CellNumber read it: the
// data cells by column, and nothing for the row-header column, a missing
// column (0), columns past the row's last text or rows outside the data.
TEST_F(LookupsTest, ARowReadInPlaceReadsItsCellsAsCellDoes) {
    test::SetNode(*g, 3, "MH7", "412020.500", "286040.25m");
    node(gColNodeDepth, 3, "1.500");
    g->setText(kNodesSheet, grid::kRowHeaderCol, 3, "3");
    g->setText(kNodesSheet, gColNodeId, grid::kHeaderRow1, "ID");
    const std::int32_t last = g->maxCols(kNodesSheet);
    struct Case {
        std::int32_t row, col;
        const char* text;
        double number;
    } cases[] = {
        {3, gColNodeId, "MH7", 0},
        {3, gColNodeEasting, "412020.500", 412020.5},
        {3, gColNodeNorthing, "286040.25m", 286040.25},
        {3, gColNodeDepth, "1.500", 1.5},
        {3, gColNodeType, "", 0},
        {3, grid::kRowHeaderCol, "", 0},
        {3, -1, "", 0},
        {3, last + 1, "", 0},
        {4, gColNodeId, "", 0},
        {grid::kHeaderRow1, gColNodeId, "", 0},
        {0, gColNodeId, "", 0},
        {g->maxRows(kNodesSheet) + 1, gColNodeId, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        const worksheets::RowView row(*g, kNodesSheet, c.row);
        EXPECT_EQ(row.text(c.col), c.text);
        EXPECT_EQ(row.number(c.col), c.number);
    }
}

TEST_F(LookupsTest, NodeValuesAndLibrary) {
    test::SetNode(*g, 2, "mh2", "10", "20");
    node(gColNodeType, 2, "mh-a");
    node(gColNodeCoverType, 2, "cv1");
    node(gColNodeRotation, 2, "1.5");
    node(gColNodeCoverAngle, 2, "0.25");
    gBearingMode = BEARING_MODE_RADIANS;
    NodeValues v;
    v.easting = 99;
    GetNodeValues(*g, "nope", v);
    EXPECT_EQ(v.row, 0);
    EXPECT_EQ(v.easting, 99);
    GetNodeValues(*g, "MH2", v);
    EXPECT_EQ(v.row, 2);
    EXPECT_EQ(v.type, "MH-A");
    EXPECT_EQ(v.coverType, "CV1");
    EXPECT_DOUBLE_EQ(v.rotation, 1.5);
    EXPECT_DOUBLE_EQ(v.coverAngle, 0.25);
    NodeValues w;
    GetNodeRowValues(*g, 0, w);
    EXPECT_EQ(w.id, "");
    GetNodeRowValues(*g, 2, w);
    EXPECT_EQ(w.id, "MH2");
    test::SetNode(*g, 1, "mh1", "5", "6");
    GetNodeRowValues(*g, 1, w);
    EXPECT_EQ(w.id, "MH1");
    EXPECT_EQ(w.easting, 5);
    EXPECT_EQ(GetNodeID(*g, 2), "mh2");
    EXPECT_TRUE(NodeIdExists(*g, "MH2"));
    EXPECT_FALSE(NodeIdExists(*g, ""));
    EXPECT_EQ(GetNodeCoverType(*g, "mh2"), "CV1");

    // Angles are read in the project's bearing mode.
    gBearingMode = BEARING_MODE_DMS;
    EXPECT_NEAR(GetNodeRotation(*g, "mh2"), 1.5 * kDegreesToRadians, 1e-15);
    EXPECT_EQ(GetNodeRotation(*g, "none"), 0);

    EXPECT_FALSE(NodeTypeInLibrary(*g, "mh2"));  // no library loaded
    ManholeDetails mh;
    mh.ID = "MH-A";
    mh.mhClassType = "foul";
    ReplaceDefinitionCollections({mh}, {}, {}, {});
    EXPECT_TRUE(NodeTypeInLibrary(*g, "mh2"));
    node(gColNodeType, 2, "");
    EXPECT_FALSE(NodeTypeInLibrary(*g, "mh2"));
}

TEST_F(LookupsTest, NodeComponentsRows) {
    g->setText(kNodeCompSheet, gColNodeCompId, 4, "MH9");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 4, "2.5");
    EXPECT_EQ(GetNodeCompRow(*g, "mh9"), 4);
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    EXPECT_EQ(GetNodeCompRow(*g, "mh1"), 1);
    // The top row of the sheet gives its excavation like any other.
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 1, "1.75");
    EXPECT_EQ(GetNodeExcavation(*g, "mh1"), 1.75);
    EXPECT_EQ(GetNodeCompRow(*g, "x"), -999);
    EXPECT_EQ(GetNodeCompRow(*g, ""), -999);
    EXPECT_LT(FindNodeCompRow(*g, "x"), 1);
    EXPECT_EQ(FindNodeCompRow(*g, ""), 0);
    EXPECT_EQ(GetNodeExcavation(*g, "mh9"), 2.5);
    EXPECT_EQ(GetNodeExcavation(*g, ""), 0);
    EXPECT_EQ(GetNodeExcavation(*g, "x"), 0);  // no row

    // Pipe Components rows by GUID, and a pipe row's GUID and Connects To.
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 3, "{G7}");
    EXPECT_EQ(FindPipeCompRow(*g, "{g7}"), 3);
    EXPECT_LT(FindPipeCompRow(*g, "{G8}"), 1);
    EXPECT_EQ(FindPipeCompRow(*g, ""), 0);
    pipe(gColPipeGuid, 5, "{G7}");
    pipe(gColPipeConnectsTo, 5, "{G1}");
    std::string guid = "x", connectsTo = "x";
    GetPipeRowGuids(*g, 5, guid, connectsTo);
    EXPECT_EQ(guid, "{G7}");
    EXPECT_EQ(connectsTo, "{G1}");
}

TEST_F(LookupsTest, NodeExtentsIncludeRowsWithBothCoordinates) {
    test::SetNode(*g, 1, "A", "400000.5", "200");
    test::SetNode(*g, 3, "", "399990", "210");      // no ID: still counted
    test::SetNode(*g, 4, "C", "1e2x", "5");          // not a number: left out
    test::SetNode(*g, 5, "D", "", "1");              // one coordinate: left out
    double minE = 1e38, maxE = -1e38, minN = 1e38, maxN = -1e38;
    GetNodeExtents(*g, minE, maxE, minN, maxN);
    EXPECT_EQ(minE, 399990);
    EXPECT_EQ(maxE, 400000.5);
    EXPECT_EQ(minN, 200);
    EXPECT_EQ(maxN, 210);
    // The last row of the sheet's data counts too: it widens the east and
    // the south of the extents found so far.
    test::SetNode(*g, 6, "E", "400012.25", "195.5");
    GetNodeExtents(*g, minE, maxE, minN, maxN);
    EXPECT_EQ(minE, 399990);
    EXPECT_EQ(maxE, 400012.25);
    EXPECT_EQ(minN, 195.5);
    EXPECT_EQ(maxN, 210);
}

TEST_F(LookupsTest, PipeRowValuesAndTheDownLevel) {
    test::SetPipe(*g, 2, "mh1", "mh2", "{G1}", "");
    pipe(gColPipeDownOutlet, 2, "10.000");
    pipe(gColPipeUpOutlet, 2, "11.5");
    pipe(gColPipeType, 2, "pvc150");
    pipe(gColPipeGradient, 2, "1:200");
    pipe(gColPipeLength, 2, "12.3");
    pipe(gColPipeDownOffset, 2, "-0.2");
    PipeValues v;
    GetPipeRowValues(*g, 0, v);
    EXPECT_EQ(v.row, 0);
    GetPipeRowValues(*g, 2, v);
    EXPECT_EQ(v.downId, "MH1");
    EXPECT_EQ(v.upId, "MH2");
    EXPECT_EQ(v.type, "PVC150");
    EXPECT_EQ(v.downInlet, 10.0);  // empty Inlet Level: the down Outlet Level
    EXPECT_EQ(v.guid, "{G1}");
    EXPECT_EQ(v.downOffset, -0.2);
    PipeValues w;
    GetPipeValuesByGuid(*g, "{g1}", w);
    EXPECT_EQ(w.row, 2);
    EXPECT_EQ(w.downInlet, 0);  // as read
    // Every other field of the row found by its GUID, as the row itself gives it.
    EXPECT_EQ(w.downId, "MH1");
    EXPECT_EQ(w.upId, "MH2");
    EXPECT_EQ(w.type, "PVC150");
    EXPECT_EQ(w.downOutlet, 10.0);
    EXPECT_EQ(w.upOutlet, 11.5);
    EXPECT_EQ(w.length, 12.3);
    EXPECT_EQ(w.gradient, "1:200");
    EXPECT_EQ(w.downOffset, -0.2);
    // A pipe on the top row is read by its GUID as well.
    test::SetPipe(*g, 1, "mh3", "mh1", "{G0}", "");
    pipe(gColPipeType, 1, "pvc225");
    pipe(gColPipeDownOutlet, 1, "9.750");
    PipeValues top;
    GetPipeValuesByGuid(*g, "{G0}", top);
    EXPECT_EQ(top.row, 1);
    EXPECT_EQ(top.downId, "MH3");
    EXPECT_EQ(top.type, "PVC225");
    EXPECT_EQ(top.downOutlet, 9.75);
    PipeValues x;
    x.type = "keep";
    GetPipeValuesByGuid(*g, "{nope}", x);
    EXPECT_LT(x.row, 1);
    EXPECT_EQ(x.type, "keep");
    double up = 0, down = 0;
    GetPipeRowEndLevels(*g, 2, up, down);
    EXPECT_EQ(up, 11.5);
    EXPECT_EQ(down, 10.0);
    pipe(gColPipeDownInlet, 2, "9.5");
    GetPipeRowEndLevels(*g, 2, up, down);
    EXPECT_EQ(down, 9.5);
    std::string type = "keep";
    GetPipeRowType(*g, 0, type);
    EXPECT_EQ(type, "keep");
    // A junction pipe on the first row.
    test::SetPipe(*g, 1, "J(MH1,5,MH2)", "mh3", "{J1}", "{G1}");
    pipe(gColPipeType, 1, "p150");
    pipe(gColPipeDownInlet, 1, "10.125");
    pipe(gColPipeUpOutlet, 1, "10.9");
    GetPipeRowType(*g, 1, type);
    EXPECT_EQ(type, "P150");
    GetPipeRowEndLevels(*g, 1, up, down);
    EXPECT_EQ(up, 10.9);
    EXPECT_EQ(down, 10.125);
    EXPECT_TRUE(IsJunctionPipeByGuid(*g, "{J1}"));
    double d = 0, u = 0;
    GetPipeRowOffsets(*g, 2, d, u);
    EXPECT_EQ(d, -0.2);
    EXPECT_EQ(u, 0);
    std::string len, grad, t;
    EXPECT_FALSE(GetPipeLengthGradientType(*g, "{g1}", len, grad, t));  // case counts
    EXPECT_TRUE(GetPipeLengthGradientType(*g, "{G1}", len, grad, t));
    EXPECT_EQ(len, "12.3");
    EXPECT_EQ(grad, "1:200");
    EXPECT_EQ(t, "pvc150");
    EXPECT_FALSE(GetPipeLengthGradientType(*g, "", len, grad, t));
    EXPECT_EQ(FindPipeRowByGuid(*g, ""), -1);
    EXPECT_EQ(FindOutletPipeRow(*g, "mh2"), 2);
    EXPECT_EQ(FindOutletPipeRow(*g, ""), 0);
}

TEST_F(LookupsTest, Gradients) {
    struct Case {
        const char* length;
        const char* text;
        double expected;
        bool real;
    } cases[] = {
        {"12.3", "1:200", 0.005, true},
        {"12.3", "1:0", 100000, false},
        {"12.3", "", kNoGradient, false},
        {"0", "1:200", kNoGradient, false},
        {"-4", "1:200", kNoGradient, false},
        // A short pipe under a metre still has its gradient: 1 / 80.
        {"0.6", "1:80", 0.0125, true},
        {"12.3", "200", kNoGradient, false},
        {"12.3", "1:abc", kNoGradient, false},
    };
    for (const Case& c : cases) {
        pipe(gColPipeLength, 1, c.length);
        pipe(gColPipeGradient, 1, c.text);
        double gr = -1;
        EXPECT_EQ(GetPipeRowGradient(*g, 1, gr), c.real) << c.text;
        EXPECT_NEAR(gr, c.expected, 1e-9) << c.text;
    }
    double gr = -1;
    EXPECT_FALSE(GetPipeRowGradient(*g, 0, gr));
    EXPECT_EQ(gr, kNoGradient);
}

TEST_F(LookupsTest, Junctions) {
    EXPECT_TRUE(IsJunctionID("j(A,12.5,B)"));
    EXPECT_FALSE(IsJunctionID("J(A,12.5,B"));
    EXPECT_FALSE(IsJunctionID("J"));
    EXPECT_FALSE(IsJunctionID(""));
    EXPECT_TRUE(IsJunctionID("J()"));

    test::SetPipe(*g, 1, "MH1", "MH2", "{MAIN}");
    test::SetPipe(*g, 3, "J(MH1,5,MH2)", "MH7", "{B1}", "{MAIN}");
    test::SetPipe(*g, 4, "J(MH1,9,MH2)", "MH8", "{B2}", "{main}");
    test::SetPipe(*g, 6, "J(MH1,9,MH2)", "MH9", "{B3}", "{MAIN}");
    pipe(gColPipeRadius, 1, "25");
    std::vector<std::int32_t> rows{0};
    FindJunctionPipeRows(*g, "{MAIN}", rows);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 3, 6}));
    FindJunctionPipeRows(*g, "{B1}", rows);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_TRUE(IsJunctionPipeByGuid(*g, "{b1}"));
    EXPECT_FALSE(IsJunctionPipeByGuid(*g, "{MAIN}"));
    EXPECT_FALSE(IsJunctionPipeByGuid(*g, ""));
    EXPECT_EQ(GetPipeRadiusByGuid(*g, "{main}"), 25);
    EXPECT_EQ(GetPipeRadiusByGuid(*g, ""), 0);

    std::int32_t row = 7;
    double dist = 7;
    FindJunctionMainPipe(*g, "J(MH1,12.5,MH2)", "{NOPE}", row, dist);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(dist, 12.5);
    FindJunctionMainPipe(*g, "J(MH1,12.5,MH2)", "{MAIN}", row, dist);
    EXPECT_EQ(row, 1);
    FindJunctionMainPipe(*g, "garbage", "", row, dist);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(dist, 0);
    // The distance is the second field of what lies between "J(" and the
    // closing ")", whatever the fields around it hold.
    struct DistanceCase {
        const char* id;
        double distance;
    };
    const DistanceCase distances[] = {
        {"J(MH1,12.5)", 12.5},              // no node after it: the ")" alone is dropped
        {"J(MH1,0.75,MH2)", 0.75},
        {"J(\"MH,1\",7.25,MH2)", 7.25},    // a node ID in quotes may hold a comma
        {"j(mh1,30,mh2)", 30},
    };
    for (const DistanceCase& c : distances) {
        SCOPED_TRACE(c.id);
        row = 7;
        dist = -1;
        FindJunctionMainPipe(*g, c.id, "{MAIN}", row, dist);
        EXPECT_EQ(row, 1);
        EXPECT_DOUBLE_EQ(dist, c.distance);
    }
    EXPECT_THROW(FindJunctionMainPipe(*g, "J(MH1,x,MH2)", "{MAIN}", row, dist), RuntimeError);
    EXPECT_THROW(FindJunctionMainPipe(*g, "J(", "{MAIN}", row, dist), RuntimeError);
    EXPECT_THROW(FindJunctionMainPipe(*g, "J(A)", "{MAIN}", row, dist), RuntimeError);
}

// The junction pipes on a set of pipes, to any depth, each once and after
// the pipe it joins: J1 (row 1) joins MAIN (row 2), J2 (row 4) joins J1, and
// rows 5 and 6 name each other (a damaged file), so the search must still end.
TEST_F(LookupsTest, JunctionPipesOnASetOfPipesToAnyDepth) {
    test::SetPipe(*g, 1, "J(MH1,5,MH2)", "MH7", "{J1}", "{MAIN}");
    test::SetPipe(*g, 2, "MH1", "MH2", "{MAIN}");
    test::SetPipe(*g, 3, "MH2", "MH3", "{OTHER}");
    test::SetPipe(*g, 4, "J(MH7,2,J)", "MH8", "{J2}", "{J1}");
    test::SetPipe(*g, 5, "J(MH3,1,MH4)", "MH9", "{LOOPA}", "{LOOPB}");
    test::SetPipe(*g, 6, "J(MH3,2,MH4)", "MH10", "{LOOPB}", "{LOOPA}");
    // A junction on the sheet's last row, joining the row above it.
    const std::int32_t last = g->maxRows(kPipesSheet);
    ASSERT_GT(last, 8);
    test::SetPipe(*g, last - 1, "MH5", "MH6", "{LAST}");
    test::SetPipe(*g, last, "J(MH5,3,MH6)", "MH11", "{JLAST}", "{LAST}");
    struct Case {
        std::vector<std::int32_t> given, want;
    };
    const Case cases[] = {
        {{2}, {2, 1, 4}},        // the main pipe: its junction, then the one on that
        {{2, 1}, {2, 1, 4}},     // a junction already given is not added again
        {{1}, {1, 4}},           // from a junction pipe down
        {{3}, {3}},              // no junction on it
        {{5}, {5, 6}},           // the loop, each once
        {{last - 1}, {last - 1, last}},  // the last row is a row like any other
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> rows = c.given;
        const std::vector<bool> held = AddJunctionPipesOnThem(*g, rows);
        EXPECT_EQ(rows, c.want);
        ASSERT_EQ(held.size(), static_cast<std::size_t>(last) + 1);
        for (std::int32_t r = 1; r <= last; ++r)
            EXPECT_EQ(held[static_cast<std::size_t>(r)], std::find(c.want.begin(), c.want.end(), r) != c.want.end())
                << "row " << r;
    }
}

// The order junction pipes are levelled in: each after the junction pipe it
// joins when that is among them, else in its turn. J1 (row 1) joins MAIN
// (row 4), J2 (row 2) joins J1, J3 (row 3) joins J2; rows 5 and 6 name each
// other (a damaged file).
TEST_F(LookupsTest, JunctionPipesOrderedAfterThePipesTheyJoin) {
    const std::string main = "{0B6E2F94-7C1A-4D38-9E25-A4F7C3B81D06}", j1 = "{6A3D91C0-2F7B-4E58-B1A9-D08C5E2F7413}",
                      j2 = "{C47F1E2B-9A05-4B6D-8E3C-1D92A6F0B578}", j3 = "{81E5B0D7-3C2A-4F19-A6D4-5B7E09C3F2A1}",
                      loopA = "{2D9C4A61-E8B3-4075-9F1E-6C3A8B5D0E92}", loopB = "{F5A0C83E-1B7D-4E26-A9C4-3E8D1F6B2A07}";
    test::SetPipe(*g, 1, "J(MH1,5,MH2)", "MH7", j1, main);
    test::SetPipe(*g, 2, "J(MH7,2,J(MH1,5,MH2))", "MH8", j2, j1);
    test::SetPipe(*g, 3, "J(MH8,3,J(MH7,2,J(MH1,5,MH2)))", "MH9", j3, j2);
    test::SetPipe(*g, 4, "MH1", "MH2", main);
    test::SetPipe(*g, 5, "J(MH3,1,MH4)", "MH10", loopA, loopB);
    test::SetPipe(*g, 6, "J(MH3,2,MH4)", "MH11", loopB, loopA);
    // On the sheet's last rows: JL1 joins MAIN2, JL2 joins JL1.
    const std::string main2 = "{3F8A2C71-5D4E-4B96-A0C7-E19B6D24F583}", jl1 = "{9C1E7A40-B3D2-4F85-8A6E-2D5C0F71B934}",
                      jl2 = "{E6D4B19A-07C3-4A5F-9B28-C4F13E8A6D70}";
    const std::int32_t last = g->maxRows(kPipesSheet);
    ASSERT_GT(last, 9);
    test::SetPipe(*g, last - 2, "MH5", "MH6", main2);
    test::SetPipe(*g, last - 1, "J(MH5,3,MH6)", "MH12", jl1, main2);
    test::SetPipe(*g, last, "J(MH12,1.5,J(MH5,3,MH6))", "MH13", jl2, jl1);
    struct Case {
        std::vector<std::int32_t> given, want;
    };
    const Case cases[] = {
        {{last, last - 1}, {last - 1, last}},  // the last rows are rows like any other
        {{2, 1}, {1, 2}},          // the inner one given first comes after
        {{1, 2}, {1, 2}},          // already in order: kept
        {{3, 2, 1}, {1, 2, 3}},    // a chain, each after its own
        {{2, 3, 1}, {1, 2, 3}},
        {{3, 1}, {3, 1}},          // J2 not among them: each in its turn
        {{5, 6}, {6, 5}},          // the loop, each once
        {{4}, {4}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> rows = c.given;
        OrderJunctionPipesAfterTheirMains(*g, rows);
        EXPECT_EQ(rows, c.want);
    }
}

TEST_F(LookupsTest, LibraryReadersOfPipeRows) {
    PipeDetails p;
    p.ID = "PVC150";
    p.pInternalDia = 0.15;
    p.pWallWidth = 0.01;
    p.pColor = 255;
    p.pBedtopMaterial = "Gravel";
    p.pSurroundMaterial = "SAND";
    CoverDetails c;
    c.ID = "CV1";
    c.cvWidth = 0.6;
    c.cvLength = 0.7;
    c.cvShape = "rectangle";
    ReplaceDefinitionCollections({}, {p}, {c}, {});
    pipe(gColPipeType, 1, "pvc150");
    double dia = -1, wall = -1;
    GetPipeRowDiaAndWall(*g, 0, dia, wall);
    EXPECT_EQ(dia, -1);
    GetPipeRowDiaAndWall(*g, 1, dia, wall);
    EXPECT_EQ(dia, 0.15);
    EXPECT_EQ(wall, 0.01);
    std::int32_t colour = 0;
    GetPipeRowColour(*g, 1, colour);
    EXPECT_EQ(colour, 255);
    std::string bt = "x", su = "x";
    EXPECT_TRUE(GetPipeFillMaterials("NONE", bt, su));
    EXPECT_EQ(bt, "none");
    bt = su = "x";
    EXPECT_FALSE(GetPipeFillMaterials("other", bt, su));
    EXPECT_EQ(bt, "x");
    EXPECT_TRUE(GetPipeFillMaterials("Pvc150", bt, su));
    EXPECT_EQ(bt, "gravel");
    EXPECT_EQ(su, "sand");
    double w = 0, l = 0;
    std::string shape;
    EXPECT_TRUE(GetCoverSize("cv1", w, l, shape));
    EXPECT_EQ(w, 0.6);
    EXPECT_EQ(l, 0.7);
    EXPECT_EQ(shape, "rectangle");
    // A cover the library lacks: false, and the caller's sizes stay.
    w = l = 0.45;
    shape = "circle";
    EXPECT_FALSE(GetCoverSize("CV9", w, l, shape));
    EXPECT_EQ(w, 0.45);
    EXPECT_EQ(l, 0.45);
    EXPECT_EQ(shape, "circle");
}

TEST_F(LookupsTest, DistinctTypeAndClassLists) {
    const char* types[] = {"MH1", "mh1", "", "XMH1", "H1"};
    for (int i = 0; i < 5; ++i) node(gColNodeType, i + 1, types[i]);
    EXPECT_EQ(ListNodeTypes(*g), "MH1|XMH1|H1");
    node(gColNodeType, 1, "");
    node(gColNodeType, 2, "mh1");
    EXPECT_EQ(ListNodeTypes(*g).substr(0, 5), "|mh1|");

    ManholeDetails a, b, c;
    a.ID = "A";
    a.mhClassType = "foul";
    b.ID = "B";
    c.ID = "C";
    c.mhClassType = "storm";
    ReplaceDefinitionCollections({a, b, c}, {}, {}, {});
    for (std::int32_t r = 1; r <= g->maxRows(kNodesSheet); ++r) node(gColNodeType, r, "");
    Grid& grid = *g;
    grid.setMaxRows(kNodesSheet, 3);
    node(gColNodeType, 1, "a");
    node(gColNodeType, 2, "b");
    node(gColNodeType, 3, "c");
    EXPECT_EQ(ListNodeClasses(grid), "foul|(blank)|storm");
    PipeDetails p1, p2;
    p1.ID = "P1";
    p1.pClassType = "foul";
    p2.ID = "P2";
    ReplaceDefinitionCollections({}, {p1, p2}, {}, {});
    grid.setMaxRows(kPipesSheet, 4);
    const char* pipeTypes[] = {"p1", "P2", "NOPE", "P1"};
    for (int i = 0; i < 4; ++i) pipe(gColPipeType, i + 1, pipeTypes[i]);
    EXPECT_EQ(ListPipeTypes(grid), "p1|P2|NOPE");
    EXPECT_EQ(ListPipeClasses(grid), "foul|(blank)");
    grid.setMaxRows(kPipesSheet, 0);
    EXPECT_EQ(ListPipeTypes(grid), "");
}

// The lookups answer from indexes; after any sequence of edits they must give
// exactly what a plain walk down the rows gives.
TEST_F(LookupsTest, IndexedLookupsAgreeWithAPlainScanUnderRandomEdits) {
    std::mt19937 rng(12345);
    const std::vector<std::string> keys = {"MH1", "mh1", "MH2", "A", "a", "J(MH1,5,MH2)", "{G1}", "{g1}", "{G2}", ""};
    auto pick = [&] { return keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(rng)]; };
    auto scan = [&](int s, std::int32_t col, std::string_view key, bool exact) -> std::int32_t {
        if (key.empty()) return 0;
        for (std::int32_t r = 1; r <= g->maxRows(s); ++r) {
            const CellView t = g->text(s, col, r);
            if (exact ? t == key : EqualsNoCase(t, key)) return r;
        }
        return 0;
    };
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int step = 0; step < 3000; ++step) {
        const int s = rnd(1, 2);
        const std::int32_t rows = g->maxRows(s);
        switch (rnd(0, 9)) {
            case 0: g->insertRows(s, rnd(1, std::max(1, rows)), rnd(1, 3)); break;
            case 1: g->deleteRows(s, rnd(1, std::max(1, rows)), rnd(1, 3)); break;
            case 2: g->sortRows(s, CellRange::all(), {{rnd(1, 5), rnd(0, 1) ? SortOrder::Ascending : SortOrder::Descending}}); break;
            case 3: g->setMaxRows(s, rnd(5, 40)); break;
            case 4: g->clearRange(s, CellRange::rows(rnd(1, 20), rnd(1, 20))); break;
            default: {
                const std::int32_t r = rnd(1, std::max(1, rows));
                if (s == 1) {
                    test::SetNode(*g, r, pick(), std::to_string(rnd(0, 99)), std::to_string(rnd(0, 99)));
                } else {
                    test::SetPipe(*g, r, pick(), pick(), pick(), pick());
                }
            }
        }
        if (step % 10 != 0) continue;
        // The search that tries a guessed row first, its guess carried from key to key.
        worksheets::InStepSearch inStep(*g, kNodesSheet, gColNodeId);
        for (const std::string& k : keys)
            for (std::int32_t row : {1, rnd(1, 45), rnd(1, 45)})
                ASSERT_EQ(inStep.holds(k, row), scan(1, gColNodeId, k, false) > 0) << k << " at step " << step;
        for (const std::string& k : keys) {
            const std::int32_t nodeRow = scan(1, gColNodeId, k, false);
            ASSERT_EQ(FindNodeRow(*g, k), nodeRow) << k << " at step " << step;
            double e = -5, n = -5;
            ASSERT_EQ(FindNodeXY(k, *g, e, n), nodeRow > 0);
            if (nodeRow > 0) {
                ASSERT_EQ(e, Val(g->text(1, gColNodeEasting, nodeRow)));
            }
            const std::int32_t byGuid = scan(2, gColPipeGuid, k, false);
            ASSERT_EQ(std::max(FindPipeRowByGuid(*g, k), 0), byGuid) << k;
            ASSERT_EQ(std::max(FindOutletPipeRow(*g, k), 0), scan(2, gColPipeUpId, UCase(k), false));
            std::string len, grad, type;
            ASSERT_EQ(GetPipeLengthGradientType(*g, k, len, grad, type), scan(2, gColPipeGuid, k, true) > 0);
            std::vector<std::int32_t> got, want;
            FindJunctionPipeRows(*g, k, got);
            if (!k.empty())
                for (std::int32_t r = 1; r <= g->maxRows(2); ++r)
                    if (g->text(2, gColPipeConnectsTo, r) == k) want.push_back(r);
            ASSERT_EQ(got, want) << k << " at step " << step;
        }
    }
}

}  // namespace
}  // namespace fluvanta
