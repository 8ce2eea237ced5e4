// The printer list, the paper lists and the orientation of a report window,
// and what they write into the current printer and the print record.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "platform/ui/RecordingUi.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::ReportFrameworkTest;

// Counts the layouts the window asks for.
struct CountingView : ReportWindowView {
    int resizes = 0, focuses = 0, changes = 0;
    void Form_Resize() override { ++resizes; }
    void focusPageList() override { ++focuses; }
    void controlsChanged() override { ++changes; }
};

TEST_F(ReportFrameworkTest, NoPrinterTheOrientationWritesTheDefaultRecordAndPage) {
    installNoPrinter();
    struct Case {
        ReportWindowTraits traits;
        int index;
        int orientation;
        float width, height;
    } cases[] = {
        {ReportWindowTraits::PipeDetails(), 1, 1, 11906, 16838},
        {ReportWindowTraits::PipeDetails(), 2, 1, 11906, 16838},  // portrait only
        {ReportWindowTraits::Clash(), 1, 1, 11906, 16838},
        {ReportWindowTraits::Clash(), 2, 2, 16838, 11906},
        {ReportWindowTraits::BackgroundClash(), 2, 2, 16838, 11906},
        {ReportWindowTraits::Manhole(), 1, 1, 11906, 16838},
        {ReportWindowTraits::Manhole(), 2, 2, 16838, 11906},  // keeps the orientation handed in
    };
    for (auto& c : cases) {
        reset();
        installNoPrinter();
        ReportWindow w(c.traits);
        CountingView view;
        w.setView(&view);
        w.FillPrinterList();
        EXPECT_FALSE(gPrinterAvailable);
        EXPECT_EQ(w.PrinterList.listCount(), 0);
        gPrintQuality = -1;  // a print set-up chose draft before
        w.OrientOpt_Click(c.index);
        EXPECT_EQ(gPaperOrientation, c.orientation) << c.traits.caption << " " << c.index;
        EXPECT_EQ(gPageWidth, c.width);
        EXPECT_EQ(gPageHeight, c.height);
        EXPECT_EQ(gPrinterName, "Kyr");
        EXPECT_EQ(gPrintQuality, -4);
        EXPECT_EQ(gPrintColourMode, 0);
        EXPECT_EQ(gUnprintableLeft, 360);
        EXPECT_EQ(gPrinterTwipsPerPixelY, 2.4f);
        EXPECT_GE(view.resizes, 1);
        EXPECT_GE(view.focuses, 1);
        // The picture of the option that ends selected shows.
        const int shown = c.traits.portraitOnly ? 1 : c.index;
        EXPECT_TRUE(w.orientImageVisible[static_cast<std::size_t>(shown)]);
        EXPECT_FALSE(w.orientImageVisible[static_cast<std::size_t>(3 - shown)]);
    }
}

TEST_F(ReportFrameworkTest, WhileLoadingTheHandlersOnlySwitchThePicture) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    CountingView view;
    w.setView(&view);
    w.loadingWindow = true;
    w.FillPrinterList();
    gPageWidth = 123;
    view.changes = 0;
    w.OrientOpt_Click(2);
    EXPECT_TRUE(w.orientImageVisible[2]);
    EXPECT_GE(view.changes, 1);  // the picture switched is shown
    w.SizeList_Click();
    w.SourceList_Click();
    w.ApplyPrinterChoice();
    EXPECT_EQ(gPageWidth, 123);
    EXPECT_EQ(gPrinterName, "");
    EXPECT_EQ(view.resizes, 0);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
}

