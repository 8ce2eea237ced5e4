#pragma once
// The body of one pipe on a picture that carries the plan's user scale: a
// straight line or an arc, in the colour, width and line style of its pipe
// definition, stopped at the chamber outline at each end, with an optional
// flow arrow pointing towards the down end.
//
// Conventions
// - Plan units (Easting, Northing up); pen widths whole screen pixels;
//   bearings radians clockwise from north; arc angles (Canvas::Circle) radians
//   counter-clockwise from east; rotations radians clockwise.
// - A positive radius bends the pipe clockwise on its way from the up end to
//   the down end (centre on the right), a negative one anticlockwise, 0 is
//   straight.
// - Draw modes: the copy pen; the not-XOR pen when `notXorPen` (a second
//   identical drawing wipes it); invert when `highlight` (colour ignored,
//   wider pen, a second identical call restores the picture). The flow arrow
//   always uses the not-XOR pen.
// - The picture's DrawWidth, DrawStyle and DrawMode are as before afterwards.
//
// Nothing here reads the worksheets. Bad geometry never raises: a curved pipe
// whose chord is longer than its diameter is not drawn; an offset that puts a
// straight pipe's end outside a round chamber leaves that end untrimmed; a
// curved pipe hidden whole inside a rectangular chamber is not drawn; pen
// widths are held to what a pen can be.
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

// "Not given" for the offset ends.
inline constexpr double kNoOffsetEnd = 1e38;

struct PipeDrawing {
    double x1 = 0, y1 = 0;  // node point of the down end (or the junction point)
    double x2 = 0, y2 = 0;  // node point of the up end
    std::string pipeType;   // pipe definition ID; "default" (exactly) means none
    bool highlight = false;
    bool drawArrows = false;
    double radius = 0;
    std::string downChamberType, upChamberType;  // manhole definition IDs; "" none
    double viewAngle = 0, viewCentreX = 0, viewCentreY = 0;
    double downRotation = 0, upRotation = 0;
    bool notXorPen = false;
    // The ends moved sideways by their Hz Offsets; kNoOffsetEnd in offX1 or
    // offX2 means not given (the node points are used).
    double offX1 = kNoOffsetEnd, offY1 = kNoOffsetEnd, offX2 = kNoOffsetEnd, offY2 = kNoOffsetEnd;
    double downOffset = 0, upOffset = 0;
};

// The line style of a pipe definition's feature text: SOLID 0, DASH 1, DOT 2,
// DASH-DOT 3, DASH-DOT-DOT 4 (any case); any other text 3.
int PipeLineStyle(std::string_view feature);

void DrawPipe(Canvas& picture, const PipeDrawing& pipe);

}  // namespace fluvanta
