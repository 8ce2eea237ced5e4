#include <cmath>
#include <tuple>
#include <vector>

#include "CalcTestSupport.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

using test::CalcTest;

class JunctionTest : public CalcTest {
protected:
    // Main pipe row 1 from up node U (100,120) to down node D (100,100), 20 m
    // in plan, outlets 10.000 (down) and 11.000 (up); junction pipe row 2 from
    // K (110,105) to J(U,5,D).
    void SetUp() override {
        CalcTest::SetUp();
        ReplaceDefinitionCollections({}, {test::Pipe("P300", 0.3), test::Pipe("P150", 0.15)}, {}, {});
        build();
    }
    void build() {
        node(1, "D", "100", "100", "10.000", "9.000");
        node(2, "U", "100", "120", "9.000", "7.500");
        node(3, "K", "110", "105", "11", "10");
        pipe(1, "D", "U", "{MAIN}", "10.000", "11.000", "", "P300");
        pipe(2, "J(U,5,D)", "K", "{JUNC}", "", "10.000", "", "P150");
        g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{MAIN}");
    }
    std::string inletAfter(const std::string& sio) {
        g->setText(kPipesSheet, gColPipeJunctionSio, 2, sio);
        CalcJunctionInletLevel(*g, 2, "{MAIN}");
        return pipeText(gColPipeDownInlet, 2);
    }
};

TEST_F(JunctionTest, PointOnAStraightMainPipeCountsFromItsDownEnd) {
    double e = -1, n = -1, angle = -1;
    ASSERT_TRUE(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 0));
    EXPECT_DOUBLE_EQ(e, 100);
    EXPECT_DOUBLE_EQ(n, 105);
    EXPECT_NEAR(angle, 3.14159265358979, 1e-12);
    // Not shorter than the pipe: no point, outputs kept, and an empty J Node.
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,20,D)");
    e = n = -1;
    EXPECT_FALSE(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 0));
    EXPECT_EQ(e, -1);
    g->setText(kPipesSheet, gColPipeJNode, 2, "1,2");
    UpdateJunctionNodes(*g);
    EXPECT_EQ(pipeText(gColPipeJNode, 2), "");
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,5,D)");
    UpdateJunctionNodes(*g);
    EXPECT_EQ(pipeText(gColPipeJNode, 2), "100.000,105.000");
    // A bad distance or a main node gone: no point.
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,five,D)");
    EXPECT_FALSE(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 2));
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,5,D)");
    g->setText(kNodesSheet, gColNodeId, 2, "");
    EXPECT_FALSE(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 2));
}

