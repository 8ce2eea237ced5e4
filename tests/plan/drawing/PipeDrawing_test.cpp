// A pipe's body on the plan: pen width and style from its definition, the
// trim at round and rectangular chambers, the flow arrow, arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/PipeDrawing.h"

namespace fluvanta::test {
namespace {

class PipeDrawingTest : public PlanTest {
protected:
    // The picture shows 0..10 across its 1000 pixels: 100 pixels a unit.
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -1, -4, 10);
    }
    PipeDrawing straight(double x1, double y1, double x2, double y2, const std::string& type = "PVC150") {
        PipeDrawing d;
        d.x1 = x1;
        d.y1 = y1;
        d.x2 = x2;
        d.y2 = y2;
        d.pipeType = type;
        return d;
    }
    std::vector<Primitive> lines() const {
        std::vector<Primitive> out;
        for (const Primitive& p : plan.primitives())
            if (p.kind == Primitive::Line) out.push_back(p);
        return out;
    }
};

TEST_F(PipeDrawingTest, PenFollowsTheOuterDiameterOnTheScreen) {
    ReplaceDefinitionCollections({}, {PlanPipe("P300", 0.3, 0.025)}, {}, {});
    DrawPipe(plan, straight(5, 0, 0, 0, "P300"));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].pen.width, 35);  // 0.35 units at 100 pixels a unit
    plan.clearRecord();
    ShowWindow(plan, 0, 0, 500);  // 2 pixels a unit: 0.7 pixels
    DrawPipe(plan, straight(5, 0, 0, 0, "P300"));
    EXPECT_EQ(lines()[0].pen.width, 1);
    // Between one and two pixels the width rounds to the nearer whole pixel:
    // at 100 pixels a unit 0.012 is 1.2 pixels (1), 0.014 is 1.4 (1), 0.017
    // is 1.7 (2) and 0.019 is 1.9 (2).
    ShowWindow(plan, -1, -4, 10);
    for (const auto& [dia, width] :
         {std::pair{0.012, 1}, std::pair{0.014, 1}, std::pair{0.017, 2}, std::pair{0.019, 2}}) {
        ReplaceDefinitionCollections({}, {PlanPipe("P", dia, 0)}, {}, {});
        plan.clearRecord();
        DrawPipe(plan, straight(5, 0, 0, 0, "P"));
        ASSERT_EQ(lines().size(), 1u) << dia;
        EXPECT_EQ(lines()[0].pen.width, width) << dia;
    }
}

TEST_F(PipeDrawingTest, HighlightWidensTheFigureInTheInvertMode) {
    struct Case {
        std::string feature;
        double dia;  // outer width in pixels at 100 a unit: dia * 100
        int width;
        int style;
    };
    for (const Case& c : {Case{"SOLID", 0.03, 4, 0}, Case{"SOLID", 0.01, 2, 0}, Case{"dash", 0.05, 15, 1},
                          Case{"", 0.05, 15, 3}, Case{"select...", 0.01, 3, 3}}) {
        ReplaceDefinitionCollections({}, {PlanPipe("P", c.dia, 0, c.feature)}, {}, {});
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 0, "P");
        d.highlight = true;
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u) << c.feature;
        EXPECT_EQ(lines()[0].pen.width, c.width) << c.feature << " " << c.dia;
        // A pen wider than a pixel draws solid whatever its style.
        if (c.width == 1) {
            EXPECT_EQ(lines()[0].pen.style, c.style) << c.feature;
        }
        EXPECT_EQ(plan.DrawStyle(), 0);
        EXPECT_EQ(lines()[0].drawMode, vbInvert);
    }
}

TEST_F(PipeDrawingTest, DashedStylesDrawOnePixelWide) {
    ReplaceDefinitionCollections({}, {PlanPipe("P", 0.1, 0.01, "Dash-Dot-Dot")}, {}, {});
    DrawPipe(plan, straight(5, 0, 0, 0, "P"));
    EXPECT_EQ(lines()[0].pen.width, 1);
    EXPECT_EQ(lines()[0].pen.style, 4);
}

TEST_F(PipeDrawingTest, WithoutADefinitionThePipeIsDarkRedAtPointTwoMillimetres) {
    for (const std::string type : {"default", "Default", "NOSUCH", ""}) {
        plan.clearRecord();
        DrawPipe(plan, straight(5, 0, 0, 0, type));
        ASSERT_EQ(lines().size(), 1u) << type;
        EXPECT_EQ(lines()[0].pen.colour, RGB(128, 0, 0)) << type;
        EXPECT_EQ(lines()[0].pen.width, 1) << type;  // 0.2 * 56.693 / 15 = 0.76
        EXPECT_EQ(lines()[0].pen.style, 0) << type;
    }
    // 0.2 mm is 2.36 pixels at 300 dots an inch.
    RecordingCanvas fine(DeviceInfo{1000, 800, 300, 300});
    ShowWindow(fine, -1, -4, 10);
    DrawPipe(fine, straight(5, 0, 0, 0, "NOSUCH"));
    ASSERT_EQ(fine.primitives().size(), 1u);
    EXPECT_EQ(fine.primitives()[0].pen.width, 2);
}

