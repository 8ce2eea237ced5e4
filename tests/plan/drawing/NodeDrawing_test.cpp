// The symbols of a node: chamber outline or dot, cover, label and the
// selected-node marker.
#include <gtest/gtest.h>

#include "common/geometry/PlaneGeometry.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PlanView.h"

namespace fluvanta::test {
namespace {

class NodeDrawingTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -5, -4, 10);  // 100 pixels a unit
    }
};

TEST_F(NodeDrawingTest, RoundChamberOfItsLengthAndWall) {
    DrawNode(plan, 0, 0, "MH1200", false, 0, 0, 0, 0);
    ASSERT_EQ(plan.primitives().size(), 1u);
    const Primitive& c = plan.primitives()[0];
    EXPECT_EQ(c.kind, Primitive::Ellipse);
    EXPECT_NEAR(c.world[1].x, 0.65, 1e-12);
    EXPECT_EQ(c.pen.colour, 0x008000);  // the definition's colour
    EXPECT_EQ(c.pen.width, 10);         // the 0.1 wall, 10 pixels
    EXPECT_EQ(c.drawMode, vbCopyPen);
}

TEST_F(NodeDrawingTest, RectangularChamberTurnsWithTheNode) {
    DrawNode(plan, 0, 0, "BOX", true, 0, 0, 0, 0);
    ASSERT_EQ(plan.primitives().size(), 4u);
    const Primitive& top = plan.primitives()[0];
    EXPECT_NEAR(top.world[0].x, -0.65, 1e-12);
    EXPECT_NEAR(top.world[0].y, 0.5, 1e-12);
    EXPECT_NEAR(top.world[1].x, 0.65, 1e-12);
    EXPECT_EQ(top.drawMode, vbNotXorPen);
    plan.clearRecord();
    DrawNode(plan, 0, 0, "BOX", false, 0, 0, 0, HALF_PI);
    // Turned clockwise a quarter: the first corner (-0.65, 0.5) goes to (0.5, 0.65).
    EXPECT_NEAR(plan.primitives()[0].world[0].x, 0.5, 1e-9);
    EXPECT_NEAR(plan.primitives()[0].world[0].y, 0.65, 1e-9);
}

TEST_F(NodeDrawingTest, UnknownTypesAndSmallChambersAreDots) {
    for (const std::string type : {"default", "NOSUCH", ""}) {
        plan.clearRecord();
        DrawNode(plan, 1, 1, type, false, 0, 0, 0, 0);
        ASSERT_EQ(plan.primitives().size(), 1u) << type;
        EXPECT_EQ(plan.primitives()[0].kind, Primitive::Pixel) << type;
        EXPECT_EQ(plan.primitives()[0].pen.width, 2) << type;  // 0.4 mm at 15 twips a pixel
        EXPECT_EQ(plan.primitives()[0].pen.colour, RGB(128, 0, 0)) << type;
    }
    // Zoomed out until the chamber is under 3 pixels both ways.
    ShowWindow(plan, 0, 0, 1000);
    plan.clearRecord();
    DrawNode(plan, 1, 1, "MH1200", false, 0, 0, 0, 0);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Pixel);
}

TEST_F(NodeDrawingTest, DefaultColourOnADarkRedBackground) {
    plan.setBackColor(RGB(120, 10, 10));
    EXPECT_EQ(DefaultSymbolColour(plan), RGB(127, 255, 255));
    plan.setBackColor(0xFFFFFF);
    EXPECT_EQ(DefaultSymbolColour(plan), RGB(128, 0, 0));
}

TEST_F(NodeDrawingTest, CoverByItsDefinitionOrTheDefaultDiameter) {
    DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "", false);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_NEAR(plan.primitives()[0].world[1].x, 0.3, 1e-12);  // gCoverDiameter 0.6
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "MH1200", 0, 0, 0, 0, 0, "R600", false);
    EXPECT_EQ(plan.primitives().size(), 4u);  // a rectangular cover
    plan.clearRecord();
    DrawNodeCover(plan, 0, 0, "MH1", "default", 0, 0, 0, 0, 0, "R600", false);
    DrawNodeCover(plan, 0, 0, "MH1", "NOSUCH", 0, 0, 0, 0, 0, "R600", false);
    EXPECT_TRUE(plan.primitives().empty());
}