// Every junction pipe of the sheet has its point placed, the first row's and
// the last row's alike: here the junction pipe comes first, above its main.
TEST_F(JunctionTest, AJunctionPipeOnTheFirstRowHasItsPointPlaced) {
    for (std::int32_t r = 1; r <= 2; ++r)
        for (std::int32_t c = 1; c <= g->maxCols(kPipesSheet); ++c) g->setText(kPipesSheet, c, r, "");
    pipe(1, "J(U,5,D)", "K", "{JUNC}", "", "10.000", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{MAIN}");
    pipe(2, "D", "U", "{MAIN}", "10.000", "11.000", "", "P300");
    UpdateJunctionNodes(*g);
    EXPECT_EQ(pipeText(gColPipeJNode, 1), "100.000,105.000");
    EXPECT_EQ(pipeText(gColPipeJNode, 2), "");
    // A row typed just now, its GUID not given yet, is placed from the row.
    g->setText(kPipesSheet, gColPipeGuid, 1, "");
    g->setText(kPipesSheet, gColPipeJNode, 1, "");
    UpdateJunctionNodes(*g);
    EXPECT_EQ(pipeText(gColPipeJNode, 1), "100.000,105.000");
}

// With the pipes' nodes known (as a pass over the Pipes sheet finds them),
// the point is placed from the known rows: rows not known are searched for,
// a node known not to exist gives no point, and a known row is taken as it
// is (here the main pipe's down end said to be K, 5 m from K towards U).
TEST_F(JunctionTest, PointOnTheMainPipeFromTheNodesAPassFound) {
    struct Case {
        const char* what;
        std::int32_t mainDown, mainUp, junctionUp;  // Nodes rows by the pass; -1 not looked
        bool placed;
        double e, n;
    } cases[] = {
        {"all found", 1, 2, 3, true, 100, 105},
        {"none looked for", -1, -1, -1, true, 100, 105},
        {"only the junction pipe's node", -1, -1, 3, true, 100, 105},
        {"the junction pipe's node missing", 1, 2, 0, false, -1, -1},
        {"the main pipe's up node missing", 1, 0, 3, false, -1, -1},
        {"the main pipe's down node missing", 0, 2, 3, false, -1, -1},
        {"the main pipe's down end at K", 3, 2, 3, true, 110 - 50 / std::sqrt(325.0), 105 + 75 / std::sqrt(325.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NodeEndMemo::Entry> entries;
        NodeEndMemo memo(entries, g->maxRows(kNodesSheet));
        const std::vector<std::int32_t> down{-1, c.mainDown, -1}, up{-1, c.mainUp, c.junctionUp};
        memo.knowPipeNodes(&down, &up);
        double e = -1, n = -1, angle = -1;
        EXPECT_EQ(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 2, &memo), c.placed);
        EXPECT_NEAR(e, c.e, 1e-9);
        EXPECT_NEAR(n, c.n, 1e-9);
    }
}

// A distance of 0 puts the point on the main pipe's down end, one under a
// metre just above it; a main pipe that no row holds gives no point.
TEST_F(JunctionTest, PointAtTheDownEndAndShortDistances) {
    struct Case {
        const char* id;
        const char* main;
        bool placed;
        double e, n;
    } cases[] = {
        {"J(U,0,D)", "{MAIN}", true, 100, 100},
        {"J(U,0.5,D)", "{MAIN}", true, 100, 100.5},
        {"J(U,5,D)", "{GONE}", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" on ") + c.main);
        g->setText(kPipesSheet, gColPipeDownId, 2, c.id);
        double e = -1, n = -1, angle = -1;
        EXPECT_EQ(JunctionPointOnMainPipe(*g, "{JUNC}", c.main, e, n, angle, 2), c.placed);
        EXPECT_NEAR(e, c.e, 1e-9);
        EXPECT_NEAR(n, c.n, 1e-9);
    }
}

TEST_F(JunctionTest, AJunctionPipeOnTheFirstRowIsFoundByItsGuid) {
    pipe(1, "J(U,5,D)", "K", "{JUNC}", "", "10.000", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{MAIN}");
    pipe(2, "D", "U", "{MAIN}", "10.000", "11.000", "", "P300");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "");
    double e = -1, n = -1, angle = -1;
    ASSERT_TRUE(JunctionPointOnMainPipe(*g, "{JUNC}", "", e, n, angle, 0));
    EXPECT_DOUBLE_EQ(e, 100);
    EXPECT_DOUBLE_EQ(n, 105);
    // Its level takes its own rule too: 10.25 + 0.25.
    g->setText(kPipesSheet, gColPipeJunctionSio, 1, "O:0.25");
    CalcJunctionInletLevel(*g, 1, "{MAIN}");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.500");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeDownInlet, 1));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownInlet, 1));
    // A GUID no row holds: no point, and the outputs as they were.
    e = n = -1;
    EXPECT_FALSE(JunctionPointOnMainPipe(*g, "{NOPE}", "", e, n, angle, 0));
    EXPECT_EQ(e, -1);
    // A distance that is not a number: the ID does not read.
    std::string up = "kept", down = "kept";
    double d = -1;
    EXPECT_FALSE(ParseJunctionId("J(U,five,D)", up, d, down));
    EXPECT_EQ(up, "kept");
    EXPECT_EQ(d, -1);
}

// Junction IDs as the sheet holds them: one level (on a pipe between
// nodes), two (on a junction pipe: its ID between quotes), three and four
// (the nested ID holds quotes, so it is written as it stands).
struct JunctionIdCase {
    const char* id;
    bool ok;
    const char* up;
    double distance;
    const char* down;
};

TEST(JunctionIdReading, FieldsOfJunctionIdsAtEveryDepth) {
    const JunctionIdCase cases[] = {
        {"J(MH2,20.000,MH1)", true, "MH2", 20, "MH1"},
        {"j(mh2,20.5,mh1)", true, "MH2", 20.5, "MH1"},
        {"J( MH2 , 7.25 , MH1 )", true, "MH2", 7.25, "MH1"},
        {"J(\"A,1\",3.000,MH1)", true, "A,1", 3, "MH1"},
        {"J(\"A,\",3.000,MH1)", true, "A,", 3, "MH1"},  // a name ending in a comma
        {"J(MH2,0,\"B,2\")", true, "MH2", 0, "B,2"},
        {"J(MH4,5.000,\"J(MH2,20.000,MH1)\")", true, "MH4", 5, "J(MH2,20.000,MH1)"},
        {"J(SB,4.000,J(MH4,5.000,\"J(MH2,20.000,MH1)\"))", true, "SB", 4, "J(MH4,5.000,\"J(MH2,20.000,MH1)\")"},
        {"J(SD,1.5,J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\")))", true, "SD", 1.5, "J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))"},
        {"J(\"\",2.000,MH1)", true, "", 2, "MH1"},
        {"J(MH2,five,MH1)", false, "", 0, ""},
        {"J(\"MH2,20,MH1)", false, "", 0, ""},
        {"J(MH2,20)", false, "", 0, ""},
        {"J()", false, "", 0, ""},
        {"J(", false, "", 0, ""},
        {"J", false, "", 0, ""},
    };
    for (const JunctionIdCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::string up = "kept", down = "kept";
        double d = -1;
        ASSERT_EQ(ParseJunctionId(c.id, up, d, down), c.ok);
        if (!c.ok) {
            EXPECT_EQ(up, "kept");
            EXPECT_EQ(d, -1);
            EXPECT_EQ(down, "kept");
            continue;
        }
        EXPECT_EQ(up, c.up);
        EXPECT_DOUBLE_EQ(d, c.distance);
        EXPECT_EQ(down, c.down);
        // The distance alone reads the same.
        double alone = -1;
        ASSERT_TRUE(JunctionDistance(c.id, alone));
        EXPECT_DOUBLE_EQ(alone, c.distance);
    }
    // The distance alone needs the first two fields only.
    double two = -1;
    ASSERT_TRUE(JunctionDistance("J(MH2,20)", two));
    EXPECT_DOUBLE_EQ(two, 20);
    EXPECT_FALSE(JunctionDistance("J(MH2)", two));
    EXPECT_FALSE(JunctionDistance("", two));
    EXPECT_DOUBLE_EQ(two, 20);
    // Asked again, the other way round after all the others, each ID gives
    // its own answer: the distance of the readable ones, and for the rest
    // no answer with the output left alone.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
        SCOPED_TRACE(c->id);
        double again = -1;
        if (c->ok) {
            ASSERT_TRUE(JunctionDistance(c->id, again));
            EXPECT_DOUBLE_EQ(again, c->distance);
        } else if (!JunctionDistance(c->id, again)) {
            EXPECT_EQ(again, -1);
        }
    }
}

