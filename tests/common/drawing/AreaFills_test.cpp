#include "common/drawing/AreaFills.h"

#include <algorithm>
#include <cmath>

#include "DrawingTestSupport.h"
#include "common/printing/PrinterDrawing.h"

namespace fluvanta {
namespace {

using test::Device;
using test::DrawingTest;

struct Poly {
    std::vector<double> xs, ys;
    int last() const { return int(xs.size()) - 1; }
};

std::vector<PointD> clip(const Poly& p, double minX, double minY, double maxX, double maxY) {
    std::vector<double> ox, oy;
    ClipPolygonToRectangle(p.xs, p.ys, 0, p.last(), ox, oy, minX, minY, maxX, maxY);
    std::vector<PointD> out;
    for (std::size_t i = 0; i < ox.size(); ++i) out.push_back({ox[i], oy[i]});
    return out;
}

std::vector<PointD> sorted(std::vector<PointD> v) {
    std::sort(v.begin(), v.end(), [](PointD a, PointD b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return v;
}

TEST(ClipPolygonToRectangle, KeepsInsideDropsOutsideCutsAcross) {
    const Poly inside{{1, 2, 2, 1}, {1, 1, 2, 2}};
    EXPECT_EQ(clip(inside, 0, 0, 10, 10), (std::vector<PointD>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));

    const Poly outside{{20, 30, 30}, {20, 20, 30}};
    EXPECT_TRUE(clip(outside, 0, 0, 10, 10).empty());

    const Poly square{{-1, 1, 1, -1}, {-1, -1, 1, 1}};
    EXPECT_EQ(sorted(clip(square, 0, 0, 2, 2)), (std::vector<PointD>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

// Sides lying on a clip line: a polygon that touches the rectangle's edges
// from inside comes out whole, with its vertices in their order.
TEST(ClipPolygonToRectangle, SidesOnTheClipLinesAreKept) {
    const Poly square{{0, 10, 10, 0}, {0, 0, 10, 10}};  // 10 x 10 from the origin
    const std::vector<PointD> whole{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* what;
        double minX, minY, maxX, maxY;
        std::vector<PointD> out;
    } cases[] = {
        {"in the lower-left corner of the rectangle", 0, 0, 20, 20, whole},
        {"the rectangle its own bounds", 0, 0, 10, 10, whole},
        {"in the upper-right corner", -5, -5, 10, 10, whole},
        {"on the left edge only", 0, -5, 20, 20, whole},
        {"on the bottom edge only", -5, 0, 20, 20, whole},
        // Cut at x = 5: the right half goes, the left side stays on x = 0.
        {"cut across, the left side on the clip line", 0, 0, 5, 20, {{0, 0}, {5, 0}, {5, 10}, {0, 10}}},
        // Cut at y = 5 and x = 5 from below and the left: the corner square.
        {"cut from below and the left", 5, 5, 20, 20, {{10, 5}, {10, 10}, {5, 10}, {5, 5}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(clip(square, k.minX, k.minY, k.maxX, k.maxY), k.out);
    }
}

TEST(ClipPolygonToRectangle, KeepsEveryPointOfAClipThatOutgrowsThePolygon) {
    // A diamond over a smaller square: an octagon, twice the points of the
    // diamond. A clip array of fixed size (2 * 3 + 1 points) lost the eighth.
    const Poly diamond{{1.5, 0, -1.5, 0}, {0, 1.5, 0, -1.5}};
    const auto octagon = clip(diamond, -1, -1, 1, 1);
    ASSERT_EQ(octagon.size(), 8u);
    for (const auto& p : octagon) {
        EXPECT_NEAR(std::max(std::fabs(p.x), std::fabs(p.y)), 1.0, 1e-12);
        EXPECT_NEAR(std::fabs(p.x) + std::fabs(p.y), 1.5, 1e-12);
    }
}

// A picture of 1024 pixels showing 0..128 both ways, y up: 8 pixels a unit.
struct Picture : DrawingTest {
    RecordingCanvas box{Device(1024, 1024)};
    Picture() { box.Scale(0, 128, 128, 0); }
    const Poly square{{8, 16, 16, 8}, {8, 8, 16, 16}};
};

TEST_F(Picture, FillPolygonFillsThroughARegionThenDrawsTheOutline) {
    box.setBkMode(2);
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 128, 128);
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 7u);  // clip, fill, clip back, four sides
    EXPECT_EQ(p[0].kind, Primitive::SetClip);
    EXPECT_EQ(p[1].kind, Primitive::Polygon);
    EXPECT_EQ(p[1].device, (std::vector<PointD>{{64, 960}, {128, 960}, {128, 896}, {64, 896}}));
    EXPECT_EQ(p[1].brush, Brush::solid(RGB(255, 0, 0)));
    EXPECT_EQ(p[2].kind, Primitive::ClearClip);
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(p[i].kind, Primitive::Line);
        EXPECT_EQ(p[i].pen.colour, RGB(0, 0, 255));
    }
    EXPECT_EQ(p[6].world, (std::vector<PointD>{{8, 16}, {8, 8}}));  // back to the start
    EXPECT_EQ(box.bkMode(), 2);
    EXPECT_FALSE(box.clip().has_value());
}

// A box drawn from the origin of its own clip area (as a banner's boxes are)
// is filled and outlined whole.
TEST_F(Picture, FillPolygonOnTheClipEdgesFillsTheWholePolygon) {
    const Poly box16{{0, 16, 16, 0}, {0, 0, 16, 16}};
    FillPolygon(&box, box16.xs, box16.ys, 0, box16.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 128, 128);
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    // 8 pixels a unit, y from the bottom of the 1024 pixels.
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{0, 1024}, {128, 1024}, {128, 896}, {0, 896}}));
    const auto sides = only(box.primitives(), Primitive::Line);
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_EQ(sides[0].world, (std::vector<PointD>{{0, 0}, {16, 0}}));
    EXPECT_EQ(sides[1].world, (std::vector<PointD>{{16, 0}, {16, 16}}));
    EXPECT_EQ(sides[2].world, (std::vector<PointD>{{16, 16}, {0, 16}}));
    EXPECT_EQ(sides[3].world, (std::vector<PointD>{{0, 16}, {0, 0}}));
}

// A picture whose y runs down (0..128 from the top): no flip.
TEST_F(DrawingTest, FillsOnAPictureWithYDown) {
    RecordingCanvas box{Device(1024, 1024)};
    box.Scale(0, 0, 128, 128);
    const Poly square{{8, 16, 16, 8}, {8, 8, 16, 16}};
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, RGB(255, 0, 0), true, 0, 0, 128, 128);
    FillArea(&box, 0, 0, square.xs, square.ys, 0, square.last(), RGB(255, 0, 0), RGB(255, 0, 0));
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    const std::vector<PointD> device{{64, 64}, {128, 64}, {128, 128}, {64, 128}};  // 8 pixels a unit
    EXPECT_EQ(fills[0].device, device);
    EXPECT_EQ(fills[1].device, device);
}

// A picture one unit across and one down (y down): a unit is 1024 pixels,
// so the square from 0.25 to 0.5 fills pixels 256 to 512 on both axes.
TEST_F(DrawingTest, FillsOnAPictureScaledToOneUnit) {
    RecordingCanvas box{Device(1024, 1024)};
    box.Scale(0, 0, 1, 1);
    const Poly square{{0.25, 0.5, 0.5, 0.25}, {0.25, 0.25, 0.5, 0.5}};
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, RGB(255, 0, 0), true, 0, 0, 1, 1);
    FillArea(&box, 0, 0, square.xs, square.ys, 0, square.last(), RGB(255, 0, 0), RGB(255, 0, 0));
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    const std::vector<PointD> device{{256, 256}, {512, 256}, {512, 512}, {256, 512}};
    EXPECT_EQ(fills[0].device, device);
    EXPECT_EQ(fills[1].device, device);
}

// A polygon of a single point is still drawn: its region of one point and
// the outline from the point back to itself.
TEST_F(DrawingTest, APolygonOfOnePointIsStillDrawn) {
    RecordingCanvas box{Device(1024, 1024)};
    box.Scale(0, 0, 128, 128);
    const Poly dot{{8}, {16}};
    FillPolygon(&box, dot.xs, dot.ys, 0, 0, RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 128, 128);
    FillArea(&box, 0, 0, dot.xs, dot.ys, 0, 0, RGB(0, 0, 255), RGB(255, 0, 0));
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{64, 128}}));  // 8 pixels a unit
    EXPECT_EQ(fills[1].device, (std::vector<PointD>{{64, 128}}));
    const auto sides = only(box.primitives(), Primitive::Line);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0].world, (std::vector<PointD>{{8, 16}, {8, 16}}));
    EXPECT_EQ(sides[1].world, (std::vector<PointD>{{8, 16}, {8, 16}}));
}

