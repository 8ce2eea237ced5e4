#include "network/worksheets/TrenchEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/ChamberOutline.h"

using namespace fluvanta;

namespace {
constexpr double E0TrenchEdges = 400123.456;
constexpr double N0TrenchEdges = 300987.654;

ManholeDetails manhole(const std::string& id, double width, double length) {
    ManholeDetails m;
    m.ID = id;
    m.mhWidth = width;
    m.mhLength = length;
    return m;
}

class TrenchEdgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PipeDetails p;
        p.ID = "P150";
        p.pShallowDepth = 0.6;
        p.pDeepDepth = 1.0;
        ReplaceDefinitionCollections({manhole("BOX12", 1.2, 1.2), manhole("RING12", 0, 1.2),
                                      manhole("LONG", 20, 1), manhole("BIG", 50, 50)},
                                     {p}, {}, {});
    }
    void TearDown() override { ResetDefinitionCollections(); }

    // Straight pipe from down node (0, 0) to up node (0, 20), shifted by (ox, oy).
    static TrenchEdgesInput pipe(const std::string& downType, const std::string& upType,
                                 double ox = 0, double oy = 0) {
        TrenchEdgesInput in;
        in.pipeType = "p150";
        in.down = {"MH1", ox, oy, 0, downType, 0};
        in.up = {"MH2", ox, 20 + oy, 0, upType, 0};
        return in;
    }
};

void expectPoint(const PlanXY& p, double x, double y, double tol, const std::string& what) {
    EXPECT_NEAR(p.x, x, tol) << what;
    EXPECT_NEAR(p.y, y, tol) << what;
}

struct Edges {
    double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
};
}  // namespace

TEST_F(TrenchEdgesTest, StraightPipeTrimmedAtTheChambers) {
    struct Case {
        const char* name;
        std::string downType, upType;
        double radius;
        Edges e;
        double length = 20;  // of the pipe, due north
    };
    const Case cases[] = {
        {"boxes", "BOX12", "Box12", 0, {-0.3, 0.6, -0.3, 19.4, 0.3, 0.6, 0.3, 19.4}},
        {"rings pulled back by the radius", "RING12", "ring12", 0,
         {-0.3, 0.6, -0.3, 19.4, 0.3, 0.6, 0.3, 19.4}},
        {"curved pipes are not trimmed", "BOX12", "BOX12", 50,
         {-0.3, 0, -0.3, 20, 0.3, 0, 0.3, 20}},
        {"unknown node types trim nothing", "X", "", 0, {-0.3, 0, -0.3, 20, 0.3, 0, 0.3, 20}},
        // 0.5 long into a ring of radius 0.6: the up ends come back to the
        // down ends, no further.
        {"a ring longer than the pipe", "", "RING12", 0, {-0.3, 0, -0.3, 0, 0.3, 0, 0.3, 0}, 0.5},
    };
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0TrenchEdges, oy = shift * N0TrenchEdges;
            TrenchEdgesInput in = pipe(c.downType, c.upType, ox, oy);
            in.radius = c.radius;
            in.up.y = c.length + oy;
            TrenchEdgePoints t;
            ASSERT_TRUE(TrenchEdges(in, 1.0, t)) << c.name;
            EXPECT_EQ(t.halfWidth, 0.3) << c.name;
            const double tol = shift == 0.0 ? 1e-12 : 1e-9;
            expectPoint(t.aDown, c.e.ax1 + ox, c.e.ay1 + oy, tol, c.name);
            expectPoint(t.aUp, c.e.ax2 + ox, c.e.ay2 + oy, tol, c.name);
            expectPoint(t.bDown, c.e.bx1 + ox, c.e.by1 + oy, tol, c.name);
            expectPoint(t.bUp, c.e.bx2 + ox, c.e.by2 + oy, tol, c.name);
        }
    }
}

