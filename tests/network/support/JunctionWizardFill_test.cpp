// The junction wizard's connection point on straight and curved main pipes.
#include <cmath>

#include "SupportTestSupport.h"
#include "network/support/JunctionWizardFill.h"
#include "network/calc/Recalc.h"
#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

constexpr double NG = kJunctionNotGiven;

// Main pipe from U (x0, y0 + 10) down to D (x0, y0), inverts 10.000 at both
// ends; junction node J at (x0 + 5, y0 + 4), invert 10.5.
class WizardTest : public test::EditTest {
protected:
    double x0 = 0, y0 = 0;
    std::int32_t d = 0, u = 0, j = 0, mainRow = 0;
    JunctionWizardState w;
    test::LinePainter plan;

    void build(double ox, double oy) {
        x0 = ox;
        y0 = oy;
        d = addNode("D1", x0, y0, 11.5, 10);
        u = addNode("U1", x0, y0 + 10, 11.5, 10);
        j = addNode("J1", x0 + 5, y0 + 4, 12, 10.5);
        mainRow = addPipe(d, u);
        w.cboNodeId = "J1";
        FillJunctionWizard(&plan, *g, w, 0, 0, mainRow, 1, NG, NG, NG, NG);
    }
    void SetUp() override {
        EditTest::SetUp();
        build(0, 0);
    }
    void fill(double angleDeg, double distance, double pe = 0, double pn = 0, double prevE = NG, double prevN = NG) {
        const double a = angleDeg == NG ? NG : angleDeg * DEG_TO_RAD;
        FillJunctionWizard(&plan, *g, w, pe, pn, mainRow, 3, a, prevE, prevN, distance);
    }
    void expectF(double e, double n) {
        EXPECT_NEAR(w.virtX, x0 + e, 1e-7);
        EXPECT_NEAR(w.virtY, y0 + n, 1e-7);
    }
};

TEST_F(WizardTest, StepOneCopiesTheMainPipe) {
    EXPECT_EQ(w.maindownNode, "D1");
    EXPECT_EQ(w.mainupNode, "U1");
    EXPECT_EQ(w.mpType, "P300");
    EXPECT_EQ(w.mainGuid, guidOf(mainRow));
    EXPECT_FALSE(w.doFocuschange);
    // IDs as the cells hold them; an empty Type leaves the wizard's.
    g->setText(kPipesSheet, gColPipeDownId, mainRow, "d1");
    g->setText(kPipesSheet, gColPipeType, mainRow, "");
    g->setText(kPipesSheet, gColPipeDownOffset, mainRow, "0.25");
    FillJunctionWizard(nullptr, *g, w, 0, 0, mainRow, 1, NG, NG, NG, NG);
    EXPECT_EQ(w.maindownNode, "d1");
    EXPECT_EQ(w.mpType, "P300");
    EXPECT_EQ(w.mainDownOffset, 0.25);
}

TEST_F(WizardTest, AngleModeAtRightAngles) {
    fill(90, NG);
    expectF(0, 4);
    EXPECT_NEAR(w.juncDist, 4, 1e-9);
    EXPECT_FALSE(w.errorDist);
    EXPECT_EQ(w.gradientText, "10.000");
    EXPECT_NEAR(w.virtInvert, 10, 1e-9);
    EXPECT_EQ(w.juncOutletLevel, 10.5);
    EXPECT_EQ(w.juncEast, 5);
    EXPECT_EQ(w.juncNorth, 4);
    EXPECT_TRUE(w.doFocuschange);
}

// The same pipe at survey coordinates.
class WizardSurveyTest : public WizardTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        build(412500, 286300);
    }
};

TEST_F(WizardSurveyTest, AngleAndDistanceModes) {
    fill(90, NG);
    expectF(0, 4);
    EXPECT_NEAR(w.juncDist, 4, 1e-7);
    EXPECT_EQ(w.gradientText, "10.000");
    fill(NG, 4);
    expectF(0, 4);
    EXPECT_EQ(w.juncAngle, 90);
    fill(45, NG);
    expectF(0, -1);
    EXPECT_TRUE(w.errorDist);
}

// A main pipe whose down node is not on the Nodes sheet is measured from
// Easting 0, Northing 0: F lies 4 from there towards U1 (412500, 286310),
// 502125.150 away; the main pipe has no invert there.
TEST_F(WizardSurveyTest, AMainPipeEndNotOnTheSheetStandsAtTheOrigin) {
    g->setText(kPipesSheet, gColPipeDownId, mainRow, "D9");
    fill(NG, 4);
    EXPECT_NEAR(w.virtX, 3.286033, 1e-6);
    EXPECT_NEAR(w.virtY, 2.280786, 1e-6);
    EXPECT_EQ(w.gradientText, "?");
}

