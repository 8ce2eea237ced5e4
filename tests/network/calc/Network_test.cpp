// Small networks worked by hand and recalculated as a file open does.
#include <cmath>

#include "CalcTestSupport.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

using test::CalcTest;

class HandNetworkTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        // Round chambers 1.2 across (walls 0.1) built as manholes; 300 and 150 pipes.
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                     {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {}, {});
    }
};

// A straight run MH3 -> MH2 -> MH1, with a junction pipe from MH4 joining
// the lower pipe 20 m up from MH1.
//
//   MH1 (100,100) cover 12.000 invert 10.500          depth  12.000-10.500 = 1.500
//   MH2 (130,140) cover 12.300 depth 1.550            invert 12.300-1.550 = 10.750
//   MH3 (130,200) cover 12.800 invert 11.110          depth  1.690
//   MH4 (142, 76) cover 12.500 invert 11.000          depth  1.500
//
//   pipe 1 MH1<-MH2: plan 50 (30,40), fall 0.25: length sqrt(2500.0625) = 50.0006 -> 50.001,
//                    n = 50.001/0.25 = 200.004 -> 1:200
//   pipe 2 MH2<-MH3: plan 60, fall 0.36: length sqrt(3600.1296) = 60.0011 -> 60.001,
//                    n = 60.001/0.36 = 166.67 -> 1:167
//   junction J(MH2,20,MH1) on pipe 1: point 20 along (0.6,0.8) from MH1 = (112,116);
//                    invert 10.500 + 0.25 x 20/50 = 10.600;
//                    to MH4: plan 50 (30,-40), fall 0.4: sqrt(2500.16) = 50.0016 -> 50.002,
//                    n = 50.002/0.4 = 125.005 -> 1:125
//   virtual cover of the junction: 12.000 + 0.300 x 20/50 = 12.120
TEST_F(HandNetworkTest, StraightRunWithAJunctionRecalculatedOnOpen) {
    node(1, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
    node(2, "MH2", "130", "140", "12.300", "", "1.550", "MH1200");
    node(3, "MH3", "130", "200", "12.800", "11.110", "", "MH1200");
    node(4, "MH4", "142", "76", "12.500", "11.000", "", "MH1200");
    pipe(1, "MH1", "MH2", "{P1}", "", "", "", "P300");
    pipe(2, "mh2", "MH3", "{P2}", "", "", "", "P300");
    pipe(3, "J(MH2,20,MH1)", "MH4", "{P3}", "", "", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{P1}");

    RecalcAllSheets(*g);

    // Node levels filled from each other.
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, 2), "10.750");
    EXPECT_EQ(nodeText(gColNodeDepth, 3), "1.690");

    struct Expect {
        std::int32_t row;
        const char *downOutlet, *upOutlet, *length, *gradient;
    };
    for (const Expect& e : {Expect{1, "10.500", "10.750", "50.001", "1:200"},
                            Expect{2, "10.750", "11.110", "60.001", "1:167"},
                            Expect{3, "", "11.000", "50.002", "1:125"}}) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(pipeText(gColPipeDownOutlet, e.row), e.downOutlet);
        EXPECT_EQ(pipeText(gColPipeUpOutlet, e.row), e.upOutlet);
        EXPECT_EQ(pipeText(gColPipeLength, e.row), e.length);
        EXPECT_EQ(pipeText(gColPipeGradient, e.row), e.gradient);
        EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, e.row));
        EXPECT_FALSE(orange(kPipesSheet, gColPipeGradient, e.row));
    }
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "10.600");
    EXPECT_EQ(pipeText(gColPipeJunctionSio, 3), "I");
    EXPECT_EQ(pipeText(gColPipeJNode, 3), "112.000,116.000");
    EXPECT_TRUE(g->locked(kPipesSheet, gColPipeDownInlet, 3));
    EXPECT_NEAR(GetJuncVirtualCoverLevel(*g, "J(MH2,20,MH1)", "{P1}"), 12.12, 1e-9);

    // One component row per node and per pipe.
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), 4);
    EXPECT_EQ(g->maxRows(kNodeCompSheet), 4);
    EXPECT_EQ(g->maxRows(kPipeCompSheet), 3);
    // MH1 has no outlet pipe, so its widest inlet (P300, d 0.3, w 0.05) stands in:
    //   Excavation 0.15-0.15-0.05 = -0.05, First ring 0.3+0.3+0.05 = 0.65,
    //   Base to First Ring 0.1+0.15+0.3+0.3 = 0.85,
    //   Make Up 1.5 + 0.05 - 0.85 - 0.15 (base depth) = 0.55.
    const std::int32_t nc1 = g->searchCol(kNodeCompSheet, gColNodeCompId, 0, -1, "MH1");
    ASSERT_GT(nc1, 0);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, nc1), "[0.300]");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompExcavation, nc1), "-0.050");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompFirstRing, nc1), "0.650");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseToFirstRing, nc1), "0.850");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, nc1), "0.550");
    // MH2's outlet is pipe 1; Cover 1.55 gives 1.6 - 0.85 - 0.15 = 0.6.
    const std::int32_t nc2 = g->searchCol(kNodeCompSheet, gColNodeCompId, 0, -1, "MH2");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, nc2), "0.300");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, nc2), "0.600");
    // Pipe make-ups between inner walls (0.6 in at each round chamber):
    //   pipe 1: plan 48.8, fall 0.25 -> 48.801; junction pipe: plan 49.4
    //   (no chamber at the junction point), fall 0.4 -> 49.402.
    const std::int32_t pc1 = g->searchCol(kPipeCompSheet, gColPipeCompGuidRef, 0, -1, "{P1}");
    const std::int32_t pc3 = g->searchCol(kPipeCompSheet, gColPipeCompGuidRef, 0, -1, "{P3}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, pc1), "48.801");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, pc3), "49.402");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, pc3), "P150");
    // A recalculation is not an edit.
    EXPECT_FALSE(gNetworkModified);
}

