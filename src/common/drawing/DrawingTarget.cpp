#include "common/drawing/DrawingTarget.h"

#include "common/ErrorHandler.h"

#include <algorithm>
#include <climits>

#include "platform/printer/Printer.h"

namespace fluvanta {

Canvas& TargetCanvas(Canvas* box) { return box ? *box : CurrentPrinter().page(); }

int MillimetresToPixels(double mm, double twipsPerPixel) {
    if (twipsPerPixel == 0) raiseError(err::DivisionByZero);
    const double pixels = RoundToPixel(mm * 56693.0 / 1000.0 / twipsPerPixel);
    // A size past what a pen can be is the widest pen, not a number wrapped
    // round to a hairline; one that is no number at all is the narrowest.
    if (pixels >= double(INT_MAX)) return INT_MAX;
    return pixels >= 1 ? int(pixels) : 1;
}

int AskDrawingErrorHandler(const RuntimeError& error, std::string_view context) {
    if (!gDrawingErrorHandler) return HandleError(error, std::string(context));
    return gDrawingErrorHandler(error, context);
}

void ResetDrawingState() { gDrawingErrorHandler = nullptr; }

}  // namespace fluvanta
