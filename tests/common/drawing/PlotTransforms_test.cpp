#include "common/drawing/PlotTransforms.h"

#include <cmath>

#include "DrawingTestSupport.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"

namespace fluvanta {
namespace {

using test::Device;
using test::DrawingTest;

TEST_F(DrawingTest, WorldToPlotFlipsNorthingDownThePage) {
    gDrawOriginX = 100;
    gDrawOriginY = 200;
    gDrawScale = 2;
    EXPECT_DOUBLE_EQ(WorldToPlotX(110), 20);
    EXPECT_DOUBLE_EQ(WorldToPlotY(210), -20);  // north of the origin: above it
    EXPECT_DOUBLE_EQ(WorldToPlotY(190), 20);
}

TEST_F(DrawingTest, DistanceToPixelsOnPrinterAndPicture) {
    gDrawScale = 0;
    gPrinterTwipsPerPixelX = 2.5f;
    gPrinterTwipsPerPixelY = 0;
    double px = 0, py = 0;
    DistanceToPixels(nullptr, -10, 3, px, py);
    EXPECT_DOUBLE_EQ(gDrawScale, 1);  // a zero scale becomes 1 for good
    EXPECT_DOUBLE_EQ(px, 4);
    EXPECT_DOUBLE_EQ(py, kNoPixelRatio);  // no ratio on that axis

    // On the printer the distances are in world units at the plot scale.
    struct Printed {
        float tpp;
        double drawScale, dx, dy, pixelsX, pixelsY;
    } printed[] = {
        // 1:500 in metres at 600 dpi: 5 m is 10 mm on paper, 10 / 25.4 * 600 pixels.
        {2.4f, 56693.0 / 500, 5, -2.5, 10 / 25.4 * 600, 5 / 25.4 * 600},
        // A world unit a pixel: the distances themselves.
        {2.5f, 2.5, -7, 0, 7, 0},
    };
    for (const auto& k : printed) {
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = k.tpp;
        gDrawScale = k.drawScale;
        DistanceToPixels(nullptr, k.dx, k.dy, px, py);
        EXPECT_NEAR(px, k.pixelsX, 0.01) << k.drawScale;
        EXPECT_NEAR(py, k.pixelsY, 0.01) << k.drawScale;
    }

    RecordingCanvas box(Device(1024, 1024));
    box.Scale(0, 128, 128, 0);  // 8 pixels a unit, y up
    LineExtentToPixels(&box, 10, 10, 9, 12, px, py);
    EXPECT_DOUBLE_EQ(px, 8);
    EXPECT_DOUBLE_EQ(py, 16);
    DistanceToPixels(&box, 0, 0, px, py);
    EXPECT_DOUBLE_EQ(px, 0);

    RecordingCanvas empty(Device(0, 0));
    EXPECT_THROW(DistanceToPixels(&empty, 1, 1, px, py), RuntimeError);
}

struct Arrow : DrawingTest {
    RecordingCanvas box{Device(1024, 1024)};  // 96 dpi: 3.78 pixels a millimetre
    void SetUp() override {
        DrawingTest::SetUp();
        box.Scale(0, 128, 128, 0);
        box.setDrawWidth(3);
        box.setDrawStyle(2);
        box.setForeColor(RGB(1, 2, 3));
    }
    void expectPenBack() {
        EXPECT_EQ(box.DrawWidth(), 3);
        EXPECT_EQ(box.DrawStyle(), 2);
        EXPECT_EQ(box.ForeColor(), RGB(1, 2, 3));
    }
};

TEST_F(Arrow, BarbsPointBackEitherSideOfTheDirection) {
    struct Case {
        double direction, b1, b2;
    } cases[] = {
        {0, 9 * PI / 8, 7 * PI / 8},
        {4, 4 - (PI - PI / 8), 4 + (PI - PI / 8) - TWO_PI},
        {HALF_PI, HALF_PI + TWO_PI - (PI - PI / 8), HALF_PI + (PI - PI / 8)},
    };
    // 5 mm is 5 * 56.693 twips; the picture is 15360 twips for 128 units.
    const double L = 5 * 56.693 * 128 / 15360;
    for (const auto& k : cases) {
        box.clearRecord();
        DrawArrowHead(&box, kArrowOpen, 5, 0.5f, k.direction, 64, 64, RGB(255, 0, 0));
        const auto& p = box.primitives();
        ASSERT_EQ(p.size(), 2u);
        const double expected[] = {k.b1, k.b2};
        for (int i = 0; i < 2; ++i) {
            double bearing = 0, distance = 0;
            Join(64, 64, p[i].world[1].x, p[i].world[1].y, bearing, distance);
            EXPECT_NEAR(bearing, expected[i], 1e-9) << k.direction;
            EXPECT_NEAR(distance, L, 1e-9);
            EXPECT_EQ(p[i].world[0], (PointD{64, 64}));
            EXPECT_EQ(p[i].pen.width, 2);  // 0.5 mm is 1.89 pixels
            EXPECT_EQ(p[i].pen.style, 0);
            EXPECT_EQ(p[i].pen.colour, RGB(255, 0, 0));
        }
        expectPenBack();
    }
}

TEST_F(Arrow, StylesAndThinPens) {
    DrawArrowHead(&box, kArrowClosed, 5, 0.01f, 1, 64, 64, 0);
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 3u);  // closed
    EXPECT_EQ(p[2].world[0], p[0].world[1]);
    EXPECT_EQ(p[2].world[1], p[1].world[1]);
    EXPECT_EQ(p[0].pen.width, 1);  // rounds to 0 pixels, drawn with 1
    // The picture's dotted style (2) does not carry into the barbs: a 1-pixel
    // pen would show it, so the barbs are solid.
    for (const auto& line : p) EXPECT_EQ(line.pen.style, 0);
    box.clearRecord();
    DrawArrowHead(&box, 2, 5, 0.5f, 1, 64, 64, 0);
    EXPECT_TRUE(box.primitives().empty());
    expectPenBack();
}

TEST_F(DrawingTest, ArrowHeadOnThePlanPage) {
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 56.693f;  // a pixel a millimetre
    gDrawScale = 56.693;                                          // a world unit a millimetre
    gDrawOriginX = 0;
    gDrawOriginY = 100;
    DrawArrowHead(nullptr, kArrowOpen, 5, 0.5f, 0, 50, 50, RGB(0, 0, 255));
    const auto lines = only(page().primitives(), Primitive::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].device[0], (PointD{50, 50}));
    // Pointing north: the barbs lie below the tip on the page, 5 mm long.
    EXPECT_EQ(lines[0].device[1], (PointD{48, 55}));  // 50 - 5 sin 22.5, 50 + 5 cos 22.5
    EXPECT_EQ(lines[1].device[1], (PointD{52, 55}));
    EXPECT_EQ(lines[0].pen.width, 1);  // 0.5 mm rounds to the even 0, at least 1
    EXPECT_FALSE(page().selectPen(std::nullopt).has_value());

