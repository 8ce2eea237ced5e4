#include "ground/models/TriangleDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/printing/PrintingState.h"
#include "ground/models/TriangleLocator.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PlotTransforms.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "common/drawing/DrawingTestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using fluvanta::test::Device;

namespace {

// Two triangles sharing the edge 2-3 of a 100 x 100 square.
struct Square {
    std::vector<double> X{0, 0, 100, 0, 100}, Y{0, 0, 0, 100, 100};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 4, 3}};
    TriTable adj{{0, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    FlagTable flags{0, -1, -1}, layers{0, 1, 2};
    std::array<std::int32_t, 256> fill{};
    std::array<std::int16_t, 256> hatch{};
    Square() {
        hatch.fill(-1);
        fill[1] = 0x0000FF;
        fill[2] = 0x00FF00;
        hatch[2] = 4;
    }
    SurfaceStyles styles() const { return {fill, hatch}; }
};

// The corners of every filled polygon drawn, each polygon's corners in
// order of x then y (the clipping to the view may start a polygon at another
// corner).
std::vector<std::vector<PointD>> FilledPolygons(const RecordingCanvas& c) {
    std::vector<std::vector<PointD>> out;
    for (const auto& p : c.primitives())
        if (p.kind == Primitive::Polygon) {
            std::vector<PointD> corners = p.world;
            std::sort(corners.begin(), corners.end(),
                      [](const PointD& a, const PointD& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
            out.push_back(corners);
        }
    return out;
}

int Count(const RecordingCanvas& c, Primitive::Kind kind) {
    int n = 0;
    for (const auto& p : c.primitives()) n += p.kind == kind;
    return n;
}

}  // namespace

TEST(TriangleDrawing, CornersOfOneTriangle) {
    SplitArray<TriSlots> tri;
    SplitArray<double> X, Y;
    tri[1] = {1, 2, 3};
    X[1] = 1, X[2] = 2, X[3] = 3;
    Y[1] = 4, Y[2] = 5, Y[3] = 6;
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1, x3 = -1, y3 = -1;
    GetTriangleCoordinates(tri, X, Y, 0, x1, y1, x2, y2, x3, y3);
    GetTriangleCoordinates(tri, X, Y, 100, x1, y1, x2, y2, x3, y3);
    EXPECT_EQ(x1, -1);  // untouched
    GetTriangleCoordinates(tri, X, Y, 1, x1, y1, x2, y2, x3, y3);
    EXPECT_EQ(x3, 3);
    EXPECT_EQ(y2, 5);
}

TEST(TriangleDrawing, WhatTheShowFlagsDraw) {
    Square sq;
    RecordingCanvas canvas;
    canvas.Scale(-10, 110, 110, -10);
    auto draw = [&](bool surfaces, bool triangles, std::int32_t last = 2) {
        canvas.clearRecord();
        DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, 1, last, sq.X, sq.Y, 0x123456, sq.styles(), surfaces,
                      triangles, 0, 0);
    };
    draw(true, true, 0);
    EXPECT_TRUE(canvas.primitives().empty());  // last = 0: nothing at all
    draw(false, true);
    EXPECT_EQ(Count(canvas, Primitive::Polygon), 0);
    EXPECT_GT(canvas.primitives().size(), 0u);
    for (const auto& p : canvas.primitives())
        if (p.kind == Primitive::Polyline || p.kind == Primitive::Line) { EXPECT_EQ(p.pen.style, 1); }  // dashed
    draw(true, false);
    EXPECT_GT(canvas.primitives().size(), 0u);
    for (const auto& p : canvas.primitives()) EXPECT_NE(p.kind, Primitive::Polyline);
    sq.flags = {0, 0, 0};
    draw(true, true);
    EXPECT_TRUE(canvas.primitives().empty());
    // The picture's pen is put back.
    canvas.setDrawStyle(0);
    canvas.setDrawWidth(3);
    sq.flags = {0, -1, -1};
    draw(true, true);
    EXPECT_EQ(canvas.DrawStyle(), 0);
    EXPECT_EQ(canvas.DrawWidth(), 3);
}

TEST(TriangleDrawing, OutOfViewAndUnderAPixel) {
    Square sq;
    RecordingCanvas canvas;
    canvas.Scale(500, 700, 700, 500);  // the square lies wholly outside
    DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, 1, 2, sq.X, sq.Y, 0, sq.styles(), true, true, 0, 0);
    EXPECT_TRUE(canvas.primitives().empty());
    // The whole square within one pixel: one image, no polygons.
    canvas.Scale(-500500, 500500, 499500, -499500);
    TriangleLocator locator;
    locator.build(sq.X, sq.Y, 4, sq.tri, 2);
    DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, 1, 2, sq.X, sq.Y, 0, sq.styles(), true, false, 0, 0, &locator);
    EXPECT_EQ(Count(canvas, Primitive::Polygon), 0);
    EXPECT_EQ(Count(canvas, Primitive::Image), 1);
}