// A picture whose user units are its own pixels (1024 units across 1024
// pixels, y down): one unit a pixel, so the device points are the points.
TEST_F(DrawingTest, FillAreaOnAPictureScaledInPixels) {
    RecordingCanvas box{Device(1024, 1024)};
    box.Scale(0, 0, 1024, 1024);
    const Poly tri{{8, 16, 16}, {8, 8, 16}};
    FillArea(&box, 0, 0, tri.xs, tri.ys, 0, 2, RGB(0, 255, 0), RGB(0, 255, 0));
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{8, 8}, {16, 8}, {16, 16}}));
}

TEST_F(Picture, BrushByHatchStyle) {
    const struct {
        int hatch;
        Brush brush;
    } cases[] = {
        {-1, Brush::solid(RGB(255, 0, 0))},
        {0, Brush::hatched(0, RGB(255, 0, 0))},  // horizontal lines, not solid
        {4, Brush::hatched(4, RGB(255, 0, 0))},
        {5, Brush::hatched(5, RGB(255, 0, 0))},
    };
    for (const auto& k : cases) {
        box.clearRecord();
        FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, RGB(255, 0, 0), true, 0, 0, 128, 128, k.hatch,
                    true);
        const auto fills = only(box.primitives(), Primitive::Polygon);
        ASSERT_EQ(fills.size(), 1u) << k.hatch;
        EXPECT_EQ(fills[0].brush, k.brush) << k.hatch;
    }
}

