#pragma once
// Rubber bands: shapes drawn with the not-XOR pen in black, which inverts the
// pixels under them, so that drawing the same shape again restores the
// picture. Callers pass the anchor, the previous free point and the new one:
// one call erases the old band and draws the new one. On a Qt picture with
// its overlay enabled the band lives in the overlay and the base image is
// never touched. The picture's DrawMode is as before afterwards.
#include <cstdint>
#include <span>

#include "common/geometry/GeometryLibrary.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// The lines (x0, y0)-(x1, y1) and (x0, y0)-(x2, y2), in user units; a line
// of no length is not drawn.
void XorLinePair(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2);

// The outlines of the axis-parallel rectangles with opposite corners
// (x0, y0), (x1, y1) and (x0, y0), (x2, y2), in user units.
void XorBoxesOnPicture(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2);

// The closed polygon through the first `count` vertices (all when count
// exceeds them), in the picture's ForeColor: the sides n to 1, 1 to 2, ...
// n-1 to n. Nothing for no vertex.
void XorPolygon(Canvas& picture, std::span<const PlanXY> vertices, std::int32_t count);

}  // namespace fluvanta
