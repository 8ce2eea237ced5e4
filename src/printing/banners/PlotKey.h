#pragma once
// The plot key of a custom banner: the ground footprints of all plot
// windows of the print, side by side as on the site, scaled into the key
// box - a key plan telling which sheet window covers which part of the site.
//
// Footprint of window i (ground eastings and northings): paper width w and
// height h of plot space i in thousandths of the plan unit ((x2 - x1) /
// gTwipsPerUnit * 1000), exchanged on a rotated banner; ground size
// w * scale / 1000 by h * scale / 1000; from the origin P0 along the bearing
// pi/2 - rotation to P1, then a right angle anticlockwise (to the left) to P2
// and back to P3.
// With rotation 0 the origin is the south-west corner.
//
// The key's extents are all corners widened by 5 plan units; one factor f
// fits them into the box; a ground point (E, N) lands at page x = box.x1 +
// (E - minE) f, y = box.y2 - (N - minN) f: north up.
#include <array>

#include "printing/banners/BannerDefinition.h"

namespace fluvanta {

class Canvas;

// The key mapping of a set of footprints.
struct PlotKeyFrame {
    double minE = 1e20, minN = 1e20, maxE = -1e20, maxN = -1e20;
    double factor = 0;
};

// Corners P0..P3 of a window's footprint (eastings and northings).
std::array<std::array<double, 2>, 4> PlotKeyFootprint(double originE, double originN, double scale,
                                                      double rotation, double paperW, double paperH);

// The paper width and height of plot space i in thousandths of the plan
// unit (exchanged when `rotated`).
void PlotKeyPaperSize(const BannerShape& space, bool rotated, double& w, double& h);

// The extents and fit factor of windows 0..plotSpaceCount - 1 (gPlotWindows)
// for the key box.
PlotKeyFrame PlotKeyFrameFor(const BannerShape& keyBox, const BannerDefinition& definition, bool rotated);

// Draws the key in `keyBox` (page twips, x1 <= x2, y1 <= y2): the red
// rectangle round the extents, the grey outline of every footprint and its
// window number. The page canvas is in twips.
void PrintPlotKey(Canvas& page, const BannerShape& keyBox, const BannerDefinition& definition, bool rotated);

}  // namespace fluvanta
