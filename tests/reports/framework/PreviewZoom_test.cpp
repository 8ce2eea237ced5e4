#include "reports/framework/PreviewZoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fluvanta::reports {
namespace {

constexpr double kPageW = 11906, kPageH = 16838;

TEST(PreviewZoom, LevelsButtonsAndSizes) {
    PreviewZoom z;
    EXPECT_EQ(z.zoomText(), "(height)");
    EXPECT_FALSE(z.zoomOutEnabled());
    double w = 0, h = 0;
    z.pictureSize(6000, 8000, kPageW, kPageH, w, h);
    EXPECT_DOUBLE_EQ(h, 8000);
    EXPECT_NEAR(w, 8000 * kPageW / kPageH, 1e-9);
    z.setPanMode(true);
    EXPECT_TRUE(z.zoomIn());
    EXPECT_FALSE(z.panMode());  // a zoom step ends pan mode
    EXPECT_EQ(z.zoomText(), "(width)");
    z.pictureSize(6000, 8000, kPageW, kPageH, w, h);
    EXPECT_DOUBLE_EQ(w, 6000);
    EXPECT_TRUE(z.zoomIn());
    EXPECT_EQ(z.zoomText(), "(100%)");
    EXPECT_FALSE(z.zoomInEnabled());
    EXPECT_FALSE(z.zoomIn());
    z.pictureSize(6000, 8000, kPageW, kPageH, w, h);
    EXPECT_DOUBLE_EQ(w, kPageW);
    EXPECT_DOUBLE_EQ(h, kPageH);
    // A landscape page keeps its proportions.
    z.pictureSize(6000, 8000, kPageH, kPageW, w, h);
    EXPECT_NEAR(h, kPageW, 1e-9);
    EXPECT_TRUE(z.zoomOut());
    EXPECT_TRUE(z.zoomOut());
    EXPECT_FALSE(z.zoomOutEnabled());
}

// Each level shows the sheet in its own proportions, not the portrait A4
// ratio: a landscape A4 and a portrait A3 (16838 x 23811 twips).
TEST(PreviewZoom, EveryLevelKeepsTheSheetsProportions) {
    struct Case {
        int level;
        double pageW, pageH, wantW, wantH;
    };
    const Case cases[] = {
        {0, kPageH, kPageW, 8000 * kPageH / kPageW, 8000},   // landscape fits the frame's height
        {1, kPageH, kPageW, 6000, 6000 * kPageW / kPageH},   // and its width
        {2, kPageH, kPageW, kPageH, kPageW},                 // full size
        {0, 16838, 23811, 8000 * 16838.0 / 23811, 8000},     // portrait A3
    };
    for (const Case& c : cases) {
        PreviewZoom z;
        for (int i = 0; i < c.level; ++i) z.zoomIn();
        double w = 0, h = 0;
        z.pictureSize(6000, 8000, c.pageW, c.pageH, w, h);
        EXPECT_NEAR(w, c.wantW, 1e-6) << c.level << " " << c.pageW;
        EXPECT_NEAR(h, c.wantH, 1e-6) << c.level << " " << c.pageW;
    }
}

TEST(PreviewZoom, PanFollowsTheMouseWithinTheFrame) {
    PreviewZoom z;
    z.zoomIn();
    z.zoomIn();  // 100%: the picture is the page, larger than the frame
    const double frameW = 6000, frameH = 8000;
    // Outside pan mode the mouse does nothing.
    z.mouseDown(1, 0, 0);
    EXPECT_FALSE(z.mouseUp(1, 500, 500, frameW, frameH, kPageW, kPageH));
    z.setPanMode(true);
    // Down and right from the top left: the picture cannot come further in.
    z.mouseDown(1, 1000, 1000);
    EXPECT_TRUE(z.mouseUp(1, 1500, 1800, frameW, frameH, kPageW, kPageH));
    EXPECT_EQ(z.panOffsetX(), 0);
    EXPECT_EQ(z.panOffsetY(), 0);
    // Up and left by 2000: the picture moves by as much.
    z.mouseDown(1, 5000, 5000);
    z.mouseUp(1, 3000, 3000, frameW, frameH, kPageW, kPageH);
    EXPECT_EQ(z.panOffsetX(), -2000);
    EXPECT_EQ(z.panOffsetY(), -2000);
    // Far up and left: the bottom and right edges stop on the frame's.
    z.mouseDown(1, 20000, 20000);
    z.mouseUp(1, 0, 0, frameW, frameH, kPageW, kPageH);
    EXPECT_EQ(z.panOffsetY(), frameH - kPageH);
    EXPECT_EQ(z.panOffsetX(), frameW - kPageW);
    // The right button ends pan mode.
    EXPECT_TRUE(z.mouseUp(2, 0, 0, frameW, frameH, kPageW, kPageH));
    EXPECT_FALSE(z.panMode());
}

TEST(PreviewZoom, ADragOnAReducedPictureMovesItAsFarAsTheMouse) {
    PreviewZoom z;
    z.zoomIn();  // (width): frame 5953 wide shows the page at half size
    z.setPanMode(true);
    const double frameW = kPageW / 2, frameH = 4000;
    z.mouseDown(1, 0, 4000);
    z.mouseUp(1, 0, 2000, frameW, frameH, kPageW, kPageH);  // 2000 page twips up
    EXPECT_EQ(z.panOffsetY(), -1000);                        // 1000 frame twips
}

// One drag at a time from a picture at the frame's top left, each worked by
// hand: the drag in page twips times the picture's scale, whole twips, the
// offsets never above 0 and the edges held at the frame's.
TEST(PreviewZoom, OneDragMovesThePictureByTheMouseAtItsScale) {
    struct Case {
        const char* what;
        int level;
        double frameW, frameH;
        double fromX, fromY, toX, toY;  // page twips
        double wantX, wantY;            // frame twips
    };
    const Case cases[] = {
        // (width) in a frame half the page wide: the picture is at half size,
        // 5953 x 8419; 2000 page twips left are 1000 frame twips.
        {"left at half size", 1, kPageW / 2, 4000, 4000, 4000, 2000, 4000, -1000, 0},
        // At 100 %, a twip down or right cannot bring the page in past the
        // frame's edge.
        {"one twip down and right", 2, 6000, 8000, 3000, 3000, 3001, 3001, 0, 0},
        // A picture shorter than the frame sits on its bottom: (height) with
        // a frame taller than the page shows the page whole, 16838 high.
        {"short picture", 0, 14000, 20000, 3000, 3000, 3000, 3000, 0, 20000 - kPageH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewZoom z;
        for (int i = 0; i < c.level; ++i) z.zoomIn();
        z.setPanMode(true);
        z.mouseDown(1, c.fromX, c.fromY);
        EXPECT_TRUE(z.mouseUp(1, c.toX, c.toY, c.frameW, c.frameH, kPageW, kPageH));
        EXPECT_EQ(z.panOffsetX(), c.wantX);
        EXPECT_EQ(z.panOffsetY(), c.wantY);
    }
}

// Only the left button starts a drag, and only in pan mode; a zoom step out
// puts the picture back at the frame's top left.
TEST(PreviewZoom, OnlyALeftPressInPanModeStartsADragAndZoomingOutResetsIt) {
    PreviewZoom z;
    z.zoomIn();
    z.zoomIn();  // 100 %
    const double frameW = 6000, frameH = 8000;
    z.mouseDown(1, 9000, 9000);  // not in pan mode: not the start
    z.setPanMode(true);
    z.mouseDown(1, 5000, 5000);
    z.mouseDown(2, 9000, 9000);  // a right press is no start either
    z.mouseUp(1, 4500, 4000, frameW, frameH, kPageW, kPageH);
    EXPECT_EQ(z.panOffsetX(), -500);
    EXPECT_EQ(z.panOffsetY(), -1000);
    EXPECT_TRUE(z.zoomOut());
    EXPECT_EQ(z.panOffsetX(), 0);
    EXPECT_EQ(z.panOffsetY(), 0);
    EXPECT_FALSE(z.panMode());
}

// Without a page size the picture takes the A4 proportions.
TEST(PreviewZoom, WithoutAPageWidthThePictureIsA4Shaped) {
    PreviewZoom z;
    double w = 0, h = 0;
    z.pictureSize(6000, 8000, 0, kPageH, w, h);
    EXPECT_DOUBLE_EQ(h, 8000);
    EXPECT_NEAR(w, 8000 / std::sqrt(2.0), 1e-9);
}

// A drag before the window has a page (no page size at all) moves the
// picture by the mouse, one to one, and leaves its place a number.
TEST(PreviewZoom, ADragWithoutAPageMovesThePictureOneToOne) {
    PreviewZoom z;
    z.setPanMode(true);
    z.mouseDown(1, 5000, 5000);
    EXPECT_TRUE(z.mouseUp(1, 4500, 4000, 6000, 8000, 0, 0));
    EXPECT_EQ(z.panOffsetX(), -500);
    EXPECT_TRUE(std::isfinite(z.panOffsetY()));
}

}  // namespace
}  // namespace fluvanta::reports