TEST_F(ReportFrameworkTest, ChoosingAPrinterFillsThePaperListsAndAppliesTheChoice) {
    PrinterInfo second = officePrinter("Plotter", "USB1:", 2);
    second.defaultPaper = DMPAPER_A3;
    installPrinters({officePrinter("Office", "LPT1:"), second});
    struct Case {
        ReportWindowTraits traits;
        int orientation;
    } cases[] = {{ReportWindowTraits::PipeDetails(), 1}, {ReportWindowTraits::Clash(), 2},
                 {ReportWindowTraits::Manhole(), 2}};
    for (auto& c : cases) {
        ResetPrinters();
        installPrinters({officePrinter("Office", "LPT1:"), second});
        ReportWindow w(c.traits);
        w.FillPrinterList();
        EXPECT_EQ(w.PrinterList.items, (std::vector<std::string>{"Office", "Plotter"}));
        EXPECT_EQ(w.DevName(1), "Plotter");
        EXPECT_EQ(w.devPort(1), "USB1:");
        EXPECT_EQ(w.DevName(2), "");
        w.SelectPrinterEntry(1);
        EXPECT_EQ(w.Label4_1, "USB1:");
        EXPECT_EQ(w.SizeList.items, (std::vector<std::string>{"Letter", "A4", "A3"}));
        EXPECT_EQ(w.SizeList.text(), "A3");  // the chosen printer's own paper
        EXPECT_EQ(w.SourceList.text(), "Tray 2");
        EXPECT_EQ(CurrentPrinter().DeviceName(), "Plotter");
        EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
        EXPECT_EQ(CurrentPrinter().Orientation(), c.orientation) << c.traits.caption;
        EXPECT_EQ(gPaperOrientation, c.orientation);
        EXPECT_EQ(w.orientOption, c.orientation);
        EXPECT_EQ(gPrinterName, "Plotter");
        EXPECT_EQ(gPrinterPort, "USB1:");
        EXPECT_EQ(gPaperSizeName, "A3");
        EXPECT_EQ(gPaperSizeCode, DMPAPER_A3);
        EXPECT_EQ(gPaperSourceCode, DMBIN_LOWER);
        const bool landscape = c.orientation == 2;
        // The page measured from the printer: A3 at 600 dpi.
        EXPECT_NEAR(gPageWidth, landscape ? 23811 : 16836, 3);
        // The user picks another paper: applied at once.
        w.SelectSizeEntry(1);
        EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
        EXPECT_EQ(gPaperSizeName, "A4");
    }
}

// A clash window turns the printer with the option: A4 at 600 dpi measures
// 297 / 25.4 x 600 = 7016 by 210 / 25.4 x 600 = 4961 pixels of 2.4 twips
// on its side, 16838 by 11906 twips, and back again.
TEST_F(ReportFrameworkTest, TheOptionChosenTurnsThePrinterInAClashWindow) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    ASSERT_EQ(CurrentPrinter().Orientation(), 1);
    struct Step {
        int option;
        double width, height;
    } steps[] = {{2, 16838, 11906}, {1, 11906, 16838}};
    for (const Step& st : steps) {
        w.SelectOrientOption(st.option);
        EXPECT_EQ(CurrentPrinter().Orientation(), st.option);
        EXPECT_EQ(gPaperOrientation, st.option);
        EXPECT_NEAR(gPageWidth, st.width, 3) << st.option;
        EXPECT_NEAR(gPageHeight, st.height, 3) << st.option;
        EXPECT_TRUE(w.orientImageVisible[static_cast<std::size_t>(st.option)]);
        EXPECT_FALSE(w.orientImageVisible[static_cast<std::size_t>(3 - st.option)]);
    }
}

// The list is filled afresh each time (the window's set-up, its first
// activation and each printer change fill it): every printer once.
TEST_F(ReportFrameworkTest, AFillAgainListsEachPrinterOnce) {
    installPrinters({officePrinter("Office", "LPT1:"), officePrinter("Plotter", "USB1:", 2)});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.FillPrinterList();
    EXPECT_EQ(w.PrinterList.items, (std::vector<std::string>{"Office", "Plotter"}));
    EXPECT_EQ(w.DevName(1), "Plotter");
    EXPECT_EQ(w.devPort(1), "USB1:");
    EXPECT_EQ(w.DevName(2), "");
    EXPECT_EQ(w.devPort(2), "");
}