TEST_F(WizardTest, DistanceModeGivesTheAngle) {
    w.juncDist = 123;
    fill(NG, 4);
    expectF(0, 4);
    EXPECT_EQ(w.juncAngle, 90);
    EXPECT_EQ(w.juncDist, 123);  // not written in distance mode
    EXPECT_FALSE(w.errorDist);
    EXPECT_EQ(w.gradientText, "10.000");
}

// F at (0, 2): from F the main pipe runs north to U' and J (5, 4) lies on
// the bearing atan(5 / 2) = 68.19859 degrees, shown to three decimals in
// distance mode and to two when F comes from a plan point.
TEST_F(WizardTest, TheAngleIsRoundedAsTheModeShowsIt) {
    struct Case {
        const char* name;
        double distance, pe, pn, angle;
    } cases[] = {{"distance 2", 2, 0, 0, 68.199}, {"point (3, 2)", NG, 3, 2, 68.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(NG, c.distance, c.pe, c.pn);
        expectF(0, 2);
        EXPECT_DOUBLE_EQ(w.juncAngle, c.angle);
    }
}

TEST_F(WizardTest, AnAngleBelowTheDownEndIsOffThePipe) {
    w.juncAngle = 77;
    fill(45, NG);
    expectF(0, -1);
    EXPECT_NEAR(w.juncDist, -1, 1e-9);
    EXPECT_TRUE(w.errorDist);
    EXPECT_EQ(w.juncAngle, 77);  // not written in angle mode
    // No invert of the main pipe there: no gradient.
    EXPECT_EQ(w.gradientText, "?");
    EXPECT_EQ(w.virtInvert, -999);
}

TEST_F(WizardTest, AnAngleAboveTheUpEndIsOffThePipe) {
    fill(150, NG);  // F = (0, 4 + 5 * sqrt 3)
    expectF(0, 4 + 5 * std::sqrt(3.0));
    EXPECT_TRUE(w.errorDist);
    EXPECT_GT(w.juncDist, 10);
}

TEST_F(WizardTest, AJunctionNodeBelowTheDownEndGivesAPointBelowIt) {
    // The foot of J lies 2 behind D': at right angles F is that foot, off the
    // pipe, not its mirror image 2 up the pipe.
    g->setText(kNodesSheet, gColNodeNorthing, j, "-2");
    fill(90, NG);
    expectF(0, -2);
    EXPECT_TRUE(w.errorDist);
    EXPECT_NEAR(w.juncDist, -2, 1e-9);
}

TEST_F(WizardTest, DistancesBeyondEitherEndAreOffThePipe) {
    struct Case {
        double s;
        bool off;
    } cases[] = {{12, true}, {-2, true}, {0, false}, {10, false}, {7.5, false}};
    for (const Case& c : cases) {
        fill(NG, c.s);
        EXPECT_EQ(w.errorDist, c.off) << c.s;
        expectF(0, c.s);
    }
}

TEST_F(WizardTest, PointModeNeverSetsTheErrorFlag) {
    struct Case {
        double pe, pn, f;
    } cases[] = {{3, 4, 4}, {-7, 2.5, 2.5}, {1, -5, -5}, {0, 12, 8}};  // behind U' taken towards D'
    for (const Case& c : cases) {
        w.errorDist = true;
        fill(NG, NG, c.pe, c.pn);
        EXPECT_FALSE(w.errorDist) << c.pn;
        expectF(0, c.f);
        EXPECT_NEAR(w.juncDist, c.f, 1e-9);
    }
    fill(NG, NG, 3, 4);
    EXPECT_EQ(w.juncAngle, 90);
}

TEST_F(WizardTest, OffsetsMoveTheEndsSideways) {
    g->setText(kPipesSheet, gColPipeDownOffset, mainRow, "1");
    fill(NG, 0);
    expectF(1, 0);  // right of the direction from D to U (north)
    g->setText(kPipesSheet, gColPipeDownOffset, mainRow, "-1");
    fill(NG, 0);
    expectF(-1, 0);
    g->setText(kPipesSheet, gColPipeDownOffset, mainRow, "");
    fill(NG, 0);
    expectF(0, 0);
}

TEST_F(WizardTest, ALevelJunctionPipeHasGradient9999) {
    g->setText(kNodesSheet, gColNodeInvertLevel, j, "10");
    fill(NG, 4);
    EXPECT_EQ(w.gradientText, "9999.000");
    g->setText(kNodesSheet, gColNodeInvertLevel, j, "");
    fill(NG, 4);
    EXPECT_EQ(w.juncOutletLevel, -999);
    EXPECT_EQ(w.gradientText.front(), '-');
}

// A junction node no longer on the Nodes sheet (deleted since the wizard's
// list was filled) stands at Easting 0, Northing 0 with an invert of 0: F
// 4 up the pipe from D1 (0, 0), the junction pipe 4 long falling 0 - 10.
TEST_F(WizardTest, AJunctionNodeNotOnTheSheetStandsAtTheOriginWithInvert0) {
    w.cboNodeId = "MH99";
    fill(NG, 4);
    expectF(0, 4);
    EXPECT_EQ(w.juncEast, 0);
    EXPECT_EQ(w.juncNorth, 0);
    EXPECT_EQ(w.juncOutletLevel, 0);
    EXPECT_EQ(w.juncAngle, 180);  // up the pipe to U', back down to J
    EXPECT_EQ(w.gradientText, "-0.400");
}

TEST_F(WizardTest, TheLevelIsTakenOnAFallingMainPipeAtTheConnectionPoint) {
    // U1's invert 11: the main pipe falls 1 over its 10 to D1, so its invert
    // is 10 + s / 10 at s from D1. J1 (5, 4) at invert 10.5.
    g->setText(kNodesSheet, gColNodeInvertLevel, u, "11");
    RecalcSheet(*g, kPipesSheet);
    struct Case {
        const char* name;
        double angle, distance, pe, pn;
        double f;             // northing of F (on the pipe's line)
        double level;         // the main pipe's invert at F
        const char* gradient; // length F-J over the fall from J to F
    } cases[] = {
        {"angle 90", 90, NG, 0, 0, 4, 10.4, "50.000"},                // 5 / 0.1
        {"distance 4", NG, 4, 0, 0, 4, 10.4, "50.000"},
        {"point (3, 2)", NG, NG, 3, 2, 2, 10.2, "17.951"},            // sqrt 29 / 0.3
        {"distance 7.5, above J", NG, 7.5, 0, 0, 7.5, 10.75, "-24.413"},  // sqrt 37.25 / -0.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.angle, c.distance, c.pe, c.pn);
        expectF(0, c.f);
        EXPECT_NEAR(w.virtInvert, c.level, 1e-9);
        EXPECT_EQ(w.gradientText, c.gradient);
    }
}

TEST_F(WizardTest, TheJunctionLineIsDrawnAndThePreviousOneWiped) {
    fill(NG, 4);  // as from the junction editor: no previous point
    ASSERT_EQ(plan.lines.size(), 1u);
    EXPECT_EQ(plan.lines[0].colour, 0xFF00FF);
    EXPECT_EQ(plan.lines[0].x1, 5);
    EXPECT_NEAR(plan.lines[0].y2, 4, 1e-9);
    plan.lines.clear();
    fill(NG, 6, 0, 0, w.virtX, w.virtY);
    ASSERT_EQ(plan.lines.size(), 2u);
    EXPECT_EQ(plan.lines[0].colour, -1);
    EXPECT_NEAR(plan.lines[0].y2, 4, 1e-9);
    EXPECT_NEAR(plan.lines[1].y2, 6, 1e-9);
}

TEST_F(WizardTest, AnAngleOfZeroIsRefusedBeforeAnythingChanges) {
    fill(90, NG);
    plan.lines.clear();
    const JunctionWizardState before = w;
    try {
        fill(0, NG, 0, 0, w.virtX, w.virtY);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_TRUE(plan.lines.empty());
    EXPECT_EQ(w.virtY, before.virtY);
    EXPECT_FALSE(w.doFocuschange);
}

TEST_F(WizardTest, NoJunctionNodeOrAnOtherStepChangesOnlyTheFocusFlag) {
    fill(90, NG);
    plan.lines.clear();
    w.cboNodeId = "";
    fill(NG, 6);
    EXPECT_FALSE(w.doFocuschange);
    EXPECT_NEAR(w.virtY, 4, 1e-9);
    EXPECT_TRUE(plan.lines.empty());
    w.doFocuschange = true;
    FillJunctionWizard(&plan, *g, w, 0, 0, mainRow, 2, NG, NG, NG, 6);
    EXPECT_FALSE(w.doFocuschange);
    w.doFocuschange = true;
    FillJunctionWizard(&plan, *g, w, 0, 0, mainRow, 4, NG, NG, NG, 6);
    EXPECT_FALSE(w.doFocuschange);
    w.doFocuschange = true;
    FillJunctionWizard(&plan, *g, w, 0, 0, 0, 3, NG, NG, NG, 6);
    FillJunctionWizard(&plan, *g, w, 0, 0, mainRow, 5, NG, NG, NG, 6);
    EXPECT_TRUE(w.doFocuschange);
    EXPECT_TRUE(plan.lines.empty());
}

// A quarter circle of radius 10 from U (0, 10) clockwise round the centre
// (0, 0) down to D (10, 0); J at (10, 10), straight out from the middle.
class CurvedWizardTest : public WizardTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        d = addNode("D1", 10, 0, 11.5, 10);
        u = addNode("U1", 0, 10, 11.5, 10);
        j = addNode("J1", 10, 10, 12, 10.5);
        mainRow = addPipe(d, u);
        g->setText(kPipesSheet, gColPipeRadius, mainRow, "10");
        w.cboNodeId = "J1";
        FillJunctionWizard(&plan, *g, w, 0, 0, mainRow, 1, NG, NG, NG, NG);
    }
    static constexpr double kArc = 10 * PI / 2;
};