TEST_F(PipeDrawingTest, ColourCloseToTheBackgroundIsInverted) {
    ReplaceDefinitionCollections({}, {PlanPipe("A", 0.1, 0, "SOLID", RGB(250, 250, 250)),
                                      PlanPipe("B", 0.1, 0, "SOLID", RGB(200, 250, 250))},
                                 {}, {});
    DrawPipe(plan, straight(5, 0, 0, 0, "A"));
    DrawPipe(plan, straight(5, 0, 0, 0, "B"));
    EXPECT_EQ(lines()[0].pen.colour, RGB(5, 5, 5));
    EXPECT_EQ(lines()[1].pen.colour, RGB(200, 250, 250));
}

TEST_F(PipeDrawingTest, StraightPipeStopsAtTheRoundChamberByItsOffset) {
    // Down node (10, 0) with a 1.2 round chamber; the up end has none.
    for (const auto& [offset, trim] : {std::pair{0.0, 0.6}, std::pair{0.36, 0.48}}) {
        plan.clearRecord();
        PipeDrawing d = straight(10, 0, 0, 0);
        d.downChamberType = "MH1200";
        d.downOffset = offset;
        OffsetLineEnds(10, 0, offset, 0, 0, 0, d.offX1, d.offY1, d.offX2, d.offY2);
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u);
        const Primitive l = lines()[0];
        EXPECT_NEAR(Distance(l.world[1].x, l.world[1].y, d.offX1, d.offY1), trim, 1e-9) << offset;
        EXPECT_NEAR(l.world[0].x, 0, 1e-12);  // the up end has no chamber
    }
}

TEST_F(PipeDrawingTest, TheUpEndStopsAtItsRoundChamberByItsOffset) {
    // Up node (0, 0) with a 1.2 round chamber: 0.6 from the node, or with an
    // offset of 0.36 the half chord sqrt(0.36 - 0.1296) = 0.48 from the
    // offset end; an offset of 0.9 leaves that end untrimmed.
    for (const auto& [offset, trim] : {std::pair{0.0, 0.6}, std::pair{0.36, 0.48}, std::pair{0.9, 0.0}}) {
        plan.clearRecord();
        PipeDrawing d = straight(10, 0, 0, 0);
        d.upChamberType = "MH1200";
        d.upOffset = offset;
        OffsetLineEnds(10, 0, 0, 0, 0, offset, d.offX1, d.offY1, d.offX2, d.offY2);
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u);
        const Primitive l = lines()[0];
        EXPECT_NEAR(Distance(l.world[0].x, l.world[0].y, d.offX2, d.offY2), trim, 1e-9) << offset;
        // On the line between the offset ends.
        EXPECT_NEAR(Distance(l.world[0].x, l.world[0].y, d.offX1, d.offY1),
                    Distance(d.offX1, d.offY1, d.offX2, d.offY2) - trim, 1e-9)
            << offset;
        EXPECT_NEAR(l.world[1].x, 10, 1e-12);  // the down end has no chamber
    }
}

TEST_F(PipeDrawingTest, AnOffsetBeyondTheChamberRadiusLeavesTheEndUntrimmed) {
    PipeDrawing d = straight(10, 0, 0, 0);
    d.downChamberType = "MH1200";
    d.downOffset = 0.9;
    OffsetLineEnds(10, 0, 0.9, 0, 0, 0, d.offX1, d.offY1, d.offX2, d.offY2);
    EXPECT_NO_THROW(DrawPipe(plan, d));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NEAR(lines()[0].world[1].x, d.offX1, 1e-12);
    EXPECT_NEAR(lines()[0].world[1].y, d.offY1, 1e-12);
}

TEST_F(PipeDrawingTest, NoChamberEndsOnTheNodeEvenWithOffsets) {
    PipeDrawing d = straight(10, 0, 0, 0);
    OffsetLineEnds(10, 0, 0.5, 0, 0, 0.5, d.offX1, d.offY1, d.offX2, d.offY2);
    DrawPipe(plan, d);
    EXPECT_EQ(lines()[0].world[1].x, 10);
    EXPECT_EQ(lines()[0].world[1].y, 0);
}

TEST_F(PipeDrawingTest, OffsetEndsAreUsedOnlyWhenBothAreGiven) {
    // Down node (10, 0) in a 1.2 round chamber, up node (0, 0) without one.
    // With one offset end missing the pipe runs between the node points: it
    // leaves the up node itself and stops 0.6 short of the down node, at 9.4.
    struct Case {
        double offX1, offY1, offX2, offY2;
    };
    for (const Case& c : {Case{kNoOffsetEnd, kNoOffsetEnd, 0, 0.5}, Case{10, 0.5, kNoOffsetEnd, kNoOffsetEnd}}) {
        plan.clearRecord();
        PipeDrawing d = straight(10, 0, 0, 0);
        d.downChamberType = "MH1200";
        d.offX1 = c.offX1;
        d.offY1 = c.offY1;
        d.offX2 = c.offX2;
        d.offY2 = c.offY2;
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u) << c.offX1;
        const Primitive l = lines()[0];
        EXPECT_NEAR(l.world[0].x, 0, 1e-12) << c.offX1;
        EXPECT_NEAR(l.world[0].y, 0, 1e-12) << c.offX1;
        EXPECT_NEAR(l.world[1].x, 9.4, 1e-12) << c.offX1;
        EXPECT_NEAR(l.world[1].y, 0, 1e-12) << c.offX1;
    }
}

