// Plot windows as outlines: their corners in plan coordinates, the outline
// drawn on a preview picture, the key plan's fit, and the pick of the window
// nearest a press on the page preview.
#include <gtest/gtest.h>

#include <cmath>

#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "common/printing/PlotState.h"
#include "printing/plot_dialog/PlotWindowOutlines.h"

namespace fluvanta::test {
namespace {

constexpr double kTwipsPerMetre = 56693;
constexpr double kHalfPi = 1.5707963267948966;

std::array<double, 4> SpaceMm(double x1, double y1, double x2, double y2) {
    const double k = kTwipsPerMetre / 1000;
    return {x1 * k, y1 * k, x2 * k, y2 * k};
}

struct CornerCase {
    const char* what;
    double rotation;
    std::array<PointD, 4> expected;
};

TEST(PlotWindowOutlines, CornersFollowTheWindowsTurn) {
    // Origin (1000, 2000), 1:500, plot space 400 x 250 mm: 200 x 125 m of ground.
    const CornerCase cases[] = {
        {"no turn", 0, {{{1000, 2000}, {1200, 2000}, {1200, 2125}, {1000, 2125}}}},
        {"quarter turn: the bottom edge runs north", kHalfPi,
         {{{1000, 2000}, {1000, 2200}, {875, 2200}, {875, 2000}}}},
        {"half turn (bearing wrapped)", 2 * kHalfPi, {{{1000, 2000}, {800, 2000}, {800, 1875}, {1000, 1875}}}},
    };
    for (const CornerCase& c : cases) {
        const auto p = PlotWindowCorners(1000, 2000, 500, c.rotation, 400, 250);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(p[i].x, c.expected[i].x, 1e-6) << c.what << " corner " << i;
            EXPECT_NEAR(p[i].y, c.expected[i].y, 1e-6) << c.what << " corner " << i;
        }
    }
    // A turn beyond a quarter: the same corners as the unwrapped angle gives.
    const double r = 2.4;
    const auto p = PlotWindowCorners(1000, 2000, 500, r, 400, 250);
    EXPECT_NEAR(p[1].x, 1000 + 200 * std::cos(r), 1e-6);
    EXPECT_NEAR(p[1].y, 2000 + 200 * std::sin(r), 1e-6);
    EXPECT_NEAR(p[2].x, p[1].x - 125 * std::sin(r), 1e-6);
    EXPECT_NEAR(p[2].y, p[1].y + 125 * std::cos(r), 1e-6);
}

TEST(PlotWindowOutlines, CornersLeaveTheStringScaleSwitchAsFound) {
    gNoStringScale = false;
    PlotWindowCorners(0, 0, 500, 0, 400, 250);
    EXPECT_FALSE(gNoStringScale);
}

TEST(PlotWindowOutlines, OutlineIsFourLinesInTheModeGivenAndTheModeIsPutBack) {
    RecordingCanvas pic;
    pic.Scale(900, 2200, 1300, 1900);
    pic.setDrawMode(vbCopyPen);
    DrawPlotArea(pic, 1000, 2000, 500, 0, 400, 250, kPlotWindowBlue, vbNotXorPen);
    const auto& prims = pic.primitives();
    ASSERT_EQ(prims.size(), 4u);
    const PointD expected[5] = {{1000, 2000}, {1200, 2000}, {1200, 2125}, {1000, 2125}, {1000, 2000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(prims[i].drawMode, vbNotXorPen);
        EXPECT_EQ(prims[i].pen.colour, 0xFF0000u);
        EXPECT_NEAR(prims[i].world[0].x, expected[i].x, 1e-9);
        EXPECT_NEAR(prims[i].world[0].y, expected[i].y, 1e-9);
        EXPECT_NEAR(prims[i].world[1].x, expected[i + 1].x, 1e-9);
        EXPECT_NEAR(prims[i].world[1].y, expected[i + 1].y, 1e-9);
    }
    EXPECT_EQ(pic.DrawMode(), vbCopyPen);
}

TEST(PlotWindowOutlines, NoWidthOrNoScaleDrawsNothing) {
    RecordingCanvas pic;
    DrawPlotArea(pic, 1000, 2000, 0, 0.3, 400, 250, kPlotWindowGrey, vbCopyPen);
    DrawPlotArea(pic, 1000, 2000, 500, 0.3, 0, 250, kPlotWindowGrey, vbCopyPen);
    EXPECT_TRUE(pic.primitives().empty());
}

TEST(PlotWindowOutlines, KeyPlanHoldsNodesAndEveryWindowWithFiveUnitsToSpare) {
    RecordingCanvas pic;
    PlanExtents nodes;
    nodes.add(1050, 2010);
    nodes.add(1100, 2300);
    // The third window has no area yet: its origin (0, 0) must not count.
    const std::vector<PlotWindowRecord> windows = {
        {1000, 2000, 0, 500, 0}, {1200, 2000, 0, 500, 0}, {0, 0, 0, 0, 0}};
    const std::vector<std::array<double, 4>> spaces = {SpaceMm(0, 0, 400, 250), SpaceMm(0, 0, 400, 250),
                                                       SpaceMm(0, 0, 400, 250)};
    DrawPlotWindowOutlines(pic, nodes, spaces, windows, kTwipsPerMetre, false);
    // x 995 .. 1405, y 1995 .. 2305: the picture's scale shows all of it.
    const double left = pic.ScaleLeft(), right = pic.ScaleLeft() + pic.ScaleWidth();
    const double top = pic.ScaleTop(), bottom = pic.ScaleTop() + pic.ScaleHeight();
    EXPECT_LE(left, 995 + 1e-6);
    EXPECT_GE(right, 1405 - 1e-6);
    EXPECT_LE(bottom, 1995 + 1e-6);
    EXPECT_GE(top, 2305 - 1e-6);
    EXPECT_TRUE(std::abs(left - 995) < 1e-6 || std::abs(bottom - 1995) < 1e-6);
    int red = 0, grey = 0;
    for (const Primitive& p : pic.primitives()) {
        if (p.kind != Primitive::Line) continue;
        red += p.pen.colour == 0x0000FFu;
        grey += p.pen.colour == 0xC0C0C0u && p.drawMode == vbNotXorPen;
        // The windows dashed (line style 2), the node box solid.
        if (p.pen.colour == 0xC0C0C0u) {
            EXPECT_EQ(p.pen.style, 2);
        }
    }
    EXPECT_EQ(red, 4);
    EXPECT_EQ(grey, 8);
    EXPECT_EQ(pic.DrawStyle(), 0);
}

TEST(PlotWindowOutlines, KeyPlanWithoutNodesDrawsNoRedBox) {
    RecordingCanvas pic;
    const std::vector<PlotWindowRecord> windows = {{1000, 2000, 0, 500, 0}};
    DrawPlotWindowOutlines(pic, PlanExtents{}, {SpaceMm(0, 0, 400, 250)}, windows, kTwipsPerMetre, true);
    for (const Primitive& p : pic.primitives()) EXPECT_NE(p.pen.colour, 0x0000FFu);
    // Turned banner: 250 wide, 400 high on paper, 125 x 200 m on the ground.
    EXPECT_LE(pic.ScaleTop() + pic.ScaleHeight(), 1995 + 1e-6);
    EXPECT_GE(pic.ScaleTop(), 2205 - 1e-6);
    // The height decides on this picture: 5 units to spare exactly at the top.
    EXPECT_NEAR(pic.ScaleTop(), 2205, 1e-6);
    EXPECT_NEAR(pic.ScaleTop() + pic.ScaleHeight(), 1995, 1e-6);
}

TEST(PlotWindowOutlines, BannerPointsOnThePage) {
    // A4 portrait printable page 200 x 287 mm.
    const PointD upright = BannerToPage(1000, 2000, kTwipsPerMetre, 287, false);
    EXPECT_NEAR(upright.x, 1000 * 1000 / kTwipsPerMetre, 1e-9);
    EXPECT_NEAR(upright.y, 287 - 2000 * 1000 / kTwipsPerMetre, 1e-9);
    const PointD turned = BannerToPage(1000, 2000, kTwipsPerMetre, 287, true);
    EXPECT_NEAR(turned.x, 2000 * 1000 / kTwipsPerMetre, 1e-9);
    EXPECT_NEAR(turned.y, 1000 * 1000 / kTwipsPerMetre, 1e-9);
}

struct PickCase {
    const char* what;
    double x, y;
    double distance;
};

TEST(PlotWindowOutlines, PickDistanceToTheNearestEdgeOrCorner) {
    // Page 200 x 287 mm; plot space from (10, 20) to (110, 120) mm of the
    // banner: on the page x 10..110, y 167..267.
    const auto space = SpaceMm(10, 20, 110, 120);
    const PickCase cases[] = {
        {"inside, nearest the left edge", 15, 200, 5},
        {"inside, nearest the top edge", 60, 262, 5},
        {"above, within its width", 60, 277, 10},
        {"below, within its width", 60, 160, 7},
        {"right, within its height", 130, 200, 20},
        {"left, within its height", 4, 200, 6},
        {"beyond a corner", 113, 271, 5},
        {"on a corner, within the tolerance", 111, 268, std::sqrt(2.0)},
    };
    for (const PickCase& c : cases)
        EXPECT_NEAR(PlotWindowPickDistance(c.x, c.y, space, kTwipsPerMetre, 287, false, 5), c.distance, 1e-6)
            << c.what;
}

TEST(PlotWindowOutlines, NearestWindowAndNoWindowWithoutPlotSpaces) {
    const std::vector<std::array<double, 4>> spaces = {SpaceMm(10, 20, 100, 120), SpaceMm(110, 20, 200, 120)};
    EXPECT_EQ(FindNearestPlotWindow(150, 200, spaces, kTwipsPerMetre, 287, false, 5), 1);
    EXPECT_EQ(FindNearestPlotWindow(20, 200, spaces, kTwipsPerMetre, 287, false, 5), 0);
    // Half way between: the earlier window keeps it.
    EXPECT_EQ(FindNearestPlotWindow(105, 200, spaces, kTwipsPerMetre, 287, false, 5), 0);
    EXPECT_EQ(FindNearestPlotWindow(105, 200, {}, kTwipsPerMetre, 287, false, 5), -1);
    // Exactly half way, with a thousand twips a unit so that every number is
    // whole: 5 from the first space's right edge (100) and 5 from the
    // second's left edge (110); the earlier window keeps it.
    const std::vector<std::array<double, 4>> whole = {{10, 20, 100, 120}, {110, 20, 200, 120}};
    EXPECT_EQ(FindNearestPlotWindow(105, 200, whole, 1000, 287, false, 1), 0);
}

// A plot space anywhere on the page gives its own paper size: 400 x 250 mm
// from (100, 50) to (500, 300) mm; turned, 250 x 400.
TEST(PlotWindowOutlines, PaperSizeOfAPlotSpaceAwayFromThePagesCorner) {
    double w = 0, h = 0;
    PlotSpacePaperSize(SpaceMm(100, 50, 500, 300), kTwipsPerMetre, false, w, h);
    EXPECT_NEAR(w, 400, 1e-6);
    EXPECT_NEAR(h, 250, 1e-6);
    PlotSpacePaperSize(SpaceMm(100, 50, 500, 300), kTwipsPerMetre, true, w, h);
    EXPECT_NEAR(w, 250, 1e-6);
    EXPECT_NEAR(h, 400, 1e-6);
}

// The key plan starts from a clean picture and draws the node box solid,
// whatever line style the picture was left with.
TEST(PlotWindowOutlines, KeyPlanIsClearedFirstAndItsNodeBoxIsSolid) {
    RecordingCanvas pic;
    pic.setDrawStyle(2);
    PlanExtents nodes;
    nodes.add(1050, 2010);
    nodes.add(1100, 2100);
    const std::vector<PlotWindowRecord> windows = {{1000, 2000, 0, 500, 0}};
    DrawPlotWindowOutlines(pic, nodes, {SpaceMm(0, 0, 400, 250)}, windows, kTwipsPerMetre, false);
    ASSERT_FALSE(pic.primitives().empty());
    EXPECT_EQ(pic.primitives().front().kind, Primitive::Clear);
    int red = 0;
    for (const Primitive& p : pic.primitives())
        if (p.kind == Primitive::Line && p.pen.colour == 0x0000FFu) {
            ++red;
            EXPECT_EQ(p.pen.style, 0);
        }
    EXPECT_EQ(red, 4);
}

}  // namespace
}  // namespace fluvanta::test
