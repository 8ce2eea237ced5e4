#pragma once
// Texts placed in world coordinates: a block of lines of a given height in
// world units, at a position and a rotation, on a picture in world units
// (y up) or on the printer's page through the plot transform
// (PrintingState.h).
//
// The target is a picture, or nullptr for the current printer's page.
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Draws `text`, split at line feeds (a carriage return stays on its line),
// one line `textHeight` world units high, the first line at (x, y), turned
// `angle` radians counter-clockwise from the world x axis. Each next line
// starts one line further on, at right angles to the text (below for angle
// 0). Lines wrap at `wrapWidth` world units (0 or less: no wrapping); when
// both a wrap width and `maxHeight` are given, at most as many lines as fit
// in maxHeight (at least one) are drawn, cut hard at the width.
// The font is sized from one measurement so that a line has the requested
// height, held to 2048 points (and to 8 points at least on the printer).
// Nothing is drawn on a picture when the text is lower than `minPixels`
// screen pixels, on the printer when it is lower than two printer pixels,
// or where a tenth of the text height is not smaller than the visible area.
// The target's font name and size are as before when it returns.
// A picture passes its run-time errors to the caller; on the printer an
// error in one line leaves that line out.
void DrawTextBlock(Canvas* box, double x, double y, std::string_view text, double textHeight, double angle,
                   double wrapWidth = 0, double maxHeight = 0, double minPixels = 0);

// One line of text with the target's current font, turned angleDegrees
// counter-clockwise about its top-left corner at the world point (x, y):
// on the printer through the plot transform, on a picture through its scale.
void DrawRotatedText(Canvas* box, double x, double y, std::string_view text, double angleDegrees);

// Breaks `text` to `width` (target units, the target's current font): `line`
// is the longest part that fits - broken after the last space (which is
// dropped) or hyphen (which stays) within it, or cut hard there (always with
// hardCut) - and `rest` what follows, leading spaces dropped after a hard
// cut. A text that fits is all `line`; at least one character is taken.
// Unless skipRestCheck, a space or hyphen break is taken only when the rest
// then fits.
void WrapTextLine(Canvas* box, std::string_view text, float width, bool hardCut, bool skipRestCheck,
                  std::string& line, std::string& rest);

// a * b / c rounded to the nearest whole number (halves away from 0);
// -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace fluvanta
