// "Print Setup": the lists, OK's globals and fluvanta.ini, Cancel.
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "common/printing/PlotState.h"
#include "printing/plot_settings/PrinterSetup2.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

PrinterInfo Plotter() {
    PrinterInfo p;
    p.deviceName = "Site Plotter";
    p.port = "LPT1:";
    p.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    p.bins = {BinInfo{DMBIN_UPPER, "Roll"}, AutomaticBin()};
    p.defaultPaper = kPaperA1;
    p.defaultBin = DMBIN_AUTO;
    p.defaultOrientation = 2;
    p.colour = false;
    return p;
}

class PrinterSetup2Test : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        ResetPrinters();
        ResetPrintingState();
        ResetPlotState();
        gSysPath = dir.path().string();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), Plotter()}));
        InstallPrinterSetup2();
    }
    void TearDown() override {
        RemovePrinterSetup2();
        ResetPrinters();
        ResetPrintingState();
        ResetPlotState();
        gSysPath.clear();
    }
    std::string ini() const { return dir.file("fluvanta.ini"); }
};

TEST_F(PrinterSetup2Test, ChoosingAPrinterFillsItsPapersAndPreselects) {
    PrinterSetup2 d;
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(gPrinterAvailable);
    ASSERT_EQ(d.printerCount(), 2);
    EXPECT_EQ(d.printerListIndex(), -1);
    EXPECT_EQ(d.DevName(5), "");
    d.PrinterList_Click(1);
    EXPECT_EQ(d.whereText, "LPT1:");
    EXPECT_EQ(d.sizeItemData(), (std::vector<int>{DMPAPER_A3, kPaperA1}));
    EXPECT_EQ(d.sizeListIndex(), 1);
    EXPECT_EQ(d.sourceItemData(), (std::vector<int>{DMBIN_UPPER, DMBIN_AUTO}));
    EXPECT_EQ(d.sourceListIndex(), 1);
    EXPECT_TRUE(d.landscapeChosen());
    EXPECT_EQ(d.colourOption, 1);
}

TEST_F(PrinterSetup2Test, TheCurrentPrinterKeepsItsOwnPaperBinOrientationAndColour) {
    // The plotter is the current printer, set to A3 portrait from the roll:
    // clicking it shows those, not the driver's defaults (A1, landscape, auto).
    ASSERT_TRUE(SelectPrinterExact("Site Plotter", "LPT1:"));
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    CurrentPrinter().setOrientation(1);
    CurrentPrinter().setPaperBin(DMBIN_UPPER);
    CurrentPrinter().setColorMode(1);
    PrinterSetup2 d;
    d.PrinterList_Click(1);
    EXPECT_EQ(d.sizeListIndex(), 0);
    EXPECT_EQ(d.sourceListIndex(), 0);
    EXPECT_FALSE(d.landscapeChosen());
    EXPECT_EQ(d.orientImage, 1);
    EXPECT_EQ(d.colourOption, 1);
    // Another printer is read from its own entry.
    d.PrinterList_Click(0);
    EXPECT_EQ(d.sizeItemData()[d.sizeListIndex()], PdfPrinterInfo().defaultPaper);
    EXPECT_EQ(d.colourOption, 0);
}

TEST_F(PrinterSetup2Test, UnlistedPaperTakesTheFirstAndAPrinterWithoutListsKeepsThePreviousOnes) {
    PrinterInfo labels;
    labels.deviceName = "Label Printer";
    labels.port = "USB1:";
    PaperInfo unnamed = *StandardPaper(DMPAPER_A6);
    unnamed.name.clear();
    labels.papers = {unnamed, *StandardPaper(DMPAPER_A5), *StandardPaper(DMPAPER_A4)};
    labels.defaultPaper = DMPAPER_LETTER;  // not one of its papers
    PrinterInfo bare;
    bare.deviceName = "Bare";
    bare.port = "USB2:";
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{Plotter(), labels, bare}));
    PrinterSetup2 d;
    d.PrinterList_Click(0);
    d.PrinterList_Click(1);
    // The unnamed paper is not listed; the others keep their own numbers.
    EXPECT_EQ(d.sizeItemData(), (std::vector<int>{DMPAPER_A5, DMPAPER_A4}));
    EXPECT_EQ(d.sizeListIndex(), 0);
    // No bins reported: the plotter's sources stay, and so does its colour.
    EXPECT_EQ(d.sourceItemData(), (std::vector<int>{DMBIN_UPPER, DMBIN_AUTO}));
    EXPECT_EQ(d.colourOption, 1);
    d.PrinterList_Click(2);
    EXPECT_EQ(d.whereText, "USB2:");
    EXPECT_EQ(d.sizeItemData(), (std::vector<int>{DMPAPER_A5, DMPAPER_A4}));
}

