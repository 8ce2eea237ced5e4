#include "sections/long/LongSectionWindow.h"

#include "common/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "common/IniSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "common/printing/PlotState.h"
#include "sections/long/GroundRun.h"
#include "sections/long/LongSectionEntry.h"

namespace fluvanta::sections {
namespace {

class ColourView : public HeadlessLongSectionView {
public:
    Colour answer = 0;
    Colour chooseColour(Colour) override { return answer; }
    // How often the window told its form that its controls changed.
    int controlsTold = 0;
    void controlsChanged() override { ++controlsTold; }
    // The next so many asks for the preview fail as memory running out would.
    int failPreviews = 0;
    Canvas* picPreview() override {
        if (failPreviews > 0) {
            --failPreviews;
            throw std::bad_alloc();
        }
        return HeadlessLongSectionView::picPreview();
    }
};

class WindowTest : public ::testing::Test, public test::GroundRun {
protected:
    ScriptedUi ui;
    UiOverride over{ui};
    ColourView view;
    LongSectionWindow w{view};

    void SetUp() override {
        ResetPrintingState();
        ResetPrinters();
        ResetLongSectionOptions();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        gPaperSizeName = "A4";
        gPaperOrientation = 2;
        CurrentPrinter().setOrientation(2);
        GetPageMetrics();
        w.parentGrid = &g;
        w.parentDataFile = project.write("run.pvx", "[GENERAL]\r\n");
        w.seriesString = test::kRunGuids;
        w.choices.repHeaders = "Node~Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~FGL Surface";
        w.choices.fglIdx = 1;
        w.choices.fglName = ground::gBackgroundModels[1]->Name();
        w.Form_Load();
        w.RefreshLongSection(true);
    }
    void TearDown() override {
        ResetPrinters();
        ResetPrintingState();
        ResetLongSectionOptions();
        gPaperSizeName.clear();
    }
    RecordingPrinter& Printer() { return static_cast<RecordingPrinter&>(CurrentPrinter()); }
    // A plot area at the start of the run at X scale 200 (manual scale).
    void ManualArea(const char* scale = "200") {
        w.optScaling_Click(1);
        w.txtHS = scale;
        w.txtHS_KeyUp('0');
    }
};

TEST_F(WindowTest, TheBuildReadsTheRunAndLaysOutThePage) {
    EXPECT_EQ(w.arrays.szArray, 4);
    EXPECT_NEAR(w.chNode[3], 15 + 2 * 10 * std::asin(std::hypot(10.0, 10.0) / 20), 1e-9);
    EXPECT_EQ(StringSlotAt(0).horzCount, 4);
    EXPECT_EQ(w.plot.plotWindows.size(), 2u);
    EXPECT_FALSE(w.HasPlotArea());
    EXPECT_TRUE(w.btnOKEnabled);
    EXPECT_GT(w.subPlotWidthUnits, 0);
    EXPECT_GT(w.subPlotHeightUnits, 0);
    EXPECT_TRUE(w.fglProfile.present);
    EXPECT_FALSE(w.oglProfile.present);
    EXPECT_NE(w.logos[1], nullptr);  // the maker's logo
    EXPECT_EQ(w.statusPrinter, "Printer: " + gPrinterName + " A4 Landscape ");
    EXPECT_EQ(cutter.cuts, 1);
}

TEST_F(WindowTest, EachModelIsCutOncePerBuild) {
    ManualArea();
    for (int i = 0; i < 5; ++i) w.RefreshLongSection(true);
    w.optPrintout = 1;
    ASSERT_TRUE(w.btnOK_Click());
    EXPECT_EQ(cutter.cuts, 1);
    w.BuildLongSection(true);
    EXPECT_EQ(cutter.cuts, 2);
}

TEST_F(WindowTest, ManualScaleLaysThePlotSpacesAtTheXScaleAndTheYScaleSetsTheExaggeration) {
    w.optScaling_Click(0);  // auto scale leaves "Auto-center Y axis" clear
    EXPECT_FALSE(w.chkManualAutoCtrY);
    ManualArea("500");  // manual scale ticks it
    EXPECT_TRUE(w.chkManualAutoCtrY);
    EXPECT_EQ(w.txtVS, "500");
    ASSERT_TRUE(w.HasPlotArea());
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], 0);
    EXPECT_NEAR(w.spaceRight[1], 500 * w.subPlotWidthUnits, 1e-9);
    EXPECT_NEAR(w.spaceTop[1] - w.spaceBottom[1], 500 * w.subPlotHeightUnits, 1e-9);
    // Centred on the middle of the levels the screen shows.
    const Canvas& full = *view.picFull();
    EXPECT_NEAR((w.spaceTop[1] + w.spaceBottom[1]) / 2, full.ScaleTop() - std::fabs(full.ScaleHeight()) / 2, 1e-9);
    w.txtVS = "100";
    w.txtVS_KeyUp('0');
    EXPECT_DOUBLE_EQ(w.VerticalExaggeration(), 5.0);
    w.txtVS = "300";  // not rounded to one decimal: levels print at exactly 1:300
    EXPECT_DOUBLE_EQ(w.VerticalExaggeration(), 500.0 / 300.0);
    for (const char* bad : {"", "abc", "0"}) {
        w.txtVS = bad;
        EXPECT_DOUBLE_EQ(w.VerticalExaggeration(), 1.0) << bad;
    }
    w.txtHS = "700";
    w.txtHS_KeyUp('A');  // a letter key updates nothing
    EXPECT_EQ(w.txtVS, "0");

    // Unticking "Auto-center Y axis" ends the move tool; the next X scale
    // keeps the area's top and hangs the new height below it.
    w.Toolbar1_ButtonClick(3);
    ASSERT_NE(w.toolMode, 0);
    w.chkManualAutoCtrY_Click(false);
    EXPECT_EQ(w.toolMode, 0);
    const double top = w.spaceTop[1];
    w.txtHS = "400";
    w.txtHS_KeyUp('0');
    EXPECT_DOUBLE_EQ(w.spaceTop[1], top);
    EXPECT_NEAR(w.spaceBottom[1], top - 400 * w.subPlotHeightUnits, 1e-9);
}

TEST_F(WindowTest, OnlyDigitsAndEditingKeysUpdateTheScales) {
    // Key codes released in a scale box: the digits of both keyboards,
    // Backspace and Delete update; the keypad's decimal point only in the
    // ratio box; their neighbours and the main full stop never.
    struct Case {
        int key;
        bool xScale, ratio;
    };
    const Case cases[] = {
        {48, true, true},   {57, true, true},   {47, false, false},  {58, false, false},
        {96, true, true},   {105, true, true},  {95, false, false},  {106, false, false},
        {8, true, true},    {9, false, false},  {46, true, true},    {45, false, false},
        {110, false, true}, {190, false, false},
    };
    w.optScaling_Click(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        w.txtVS = "0";
        w.txtHS = "700";
        w.txtHS_KeyUp(c.key);  // accepted: the Y scale follows the X scale
        EXPECT_EQ(w.txtVS, c.xScale ? "700" : "0");
        w.drawScaleEnabled = true;
        w.txtAutoscaleXY = "0";
        w.txtAutoscaleXY_KeyUp(c.key);  // accepted: a ratio of 0 disables "drawscale"
        EXPECT_EQ(w.drawScaleEnabled, !c.ratio);
    }
}

