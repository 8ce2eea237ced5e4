#pragma once
// Reversible figures of the plan tools: rubber lines and boxes, the
// selection polygon, the print-area rectangle and the live section line with
// its handles, and the plain line, box and circle primitives they are made
// of.
//
// A reversible figure is drawn with the not-XOR pen (DrawMode 10) in black,
// so drawing the same figure again at the same place restores the picture.
// On the plan's Qt picture such figures live in the overlay above the cached
// base image, which they never touch. Each routine puts the picture's
// DrawMode (and DrawStyle, FillStyle, FillColor and ForeColor where it
// changes them) back before it returns.
//
// Units: plan units on the picture's user scale unless a routine says device
// pixels (origin top left, y down). Colours red in the low byte.
#include <cstdint>
#include <span>
#include <vector>

#include "common/drawing/RubberBands.h"
#include "common/geometry/GeometryLibrary.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Two dotted lines from (x0, y0): to (x1, y1) and to (x2, y2), in black.
// Callers pass the anchor, the old end and the new end: one call erases the
// old rubber line and draws the new one. A line of no length draws nothing.
void XorDottedLinePair(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2);

// The rectangle with corners (x0, y0), (x1, y1) in black; with `two` also
// the rectangle with corners (x0, y0), (x2, y2).
void XorRubberBoxes(Canvas& picture, bool two, double x0, double y0, double x1, double y1, double x2, double y2);

// The closed polygon through the vertices, in the picture's ForeColor: the
// sides n to 1, 1 to 2, ... n-1 to n. Nothing for no vertex.
void XorLassoPolygon(Canvas& picture, std::span<const PlanXY> vertices);
// The same through the first `count` vertices: XorPolygon (common/drawing/RubberBands.h).

// The four sides (x1, y1)-(x2, y2)-(x3, y3)-(x4, y4)-(x1, y1), every
// coordinate less the offsets, in black in `drawMode`. Nothing when the first
// two corners coincide; a side that cannot be drawn is left out.
void DrawBox(Canvas& picture, int drawMode, double offX, double offY, double x1, double y1, double x2, double y2,
             double x3, double y3, double x4, double y4);

// The four corners of a print-area rectangle, P1 the origin, then along the
// width, the height and back.
struct RotatedBoxCorners {
    PlanXY p[4];
    bool operator==(const RotatedBoxCorners& o) const {
        for (int i = 0; i < 4; ++i)
            if (p[i].x != o.p[i].x || p[i].y != o.p[i].y) return false;
        return true;
    }
};

// The print-area rectangle: from the origin along the width
// (scale x plotWidth / 1000), then the height, turned anticlockwise by
// `rotation` radians about the origin. Compares the new corners with
// `stored` (replacing them when `store`); draws the sides in black in
// `drawMode` when they changed or `force`, and the first two corners differ.
// Nothing on a picture of no size. Errors while drawing are passed over.
void DrawRotatedBox(Canvas& picture, double originX, double originY, double scale, double rotation, double plotWidth,
                    double plotHeight, bool force, bool store, int drawMode, double offX, double offY,
                    RotatedBoxCorners& stored);
// The corners alone.
RotatedBoxCorners RotatedBoxOf(double originX, double originY, double scale, double rotation, double plotWidth,
                               double plotHeight);

// The live section line from (x1, y1) to (x2, y2) less the offsets, in black,
// with a red handle at (x1, y1) and a blue one at (x2, y2) of radius
// `radius`, filled; the line drawn after the handles when lineLast. Drawn
// with the not-XOR pen, so a second identical call removes all of it.
void DrawSectionLine(Canvas& picture, double x1, double y1, double x2, double y2, double offX, double offY,
                     double radius, bool lineLast);

// The device pixel of a plan point; an output whose value does not fit a
// 32-bit integer is left as it was.
void WorldToPixel(double x, double y, const Canvas& picture, std::int32_t& px, std::int32_t& py);

// A line, or with `box` a rectangle filled with the picture's fill, between
// two points in plan units (inWorld) or device pixels, in the current draw
// mode. penColour -1 keeps the ForeColor. Nothing without a picture.
void GdiLineOrBox(Canvas* picture, double x1, double y1, double x2, double y2, bool inWorld, std::int32_t penColour,
                  bool box);
// A circle of `radius` about (x, y), filled with the picture's fill, in the
// current draw mode; units and pen as above.
void GdiCircle(Canvas* picture, double x, double y, double radius, bool inWorld, std::int32_t penColour);

}  // namespace fluvanta