TEST_F(PipeDrawingTest, StraightPipeStopsAtTheSideOfABoxChamber) {
    // 1.2 wide (east), 0.9 long (north) at the down node (10, 0).
    PipeDrawing d = straight(10, 0, 0, 0);
    d.downChamberType = "BOX";
    DrawPipe(plan, d);
    EXPECT_NEAR(lines()[0].world[1].x, 9.4, 1e-9);
    EXPECT_NEAR(lines()[0].world[1].y, 0, 1e-9);
    // Turned a quarter: 0.9 across the pipe now.
    plan.clearRecord();
    d.downRotation = HALF_PI;
    DrawPipe(plan, d);
    EXPECT_NEAR(lines()[0].world[1].x, 9.55, 1e-9);
}

// The box at the down node (5, 0), 1.2 wide and 0.9 long inside: the pipe
// ends on whichever side it comes through. Turned a quarter with the view
// about (0, 0), all of it turns: the end from the east lands at (0, -5.6).
// Hz Offsets of 0.6 at both ends move the pipe from the east 0.6 south, past
// the box's side at -0.45: it runs on to its offset end untrimmed.
TEST_F(PipeDrawingTest, StraightPipeStopsAtTheSideItEntersABoxBy) {
    struct Case {
        const char* side;
        PointD up;
        double viewAngle, offset;
        PointD end;
    };
    const Case cases[] = {
        {"east", {10, 0}, 0, 0, {5.6, 0}},          {"west", {0, 0}, 0, 0, {4.4, 0}},
        {"north", {5, 5}, 0, 0, {5, 0.45}},         {"south", {5, -5}, 0, 0, {5, -0.45}},
        {"east, view turned", {10, 0}, HALF_PI, 0, {0, -5.6}},
        {"east, offset past the box", {10, 0}, 0, 0.6, {5, -0.6}},
    };
    for (const Case& c : cases) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, c.up.x, c.up.y);
        d.downChamberType = "BOX";
        d.viewAngle = c.viewAngle;
        d.downOffset = d.upOffset = c.offset;
        OffsetLineEnds(5, 0, c.offset, c.up.x, c.up.y, c.offset, d.offX1, d.offY1, d.offX2, d.offY2);
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u) << c.side;
        EXPECT_NEAR(lines()[0].world[1].x, c.end.x, 1e-9) << c.side;
        EXPECT_NEAR(lines()[0].world[1].y, c.end.y, 1e-9) << c.side;
    }
}

