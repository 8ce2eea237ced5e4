#pragma once
// Plot windows as outlines in plan coordinates: the four corners of the
// ground one plot space shows, drawn on the previews (the plot dialog's key
// plan and the named settings' extents picture), and the pick of the window
// nearest a press on the page preview.
//
// A plot window's origin is the plan point where the page's bottom edge meets
// its left edge; its rotation (radians) is the angle of the page's x axis
// anticlockwise from east; its scale is the n of 1:n. Paper lengths are in
// thousandths of the plan unit (millimetres when the unit is the metre), so
// a paper length p at 1:n covers n * p / 1000 plan units of ground.
//
// Page coordinates of the previews: thousandths of the plan unit from the
// printable page's bottom-left corner, y up. Banner rectangles are twips from
// its top-left corner, y down; k = 1000 / twips per plan unit converts.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

struct PlotWindowRecord;

inline constexpr Colour kPlotWindowGrey = 0xC0C0C0;  // RGB(192, 192, 192)
inline constexpr Colour kPlotWindowBlue = 0xFF0000;  // RGB(0, 0, 255)
inline constexpr Colour kNodeExtentsRed = 0x0000FF;  // RGB(255, 0, 0)

// The corners P0 (origin) .. P3 of a window: P0-P1 the page's bottom edge,
// P1-P2 its right edge, P2-P3 its top edge. Computed with the string scale
// switched off (it is put back as it was).
std::array<PointD, 4> PlotWindowCorners(double originX, double originY, double scale, double rotation,
                                        double paperWidth, double paperHeight);

// Draws the outline P0-P1-P2-P3-P0 on `target` in its user scale (plan
// units) in `colour` with raster operation `drawMode`; the target's draw
// mode is put back. Nothing is drawn on a target of no size or when P1
// equals P0 (no paper width or no scale).
void DrawPlotArea(Canvas& target, double originX, double originY, double scale, double rotation,
                  double paperWidth, double paperHeight, Colour colour, int drawMode);

// Paper width and height of a banner plot space (x1, y1, x2, y2 twips),
// exchanged for a turned banner.
void PlotSpacePaperSize(const std::array<double, 4>& space, double twipsPerUnit, bool rotated, double& width,
                        double& height);

// An extents box: minima 1e20, maxima -1e20 when empty.
struct PlanExtents {
    double minX = 1e20, minY = 1e20, maxX = -1e20, maxY = -1e20;
    bool empty() const { return minX > maxX || minY > maxY; }
    // Widens by a point (a strictly greater value replaces a maximum, a
    // strictly smaller one a minimum).
    void add(double x, double y);
};

// The key plan: `target` cleared and fitted to the node extents and every
// window of the page (plot space i shows gPlotWindows[i]) with 5 plan units
// to spare, the node extents as a red box (left out when no node has both
// coordinates), each window as a grey dashed outline. A window without an
// area (scale 0) neither counts nor shows.
void DrawPlotWindowOutlines(Canvas& target, const PlanExtents& nodeExtents,
                            const std::vector<std::array<double, 4>>& plotSpaces,
                            const std::vector<PlotWindowRecord>& windows, double twipsPerUnit, bool bannerRotated);

// A banner point (twips, y down from the page's top) on the page preview
// (thousandths of the plan unit, y up); turned a quarter anticlockwise for a
// turned banner.
PointD BannerToPage(double x, double y, double twipsPerUnit, double pageHeight, bool rotated);

// How near a press at (x, y) (page coordinates) is to a plot space: the
// nearest corner when one lies within `tolerance`, else the distance to the
// nearest edge (inside the box), or to the edge it lies beside (outside),
// else to the nearest corner.
double PlotWindowPickDistance(double x, double y, const std::array<double, 4>& plotSpace, double twipsPerUnit,
                              double pageHeight, bool rotated, double tolerance);
// The plot space nearest a press, -1 when no space is defined; an equal
// distance keeps the earlier window.
int FindNearestPlotWindow(double x, double y, const std::vector<std::array<double, 4>>& plotSpaces,
                          double twipsPerUnit, double pageHeight, bool rotated, double tolerance);

}  // namespace fluvanta
