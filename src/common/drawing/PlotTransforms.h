#pragma once
// World coordinates to plot units of the printed plan page, distances to
// pixels, and arrow heads.
//
// Plot units are twips on the printed page from the page origin, X to the
// right and Y down the page (see PrintingState.h for gDrawScale and the
// origin). World coordinates are easting (x) and northing (y).
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// (x - gDrawOriginX) * gDrawScale.
double WorldToPlotX(double x);
// (gDrawOriginY - y) * gDrawScale: a point north of the origin is above the
// page origin (negative).
double WorldToPlotY(double y);

// The distance that answers for an axis whose units-per-pixel ratio is 0.
inline constexpr double kNoPixelRatio = 1e20;

// Distances in the target's user units (world units on the printer) as
// pixels, always >= 0. A gDrawScale of exactly 0 is first set to 1 (for good).
// Picture: ratio = screen twips per pixel * ScaleWidth / Width (per axis);
// printer: gPrinterTwipsPerPixel / gDrawScale. A zero ratio gives 1e20.
// A picture of no size raises error 11.
void DistanceToPixels(Canvas* target, double dx, double dy, double& outX, double& outY);
void LineExtentToPixels(Canvas* target, double x1, double y1, double x2, double y2, double& outWidth,
                        double& outHeight);

// Arrow head styles: two barbs, or two barbs closed by a third line.
inline constexpr int kArrowOpen = 0;
inline constexpr int kArrowClosed = 1;

// Two barbs of `size` millimetres from the tip (x, y), 22.5 degrees either
// side of the reversed `direction` (a bearing, radians clockwise from north),
// with a pen of `penWidth` millimetres (at least one pixel); style 1 also
// joins the barb ends. Other styles draw nothing. The pen width, style and
// colour of the target are as before afterwards; errors are passed over.
// Picture: (x, y) in its user units, the barb length taken along its x scale.
// Printer while a plan page is printed: (x, y) in world units through the plot
// transform, barbs of `size` millimetres on paper in a printer pen; otherwise
// the page's own user units, as a picture.
void DrawArrowHead(Canvas* target, int style, float size, float penWidth, double direction, double x, double y,
                   Colour colour);

}  // namespace fluvanta
