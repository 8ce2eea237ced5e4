#pragma once
// The symbols of one node on a picture that carries the plan's user scale:
// the chamber outline, the cover inside it, the node's label and the marker
// of a selected node.
//
// Sizes: chambers, covers and label offsets are plan units; a symbol smaller
// than 3 screen pixels becomes a dot; pen widths are whole screen pixels,
// some given in screen millimetres (PixelsPerMillimetre). Angles are radians
// clockwise (whole-circle bearings). viewAngle turns the finished symbol
// clockwise about the view centre (0: none; print previews use it).
//
// notXor draws with the not-XOR pen (DrawMode 10), so drawing the same symbol
// twice rubs it out; otherwise the copy pen. DrawNode, DrawNodeCover and
// DrawPlanText leave that DrawMode set (the caller puts it back) and restore
// the pen width, style, fill style and font they change. Nothing here reads
// or writes a worksheet cell.
#include <string_view>

#include "plan/drawing/PlanLayers.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Screen pixels per millimetre of the picture's device: 56.693 twips make a
// millimetre.
double PixelsPerMillimetre(const Canvas& picture);

// The colour of node symbols and covers: dark red RGB(128, 0, 0), or its
// inverse when it lies within 50 of the background in red, green and blue.
Colour DefaultSymbolColour(const Canvas& picture);

// The chamber of the manhole definition `nodeType` (found without regard to
// case): a circle of radius (length + wall) / 2, or a rectangle
// (width + wall) by (length + wall) turned by `rotation`, outlined in the
// definition's colour with a pen as wide as the wall on the screen. The type
// "default" (exactly), a type the library lacks, or a chamber under 3 pixels
// both ways, is a dot.
void DrawNode(Canvas& picture, double x, double y, std::string_view nodeType, bool notXor, double viewAngle,
              double viewCentreX, double viewCentreY, double rotation);

// The cover in the chamber, by the cover definition's size and shape (a
// circle of gCoverDiameter when the node has no ID or cover type, or the
// cover type is not in the library), placed against the wall the cover angle
// points at. Nothing for the type "default" or a chamber length of 0.01 or
// less.
void DrawNodeCover(Canvas& picture, double x, double y, std::string_view nodeId, std::string_view nodeType,
                   double rotation, double coverAngle, double viewAngle, double viewCentreX, double viewCentreY,
                   std::string_view coverType, bool notXor);

// The same two symbols on a printed page (the page's own pen, copy pen):
// the chamber always as an outline, a type that is "default", missing from
// the library or without a library as a circle of radius 0.1 in dark red
// RGB(128, 0, 0) (pen 1 pixel, or 0.1 plan units for a missing type); the
// cover in black with a 1-pixel pen, and no cover at all for a Cover Type the
// library lacks. plotRotation turns both about (boxX1, boxY1).
void PrintNodeChamber(Canvas& page, double x, double y, std::string_view nodeType, double plotRotation,
                      double boxX1, double boxY1, double rotation);
void PrintNodeCover(Canvas& page, double x, double y, std::string_view nodeId, std::string_view nodeType,
                    double rotation, double coverAngle, double plotRotation, double boxX1, double boxY1,
                    std::string_view coverType);

// The node's label beside the node, offset by gTextOffsetX, gTextOffsetY
// plan units: in gPlanFontName at gTextHeightPoints points (2 at least) when
// gTextSizeInPoints is 1, otherwise gTextHeightWorld plan units high.
void DrawPlanText(Canvas& picture, double x, double y, std::string_view text, bool notXor);
// The part of the plan DrawPlanText's label takes, in plan units (for labels
// gTextHeightWorld high, a box that holds the text with room to spare),
// measured in the font DrawPlanText writes it in; the picture keeps its font.
PlanBox PlanTextBox(Canvas& picture, double x, double y, std::string_view text);

// The selected-node marker: a square of gSelPointSize screen pixels centred
// on the point, in gSelPointColour (kept visible against the background),
// gSelPointThickness pixels wide (1 at least), filled by the picture's
// FillStyle, with the copy pen; leaves DrawMode 13.
void DrawSelectionMarker(Canvas& picture, double x, double y);

}  // namespace fluvanta
