#pragma once
// The two drawings of a manhole page, in page twips on a Canvas (the printer
// page or a preview picture scaled to the page):
//  - the plan: the chamber with its hatched wall and its cover, each pipe's
//    stub and rocker where it leaves the wall, labelled "T" for the main
//    outlet and 1, 2, ... for the others (the pipe table's references), and
//    the outlet's flow arrow; drawn in the frame the make-up build turned so
//    that the main outlet points down the page;
//  - the elevation: the component stack from the cover down to the base, to
//    scale, with the make-up table beside it (levels, sizes and counts down
//    to the excavation) and the outlet at its invert.
#include <string>
#include <vector>

namespace fluvanta {
class Canvas;
class Grid;
}

namespace fluvanta::reports {

struct ManholePage;
struct PageArea;
struct ManholeItemInfo;

// The plan in `area`, `scale` page twips per metre. With showComponents and
// the worksheets, each pipe's stub and rocker are outlined as the length rule
// places them (a pipe without a GUID has no outline of its own and gets the
// plain barrel). Returns the cover centre (the node's position) through
// coverE, coverN.
void DrawManholePlan(Canvas& t, const ManholePage& page, const PageArea& area, double scale, bool showComponents,
                     bool toPrinter, double previewScaleY, double& coverE, double& coverN,
                     const Grid* worksheets = nullptr);

// One row of the make-up table: the component's name, its size text and
// count, and the level of its bottom.
struct MakeUpTableRow {
    std::string name;
    std::string size;
    int count = 0;
    double levelBottom = 0;
};
// The table rows of a stack: equal neighbours of one kind (rings of one size
// in one section) counted in one row; components of height 0 left out.
std::vector<MakeUpTableRow> MakeUpTableRows(const std::vector<ManholeItemInfo>& items);

// The elevation in `area` at `scale` page twips per metre (both axes);
// incoming pipes drawn when showIncoming. Returns the components drawn.
std::vector<ManholeItemInfo> DrawManholeElevation(Canvas& t, const ManholePage& page, const PageArea& area,
                                                  double scale, bool useWidth, bool showIncoming, bool toPrinter,
                                                  double previewScaleY);

}  // namespace fluvanta::reports

namespace fluvanta::reports {

// An arrow with a one-sided closed head, its tip at (x, y), its shaft
// `length` long, pointing along one of the four axis angles exactly (0,
// pi/2, pi, 3pi/2 with pi = 3.14159265358979; any other angle draws
// nothing). The head is 100 units long and 50 wide, on the right of the
// direction on a surface whose y grows downwards. Black, in the current pen.
void DrawHalfArrow(Canvas& t, double x, double y, double length, double unused, double angle);

}  // namespace fluvanta::reports