TEST_F(ReportFrameworkTest, PrintersWithOneNameAreToldApartByPortAndCase) {
    installPrinters({officePrinter("Office", "LPT1:"), officePrinter("Office", "LPT2:"),
                     officePrinter("office", "LPT2:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(1);
    EXPECT_EQ(CurrentPrinter().Port(), "LPT2:");
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office");
    w.SelectPrinterEntry(2);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "office");
    EXPECT_EQ(gPrinterName, "office");
}

// A list entry whose printer has since gone (its port changed): the
// record takes the entry's name and port, the current printer stays.
TEST_F(ReportFrameworkTest, AnEntryWhosePrinterHasGoneLeavesTheCurrentPrinter) {
    installPrinters({officePrinter("Office", "LPT1:"), officePrinter("Plotter", "USB1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    ASSERT_EQ(CurrentPrinter().DeviceName(), "Office");
    w.printerPorts[1] = "USB2:";
    w.PrinterList.listIndex = 1;
    w.SizeList_Click();
    EXPECT_EQ(gPrinterName, "Plotter");
    EXPECT_EQ(gPrinterPort, "USB2:");
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office");
    EXPECT_EQ(CurrentPrinter().Port(), "LPT1:");
}

TEST_F(ReportFrameworkTest, DriverPaperListsAsTheyAre) {
    PrinterInfo odd = officePrinter("Odd", "LPT1:");
    const std::string longName(70, 'N');
    odd.papers = {{DMPAPER_A4, "A4", 210, 297}, {DMPAPER_A4, "A4", 210, 297}, {300, "", 100, 100},
                  {40000, longName, 210, 297}, {DMPAPER_A3, std::string(64, 'S'), 297, 420}};
    odd.defaultPaper = 40000;
    odd.bins = {{DMBIN_AUTO, std::string(30, 'B')}};
    odd.defaultBin = DMBIN_AUTO;
    installPrinters({odd});
    ReportWindow w(ReportWindowTraits::Clash());
    ScriptedUi ui;
    UiOverride over(ui);
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    // Duplicates listed, the empty name left out, names cut at their slot.
    ASSERT_EQ(w.SizeList.listCount(), 4);
    EXPECT_EQ(w.SizeList.items[2], longName.substr(0, 64));
    EXPECT_EQ(w.SizeList.items[3], std::string(64, 'S'));
    EXPECT_EQ(w.SourceList.items[0], std::string(24, 'B'));
    // A code of 32768 or more is a driver's 16-bit word, kept whole: no overflow.
    EXPECT_EQ(w.SizeList.itemData[2], 40000);
    EXPECT_EQ(w.SizeList.listIndex, 2);
    EXPECT_EQ(CurrentPrinter().PaperSize(), 40000);
    EXPECT_EQ(gPaperSizeCode, 40000);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ReportFrameworkTest, ADriverWithoutPapersLeavesTheListsAsTheyWere) {
    PrinterInfo bare = officePrinter("Bare", "FILE:");
    bare.papers.clear();
    bare.bins.clear();
    installPrinters({officePrinter("Office", "LPT1:"), bare});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    const auto sizes = w.SizeList.items;
    w.SelectPrinterEntry(1);
    EXPECT_EQ(w.Label4_1, "FILE:");  // the port shows though the driver lists nothing
    EXPECT_EQ(w.SizeList.items, sizes);
}

TEST_F(ReportFrameworkTest, NoSizeOrSourceChosenKeepsThePrintersOwn) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    gPaperSizeCode = 77;
    w.SizeList.listIndex = -1;
    w.SourceList.listIndex = -1;
    w.ApplyPrinterChoice();
    // Never Letter by default: the printer keeps its paper, the record names it.
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_EQ(gPaperSizeName, "A3");
    EXPECT_EQ(gPaperSizeCode, DMPAPER_A3);
    EXPECT_EQ(gPaperSourceName, "Tray 2");
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_LOWER);
}

// Every applied choice records high quality and colour, whatever a print
// set-up chose before, and the code of the paper picked, the first one too.
TEST_F(ReportFrameworkTest, APickedPaperIsRecordedWithHighQualityAndColour) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    ASSERT_EQ(w.SizeList.text(), "A4");
    gPrintQuality = -1;     // draft
    gPrintColourMode = 2;   // grey scale
    gPaperSizeCode = 77;
    w.SelectSizeEntry(0);
    EXPECT_EQ(gPaperSizeName, "Letter");
    EXPECT_EQ(gPaperSizeCode, DMPAPER_LETTER);
    EXPECT_EQ(gPrintQuality, -4);
    EXPECT_EQ(gPrintColourMode, 0);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_LETTER);
}

// The first source of the list picked: its name and code are recorded and
// the printer takes its bin.
TEST_F(ReportFrameworkTest, APickedSourceIsRecordedAndSetOnThePrinter) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    ASSERT_EQ(w.SourceList.text(), "Tray 2");  // the printer's own bin
    gPaperSourceName = "Manual";
    gPaperSourceCode = 77;
    w.SelectSourceEntry(0);
    EXPECT_EQ(gPaperSourceName, "Tray 1");
    EXPECT_EQ(gPaperSourceCode, DMBIN_UPPER);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_UPPER);
    EXPECT_EQ(gPaperSizeName, "A4");  // the paper stays
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
}

// Without a printer a paper pick lays the page out as A4 portrait, also
// after a clash window was turned to landscape, and redraws the window.
TEST_F(ReportFrameworkTest, NoPrinterAPaperPickGivesThePortraitPage) {
    installNoPrinter();
    ReportWindow w(ReportWindowTraits::Clash());
    CountingView view;
    w.setView(&view);
    w.FillPrinterList();
    w.OrientOpt_Click(2);
    ASSERT_EQ(gPageWidth, 16838);
    view.resizes = view.focuses = 0;
    gPrinterName = "Office";  // left by an earlier print set-up
    gUnprintableRight = 0;
    w.SizeList_Click();
    EXPECT_EQ(gPrinterName, "Kyr");  // and the default record with it
    EXPECT_EQ(gPrinterPort, "0");
    EXPECT_EQ(gUnprintableRight, 360);
    EXPECT_EQ(gPaperOrientation, 1);
    EXPECT_EQ(gPageWidth, 11906);
    EXPECT_EQ(gPageHeight, 16838);
    EXPECT_EQ(gPrinterTwipsPerPixelX, 2.4f);
    EXPECT_EQ(view.resizes, 1);
    EXPECT_EQ(view.focuses, 1);
}

