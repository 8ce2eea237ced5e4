// A node's cover placed against the wall of its chamber.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/geometry/NodeOutline.h"
#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr double kTol = 5e-8;

void ExpectOutline(const std::vector<PlanPoint>& outline, const Points& expected, double x0 = 0, double y0 = 0) {
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline[i].Easting, x0 + expected[i].first, kTol) << "point " << i + 1;
        EXPECT_NEAR(outline[i].Northing, y0 + expected[i].second, kTol) << "point " << i + 1;
    }
}

// The chamber 1.2 wide and 1.0 long about (x0, y0), corners clockwise from the north-west.
std::vector<PlanPoint> Box(double x0 = 0, double y0 = 0) {
    return {{x0 - 0.6, y0 + 0.5, 0}, {x0 + 0.6, y0 + 0.5, 0}, {x0 + 0.6, y0 - 0.5, 0}, {x0 - 0.6, y0 - 0.5, 0}};
}

struct Placed {
    std::vector<PlanPoint> outline;
    PlanPoint centre{-1, -1, -77};
};

Placed Place(std::vector<PlanPoint> corners, const PlanPoint& node, double size, double rotation, double angle,
             const std::string& shape, double length, double width) {
    Placed p;
    p.outline = {{9, 9, 9}};  // replaced
    NodeOutlinePoints(corners, node, size, rotation, angle, shape, length, width, p.outline, p.centre);
    return p;
}

TEST(NodeOutline, CircularCoverInACircularChamber) {
    const Placed p = Place({}, {0, 0, 50.2}, 1.2, 0, 0, "circle", 0.6, 0);
    EXPECT_TRUE(p.outline.empty());
    EXPECT_NEAR(p.centre.Easting, 0, kTol);
    EXPECT_NEAR(p.centre.Northing, 0.3, kTol);
    EXPECT_EQ(p.centre.Level, -77);  // not written
}

TEST(NodeOutline, RectangularCoverInACircularChamber) {
    // s = 0.6 - sqrt(0.36 - 0.09) = 0.0803848
    for (auto [x0, y0] : {std::pair{0.0, 0.0}, std::pair{412500.0, 286300.0}}) {
        const Placed p = Place({}, {x0, y0, 50.2}, 1.2, 0, 0, "Rectangle", 0.6, 0.45);
        ExpectOutline(p.outline, {{-0.3, 0.5196152}, {-0.3, 0.0696152}, {0.3, 0.0696152}, {0.3, 0.5196152}}, x0, y0);
        EXPECT_NEAR(p.centre.Easting, x0, kTol);
        EXPECT_NEAR(p.centre.Northing, y0 + 0.2946152, kTol);
        for (const PlanPoint& q : p.outline) EXPECT_EQ(q.Level, 50.2);
    }
    const Placed t = Place({}, {0, 0, 0}, 1.2, 0, 0, "triangle", 0.6, 0.45);
    ExpectOutline(t.outline, {{-0.3, 0.5196152}, {0, 0.0696152}, {0, 0.0696152}, {0.3, 0.5196152}});
}

TEST(NodeOutline, ACoverLongerThanTheDiameterHasItsEdgeThroughTheCentre) {
    for (double length : {1.5, 1.2}) {
        const Placed p = Place({}, {0, 0, 0}, 1.2, 0, HALF_PI, "RECTANGLE", length, 0.2);
        // Cover angle east: the outer edge runs north-south through the node.
        EXPECT_NEAR(p.outline[0].Easting, 0, kTol) << length;
        EXPECT_NEAR(p.outline[0].Northing, length / 2, kTol) << length;
        EXPECT_NEAR(p.outline[1].Easting, -0.2, kTol) << length;
    }
}

