// Pipes against the straight pieces of a model's feature lines.
#include "reports/clash/BackgroundClashes.h"

#include <gtest/gtest.h>

#include <random>

#include "ClashTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::ClashNetwork;
using test::kE0;
using test::kN0;

ground::SingleBGSegment Segment(double x1, double y1, double z1, double x2, double y2, double z2,
                                const std::string& code, std::int32_t from) {
    ground::SingleBGSegment s;
    s.startX = kE0 + x1;
    s.startY = kN0 + y1;
    s.startZ = z1;
    s.endX = kE0 + x2;
    s.endY = kN0 + y2;
    s.endZ = z2;
    s.Label = code;
    s.fullLabel = code + "1";
    s.startCoordIndex = from;
    s.endCoordIndex = from + 1;
    return s;
}

TEST(BackgroundClashes, AStraightPipeAcrossALineGivesOneRowNamingTheLine) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P300"}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(5, -10, 51.2, 5, 10, 51.6, "KERB", 14));
    segs.push_back(Segment(30, -10, 51.0, 30, 10, 51.0, "KERB", 15));
    const auto rows = FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<std::string> expected{"1",
                                            "1~KERB",
                                            "MH1",
                                            "MH2",
                                            "KERB1(15)",
                                            "KERB1(14)",
                                            "412005.000~286000.000",
                                            "412000~286000",
                                            "412020~286000",
                                            "412005~286010",
                                            "412005~285990",
                                            "0",
                                            "0",
                                            std::to_string(0x0000FF),
                                            "1",
                                            "51.6",
                                            "51.2"};
    EXPECT_EQ(rows[0].cells, expected);
    EXPECT_EQ(rows[0].segment, 1);
    EXPECT_EQ(rows[0].primaryGuid, ClashNetwork::guid(1));
    // A pipe of a type the library lacks has no colour of its own: black.
    net.g->setText(kPipesSheet, gColPipeType, 1, "NOTINLIB");
    const auto unknown = FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].cells[kClashPcolr], "0");
}

TEST(BackgroundClashes, ACurveCrossedOnceOnItsArcAndOnceBeyondGivesOneRow) {
    ClashNetwork net;
    // Arc from (0,0) over (10,5) to (20,0); its circle has centre (10,-7.5).
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P225", 12.5}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    // y = -3 crosses the circle twice, below the chord: never on the arc.
    segs.push_back(Segment(-10, -3, 0, 30, -3, 0, "WALL", 1));
    // x = 18 crosses the circle at y = 2.105 (on the arc) and y = -17.105 (not).
    segs.push_back(Segment(18, -30, 0, 18, 10, 0, "WALL", 3));
    const auto pipes = BuildClashPipes(*net.g);
    const auto rows = FindBackgroundClashes(*net.g, pipes, segs);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cell(kClashIntersect), "412018.000~286002.105");
    EXPECT_EQ(rows[0].segment, 2);
    EXPECT_EQ(FindBackgroundClashesAllPairs(*net.g, pipes, segs).size(), 1u);
}

// y = 3 cuts the same arc twice, at x = 10 -/+ sqrt(12.5^2 - 10.5^2) =
// 10 -/+ 6.782: two rows, the nearer along the line first.
TEST(BackgroundClashes, ALineAcrossTheBulgeOfACurveGivesTwoRows) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P225", 12.5}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(-10, 3, 0, 30, 3, 0, "WALL", 1));
    const auto rows = FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cell(kClashIntersect), "412003.218~286003.000");
    EXPECT_EQ(rows[1].cell(kClashIntersect), "412016.782~286003.000");
    EXPECT_EQ(rows[1].cell(kClashNumber), "2");
}

// The same pipe bent the other way (radius -12.5): centre (10,7.5), crown
// (10,-5). y = -3 now cuts the arc at x = 10 -/+ 6.782; y = 3 lies between
// chord and centre, off the arc; x = 18 meets it at y = 7.5 - sqrt(12.5^2 -
// 8^2) = -2.105.
TEST(BackgroundClashes, ACurveBentTheOtherWayIsCrossedBelowItsChord) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P225", -12.5}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(-10, 3, 0, 30, 3, 0, "WALL", 1));
    segs.push_back(Segment(-10, -3, 0, 30, -3, 0, "WALL", 3));
    segs.push_back(Segment(18, 30, 0, 18, -10, 0, "WALL", 5));
    const auto pipes = BuildClashPipes(*net.g);
    const auto rows = FindBackgroundClashes(*net.g, pipes, segs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cell(kClashIntersect), "412003.218~285997.000");
    EXPECT_EQ(rows[1].cell(kClashIntersect), "412016.782~285997.000");
    EXPECT_EQ(rows[2].cell(kClashIntersect), "412018.000~285997.895");
    EXPECT_EQ(rows[2].segment, 3);
    EXPECT_EQ(FindBackgroundClashesAllPairs(*net.g, pipes, segs).size(), 3u);
}