// The pipe details window prints portrait: a landscape printer is turned
// back even when no entry of the printer list is chosen.
TEST_F(ReportFrameworkTest, PipeDetailsTurnsALandscapePrinterBackWithoutAChosenEntry) {
    installPrinters({officePrinter("Office", "LPT1:", 2)});
    ReportWindow w(ReportWindowTraits::PipeDetails());
    w.FillPrinterList();
    CurrentPrinter().setOrientation(2);
    w.PrinterList.listIndex = -1;
    w.OrientOpt_Click(2);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    EXPECT_EQ(gPaperOrientation, 1);
    EXPECT_LT(gPageWidth, gPageHeight);
}

// With its one printer on Letter, the pipe details window's turn back to
// portrait measures that printer's page, 8.5 by 11 inches: 12240 by 15840
// twips, not the A4 default.
TEST_F(ReportFrameworkTest, PipeDetailsWithOnePrinterMeasuresItsPage) {
    PrinterInfo office = officePrinter("Office", "LPT1:");
    office.defaultPaper = DMPAPER_LETTER;
    installPrinters({office});
    ReportWindow w(ReportWindowTraits::PipeDetails());
    w.FillPrinterList();
    w.SelectPrinterEntry(0);
    ASSERT_EQ(w.SizeList.text(), "Letter");
    gPageWidth = gPageHeight = 0;
    w.OrientOpt_Click(2);
    EXPECT_EQ(gPrinterName, "Office");
    EXPECT_EQ(gPaperSizeName, "Letter");
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    EXPECT_NEAR(gPageWidth, 12240, 3);
    EXPECT_NEAR(gPageHeight, 15840, 3);
}

TEST_F(ReportFrameworkTest, NoEntryChosenWithPrintersTheRecordDescribesTheCurrentPrinter) {
    installPrinters({officePrinter("Office", "LPT1:")});
    ReportWindow w(ReportWindowTraits::Clash());
    w.FillPrinterList();
    CurrentPrinter().setPaperSize(DMPAPER_LETTER);
    w.PrinterList.listIndex = -1;
    w.OrientOpt_Click(1);
    EXPECT_EQ(gPrinterName, "Office");
    EXPECT_EQ(gPaperSizeName, "Letter");  // agrees with the page measured
    EXPECT_NEAR(gPageHeight, 279.4 / 25.4 * 1440, 3);
}

TEST_F(ReportFrameworkTest, InitPrinterChoiceSelectsTheCurrentPrintersEntries) {
    installPrinters({officePrinter("Office", "LPT1:"), officePrinter("Plotter", "USB1:")});
    SelectPrinter("Plotter", "USB1:");
    CurrentPrinter().setPaperSize(DMPAPER_LETTER);
    ReportWindow w(ReportWindowTraits::PipeDetails());
    CountingView view;
    w.setView(&view);
    w.loadingWindow = true;
    w.FillPrinterList();
    w.InitPrinterChoice();
    EXPECT_EQ(w.PrinterList.listIndex, 1);
    EXPECT_EQ(w.SizeList.text(), "Letter");  // the current printer's paper, not its default
    EXPECT_EQ(view.resizes, 1);
    EXPECT_EQ(gPrinterName, "");  // nothing applied while loading
    // After the first activation the same choice is applied.
    w.loadingWindow = false;
    w.InitPrinterChoice();
    EXPECT_EQ(gPrinterName, "Plotter");
    EXPECT_EQ(gPaperSizeName, "Letter");
}

TEST_F(ReportFrameworkTest, PrinterDefaultsOfTheSetUp) {
    struct Case {
        float left, right, top, bottom;
        float expectLeft, expectRight;
    } cases[] = {
        {500, 200, 400, 400, 360, 360},  // a right edge below 360: all four 360
        {0, 400, 0, 200, 360, 360},
        {0, 360, 0, 360, 0, 360},        // right and bottom fine: all four kept
    };
    for (const auto& c : cases) {
        reset();
        installPrinters({officePrinter("Office", "LPT1:")});
        gUnprintableLeft = c.left;
        gUnprintableRight = c.right;
        gUnprintableTop = c.top;
        gUnprintableBottom = c.bottom;
        ReportWindow w(ReportWindowTraits::Clash());
        w.ApplyPrinterDefaults();
        EXPECT_EQ(gUnprintableLeft, c.expectLeft);
        EXPECT_EQ(gUnprintableRight, c.expectRight);
    }
}

}  // namespace
}  // namespace fluvanta::reports
