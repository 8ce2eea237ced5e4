#pragma once
// The report text styles on the printer's font, and the metrics of the
// current printer's page (all single-precision twips).
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"

namespace fluvanta {

// Font of the style used when a style is empty or unknown.
inline constexpr const char* kFallbackReportFont = "Courier New";
inline constexpr double kFallbackReportFontSize = 10;

// Puts report style `style` (0 Title .. 4 Footer) on the current printer's
// font: size, name, the size again (a new name may change it), bold, italic.
// An empty style, or a number outside 0..4, puts "Courier New" 10 on instead
// and leaves bold and italic alone. True when the style was applied without
// an error; false for a number outside 0..4 (after the fallback font) and
// for a size or name the printer refused.
bool SetPrinterTextStyle(int style);

// Measures a device: the printable page, the physical sheet, the offsets of
// the page from the sheet's left and top edges, the strips left over right
// and at the bottom, and the twips per pixel. A query that answers nothing
// counts as 0, so a silent device gives 0 for everything. Sets gColourPrinter.
void GetPageMetrics(const DeviceCapsFn& caps, float& pageWidth, float& pageHeight, float& paperHeight,
                    float& paperWidth, float& leftOffset, float& rightStrip, float& topOffset,
                    float& bottomStrip, float& twipsPerPixelX, float& twipsPerPixelY);

// The metrics of the current printer into the page globals (gPageWidth ...
// gPrinterTwipsPerPixelY, gColourPrinter), as every caller does.
void GetPageMetrics();

}  // namespace fluvanta
