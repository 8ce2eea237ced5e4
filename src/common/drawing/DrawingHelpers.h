#pragma once
// Small drawing helpers for pictures, the printer page and forms: a line in
// a dash style, drawn by the target's pen or built from drawn and skipped
// pieces; an arc of a rotated ellipse drawn as short straight steps; and the
// size grip in the lower right corner of a resizable window.
//
// Coordinates are the target's user units (Canvas.h); angles radians,
// counter-clockwise from the x axis in user units (as cos and sin take
// them). Line styles are the DrawStyle values 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot. Colours as Canvas takes them (red in the low
// byte).
#include "platform/canvas/Colour.h"

namespace fluvanta {

class Canvas;

// A line from (x1, y1) to (x2, y2) in `colour`.
//
// Without pieces: drawn with the target's pen in the given style; the
// target's DrawStyle is put back afterwards.
//
// With pieces: the line is cut at 0, one piece length, two piece lengths ...
// and its end (a piece length of 0 gives one piece), and the pieces are drawn
// solid, numbered from 1, some skipped by the style's pattern:
//   1 dash, 2 dot      every second piece skipped:   D g D g ...
//   3 dash-dot         the piece after j skipped when j mod 6 is 4 or 0
//                      (D D D D g D g D D D g D g ...)
//   4 dash-dot-dot     the piece after j skipped when j mod 8 is 0, 4 or 6
//                      (D D D D g D g D g D D D g D g D g ...)
//   any other          every piece drawn.
// Dashes and dots differ only by the piece length the caller chooses.
// A null target draws nothing.
void DrawStyledLine(Canvas* target, bool inPieces, double x1, double y1, double x2, double y2, Colour colour,
                    int lineStyle, double pieceLength);

// An arc of an ellipse rotated about its centre, in the target's ForeColor:
// the point at angle a is (radius * scaleX * cos a, radius * scaleY * sin a)
// from the centre, turned by `rotation` (anticlockwise in user units):
// X = cx + x cos r - y sin r, Y = cy + x sin r + y cos r. Straight steps join
// the points at the start angle, start + step, start + 2 step ... while below
// the end angle, and the point at the end angle, so the outline begins and
// ends exactly at the two angles. A step not smaller than the sweep gives a
// single chord, as does a step of 0 or less (which would never reach the
// end). CurrentX and CurrentY end at the last point.
void DrawRotatedEllipse(Canvas& target, double startAngle, double endAngle, double angleStep, double scaleX,
                        double scaleY, double rotation, double radius, double centreX, double centreY);

// The diagonal size grip of a resizable window: the square from (x - 220, y)
// to (x, y - 220) filled with the window's BackColor (clearing an earlier
// grip), then four grey (&H808080) lines from (ScaleWidth - d, ScaleHeight)
// to (ScaleWidth, ScaleHeight - d) for d = 200, 150, 100, 50.
void DrawSizeGrip(Canvas& form, long x, long y);

}  // namespace fluvanta
