#include "sections/long/LongSectionEntry.h"

#include "common/printing/PlotState.h"
#include "common/printing/PrintingState.h"

namespace fluvanta::sections {

void PresetPageWithoutPrinter() {
    if (gPrinterAvailable) return;
    // A landscape A4 page (210 x 297 mm in whole twips), so the page and its
    // plot windows can be laid out and previewed without a printer.
    gPageHeight = 11906;
    gPageWidth = 16838;
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = 2.4f;
    gPrinterName = "Kyr";
    gPrinterPort = "0";
    gPrintQuality = -4;
    gPrintColourMode = 0;
    gPaperSizeName = "A4";
    gPaperOrientation = 2;
}

int OpenLongSection(const LongSectionRequest& request) {
    if (request.series.empty() || !request.grid) return 0;
    if (!gShowLongSectionOptions || !gShowLongSectionWindow) {
        return 0;
    }
    LongSectionOptionsDialog& dialog = LongSectionOptions();
    dialog.drainFile = request.drainFile;
    if (!gShowLongSectionOptions(dialog)) return 0;
    PresetPageWithoutPrinter();
    return gShowLongSectionWindow(request, dialog.Choices());
}

}  // namespace fluvanta::sections
