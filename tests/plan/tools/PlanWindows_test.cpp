// The plan's own windows and dialogs: the Set Print Area frame, the section
// line, the two information windows, range selection, and the display
// settings and drawing order dialogs.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/commands/CommandRegistry.h"
#include "common/Folders.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "network/calc/Selections.h"
#include "plan/drawing/XorPrimitives.h"
#include "common/display/PlanDisplayState.h"
#include "common/AngleText.h"
#include "plan/drawing/DisplayOrderDialog.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "plan/tools/PlanSectionLine.h"
#include "plan/tools/PlanToolTestSupport.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "common/printing/PlotState.h"

namespace fluvanta::test {
namespace {

class PlanWindowsTest : public PlanToolTest {
protected:
    // An A3 landscape page, 10 mm margins.
    void a3Page() {
        gLeftMargin = gRightMargin = gTopMargin = gBottomMargin = 567;
        gTwipsPerUnit = 56693;
    }
    // The reversible rectangles drawn so far, each with the number of times
    // it was drawn: one drawn an even number of times is off the plan again.
    std::map<std::vector<std::pair<double, double>>, int> reversibleBoxes() {
        std::map<std::vector<std::pair<double, double>>, int> boxes;
        for (const Primitive& p : canvas().primitives())
            if (p.kind == Primitive::Polyline && p.drawMode == vbNotXorPen) {
                std::vector<std::pair<double, double>> k;
                for (const PointD& d : p.device) k.push_back({d.x, d.y});
                ++boxes[k];
            }
        return boxes;
    }
};

// ---- print area ------------------------------------------------------------------------

TEST_F(PlanWindowsTest, PlotAreaOfAPageAndItsBanner) {
    startWithSample();
    a3Page();
    // The printer's own page: whatever it is, 1:1000 of its drawable part.
    plan().printArea().SetPrintArea();
    if (!plan().printArea().frame().visible) GTEST_SKIP() << "no printer page";
    EXPECT_EQ(mode(), kToolPrintArea);
    // The drawable part: the page less its two margins of 567 twips (10 mm).
    EXPECT_NEAR(gPageDrawWidth, double(gPageWidth) - 2 * 567, 1e-9);
    EXPECT_NEAR(gPrintableHeight, double(gPageHeight) - 2 * 567, 1e-9);
    EXPECT_NEAR(gPlotAreaWidth, gPageDrawWidth * 1000 / 56693, 1e-9);
    EXPECT_EQ(plan().printArea().frame().height, 950);
    EXPECT_TRUE(gPrintAreaBoxDrawn);
}

// The page is measured on the printer each time the frame opens: a page size
// left over from before (here none) does not stand in for it.
TEST_F(PlanWindowsTest, ThePageIsMeasuredWhenTheFrameOpens) {
    startWithSample();
    a3Page();
    GetPageMetrics();
    const double width = gPageWidth, height = gPageHeight;
    if (!(width > 0 && height > 0)) GTEST_SKIP() << "no printer page";
    gPageWidth = gPageHeight = 0;
    plan().printArea().SetPrintArea();
    EXPECT_TRUE(plan().printArea().frame().visible);
    EXPECT_EQ(double(gPageWidth), width);
    EXPECT_EQ(double(gPageHeight), height);
    EXPECT_NEAR(gPlotAreaHeight, (double(height) - 2 * 567) * 1000 / 56693, 1e-9);
}

// A simple banner printed at a side of the paper takes 30 mm across the
// side it stands on (a short side) or 100 mm along it, of the ground one page
// shows at 1:1000: across the height at the bottom or top, along the width
// at the left or right, and the other way round when it is turned for the
// Windows printer.
TEST_F(PlanWindowsTest, ASimpleBannersShareOfThePlotArea) {
    startWithSample();
    a3Page();
    PrintAreaSelection& area = plan().printArea();
    struct Case {
        int position;
        bool rotate, windowsPrinter, printed;
        double lessWidth, lessHeight;
    } cases[] = {
        {0, false, true, true, 0, 30},    {1, false, false, true, 0, 30}, {2, false, true, true, 100, 0},
        {3, true, false, true, 100, 0},   {0, true, true, true, 30, 0},   {3, true, true, true, 0, 100},
        {4, false, true, true, 0, 0},     {0, false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "banner " << c.position << (c.rotate ? " turned" : "")
                                          << (c.windowsPrinter ? " windows printer" : "")
                                          << (c.printed ? "" : " not printed"));
        gBannerPosition = std::int16_t(c.position);
        gRotateBanner = c.rotate;
        gPrintToWindowsPrinter = c.windowsPrinter;
        gPlotOption2 = c.printed ? -1 : 0;
        area.SetPrintArea();
        if (!area.frame().visible) GTEST_SKIP() << "no printer page";
        EXPECT_NEAR(gPlotAreaWidth, gPageDrawWidth * 1000 / 56693 - c.lessWidth, 1e-9);
        EXPECT_NEAR(gPlotAreaHeight, gPrintableHeight * 1000 / 56693 - c.lessHeight, 1e-9);
        area.CancelButton_Click();
    }
    // Metres or feet: the same 30 mm of paper is fewer feet of ground.
    gTwipsPerUnit = 17280;
    gBannerPosition = 0;
    gRotateBanner = false;
    gPlotOption2 = -1;
    area.SetPrintArea();
    EXPECT_NEAR(gPlotAreaHeight, (gPrintableHeight - 30 * 56.693) * 1000 / 17280, 1e-9);
    area.CancelButton_Click();
}

// A custom banner file drawn for this paper (within 40 mm each way) gives its
// plot space as the ground one page shows; one drawn for other paper is
// asked about first: Continue takes its plot space, No Banner the whole
// page, Cancel ends the selection.
TEST_F(PlanWindowsTest, ACustomBannersPlotSpaceAndTheQuestionForOtherPaper) {
    startWithSample();
    a3Page();
    PrintAreaSelection& area = plan().printArea();
    GetPageMetrics();
    if (!(gPaperWidth > 0) || !(gPaperHeight > 0)) GTEST_SKIP() << "no printer page";
    const float paperW = gPaperWidth, paperH = gPaperHeight;
    // The plan's part of the banner sheet: 20000 x 14000 twips.
    gBannerPlotSpace = {1000, 500, 21000, 14500, 0, 0, 0, 0, 0};
    const double spaceW = 20000.0 * 1000 / 56693, spaceH = 14000.0 * 1000 / 56693;
    gBannerPosition = 5;
    gBannerFile = "/jobs/P1/A1 frame.ban";
    gPlotOption2 = -1;
    struct Case {
        const char* name;
        float banW, banH;
        bool turned;
        int answer;  // -1: nothing asked
        bool shown;
        double width, height;  // 0: the page less its margins
    } cases[] = {
        {"drawn for this paper", paperW + 2000, paperH - 2000, false, -1, true, spaceW, spaceH},
        {"drawn for this paper, turned", paperW, paperH, true, -1, true, spaceH, spaceW},
        {"too wide, Continue", paperW + 2300, paperH, false, 0, true, spaceW, spaceH},
        {"too high, No Banner", paperW, paperH - 2300, false, 1, true, 0, 0},
        {"too wide, Cancel", paperW - 2300, paperH, false, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->clearEvents();
        gBannerWidth = c.banW;
        gBannerHeight = c.banH;
        gBannerRotated = c.turned;
        if (c.answer >= 0) ui->pushAnswer(c.answer);
        // A plot window without a scale is no print area once the
        // selection is cancelled.
        gPlotScale = 0;
        gPlotAreaSet = true;
        area.SetPrintArea();
        const auto boxes = ui->boxes();
        if (c.answer < 0) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Drawing Observations");
            EXPECT_EQ(boxes[0].text.rfind("Using banner file /jobs/P1/A1 frame.ban may cause problems.\r\n"
                                          "It applies to paper size ",
                                          0),
                      0u);
        }
        EXPECT_EQ(area.frame().visible, c.shown);
        if (!c.shown) {
            EXPECT_FALSE(gPlotAreaSet);
        }
        EXPECT_EQ(mode(), c.shown ? kToolPrintArea : kToolNone);
        if (c.shown) {
            EXPECT_NEAR(gPlotAreaWidth, c.width > 0 ? c.width : gPageDrawWidth * 1000 / 56693, 1e-9);
            EXPECT_NEAR(gPlotAreaHeight, c.height > 0 ? c.height : gPrintableHeight * 1000 / 56693, 1e-9);
            area.CancelButton_Click();
        }
    }
}

// While a plan print waits for its area, the plot dialog's choices stand:
// the banner is printed (30 mm off the height at the bottom, whatever the
// saved options say), the dialog's custom banner file is taken, and the
// frame starts from the plot window's values. An area with a far corner
// shows the far-corner boxes in a taller frame.
TEST_F(PlanWindowsTest, APlanPrintsChoicesAndTheFarCorner) {
    startWithSample();
    a3Page();
    PrintAreaSelection& area = plan().printArea();
    gPlotOption2 = 0;
    gBannerPosition = 0;
    gRotateBanner = false;
    gPrintToWindowsPrinter = true;
    gPlotWindows.assign(1, PlotWindowRecord{});
    gPlotWindows[0].OriginX = 400100;
    gPlotWindows[0].OriginY = 200200;
    gPlotWindows[0].Scale = 750;
    gSelectPrintAreaActive = -1;
    gPrintPlanChosen = true;
    PlotDialogChoices choices;
    choices.windowsPrinter = true;
    choices.location = 0;
    choices.customBanner = "/jobs/P1/A1 frame.ban";
    gPlotDialogChoices = [&] { return choices; };
    area.SetPrintArea();
    if (!area.frame().visible) GTEST_SKIP() << "no printer page";
    EXPECT_NEAR(gPlotAreaHeight, gPrintableHeight * 1000 / 56693 - 30, 1e-9);
    EXPECT_NEAR(gPlotAreaWidth, gPageDrawWidth * 1000 / 56693, 1e-9);
    EXPECT_EQ(area.frame().box[0], "400100.000");
    EXPECT_EQ(area.frame().box[2], "750.000");
    EXPECT_NE(gBannerFile, choices.customBanner);  // a simple banner: the file is not taken
    area.CancelButton_Click();
    // The area of the page's second window starts from that window.
    gPlotWindows.resize(2);
    gPlotWindows[1].OriginX = 400500;
    gPlotWindows[1].Scale = 250;
    choices.window = 1;
    area.SetPrintArea();
    EXPECT_EQ(area.frame().box[0], "400500.000");
    EXPECT_EQ(area.frame().box[2], "250.000");
    area.CancelButton_Click();
    choices.window = 0;
    // Outside a plan print the saved options stand: no banner printed.
    gSelectPrintAreaActive = 0;
    area.SetPrintArea();
    EXPECT_NEAR(gPlotAreaHeight, gPrintableHeight * 1000 / 56693, 1e-9);
    EXPECT_FALSE(area.frame().farVisible);
    EXPECT_EQ(area.frame().height, 950);
    area.CancelButton_Click();
    // The area's far corner asked for: the taller frame with its boxes.
    gPlotOption0 = 2;
    area.SetPrintArea();
    EXPECT_TRUE(area.frame().farVisible);
    EXPECT_EQ(area.frame().height, 1600);
    area.CancelButton_Click();
    // A custom banner chosen in the dialog during a plan print is taken.
    gSelectPrintAreaActive = -1;
    choices.location = 5;
    gBannerPlotSpace = {1000, 500, 21000, 14500, 0, 0, 0, 0, 0};
    gBannerWidth = gPaperWidth;
    gBannerHeight = gPaperHeight;
    area.SetPrintArea();
    EXPECT_EQ(gBannerFile, choices.customBanner);
    // A plan print places the area by its origin alone, though the last
    // area asked for its far corner too.
    EXPECT_FALSE(area.frame().farVisible);
    area.CancelButton_Click();
    gSelectPrintAreaActive = 0;
}

// A placement that fails on something other than a run-time error (memory
// running out while the plot dialog's choices are taken) does not leave the
// command refusing: the next Set Print Area shows its frame.
TEST_F(PlanWindowsTest, SetPrintAreaRunsAgainAfterAFailureOfAnyKind) {
    startWithSample();
    a3Page();
    PrintAreaSelection& area = plan().printArea();
    gSelectPrintAreaActive = -1;
    gPlotDialogChoices = [] { return PlotDialogChoices{}; };
    area.SetPrintArea();
    if (!area.frame().visible) GTEST_SKIP() << "no printer page";
    area.CancelButton_Click();
    for (const bool allocation : {true, false}) {
        SCOPED_TRACE(allocation ? "failed allocation" : "standard library error");
        gPlotDialogChoices = [&]() -> PlotDialogChoices {
            if (allocation) throw std::bad_alloc();
            throw std::length_error("too many plot windows");
        };
        if (allocation)
            EXPECT_THROW(area.SetPrintArea(), std::bad_alloc);
        else
            EXPECT_THROW(area.SetPrintArea(), std::length_error);
        gPlotDialogChoices = [] { return PlotDialogChoices{}; };
        area.SetPrintArea();
        EXPECT_TRUE(area.frame().visible);
        EXPECT_EQ(mode(), kToolPrintArea);
        area.CancelButton_Click();
        EXPECT_FALSE(area.frame().visible);
    }
    // A run-time error on the way, and the user leaves: the frame goes from
    // the plan and the print-area tool ends.
    area.SetPrintArea();
    ASSERT_TRUE(area.frame().visible);
    std::vector<bool> shownVisible;
    const std::function<void()> viewsOwn = area.frame().changed;
    area.frame().changed = [&] { shownVisible.push_back(area.frame().visible); };
    gPlotDialogChoices = []() -> PlotDialogChoices { throw RuntimeError(5, "Invalid procedure call or argument"); };
    ui->pushAnswer(vbCancel);
    area.SetPrintArea();
    EXPECT_FALSE(area.frame().visible);
    ASSERT_FALSE(shownVisible.empty());
    EXPECT_FALSE(shownVisible.back());
    EXPECT_EQ(mode(), kToolNone);
    area.frame().changed = viewsOwn;
    gPlotDialogChoices = nullptr;
    gSelectPrintAreaActive = 0;
}

TEST_F(PlanWindowsTest, RotationOfADragFromTheOrigin) {
    struct Case {
        double dx, dy, angle;
    };
    for (const Case& c : {Case{0, 5, PI / 2}, Case{-5, 0, PI}, Case{0, -5, 3 * PI / 2}, Case{5, 0, 0},
                          Case{0, 0, 0}, Case{1, 1, PI / 4}, Case{-1, 1, 3 * PI / 4}, Case{1, -1, 7 * PI / 4},
                          Case{0, 0.5, PI / 2}, Case{0, -0.5, 3 * PI / 2}, Case{-0.5, 0, PI},
                          Case{0.5, 0.5, PI / 4}})
        EXPECT_NEAR(AreaRotation(c.dx, c.dy), c.angle, 1e-12) << c.dx << "," << c.dy;
}

TEST_F(PlanWindowsTest, DraggingSetsTheScaleAndCancelLeavesNothingBehind) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    // A frame on screen as SetPrintArea leaves it.
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    canvas().clearRecord();
    plan().picMain_MouseDown(kLeftButton, 400000, 200000);
    plan().picMain_MouseMove(kLeftButton, 400100, 200000);
    plan().picMain_MouseUp(kLeftButton, 400000, 200400);
    EXPECT_EQ(area.frame().box[0], "400000.000");
    EXPECT_EQ(area.frame().box[2], "1000");
    EXPECT_NEAR(gAreaRotation, PI / 2, 1e-12);
    // Right drag moves the area by the pointer's travel.
    plan().picMain_MouseDown(kRightButton, 400050, 200050);
    plan().picMain_MouseMove(kRightButton, 400060, 200045);
    EXPECT_EQ(area.frame().box[0], "400010.000");
    EXPECT_EQ(area.frame().box[1], "199995.000");
    area.CancelButton_Click();
    EXPECT_FALSE(area.frame().visible);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_FALSE(gPrintAreaBoxDrawn);
    // Every rectangle drawn was taken off again.
    const auto boxes = reversibleBoxes();
    for (const auto& [k, n] : boxes) EXPECT_EQ(n % 2, 0);
}

// While the user is typing in the scale box or the rotation box, a drag
// leaves that box as typed; the release writes both. A drag east by 100
// over a plot area 400 wide is 1:250 (100 / 400 x 1000), turned 0; the
// release 400 north of the origin makes it 1:1000, turned 90 degrees.
TEST_F(PlanWindowsTest, ADragLeavesTheBoxBeingTypedInUntilTheRelease) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    gBearingMode = 0;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    for (const AreaControl typing : {AreaControl::Box2, AreaControl::Rotation}) {
        SCOPED_TRACE(int(typing));
        area.frame().box[2] = "500";
        area.frame().rotation = "045'00'00.0";
        area.frame().focus = typing;
        plan().picMain_MouseDown(kLeftButton, 400000, 200000);
        plan().picMain_MouseMove(kLeftButton, 400100, 200000);
        EXPECT_EQ(area.frame().box[2], typing == AreaControl::Box2 ? "500" : "250");
        EXPECT_EQ(area.frame().rotation, typing == AreaControl::Rotation ? "045'00'00.0" : "000'00'00.0");
        plan().picMain_MouseUp(kLeftButton, 400000, 200400);
        EXPECT_EQ(area.frame().box[2], "1000");
        EXPECT_EQ(area.frame().rotation, "090'00'00.0");
    }
    area.CancelButton_Click();
}

