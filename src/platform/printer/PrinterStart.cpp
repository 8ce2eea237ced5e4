#include "platform/printer/PrinterStart.h"

#include <utility>

namespace fluvanta {

namespace {
std::function<void()>& KeptPrinterSteps() {
    static std::function<void()> steps;
    return steps;
}
}  // namespace

void DeferPrinterStart(std::function<void()> steps) {
    SettlePrinterStartIfPending();
    KeptPrinterSteps() = std::move(steps);
    gPrinterStartPending = static_cast<bool>(KeptPrinterSteps());
}

void SettlePrinterStart() {
    std::function<void()> steps = std::move(KeptPrinterSteps());
    KeptPrinterSteps() = nullptr;
    gPrinterStartPending = false;
    if (steps) steps();
}

}  // namespace fluvanta