TEST(JunctionIdReading, ShortNamesDropTheDistanceOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"J(MH2,20.000,MH1)", "J(MH2,MH1)"},
        {"J(MH4,5.000,\"J(MH2,20.000,MH1)\")", "J(MH4,J(MH2,20.000,MH1))"},
        {"J(SB,4.000,J(MH4,5.000,\"J(MH2,20.000,MH1)\"))", "J(SB,J(MH4,5.000,\"J(MH2,20.000,MH1)\"))"},
        // Not readable: as it stands.
        {"J(\"MH2,20,MH1)", "J(\"MH2,20,MH1)"},
        {"J(MH2,MH1)", "J(MH2,MH1)"},
        {"J", "J"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(JunctionShortName(id), name) << id;
}

TEST(JunctionIdReading, EveryWrittenIdReadsBackToThePipeItJoins) {
    // MH2 -> MH1, then a junction pipe on each junction pipe, four deep.
    const char* ups[] = {"MH2", "MH4", "SB", "SD", "SE"};
    const double distances[] = {20, 5, 4, 1.5, 0.25};
    std::string down = "MH1";
    for (int level = 0; level < 5; ++level) {
        const std::string id = MakeJunctionId(ups[level], distances[level], down);
        SCOPED_TRACE(id);
        std::string up, readDown;
        double d = -1;
        ASSERT_TRUE(ParseJunctionId(id, up, d, readDown));
        EXPECT_EQ(up, ups[level]);
        EXPECT_DOUBLE_EQ(d, distances[level]);
        EXPECT_EQ(readDown, down);
        down = id;
    }
}