TEST_F(WindowTest, AnXScaleOfNothingOrZeroLaysNothing) {
    // Manual scale laid at 1:250, then the X scale box emptied or set to a
    // zero: the Y scale and the plot area stay as they were.
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.optScaling_Click(1);
    w.txtHS = "250";
    w.txtHS_KeyUp('0');
    ASSERT_TRUE(w.HasPlotArea());
    const double right = w.spaceRight[1], bottom = w.spaceBottom[1];
    for (const char* text : {"", "0", "0.", "00"}) {
        SCOPED_TRACE(text);
        w.txtHS = text;
        w.txtHS_KeyUp(8);
        EXPECT_EQ(w.txtVS, "250");
        EXPECT_DOUBLE_EQ(w.spaceRight[1], right);
        EXPECT_DOUBLE_EQ(w.spaceBottom[1], bottom);
    }
}

// Manual scale laid at 1:500 and centred, then 1:100 typed as the Y scale
// (which only changes the preview): clearing "Auto-center Y axis" leaves the
// plot spaces where they are; ticking it again lays them at the scales in
// the boxes, 500 x W wide and 100 x H high, centred on the screen's levels.
TEST_F(WindowTest, ClearingAutoCentreKeepsThePlotSpacesAndTickingItLaysThemAgain) {
    ManualArea("500");
    w.txtVS = "100";
    w.txtVS_KeyUp('0');
    const auto L = w.spaceLeft, T = w.spaceTop, R = w.spaceRight, B = w.spaceBottom;
    ASSERT_NEAR(T[1] - B[1], 500 * w.subPlotHeightUnits, 1e-9);
    w.chkManualAutoCtrY_Click(false);
    EXPECT_FALSE(w.chkManualAutoCtrY);
    EXPECT_EQ(w.spaceLeft, L);
    EXPECT_EQ(w.spaceTop, T);
    EXPECT_EQ(w.spaceRight, R);
    EXPECT_EQ(w.spaceBottom, B);
    w.chkManualAutoCtrY_Click(true);
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], L[1]);
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 500 * w.subPlotWidthUnits, 1e-9);
    EXPECT_NEAR(w.spaceTop[1] - w.spaceBottom[1], 100 * w.subPlotHeightUnits, 1e-9);
    const Canvas& full = *view.picFull();
    EXPECT_NEAR((w.spaceTop[1] + w.spaceBottom[1]) / 2, full.ScaleTop() - std::fabs(full.ScaleHeight()) / 2, 1e-9);
}

// Two plot spaces laid at 1:200, then 1:100 typed: both are laid again from
// the first one's left edge, end to end, each 100 x W wide and 100 x H high.
TEST_F(WindowTest, ANewXScaleLaysEverySpaceAgainFromTheFirstLeftEdge) {
    w.cboSpaces_Click(2);
    ManualArea("200");
    ASSERT_DOUBLE_EQ(w.spaceLeft[1], 0);
    w.txtHS = "100";
    w.txtHS_KeyUp('0');
    const double W = w.subPlotWidthUnits, H = w.subPlotHeightUnits;
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], 0);
    EXPECT_NEAR(w.spaceRight[1], 100 * W, 1e-9);
    EXPECT_NEAR(w.spaceLeft[2], 100 * W, 1e-9);
    EXPECT_NEAR(w.spaceRight[2], 200 * W, 1e-9);
    for (int i : {1, 2}) {
        EXPECT_NEAR(w.spaceTop[i] - w.spaceBottom[i], 100 * H, 1e-9) << i;
        EXPECT_DOUBLE_EQ(w.spaceTop[i], w.spaceTop[1]) << i;
    }
}

// The form is told when a ratio of 0 turns "drawscale" off and when a new
// number of plot spaces drops the plot area and clears the scale boxes.
TEST_F(WindowTest, TheFormIsToldWhenTheRatioOrThePlotSpacesChange) {
    w.optScaling_Click(0);
    view.controlsTold = 0;
    w.txtAutoscaleXY = "0";
    w.txtAutoscaleXY_KeyUp('0');
    EXPECT_FALSE(w.drawScaleEnabled);
    EXPECT_EQ(view.controlsTold, 1);
    ManualArea("200");
    view.controlsTold = 0;
    w.cboSpaces_Click(3);
    EXPECT_EQ(w.txtHS, "0");
    EXPECT_EQ(view.controlsTold, 1);
}

TEST_F(WindowTest, ANewRatioWidensThePlotAreaKeepingItsCornerAndHeight) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.cboSpaces_Click(2);
    w.optScaling_Click(0);
    w.txtAutoscaleXY = "1";
    w.txtAutoscaleXY_KeyUp('1');
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 5, 30);
    w.picFull_MouseMove(0, 25, 29);
    w.picFull_MouseUp(1, 25, 29);
    ASSERT_TRUE(w.HasPlotArea());
    const double top = w.spaceTop[1], height = w.spaceTop[1] - w.spaceBottom[1];
    ASSERT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 20, 1e-9);
    // Ratio 2: X scale twice the Y scale, so twice as wide, same height.
    w.txtAutoscaleXY = "2";
    w.txtAutoscaleXY_KeyUp('2');
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], 5);
    EXPECT_NEAR(w.spaceRight[1], 5 + 2 * 20, 1e-9);
    EXPECT_DOUBLE_EQ(w.spaceTop[1], top);
    EXPECT_NEAR(w.spaceBottom[1], top - height, 1e-9);
    EXPECT_NEAR(w.spaceLeft[2], 45, 1e-9);
    EXPECT_NEAR(w.spaceRight[2], 85, 1e-9);
    EXPECT_DOUBLE_EQ(w.spaceTop[2], top);
    EXPECT_NEAR(w.spaceBottom[2], top - height, 1e-9);
    EXPECT_EQ(w.txtHS, Format(40 / w.subPlotWidthUnits, "#0"));
    EXPECT_EQ(w.txtVS, Format(height / w.subPlotHeightUnits, "#0"));
}

TEST_F(WindowTest, TheDrawnLevelScaleIsThePrintedVerticalScale) {
    // Auto scale: the plot area drawn with the mouse; its shape carries the
    // ratio, so the levels must be drawn at 1 : Y scale for any ratio.
    for (const char* ratio : {"2", "30", "0.3"}) {
        SCOPED_TRACE(ratio);
        w.optScaling_Click(0);
        w.txtAutoscaleXY = ratio;
        w.txtAutoscaleXY_KeyUp('0');
        w.Toolbar1_ButtonClick(2);
        ASSERT_EQ(w.toolMode, 1);
        w.picFull_MouseUp(1, 0, 30);
        w.picFull_MouseMove(0, 40, 25);
        w.picFull_MouseUp(1, 40, 25);
        ASSERT_EQ(w.toolMode, 0);
        const double sx = (w.spaceRight[1] - w.spaceLeft[1]) / w.subPlotWidthUnits;
        const double sy = (w.spaceTop[1] - w.spaceBottom[1]) / w.subPlotHeightUnits;
        EXPECT_NEAR(sx, std::stod(ratio) * sy, 1e-9);
        EXPECT_EQ(w.txtHS, Format(sx, "#0"));
        // Paper per level unit in the plot window: profile height / level range x exaggeration.
        const double twipsPerLevel =
            w.subPlotHeightUnits * gTwipsPerUnit / (w.spaceTop[1] - w.spaceBottom[1]) * w.VerticalExaggeration();
        EXPECT_NEAR(twipsPerLevel, gTwipsPerUnit / sy, 1e-6);
    }
}

