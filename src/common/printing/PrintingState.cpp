#include "common/printing/PrintingState.h"

namespace fluvanta {

void ResetPrintingState() {
    gPageWidth = gPageHeight = 0;
    gPaperWidth = gPaperHeight = 0;
    gUnprintableLeft = gUnprintableTop = gUnprintableRight = gUnprintableBottom = 0;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 0;
    gColourPrinter = false;
    gPrinterSetUp = false;
    gPrinterAvailable = true;
    gPaperOrientation = 1;
    gPrinterName.clear();
    gPrinterPort.clear();
    gPrintQuality = -4;
    gPrintColourMode = 0;
    gPaperSourceName.clear();
    gPaperSourceCode = 0;
    gPrintingPlan = false;
    gDrawScale = 1;
    gDrawOriginX = gDrawOriginY = 0;
    gTwipsPerUnit = kTwipsPerMetre;
    gPrintingFeatures = false;
    gPrintBoxX1 = gPrintBoxY1 = gPrintBoxX2 = gPrintBoxY2 = 0;
    gNoStringScale = false;
    gFeatureDrawRotation = 0;
    gReportFontNames = {};
    gReportFontSizes = {};
    gReportFontBold = {};
    gReportFontItalic = {};
    gLastPrinterPen.reset();
}

}  // namespace fluvanta
