#include "printing/plan/PlotRun.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "common/printing/PrintingState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/runtime/Format.h"

namespace fluvanta {

void EnsurePlotWindow(std::int32_t index) {
    if (index < 0) return;
    if (gPlotWindows.size() < static_cast<std::size_t>(index) + 1) gPlotWindows.resize(index + 1);
}

void StorePlotWindow(std::int32_t index) {
    EnsurePlotWindow(index);
    if (index < 0) return;
    gPlotWindows[index] = PlotWindowRecord{gPlotOriginX, gPlotOriginY, gPlotRotation, gPlotScale, gPlotOverlap};
}

void LoadPlotWindow(std::int32_t index) {
    PlotWindowRecord r;
    if (index >= 0 && static_cast<std::size_t>(index) < gPlotWindows.size()) r = gPlotWindows[index];
    gPlotOriginX = r.OriginX;
    gPlotOriginY = r.OriginY;
    gPlotRotation = r.Rotation;
    gPlotScale = r.Scale;
    gPlotOverlap = r.Overlap;
}

std::string PrintAreaCaption() {
    if (!gPlotAreaSet) return "none selected";
    return PrintAreaText(PlotWindowRecord{gPlotOriginX, gPlotOriginY, gPlotRotation, gPlotScale, 0});
}

std::string PrintAreaText(const PlotWindowRecord& w) {
    const double degrees = w.Rotation * 57.29577951308238;
    return " Origin X = " + Format(w.OriginX, "0.000") + "\r\n" + "  Origin Y = " + Format(w.OriginY, "0.000") +
           "\r\n" + "  Scale = 1: " + Format(w.Scale, "0.000") + "\r\n" + "  Rotation = " + Format(degrees, "0.000");
}

void SetPlotAreaSizes(bool fromBanner) {
    if (fromBanner) {
        // The banner's plot space: x1, y1, x2, y2 in twips.
        double w = (double(gBannerPlotSpace[2]) - gBannerPlotSpace[0]) / gTwipsPerUnit * 1000;
        double h = (double(gBannerPlotSpace[3]) - gBannerPlotSpace[1]) / gTwipsPerUnit * 1000;
        if (gBannerRotated) std::swap(w, h);
        gPlotAreaWidth = w;
        gPrintableHeightUnits = h;
    } else {
        gPlotAreaWidth = gPageDrawWidth * 1000 / gTwipsPerUnit;
        gPrintableHeightUnits = gPrintableHeight * 1000 / gTwipsPerUnit;
    }
    gPlotAreaHeight = gPrintableHeightUnits;
}

void ResetPlotRun() {
    gPlotWindowIndex = 0;
    gPrintableHeightUnits = 0;
    gDrawingTitleLines = {};
    gDrawingNumber.clear();
    gBannerClient.clear();
    gBannerDatum.clear();
    gBannerGrid.clear();
    gBannerIssue.clear();
    gBannerSurveyor.clear();
    gBannerNotes = {};
    gFeaturesToShow = 0;
    gPrintAreaPending = false;
    gPlanPageBusy = false;
}

}  // namespace fluvanta