TEST_F(TrenchEdgesTest, TurnedBoxTrimsOnTheTurnedWall) {
    // The 1.2 square turned by PI/4 is the diamond |x| + |y| <= 0.6 sqrt 2:
    // the edges x = -0.3 and x = 0.3 meet it at y = 0.6 sqrt 2 - 0.3.
    const double y = 0.6 * std::sqrt(2.0) - 0.3;
    for (double shift : {0.0, 1.0}) {
        const double ox = shift * E0TrenchEdges, oy = shift * N0TrenchEdges;
        TrenchEdgesInput in = pipe("BOX12", "BOX12", ox, oy);
        in.down.rotation = PI / 4;
        TrenchEdgePoints t;
        ASSERT_TRUE(TrenchEdges(in, 1.0, t));
        expectPoint(t.aDown, -0.3 + ox, y + oy, 1e-9, "A down");
        expectPoint(t.bDown, 0.3 + ox, y + oy, 1e-9, "B down");
        expectPoint(t.aUp, -0.3 + ox, 19.4 + oy, 1e-9, "A up");
    }
}

TEST_F(TrenchEdgesTest, HzOffsetsMoveTheTrenchAndAnEndOutsideTheBoxStays) {
    TrenchEdgesInput in = pipe("BOX12", "RING12");
    // Down end 5 to the right of down -> up (east); up end 0.2 east.
    in.down.offset = 5;
    in.up.offset = 0.2;
    TrenchEdgePoints t;
    ASSERT_TRUE(TrenchEdges(in, 1.0, t));
    // Edge A lies to the right looking downstream, i.e. to the west here.
    const double len = std::hypot(4.8, 20.0);
    const double nx = -20.0 / len, ny = -4.8 / len;  // unit normal to the west side
    expectPoint(t.aDown, 5 + 0.3 * nx, 0.3 * ny, 1e-12, "A down untrimmed");
    expectPoint(t.bDown, 5 - 0.3 * nx, -0.3 * ny, 1e-12, "B down untrimmed");
    // The up ends are pulled back 0.6 along their edges.
    const double ux = 0.2 + 0.3 * nx, uy = 20 + 0.3 * ny;
    expectPoint(t.aUp, ux - 0.6 * (-4.8 / len), uy - 0.6 * (20.0 / len), 1e-12, "A up");
}

TEST_F(TrenchEdgesTest, EndNearACornerOfALongBoxIsStillTrimmed) {
    // A 20 x 1 chamber; the pipe runs at right angles to the diagonal to C1,
    // so an offset puts edge A's down end just inside the corner C1 (-10, 0.5)
    // with the edge heading across the box to its south wall, about 1 away.
    TrenchEdgesInput in;
    in.pipeType = "P150";
    in.down = {"MH1", 0, 0, 0, "LONG", 0};
    in.up = {"MH2", -5, -100, 0, "", 0};
    const double toCorner = std::hypot(10.0, 0.5);
    in.down.offset = in.up.offset = toCorner - 0.3 - 0.05;
    TrenchEdgePoints t;
    ASSERT_TRUE(TrenchEdges(in, 1.0, t));
    EXPECT_NEAR(t.aDown.y, -0.5, 1e-9);
    EXPECT_NEAR(t.bDown.y, -0.5, 1e-9);
    // Still on their edge lines, whose direction is that of down -> up.
    for (const auto& [d, u] : {std::pair{t.aDown, t.aUp}, std::pair{t.bDown, t.bUp}}) {
        EXPECT_NEAR(FNPERPENDICULAR(d.x, d.y, u.x, u.y, d.x + 5, d.y + 100), 0.0, 1e-9);
    }
}

