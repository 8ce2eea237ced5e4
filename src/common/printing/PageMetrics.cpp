#include "common/printing/PageMetrics.h"

#include "common/drawing/DrawingTarget.h"
#include "platform/printer/Printer.h"

namespace fluvanta {

namespace {
// The printer refuses font sizes it cannot make, as the run time did with
// error 380.
void setFontSizeChecked(Canvas& page, double size) {
    if (!(size > 0 && size <= 2048)) raiseError(err::InvalidPropertyValue, "Printer");
    page.setFontSize(size);
}
}  // namespace

bool SetPrinterTextStyle(int style) {
    bool ok = true;
    auto step = [&](auto&& body) {
        try {
            body();
        } catch (const RuntimeError&) {
            ok = false;
        }
    };
    Canvas* page = nullptr;
    step([&] { page = &CurrentPrinter().page(); });
    if (!page) return false;

    const bool known = style >= 0 && style < kReportStyleCount;
    if (known && gReportFontSizes[std::size_t(style)] != 0 && !gReportFontNames[std::size_t(style)].empty()) {
        const auto i = std::size_t(style);
        step([&] { setFontSizeChecked(*page, gReportFontSizes[i]); });
        step([&] { page->setFontName(gReportFontNames[i]); });
        step([&] { setFontSizeChecked(*page, gReportFontSizes[i]); });
        step([&] { page->setFontBold(gReportFontBold[i]); });
        step([&] { page->setFontItalic(gReportFontItalic[i]); });
    } else {
        step([&] { page->setFontName(kFallbackReportFont); });
        step([&] { setFontSizeChecked(*page, kFallbackReportFontSize); });
        // An unknown style number is an error of its own (subscript out of range).
        if (!known) ok = false;
    }
    return ok;
}

namespace {
int query(const DeviceCapsFn& caps, int index) {
    try {
        return caps(index);
    } catch (const RuntimeError&) {
        return 0;
    }
}

void axis(const DeviceCapsFn& caps, int logPixels, int res, int sizeMm, float& page, float& twipsPerPixel) {
    const int dpi = query(caps, logPixels);
    if (dpi != 0) {
        twipsPerPixel = 1440.0f / float(dpi);
        page = twipsPerPixel * float(query(caps, res));
        return;
    }
    twipsPerPixel = 0;
    page = float(query(caps, sizeMm)) * 56693.0f / 1000.0f;
    const int pixels = query(caps, res);
    if (pixels > 0) twipsPerPixel = page / float(pixels);
}
}  // namespace

void GetPageMetrics(const DeviceCapsFn& caps, float& pageWidth, float& pageHeight, float& paperHeight,
                    float& paperWidth, float& leftOffset, float& rightStrip, float& topOffset,
                    float& bottomStrip, float& twipsPerPixelX, float& twipsPerPixelY) {
    axis(caps, LOGPIXELSX, HORZRES, HORZSIZE, pageWidth, twipsPerPixelX);
    axis(caps, LOGPIXELSY, VERTRES, VERTSIZE, pageHeight, twipsPerPixelY);
    gColourPrinter = query(caps, NUMCOLORS) > 2;
    leftOffset = twipsPerPixelX * float(query(caps, PHYSICALOFFSETX));
    topOffset = twipsPerPixelY * float(query(caps, PHYSICALOFFSETY));
    paperWidth = twipsPerPixelX * float(query(caps, PHYSICALWIDTH));
    rightStrip = paperWidth - pageWidth - leftOffset;
    paperHeight = twipsPerPixelY * float(query(caps, PHYSICALHEIGHT));
    bottomStrip = paperHeight - pageHeight - topOffset;
}

void GetPageMetrics() {
    DeviceCapsFn caps = [](int) { return 0; };
    try {
        caps = DeviceCapsOf(CurrentPrinter());
    } catch (const RuntimeError&) {
        // No printer at all: every metric is 0.
    }
    GetPageMetrics(caps, gPageWidth.ref(), gPageHeight.ref(), gPaperHeight, gPaperWidth,
                   gUnprintableLeft, gUnprintableRight, gUnprintableTop, gUnprintableBottom,
                   gPrinterTwipsPerPixelX.ref(), gPrinterTwipsPerPixelY.ref());
}

}  // namespace fluvanta
