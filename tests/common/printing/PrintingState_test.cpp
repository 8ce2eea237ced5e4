// The shared printer state: the start-up values the reset puts back.
#include "common/printing/PrintingState.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

// Every printer value after a print of a report in landscape on a colour
// printer of 300 dpi, with a plan page's transform still set, goes back to
// the value the program starts with.
TEST(PrintingState, TheResetPutsEveryValueBackToItsStartValue) {
    gPageWidth = 16838;
    gPageHeight = 11906;
    gPaperWidth = 16838;
    gPaperHeight = 11906;
    gUnprintableLeft = gUnprintableTop = gUnprintableRight = gUnprintableBottom = 340;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 4.8f;  // 1440 / 300
    gColourPrinter = true;
    gPrinterSetUp = true;
    gPrinterAvailable = false;
    gPaperOrientation = 2;
    gPrinterName = "Plotter 2";
    gPrinterPort = "lpt2";
    gPrintQuality = -1;
    gPrintColourMode = 2;
    gPaperSourceName = "Tray 2";
    gPaperSourceCode = 259;
    gLastPrinterPen = Pen{};
    gPrintingPlan = true;
    gDrawScale = 113.386;  // 1:500 in metres
    gDrawOriginX = 512300;
    gDrawOriginY = 184250;
    gTwipsPerUnit = kTwipsPerFoot;
    gPrintingFeatures = true;
    gPrintBoxX1 = 512300;
    gPrintBoxY1 = 184100;
    gPrintBoxX2 = 512450;
    gPrintBoxY2 = 184250;
    gNoStringScale = true;
    gFeatureDrawRotation = 0.5;
    for (int s = 0; s < kReportStyleCount; ++s) {
        gReportFontNames[static_cast<std::size_t>(s)] = "Arial";
        gReportFontSizes[static_cast<std::size_t>(s)] = 10;
        gReportFontBold[static_cast<std::size_t>(s)] = true;
        gReportFontItalic[static_cast<std::size_t>(s)] = true;
    }

    ResetPrintingState();

    EXPECT_EQ(gPageWidth, 0);
    EXPECT_EQ(gPageHeight, 0);
    EXPECT_EQ(gPaperWidth, 0);
    EXPECT_EQ(gPaperHeight, 0);
    EXPECT_EQ(gUnprintableLeft, 0);
    EXPECT_EQ(gUnprintableTop, 0);
    EXPECT_EQ(gUnprintableRight, 0);
    EXPECT_EQ(gUnprintableBottom, 0);
    EXPECT_EQ(gPrinterTwipsPerPixelX, 0);
    EXPECT_EQ(gPrinterTwipsPerPixelY, 0);
    EXPECT_FALSE(gColourPrinter);
    EXPECT_FALSE(gPrinterSetUp);
    EXPECT_TRUE(gPrinterAvailable);  // the PDF printer always is
    EXPECT_EQ(gPaperOrientation, 1);
    EXPECT_EQ(gPrinterName, "");
    EXPECT_EQ(gPrinterPort, "");
    EXPECT_EQ(gPrintQuality, -4);
    EXPECT_EQ(gPrintColourMode, 0);
    EXPECT_EQ(gPaperSourceName, "");
    EXPECT_EQ(gPaperSourceCode, 0);
    EXPECT_FALSE(gLastPrinterPen.has_value());
    EXPECT_FALSE(gPrintingPlan);
    EXPECT_EQ(gDrawScale, 1);
    EXPECT_EQ(gDrawOriginX, 0);
    EXPECT_EQ(gDrawOriginY, 0);
    EXPECT_EQ(gTwipsPerUnit, 56693.0);
    EXPECT_FALSE(gPrintingFeatures);
    EXPECT_EQ(gPrintBoxX1, 0);
    EXPECT_EQ(gPrintBoxY1, 0);
    EXPECT_EQ(gPrintBoxX2, 0);
    EXPECT_EQ(gPrintBoxY2, 0);
    EXPECT_FALSE(gNoStringScale);
    EXPECT_EQ(gFeatureDrawRotation, 0);
    for (std::size_t s = 0; s < kReportStyleCount; ++s) {
        EXPECT_EQ(gReportFontNames[s], "") << s;
        EXPECT_EQ(gReportFontSizes[s], 0) << s;
        EXPECT_FALSE(gReportFontBold[s]) << s;
        EXPECT_FALSE(gReportFontItalic[s]) << s;
    }
}

}  // namespace
}  // namespace fluvanta
