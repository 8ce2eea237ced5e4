#pragma once
// Drawing triangles of a ground model: three single-triangle primitives (the
// corners of one triangle, its edges, a filled and outlined triangle) and the
// two procedures that draw whole models (DrawTriangles for the plan and the
// printed plan page, DrawTrianglesSnapshot for a wire-frame).
//
// Target: a picture (Canvas*) whose user scale is world units with north up
// (negative ScaleHeight), or nullptr for the printer page of the print job in
// progress, where world coordinates go through WorldToPlotX/Y and the view is
// the print box (gPrintBoxX1..Y2).
//
// Hatch: negative = solid fill; 0..5 = the Windows hatches (horizontal,
// vertical, forward diagonal, backward diagonal, cross, diagonal cross) in the
// fill colour on a transparent background. Colours are 0x00BBGGRR.
#include <cstdint>
#include <span>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

class TriangleLocator;

// The plan corners of triangle n of the split tables, in the corner order of
// the vertex table. Nothing changes when n <= 0 or lies beyond the table.
// Run-time errors (a corner beyond the point arrays) go to HandleError with
// "Getting Triangle Coordinates".
void GetTriangleCoordinates(const SplitArray<TriSlots>& Tri, const SplitArray<double>& X,
                            const SplitArray<double>& Y, std::int32_t n, double& x1, double& y1, double& x2,
                            double& y2, double& x3, double& y3);

// The three edges (1-2, 2-3, 3-1) in the colour with the picture's current
// pen; drawn in its BackColor they rub a triangle out. Errors are ignored,
// edge by edge.
void DrawTriangleEdges(Canvas* picture, double x1, double y1, double x2, double y2, double x3, double y3,
                       Colour colour);

// Fills (fill) and outlines (unless noOutline) one triangle, clipped to the
// visible area of the target: the picture's scale rectangle, or the print box
// on the printer. Nothing is drawn when noOutline is set and fill is not.
void FillTriangle(Canvas* target, double x1, double y1, double x2, double y2, double x3, double y3,
                  Colour outlineColour, Colour fillColour, int hatch, bool fill, bool noOutline);

// ---- whole models -------------------------------------------------------

// The model's surface table as the drawing reads it: fill colour and hatch by
// surface number 0..255.
struct SurfaceStyles {
    std::span<const std::int32_t> fillColour;  // 256 entries
    std::span<const std::int16_t> hatch;       // 256 entries
};

// Draws triangles first..last of flat tables (element t = triangle t; X, Y
// indexed by point number): each triangle in view whose flag is not 0 is
// filled with its surface's colour and hatch (showSurface) and outlined in
// the outline colour (showTriangles: dashed, one pixel wide on a picture),
// in increasing triangle order. While a rotated plot page is printed
// (gFeatureDrawRotation) every corner is first turned clockwise about
// (rotateX, rotateY).
//
// On a picture, and with a locator of the same tables, only the triangles
// whose cells meet the view are looked at; triangles that cover no more than
// one device pixel are gathered into one image of single pixels instead of
// being filled one by one. The picture's DrawWidth and DrawStyle are as
// before afterwards; the printer's pen is never changed.
//
// Run-time errors (a layer beyond 0..255, a corner beyond the point arrays)
// go to HandleError with "Drawing Triangles": retry, next (the next
// triangle), leave.
void DrawTriangles(Canvas* target, std::span<const TriSlots> Tri, std::span<const std::int16_t> flags,
                   std::span<const std::int16_t> layers, std::int32_t first, std::int32_t last,
                   std::span<const double> X, std::span<const double> Y, Colour outlineColour,
                   const SurfaceStyles& styles, bool showSurface, bool showTriangles, double rotateX,
                   double rotateY, const TriangleLocator* locator = nullptr);

// A wire-frame of the flagged triangles 1..count on the picture, each shared
// edge drawn once (a flagged triangle draws the edges it shares with a
// triangle drawn before it only once) and only edges with an end inside the
// picture. A neighbour number outside 0..count raises run-time error 9.
void DrawTrianglesSnapshot(Canvas& picture, std::span<const double> X, std::span<const double> Y,
                           std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                           std::span<const std::int16_t> flags, std::int32_t count, Colour colour);

}  // namespace fluvanta::ground