// The text of a junction ID as it is written, one to three levels deep:
// node IDs upper-cased, one holding a comma between quotes, the ID of a
// junction pipe joined between quotes until it holds quotes itself.
TEST(JunctionIdWriting, TheTextOfEachLevel) {
    const struct {
        const char *up, *distance, *down, *id;
    } cases[] = {
        {"mh2", "20.000", "mh1", "J(MH2,20.000,MH1)"},
        {"A,1", "3", "MH1", "J(\"A,1\",3,MH1)"},
        {"MH2", "0.5", "B,2", "J(MH2,0.5,\"B,2\")"},
        {"MH4", "5", "J(MH2,20,MH1)", "J(MH4,5,\"J(MH2,20,MH1)\")"},
        {"SB", "4", "J(MH4,5,\"J(MH2,20,MH1)\")", "J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeJunctionIdText(c.up, c.distance, c.down), c.id) << c.id;
}

// A junction pipe's ID after the pipe it joins was renamed: its down end
// takes the new name when it named the old one, whatever the case.
TEST(JunctionIdWriting, TheDownEndTakesTheRenamedPipesNewId) {
    const std::string oldMain = "J(MH2,20,MH1)", newMain = "J(MH1,30.001,MH2)";
    const struct {
        std::string id, oldDown, newDown;
        const char* expected;  // nullptr: not this pipe's junction pipe, or unreadable
    } cases[] = {
        {"J(MH4,4,\"J(MH2,20,MH1)\")", oldMain, newMain, "J(MH4,4,\"J(MH1,30.001,MH2)\")"},
        {"j(mh4,4,\"j(mh2,20,mh1)\")", oldMain, newMain, "J(MH4,4,\"J(MH1,30.001,MH2)\")"},
        {"J(MH4, 4.50 ,\"J(MH2,20,MH1)\")", oldMain, newMain, "J(MH4,4.50,\"J(MH1,30.001,MH2)\")"},
        {"J(SC,2,J(MH4,4,\"J(MH2,20,MH1)\"))", "J(MH4,4,\"J(MH2,20,MH1)\")", "J(MH4,4,\"J(MH1,30.001,MH2)\")",
         "J(SC,2,J(MH4,4,\"J(MH1,30.001,MH2)\"))"},
        {"J(MH2,20,MH1)", "MH1", "MH9", "J(MH2,20,MH9)"},
        {"J(MH4,4,\"J(MH6,20,MH5)\")", oldMain, newMain, nullptr},
        {"J(MH4,4,\"J(MH2,20,MH1)X\")", oldMain, newMain, nullptr},
        {"J(MH2,20,MH1)", "MH2", "MH9", nullptr},  // the up node is no down end
        {"J(MH4)", oldMain, newMain, nullptr},
        {"MH4", "MH4", newMain, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<std::string> id = JunctionIdOnRenamedPipe(c.id, c.oldDown, c.newDown);
        if (!c.expected) {
            EXPECT_FALSE(id.has_value());
            continue;
        }
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(*id, c.expected);
    }
}

// The main pipe's up end renamed from U to W: the junction pipe on it names
// W in U's place, the one on that junction pipe follows its new junction ID,
// and both rows are handed back once each. A rename in letter case only, or
// of a pipe without a GUID, rewrites nothing.
TEST_F(JunctionTest, JunctionPipesFollowANewUpEndOfTheirMainPipe) {
    node(4, "L", "112", "110", "11.5", "10.5");
    pipe(3, "J(K,2.5,J(U,5,D))", "L", "{NESTED}", "", "10.500", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{JUNC}");
    pipe(4, "J(X,4,D)", "L", "{OTHER}", "", "10.500", "", "P150");  // names D, but joins no pipe here

    struct Case {
        const char* name;
        const char* newUp;
        const char* mainGuid;
        std::vector<std::int32_t> rewritten;
        const char* junction;
        const char* nested;
    };
    const std::vector<Case> cases = {
        {"another node", "W", "{MAIN}", {2, 3}, "J(W,5,D)", "J(K,2.5,\"J(W,5,D)\")"},
        {"the same node in other case", "u", "{MAIN}", {}, "J(U,5,D)", "J(K,2.5,J(U,5,D))"},
        {"a main pipe without a GUID", "W", "", {}, "J(U,5,D)", "J(K,2.5,J(U,5,D))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,5,D)");
        g->setText(kPipesSheet, gColPipeDownId, 3, "J(K,2.5,J(U,5,D))");
        g->setText(kPipesSheet, gColPipeUpId, 1, c.newUp);
        g->setText(kPipesSheet, gColPipeGuid, 1, c.mainGuid);
        std::vector<std::int32_t> rewritten;
        RenameJunctionPipesOnUpEnd(*g, 1, "U", rewritten);
        EXPECT_EQ(rewritten, c.rewritten);
        EXPECT_EQ(pipeText(gColPipeDownId, 2), c.junction);
        EXPECT_EQ(pipeText(gColPipeDownId, 3), c.nested);
        EXPECT_EQ(pipeText(gColPipeDownId, 4), "J(X,4,D)");
    }
}

// The main pipe's down end renamed from D to E: the junction pipe on it
// names E in D's place and the one on that junction pipe follows its new
// junction ID, quoted for the commas it holds; a junction ID that names D
// but hangs on no pipe here stays.
TEST_F(JunctionTest, JunctionPipesFollowANewDownEndOfTheirMainPipe) {
    node(4, "L", "112", "110", "11.5", "10.5");
    pipe(3, "J(K,2.5,J(U,5,D))", "L", "{NESTED}", "", "10.500", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{JUNC}");
    pipe(4, "J(X,4,D)", "L", "{OTHER}", "", "10.500", "", "P150");
    g->setText(kPipesSheet, gColPipeDownId, 1, "E");
    std::vector<std::int32_t> rewritten;
    RenameJunctionPipesOn(*g, 1, "D", rewritten);
    EXPECT_EQ(rewritten, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(pipeText(gColPipeDownId, 2), "J(U,5,E)");
    EXPECT_EQ(pipeText(gColPipeDownId, 3), "J(K,2.5,\"J(U,5,E)\")");
    EXPECT_EQ(pipeText(gColPipeDownId, 4), "J(X,4,D)");
}

TEST_F(JunctionTest, JNodeReadBack) {
    double e = 7, n = 8, cover = 0, length = 0;
    g->setText(kPipesSheet, gColPipeJNode, 2, "12.5");
    g->setText(kPipesSheet, gColPipeLength, 2, "9.5");
    EXPECT_FALSE(GetJunctionNodePoint(*g, e, n, 2, cover, length));
    EXPECT_EQ(e, 7);
    EXPECT_EQ(length, 9.5);
    EXPECT_EQ(cover, -1);
    SetPipeJNode(*g, 2, 1.25, 2.5);
    EXPECT_TRUE(GetJunctionNodePoint(*g, e, n, 2, cover, length));
    EXPECT_EQ(e, 1.25);
    EXPECT_EQ(n, 2.5);
}

// The junction pipe on the sheet's first row reads its J Node back like any
// other; row 0 (the column titles) and rows before it hold none.
TEST_F(JunctionTest, JNodeReadBackFromTheFirstRowAndNoneBeforeIt) {
    pipe(1, "J(U,5,D)", "K", "{JUNC}", "", "10.000", "", "P150");
    pipe(2, "D", "U", "{MAIN}", "10.000", "11.000", "", "P300");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{MAIN}");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "");
    // 5 from D (100,100) towards U (100,120).
    SetPipeJNode(*g, 1, 100, 105);
    g->setText(kPipesSheet, gColPipeLength, 1, "10.000");
    double e = 7, n = 8, cover = 0, length = 0;
    EXPECT_TRUE(GetJunctionNodePoint(*g, e, n, 1, cover, length));
    EXPECT_EQ(e, 100);
    EXPECT_EQ(n, 105);
    EXPECT_EQ(length, 10);
    for (std::int32_t row : {0, -1}) {
        SCOPED_TRACE(row);
        e = 7;
        n = 8;
        EXPECT_FALSE(GetJunctionNodePoint(*g, e, n, row, cover, length));
        EXPECT_EQ(e, 7);
        EXPECT_EQ(n, 8);
    }
}

TEST_F(JunctionTest, VirtualCoverLevelFromTheDownNode) {
    // D (down) cover 10, U (up) cover 9; 20 apart; distance 5 from D.
    EXPECT_DOUBLE_EQ(GetJuncVirtualCoverLevel(*g, "J(U,5,D)"), 10.0 + 5.0 / 20 * (9.0 - 10.0));
    // The end with the lower invert no longer decides where the distance starts.
    g->setText(kNodesSheet, gColNodeInvertLevel, 2, "9.5");
    EXPECT_DOUBLE_EQ(GetJuncVirtualCoverLevel(*g, "J(U,5,D)", "{MAIN}"), 9.75);
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, "J()"), kMissingValue);
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, "J(U,5,NOPE)"), kMissingValue);
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, "J(U,five,D)"), kMissingValue);
    {
        // A main pipe of no length in plan (U on top of D) gives no level.
        Grid& grid = *g;
        const std::string e(grid.text(kNodesSheet, gColNodeEasting, 2)), n(grid.text(kNodesSheet, gColNodeNorthing, 2));
        grid.setText(kNodesSheet, gColNodeNorthing, 2, "100");
        EXPECT_EQ(GetJuncVirtualCoverLevel(grid, "J(U,0,D)"), kMissingValue);
        grid.setText(kNodesSheet, gColNodeEasting, 2, e);
        grid.setText(kNodesSheet, gColNodeNorthing, 2, n);
    }
    {
        // A main pipe under a metre measured along its offset line: U at
        // (100, 100.8), the down end moved 0.45 sideways, so the line is
        // hypot(0.45, 0.8) long, not the 0.8 between the node centres.
        Grid& grid = *g;
        const std::string n(grid.text(kNodesSheet, gColNodeNorthing, 2));
        grid.setText(kNodesSheet, gColNodeNorthing, 2, "100.8");
        grid.setText(kPipesSheet, gColPipeDownOffset, 1, "0.45");
        EXPECT_NEAR(GetJuncVirtualCoverLevel(grid, "J(U,0.4,D)", "{MAIN}"),
                    10.0 + 0.4 / std::hypot(0.45, 0.8) * (9.0 - 10.0), 1e-9);
        grid.setText(kPipesSheet, gColPipeDownOffset, 1, "");
        grid.setText(kNodesSheet, gColNodeNorthing, 2, n);
    }
    // Named the other way round, from U (cover 9) towards D (cover 10).
    EXPECT_DOUBLE_EQ(GetJuncVirtualCoverLevel(*g, "J(D,5,U)"), 9.0 + 5.0 / 20 * (10.0 - 9.0));
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "");
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, "J(U,5,D)"), kMissingValue);
}