TEST_F(TrenchEdgesTest, DeepTrenchByAverageDepth) {
    struct Case {
        const char* name;
        bool junction;
        double downCover, downInvert, upCover, upInvert;
        double halfWidth;
    };
    const double M = MISSING_LEVEL;
    const Case cases[] = {
        {"average 1.2 is deep", false, 12.2, 11.0, 13.0, 11.8, 0.5},
        {"average 0.9 is shallow", false, 11.0, 10.0, 12.6, 11.8, 0.3},
        {"exactly the threshold is shallow", false, 11.0, 10.0, 13.4, 12.4, 0.3},
        // Both ends 1.0 deep by their levels, though the differences come
        // out 1.0000000000000018 and 1.000000000000007.
        {"the threshold by the levels is shallow", false, 16.62, 15.62, 64.498, 63.498, 0.3},
        // Inverts 10.0 and 12.4 differ by 2.4, but both ends are 1.0 deep.
        {"a steep shallow pipe", false, 11.0, 10.0, 13.4, 12.4, 0.3},
        {"one end known", false, M, 10.0, 14.0, 12.0, 0.5},
        {"no levels", false, M, M, M, M, 0.3},
        // A junction with no levels at the junction point goes by its up end.
        {"junction, up end shallow", true, M, M, 95.8, 95.0, 0.3},
        {"junction, both ends", true, 96.0, 94.0, 95.8, 95.0, 0.5},
    };
    for (const Case& c : cases) {
        TrenchEdgesInput in = pipe("BOX12", "BOX12");
        in.junctionPipe = c.junction;
        in.down.coverLevel = c.downCover;
        in.down.invertLevel = c.downInvert;
        in.up.coverLevel = c.upCover;
        in.up.invertLevel = c.upInvert;
        TrenchEdgePoints t;
        ASSERT_TRUE(TrenchEdges(in, 1.0, t)) << c.name;
        EXPECT_EQ(t.halfWidth, c.halfWidth) << c.name;
        EXPECT_NEAR(Distance(t.aUp.x, t.aUp.y, t.bUp.x, t.bUp.y), 2 * c.halfWidth, 1e-12) << c.name;
    }
}

TEST_F(TrenchEdgesTest, JunctionPipeHasNoChamberAtItsDownEnd) {
    double x = 0, y = 0;
    ASSERT_TRUE(ReadJunctionNodePoint("105.2,330.7", x, y));
    TrenchEdgesInput in;
    in.pipeType = "P150";
    in.junctionPipe = true;
    in.down = {"J(MH7,12.5,MH8)", x, y, 0, "BOX12", 0};  // a type there plays no part
    in.up = {"MH9", 105.2, 350.7, 0, "BOX12", 0};
    TrenchEdgePoints t;
    ASSERT_TRUE(TrenchEdges(in, 1.0, t));
    expectPoint(t.aDown, 104.9, 330.7, 1e-9, "A down");
    expectPoint(t.bDown, 105.5, 330.7, 1e-9, "B down");
    expectPoint(t.aUp, 104.9, 350.1, 1e-9, "A up");
}

TEST_F(TrenchEdgesTest, MissingValues) {
    TrenchEdgePoints t;
    t.halfWidth = -1;
    for (int which = 0; which < 3; ++which) {
        TrenchEdgesInput in = pipe("BOX12", "BOX12");
        (which == 0 ? in.pipeType : which == 1 ? in.down.nodeId : in.up.nodeId).clear();
        EXPECT_FALSE(TrenchEdges(in, 1.0, t)) << which;
        EXPECT_EQ(t.halfWidth, -1);
    }
    // A pipe type the library does not hold: width 0, edges on the pipe's line.
    TrenchEdgesInput in = pipe("", "");
    in.pipeType = "NOPE";
    ASSERT_TRUE(TrenchEdges(in, 1.0, t));
    EXPECT_EQ(t.halfWidth, 0);
    expectPoint(t.aDown, 0, 0, 0, "A down");
    expectPoint(t.bUp, 0, 20, 0, "B up");
}

TEST(TrenchEdgeHelpers, ShiftLineSideways) {
    struct Case {
        double x1, y1, x2, y2, offset, ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        // Right of the direction from point 2 to point 1 (south here) is west.
        {0, 0, 0, 10, 1, -1, 0, -1, 10},
        {0, 0, 0, 10, -1, 1, 0, 1, 10},
        {0, 0, 0, 10, 0, 0, 0, 0, 10},
        {10, 0, 0, 0, 2, 10, -2, 0, -2},  // towards east: right is south
        {0, 0, 0, 10, 0.005, -0.005, 0, -0.005, 10},  // 5 mm is moved too
    };
    for (const Case& c : cases) {
        double x1 = c.x1 + E0TrenchEdges, y1 = c.y1 + N0TrenchEdges, x2 = c.x2 + E0TrenchEdges, y2 = c.y2 + N0TrenchEdges;
        ShiftLineSideways(x1, y1, x2, y2, c.offset);
        EXPECT_NEAR(x1 - E0TrenchEdges, c.ex1, 1e-9);
        EXPECT_NEAR(y1 - N0TrenchEdges, c.ey1, 1e-9);
        EXPECT_NEAR(x2 - E0TrenchEdges, c.ex2, 1e-9);
        EXPECT_NEAR(y2 - N0TrenchEdges, c.ey2, 1e-9);
    }
}

