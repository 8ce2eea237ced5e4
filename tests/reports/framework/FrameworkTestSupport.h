#pragma once
// A clean printing state for the report window tests, and printers to
// install: none at all, the built-in PDF printer, or hand-made ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "common/printing/PlotState.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::test {

class ReportFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        gProjectName.clear();
        gOperator.clear();
    }
    // An empty printer system: no printer installed.
    static void installNoPrinter() {
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{}));
    }
    static void installPrinters(std::vector<PrinterInfo> printers) {
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::move(printers)));
    }
    // A printer with A4, A3 and Letter papers and two bins, 600 dpi.
    static PrinterInfo officePrinter(std::string name, std::string port, int orientation = 1) {
        PrinterInfo p;
        p.deviceName = std::move(name);
        p.port = std::move(port);
        p.papers = {{DMPAPER_LETTER, "Letter", 215.9, 279.4}, {DMPAPER_A4, "A4", 210, 297},
                    {DMPAPER_A3, "A3", 297, 420}};
        p.bins = {{DMBIN_UPPER, "Tray 1"}, {DMBIN_LOWER, "Tray 2"}};
        p.defaultPaper = DMPAPER_A4;
        p.defaultBin = DMBIN_LOWER;
        p.defaultOrientation = orientation;
        p.dpi = 600;
        return p;
    }
};

}  // namespace fluvanta::test