TEST_F(WindowTest, DrawingAPlotAreaAndMovingIt) {
    w.choices.repHeaders = "Node~Chainage";  // three windows leave room for two bands
    w.BuildLongSection(true);
    w.cboSpaces_Click(3);
    ASSERT_GT(w.subPlotHeightUnits, 0);
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 5, 30);
    w.picFull_MouseMove(0, 25, 29);
    w.picFull_MouseMove(0, 25, 29);
    w.picFull_MouseUp(1, 25, 29);
    ASSERT_EQ(w.spaceLeft.size(), 4u);
    for (int i = 2; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(w.spaceLeft[i], w.spaceRight[i - 1]);
        EXPECT_NEAR(w.spaceRight[i] - w.spaceLeft[i], 20, 1e-9);
    }
    EXPECT_NE(w.lblCH.find("Ch: 25.000\r\nLv: 29.000"), std::string::npos);
    w.Toolbar1_ButtonClick(3);
    w.picFull_MouseDown(1, 100, 100);  // outside space 1: no move
    EXPECT_EQ(w.moveAnchorX, LongSectionWindow::kNoArea);
    w.picFull_MouseDown(1, 10, 29.5);
    w.picFull_MouseMove(1, 12, 29);
    w.picFull_MouseUp(1, 12, 29);
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], 7);
    EXPECT_DOUBLE_EQ(w.spaceTop[1], 29.5);
    w.picFull_MouseDown(2, 0, 0);  // right click ends the tool
    EXPECT_EQ(w.toolMode, 0);
}

// The other spaces take the size space 1 had before the last move: after
// one move from the first corner space 2 has no height. A press on space
// 1's top edge (level 30, the first corner's) picks the area up.
TEST_F(WindowTest, APressOnSpaceOnesEdgeMovesTheAreaWhateverSizeTheOthersHave) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.cboSpaces_Click(2);
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 5, 30);
    w.picFull_MouseMove(0, 25, 29);
    w.picFull_MouseUp(1, 25, 29);
    ASSERT_LT(w.spaceBottom[1], 30);
    EXPECT_DOUBLE_EQ(w.spaceLeft[2], 25);
    EXPECT_DOUBLE_EQ(w.spaceRight[2], 25);
    EXPECT_DOUBLE_EQ(w.spaceBottom[2], 30);
    w.Toolbar1_ButtonClick(3);
    w.picFull_MouseDown(1, 10, 30);
    EXPECT_DOUBLE_EQ(w.moveAnchorX, 10);
    EXPECT_DOUBLE_EQ(w.moveAnchorY, 30);
}

// Left of the first corner the rubber box has no width and keeps its
// bottom; a second click there gives a plot area of no width.
TEST_F(WindowTest, LeftOfTheFirstCornerThePlotAreaHasNoWidth) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.Toolbar1_ButtonClick(2);
    ASSERT_EQ(w.toolMode, 1);
    w.picFull_MouseUp(1, 20, 30);
    EXPECT_DOUBLE_EQ(w.spaceRight[1], 20);
    EXPECT_DOUBLE_EQ(w.spaceBottom[1], 30);
    w.picFull_MouseMove(0, 30, 28);  // right of it: the box grows
    EXPECT_DOUBLE_EQ(w.spaceRight[1], 30);
    const double bottom = w.spaceBottom[1];
    EXPECT_LT(bottom, 30);
    w.picFull_MouseMove(0, 10, 25);  // left of it: no width, the bottom stays
    EXPECT_DOUBLE_EQ(w.spaceRight[1], 20);
    EXPECT_DOUBLE_EQ(w.spaceBottom[1], bottom);
    w.picFull_MouseUp(1, 10, 25);
    EXPECT_EQ(w.toolMode, 0);
    EXPECT_TRUE(w.HasPlotArea());
    EXPECT_DOUBLE_EQ(w.spaceLeft[1], 20);
    EXPECT_DOUBLE_EQ(w.spaceRight[1], 20);
}

TEST_F(WindowTest, ChangingThePlotSpacesDropsThePlotArea) {
    ManualArea();
    w.cboSpaces_Click(3);
    EXPECT_FALSE(w.HasPlotArea());
    EXPECT_EQ(w.txtHS, "0");
    EXPECT_EQ(w.plot.plotWindows.size(), 4u);
    // W and H: the new first window's profile box in plan units.
    const LsPlotWindow& p1 = w.plot.plotWindows[1];
    EXPECT_DOUBLE_EQ(w.subPlotWidthUnits, (p1.subPlotRight - p1.subPlotLeft) / gTwipsPerUnit);
    EXPECT_DOUBLE_EQ(w.subPlotHeightUnits, (p1.subPlotBottom - p1.subPlotTop) / gTwipsPerUnit);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(w.btnOK_Click());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "You have not selected a plot area to print.");
    EXPECT_EQ(ui.boxes()[0].title, "Printing Error");
    EXPECT_EQ(Printer().documentsFinished(), 0);
    EXPECT_EQ(w.res, 0);
}

TEST_F(WindowTest, PrintRangesAndThePlotSpacesUnchanged) {
    ManualArea("50");
    w.cboSpaces_Click(2);
    ManualArea("50");
    const auto L = w.spaceLeft, T = w.spaceTop, R = w.spaceRight, B = w.spaceBottom;
    // Plot windows 50 x W of chainage each; the run is 43.7 long.
    const double width = R[1] - L[1];
    struct Case {
        int range;
        std::size_t pages;
    };
    const int expectedAlong = static_cast<int>(std::ceil((w.chNode[4] + 0.6) / (2 * width)));
    const Case cases[] = {{0, 1}, {1, static_cast<std::size_t>(expectedAlong)}, {2, static_cast<std::size_t>(expectedAlong)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        w.res = 0;
        w.optPrintout = c.range;
        ASSERT_TRUE(w.btnOK_Click());
        EXPECT_EQ(w.res, 1);
        EXPECT_EQ(Printer().lastDocument().size(), c.pages);
        EXPECT_EQ(w.spaceLeft, L);
        EXPECT_EQ(w.spaceTop, T);
        EXPECT_EQ(w.spaceRight, R);
        EXPECT_EQ(w.spaceBottom, B);
    }
    EXPECT_EQ(view.hidden, 0);  // the headless view counts no hides; the result says it all
}

TEST_F(WindowTest, AlongTheRunAnAreaOfNoWidthIsRefusedAndTheCurrentPageStillPrints) {
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 10, 30);  // one click: a point
    w.Toolbar1_ButtonClick(1);
    ASSERT_TRUE(w.HasPlotArea());
    for (int range : {1, 2}) {
        w.optPrintout = range;
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(w.btnOK_Click());
    }
    ASSERT_EQ(ui.boxes().size(), 2u);
    for (const auto& box : ui.boxes())
        EXPECT_EQ(box.text, "The plot area has no width.\r\nDraw the plot area again before printing along the run.");
    EXPECT_EQ(Printer().documentsFinished(), 0);
    w.optPrintout = 0;
    EXPECT_TRUE(w.btnOK_Click());
    EXPECT_EQ(Printer().documentsFinished(), 1);
}

// Pages along the run: page k holds the chainages from firstLeft + (k - 1) x
// pageWidth; the run ends on the first page whose right edge lies beyond its
// end (an end on the edge goes to the next page).
TEST(LongSectionPages, APrintAlongTheRunTakesThePagesUpToTheOneHoldingItsEnd) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double firstLeft, pageWidth, runEnd, pages;
    };
    const Case cases[] = {
        {0, 100, 250, 3},        // 0-100, 100-200, 200-300
        {0, 100, 200, 3},        // the end on page 2's right edge
        {0, 100, 199.9, 2},
        {-1.2, 25, 43.7, 2},     // from the first chamber's wall: 44.9 / 25
        {50, 100, 20, 1},        // the end left of the first page
        {0, 0.5, 5e6, 1e7 + 1},   // ten million pages
        {0, 0, 100, inf},        // a page of no width never gets there
        {0, -10, 100, inf},
        {0, 0, 0, inf},          // nor when the run ends where it starts
        {0, 100, nan, 1},        // no run: nothing to count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runEnd);
        EXPECT_EQ(LongSectionWindow::PagesAlongRun(c.firstLeft, c.pageWidth, c.runEnd), c.pages);
    }
}

