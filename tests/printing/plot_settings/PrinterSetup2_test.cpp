// "Print Setup": the lists, OK's globals and fluvanta.ini, Cancel.
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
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

// OK with "write" asked where the settings folder cannot be written (a file
// stands in its place): the paper chosen is in force for the run, the user is
// told once that it is not kept, and the file standing there keeps its bytes.
TEST_F(PrinterSetup2Test, APaperThatCannotBeWrittenIsUsedAndToldOnce) {
    const std::string blocker = dir.file("Settings");
    writeFileBytes(blocker, "plotter log\r\n");
    gSysPath = blocker;
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        PrinterSetup2 d;
        d.PrinterList_Click(1);
        d.setSizeListIndex(0);
        d.orientation = 1;
        d.setWriteIt(true);
        d.OKButton_Click();
        EXPECT_TRUE(gDialogOK);
        EXPECT_EQ(gPaperSizeCode, DMPAPER_A3);
        EXPECT_EQ(gPaperOrientation, 1);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(readFileBytes(blocker), "plotter log\r\n");
    }
    ResetFolderState();
}

TEST_F(PrinterSetup2Test, EachPrinterChosenRefillsTheListsAndPositionsOutsideTheListChangeNothing) {
    PrinterSetup2 d;
    EXPECT_EQ(d.DevName(1), "Site Plotter");
    EXPECT_EQ(d.devPort(1), "LPT1:");
    for (int outside : {-1, 2}) {
        EXPECT_EQ(d.DevName(outside), "") << outside;
        EXPECT_EQ(d.devPort(outside), "") << outside;
    }
    d.PrinterList_Click(1);
    // The PDF printer after the plotter: its own papers and its one bin, not
    // the plotter's added to them.
    d.PrinterList_Click(0);
    EXPECT_EQ(d.whereText, PdfPrinterInfo().port);
    EXPECT_EQ(d.sizeItemData().size(), PdfPrinterInfo().papers.size());
    EXPECT_EQ(d.sourceItemData(), (std::vector<int>{DMBIN_AUTO}));
    EXPECT_EQ(d.sourceListIndex(), 0);
    EXPECT_FALSE(d.landscapeChosen());
    for (int outside : {-1, 2}) {
        d.PrinterList_Click(outside);
        EXPECT_EQ(d.printerListIndex(), 0) << outside;
        EXPECT_EQ(d.whereText, PdfPrinterInfo().port) << outside;
        EXPECT_EQ(d.sourceItemData(), (std::vector<int>{DMBIN_AUTO})) << outside;
    }
}

TEST_F(PrinterSetup2Test, OkAsLoadedOnTheFirstPrinterRecordsItsFirstPaperBinHighQualityAndColour) {
    // Everything at the first entry of its list: the PDF printer, A4 (its
    // first paper), its one bin, "High", "Colour".
    gPrintQuality = -1;
    gPrintColourMode = 2;
    PrinterSetup2 d;
    d.PrinterList_Click(0);
    ASSERT_EQ(d.sizeListIndex(), 0);
    ASSERT_EQ(d.sourceListIndex(), 0);
    ASSERT_EQ(d.colourOption, 0);
    d.OKButton_Click();
    EXPECT_EQ(gPrinterName, kPdfPrinterName);
    EXPECT_EQ(gPrinterPort, PdfPrinterInfo().port);
    EXPECT_EQ(gPaperSizeName, "A4");
    EXPECT_EQ(gPaperSizeCode, DMPAPER_A4);
    EXPECT_EQ(gPaperSourceName, "Automatic");
    EXPECT_EQ(gPaperSourceCode, DMBIN_AUTO);
    EXPECT_EQ(gPrintQuality, -4);
    EXPECT_EQ(gPrintColourMode, 0);
    EXPECT_EQ(gPaperOrientation, 1);
    // The page is measured at OK, on the printer of the moment (the PDF
    // printer, A4 portrait at 600 dpi): 4960 x 7015 pixels of 2.4 twips.
    EXPECT_FLOAT_EQ(gPaperWidth, 4960 * 2.4f);
    EXPECT_FLOAT_EQ(gPaperHeight, 7015 * 2.4f);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 2.4f);
}

TEST_F(PrinterSetup2Test, APrinterWithBinsButNoPapersSetsItsOrientationAndPaperOnTheListKept) {
    PrinterInfo feeder;
    feeder.deviceName = "Sheet Feeder";
    feeder.port = "USB3:";
    feeder.bins = {BinInfo{DMBIN_LOWER, "Tray 2"}, BinInfo{DMBIN_UPPER, "Tray 1"}};
    feeder.defaultBin = DMBIN_MANUAL;  // not one of its bins: the first is taken
    feeder.defaultPaper = DMPAPER_A3;
    feeder.defaultOrientation = 1;
    feeder.colour = true;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{Plotter(), feeder}));
    PrinterSetup2 d;
    d.PrinterList_Click(0);
    ASSERT_TRUE(d.landscapeChosen());
    ASSERT_EQ(d.sizeListIndex(), 1);  // A1
    d.PrinterList_Click(1);
    // The plotter's papers stay listed; the feeder's own paper and
    // orientation are chosen on them, and its bins and colour come up.
    EXPECT_EQ(d.sizeItemData(), (std::vector<int>{DMPAPER_A3, kPaperA1}));
    EXPECT_EQ(d.sizeListIndex(), 0);
    EXPECT_FALSE(d.landscapeChosen());
    EXPECT_EQ(d.sourceItemData(), (std::vector<int>{DMBIN_LOWER, DMBIN_UPPER}));
    EXPECT_EQ(d.sourceListIndex(), 0);
    EXPECT_EQ(d.colourOption, 0);
}

TEST_F(PrinterSetup2Test, TheOrientationPictureFollowsTheOptionClicked) {
    PrinterSetup2 d;
    for (int orient : {2, 1, 2}) {
        d.OrientOpt_Click(orient);
        EXPECT_EQ(d.orientImage, orient);
    }
    for (int notAnOption : {0, 3, -1}) {
        d.OrientOpt_Click(notAnOption);
        EXPECT_EQ(d.orientImage, 2) << notAnOption;
    }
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
