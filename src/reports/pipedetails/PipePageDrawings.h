#pragma once
// Drawings of a pipe page that stand in a box of their own: the dimension
// arrow every dimension line ends in, and the traveller graphic (the staff
// from a line the traveller height above the invert down to the dig level,
// with the dig, bed, invert and top-of-pipe lengths).
//
// Page units: the page's user scale (twips of the printable page, y down).
// Each drawing has a measure pass (sizes its box) and a draw pass.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "reports/framework/PageTables.h"

namespace fluvanta {
class SinglePipeSegment;
struct ManholeDetails;
}

namespace fluvanta::reports {

// How the page is being composed.
struct PageDrawState {
    bool toPrinter = false;
    double pageZoomY = 1;  // font sizes and vertical lengths on the preview
    double pageZoomX = 1;  // horizontal lengths on the preview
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

// The trench band of the pipe plan: the pipe line sampled from the lower end
// point to the upper one (page units, y down; straight, or an arc of
// `arcRadius` page units), each sample widened horizontally by half the
// trench width that applies there (page units): the first width up to the
// first sample farther than `switchDistance` from the lower end point, the
// second beyond, by the trench pattern (1 shallow then deep, 2 deep then
// shallow, 3 shallow, 4 deep). The left edge in sample order, then the right
// edge back. A pattern that never reaches its switch point keeps its first
// width along the whole pipe.
std::vector<PointD> TrenchBandPolygon(double lowerX, double lowerY, double upperX, double upperY, double lowerEndX,
                                      double lowerEndY, double interval, double arcRadius, int pattern,
                                      double shallowWidth, double deepWidth, double switchDistance);

// Draws the band of the page's pipe in the trench colour, hatched with
// horizontal lines, and leaves the pen 1 wide, the fill transparent and black.
// Nothing without a pipe definition. Lengths in metres; `scale` page units a
// metre; the end points those of the plan frame before the pipe's offsets.
void DrawPlanTrenchBand(Canvas& target, const SinglePipeSegment* segment, double upperNorth, double lowerNorth,
                        double upperEndX, double upperEndY, double lowerEndX, double lowerEndY, double scale,
                        int trenchPattern, double trenchChainage, double arcRadius, const PageDrawState& state);

// The chamber whose cover the trench section is drawn from, and the depth
// from that cover to the pipe's invert at the same chamber: the lower one,
// unless the pipe does not fit under its cover or the upper one is deeper.
// A cover that is not known (-999) is never chosen; with neither known the
// section is drawn with the pipe just covered.
struct SectionDepth {
    bool upper = false;
    double cover = 0, invert = 0;
};
SectionDepth TrenchSectionDepth(const SinglePipeSegment& segment, const ManholeDetails& upperChamber,
                                const ManholeDetails& lowerChamber);

// The trench section of the pipe in `box`: bed, side fill, surround and
// backfill hatched in grey over the trench width, the pipe's disc, the
// dimensions of the bed, the outside diameter, the trench width(s) and the
// fills, the heading and the ground line. Measure pass: sets box.x1. Nothing
// without a pipe definition or a chamber.
void DrawTrenchSection(Canvas& target, const SinglePipeSegment* segment, const ManholeDetails* upperChamber,
                       const ManholeDetails* lowerChamber, int trenchPattern, bool drawPass, PageBox& box,
                       const PageDrawState& state);

// A chamber of the pipe plan centred at (cx, cy): a circular one (width 0 or
// less) as a ring cross-hatched in the chamber colour around a white inside;
// a rectangular one as a hatched wall band around a white inside rectangle,
// turned by the chamber's rotation plus the page rotation. Scales in page
// units a metre. Nothing without a chamber.
void DrawChamberOutline(Canvas& target, const ManholeDetails* chamber, double cx, double cy, double pageRotation,
                        double yScale, double xScale, const PageDrawState& state);

}  // namespace fluvanta::reports