TEST_F(JunctionTest, LevelRules) {
    // 10 + (11 - 10) x 5/20 = 10.25, then by rule.
    EXPECT_EQ(inletAfter(""), "10.250");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, 2), "I");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeDownInlet, 2));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownInlet, 2));
    EXPECT_EQ(inletAfter("S"), "10.400");   // + 0.300 - 0.150
    EXPECT_EQ(inletAfter("s"), "10.250");   // case counts: the invert rule
    EXPECT_EQ(inletAfter("SO"), "10.400");
    EXPECT_EQ(inletAfter("O:0.25"), "10.500");
    EXPECT_EQ(inletAfter("O:1"), "11.250");  // a one-figure offset
    EXPECT_EQ(inletAfter("O"), "10.250");    // no offset given: none added
    EXPECT_EQ(inletAfter("I"), "10.250");
    // A type the library lacks has no bore under the soffit rule: the
    // junction pipe's counts 0 (+ 0.300), the main pipe's too (- 0.150).
    g->setText(kPipesSheet, gColPipeType, 2, "P999");
    EXPECT_EQ(inletAfter("S"), "10.550");
    g->setText(kPipesSheet, gColPipeType, 2, "P150");
    g->setText(kPipesSheet, gColPipeType, 1, "");
    EXPECT_EQ(inletAfter("S"), "10.100");
    g->setText(kPipesSheet, gColPipeType, 1, "P300");
    // The ends of the main pipe.
    // A millimetre over the main pipe's length is its up end still.
    for (auto [id, level] : {std::pair{"J(U,0,D)", "10.000"}, std::pair{"J(U,20,D)", "11.000"},
                             std::pair{"J(U,20.001,D)", "11.000"}}) {
        g->setText(kPipesSheet, gColPipeDownId, 2, id);
        EXPECT_EQ(inletAfter("I"), level) << id;
    }
    // A main pipe shorter than a metre: 10 + (11 - 10) x 0.4/0.8.
    node(2, "U", "100", "100.8", "9.000", "7.500");
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,0.4,D)");
    EXPECT_EQ(inletAfter("I"), "10.500");
    // Half a millimetre over its 0.8 m is its up end, not a level above it
    // (1 m x 0.8005/0.8 would give 11.001).
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,0.8005,D)");
    EXPECT_EQ(inletAfter("I"), "11.000");
    build();
    // The main pipe's own inlet level is its level at the down end.
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,10,D)");
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "10.4");
    EXPECT_EQ(inletAfter("I"), "10.700");
    // The wizard's preview: no row, no rule.
    double level = 0;
    ASSERT_TRUE(CalcJunctionLevel(*g, level, "", "d", "u", 10, 0, "{MAIN}"));
    EXPECT_DOUBLE_EQ(level, 10.7);
    // A main pipe GUID that names no pipe gives no level (the header row is
    // never read as the main pipe).
    EXPECT_FALSE(CalcJunctionLevel(*g, level, "", "d", "u", 10, 0, "{GONE}"));
    EXPECT_DOUBLE_EQ(level, 10.7);
}