// A wall along y = 5 touches the same arc at its crown (10,5): it meets the
// pipe once, one row. Just below, at y = 4.99, it cuts the arc twice, at
// x = 10 -/+ sqrt(12.5^2 - 12.49^2) = 10 -/+ 0.4999.
TEST(BackgroundClashes, ALineTouchingTheCrownOfACurveGivesOneRow) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1", "P225", 12.5}});
    net.allPipesArea();
    const struct {
        double y;
        std::vector<std::string> at;
    } cases[] = {
        {5, {"412010.000~286005.000"}},
        {4.99, {"412009.500~286004.990", "412010.500~286004.990"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        std::vector<ground::SingleBGSegment> segs(1);
        segs.push_back(Segment(-10, c.y, 0, 30, c.y, 0, "WALL", 1));
        const auto pipes = BuildClashPipes(*net.g);
        for (const auto& rows : {FindBackgroundClashes(*net.g, pipes, segs),
                                 FindBackgroundClashesAllPairs(*net.g, pipes, segs)}) {
            std::vector<std::string> at;
            for (const auto& r : rows) at.push_back(r.cell(kClashIntersect));
            EXPECT_EQ(at, c.at);
        }
    }
}

TEST(BackgroundClashes, ALineTouchingAPipeAtItsManholeIsListed) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(0, -5, 0, 0, 5, 0, "FENCE", 7));
    EXPECT_EQ(FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs).size(), 1u);
}

// The segments' grid has 10 m cells from y = -20, so the pipe along y = 0
// lies on a cell edge; the line ending on the pipe from the north sits only
// in the cells above it, and is still found.
TEST(BackgroundClashes, ALineEndingOnAPipeAlongACellEdgeIsListed) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(5, 0, 0, 5, 10, 0, "FENCE", 7));
    segs.push_back(Segment(15, -20, 0, 15, -10, 0, "FENCE", 9));
    const auto pipes = BuildClashPipes(*net.g);
    const auto rows = FindBackgroundClashes(*net.g, pipes, segs);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].segment, 1);
    EXPECT_EQ(FindBackgroundClashesAllPairs(*net.g, pipes, segs).size(), 1u);
}

// A kerb line running south across the pipe has a surveyed point (31) on
// the pipe's line at (10, 0): the segments 30-31 and 31-32 both reach it,
// yet the line crosses the pipe once there. A second line through the same
// spot, a wall of points of its own, is a clash of its own.
TEST(BackgroundClashes, ALineCrossingAtOneOfItsPointsGivesOneRow) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(10, 5, 51.4, 10, 0, 51.3, "KERB", 30));
    segs.push_back(Segment(10, 0, 51.3, 10, -5, 51.2, "KERB", 31));
    segs.push_back(Segment(6, 4, 51.0, 10, 0, 51.1, "WALL", 40));
    segs.push_back(Segment(10, 0, 51.1, 14, 4, 51.2, "WALL", 41));
    const auto pipes = BuildClashPipes(*net.g);
    for (const auto& rows : {FindBackgroundClashes(*net.g, pipes, segs), FindBackgroundClashesAllPairs(*net.g, pipes, segs)}) {
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cells[kClashRows], "1~KERB");
        EXPECT_EQ(rows[0].cells[kClashIntersect], "412010.000~286000.000");
        EXPECT_EQ(rows[0].segment, 1);
        // The wall only touches the pipe at its point 41, turning back north.
        EXPECT_EQ(rows[1].cells[kClashRows], "1~WALL");
        EXPECT_EQ(rows[1].cells[kClashIntersect], "412010.000~286000.000");
        EXPECT_EQ(rows[1].cells[kClashNumber], "2");
    }
    // Two lines of one code through one spot are two clashes.
    segs[3] = Segment(10, 0, 51.1, 14, -4, 51.2, "KERB", 50);
    EXPECT_EQ(FindBackgroundClashes(*net.g, pipes, segs).size(), 3u);
}