// A scale that would take more than 10000 pages along the run is refused with
// a box, before anything is printed; the current page at that scale prints.
TEST_F(WindowTest, AlongTheRunAScaleOfTooManyPagesIsRefusedAndTheCurrentPageStillPrints) {
    ManualArea("0.01");
    ASSERT_TRUE(w.HasPlotArea());
    const double width = w.spaceRight[1] - w.spaceLeft[1];
    ASSERT_GT((w.chNode[4] + 0.6) / width, 10000);
    for (int range : {1, 2}) {
        SCOPED_TRACE(range);
        w.optPrintout = range;
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(w.btnOK_Click());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Printing Error");
        EXPECT_EQ(ui.boxes()[0].text,
                  "Printing along the run at this scale would take more than 10000 pages.\r\n"
                  "Choose a larger X scale or draw a wider plot area before printing along the run.");
        ui.clearEvents();
        EXPECT_EQ(Printer().documentsFinished(), 0);
        EXPECT_EQ(Printer().documentsKilled(), 0);
        EXPECT_EQ(w.res, 0);
    }
    w.optPrintout = 0;
    EXPECT_TRUE(w.btnOK_Click());
    EXPECT_EQ(Printer().lastDocument().size(), 1u);
}

// The bound counts the pages from where the print starts: the plot area
// for the current page onwards, the run's first chamber for the full series.
// Two plot spaces a page, each 1 / 20000.4 of the run from its first
// chamber's wall (S) to its end (E): a full series takes 10001 pages; the
// current page onwards from 0.8 of a page past S takes 10000 and prints, from
// 50.25 pages before the end 51.
// A printer that counts the pages of its documents without keeping them.
class PageCountingPrinter : public RecordingPrinter {
public:
    using RecordingPrinter::RecordingPrinter;
    std::size_t lastPages = 0;

protected:
    void startJob() override {
        pages_ = 0;
        RecordingPrinter::startJob();
    }
    void outputPage(const RecordedPage&) override { ++pages_; }
    void endJob() override {
        lastPages = pages_;
        RecordingPrinter::endJob();
    }

private:
    std::size_t pages_ = 0;
};
class PageCountingPrinters : public RecordingPrinterSystem {
public:
    std::unique_ptr<fluvanta::Printer> open(const PrinterInfo& info) override {
        return std::make_unique<PageCountingPrinter>(info);
    }
};

TEST_F(WindowTest, TheMostPagesAlongTheRunAreCountedFromWhereThePrintStarts) {
    InstallPrinterSystem(std::make_unique<PageCountingPrinters>());
    CurrentPrinter().setOrientation(2);
    auto& printer = static_cast<PageCountingPrinter&>(CurrentPrinter());
    w.cboSpaces_Click(2);
    ManualArea("50");
    const double S = w.chNode[1] - w.arrays.lsLength[1], E = w.chNode[4] + w.arrays.lsLength[4] / 2;
    const double page = (E - S) / 10000.2, width = page / 2;
    auto placeAt = [&](double left) {
        w.spaceLeft[1] = left;
        w.spaceRight[1] = w.spaceLeft[2] = left + width;
        w.spaceRight[2] = left + 2 * width;
    };
    struct Case {
        const char* name;
        int range;
        double left;
        std::size_t pages;  // 0: refused
    };
    const Case cases[] = {
        {"full series, the plot area near the end", 2, E - 50.25 * page, 0},
        {"current onwards from the first chamber", 1, S, 0},
        {"current onwards from 0.8 of a page on", 1, S + 0.8 * page, 10000},
        {"current onwards near the end", 1, E - 50.25 * page, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(c.left);
        w.optPrintout = c.range;
        w.res = 0;
        ui.clearEvents();
        if (c.pages == 0) {
            ui.pushAnswer(vbOK);
            EXPECT_FALSE(w.btnOK_Click());
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_NE(ui.boxes()[0].text.find("more than 10000 pages"), std::string::npos);
        } else {
            EXPECT_TRUE(w.btnOK_Click());
            EXPECT_TRUE(ui.boxes().empty());
            EXPECT_EQ(printer.lastPages, c.pages);
        }
    }
}

// A run that yields no chamber (its pipe is not in the worksheets, or names
// nodes that are not there): the section holds its two ends with no chamber
// at either, and a print along it ends on its own with the one page, never
// running on until the progress box is cancelled.
TEST_F(WindowTest, PrintingAlongARunWithoutChambersPrintsOnePage) {
    InstallPrinterSystem(std::make_unique<PageCountingPrinters>());
    CurrentPrinter().setOrientation(2);
    auto& printer = static_cast<PageCountingPrinter&>(CurrentPrinter());
    PipeRow(5, "MH8", "MH9", "S150", "{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E09}", 26.10, 26.40, 25, "1:83");
    const struct {
        const char* name;
        std::vector<std::string> series;
    } runs[] = {
        {"a pipe no longer in the worksheets", {"{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E77}"}},
        {"a pipe whose nodes are not there", {"{5C0A1E2B-7D44-4F1A-9B3E-0A1B2C3D4E09}"}},
    };
    for (const auto& run : runs) {
        for (const int range : {1, 2}) {
            SCOPED_TRACE(std::string(run.name) + (range == 1 ? ", current onwards" : ", full series"));
            w.seriesString = run.series;
            w.BuildLongSection(false);
            ASSERT_TRUE(w.built);
            ASSERT_EQ(w.arrays.szArray, 2);
            EXPECT_EQ(w.arrays.lsLength[1], 0);
            EXPECT_EQ(w.arrays.lsLength[2], 0);
            EXPECT_EQ(w.arrays.lsTypeM[1], "");
            ManualArea();
            ASSERT_TRUE(w.HasPlotArea());
            w.optPrintout = range;
            w.res = 0;
            ui.clearEvents();
            ui.pushAnswer(vbOK);
            ui.cancelProgressAt(40);  // a print that would run on is stopped here
            printer.lastPages = 0;
            EXPECT_TRUE(w.btnOK_Click());
            ui.cancelProgressAt(0);
            EXPECT_EQ(w.res, 1);
            EXPECT_EQ(printer.lastPages, 1u);
        }
    }
}

// One plot space a page at X scale 20 (some 5 of chainage): printing on from
// the current page keeps every page at the levels of the first, so every
// window's datum is the same, and the progress names the pages in turn.
TEST_F(WindowTest, PrintingOnFromThePageKeepsItsLevelsAndCountsItsPages) {
    ManualArea("20");
    ASSERT_EQ(w.cboSpaces, 1);
    w.optPrintout = 1;
    ui.clearEvents();
    ASSERT_TRUE(w.btnOK_Click());
    const auto& doc = Printer().lastDocument();
    ASSERT_GT(doc.size(), 3u);
    std::vector<std::string> datums, progress;
    for (const RecordedPage& page : doc)
        for (const Primitive& p : page.primitives)
            if (p.kind == Primitive::Text && p.text.rfind("Datum: ", 0) == 0) datums.push_back(p.text);
    ASSERT_EQ(datums.size(), doc.size());
    for (const std::string& d : datums) EXPECT_EQ(d, datums[0]);
    for (const UiEvent& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) progress.push_back(e.text);
    ASSERT_EQ(progress.size(), doc.size());
    for (std::size_t k = 0; k < progress.size(); ++k) EXPECT_EQ(progress[k], "page " + std::to_string(k + 1));
}

// A plot area drawn back past its first corner has no width, however wide
// the spaces after it were left by the moves before; printing along the run
// says so.
TEST_F(WindowTest, APlotAreaDrawnBackPastItsCornerIsRefusedAlongTheRun) {
    w.cboSpaces_Click(2);
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 10, 30);
    w.picFull_MouseMove(0, 30, 25);
    w.picFull_MouseMove(0, 5, 25);
    w.picFull_MouseUp(1, 5, 25);
    ASSERT_DOUBLE_EQ(w.spaceRight[1], w.spaceLeft[1]);
    ASSERT_GT(w.spaceRight[2], w.spaceLeft[2]);
    for (int range : {1, 2}) {
        SCOPED_TRACE(range);
        w.optPrintout = range;
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(w.btnOK_Click());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text,
                  "The plot area has no width.\r\nDraw the plot area again before printing along the run.");
    }
    EXPECT_EQ(Printer().documentsFinished(), 0);
}