// A drag north-east by (300, 400) over a plot area 400 wide: 500 m of
// ground across it, 1:1250, turned by atan(4/3) = 0.9272952 rad, written in
// radians or grads as the bearing setting asks. Values typed into the boxes
// then move, scale and turn the area; Cancel takes the turned area off again.
TEST_F(PlanWindowsTest, TypedValuesMoveATurnedAreaAndCancelTakesItOff) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    const struct {
        int mode;
        const char* written;
        const char* typed;
        double turn;
    } bearings[] = {{1, "0.9272952", "0.25", 0.25}, {2, "59.03345", "50", PI / 4}, {0, nullptr, "45", PI / 4}};
    canvas().clearRecord();
    for (const auto& b : bearings) {
        SCOPED_TRACE(b.mode);
        gBearingMode = b.mode;
        area.frame().rotationMask = "###'##'##.#";
        plan().picMain_MouseDown(kLeftButton, 400000, 200000);
        plan().picMain_MouseUp(kLeftButton, 400300, 200400);
        EXPECT_EQ(area.frame().box[2], "1250");
        if (b.written) {
            EXPECT_EQ(area.frame().rotation, b.written);
            EXPECT_EQ(area.frame().rotationMask, "");
        }
        area.frame().box[0] = "400100";
        area.frame().box[3] = "400500";
        area.frame().box[4] = "200600";
        area.PlotCoordBox_LostFocus(0);
        EXPECT_DOUBLE_EQ(gAreaOriginX, 400100);
        EXPECT_DOUBLE_EQ(gAreaFarX, 400500);
        EXPECT_DOUBLE_EQ(gAreaFarY, 200600);
        area.frame().rotation = b.typed;
        area.frame().box[2] = "750";
        area.PlotCoordBox_LostFocus(2);
        EXPECT_DOUBLE_EQ(gAreaScale, 750);
        EXPECT_NEAR(gAreaRotation, b.turn, 1e-12);
        EXPECT_DOUBLE_EQ(gAreaOriginY, 200000);
        // A turn typed in radians or grads turns the area as soon as its box
        // is left: 0.5 rad, or 100 grads (a right angle).
        if (b.written) {
            area.frame().rotation = b.mode == 1 ? "0.5" : "100";
            area.RotationBox_LostFocus();
            EXPECT_NEAR(gAreaRotation, b.mode == 1 ? 0.5 : PI / 2, 1e-12);
        }
    }
    area.CancelButton_Click();
    EXPECT_FALSE(gPrintAreaBoxDrawn);
    const auto boxes = reversibleBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const auto& [k, n] : boxes) EXPECT_EQ(n % 2, 0);
}

// A click without a drag moves the area to the pointer and keeps the size
// and turn the drag gave it; it never leaves an area of scale 0.
TEST_F(PlanWindowsTest, AClickMovesTheAreaAndKeepsItsScale) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    plan().picMain_MouseDown(kLeftButton, 400000, 200000);
    // Half way the area follows the pointer: 200 m over 400 mm, 1:500.
    plan().picMain_MouseMove(kLeftButton, 400000, 200200);
    EXPECT_DOUBLE_EQ(gAreaScale, 500);
    plan().picMain_MouseUp(kLeftButton, 400000, 200400);  // a drag north, 1:1000
    ASSERT_EQ(area.frame().box[2], "1000");
    plan().picMain_MouseDown(kLeftButton, 400500, 200300);
    plan().picMain_MouseUp(kLeftButton, 400500, 200300);  // a click
    EXPECT_EQ(area.frame().box[0], "400500.000");
    EXPECT_EQ(area.frame().box[1], "200300.000");
    EXPECT_EQ(area.frame().box[2], "1000");
    EXPECT_DOUBLE_EQ(gAreaScale, 1000);
    EXPECT_NEAR(gAreaRotation, PI / 2, 1e-12);
    // A page without a plot area: a drag can give it no scale.
    gPlotAreaWidth = 0;
    plan().picMain_MouseDown(kLeftButton, 400500, 200300);
    plan().picMain_MouseUp(kLeftButton, 400800, 200700);
    EXPECT_DOUBLE_EQ(gAreaScale, 1000);
    EXPECT_EQ(area.frame().box[2], "1000");
    area.CancelButton_Click();
}

// A print area without a scale starts at a round scale that shows the
// page's plot area half as large as the view, centred on it.
TEST_F(PlanWindowsTest, ANewAreaStartsCentredOnTheViewAtARoundScale) {
    struct Case { double viewW, viewH, areaW, areaH, scale; };
    for (const Case& c : {Case{800, 400, 400, 277, 1000}, Case{200, 100, 400, 277, 200},
                          Case{100, 100, 100, 100, 500}, Case{90, 90, 100, 100, 500}, Case{100, 100, 0, 0, 0},
                          // A page area half a metre high, a view a tenth of a metre across, no view.
                          Case{100, 100, 100, 0.5, 500}, Case{0.1, 0.1, 400, 277, 0.2}, Case{0, 100, 400, 277, 0},
                          // A page area of no width, and one half a metre wide.
                          Case{100, 100, 0, 277, 0}, Case{100, 100, 0.5, 277, 200}})
        EXPECT_DOUBLE_EQ(StartingAreaScale(c.viewW, c.viewH, c.areaW, c.areaH), c.scale) << c.viewW << "x" << c.viewH;
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    gAreaScale = 0;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    area.startInView();
    Canvas& view = canvas();
    const double left = std::min(view.ScaleLeft(), view.ScaleLeft() + view.ScaleWidth());
    const double bottom = std::min(view.ScaleTop(), view.ScaleTop() + view.ScaleHeight());
    ASSERT_GT(gAreaScale, 0);
    EXPECT_EQ(area.frame().box[2], Format(gAreaScale, "0"));
    const double w = gPlotAreaWidth * gAreaScale / 1000, h = gPlotAreaHeight * gAreaScale / 1000;
    EXPECT_NEAR(gAreaOriginX + w / 2, left + std::fabs(view.ScaleWidth()) / 2, 1e-6);
    EXPECT_NEAR(gAreaOriginY + h / 2, bottom + std::fabs(view.ScaleHeight()) / 2, 1e-6);
    // Rounded up at most twofold: the whole area is on the view.
    EXPECT_LE(w, std::fabs(view.ScaleWidth()) + 1e-9);
    EXPECT_LE(h, std::fabs(view.ScaleHeight()) + 1e-9);
    area.CancelButton_Click();
}

TEST_F(PlanWindowsTest, OkMakesTheAreaThePlotWindow) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    gAreaOriginX = 400010;
    gAreaOriginY = 200020;
    gAreaRotation = 0.5;
    area.frame().box[2] = "500";
    area.OKButton_Click();
    EXPECT_TRUE(gPrintAreaSet);
    EXPECT_FALSE(area.frame().visible);
    EXPECT_EQ(gPlotOriginX, 400010);
    EXPECT_EQ(gPlotOriginY, 200020);
    EXPECT_EQ(gPlotScale, 500);
    EXPECT_EQ(gPlotRotation, 0.5);
    EXPECT_TRUE(gPlotAreaSet);
    EXPECT_EQ(mode(), kToolNone);
    area.frame().box[2] = "";
    area.OKButton_Click();
    EXPECT_FALSE(gPlotAreaSet);
}

// OK takes the area's rectangle off the plan again: every reversible
// rectangle drawn while the area was set is drawn an even number of times.
TEST_F(PlanWindowsTest, OkLeavesNoRectangleOnThePlan) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    canvas().clearRecord();
    gAreaOriginX = 400010;
    gAreaOriginY = 200020;
    gAreaScale = 500;
    gAreaRotation = 0.5;
    area.DrawPrintAreaBox(true);
    area.frame().box[2] = "500";
    area.OKButton_Click();
    const auto boxes = reversibleBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const auto& [k, n] : boxes) EXPECT_EQ(n % 2, 0);
    EXPECT_FALSE(gPrintAreaBoxDrawn);
}

// The frame dropped on the plan lands where its outline was: grabbed 100
// twips from its left and 50 from its top, dropped with the pointer on the
// plan's top-left corner or on its centre, its corner is that far up and
// left of the drop point on the window. Dropped on itself it moves by the
// pointer's travel.
TEST_F(PlanWindowsTest, TheFrameLandsWhereItWasDropped) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    Canvas& p = canvas();
    const TwipsRect& pic = window().layout.picMain;
    area.SelPlotAreaDlg_MouseDown(100, 50);
    area.dropOnPlan(p.ScaleLeft(), p.ScaleTop());
    EXPECT_NEAR(area.frame().left, pic.left - 100, 1e-6);
    EXPECT_NEAR(area.frame().top, pic.top - 50, 1e-6);
    area.dropOnPlan(p.ScaleLeft() + p.ScaleWidth() / 2, p.ScaleTop() + p.ScaleHeight() / 2);
    EXPECT_NEAR(area.frame().left, pic.left + p.Width() / 2 - 100, 1e-6);
    EXPECT_NEAR(area.frame().top, pic.top + std::fabs(p.Height()) / 2 - 50, 1e-6);
    const double left = area.frame().left, top = area.frame().top;
    area.SelPlotAreaDlg_DragDrop(400, 20);
    EXPECT_NEAR(area.frame().left, left + 300, 1e-6);
    EXPECT_NEAR(area.frame().top, top - 30, 1e-6);
}

TEST_F(PlanWindowsTest, BoxesCheckTheirNumbers) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    AreaControl focused = AreaControl::None;
    area.frame().focusTo = [&](AreaControl c) { focused = c; };
    area.frame().box[0] = "12a";
    ui->pushAnswer(vbOK);
    area.PlotCoordBox_LostFocus(0);
    EXPECT_EQ(focused, AreaControl::Box0);
    EXPECT_EQ(ui->boxes().back().text, "12a is not a valid number.");
    area.frame().box[2] = "1234.6";
    area.PlotCoordBox_LostFocus(2);
    EXPECT_EQ(area.frame().box[2], "1235");
    area.PlotCoordBox_GotFocus(3);
    EXPECT_EQ(focused, AreaControl::Ok);
    gBearingMode = 1;
    area.frame().rotationMask.clear();
    area.frame().rotation = "abc";
    ui->pushAnswer(vbOK);
    area.RotationBox_LostFocus();
    EXPECT_EQ(ui->boxes().back().text, "Rotation must be numeric.");
    EXPECT_EQ(focused, AreaControl::Rotation);
}