TEST_F(Picture, HatchesOnATransparentBackgroundAndResolvesSystemColours) {
    box.setBkMode(2);
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, SystemColour(COLOR_BTNFACE), true, 0, 0, 128, 128,
                4, true);
    const auto fills = only(box.primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush, Brush::hatched(4, GetSysColor(COLOR_BTNFACE)));
    EXPECT_FALSE(fills[0].opaque);
    EXPECT_TRUE(only(box.primitives(), Primitive::Line).empty());  // no outline
    EXPECT_EQ(box.bkMode(), 2);
}

TEST_F(Picture, FillPolygonDrawsNothingWhenAskedOrEmpty) {
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, 0, true, 0, 0, 128, 128, -1, false, true);
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, 0, false, 0, 0, 128, 128, -1, true);
    FillPolygon(&box, square.xs, square.ys, 2, 1, 0, 0, true, 0, 0, 128, 128);
    FillPolygon(&box, square.xs, square.ys, 0, square.last(), 0, 0, true, 50, 50, 60, 60);  // clipped away
    EXPECT_TRUE(box.primitives().empty());
}

TEST_F(Picture, FillAreaDrawsTheOutlineFirstOnlyInAnotherColour) {
    const Poly tri{{8, 16, 16}, {8, 8, 16}};
    FillArea(&box, 0, 0, tri.xs, tri.ys, 0, 2, RGB(0, 0, 0), RGB(0, 255, 0));
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, Primitive::Line);
    EXPECT_EQ(p[2].world, (std::vector<PointD>{{16, 16}, {8, 8}}));
    EXPECT_EQ(p[3].kind, Primitive::Polygon);
    EXPECT_EQ(p[3].rule, FillRule::Winding);
    EXPECT_EQ(p[3].device, (std::vector<PointD>{{64, 960}, {128, 960}, {128, 896}}));

    box.clearRecord();
    FillArea(&box, 8, 8, tri.xs, tri.ys, 0, 2, RGB(0, 255, 0), RGB(0, 255, 0));  // relative to (8, 8)
    ASSERT_EQ(box.primitives().size(), 1u);
    EXPECT_EQ(box.primitives()[0].device, (std::vector<PointD>{{0, 1024}, {64, 1024}, {64, 960}}));

    box.clearRecord();
    FillArea(&box, 8, 8, tri.xs, tri.ys, 0, 2, RGB(0, 0, 0), RGB(0, 255, 0));  // the outline relative too
    const auto sides = only(box.primitives(), Primitive::Line);
    ASSERT_EQ(sides.size(), 3u);
    EXPECT_EQ(sides[0].world, (std::vector<PointD>{{0, 0}, {8, 0}}));
    EXPECT_EQ(sides[2].world, (std::vector<PointD>{{8, 8}, {0, 0}}));
}

