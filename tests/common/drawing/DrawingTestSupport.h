#pragma once
// Shared set-up of the drawing tests: clean printer and drawing state, and
// recording canvases of a chosen size.
#include <gtest/gtest.h>

#include <vector>

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"

namespace fluvanta::test {

// A device of w x h pixels at `dpi` (1440 dpi: one twip a pixel).
inline DeviceInfo Device(int w, int h, double dpi = 96) {
    DeviceInfo d;
    d.pixelWidth = w;
    d.pixelHeight = h;
    d.dpiX = d.dpiY = dpi;
    return d;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ResetPrintingState();
        ResetDrawingState();
        ResetPrinters();
    }
    // The primitives of one kind.
    static std::vector<Primitive> only(const std::vector<Primitive>& all, Primitive::Kind kind) {
        std::vector<Primitive> out;
        for (const auto& p : all)
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    // The printer's page as the recording canvas it is.
    static RecordingCanvas& page() { return static_cast<RecordingCanvas&>(CurrentPrinter().page()); }
};

}  // namespace fluvanta::test