    // A pixel a millimetre: the pen is the width in whole pixels, at least
    // one; a width past any pen's (a damaged setting) is the widest pen.
    struct Width {
        float mm;
        int pixels;
    } widths[] = {{2.6f, 3}, {3.4f, 3}, {7, 7}, {-4, 1}, {1e12f, 2147483647}, {std::nanf(""), 1}};
    for (const auto& k : widths) {
        page().clearRecord();
        DrawArrowHead(nullptr, kArrowOpen, 5, k.mm, 0, 50, 50, 0);
        const auto drawn = only(page().primitives(), Primitive::Line);
        ASSERT_EQ(drawn.size(), 2u) << k.mm;
        EXPECT_EQ(drawn[0].pen.width, k.pixels) << k.mm;
    }
}

// A picture with no width, or no height, cannot turn distances into pixels
// (a division error); one a single twip square can: one twip a pixel, so a
// unit of its 1 by 1 scale is a pixel.
TEST_F(DrawingTest, DistanceToPixelsOnAPictureOfNoWidthOrHeight) {
    double px = 0, py = 0;
    for (const DeviceInfo& device : {Device(0, 100, 1440), Device(100, 0, 1440)}) {
        RecordingCanvas box(device);
        box.Scale(0, 1, 1, 0);
        EXPECT_THROW(DistanceToPixels(&box, 1, 1, px, py), RuntimeError) << device.pixelWidth;
    }
    RecordingCanvas tiny(Device(1, 1, 1440));
    tiny.Scale(0, 1, 1, 0);
    DistanceToPixels(&tiny, 3, -2, px, py);
    EXPECT_DOUBLE_EQ(px, 3);
    EXPECT_DOUBLE_EQ(py, 2);
}

