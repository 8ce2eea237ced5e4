// Pipes rows on the plan: a junction pipe drawn between its point on the main
// pipe and its up node, and a curved pipe's trench as two dotted arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/PipeRows.h"

namespace fluvanta::test {
namespace {

class PipeRowsTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -5, -5, 60);
    }
    std::vector<Primitive> of(Primitive::Kind kind) const {
        std::vector<Primitive> out;
        for (const Primitive& p : plan.primitives())
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    // Two angles are the same direction.
    static void ExpectSameAngle(double a, double b, const std::string& what) {
        const double d = std::remainder(a - b, TWO_PI);
        EXPECT_NEAR(d, 0, 1e-9) << what << ": " << a << " against " << b;
    }
};

// The main pipe runs from MH1 (10, 10) down to MH2 (30, 10); the junction
// "J(MH1,5,MH2)" lies 5 from its down end, at (25, 10). The junction pipe's
// up node MH5 (22, 14), 5 away, has a round chamber of 1.2, so the pipe
// stops 0.6 short of it, at (22.36, 13.52); the junction point has no
// chamber. A pipe line runs from its up end (first point) to its down end
// (second).
TEST_F(PipeRowsTest, AJunctionPipeRunsFromTheLowerOutletEnd) {
    node(1, "MH1", 10, 10);
    node(2, "MH2", 30, 10);
    node(3, "MH5", 22, 14);
    pipe(1, "MH2", "MH1");
    struct Case {
        const char *junction, *downOutlet, *upOutlet;
        bool drawn;
        PointD upEnd, downEnd;
    } cases[] = {
        // Falling to the junction: drawn from MH5 (trimmed) to the junction point.
        {"J(MH1,5,MH2)", "99.500", "100.000", true, {22.36, 13.52}, {25, 10}},
        // Level or rising: the ends are exchanged, the chamber stays with MH5.
        {"J(MH1,5,MH2)", "100.000", "100.000", true, {25, 10}, {22.36, 13.52}},
        {"J(MH1,5,MH2)", "100.250", "100.000", true, {25, 10}, {22.36, 13.52}},
        // The main pipe is 20 long: no point 25 along it, nothing drawn.
        {"J(MH1,25,MH2)", "99.500", "100.000", false, {}, {}},
        // No down ID: nothing, never a pipe to the origin.
        {"", "99.500", "100.000", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.junction) + " " + c.downOutlet + " " + c.upOutlet);
        pipe(2, c.junction, "MH5");
        g->setText(kPipesSheet, gColPipeConnectsTo, 2, Guid(1));
        g->setText(kPipesSheet, gColPipeDownOutlet, 2, c.downOutlet);
        g->setText(kPipesSheet, gColPipeUpOutlet, 2, c.upOutlet);
        plan.clearRecord();
        DrawPipeRow(plan, *g, 2, kNoViewRotation, 0, 0, false, false);
        const std::vector<Primitive> lines = of(Primitive::Line);
        if (!c.drawn) {
            EXPECT_TRUE(plan.primitives().empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].world[0].x, c.upEnd.x, 1e-9);
        EXPECT_NEAR(lines[0].world[0].y, c.upEnd.y, 1e-9);
        EXPECT_NEAR(lines[0].world[1].x, c.downEnd.x, 1e-9);
        EXPECT_NEAR(lines[0].world[1].y, c.downEnd.y, 1e-9);
    }
}