// Each box left is written back in its own format, and the frame shows it:
// the scale as a whole number, the others in the worksheet's format; the far
// corner's boxes (shown in the far-corner mode) are checked as the others.
TEST_F(PlanWindowsTest, EveryBoxLeftIsWrittenBackAndShown) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    int shown = 0;
    area.frame().changed = [&] { ++shown; };
    AreaControl focused = AreaControl::None;
    area.frame().focusTo = [&](AreaControl c) { focused = c; };
    const struct {
        int box;
        const char* typed;
        const char* written;
    } cases[] = {
        {0, "400100.5", "400100.500"}, {1, "200050", "200050.000"}, {2, "499.6", "500"},
        {3, "400300.25", "400300.250"}, {4, "200250.4", "200250.400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        area.frame().box[std::size_t(c.box)] = c.typed;
        const int before = shown;
        area.PlotCoordBox_LostFocus(c.box);
        EXPECT_EQ(area.frame().box[std::size_t(c.box)], c.written);
        EXPECT_GT(shown, before);
    }
    // Text that is no number in a far box: warned and sent back to the box.
    area.frame().box[4] = "north";
    ui->pushAnswer(vbOK);
    area.PlotCoordBox_LostFocus(4);
    EXPECT_EQ(ui->boxes().back().text, "north is not a valid number.");
    EXPECT_EQ(focused, AreaControl::Box4);
}

// A box left with a new value moves the rectangle to it: the box no longer
// holds the focus, so the value is read. A rotation typed in degrees is
// written back in full and hands the focus on to OK; one that is no angle is
// warned about and the focus goes back to it.
TEST_F(PlanWindowsTest, ABoxLeftWithANewValueMovesTheArea) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    int shown = 0;
    area.frame().changed = [&] { ++shown; };
    AreaControl focused = AreaControl::None;
    area.frame().focusTo = [&](AreaControl c) { focused = c; };
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    gAreaOriginX = 400010;
    gAreaOriginY = 200020;
    gAreaScale = 1000;
    gAreaRotation = 0;
    gBearingMode = 0;
    area.frame().box = {"400010.000", "200020.000", "1000", "0.000", "0.000"};
    area.frame().rotationMask = "###'##'##.#";
    area.frame().rotation = "000'00'00.0";
    area.frame().visible = true;
    window().toolbarMode = kToolPrintArea;
    area.PlotCoordBox_GotFocus(2);
    area.frame().box[2] = "500";
    area.PlotCoordBox_LostFocus(2);
    EXPECT_EQ(gAreaScale, 500);
    EXPECT_EQ(area.frame().focus, AreaControl::None);

    area.RotationBox_GotFocus();
    area.frame().rotation = "45";
    const int before = shown;
    area.RotationBox_LostFocus();
    EXPECT_EQ(area.frame().rotation, "045'00'00.0");
    EXPECT_GT(shown, before);
    EXPECT_NEAR(gAreaRotation, M_PI / 4, 1e-12);
    EXPECT_EQ(focused, AreaControl::Ok);

    area.RotationBox_GotFocus();
    area.frame().rotation = "north";
    ui->pushAnswer(vbOK);
    area.RotationBox_LostFocus();
    EXPECT_EQ(ui->boxes().back().text, "Invalid Rotation.");
    EXPECT_EQ(focused, AreaControl::Rotation);
    EXPECT_NEAR(gAreaRotation, M_PI / 4, 1e-12);
    area.CancelButton_Click();
}

// OK during a plan print goes back to the print when the print asked for the
// area, and forgets any other command; outside a plan print it leaves the
// pending command alone.
TEST_F(PlanWindowsTest, OkDuringAPlanPrintForgetsACommandThatIsNotThePrint) {
    startWithSample();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    for (const int active : {-1, 0}) {
        SCOPED_TRACE(active);
        gSelectPrintAreaActive = std::int16_t(active);
        window().pendingFileCommand = gMnuFilePrintPlan + 1;
        area.frame().visible = true;
        window().toolbarMode = kToolPrintArea;
        area.frame().box[2] = "500";
        area.OKButton_Click();
        EXPECT_EQ(window().pendingFileCommand, active == -1 ? 0 : gMnuFilePrintPlan + 1);
    }
    gSelectPrintAreaActive = 0;
    window().pendingFileCommand = 0;
}

// OK in a plan print that asked for the area runs Print Plan again, so that
// the plot dialog comes back with the area; outside one it prints nothing.
TEST_F(PlanWindowsTest, OkInAPlanPrintRunsThePrintAgain) {
    startWithSample();
    ASSERT_NE(gMnuFilePrintPlan, 0);
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    int prints = 0;
    const auto saved = gCommands.printPlan;
    gCommands.printPlan = [&](MainWindowState&) { ++prints; };
    for (const int active : {-1, 0}) {
        SCOPED_TRACE(active);
        prints = 0;
        gSelectPrintAreaActive = std::int16_t(active);
        window().pendingFileCommand = gMnuFilePrintPlan;
        area.frame().visible = true;
        window().toolbarMode = kToolPrintArea;
        area.frame().box[2] = "500";
        area.OKButton_Click();
        EXPECT_EQ(prints, active == -1 ? 1 : 0);
        EXPECT_EQ(gPlotScale, 500);
    }
    gCommands.printPlan = saved;
    gSelectPrintAreaActive = 0;
    window().pendingFileCommand = 0;
}

// ---- section line -----------------------------------------------------------------------

TEST_F(PlanWindowsTest, SectionLinePlacedThenMovedByItsCentre) {
    startWithSample();
    window().toolbarMode = kToolSection;
    int sections = 0;
    gPlanDialogs.calcAndDrawSection = [&](double, double, double, double) { ++sections; };
    plan().picMain_MouseUp(kLeftButton, 400000, 200000);
    EXPECT_TRUE(gSectionStartSet);
    plan().picMain_MouseMove(0, 400010, 200000);
    plan().picMain_MouseMove(0, 400020, 200000);
    plan().picMain_MouseUp(kLeftButton, 400020, 200000);
    EXPECT_TRUE(gSectionEndSet);
    EXPECT_EQ(gSectionLine.centreEast, 400010);
    EXPECT_EQ(sections, 1);
    // The centre's handle: a solid green disc, drawn reversibly at the
    // centre in the pen of the end handles.
    {
        std::int32_t px = 0, py = 0;
        WorldToPixel(400010, 200000, canvas(), px, py);
        const Primitive* disc = nullptr;
        const Primitive* end = nullptr;
        for (const Primitive& q : canvas().primitives()) {
            if (q.kind != Primitive::Ellipse || q.drawMode != vbNotXorPen || q.brush.style != Brush::Solid) continue;
            if (q.brush.colour == 0xFF00) disc = &q;
            if (q.brush.colour == 0xFF0000) end = &q;
        }
        ASSERT_NE(disc, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR((disc->device[0].x + disc->device[1].x) / 2, px, 1.0);
        EXPECT_NEAR((disc->device[0].y + disc->device[1].y) / 2, py, 1.0);
        EXPECT_EQ(disc->pen.colour, end->pen.colour);
    }
    // Nearer the centre than either end: the centre is carried.
    plan().picMain_MouseUp(kLeftButton, 400011, 200000);
    EXPECT_TRUE(gSectionMoveCentre);
    plan().picMain_MouseMove(0, 400011, 200010);
    plan().picMain_MouseUp(kLeftButton, 400011, 200010);
    EXPECT_EQ(gSectionLine.startEast, 400001);
    EXPECT_EQ(gSectionLine.startNorth, 200010);
    EXPECT_EQ(gSectionLine.endEast, 400021);
    EXPECT_GE(sections, 2);
    // The start carried 7 m west along the line: the section follows each
    // move, and the centre is the middle of the new line once it is put
    // down, (399994 + 400021) / 2 = 400007.5.
    plan().picMain_MouseUp(kLeftButton, 400002, 200010);
    EXPECT_TRUE(gSectionMoveStart);
    const int before = sections;
    plan().picMain_MouseMove(0, 399994, 200010);
    EXPECT_EQ(sections, before + 1);
    plan().picMain_MouseUp(kLeftButton, 399994, 200010);
    EXPECT_EQ(gSectionLine.startEast, 399994);
    EXPECT_DOUBLE_EQ(gSectionLine.centreEast, 400007.5);
    EXPECT_DOUBLE_EQ(gSectionLine.centreNorth, 200010);
    // The centre carried 10 m due north: the whole line goes with it at
    // each move, before it is put down.
    plan().picMain_MouseUp(kLeftButton, 400007.5, 200010);
    EXPECT_TRUE(gSectionMoveCentre);
    const int beforeNorth = sections;
    plan().picMain_MouseMove(0, 400007.5, 200020);
    EXPECT_EQ(sections, beforeNorth + 1);
    EXPECT_DOUBLE_EQ(gSectionLine.startNorth, 200020);
    EXPECT_DOUBLE_EQ(gSectionLine.endNorth, 200020);
    plan().picMain_MouseUp(kLeftButton, 400007.5, 200020);
    // The line now runs from (399994, 200020) to (400021, 200020). The end
    // carried 10 m due north to (400021, 200030): the section follows the
    // move, and put down the centre is the middle of the new line,
    // ((399994 + 400021) / 2, (200020 + 200030) / 2) = (400007.5, 200025).
    plan().picMain_MouseUp(kLeftButton, 400020, 200020);
    EXPECT_TRUE(gSectionMoveEnd);
    const int beforeEnd = sections;
    plan().picMain_MouseMove(0, 400021, 200030);
    EXPECT_EQ(sections, beforeEnd + 1);
    plan().picMain_MouseUp(kLeftButton, 400021, 200030);
    EXPECT_EQ(gSectionLine.endNorth, 200030);
    EXPECT_NEAR(gSectionLine.centreEast, 400007.5, 1e-6);
    EXPECT_NEAR(gSectionLine.centreNorth, 200025, 1e-6);
    // The centre carried 5 m due east: both ends go 5 m east with it.
    plan().picMain_MouseUp(kLeftButton, 400007.5, 200025);
    EXPECT_TRUE(gSectionMoveCentre);
    const int beforeEast = sections;
    plan().picMain_MouseMove(0, 400012.5, 200025);
    EXPECT_EQ(sections, beforeEast + 1);
    EXPECT_NEAR(gSectionLine.startEast, 399999, 1e-6);
    EXPECT_NEAR(gSectionLine.endEast, 400026, 1e-6);
    EXPECT_NEAR(gSectionLine.startNorth, 200020, 1e-6);
    plan().picMain_MouseUp(kLeftButton, 400012.5, 200025);
    // Exactly between the ends with the centre farther: the end is carried.
    gSectionLine = {0, 10, 0, 0, 5, 50};
    plan().picMain_MouseUp(kLeftButton, 5, 0);
    EXPECT_TRUE(gSectionMoveEnd);
}

// Clicks alone, with no pointer move between them: each click snaps to the
// nearest node while "Snap section to point" is ticked, and a carried centre
// put down elsewhere takes the whole line with it. MH01 (400100, 200200) and
// MH02 (400140, 200230) make a line whose centre is (400120, 200215); put
// down at (400130, 200200) the centre has moved 10 east and 15 south, so the
// ends go to (400110, 200185) and (400150, 200215).
TEST_F(PlanWindowsTest, SectionLineClicksSnapToNodesAndADropWithoutAMoveMovesTheLine) {
    startEmpty();
    node(1, "MH01", 400100, 200200);
    node(2, "MH02", 400140, 200230);
    view100(400050, 200150, 150);
    window().toolbarMode = kToolSection;
    const int fillStyle = canvas().FillStyle();
    std::vector<std::array<double, 4>> sections;
    gPlanDialogs.calcAndDrawSection = [&](double a, double b, double c, double d) { sections.push_back({a, b, c, d}); };
    bool snap = true;
    gPlanDialogs.sectionSnapToPoint = [&] { return snap; };
    auto greenDiscs = [&] {
        int n = 0;
        for (const Primitive& q : canvas().primitives())
            if (q.kind == Primitive::Ellipse && q.drawMode == vbNotXorPen && q.brush.colour == 0xFF00) ++n;
        return n;
    };

    plan().picMain_MouseUp(kLeftButton, 400101.2, 200198.9);
    EXPECT_EQ(gSectionLine.startEast, 400100);
    EXPECT_EQ(gSectionLine.startNorth, 200200);
    plan().picMain_MouseUp(kLeftButton, 400138.7, 200231.4);
    ASSERT_TRUE(gSectionEndSet);
    EXPECT_EQ(gSectionLine.endEast, 400140);
    EXPECT_EQ(gSectionLine.endNorth, 200230);
    EXPECT_NEAR(gSectionLine.centreEast, 400120, 1e-6);
    EXPECT_NEAR(gSectionLine.centreNorth, 200215, 1e-6);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0], (std::array<double, 4>{400100, 200200, 400140, 200230}));
    EXPECT_EQ(greenDiscs(), 1);  // the centre handle is shown
    EXPECT_EQ(canvas().FillStyle(), fillStyle);

    snap = false;
    plan().picMain_MouseUp(kLeftButton, 400121, 200214);  // next to the centre
    EXPECT_TRUE(gSectionMoveCentre);
    EXPECT_EQ(greenDiscs(), 2);  // drawn again reversibly: it comes off
    plan().picMain_MouseUp(kLeftButton, 400130, 200200);
    EXPECT_NEAR(gSectionLine.startEast, 400110, 1e-6);
    EXPECT_NEAR(gSectionLine.startNorth, 200185, 1e-6);
    EXPECT_NEAR(gSectionLine.endEast, 400150, 1e-6);
    EXPECT_NEAR(gSectionLine.endNorth, 200215, 1e-6);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_NEAR(sections[1][0], 400110, 1e-6);
    EXPECT_NEAR(sections[1][3], 200215, 1e-6);
    EXPECT_EQ(greenDiscs(), 3);
    EXPECT_EQ(canvas().FillStyle(), fillStyle);

    // The end picked up and carried to (400160, 200215): the line drawn last
    // runs from the start to the pointer.
    plan().picMain_MouseUp(kLeftButton, 400149, 200215);
    EXPECT_TRUE(gSectionMoveEnd);
    plan().picMain_MouseMove(0, 400160, 200215);
    const Primitive* line = nullptr;
    for (const Primitive& q : canvas().primitives())
        if (q.kind == Primitive::Polyline && q.drawMode == vbNotXorPen) line = &q;
    ASSERT_NE(line, nullptr);
    std::int32_t sx = 0, sy = 0, ex = 0, ey = 0;
    WorldToPixel(400110, 200185, canvas(), sx, sy);
    WorldToPixel(400160, 200215, canvas(), ex, ey);
    ASSERT_EQ(line->device.size(), 2u);
    EXPECT_NEAR(line->device[0].x, sx, 1.0);
    EXPECT_NEAR(line->device[0].y, sy, 1.0);
    EXPECT_NEAR(line->device[1].x, ex, 1.0);
    EXPECT_NEAR(line->device[1].y, ey, 1.0);
}

