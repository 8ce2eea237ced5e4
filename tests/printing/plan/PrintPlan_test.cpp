// File > Print Plan: the dialog preset and read back, Print, Cancel and the
// hand-over to Set Print Area with its return, the margins put back.
#include <gtest/gtest.h>

#include <numbers>

#include "common/printing/PrintingState.h"
#include "plan/PlanTestSupport.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintPlan.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_settings/PlotSettingsFile.h"

namespace fluvanta::test {
namespace {

class PrintPlanTest : public PlanTest {
protected:
    RecordingPrinter* printer = nullptr;
    // The current printer (choosing a printer in the dialog makes a new one).
    static RecordingPrinter* rec() { return dynamic_cast<RecordingPrinter*>(&CurrentPrinter()); }
    PrintPlanContext ctx;
    int areaTool = 0;
    std::function<void(PlotDialog&)> press;

    void SetUp() override {
        PlanTest::SetUp();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrintAreaState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
        gShowOrder = {0, 1, 3, 2, 4};
        node(1, "MH1", 1010, 2010);
        node(2, "MH2", 1030, 2010);
        pipe(1, "MH2", "MH1");
        ctx.grid = g;
        ctx.networkFile = "site.prs";
        ctx.setPrintArea = [this] { ++areaTool; };
        gPrintToWindowsPrinter = true;
        gShowPlotDialog = [this](PlotDialog& d) {
            d.Form_Activate();
            press(d);
        };
    }
    void TearDown() override {
        AbandonPrintRun();
        gShowPlotDialog = nullptr;
        ResetPrinters();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrintAreaState();
        PlanTest::TearDown();
    }
    void setArea() {
        gPlotOriginX = 1000;
        gPlotOriginY = 2000;
        gPlotScale = 500;
        gPlotRotation = 0;
        gPlotAreaSet = true;
        gPrintAreaSet = true;
    }
};

TEST_F(PrintPlanTest, PrintReadsTheDialogBackAndPrintsOneSheet) {
    setArea();
    gLeftMargin = 567;  // the report margins, kept for them
    gDrawingNumber = "D-101";
    gPlotOption5 = 1;
    gPrintAreaBoxDrawn = true;
    gPlotOption3 = -1;  // the last print drew all points
    std::string label;
    press = [&](PlotDialog& d) {
        label = d.PrintAreaLabel;
        EXPECT_TRUE(d.PlotPointsCheck);
        EXPECT_EQ(d.DrawingNum, "D-101");
        d.Title[0] = "Site drainage";
        d.PlotPointsCheck = false;
        EXPECT_TRUE(d.OKButton_Click());
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(label.rfind(" Origin X = 1000.000", 0), 0u);
    EXPECT_EQ(rec()->documentsFinished(), 1);
    EXPECT_EQ(gDrawingTitleLines[0], "Site drainage");
    EXPECT_EQ(gPlotOption3, 0);
    EXPECT_EQ(gPlotOption0, 1);
    EXPECT_EQ(gPlotOption2, -1);
    EXPECT_EQ(gBannerPosition, 4);  // "No Banner"
    EXPECT_EQ(gBannerFile, "No Banner");
    // The run is closed and the margins are the user's again.
    EXPECT_EQ(gSelectPrintAreaActive, 0);
    EXPECT_FALSE(gPlotDialog);
    EXPECT_FALSE(gPrintingPlan);
    EXPECT_EQ(gLeftMargin, 567);
    EXPECT_EQ(gPlotWindows[0].Scale, 500);
    EXPECT_EQ(gSaveAsFileName, "site.prs");
    EXPECT_EQ(gPlotOption5, 0);
    EXPECT_FALSE(gPrintAreaBoxDrawn);  // the printed area's box is gone from the plan
    // The page of the printer printed on, without margins: A4 at 600 dpi is
    // 4960 pixels of 2.4 twips across, 209.97 mm.
    EXPECT_NEAR(gPageDrawWidth, 11904, 0.01);
    EXPECT_NEAR(gPlotAreaWidth, 11904 * 1000 / 56693.0, 1e-3);
}

// The banner setting comes back from the dialog (anything beyond 0 to 5 is
// no banner); a simple strip's turn comes back only for strips 0 to 3.
TEST_F(PrintPlanTest, TheBannerSettingComesBackFromTheDialog) {
    struct Case {
        int chosen;
        bool turn;
        std::int16_t position;
        bool turned;
    };
    for (const Case c : {Case{0, true, 0, true}, Case{2, true, 2, true}, Case{3, false, 3, false},
                         Case{4, true, 4, false}, Case{6, true, 4, false}, Case{-1, true, 4, false}}) {
        SCOPED_TRACE(c.chosen);
        setArea();
        gRotateBanner = false;
        press = [&](PlotDialog& d) {
            EXPECT_TRUE(d.OKButton_Click());
            d.Location = c.chosen;
            d.RotateCheck = c.turn;
        };
        EXPECT_TRUE(PrintPlan(ctx));
        EXPECT_EQ(gBannerPosition, c.position);
        EXPECT_EQ(gRotateBanner, c.turned);
    }
    // A custom banner comes back with the file the dialog names.
    setArea();
    std::string named;
    press = [&](PlotDialog& d) {
        EXPECT_TRUE(d.OKButton_Click());
        d.Location = 5;
        d.cboBanner = "sheet.ban";
        named = d.CustomBannerLabel();
    };
    user.pushAnswer(vbOK);  // no banner reader here: the sheet says it cannot read the file
    PrintPlan(ctx);
    EXPECT_EQ(gBannerPosition, 5);
    EXPECT_NE(named.find("sheet.ban"), std::string::npos);
    EXPECT_EQ(gBannerFile, named);
}

// A fifth print option without the first is cleared as the run starts; with
// the first it stays, and Cancel keeps what the run started with.
TEST_F(PrintPlanTest, AFifthOptionWithoutTheFirstIsClearedAsTheRunStarts) {
    struct Case {
        std::int16_t option0, option5After;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.option0);
        setArea();
        gPlotOption0 = c.option0;
        gPlotOption5 = 1;
        press = [](PlotDialog& d) { d.CancelButton_Click(); };
        EXPECT_TRUE(PrintPlan(ctx));
        EXPECT_EQ(gPlotOption5, c.option5After);
    }
}

// Set Print Area for window 1 hides the dialog, takes window 1 and brings
// the plan forward, with the dialog's points choice; Cancel on the return
// closes the run: the four margins are the user's again and window 0 is
// the current window.
TEST_F(PrintPlanTest, TheRunGivesBackTheMarginsAndWindowZero) {
    setArea();
    gPlotWindows = {PlotWindowRecord{1000, 2000, 0, 500, 0}, PlotWindowRecord{5000, 6000, 0, 200, 0}};
    gLeftMargin = 567;
    gRightMargin = 283;
    gTopMargin = 850;
    gBottomMargin = 1134;
    int focused = 0;
    ctx.focusPlan = [&] { ++focused; };
    press = [](PlotDialog& d) {
        d.PlotWindow = 1;
        d.PlotPointsCheck = true;
        d.SetPrintAreaButton_Click();
    };
    EXPECT_FALSE(PrintPlan(ctx));
    ASSERT_TRUE(gPlotDialog);
    EXPECT_FALSE(gPlotDialog->visible);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(gPlotWindowIndex, 1);
    EXPECT_EQ(gPlotOriginX, 5000);
    EXPECT_EQ(gPlotOption3, -1);
    EXPECT_EQ(gLeftMargin, 0);  // the plan prints on the whole printable page
    press = [](PlotDialog& d) {
        d.PlotPointsCheck = false;
        d.CancelButton_Click();
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(gPlotOption3, 0);
    EXPECT_EQ(gLeftMargin, 567);
    EXPECT_EQ(gRightMargin, 283);
    EXPECT_EQ(gTopMargin, 850);
    EXPECT_EQ(gBottomMargin, 1134);
    EXPECT_EQ(gPlotWindowIndex, 0);
    EXPECT_EQ(gPlotOriginX, 1000);
    EXPECT_EQ(gPlotScale, 500);
}

// An error in the run says which and closes the run.
TEST_F(PrintPlanTest, AnErrorClosesTheRunAndSaysWhich) {
    gLeftMargin = 567;
    press = [](PlotDialog&) { throw RuntimeError(482, "Printer error"); };
    user.pushAnswer(vbOK);
    EXPECT_FALSE(PrintPlan(ctx));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Error 482: Printer error");
    EXPECT_EQ(user.boxes()[0].title, "Printing");
    EXPECT_EQ(gSelectPrintAreaActive, 0);
    EXPECT_EQ(gLeftMargin, 567);
    EXPECT_EQ(rec()->documentsFinished(), 0);
}

TEST_F(PrintPlanTest, CancelPrintsNothingAndReadsNothingBack) {
    setArea();
    gDrawingNumber = "D-1";
    // The last print's custom banner stays the print run's banner file.
    gBannerPosition = 5;
    gBannerFile = "/home/amy/Banners/A1 landscape.ban";
    press = [](PlotDialog& d) {
        d.DrawingNum = "changed";
        d.CancelButton_Click();
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(rec()->documentsFinished(), 0);
    EXPECT_EQ(gDrawingNumber, "D-1");
    EXPECT_EQ(gBannerFile, "/home/amy/Banners/A1 landscape.ban");
    EXPECT_EQ(gSelectPrintAreaActive, 0);
}

TEST_F(PrintPlanTest, NoAreaKeepsTheDialogOpenWithItsMessage) {
    int presses = 0;
    press = [&](PlotDialog& d) {
        ++presses;
        user.pushAnswer(vbOK);
        EXPECT_FALSE(d.OKButton_Click());
        EXPECT_TRUE(d.focusSetPrintArea);
        EXPECT_EQ(d.PrintAreaLabel, "none selected");
        d.CancelButton_Click();
    };
    PrintPlan(ctx);
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Please select print area before printing.");
    EXPECT_EQ(rec()->documentsFinished(), 0);
}

TEST_F(PrintPlanTest, SetPrintAreaHandsOverAndTheReturnPrintsTheNewArea) {
    press = [](PlotDialog& d) { d.SetPrintAreaButton_Click(); };
    EXPECT_FALSE(PrintPlan(ctx));
    EXPECT_EQ(areaTool, 1);
    EXPECT_NE(gSelectPrintAreaActive, 0);  // the run stays open
    ASSERT_TRUE(gPlotDialog);
    EXPECT_TRUE(gPrintAreaPending);
    const PlotDialog* kept = gPlotDialog.get();

    // The tool's OK: the area, then File > Print Plan again.
    setArea();
    gPlotRotation = std::numbers::pi / 2;
    std::string label;
    press = [&](PlotDialog& d) {
        EXPECT_EQ(&d, kept);
        label = d.PrintAreaLabel;
        // A new area is a change of the settings: Print offers to save them.
        user.pushAnswer(vbNo);
        d.OKButton_Click();
    };
    EXPECT_TRUE(PrintPlan(ctx));
    ASSERT_FALSE(user.boxes().empty());
    EXPECT_EQ(user.boxes().back().title, "Changes Have Been Made");
    EXPECT_NE(label.find("Rotation = 90.000"), std::string::npos);
    EXPECT_EQ(gPlotWindows[0].Scale, 500);
    EXPECT_EQ(rec()->documentsFinished(), 1);
    EXPECT_FALSE(gPrintAreaPending);
}

// While the dialog waits for the area, the area is chosen for what the
// dialog says, not for the saved options of the last print: a banner at the
// bottom, the second window of the page. Once the run ends the saved options
// stand again.
TEST_F(PrintPlanTest, TheAreaIsChosenForTheWaitingDialogsBannerAndWindow) {
    gPlotOption2 = 0;  // the last print had no banner
    gBannerPosition = 4;
    press = [](PlotDialog& d) {
        d.Location = 0;
        d.PlotWindow = 1;
        d.SetPrintAreaButton_Click();
    };
    EXPECT_FALSE(PrintPlan(ctx));
    ASSERT_EQ(areaTool, 1);
    ASSERT_TRUE(gPlotDialogChoices);
    const PlotDialogChoices c = gPlotDialogChoices();
    EXPECT_EQ(c.location, 0);
    EXPECT_EQ(c.window, 1);
    EXPECT_TRUE(c.windowsPrinter);
    AbandonPrintRun();
    EXPECT_FALSE(gPlotDialogChoices);
}

// While the dialog waits for the area, another window may lay out a page of
// its own in the page globals (a report's A4 landscape: 16838 x 11906
// twips). Print measures the printer it prints on again: A4 portrait at
// 600 dpi, 4960 x 7015 pixels of 2.4 twips, 11904 x 16836 twips, and the
// plan's area to print 11904 / 56.693 = 209.97 mm across.
TEST_F(PrintPlanTest, PrintMeasuresThePageAfterTheDialogWaitedForTheArea) {
    press = [](PlotDialog& d) { d.SetPrintAreaButton_Click(); };
    EXPECT_FALSE(PrintPlan(ctx));
    gPageWidth = 16838;
    gPageHeight = 11906;
    setArea();
    press = [&](PlotDialog& d) {
        user.pushAnswer(vbNo);  // the new area is a change: do not save the settings
        EXPECT_TRUE(d.OKButton_Click());
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(rec()->documentsFinished(), 1);
    EXPECT_NEAR(gPageDrawWidth, 11904, 0.01);
    EXPECT_NEAR(gPrintableHeight, 16836, 0.01);
    EXPECT_NEAR(gPlotAreaWidth, 11904 * 1000 / 56693.0, 1e-3);
}

// A window at 1:1 is an area: the dialog's caption gives it, and Print
// prints it.
TEST_F(PrintPlanTest, AWindowAtOneToOneIsAnArea) {
    EnsurePlotWindow(0);
    gPlotWindows[0] = PlotWindowRecord{1000, 2000, 0, 1, 0};
    gPlotOriginX = 1000;
    gPlotOriginY = 2000;
    gPlotScale = 1;
    std::string label;
    press = [&](PlotDialog& d) {
        label = d.PrintAreaLabel;
        d.CancelButton_Click();
    };
    PrintPlan(ctx);
    EXPECT_NE(label.find("Scale = 1: 1.000"), std::string::npos) << label;
    press = [](PlotDialog& d) { EXPECT_TRUE(d.OKButton_Click()); };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(rec()->documentsFinished(), 1);
    EXPECT_TRUE(user.boxes().empty());
}

// Set Print Area for window 1, left without an area (its scale 0), and then
// Print: window 0's area prints, and nothing says no area was selected.
TEST_F(PrintPlanTest, PrintAfterASecondWindowWasLeftWithoutAnAreaPrintsTheFirst) {
    setArea();
    gPlotWindows = {PlotWindowRecord{1000, 2000, 0, 500, 0}};
    press = [](PlotDialog& d) {
        d.PlotWindow = 1;
        d.SetPrintAreaButton_Click();
    };
    EXPECT_FALSE(PrintPlan(ctx));
    EXPECT_EQ(gPlotWindowIndex, 1);
    EXPECT_EQ(gPlotScale, 0);
    press = [&](PlotDialog& d) {
        user.pushAnswer(vbNo);  // Set Print Area changed the settings: do not save them
        EXPECT_TRUE(d.OKButton_Click());
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(rec()->documentsFinished(), 1);
    for (const auto& box : user.boxes()) EXPECT_EQ(box.text.find("Cannot draw plan"), std::string::npos) << box.text;
}

// A run left waiting for its area and then abandoned closes its hidden
// dialog: the next run starts on a new one.
TEST_F(PrintPlanTest, AnAbandonedRunClosesItsHiddenDialog) {
    press = [](PlotDialog& d) { d.SetPrintAreaButton_Click(); };
    EXPECT_FALSE(PrintPlan(ctx));
    ASSERT_TRUE(gPlotDialog);
    AbandonPrintRun();
    EXPECT_FALSE(gPlotDialog);
    EXPECT_EQ(gSelectPrintAreaActive, 0);
}

// Choosing another plan tool while the dialog waits for its area leaves the
// run behind (the area tool lets go of it). Print Plan then starts afresh:
// the user's margins (567, 283, 850 and 1134 twips) come back when that run
// closes, not the page's zero margins the abandoned run printed on, and the
// dialog is a new one.
TEST_F(PrintPlanTest, ARunLeftForAnotherToolGivesBackTheMarginsOfTheOneBefore) {
    setArea();
    gLeftMargin = 567;
    gRightMargin = 283;
    gTopMargin = 850;
    gBottomMargin = 1134;
    gDrawingNumber = "SW-101";
    press = [](PlotDialog& d) {
        d.DrawingNum = "typed in the waiting dialog";
        d.SetPrintAreaButton_Click();
    };
    EXPECT_FALSE(PrintPlan(ctx));
    ASSERT_TRUE(gPlotDialog);
    gSelectPrintAreaActive = 0;  // what choosing another tool does to the waiting run
    std::string number;
    press = [&](PlotDialog& d) {
        number = d.DrawingNum;
        d.CancelButton_Click();
    };
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(number, "SW-101");  // a new dialog, preset from the settings
    EXPECT_EQ(gLeftMargin, 567);
    EXPECT_EQ(gRightMargin, 283);
    EXPECT_EQ(gTopMargin, 850);
    EXPECT_EQ(gBottomMargin, 1134);
    EXPECT_FALSE(gPlotDialog);
    EXPECT_EQ(gSelectPrintAreaActive, 0);
}

TEST_F(PrintPlanTest, AreaReadAtStartUpIsConfirmedByPrint) {
    setArea();
    gPrintAreaSet = false;
    press = [](PlotDialog& d) { d.OKButton_Click(); };
    // The dialog's Print confirms window 0's area, so no question is asked.
    EXPECT_TRUE(PrintPlan(ctx));
    EXPECT_EQ(rec()->documentsFinished(), 1);
    EXPECT_TRUE(user.boxes().empty());
}

TEST(PlotDialogEntries, PrinterEntrySplitsAtTheFirstOn) {
    std::string device, port;
    SplitPrinterEntry("Fluvanta PDF on PDF:", device, port);
    EXPECT_EQ(device, "Fluvanta PDF");
    EXPECT_EQ(port, "PDF:");
    SplitPrinterEntry("Plotter on floor on LPT1:", device, port);
    EXPECT_EQ(device, "Plotter");
    EXPECT_EQ(port, "floor on LPT1:");
    SplitPrinterEntry("NoPort", device, port);
    EXPECT_EQ(device, "NoPort");
    EXPECT_EQ(port, "");
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(PrintPlanTest, ASavedSettingComesBackIntoTheDialog) {
    gPlotWindows = {PlotWindowRecord{400100, 200000, std::numbers::pi / 2, 500, 7},
                    PlotWindowRecord{400300, 200000, 0, 250, 0}};
    PlotDialog d;
    d.Form_Load();
    d.Form_Activate();
    d.OrientOpt_Click(2);
    d.Title = {"Riverside", "Surface water", "Sheet 1"};
    d.DrawingNum = "SW-101";
    d.BannerSurveyor = "Lyle Survey";
    // A page without banner has one window: only it is kept.
    EXPECT_EQ(d.SettingToSave(46000.5).WindowCount, 1);
    d.Plot_Count = 2;  // as a banner of two plot spaces lays out
    const PlotSetting saved = d.SettingToSave(46000.5);
    EXPECT_EQ(saved.WindowCount, 2);
    EXPECT_EQ(saved.BannerDetails, "No Banner");
    EXPECT_EQ(saved.Orientation, 2);
    EXPECT_EQ(saved.DeviceName, kPdfPrinterName);
    EXPECT_EQ(saved.OriginX[1], "400300");

    ResetPlotWindows();
    PlotDialog e;
    e.Form_Load();
    e.Form_Activate();
    e.TakeSetting(saved);
    EXPECT_EQ(e.Orientation, 2);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(e.Title[2], "Sheet 1");
    EXPECT_EQ(e.BannerSurveyor, "Lyle Survey");
    ASSERT_EQ(gPlotWindows.size(), 2u);
    EXPECT_NEAR(gPlotWindows[0].Rotation, std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(gPlotWindows[0].Overlap, 0);
    EXPECT_EQ(gPlotWindows[1].Scale, 250);
    EXPECT_EQ(e.cboBanner, "No Banner");
    EXPECT_EQ(e.Location, 4);
}

}  // namespace
}  // namespace fluvanta::test
