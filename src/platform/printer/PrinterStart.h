#pragma once
// The start-up's printer steps (choosing the default printer, measuring its
// page, putting the saved paper on it) may wait for their first use: reading
// the printer list takes the system's printer libraries, which the first
// window does not need. The steps then run, once, at whichever comes first:
// any call into the printer list or the current printer (Printer.h), or any
// read or write of a value they fill (a PrinterFact). Everything after sees
// what it would have seen had they run at start-up.
#include <functional>

namespace fluvanta {

// Set while steps wait.
inline bool gPrinterStartPending = false;

// Keeps `steps` to run at the first use (replacing steps kept before, which
// run first).
void DeferPrinterStart(std::function<void()> steps);
// Runs the kept steps now; nothing when none wait. The steps are let go of
// before they run, so what they call does not run them again.
void SettlePrinterStart();
inline void SettlePrinterStartIfPending() {
    if (gPrinterStartPending) SettlePrinterStart();
}

// A value the start-up's printer steps fill: the steps run before it is read
// or written. Reads as a T.
template <class T>
class PrinterFact {
public:
    constexpr explicit PrinterFact(T value) : value_(value) {}
    PrinterFact(const PrinterFact&) = delete;
    operator T() const {
        SettlePrinterStartIfPending();
        return value_;
    }
    PrinterFact& operator=(T value) {
        SettlePrinterStartIfPending();
        value_ = value;
        return *this;
    }
    PrinterFact& operator=(const PrinterFact& other) { return *this = static_cast<T>(other); }
    // The value to be filled in place (measuring functions take a T&).
    T& ref() {
        SettlePrinterStartIfPending();
        return value_;
    }

private:
    T value_;
};

}  // namespace fluvanta