// Each end of a placed line carried by one move: the move empties the
// section window's read-outs, asks for the plan to be shown again and, when
// the end has moved at all, east or north, takes the section afresh. The
// line runs from (400000, 200000) to (400020, 200000); each end is picked up
// by a click on it (nearer it than the centre at (400010, 200000)).
TEST_F(PlanWindowsTest, EachEndCarriedByOneMoveTakesTheSectionAfreshWhenItMoves) {
    startWithSample();
    struct Case {
        const char* what;
        double pickX, moveX, moveY;
        int sections;
        std::array<double, 4> line;  // start east, start north, end east, end north after the move
    };
    const Case cases[] = {
        {"start 5 m west", 400000, 399995, 200000, 1, {399995, 200000, 400020, 200000}},
        {"start 5 m north", 400000, 400000, 200005, 1, {400000, 200005, 400020, 200000}},
        {"end 5 m east", 400020, 400025, 200000, 1, {400000, 200000, 400025, 200000}},
        {"end 6 m north", 400020, 400020, 200006, 1, {400000, 200000, 400020, 200006}},
        {"end left where it is", 400020, 400020, 200000, 0, {400000, 200000, 400020, 200000}},
    };
    int sections = 0, emptied = 0;
    gPlanDialogs.calcAndDrawSection = [&](double, double, double, double) { ++sections; };
    gPlanDialogs.clearSectionStatusPanels = [&] { ++emptied; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSectionLine();
        gSectionLine = {400000, 400020, 200000, 200000, 400010, 200000};
        gSectionStartSet = gSectionEndSet = true;
        window().toolbarMode = kToolSection;
        plan().picMain_MouseUp(kLeftButton, c.pickX, 200000);
        ASSERT_EQ(gSectionCarrying, -1);
        const int sectionsBefore = sections, emptiedBefore = emptied, refreshes = view->planRefreshes;
        plan().picMain_MouseMove(0, c.moveX, c.moveY);
        EXPECT_EQ(sections - sectionsBefore, c.sections);
        EXPECT_EQ(emptied - emptiedBefore, 1);
        EXPECT_GT(view->planRefreshes, refreshes);
        EXPECT_EQ((std::array<double, 4>{gSectionLine.startEast, gSectionLine.startNorth, gSectionLine.endEast,
                                         gSectionLine.endNorth}),
                  c.line);
        plan().picMain_MouseUp(kLeftButton, c.moveX, c.moveY);
    }
}

// Closed while the end still follows the pointer, the window takes the
// line following it off the plan; and a tool switched on while it was open
// (Add Node, here from its key) ends with it: its button comes up and
// Draw > Add Node loses its tick.
TEST_F(PlanWindowsTest, ClosingTheSectionWindowMidLineTakesTheLineAndTheToolAway) {
    startWithSample();
    window().toolbarMode = kToolSection;
    canvas().clearRecord();
    plan().picMain_MouseUp(kLeftButton, 400000, 200000);
    plan().picMain_MouseMove(0, 400010, 200000);
    plan().picMain_MouseMove(0, 400020, 200005);
    ASSERT_TRUE(gSectionStartSet);
    ASSERT_FALSE(gSectionEndSet);
    plan().Toolbar_ButtonClick(2, "ptadd");
    ASSERT_EQ(button(2, "ptadd").value, 1);
    ASSERT_TRUE(window().menus.checked(Menu::Draw, gMnuDrawAddNode));
    CrossSection_UnloadWrapper(plan());
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(2, "ptadd").value, 0);
    EXPECT_FALSE(window().menus.checked(Menu::Draw, gMnuDrawAddNode));
    std::map<std::tuple<int, std::vector<std::pair<double, double>>>, int> drawn;
    for (const Primitive& p : canvas().primitives()) {
        if (p.drawMode != vbNotXorPen) continue;
        std::vector<std::pair<double, double>> k;
        for (const PointD& d : p.device) k.push_back({d.x, d.y});
        ++drawn[{int(p.kind), k}];
    }
    ASSERT_FALSE(drawn.empty());
    for (const auto& [k, n] : drawn) EXPECT_EQ(n % 2, 0) << std::get<0>(k);
}

TEST_F(PlanWindowsTest, ClosingTheSectionWindowLeavesNoLineAndNoTool) {
    startWithSample();
    window().toolbarMode = kToolSection;
    window().toolbars.setEnabled(2, false);
    window().toolbars.setEnabled(3, false);
    canvas().clearRecord();
    plan().picMain_MouseUp(kLeftButton, 400000, 200000);
    plan().picMain_MouseMove(0, 400010, 200000);
    plan().picMain_MouseMove(0, 400020, 200005);
    plan().picMain_MouseUp(kLeftButton, 400020, 200005);
    EXPECT_EQ(view->panelText(kPanelMsg), "Click on centre point to move section or either end to rotate.");
    int released = 0;
    gPlanDialogs.releaseSectionData = [&] { ++released; };
    const int focus = view->worksheetFocus;
    const int refreshes = view->planRefreshes;
    CrossSection_UnloadWrapper(plan());
    EXPECT_EQ(view->worksheetFocus, focus + 1);  // the worksheets take the keyboard back
    EXPECT_GT(view->planRefreshes, refreshes);   // the plan shows the line gone
    gPlanDialogs.releaseSectionData = nullptr;
    EXPECT_EQ(released, 1);  // the section window lets its section go
    EXPECT_EQ(view->panelText(kPanelMsg), "");  // its prompt goes with it
    EXPECT_FALSE(gSectionStartSet);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_TRUE(window().toolbars.enabled(2));
    EXPECT_TRUE(window().toolbars.enabled(3));
    std::map<std::tuple<int, std::vector<std::pair<double, double>>>, int> drawn;
    for (const Primitive& p : canvas().primitives()) {
        if (p.drawMode != vbNotXorPen) continue;
        std::vector<std::pair<double, double>> k;
        for (const PointD& d : p.device) k.push_back({d.x, d.y});
        ++drawn[{int(p.kind), k}];
    }
    for (const auto& [k, n] : drawn) EXPECT_EQ(n % 2, 0) << std::get<0>(k);
}

// ---- information windows --------------------------------------------------------------------

TEST_F(PlanWindowsTest, NodeAndPipeInfoUnderThePointer) {
    startWithSample();
    InfoWindows& info = plan().infoWindows();
    window().Mnu_Show_Click(gMnuShowInfo);
    EXPECT_TRUE(checked(Menu::Show, gMnuShowInfo));
    ASSERT_TRUE(info.info().visible);
    EXPECT_EQ(info.info().nodeItems.size(), 7u);
    EXPECT_EQ(info.info().pipeItems.size(), 11u);
    // Inside MH02's chamber, just past the end of the pipe from MH01: over
    // MH02's outlet pipe to MH03.
    plan().picMain_MouseMove(0, 400040.1f, 200005);
    const auto value = [](const std::vector<InfoItem>& items, const std::string& key) {
        for (const InfoItem& i : items)
            if (i.key == key) return i.value;
        return std::string("?");
    };
    EXPECT_EQ(value(info.info().nodeItems, "name"), "MH02");
    EXPECT_EQ(value(info.info().nodeItems, "outto"), "MH03");
    EXPECT_EQ(value(info.info().nodeItems, "outdia"), "FD_0150G");
    EXPECT_EQ(value(info.info().pipeItems, "id"), "MH03~MH02");
    EXPECT_EQ(value(info.info().pipeItems, "upinv"), "10.600");
    // MH03 (400080, 200012) <- MH02 (400040, 200005), inverts 10.3 and 10.6,
    // both chambers 1.2 m inside: along the fall between the centres, and
    // between the inside faces 0.6 m in from each.
    const double flat = std::sqrt(40.0 * 40 + 7 * 7), slope = std::sqrt(flat * flat + 0.3 * 0.3);
    EXPECT_NEAR(std::stod(value(info.info().pipeItems, "lengthctr")), slope, 0.0005);
    EXPECT_NEAR(std::stod(value(info.info().pipeItems, "lengthinner")), (flat - 1.2) * slope / flat, 0.0005);
    EXPECT_GE(std::stod(value(info.info().pipeItems, "lengthpelf")), (flat - 1.2) * slope / flat - 0.0005);
    // Over open ground both lists empty.
    plan().picMain_MouseMove(0, 400010, 200060);
    EXPECT_EQ(value(info.info().nodeItems, "name"), "");
    EXPECT_EQ(value(info.info().pipeItems, "id"), "");
    // A pipe of no length shows its gradient text, with no fall and no box.
    g().setText(kPipesSheet, gColPipeLength, 1, "0");
    plan().picMain_MouseMove(0, 400020, 200002.5f);
    EXPECT_EQ(value(info.info().pipeItems, "gradi"), g().text(kPipesSheet, gColPipeGradient, 1));
    EXPECT_TRUE(ui->boxes().empty());
    // Closing keeps its place and takes the tick off.
    info.info().left = 1234;
    window().Mnu_Show_Click(gMnuShowInfo);
    EXPECT_FALSE(checked(Menu::Show, gMnuShowInfo));
    EXPECT_FALSE(info.info().loaded);
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", window().fluvantaIni()).substr(0, 5), "1234,");
}