TEST_F(CurvedWizardTest, DistanceAlongTheArc) {
    fill(NG, kArc / 2);
    expectF(10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
    // The arc's direction is taken over the next curve step (0.1 m).
    EXPECT_NEAR(w.juncAngle, 90, 0.3);
    EXPECT_FALSE(w.errorDist);
    fill(NG, kArc + 1);
    EXPECT_TRUE(w.errorDist);
    // Half a metre from either end is still on the pipe; beyond U is not.
    struct Case { double s; bool off; };
    for (const Case c : {Case{0.5, false}, Case{kArc - 0.5, false}, Case{kArc + 0.5, true}}) {
        fill(NG, c.s);
        EXPECT_EQ(w.errorDist, c.off) << c.s;
    }
}

TEST_F(CurvedWizardTest, TheLevelIsTakenAlongTheArc) {
    // U1's invert 10.8: half way round the arc the main pipe's invert is
    // 10.4; F (10 / sqrt 2, 10 / sqrt 2) lies 10 - 10 / sqrt 2 from J1 on
    // both axes, at a fall of 0.1 from J1's 10.5.
    g->setText(kNodesSheet, gColNodeInvertLevel, u, "10.8");
    RecalcSheet(*g, kPipesSheet);
    fill(NG, kArc / 2);
    EXPECT_NEAR(w.virtInvert, 10.4, 1e-9);
    EXPECT_EQ(w.gradientText, "41.421");
}

TEST_F(CurvedWizardTest, AngleOnTheArc) {
    fill(90, NG);
    EXPECT_NEAR(w.juncDist, kArc / 2, 0.11);
    EXPECT_FALSE(w.errorDist);
    EXPECT_NE(w.gradientText, "?");
}

// From J (10, 10) the line meets the arc at up to a little under 180
// degrees just short of U: a wider angle is met nowhere on the pipe, the
// connection falls on U itself and the wizard says it is off the pipe.
TEST_F(CurvedWizardTest, AnAngleTheArcNeverReachesIsOffThePipe) {
    struct Case { double angle; bool off; };
    for (const Case c : {Case{179.99, true}, Case{120, false}, Case{45, false}}) {
        fill(c.angle, NG);
        EXPECT_EQ(w.errorDist, c.off) << c.angle;
    }
    fill(179.99, NG);
    expectF(0, 10);  // U
}

TEST_F(CurvedWizardTest, ARadiusTooSmallForTheChordIsOffThePipe) {
    g->setText(kPipesSheet, gColPipeRadius, mainRow, "5");
    fill(NG, 3);
    EXPECT_TRUE(w.errorDist);
}

TEST_F(CurvedWizardTest, PointModeMeasuresFromTheDownNode) {
    fill(NG, NG, 10, 4);  // 4 from D
    EXPECT_NEAR(w.juncDist, 4, 1e-9);
    EXPECT_FALSE(w.errorDist);
    EXPECT_NEAR(std::hypot(w.virtX, w.virtY), 10, 1e-6);  // on the arc
    // 4 along the arc from D: 0.4 radians round the centre from D.
    expectF(10 * std::cos(0.4), 10 * std::sin(0.4));
}

}  // namespace
}  // namespace fluvanta
