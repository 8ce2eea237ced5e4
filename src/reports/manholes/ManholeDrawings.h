#pragma once
// The two drawings of a manhole page, in page twips on a Canvas (the printer
// page or a preview picture scaled to the page):
//  - the plan: the chamber with its hatched wall and its cover, each pipe's
//    stub and rocker where it leaves the wall, labelled "T" for the main
//    outlet and 1, 2, ... for the others (the pipe table's references), and
//    the outlet's flow arrow; drawn in the frame the make-up build turned so
//    that the main outlet points down the page;
//  - the elevation: the component stack from the cover down to the base, to
//    scale, with the outlet at its invert, and the make-up table (levels,
//    sizes and counts down to the excavation) in the box to its right.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Numbers.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta {
struct ManholeDetails;
}

namespace fluvanta::reports {

struct ManholePage;
struct ManholeItemInfo;

// A part of the page body, in page twips.
struct PageArea {
    double left = 0, right = 0, top = 0, bottom = 0, centreX = 0, centreY = 0, startX = 0;
};

// Pi as the page's turns take it.
inline constexpr double kPagePi = kPi15Digits;

// The plan's turn on the page: -(pi + outletAngle) when the page has an
// outlet (a turn or a "down" pipe), else 0.
double PlanRotation(const ManholePage& page);

// The plan in `area`, `scale` page twips per metre. With showComponents and
// the worksheets, each pipe's stub and rocker are outlined as the length rule
// places them (a pipe without a GUID has no outline of its own and gets the
// plain barrel). Returns the cover centre (the node's position) through
// coverE, coverN.
// The list of the pipes ("T to MH01  (offset 0.000)", "1 from MH04 ...")
// with the chamber rotation, the cover position and the flow arrow stands
// in `list` (the area beside the plan).
void DrawManholePlan(Canvas& t, const ManholePage& page, const PageArea& area, const PageArea& list, double scale,
                     bool showComponents, bool toPrinter, double previewScaleY, double& coverE, double& coverN,
                     const Grid* worksheets = nullptr);

// The cover inside the chamber, in network metres of the page's turned
// frame: a circle (centre and radius) or four corners (a triangle repeats
// its apex), placed against the wall on its bearing (the node's cover angle
// turned with the page). `centreE`, `centreN` give the cover's centre.
struct CoverOutline {
    bool circle = true;
    double centreE = 0, centreN = 0, radius = 0;
    std::array<PointD, 4> corners{};
};
// nullopt when the chamber is too small to carry a cover (length 0.01 or less).
std::optional<CoverOutline> PlaceCover(const ManholeDetails& node, double turn);

// One row of the make-up table beside the elevation: its title, its figure
// lines ("" for an empty line), and the component y its leader starts from
// (no leader when `leader` is false). The first ring's rule lies below its
// text, and on a deep manhole an empty line goes before its title; a make-up
// of 0 or less prints its figure in bold.
struct MakeUpTableRow {
    std::string title;
    std::vector<std::string> lines;
    std::int32_t anchorTwips = 0;
    bool leader = true;
    bool ruleBelow = false;
    bool blankBefore = false;
    bool boldFigures = false;
    bool keepsRowY = false;  // a landing-layout chamber row: the next row starts at the same rule
};

// What the table needs of the elevation's set-up.
struct ElevationSetup {
    double chamberSize = 0;
    bool circularChamber = true;
    double coverWidth = 0, coverLength = 0;
    std::string coverShape;
    bool hasShaftRings = false, hasChamberRings = false, landingLayout = false;
    double excavDepth = 0;
    double shaftDiameter = 0.9;
};
ElevationSetup ElevationSetupOf(const ManholeDetails& node, bool useWidth);

// The rows from the cover down to the excavation, by the kinds of the stack.
std::vector<MakeUpTableRow> MakeUpTableRows(const ManholeDetails& node, const std::vector<ManholeItemInfo>& items,
                                            const ElevationSetup& setup);

// Where the elevation's components are drawn: the centre line, the outer
// faces of the chamber walls (at least as far apart as the default cover),
// the column of boundary ticks right of the walls, the easting of the cover
// as the plan placed it (0: none) and the top of the drawing's box.
struct ElevationFrame {
    double axisX = 0, hScale = 0, vScale = 0, chamberSize = 0;
    double wallLeftX = 0, wallRightX = 0;
    double tickFromX = 0, tickToX = 0;
    double coverCentreE = 0;
    double boxTop = 0;
};
ElevationFrame ElevationFrameOf(const ManholeDetails& node, double axisX, double scale, bool useWidth,
                                double tickWidth);
// Each component as a box to scale in the manhole's colour, filled by its
// kind (slabs and base light grey, cover mid grey, brick cross-hatched, a
// make-up hatched magenta, rings and others outlined), with blue ticks at
// the top and bottom of the kinds the make-up table points at. A make-up
// reaching above the box is cut at its top (stored back in the item).
void DrawElevationComponents(Canvas& t, const ManholeDetails& node, const ElevationSetup& setup,
                             const ElevationFrame& frame, std::vector<ManholeItemInfo>& items);
// The columns of the make-up table: each row's rule runs from one character
// short of the drawing box's right edge (ruleFromX) to that edge (ruleJoinX)
// and on across the table box to its right edge (ruleToX); the leader goes
// from the outer end of the boundary ticks (leaderFromX) to the rule's start.
// Titles stand at the table box's left edge (textX).
struct TableColumns {
    double leaderFromX = 0, ruleFromX = 0, ruleJoinX = 0, ruleToX = 0, textX = 0;
};
TableColumns TableColumnsOf(const ElevationFrame& frame, const PageArea& drawingBox, const PageArea& tableBox,
                            double charWidth);
// The elevation in `area` at `scale` page twips per metre (both axes), its
// make-up table in `tableBox` (heading above the box's top);
// incoming pipes drawn when showIncoming; the cover placed under the plan's
// cover at coverCentreE (0: against the left wall); dotted lines drawn in
// pieces of dashLength when printing. Returns the components drawn.
std::vector<ManholeItemInfo> DrawManholeElevation(Canvas& t, const ManholePage& page, const PageArea& area,
                                                  const PageArea& tableBox, double scale, bool useWidth, bool showIncoming, bool toPrinter,
                                                  double previewScaleY, double coverCentreE = 0,
                                                  double dashLength = 0);

}  // namespace fluvanta::reports

namespace fluvanta::reports {

// An arrow with a one-sided closed head, its tip at (x, y), its shaft
// `length` long, pointing along one of the four axis angles exactly (0,
// pi/2, pi, 3pi/2 with pi = 3.14159265358979; any other angle draws
// nothing). The head is 100 units long and 50 wide, on the right of the
// direction on a surface whose y grows downwards. Black, in the current pen.
void DrawHalfArrow(Canvas& t, double x, double y, double length, double unused, double angle);

}  // namespace fluvanta::reports