// Round chambers 1.0 across (0.5 from the node to the wall) and boxes 1.0
// wide and 0.5 long, on a pipe running east along y = 0 from its up node to
// its down node. Nodes 2.0 apart keep the 1.0 between the walls (4.5 to 5.5),
// whether the walls are round or sides of boxes; nodes 1.5 apart keep 0.5. Walls that meet (nodes 1.0
// apart) or pass each other (0.8 apart: the down wall at 4.5 stands west of
// the up wall at 4.7; the same running north along x = 5), or a chamber
// holding the whole pipe (0.4 long inside a 0.5 radius, or inside a box
// reaching 0.5 either side of its node), leave no pipe outside them: nothing
// is drawn, not even the arrow.
TEST_F(PipeDrawingTest, AStraightPipeWhoseChambersMeetOrHoldItDrawsNothing) {
    ReplaceDefinitionCollections({PlanManhole("MH1000", 0, 1.0), PlanManhole("BOX1000", 1.0, 0.5)},
                                 {PlanPipe("PVC150", 0.15, 0.025)}, {}, {});
    struct Case {
        const char* name;
        PointD down, up;
        const char *downType, *upType;
        bool drawn;
        PointD from, to;
    };
    const Case cases[] = {
        {"round walls 1.0 apart", {6, 0}, {4, 0}, "MH1000", "MH1000", true, {4.5, 0}, {5.5, 0}},
        {"box sides 1.0 apart", {6, 0}, {4, 0}, "BOX1000", "BOX1000", true, {4.5, 0}, {5.5, 0}},
        {"round walls 0.5 apart", {5.5, 0}, {4, 0}, "MH1000", "MH1000", true, {4.5, 0}, {5, 0}},
        {"round walls meet", {5, 0}, {4, 0}, "MH1000", "MH1000", false},
        {"a box side meets a round wall", {5, 0}, {4, 0}, "BOX1000", "MH1000", false},
        {"round walls pass", {5, 0}, {4.2, 0}, "MH1000", "MH1000", false},
        {"round walls pass, running north", {5, 5}, {5, 4.2}, "MH1000", "MH1000", false},
        {"box sides pass", {5, 0}, {4.2, 0}, "BOX1000", "BOX1000", false},
        {"inside the round down chamber", {5, 0}, {4.6, 0}, "MH1000", "", false},
        {"inside the round up chamber", {5, 0}, {4.6, 0}, "", "MH1000", false},
        {"inside the down box", {5, 0}, {4.6, 0}, "BOX1000", "", false},
        {"inside the up box", {5, 0}, {4.6, 0}, "", "BOX1000", false},
    };
    for (const Case& c : cases) {
        plan.clearRecord();
        PipeDrawing d = straight(c.down.x, c.down.y, c.up.x, c.up.y);
        d.downChamberType = c.downType;
        d.upChamberType = c.upType;
        d.drawArrows = true;
        DrawPipe(plan, d);
        if (!c.drawn) {
            EXPECT_TRUE(plan.primitives().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(lines().size(), 1u) << c.name;
        EXPECT_NEAR(lines()[0].world[0].x, c.from.x, 1e-9) << c.name;
        EXPECT_NEAR(lines()[0].world[0].y, c.from.y, 1e-9) << c.name;
        EXPECT_NEAR(lines()[0].world[1].x, c.to.x, 1e-9) << c.name;
        EXPECT_NEAR(lines()[0].world[1].y, c.to.y, 1e-9) << c.name;
    }
}

// A curved pipe between round chambers (1.2 long) stops short of each node
// by asin(1.2 / (2 R)) = 0.12029 of a turn about the centre (0, 0), radius 5,
// towards the other end, the angles kept within one turn (0 to 2 pi):
// - R 5 from the east (5, 0) clockwise down to the south (0, -5): from
//   3 pi / 2 + 0.12029 to 2 pi - 0.12029;
// - R -5 from the east anticlockwise up to the north (0, 5): from 0.12029 to
//   pi / 2 - 0.12029;
// - R 5 from 85 degrees clockwise to -5 degrees: from -5 degrees + 0.12029,
//   past east, to 85 degrees - 0.12029;
// - R 1 from the east (1, 0) clockwise down to the south (0, -1): the
//   chambers stand asin(0.6) = 0.64350 of a turn in from each end.
TEST_F(PipeDrawingTest, CurvedPipeStopsAtRoundChambersWithinOneTurn) {
    const double trim = std::asin(0.12);
    const double a85 = 85 * PI / 180, am5 = -5 * PI / 180;
    struct Case {
        const char* name;
        PointD up, down;
        double radius, start, end;
    };
    const Case cases[] = {
        {"across the south-east", {5, 0}, {0, -5}, 5, 3 * HALF_PI + trim, TWO_PI - trim},
        {"anticlockwise", {5, 0}, {0, 5}, -5, trim, HALF_PI - trim},
        {"past east", {5 * std::cos(a85), 5 * std::sin(a85)}, {5 * std::cos(am5), 5 * std::sin(am5)}, 5,
         am5 + trim, a85 - trim},
        {"radius 1", {1, 0}, {0, -1}, 1, 3 * HALF_PI + std::asin(0.6), TWO_PI - std::asin(0.6)},
    };
    for (const Case& c : cases) {
        plan.clearRecord();
        PipeDrawing d = straight(c.down.x, c.down.y, c.up.x, c.up.y);
        d.radius = c.radius;
        d.downChamberType = d.upChamberType = "MH1200";
        DrawPipe(plan, d);
        ASSERT_EQ(plan.primitives().size(), 1u) << c.name;
        const Primitive& arc = plan.primitives()[0];
        ASSERT_EQ(arc.kind, Primitive::Arc) << c.name;
        EXPECT_NEAR(arc.world[0].x, 0, 1e-9) << c.name;
        EXPECT_NEAR(arc.world[0].y, 0, 1e-9) << c.name;
        EXPECT_NEAR(arc.startAngle, c.start, 1e-9) << c.name;
        EXPECT_NEAR(arc.endAngle, c.end, 1e-9) << c.name;
        EXPECT_FALSE(arc.radiusAtStart || arc.radiusAtEnd) << c.name;
    }
}

// Round chambers of 1.2 m on a curve of radius 1 stand asin(0.6) = 0.64350
// in from each end, 1.28700 together. A curve of 60 degrees (1.04720) lies
// wholly inside them and draws nothing, either way round and with arrows; a
// quarter circle (1.57080) keeps 0.28379 between the walls.
TEST_F(PipeDrawingTest, ACurveWhoseChambersMeetAlongItDrawsNothing) {
    const double trim = std::asin(0.6), a60 = PI / 3;
    struct Case {
        PointD down, up;
        double radius;
        bool drawn;
    } cases[] = {
        {{std::cos(a60), std::sin(a60)}, {1, 0}, -1, false},
        {{1, 0}, {std::cos(a60), std::sin(a60)}, 1, false},
        {{1, 0}, {0, 1}, 1, true},
    };
    for (const Case& c : cases) {
        plan.clearRecord();
        PipeDrawing d = straight(c.down.x, c.down.y, c.up.x, c.up.y);
        d.radius = c.radius;
        d.downChamberType = d.upChamberType = "MH1200";
        d.drawArrows = true;
        DrawPipe(plan, d);
        if (!c.drawn) {
            EXPECT_TRUE(plan.primitives().empty()) << c.radius;
            continue;
        }
        ASSERT_FALSE(plan.primitives().empty());
        const Primitive& arc = plan.primitives()[0];
        ASSERT_EQ(arc.kind, Primitive::Arc);
        EXPECT_NEAR(std::remainder(arc.endAngle - arc.startAngle, TWO_PI), HALF_PI - 2 * trim, 1e-9);
    }
    // Nor does a curve between two nodes on the same spot (once a whole
    // circle of its radius).
    plan.clearRecord();
    PipeDrawing same = straight(1, 0, 1, 0);
    same.radius = 1;
    DrawPipe(plan, same);
    EXPECT_TRUE(plan.primitives().empty());
}

TEST_F(PipeDrawingTest, ArrowApexStandsATenthShortOfTheDownEnd) {
    ShowWindow(plan, -2, -8, 25);
    for (const auto& [spacing, apex] : {std::pair{10.0, 18.0}, std::pair{0.0, 20.0}, std::pair{50.0, 10.0}}) {
        gArrowSpacing = spacing;
        plan.clearRecord();
        PipeDrawing d = straight(20, 0, 0, 0);
        d.drawArrows = true;
        DrawPipe(plan, d);
        ASSERT_EQ(lines().size(), 1u);
        std::vector<Primitive> barbs;
        for (const Primitive& p : plan.primitives())
            if (p.kind == Primitive::Polyline) barbs.push_back(p);
        // Both barbs in one stroke: end of one barb, the apex, end of the other.
        ASSERT_EQ(barbs.size(), 1u) << spacing;
        const Primitive& b = barbs[0];
        ASSERT_EQ(b.world.size(), 3u);
        EXPECT_NEAR(b.world[1].x, apex, 1e-9) << spacing;
        EXPECT_NEAR(b.world[1].y, 0, 1e-9);
        EXPECT_EQ(b.drawMode, vbNotXorPen);
        EXPECT_EQ(b.pen.width, 2);
        // Barbs point back towards the up end, 22.5 degrees off the pipe.
        const double barb = 15 * 25.0 / 1000;  // 15 pixels
        for (int i : {0, 2}) {
            EXPECT_NEAR(b.world[1].x - b.world[i].x, barb * std::cos(PI / 8), 1e-9);
            EXPECT_NEAR(std::fabs(b.world[i].y), barb * std::sin(PI / 8), 1e-9);
        }
        EXPECT_NEAR(b.world[0].y, -b.world[2].y, 1e-9);
    }
}

// The barbs' pen is the arrow thickness in pixels, never under one; the
// picture's own pen of one pixel is one pixel again afterwards.
TEST_F(PipeDrawingTest, ArrowPenOfItsThicknessAndThePictureKeepsItsPen) {
    ShowWindow(plan, -2, -8, 25);
    for (const auto& [thickness, width] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
        gArrowThickness = std::int16_t(thickness);
        plan.clearRecord();
        plan.setDrawWidth(1);
        PipeDrawing d = straight(20, 0, 0, 0);
        d.drawArrows = true;
        DrawPipe(plan, d);
        const Primitive& barbs = plan.primitives().back();
        ASSERT_EQ(barbs.kind, Primitive::Polyline) << thickness;
        EXPECT_EQ(barbs.pen.width, width) << thickness;
        EXPECT_EQ(plan.DrawWidth(), 1) << thickness;
    }
}

TEST_F(PipeDrawingTest, HalfCircleAndAChordTooLongForTheRadius) {
    ShowWindow(plan, -6, -2, 14);
    plan.setDrawWidth(3);
    plan.setDrawStyle(2);
    plan.setDrawMode(vbXorPen);
    PipeDrawing d = straight(0, 0, 0, 10);  // up (0, 10) to down (0, 0)
    d.radius = 5;
    DrawPipe(plan, d);
    ASSERT_EQ(plan.primitives().size(), 1u);
    const Primitive& arc = plan.primitives()[0];
    EXPECT_EQ(arc.kind, Primitive::Arc);
    EXPECT_NEAR(arc.world[0].x, 0, 1e-9);
    EXPECT_NEAR(arc.world[0].y, 5, 1e-9);
    EXPECT_NEAR(arc.world[1].x, 5, 1e-12);  // radius
    // Clockwise from the up end by the east: counter-clockwise on screen
    // from the down end (angle 3 pi / 2) to the up end (pi / 2).
    EXPECT_NEAR(arc.startAngle, 3 * HALF_PI, 1e-9);
    EXPECT_NEAR(arc.endAngle, HALF_PI, 1e-9);
    plan.clearRecord();
    d.radius = 4.9;
    DrawPipe(plan, d);
    EXPECT_TRUE(plan.primitives().empty());
    EXPECT_EQ(plan.DrawWidth(), 3);
    EXPECT_EQ(plan.DrawStyle(), 2);
    EXPECT_EQ(plan.DrawMode(), vbXorPen);  // put back, whatever the pipe drew with
}

TEST_F(PipeDrawingTest, CurvedPipeIntoABoxChamberEndsAtTheSamplesByStyle) {
    // A quarter circle of radius 5 about (0, 0) from up (0, 5) to down (5, 0);
    // the box at the down end is 1.2 wide, 0.9 long.
    ShowWindow(plan, -1, -2, 8);
    ReplaceDefinitionCollections({PlanManhole("BOX", 1.2, 0.9)},
                                 {PlanPipe("S", 0.1, 0, "SOLID"), PlanPipe("D", 0.1, 0, "DASH")}, {}, {});
    const auto endAngle = [&](const std::string& type) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 5, type);
        d.radius = 5;
        d.downChamberType = "BOX";
        DrawPipe(plan, d);
        return plan.primitives().at(0).startAngle;  // the down end's angle
    };
    const double solid = endAngle("S"), dashed = endAngle("D");
    // Samples every 0.1 of arc from the up end: the solid pipe ends on the
    // first sample outside the box (counted from the down end), the dashed
    // one on the last inside, 0.1 of arc further on.
    EXPECT_NEAR((solid - dashed) * 5, 0.1, 1e-9);
    const double x = 5 * std::cos(solid), y = 5 * std::sin(solid);
    EXPECT_FALSE(FNINBOX3(4.4, 0.45, 5.6, 0.45, 5.6, -0.45, 4.4, -0.45, x, y));
    const double xd = 5 * std::cos(dashed), yd = 5 * std::sin(dashed);
    EXPECT_TRUE(FNINBOX3(4.4, 0.45, 5.6, 0.45, 5.6, -0.45, 4.4, -0.45, xd, yd));
}

