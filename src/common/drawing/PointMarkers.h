#pragma once
// Point markers of survey points and point previews: a shape of a given size
// and pen width, both in millimetres, centred on a point.
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Marker kinds.
enum MarkerKind : int {
    mkCircle = 0,
    mkFilledSquare = 1,  // 1 to 5 are all the filled square
    mkFilledSquareLast = 5,
    mkCircleWithDot = 6,
    mkCross = 7,          // upright +
    mkDiagonalCross = 8,  // x
    mkFilledCircle = 9,
    mkSquare = 10,
};

// Draws a marker of `kind` (other kinds: nothing), `size` millimetres across
// with a `penWidth` millimetre pen, in `colour`, centred on (x, y). Sizes
// become whole pixels (half to even, at least 1) of the device: the screen
// for a picture, the printer (gPrinterTwipsPerPixelX) otherwise. A marker of
// 2 pixels or less, or narrower than half its pen, is a dot as wide as the
// larger of the two.
// Picture: (x, y) in its user units. Printer while a plan page is printed:
// (x, y) in plot twips, drawn on the device in pixels with a printer pen;
// otherwise in the page's own scale.
// The target's pen width, style and colour, or the printer's pen, are as
// before afterwards (kind 9 leaves the fill colour at the marker's colour and
// the fill style transparent). Errors are passed over.
void DrawPointMarker(Canvas* target, int kind, float size, float penWidth, Colour colour, double x, double y);

}  // namespace fluvanta
