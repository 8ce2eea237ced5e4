#include "common/printing/PlotState.h"

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

void ResetPlotWindows() {
    gPlotWindowCount = 0;
    gPlotWindows.assign(1, PlotWindowRecord{});
}

bool BannerPaperWithinTolerance(double bannerWidth, double bannerHeight, double paperWidth, double paperHeight) {
    return FNEQUALS2(bannerWidth, paperWidth, kBannerPaperTolerance) &&
           FNEQUALS2(bannerHeight, paperHeight, kBannerPaperTolerance);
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