TEST(TrenchEdgeHelpers, ShiftedAxisParallelLinesStayOnTheirGridLines) {
    // A trench edge beside a pipe laid along a grid line runs exactly along
    // the parallel grid line: the moved coordinate is exactly the offset, the
    // other is unchanged to the last digit.
    struct Case {
        const char* name;
        double x1, y1, x2, y2, offset, ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        // Point 2 to point 1 runs south: right is west.
        {"south, right", 0, 0, 0, 10, 1, -1, 0, -1, 10},
        {"south, left", 0, 0, 0, 10, -1, 1, 0, 1, 10},
        // North: right is east, left is west.
        {"north, right", 0, 10, 0, 0, 1, 1, 10, 1, 0},
        {"north, left", 0, 10, 0, 0, -1, -1, 10, -1, 0},
        // East: right is south, left is north.
        {"east, right", 10, 0, 0, 0, 1, 10, -1, 0, -1},
        {"east, left", 10, 0, 0, 0, -1, 10, 1, 0, 1},
        // West: right is north. (Left, on the bearing 3 PI/2 - PI/2, is
        // south only to within the last digits of the 15-digit PI.)
        {"west, right", 0, 0, 10, 0, 1, 0, 1, 10, 1},
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ShiftLineSideways(x1, y1, x2, y2, c.offset);
        EXPECT_EQ(x1, c.ex1) << c.name;
        EXPECT_EQ(y1, c.ey1) << c.name;
        EXPECT_EQ(x2, c.ex2) << c.name;
        EXPECT_EQ(y2, c.ey2) << c.name;
    }
}

TEST(TrenchEdgeHelpers, ChamberBoxTurnsClockwiseAboutItsNode) {
    // A chamber 2 wide (east-west) and 1 long at the node; a turn t moves a
    // corner (dx, dy) clockwise to (dx cos t + dy sin t, -dx sin t + dy cos t).
    const ChamberOutline chamber{2, 1, 0};
    struct Case {
        double rotation;
        double px, py;  // a point, relative to the node
        bool inside;
    };
    const Case cases[] = {
        {0, 0.9, 0, true},       {0, 0, 0.9, false},      {0, 0.999, 0.495, true},  {0, -0.4, -0.45, true},
        {HALF_PI, 0.9, 0, false}, {HALF_PI, 0, 0.9, true}, {HALF_PI, -0.4, -0.9, true},
        {HALF_PI, 0.4, 0.9, true}, {HALF_PI, 0.6, 0, false},
        // Turned by 0.01 the north wall falls to about 0.490 at x = 0.999.
        {0.01, 0.999, 0.495, false}, {0.01, 0.9, 0, true}, {0.01, -0.99, 0.505, true},
    };
    const double dx[4] = {-1, 1, 1, -1}, dy[4] = {0.5, 0.5, -0.5, -0.5};
    for (const Case& c : cases) {
        for (double shift : {0.0, 1.0}) {
            const double ox = shift * E0TrenchEdges, oy = shift * N0TrenchEdges;
            SCOPED_TRACE(std::to_string(c.rotation) + " at " + std::to_string(c.px) + "," + std::to_string(c.py));
            ChamberOutline turned = chamber;
            turned.rotation = c.rotation;
            const auto corners = ChamberBoxCorners(ox, oy, turned);
            const double cs = std::cos(c.rotation), sn = std::sin(c.rotation);
            for (int i = 0; i < 4; ++i)
                expectPoint(corners[static_cast<std::size_t>(i)], ox + dx[i] * cs + dy[i] * sn,
                            oy - dx[i] * sn + dy[i] * cs, 1e-9, "corner " + std::to_string(i + 1));
            EXPECT_EQ(InsideChamberBox(corners, ox + c.px, oy + c.py), c.inside);
        }
    }
}

