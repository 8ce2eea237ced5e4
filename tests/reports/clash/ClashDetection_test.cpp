// The pipe clash check: the pipe table, the crossing tests of straight and
// curved pipes, the rules that drop crossings, the row contents, and the
// grid index giving exactly the rows of the all-pairs check.
#include "reports/clash/ClashDetection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "ClashTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"
#include "reports/clash/ClashReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::ClashNetwork;
using test::ClashNode;
using test::ClashPipeSpec;

std::vector<std::string> RowSummaries(const PipeClashResult& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) out.push_back(row.cell(kClashRows) + "@" + row.cell(kClashIntersect));
    return out;
}

struct DetectionCase {
    const char* name;
    std::vector<ClashNode> nodes;
    std::vector<ClashPipeSpec> pipes;
    std::vector<std::string> expected;  // "Rows@intersect" in list order
};

// A curved pipe from (0,0) up to (20,0) down with radius 12.5 has its centre
// at (10,-7.5) and its crown at (10,5): the arc lies north of its chord.
const std::vector<DetectionCase>& Cases() {
    static const std::vector<DetectionCase> cases{
        {"straight pipes crossing; the wider is primary",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}},
         {{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}},
         {"1~2@412010.000~286000.000"}},
        {"the wider pipe is primary when it comes second",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}},
         {{"MH2", "MH1", "P225"}, {"MH4", "MH3", "P300"}},
         {"2~1@412010.000~286000.000"}},
        {"equal diameters: the longer pipe is primary",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -5}, {"MH4", 10, 30}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"2~1@412010.000~286000.000"}},
        {"equal diameters, a length not known (a radius too short for its 50 m chord): as of one length",
         {{"MH1", 0, 0}, {"MH2", 50, 0}, {"MH3", 25, -10}, {"MH4", 25, 10}},
         {{"MH2", "MH1", "P225", 20}, {"MH4", "MH3"}},
         {"1~2@412025.000~286000.000"}},
        {"equal diameters and lengths: the earlier row is primary",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412010.000~286000.000"}},
        {"pipes sharing a manhole meet there: no clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 20, 20}},
         {{"MH2", "MH1"}, {"MH3", "MH2"}},
         {}},
        {"a shared manhole written in another case",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 20, 20}},
         {{"MH2", "MH1"}, {"MH3", "mh2"}},
         {}},
        {"a row without an up node takes no part",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}},
         {{"MH2", "MH1"}, {"MH4", ""}},
         {}},
        {"an end whose node is missing takes no part",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {}},
        {"a straight pipe across the chord but not the arc",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 5, -2}, {"MH4", 5, 1}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3"}},
         {}},
        {"a straight pipe across the arc twice; the straight pipe first",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, 3}, {"MH4", 25, 3}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P300"}},
         {"2~1@412003.218~286003.000", "2~1@412016.782~286003.000"}},
        {"an arc bent south is crossed twice by a line below its chord",
         // Radius -12.5: centre (10,7.5), crown (10,-5); y = -3 cuts the
         // circle at x = 10 -/+ sqrt(12.5^2 - 10.5^2) = 10 -/+ 6.782.
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, -3}, {"MH4", 25, -3}},
         {{"MH2", "MH1", "P225", -12.5}, {"MH4", "MH3", "P300"}},
         {"2~1@412003.218~285997.000", "2~1@412016.782~285997.000"}},
        {"a straight pipe ending under an arc crosses it once",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 10}, {"MH4", 10, 2}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P300"}},
         {"2~1@412010.000~286005.000"}},
        {"a straight pipe of an earlier row across an arc",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, 3}, {"MH4", 25, 3}},
         {{"MH4", "MH3", "P300"}, {"MH2", "MH1", "P225", 12.5}},
         {"1~2@412003.218~286003.000", "1~2@412016.782~286003.000"}},
        {"two arcs whose circles cross twice, once on both arcs",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 0.5}, {"MH4", 30, 0.5}},
         {{"MH2", "MH1", "P300", 12.5}, {"MH4", "MH3", "P225", 12.5}},
         {"1~2@412014.428~286004.189"}},
        {"two arcs bent south whose circles cross twice, once on both arcs",
         // The case above mirrored in the chord's line: radii -12.5, the
         // crossing at (14.428, -4.189).
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -0.5}, {"MH4", 30, -0.5}},
         {{"MH2", "MH1", "P300", -12.5}, {"MH4", "MH3", "P225", -12.5}},
         {"1~2@412014.428~285995.811"}},
        {"two arcs bent towards each other crossing twice, both on both arcs",
         // Centres (10,-7.5) and (10,11.5), 19 apart: the circles cross on
         // y = 2 at x = 10 +- sqrt(12.5^2 - 9.5^2) = 10 +- 8.124, the east
         // crossing first.
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 0, 4}, {"MH4", 20, 4}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P225", -12.5}},
         {"1~2@412018.124~286002.000", "1~2@412001.876~286002.000"}},
        {"the same two arcs in the other row order",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 0.5}, {"MH4", 30, 0.5}},
         {{"MH4", "MH3", "P225", 12.5}, {"MH2", "MH1", "P300", 12.5}},
         {"2~1@412014.428~286004.189"}},
        {"two arcs crossing once, the second arc to the west",
         // Centres (10,-7.5) and (0,-7): the circles cross at (5.572, 4.189),
         // on both arcs, and at (4.428, -18.689), on neither, though inside
         // the check area (a manhole MH5 lies south of it).
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -10, 0.5}, {"MH4", 10, 0.5}, {"MH5", 4, -30}},
         {{"MH2", "MH1", "P300", 12.5}, {"MH4", "MH3", "P225", 12.5}},
         {"1~2@412005.572~286004.189"}},
        {"touching circles away from both arcs: no clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 0, -40}, {"MH4", 20, -40}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P225", -12.5}},
         {}},
        {"an arc bent the other way misses a line above its chord",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, 3}, {"MH4", 25, 3}},
         {{"MH2", "MH1", "P225", -12.5}, {"MH4", "MH3", "P300"}},
         {}},
        {"a pipe laid over another pipe's down manhole clashes there",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 10}, {"MH4", 10, 0}},
         {{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}},
         {"1~2@412010.000~286000.000"}},
        {"offsets move the plan line the crossing is found on",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}},
         {{"MH2", "MH1", "P300", 0, 0.5, 0.5}, {"MH4", "MH3", "P225"}},
         {"1~2@412010.000~286000.500"}},
        {"a straight pipe touching an arc at its crown: one clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, 5}, {"MH4", 25, 5}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P300"}},
         {"2~1@412010.000~286005.000"}},
        {"arcs bent towards each other touching at their crowns: one clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 0, 10}, {"MH4", 20, 10}},
         {{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P225", -12.5}},
         {"1~2@412010.000~286005.000"}},
        {"straight pipes on one line sharing a stretch touch at both its ends",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 0}, {"MH4", 30, 0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412010.000~286000.000", "1~2@412020.000~286000.000"}},
        {"a pipe on another's line and within it; the longer is primary",
         {{"MH1", 0, 0}, {"MH2", 20, 20}, {"MH3", 5, 5}, {"MH4", 12, 12}},
         {{"MH4", "MH3"}, {"MH2", "MH1"}},
         {"2~1@412005.000~286005.000", "2~1@412012.000~286012.000"}},
        {"straight pipes on one line meeting end to end at separate manholes",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 20, 0}, {"MH4", 40, 0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412020.000~286000.000"}},
        {"straight pipes on one line running opposite ways",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 30, 0}, {"MH4", 10, 0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412010.000~286000.000", "1~2@412020.000~286000.000"}},
        {"diagonal pipes on one line running opposite ways",
         {{"MH1", 0, 0}, {"MH2", 20, 20}, {"MH3", 30, 30}, {"MH4", 10, 10}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412010.000~286010.000", "1~2@412020.000~286020.000"}},
        {"a pipe ending on another's line beyond its end: no clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 25, 0}, {"MH4", 10, 10}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {}},
        {"a pipe of no length in plan lying on a later pipe touches it there",
         // A drop between two chambers stacked at one spot, on the line of
         // a 20 m pipe: the 20 m pipe is the longer, so the primary.
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 12.5, 0}, {"MH4", 12.5, 0}},
         {{"MH4", "MH3"}, {"MH2", "MH1"}},
         {"2~1@412012.500~286000.000"}},
        {"a pipe of no length in plan lying on an earlier pipe touches it there",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 12.5, 0}, {"MH4", 12.5, 0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"1~2@412012.500~286000.000"}},
        {"a pipe of no length in plan beside a pipe or beyond its end: no clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 12.5, 0.5}, {"MH4", 12.5, 0.5}, {"MH5", 25, 0}, {"MH6", 25, 0}},
         {{"MH4", "MH3"}, {"MH6", "MH5"}, {"MH2", "MH1"}},
         {}},
        {"a pipe 1 m long on another's line shares a stretch with it",
         // From the short pipe's up end (0,0) on: the long pipe's up end at
         // 0.5, then the short pipe's down end at 1; the 4.5 m pipe is primary.
         {{"MH1", 0, 0}, {"MH2", 1, 0}, {"MH3", 0.5, 0}, {"MH4", 5, 0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"2~1@412000.500~286000.000", "2~1@412001.000~286000.000"}},
        // A site surveyed on a local grid about (0,0), so that the check area
        // holds the grid's origin.
        {"on a local grid, pipes on one line apart and pipes of no length apart: no clash",
         {{"MH1", -20 - test::kE0, -test::kN0}, {"MH2", -5 - test::kE0, -test::kN0},
          {"MH3", 5 - test::kE0, -test::kN0}, {"MH4", 20 - test::kE0, -test::kN0},
          {"MH5", 3 - test::kE0, 8 - test::kN0}, {"MH6", 3 - test::kE0, 8 - test::kN0},
          {"MH7", -3 - test::kE0, -8 - test::kN0}, {"MH8", -3 - test::kE0, -8 - test::kN0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}, {"MH6", "MH5"}, {"MH8", "MH7"}},
         {}},
        {"on a local grid, pipes on one line meeting end to end: one clash",
         // 15 m and 25 m long: the second is primary.
         {{"MH1", -20 - test::kE0, -test::kN0}, {"MH2", -5 - test::kE0, -test::kN0},
          {"MH3", -5 - test::kE0, -test::kN0}, {"MH4", 20 - test::kE0, -test::kN0}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}},
         {"2~1@-5.000~0.000"}},
        {"straight pipes on one line apart, and parallel pipes: no clash",
         {{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 25, 0}, {"MH4", 40, 0}, {"MH5", 0, 1}, {"MH6", 20, 1}},
         {{"MH2", "MH1"}, {"MH4", "MH3"}, {"MH6", "MH5"}},
         {}},
    };
    return cases;
}

class DetectionTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DetectionTable, RowsAsExpectedByIndexAndAllPairs) {
    const auto& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    ClashNetwork net;
    net.nodes(c.nodes);
    net.pipes(c.pipes);
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    EXPECT_EQ(RowSummaries(FindPipeClashes(*net.g, pipes)), c.expected);
    EXPECT_EQ(RowSummaries(FindPipeClashesAllPairs(*net.g, pipes)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectionTable, ::testing::Range<std::size_t>(0, Cases().size()));

TEST(ClashRowCells, HoldIdsPositionsRadiiColoursAndGuids) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20.25, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}});
    net.pipes({{"MH2", "MH1", "P225"}, {"MH4", "MH3", "P300"}});
    net.allPipesArea();
    const auto r = FindPipeClashes(*net.g, BuildClashPipes(*net.g));
    ASSERT_EQ(r.rows.size(), 1u);
    const std::vector<std::string> expected{"1",
                                            "2~1",
                                            "MH3",
                                            "MH4",
                                            "MH1",
                                            "MH2",
                                            "412010.000~286000.000",
                                            "412010~285990",
                                            "412010~286010",
                                            "412000~286000",
                                            "412020.25~286000",
                                            "0",
                                            "0",
                                            std::to_string(0x0000FF),
                                            std::to_string(0xFF0000)};
    EXPECT_EQ(r.rows[0].cells, expected);
    EXPECT_EQ(r.rows[0].primaryGuid, ClashNetwork::guid(2));
    EXPECT_EQ(r.rows[0].secondGuid, ClashNetwork::guid(1));
}