TEST(NodeOutline, RectangularChamber) {
    struct Case {
        const char* name;
        double angle;
        std::string shape;
        Points outline;
        double ce, cn;
    } cases[] = {
        {"on side 1", 0, "rectangle", {{0.3, 0.5}, {0.3, 0.05}, {-0.3, 0.05}, {-0.3, 0.5}}, 0, 0.275},
        // The direction meets side 1 at (0.5, 0.5), too near corner 2: the cover starts at corner 1.
        {"near a corner", 45 * DEG_TO_RAD, "rectangle", {{0, 0.5}, {0, 0.05}, {-0.6, 0.05}, {-0.6, 0.5}}, -0.3, 0.275},
        {"triangle", 0, "triangle", {{0.3, 0.5}, {0, 0.05}, {0, 0.05}, {-0.3, 0.5}}, 0, 0.275},
        // Due east meets side 2 (corner 2 to 3), running south.
        {"on side 2", HALF_PI, "rectangle", {{0.6, -0.3}, {0.15, -0.3}, {0.15, 0.3}, {0.6, 0.3}}, 0.375, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Placed p = Place(Box(), {0, 0, 49.1}, 1.0, 0, c.angle, c.shape, 0.6, 0.45);
        ExpectOutline(p.outline, c.outline);
        EXPECT_NEAR(p.centre.Easting, c.ce, kTol);
        EXPECT_NEAR(p.centre.Northing, c.cn, kTol);
    }
    const Placed circle = Place(Box(), {0, 0, 0}, 1.0, 0, 0, "CIRCLE", 0.6, 0);
    EXPECT_TRUE(circle.outline.empty());
    EXPECT_NEAR(circle.centre.Easting, 0, kTol);
    EXPECT_NEAR(circle.centre.Northing, 0.2, kTol);
}

// Covers placed by hand on a chamber as drawn and on the same chamber turned
// 30 degrees clockwise about its node: the turned one holds its cover where
// the first does, turned with it (x' = x cos t + y sin t, y' = y cos t - x sin t).
TEST(NodeOutline, CoversOnChambersAsDrawnAndTurned) {
    // A chamber 10 long and 0.1 wide: its east wall lies 5 from the node.
    const std::vector<PlanPoint> thin{{-5, 0.05, 0}, {5, 0.05, 0}, {5, -0.05, 0}, {-5, -0.05, 0}};
    // A chamber 3.0 long and 1.0 wide.
    const std::vector<PlanPoint> wide{{-1.5, 0.5, 0}, {1.5, 0.5, 0}, {1.5, -0.5, 0}, {-1.5, -0.5, 0}};
    struct Case {
        const char* name;
        std::vector<PlanPoint> corners;
        double size, angle, length, width;
        Points outline;
        double ce, cn;
    } cases[] = {
        {"on side 1", Box(), 1.0, 0, 0.6, 0.45, {{0.3, 0.5}, {0.3, 0.05}, {-0.3, 0.05}, {-0.3, 0.5}}, 0, 0.275},
        {"no side met", Box(), 0.1, 0, 0.6, 0.45, {{0, 0.5}, {0, 0.05}, {-0.6, 0.05}, {-0.6, 0.5}}, -0.3, 0.275},
        // Size 0: the search reaches twice the diagonal (20.0005), past the
        // east wall; twice a side (0.2) would meet no wall.
        {"size 0 on a thin chamber", thin, 0, HALF_PI, 0.06, 0.04,
         {{5, -0.03}, {4.96, -0.03}, {4.96, 0.03}, {5, 0.03}}, 4.98, 0},
        // The east wall met 0.025 from corner 2, less than half the cover:
        // it starts at corner 2; met 0.08 from corner 2, the cover would run
        // past corner 3 (0.1 along): it starts at corner 2 as well.
        {"thin chamber near corner 2", thin, 0, std::atan2(5, 0.025), 0.06, 0.04,
         {{5, -0.01}, {4.96, -0.01}, {4.96, 0.05}, {5, 0.05}}, 4.98, 0.02},
        {"thin chamber near corner 3", thin, 0, std::atan2(5, -0.03), 0.06, 0.04,
         {{5, -0.01}, {4.96, -0.01}, {4.96, 0.05}, {5, 0.05}}, 4.98, 0.02},
        // No side met on a side long enough for the cover: it still starts at
        // corner 1, centred half its length along side 1.
        {"no side met, long side 1", wide, 0.1, 0, 0.6, 0.45,
         {{-0.9, 0.5}, {-0.9, 0.05}, {-1.5, 0.05}, {-1.5, 0.5}}, -1.2, 0.275},
        // No side met and a cover longer than the chamber: centred on corner 1.
        {"no side met, too long", Box(), 0.1, 0, 1.5, 0.45,
         {{0.15, 0.5}, {0.15, 0.05}, {-1.35, 0.05}, {-1.35, 0.5}}, -0.6, 0.275},
        // Side 1 met at (0.35, 0.5): 0.95 from corner 1, and 0.95 + 0.3 runs
        // past corner 2, so the cover starts at corner 1.
        {"too near corner 2", Box(), 1.0, std::atan2(0.35, 0.5), 0.6, 0.45,
         {{0, 0.5}, {0, 0.05}, {-0.6, 0.05}, {-0.6, 0.5}}, -0.3, 0.275},
        // Side 3 (corner 3 to 4, 1.2 long) met at (0.4, -0.5): 0.2 from
        // corner 3, less than half of 1.1, so the cover starts at corner 3.
        {"side 3 near corner 3", Box(), 1.0, std::atan2(0.4, -0.5), 1.1, 0.3,
         {{-0.5, -0.5}, {-0.5, -0.2}, {0.6, -0.2}, {0.6, -0.5}}, 0.05, -0.35},
    };
    const double t = 30 * DEG_TO_RAD, c = std::cos(t), s = std::sin(t);
    const auto turned = [&](double x, double y) { return std::pair{x * c + y * s, y * c - x * s}; };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Placed flat = Place(k.corners, {0, 0, 0}, k.size, 0, k.angle, "rectangle", k.length, k.width);
        ExpectOutline(flat.outline, k.outline);
        EXPECT_NEAR(flat.centre.Easting, k.ce, kTol);
        EXPECT_NEAR(flat.centre.Northing, k.cn, kTol);

        const Placed turn = Place(k.corners, {0, 0, 0}, k.size, t, k.angle + t, "rectangle", k.length, k.width);
        Points expected;
        for (const auto& [x, y] : k.outline) expected.push_back(turned(x, y));
        ExpectOutline(turn.outline, expected);
        const auto [tce, tcn] = turned(k.ce, k.cn);
        EXPECT_NEAR(turn.centre.Easting, tce, kTol);
        EXPECT_NEAR(turn.centre.Northing, tcn, kTol);
    }
    // A round cover 1.1 across does not fit a chamber 1.0 long, whatever
    // side it meets: it is centred where the line met side 1, at (0.5, 0.5),
    // not moved to start at corner 1.
    const Placed round = Place(Box(), {0, 0, 0}, 1.0, 0, 45 * DEG_TO_RAD, "circle", 1.1, 0);
    EXPECT_TRUE(round.outline.empty());
    EXPECT_NEAR(round.centre.Easting, 0.5, kTol);
    EXPECT_NEAR(round.centre.Northing, -0.05, kTol);
}