// The full series starts one chamber length (1.2) before the first node,
// whatever chainage the plot area stands at, with the plot area's width w
// per window: MH1 (chainage 0) stands 1.2 / w of the profile box in from
// its left edge. The run is 15 + 15.708 (the arc of radius 10 on a chord of
// 14.142) + 13 = 43.708 long and its last chamber ends 0.6 further on, so
// with two windows a page it takes floor((43.708 + 0.6 + 1.2) / 2w) + 1
// pages, every window as wide as the first.
TEST_F(WindowTest, TheFullSeriesStartsBeforeTheFirstChamberAtThePlotAreasWidth) {
    ManualArea("20");
    w.cboSpaces_Click(2);
    ManualArea("20");
    w.Toolbar1_ButtonClick(3);
    const double x = (w.spaceLeft[1] + w.spaceRight[1]) / 2, y = (w.spaceTop[1] + w.spaceBottom[1]) / 2;
    w.picFull_MouseDown(1, x, y);
    w.picFull_MouseMove(1, x + 7, y);
    w.picFull_MouseUp(1, x + 7, y);
    ASSERT_NEAR(w.spaceLeft[1], 7, 1e-9);
    ASSERT_NEAR(w.chNode[4], 43.708, 5e-4);
    const double width = w.spaceRight[1] - w.spaceLeft[1];
    w.optPrintout = 2;
    ASSERT_TRUE(w.btnOK_Click());
    const auto& doc = Printer().lastDocument();
    EXPECT_EQ(doc.size(), static_cast<std::size_t>(std::floor((43.708 + 0.6 + 1.2) / (2 * width)) + 1));
    ASSERT_FALSE(doc.empty());
    const LsPlotWindow& pw = w.plot.plotWindows[1];
    int found = 0;
    for (const Primitive& p : doc[0].primitives)
        if (p.kind == Primitive::Text && p.text == "MH1 ") {
            ++found;
            EXPECT_NEAR(p.world[0].x, pw.subPlotLeft + 1.2 / width * (pw.subPlotRight - pw.subPlotLeft), 1e-6);
        }
    EXPECT_EQ(found, 1);
}

// After a print the printer is put back to the paper, orientation and bin
// the program holds, whatever it was left at meanwhile.
TEST_F(WindowTest, APrintPutsThePrinterBackToTheProgramsPaperAndBin) {
    PrinterInfo info = PdfPrinterInfo();
    info.bins = {BinInfo{DMBIN_UPPER, "Upper tray"}, AutomaticBin()};
    info.isDefault = true;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{info}));
    struct Restore {
        ~Restore() { gPaperSizeCode = gPaperSourceCode = 0; }
    } restore;
    gPaperOrientation = 2;
    gPaperSizeCode = DMPAPER_A4;
    gPaperSourceCode = DMBIN_UPPER;
    CurrentPrinter().setOrientation(1);
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    CurrentPrinter().setPaperBin(DMBIN_AUTO);
    ManualArea();
    w.optPrintout = 0;
    ASSERT_TRUE(w.btnOK_Click());
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_UPPER);
}

TEST_F(WindowTest, CancelledPrintLeavesNoDocument) {
    ManualArea("10");
    w.optPrintout = 1;
    ui.cancelProgressAt(2);
    EXPECT_FALSE(w.btnOK_Click());
    EXPECT_EQ(Printer().documentsFinished(), 0);
    EXPECT_EQ(Printer().documentsKilled(), 1);
    EXPECT_EQ(w.res, 0);

    // Print again in the same session: the whole run prints, from its first
    // page, as a document of its own name, with nothing of the cancelled one.
    ui.cancelProgressAt(0);
    const double width = w.spaceRight[1] - w.spaceLeft[1];
    // Page k holds the chainages from (k - 1) x width; the last holds the end
    // of the last chamber.
    const auto pages = static_cast<std::size_t>(std::floor((w.chNode[4] + w.arrays.lsLength[4] / 2) / width) + 1);
    ASSERT_TRUE(w.btnOK_Click());
    EXPECT_EQ(w.res, 1);
    EXPECT_EQ(Printer().documentsFinished(), 1);
    EXPECT_EQ(Printer().documentsKilled(), 1);
    EXPECT_EQ(Printer().lastDocument().size(), pages);
    EXPECT_EQ(Printer().lastDocumentName(), LongSectionWindow::kCaption);
    EXPECT_FALSE(Printer().jobOpen());
}

// A printer whose documents cannot be written (a PDF to a folder that
// cannot be made).
class UnwritablePrinter : public RecordingPrinter {
public:
    using RecordingPrinter::RecordingPrinter;

protected:
    void endJob() override {
        throw RuntimeError(err::PrinterError, "The PDF could not be written to /home/a/Documents:\r\nno room left.");
    }
};
class UnwritablePrinters : public RecordingPrinterSystem {
public:
    std::unique_ptr<fluvanta::Printer> open(const PrinterInfo& info) override {
        return std::make_unique<UnwritablePrinter>(info);
    }
};

TEST_F(WindowTest, APrintThatCannotBeWrittenSaysWhyAndKeepsTheWindow) {
    InstallPrinterSystem(std::make_unique<UnwritablePrinters>());
    ManualArea();
    w.optPrintout = 0;
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(w.btnOK_Click());
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Printing Error");
    EXPECT_NE(boxes[0].text.find("could not be written to /home/a/Documents"), std::string::npos);
    EXPECT_EQ(w.res, 0);  // the window stays open for another try
    EXPECT_FALSE(CurrentPrinter().jobOpen());
}

TEST_F(WindowTest, DragColoursAreKeptInTheSettingsFile) {
    const std::string ini = LongSectionWindow::SettingsIni();
    view.answer = 0;  // the same colour: nothing written
    w.Mnu_Colours_Click(1);
    EXPECT_EQ(ReadIniString("plot options", "pri colour", ini), kAbsent);
    view.answer = RGB(255, 0, 0);
    w.Mnu_Colours_Click(2);
    EXPECT_EQ(ReadIniString("plot options", "side colour", ini), "255");
    EXPECT_EQ(w.sideColour, 255);
    WritePrivateProfileString("plot options", "pri colour", "green", ini);  // no number: the default
    w.BuildLongSection(true);
    EXPECT_EQ(w.priColour, 0);
    EXPECT_EQ(w.sideColour, 255);
}

