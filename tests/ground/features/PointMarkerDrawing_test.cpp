#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/drawing/PointMarkers.h"
#include "common/printing/PrintingState.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/features/PointStyles.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Markers : testing::Test {
    RecordingCanvas canvas;
    const double e = 412000, n = 305000;
    std::vector<double> X{0, e + 10, e + 50, e + 500}, Y{0, n + 10, n + 40, n + 10}, Z{0, 10, 11, 12};
    void SetUp() override {
        ResetPointStyles();
        gFeatureDrawRotation = 0;
        canvas.Scale(e, n + 100, e + 100, n);
    }
    PointDrawing request(std::int32_t count) {
        return PointDrawing{&canvas, 0, 0, X, Y, Z, count, e, n, e + 100, n + 100, e, n};
    }
    // The world points the markers were drawn about.
    std::vector<PointD> drawnNear(double x, double y, double within) const {
        std::vector<PointD> out;
        for (const Primitive& p : canvas.primitives())
            for (const PointD& w : p.world)
                if (std::hypot(w.x - x, w.y - y) <= within) out.push_back(w);
        return out;
    }
};

}  // namespace

TEST_F(Markers, PointsInViewGetAMarkerInTheModelsColour) {
    gPointStyles[2].colour = 0x0000C0;
    canvas.setDrawWidth(3);
    canvas.setDrawStyle(2);
    FeatureDrawing().DrawPoints(request(3));
    EXPECT_FALSE(drawnNear(e + 10, n + 10, 1).empty());
    EXPECT_FALSE(drawnNear(e + 50, n + 40, 1).empty());
    EXPECT_TRUE(drawnNear(e + 500, n + 10, 50).empty());  // beyond the view
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Line) { EXPECT_EQ(p.pen.colour, 0x0000C0); }
    // The picture's pen comes back as it was.
    EXPECT_EQ(canvas.DrawWidth(), 3);
    EXPECT_EQ(canvas.DrawStyle(), 2);
}

TEST_F(Markers, TheModelsLastPointIsDrawn) {
    // Two points, the second the last of the model's lists, both in view.
    X.pop_back();
    Y.pop_back();
    Z.pop_back();
    FeatureDrawing().DrawPoints(request(2));
    EXPECT_FALSE(drawnNear(e + 10, n + 10, 1).empty());
    EXPECT_FALSE(drawnNear(e + 50, n + 40, 1).empty());
}

TEST_F(Markers, NoPointsDrawNothing) {
    canvas.setDrawWidth(2);
    FeatureDrawing().DrawPoints(request(0));
    EXPECT_TRUE(canvas.primitives().empty());
    EXPECT_EQ(canvas.DrawWidth(), 2);
}

TEST_F(Markers, ARotatedPlotTurnsThePoints) {
    gFeatureDrawRotation = std::numbers::pi;
    PointDrawing r = request(2);
    r.rotateX = e + 50;
    r.rotateY = n + 50;
    FeatureDrawing().DrawPoints(r);
    gFeatureDrawRotation = 0;
    // Half a turn about the middle: (e + 10, n + 10) -> (e + 90, n + 90).
    EXPECT_FALSE(drawnNear(e + 90, n + 90, 1).empty());
    EXPECT_TRUE(drawnNear(e + 10, n + 10, 1).empty());
}

// A point on the picture's right edge and one a pixel lower on its left edge
// both get their marker (the pixels already marked are kept row by row).
TEST_F(Markers, PointsOnTheEdgesOfThePicture) {
    X = {0, e + 100, e};
    Y = {0, n + 50, n + 49.9};
    Z = {0, 10, 10};
    FeatureDrawing().DrawPoints(request(2));
    EXPECT_FALSE(drawnNear(e + 100, n + 50, 0.5).empty());
    EXPECT_FALSE(drawnNear(e, n + 49.9, 0.5).empty());
}

// A model drawn with an offset: each point is drawn that much back towards
// the origin, and it is that position that must lie in the view.
TEST_F(Markers, PointsOfAModelWithAnOffset) {
    X = {0, e + 110, e + 150, e + 60};
    Y = {0, n + 210, n + 240, n + 60};
    PointDrawing r = request(3);
    r.offsetX = 100;
    r.offsetY = 200;
    FeatureDrawing().DrawPoints(r);
    EXPECT_FALSE(drawnNear(e + 10, n + 10, 1).empty());
    EXPECT_FALSE(drawnNear(e + 50, n + 40, 1).empty());
    EXPECT_TRUE(drawnNear(e + 110, n + 210, 50).empty());
    // (e + 60, n + 60) less the offset is south-west of the view.
    EXPECT_TRUE(drawnNear(e + 60, n + 60, 20).empty());
}