TEST(NodeOutline, ChamberSizeZeroSearchesTwiceTheDiagonal) {
    // A far corner of a long chamber lies beyond twice a small size, not beyond twice the diagonal.
    std::vector<PlanPoint> corners{{-0.5, 4, 0}, {0.5, 4, 0}, {0.5, -4, 0}, {-0.5, -4, 0}};
    const Placed p = Place(corners, {0, 0, 0}, 0, 0, 0, "rectangle", 0.6, 0.45);
    ExpectOutline(p.outline, {{0.3, 4}, {0.3, 3.55}, {-0.3, 3.55}, {-0.3, 4}});
}

TEST(NodeOutline, ChamberSizeZeroOnATurnedChamberUsesItsTurnedDiagonal) {
    // A chamber 2 wide and 0.4 long turned a quarter clockwise: corners
    // (0.2, 1), (0.2, -1), (-0.2, -1), (-0.2, 1). The diagonal from corner 1 to
    // corner 3 is sqrt(0.4^2 + 2^2) = 2.04, so the search north reaches 4.08
    // and meets the north wall (side 4, bearing east) at (0, 1), 0.2 from its
    // first corner: a 0.3 cover fits there (0.15 <= 0.2, 0.35 <= 0.4).
    const Placed p = Place(std::vector<PlanPoint>{{-1, 0.2, 0}, {1, 0.2, 0}, {1, -0.2, 0}, {-1, -0.2, 0}},
                           {0, 0, 0}, 0, HALF_PI, 0, "rectangle", 0.3, 0.2);
    ExpectOutline(p.outline, {{0.15, 1}, {0.15, 0.8}, {-0.15, 0.8}, {-0.15, 1}});
    EXPECT_NEAR(p.centre.Easting, 0, kTol);
    EXPECT_NEAR(p.centre.Northing, 0.9, kTol);
}