// A picture given as the target is drawn on even while a plan page prints
// (a preview refreshed meanwhile): the barbs go on the picture, nothing on
// the page.
TEST_F(Arrow, APictureIsDrawnOnWhileAPlanPagePrints) {
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
    gDrawScale = 56.693;
    DrawArrowHead(&box, kArrowOpen, 5, 0.5f, 0, 64, 64, RGB(255, 0, 0));
    ASSERT_EQ(box.primitives().size(), 2u);
    EXPECT_EQ(box.primitives()[0].world[0], (PointD{64, 64}));
    EXPECT_TRUE(page().primitives().empty());
    expectPenBack();
}

// A picture of no width has no millimetres to measure the barbs in: nothing
// is drawn and the pen is put back. One a twip wide draws them.
TEST_F(DrawingTest, ArrowHeadOnAPictureOfNoWidth) {
    RecordingCanvas empty(Device(0, 100, 1440));
    empty.Scale(0, 1, 1, 0);
    empty.setDrawWidth(3);
    DrawArrowHead(&empty, kArrowOpen, 5, 0.5f, 0, 0.5, 0.5, RGB(255, 0, 0));
    EXPECT_TRUE(empty.primitives().empty());
    EXPECT_EQ(empty.DrawWidth(), 3);

    RecordingCanvas tiny(Device(1, 1, 1440));
    tiny.Scale(0, 1, 1, 0);
    DrawArrowHead(&tiny, kArrowOpen, 5, 0.5f, 0, 0.5, 0.5, RGB(255, 0, 0));
    EXPECT_EQ(tiny.primitives().size(), 2u);
}

// A closed arrow head on the plan page joins the barb ends: the third line
// runs from one barb end to the other, (48, 55) to (52, 55) at a pixel a
// millimetre for a 5 mm arrow pointing north.
TEST_F(DrawingTest, ClosedArrowHeadOnThePlanPage) {
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 56.693f;
    gDrawScale = 56.693;
    gDrawOriginX = 0;
    gDrawOriginY = 100;
    DrawArrowHead(nullptr, kArrowClosed, 5, 0.5f, 0, 50, 50, RGB(0, 0, 255));
    const auto lines = only(page().primitives(), Primitive::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].device[0], (PointD{48, 55}));
    EXPECT_EQ(lines[2].device[1], (PointD{52, 55}));
}

// A style that draws nothing still leaves the picture's current point at the
// tip.
TEST_F(Arrow, AStyleThatDrawsNothingLeavesTheCurrentPointAtTheTip) {
    box.setCurrentX(3);
    box.setCurrentY(4);
    DrawArrowHead(&box, 2, 5, 0.5f, 1, 64, 32, 0);
    EXPECT_TRUE(box.primitives().empty());
    EXPECT_DOUBLE_EQ(box.CurrentX(), 64);
    EXPECT_DOUBLE_EQ(box.CurrentY(), 32);
}

}  // namespace
}  // namespace fluvanta