TEST_F(PrinterSetup2Test, OkRecordsTheChoiceAndWritesThePaperWhenAsked) {
    {
        PrinterSetup2 d;
        d.PrinterList_Click(1);
        d.qualityIndex = 3;
        d.colourOption = 2;
        d.setWriteIt(false);
        d.OKButton_Click();
        EXPECT_TRUE(gDialogOK);
        EXPECT_EQ(gPrinterName, "Site Plotter");
        EXPECT_EQ(gPrintQuality, -1);
        EXPECT_EQ(gPrintColourMode, 2);
        EXPECT_EQ(gPaperSizeCode, kPaperA1);
        EXPECT_EQ(gPaperSourceName, "Automatic");
        EXPECT_EQ(gPaperOrientation, 2);
        EXPECT_FALSE(ProfileValue(ini(), "PRINTER DATA", "paper size"));
    }
    PrinterSetup2 d;
    d.PrinterList_Click(0);
    d.setSizeListIndex(0);
    d.OrientOpt_Click(1);
    d.orientation = 1;
    d.setWriteIt(true);
    d.OKButton_Click();
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper size").value_or(""), d.SizeList[0].name);
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper index").value_or(""), std::to_string(d.SizeList[0].number));
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper orient").value_or(""), "1");
}

TEST_F(PrinterSetup2Test, OkWithNothingChosenKeepsThePrinterAndPaperRecordedBefore) {
    // The current printer was not found in the list (no entry preselected)
    // and the lists are still empty: OK records what it can and leaves the
    // rest as it was.
    gPrinterName = "Site Plotter";
    gPrinterPort = "LPT1:";
    gPaperSizeName = "A1";
    gPaperSizeCode = kPaperA1;
    gPaperSourceName = "Roll";
    gPaperSourceCode = DMBIN_UPPER;
    PrinterSetup2 d;
    ASSERT_EQ(d.printerListIndex(), -1);
    d.colourOption = 1;
    d.orientation = 2;
    d.OKButton_Click();
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(gPrinterName, "Site Plotter");
    EXPECT_EQ(gPrinterPort, "LPT1:");
    EXPECT_EQ(gPaperSizeName, "A1");
    EXPECT_EQ(gPaperSizeCode, kPaperA1);
    EXPECT_EQ(gPaperSourceName, "Roll");
    EXPECT_EQ(gPaperSourceCode, DMBIN_UPPER);
    EXPECT_EQ(gPrintColourMode, 1);
    EXPECT_EQ(gPaperOrientation, 2);
}

TEST_F(PrinterSetup2Test, ShowPrinterSetupAppliesTheChoiceAndCancelChangesNothing) {
    gShowPrinterSetup2 = [](PrinterSetup2& d) {
        d.PrinterList_Click(1);
        d.setSizeListIndex(0);  // A3
        d.orientation = 2;
        d.OKButton_Click();
    };
    ShowPrinterSetup(OwnerPlacement{100, 100}, false);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    gShowPrinterSetup2 = [](PrinterSetup2& d) {
        d.PrinterList_Click(0);
        d.CancelButton_Click();
    };
    gPrinterName = "unchanged";
    ShowPrinterSetup(OwnerPlacement{100, 100}, true);
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(gPrinterName, "unchanged");
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_FALSE(ProfileValue(ini(), "PRINTER DATA", "paper size"));
    // Closed from the title bar: cancelled.
    gShowPrinterSetup2 = [](PrinterSetup2&) {};
    ShowPrinterSetup(OwnerPlacement{100, 100}, true);
    EXPECT_FALSE(gDialogOK);
}

TEST_F(PrinterSetup2Test, NoPrinterDisablesOk) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{}));
    PrinterSetup2 d;
    EXPECT_FALSE(gPrinterAvailable);
    EXPECT_FALSE(d.okEnabled);
    EXPECT_EQ(d.orientImage, 1);
    gPrinterAvailable = true;
}

}  // namespace
}  // namespace fluvanta::test