// The run above with a junction pipe from MH5 (138, 123, cover 12.600,
// invert 11.200) joining the junction pipe from MH4 10 m up from its
// junction point (112, 116), towards MH4 (142, 76) along (0.6, -0.8):
//   junction point (118, 108); invert 10.600 + (11.000 - 10.600) x 10/50 = 10.680;
//   virtual cover: 12.120 at the first junction, then along that pipe's 50 m
//   in plan to MH4's 12.500: 12.120 + 0.380 x 10/50 = 12.196.
TEST_F(HandNetworkTest, AJunctionPipeOnAJunctionPipeTakesItsCoverAlongThePipeItJoins) {
    node(1, "MH1", "100", "100", "12.000", "10.500", "", "MH1200");
    node(2, "MH2", "130", "140", "12.300", "", "1.550", "MH1200");
    node(4, "MH4", "142", "76", "12.500", "11.000", "", "MH1200");
    node(5, "MH5", "138", "123", "12.600", "11.200", "", "MH1200");
    // The pipes stand in no order of their own: the junction pipe joined
    // on the first row.
    pipe(1, "J(MH2,20,MH1)", "MH4", "{P3}", "", "", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "{P1}");
    pipe(2, "MH1", "MH2", "{P1}", "", "", "", "P300");
    const std::string nested = "J(MH4,10,\"J(MH2,20,MH1)\")";
    pipe(3, nested, "MH5", "{P4}", "", "", "", "P150");
    g->setText(kPipesSheet, gColPipeConnectsTo, 3, "{P3}");

    RecalcAllSheets(*g);

    EXPECT_EQ(pipeText(gColPipeJNode, 3), "118.000,108.000");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 3), "10.680");
    struct Case {
        std::string id, guid;
        double cover;
    };
    const Case cases[] = {
        {"J(MH2,20,MH1)", "{P1}", 12.12},
        {nested, "{P3}", 12.196},
        {"j(mh4,10,\"j(mh2,20,mh1)\")", "{P3}", 12.196},
        {"J(MH4,25,\"J(MH2,20,MH1)\")", "{P3}", 12.12 + 0.38 * 25 / 50},
        // Without the pipe it joins, the first junction has no node centre
        // to measure from.
        {nested, "", kMissingValue},
        {nested, "{P9}", kMissingValue},
    };
    for (const Case& c : cases) EXPECT_NEAR(GetJuncVirtualCoverLevel(*g, c.id, c.guid), c.cover, 1e-9) << c.id << c.guid;
    // The pipe it joins not placed (no J Node): no length to share the
    // cover over, so no cover level.
    const std::string jnode = pipeText(gColPipeJNode, 1);
    g->setText(kPipesSheet, gColPipeJNode, 1, "");
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, nested, "{P3}"), kMissingValue);
    g->setText(kPipesSheet, gColPipeJNode, 1, jnode);
    // That pipe without its main pipe's GUID: its junction's cover is taken
    // between MH1's and MH2's centres, as for any junction without one.
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, "");
    EXPECT_NEAR(GetJuncVirtualCoverLevel(*g, nested, "{P3}"), 12.196, 1e-9);
    // MH4 gone: no cover level.
    g->setText(kNodesSheet, gColNodeId, 4, "MH44");
    EXPECT_EQ(GetJuncVirtualCoverLevel(*g, nested, "{P3}"), kMissingValue);
}

