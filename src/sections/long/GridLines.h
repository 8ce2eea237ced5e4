#pragma once
// A reference grid on a section picture whose user scale is already in world
// units (distance along the section across, level upwards): grid marks,
// optional scale bars along the edges and the "Datum: " label giving the
// level of the picture's bottom edge. Draws over what the picture holds and
// puts its pen (width, mode, colour) back afterwards. Serves the long
// section's screen profile and the live cross section.
#include <cstdint>
#include <string>

#include "platform/canvas/Canvas.h"

namespace fluvanta::sections {

// The automatic interval for an extent: about ten intervals rounded to one
// significant digit (347 gives 30, 120 gives 10, 0.4 gives 1); at least 1.
double AutoGridInterval(double extent);

// The datum label's text for a bottom edge at `bottom` on a picture whose y
// is level x datumScale: "Datum: " and the level with "##0.000".
std::string DatumLabel(double bottom, double datumScale);

// gridStyle: 1 crosses, 2 edge ticks, 3 full lines, other none.
// xBarPosition / yBarPosition: 0 none, 1..4 the corner (see the source).
// Intervals 0 and 0: automatic. Given intervals of 100 lines or more ask
// first ("Draw Grid"); No draws nothing.
void DrawGridLines(Canvas& pic, int xBarPosition, bool sameInterval, int yBarPosition, bool showDatum,
                   const std::string& units, int gridStyle, double xInterval, double yInterval, bool snapToInterval,
                   Colour gridColour, double datumScale);

}  // namespace fluvanta::sections