// A colour cell reads 0 for a pipe whose Type is not in the library (its
// diameter 0 too, so the pipe of the library is primary).
TEST(ClashRowCells, AColourIsZeroForATypeNotInTheLibrary) {
    const struct {
        const char* first;
        const char* second;
        const char* rows;
        std::string pcolr, scolr;
    } cases[] = {
        {"P300", "X999", "1~2", std::to_string(0x0000FF), "0"},
        {"X999", "P300", "2~1", std::to_string(0x0000FF), "0"},
        // Neither in the library: of one diameter, the longer (row 2) first.
        {"X999", "X998", "2~1", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ClashNetwork net;
        net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -15}, {"MH4", 10, 15}});
        net.pipes({{"MH2", "MH1", c.first}, {"MH4", "MH3", c.second}});
        net.allPipesArea();
        const auto r = FindPipeClashes(*net.g, BuildClashPipes(*net.g));
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].cell(kClashRows), c.rows);
        EXPECT_EQ(r.rows[0].cell(kClashPcolr), c.pcolr);
        EXPECT_EQ(r.rows[0].cell(kClashScolr), c.scolr);
    }
}

TEST(ClashRowCells, IntersectFollowsTheWorksheetNumberFormat) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10.5, -10}, {"MH4", 10.5, 10}});
    net.pipes({{"MH2", "MH1"}, {"MH4", "MH3"}});
    net.allPipesArea();
    const std::string saved = gNumberFormat;
    gNumberFormat = "0.00";
    const auto r = FindPipeClashes(*net.g, BuildClashPipes(*net.g));
    gNumberFormat = saved;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].cell(kClashIntersect), "412010.50~286000.00");
    EXPECT_EQ(r.rows[0].cell(kClashSupCoords), "412010.5~285990");
}

