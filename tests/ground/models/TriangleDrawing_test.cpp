#include "ground/models/TriangleDrawing.h"

#include <gtest/gtest.h>

#include "common/printing/PrintingState.h"
#include "ground/models/TriangleLocator.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PlotTransforms.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"

using namespace fluvanta;
using namespace fluvanta::ground;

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
    // A triangle with flag 0 draws nothing of its own; its flagged neighbour
    // draws the shared edge.
    canvas.clearRecord();
    sq.flags[2] = 0;
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 3);
    // An edge crossing the picture with both ends outside is not drawn.
    canvas.clearRecord();
    canvas.Scale(40, 60, 60, 40);
    sq.flags[2] = -1;
    DrawTrianglesSnapshot(canvas, sq.X, sq.Y, sq.tri, sq.adj, sq.flags, 2, 0xFF);
    EXPECT_EQ(Count(canvas, Primitive::Line), 0);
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