TEST(NodeOutline, NoSideMetGivesSideOneAtCornerOne) {
    // A size so small that the search line stays inside the chamber.
    const Placed p = Place(Box(), {0, 0, 0}, 0.1, 0, 0, "rectangle", 0.6, 0.45);
    ExpectOutline(p.outline, {{0, 0.5}, {0, 0.05}, {-0.6, 0.05}, {-0.6, 0.5}});
}

TEST(NodeOutline, ACoverThatDoesNotFitIsCentredWhereTheLineMetTheWall) {
    const Placed p = Place(Box(), {0, 0, 0}, 1.0, 0, 45 * DEG_TO_RAD, "rectangle", 1.5, 0.45);
    EXPECT_NEAR(p.outline[0].Easting, 0.5 + 0.75, kTol);
    EXPECT_NEAR(p.outline[3].Easting, 0.5 - 0.75, kTol);
}

// A cover with a width fits while its length is not more than its side's and
// its width not more than side 1 (1.2 on this chamber): 1.1 wide it fits
// and, met at (0.5, 0.5) too near corner 2, starts at corner 1; 1.3 wide it
// does not and stays centred where the line met side 1. Points 2 and 3 lie
// the width south of points 1 and 4.
TEST(NodeOutline, AWideCoverFitsByTheLengthOfSideOne) {
    struct Case {
        double width;
        Points outline;
        double ce, cn;
    } cases[] = {
        {1.1, {{0, 0.5}, {0, -0.6}, {-0.6, -0.6}, {-0.6, 0.5}}, -0.3, -0.05},
        {1.2, {{0, 0.5}, {0, -0.7}, {-0.6, -0.7}, {-0.6, 0.5}}, -0.3, -0.1},
        {1.3, {{0.8, 0.5}, {0.8, -0.8}, {0.2, -0.8}, {0.2, 0.5}}, 0.5, -0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const Placed p = Place(Box(), {0, 0, 0}, 1.0, 0, 45 * DEG_TO_RAD, "rectangle", 0.6, c.width);
        ExpectOutline(p.outline, c.outline);
        EXPECT_NEAR(p.centre.Easting, c.ce, kTol);
        EXPECT_NEAR(p.centre.Northing, c.cn, kTol);
    }
}

// On the printed plan a cover's width is held to the chamber's size across
// from its side: on side 1 of this chamber (1.2 long, 1.0 across) 1.0 fits
// and, met at (0.5, 0.5) too near corner 2, starts at corner 1, while 1.1
// does not and stays centred on (0.5, 0.5). On side 2 (1.0 long, 1.2
// across) a cover 1.1 wide met at (0.6, -0.35), 0.85 from corner 2, would
// run 0.15 past corner 3: it fits and starts at corner 2, its middle 0.3
// south of it at (0.6, 0.2), reaching 1.1 west to x = -0.5.
TEST(NodeOutline, OnThePrintedPlanAWideCoverFitsByTheChamberAcrossItsSide) {
    const double towardsSide2 = std::atan2(0.6, -0.35);
    struct Case {
        const char* name;
        double angle, width;
        Points outline;
        double ce, cn;
    } cases[] = {
        {"side 1, fits", 45 * DEG_TO_RAD, 1.0, {{0, 0.5}, {0, -0.5}, {-0.6, -0.5}, {-0.6, 0.5}}, -0.3, 0},
        {"side 1, too wide", 45 * DEG_TO_RAD, 1.1, {{0.8, 0.5}, {0.8, -0.6}, {0.2, -0.6}, {0.2, 0.5}}, 0.5, -0.05},
        {"side 2, fits", towardsSide2, 1.1, {{0.6, -0.1}, {-0.5, -0.1}, {-0.5, 0.5}, {0.6, 0.5}}, 0.05, 0.2},
        // South-west meets side 3 (corner 3 to 4, running west) at (-0.5,
        // -0.5), 1.1 from corner 3: across it the chamber is 1.0, so 1.1
        // does not fit and the cover stays centred there, reaching north.
        {"side 3, too wide", 225 * DEG_TO_RAD, 1.1, {{-0.8, -0.5}, {-0.8, 0.6}, {-0.2, 0.6}, {-0.2, -0.5}}, -0.5,
         0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlanPoint> corners = Box();
        Placed p;
        NodeOutlinePoints(corners, {0, 0, 0}, 1.0, 0, c.angle, "rectangle", 0.6, c.width, p.outline, p.centre, true);
        ExpectOutline(p.outline, c.outline);
        EXPECT_NEAR(p.centre.Easting, c.ce, kTol);
        EXPECT_NEAR(p.centre.Northing, c.cn, kTol);
    }
}

// A cover exactly as long as its side (1.2 on side 1) still fits: met at
// (0.5, 0.5), too near corner 2, it starts at corner 1 and fills the side.
TEST(NodeOutline, ACoverAsLongAsItsSideFits) {
    for (const bool across : {false, true}) {
        std::vector<PlanPoint> corners = Box();
        Placed p;
        NodeOutlinePoints(corners, {0, 0, 0}, 1.0, 0, 45 * DEG_TO_RAD, "rectangle", 1.2, 0.4, p.outline, p.centre,
                          across);
        ExpectOutline(p.outline, {{0.6, 0.5}, {0.6, 0.1}, {-0.6, 0.1}, {-0.6, 0.5}});
    }
}

TEST(NodeOutline, RotationTurnsTheCallersCorners) {
    std::vector<PlanPoint> corners = Box();
    std::vector<PlanPoint> outline;
    PlanPoint centre;
    NodeOutlinePoints(corners, {0, 0, 0}, 1.0, 0, 0, "rectangle", 0.6, 0.45, outline, centre);
    EXPECT_EQ(corners[0].Easting, -0.6);  // a rotation of exactly 0 leaves them
    NodeOutlinePoints(corners, {0, 0, 0}, 1.0, HALF_PI, 0, "rectangle", 0.6, 0.45, outline, centre);
    // Turned a quarter clockwise: corner 1 (-0.6, 0.5) goes to (0.5, 0.6).
    EXPECT_NEAR(corners[0].Easting, 0.5, kTol);
    EXPECT_NEAR(corners[0].Northing, 0.6, kTol);
    // North now meets the side from corner 4 (-0.5, 0.6) to corner 1.
    EXPECT_NEAR(centre.Northing, 0.6 - 0.225, kTol);
    // A turn of one radian: (-0.6 cos 1 + 0.5 sin 1, 0.5 cos 1 + 0.6 sin 1).
    corners = Box();
    NodeOutlinePoints(corners, {0, 0, 0}, 1.0, 1.0, 0, "rectangle", 0.6, 0.45, outline, centre);
    EXPECT_NEAR(corners[0].Easting, 0.0965541089, 1e-9);
    EXPECT_NEAR(corners[0].Northing, 0.7750337438, 1e-9);
}

TEST(NodeOutline, ZeroSizesMakePointsCoincide) {
    const Placed noLength = Place(Box(), {0, 0, 0}, 1.0, 0, 0, "rectangle", 0, 0.45);
    EXPECT_NEAR(noLength.outline[0].Easting, noLength.outline[3].Easting, kTol);
    const Placed noWidth = Place(Box(), {0, 0, 0}, 1.0, 0, 0, "rectangle", 0.6, 0);
    EXPECT_NEAR(noWidth.outline[1].Northing, 0.5, kTol);
    EXPECT_NEAR(noWidth.outline[2].Northing, 0.5, kTol);
}

TEST(NodeOutline, TooFewCornersIsASubscriptError) {
    std::vector<PlanPoint> corners{{0, 0, 0}, {1, 0, 0}};
    std::vector<PlanPoint> outline;
    PlanPoint centre;
    try {
        NodeOutlinePoints(corners, {0, 0, 0}, 1.0, 0, 0, "rectangle", 0.6, 0.45, outline, centre);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

}  // namespace
}  // namespace fluvanta