TEST(TriangleDrawing, SnapshotDrawsSharedEdgesOnce) {
    Square sq;
    RecordingCanvas canvas;
    canvas.Scale(-10, 110, 110, -10);
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 5);
    // Triangle 1's edges 1-2, 2-3, 3-1, then triangle 2's 2-4 and 4-3; its
    // edge 3-2 is triangle 1's, drawn already.
    std::vector<std::vector<PointD>> lines;
    for (const auto& p : canvas.primitives())
        if (p.kind == Primitive::Line) lines.push_back(p.world);
    EXPECT_EQ(lines, (std::vector<std::vector<PointD>>{{{0, 0}, {100, 0}},
                                                       {{100, 0}, {0, 100}},
                                                       {{0, 100}, {0, 0}},
                                                       {{100, 0}, {100, 100}},
                                                       {{100, 100}, {0, 100}}}));
    // A triangle with flag 0 draws nothing of its own; its flagged neighbour
    // draws the shared edge.
    canvas.clearRecord();
    sq.flags[2] = 0;
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 3);
    // With only point 1, (0, 0), in the picture, the two edges that end on it
    // are drawn and no other.
    canvas.clearRecord();
    canvas.Scale(-10, 50, 50, -10);
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    lines.clear();
    for (const auto& p : canvas.primitives())
        if (p.kind == Primitive::Line) lines.push_back(p.world);
    EXPECT_EQ(lines, (std::vector<std::vector<PointD>>{{{0, 0}, {100, 0}}, {{0, 100}, {0, 0}}}));
    canvas.Scale(-10, 110, 110, -10);
    // An edge crossing the picture with both ends outside is not drawn.
    canvas.clearRecord();
    canvas.Scale(40, 60, 60, 40);
    sq.flags[2] = -1;
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 0);
    // A count beyond the tables (triangles 1 and 2) is a bounds error for the caller.
    EXPECT_THROW(DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 3, 0xFF), RuntimeError);
    sq.adj[2][0] = 7;
    EXPECT_THROW(DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF), RuntimeError);
    // A corner numbered one past the points is passed over with both edges
    // it ends; the first triangle's three edges are drawn.
    Square bad;
    bad.tri[2] = {2, 5, 3};
    canvas.clearRecord();
    canvas.Scale(-10, 110, 110, -10);
    DrawTrianglesSnapshot(canvas, bad.X, bad.Y, bad.tri, bad.adj, bad.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 3);
}

// On the printer every corner is taken into plot units: with the origin at
// (100, 200) and 2 units a metre, east is +2 a metre and north -2 a metre, so
// (110, 210), (130, 210), (110, 230) fall at (20, -20), (60, -20), (20, -60).
TEST(TriangleDrawing, APrintedTriangleHasEveryCornerInPlotUnits) {
    ResetPrintingState();
    ResetDrawingState();
    ResetPrinters();
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 1;
    gDrawOriginX = 100;
    gDrawOriginY = 200;
    gDrawScale = 2;
    gPrintBoxX1 = 100, gPrintBoxY1 = 200, gPrintBoxX2 = 200, gPrintBoxY2 = 300;
    FillTriangle(nullptr, 110, 210, 130, 210, 110, 230, 0x000000, 0x0000FF, -1, true, true);
    const auto page = static_cast<RecordingCanvas&>(CurrentPrinter().page()).takePrimitives();
    std::vector<PointD> corners;
    for (const auto& p : page)
        if (p.kind == Primitive::Polygon) corners.insert(corners.end(), p.world.begin(), p.world.end());
    ASSERT_EQ(corners.size(), 3u);
    const double want[3][2] = {{20, -20}, {60, -20}, {20, -60}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(corners[static_cast<std::size_t>(k)].x, want[k][0]) << k;
        EXPECT_DOUBLE_EQ(corners[static_cast<std::size_t>(k)].y, want[k][1]) << k;
    }
    ResetPrintingState();
    ResetDrawingState();
    ResetPrinters();
}

// A picture scaled with y running down, or x running west, still fills a
// triangle that lies inside it, at its own corners (a filled polygon is
// recorded in the picture's pixels).
TEST(TriangleDrawing, ATriangleFillsOnAPictureScaledEitherWay) {
    struct Case {
        double left, top, right, bottom;
    } cases[] = {{0, 100, 100, 0}, {0, 0, 100, 100}, {100, 100, 0, 0}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.Scale(c.left, c.top, c.right, c.bottom);
        FillTriangle(&canvas, 10, 10, 50, 10, 10, 50, 0x000000, 0x0000FF, -1, true, true);
        std::vector<PointD> corners;
        for (const auto& p : canvas.primitives())
            if (p.kind == Primitive::Polygon) corners.insert(corners.end(), p.world.begin(), p.world.end());
        ASSERT_EQ(corners.size(), 3u) << c.top;
        const double want[3][2] = {{10, 10}, {50, 10}, {10, 50}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(corners[static_cast<std::size_t>(k)].x, canvas.toDeviceX(want[k][0]), 1e-6) << c.top << " " << k;
            EXPECT_NEAR(corners[static_cast<std::size_t>(k)].y, canvas.toDeviceY(want[k][1]), 1e-6) << c.top << " " << k;
        }
    }
}