// A half circle of radius 10 from U (10, 10) down to D (30, 10) about
// (20, 10), trench half-width 0.3 (PVC150's shallow width 0.6, no depth
// known). R > 0 turns clockwise from U, over the north: the arcs run
// counter-clockwise from east (0) to west (pi); R < 0 bends south, from west
// round to east. Radii |R + 0.3| and |R - 0.3|. A round chamber (1.2 across,
// walls 0.1) at D moves that end along the arc of radius 10.3 by
// asin((1.2 + 2 * 0.1) / (2 * 10.3)). Printed pages turn the plan: a quarter
// turn clockwise about (0, 0) takes the centre to (10, -20) and every angle
// down by pi / 2; a turn of 1 radian takes the centre to
// (20 cos 1 + 10 sin 1, 10 cos 1 - 20 sin 1) and the angles down by 1. Hz Offsets of 1 at both ends move the pipe 1 to the right
// looking from D to U: north, about (20, 11). A half circle of radius 0.5
// from U to D (11, 10) turns the same way about (10.5, 10), radii 0.8 and
// 0.2. From U (30, 10) to D (10, 10) R > 0 bends south: west round to east.
// The angles are drawn as they are, 0 to 2 pi: a negative one would draw a
// radius line.
TEST_F(PipeRowsTest, ACurvedPipesTrenchIsTwoDottedArcsBetweenTheWalls) {
    const double trim = std::asin(1.4 / 20.6);
    struct Case {
        const char* radius;
        const char* downType;
        const char* offset;
        double turn;
        PointD centre;
        double start, end, r1, r2;
        double downX = 30, upX = 10;
    } cases[] = {
        {"10", "OPEN", "", 0, {20, 10}, 0, PI, 10.3, 9.7},
        {"-10", "OPEN", "", 0, {20, 10}, PI, 0, 9.7, 10.3},
        {"10", "MH1200", "", 0, {20, 10}, trim, PI, 10.3, 9.7},
        {"10", "OPEN", "", HALF_PI, {10, -20}, 3 * HALF_PI, HALF_PI, 10.3, 9.7},
        {"10", "OPEN", "", 1, {20 * std::cos(1.0) + 10 * std::sin(1.0), 10 * std::cos(1.0) - 20 * std::sin(1.0)}, -1,
         PI - 1, 10.3, 9.7},
        {"10", "OPEN", "1", 0, {20, 11}, 0, PI, 10.3, 9.7},
        {"0.5", "OPEN", "", 0, {10.5, 10}, 0, PI, 0.8, 0.2, 11},
        {"10", "OPEN", "", 0, {20, 10}, PI, 0, 10.3, 9.7, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radius) + " " + c.downType + " " + c.offset + " " + std::to_string(c.turn));
        node(1, "U", c.upX, 10, "OPEN");
        node(2, "D", c.downX, 10, c.downType);
        pipe(1, "D", "U", "PVC150", c.radius);
        g->setText(kPipesSheet, gColPipeDownOffset, 1, c.offset);
        g->setText(kPipesSheet, gColPipeUpOffset, 1, c.offset);
        plan.clearRecord();
        DrawTrenchRow(plan, *g, 1, c.turn, 0, 0);
        const std::vector<Primitive> arcs = of(Primitive::Arc);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_EQ(arcs.size(), plan.primitives().size());
        const double radii[2] = {c.r1, c.r2};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(arcs[k].world[0].x, c.centre.x, 1e-9);
            EXPECT_NEAR(arcs[k].world[0].y, c.centre.y, 1e-9);
            EXPECT_NEAR(arcs[k].world[1].x, radii[k], 1e-9);
            ExpectSameAngle(arcs[k].startAngle, c.start, "start");
            ExpectSameAngle(arcs[k].endAngle, c.end, "end");
            EXPECT_FALSE(arcs[k].radiusAtStart);
            EXPECT_FALSE(arcs[k].radiusAtEnd);
            EXPECT_EQ(arcs[k].pen.colour, 0xFF00FF);
            EXPECT_EQ(arcs[k].pen.style, 2);
            EXPECT_EQ(arcs[k].pen.width, 1);
        }
    }
}

