#include "common/drawing/DrawingTarget.h"

#include "common/ErrorHandler.h"

#include <algorithm>

#include "platform/printer/Printer.h"

namespace fluvanta {

Canvas& TargetCanvas(Canvas* box) { return box ? *box : CurrentPrinter().page(); }

int MillimetresToPixels(double mm, double twipsPerPixel) {
    if (twipsPerPixel == 0) raiseError(err::DivisionByZero);
    const double pixels = RoundToPixel(mm * 56693.0 / 1000.0 / twipsPerPixel);
    return std::max(1, int(pixels));
}

int AskDrawingErrorHandler(const RuntimeError& error, std::string_view context) {
    if (!gDrawingErrorHandler) return HandleError(error, std::string(context));
    return gDrawingErrorHandler(error, context);
}

void ResetDrawingState() { gDrawingErrorHandler = nullptr; }

}  // namespace fluvanta