// Triangles first..last of the tables are drawn, and a last beyond the
// vertex table is lowered to its end without an error. The square's
// triangle 2, corners (100, 0), (0, 100), (100, 100), falls at device
// (2 (x + 10), 2 (110 - y)) on a 240-pixel picture of -10..110.
TEST(TriangleDrawing, TheRangeAskedForAndALastBeyondTheTable) {
    Square sq;
    const struct {
        std::int32_t first, last;
        std::vector<std::vector<PointD>> polygons;
    } cases[] = {
        {2, 2, {{{20, 20}, {220, 20}, {220, 220}}}},
        {1, 1, {{{20, 20}, {20, 220}, {220, 220}}}},
        {1, 5, {{{20, 20}, {20, 220}, {220, 220}}, {{20, 20}, {220, 20}, {220, 220}}}},
    };
    for (const auto& k : cases) {
        ScriptedUi ui;
        UiOverride guard(ui);
        RecordingCanvas canvas(Device(240, 240));
        canvas.Scale(-10, 110, 110, -10);
        DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, k.first, k.last, sq.X, sq.Y, 0, sq.styles(), true, false,
                      0, 0);
        EXPECT_TRUE(ui.events().empty()) << k.first << ".." << k.last;  // no beep, no box
        EXPECT_EQ(FilledPolygons(canvas), k.polygons) << k.first << ".." << k.last;
    }
}

// On a rotated plot each corner is turned clockwise about the rotation
// centre: by 1 radian about (50, 50), (x, y) goes to
// (50 + dx cos 1 + dy sin 1, 50 - dx sin 1 + dy cos 1), dx = x - 50, dy = y - 50.
// Triangle 1 of the square, (0, 0), (100, 0), (0, 100), goes to
// (-19.088664, 65.058434), (34.941566, -19.088664), (65.058434, 119.088664);
// on a 3600-pixel picture of -40..140 at device (20 (x + 40), 20 (140 - y)),
// the polygon's corners in whole pixels towards 0: (418, 1498), (1498, 3181),
// (2101, 418).
TEST(TriangleDrawing, ARotatedPlotTurnsEveryCorner) {
    ResetDrawingState();
    Square sq;
    RecordingCanvas canvas(Device(3600, 3600));
    canvas.Scale(-40, 140, 140, -40);
    gFeatureDrawRotation = 1;
    DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, 1, 1, sq.X, sq.Y, 0, sq.styles(), true, false, 50, 50);
    gFeatureDrawRotation = 0;
    EXPECT_EQ(FilledPolygons(canvas), (std::vector<std::vector<PointD>>{{{418, 1498}, {1498, 3181}, {2101, 418}}}));
}

// A fault in the tables of triangle 2 (a surface outside 0..255, a corner
// that is no point of the model) is reported once under "Drawing
// Triangles"; its box has only OK, which leaves the drawing with triangle 1
// drawn. The square's five points are numbered 0..4, so 5 is one past them.
TEST(TriangleDrawing, AFaultInATriangleIsReportedAndEndsTheDrawing) {
    const struct {
        const char* name;
        std::int16_t surface;
        TriSlots corners;
    } cases[] = {
        {"surface 256", 256, {2, 4, 3}},
        {"surface -1", -1, {2, 4, 3}},
        {"first corner one past the points", 2, {5, 4, 3}},
        {"second corner one past the points", 2, {2, 5, 3}},
        {"third corner negative", 2, {2, 4, -1}},
        {"third corner one past the points", 2, {2, 4, 5}},
    };
    for (const auto& k : cases) {
        Square sq;
        sq.layers[2] = k.surface;
        sq.tri[2] = k.corners;
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbOK);
        RecordingCanvas canvas(Device(240, 240));
        canvas.Scale(-10, 110, 110, -10);
        DrawTriangles(&canvas, sq.tri, sq.flags, sq.layers, 1, 2, sq.X, sq.Y, 0, sq.styles(), true, false, 0, 0);
        std::vector<std::string> boxes;
        for (const auto& e : ui.events())
            if (e.kind == UiEvent::Kind::MessageBox)
                boxes.push_back(e.title + ": " + e.text.substr(0, e.text.find('\r')));  // the first line
        EXPECT_EQ(boxes, std::vector<std::string>{"Error in Drawing Triangles: Subscript out of range"}) << k.name;
        EXPECT_EQ(FilledPolygons(canvas), (std::vector<std::vector<PointD>>{{{20, 20}, {20, 220}, {220, 220}}}))
            << k.name;
    }
}
