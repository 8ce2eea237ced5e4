#pragma once
// Rubber bands: shapes drawn with the not-XOR pen in black, which inverts the
// pixels under them, so that drawing the same shape again restores the
// picture. Callers pass the anchor, the previous free point and the new one:
// one call erases the old band and draws the new one. On a Qt picture with
// its overlay enabled the band lives in the overlay and the base image is
// never touched. The picture's DrawMode is as before afterwards.
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// The lines (x0, y0)-(x1, y1) and (x0, y0)-(x2, y2), in user units; a line
// of no length is not drawn.
void XorLinePair(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2);

// The outlines of the axis-parallel rectangles with opposite corners
// (x0, y0), (x1, y1) and (x0, y0), (x2, y2), in user units.
void XorBoxesOnPicture(Canvas& picture, double x0, double y0, double x1, double y1, double x2, double y2);

}  // namespace fluvanta
