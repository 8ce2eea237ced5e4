#pragma once
// Where one plot window lands on the sheet: its plot box in plan units and
// the world-to-paper transform.
//
// The plot box X1..X2 by Y1..Y2 is in the window's frame: the plan turned
// clockwise by the window's rotation about the window origin (X1, Y1), its
// lower left corner. Paper X (twips from the printable area's left edge) =
// (x - drawOriginX) * drawScale; paper Y (twips down from its top edge) =
// (drawOriginY - y) * drawScale; drawScale = twipsPerUnit / n at 1:n.
//
// A simple banner takes a strip of the page: 30 mm of paper at the bottom or
// top, 100 mm at the left or right (the strips cross the paper when the
// banner is turned); a custom banner gives each window its plot space.
#include <array>

#include "common/printing/PlotState.h"

namespace fluvanta {

struct PlanPageSetting {
    double pageWidth = 0, pageHeight = 0;  // printable page, twips
    double leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    double twipsPerUnit = 56693;
    int bannerPosition = 4;  // 0 bottom, 1 top, 2 left, 3 right, 4 none, 5 custom
    bool drawBanner = false;  // gPlotOption2
    bool rotateBanner = false;  // gRotateBanner: a simple banner turned
    bool bannerRotated = false;  // gBannerRotated: the custom banner file is turned
    // The window's plot space of a custom banner: x1, y1, x2, y2 in twips from
    // the paper's margin corner, y down.
    std::array<double, 4> plotSpace{};
};

struct PlanPageWindow {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // plot box, plan units, window frame
    double rotation = 0;                      // radians, clockwise
    double drawScale = 1;                     // twips of paper per plan unit
    double drawOriginX = 0, drawOriginY = 0;  // world point of the paper's origin
};

// Paper of the banner strips, twips: 30 mm and 100 mm.
inline constexpr double kBannerStripShort = 0.03 * 56693;
inline constexpr double kBannerStripLong = 0.1 * 56693;

// The layout of plot window `w` (its scale must be positive).
PlanPageWindow LayOutPlotWindow(const PlotWindowRecord& w, const PlanPageSetting& page);

}  // namespace fluvanta