TEST_F(PipeDrawingTest, CurvedPipeOutOfABoxChamberStartsAtTheSamplesByStyle) {
    // The same quarter circle with the box at the up end (0, 5): samples
    // 0.1 apart from it lie 5 sin(s / 5) east, so the box's side at 0.6
    // holds the samples up to 0.6 along (0.5986 east) and not the one at 0.7
    // (0.6977). The solid pipe starts on the first sample outside (bearing
    // 0.14 from the centre, pi / 2 - 0.14 from east), the dashed one on the
    // last inside (pi / 2 - 0.12). Turned a quarter the box is 0.45 across:
    // 0.4 along (0.3996 east) is inside, 0.5 (0.4992) is not. A box 0.15
    // across holds the up end alone: the dashed pipe starts on it (pi / 2),
    // the solid one on the sample 0.1 along (pi / 2 - 0.02). Hz Offsets of 1
    // at both ends move the curve 1 to the right looking from the down end
    // to the up end, by (0.70711, 0.70711): its up end (0.70711, 5.70711)
    // lies outside the box (0.45 north of the node at most), so the pipe
    // starts on that end, due north of the moved centre (pi / 2).
    ShowWindow(plan, -1, -2, 8);
    ReplaceDefinitionCollections({PlanManhole("BOX", 1.2, 0.9), PlanManhole("TINY", 0.15, 0.15)},
                                 {PlanPipe("S", 0.1, 0, "SOLID"), PlanPipe("D", 0.1, 0, "DASH")}, {}, {});
    struct Case {
        const char* type;
        double rotation, endAngle;
        const char* box = "BOX";
        double offset = 0;
    };
    for (const Case c : {Case{"S", 0, HALF_PI - 0.14}, Case{"D", 0, HALF_PI - 0.12}, Case{"S", HALF_PI, HALF_PI - 0.1},
                         Case{"D", 0, HALF_PI, "TINY"}, Case{"S", 0, HALF_PI - 0.02, "TINY"},
                         Case{"S", 0, HALF_PI, "BOX", 1}}) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 5, c.type);
        d.radius = 5;
        d.upChamberType = c.box;
        d.upRotation = c.rotation;
        d.downOffset = d.upOffset = c.offset;
        if (c.offset != 0) OffsetLineEnds(5, 0, c.offset, 0, 5, c.offset, d.offX1, d.offY1, d.offX2, d.offY2);
        DrawPipe(plan, d);
        ASSERT_EQ(plan.primitives().size(), 1u) << c.type << " " << c.rotation;
        EXPECT_NEAR(std::remainder(plan.primitives()[0].startAngle, TWO_PI), 0, 1e-9);  // the down end: east
        EXPECT_NEAR(plan.primitives()[0].endAngle, c.endAngle, 1e-9) << c.type << " " << c.rotation;
    }
}