// A colour chosen where the settings folder cannot be written (a file stands
// in its place) is used at once and the user is told, once, that it is not
// kept; the file standing there keeps its bytes.
TEST_F(WindowTest, ADragColourThatCannotBeKeptIsUsedAndTold) {
    const std::string kept = gSysPath;
    const std::string blocker = project.write("Settings", "survey notes\r\n");
    gSysPath = blocker + "/";
    ResetFolderState();
    ui.pushAnswer(vbOK);
    view.answer = RGB(0, 0, 255);
    w.Mnu_Colours_Click(1);
    EXPECT_EQ(w.priColour, RGB(0, 0, 255));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
    EXPECT_NE(ui.boxes()[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << ui.boxes()[0].text;
    view.answer = RGB(255, 0, 0);
    w.Mnu_Colours_Click(2);
    EXPECT_EQ(w.sideColour, 255);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(test::readFileBytes(blocker), "survey notes\r\n");
    gSysPath = kept;
    ResetFolderState();
}

TEST_F(WindowTest, ReportSetupCancelledStillRebuildsWithTheSameChoices) {
    ManualArea();
    const std::string headers = w.choices.repHeaders;
    view.optionsAnswer = false;
    w.Mnu_File_Click(3);
    EXPECT_EQ(view.optionsShown, 1);
    EXPECT_EQ(w.choices.repHeaders, headers);
    EXPECT_EQ(cutter.cuts, 2);  // rebuilt
    EXPECT_TRUE(w.HasPlotArea());  // the plot area is kept
    view.optionsAnswer = true;  // OK: the dialog's choices (its start state) are taken
    w.Mnu_File_Click(3);
    EXPECT_EQ(w.choices.repHeaders, "Node~Pipe Type~Cover Level~Invert Level~Chainage");
    EXPECT_EQ(w.choices.fglIdx, 0);
}

TEST_F(WindowTest, CancelAndUnload) {
    w.btnCancel_Click();
    EXPECT_EQ(w.res, 2);
    w.Form_Unload();
    EXPECT_FALSE(w.HasPlotArea());
    EXPECT_EQ(w.txtHS, "0");
}

TEST_F(WindowTest, AnEmptyOrMissingLogoFileShowsNoLogoAndDividesByNothing) {
    w.choices.repClientLogoTop = project.write("empty.jpg", "");
    w.choices.repClientLogoBtm = project.dir.file("gone.png");
    w.BuildLongSection(true);
    EXPECT_EQ(w.logos[2], nullptr);
    EXPECT_EQ(w.logos[3], nullptr);
    EXPECT_DOUBLE_EQ(w.plot.logoInfo[2].wid, w.plot.logoInfo[2].ht);  // an empty picture counts as square
    EXPECT_TRUE(std::isfinite(w.plot.logoInfo[3].wid));
    w.RefreshLongSection(true);
    EXPECT_TRUE(ui.boxes().empty());
}

// A refresh or a build that fails on something other than a run-time error
// leaves the window working: the next refresh draws the preview again and
// shows the printer, and the next change of the number of plot spaces takes
// the drawn area off as it always does.
TEST_F(WindowTest, TheWindowWorksAgainAfterARefreshOrABuildThatFailed) {
    {
        // A window not built yet draws nothing.
        HeadlessLongSectionView fresh;
        LongSectionWindow unbuilt{fresh};
        unbuilt.RefreshLongSection(true);
        EXPECT_TRUE(static_cast<RecordingCanvas&>(*fresh.picPreview()).primitives().empty());
        EXPECT_TRUE(static_cast<RecordingCanvas&>(*fresh.picFull()).primitives().empty());
    }
    ManualArea();
    ASSERT_TRUE(w.HasPlotArea());
    auto& preview = static_cast<RecordingCanvas&>(*view.picPreview());
    w.statusPrinter.clear();
    view.failPreviews = 1;
    EXPECT_THROW(w.RefreshLongSection(true), std::bad_alloc);
    EXPECT_EQ(w.statusPrinter, "");
    preview.clearRecord();
    w.RefreshLongSection(true);
    // The preview drawn afresh, the maker's logo in its banner.
    ASSERT_FALSE(preview.primitives().empty());
    EXPECT_EQ(preview.primitives().front().kind, Primitive::Clear);
    EXPECT_EQ(std::count_if(preview.primitives().begin(), preview.primitives().end(),
                            [](const Primitive& p) { return p.kind == Primitive::Image; }),
              1);
    EXPECT_EQ(w.statusPrinter, "Printer: " + gPrinterName + " A4 Landscape ");

    view.failPreviews = 1;
    EXPECT_THROW(w.BuildLongSection(true), std::bad_alloc);
    w.cboSpaces_Click(3);
    EXPECT_EQ(w.spaceLeft.size(), 4u);
    EXPECT_FALSE(w.HasPlotArea());
    preview.clearRecord();
    w.RefreshLongSection(true);
    EXPECT_FALSE(preview.primitives().empty());
}

TEST_F(WindowTest, ARemovedModelLeavesTheCutOfThisBuild) {
    ground::gBackgroundModels = {nullptr};
    ground::gModelCount = 0;
    ManualArea();
    w.RefreshLongSection(true);
    EXPECT_TRUE(w.fglProfile.present);
    w.BuildLongSection(true);  // the next build finds no model there: no ground
    EXPECT_FALSE(w.fglProfile.present);
}

TEST_F(WindowTest, NoPrinterDisablesPrinting) {
    gPrinterAvailable = false;
    w.BuildLongSection(true);
    EXPECT_FALSE(w.btnOKEnabled);
    EXPECT_FALSE(w.printerSetupEnabled);
}

// Opened from the pipe series builder with no printer installed, the long
// section takes a landscape A4 page; with a printer the page stays the
// printer's.
TEST_F(WindowTest, WithoutAPrinterTheLongSectionOpensOnLandscapeA4) {
    gShowLongSectionOptions = [](LongSectionOptionsDialog& d) {
        d.Show();
        d.OK();
        return true;
    };
    float width = 0, height = 0;
    std::string paper, printer;
    int orientation = 0;
    gShowLongSectionWindow = [&](const LongSectionRequest&, const LongSectionChoices&) {
        width = gPageWidth;
        height = gPageHeight;
        paper = gPaperSizeName;
        printer = gPrinterName;
        orientation = gPaperOrientation;
        return 2;
    };
    const LongSectionRequest request{&g, w.parentDataFile, test::kRunGuids};
    gPaperOrientation = 1;
    gPaperSizeName = "A3";
    gPageWidth = 11000;
    EXPECT_EQ(OpenLongSection(request), 2);
    EXPECT_EQ(width, 11000);  // a printer: nothing preset
    EXPECT_EQ(paper, "A3");
    gPrinterAvailable = false;
    gPrintQuality = -1;  // draft
    gPrintColourMode = 1;
    EXPECT_EQ(OpenLongSection(request), 2);
    EXPECT_EQ(width, 16838);
    EXPECT_EQ(height, 11906);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(paper, "A4");
    EXPECT_EQ(printer, "Kyr");
    EXPECT_EQ(gPrinterTwipsPerPixelY, 2.4f);
    EXPECT_EQ(gPrintQuality, -4);  // high
    EXPECT_EQ(gPrintColourMode, 0);
    // An empty run, a run without its network, or the options cancelled
    // show no window and answer 0.
    int windows = 0;
    gShowLongSectionWindow = [&](const LongSectionRequest&, const LongSectionChoices&) { return ++windows, 2; };
    EXPECT_EQ(OpenLongSection({&g, w.parentDataFile, {}}), 0);
    EXPECT_EQ(OpenLongSection({nullptr, w.parentDataFile, test::kRunGuids}), 0);
    gShowLongSectionOptions = [](LongSectionOptionsDialog&) { return false; };
    EXPECT_EQ(OpenLongSection(request), 0);
    EXPECT_EQ(windows, 0);
    // Without the window's hook nothing is shown, not even the options.
    int options = 0;
    gShowLongSectionOptions = [&](LongSectionOptionsDialog&) { return ++options, true; };
    gShowLongSectionWindow = nullptr;
    EXPECT_EQ(OpenLongSection(request), 0);
    EXPECT_EQ(options, 0);
    gShowLongSectionOptions = nullptr;
    gShowLongSectionWindow = nullptr;
}

TEST_F(WindowTest, TheExaggerationIsTheXScaleOverTheYScale) {
    struct Case {
        const char *xs, *ys;
        double expected;
    } cases[] = {{"500", "100", 5.0}, {"100", "500", 0.2}, {"50", "1", 50.0}, {"250", "250", 1.0},
                 {"500", "", 1.0},    {"500", "0", 1.0},   {"0", "100", 1.0}};
    w.optScaling = 1;
    for (const Case& c : cases) {
        w.txtHS = c.xs;
        w.txtVS = c.ys;
        EXPECT_DOUBLE_EQ(w.VerticalExaggeration(), c.expected) << c.xs << " / " << c.ys;
    }
    w.optScaling = 0;  // auto scale: the plot area's shape carries the ratio
    EXPECT_DOUBLE_EQ(w.VerticalExaggeration(), 1.0);
}

TEST_F(WindowTest, ARebuildKeepsThePlotAreasCornerAndScales) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.cboSpaces_Click(3);
    ManualArea("200");
    const double left = w.spaceLeft[1], top = w.spaceTop[1];
    // Every space 200 x W wide and 200 x H high, end to end at one height.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(w.spaceLeft[i], left + (i - 1) * 200 * w.subPlotWidthUnits, 1e-9) << i;
        EXPECT_NEAR(w.spaceRight[i], left + i * 200 * w.subPlotWidthUnits, 1e-9) << i;
        EXPECT_DOUBLE_EQ(w.spaceTop[i], top) << i;
        EXPECT_NEAR(w.spaceBottom[i], top - 200 * w.subPlotHeightUnits, 1e-9) << i;
    }
    const auto L = w.spaceLeft, T = w.spaceTop, R = w.spaceRight, B = w.spaceBottom;
    w.BuildLongSection(true);
    EXPECT_EQ(w.cboSpaces, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(w.spaceLeft[i], L[i], 1e-9) << i;
        EXPECT_NEAR(w.spaceRight[i], R[i], 1e-9) << i;
        EXPECT_NEAR(w.spaceTop[i], T[i], 1e-9) << i;
        EXPECT_NEAR(w.spaceBottom[i], B[i], 1e-9) << i;
    }
    // Two more bands take height from the profile box: the area keeps its
    // corner and 1:200, every space laid again in the new box's units.
    w.choices.repHeaders = "Node~Cover Level~Invert Level~Chainage";
    w.BuildLongSection(true);
    ASSERT_LT(w.subPlotHeightUnits * 200, T[1] - B[1] - 1e-6);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(w.spaceLeft[i], left + (i - 1) * 200 * w.subPlotWidthUnits, 1e-9) << i;
        EXPECT_NEAR(w.spaceRight[i], left + i * 200 * w.subPlotWidthUnits, 1e-9) << i;
        EXPECT_DOUBLE_EQ(w.spaceTop[i], top) << i;
        EXPECT_NEAR(w.spaceBottom[i], top - 200 * w.subPlotHeightUnits, 1e-9) << i;
    }
}

