#pragma once
// Pipes rows on the plan: one row turned into the arguments of DrawPipe (its
// end nodes, or a junction pipe's point on its main pipe, moved sideways by
// the Hz Offsets), and the two dotted edges of a row's trench.
//
// Drawing one row reads the worksheets and never writes them (the checks of
// the Type and Gradient cells are made by the full plan redraw, the edits
// and the recalculation). A row whose down ID is empty, or whose
// nodes cannot be placed, draws nothing - never a pipe to the origin.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

class Grid;

// What the drawing read of each Pipes row (its ends, chambers, offsets and
// trench) is kept until the Nodes or the Pipes sheet changes, and dropped
// here: the next drawing reads every row from the worksheets again.
void ForgetPipeRowReadings();

// "No view rotation": the plan passes this as the view angle.
inline constexpr double kNoViewRotation = 1e38;

// Draws Pipes row `row` on `picture`. viewAngle kNoViewRotation draws as the
// plan does; any other angle turns the drawing clockwise about the centre.
// erase draws with the not-XOR pen (a second drawing wipes it); showArrows
// adds the flow arrow.
void DrawPipeRow(Canvas& picture, const Grid& grid, std::int32_t row, double viewAngle, double viewCentreX,
                 double viewCentreY, bool showArrows, bool erase);

// The two edges of a trench, dotted, one pixel wide, in gTrenchColour, in the
// picture's draw mode: with arcRadius 0 the lines (x[0], y[0])-(x[1], y[1])
// and (x[2], y[2])-(x[3], y[3]); otherwise two arcs about (x[0], y[0]) from
// angle x[2] to angle x[3] (radians counter-clockwise from east) with the
// radii |arcRadius + halfWidth| and |arcRadius - halfWidth|.
void DrawTrenchEdges(Canvas& picture, const double (&x)[4], const double (&y)[4], double arcRadius,
                     double halfWidth);

// The edges of a trench as DrawTrenchEdges takes them: with arcRadius 0 the
// two lines (x[0], y[0])-(x[1], y[1]) and (x[2], y[2])-(x[3], y[3]);
// otherwise arcs about (x[0], y[0]) from angle x[2] anticlockwise to x[3]
// with the radii |arcRadius + halfWidth| and |arcRadius - halfWidth|.
struct TrenchShape {
    std::array<double, 4> x{}, y{};
    double arcRadius = 0, halfWidth = 0;
};
// The trench edges of Pipes row `row`, turned by viewAngle clockwise about
// the view centre; false when its edges cannot be formed.
bool TrenchRowShape(const Grid& grid, std::int32_t row, double viewAngle, double viewCentreX, double viewCentreY,
                    TrenchShape& shape);

// The trench of Pipes row `row`: straight edges, or for a curved pipe the two
// arcs between the chamber walls. Nothing when its edges cannot be formed.
// viewAngle turns the edges clockwise about the view centre (printed pages).
void DrawTrenchRow(Canvas& picture, const Grid& grid, std::int32_t row, double viewAngle = 0,
                   double viewCentreX = 0, double viewCentreY = 0);

}  // namespace fluvanta