TEST(TrenchEdgeHelpers, SegmentBoxCrossing) {
    // Box (-1, 1), (1, 1), (1, -1), (-1, -1).
    double x, y;
    EXPECT_TRUE(SegmentBoxCrossing(0, 5, 0, 0, -1, 1, 1, 1, 1, -1, -1, -1, x, y));
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    // Through the box: the sides are tried in order, C1-C2 first.
    EXPECT_TRUE(SegmentBoxCrossing(0, -5, 0, 5, -1, 1, 1, 1, 1, -1, -1, -1, x, y));
    EXPECT_NEAR(y, 1, 1e-12);
    EXPECT_FALSE(SegmentBoxCrossing(5, 5, 6, 6, -1, 1, 1, 1, 1, -1, -1, -1, x, y));
    EXPECT_EQ(x, 1e38);
    EXPECT_EQ(y, 1e38);
    // A box away from the origin and a segment through the origin that misses
    // it: only the box's four sides count.
    x = y = 0;
    EXPECT_FALSE(SegmentBoxCrossing(-1, -1, 1, 1, 10, 12, 12, 12, 12, 10, 10, 10, x, y));
    EXPECT_EQ(x, 1e38);
    EXPECT_EQ(y, 1e38);
}

TEST(TrenchEdgeHelpers, ReadJunctionNodePoint) {
    struct Case {
        const char* text;
        bool ok;
        double x, y;
    };
    const Case cases[] = {
        {"105.2,330.7", true, 105.2, 330.7},
        {" 400123.456 , 300987.654 ", true, 400123.456, 300987.654},
        {"1,2,3", true, 1, 2},
        {"105.2", false, 0, 0},
        {"", false, 0, 0},
        {"abc,1", false, 0, 0},
        {"1,", false, 0, 0},
        {"\"105.2,330.7\"", false, 0, 0},  // one quoted field
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(ReadJunctionNodePoint(c.text, x, y), c.ok) << c.text;
        EXPECT_EQ(x, c.ok ? c.x : -1) << c.text;
        EXPECT_EQ(y, c.ok ? c.y : -1) << c.text;
    }
}

// The names other callers know the trench edges by give the same edges: a
// box at the down end trims the trench there; a ring at the up end trims it
// by the ring's radius; a missing pipe type gives no trench.
TEST_F(TrenchEdgesTest, OtherNamesGiveTheSameEdges) {
    using Edges = bool (*)(const TrenchEdgesInput&, double, TrenchEdgePoints&);
    const std::pair<const char*, Edges> names[] = {
        {"TrenchEdges", &TrenchEdges}, {"NodeOutline", &NodeOutline}, {"TrenchEdgeLines", &TrenchEdgeLines}};
    for (const auto& [name, edges] : names) {
        SCOPED_TRACE(name);
        TrenchEdgesInput in = pipe("BOX12", "RING12", E0TrenchEdges, N0TrenchEdges);
        TrenchEdgePoints t;
        ASSERT_TRUE(edges(in, 1.0, t));
        EXPECT_EQ(t.halfWidth, 0.3);
        expectPoint(t.aDown, E0TrenchEdges - 0.3, N0TrenchEdges + 0.6, 1e-9, "a down");
        expectPoint(t.aUp, E0TrenchEdges - 0.3, N0TrenchEdges + 19.4, 1e-9, "a up");
        expectPoint(t.bDown, E0TrenchEdges + 0.3, N0TrenchEdges + 0.6, 1e-9, "b down");
        expectPoint(t.bUp, E0TrenchEdges + 0.3, N0TrenchEdges + 19.4, 1e-9, "b up");
        in.pipeType.clear();
        EXPECT_FALSE(edges(in, 1.0, t));
    }
}
