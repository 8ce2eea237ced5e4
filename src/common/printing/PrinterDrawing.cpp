#include "common/printing/PrinterDrawing.h"

#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

DeviceCapsFn DeviceCapsOf(const Printer& printer) {
    return [&printer](int index) { return printer.GetDeviceCaps(index); };
}

DeviceCapsFn DeviceCapsOf(const Canvas& canvas) {
    return [&canvas](int index) { return canvas.deviceCaps(index); };
}

namespace {
// One axis of the page size: from the dots per inch, or from the millimetres
// when the device does not tell its resolution. Nothing is changed that
// cannot be worked out.
void pageAxis(const DeviceCapsFn& caps, int logPixels, int res, int sizeMm, float& page, float& twipsPerPixel) {
    const int dpi = caps(logPixels);
    if (dpi != 0) {
        twipsPerPixel = 1440.0f / float(dpi);
        page = twipsPerPixel * float(caps(res));
    } else {
        page = float(caps(sizeMm)) * 56693.0f / 1000.0f;
        const int pixels = caps(res);
        if (pixels > 0) twipsPerPixel = page / float(pixels);
    }
}
}  // namespace

void GetDevicePageSize(const DeviceCapsFn& caps, float& pageWidth, float& pageHeight, float& twipsPerPixelX,
                       float& twipsPerPixelY) {
    IgnoringErrors([&] { pageAxis(caps, LOGPIXELSX, HORZRES, HORZSIZE, pageWidth, twipsPerPixelX); });
    IgnoringErrors([&] { pageAxis(caps, LOGPIXELSY, VERTRES, VERTSIZE, pageHeight, twipsPerPixelY); });
    IgnoringErrors([&] { gColourPrinter = caps(NUMCOLORS) > 2; });
}

int GetPlatformId() { return 2; }
bool IsWindowsNT() { return (GetPlatformId() & 2) != 0; }

void SelectDefaultPrinter() {
    Printer* printer = nullptr;
    try {
        printer = &CurrentPrinter();
    } catch (const RuntimeError&) {
        gPrinterAvailable = false;
        return;
    }
    gPrinterAvailable = true;
    // The printer's own settings are applied as the printer set-up does
    // without showing itself: the page is measured and counts as set up.
    gPrinterSetUp = true;
    GetDevicePageSize(DeviceCapsOf(*printer), gPageWidth.ref(), gPageHeight.ref(), gPrinterTwipsPerPixelX.ref(),
                      gPrinterTwipsPerPixelY.ref());
}

Pen MakePrinterPen(int style, Colour colour, int width, int endJoinFlags) {
    Pen pen;
    pen.colour = colour;
    if (width > 1 && style == 0) {
        pen.style = 0;
        pen.width = width;
        pen.cap = endJoinFlags & 0x0F00;
        pen.join = endJoinFlags & 0xF000;
    } else if (style > 4) {
        pen.style = 0;
        pen.width = style - 3;
        pen.cap = endJoinFlags & 0x0F00;
        pen.join = endJoinFlags & 0xF000;
    } else {
        pen.style = style < 0 ? 0 : style;
        pen.width = 1;
    }
    return pen;
}

PreviousPen SetPrinterPen(std::optional<int> style, std::optional<Colour> colour, int width, int endJoinFlags) {
    if (!style && !colour) return PreviousPen{};
    int s = 0;
    int w = 1;
    if (style) {
        s = *style;
        w = width;
    } else if (gLastPrinterPen) {
        w = gLastPrinterPen->width;
    }
    const Pen pen = MakePrinterPen(s, colour ? *colour : (gLastPrinterPen ? gLastPrinterPen->colour : 0), w,
                                   endJoinFlags);
    gLastPrinterPen = pen;
    PreviousPen previous;
    previous.created = true;
    previous.pen = CurrentPrinter().page().selectPen(pen);
    return previous;
}

void RestorePrinterPen(const PreviousPen& previous) {
    if (previous.created) CurrentPrinter().page().selectPen(previous.pen);
}

PrinterPenScope::PrinterPenScope(std::optional<int> style, std::optional<Colour> colour, int width,
                                 int endJoinFlags)
    : previous_(SetPrinterPen(style, colour, width, endJoinFlags)) {}