TEST(ClashArea, CurrentViewListsOnlyCrossingsInsideIt) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
               {"MH6", 30, 10}, {"MH7", 25, 0}, {"MH8", 40, 0}});
    net.pipes({{"MH2", "MH1"}, {"MH4", "MH3"}, {"MH6", "MH5"}, {"MH8", "MH7"}});
    const auto pipes = BuildClashPipes(*net.g);
    // The view holds the crossing at 10,0 only: left 0, top 5, width 20, height -10.
    SetClashAreaToView(test::kE0 + 0, test::kN0 + 5, 20, -10);
    EXPECT_EQ(RowSummaries(FindPipeClashes(*net.g, pipes)), std::vector<std::string>{"1~2@412010.000~286000.000"});
    net.allPipesArea();
    EXPECT_EQ(RowSummaries(FindPipeClashes(*net.g, pipes)),
              (std::vector<std::string>{"1~2@412010.000~286000.000", "3~4@412030.000~286000.000"}));
}

TEST(ClashArea, AllPipesTakesTheNodeExtents) {
    ClashNetwork net;
    net.nodes({{"MH1", -3, 2}, {"MH2", 20, -7}, {"MH3", 10, 40}});
    SetClashAreaToNetwork(*net.g, {});
    EXPECT_DOUBLE_EQ(clashMinX, test::kE0 - 3);
    EXPECT_DOUBLE_EQ(clashMaxX, test::kE0 + 20);
    EXPECT_DOUBLE_EQ(clashMinY, test::kN0 - 7);
    EXPECT_DOUBLE_EQ(clashMaxY, test::kN0 + 40);
}