TEST_F(JunctionTest, LevelsThatCannotBeComputedStayMissing) {
    EXPECT_EQ(inletAfter("I"), "10.250");
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"main down level missing", [&] { g->setText(kPipesSheet, gColPipeDownOutlet, 1, ""); }},
        {"main up level -999", [&] { g->setText(kPipesSheet, gColPipeUpOutlet, 1, "-999"); }},
        {"main of zero length", [&] { node(2, "U", "100", "100"); }},
        {"at the down end of a main of zero length",
         [&] {
             node(2, "U", "100", "100");
             g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,0,D)");
         }},
        {"beyond the main pipe", [&] { g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,25,D)"); }},
        {"5 mm beyond the main pipe", [&] { g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,20.005,D)"); }},
        {"distance not a number",  // the error box is answered
         [&] {
             g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,five,D)");
             user.pushAnswer(vbOK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        c.spoil();
        EXPECT_EQ(inletAfter("I"), "");
        EXPECT_TRUE(orange(kPipesSheet, gColPipeDownInlet, 2));
    }
    // An offset beyond any number (a file's spoilt Junction SIO): the error
    // box is answered Cancel (OK tries again), and the junction has no level
    // rather than the invert without its offset.
    build();
    user.pushAnswer(vbCancel);
    const std::size_t shown = user.events().size();
    EXPECT_EQ(inletAfter("O:1e400"), "");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownInlet, 2));
    ASSERT_GT(user.events().size(), shown);  // the beep and the box
    EXPECT_EQ(user.events().back().title, "Error in Somewhere");
    // A main pipe GUID that names no pipe: the junction has no main pipe (the
    // header row is never read as one).
    build();
    EXPECT_EQ(inletAfter("I"), "10.250");
    CalcJunctionInletLevel(*g, 2, "{GONE}");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownInlet, 2));
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownId, 2));
    EXPECT_FALSE(g->editable(kPipesSheet, gColPipeDownId, 2));
    EXPECT_EQ(g->hAlign(kPipesSheet, gColPipeDownId, 2), HAlign::Right);
    // An ordinary pipe (a junction pipe made ordinary keeps its Connects To)
    // is no junction: its cells are left alone.
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "10.1");
    CalcJunctionInletLevel(*g, 1, "{MAIN}");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.1");
    EXPECT_FALSE(orange(kPipesSheet, gColPipeDownId, 1));
}

