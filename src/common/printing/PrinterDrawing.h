#pragma once
// The lowest printing layer: the page size and resolution of a device, the
// choice of the default printer at start-up, and the pen, line and angled
// text that plan printing, banners, sections and report pages draw with.
//
// The printer is CurrentPrinter() and its page canvas. While a plan page is
// printed (gPrintingPlan) lines are drawn on the page's device layer in device
// pixels: a plot position in twips divided by gPrinterTwipsPerPixelX/Y and
// rounded to the nearest pixel (halves to even). Otherwise they go through the
// page's own user scale, as the printer object drew them.
//
// Errors: the drawing operations trap nothing; a printer whose twips per pixel
// are not known (0) gives run-time error 11 (division by zero) to the caller.
#include <functional>
#include <optional>
#include <string_view>

#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

class Printer;

// GetDeviceCaps of one device: index in, answer out.
using DeviceCapsFn = std::function<int(int)>;
DeviceCapsFn DeviceCapsOf(const Printer& printer);
DeviceCapsFn DeviceCapsOf(const Canvas& canvas);

// Page size and pixel size of a device, twips. LOGPIXELS 0 falls back on
// the size in millimetres; a value that cannot be worked out is left as it
// was. Also sets gColourPrinter (NUMCOLORS above 2).
void GetDevicePageSize(const DeviceCapsFn& caps, float& pageWidth, float& pageHeight,
                       float& twipsPerPixelX, float& twipsPerPixelY);

// The operating system's platform: 2 (the NT family) on every system we run on.
int GetPlatformId();
bool IsWindowsNT();

// Start-up: makes the current printer the system's entry with the same device
// name and port, reads its page size into the page globals (gPrinterSetUp
// set), and clears gPrinterAvailable when there is no printer at all.
void SelectDefaultPrinter();

// The pen that SetPrinterPen replaced. `created` false is the answer -1:
// nothing was created (neither style nor colour given).
struct PreviousPen {
    bool created = false;
    std::optional<Pen> pen;  // nullopt: the page's own (run-time) pen
};

// The pen SetPrinterPen makes of a style, a colour and a width in pixels
// (the rule below), for any page.
Pen MakePrinterPen(int style, Colour colour, int width = 1, int endJoinFlags = 0);

// Creates a pen and selects it on the printer page's device layer.
// - width above 1 with style 0: a wide pen of that width with the end and
//   join flags (Pen::Cap | Pen::Join values);
// - style 5 and above: a solid wide pen of width style - 3 (6 is 3 pixels);
// - otherwise a 1-pixel pen of the style (0 solid, 1 dash, 2 dot, 3 dash-dot,
//   4 dash-dot-dot).
// A missing colour comes from the last pen (black when none); a missing style
// takes the last pen's width with a solid style (width 1 when none).
PreviousPen SetPrinterPen(std::optional<int> style, std::optional<Colour> colour, int width = 1,
                          int endJoinFlags = 0);

// Puts back the pen a SetPrinterPen call replaced.
void RestorePrinterPen(const PreviousPen& previous);

// SetPrinterPen for one scope: the replaced pen is selected back when the
// scope ends, however it ends.
class PrinterPenScope {
public:
    PrinterPenScope(std::optional<int> style, std::optional<Colour> colour, int width = 1,
                    int endJoinFlags = 0);
    ~PrinterPenScope();
    PrinterPenScope(const PrinterPenScope&) = delete;
    PrinterPenScope& operator=(const PrinterPenScope&) = delete;

private:
    PreviousPen previous_;
};

// A line (or a box outline) on the printer page. Plan printing: plot twips to
// device pixels, drawn with the selected pen (the colour is ignored); a box
// runs (x1,y1) (x2,y1) (x2,y2) (x1,y2) back to (x1,y1). Otherwise: the page's
// Line from (x + ScaleLeft, y + ScaleTop) in the colour with its own width and
// style.
void PrinterLine(float x1, float y1, float x2, float y2, Colour colour, bool box = false);
// The same on a given page: plot twips to that page's device pixels
// (divided by tppX / tppY, rounded halves to even), with its selected pen.
void PrinterLineOn(Canvas& page, double tppX, double tppY, double x1, double y1, double x2, double y2,
                   bool box = false);
// Moves the device position of the printer page to a plot position in twips.
void PrinterMoveTo(float x, float y);

// Writes one line of text at an angle (degrees counter-clockwise) with the
// target's font (target nullptr: the printer page).
// Printer, plan mode: device x = (x - ScaleLeft) * scale / gPrinterTwipsPerPixelX,
//   y = (ScaleTop - y) * scale / gPrinterTwipsPerPixelY (north up; 0 for
//   y = 1e38), `scale` being twips per plan unit.
// Printer, page mode: x = (x - ScaleLeft) * gPageWidth / ScaleWidth / tppX,
//   y = (y - ScaleTop) * gPageHeight / ScaleHeight / tppY.
// On the printer the text then moves by hShift times its width along device x
// and by -vShift times its height along device y (-0.5, 0.5 centre it).
// A picture: device x = (x - ScaleLeft) * pixel width / ScaleWidth, y the
// same; the shifts do not apply.
void DrawTextAtAngle(Canvas* target, double x, double y, std::string_view text, double angleDegrees,
                     bool planMode, double scale, float hShift = 0, float vShift = 0,
                     bool transparent = true);

// Twips on paper (or screen) of a size in millimetres.
constexpr double MillimetresToTwips(double mm) { return mm * kTwipsPerMetre / 1000.0; }

// The printer twips per pixel as a divisor: raises error 11 when not known.
double PrinterTwipsPerPixelXOrRaise();
double PrinterTwipsPerPixelYOrRaise();

}  // namespace fluvanta