// Closing the info windows where their places cannot be kept (a file stands
// where the settings folder should be): each still closes, the user is told
// once for the folder, and the file standing there keeps its bytes.
TEST_F(PlanWindowsTest, InfoWindowPlacesThatCannotBeKeptAreToldOnce) {
    startWithSample();
    const std::string kept = gSysPath;
    const std::string blocker = kept + "Blocked settings";
    fluvanta::test::writeFileBytes(blocker, "site log\r\n");
    gSysPath = blocker + "/";
    ResetFolderState();
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    InfoWindows& info = plan().infoWindows();
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(info.info().visible);
    window().Mnu_Show_Click(gMnuShowInfo);
    EXPECT_FALSE(info.info().loaded);
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Settings Not Saved");
    EXPECT_NE(ui->boxes()[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << ui->boxes()[0].text;
    window().menus.setChecked(Menu::Show, gMnuShowShiftInfo, true);
    plan().Toolbar_ButtonClick(2, "ptshift");
    ASSERT_TRUE(info.shift().visible);
    plan().Toolbar_ButtonClick(2, "ptshift");
    EXPECT_FALSE(info.shift().loaded);
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(fluvanta::test::readFileBytes(blocker), "site log\r\n");
    gSysPath = kept;
    ResetFolderState();
}

// The values of the pipe MH03 <- MH02 and of MH02, worked by hand from the
// sample: MH02 cover 12.300, outlet 10.600; MH03 cover 12.100, outlet
// 10.300, the pipe's Inlet Level empty (so its down invert is MH03's
// outlet); Length 40.609, gradient 1:135. Then the same pipe with other
// levels, offsets and lengths typed into its row.
TEST_F(PlanWindowsTest, TheInfoWindowsValuesWorkedByHand) {
    startWithSample();
    InfoWindows& info = plan().infoWindows();
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(info.info().visible);
    const auto value = [&](const std::vector<InfoItem>& items, const std::string& key) {
        for (const InfoItem& i : items)
            if (i.key == key) return i.value;
        return std::string("?");
    };
    const auto pipe = [&](const std::string& key) { return value(info.info().pipeItems, key); };
    const auto node = [&](const std::string& key) { return value(info.info().nodeItems, key); };
    std::int32_t row = 0;
    for (std::int32_t r = 1; r <= g().dataRowCnt(kPipesSheet); ++r)
        if (g().text(kPipesSheet, gColPipeDownId, r) == "MH03" && g().text(kPipesSheet, gColPipeUpId, r) == "MH02")
            row = r;
    ASSERT_GT(row, 0);
    const auto over = [&] { plan().picMain_MouseMove(0, 400040.1f, 200005); };
    over();
    EXPECT_EQ(node("name"), "MH02");
    EXPECT_EQ(node("type"), "F3A_1200");
    EXPECT_EQ(node("depth"), "1.700");
    ASSERT_EQ(pipe("id"), "MH03~MH02");
    EXPECT_EQ(pipe("type"), "FD_0150G");
    // 0.300 m of fall over 40.609 m: 0.739 %.
    EXPECT_EQ(pipe("gradi"), "1:135  (0.739%)");
    EXPECT_EQ(pipe("upinv"), "10.600");
    EXPECT_EQ(pipe("dninv"), "10.300");
    EXPECT_EQ(pipe("upoff"), "0.000");
    EXPECT_EQ(pipe("dnoff"), "0.000");
    // ((12.100 - 10.300) + (12.300 - 10.600)) / 2
    EXPECT_EQ(pipe("avg"), "1.75");
    const struct {
        const char *length, *upOutlet, *downInlet, *upOffset, *downOffset;
        const char *gradi, *upinv, *dninv, *avg, *upoff, *dnoff;
    } cases[] = {
        // 40 m falling 0.200 m: 1 in 200, half a percent.
        {"40", "10.500", "", "", "", "1:135  (0.500%)", "10.500", "10.300", "1.8", "0.000", "0.000"},
        // An Inlet Level that reads 0 is none: the down node's outlet again.
        {"40", "10.500", "0.000", "", "", "1:135  (0.500%)", "10.500", "10.300", "1.8", "0.000", "0.000"},
        // The Inlet Level given: the fall and the down depth are taken there.
        {"40", "10.600", "10.250", "0.05", "-0.04", "1:135  (0.875%)", "10.600", "10.250", "1.775", "0.050",
         "-0.040"},
        // A pipe rising towards its down node shows a negative fall.
        {"50", "10.200", "", "", "", "1:135  (-0.200%)", "10.200", "10.300", "1.95", "0.000", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gradi);
        g().setText(kPipesSheet, gColPipeLength, row, c.length);
        g().setText(kPipesSheet, gColPipeUpOutlet, row, c.upOutlet);
        g().setText(kPipesSheet, gColPipeDownInlet, row, c.downInlet);
        g().setText(kPipesSheet, gColPipeUpOffset, row, c.upOffset);
        g().setText(kPipesSheet, gColPipeDownOffset, row, c.downOffset);
        over();
        ASSERT_EQ(pipe("id"), "MH03~MH02");
        EXPECT_EQ(pipe("gradi"), c.gradi);
        EXPECT_EQ(pipe("upinv"), c.upinv);
        EXPECT_EQ(pipe("dninv"), c.dninv);
        EXPECT_EQ(pipe("avg"), c.avg);
        EXPECT_EQ(pipe("upoff"), c.upoff);
        EXPECT_EQ(pipe("dnoff"), c.dnoff);
    }
    // A depth not known at one end (MH03's cover emptied) gives no average.
    ASSERT_EQ(g().text(kNodesSheet, gColNodeId, 3), "MH03");
    g().setText(kNodesSheet, gColNodeCoverLevel, 3, "");
    over();
    EXPECT_EQ(pipe("avg"), "");
    // The node's rotation and cover angle as angles: MH02 turned 45 degrees
    // 30 minutes, its cover angle empty (no turn).
    ASSERT_EQ(g().text(kNodesSheet, gColNodeId, 2), "MH02");
    g().setText(kNodesSheet, gColNodeRotation, 2, "045'30'00.0");
    over();
    EXPECT_EQ(node("rotn"), std::string("045") + kDegreeSign + "30'00.0");
    EXPECT_EQ(node("posn"), std::string("000") + kDegreeSign + "00'00.0");
    // Text that is no angle reads as no turn.
    g().setText(kNodesSheet, gColNodeRotation, 2, "north");
    g().setText(kNodesSheet, gColNodeCoverAngle, 2, "090'00'00.0");
    over();
    EXPECT_EQ(node("rotn"), std::string("000") + kDegreeSign + "00'00.0");
    EXPECT_EQ(node("posn"), std::string("090") + kDegreeSign + "00'00.0");
    g().setText(kNodesSheet, gColNodeCoverAngle, 2, "up");
    over();
    EXPECT_EQ(node("posn"), std::string("000") + kDegreeSign + "00'00.0");
    // The node of the first row is shown like any other.
    plan().picMain_MouseMove(0, 400000.1f, 200000.1f);
    EXPECT_EQ(node("name"), "MH01");
    EXPECT_EQ(node("depth"), "1.500");
    EXPECT_EQ(node("outto"), "MH02");
}

// A network of one node: the node is shown like any other. Its type is in
// no library, so only its centre finds it.
TEST_F(PlanWindowsTest, TheInfoWindowShowsTheOnlyNodeOfANetwork) {
    startEmpty();
    g().setText(kNodesSheet, gColNodeId, 1, "MH1");
    g().setText(kNodesSheet, gColNodeEasting, 1, "100.000");
    g().setText(kNodesSheet, gColNodeNorthing, 1, "200.000");
    g().setText(kNodesSheet, gColNodeDepth, 1, "1.250");
    ASSERT_EQ(g().dataRowCnt(kNodesSheet), 1);
    InfoWindows& info = plan().infoWindows();
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(info.info().visible);
    plan().picMain_MouseMove(0, 100, 200);
    const auto node = [&](const std::string& key) {
        for (const InfoItem& i : info.info().nodeItems)
            if (i.key == key) return i.value;
        return std::string("?");
    };
    EXPECT_EQ(node("name"), "MH1");
    EXPECT_EQ(node("depth"), "1.250");
    EXPECT_EQ(node("outto"), "");
}

TEST_F(PlanWindowsTest, AJunctionPipesAverageDepthTakesTheGroundOnItsMainPipe) {
    startWithSample();
    InfoWindows& info = plan().infoWindows();
    window().Mnu_Show_Click(gMnuShowInfo);
    ASSERT_TRUE(info.info().visible);
    const auto value = [&](const std::string& key) {
        for (const InfoItem& i : info.info().pipeItems)
            if (i.key == key) return i.value;
        return std::string("?");
    };
    // Halfway along the branch from MH12 (400175, 200052) to its junction
    // (400181.273, 200037.978), 20 m up the main pipe from MH06.
    plan().picMain_MouseMove(0, 400178.14f, 200045.0f);
    ASSERT_EQ(value("id"), "J(MH05,20.000,MH06)~MH12");
    // The ground at the junction: MH06's cover 11.6 + 20 / 42.720 (the main
    // pipe MH06 <- MH05, 40 by 15 in plan) x (11.8 - 11.6); the branch's
    // Inlet 9.54, MH12's cover 12.0 and the branch's up level 10.4.
    const double ground = 11.6 + 20 / std::sqrt(40.0 * 40 + 15 * 15) * 0.2;
    EXPECT_NEAR(std::stod(value("avg")), ((ground - 9.54) + (12.0 - 10.4)) / 2, 1e-6);
}

// Both windows open where the settings file says and with its column
// widths; a place or width left out of the list keeps its default.
TEST_F(PlanWindowsTest, InfoWindowsOpenWhereTheirSettingsSay) {
    startWithSample();
    InfoWindows& info = plan().infoWindows();
    const std::string ini = window().fluvantaIni();
    const LayoutMetrics m = window().view().layoutMetrics();
    const WindowGeometry outer = window().view().geometry();
    struct Case {
        const char *place, *nodeWidths, *pipeWidths, *shiftWidths;
        double left, top, width, height;
        std::vector<std::vector<double>> widths;
        double shiftLeft, shiftTop, shiftWidth, shiftHeight;
        std::vector<double> shiftColumns;
    };
    const Case cases[] = {
        {"100,200,5000,3000", "1000,2000", "1500,1600", "900,800", 100, 200, 5000, 3000, {{1000, 2000}, {1500, 1600}},
         100, 200, 5000, 3000, {900, 800, 1440, 1440, 1440}},
        {",250", ",5", "700", ",9", m.scaleWidth - 7170 - 400, 250, 7170, 3360, {{1440, 1440}, {1440, 1440}},
         outer.left + outer.width - 6030 - 400, 250, 6030, 1605, {1000, 1000, 1440, 1440, 1440}},
        {"150,,,2500", "", "", "1,2,3,4,5", 150, m.scaleHeight - 3360 - 600, 7170, 2500, {{1440, 1440}, {1440, 1440}},
         150, outer.top + outer.height - 1605 - 600, 6030, 2500, {1, 2, 3, 4, 5}},
        // A top given with no width: the top as written, the first width.
        {"120,340,,2500", "", "", "", 120, 340, 7170, 2500, {{1440, 1440}, {1440, 1440}}, 120, 340, 6030, 2500,
         {1000, 1000, 1440, 1440, 1440}},
        // Three fields: the width as written, the first height.
        {"130,260,5000", "", "", "", 130, 260, 5000, 3360, {{1440, 1440}, {1440, 1440}}, 130, 260, 5000, 1605,
         {1000, 1000, 1440, 1440, 1440}},
        // A fifth field, empty, changes nothing: the height is the fourth.
        {"100,200,5000,3000,", "", "", "", 100, 200, 5000, 3000, {{1440, 1440}, {1440, 1440}}, 100, 200, 5000, 3000,
         {1000, 1000, 1440, 1440, 1440}},
        // No place kept: both windows in the lower right of the main
        // window's inside, 400 twips in from its right and 600 up from its
        // foot, at their first sizes.
        {"", "", "", "", m.scaleWidth - 7170 - 400, m.scaleHeight - 3360 - 600, 7170, 3360, {{1440, 1440}, {1440, 1440}},
         m.scaleWidth - 6030 - 400, m.scaleHeight - 1605 - 600, 6030, 1605, {1000, 1000, 1440, 1440, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        SetProfileValue(ini, "INFODLG", "initial position", c.place);
        SetProfileValue(ini, "INFODLG", "gridNode", c.nodeWidths);
        SetProfileValue(ini, "INFODLG", "gridPipe", c.pipeWidths);
        SetProfileValue(ini, "SHIFT INFODLG", "initial position", c.place);
        SetProfileValue(ini, "SHIFT INFODLG", "grid", c.shiftWidths);
        info.ShowInfoDialog();
        EXPECT_EQ(info.info().left, c.left);
        EXPECT_EQ(info.info().top, c.top);
        EXPECT_EQ(info.info().width, c.width);
        EXPECT_EQ(info.info().height, c.height);
        EXPECT_EQ(info.info().columnWidths, c.widths);
        // Closed, the window keeps both lists' column widths for next time.
        info.closeInfo();
        EXPECT_EQ(ReadIniString("INFODLG", "gridNode", ini),
                  std::to_string(int(c.widths[0][0])) + "," + std::to_string(int(c.widths[0][1])));
        EXPECT_EQ(ReadIniString("INFODLG", "gridPipe", ini),
                  std::to_string(int(c.widths[1][0])) + "," + std::to_string(int(c.widths[1][1])));
        info.ShowShiftInfoDialog();
        EXPECT_EQ(info.shift().left, c.shiftLeft);
        EXPECT_EQ(info.shift().top, c.shiftTop);
        EXPECT_EQ(info.shift().width, c.shiftWidth);
        EXPECT_EQ(info.shift().height, c.shiftHeight);
        ASSERT_EQ(info.shift().columnWidths.size(), 1u);
        EXPECT_EQ(info.shift().columnWidths[0], c.shiftColumns);
        // Closed before the next case's settings are written: a window still
        // open would keep its own place over them when it opens again.
        info.closeShiftInfo();
    }
}

TEST_F(PlanWindowsTest, ShiftInfoListsTheOutletFirstThenTheInlets) {
    startWithSample();
    window().menus.setChecked(Menu::Show, gMnuShowShiftInfo, true);
    plan().Toolbar_ButtonClick(2, "ptshift");
    InfoWindows& info = plan().infoWindows();
    ASSERT_TRUE(info.shift().visible);
    info.UpdateShiftInfo(400160, 200030, "MH05");
    ASSERT_EQ(info.shift().rows.size(), 2u);
    EXPECT_EQ(info.shift().rows[0].upId, "MH05");
    EXPECT_EQ(info.shift().rows[1].downId, "MH05");
    EXPECT_FALSE(info.shift().rows[0].centre.empty());
    info.UpdateShiftInfo(0, 0, "");
    EXPECT_EQ(info.shift().rows.size(), 2u);
    plan().Toolbar_ButtonClick(2, "ptshift");
    EXPECT_FALSE(info.shift().loaded);
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "grid", window().fluvantaIni()), "1000,1000,1440,1440,1440");
}

// MH03 (400080, 200012) grabbed half a metre east and a quarter north of
// its centre and dragged 12 m south: the window lists its pipes as they
// would be with MH03 at (400080, 200000). Worked by hand: to MH04 (400120,
// 200020) 44.721 m in plan and 0.300 m of fall, sqrt(44.721^2 + 0.3^2) =
// 44.722 between the centres; the F3A_1200 chambers are 1.2 m inside, so the
// inner length is (44.721 - 1.2) x 44.722 / 44.721 = 43.522. From MH02
// (400040, 200005): 40.311 m in plan, 0.300 m of fall: 40.312 and 39.112.
TEST_F(PlanWindowsTest, ShiftInfoShowsThePipeLengthsAtTheDraggedPlace) {
    startWithSample();
    window().menus.setChecked(Menu::Show, gMnuShowShiftInfo, true);
    plan().Toolbar_ButtonClick(2, "ptshift");
    InfoWindows& info = plan().infoWindows();
    ASSERT_TRUE(info.shift().visible);
    plan().picMain_MouseDown(kLeftButton, 400080.5f, 200012.25f);
    ASSERT_TRUE(gPlanTools.picMainFirstmouse);
    plan().picMain_MouseMove(kLeftButton, 400080.5f, 200000.25f);
    const auto& rows = info.shift().rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].downId, "MH04");
    EXPECT_EQ(rows[0].upId, "MH03");
    EXPECT_EQ(rows[0].centre, "44.722");
    EXPECT_EQ(rows[0].inner, "43.522");
    EXPECT_EQ(rows[1].downId, "MH03");
    EXPECT_EQ(rows[1].upId, "MH02");
    EXPECT_EQ(rows[1].centre, "40.312");
    EXPECT_EQ(rows[1].inner, "39.112");
    for (const auto& r : rows) EXPECT_GE(std::stod(r.effective), std::stod(r.inner)) << r.downId;
    // Nothing is written until the node is let go.
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, 3), "200012.000");
    plan().picMain_MouseUp(kLeftButton, 400080.5f, 200000.25f);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, 3), "400080.000");
    EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, 3), "200000.000");
    // The list keeps the lengths of the last trial place after the drop.
    EXPECT_EQ(info.shift().rows.size(), 2u);
    // Show > Shift Node Info unticked hides the window; ticked again it
    // opens afresh, with an empty list.
    window().Mnu_Show_Click(gMnuShowShiftInfo);
    EXPECT_FALSE(info.shift().visible);
    window().Mnu_Show_Click(gMnuShowShiftInfo);
    EXPECT_TRUE(info.shift().visible);
    EXPECT_TRUE(info.shift().rows.empty());
    plan().Toolbar_ButtonClick(2, "ptshift");
}

// ---- range selection --------------------------------------------------------------------

