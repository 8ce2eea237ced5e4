#pragma once
// The state of one plan print run beside the plot windows and print area of
// common/printing/PlotState.h: the current plot window, the size of a page's plot
// area, the banner texts carried from one print to the next and the run
// flags; and the small rules every user of the plot windows keeps.
//
// Units: plan units for origins and plot-area sizes (a plot-area size is the
// ground one page shows at 1:1000; multiply by n / 1000 for 1:n); twips for
// paper; rotations in radians.
#include <array>
#include <cstdint>
#include <string>

#include "common/printing/PlotState.h"

namespace fluvanta {

// Index of the current plot window in gPlotWindows (0-based).
inline std::int32_t gPlotWindowIndex = 0;
// Height of a page's plot area at 1:1000, plan units (gPlotAreaWidth, the
// width, is kept by the print-area tool: plan/tools/PrintAreaSelection.h).
inline double gPrintableHeightUnits = 0;

// ---- banner texts, written by the print command from the plot dialog -------------
inline std::array<std::string, 3> gDrawingTitleLines{};
inline std::string gDrawingNumber;
inline std::string gBannerClient;
inline std::string gBannerDatum;
inline std::string gBannerGrid;
inline std::string gBannerIssue;
inline std::string gBannerSurveyor;
inline std::array<std::string, 10> gBannerNotes{};
inline std::int16_t gFeaturesToShow = 0;  // which survey features the print shows

// ---- run flags ------------------------------------------------------------------
// The plot dialog handed over to the Set Print Area tool; the resumed print
// command refreshes the banner and the preview.
inline bool gPrintAreaPending = false;
// The page renderer is running; a second call returns at once.
inline bool gPlanPageBusy = false;

// gPlotWindows grown (records kept, new ones all 0) so that `index` exists.
// A negative index leaves it alone.
void EnsurePlotWindow(std::int32_t index);
// The mirrors (gPlotOriginX ... gPlotOverlap) into record `index`.
void StorePlotWindow(std::int32_t index);
// Record `index` into the mirrors (a missing record reads all 0).
void LoadPlotWindow(std::int32_t index);

// The plot dialog's print-area text: " Origin X = ..." over four lines
// (origin and scale "0.000", rotation in degrees "0.000"), or
// "none selected" while the current window has no area.
std::string PrintAreaCaption();
// The same four lines for one plot window, whatever its scale.
std::string PrintAreaText(const PlotWindowRecord& window);

// gPlotAreaWidth and gPrintableHeightUnits from the page's drawable size
// (gPageDrawWidth, gPrintableHeight) or, for a custom banner, from its plot
// space (exchanged when the banner is rotated).
void SetPlotAreaSizes(bool fromBanner);

// Everything above back to its start value (tests).
void ResetPlotRun();

}  // namespace fluvanta