// A curved pipe of radius 10 between nodes 10 apart, falling 1 m, with a
// junction half-way along its arc.
//   arc = 2 x 10 x asin(0.5) = 10.472 in plan; with the fall,
//   c = sqrt(101), length = 20 asin(sqrt(101)/20) = 10.530; n = 10.530 -> 1:11
//   the junction 5.236 along the arc lies at the arc's middle, the sagitta
//   10 - sqrt(75) = 1.340 off the chord's middle (5, 0), and its invert is
//   10 + 1 x 5.236/10.472 = 10.500.
TEST_F(HandNetworkTest, CurvedPipeWithAJunctionHalfWayRound) {
    node(1, "N1", "0", "0", "12", "10", "", "");
    node(2, "N2", "10", "0", "12", "11", "", "");
    node(3, "N3", "5", "20", "12", "11.5", "", "");
    pipe(1, "N1", "N2", "{C1}", "", "", "10");
    pipe(2, "J(N2,5.236,N1)", "N3", "{C2}");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{C1}");
    RecalcSheet(*g, kNodesSheet);
    RecalcSheet(*g, kPipesSheet);

    const double expected = 20 * std::asin(std::sqrt(101.0) / 20);
    EXPECT_EQ(pipeText(gColPipeLength, 1), calc::FormatNumber(expected));
    EXPECT_EQ(pipeText(gColPipeLength, 1), "10.530");
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:11");
    EXPECT_EQ(pipeText(gColPipeDownInlet, 2), "10.500");
    double e = 0, n = 0, angle = 0;
    ASSERT_TRUE(JunctionPointOnMainPipe(*g, "{C2}", "", e, n, angle, 0));
    EXPECT_NEAR(e, 5.0, 1e-3);
    EXPECT_NEAR(std::fabs(n), 10 - std::sqrt(75.0), 1e-3);
    EXPECT_EQ(pipeText(gColPipeJNode, 2), calc::FormatNumber(e) + "," + calc::FormatNumber(n));
}

// Length 2.5 with a fall of 1 is exactly half-way: n rounds to the even 2.
TEST_F(HandNetworkTest, GradientHalvesToEven) {
    node(1, "A", "0", "0", "12", "10");
    node(2, "B", "0", calc::NumberText(std::sqrt(5.25)), "12", "11");
    pipe(1, "A", "B", "{H}");
    RecalcSheet(*g, kPipesSheet);
    EXPECT_EQ(pipeText(gColPipeLength, 1), "2.500");
    EXPECT_EQ(pipeText(gColPipeGradient, 1), "1:2");
}

}  // namespace
}  // namespace fluvanta
