#pragma once
// A pipe on a printed plan page (and on the plot dialog's preview of it):
// the line from the outer face of its up chamber to the outer face of its
// down chamber, straight or along its arc, in the colour of its definition,
// its line style laid out in plan lengths so that a dash is the same length
// of pipe at every plot scale, and the flow arrow near the down end.
//
// The line is a run of points one step apart from the up end to the down
// end: 0.3 for DASH, 0.1 for every other style. Each step is drawn or left
// out whole by the style's pattern: DASH 0.3 on, 0.3 off; DOT 0.1 on, 0.1
// off; DASH-DOT and DASH-DOT-DOT a first dash of 0.4, then dashes of 0.3
// with one or two dots of 0.1 between gaps of 0.1. So at 1:500 a dash of a
// DASH pipe is 0.6 mm of paper, at 1:200 1.5 mm.
//
// Pens: a solid pipe is as wide as its outside diameter at the plot scale
// (a pipe without a definition 0.2 mm, dark red); a patterned pipe takes a
// thin pen, two printer pixels at 600 dots an inch, one pixel on a preview
// picture. The arrow is white on a solid pipe, black on a patterned one.
//
// The ends: points are dropped from the up end while they lie inside the up
// chamber's outline, and from the down end back to the first point of the
// run inside the down chamber's outline, so the line meets both outer faces
// to within a step. The outline of a round chamber is the square about its
// outer wall, turned to face the pipe; of a rectangular chamber its outer
// rectangle, turned with the node. The page's rotation about the plot box's
// first corner comes after the trims.
//
// Plan units (Easting, Northing up); bearings radians clockwise from north.
// The canvas carries the page's user scale in plan units. Its DrawWidth,
// DrawStyle and DrawMode are as before afterwards.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "plan/drawing/PipeDrawing.h"
#include "plan/drawing/PipeRows.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {
class Grid;

// The style of a definition's feature text: SOLID 0, DASH 1, DOT 2,
// DASH-DOT 3, DASH-DOT-DOT 4 (any case); any other text solid.
int PrintedPipeStyle(std::string_view feature);
// The step between a style's points, plan units.
double PrintedPipeStep(int style);
// Whether segment i (1 for the one from point 1 to point 2) of a line in
// `style` is drawn.
bool PrintedSegmentDrawn(int style, std::int64_t i);

// The points of the line after the chamber trims and the page's rotation;
// empty when nothing of the pipe lies outside its chambers.
std::vector<PointD> PrintedPipePoints(const PipeDrawing& pipe);

// Draws the pipe on the page. box: the plot box in the page's frame
// (x1 <= x2, y1 <= y2); segments wholly beyond one of its sides are left
// out (they still count in the pattern).
void DrawPrintedPipe(Canvas& page, const PipeDrawing& pipe, double boxX1, double boxY1, double boxX2, double boxY2);

// The pipe of Pipes row `row` as the page draws it: its nodes (or its
// junction point on the main pipe), chamber types and rotations, offset
// ends, radius and type. False when the row names no drawable pipe.
bool ReadPrintedPipeRow(const Grid& grid, std::int32_t row, double pageRotation, double pageOriginX,
                        double pageOriginY, bool showArrows, PipeDrawing& pipe);

// Draws the segments of a run of points that `style` draws (see
// PrintedSegmentDrawn), leaving out those wholly beyond one side of the box;
// straight: the points lie on one line, each run goes down as one line.
// The canvas's own pen draws them.
void DrawPatternedLine(Canvas& page, const std::vector<PointD>& points, int style, Colour colour, bool straight,
                       double boxX1, double boxY1, double boxX2, double boxY2);

// The points of an arc about (cx, cy) from fromAngle anticlockwise to
// toAngle (radians from east), `step` apart along it, the end included.
std::vector<PointD> TrenchArcPoints(double cx, double cy, double radius, double fromAngle, double toAngle,
                                    double step);

// A trench's two edges on the page, dotted by whole steps of gCurveStep
// (0.1 on, 0.1 off, from each edge's first end) in gTrenchColour, with a
// solid pen as many device pixels wide as the printer has twips to a pixel
// (2 at 600 dots an inch, 5 at 300; one pixel on a picture). Segments wholly
// beyond a side of the box are left out. The canvas's DrawWidth and
// DrawStyle are as before afterwards.
void DrawPrintedTrenchEdges(Canvas& page, const TrenchShape& trench, double boxX1, double boxY1, double boxX2,
                            double boxY2);
// The two edges of the trench of curved Pipes row `row` on the page, the
// inner (radius less halfWidth) first, each a run of points gCurveStep
// apart along its own arc from the up end to the down end, between the
// points where its circle leaves the chambers' outer walls; turned by the
// page's rotation about its origin. False for a straight pipe, or when the
// arc cannot be formed.
bool PrintedCurvedTrenchEdges(const Grid& grid, std::int32_t row, double halfWidth, double pageRotation,
                              double pageOriginX, double pageOriginY, std::array<std::vector<PointD>, 2>& edges);
// The trench of Pipes row `row` on the page, turned by the page's rotation
// about its origin; nothing when its edges cannot be formed.
void DrawPrintedTrenchRow(Canvas& page, const Grid& grid, std::int32_t row, double pageRotation,
                          double pageOriginX, double pageOriginY, double boxX1, double boxY1, double boxX2,
                          double boxY2);

}  // namespace fluvanta
