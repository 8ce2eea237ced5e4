#pragma once
// Drawings of a pipe page that stand in a box of their own: the dimension
// arrow every dimension line ends in, and the traveller graphic (the staff
// from a line the traveller height above the invert down to the dig level,
// with the dig, bed, invert and top-of-pipe lengths).
//
// Page units: the page's user scale (twips of the printable page, y down).
// Each drawing has a measure pass (sizes its box) and a draw pass.
#include <string>

namespace fluvanta {
class Canvas;
class SinglePipeSegment;
struct ManholeDetails;
}

namespace fluvanta::reports {

// A box of the page: its edges, middle and the x where leaders start.
struct PageBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double midX = 0, midY = 0;
    double leaderX = 0;
};

// How the page is being composed.
struct PageDrawState {
    bool toPrinter = false;
    double pageZoomY = 1;  // font sizes on the preview
};

// Directions of a dimension arrow (page y grows down; "up" points to smaller y).
inline constexpr double kArrowRight = 0;
inline constexpr double kArrowUp = 3.14159265358979 / 2;
inline constexpr double kArrowLeft = 3.14159265358979;
inline constexpr double kArrowDown = 1.5 * 3.14159265358979;

// A leader `length` long ending at (x, y) in a filled one-sided head
// `headPercent` of the length long and 0.15 of it wide; any other direction
// draws nothing.
void DrawDimensionArrow(Canvas& target, double x, double y, double length, double headPercent, double direction);

// The traveller graphic for traveller height H (metres) in `box`. Measure
// pass: sets box.x1 from the caption's width. Draw pass: the staff, the dig
// line, the caption, four labelled rows with their dimension lines and
// values. Nothing without a pipe definition or for H = 0.
void DrawTravellerGraphic(Canvas& target, const SinglePipeSegment* segment, const ManholeDetails* lowerChamber,
                          double travellerHeight, bool drawPass, PageBox& box, const PageDrawState& state);

// The caption under the traveller's dig line.
std::string TravellerCaption(double travellerHeight);

}  // namespace fluvanta::reports
