// The plot state: the plot windows a new document starts without, and the
// start-up values the reset puts back.
#include "common/printing/PlotState.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

// A new document starts without plot windows: the count 0 and the single
// empty window 0, whatever the last print had.
TEST(PlotState, ANewDocumentStartsWithTheSingleEmptyWindowZero) {
    gPlotWindowCount = 2;
    gPlotWindows = {{512300, 184100, 0.25, 500, 10}, {512450, 184100, 0.25, 500, 10}, {512600, 184100, 0, 250, 0}};
    ResetPlotWindows();
    EXPECT_EQ(gPlotWindowCount, 0);
    ASSERT_EQ(gPlotWindows.size(), 1u);
    const PlotWindowRecord& w = gPlotWindows[0];
    EXPECT_EQ(w.OriginX, 0);
    EXPECT_EQ(w.OriginY, 0);
    EXPECT_EQ(w.Rotation, 0);
    EXPECT_EQ(w.Scale, 0);
    EXPECT_EQ(w.Overlap, 0);
}

// Every plot value after a print with a custom banner goes back to the value
// the program starts with.
TEST(PlotState, TheResetPutsEveryValueBackToItsStartValue) {
    gPlotWindowCount = 1;
    gPlotWindows = {{512300, 184100, 0.25, 500, 10}, {512450, 184100, 0.25, 500, 10}};
    gPlotAreaSet = true;
    gPlotOriginX = 512300;
    gPlotOriginY = 184100;
    gPlotScale = 500;
    gPlotRotation = 0.25;
    gPlotFarX = 512450;
    gPlotFarY = 184250;
    gPlotOverlap = 10;
    gPlotOption0 = 1;
    gPlotOption1 = -1;
    gPlotOption2 = -1;
    gPlotOption3 = -1;
    gPlotOption4 = 1;
    gPlotOption5 = 1;
    gPrintAreaBoxDrawn = true;
    gPrintPlanChosen = true;
    gPrintToWindowsPrinter = true;
    gPageDrawWidth = 11904;
    gPrintableHeight = 16836;
    gTopMargin = 567;
    gBottomMargin = 283;
    gLeftMargin = 850;
    gRightMargin = 1134;
    gPaperSizeName = "A1";
    gPaperSizeCode = 32770;
    gBannerPosition = 5;
    gRotateBanner = true;
    gBannerFile = "/home/jo/banners/A1 site.ban";
    gBannerWidth = 47678;
    gBannerHeight = 33676;
    gBannerRotated = true;
    gBannerPlotSpace.fill(1200);

    ResetPlotState();

    EXPECT_EQ(gPlotWindowCount, 0);
    ASSERT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].Scale, 0);
    EXPECT_FALSE(gPlotAreaSet);
    EXPECT_EQ(gPlotOriginX, 0);
    EXPECT_EQ(gPlotOriginY, 0);
    EXPECT_EQ(gPlotScale, 0);
    EXPECT_EQ(gPlotRotation, 0);
    EXPECT_EQ(gPlotFarX, 0);
    EXPECT_EQ(gPlotFarY, 0);
    EXPECT_EQ(gPlotOverlap, 0);
    EXPECT_EQ(gPlotOption0, 0);
    EXPECT_EQ(gPlotOption1, 0);
    EXPECT_EQ(gPlotOption2, 0);
    EXPECT_EQ(gPlotOption3, 0);
    EXPECT_EQ(gPlotOption4, 0);
    EXPECT_EQ(gPlotOption5, 0);
    EXPECT_FALSE(gPrintAreaBoxDrawn);
    EXPECT_FALSE(gPrintPlanChosen);
    EXPECT_FALSE(gPrintToWindowsPrinter);
    EXPECT_EQ(gPageDrawWidth, 0);
    EXPECT_EQ(gPrintableHeight, 0);
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_EQ(gBottomMargin, 0);
    EXPECT_EQ(gLeftMargin, 0);
    EXPECT_EQ(gRightMargin, 0);
    EXPECT_EQ(gPaperSizeName, "");
    EXPECT_EQ(gPaperSizeCode, 0);
    EXPECT_EQ(gBannerPosition, 0);
    EXPECT_FALSE(gRotateBanner);
    EXPECT_EQ(gBannerFile, "");
    EXPECT_EQ(gBannerWidth, 0);
    EXPECT_EQ(gBannerHeight, 0);
    EXPECT_FALSE(gBannerRotated);
    for (float v : gBannerPlotSpace) EXPECT_EQ(v, 0);
}

// A custom banner is made for the printer's paper within 40 mm each way:
// 40 mm is 40 x 56.693 = 2267.72 twips, so 2267 twips off still fits and
// 2268 does not. A4 portrait is 210 x 297 mm, 11906 x 16838 twips.
TEST(PlotState, ABannerFitsPaperWithinFortyMillimetresEachWay) {
    struct Case {
        double bannerWidth, bannerHeight;
        bool fits;
    };
    const double a4w = 11906, a4h = 16838;
    for (const Case& c : {Case{a4w, a4h, true}, Case{a4w + 2267, a4h, true}, Case{a4w - 2267, a4h + 2267, true},
                          Case{a4w + 2268, a4h, false}, Case{a4w - 2268, a4h, false}, Case{a4w, a4h + 2268, false},
                          Case{a4w, a4h - 2268, false},
                          Case{a4h, a4w, false},           // A4 landscape on portrait paper: 87 mm off each way
                          Case{16838, 23811, false}}) {    // an A3 banner
        EXPECT_EQ(BannerPaperWithinTolerance(c.bannerWidth, c.bannerHeight, a4w, a4h), c.fits)
            << c.bannerWidth << " x " << c.bannerHeight;
    }
}

}  // namespace
}  // namespace fluvanta