TEST_F(JunctionTest, ChoosingAMissingMainPipe) {
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "");
    std::string guid = "x";
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 1);  // one candidate: taken silently
    EXPECT_EQ(guid, "{MAIN}");
    EXPECT_EQ(pipeText(gColPipeConnectsTo, 2), "{MAIN}");
    EXPECT_EQ(user.events().size(), 0u);

    // Two pipes D <- U: the user is asked.
    pipe(3, "d", "u", "{TWIN}", "10", "11");
    g->setText(kPipesSheet, gColPipeDownOffset, 3, "0.5");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "");
    user.pushText("3");
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 3);
    EXPECT_EQ(guid, "{TWIN}");
    ASSERT_EQ(user.events().size(), 1u);
    EXPECT_EQ(user.events()[0].title, "Junction Missing Main Pipe");
    EXPECT_NE(user.events()[0].text.find("row 1: D (0.000)~U ()\r\nrow 3: D (0.500)~U ()\r\nWhich row# ?"),
              std::string::npos);
    user.pushText("2");  // not offered
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 0);
    EXPECT_EQ(guid, "");
    user.pushText("1");
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 1);
    EXPECT_EQ(guid, "{MAIN}");
    // The answer is rounded halves to even: 2.5 names row 2 (not offered),
    // never row 3; 3.4 names row 3.
    user.pushText("2.5");
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 0);
    user.pushText("3.4");
    EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 3);
    // No answer, or one that is no number: no main pipe (never row 1's).
    for (const char* answer : {"", "first", "1e999"}) {
        user.pushText(answer);
        guid = "x";
        EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 0) << answer;
        EXPECT_EQ(guid, "") << answer;
    }
    // A junction ID naming nodes no pipe joins, or one end only: nothing to choose from.
    for (const char* id : {"J(K,5,D)", "J(U,5)"}) {
        g->setText(kPipesSheet, gColPipeDownId, 2, id);
        EXPECT_EQ(ChooseMainPipe(*g, 2, guid), 0) << id;
    }
    g->setText(kPipesSheet, gColPipeDownId, 2, "J(U,5,D)");
    // Through the inlet level: no answer leaves it without a main pipe.
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "");
    user.pushText("");
    CalcJunctionInletLevel(*g, 2, "");
    EXPECT_TRUE(orange(kPipesSheet, gColPipeDownId, 2));
}

// A junction pipe on a junction pipe names that pipe's junction ID as its
// main pipe's down end: K's pipe joined by L's, L's joined by M's.
TEST_F(JunctionTest, ChoosingTheMissingMainPipeOfJunctionPipesOnJunctionPipes) {
    node(4, "L", "115", "110", "11.2", "10.3");
    node(5, "M", "120", "112", "11.4", "10.6");
    pipe(3, "J(K,4.000,\"J(U,5,D)\")", "L", "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}", "", "10.300", "", "P150");
    pipe(4, "J(L,2.000,J(K,4.000,\"J(U,5,D)\"))", "M", "{8A4D6F10-2C3B-4E5A-9B7C-0D1E2F3A4B5C}", "", "10.600", "",
         "P150");
    for (const auto& [row, main, mainGuid] :
         {std::tuple{3, 2, "{JUNC}"}, std::tuple{4, 3, "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}"}}) {
        g->setText(kPipesSheet, gColPipeConnectsTo, row, "");
        std::string guid = "x";
        EXPECT_EQ(ChooseMainPipe(*g, row, guid), main) << row;
        EXPECT_EQ(guid, std::string(mainGuid)) << row;
        EXPECT_EQ(pipeText(gColPipeConnectsTo, row), std::string(mainGuid)) << row;
    }
    EXPECT_EQ(user.events().size(), 0u);
}