TEST_F(PlanWindowsTest, RangeSelectionFromTheDialog) {
    startWithSample();
    RangeDialogState* shown = nullptr;
    int unloads = 0;
    gPlanDialogs.showRangeDialog = [&](MainWindowState&, RangeDialogState& d) { shown = &d; };
    gPlanDialogs.unloadRangeDialog = [&] { ++unloads; };
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(mode(), kToolSelectRange);
    EXPECT_TRUE(shown->boxOption);
    EXPECT_EQ(shown->min[0], "399999.999");
    EXPECT_EQ(shown->max[0], "400280.001");
    // Dragging on the plan fills the bounds.
    plan().picMain_MouseDown(kLeftButton, 399990, 199990);
    plan().picMain_MouseMove(kLeftButton, 400090, 200015);
    EXPECT_EQ(shown->min[0], "399990.000");
    EXPECT_EQ(shown->max[1], "200015.000");
    shown->ok = true;
    shown->visible = false;
    plan().rangeSelection().RangeDialogClosed();
    EXPECT_EQ(gSelectedNodes.size(), 3u);  // MH01, MH02, MH03
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(3, "selRange").value, 0);
    EXPECT_EQ(gRangeMaxX, 400090);
    // The next use starts from the range accepted.
    plan().Toolbar_ButtonClick(3, "selRange");
    EXPECT_EQ(shown->min[0], "399990");
    plan().rangeSelection().abandon();
    EXPECT_EQ(gSelectedNodes.size(), 3u);
}

TEST_F(PlanWindowsTest, Extents3DOfAnEmptySheet) {
    startEmpty();
    double a, b, c, d, e, f;
    Extents3D(g(), a, b, c, d, e, f);
    EXPECT_EQ(a, 1e38);
    EXPECT_EQ(c, -1e38);
    // The range dialog on it: every bound falls back to 0.
    RangeDialogState* shown = nullptr;
    gPlanDialogs.showRangeDialog = [&](MainWindowState&, RangeDialogState& dlg) { shown = &dlg; };
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown->min[i], "0") << i;
        EXPECT_EQ(shown->max[i], "0") << i;
    }
    plan().rangeSelection().abandon();
}

// Five chambers of a run falling towards MH1, each 20 m east and 10 m north
// of the one below it, inverts rising by 0.5 m a chamber upstream.
class RangeRunTest : public PlanWindowsTest {
protected:
    static constexpr double E = 400000, N = 200000;
    RangeDialogState* shown = nullptr;
    int unloads = 0;
    void fiveChambers() {
        startEmpty();
        for (int k = 0; k < 5; ++k) {
            node(k + 1, "MH" + std::to_string(k + 1), E + 20 * k, N + 10 * k);
            g().setText(kNodesSheet, gColNodeInvertLevel, k + 1, Format(48.0 + 0.5 * k, "0.000"));
        }
        gPlanDialogs.showRangeDialog = [&](MainWindowState&, RangeDialogState& d) { shown = &d; };
        gPlanDialogs.unloadRangeDialog = [&] { ++unloads; };
    }
    std::vector<std::string> selectedIds() {
        std::vector<std::string> ids;
        for (std::int32_t r : gSelectedNodes.rows(g())) ids.emplace_back(g().text(kNodesSheet, gColNodeId, r));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void accept() {
        shown->ok = true;
        shown->visible = false;
        plan().rangeSelection().RangeDialogClosed();
    }
    // The outline boxes and circles drawn with the reversing pen, each with
    // the number of times it was drawn.
    std::map<std::vector<double>, int> outlines() {
        std::map<std::vector<double>, int> shapes;
        for (const Primitive& p : canvas().primitives())
            if ((p.kind == Primitive::Polyline || p.kind == Primitive::Ellipse) && p.drawMode == vbNotXorPen) {
                std::vector<double> k{double(p.kind)};
                for (const PointD& d : p.device) k.insert(k.end(), {d.x, d.y});
                ++shapes[k];
            }
        return shapes;
    }
};

// The bounds are inclusive on every axis; the level band is the invert's;
// a circle takes the nodes within its radius in plan; a circle of radius 0
// selects by the bounds; "only points currently selected" keeps those of
// the selection that qualify. The range accepted opens the next use.
TEST_F(RangeRunTest, TheNodesInsideTheBoxOrCircleAreSelected) {
    fiveChambers();
    // A null bound stays as the dialog showed it.
    struct Case {
        const char* what;
        bool box;
        const char *minE, *maxE, *minN, *maxN, *minZ, *maxZ;
        const char *ce, *cn, *radius;
        bool onlySelected;
        std::vector<std::string> selected;
        double rememberedRadius;
    } cases[] = {
        {"second to fourth, on the bounds", true, "400020", "400060", "200010", "200030", "0", "100", "", "", "", false,
         {"MH2", "MH3", "MH4"}, 0},
        {"just inside the easting bounds", true, "400020.001", "400059.999", "200010", "200030", "0", "100", "", "",
         "", false, {"MH3"}, 0},
        {"northing narrower than easting", true, "400000", "400080", "200015", "200040", "0", "100", "", "", "", false,
         {"MH3", "MH4", "MH5"}, 0},
        {"a level band 48.6 to 49.5", true, "400000", "400080", "200000", "200040", "48.6", "49.5", "", "", "", false,
         {"MH3", "MH4"}, 0},
        {"a band below every invert", true, "400000", "400080", "200000", "200040", "0", "47.999", "", "", "", false,
         {}, 0},
        // MH2 and MH4 lie sqrt(20^2 + 10^2) = 22.3607 from MH3.
        {"a circle reaching the neighbours", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "400040",
         "200020", "22.37", false, {"MH2", "MH3", "MH4"}, 22.37},
        {"a circle short of them", false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "400040", "200020",
         "22.35", false, {"MH3"}, 22.35},
        {"a circle of radius 0 selects by the bounds", false, "400060", "400080", "200030", "200040", "0", "100",
         "400040", "200020", "0", false, {"MH4", "MH5"}, 0},
        {"only MH1 and MH3 selected before", true, "400020", "400060", "200010", "200030", "0", "100", "", "", "", true,
         {"MH3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSelectedNodes.clear();
        if (c.onlySelected) gSelectedNodes.assign(g(), {1, 3});
        plan().Toolbar_ButtonClick(3, "selRange");
        ASSERT_NE(shown, nullptr);
        shown->boxOption = c.box;
        const char* bounds[6] = {c.minE, c.minN, c.minZ, c.maxE, c.maxN, c.maxZ};
        for (int i = 0; i < 3; ++i) {
            if (bounds[i]) shown->min[i] = bounds[i];
            if (bounds[i + 3]) shown->max[i] = bounds[i + 3];
        }
        if (!c.box) {
            shown->centre[0] = c.ce;
            shown->centre[1] = c.cn;
            shown->radius = c.radius;
        }
        shown->selectedOnly = c.onlySelected;
        const std::string minE = shown->min[0], maxZ = shown->max[2];
        accept();
        EXPECT_EQ(selectedIds(), c.selected);
        EXPECT_EQ(gRangeRadius, c.rememberedRadius);
        EXPECT_EQ(gRangeMinX, Val(minE));
        EXPECT_EQ(gRangeMaxZ, Val(maxZ));
        EXPECT_EQ(mode(), kToolNone);
        // The next use opens on the range accepted, with its option.
        plan().Toolbar_ButtonClick(3, "selRange");
        EXPECT_EQ(shown->boxOption, c.rememberedRadius == 0);
        EXPECT_EQ(shown->min[0], CStr(Val(minE)));
        EXPECT_EQ(shown->max[2], CStr(Val(maxZ)));
        if (!c.box && c.rememberedRadius != 0) {
            EXPECT_EQ(shown->centre[0], "400040.000");
            EXPECT_EQ(shown->centre[1], "200020.000");
            EXPECT_EQ(shown->radius, c.radius);
        }
        plan().rangeSelection().abandon();
    }
}

// The first use opens on the network's extents widened by 0.001 on each
// axis; an empty network opens on 0.
TEST_F(RangeRunTest, TheFirstUseOpensOnTheWidenedExtents) {
    fiveChambers();
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->min[0], "399999.999");
    EXPECT_EQ(shown->max[0], "400080.001");
    EXPECT_EQ(shown->min[1], "199999.999");
    EXPECT_EQ(shown->max[1], "200040.001");
    EXPECT_EQ(shown->min[2], "47.999");
    EXPECT_EQ(shown->max[2], "50.001");
    EXPECT_DOUBLE_EQ(shown->dMinx, 399999.999);
    EXPECT_DOUBLE_EQ(shown->dMinY, 199999.999);
    EXPECT_DOUBLE_EQ(shown->dMaxX, 400080.001);
    EXPECT_DOUBLE_EQ(shown->dMaxY, 200040.001);
    EXPECT_DOUBLE_EQ(shown->dMinZ, 47.999);
    EXPECT_DOUBLE_EQ(shown->dMaxZ, 50.001);
    EXPECT_TRUE(shown->boxOption && shown->boundsEnabled && !shown->circleEnabled);
    plan().rangeSelection().abandon();
    // One chamber: its own place and level, widened.
    for (std::int32_t r = 2; r <= 5; ++r) g().setText(kNodesSheet, gColNodeId, r, "");
    g().setMaxRows(kNodesSheet, 1);
    plan().Toolbar_ButtonClick(3, "selRange");
    EXPECT_EQ(shown->min[0], "399999.999");
    EXPECT_EQ(shown->max[0], "400000.001");
    EXPECT_EQ(shown->max[1], "200000.001");
    EXPECT_EQ(shown->min[2], "47.999");
    EXPECT_EQ(shown->max[2], "48.001");
    plan().rangeSelection().abandon();
}

// Cancel leaves the selection, the remembered range and the plan as they
// were; every outline drawn while the dialog was open is taken off again.
TEST_F(RangeRunTest, TheOutlineFollowsTheDialogAndCancelLeavesAllAsItWas) {
    fiveChambers();
    gSelectedNodes.assign(g(), {5});
    canvas().clearRecord();
    plan().Toolbar_ButtonClick(3, "selRange");
    // The boxes show the extents while nothing is remembered: drawn at once.
    auto drawn = outlines();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.begin()->second, 1);
    shown->min[0] = "400020";
    canvas().clearRecord();
    const int refreshes = view->planRefreshes;
    plan().rangeSelection().RangeDialogChanged();
    EXPECT_GT(view->planRefreshes, refreshes);  // the plan on the screen shows the new outline
    // The first taken off, the new one on, from the boxes' bounds.
    const auto& twice = canvas().primitives();
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].world[0], (PointD{399999.999, 199999.999}));
    EXPECT_EQ(twice[0].world[2], (PointD{400080.001, 200040.001}));
    EXPECT_EQ(twice[1].world[0], (PointD{400020, 199999.999}));
    EXPECT_EQ(twice[1].world[1], (PointD{400080.001, 199999.999}));
    EXPECT_EQ(twice[1].world[2], (PointD{400080.001, 200040.001}));
    EXPECT_EQ(twice[1].world[3], (PointD{400020, 200040.001}));
    drawn = outlines();
    // The level boxes take no part in the outline.
    shown->max[2] = "49";
    plan().rangeSelection().RangeDialogChanged();
    EXPECT_EQ(outlines(), drawn);
    EXPECT_EQ(canvas().primitives().size(), 2u);
    // The circle option: the box comes off and a circle goes on.
    shown->boxOption = false;
    shown->centre[0] = "400040";
    shown->centre[1] = "200020";
    shown->radius = "15";
    canvas().clearRecord();
    plan().rangeSelection().RangeDialogChanged();
    const auto& turned = canvas().primitives();
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(turned[0].kind, Primitive::Polyline);
    EXPECT_EQ(turned[0].world[0], (PointD{400020, 199999.999}));
    EXPECT_EQ(turned[1].kind, Primitive::Ellipse);
    EXPECT_EQ(turned[1].world[0], (PointD{400040, 200020}));
    EXPECT_EQ(turned[1].world[1].x, 15);
    plan().rangeSelection().abandon();
    ASSERT_EQ(canvas().primitives().size(), 3u);
    EXPECT_EQ(canvas().primitives()[2].kind, Primitive::Ellipse);  // the circle taken off
    EXPECT_EQ(canvas().primitives()[2].world, turned[1].world);
    EXPECT_EQ(selectedIds(), std::vector<std::string>{"MH5"});
    EXPECT_EQ(gRangeMinX, 0);
    EXPECT_EQ(gRangeRadius, 0);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(mode(), kToolNone);
    EXPECT_EQ(button(3, "selRange").value, 0);
    // On a later use the outline waits for a value that differs from the
    // range remembered.
    plan().Toolbar_ButtonClick(3, "selRange");
    const char* accepted[3][2] = {{"400020", "400060"}, {"200010", "200030"}, {"48", "50"}};
    for (int i = 0; i < 3; ++i) {
        shown->min[i] = accepted[i][0];
        shown->max[i] = accepted[i][1];
    }
    accept();
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"MH2", "MH3", "MH4", "MH5"}));
    canvas().clearRecord();
    plan().Toolbar_ButtonClick(3, "selRange");
    EXPECT_TRUE(outlines().empty());
    shown->max[0] = "400070";
    plan().rangeSelection().RangeDialogChanged();
    EXPECT_EQ(outlines().size(), 1u);
    plan().rangeSelection().abandon();
    for (const auto& [k, n] : outlines()) EXPECT_EQ(n % 2, 0);
}

// In the centre-and-radius option a press on the plan sets the centre and a
// radius of 0; dragging from it sets the radius, the distance from the
// centre, and the circle follows.
TEST_F(RangeRunTest, PressAndDragSetTheCircle) {
    fiveChambers();
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(shown, nullptr);
    shown->boxOption = false;
    plan().picMain_MouseDown(kLeftButton, 400030, 200015);
    EXPECT_EQ(shown->centre[0], "400030.000");
    EXPECT_EQ(shown->centre[1], "200015.000");
    EXPECT_EQ(shown->radius, "0");
    EXPECT_EQ(shown->min[0], "399999.999");  // the bounds stay
    canvas().clearRecord();
    plan().picMain_MouseMove(kLeftButton, 400039, 200027);  // 9 east, 12 north
    EXPECT_EQ(shown->radius, "15.000");
    const Primitive* circle = nullptr;
    for (const Primitive& p : canvas().primitives())
        if (p.kind == Primitive::Ellipse && p.drawMode == vbNotXorPen) circle = &p;
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->world[0], (PointD{400030, 200015}));
    EXPECT_EQ(circle->world[1].x, 15);
    accept();
    // MH2 and MH3 lie sqrt(10^2 + 5^2) = 11.18 from the centre, MH1 and MH4 33.5.
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"MH2", "MH3"}));
    EXPECT_EQ(gRangeCentreX, 400030);
    EXPECT_EQ(gRangeCentreY, 200015);
    EXPECT_EQ(gRangeRadius, 15);
}