PrinterPenScope::~PrinterPenScope() {
    try {
        RestorePrinterPen(previous_);
    } catch (...) {
    }
}

double PrinterTwipsPerPixelXOrRaise() {
    if (gPrinterTwipsPerPixelX == 0) raiseError(err::DivisionByZero);
    return gPrinterTwipsPerPixelX;
}

double PrinterTwipsPerPixelYOrRaise() {
    if (gPrinterTwipsPerPixelY == 0) raiseError(err::DivisionByZero);
    return gPrinterTwipsPerPixelY;
}

namespace {
PointD plotToDevice(float x, float y) {
    return {RoundToPixel(x / PrinterTwipsPerPixelXOrRaise()), RoundToPixel(y / PrinterTwipsPerPixelYOrRaise())};
}
}  // namespace

void PrinterMoveTo(float x, float y) {
    const PointD p = plotToDevice(x, y);
    CurrentPrinter().page().moveTo(p.x, p.y);
}

void PrinterLineOn(Canvas& page, double tppX, double tppY, double x1, double y1, double x2, double y2, bool box) {
    const PointD a{RoundToPixel(x1 / tppX), RoundToPixel(y1 / tppY)};
    const PointD b{RoundToPixel(x2 / tppX), RoundToPixel(y2 / tppY)};
    page.moveTo(a.x, a.y);
    if (!box) {
        page.lineTo(b.x, b.y);
        return;
    }
    page.lineTo(b.x, a.y);
    page.lineTo(b.x, b.y);
    page.lineTo(a.x, b.y);
    page.lineTo(a.x, a.y);
}

void PrinterLine(float x1, float y1, float x2, float y2, Colour colour, bool box) {
    Canvas& page = CurrentPrinter().page();
    if (!gPrintingPlan) {
        const double l = page.ScaleLeft(), t = page.ScaleTop();
        page.Line(x1 + l, y1 + t, x2 + l, y2 + t, colour, box ? LineKind::Box : LineKind::Line);
        return;
    }
    PrinterLineOn(page, PrinterTwipsPerPixelXOrRaise(), PrinterTwipsPerPixelYOrRaise(), x1, y1, x2, y2, box);
}

void DrawTextAtAngle(Canvas* target, double x, double y, std::string_view text, double angleDegrees,
                     bool planMode, double scale, float hShift, float vShift, bool transparent) {
    Canvas& c = TargetCanvas(target);
    const double twipsPerPixelY = target ? c.TwipsPerPixelY() : PrinterTwipsPerPixelYOrRaise();
    LogFont font;
    font.height = -int(RoundToPixel(c.FontSize() * 20.0 / twipsPerPixelY));
    font.escapement = int(RoundToPixel(angleDegrees * 10.0));
    font.weight = c.FontBold() ? 700 : 400;
    font.italic = c.FontItalic();
    font.faceName = c.FontName().substr(0, 31);
    // The background mode is the same switch as the target's FontTransparent,
    // which the run time applied afresh to each of its own prints: put it back.
    BkModeGuard background(c, transparent ? 1 : 2);
    SelectedFont selected(c, font);

    double px = 0, py = 0;
    if (target) {
        px = RoundToPixel((x - c.ScaleLeft()) * c.pixelWidth() / c.ScaleWidth());
        py = RoundToPixel((y - c.ScaleTop()) * c.pixelHeight() / c.ScaleHeight());
        c.textOut(px, py, text);
        return;
    }
    const double tppX = PrinterTwipsPerPixelXOrRaise();
    const double tppY = PrinterTwipsPerPixelYOrRaise();
    if (planMode) {
        px = RoundToPixel((x - c.ScaleLeft()) * scale / tppX);
        py = y == 1e38 ? 0 : RoundToPixel((c.ScaleTop() - y) * scale / tppY);
    } else {
        px = RoundToPixel((x - c.ScaleLeft()) * gPageWidth / c.ScaleWidth() / tppX);
        py = RoundToPixel((y - c.ScaleTop()) * gPageHeight / c.ScaleHeight() / tppY);
    }
    if (hShift != 0 || vShift != 0) {
        const PointD extent = c.textExtent(text);
        px = RoundToPixel(px + hShift * extent.x);
        py = RoundToPixel(py - vShift * extent.y);
    }
    c.textOut(px, py, text);
}

}  // namespace fluvanta