// "All pipes" after a run over the current view: the node extents alone,
// never the view's edges kept from before.
TEST(ClashArea, AllPipesForgetsTheViewOfAnEarlierRun) {
    ClashNetwork net;
    net.nodes({{"MH1", -3, 2}, {"MH2", 20, -7}, {"MH3", 10, 40}});
    SetClashAreaToView(test::kE0 - 500, test::kN0 + 500, 1000, -1000);
    SetClashAreaToNetwork(*net.g, {});
    EXPECT_DOUBLE_EQ(clashMinX, test::kE0 - 3);
    EXPECT_DOUBLE_EQ(clashMaxX, test::kE0 + 20);
    EXPECT_DOUBLE_EQ(clashMinY, test::kN0 - 7);
    EXPECT_DOUBLE_EQ(clashMaxY, test::kN0 + 40);
}

TEST(ClashArea, AllPipesHoldsCurvesBulgingBeyondTheNodes) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P225", 12.5}});
    SetClashAreaToNetwork(*net.g, BuildClashPipes(*net.g));
    EXPECT_DOUBLE_EQ(clashMinY, test::kN0);
    EXPECT_NEAR(clashMaxY, test::kN0 + 5, 1e-9);
}

// A curve on a diagonal chord bulges past the nodes at both of its box's
// crown corners. Up (0,0), down (20,20): chord 20*sqrt(2), radius 15, rise
// 15 - sqrt(15^2 - 200) = 10, to the north-west of the chord. The corner off
// the down end stands at (20 - 10/sqrt(2), 20 + 10/sqrt(2)), the one off the
// up end at (-10/sqrt(2), 10/sqrt(2)).
TEST(ClashArea, AllPipesHoldsBothCrownCornersOfADiagonalCurve) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 20}});
    net.pipes({{"MH2", "MH1", "P225", 15}});
    SetClashAreaToNetwork(*net.g, BuildClashPipes(*net.g));
    const double step = 10 / std::sqrt(2.0);
    EXPECT_NEAR(clashMinX, test::kE0 - step, 1e-9);
    EXPECT_NEAR(clashMaxX, test::kE0 + 20, 1e-9);
    EXPECT_NEAR(clashMinY, test::kN0, 1e-9);
    EXPECT_NEAR(clashMaxY, test::kN0 + 20 + step, 1e-9);
}