// A straight pipe's trench: two dotted lines from the down end to the up
// end, 0.3 either side of the pipe. From D (30, 25) up to U (10, 10) the
// pipe runs 25 long, (0.8, 0.6) a unit, so the walls stand (-0.18, 0.24)
// either side: (29.82, 25.24) to (9.82, 10.24) and (30.18, 24.76) to
// (10.18, 9.76). A printed page turned a quarter clockwise about (0, 0)
// takes each (x, y) to (y, -x).
TEST_F(PipeRowsTest, AStraightPipesTrenchIsTwoDottedLinesBesideIt) {
    node(1, "U", 10, 10, "OPEN");
    node(2, "D", 30, 25, "OPEN");
    pipe(1, "D", "U", "PVC150", "");
    struct Case {
        double turn;
        PointD want[2][2];
    };
    for (const Case& c : {Case{0, {{{29.82, 25.24}, {9.82, 10.24}}, {{30.18, 24.76}, {10.18, 9.76}}}},
                          Case{HALF_PI, {{{25.24, -29.82}, {10.24, -9.82}}, {{24.76, -30.18}, {9.76, -10.18}}}}}) {
        SCOPED_TRACE(c.turn);
        plan.clearRecord();
        DrawTrenchRow(plan, *g, 1, c.turn, 0, 0);
        const std::vector<Primitive> lines = of(Primitive::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.size(), plan.primitives().size());
        const auto& want = c.want;
        int matched = 0;
        for (const Primitive& l : lines) {
            EXPECT_EQ(l.pen.style, 2);
            EXPECT_EQ(l.pen.width, 1);
            for (const auto& w : want)
                matched += std::hypot(l.world[0].x - w[0].x, l.world[0].y - w[0].y) < 1e-9 &&
                           std::hypot(l.world[1].x - w[1].x, l.world[1].y - w[1].y) < 1e-9;
        }
        EXPECT_EQ(matched, 2);
    }
}

// A straight pipe row between two round chambers (1.2 across) in survey
// coordinates: D (412030, 286410) and U (412010, 286410), 20 apart on an
// east-west line. Without offsets the line stops 0.6 short of each node.
// Hz Offsets of 0.36 at both ends move the pipe 0.36 to the right looking
// from D to U (north), and each end stops on its chamber's circle, the half
// chord sqrt(0.6^2 - 0.36^2) = 0.48 from the offset end. The down node may
// stand on the first row of the Nodes sheet.
TEST_F(PipeRowsTest, AStraightPipeRowRunsBetweenItsChambers) {
    struct Case {
        const char* what;
        std::int32_t downRow, upRow;
        const char* offset;
        PointD upEnd, downEnd;
    } cases[] = {
        {"down node on the first row", 1, 2, "", {412010.6, 286410}, {412029.4, 286410}},
        {"offsets of 0.36", 2, 1, "0.36", {412010.48, 286410.36}, {412029.52, 286410.36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node(c.downRow, "D", 412030, 286410);
        node(c.upRow, "U", 412010, 286410);
        pipe(1, "D", "U");
        g->setText(kPipesSheet, gColPipeDownOffset, 1, c.offset);
        g->setText(kPipesSheet, gColPipeUpOffset, 1, c.offset);
        plan.clearRecord();
        DrawPipeRow(plan, *g, 1, kNoViewRotation, 0, 0, false, false);
        const std::vector<Primitive> lines = of(Primitive::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].world[0].x, c.upEnd.x, 1e-6);
        EXPECT_NEAR(lines[0].world[0].y, c.upEnd.y, 1e-6);
        EXPECT_NEAR(lines[0].world[1].x, c.downEnd.x, 1e-6);
        EXPECT_NEAR(lines[0].world[1].y, c.downEnd.y, 1e-6);
    }
}


// Rows that cannot be drawn put nothing on the plan: a pipe whose down or up
// node is not on the Nodes sheet or whose down ID is empty (no pipe, no
// trench), a junction pipe whose main pipe is on no row (Connects To empty),
// and a curve whose radius, 5, cannot span its 20 m chord (no trench).
TEST_F(PipeRowsTest, RowsThatCannotBeDrawnDrawNothing) {
    node(1, "U", 10, 10, "OPEN");
    node(2, "D", 30, 10, "OPEN");
    node(3, "B", 20, 20, "OPEN");
    struct Case {
        const char *down, *up, *radius;
    };
    for (const Case c : {Case{"NOSUCH", "U", ""}, Case{"D", "NOSUCH", ""}, Case{"", "U", ""},
                         Case{"J(D,10.000,U)", "B", ""}, Case{"D", "U", "5"}}) {
        SCOPED_TRACE(std::string(c.down) + " " + c.up + " " + c.radius);
        pipe(1, c.down, c.up, "PVC150", c.radius);
        plan.clearRecord();
        DrawTrenchRow(plan, *g, 1, 0, 0, 0);
        if (std::string(c.radius).empty()) DrawPipeRow(plan, *g, 1, kNoViewRotation, 0, 0, false, false);
        EXPECT_TRUE(plan.primitives().empty());
    }
}

}  // namespace
}  // namespace fluvanta::test
