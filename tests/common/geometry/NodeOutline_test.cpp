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

TEST(NodeOutline, ChamberSizeZeroSearchesTwiceTheDiagonal) {
    // A far corner of a long chamber lies beyond twice a small size, not beyond twice the diagonal.
    std::vector<PlanPoint> corners{{-0.5, 4, 0}, {0.5, 4, 0}, {0.5, -4, 0}, {-0.5, -4, 0}};
    const Placed p = Place(corners, {0, 0, 0}, 0, 0, 0, "rectangle", 0.6, 0.45);
    ExpectOutline(p.outline, {{0.3, 4}, {0.3, 3.55}, {-0.3, 3.55}, {-0.3, 4}});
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