// A model's points are drawn in style 2 (an upright cross here, in the
// model's colour) and never in another style's shape or colour; a model of
// a single point gets its marker too.
TEST_F(Markers, PointsTakeTheModelStyleAndAOnePointModelIsDrawn) {
    gPointStyles[2] = PointStyle{0.1f, 0x0000C0, mkCross};
    gPointStyles[3] = PointStyle{0.1f, 0x00C000, mkCircle};
    FeatureDrawing().DrawPoints(request(1));
    ASSERT_FALSE(canvas.primitives().empty());
    for (const Primitive& p : canvas.primitives()) {
        EXPECT_EQ(p.kind, Primitive::Line);
        EXPECT_EQ(p.pen.colour, 0x0000C0u);
    }
    EXPECT_FALSE(drawnNear(e + 10, n + 10, 1).empty());
    EXPECT_TRUE(drawnNear(e + 50, n + 40, 5).empty());  // point 2 is not the model's
}

// A marker whose colour is the picture's own background is drawn in its
// complement, so that it can be seen: white on white becomes black.
TEST_F(Markers, AMarkerOfTheBackgroundsColourIsDrawnInItsComplement) {
    canvas.setBackColor(0xFFFFFF);
    canvas.clearRecord();
    gPointStyles[2] = PointStyle{0.1f, 0xF0F0F0, mkCross};
    FeatureDrawing().DrawPoints(request(2));
    ASSERT_FALSE(canvas.primitives().empty());
    for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, 0x0F0F0Fu);
}

// Two points a few pixels apart in one column of the picture (10 pixels a
// unit here) each get their marker: only a second point on the very pixel of
// another is passed over.
TEST_F(Markers, PointsInOneColumnEachGetAMarker) {
    X = {0, e + 50, e + 50, e + 50.01};
    Y = {0, n + 60, n + 30, n + 60.01};
    Z = {0, 10, 10, 10};
    gPointStyles[2] = PointStyle{0.1f, 0x0000C0, mkCross};
    FeatureDrawing().DrawPoints(request(1));
    const std::size_t one = canvas.primitives().size();
    ASSERT_GT(one, 0u);
    canvas.clearRecord();
    FeatureDrawing().DrawPoints(request(3));
    EXPECT_EQ(canvas.primitives().size(), 2 * one);  // the third shares the first's pixel
    EXPECT_FALSE(drawnNear(e + 50, n + 60, 1).empty());
    EXPECT_FALSE(drawnNear(e + 50, n + 30, 1).empty());
}

namespace {

struct PixelPoint {
    double col, row;  // the pixel the point falls on (col, row from the top left)
    bool drawn;       // the point's marker is drawn
};

// Draws the points on a picture of one plan unit to a pixel and checks the
// drawing is the markers of exactly the points marked drawn, in their order.
// The model's points may lie at an offset from the picture's coordinates.
void ExpectMarkersOf(int width, int height, const std::vector<PixelPoint>& points, double offsetX = 0,
                     double offsetY = 0) {
    ResetPointStyles();
    gFeatureDrawRotation = 0;
    gPointStyles[2] = PointStyle{0.1f, 0x0000C0, mkCross};
    DeviceInfo device;
    device.pixelWidth = width;
    device.pixelHeight = height;
    const double e = 412000, n = 305000;
    // Easting e + 64.3 falls on pixel column 64 (centres at whole units,
    // halves never met), northing n + height - 63.3 on pixel row 63.
    auto picture = [&] {
        auto c = std::make_unique<RecordingCanvas>(device);
        c->Scale(e, n + height, e + width, n);
        return c;
    };
    std::vector<double> X{0}, Y{0}, Z{0};
    for (const PixelPoint& p : points) {
        X.push_back(offsetX + e + p.col);
        Y.push_back(offsetY + n + height - p.row);
        Z.push_back(10);
    }
    auto drawn = picture();
    const auto count = static_cast<std::int32_t>(X.size() - 1);
    FeatureDrawing().DrawPoints(
        PointDrawing{drawn.get(), offsetX, offsetY, X, Y, Z, count, e - 10, n - 10, e + width + 10, n + height + 10, e, n});
    auto expected = picture();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].drawn)
            DrawPointMarker(expected.get(), mkCross, gPointStyleSizes[2], 0.1f, 0x0000C0, X[i + 1] - offsetX,
                            Y[i + 1] - offsetY);
    const auto& a = drawn->primitives();
    const auto& b = expected->primitives();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a[k].kind, b[k].kind);
        EXPECT_EQ(a[k].device, b[k].device);
        EXPECT_EQ(a[k].pen.colour, b[k].pen.colour);
        EXPECT_EQ(a[k].pen.width, b[k].pen.width);
    }
    ResetPointStyles();
}

}  // namespace

