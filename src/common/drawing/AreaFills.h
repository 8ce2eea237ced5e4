#pragma once
// Filled polygons given as coordinate arrays: clipped to a rectangle and
// filled with a solid or hatched brush (FillPolygon), or filled solid with no
// clipping (FillArea). Both turn the points into device pixels themselves and
// fill through a region.
//
// Points are xs[first..last], ys[first..last]; the polygon closes by itself
// (the last point joins the first). The target is a picture in its user
// units, or nullptr for the current printer's page: in plot twips while a plan
// page is printed (gPrintingPlan), otherwise in the page's own scale.
// Colours may be system colours; they are resolved before use.
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Clips the polygon to the rectangle minX..maxX by minY..maxY edge by edge
// (top, right, bottom, left, clockwise with y up). The clipped polygon comes
// back in outXs, outYs from index 0; its point count is their size. A vertex
// that lies exactly on a clip line is also added as the crossing of the
// segment that leaves it. A polygon wholly outside gives no points.
void ClipPolygonToRectangle(const std::vector<double>& xs, const std::vector<double>& ys, int first, int last,
                            std::vector<double>& outXs, std::vector<double>& outYs, double minX, double minY,
                            double maxX, double maxY);

// Hatch style of a solid brush; 0..5 are the hatches (0 horizontal,
// 1 vertical, 2 "\", 3 "/", 4 cross, 5 diagonal cross).
inline constexpr int kSolidFill = -1;

// Clips the polygon to the rectangle, fills it (when `fill`) with a solid
// brush (hatchStyle < 0) or a hatch on a transparent background in
// fillColour, and draws its outline in outlineColour (unless noOutline).
// skipDrawing: nothing is drawn. Device pixels are truncated towards zero.
// Run-time errors are passed over; the device state (clip, brush, pen) is
// put back whatever happens.
void FillPolygon(Canvas* box, const std::vector<double>& xs, const std::vector<double>& ys, int first, int last,
                 Colour outlineColour, Colour fillColour, bool fill, double minX, double minY, double maxX,
                 double maxY, int hatchStyle = kSolidFill, bool noOutline = false, bool skipDrawing = false);

// Fills the polygon solid in fillColour (winding rule), the points taken
// relative to (originX, originY). When the outline colour differs from the
// fill, the outline is drawn first, so the fill covers its inner half.
// Printer: points are plot twips from the page origin, divided by the
// printer's twips per pixel. Device pixels are rounded half to even.
// Errors go to the drawing error handler with "Filling an Area".
void FillArea(Canvas* box, double originX, double originY, const std::vector<double>& xs,
              const std::vector<double>& ys, int first, int last, Colour outlineColour, Colour fillColour);

}  // namespace fluvanta