// The half circle of radius 5 from up (0, 10) to down (0, 0): 15.708 long,
// 158 steps, so 159 samples; the arrow's apex is sample round(0.9 x 159) =
// 143, 14.2 along (bearing 2.84 from the centre): (1.48521, 0.22568); its
// barbs, 15 pixels (0.21) long, stand 22.5 degrees either side of the way
// back to sample 142, bearing 1.25920. Curved the other way (R -5) the
// half circle runs west of the chord: everything mirrored. The half circle
// of radius 1 from (0, 2): 3.1416 long, 33 samples, the apex sample 30, 2.9
// along: (0.23925, 0.02904), the way back on bearing 1.27920. A spacing of
// 100 puts the apex on the second sample, never the up end: 0.1 along, at
// bearing 0.02 from the centre (0, 5), the way back to the up end on
// bearing 0.01 - pi / 2. The barbs stand either side of the way back,
// pi / 4 apart.
TEST_F(PipeDrawingTest, ArrowOfACurveStandsNineTenthsAlongItsSamples) {
    ShowWindow(plan, -6, -2, 14);
    struct Case {
        double upY, radius;
        PointD apex;
        double back;
        double spacing = 10;
    };
    for (const Case c : {Case{10, 5, {1.48521, 0.22568}, 1.25920}, Case{10, -5, {-1.48521, 0.22568}, -1.25920},
                         Case{2, 1, {0.23925, 0.02904}, 1.27920},
                         Case{10, 5, {5 * std::sin(0.02), 5 + 5 * std::cos(0.02)}, 0.01 - HALF_PI, 100}}) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.spacing));
        gArrowSpacing = c.spacing;
        plan.clearRecord();
        PipeDrawing d = straight(0, 0, 0, c.upY);
        d.radius = c.radius;
        d.drawArrows = true;
        DrawPipe(plan, d);
        std::vector<Primitive> barbs;
        for (const Primitive& p : plan.primitives())
            if (p.kind == Primitive::Polyline) barbs.push_back(p);
        ASSERT_EQ(barbs.size(), 1u);
        const std::vector<PointD>& b = barbs[0].world;
        ASSERT_EQ(b.size(), 3u);
        EXPECT_NEAR(b[1].x, c.apex.x, 1e-5);
        EXPECT_NEAR(b[1].y, c.apex.y, 1e-5);
        for (int i : {0, 2}) {
            const double bearing = std::atan2(b[i].x - b[1].x, b[i].y - b[1].y);
            EXPECT_NEAR(std::fabs(std::remainder(bearing - c.back, TWO_PI)), PI / 8, 1e-5) << i;
            EXPECT_NEAR(Distance(b[i].x, b[i].y, b[1].x, b[1].y), 0.21, 1e-9) << i;
        }
        const double b0 = std::atan2(b[0].x - b[1].x, b[0].y - b[1].y), b2 = std::atan2(b[2].x - b[1].x, b[2].y - b[1].y);
        EXPECT_NEAR(std::fabs(std::remainder(b0 - b2, TWO_PI)), PI / 4, 1e-9);
    }
}