TEST_F(NodeDrawingTest, LabelInPointsOrInPlanUnits) {
    gTextSizeInPoints = 1;
    gTextHeightPoints = 1;
    DrawPlanText(plan, 2, 3, "MH1", false);
    ASSERT_EQ(plan.primitives().size(), 1u);
    EXPECT_EQ(plan.primitives()[0].kind, Primitive::Text);
    EXPECT_EQ(plan.primitives()[0].world[0].x, 3);  // offset 1 plan unit
    EXPECT_EQ(plan.FontSize(), 8.25);                // the font is put back
    plan.clearRecord();
    gTextSizeInPoints = -1;
    DrawPlanText(plan, 2, 3, "MH1", false);
    EXPECT_FALSE(plan.primitives().empty());
}

TEST_F(NodeDrawingTest, SelectionMarkerSquareOfItsPixels) {
    gSelPointSize = 3;
    gSelPointThickness = 0;
    plan.setDrawMode(vbNotXorPen);
    DrawSelectionMarker(plan, 1, 1);
    ASSERT_EQ(plan.primitives().size(), 1u);
    const Primitive& b = plan.primitives()[0];
    EXPECT_EQ(b.kind, Primitive::Rectangle);
    EXPECT_NEAR(b.world[1].x - b.world[0].x, 0.03, 1e-12);
    EXPECT_EQ(b.pen.width, 1);
    EXPECT_EQ(b.pen.colour, 255);
    EXPECT_EQ(plan.DrawMode(), vbCopyPen);
}

TEST(PlanView, ZoomAboutPointScalesTheWindowAboutTheCentre) {
    RecordingCanvas c{DeviceInfo{1000, 800, 96, 96}};
    c.Scale(450, 340, 550, 260);  // 100 wide, 80 high, centre (500, 300)
    double previous = -1;
    ZoomAboutPoint(c, 500, 300, 0.9, previous);
    EXPECT_NEAR(gZoomMinX, 455, 1e-9);
    EXPECT_NEAR(gZoomMaxX, 545, 1e-9);
    EXPECT_NEAR(gZoomMinY, 264, 1e-9);
    EXPECT_NEAR(gZoomMaxY, 336, 1e-9);
    EXPECT_EQ(previous, 80);
    EXPECT_NEAR(c.ScaleLeft(), 455, 1e-9);
    EXPECT_NEAR(c.ScaleWidth(), 90, 1e-9);
    EXPECT_NEAR(c.ScaleTop(), 336, 1e-9);
    previous = -1;
    ZoomAboutPoint(c, 0, 0, 0, previous);
    EXPECT_EQ(previous, -1);
    EXPECT_NEAR(c.ScaleWidth(), 90, 1e-9);
}

TEST(PlanView, ZoomToWindowWidensAndOrdersTheCorners) {
    RecordingCanvas c{DeviceInfo{1000, 800, 96, 96}};
    ZoomToWindow(c, 100, 5, 100, 9);
    EXPECT_DOUBLE_EQ(gZoomMinX, 100);
    EXPECT_DOUBLE_EQ(gZoomMaxX, 100.001);
    ZoomToWindow(c, 200, 50, 100, 80);
    EXPECT_EQ(gZoomMinX, 100);
    EXPECT_EQ(gZoomMaxX, 200);
    EXPECT_EQ(gZoomMinY, 50);
    EXPECT_EQ(gZoomMaxY, 80);
    // A 10 per cent margin, y up.
    EXPECT_NEAR(c.ScaleLeft(), 90, 1e-9);
    EXPECT_LT(c.ScaleHeight(), 0);
}

}  // namespace
}  // namespace fluvanta::test