TEST_F(Picture, FillAreaAsksTheHandlerAboutAnError) {
    std::vector<std::string> asked;
    gDrawingErrorHandler = [&](const RuntimeError& e, std::string_view context) {
        asked.push_back(std::string(context) + " " + std::to_string(e.number()));
        return 1;  // go on
    };
    const Poly tri{{8, 16, 16}, {8, 8, 16}};
    FillArea(&box, 0, 0, tri.xs, tri.ys, 0, 3, RGB(0, 255, 0), RGB(0, 255, 0));  // one point too many
    EXPECT_EQ(asked, (std::vector<std::string>{"Filling an Area 9"}));
    ASSERT_EQ(box.primitives().size(), 1u);
    EXPECT_EQ(box.primitives()[0].device.size(), 3u);
}

// Plan printing: points in printer twips, 2.5 twips a pixel.
struct PlanPage : DrawingTest {
    void SetUp() override {
        DrawingTest::SetUp();
        gPrintingPlan = true;
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    }
    const Poly square{{240, 480, 480, 240}, {240, 240, 480, 480}};
};

TEST_F(PlanPage, FillsInDevicePixelsAndOutlinesWithAPrinterPen) {
    FillPolygon(nullptr, square.xs, square.ys, 0, square.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 1e4,
                1e4);
    const auto& p = page().primitives();
    const auto fills = only(p, Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{96, 96}, {192, 96}, {192, 192}, {96, 192}}));
    const auto lines = only(p, Primitive::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].device, (std::vector<PointD>{{96, 96}, {192, 96}}));
    EXPECT_EQ(lines[0].pen, (Pen{0, 1, RGB(0, 0, 255)}));
    EXPECT_FALSE(page().selectPen(std::nullopt).has_value());  // the page's pen is back
}

TEST_F(PlanPage, AFailureLeavesNoPenNoClipAndNoJob) {
    gPrinterTwipsPerPixelX = 0;  // page metrics never read
    FillPolygon(nullptr, square.xs, square.ys, 0, square.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 1e4,
                1e4);
    EXPECT_TRUE(page().primitives().empty());
    EXPECT_FALSE(CurrentPrinter().jobOpen());
    EXPECT_FALSE(page().clip().has_value());
    EXPECT_FALSE(page().selectPen(std::nullopt).has_value());
}

// The printer outside plan printing: points in the page's own scale, here
// 100 units across a page of 16000 twips at 2.5 twips a pixel: 64 pixels a
// unit.
TEST_F(DrawingTest, FillPolygonOnThePrinterPageInItsOwnScale) {
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.5f;
    gPageWidth = gPageHeight = 16000;
    page().Scale(0, 0, 100, 100);
    const Poly square{{10, 20, 20, 10}, {10, 10, 30, 30}};
    FillPolygon(nullptr, square.xs, square.ys, 0, square.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0, 100,
                100);
    const auto fills = only(page().primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{640, 640}, {1280, 640}, {1280, 1920}, {640, 1920}}));
    EXPECT_EQ(only(page().primitives(), Primitive::Line).size(), 4u);

    // Without the page's size no fill can be placed; the outline still is.
    for (const bool widthUnknown : {true, false}) {
        page().clearRecord();
        gPageWidth = widthUnknown ? 0 : 16000;
        gPageHeight = widthUnknown ? 16000 : 0;
        FillPolygon(nullptr, square.xs, square.ys, 0, square.last(), RGB(0, 0, 255), RGB(255, 0, 0), true, 0, 0,
                    100, 100);
        EXPECT_TRUE(only(page().primitives(), Primitive::Polygon).empty()) << widthUnknown;
        EXPECT_EQ(only(page().primitives(), Primitive::Line).size(), 4u) << widthUnknown;
    }
}

TEST_F(DrawingTest, FillAreaOnThePrinterUsesItsPixelSize) {
    // The PDF printer: 600 dpi, 2.4 twips a pixel.
    const Poly tri{{240, 480, 480}, {480, 480, 720}};
    FillArea(nullptr, 0, 0, tri.xs, tri.ys, 0, 2, 0, 0);
    const auto fills = only(page().primitives(), Primitive::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].device, (std::vector<PointD>{{100, 200}, {200, 200}, {200, 300}}));
}

}  // namespace
}  // namespace fluvanta