// Solid or dashed, a curve wholly inside the chamber at either end draws
// nothing, not even its arrow.
TEST_F(PipeDrawingTest, CurvedPipeHiddenInsideAChamberDrawsNothing) {
    ReplaceDefinitionCollections({PlanManhole("HUGE", 30, 30)},
                                 {PlanPipe("S", 0.1, 0), PlanPipe("D", 0.1, 0, "DASH")}, {}, {});
    for (const char* type : {"S", "D"})
        for (const bool atDown : {true, false}) {
            SCOPED_TRACE(std::string(type) + (atDown ? " down" : " up"));
            plan.clearRecord();
            PipeDrawing d = straight(5, 0, 0, 5, type);
            d.radius = 5;
            (atDown ? d.downChamberType : d.upChamberType) = "HUGE";
            d.drawArrows = true;
            EXPECT_NO_THROW(DrawPipe(plan, d));
            EXPECT_TRUE(plan.primitives().empty());
        }
}

// The quarter circle of radius 5 about (0, 0) from up (0, 5) to down (5, 0),
// 7.854 long: 79 steps of 0.1, samples 1 (the up end) to 80 (the down end).
// A box 9.9 wide and 10.2 long at the down end reaches from x = 0.05 to
// 9.95 and holds every sample but the up end: sample 2, 0.1 along at
// (0.09999, 4.99900), is inside. A dashed pipe ends on the last sample
// inside, so it draws the 0.1 from the up end (pi / 2) to sample 2
// (pi / 2 - 0.02). The same box turned a quarter at the up end reaches down
// to y = 0.05 and holds every sample but the down end: sample 79, 7.8 along
// at bearing 1.56 (4.99975, 0.05398), is inside; the dashed pipe draws from
// the down end (0) to it (pi / 2 - 1.56). A solid pipe ends on the first
// sample outside, the end itself: nothing of it is left to draw (an arc
// from an angle to the same angle would be a whole circle on the screen).
TEST_F(PipeDrawingTest, ASolidCurveInABoxThatHoldsAllButOneEndDrawsNothing) {
    ReplaceDefinitionCollections({PlanManhole("WIDE", 9.9, 10.2)}, {PlanPipe("S", 0.1, 0, "SOLID")}, {}, {});
    for (const bool atDown : {true, false}) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 5, "S");
        d.radius = 5;
        if (atDown) {
            d.downChamberType = "WIDE";
        } else {
            d.upChamberType = "WIDE";
            d.upRotation = HALF_PI;
        }
        DrawPipe(plan, d);
        EXPECT_TRUE(plan.primitives().empty()) << atDown;
    }
}