// A junction pipe whose size changes carries its soffit-connected junction
// pipes with it: their IDs name its junction ID as their main pipe's down end.
TEST_F(JunctionTest, TypeChangeOfAJunctionPipeCarriesToTheJunctionPipesOnIt) {
    node(4, "L", "115", "110", "11.2", "10.3");
    node(5, "M", "120", "112", "11.4", "10.6");
    // L's pipe on K's, soffit to soffit; M's on L's, soffit to soffit too.
    pipe(3, "J(K,4.000,\"J(U,5,D)\")", "L", "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}", "", "10.300", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{JUNC}");
    pipe(4, "J(L,2.000,J(K,4.000,\"J(U,5,D)\"))", "M", "{8A4D6F10-2C3B-4E5A-9B7C-0D1E2F3A4B5C}", "", "10.600", "",
         "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 4, "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}");
    for (std::int32_t r : {3, 4}) g->setText(kPipesSheet, gColPipeJunctionSio, r, "S");
    g->setText(kPipesSheet, gColPipeDownInlet, 3, "10.200");
    g->setText(kPipesSheet, gColPipeDownInlet, 4, "10.400");
    // K's pipe from 150 to 300: L's junction rises by 0.150, M's stays.
    SetPipeTypeAndJunctions(*g, 2, "P300", 0.150);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "10.350");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 4), "10.400");
    // L's pipe from 150 to 300: M's junction, three deep, rises by 0.150.
    SetPipeTypeAndJunctions(*g, 3, "P300", 0.150);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 4), "10.550");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "10.350");
}

TEST_F(JunctionTest, TypeChangeCarriesToASoffitJunctionOnTheSheetsFirstRow) {
    g->insertRows(kPipesSheet, 1, 1);
    pipe(1, "J(D,4,U)", "K", "{2B7D9E14-6C3A-4F58-B1D2-7E9A0C4F3B61}", "", "10.000", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{MAIN}");
    g->setText(kPipesSheet, gColPipeJunctionSio, 1, "S");
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "10.100");
    SetPipeTypeAndJunctions(*g, 2, "P375", 0.075);
    EXPECT_EQ(pipeText(gColPipeType, 2), "P375");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 1), "10.175");
}

TEST_F(JunctionTest, TypeChangeAndNodeLevelChangeCarryToJunctions) {
    CalcJunctionInletLevel(*g, 2, "{MAIN}");
    g->setText(kPipesSheet, gColPipeLength, 2, "11.180");
    // Another junction on the main, named the other way round, with the soffit rule.
    pipe(3, "J(D,4,U)", "K", "{J3}", "", "10.000");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{MAIN}");
    g->setText(kPipesSheet, gColPipeJunctionSio, 3, "S");
    g->setText(kPipesSheet, gColPipeDownInlet, 3, "10.100");
    g->setText(kPipesSheet, gColPipeLength, 3, "10.000");
    // One on another pipe from U: not on the main pipe, left alone.
    pipe(4, "J(U,3,X)", "K", "{J4}", "", "10.000");
    g->setText(kPipesSheet, gColPipeJunctionSio, 4, "S");
    g->setText(kPipesSheet, gColPipeDownInlet, 4, "10.100");
    // And on the sheet's last row, another soffit junction on the main pipe.
    pipe(5, "J(U,8,D)", "K", "{J5}", "", "10.000");
    g->setText(kPipesSheet, gColPipeConnectsTo, 5, "{MAIN}");
    g->setText(kPipesSheet, gColPipeJunctionSio, 5, "S");
    g->setText(kPipesSheet, gColPipeDownInlet, 5, "10.300");
    SetPipeTypeAndJunctions(*g, 1, "P375", 0.075);
    EXPECT_EQ(pipeText(gColPipeDownInlet, 5), "10.375");
    EXPECT_EQ(pipeText(gColPipeType, 1), "P375");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "10.175");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 4), "10.100");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "10.250");  // invert rule: unchanged
    EXPECT_FALSE(pipeText(gColPipeGradient, 2).empty());
    EXPECT_TRUE(gNetworkModified);

    // The down node's invert changes: outlet, length, gradient and junction level follow.
    SetPipeTypeAndJunctions(*g, 1, "P300", -0.075);
    UpdateJunctionPipesOf(*g, 1, 9.0);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "9.000");
    EXPECT_EQ(pipeText(gColPipeLength, 1), "20.100");  // sqrt(400 + 4)
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:10");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "9.500");  // 9 + 2 x 5/20
    // The junction pipe from K (10.000) falls 0.5 over 10 in plan to it.
    EXPECT_EQ(pipeText(gColPipeLength, 2), "10.012");  // sqrt(100 + 0.25)
    EXPECT_EQ(pipeText(gColPipeGradient, 2), "1:20");
    // The same level again changes nothing: the network is not marked.
    gNetworkModified = false;
    UpdateJunctionPipesOf(*g, 1, 9.0);
    EXPECT_FALSE(gNetworkModified);
    UpdateJunctionPipesOf(*g, 1, kMissingValue);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, 1), "-999");
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "?");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "");
}

}  // namespace
}  // namespace fluvanta