TEST(JunctionClashes, ABranchAtItsJunctionPointIsNoClashButACrossingOnItIs) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH5", 30, 15}, {"MH6", 10, 5}, {"MH7", 40, 5}});
    net.pipe(1, {"MH1", "MH2", "P300"});  // main pipe: down MH1, up MH2
    net.pipe(2, {"J(MH2,10,MH1)", "MH5", "P225"});
    net.g->setText(kPipesSheet, gColPipeConnectsTo, 2, ClashNetwork::guid(1));
    net.pipe(3, {"MH6", "MH7", "P300"});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    ASSERT_EQ(pipes.size(), 3u);
    EXPECT_NEAR(pipes[1].downEast, test::kE0 + 10, 1e-9);
    EXPECT_NEAR(pipes[1].downNorth, test::kN0, 1e-9);
    // The branch runs from MH5 (30,15) to the junction point (10,0) and
    // crosses the pipe MH6-MH7 on y = 5.
    EXPECT_EQ(RowSummaries(FindPipeClashes(*net.g, pipes)), std::vector<std::string>{"3~2@412016.667~286005.000"});
}

// The same branch with its up node in the first Nodes row: that row places
// the branch like any other.
TEST(JunctionClashes, ABranchFromTheFirstNodesRowIsPlaced) {
    ClashNetwork net;
    net.nodes({{"MH5", 30, 15}, {"MH1", 0, 0}, {"MH2", 40, 0}, {"MH6", 10, 5}, {"MH7", 40, 5}});
    net.pipe(1, {"MH1", "MH2", "P300"});
    net.pipe(2, {"J(MH2,10,MH1)", "MH5", "P225"});
    net.g->setText(kPipesSheet, gColPipeConnectsTo, 2, ClashNetwork::guid(1));
    net.pipe(3, {"MH6", "MH7", "P300"});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    ASSERT_EQ(pipes.size(), 3u);
    EXPECT_NEAR(pipes[1].lineUpEast, test::kE0 + 30, 1e-9);
    EXPECT_NEAR(pipes[1].lineDownEast, test::kE0 + 10, 1e-9);
    EXPECT_EQ(RowSummaries(FindPipeClashes(*net.g, pipes)), std::vector<std::string>{"3~2@412016.667~286005.000"});
}

// Only the junction point itself is no clash. The branch from MH5 (30,15)
// meets the main pipe at (10,0); a pipe on x = 10.005 crosses the main pipe
// at (10.005, 0) and the branch, on y = 0.75 (x - 10), at (10.005, 0.00375):
// 5 mm and 3.75 mm from the junction point, both clashes.
TEST(JunctionClashes, ACrossingBesideTheJunctionPointIsAClash) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH5", 30, 15}, {"MH8", 10.005, -5}, {"MH9", 10.005, 5}});
    net.pipe(1, {"MH1", "MH2", "P300"});
    net.pipe(2, {"J(MH2,10,MH1)", "MH5", "P225"});
    net.g->setText(kPipesSheet, gColPipeConnectsTo, 2, ClashNetwork::guid(1));
    net.pipe(3, {"MH9", "MH8", "P225"});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    for (const auto& r : {FindPipeClashes(*net.g, pipes), FindPipeClashesAllPairs(*net.g, pipes)}) {
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(r.rows[0].cell(kClashRows), "1~3");
        EXPECT_NEAR(r.rows[0].east - test::kE0, 10.005, 1e-9);
        EXPECT_NEAR(r.rows[0].north - test::kN0, 0, 1e-9);
        EXPECT_EQ(r.rows[1].cell(kClashRows), "2~3");  // the branch, 25 m, is longer
        EXPECT_NEAR(r.rows[1].east - test::kE0, 10.005, 1e-9);
        EXPECT_NEAR(r.rows[1].north - test::kN0, 0.00375, 1e-9);
    }
}