TEST_F(WindowTest, ChoosingThePlotSpacesEndsTheToolAndTakesOneToNine) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    struct Case {
        int chosen, spaces;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {9, 9}, {12, 9}};
    for (const Case& c : cases) {
        w.Toolbar1_ButtonClick(3);  // the move tool
        ASSERT_EQ(w.toolMode, 2);
        w.cboSpaces_Click(c.chosen);
        EXPECT_EQ(w.toolMode, 0) << c.chosen;
        EXPECT_EQ(w.cboSpaces, c.spaces) << c.chosen;
        EXPECT_EQ(w.plot.plotWindows.size(), static_cast<std::size_t>(c.spaces) + 1) << c.chosen;
        EXPECT_EQ(w.spaceLeft.size(), static_cast<std::size_t>(c.spaces) + 1) << c.chosen;
    }
}

TEST_F(WindowTest, TheDrawToolNeedsARatioAndWipesTheOldBoxes) {
    ManualArea();
    RecordingCanvas& full = static_cast<RecordingCanvas&>(*view.picFull());
    // Boxes on the screen since it was last cleared.
    auto boxes = [&] {
        auto from = std::find_if(full.primitives().rbegin(), full.primitives().rend(),
                                 [](const Primitive& p) { return p.kind == Primitive::Clear; });
        return std::count_if(full.primitives().rbegin(), from, [&](const Primitive& p) {
            return p.kind == Primitive::Rectangle && p.drawMode == vbNotXorPen;
        });
    };
    ASSERT_EQ(boxes(), 1);
    w.txtAutoscaleXY = "0";
    w.txtAutoscaleXY_KeyUp('0');
    w.Toolbar1_ButtonClick(2);  // "drawscale" is off with a ratio of 0
    EXPECT_EQ(w.toolMode, 0);
    EXPECT_TRUE(w.HasPlotArea());
    w.txtAutoscaleXY = "1";
    w.txtAutoscaleXY_KeyUp('1');
    full.clearRecord();
    w.Toolbar1_ButtonClick(2);
    EXPECT_EQ(w.toolMode, 1);
    EXPECT_FALSE(w.HasPlotArea());
    // The screen is drawn again without the plot area's box.
    ASSERT_FALSE(full.primitives().empty());
    EXPECT_EQ(full.primitives().front().kind, Primitive::Clear);
    EXPECT_EQ(boxes(), 0);
}

TEST_F(WindowTest, TheFirstBoxIsDrawnAtThePlotAreasCorners) {
    // Two spaces drawn with the mouse: the second click lies beyond the last
    // move, so space 2 keeps the size the move gave it while space 1 takes
    // the click's.
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.cboSpaces_Click(2);
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 5, 30);
    w.picFull_MouseMove(0, 25, 29);
    w.picFull_MouseUp(1, 35, 28);
    ASSERT_NE(w.spaceBottom[1], w.spaceBottom[2]);
    RecordingCanvas& full = static_cast<RecordingCanvas&>(*view.picFull());
    full.clearRecord();
    w.RefreshLongSection(true);
    const auto box = std::find_if(full.primitives().begin(), full.primitives().end(), [&](const Primitive& p) {
        return p.kind == Primitive::Rectangle && p.drawMode == vbNotXorPen && p.pen.colour == w.priColour;
    });
    ASSERT_NE(box, full.primitives().end());
    EXPECT_DOUBLE_EQ(box->world[0].x, 5);
    EXPECT_DOUBLE_EQ(box->world[0].y, 30);
    EXPECT_DOUBLE_EQ(box->world[1].x, 35);
    EXPECT_DOUBLE_EQ(box->world[1].y, w.spaceBottom[1]);
}

TEST_F(WindowTest, MovingThePlotAreaMovesEverySpaceAndRedrawsThePreview) {
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.cboSpaces_Click(3);
    ManualArea("20");
    const auto L = w.spaceLeft, T = w.spaceTop, R = w.spaceRight, B = w.spaceBottom;
    w.Toolbar1_ButtonClick(3);
    const double x = (L[1] + R[1]) / 2, y = (T[1] + B[1]) / 2;
    w.picFull_MouseDown(1, x, y);
    w.picFull_MouseMove(1, x + 2, y - 0.5);
    RecordingCanvas& preview = static_cast<RecordingCanvas&>(*view.picPreview());
    preview.clearRecord();
    w.picFull_MouseUp(1, x + 2, y - 0.5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(w.spaceLeft[i], L[i] + 2, 1e-9) << i;
        EXPECT_NEAR(w.spaceRight[i], R[i] + 2, 1e-9) << i;
        EXPECT_NEAR(w.spaceTop[i], T[i] - 0.5, 1e-9) << i;
        EXPECT_NEAR(w.spaceBottom[i], B[i] - 0.5, 1e-9) << i;
    }
    EXPECT_FALSE(preview.primitives().empty());  // the page as it now stands
}

