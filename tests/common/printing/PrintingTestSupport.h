#pragma once
#include <gtest/gtest.h>

#include <map>

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"

namespace fluvanta::test {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ResetPrintingState();
        ResetDrawingState();
        ResetPrinters();
    }
    static RecordingCanvas& page() { return static_cast<RecordingCanvas&>(CurrentPrinter().page()); }
    // A device that answers from a table (0 for anything else).
    static DeviceCapsFn Caps(std::map<int, int> answers) {
        return [answers](int index) {
            const auto it = answers.find(index);
            return it == answers.end() ? 0 : it->second;
        };
    }
};

}  // namespace fluvanta::test
