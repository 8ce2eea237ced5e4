// The one reading of a pipe's two ends that the reports and exports share,
// on an ordinary pipe and on a junction pipe.
#include <cmath>

#include "CalcTestSupport.h"
#include "network/calc/PipeEnds.h"
#include "network/worksheets/Lookups.h"

namespace fluvanta {
namespace {

using test::CalcTest;

// Main pipe row 1: MH1 (400105, 300205), cover 25.0, invert 23.5 <- MH2
// (400125, 300205), cover 25.3, invert 23.7, 20 m in plan. A gully G2 at
// (400122, 300209), 4.472 m from the junction 15 m up the main pipe.
class PipeEndsTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        node(1, "MH1", "400105", "300205", "25.000", "23.500", "1.500", "MH1200");
        node(2, "MH2", "400125", "300205", "25.300", "23.700", "1.600", "SMH1");
        node(3, "G2", "400122", "300209", "25.400", "24.600", "0.800", "GU1");
        g->setText(kNodesSheet, gColNodeRotation, 2, "90");
        pipe(1, "MH1", "MH2", "{C1D2E3F4-0000-4000-8000-00000000A001}", "23.500", "23.700", "", "S150");
        pipe(2, "J(MH2,15,MH1)", "G2", "{C1D2E3F4-0000-4000-8000-00000000A002}", "", "24.600", "", "F100");
        g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{C1D2E3F4-0000-4000-8000-00000000A001}");
        g->setText(kPipesSheet, gColPipeDownInlet, 2, "23.800");
        g->setText(kPipesSheet, gColPipeJNode, 2, "400120.000,300205.000");
    }
    PipeRowEnds ends(std::int32_t row) {
        PipeValues v;
        GetPipeRowValues(*g, row, v);
        return ReadPipeEnds(*g, v);
    }
};

TEST_F(PipeEndsTest, AnOrdinaryPipeReadsItsNodes) {
    const PipeRowEnds e = ends(1);
    EXPECT_FALSE(e.junction);
    ASSERT_TRUE(e.down.found);
    ASSERT_TRUE(e.up.found);
    EXPECT_EQ(e.down.nodeRow, 1);
    EXPECT_EQ(e.up.nodeRow, 2);
    EXPECT_EQ(e.down.easting, 400105);
    EXPECT_EQ(e.down.northing, 300205);
    EXPECT_EQ(e.up.easting, 400125);
    EXPECT_EQ(e.down.coverLevel, 25.0);
    EXPECT_EQ(e.up.coverLevel, 25.3);
    EXPECT_EQ(e.down.invertLevel, 23.5);
    EXPECT_EQ(e.up.invertLevel, 23.7);
    EXPECT_EQ(e.down.depth, 1.5);
    EXPECT_EQ(e.up.depth, 1.6);
    EXPECT_EQ(e.down.type, "MH1200");
    EXPECT_EQ(e.up.type, "SMH1");
    EXPECT_NEAR(e.up.rotation, 3.14159265358979 / 2, 1e-12);

    // Empty level cells are not known, never 0; a node gone places nothing.
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "");
    g->setText(kNodesSheet, gColNodeDepth, 2, "");
    g->setText(kNodesSheet, gColNodeInvertLevel, 2, "");
    const PipeRowEnds blank = ends(1);
    EXPECT_EQ(blank.down.coverLevel, kMissingValue);
    EXPECT_EQ(blank.up.depth, kMissingValue);
    EXPECT_EQ(blank.up.invertLevel, kMissingValue);
    g->setText(kNodesSheet, gColNodeId, 2, "MH2X");
    const PipeRowEnds gone = ends(1);
    EXPECT_TRUE(gone.down.found);
    EXPECT_FALSE(gone.up.found);
    EXPECT_EQ(gone.up.coverLevel, kMissingValue);
}

// The ground over a junction lies on the main pipe's line between its node
// covers, at the junction's distance from its down node over the main pipe's
// 20 m, whatever the length of the branch.
TEST_F(PipeEndsTest, AJunctionEndStandsOnTheMainPipe) {
    struct Case {
        const char* id;
        const char* jNode;
        double east, cover;
    };
    const Case cases[] = {
        {"J(MH2,15,MH1)", "400120.000,300205.000", 400120, 25.225},  // 25.0 + 15 / 20 x 0.3
        {"J(MH2,5,MH1)", "400110.000,300205.000", 400110, 25.075},   // 25.0 + 5 / 20 x 0.3
        {"J(MH2,0,MH1)", "400105.000,300205.000", 400105, 25.0},     // at the main pipe's down node
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g->setText(kPipesSheet, gColPipeDownId, 2, c.id);
        g->setText(kPipesSheet, gColPipeJNode, 2, c.jNode);
        const PipeRowEnds e = ends(2);
        EXPECT_TRUE(e.junction);
        ASSERT_TRUE(e.down.found);
        EXPECT_EQ(e.down.nodeRow, 0);
        EXPECT_EQ(e.down.easting, c.east);
        EXPECT_EQ(e.down.northing, 300205);
        EXPECT_NEAR(e.down.coverLevel, c.cover, 1e-9);
        EXPECT_EQ(e.down.invertLevel, 23.8);  // the pipe's Inlet Level
        EXPECT_NEAR(e.down.depth, c.cover - 23.8, 1e-9);
        EXPECT_EQ(e.down.type, "");
        // The up end is the branch's own node.
        EXPECT_EQ(e.up.nodeRow, 3);
        EXPECT_EQ(e.up.coverLevel, 25.4);
    }
    // Without an Inlet Level the junction's invert is the down Outlet Level.
    g->setText(kPipesSheet, gColPipeDownInlet, 2, "");
    g->setText(kPipesSheet, gColPipeDownOutlet, 2, "23.900");
    EXPECT_EQ(ends(2).down.invertLevel, 23.9);
    EXPECT_NEAR(ends(2).down.depth, 25.0 - 23.9, 1e-9);
    // A main pipe node without a cover: the junction's ground and depth are
    // not known (never a depth below -999).
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "");
    EXPECT_EQ(ends(2).down.coverLevel, kMissingValue);
    EXPECT_EQ(ends(2).down.depth, kMissingValue);
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "25.000");
    // A J Node that holds no point places nothing; one whose parts are not
    // numbers is a fault to name, an empty one is not.
    using Text = std::pair<const char*, bool>;
    for (auto [bad, unreadable] : {Text{"", false}, Text{"400110.000", false}, Text{"east,300205", true},
                                   Text{"400110.000,", true}}) {
        g->setText(kPipesSheet, gColPipeJNode, 2, bad);
        EXPECT_FALSE(ends(2).down.found) << bad;
        EXPECT_EQ(ends(2).down.unreadable, unreadable) << bad;
    }
}

}  // namespace
}  // namespace fluvanta