// In the bounds option a drag south-west of the press point gives the
// smaller values as the minimums; the level bounds stay; OK redraws the plan.
TEST_F(RangeRunTest, ADragBackwardsStillGivesTheBoxInOrder) {
    fiveChambers();
    plan().Toolbar_ButtonClick(3, "selRange");
    ASSERT_NE(shown, nullptr);
    int refreshed = 0;
    shown->changed = [&] { ++refreshed; };
    canvas().clearRecord();
    plan().picMain_MouseDown(kLeftButton, 400050, 200030);
    // The press alone: a box of no size at the point, shown at once.
    EXPECT_EQ(shown->min[0], "400050.000");
    EXPECT_EQ(shown->max[0], "400050.000");
    EXPECT_EQ(shown->min[1], "200030.000");
    EXPECT_EQ(shown->max[1], "200030.000");
    EXPECT_EQ(refreshed, 1);
    ASSERT_FALSE(canvas().primitives().empty());
    EXPECT_EQ(canvas().primitives().back().kind, Primitive::Polyline);
    EXPECT_EQ(canvas().primitives().back().world[2], (PointD{400050, 200030}));
    plan().picMain_MouseMove(kLeftButton, 400010, 200005);
    EXPECT_EQ(shown->min[0], "400010.000");
    EXPECT_EQ(shown->max[0], "400050.000");
    EXPECT_EQ(shown->min[1], "200005.000");
    EXPECT_EQ(shown->max[1], "200030.000");
    EXPECT_EQ(shown->min[2], "47.999");
    EXPECT_EQ(shown->max[2], "50.001");
    canvas().clearRecord();
    accept();
    EXPECT_EQ(selectedIds(), (std::vector<std::string>{"MH2", "MH3"}));
    bool cleared = false;
    for (const Primitive& p : canvas().primitives()) cleared = cleared || p.kind == Primitive::Clear;
    EXPECT_TRUE(cleared);  // the plan drawn afresh with the new selection
}

// ---- display settings ---------------------------------------------------------------------

TEST_F(PlanWindowsTest, DisplaySettingsRoundTrip) {
    startEmpty();
    DisplaySettingsDialog d;
    writeSetting("kyr.ini", "Edit Obs", "angular input", "grads");
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    EXPECT_EQ(gBearingMode, 2);
    EXPECT_EQ(d.angularInput, 2);
    EXPECT_EQ(d.precisionBox[0], "3");
    EXPECT_EQ(d.precisionBox[1], "7");
    EXPECT_EQ(d.arrowBox[0], "15");
    EXPECT_EQ(d.dialogs[3][1], "1000");
    d.arrowSlider_Scroll(0, 22);
    d.precisionBox[0] = "2.5";
    d.mhShaft = "1.2";
    d.OKButton_Click(window().fluvantaIni());
    EXPECT_EQ(gArrowSize, 22);
    EXPECT_EQ(gCoordFormat, "0.00");
    EXPECT_EQ(gShaftDiameter, 1.2);
    EXPECT_TRUE(d.okPressed);
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", window().fluvantaIni()), "1000,1000,2000,2000");
    // The main window's place as the start-up wrote it, its state normal.
    EXPECT_EQ(ReadIniString("FLUVANTA", "initial position", window().fluvantaIni()), "50,50,0");
}

TEST_F(PlanWindowsTest, DisplaySettingsRefusedOkStoresNothing) {
    startEmpty();
    DisplaySettingsDialog d;
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    std::string focused;
    d.focusTo = [&](const std::string& c) { focused = c; };
    d.arrowSlider_Scroll(0, 30);
    d.mhShaft = "wide";
    d.OKButton_Click(window().fluvantaIni());
    EXPECT_EQ(focused, "mhShaft");
    EXPECT_FALSE(d.hidden);
    EXPECT_EQ(gArrowSize, 15);  // not stored before the check
}

TEST_F(PlanWindowsTest, FormatsFromDecimalsAndBack) {
    for (const auto& [box, format] :
         {std::pair{"3", "0.000"}, {"0", "0"}, {"-2", "0"}, {"x", "0"}, {"", "0"}, {"2.5", "0.00"}, {"3.5", "0.0000"},
          {"7", "0.0000000"}})
        EXPECT_EQ(DisplaySettingsDialog::FormatFromDecimals(box), format) << box;
    EXPECT_EQ(DisplaySettingsDialog::DecimalsOfFormat("0.00000"), "5");
    EXPECT_EQ(DisplaySettingsDialog::DecimalsOfFormat("0"), "0");
    ReportTextStyle s{"Arial", 10.4f, true, false, ""};
    EXPECT_EQ(DisplaySettingsDialog::StyleDescription(s), "Arial (10 pt)" + gCrLf + "Bold" + gCrLf);
}

// The "Dialogs" tab's rows as they are read and written again unchanged:
// with no keys in the settings file each row shows its defaults, and OK
// writes them as the rows' own keys; with keys present each field goes to
// its column, and the main window's state is written as 0 (normal).
TEST_F(PlanWindowsTest, TheDialogsTabWritesEveryWindowsPlaceBackAsItRows) {
    startEmpty();
    struct Key {
        const char* section;
        const char* key;
        const char* stored;   // "" for a key not in the file
        const char* written;  // after the rows are read and written again
    };
    const std::vector<Key> none = {
        {"live sections", "form left", "", "0"},
        {"live sections", "form top", "", "0"},
        {"live sections", "form width", "", "2000"},
        {"live sections", "form height", "", "2000"},
        {"FLUVANTA", "initial position", "", "0,0,0"},
        {"FLUVANTA", "width", "", "2000"},
        {"FLUVANTA", "height", "", "2000"},
        {"JUNC_WIZ", "initial position", "", "1000,1000"},
        {"INFODLG", "initial position", "", "1000,1000,2000,2000"},
        {"SHIFT INFODLG", "initial position", "", "1000,1000,2000,2000"},
    };
    const std::vector<Key> kept = {
        {"live sections", "form left", "6135", "6135"},
        {"live sections", "form top", "4410", "4410"},
        {"live sections", "form width", "11640", "11640"},
        {"live sections", "form height", "3810", "3810"},
        {"FLUVANTA", "initial position", "240,180,2", "240,180,0"},
        {"FLUVANTA", "width", "19200", "19200"},
        {"FLUVANTA", "height", "12900", "12900"},
        {"JUNC_WIZ", "initial position", "3000,2250", "3000,2250"},
        {"INFODLG", "initial position", "1500,1200,6030,1605", "1500,1200,6030,1605"},
        {"SHIFT INFODLG", "initial position", "4500,3000,6030,2205", "4500,3000,6030,2205"},
    };
    int n = 0;
    for (const std::vector<Key>* keys : {&none, &kept}) {
        SCOPED_TRACE(keys == &none ? "no keys" : "keys kept");
        const std::string ini = window().fluvantaIni() + ".positions" + std::to_string(++n) + ".ini";
        for (const Key& k : *keys)
            if (*k.stored) SetProfileValue(ini, k.section, k.key, k.stored);
        std::array<std::array<std::string, 5>, 5> rows;
        FillWindowPositions(rows, ini);
        EXPECT_EQ(rows[3][0], "Node/Pipe Info");
        // The junction wizard's size is never kept: it always shows 2000.
        EXPECT_EQ(rows[2][3], "2000");
        EXPECT_EQ(rows[2][4], "2000");
        WriteWindowPositions(rows, ini);
        for (const Key& k : *keys) EXPECT_EQ(ReadIniString(k.section, k.key, ini), k.written) << k.section << " " << k.key;
    }
}

TEST_F(PlanWindowsTest, GuardedBoxesAndTheDialogsGrid) {
    startEmpty();
    DisplaySettingsDialog d;
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    d.guardedGotFocus("10");
    std::string box = "ten";
    d.guardedLostFocus(box);
    EXPECT_EQ(box, "10");
    std::string size = "0.65";
    d.sizeLostFocus(size);
    EXPECT_EQ(size, "0.650");
    d.dialogsEditBegins(3, 2);
    d.dialogs[3][2] = "abc";
    d.dialogsEditEnds(3, 2);
    EXPECT_EQ(d.dialogs[3][2], "1000");
    d.dialogsDeleteKey(3, 2);
    d.OKButton_Click(window().fluvantaIni());
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", window().fluvantaIni()), "1000,,2000,2000");
}

// Opened and closed with OK and no change, the dialog gives every setting
// back as it found it - fractions, odd formats, the background model's
// extents, report styles - and opened again it shows the same.
TEST_F(PlanWindowsTest, DisplaySettingsComeBackUnchangedThroughOk) {
    startEmpty();
    gCoordFormat = "0.0000";
    gRadFormat = "0.00";
    gGradFormat = "0";
    gArrowSize = 12.5;
    gArrowThickness = 3;
    gArrowSpacing = 7.5;
    gPlanFontName = "Courier New";
    gTextOffsetX = 0.5;
    gTextOffsetY = -1.25;
    gTextHeightWorld = 0.9;
    gTextHeightPoints = 8.5;
    gTextSizeInPoints = 0;
    gSelPointSize = 4.5;
    gSelPointThickness = 2;
    gSelPointColour = 65280;
    gTrenchColour = 255;
    gPrimaryExtents = gExtentsBackground;
    const ReportTextStyle styles[4] = {{"Times New Roman", 14.5f, true, true, ""},
                                       {"Arial", 12, true, false, ""},
                                       {"Arial", 9.5f, false, false, ""},
                                       {"Verdana", 7, false, true, ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        gReportFontNames[i] = styles[i].name;
        gReportFontSizes[i] = styles[i].size;
        gReportFontBold[i] = styles[i].bold;
        gReportFontItalic[i] = styles[i].italic;
    }
    gCoverWidth = 0.675;
    gCoverLength = 0.7;
    gCoverDiameter = 0.6;
    gShaftDiameter = 1.05;
    gDefaultPelf = 0.05;
    gLocalPelf = 0.125;
    gUsersLengthChoice = 3;
    DisplaySettingsDialog d;
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    EXPECT_EQ(d.precisionBox, (std::array<std::string, 3>{"4", "2", "0"}));
    EXPECT_EQ(d.arrowBox, (std::array<std::string, 3>{"12.5", "3", "7.5"}));
    EXPECT_EQ(d.arrowSlider, (std::array<int, 2>{12, 3}));  // 12.5 to the even neighbour
    EXPECT_EQ(d.selpointsBox, (std::array<std::string, 4>{"4.5", "2", "65280", "255"}));
    EXPECT_EQ(d.selpoints, (std::array<int, 2>{4, 2}));
    EXPECT_EQ(d.fontOffset, (std::array<std::string, 2>{"0.5", "-1.25"}));
    EXPECT_EQ(d.defTextHeight, (std::array<std::string, 2>{"0.900", "8.5"}));
    EXPECT_TRUE(d.annoWorldUnits);
    EXPECT_FALSE(d.annoFontPoints);
    EXPECT_FALSE(d.extentsGrid);
    EXPECT_EQ(d.mhcWidth, "0.675");
    EXPECT_EQ(d.mhShaft, "1.050");
    EXPECT_EQ(d.txtPelfProj, "0.125");
    EXPECT_EQ(d.calcLengths, 3);
    d.OKButton_Click(window().fluvantaIni());
    EXPECT_TRUE(d.hidden);
    EXPECT_EQ(gCoordFormat, "0.0000");
    EXPECT_EQ(gRadFormat, "0.00");
    EXPECT_EQ(gGradFormat, "0");
    EXPECT_EQ(gArrowSize, 12.5);
    EXPECT_EQ(gArrowThickness, 3);
    EXPECT_EQ(gArrowSpacing, 7.5);
    EXPECT_EQ(gPlanFontName, "Courier New");
    EXPECT_EQ(gTextOffsetX, 0.5);
    EXPECT_EQ(gTextOffsetY, -1.25);
    EXPECT_EQ(gTextHeightWorld, 0.9);
    EXPECT_EQ(gTextHeightPoints, 8.5);
    EXPECT_EQ(gTextSizeInPoints, 0);
    EXPECT_EQ(gSelPointSize, 4.5);
    EXPECT_EQ(gSelPointThickness, 2);
    EXPECT_EQ(gSelPointColour, 65280);
    EXPECT_EQ(gTrenchColour, 255);
    EXPECT_EQ(gPrimaryExtents, gExtentsBackground);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gReportFontNames[i], styles[i].name) << i;
        EXPECT_EQ(gReportFontSizes[i], styles[i].size) << i;
        EXPECT_EQ(bool(gReportFontBold[i]), styles[i].bold) << i;
        EXPECT_EQ(bool(gReportFontItalic[i]), styles[i].italic) << i;
    }
    EXPECT_EQ(gCoverWidth, 0.675);
    EXPECT_EQ(gCoverLength, 0.7);
    EXPECT_EQ(gCoverDiameter, 0.6);
    EXPECT_EQ(gShaftDiameter, 1.05);
    EXPECT_EQ(gDefaultPelf, 0.05);
    EXPECT_EQ(gLocalPelf, 0.125);
    EXPECT_EQ(gUsersLengthChoice, 3);
    DisplaySettingsDialog again;
    again.Form_Load(window().fluvantaIni(), window().kyrIni());
    EXPECT_EQ(again.precisionBox, d.precisionBox);
    EXPECT_EQ(again.arrowBox, d.arrowBox);
    EXPECT_EQ(again.selpointsBox, d.selpointsBox);
    EXPECT_EQ(again.fontOffset, d.fontOffset);
    EXPECT_EQ(again.defTextHeight, d.defTextHeight);
    EXPECT_EQ(again.dialogs, d.dialogs);
}