TEST(SameCircle, TheMessageNamesThePairsRows) {
    EXPECT_EQ(SameCircleMessage({{3, 7}}),
              "Discovered two overlapping curved pipes of the same radius (pipe rows 3 and 7).  An attempt will be "
              "made to render these as best as possible.");
    EXPECT_EQ(SameCircleMessage({}), "");
    EXPECT_EQ(SameCircleMessage({{3, 7}, {4, 9}}),
              "Discovered 2 pairs of overlapping curved pipes of the same radius (pipe rows 3 and 7, 4 and 9).  An "
              "attempt will be made to render these as best as possible.");
}

TEST(UncheckedPipes, TheMessageNamesThePipesNotPlacedAndThoseOfNoKnownLength) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 50, 0}, {"MH3", 25, -10}, {"MH4", 25, 10}});
    // Row 1: a radius of 20 lays no arc over a 50 m chord, so it has no wall
    // length (it is still checked, on its chord); row 2 is whole; row 3's up
    // node is on no Nodes row.
    net.pipes({{"MH2", "MH1", "P225", 20}, {"MH4", "MH3"}, {"MH3", "MH9"}});
    const auto pipes = BuildClashPipes(*net.g);
    ASSERT_EQ(pipes.size(), 3u);
    EXPECT_FALSE(pipes[0].wallLength);
    ASSERT_TRUE(pipes[1].wallLength);
    EXPECT_NEAR(*pipes[1].wallLength, std::sqrt(20 * 20 + 0.2 * 0.2), 1e-9);  // centre to centre, 50.0 to 50.2
    EXPECT_EQ(UncheckedPipesMessage(pipes),
              "These pipes were not checked for clashes, as their ends cannot be placed: MH3~MH9 (row 3).\r\n\r\n"
              "The length between the chamber walls of these pipes could not be worked out, so where one of them "
              "crosses a pipe of the same diameter the primary pipe was not chosen by length: MH2~MH1 (row 1).");
    EXPECT_EQ(UncheckedPipesMessage({pipes[1]}), "");
    // Many unplaced pipes: each of the first ten named, in worksheet order,
    // then ", ..." for the rest.
    std::vector<ClashPipe> unplaced;
    for (std::int32_t k = 1; k <= 12; ++k) {
        ClashPipe p = pipes[2];
        p.row = 2 + k;
        p.upId = "MH9" + std::to_string(k);
        unplaced.push_back(p);
    }
    EXPECT_EQ(UncheckedPipesMessage(unplaced),
              "These pipes were not checked for clashes, as their ends cannot be placed: MH3~MH91 (row 3), "
              "MH3~MH92 (row 4), MH3~MH93 (row 5), MH3~MH94 (row 6), MH3~MH95 (row 7), MH3~MH96 (row 8), "
              "MH3~MH97 (row 9), MH3~MH98 (row 10), MH3~MH99 (row 11), MH3~MH910 (row 12), ....");
    // The check hands the message to the user after the window is filled.
    ClashReportWindow w;
    EXPECT_EQ(RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w), UncheckedPipesMessage(pipes));
    EXPECT_EQ(w.seriesLVhid.size(), 1u);
}