TEST_F(WindowTest, ThePreviewDrawsItsPlotWindowsWithThinPens) {
    ManualArea("50");
    RecordingCanvas& preview = static_cast<RecordingCanvas&>(*view.picPreview());
    preview.clearRecord();
    w.RefreshLongSection(true);
    const LsPlotWindow& p1 = w.plot.plotWindows[1];
    int inside = 0;
    for (const Primitive& p : preview.primitives()) {
        if (p.kind != Primitive::Line || p.world.size() != 2) continue;
        if (!std::all_of(p.world.begin(), p.world.end(), [&](const PointD& q) {
                return q.x > p1.subPlotLeft && q.x < p1.subPlotRight && q.y > p1.subPlotTop && q.y < p1.subPlotBottom;
            }))
            continue;
        ++inside;
        EXPECT_EQ(p.pen.width, 1);
    }
    EXPECT_GT(inside, 5);
    // Above the windows the page header's frame, from the page's top left
    // corner down 1080 twips.
    EXPECT_TRUE(std::any_of(preview.primitives().begin(), preview.primitives().end(), [](const Primitive& p) {
        return p.kind == Primitive::Line && p.pen.colour == 0 && p.world[0].x == 0 && p.world[0].y == 0 &&
               p.world[1].x == 0 && p.world[1].y == 1080;
    }));
}

TEST_F(WindowTest, PrintingAlongTheRunPrintsEveryNodeOnce) {
    // Two plot spaces of 20 x W (some 5 of chainage) a page: the run of 43.7
    // takes several pages, each continuing the one before. Every node's
    // chainage is written once in the Chainage band of the window it lies
    // in, in none twice and in none left out.
    ManualArea("20");
    w.cboSpaces_Click(2);
    ManualArea("20");
    ASSERT_LT(2 * (w.spaceRight[1] - w.spaceLeft[1]), w.chNode[4] / 2);
    for (int range : {1, 2}) {
        SCOPED_TRACE(range);
        w.optPrintout = range;
        ASSERT_TRUE(w.btnOK_Click());
        EXPECT_GT(Printer().lastDocument().size(), 2u);
        for (int i = 1; i <= 4; ++i) {
            const std::string text = " " + Format(w.chNode[static_cast<std::size_t>(i)], "0.00") + " ";
            int written = 0;
            for (const RecordedPage& page : Printer().lastDocument())
                for (const Primitive& p : page.primitives)
                    if (p.kind == Primitive::Text && p.text == text) ++written;
            EXPECT_EQ(written, 1) << "node " << i << text;
        }
        // Every window stands at the levels of the run: its datum (the level
        // of its bottom edge) lies between the covers (27.70 at the most)
        // and two window heights below the lowest chamber bottom.
        double lowest = 1e38;
        for (std::size_t i = 1; i <= 4; ++i) lowest = std::min(lowest, w.arrays.lsZ[i] - w.arrays.lsDepth[i]);
        const double height = w.spaceTop[1] - w.spaceBottom[1];
        int datums = 0;
        for (const RecordedPage& page : Printer().lastDocument())
            for (const Primitive& p : page.primitives)
                if (p.kind == Primitive::Text && p.text.rfind("Datum: ", 0) == 0) {
                    ++datums;
                    const double datum = std::stod(p.text.substr(7));
                    EXPECT_LT(datum, 27.70) << p.text;
                    EXPECT_GT(datum, lowest - 2 * height) << p.text;
                }
        EXPECT_GE(datums, 4);
    }
}

TEST_F(WindowTest, AFullSeriesPrintFollowsTheRunsLevelsWhereverTheAreaStands) {
    // The plot area dragged 50 above the run: a full series print still
    // brings each window down to the levels of the run. Worked for the
    // window holding the last chamber (vertical exaggeration 1, height h):
    // its middle goes to 0.1 below that chamber's cover, then its bottom
    // drops to the chamber's bottom when that lies lower, so its datum is
    // min(cover - 0.1 - h / 2, cover - depth).
    ManualArea("20");
    w.cboSpaces_Click(2);
    ManualArea("20");
    w.Toolbar1_ButtonClick(3);
    const double x = (w.spaceLeft[1] + w.spaceRight[1]) / 2, y = (w.spaceTop[1] + w.spaceBottom[1]) / 2;
    w.picFull_MouseDown(1, x, y);
    w.picFull_MouseMove(1, x, y + 50);
    w.picFull_MouseUp(1, x, y + 50);
    ASSERT_GT(w.spaceBottom[1], 27.70 + 40);
    ASSERT_DOUBLE_EQ(w.VerticalExaggeration(), 1.0);
    const double h = w.spaceTop[1] - w.spaceBottom[1];
    const double cover = w.arrays.lsZ[4], depth = w.arrays.lsDepth[4];
    const double lastDatum = std::min(cover - 0.1 - h / 2, cover - depth);
    w.optPrintout = 2;
    ASSERT_TRUE(w.btnOK_Click());
    int datums = 0, atLastChamber = 0;
    for (const RecordedPage& page : Printer().lastDocument())
        for (const Primitive& p : page.primitives)
            if (p.kind == Primitive::Text && p.text.rfind("Datum: ", 0) == 0) {
                ++datums;
                const double datum = std::stod(p.text.substr(7));
                EXPECT_LT(datum, 27.70) << p.text;  // below the highest cover, never up at the dragged area
                if (std::fabs(datum - lastDatum) < 0.0006) ++atLastChamber;
            }
    EXPECT_GE(datums, 4);
    EXPECT_GE(atLastChamber, 1) << lastDatum;
}

TEST_F(WindowTest, TheFooterLogoTakesAThirdOfTheTitleBlockAtItsOwnShape) {
    // levels-6x4: 6 by 4 pixels.
    w.choices.repClientLogoBtm = test::fixturePath("pictures/levels-6x4.bmp");
    w.BuildLongSection(true);
    ASSERT_NE(w.logos[3], nullptr);
    const double ht = w.plot.PageBannerHeight() / 3;
    EXPECT_DOUBLE_EQ(w.plot.logoInfo[3].ht, ht);
    EXPECT_DOUBLE_EQ(w.plot.logoInfo[3].wid, ht * 6 / 4);
}

TEST_F(WindowTest, ASecondClickOnTheFirstCornerLeavesAPoint) {
    // After the rubber box followed the pointer to the right, a click right
    // on the first corner gives a plot area of no width and no height.
    w.choices.repHeaders = "Node~Chainage";
    w.BuildLongSection(true);
    w.Toolbar1_ButtonClick(2);
    w.picFull_MouseUp(1, 20, 30);
    w.picFull_MouseMove(0, 30, 28);
    ASSERT_DOUBLE_EQ(w.spaceRight[1], 30);
    w.picFull_MouseUp(1, 20, 27);
    EXPECT_EQ(w.toolMode, 0);
    EXPECT_DOUBLE_EQ(w.spaceRight[1], 20);
    EXPECT_DOUBLE_EQ(w.spaceBottom[1], 30);
}

TEST_F(WindowTest, TheExistingGroundAloneIsCutAndDrawnAsTheExistingGround) {
    w.choices.fglIdx = 0;
    w.choices.fglName.clear();
    w.choices.oglIdx = 1;
    w.choices.oglName = ground::gBackgroundModels[1]->Name();
    w.choices.repHeaders = "Node~Chainage~OGL Level";
    w.BuildLongSection(true);
    EXPECT_FALSE(w.fglProfile.present);
    ASSERT_TRUE(w.oglProfile.present);
    EXPECT_EQ(cutter.cuts, 2);  // the first build's finished ground and this one's existing ground
    ASSERT_GT(w.oglProfile.count(), 1);
    ManualArea("50");
    RecordingCanvas& preview = static_cast<RecordingCanvas&>(*view.picPreview());
    preview.clearRecord();
    w.RefreshLongSection(true);
    const bool labelled = std::any_of(preview.primitives().begin(), preview.primitives().end(), [](const Primitive& p) {
        return p.kind == Primitive::Text && p.text == "OGL";
    });
    EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace fluvanta::sections