// Each value typed or chosen reaches its setting at OK; Cancel keeps them all.
TEST_F(PlanWindowsTest, DisplaySettingsTypedAndChosenReachTheSettingsAtOkOnly) {
    startEmpty();
    gUsersLengthChoice = 1;
    gTextSizeInPoints = 1;
    gPrimaryExtents = gExtentsBackground;
    const auto num = [](double v) { return CStr(v); };
    struct Setting {
        const char* name;
        std::function<std::string()> value;
        std::string afterOk;
    };
    const Setting settings[] = {
        {"coords", [] { return gCoordFormat; }, "0.00"},
        {"rads", [] { return gRadFormat; }, "0.0000"},
        {"grads", [] { return gGradFormat; }, "0.000000"},
        {"arrow size", [&] { return num(gArrowSize); }, "21"},
        {"arrow thickness", [&] { return num(gArrowThickness); }, "4"},
        {"arrow spacing", [&] { return num(gArrowSpacing); }, "12"},
        {"marker size", [&] { return num(gSelPointSize); }, "7"},
        {"marker thickness", [&] { return num(gSelPointThickness); }, "3"},
        {"marker colour", [&] { return num(gSelPointColour); }, "65280"},
        {"trench colour", [&] { return num(gTrenchColour); }, "255"},
        {"font", [] { return gPlanFontName; }, "Verdana"},
        {"offset x", [&] { return num(gTextOffsetX); }, "2.25"},
        {"offset y", [&] { return num(gTextOffsetY); }, "-0.5"},
        {"world height", [&] { return num(gTextHeightWorld); }, "1.2"},
        {"point height", [&] { return num(gTextHeightPoints); }, "9"},
        {"size in points", [&] { return num(gTextSizeInPoints); }, "0"},
        {"extents", [&] { return num(gPrimaryExtents); }, num(gExtentsNetwork)},
        {"report font", [] { return gReportFontNames[2]; }, "Georgia"},
        {"report size", [&] { return num(gReportFontSizes[2]); }, "1"},  // under a point: 1
        {"report italic", [&] { return num(bool(gReportFontItalic[2])); }, num(true)},
        {"title font", [] { return gReportFontNames[0]; }, "Garamond"},
        {"title size", [&] { return num(gReportFontSizes[0]); }, "16"},
        {"title bold", [&] { return num(bool(gReportFontBold[0])); }, num(true)},
        {"cover width", [&] { return num(gCoverWidth); }, "0.7"},
        {"cover length", [&] { return num(gCoverLength); }, "0.8"},
        {"cover diameter", [&] { return num(gCoverDiameter); }, "0.95"},
        {"shaft", [&] { return num(gShaftDiameter); }, "1.2"},
        {"pelf", [&] { return num(gDefaultPelf); }, "0.05"},
        {"project pelf", [&] { return num(gLocalPelf); }, "0.1"},
        {"lengths", [&] { return num(gUsersLengthChoice); }, "4"},
        {"cross section left", [&] { return ReadIniString("live sections", "form left", window().fluvantaIni()); },
         "250"},
    };
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        std::vector<std::string> before;
        for (const Setting& s : settings) before.push_back(s.value());
        DisplaySettingsDialog d;
        d.Form_Load(window().fluvantaIni(), window().kyrIni());
        d.precisionBox = {"2", "4", "6"};
        d.arrowSlider_Scroll(0, 21);
        d.arrowSlider_Scroll(1, 4);
        d.arrowBox[2] = "12";
        d.selpoints_Scroll(0, 7);
        d.selpoints_Scroll(1, 3);
        d.selPointColourChosen(0x00FF00);
        d.trenchColourChosen(0x0000FF);
        d.planFontChosen("Verdana");
        d.fontOffset = {"2.25", "-0.5"};
        d.defTextHeight = {"1.2", "9"};
        d.annoWorldUnits = true;
        d.annoFontPoints = false;
        d.extentsGrid = true;
        d.reportStyleChosen(2, "Georgia", 0.5f, false, true);
        d.reportStyleChosen(0, "Garamond", 16, true, false);
        d.mhcWidth = "0.7";
        d.mhcLength = "0.8";
        d.mhcDiameter = "0.95";
        d.mhShaft = "1.2";
        d.txtPelf = "0.05";
        d.txtPelfProj = "0.1";
        d.calcLengths = 4;
        d.dialogsEditBegins(0, 1);
        d.dialogs[0][1] = "250";
        d.dialogsEditEnds(0, 1);
        if (ok) d.OKButton_Click(window().fluvantaIni());
        else d.CancelButton_Click();
        EXPECT_TRUE(d.hidden);
        EXPECT_EQ(d.okPressed, ok);
        for (std::size_t i = 0; i < std::size(settings); ++i)
            EXPECT_EQ(settings[i].value(), ok ? settings[i].afterOk : before[i]) << settings[i].name;
    }
}

// The three previews, in pixels of their 800-twip pictures (53 pixels).
// The International frame shows the axis order and the length unit of the
// project: United Kingdom with neither Northing first nor feet, United States
// with both, Custom with only one of them.
TEST_F(PlanWindowsTest, DisplaySettingsInternationalOptionFollowsAxisOrderAndUnit) {
    startEmpty();
    const struct {
        bool northEast, nonMetric;
        int option;
    } cases[] = {{false, false, 0}, {true, true, 1}, {false, true, 2}, {true, false, 2}};
    for (const auto& c : cases) {
        gNorthEast = c.northEast;
        gNonMetricDistances = c.nonMetric;
        DisplaySettingsDialog d;
        d.Form_Load(window().fluvantaIni(), window().kyrIni());
        EXPECT_EQ(d.international, c.option) << c.northEast << " " << c.nonMetric;
    }
    gNorthEast = gNonMetricDistances = false;
}

TEST_F(PlanWindowsTest, DisplaySettingsPreviews) {
    startEmpty();
    DisplaySettingsDialog d;
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    DeviceInfo device;
    device.pixelWidth = device.pixelHeight = 53;
    // Arrow of size 15 and thickness 3: apex at x 26, eight pixels over the
    // middle (26.5 - 8 = 18.5, to the even 18); legs 15 long at 22.5 degrees
    // either side of the vertical, to (26 + 5.74, 18 + 13.86) and back.
    d.arrowBox[0] = "15";
    d.arrowBox[1] = "3";
    RecordingCanvas arrow(device);
    arrow.setScaleMode(vbPixels);
    d.DrawArrowPreview(arrow);
    std::vector<std::array<double, 4>> legs;
    for (const Primitive& p : arrow.primitives())
        if (p.kind == Primitive::Line) {
            legs.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
            EXPECT_EQ(p.pen.width, 3);
            EXPECT_EQ(p.pen.colour, 0);
        }
    EXPECT_EQ(legs, (std::vector<std::array<double, 4>>{{26, 18, 32, 32}, {26, 18, 20, 32}}));
    EXPECT_EQ(arrow.DrawWidth(), 1);
    // Thickness 0 still draws with a width of 1.
    d.arrowBox[1] = "0";
    arrow.clearRecord();
    d.DrawArrowPreview(arrow);
    for (const Primitive& p : arrow.primitives())
        if (p.kind == Primitive::Line) {
            EXPECT_EQ(p.pen.width, 1);
        }
    // Size 1: half of it rounds to 0, yet the apex stands a pixel over the
    // middle (26.5 - 1 = 25.5, to the even 26); the legs end a pixel lower
    // (cos 22.5 degrees = 0.92 rounds to 1, sin 22.5 degrees = 0.38 to 0).
    d.arrowBox[0] = "1";
    arrow.clearRecord();
    d.DrawArrowPreview(arrow);
    legs.clear();
    for (const Primitive& p : arrow.primitives())
        if (p.kind == Primitive::Line) legs.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
    EXPECT_EQ(legs, (std::vector<std::array<double, 4>>{{26, 26, 26, 27}, {26, 26, 26, 27}}));
    // The marker: a filled square of the slider's size about (26, 26), in
    // the colour chosen.
    d.selpoints_Scroll(0, 6);
    d.selpoints_Scroll(1, 2);
    d.selPointColourChosen(0x0080FF);
    RecordingCanvas marker(device);
    marker.setScaleMode(vbPixels);
    d.DrawSelPointPreview(marker);
    int squares = 0;
    for (const Primitive& p : marker.primitives())
        if (p.kind == Primitive::Rectangle) {
            ++squares;
            EXPECT_EQ(p.world.front().x, 23);
            EXPECT_EQ(p.world.back().x, 29);
            EXPECT_EQ(p.pen.colour, 0x0080FF);
            EXPECT_EQ(p.brush.colour, 0x0080FF);
            EXPECT_EQ(p.pen.width, 2);
        }
    EXPECT_EQ(squares, 1);
    EXPECT_EQ(marker.DrawWidth(), 1);
    // Trenches: the whole picture boxed and hatched in the trench colour, as
    // the form gives it to the picture, on white.
    RecordingCanvas trench(device);
    trench.setScaleMode(vbPixels);
    trench.setForeColor(0x00C000);
    d.DrawTrenchPreview(trench);
    int boxes = 0;
    for (const Primitive& p : trench.primitives())
        if (p.kind == Primitive::Rectangle) {
            ++boxes;
            EXPECT_EQ(p.world.front().x, 0);
            EXPECT_EQ(p.world.front().y, 0);
            EXPECT_EQ(p.world.back().x, 53);
            EXPECT_EQ(p.world.back().y, 53);
            EXPECT_EQ(p.pen.colour, 0x00C000);
        }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(trench.BackColor(), 0xFFFFFF);
    EXPECT_EQ(trench.FillStyle(), 5);
    EXPECT_EQ(trench.FillColor(), 0x00C000);
}


// Every event that changes what the dialog shows tells the form once, so the
// form shows it (the previews drawn again); loading shows the first report
// style; a length rule of 0 selects no option and OK leaves it 0.
TEST_F(PlanWindowsTest, DisplaySettingsEventsTellTheFormAndLoadShowsTheTitleStyle) {
    startEmpty();
    gUsersLengthChoice = 0;
    DisplaySettingsDialog d;
    int told = 0;
    d.changed = [&] { ++told; };
    d.Form_Load(window().fluvantaIni(), window().kyrIni());
    EXPECT_GE(told, 1);
    EXPECT_EQ(d.styleFrame, "Title");
    EXPECT_EQ(d.purposeLabel, "Used for titles of reports, etc.");
    EXPECT_EQ(d.fontLabel2, DisplaySettingsDialog::StyleDescription(d.styles[0]));
    EXPECT_EQ(d.calcLengths, 0);
    const std::pair<const char*, std::function<void()>> events[] = {
        {"arrow slider", [&] { d.arrowSlider_Scroll(0, 20); }},
        {"arrow thickness", [&] { d.arrowSlider_Scroll(1, 3); }},
        {"marker slider", [&] { d.selpoints_Scroll(0, 6); }},
        {"marker thickness", [&] { d.selpoints_Scroll(1, 2); }},
        {"marker colour", [&] { d.selPointColourChosen(255); }},
        {"trench colour", [&] { d.trenchColourChosen(255); }},
        {"plan font", [&] { d.planFontChosen("Verdana"); }},
        {"style", [&] { d.StylesList_Click(2); }},
        {"style font", [&] { d.reportStyleChosen(1, "Georgia", 11, true, false); }},
        {"cell edited", [&] { d.dialogsEditEnds(0, 1); }},
        {"cell emptied", [&] { d.dialogsDeleteKey(0, 2); }},
    };
    for (const auto& [what, event] : events) {
        told = 0;
        event();
        EXPECT_EQ(told, 1) << what;
    }
    EXPECT_EQ(d.styleFrame, "Heading");  // the style changed is shown
    // Letters over the cross section's width put its 2000 back.
    d.dialogsEditBegins(0, 3);
    d.dialogs[0][3] = "wide";
    d.dialogsEditEnds(0, 3);
    EXPECT_EQ(d.dialogs[0][3], "2000");
    d.OKButton_Click(window().fluvantaIni());
    EXPECT_EQ(gUsersLengthChoice, 0);
}

// ---- drawing order ---------------------------------------------------------------------------

TEST_F(PlanWindowsTest, DrawingOrderMovesAndStores) {
    gShowOrder = {0, 1, 3, 2, 4, 5, 6};
    DisplayOrderDialog d;
    d.Form_Load();
    d.Form_Activate();
    EXPECT_EQ(d.rows[2], "Nodes");
    d.moveUp_Click();  // nothing picked yet
    d.moveDown_Click();
    EXPECT_EQ(d.rows[1], "Text");
    EXPECT_EQ(d.rows[2], "Nodes");
    d.orderGrid_Click(2);
    d.moveUp_Click();
    d.moveUp_Click();  // the top row goes no higher
    EXPECT_EQ(d.rows[1], "Nodes");
    EXPECT_TRUE(d.highlighted[1]);
    EXPECT_FALSE(d.highlighted[2]);
    d.FinishButton_Click();
    EXPECT_EQ(gShowOrder, (std::vector<std::int16_t>{0, 3, 1, 2, 4, 5, 6}));
    // An unknown code keeps its empty row, stored as 0.
    gShowOrder = {0, 1, 9, 3};
    d.Form_Load();
    EXPECT_EQ(d.rows[2], "");
    d.FinishButton_Click();
    EXPECT_EQ(gShowOrder, (std::vector<std::int16_t>{0, 1, 0, 3}));
    // Unknown codes after the last layer leave no rows; an order naming no
    // layer at all lists nothing and is stored empty.
    const struct {
        std::vector<std::int16_t> order, stored;
        int rows;
    } ends[] = {{{0, 1, 9, 0}, {0, 1}, 1}, {{0, 9, 0}, {0}, 0}, {{0}, {0}, 0}};
    for (const auto& e : ends) {
        gShowOrder = e.order;
        d.Form_Load();
        EXPECT_EQ(d.rowCount(), e.rows);
        d.FinishButton_Click();
        EXPECT_EQ(gShowOrder, e.stored);
    }
}

}  // namespace
}  // namespace fluvanta::test