// Further ways a line meets a pipe at its points. An island kerb closed on
// itself, P60 (10,0) - P61 (16,4) - P62 (16,-4) - back to P60: its first and
// its closing piece meet at P60 on the pipe, one crossing; its middle piece
// crosses at (16,0). A kerb dipping 5 mm below the pipe's line at P82
// (10,-0.005) between P81 (9,5) and P83 (11,5) crosses it twice, 2 mm
// apart: at x = 9 + 5/5.005 = 9.999 and 10 + 0.005/5.005 = 10.001. A wall
// surveyed from the kerb's own point P31 on the pipe is a line of its own.
TEST(BackgroundClashes, PointsALineSharesWithItselfOrAnotherLine) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    net.allPipesArea();
    const auto pipes = BuildClashPipes(*net.g);
    const auto summary = [&](const std::vector<ground::SingleBGSegment>& segs) {
        std::vector<std::string> out;
        for (const auto& r : FindBackgroundClashes(*net.g, pipes, segs))
            out.push_back(r.cells[kClashSecondDown] + ">" + r.cells[kClashSecondUp] + "@" + r.cells[kClashIntersect]);
        return out;
    };
    std::vector<ground::SingleBGSegment> island(1);
    island.push_back(Segment(10, 0, 51.0, 16, 4, 51.0, "KERB", 60));
    island.push_back(Segment(16, 4, 51.0, 16, -4, 51.0, "KERB", 61));
    island.push_back(Segment(16, -4, 51.0, 10, 0, 51.0, "KERB", 62));
    island.back().endCoordIndex = 60;
    EXPECT_EQ(summary(island), (std::vector<std::string>{"KERB1(60)>KERB1(61)@412010.000~286000.000",
                                                         "KERB1(61)>KERB1(62)@412016.000~286000.000"}));
    std::vector<ground::SingleBGSegment> dip(1);
    dip.push_back(Segment(9, 5, 51.0, 10, -0.005, 51.0, "KERB", 81));
    dip.push_back(Segment(10, -0.005, 51.0, 11, 5, 51.0, "KERB", 82));
    EXPECT_EQ(summary(dip), (std::vector<std::string>{"KERB1(81)>KERB1(82)@412009.999~286000.000",
                                                      "KERB1(82)>KERB1(83)@412010.001~286000.000"}));
    std::vector<ground::SingleBGSegment> shared(1);
    shared.push_back(Segment(10, 5, 51.4, 10, 0, 51.3, "KERB", 30));
    shared.push_back(Segment(10, 0, 51.3, 14, -4, 51.2, "WALL", 31));
    shared.back().endCoordIndex = 90;
    EXPECT_EQ(summary(shared), (std::vector<std::string>{"KERB1(30)>KERB1(31)@412010.000~286000.000",
                                                         "WALL1(31)>WALL1(90)@412010.000~286000.000"}));
}

// Two pipes of a file without GUIDs meeting at MH2 (20,0), where a fence
// line turns at its point P71: each pipe touches the fence there once.
TEST(BackgroundClashes, EachPipeMeetingALineAtItsPointIsListedOnce) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}, {"MH3", 20, 20}});
    net.pipes({{"MH2", "MH1"}, {"MH3", "MH2"}});
    for (std::int32_t r : {1, 2}) net.g->setText(kPipesSheet, gColPipeGuid, r, "");
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(15, -5, 50.8, 20, 0, 50.9, "FENCE", 70));
    segs.push_back(Segment(20, 0, 50.9, 25, -5, 51.0, "FENCE", 71));
    const auto rows = FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells[kClashRows], "1~FENCE");
    EXPECT_EQ(rows[1].cells[kClashRows], "2~FENCE");
    for (const auto& r : rows) EXPECT_EQ(r.cells[kClashIntersect], "412020.000~286000.000");
}

TEST(BackgroundClashes, OutsideTheCheckAreaNothingIsListed) {
    ClashNetwork net;
    net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
    net.pipes({{"MH2", "MH1"}});
    std::vector<ground::SingleBGSegment> segs(1);
    segs.push_back(Segment(15, -5, 0, 15, 5, 0, "KERB", 1));
    SetClashAreaToView(kE0, kN0 + 5, 10, -10);
    EXPECT_TRUE(FindBackgroundClashes(*net.g, BuildClashPipes(*net.g), segs).empty());
}

TEST(BackgroundClashes, TheSegmentGridGivesExactlyTheRowsOfEveryPair) {
    ClashNetwork net(1);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(0, 300), step(-15, 15), unit(0, 1);
    const int nodes = 200, pipeCount = 250;
    net.g->setMaxRows(kNodesSheet, nodes);
    net.g->setMaxRows(kPipesSheet, pipeCount);
    for (int i = 1; i <= nodes; ++i)
        test::SetNodeRow(*net.g, i, "MH" + std::to_string(i), kE0 + coord(rng), kN0 + coord(rng), 52, 50, "MH1200");
    for (int r = 1; r <= pipeCount; ++r) {
        test::ClashPipeSpec p{"MH" + std::to_string(1 + r % nodes), "MH" + std::to_string(1 + (r * 7 + 3) % nodes)};
        if (unit(rng) < 0.2) p.radius = (unit(rng) < 0.5 ? -1 : 1) * 400;
        net.pipe(r, p);
    }
    net.allPipesArea();
    std::vector<ground::SingleBGSegment> segs(1);
    for (int line = 0; line < 60; ++line) {
        double x = coord(rng), y = coord(rng);
        for (int k = 0; k < 20; ++k) {
            const double nx = x + step(rng), ny = y + step(rng);
            segs.push_back(Segment(x, y, 50, nx, ny, 50.1, line % 2 ? "KERB" : "WALL", line * 100 + k));
            x = nx;
            y = ny;
        }
    }
    const auto pipes = BuildClashPipes(*net.g);
    const auto fast = FindBackgroundClashes(*net.g, pipes, segs);
    const auto all = FindBackgroundClashesAllPairs(*net.g, pipes, segs);
    ASSERT_GT(all.size(), 30u);
    ASSERT_EQ(fast.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(fast[k].cells, all[k].cells) << k;
}

}  // namespace
}  // namespace fluvanta::reports
