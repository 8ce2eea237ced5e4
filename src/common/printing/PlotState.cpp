#include "common/printing/PlotState.h"

namespace fluvanta {

void ResetPlotWindows() {
    gPlotWindowCount = 0;
    gPlotWindows.assign(1, PlotWindowRecord{});
}

void ResetPlotState() {
    ResetPlotWindows();
    gPlotAreaSet = false;
    gPlotOriginX = gPlotOriginY = gPlotScale = gPlotRotation = 0;
    gPlotFarX = gPlotFarY = gPlotOverlap = 0;
    gPlotOption0 = gPlotOption1 = gPlotOption2 = gPlotOption3 = gPlotOption4 = gPlotOption5 = 0;
    gPrintAreaBoxDrawn = false;
    gPrintPlanChosen = false;
    gPrintToWindowsPrinter = false;
    gPageDrawWidth = gPrintableHeight = 0;
    gTopMargin = gBottomMargin = gLeftMargin = gRightMargin = 0;
    gPaperSizeName.clear();
    gPaperSizeCode = 0;
    gBannerPosition = 0;
    gRotateBanner = false;
    gBannerFile.clear();
    gBannerWidth = gBannerHeight = 0;
    gBannerRotated = false;
    gBannerPlotSpace = {};
}

}  // namespace fluvanta
