#pragma once
// Fitting a world rectangle into a picture, and the colour helpers of the
// plan, section and preview drawings.
//
// Colours are 0x00BBGGRR with red in the low byte; a negative value (or one
// above 0xFFFFFF) is a system colour (see platform/canvas/Colour.h).
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Gives `box` a user scale in which the world rectangle minX..maxX by
// minY..maxY, widened on each side by marginPercent of its own width and
// height, fills the box along the deciding axis and is centred along the
// other, with one world unit equally long on both axes and y pointing up
// (negative ScaleHeight). An axis with no extent borrows the other axis's
// margin. The scale is first reset to twips; it stays so when the box has no
// area, when the widened rectangle's area is below 0.00001 (an axis given
// upside down included) or when either side is 1e20 or more or no number at
// all (extents not yet set are 1e38; infinite ones give no number).
void FitPictureToExtents(Canvas& box, double minX, double maxX, double minY, double maxY,
                         double marginPercent);

// FitPictureToExtents for a picture that shows a view: a rectangle too small,
// too large or not a number to be shown leaves the view the picture had
// instead of its bare twips, far from any drawing.
void FitPictureKeepingView(Canvas& box, double minX, double maxX, double minY, double maxY,
                           double marginPercent);

// `colour`, or its complement when each of its red, green and blue parts lies
// within 50 of the background's (so a mark stays visible). keepColour: always
// `colour`. The parts are split with signed arithmetic, so a system colour
// (negative as a 32-bit value) never counts as close.
Colour ContrastColour(Colour colour, Colour background, bool keepColour);

// `colour` blended towards white: each part becomes
// 255 - (255 - part) * percent / 100, rounded half to even and held to
// 0..255. 0 per cent gives white, 100 or more the colour itself. A system
// colour is resolved first.
Colour FadeColour(Colour colour, float percent);

// The outline of a four-cornered shape in user units: 1-2, 2-3, 3-4, 4-1.
void DrawQuadrilateral(Canvas& box, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, Colour colour);

}  // namespace fluvanta