TEST(SameCircle, OverlappingArcsOfOneCircleAreCollectedApartOnesNot) {
    ClashNetwork net;
    // All on the circle of centre (10,-7.5), radius 12.5: pipe 1 from (0,0)
    // over the crown (10,5) to (20,0); pipe 2 from the crown to (22.5,-7.5),
    // overlapping it; pipe 3 from the foot (10,-20) on to the point at
    // bearing 225 degrees from the centre, apart from both.
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 5}, {"MH4", 22.5, -7.5}, {"MH5", 10, -20},
               {"MH6", 10 - 12.5 * std::sqrt(0.5), -7.5 - 12.5 * std::sqrt(0.5)}});
    net.pipes({{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P225", 12.5}, {"MH6", "MH5", "P225", 12.5}});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    const auto r = FindPipeClashes(*net.g, pipes);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.sameCirclePairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
    EXPECT_EQ(FindPipeClashesAllPairs(*net.g, pipes).sameCirclePairs, r.sameCirclePairs);
}

// Each curved pipe's centre is worked out from its own chord, so two pipes
// laid on one circle may get centres a rounding apart: half a micrometre
// here (the second pipe's nodes lie 0.0000005 north of the circle of the
// first). They are still one circle.
TEST(SameCircle, CentresARoundingApartAreOneCircle) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 10, 5}, {"MH4", 22.5, -7.5}});
    // The node rows hold three decimals; these two hold seven.
    net.g->setText(kNodesSheet, gColNodeNorthing, 3, CStr(test::kN0 + 5.0000005));
    net.g->setText(kNodesSheet, gColNodeNorthing, 4, CStr(test::kN0 - 7.4999995));
    net.pipes({{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P225", 12.5}});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    for (const auto& r : {FindPipeClashes(*net.g, pipes), FindPipeClashesAllPairs(*net.g, pipes)}) {
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.sameCirclePairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
    }
}

TEST(ArcCrossings, PointsInsideBothBoxesSetTheirBits) {
    // Arc 1: (0,0) to (20,0), R 12.5, crown at (10,5). Arc 2: (10,0) to
    // (30,0), R 12.5, crown at (20,5).
    const double chord = 20;
    struct Row {
        double x1, y1, x2, y2;
        int expected;
    };
    for (const Row& c : std::vector<Row>{{15, 3, 15, -3, 1},
                                         {15, -3, 15, 3, 2},
                                         {15, 3, 16, 2, 3},
                                         {5, 3, 25, 3, 0},
                                         {15, 5.1, 15, 0, 2}}) {
        SCOPED_TRACE(c.x1);
        EXPECT_EQ(CheckArcCrossings(0, 0, 20, 0, chord, 12.5, 10, 0, 30, 0, chord, 12.5, c.x1, c.y1, c.x2, c.y2),
                  c.expected);
    }
}

// A bend of radius 1 over a 1.6 m chord from (0,0) east to (1.6,0) rises
// 1 - sqrt(1 - 0.8^2) = 0.4 off its chord: north of it for a radius of +1,
// south for -1. A point 0.3 off the chord's middle lies in the box on its
// own side only.
TEST(ArcCrossings, ATightBendsBoxLiesOnTheSideOfItsRadius) {
    struct Row {
        double radius;
        int expected;  // for (0.8, 0.3) then (0.8, -0.3)
    };
    for (const Row& c : std::vector<Row>{{1, 1}, {-1, 2}, {1.0000001, 1}}) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(CheckArcCrossings(0, 0, 1.6, 0, 1.6, c.radius, 0, 0, 1.6, 0, 1.6, c.radius, 0.8, 0.3, 0.8, -0.3),
                  c.expected);
    }
    // Beyond the crown (0.4 off) neither box holds the point.
    EXPECT_EQ(CheckArcCrossings(0, 0, 1.6, 0, 1.6, 1, 0, 0, 1.6, 0, 1.6, 1, 0.8, 0.45, 0.8, -0.45), 0);
}

// A line that crosses an arc twice close together clashes twice. The arc of
// centre (10,-7.5) and radius 12.5 has its crown at (10,5); the line
// 0.00000025 below the crown cuts the circle where x - 10 = +-sqrt(12.5^2 -
// 12.49999975^2) = +-0.0025: two crossings 5 mm apart.
TEST(ArcCrossings, ALineCuttingAnArcTwiceCloseTogetherClashesTwice) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", -5, 5}, {"MH4", 25, 5}});
    for (std::int32_t r : {3, 4}) net.g->setText(kNodesSheet, gColNodeNorthing, r, CStr(test::kN0 + 4.99999975));
    net.pipes({{"MH2", "MH1", "P225", 12.5}, {"MH4", "MH3", "P300"}});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    for (const auto& r : {FindPipeClashes(*net.g, pipes), FindPipeClashesAllPairs(*net.g, pipes)}) {
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_NEAR(r.rows[0].east - test::kE0, 10 - 0.0025, 1e-6);
        EXPECT_NEAR(r.rows[1].east - test::kE0, 10 + 0.0025, 1e-6);
        for (const auto& row : r.rows) EXPECT_NEAR(row.north - test::kN0, 4.99999975, 1e-7);
    }
}

// ---- random networks ---------------------------------------------------------------------