// The same quarter circle with a box 9.7 wide and 10.2 long at the down
// end: it reaches from x = 0.15 to 9.85, so it holds every sample from the
// third on (0.2 along, 5 sin 0.04 = 0.19995 east) but not the second (0.1
// along, 5 sin 0.02 = 0.09999 east). The solid pipe ends on the second
// sample and draws its first step, from pi / 2 - 0.02 to the up end at
// pi / 2; the dashed one ends on the third sample, pi / 2 - 0.04.
TEST_F(PipeDrawingTest, ACurveInABoxThatHoldsAllButItsFirstTwoSamples) {
    ReplaceDefinitionCollections({PlanManhole("WIDE", 9.7, 10.2)},
                                 {PlanPipe("S", 0.1, 0, "SOLID"), PlanPipe("D", 0.1, 0, "DASH")}, {}, {});
    for (const auto& [type, start] : {std::pair{"S", HALF_PI - 0.02}, std::pair{"D", HALF_PI - 0.04}}) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 5, type);
        d.radius = 5;
        d.downChamberType = "WIDE";
        DrawPipe(plan, d);
        ASSERT_EQ(plan.primitives().size(), 1u) << type;
        const Primitive& arc = plan.primitives()[0];
        ASSERT_EQ(arc.kind, Primitive::Arc) << type;
        EXPECT_NEAR(std::remainder(arc.startAngle - start, TWO_PI), 0, 1e-9) << type;
        EXPECT_NEAR(std::remainder(arc.endAngle - HALF_PI, TWO_PI), 0, 1e-9) << type;
    }
}

TEST_F(PipeDrawingTest, ADashedCurveInABoxThatHoldsAllButOneEndDrawsItsLastStep) {
    ReplaceDefinitionCollections({PlanManhole("WIDE", 9.9, 10.2)}, {PlanPipe("D", 0.1, 0, "DASH")}, {}, {});
    struct Case {
        bool atDown;
        double start, end;
    };
    for (const Case c : {Case{true, HALF_PI - 0.02, HALF_PI}, Case{false, 0, HALF_PI - 1.56}}) {
        plan.clearRecord();
        PipeDrawing d = straight(5, 0, 0, 5, "D");
        d.radius = 5;
        if (c.atDown) {
            d.downChamberType = "WIDE";
        } else {
            d.upChamberType = "WIDE";
            d.upRotation = HALF_PI;
        }
        DrawPipe(plan, d);
        ASSERT_EQ(plan.primitives().size(), 1u) << c.atDown;
        const Primitive& arc = plan.primitives()[0];
        ASSERT_EQ(arc.kind, Primitive::Arc);
        EXPECT_NEAR(arc.world[0].x, 0, 1e-9);
        EXPECT_NEAR(arc.world[0].y, 0, 1e-9);
        // Angles within one turn: east is 0 or 2 pi.
        EXPECT_NEAR(std::remainder(arc.startAngle - c.start, TWO_PI), 0, 1e-9) << c.atDown;
        EXPECT_NEAR(std::remainder(arc.endAngle - c.end, TWO_PI), 0, 1e-9) << c.atDown;
    }
}

// A curve shorter than a step has its two ends for samples: whatever the
// spacing the arrow stands on the down end (0.05, 0), its barbs either side
// of the way back to the up end (0, 0.05), bearing -pi / 4.
TEST_F(PipeDrawingTest, ArrowOfAShortCurveStaysOnItsSamples) {
    for (double spacing : {0.0, 100.0, -50.0, 150.0}) {
        gArrowSpacing = spacing;
        plan.clearRecord();
        PipeDrawing d = straight(0.05, 0, 0, 0.05);
        d.radius = 1;
        d.drawArrows = true;
        EXPECT_NO_THROW(DrawPipe(plan, d)) << spacing;
        EXPECT_EQ(plan.primitives().size(), 2u) << spacing;  // the curve and one stroke of barbs
        const std::vector<PointD>& b = plan.primitives().back().world;
        ASSERT_EQ(b.size(), 3u) << spacing;
        EXPECT_NEAR(b[1].x, 0.05, 1e-12) << spacing;
        EXPECT_NEAR(b[1].y, 0, 1e-12) << spacing;
        for (int i : {0, 2}) {
            const double bearing = std::atan2(b[i].x - b[1].x, b[i].y - b[1].y);
            EXPECT_NEAR(std::fabs(std::remainder(bearing + PI / 4, TWO_PI)), PI / 8, 1e-9) << spacing << " " << i;
        }
    }
}

TEST_F(PipeDrawingTest, AnExtremeZoomHoldsThePenToWhatAPenCanBe) {
    ShowWindow(plan, 0, 0, 1e-6);  // a pipe millions of pixels wide
    ReplaceDefinitionCollections({}, {PlanPipe("P", 0.3, 0.025)}, {}, {});
    DrawPipe(plan, straight(5, 0, 0, 0, "P"));
    EXPECT_EQ(lines().at(0).pen.width, 32767);
}

TEST_F(PipeDrawingTest, LineStylesOfTheFeatureTexts) {
    for (const auto& [text, style] : {std::pair{"SOLID", 0}, std::pair{"Dash", 1}, std::pair{"dot", 2},
                                      std::pair{"DASH-DOT", 3}, std::pair{"DASH-DOT-DOT", 4}, std::pair{"", 3},
                                      std::pair{"select...", 3}, std::pair{"dotted", 3}})
        EXPECT_EQ(PipeLineStyle(text), style) << text;
}

}  // namespace
}  // namespace fluvanta::test