// Each pixel of the picture takes the marker of the first point on it; a
// point in view but off the picture is never passed over. On a small picture
// (200 x 150 pixels, 64-bit words of its bitmap met at columns 63 and 64 of
// the first rows) ...
TEST(MarkersOnAPicture, EachPixelTakesTheMarkerOfItsFirstPointOnly) {
    ExpectMarkersOf(200, 150, {
        {10, 10, true},   {10.2, 9.8, false},  // the same pixel again
        {63, 0, true},    {64, 0, true},     {63.4, 0.3, false}, {0, 1, true},  {199, 0, true}, {199, 1, true},
        {63, 63, true},   {64, 63, true},    {63, 64, true},   {64, 64, true},  {64.2, 63.9, false},
        {199, 149, true}, {199.4, 148.6, false},                 // the last pixel
        {0, 0, true},     {0.4, -0.4, false},                    // the first
        {-3, 20, true},   {-3, 20, true},                        // in view, off the picture: drawn each time
        {20, 152, true},  {20, 152, true},   {200.2, 5, true}, {200.2, 5, true},
        {10, 10, false},  {0, 149, true},
    });
}

// A model drawn at an offset from the picture's coordinates: its points
// fall on the pixels of their offset places.
TEST(MarkersOnAPicture, AModelAtAnOffsetTakesThePixelsOfItsOffsetPlaces) {
    const std::vector<PixelPoint> points = {
        {10, 10, true}, {10.2, 9.8, false}, {150, 120, true}, {150.3, 119.8, false}, {10, 120, true}, {-3, 20, true},
        {-3, 20, true},
    };
    ExpectMarkersOf(200, 150, points, 1000, 2000);
    ExpectMarkersOf(200, 150, points, -250.5, -4000);
}

// ... and on a large one (40000 x 30000 pixels, a bitmap of 150 MB), with
// enough distinct pixels to outgrow the first table of the pixels drawn on.
TEST(MarkersOnAPicture, OnALargePictureEachPixelTakesTheMarkerOfItsFirstPointOnly) {
    std::vector<PixelPoint> points = {
        {10, 10, true},       {10.2, 9.8, false},
        {39999, 29999, true}, {39999.4, 29998.6, false},  // the last pixel
        {0, 0, true},         {0.4, -0.4, false},
        {-3, 20, true},       {-3, 20, true},             // off the picture
        {20, 30002, true},    {20, 30002, true},
        {39999, 0, true},     {0, 29999, true},          {39998, 0, true},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i <= 3000; ++i) points.push_back({i * 13.0 + 0.2, i * 9.0 + 0.1, pass == 0});
    points.push_back({10, 10, false});
    ExpectMarkersOf(40000, 30000, points);
}

// While a plan page is printed (no picture) each point in view gets its
// marker on the printer's page at its plot place in device pixels: at 1:1000
// on a 600 dpi printer (2.4 twips a pixel), a point 10 m east of and 90 m
// south of the page origin stands at (10 x 56.693 / 2.4, 90 x 56.693 / 2.4)
// = (236.2, 2126.0), rounded to (236, 2126); style 2's cross of 0.7 mm is
// 0.7 x 56.693 / 2.4 = 16.5, so 17 pixels, half of it 8 (whole division).
TEST(MarkersOnThePrinter, EachPointInViewIsACrossAtItsPlotPlace) {
    ResetPointStyles();
    ResetPrinters();
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    gFeatureDrawRotation = 0;
    gPointStyles[2] = PointStyle{0.1f, 0x0000C0, mkCross};
    const double e = 412000, n = 305000;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
    gDrawOriginX = e;
    gDrawOriginY = n + 100;
    gDrawScale = kTwipsPerMetre / 1000;
    std::vector<double> X{0, e + 10, e + 500}, Y{0, n + 10, n + 10}, Z{0, 10, 10};
    FeatureDrawing().DrawPoints(PointDrawing{nullptr, 0, 0, X, Y, Z, 2, e, n, e + 100, n + 100, e, n});
    std::vector<PointD> ends;
    for (const Primitive& p : static_cast<RecordingCanvas&>(CurrentPrinter().page()).primitives())
        for (const PointD& d : p.device) ends.push_back(d);
    for (const PointD& end : {PointD{228, 2126}, PointD{244, 2126}, PointD{236, 2118}, PointD{236, 2134}})
        EXPECT_NE(std::find(ends.begin(), ends.end(), end), ends.end()) << end.x << ", " << end.y;
    // The point beyond the view (490 m east: pixel 11575) draws nothing.
    for (const PointD& d : ends) EXPECT_LT(d.x, 1000);
    ResetPrinters();
    ResetPrintingState();
    ResetPointStyles();
}