struct RandomNetwork {
    ClashNetwork net{1};
    RandomNetwork(unsigned seed, int nodes, int pipes, double curvedShare, double size) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> coord(0, size);
        std::uniform_real_distribution<double> unit(0, 1);
        std::uniform_int_distribution<int> pick(1, nodes);
        net.g->setMaxRows(kNodesSheet, nodes);
        net.g->setMaxRows(kPipesSheet, pipes);
        std::vector<std::pair<double, double>> xy(static_cast<std::size_t>(nodes) + 1);
        for (int i = 1; i <= nodes; ++i) {
            xy[static_cast<std::size_t>(i)] = {coord(rng), coord(rng)};
            test::SetNodeRow(*net.g, i, "MH" + std::to_string(i), test::kE0 + xy[static_cast<std::size_t>(i)].first,
                             test::kN0 + xy[static_cast<std::size_t>(i)].second, 52, 50, "MH1200");
        }
        for (int r = 1; r <= pipes; ++r) {
            int a = pick(rng), b = pick(rng);
            // Pipes stay short, as in a real network: the nearer of a few picks.
            for (int t = 0; t < 8; ++t) {
                const int c = pick(rng);
                const auto d = [&](int k) {
                    return std::hypot(xy[static_cast<std::size_t>(k)].first - xy[static_cast<std::size_t>(a)].first,
                                      xy[static_cast<std::size_t>(k)].second -
                                          xy[static_cast<std::size_t>(a)].second);
                };
                if (c != a && (b == a || d(c) < d(b))) b = c;
            }
            if (b == a) b = a % nodes + 1;
            ClashPipeSpec p{"MH" + std::to_string(a), "MH" + std::to_string(b), unit(rng) < 0.3 ? "P300" : "P225"};
            if (unit(rng) < curvedShare) {
                const double chord = std::hypot(xy[static_cast<std::size_t>(a)].first - xy[static_cast<std::size_t>(b)].first,
                                                xy[static_cast<std::size_t>(a)].second - xy[static_cast<std::size_t>(b)].second);
                p.radius = (unit(rng) < 0.5 ? -1 : 1) * chord * (0.52 + 2 * unit(rng));
            }
            if (unit(rng) < 0.1) p.downOffset = 0.3;
            net.pipe(r, p);
        }
        net.allPipesArea();
    }
};

TEST(RandomNetworks, TheIndexGivesExactlyTheRowsOfAllPairs) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        RandomNetwork rn(seed, 250, 400, 0.25, 300);
        const auto pipes = BuildClashPipes(*rn.net.g);
        const auto fast = FindPipeClashes(*rn.net.g, pipes);
        const auto all = FindPipeClashesAllPairs(*rn.net.g, pipes);
        ASSERT_GT(all.rows.size(), 20u);
        ASSERT_EQ(fast.rows.size(), all.rows.size());
        for (std::size_t k = 0; k < all.rows.size(); ++k) {
            EXPECT_EQ(fast.rows[k].cells, all.rows[k].cells) << k;
            EXPECT_EQ(fast.rows[k].primaryGuid, all.rows[k].primaryGuid);
            EXPECT_EQ(fast.rows[k].secondGuid, all.rows[k].secondGuid);
        }
        EXPECT_EQ(fast.sameCirclePairs, all.sameCirclePairs);
        EXPECT_LT(fast.pairsTested, all.pairsTested / 10);
    }
}

// Proper crossing of two segments by orientation signs, independent of the
// geometry library.
bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const auto orient = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = orient(cx, cy, dx, dy, ax, ay), d2 = orient(cx, cy, dx, dy, bx, by);
    const double d3 = orient(ax, ay, bx, by, cx, cy), d4 = orient(ax, ay, bx, by, dx, dy);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

TEST(RandomNetworks, StraightPipesClashWhereTheirSegmentsCross) {
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        RandomNetwork rn(seed, 300, 400, 0.0, 300);
        const auto pipes = BuildClashPipes(*rn.net.g);
        std::set<std::pair<std::int32_t, std::int32_t>> expected;
        for (std::size_t i = 0; i < pipes.size(); ++i)
            for (std::size_t j = i + 1; j < pipes.size(); ++j) {
                const auto& a = pipes[i];
                const auto& b = pipes[j];
                if (a.upId == b.upId || a.upId == b.downId || a.downId == b.upId || a.downId == b.downId) continue;
                if (SegmentsCross(a.lineUpEast - test::kE0, a.lineUpNorth - test::kN0, a.lineDownEast - test::kE0,
                                  a.lineDownNorth - test::kN0, b.lineUpEast - test::kE0, b.lineUpNorth - test::kN0,
                                  b.lineDownEast - test::kE0, b.lineDownNorth - test::kN0))
                    expected.insert({a.row, b.row});
            }
        std::set<std::pair<std::int32_t, std::int32_t>> found;
        for (const auto& row : FindPipeClashes(*rn.net.g, pipes).rows) {
            const auto rows = PairNumbers(row.cell(kClashRows));
            ASSERT_TRUE(rows);
            const auto p = static_cast<std::int32_t>(rows->first), s = static_cast<std::int32_t>(rows->second);
            found.insert({std::min(p, s), std::max(p, s)});
        }
        ASSERT_GT(expected.size(), 20u);
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace fluvanta::reports
