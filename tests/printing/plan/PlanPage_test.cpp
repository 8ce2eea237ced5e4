// The plan sheet: where each plot window lands on the paper, the window
// state helpers, and the page drawn on a recording printer or preview.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "common/printing/PrintingState.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/PipeRows.h"
#include "plan/drawing/RedrawPlan.h"
#include "platform/printer/Printer.h"
#include "printing/plan/PlanPage.h"
#include "plan/tools/PrintAreaSelection.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintedPipes.h"

namespace fluvanta::test {
namespace {

constexpr double T = 56693;

struct LayoutCase {
    const char* name;
    int position;
    bool draw, rotateBanner;
    double x2, y2, originX, originY;  // expected, plan units
};

TEST(LayOutPlotWindow, BannerShareAndOriginOfEveryPosition) {
    // A4 portrait printable page at 1:500, origin (1000, 2000).
    const double s = 500, w = 11906 * s / T, h = 16838 * s / T;
    const double shortS = 0.03 * T * s / T, longS = 0.1 * T * s / T;
    const LayoutCase cases[] = {
        {"none", 4, true, false, 1000 + w, 2000 + h, 1000, 2000 + h},
        {"not drawn", 0, false, false, 1000 + w, 2000 + h, 1000, 2000 + h},
        {"bottom", 0, true, false, 1000 + w, 2000 + h - shortS, 1000, 2000 + h - shortS},
        {"top", 1, true, false, 1000 + w, 2000 + h - shortS, 1000, 2000 + h},
        {"left", 2, true, false, 1000 + w - longS, 2000 + h, 1000 - longS, 2000 + h},
        {"right", 3, true, false, 1000 + w - longS, 2000 + h, 1000, 2000 + h},
        {"bottom turned", 0, true, true, 1000 + w - shortS, 2000 + h, 1000, 2000 + h},
        {"top turned", 1, true, true, 1000 + w - shortS, 2000 + h, 1000 - shortS, 2000 + h},
        {"left turned", 2, true, true, 1000 + w, 2000 + h - longS, 1000, 2000 + h - longS},
        {"right turned", 3, true, true, 1000 + w, 2000 + h - longS, 1000, 2000 + h},
    };
    for (const LayoutCase& c : cases) {
        PlanPageSetting page;
        page.pageWidth = 11906;
        page.pageHeight = 16838;
        page.twipsPerUnit = T;
        page.bannerPosition = c.position;
        page.drawBanner = c.draw;
        page.rotateBanner = c.rotateBanner;
        const PlanPageWindow out = LayOutPlotWindow(PlotWindowRecord{1000, 2000, 0.25, s, 0}, page);
        EXPECT_NEAR(out.x2, c.x2, 1e-9) << c.name;
        EXPECT_NEAR(out.y2, c.y2, 1e-9) << c.name;
        EXPECT_NEAR(out.drawOriginX, c.originX, 1e-9) << c.name;
        EXPECT_NEAR(out.drawOriginY, c.originY, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(out.drawScale, T / s) << c.name;
        EXPECT_DOUBLE_EQ(out.rotation, 0.25) << c.name;
    }
}

TEST(LayOutPlotWindow, CustomPlotSpaceAndMargins) {
    PlanPageSetting page;
    page.pageWidth = 11906;
    page.pageHeight = 16838;
    page.twipsPerUnit = T;
    page.bannerPosition = 5;
    page.drawBanner = true;
    page.plotSpace = {1000, 2000, 1000 + T * 0.1, 2000 + T * 0.05};  // 100 x 50 mm
    page.leftMargin = 567;
    page.topMargin = 283;
    const PlotWindowRecord w{0, 0, 0, 1000, 0};
    PlanPageWindow out = LayOutPlotWindow(w, page);
    EXPECT_NEAR(out.x2, 100, 1e-9);
    EXPECT_NEAR(out.y2, 50, 1e-9);
    EXPECT_NEAR(out.drawOriginX, -1000 * 1000 / T - 567 * 1000 / T, 1e-9);
    EXPECT_NEAR(out.drawOriginY, 2000 * 1000 / T + 50 + 283 * 1000 / T, 1e-9);
    page.bannerRotated = true;
    out = LayOutPlotWindow(w, page);
    EXPECT_NEAR(out.y2, 100, 1e-9);
    EXPECT_NEAR(out.x2, 50, 1e-9);
    EXPECT_NEAR(out.drawOriginY, (16838 - 283 - (1000 + T * 0.1)) * 1000 / T + 100 + 283 * 1000 / T, 1e-9);
    // Turned, the space's top edge (2000 twips down) lies along the paper's left.
    EXPECT_NEAR(out.drawOriginX, -2000 * 1000 / T - 567 * 1000 / T, 1e-9);
}

// Without a banner the box is the page inside all four margins (567 twips
// left, 283 right, 283 top, 567 bottom), its top left corner on the left
// and top margins.
TEST(LayOutPlotWindow, APlainPageLosesAllFourMargins) {
    PlanPageSetting page;
    page.pageWidth = 11906;
    page.pageHeight = 16838;
    page.twipsPerUnit = T;
    page.leftMargin = 567;
    page.rightMargin = 283;
    page.topMargin = 283;
    page.bottomMargin = 567;
    const PlanPageWindow out = LayOutPlotWindow(PlotWindowRecord{1000, 2000, 0, 500, 0}, page);
    EXPECT_NEAR(out.x2, 1000 + (11906 - 567 - 283) * 500 / T, 1e-9);
    EXPECT_NEAR(out.y2, 2000 + (16838 - 283 - 567) * 500 / T, 1e-9);
    EXPECT_NEAR(out.drawOriginX, 1000 - 567 * 500 / T, 1e-9);
    EXPECT_NEAR(out.drawOriginY, out.y2 + 283 * 500 / T, 1e-9);
}

class PlotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlotState();
        ResetPlotRun();
    }
    void TearDown() override {
        ResetPlotState();
        ResetPlotRun();
    }
};

TEST_F(PlotRunTest, WindowsGrowKeepingTheirRecords) {
    gPlotWindows[0] = PlotWindowRecord{1, 2, 3, 4, 5};
    EnsurePlotWindow(2);
    ASSERT_EQ(gPlotWindows.size(), 3u);
    EXPECT_EQ(gPlotWindows[0].Scale, 4);
    EXPECT_EQ(gPlotWindows[2].Scale, 0);
    EnsurePlotWindow(-1);
    EnsurePlotWindow(1);
    EXPECT_EQ(gPlotWindows.size(), 3u);
    gPlotOriginX = 10;
    gPlotScale = 250;
    StorePlotWindow(4);
    EXPECT_EQ(gPlotWindows.size(), 5u);
    EXPECT_EQ(gPlotWindows[4].OriginX, 10);
    LoadPlotWindow(0);
    EXPECT_EQ(gPlotOriginX, 1);
    EXPECT_EQ(gPlotOverlap, 5);
    LoadPlotWindow(9);  // missing: all 0
    EXPECT_EQ(gPlotScale, 0);
}

// Window 0 can be stored on an empty list; a window past the list's end
// reads as all 0, also where an earlier, longer list left its records.
TEST_F(PlotRunTest, WindowZeroIsStoredOnAnEmptyListAndNoneIsReadPastItsEnd) {
    gPlotWindows.clear();
    gPlotOriginX = 10;
    gPlotScale = 250;
    StorePlotWindow(0);
    ASSERT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].OriginX, 10);
    EXPECT_EQ(gPlotWindows[0].Scale, 250);
    gPlotWindows.assign(5, PlotWindowRecord{7, 8, 0.5, 500, 2});
    gPlotWindows.resize(3);
    LoadPlotWindow(3);
    EXPECT_EQ(gPlotOriginX, 0);
    EXPECT_EQ(gPlotScale, 0);
    EXPECT_EQ(gPlotOverlap, 0);
}

// Everything a print run keeps goes back to its start.
TEST_F(PlotRunTest, ResetClearsEveryPartOfTheRun) {
    gPlotWindowIndex = 2;
    gPrintableHeightUnits = 5;
    gDrawingTitleLines = {"A", "B", "C"};
    gDrawingNumber = "D-101";
    gBannerClient = "Client";
    gBannerDatum = "OD";
    gBannerGrid = "OS";
    gBannerIssue = "P1";
    gBannerSurveyor = "Survey";
    gBannerNotes[3] = "Note";
    gFeaturesToShow = 3;
    gPrintAreaPending = true;
    gPlanPageBusy = true;
    ResetPlotRun();
    EXPECT_EQ(gPlotWindowIndex, 0);
    EXPECT_EQ(gPrintableHeightUnits, 0);
    EXPECT_EQ(gDrawingTitleLines, (std::array<std::string, 3>{}));
    for (const std::string* t : {&gDrawingNumber, &gBannerClient, &gBannerDatum, &gBannerGrid, &gBannerIssue,
                                 &gBannerSurveyor})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(gBannerNotes, (std::array<std::string, 10>{}));
    EXPECT_EQ(gFeaturesToShow, 0);
    EXPECT_FALSE(gPrintAreaPending);
    EXPECT_FALSE(gPlanPageBusy);
}

TEST_F(PlotRunTest, PrintAreaCaption) {
    EXPECT_EQ(PrintAreaCaption(), "none selected");
    gPlotAreaSet = true;
    gPlotOriginX = 100;
    gPlotOriginY = 200.5;
    gPlotScale = 500;
    gPlotRotation = std::numbers::pi / 2;
    EXPECT_EQ(PrintAreaCaption(),
              " Origin X = 100.000\r\n  Origin Y = 200.500\r\n  Scale = 1: 500.000\r\n  Rotation = 90.000");
}

TEST_F(PlotRunTest, PlotAreaSizesFromPageOrBanner) {
    // Millimetres of paper: the page 11906 by 16838 twips; a banner's space
    // 100 mm across and 50 mm down from (1000, 2000) twips, standing on end
    // when the banner is turned.
    gPageDrawWidth = 11906;
    gPrintableHeight = 16838;
    SetPlotAreaSizes(false);
    EXPECT_NEAR(gPlotAreaWidth, 11906 * 1000 / T, 1e-9);
    EXPECT_NEAR(gPrintableHeightUnits, 16838 * 1000 / T, 1e-9);
    EXPECT_NEAR(gPlotAreaHeight, 16838 * 1000 / T, 1e-9);
    gBannerPlotSpace = {1000, 2000, 6669.3f, 4834.65f, 0, 0, 0, 0, 0};
    for (const bool turned : {false, true}) {
        gBannerRotated = turned;
        SetPlotAreaSizes(true);
        EXPECT_NEAR(gPlotAreaWidth, turned ? 50 : 100, 1e-3) << turned;
        EXPECT_NEAR(gPrintableHeightUnits, turned ? 100 : 50, 1e-3) << turned;
        EXPECT_NEAR(gPlotAreaHeight, turned ? 100 : 50, 1e-3) << turned;
    }
}

// ---- the page on a recording printer ------------------------------------------------

class PreviewPictures : public PlanPagePreview {
public:
    explicit PreviewPictures(DeviceInfo device = DeviceInfo{400, 300, 96, 96}) : picture(device), second(device) {}
    RecordingCanvas picture;
    RecordingCanvas second;  // window 1's, for sheets of two plot spaces
    int drawn = 0;
    std::vector<int> asked;  // the windows whose pictures were asked for
    Canvas* previewPicture(int index) override {
        asked.push_back(index);
        return index == 0 ? &picture : index == 1 ? &second : nullptr;
    }
    void previewDrawn(int) override { ++drawn; }
};

class PlanPageTest : public PlanTest {
protected:
    RecordingPrinter* printer = nullptr;
    PlanLayerSwitches show;

    void SetUp() override {
        PlanTest::SetUp();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
        ASSERT_NE(printer, nullptr);
        gShowOrder = {0, 1, 3, 2, 4};
        node(1, "MH1", 1010, 2010);
        node(2, "MH2", 1030, 2010);
        node(3, "MH3", 1030, 2030);
        node(4, "FAR", 9000, 9000);
        pipe(1, "MH2", "MH1");
        pipe(2, "MH3", "MH2");
        gPlotWindows[0] = PlotWindowRecord{1000, 2000, 0, 500, 0};
        gBannerPosition = 4;
    }
    void TearDown() override {
        ResetPrinters();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        gReadCustomBanner = nullptr;
        gPrintCustomBanner = nullptr;
        gPrintSimpleBanner = nullptr;
        gDrawGeotagPinsOnPage = nullptr;
        PlanTest::TearDown();
    }
    static bool HasText(const std::vector<Primitive>& ps, const std::string& t) {
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Text && p.text == t) return true;
        return false;
    }
    PlanPageResult print() { return DrawPlanPage(nullptr, *g, gShowOrder, show, -1, ""); }
};

TEST_F(PlanPageTest, PrintsOneSheetWithTheNodesInsideTheBox) {
    ASSERT_EQ(print(), PlanPageResult::Printed);
    ASSERT_EQ(printer->documentsFinished(), 1);
    EXPECT_EQ(printer->lastDocumentName(), "Kyr-Fluvanta ");
    ASSERT_EQ(printer->lastDocument().size(), 1u);
    const auto& ps = printer->lastDocument()[0].primitives;
    EXPECT_TRUE(HasText(ps, "MH1"));
    EXPECT_TRUE(HasText(ps, "MH3"));
    EXPECT_FALSE(HasText(ps, "FAR"));
    EXPECT_FALSE(gPlanPageBusy);
    EXPECT_TRUE(gPrintingPlan);  // the print command clears it
    // The paper transform of the window: 1:500 in metres.
    EXPECT_DOUBLE_EQ(gDrawScale, T / 500);
    EXPECT_DOUBLE_EQ(gDrawOriginX, 1000);
}

TEST_F(PlanPageTest, NodeNamesLandWhereThePaperTransformPutsThem) {
    gShowOrder = {0, 1};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    const auto& page = printer->lastDocument()[0];
    for (const Primitive& p : page.primitives) {
        if (p.kind != Primitive::Text || p.text != "MH1") continue;
        // The label stands beside (1010, 2010): 10 m east of the box's left
        // edge at 1:500 is 20 mm of paper, 20 mm / 25.4 * 600 dpi pixels.
        const double expected = 10 * (T / 500) / (1440.0 / page.device.dpiX);
        EXPECT_NEAR(p.device.at(0).x, expected + gTextOffsetX * (T / 500) / (1440.0 / page.device.dpiX), 30);
        EXPECT_EQ(p.drawMode, vbCopyPen);  // ink on paper, never the rubber-band pen
        return;
    }
    FAIL() << "no label";
}

TEST_F(PlanPageTest, LabelHeightsOnPaperInPointsAndPlanUnits) {
    // In points the label's font is that many points (2 at least). In plan
    // units the line is that high at the plot scale: 0.75 m at 1:500 is
    // 1.5 mm = 4.2520 pt of line; the recording font's line is 1.25 em and
    // the text block sizes by (line + descent) / ascent = 1.5, so the em is
    // 4.2520 / 1.25 * 1.5 = 5.1024 pt (the test fonts' whole-pixel metrics
    // take up to 0.1 pt off, 0.25 pt at twice the height). Any setting other
    // than 1 is plan units.
    struct Case {
        std::int16_t sizeInPoints;
        double points, world, emPoints, tolerance;
    };
    const Case cases[] = {
        {1, 7, 0.75, 7.0, 1e-9},    {1, 1, 0.75, 2.0, 1e-9},     {0, 7, 0.75, 5.1024, 0.1},
        {-1, 7, 1.5, 10.2047, 0.3}, {2, 7, 0.75, 5.1024, 0.1},
    };
    const auto sizeInPoints = gTextSizeInPoints;
    const double points = gTextHeightPoints, world = gTextHeightWorld;
    gShowOrder = {0, 1};
    // Offsets of 2 east and 3 north move the label 4 mm right and 6 mm up the
    // paper at 1:500: 94.49 and 141.73 pixels at 600 dots an inch.
    const double offsetX = gTextOffsetX, offsetY = gTextOffsetY;
    for (const Case& c : cases) {
        gTextSizeInPoints = c.sizeInPoints;
        gTextHeightPoints = c.points;
        gTextHeightWorld = c.world;
        PointD at[2];
        for (int k = 0; k < 2; ++k) {
            gTextOffsetX = 2.0 * k;
            gTextOffsetY = 3.0 * k;
            ASSERT_EQ(print(), PlanPageResult::Printed);
            const auto& page = printer->lastDocument()[0];
            double em = -1;
            for (const Primitive& p : page.primitives)
                if (p.kind == Primitive::Text && p.text == "MH1") {
                    em = p.font.pixelHeight * 72 / page.device.dpiY;
                    at[k] = p.device.at(0);
                    EXPECT_EQ(p.font.escapement, 0);  // level text
                }
            EXPECT_NEAR(em, c.emPoints, c.tolerance) << c.sizeInPoints << " " << c.points << " " << c.world;
        }
        const double perMetre = 1000.0 / 500 / 25.4 * printer->lastDocument()[0].device.dpiX;
        EXPECT_NEAR(at[1].x - at[0].x, 2 * perMetre, 1.0) << c.sizeInPoints;
        EXPECT_NEAR(at[1].y - at[0].y, -3 * perMetre, 1.0) << c.sizeInPoints;
    }
    gTextOffsetX = offsetX;
    gTextOffsetY = offsetY;
    gTextSizeInPoints = sizeInPoints;
    gTextHeightPoints = points;
    gTextHeightWorld = world;
}

TEST_F(PlanPageTest, TurnedWindowLeavesOutWhatFallsOutsideItsBox) {
    // Turned 90 degrees clockwise, a node east of the origin falls below it.
    // Turned 1 radian, MH1 (10 east, 10 north of the origin) lands 3.01
    // below it (10 cos 1 - 10 sin 1), MH3 (30, 30) 9.03 below.
    for (const double turn : {std::numbers::pi / 2, 1.0}) {
        gPlotWindows[0].Rotation = turn;
        gShowOrder = {0, 1};
        ASSERT_EQ(print(), PlanPageResult::Printed);
        const auto& ps = printer->lastDocument()[0].primitives;
        EXPECT_FALSE(HasText(ps, "MH2")) << turn;
        EXPECT_FALSE(HasText(ps, "MH1")) << turn;
        EXPECT_FALSE(HasText(ps, "MH3")) << turn;
        EXPECT_DOUBLE_EQ(gFeatureDrawRotation, 0);  // put back
    }
}

TEST_F(PlanPageTest, WindowWithoutScaleAndBusyDrawNothing) {
    gPlotWindows[0].Scale = 0;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_FALSE(HasText(printer->lastDocument().at(0).primitives, "MH1"));
    gPlanPageBusy = true;
    EXPECT_EQ(print(), PlanPageResult::Busy);
    EXPECT_EQ(printer->documentsFinished(), 1);
}

TEST_F(PlanPageTest, NodeRowsAfterAnEmptyIdStillPrint) {
    g->setText(kNodesSheet, gColNodeId, 2, "");
    gShowOrder = {0, 1};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(HasText(printer->lastDocument()[0].primitives, "MH3"));
}

TEST_F(PlanPageTest, CancelledPrintIsThrownAway) {
    user.cancelProgressAt(1);
    EXPECT_EQ(print(), PlanPageResult::Cancelled);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_FALSE(printer->jobOpen());
    EXPECT_TRUE(printer->pagesSoFar().empty());
}

TEST_F(PlanPageTest, CustomBannerWithoutReaderIsRefusedAndNothingPrints) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = "sheet.ban";
    user.pushAnswer(vbOK);
    EXPECT_EQ(print(), PlanPageResult::Failed);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_FALSE(printer->jobOpen());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("sheet.ban"), std::string::npos);
}

// A custom banner its reader refuses (the reader says why) draws no sheet:
// nothing is printed and no job is left open.
TEST_F(PlanPageTest, AnUnreadableCustomBannerPrintsNothing) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = "broken.ban";
    int reads = 0;
    gReadCustomBanner = [&](const std::string&) {
        ++reads;
        return std::optional<CustomBannerLayout>();
    };
    EXPECT_EQ(print(), PlanPageResult::Failed);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_FALSE(printer->jobOpen());
    EXPECT_TRUE(printer->pagesSoFar().empty());
    EXPECT_EQ(gBannerPosition, 5);
}

TEST_F(PlanPageTest, BannerPaperWithinFortyMillimetresMatches) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = "a4.ban";
    double offMm = 39;
    gReadCustomBanner = [&](const std::string&) {
        CustomBannerLayout b;
        b.paperWidth = (210 + offMm) * 56.693;
        b.paperHeight = (297 + offMm) * 56.693;
        b.hasPlotArea = true;
        b.plotSpaces = {{0, 0, 5669.3, 5669.3}};
        return std::optional<CustomBannerLayout>(b);
    };
    EXPECT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(user.boxes().empty());
    // 41 mm off: asked; "No Banner" prints this sheet without it, on the
    // whole page (104.99 m across at 1:500), and keeps the user's banner
    // setting.
    offMm = 41;
    int banners = 0;
    gPrintCustomBanner = [&](Canvas&, const CustomBannerLayout&, const PlotWindowRecord&) { ++banners; };
    user.pushAnswer(1);
    EXPECT_EQ(print(), PlanPageResult::Printed);
    gPrintCustomBanner = nullptr;
    EXPECT_EQ(banners, 0);
    EXPECT_NEAR(gPrintBoxX2 - gPrintBoxX1, 11904 * 500 / T, 1e-6);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("It applies to paper size 251mm x 338mm while you have a paper size "
                                        "210mm x 297mm."),
              std::string::npos);
    EXPECT_EQ(user.boxes()[0].captions, (std::vector<std::string>{"&Continue", "&No Banner", "Cancel"}));
    EXPECT_EQ(user.boxes()[0].defaultButton, 0);  // Enter goes on with the banner
    EXPECT_EQ(gBannerPosition, 5);
    EXPECT_EQ(printer->documentsFinished(), 2);
    user.pushAnswer(2);  // Cancel
    EXPECT_EQ(print(), PlanPageResult::Cancelled);
    EXPECT_EQ(printer->documentsFinished(), 2);
    EXPECT_FALSE(printer->jobOpen());
}

// A banner drawn on A4 landscape (297 x 210 mm) and marked turned fits the
// A4 portrait paper once turned: it prints without a question, its plot
// space standing on end. Not turned, the question names both papers.
TEST_F(PlanPageTest, ATurnedBannerMatchesThePaperItIsTurnedOnto) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = "landscape.ban";
    struct Case { bool rotated; std::size_t questions; };
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.rotated ? "turned" : "not turned");
        user.clearEvents();
        gReadCustomBanner = [&](const std::string&) {
            CustomBannerLayout b;
            b.paperWidth = 297 * 56.693;
            b.paperHeight = 210 * 56.693;
            b.rotated = c.rotated;
            b.hasPlotArea = true;
            b.plotSpaces = {{0, 0, 100 * 56.693, 50 * 56.693}};  // 100 mm across, 50 mm down
            return std::optional<CustomBannerLayout>(b);
        };
        if (!c.rotated) user.pushAnswer(0);  // Continue
        ASSERT_EQ(print(), PlanPageResult::Printed);
        ASSERT_EQ(user.boxes().size(), c.questions);
        if (c.rotated) {
            // At 1:500 the space's 100 mm run up the plan (50 m) and its 50 mm across (25 m).
            EXPECT_NEAR(gPrintBoxY2 - gPrintBoxY1, 50, 0.01);
            EXPECT_NEAR(gPrintBoxX2 - gPrintBoxX1, 25, 0.01);
        } else {
            EXPECT_NE(user.boxes()[0].text.find("It applies to paper size 297mm x 210mm while you have a paper "
                                                "size 210mm x 297mm."),
                      std::string::npos)
                << user.boxes()[0].text;
        }
    }
    // Turned and still not the paper: the question names the banner's paper
    // as it stands turned, 420 by 297 mm.
    user.clearEvents();
    gReadCustomBanner = [](const std::string&) {
        CustomBannerLayout b;
        b.paperWidth = 297 * 56.693;
        b.paperHeight = 420 * 56.693;
        b.rotated = true;
        b.hasPlotArea = true;
        b.plotSpaces = {{0, 0, 100 * 56.693, 50 * 56.693}};
        return std::optional<CustomBannerLayout>(b);
    };
    user.pushAnswer(2);  // Cancel
    EXPECT_EQ(print(), PlanPageResult::Cancelled);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("It applies to paper size 420mm x 297mm while you have a paper size "
                                        "210mm x 297mm."),
              std::string::npos)
        << user.boxes()[0].text;
}

TEST_F(PlanPageTest, PreviewDrawsOnItsPictureAndNeverOnThePrinter) {
    PreviewPictures preview;
    gShowOrder = {0, 1};
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    EXPECT_EQ(preview.drawn, 1);
    EXPECT_TRUE(HasText(preview.picture.primitives(), "MH1"));
    EXPECT_FALSE(printer->jobOpen());
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_FALSE(gPrintingPlan);
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(PlanPageTest, FlowArrowsKeepTheirScreenSizeOnPaperAndTheSettingStays) {
    gShowOrder = {0, 2};
    const double size = gArrowSize;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_EQ(gArrowSize, size);
    int widest = 0;
    for (const Primitive& p : printer->lastDocument()[0].primitives)
        if (p.kind == Primitive::Polyline && p.device.size() == 3) widest = std::max(widest, p.pen.width);
    // 2 screen pixels at 96 dpi are 12.5 at 600 dpi.
    EXPECT_GE(widest, 12);
    // A preview is a screen picture, however fine: its arrows keep their 2 pixels.
    PreviewPictures preview(DeviceInfo{800, 600, 192, 192});
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    widest = 0;
    for (const Primitive& p : preview.picture.primitives())
        if (p.kind == Primitive::Polyline && p.device.size() == 3) widest = std::max(widest, p.pen.width);
    EXPECT_EQ(widest, 2);
}

// An arrow thickness of 6000 typed in the display settings is 37500 printer
// pixels at 600 dpi, beyond what the setting holds: the arrows print with the
// thickest pen it holds, 32767, never with one wrapped round to a negative
// (drawn one pixel thin); -6000 likewise is held at the thin end.
TEST_F(PlanPageTest, FlowArrowsTooThickForTheSettingOnPaperTakeTheThickest) {
    gShowOrder = {0, 2};
    const std::int16_t setting = gArrowThickness;
    const struct {
        std::int16_t thickness;
        int widest;
    } cases[] = {{6000, 32767}, {-6000, 1}, {2, 13}};  // 2 pixels at 96 dpi: 12.5, rounded up
    for (const auto& c : cases) {
        gArrowThickness = c.thickness;
        ASSERT_EQ(print(), PlanPageResult::Printed);
        EXPECT_EQ(gArrowThickness, c.thickness);
        int widest = 0;
        for (const Primitive& p : printer->lastDocument()[0].primitives)
            if (p.kind == Primitive::Polyline && p.device.size() == 3) widest = std::max(widest, p.pen.width);
        EXPECT_EQ(widest, c.widest) << c.thickness;
    }
    gArrowThickness = setting;
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(PlanPageTest, TrenchEdgesTurnWithTheWindow) {
    ShowWindow(plan, 980, 1960, 80);
    const auto trenchLines = [&] {
        std::vector<Primitive> out;
        for (const Primitive& p : plan.primitives())
            if (p.kind == Primitive::Line && p.pen.colour == 0xFF00FF) out.push_back(p);
        return out;
    };
    plan.clearRecord();
    DrawTrenchRow(plan, *g, 1);
    std::vector<Primitive> flat = trenchLines();
    ASSERT_EQ(flat.size(), 2u);
    for (const Primitive& p : flat) EXPECT_NEAR(p.device[0].y, p.device[1].y, 1);  // east-west
    plan.clearRecord();
    DrawTrenchRow(plan, *g, 1, std::numbers::pi / 2, 1020, 2010);
    std::vector<Primitive> turned = trenchLines();
    ASSERT_EQ(turned.size(), 2u);
    for (const Primitive& p : turned) EXPECT_NEAR(p.device[0].x, p.device[1].x, 1);  // north-south
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The chamber outline's extent across and down the page around a node.
std::pair<double, double> ChamberExtent(const RecordedPage& page, double cx, double cy) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Primitive& p : page.primitives) {
        // The chamber's walls are lines; the cover is a circle.
        if (p.kind != Primitive::Line && p.kind != Primitive::Polyline && p.kind != Primitive::Polygon) continue;
        bool near = true;
        for (const PointD& q : p.device) near = near && std::fabs(q.x - cx) < 60 && std::fabs(q.y - cy) < 60;
        if (!near) continue;
        for (const PointD& q : p.device) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
    }
    return {maxX - minX, maxY - minY};
}

TEST_F(PlanPageTest, AnEmptyRotationCellIsNoTurnNotTheNodeBeforesTurn) {
    g->setText(kNodesSheet, gColNodeType, 1, "BOX");
    g->setText(kNodesSheet, gColNodeType, 2, "BOX");
    g->setText(kNodesSheet, gColNodeRotation, 1, "90");
    g->setText(kNodesSheet, gColNodeRotation, 2, "");
    gShowOrder = {0, 3};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    const RecordedPage& page = printer->lastDocument()[0];
    const double tpp = 1440.0 / page.device.dpiX;
    const auto at = [&](double x, double y) {
        return std::pair{(x - gDrawOriginX) * gDrawScale / tpp, (gDrawOriginY - y) * gDrawScale / tpp};
    };
    const auto [x1, y1] = at(1010, 2010);
    const auto [x2, y2] = at(1030, 2010);
    const auto turned = ChamberExtent(page, x1, y1);
    const auto plain = ChamberExtent(page, x2, y2);
    ASSERT_GT(plain.first, 0);
    // The box is 1.2 wide and 0.9 long: unturned it is wider than long on
    // the page, turned a quarter the other way round.
    EXPECT_GT(plain.first, plain.second + 5);
    EXPECT_GT(turned.second, turned.first + 5);
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The figures of the plan on paper, drawn by the plan's own drawers on the
// printer's page: chambers, the pipe between them with its arrow, covers.
class PrintedFiguresTest : public PlanTest {
protected:
    RecordingPrinter* printer = nullptr;
    PlanLayerSwitches show;
    static constexpr Colour kChamber = 0x008000;

    void SetUp() override {
        PlanTest::SetUp();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
        ReplaceDefinitionCollections(
            {PlanManhole("R1150", 0, 1.15, 0.1, kChamber), PlanManhole("B1200", 1.2, 0.9, 0.15, kChamber),
             PlanManhole("R1200", 0, 1.2, 0.1, kChamber)},
            {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000)},
            {PlanCover("R640", "rectangle", 0.6, 0.4), PlanCover("T640", "triangle", 0.6, 0.4)}, {});
        gShowOrder = {0, 1, 3, 2};
        gPlotWindows[0] = PlotWindowRecord{990, 1990, 0, 200, 0};
        gBannerPosition = 4;
        gArrowSpacing = 10;
    }
    void TearDown() override {
        ResetPrinters();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        PlanTest::TearDown();
    }
    std::vector<Primitive> printed() {
        EXPECT_EQ(DrawPlanPage(nullptr, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
        return printer->lastDocument().at(0).primitives;
    }
    static std::vector<Primitive> linesIn(const std::vector<Primitive>& ps, Colour colour) {
        std::vector<Primitive> out;
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Line && p.userUnits && p.pen.colour == std::uint32_t(colour)) out.push_back(p);
        return out;
    }
};

TEST_F(PrintedFiguresTest, PipeRunsFromWallToWallWithItsArrowAtNineTenths) {
    // A 10 m pipe due east between round chambers of inside diameter 1.15,
    // wall 0.1: outer faces 0.675 from each centre. The line's points, 0.1
    // apart from the up centre, start at the first outside the up chamber
    // (0.7) and end at the first inside the down chamber (9.4).
    node(1, "UP", 1000, 2000, "R1150");
    node(2, "DOWN", 1010, 2000, "R1150");
    pipe(1, "DOWN", "UP");
    show.arrows = true;
    const auto lines = linesIn(printed(), 0xFF0000);
    ASSERT_EQ(lines.size(), 1u);  // a solid pipe is one stroke
    const Primitive& body = lines[0];
    const double a = std::min(body.world[0].x, body.world[1].x), b = std::max(body.world[0].x, body.world[1].x);
    EXPECT_NEAR(a - 1000, 0.7, 1e-9);
    EXPECT_NEAR(b - 1000, 9.4, 1e-9);
    EXPECT_NEAR(body.world[0].y, 2000, 1e-9);
    // Solid pipe of outer diameter 0.2: a pen 0.2 wide at the plot scale.
    const double pixelsPerUnit = printer->lastDocument()[0].device.dpiX / 0.0254 / 200;
    EXPECT_NEAR(body.pen.width, 0.2 * pixelsPerUnit, 1.0);
    // The arrow: its tip on point 79 of the 88 (nine tenths of them), 8.5
    // from the up centre, barbs 22.5 degrees either side of the way back,
    // white inside the solid line.
    bool arrow = false;
    for (const Primitive& p : printer->lastDocument()[0].primitives) {
        if (p.kind != Primitive::Polyline || !p.userUnits || p.world.size() != 3) continue;
        arrow = true;
        EXPECT_EQ(p.pen.colour, 0xFFFFFFu);
        EXPECT_NEAR(p.world[1].x, 1008.5, 1e-9);
        EXPECT_NEAR(p.world[1].y, 2000, 1e-9);
        for (int k : {0, 2}) {
            const double dx = p.world[k].x - p.world[1].x, dy = p.world[k].y - p.world[1].y;
            EXPECT_LT(dx, 0);
            EXPECT_NEAR(std::atan2(std::fabs(dy), -dx), std::numbers::pi / 8, 1e-9);
        }
        EXPECT_NEAR(p.world[0].y - 2000, 2000 - p.world[2].y, 1e-9);  // one barb either side
    }
    EXPECT_TRUE(arrow);
}

// A patterned pipe's dashes are plan lengths: DASH 0.3 m on and 0.3 m off,
// 0.6 mm of paper at 1:500 and 1.5 mm at 1:200, DOT 0.1 m on and off; the
// pen is two printer pixels at 600 dots an inch, whatever the scale.
TEST_F(PrintedFiguresTest, PatternedPipesDashInPlanLengthsAtThePlotScale) {
    struct Case { const char* feature; double scale, on, off; };
    const Case cases[] = {{"DASH", 500, 0.3, 0.3}, {"DASH", 200, 0.3, 0.3}, {"dot", 500, 0.1, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + " at 1:" + std::to_string(int(c.scale)));
        ReplaceDefinitionCollections({}, {PlanPipe("CLAY300", 0.3, 0.025, c.feature, 0x0000FF)}, {}, {});
        g->clearRange(kNodesSheet, CellRange::rows(1, 5));
        g->clearRange(kPipesSheet, CellRange::rows(1, 5));
        node(1, "MH1", 1000, 2006);
        node(2, "MH2", 1012, 2006);
        pipe(1, "MH2", "MH1", "CLAY300");
        gPlotWindows[0] = PlotWindowRecord{990, 1990, 0, c.scale, 0};
        const auto dashes = linesIn(printed(), 0x0000FF);
        ASSERT_GE(dashes.size(), 10u);
        const double dpi = printer->lastDocument()[0].device.dpiX;
        for (std::size_t k = 0; k + 1 < dashes.size(); ++k) {
            const Primitive& d = dashes[k];
            EXPECT_NEAR(std::fabs(d.world[1].x - d.world[0].x), c.on, 1e-9) << k;
            EXPECT_NEAR(std::fabs(dashes[k + 1].world[0].x - d.world[1].x), c.off, 1e-9) << k;
            // On paper: plan metres at 1:n, in pixels of the page.
            const double paperMm = c.on * 1000 / c.scale;
            EXPECT_NEAR(std::fabs(d.device[1].x - d.device[0].x), paperMm / 25.4 * dpi, 1.0) << k;
            EXPECT_EQ(d.pen.width, 2) << k;
            EXPECT_EQ(d.pen.style, 0) << k;  // the pattern is in the strokes, not the pen
        }
    }
}

// A rodding eye's outline is smaller than a step of the line: the last point
// of a pipe ending on one, its centre, is the only point inside it, and the
// line reaches it. RE100: inside diameter 0.1, wall 0.01, outer face 0.06
// from the centre. A 10 m pipe due east from the rodding eye UP (1000, 2000)
// to DOWN (1010, 2000) has points every 0.1 from 0.0 to 10.0; 0.0 lies inside
// the up end and goes, so 100 are left, from 0.1 to the down centre.
TEST_F(PrintedFiguresTest, ALineReachesTheCentreOfAChamberSmallerThanItsStep) {
    ReplaceDefinitionCollections({PlanManhole("RE100", 0, 0.1, 0.01, kChamber)}, {}, {}, {});
    PipeDrawing d;
    d.x2 = 1000, d.y2 = 2000;  // up
    d.x1 = 1010, d.y1 = 2000;  // down
    d.pipeType = "default";
    d.upChamberType = d.downChamberType = "RE100";
    const std::vector<PointD> pts = PrintedPipePoints(d);
    ASSERT_EQ(pts.size(), 100u);
    EXPECT_NEAR(pts.front().x, 1000.1, 1e-9);
    EXPECT_NEAR(pts.back().x, 1010, 1e-9);
    EXPECT_NEAR(pts.back().y, 2000, 1e-9);
    // On a page turned by one radian about (990, 1990) the first point,
    // (10.1, 10) from the centre, turns clockwise to
    // (10.1 cos 1 + 10 sin 1, 10 cos 1 - 10.1 sin 1) = (13.871763, -3.095834).
    d.viewAngle = 1;
    d.viewCentreX = 990;
    d.viewCentreY = 1990;
    const std::vector<PointD> turned = PrintedPipePoints(d);
    ASSERT_EQ(turned.size(), 100u);
    EXPECT_NEAR(turned.front().x, 1003.871763, 1e-6);
    EXPECT_NEAR(turned.front().y, 1986.904166, 1e-6);
}

// The page's pen is as it was after a pipe: width, style and mode.
TEST_F(PrintedFiguresTest, APipeLeavesThePagesPenAsItWas) {
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    RecordingCanvas page(dev);
    page.Scale(990, 2010, 1020, 1990);
    page.setDrawWidth(1);
    page.setDrawStyle(2);
    page.setDrawMode(vbNotXorPen);
    PipeDrawing d;
    d.x2 = 1000, d.y2 = 2000;
    d.x1 = 1010, d.y1 = 2000;
    d.pipeType = "PVC150";
    d.upChamberType = d.downChamberType = "R1150";
    d.drawArrows = true;
    DrawPrintedPipe(page, d, 990, 1990, 1020, 2010);
    EXPECT_FALSE(page.primitives().empty());
    // The line and its arrow are drawn with the copy pen, whatever the
    // page's mode was.
    for (const Primitive& p : page.primitives()) EXPECT_EQ(p.drawMode, vbCopyPen);
    EXPECT_EQ(page.DrawWidth(), 1);
    EXPECT_EQ(page.DrawStyle(), 2);
    EXPECT_EQ(page.DrawMode(), vbNotXorPen);
}

// A solid pipe as wide as one printer pixel gets a pen of one pixel; only
// below one pixel is its width read as millimetres. At 8 pixels a plan unit
// (4000 pixels across 500 units) a duct of 0.125 with no wall is one pixel.
TEST_F(PrintedFiguresTest, APipeOfOnePixelHasAPenOfOnePixel) {
    ReplaceDefinitionCollections({}, {PlanPipe("DUCT125", 0.125, 0, "SOLID", 0x00FF00)}, {}, {});
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    RecordingCanvas page(dev);
    page.Scale(990, 2010, 1490, 1510);
    PipeDrawing d;
    d.x2 = 1000, d.y2 = 2000;
    d.x1 = 1010, d.y1 = 2000;
    d.pipeType = "DUCT125";
    DrawPrintedPipe(page, d, 990, 1510, 1490, 2010);
    ASSERT_FALSE(page.primitives().empty());
    for (const Primitive& p : page.primitives()) EXPECT_EQ(p.pen.width, 1);
}

// The line patterns by segment: DASH-DOT a first dash of four steps, then
// gap, dot, gap, three-step dash; DASH-DOT-DOT two dots.
TEST(PrintedPipeStyles, SegmentsDrawnByStyle) {
    const auto drawn = [](int style) {
        std::vector<int> out;
        for (int i = 1; i <= 20; ++i)
            if (PrintedSegmentDrawn(style, i)) out.push_back(i);
        return out;
    };
    EXPECT_EQ(drawn(3), (std::vector<int>{1, 2, 3, 4, 6, 8, 9, 10, 12, 14, 15, 16, 18, 20}));
    EXPECT_EQ(drawn(4), (std::vector<int>{1, 2, 3, 4, 6, 8, 10, 11, 12, 14, 16, 18, 19, 20}));
    EXPECT_EQ(drawn(1), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}));
    EXPECT_EQ(drawn(0).size(), 20u);
    EXPECT_EQ(PrintedPipeStyle("dash"), 1);
    EXPECT_EQ(PrintedPipeStyle("DASHED"), 0);
    EXPECT_DOUBLE_EQ(PrintedPipeStep(1), 0.3);
    EXPECT_DOUBLE_EQ(PrintedPipeStep(3), 0.1);
}

TEST_F(PrintedFiguresTest, RectangularChamberRunsAlongTheMiddleOfItsWall) {
    // Inside 1.2 x 0.9, wall 0.15: the outline 1.35 across and 1.05 along,
    // turned a quarter it stands 1.35 along y.
    struct Case {
        const char* rotation;
        double across, along;
    };
    for (const Case c : {Case{"", 1.35, 1.05}, Case{"090'00'00.0", 1.05, 1.35}}) {
        g->clearRange(kNodesSheet, CellRange::rows(1, 5));
        node(1, "BX", 1005, 2005, "B1200");
        g->setText(kNodesSheet, gColNodeRotation, 1, c.rotation);
        const auto lines = linesIn(printed(), kChamber);
        ASSERT_EQ(lines.size(), 4u) << c.rotation;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const Primitive& p : lines)
            for (const PointD& q : p.world) {
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
        EXPECT_NEAR(maxX - minX, c.across, 1e-9) << c.rotation;
        EXPECT_NEAR(maxY - minY, c.along, 1e-9) << c.rotation;
        EXPECT_NEAR((minX + maxX) / 2, 1005, 1e-9);
        const double pixelsPerUnit = printer->lastDocument()[0].device.dpiX / 0.0254 / 200;
        EXPECT_NEAR(lines[0].pen.width, 0.15 * pixelsPerUnit, 1.0);
    }
}

TEST_F(PrintedFiguresTest, RectangularCoverSitsAgainstTheChamberWall) {
    // Chamber inside 1.2; cover 0.6 long and 0.4 wide on bearing 0: corners
    // at (-0.3, 0.5196) and (0.3, 0.5196) on the chamber circle, and
    // (-0.3, 0.1196), (0.3, 0.1196) inside. On the Cover Angle 90 degrees
    // (east) every corner turns a quarter clockwise about the centre, (x, y)
    // to (y, -x); on 180 it stands against the south wall.
    struct Case {
        const char* coverAngle;
        std::array<PointD, 4> corners;
    };
    const Case cases[] = {
        {"", {{{-0.3, 0.5196}, {0.3, 0.5196}, {-0.3, 0.1196}, {0.3, 0.1196}}}},
        {"090'00'00.0", {{{0.5196, 0.3}, {0.5196, -0.3}, {0.1196, 0.3}, {0.1196, -0.3}}}},
        {"180'00'00.0", {{{0.3, -0.5196}, {-0.3, -0.5196}, {0.3, -0.1196}, {-0.3, -0.1196}}}},
    };
    node(1, "MH7", 1005, 2005, "R1200");
    g->setText(kNodesSheet, gColNodeCoverType, 1, "R640");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverAngle);
        g->setText(kNodesSheet, gColNodeCoverAngle, 1, c.coverAngle);
        std::vector<PointD> corners;
        for (const Primitive& p : printed())
            if (p.kind == Primitive::Line && p.userUnits && p.pen.colour != std::uint32_t(kChamber))
                for (const PointD& q : p.world) corners.push_back({q.x - 1005, q.y - 2005});
        for (const PointD& e : c.corners) {
            bool found = false;
            for (const PointD& q : corners)
                found = found || (std::fabs(q.x - e.x) < 1e-4 && std::fabs(q.y - e.y) < 1e-4);
            EXPECT_TRUE(found) << e.x << ", " << e.y;
        }
    }
}

TEST_F(PrintedFiguresTest, CoversOnPaperStayInsideTheirChambers) {
    // R1200: round, inside 1.2. B0612: 0.6 wide (east-west), 1.2 long.
    // A cover without a width is round on paper, whatever its shape text:
    // - "rectangle" 0.6 long, no width, in R1200 on bearing 0: the circle
    //   of radius 0.3 touches the wall, centre 1.2/2 - 0.6/2 = 0.3 north;
    // - "triangle" 0.5 long, no width, in B0612 on bearing 0: side 1 (the
    //   north wall, y 0.6) is met in its middle, the circle of radius 0.25
    //   stands 0.25 in from it, centre 0.35 north.
    // A cover 0.5 long and 0.7 wide in B0612 on bearing 20 degrees meets
    // side 1 at x = 0.6 tan 20 = 0.218, 0.518 from corner 1 (-0.3, 0.6):
    // with half its length, 0.25, it would run 0.168 past corner 2. It fits
    // (0.5 along the 0.6 wall, 0.7 across the 1.2 length), so it is slid to
    // start at corner 1: corners (0.2, 0.6), (0.2, -0.1), (-0.3, -0.1),
    // (-0.3, 0.6).
    ReplaceDefinitionCollections(
        {PlanManhole("R1200", 0, 1.2, 0.1, kChamber), PlanManhole("B0612", 0.6, 1.2, 0.1, kChamber)}, {},
        {PlanCover("RND600", "rectangle", 0.6, 0), PlanCover("TRI500", "triangle", 0.5, 0),
         PlanCover("R0507", "rectangle", 0.5, 0.7)},
        {});
    struct Case {
        const char* type;
        const char* coverType;
        const char* coverAngle;
        double radius;  // of a round cover; 0: the corners below
        PointD centre;
        std::array<PointD, 4> corners;
    };
    const Case cases[] = {
        {"R1200", "RND600", "", 0.3, {0, 0.3}, {}},
        {"B0612", "TRI500", "", 0.25, {0, 0.35}, {}},
        {"B0612", "R0507", "020'00'00.0", 0, {}, {{{0.2, 0.6}, {0.2, -0.1}, {-0.3, -0.1}, {-0.3, 0.6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverType);
        g->clearRange(kNodesSheet, CellRange::rows(1, 5));
        node(1, "MH7", 1005, 2005, c.type);
        g->setText(kNodesSheet, gColNodeCoverType, 1, c.coverType);
        g->setText(kNodesSheet, gColNodeCoverAngle, 1, c.coverAngle);
        std::vector<PointD> ends;
        std::vector<const Primitive*> circles;
        const std::vector<Primitive> ps = printed();
        for (const Primitive& p : ps) {
            if (!p.userUnits || p.pen.colour == std::uint32_t(kChamber)) continue;
            if (p.kind == Primitive::Ellipse) circles.push_back(&p);
            if (p.kind == Primitive::Line)
                for (const PointD& q : p.world) ends.push_back({q.x - 1005, q.y - 2005});
        }
        if (c.radius > 0) {
            ASSERT_EQ(circles.size(), 1u);
            EXPECT_NEAR(circles[0]->world[0].x - 1005, c.centre.x, 1e-6);
            EXPECT_NEAR(circles[0]->world[0].y - 2005, c.centre.y, 1e-6);
            EXPECT_NEAR(circles[0]->world[1].x, c.radius, 1e-9);
            EXPECT_TRUE(ends.empty());
            continue;
        }
        EXPECT_TRUE(circles.empty());
        for (const PointD& e : c.corners) {
            bool found = false;
            for (const PointD& q : ends) found = found || (std::fabs(q.x - e.x) < 1e-4 && std::fabs(q.y - e.y) < 1e-4);
            EXPECT_TRUE(found) << e.x << ", " << e.y;
        }
    }
}

TEST_F(PrintedFiguresTest, NodeSymbolsOnPaperKeepThePrintersOwnPensAndShapes) {
    // At 1:200, 600 dots an inch: 118.11 printer pixels to a plan unit.
    // A chamber without a definition is a dark red circle of radius 0.1
    // (never a dot): pen 1 pixel for "default", 0.1 units (12 pixels) for a
    // type the library lacks. Covers are black, 1 pixel; a Cover Type the
    // library lacks has no size and leaves no mark; an empty one is a circle
    // of the default diameter 0.6.
    struct Ellipses {
        int chamberPen = -1, coverPen = -1;
        double chamberRadius = -1, coverRadius = -1;
        std::uint32_t chamberColour = 1, coverColour = 1;
        int count = 0;
    };
    struct Case {
        const char* type;
        const char* coverType;
        double chamberRadius;
        int chamberPen;
        std::uint32_t chamberColour;
        double coverRadius;  // -1: no cover
    };
    const Case cases[] = {
        {"NOPE", "", 0.1, 12, 0x80, -1},
        {"default", "", 0.1, 1, 0x80, -1},
        {"R1200", "XYZ", 0.65, 12, std::uint32_t(kChamber), -1},
        {"R1200", "", 0.65, 12, std::uint32_t(kChamber), 0.3},
    };
    for (const Case& c : cases) {
        g->clearRange(kNodesSheet, CellRange::rows(1, 5));
        node(1, "MH7", 1005, 2005, c.type);
        g->setText(kNodesSheet, gColNodeCoverType, 1, c.coverType);
        Ellipses e;
        for (const Primitive& p : printed()) {
            if (!p.userUnits) continue;
            ASSERT_NE(p.kind, Primitive::Pixel) << c.type;
            if (p.kind != Primitive::Ellipse) continue;
            ++e.count;
            if (e.count == 1) {
                e.chamberRadius = p.world[1].x, e.chamberPen = p.pen.width, e.chamberColour = p.pen.colour;
            } else {
                e.coverRadius = p.world[1].x, e.coverPen = p.pen.width, e.coverColour = p.pen.colour;
            }
        }
        EXPECT_EQ(e.count, c.coverRadius < 0 ? 1 : 2) << c.type << " " << c.coverType;
        EXPECT_NEAR(e.chamberRadius, c.chamberRadius, 1e-9) << c.type;
        EXPECT_EQ(e.chamberPen, c.chamberPen) << c.type;
        EXPECT_EQ(e.chamberColour, c.chamberColour) << c.type;
        if (c.coverRadius > 0) {
            EXPECT_NEAR(e.coverRadius, c.coverRadius, 1e-9);
            EXPECT_EQ(e.coverPen, 1);
            EXPECT_EQ(e.coverColour, 0u);
        }
    }
}

TEST_F(PrintedFiguresTest, PreviewAndPaperDrawTheSameFigures) {
    // The preview's pictures and the printer's page get the same pipe, chamber
    // and cover lines in plan units: only the pens' pixels differ (and the
    // flow arrows, which are sized in pixels, are left out here).
    node(1, "UP", 1000, 2000, "R1150");
    node(2, "DOWN", 1010, 2000, "B1200");
    g->setText(kNodesSheet, gColNodeCoverType, 1, "R640");
    pipe(1, "DOWN", "UP");
    const auto paper = printed();
    PreviewPictures preview;
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, 0, ""), PlanPageResult::Printed);
    // Both draw over what lies below them, never inverting it.
    auto figures = [](const std::vector<Primitive>& ps) {
        std::vector<std::vector<PointD>> out;
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Line && p.userUnits) {
                out.push_back(p.world);
                EXPECT_EQ(p.drawMode, vbCopyPen);
            }
        return out;
    };
    const auto onPaper = figures(paper), onScreen = figures(preview.picture.primitives());
    EXPECT_GE(onPaper.size(), 9u);  // the pipe, the box's four sides, the cover's four
    ASSERT_EQ(onPaper.size(), onScreen.size());
    for (std::size_t i = 0; i < onPaper.size(); ++i) {
        ASSERT_EQ(onPaper[i].size(), onScreen[i].size());
        for (std::size_t k = 0; k < onPaper[i].size(); ++k) {
            EXPECT_NEAR(onPaper[i][k].x, onScreen[i][k].x, 1e-9);
            EXPECT_NEAR(onPaper[i][k].y, onScreen[i][k].y, 1e-9);
        }
    }
}

TEST_F(PrintedFiguresTest, TrenchEdgesStayDottedOnThePlan) {
    // The canvas, like the printer's driver, draws any pen wider than one
    // pixel solid; so the plan's own edge drawer keeps a one-pixel dotted pen
    // whatever the device (paper has its own drawer, dotted by whole steps).
    const double x[4] = {1000, 1010, 1000, 1010}, y[4] = {2000.3, 2000.3, 1999.7, 1999.7};
    struct Case {
        double dpi;
        bool printer;
    };
    for (const Case c : {Case{96, false}, Case{600, true}, Case{300, true}}) {
        DeviceInfo dev{2000, 2000, c.dpi, c.dpi};
        dev.printer = c.printer;
        RecordingCanvas page(dev);
        page.Scale(990, 2010, 1020, 1990);
        page.setDrawWidth(3);
        DrawTrenchEdges(page, x, y, 0, 0);
        ASSERT_EQ(page.primitives().size(), 2u);
        for (const Primitive& p : page.primitives()) {
            EXPECT_EQ(p.pen.width, 1) << c.dpi;
            EXPECT_EQ(p.pen.style, 2) << c.dpi;
        }
        EXPECT_EQ(page.DrawWidth(), 3);  // put back
    }
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The pen of printed trench edges: 1440 / dpi twips a pixel, halves to even.
int PenPixelsOf(double dpi) { return int(std::max(1.0, std::nearbyint(1440 / dpi))); }

// On paper a trench edge is dotted by whole steps of 0.1 along it, 0.1 on
// and 0.1 off from its first end, with a solid pen as many printer pixels
// wide as the printer has twips to a pixel; segments wholly beyond the box
// are left out.
TEST(PrintedTrenchEdges, DotsOfATenthWithAPenOfTheDevicesTwipsPerPixel) {
    struct Case {
        double dpi;
        bool printer;
        int pen;                      // 1440 / dpi twips a pixel, rounded
        double left, bottom, right, top;  // the print box
        int upper, lower;             // dots of the edge at 2000.3 and of the one at 1999.7
        double firstX;                // where the first dot of each edge starts
    } cases[] = {
        {600, true, 2, 990, 1990, 1020, 2010, 50, 50, 1000},     // 2.4 twips a pixel
        {300, true, 5, 990, 1990, 1020, 2010, 50, 50, 1000},     // 4.8
        {1200, true, 1, 990, 1990, 1020, 2010, 50, 50, 1000},    // 1.2
        {96, false, 1, 990, 1990, 1020, 2010, 50, 50, 1000},     // a picture: one pixel
        {600, true, 2, 990, 1990, 1004.95, 2010, 25, 25, 1000},  // steps from 1004.9 on lie beyond the right
        {600, true, 2, 1005.05, 1990, 1020, 2010, 25, 25, 1005}, // the step from 1005.0 reaches into the box
        {600, true, 2, 990, 2000, 1020, 2010, 50, 0, 1000},      // the lower edge lies below the box
        {600, true, 2, 990, 1990, 1020, 2000, 0, 50, 1000},      // the upper edge lies above it
        {600, true, 2, 980, 1990, 989, 2010, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, box " + std::to_string(c.left) + " " + std::to_string(c.bottom) +
                     " " + std::to_string(c.right) + " " + std::to_string(c.top));
        DeviceInfo dev{4000, 4000, c.dpi, c.dpi};
        dev.printer = c.printer;
        RecordingCanvas page(dev);
        page.Scale(990, 2010, 1020, 1990);
        page.setDrawWidth(3);
        page.setDrawStyle(1);
        TrenchShape t;
        t.x = {1000, 1010, 1000, 1010};
        t.y = {2000.3, 2000.3, 1999.7, 1999.7};
        DrawPrintedTrenchEdges(page, t, c.left, c.bottom, c.right, c.top);
        int upper = 0, lower = 0;
        for (const Primitive& p : page.primitives()) {
            ASSERT_EQ(p.kind, Primitive::Line);
            EXPECT_EQ(p.pen.width, c.pen);
            EXPECT_EQ(p.pen.style, 0);
            EXPECT_EQ(p.pen.colour, 0xFF00FFu);
            int& n = p.world[0].y > 2000 ? upper : lower;
            // Dot j of an edge runs from firstX + 0.2 j to 0.1 further.
            EXPECT_NEAR(std::min(p.world[0].x, p.world[1].x), c.firstX + 0.2 * n, 1e-9) << n;
            EXPECT_NEAR(std::fabs(p.world[1].x - p.world[0].x), 0.1, 1e-9) << n;
            ++n;
        }
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(page.DrawWidth(), 3);  // put back
        EXPECT_EQ(page.DrawStyle(), 1);
    }
}

// Each edge is dotted from its own first end, whatever its direction: edges
// 5 long rising 4 in 5 give 25 dots of 0.06 across and 0.08 up.
TEST(PrintedTrenchEdges, EachEdgeStartsAtItsFirstEnd) {
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    RecordingCanvas page(dev);
    page.Scale(990, 2010, 1020, 1990);
    TrenchShape t;
    t.x = {1000, 1003, 1001, 1004};
    t.y = {2000, 2004, 1999, 2003};
    DrawPrintedTrenchEdges(page, t, 990, 1990, 1020, 2010);
    ASSERT_EQ(page.primitives().size(), 50u);
    const Primitive& first = page.primitives()[0];
    const Primitive& second = page.primitives()[25];
    EXPECT_NEAR(first.world[0].x, 1000, 1e-9);
    EXPECT_NEAR(first.world[0].y, 2000, 1e-9);
    EXPECT_NEAR(second.world[0].x, 1001, 1e-9);
    EXPECT_NEAR(second.world[0].y, 1999, 1e-9);
    EXPECT_NEAR(second.world[1].x, 1001.06, 1e-9);
    EXPECT_NEAR(second.world[1].y, 1999.08, 1e-9);
    EXPECT_NEAR(page.primitives().back().world[1].x, 1003.94, 1e-9);
    EXPECT_NEAR(page.primitives().back().world[1].y, 2002.92, 1e-9);
    // A dot across the box's edge is drawn (the page clips it); dots wholly
    // beyond are not. Top 2001.97: the first edge's dot 13 (2001.92 to
    // 2002.00) crosses it, the second edge stops at dot 19 (to 2001.96).
    // Right 1001.47: the first edge's dot 13 (1001.44 to 1001.50) crosses
    // it, the second edge keeps 4 dots (to 1001.42).
    struct Box {
        double right, top;
        std::size_t dots;
    };
    for (const Box b : {Box{1020, 2001.97, 32}, Box{1001.47, 2010, 17}}) {
        page.clearRecord();
        DrawPrintedTrenchEdges(page, t, 990, 1990, b.right, b.top);
        EXPECT_EQ(page.primitives().size(), b.dots) << b.right << " " << b.top;
    }
}

// The straight edges of a short trench, 1.5 long (ends closer than the
// diameter of a unit circle), stay straight: eight dots of 0.1 each along
// y = 2000.3 and y = 1999.7, the dot j from 1000 + 0.2 j.
TEST(PrintedTrenchEdges, ShortEdgesRunStraight) {
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    RecordingCanvas page(dev);
    page.Scale(990, 2010, 1020, 1990);
    TrenchShape t;
    t.x = {1000, 1001.5, 1000, 1001.5};
    t.y = {2000.3, 2000.3, 1999.7, 1999.7};
    DrawPrintedTrenchEdges(page, t, 990, 1990, 1020, 2010);
    ASSERT_EQ(page.primitives().size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        const Primitive& p = page.primitives()[k];
        const double y = k < 8 ? 2000.3 : 1999.7;
        const double from = 1000 + 0.2 * double(k % 8);
        ASSERT_EQ(p.world.size(), 2u);
        EXPECT_NEAR(p.world[0].x, from, 1e-9) << k;
        EXPECT_NEAR(p.world[1].x, from + 0.1, 1e-9) << k;
        EXPECT_NEAR(p.world[0].y, y, 1e-9) << k;
        EXPECT_NEAR(p.world[1].y, y, 1e-9) << k;
    }
}

// A curved trench's edges follow their arcs, radius 10 +/- 0.5 about the
// centre, a quarter turn anticlockwise from north to west: 165 and 150
// steps of 0.1 (16.49 and 14.92 long), every other one drawn.
TEST(PrintedTrenchEdges, ArcsAreDottedAlongTheirLength) {
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    RecordingCanvas page(dev);
    page.Scale(980, 2020, 1010, 1990);
    page.setDrawWidth(1);
    TrenchShape t;
    t.x = {1000, 0, std::numbers::pi / 2, std::numbers::pi};
    t.y = {2000, 0, 0, 0};
    t.arcRadius = 10;
    t.halfWidth = 0.5;
    DrawPrintedTrenchEdges(page, t, 980, 1990, 1010, 2020);
    std::vector<int> dots(2, 0);
    double lastX = 0;
    for (const Primitive& p : page.primitives()) {
        ASSERT_EQ(p.kind, Primitive::Polyline);
        ASSERT_EQ(p.world.size(), 2u);
        const double r = std::hypot(p.world[0].x - 1000, p.world[0].y - 2000);
        const int edge = std::fabs(r - 10.5) < 1e-9 ? 0 : 1;
        EXPECT_NEAR(r, edge == 0 ? 10.5 : 9.5, 1e-9);
        EXPECT_NEAR(std::hypot(p.world[1].x - 1000, p.world[1].y - 2000), r, 1e-9);
        // The north-west quarter.
        EXPECT_LE(p.world[1].x, 1000 + 1e-9);
        EXPECT_GE(p.world[1].y, 2000 - 1e-9);
        EXPECT_EQ(p.pen.width, 2);
        ++dots[std::size_t(edge)];
        if (edge == 0) lastX = p.world[1].x;
    }
    EXPECT_EQ(dots[0], 83);
    EXPECT_EQ(dots[1], 75);
    // The outer edge's first dot starts due north, its last ends due west.
    EXPECT_NEAR(page.primitives().front().world[0].x, 1000, 1e-9);
    EXPECT_NEAR(page.primitives().front().world[0].y, 2010.5, 1e-9);
    EXPECT_NEAR(lastX, 989.5, 1e-9);
    EXPECT_EQ(page.DrawWidth(), 1);  // put back
}

// The page prints its trenches with the paper's drawer.
TEST_F(PlanPageTest, TrenchesPrintDottedByStepsOnThePage) {
    show = PlanLayerSwitches{};
    show.trenches = true;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    int dots = 0;
    for (const Primitive& p : printer->lastDocument().at(0).primitives) {
        if (p.pen.colour != 0xFF00FFu || !p.userUnits) continue;
        EXPECT_EQ(p.pen.width, PenPixelsOf(printer->lastDocument()[0].device.dpiX));
        EXPECT_EQ(p.pen.style, 0);
        // Whole steps of 0.1; an edge's last step may be shorter.
        const double length = std::hypot(p.world[1].x - p.world[0].x, p.world[1].y - p.world[0].y);
        EXPECT_LE(length, 0.1 + 1e-6);
        if (std::fabs(length - 0.1) < 1e-6) ++dots;
    }
    EXPECT_GT(dots, 100);
    // The preview shows them as the plan does: two dotted lines a trench.
    PreviewPictures preview;
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    int lines = 0;
    for (const Primitive& p : preview.picture.primitives()) {
        if (p.pen.colour != 0xFF00FFu) continue;
        ++lines;
        EXPECT_EQ(p.pen.style, 2);
        EXPECT_EQ(p.pen.width, 1);
    }
    EXPECT_EQ(lines, 4);
}

// A curved pipe's trench on paper: each edge leaves the chambers where its
// own circle meets their outer walls. MH1 (1010, 2010) up, MH2 (1030, 2010)
// down, radius 20: the centre lies 17.3205 south of the chord's middle, at
// (1020, 1992.6795), the ends on bearings -30 and +30 degrees from it. The
// trench is 0.6 wide (half 0.3): edges of radius 19.7 and 20.3. The round
// chambers' outer walls have radius 0.6 + 0.1 = 0.7, so an edge of radius e
// starts asin(0.7 / e) round from the up end's bearing and stops as far
// short of the down end's.
// A radius of -20 bends the other way: the centre 17.3205 north of the
// chord, the ends on bearings 210 and 150 degrees, the arc running from the
// up end anticlockwise.
TEST_F(PlanPageTest, CurvedTrenchEdgesEachLeaveTheChambersAtTheirOwnRadius) {
    const double pi = std::numbers::pi;
    const double radii[2] = {19.7, 20.3};
    struct Case {
        const char* radius;
        double cy, upBearing, downBearing, turn;
    };
    const Case cases[] = {
        {"20", 2010 - std::sqrt(300.0), 11 * pi / 6, pi / 6, +1},
        {"-20", 2010 + std::sqrt(300.0), 7 * pi / 6, 5 * pi / 6, -1},
    };
    g->clearRange(kPipesSheet, CellRange::rows(1, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        pipe(1, "MH2", "MH1", "PVC150", c.radius);
        // Bearings from the centre, 0 to 2 pi.
        const auto bearing = [&](const PointD& q) {
            const double b = std::atan2(q.x - 1020, q.y - c.cy);
            return b < 0 ? b + 2 * pi : b;
        };
        std::array<std::vector<PointD>, 2> edges;
        ASSERT_TRUE(PrintedCurvedTrenchEdges(*g, 1, 0.3, 0, 1000, 2000, edges));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(radii[k]);
            const double trim = std::asin(0.7 / radii[k]);
            const std::vector<PointD>& e = edges[std::size_t(k)];
            ASSERT_GE(e.size(), 2u);
            EXPECT_NEAR(bearing(e.front()), c.upBearing + c.turn * trim, 1e-9);
            EXPECT_NEAR(bearing(e.back()), c.downBearing - c.turn * trim, 1e-9);
            for (const PointD& q : e) EXPECT_NEAR(std::hypot(q.x - 1020, q.y - c.cy), radii[k], 1e-9);
        }
    }

    // Both ends moved 0.5 square off the chord by their Hz Offsets: the
    // whole arc moves with them, its centre 0.5 north or south of before.
    pipe(1, "MH2", "MH1", "PVC150", "20");
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "0.5");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "0.5");
    {
        std::array<std::vector<PointD>, 2> edges;
        ASSERT_TRUE(PrintedCurvedTrenchEdges(*g, 1, 0.3, 0, 1000, 2000, edges));
        const auto onCircles = [&](double centreY) {
            for (int k = 0; k < 2; ++k)
                for (const PointD& q : edges[std::size_t(k)])
                    if (std::fabs(std::hypot(q.x - 1020, q.y - centreY) - radii[k]) > 1e-9) return false;
            return true;
        };
        EXPECT_TRUE(onCircles(cases[0].cy + 0.5) || onCircles(cases[0].cy - 0.5));
    }
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "");
    const double cx = 1020, cy = cases[0].cy;
    const auto bearing = [&](const PointD& q) { return std::atan2(q.x - cx, q.y - cy); };
    show = PlanLayerSwitches{};
    show.trenches = true;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    // The first dot of each edge starts at its up end.
    double first[2] = {10, 10};
    for (const Primitive& p : printer->lastDocument().at(0).primitives) {
        if (p.pen.colour != 0xFF00FFu || !p.userUnits) continue;
        const double r = std::hypot(p.world[0].x - cx, p.world[0].y - cy);
        const int k = std::fabs(r - radii[0]) < 1e-6 ? 0 : 1;
        EXPECT_NEAR(r, radii[k], 1e-6);
        for (const PointD& q : p.world) first[k] = std::min(first[k], bearing(q));
    }
    EXPECT_NEAR(first[0], -pi / 6 + std::asin(0.7 / 19.7), 1e-9);
    EXPECT_NEAR(first[1], -pi / 6 + std::asin(0.7 / 20.3), 1e-9);
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The plan rectangle a turned plot box covers: its corners turned back
// anticlockwise about the origin corner. The box 40 x 30 from (1000, 2000):
// a quarter turn takes (40, 0) to (0, 40) and (0, 30) to (-30, 0); an eighth
// takes (40, 0) to (28.284, 28.284), (40, 30) to (7.071, 49.497) and (0, 30)
// to (-21.213, 21.213), so only the origin corner is lowest.
TEST(PlotBoxWorldBounds, TurnedBoxesCoverEachOfTheirCorners) {
    struct Case {
        double rotation, minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {0, 1000, 2000, 1040, 2030},
        {std::numbers::pi / 2, 970, 2000, 1000, 2040},
        {std::numbers::pi / 4, 978.787, 2000, 1028.284, 2049.497},
        {-std::numbers::pi / 2, 1000, 1960, 1030, 2000},
        // One radian (sin 0.841471, cos 0.540302): (40, 0) to (21.612,
        // 33.659), (0, 30) to (-25.244, 16.209), (40, 30) to (-3.632, 49.868).
        {1, 974.756, 2000, 1021.612, 2049.868},
    };
    for (const Case& c : cases) {
        PlanPageWindow w;
        w.x1 = 1000, w.y1 = 2000, w.x2 = 1040, w.y2 = 2030;
        w.rotation = c.rotation;
        double minX, minY, maxX, maxY;
        PlotBoxWorldBounds(w, minX, minY, maxX, maxY);
        EXPECT_NEAR(minX, c.minX, 1e-3) << c.rotation;
        EXPECT_NEAR(minY, c.minY, 1e-3) << c.rotation;
        EXPECT_NEAR(maxX, c.maxX, 1e-3) << c.rotation;
        EXPECT_NEAR(maxY, c.maxY, 1e-3) << c.rotation;
    }
}

// The page is clipped to the plot box, in the page's pixels. A4 on the PDF
// printer at 600 dpi is 4960 x 7015 pixels; a left strip takes 100 mm
// (2362.2 pixels) off the left, a right strip as much off the right (to
// 2597.8), a top strip 30 mm (708.66) off the top, a bottom strip as much
// off the bottom (to 6306.34); the region stands on whole pixels. The strip is left only while the print
// options draw a banner: any value but 0 (the "Options" setting may hold 1
// as well as -1).
TEST_F(PlanPageTest, ThePlotBoxClipsThePage) {
    struct Case {
        int position;
        std::int16_t drawBanner;
        double left, top, right, bottom;
    };
    for (const Case c : {Case{2, -1, 2362.2, 0, 4960, 7015}, Case{1, -1, 0, 708.66, 4960, 7015},
                         Case{1, 1, 0, 708.66, 4960, 7015}, Case{1, 0, 0, 0, 4960, 7015},
                         Case{2, 0, 0, 0, 4960, 7015}, Case{4, -1, 0, 0, 4960, 7015},
                         Case{3, -1, 0, 0, 2597.8, 7015}, Case{0, -1, 0, 0, 4960, 6306.34}}) {
        gBannerPosition = c.position;
        gPlotOption2 = c.drawBanner;
        int strips = 0;
        gPrintSimpleBanner = [&](Canvas&, const PlanPageSetting&) { ++strips; };
        ASSERT_EQ(print(), PlanPageResult::Printed);
        // The strip's own drawing runs for a strip the box leaves, and only then.
        EXPECT_EQ(strips, c.position <= 3 && c.drawBanner != 0 ? 1 : 0);
        std::vector<Region> clips;
        for (const Primitive& p : printer->lastDocument()[0].primitives)
            if (p.kind == Primitive::SetClip) clips.push_back(p.region);
        SCOPED_TRACE(std::to_string(c.position) + " " + std::to_string(c.drawBanner));
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0].kind, Region::Rectangle);
        ASSERT_EQ(clips[0].points.size(), 2u);
        EXPECT_NEAR(clips[0].points[0].x, c.left, 0.5);
        EXPECT_NEAR(clips[0].points[0].y, c.top, 0.5);
        EXPECT_NEAR(clips[0].points[1].x, c.right, 0.5);
        EXPECT_NEAR(clips[0].points[1].y, c.bottom, 0.5);
    }
}

// A pipe that crosses any edge of the box prints, though most of it and
// one of its nodes lie outside. At 1:500 the box from (1000, 2000) is the
// A4 page, 104.99 by 148.48 m; each pipe reaches 5 m inside.
TEST_F(PlanPageTest, PipesCrossingEachEdgeOfTheBoxPrint) {
    g->clearRange(kNodesSheet, CellRange::rows(1, 5));
    g->clearRange(kPipesSheet, CellRange::rows(1, 5));
    struct Case {
        const char* edge;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"left", 970, 2050, 1005, 2050},
        {"right", 1100, 2060, 1130, 2060},
        {"bottom", 1050, 1970, 1050, 2005},
        {"top", 1060, 2143.48, 1060, 2170},
    };
    std::int32_t row = 1;
    for (const Case& c : cases) {
        node(2 * row - 1, std::string("U") + c.edge, c.x1, c.y1);
        node(2 * row, std::string("D") + c.edge, c.x2, c.y2);
        pipe(row, std::string("D") + c.edge, std::string("U") + c.edge);
        ++row;
    }
    gShowOrder = {0, 2};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    for (const Case& c : cases) {
        bool printed = false;
        for (const Primitive& p : printer->lastDocument()[0].primitives) {
            if (p.kind != Primitive::Line || !p.userUnits || p.pen.colour != 0xFF0000u) continue;
            bool onIt = true;
            for (const PointD& q : p.world)
                onIt = onIt && (c.y1 == c.y2 ? std::fabs(q.y - c.y1) < 1e-6 && q.x > c.x1 && q.x < c.x2
                                             : std::fabs(q.x - c.x1) < 1e-6 && q.y > c.y1 && q.y < c.y2);
            printed = printed || onIt;
        }
        EXPECT_TRUE(printed) << c.edge;
    }
}

// A custom banner's sheet: one plot window in each of its plot spaces, the
// banner drawn once with window 0, and the progress counting the windows.
class BannerSheetTest : public PlanPageTest {
protected:
    struct BannerCall {
        double originX, scale;
    };
    std::vector<BannerCall> bannerCalls;

    void SetUp() override {
        PlanPageTest::SetUp();
        gBannerPosition = 5;
        gPlotOption2 = -1;
        gBannerFile = "two.ban";
        // A4 as the printer has it: two spaces of 100 x 100 mm.
        gReadCustomBanner = [](const std::string&) {
            CustomBannerLayout b;
            b.paperWidth = 210 * 56.693;
            b.paperHeight = 297 * 56.693;
            b.hasPlotArea = true;
            b.plotSpaces = {{0, 0, 5669.3, 5669.3}, {0, 5669.3, 5669.3, 11338.6}};
            return std::optional<CustomBannerLayout>(b);
        };
        gPrintCustomBanner = [this](Canvas&, const CustomBannerLayout&, const PlotWindowRecord& w0) {
            bannerCalls.push_back({w0.OriginX, w0.Scale});
        };
        EnsurePlotWindow(1);
        gPlotWindows[1] = PlotWindowRecord{8990, 8990, 0, 500, 0};  // holds FAR
        gShowOrder = {0, 1};
    }
    std::vector<int> progress() const {
        std::vector<int> out;
        for (const UiEvent& e : user.events())
            if (e.kind == UiEvent::Kind::ProgressUpdate) out.push_back(e.number);
        return out;
    }
};

TEST_F(BannerSheetTest, EachPlotSpaceGetsItsWindowAndTheBannerWindowZero) {
    ASSERT_EQ(print(), PlanPageResult::Printed);
    const auto& ps = printer->lastDocument().at(0).primitives;
    EXPECT_TRUE(HasText(ps, "MH1"));
    EXPECT_TRUE(HasText(ps, "FAR"));
    ASSERT_EQ(bannerCalls.size(), 1u);
    EXPECT_EQ(bannerCalls[0].originX, 1000);
    EXPECT_EQ(progress(), (std::vector<int>{50, 100}));
    // Window 0 without a scale: no banner (its key plan needs the window);
    // window 1 still prints.
    bannerCalls.clear();
    gPlotWindows[0].Scale = 0;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(bannerCalls.empty());
    EXPECT_TRUE(HasText(printer->lastDocument().at(0).primitives, "FAR"));
    // A window at 1:1 is a window: the banner has it and both spaces print.
    bannerCalls.clear();
    user.clearEvents();
    gPlotWindows[0].Scale = 1;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    ASSERT_EQ(bannerCalls.size(), 1u);
    EXPECT_EQ(bannerCalls[0].scale, 1);
    EXPECT_EQ(progress(), (std::vector<int>{50, 100}));
}

TEST_F(BannerSheetTest, APreviewOfOneWindowDrawsThatWindowAlone) {
    for (const int index : {0, 1}) {
        PreviewPictures preview;
        user.clearEvents();
        ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, index, ""), PlanPageResult::Printed);
        EXPECT_EQ(preview.asked, std::vector<int>{index});
        EXPECT_EQ(preview.drawn, 1);
        EXPECT_EQ(progress(), std::vector<int>{100});  // one window of one
        EXPECT_EQ(HasText((index == 0 ? preview.picture : preview.second).primitives(), "FAR"), index == 1);
    }
    // A window past the banner's plot spaces has no space of its own (and
    // here no picture): nothing is read beyond the banner's spaces.
    EnsurePlotWindow(2);
    gPlotWindows[2] = PlotWindowRecord{1000, 2000, 0, 500, 0};
    PreviewPictures preview;
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, 2, ""), PlanPageResult::Printed);
    EXPECT_EQ(preview.asked, std::vector<int>{2});
    EXPECT_EQ(preview.drawn, 0);
    EXPECT_TRUE(bannerCalls.empty());  // the preview draws no banner
}

// A sheet of one window prints window 0 alone, whatever other records an
// earlier custom banner left (window 1 holds FAR).
TEST_F(BannerSheetTest, ASimpleSheetPrintsWindowZeroAlone) {
    gBannerPosition = 4;
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(HasText(printer->lastDocument().at(0).primitives, "MH1"));
    EXPECT_FALSE(HasText(printer->lastDocument().at(0).primitives, "FAR"));
    EXPECT_EQ(progress(), std::vector<int>{100});
}

// A banner for other paper, printed with "No Banner": the sheet is one
// window, window 0, and window 1 (FAR) of the banner's second space is left out.
TEST_F(BannerSheetTest, NoBannerPrintsWindowZeroAlone) {
    gReadCustomBanner = [](const std::string&) {
        CustomBannerLayout b;
        b.paperWidth = 297 * 56.693;  // A3 against the printer's A4
        b.paperHeight = 420 * 56.693;
        b.hasPlotArea = true;
        b.plotSpaces = {{0, 0, 5669.3, 5669.3}, {0, 5669.3, 5669.3, 11338.6}};
        return std::optional<CustomBannerLayout>(b);
    };
    user.pushAnswer(1);
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(HasText(printer->lastDocument().at(0).primitives, "MH1"));
    EXPECT_FALSE(HasText(printer->lastDocument().at(0).primitives, "FAR"));
    EXPECT_TRUE(bannerCalls.empty());
    EXPECT_EQ(progress(), std::vector<int>{100});
}

// A banner of one plot space prints window 0 alone, though window 1 (FAR)
// has an area of its own.
TEST_F(BannerSheetTest, ABannerOfOneSpacePrintsWindowZeroAlone) {
    gReadCustomBanner = [](const std::string&) {
        CustomBannerLayout b;
        b.paperWidth = 210 * 56.693;
        b.paperHeight = 297 * 56.693;
        b.hasPlotArea = true;
        b.plotSpaces = {{0, 0, 5669.3, 5669.3}};
        return std::optional<CustomBannerLayout>(b);
    };
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_TRUE(HasText(printer->lastDocument().at(0).primitives, "MH1"));
    EXPECT_FALSE(HasText(printer->lastDocument().at(0).primitives, "FAR"));
    EXPECT_EQ(progress(), std::vector<int>{100});
}

// A banner file that cannot be read: no sheet is drawn and the banner
// setting, turned, stays as it is.
TEST_F(BannerSheetTest, AnUnreadableBannerDrawsNoSheetAndKeepsTheSetting) {
    gReadCustomBanner = [](const std::string&) { return std::optional<CustomBannerLayout>(); };
    gRotateBanner = true;
    ASSERT_EQ(print(), PlanPageResult::Failed);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_EQ(gBannerPosition, 5);
    EXPECT_TRUE(gRotateBanner);
    EXPECT_TRUE(bannerCalls.empty());
}

// Preview pictures with no room are left alone; one pixel is room.
TEST_F(PlanPageTest, APreviewPictureWithoutRoomIsNotDrawn) {
    struct Case {
        int width, height, drawn;
    };
    gShowOrder = {0, 1};
    for (const Case c : {Case{0, 300, 0}, Case{400, 0, 0}, Case{1, 1, 1}}) {
        PreviewPictures preview(DeviceInfo{c.width, c.height, 96, 96});
        ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
        EXPECT_EQ(preview.drawn, c.drawn) << c.width << " x " << c.height;
        EXPECT_EQ(HasText(preview.picture.primitives(), "MH1"), c.drawn == 1) << c.width << " x " << c.height;
    }
}

// A preview is drawn afresh each time, on a cleared picture, and the plot
// box fills the picture on its tighter side: no margin about it.
TEST_F(PlanPageTest, APreviewIsDrawnAfreshWithTheBoxFillingIt) {
    gShowOrder = {0, 1};
    PreviewPictures preview(DeviceInfo{400, 300, 96, 96});
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    int labels = 0;
    for (const Primitive& p : preview.picture.primitives()) {
        if (p.kind == Primitive::Clear) labels = 0;
        labels += p.kind == Primitive::Text && p.text == "MH1";
    }
    EXPECT_EQ(labels, 1);
    const double w = std::fabs(gPrintBoxX2 - gPrintBoxX1), h = std::fabs(gPrintBoxY2 - gPrintBoxY1);
    EXPECT_NEAR(std::min(std::fabs(preview.picture.ScaleWidth()) / w, std::fabs(preview.picture.ScaleHeight()) / h), 1,
                1e-9);
}

// A zoomed preview shows the part of the window it asks for: 20 by 15 m
// from 10 m inside the box's corner fills the picture on its tighter side.
TEST_F(PlanPageTest, AZoomedPreviewShowsThePartItAsksFor) {
    struct Zoomed : PreviewPictures {
        bool previewView(int index, std::array<double, 4>& view) override {
            if (index != 0) return false;
            view = {view[0] + 10, view[1] + 10, view[0] + 30, view[1] + 25};
            return true;
        }
    } preview;
    gShowOrder = {0, 1};
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, 0, ""), PlanPageResult::Printed);
    EXPECT_NEAR(std::min(std::fabs(preview.picture.ScaleWidth()) / 20, std::fabs(preview.picture.ScaleHeight()) / 15), 1,
                1e-9);
}

// An error while the sheet is drawn throws the job away and says why.
TEST_F(PlanPageTest, AnErrorMidSheetThrowsTheJobAway) {
    gBannerPosition = 0;
    gPlotOption2 = -1;
    gPrintSimpleBanner = [](Canvas&, const PlanPageSetting&) { throw RuntimeError(482, "Printer error"); };
    user.pushAnswer(vbOK);
    EXPECT_EQ(print(), PlanPageResult::Failed);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_FALSE(printer->jobOpen());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Error 482: Printer error");
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// Background models on the page: every loaded one, model 1 first, inside
// the plot box and turned about its origin corner.
class PageModels : public PlanModelSource {
public:
    struct Call {
        int model;
        double x1, y1, x2, y2, rotateX, rotateY;
    };
    std::vector<Call> calls;
    int modelCount() const override { return 3; }
    PlanModelInfo info(int model) const override {
        PlanModelInfo i;
        i.loaded = model != 2;
        return i;
    }
    void draw(int, Canvas&, const PlanWindow&) override {}
    void drawOnPage(int model, Canvas&, double x1, double y1, double x2, double y2, double rx, double ry) override {
        calls.push_back({model, x1, y1, x2, y2, rx, ry});
    }
    int primaryModel() const override { return 1; }
    std::int32_t triangleAt(int, double, double) override { return 0; }
    std::int32_t triangleLayer(int, std::int32_t) const override { return 0; }
    std::string layerName(int, std::int32_t) const override { return {}; }
    double levelAt(int, double, double) override { return -999; }
    std::uint64_t drawStamp() const override { return 0; }
};

TEST_F(PlanPageTest, EveryLoadedModelIsDrawnInThePlotBox) {
    PageModels models;
    gPlanModels = &models;
    gShowOrder = {5};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    gPlanModels = nullptr;
    ASSERT_EQ(models.calls.size(), 2u);
    EXPECT_EQ(models.calls[0].model, 1);
    EXPECT_EQ(models.calls[1].model, 3);
    for (const PageModels::Call& c : models.calls) {
        // 1:500 on the A4 page: 104.99 by 148.48 m from (1000, 2000).
        EXPECT_EQ(c.x1, 1000);
        EXPECT_EQ(c.y1, 2000);
        EXPECT_NEAR(c.x2, 1000 + 11904 * 500 / T, 1e-6);
        EXPECT_NEAR(c.y2, 2000 + 16836 * 500 / T, 1e-6);
        EXPECT_EQ(c.rotateX, 1000);
        EXPECT_EQ(c.rotateY, 2000);
    }
}

// The printer's page goes back to twips after the sheet: the next sheet's
// banner strip, drawn in twips, lands where the first one's did (an inch
// is 600 pixels).
TEST_F(PlanPageTest, TheNextSheetsBannerLandsWhereTheFirstsDid) {
    gBannerPosition = 0;
    gPlotOption2 = -1;
    gPrintSimpleBanner = [](Canvas& page, const PlanPageSetting&) { page.Line(0, 0, 1440, 1440, 0); };
    for (int sheet = 1; sheet <= 2; ++sheet) {
        ASSERT_EQ(print(), PlanPageResult::Printed);
        const auto& ps = printer->lastDocument().at(0).primitives;
        const auto line = std::find_if(ps.begin(), ps.end(), [](const Primitive& p) { return p.kind == Primitive::Line; });
        ASSERT_NE(line, ps.end());
        const Primitive& strip = *line;
        EXPECT_NEAR(strip.device[0].x, 0, 0.5) << sheet;
        EXPECT_NEAR(strip.device[0].y, 0, 0.5) << sheet;
        EXPECT_NEAR(strip.device[1].x, 600, 0.5) << sheet;
        EXPECT_NEAR(strip.device[1].y, 600, 0.5) << sheet;
    }
}

// The geotag pins are a layer of their own: drawn once for the window when
// Show > Geotag Pins is ticked and code 6 is in the order, never otherwise.
TEST_F(PlanPageTest, GeotagPinsPrintWhenTheirLayerIsShown) {
    struct Case {
        bool shown;
        std::vector<std::int16_t> order;
        int calls;
    };
    const Case cases[] = {{true, {0, 6}, 1}, {false, {0, 6}, 0}, {true, {0, 1, 2}, 0}};
    for (const Case& c : cases) {
        show.geotags = c.shown;
        gShowOrder = c.order;
        std::vector<double> origins;
        gDrawGeotagPinsOnPage = [&](Canvas&, const PlanPageWindow& w) { origins.push_back(w.x1); };
        ASSERT_EQ(print(), PlanPageResult::Printed);
        EXPECT_EQ(origins.size(), std::size_t(c.calls)) << c.shown;
        if (!origins.empty()) {
            EXPECT_EQ(origins[0], 1000);
        }
    }
}

// A trench whose pipe lies wholly inside the box near any of its edges
// prints. At 1:500 the box from (1000, 2000) is 104.99 by 148.48 m; each
// pipe lies within 5 m of its edge.
TEST_F(PlanPageTest, TrenchesNearEachEdgeOfTheBoxPrint) {
    g->clearRange(kNodesSheet, CellRange::rows(1, 5));
    g->clearRange(kPipesSheet, CellRange::rows(1, 5));
    struct Case {
        const char* edge;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {"left", 1002, 2050, 1002, 2060},
        {"right", 1102, 2060, 1102, 2070},
        {"bottom", 1050, 2002, 1060, 2002},
        {"top", 1060, 2146, 1070, 2146},
    };
    std::int32_t row = 1;
    for (const Case& c : cases) {
        node(2 * row - 1, std::string("U") + c.edge, c.x1, c.y1);
        node(2 * row, std::string("D") + c.edge, c.x2, c.y2);
        pipe(row, std::string("D") + c.edge, std::string("U") + c.edge);
        ++row;
    }
    show = PlanLayerSwitches{};
    show.trenches = true;
    gShowOrder = {0, 4};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    for (const Case& c : cases) {
        int dots = 0;
        for (const Primitive& p : printer->lastDocument()[0].primitives) {
            if (!p.userUnits || p.pen.colour != 0xFF00FFu) continue;
            const PointD& q = p.world[0];
            if (q.x > std::min(c.x1, c.x2) - 1 && q.x < std::max(c.x1, c.x2) + 1 && q.y > std::min(c.y1, c.y2) - 1 &&
                q.y < std::max(c.y1, c.y2) + 1)
                ++dots;
        }
        EXPECT_GT(dots, 10) << c.edge;
    }
}

// A layer that leaves a pen of its own chosen does not hand it on: the
// preview's picture comes back with the pen it had.
TEST_F(PlanPageTest, APenALayerLeftChosenGoesWithTheWindow) {
    show.geotags = true;
    gShowOrder = {6};
    gDrawGeotagPinsOnPage = [](Canvas& c, const PlanPageWindow&) {
        Pen red;
        red.colour = 0xFF;
        c.selectPen(red);
    };
    PreviewPictures preview;
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    EXPECT_EQ(preview.picture.selectPen(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The printed line of every solid pipe on the page, first point to last.
std::vector<std::vector<PointD>> PipeStrokes(const std::vector<Primitive>& ps, Colour colour) {
    std::vector<std::vector<PointD>> out;
    for (const Primitive& p : ps)
        if ((p.kind == Primitive::Line || (p.kind == Primitive::Polyline && p.world.size() > 3)) && p.userUnits &&
            p.pen.colour == std::uint32_t(colour))
            out.push_back(p.world);
    return out;
}

// Where a pipe's printed line meets the chambers it leaves, its points 0.1
// apart from the up centre. A round chamber's outline is the square about
// its outer wall (0.675 for R1150) turned to face the other end; a
// rectangular one (B1080: 1.0 by 0.8 inside, wall 0.125, so 0.625 by 0.525
// from the centre) turns with its node.
TEST_F(PrintedFiguresTest, PipeEndsMeetTheFacesOfTheChambersTheyLeave) {
    struct Case {
        const char* name;
        PointD up, down;
        const char *upType, *rotation, *offset;
        PointD first, last;
    };
    const Case cases[] = {
        // Bearing 36.87 degrees, 10 long: the faced square lets the line out
        // at 0.7 and in at 9.4 along it; squares not turned would give 0.9, 9.2.
        {"diagonal", {1000, 2000}, {1006, 2008}, "R1150", "", "", {1000.42, 2000.56}, {1005.64, 2007.52}},
        // Due north out of the rectangle's long side: 0.525, so 0.6 on.
        {"rectangle", {1005, 2000}, {1005, 2010}, "B1080", "", "", {1005, 2000.6}, {1005, 2009.4}},
        // Turned a quarter, the rectangle's 0.625 lies along the pipe.
        {"turned rectangle", {1005, 2000}, {1005, 2010}, "B1080", "090'00'00.0", "", {1005, 2000.7}, {1005, 2009.4}},
        // Hz Offsets of 0.5 at both ends: 0.5 to the right looking from the
        // down end to the up end (west), so north; the trims are as before.
        {"offset", {1000, 2000}, {1010, 2000}, "R1150", "", "0.5", {1000.7, 2000.5}, {1009.4, 2000.5}},
        // A chamber the library lacks has no outline: the line starts at its
        // centre, also when that is the survey's origin.
        {"no outline at the origin", {0, 0}, {10, 0}, "NOPE", "", "", {0, 0}, {9.4, 0}},
    };
    ReplaceDefinitionCollections(
        {PlanManhole("R1150", 0, 1.15, 0.1, kChamber), PlanManhole("B1080", 1.0, 0.8, 0.125, kChamber)},
        {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000)}, {}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->clearRange(kNodesSheet, CellRange::rows(1, 5));
        g->clearRange(kPipesSheet, CellRange::rows(1, 5));
        node(1, "DOWN", c.down.x, c.down.y, "R1150");  // a down node on the sheet's first row
        node(2, "UP", c.up.x, c.up.y, c.upType);
        g->setText(kNodesSheet, gColNodeRotation, 2, c.rotation);
        pipe(1, "DOWN", "UP");
        g->setText(kPipesSheet, gColPipeDownOffset, 1, c.offset);
        g->setText(kPipesSheet, gColPipeUpOffset, 1, c.offset);
        gPlotWindows[0] = PlotWindowRecord{c.up.x - 10, c.up.y - 10, 0, 200, 0};
        const auto strokes = PipeStrokes(printed(), 0xFF0000);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_NEAR(strokes[0].front().x, c.first.x, 1e-9);
        EXPECT_NEAR(strokes[0].front().y, c.first.y, 1e-9);
        EXPECT_NEAR(strokes[0].back().x, c.last.x, 1e-9);
        EXPECT_NEAR(strokes[0].back().y, c.last.y, 1e-9);
    }
}

// A pipe without a definition of its own ("default", a type the library
// lacks, none) is laid out solid, every 0.1: between round chambers of
// outside radius 0.675 on a 10 m line it runs from 0.7 to 9.4 (every 0.3 it
// would run from 0.9 to 9.6).
TEST_F(PrintedFiguresTest, PipesWithoutADefinitionAreLaidOutByTenths) {
    for (const char* type : {"default", "NOSUCH", ""}) {
        SCOPED_TRACE(type);
        PipeDrawing d;
        d.x1 = 1010;
        d.y1 = 2000;
        d.x2 = 1000;
        d.y2 = 2000;
        d.pipeType = type;
        d.downChamberType = d.upChamberType = "R1150";
        const std::vector<PointD> pts = PrintedPipePoints(d);
        ASSERT_EQ(pts.size(), 88u);  // 0.7, 0.8, ... 9.4
        EXPECT_NEAR(pts.front().x, 1000.7, 1e-9);
        EXPECT_NEAR(pts.back().x, 1009.4, 1e-9);
    }
}

// A curved pipe of radius 10 from UP (1000, 2000) to DOWN (1010, 2000):
// R > 0 puts the centre right of the way down, at (1005, 1991.3397); the
// arc sweeps 60 degrees (10.472 long) over the north. Its points are 0.1
// apart along the arc (0.0999996 apart straight), trimmed by the chambers'
// squares: 91 of them, from (1000.70807, 2000.37188) to (1009.40721, 2000.31619).
TEST_F(PrintedFiguresTest, CurvedPipeFollowsItsArcBetweenTheChambers) {
    node(1, "UP", 1000, 2000, "R1150");
    node(2, "DOWN", 1010, 2000, "R1150");
    pipe(1, "DOWN", "UP", "PVC150", "10");
    const auto strokes = PipeStrokes(printed(), 0xFF0000);
    ASSERT_EQ(strokes.size(), 1u);
    const std::vector<PointD>& arc = strokes[0];
    ASSERT_EQ(arc.size(), 91u);
    EXPECT_NEAR(arc.front().x, 1000.70807, 1e-5);
    EXPECT_NEAR(arc.front().y, 2000.37188, 1e-5);
    EXPECT_NEAR(arc.back().x, 1009.40721, 1e-5);
    EXPECT_NEAR(arc.back().y, 2000.31619, 1e-5);
    for (std::size_t k = 0; k < arc.size(); ++k) {
        EXPECT_NEAR(std::hypot(arc[k].x - 1005, arc[k].y - 1991.3397459621556), 10, 1e-9) << k;
        if (k > 0 && k + 1 < arc.size()) {
            EXPECT_NEAR(std::hypot(arc[k].x - arc[k - 1].x, arc[k].y - arc[k - 1].y), 0.0999996, 1e-6) << k;
        }
    }
}

// Curves that the plan's screen drawing once turned into whole circles, on
// paper, where a curve is its points 0.1 apart along the arc (never more
// than half a turn) with those inside the chambers dropped:
// - radius 1 about (1000, 2000) from UP at 60 degrees (1000.5, 2000.86603)
//   to DOWN (1001, 2000), chord 1.0, between round chambers 1.2 across
//   without walls: squares reaching 0.6 along the chord from each node hold
//   every point between them, so none is left;
// - the quarter circle of radius 5 about (1000, 2000) from UP (1000, 2005)
//   to DOWN (1005, 2000) in a box 9.9 wide and 10.2 long at DOWN (x from
//   1000.05 to 1009.95): only UP lies outside, and the line ends on the
//   first point inside, 0.1 along at bearing 0.02, (1000.09999, 2004.99900);
// - the same box turned a quarter at UP (y from 2000.05 to 2009.95) holds
//   every point but DOWN itself: one point is no line;
// - UP and DOWN on the same spot: a curve of no length, its two points on
//   the node, or none inside a chamber there;
// - straight, UP (1000.7, 2000) 0.3 west of DOWN (1001, 2000) inside DOWN's
//   square (from x = 1000.4): every point is inside, UP alone is left.
TEST_F(PrintedFiguresTest, APipeHiddenByItsChambersPrintsNoWholeCircle) {
    ReplaceDefinitionCollections({PlanManhole("R1200", 0, 1.2, 0, kChamber), PlanManhole("WIDE", 9.9, 10.2, 0, kChamber)},
                                 {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000)}, {}, {});
    const double a60 = std::numbers::pi / 3;
    struct Case {
        const char* name;
        PointD up, down;
        double radius;
        const char *upType, *downType;
        double upRotation;
        std::vector<PointD> points;
    };
    const Case cases[] = {
        {"round chambers meet along it", {1000 + std::cos(a60), 2000 + std::sin(a60)}, {1001, 2000}, 1, "R1200",
         "R1200", 0, {}},
        {"a box holds all but the up end", {1000, 2005}, {1005, 2000}, 5, "", "WIDE", 0,
         {{1000, 2005}, {1000 + 5 * std::sin(0.02), 2000 + 5 * std::cos(0.02)}}},
        {"a box holds all but the down end", {1000, 2005}, {1005, 2000}, 5, "WIDE", "", std::numbers::pi / 2,
         {{1005, 2000}}},
        {"both ends on one spot", {1001, 2000}, {1001, 2000}, 1, "", "", 0, {{1001, 2000}, {1001, 2000}}},
        {"both ends on one spot inside chambers", {1001, 2000}, {1001, 2000}, 1, "R1200", "R1200", 0, {}},
        {"straight, inside the down chamber", {1000.7, 2000}, {1001, 2000}, 0, "", "R1200", 0, {{1000.7, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipeDrawing d;
        d.x1 = c.down.x;
        d.y1 = c.down.y;
        d.x2 = c.up.x;
        d.y2 = c.up.y;
        d.radius = c.radius;
        d.pipeType = "PVC150";
        d.upChamberType = c.upType;
        d.downChamberType = c.downType;
        d.upRotation = c.upRotation;
        const std::vector<PointD> pts = PrintedPipePoints(d);
        ASSERT_EQ(pts.size(), c.points.size());
        for (std::size_t k = 0; k < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].x, c.points[k].x, 1e-9) << k;
            EXPECT_NEAR(pts[k].y, c.points[k].y, 1e-9) << k;
        }
    }
}

// The points of a pipe 0.25 long due north, no chambers at its ends: 0.1
// apart from the up end, then the down end. The page's turn comes last, a
// quarter turn clockwise about the box's corner (the down end) laying the
// pipe out due east of it. Offset ends are used only when both are known.
TEST_F(PrintedFiguresTest, PipePointsTurnWithThePageAndTakeOffsetEndsInPairs) {
    ReplaceDefinitionCollections({}, {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000)}, {}, {});
    PipeDrawing d;
    d.x1 = 1000;
    d.y1 = 2000;
    d.x2 = 1000;
    d.y2 = 2000.25;
    d.pipeType = "PVC150";
    d.viewAngle = std::numbers::pi / 2;
    d.viewCentreX = 1000;
    d.viewCentreY = 2000;
    std::vector<PointD> pts = PrintedPipePoints(d);
    const std::vector<PointD> turned = {{1000.25, 2000}, {1000.15, 2000}, {1000.05, 2000}, {1000, 2000}};
    ASSERT_EQ(pts.size(), turned.size());
    for (std::size_t k = 0; k < pts.size(); ++k) {
        EXPECT_NEAR(pts[k].x, turned[k].x, 1e-9) << k;
        EXPECT_NEAR(pts[k].y, turned[k].y, 1e-9) << k;
    }
    // Only the down end's offset end known: the line runs centre to centre.
    d.viewAngle = 0;
    d.offX1 = 1000.5;
    d.offY1 = 2000;
    pts = PrintedPipePoints(d);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts.front().x, 1000, 1e-9);
    EXPECT_NEAR(pts.front().y, 2000.25, 1e-9);
    EXPECT_NEAR(pts.back().x, 1000, 1e-9);
    EXPECT_NEAR(pts.back().y, 2000, 1e-9);
    // Only the up end's: the same.
    d.offX1 = d.offY1 = kNoOffsetEnd;
    d.offX2 = 1000.5;
    d.offY2 = 2000.25;
    pts = PrintedPipePoints(d);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts.front().x, 1000, 1e-9);
    EXPECT_NEAR(pts.back().x, 1000, 1e-9);
    EXPECT_NEAR(pts.back().y, 2000, 1e-9);
    // No row 0 on the Pipes sheet.
    PipeDrawing read;
    EXPECT_FALSE(ReadPrintedPipeRow(*g, 0, 0, 0, 0, false, read));
}

// A printed pipe draws with a solid pen whatever style the picture had, its
// arrow at least a pixel wide (an arrow thickness of 0 is 1), and leaves the
// picture's style, width and mode as they were.
TEST_F(PrintedFiguresTest, APrintedPipeDrawsSolidAndPutsThePenBack) {
    plan.setDrawStyle(2);
    plan.setDrawWidth(3);
    plan.setDrawMode(vbNotXorPen);
    gArrowThickness = 0;
    PipeDrawing d;
    d.x1 = 1010;
    d.y1 = 2000;
    d.x2 = 1000;
    d.y2 = 2000;
    d.pipeType = "PVC150";
    d.drawArrows = true;
    DrawPrintedPipe(plan, d, 990, 1990, 1020, 2010);
    int bodies = 0, arrows = 0;
    for (const Primitive& p : plan.primitives()) {
        EXPECT_EQ(p.pen.style, 0);
        if (p.kind == Primitive::Line) ++bodies;
        if (p.kind == Primitive::Polyline) {
            ++arrows;
            EXPECT_EQ(p.pen.width, 1);
            EXPECT_EQ(p.pen.colour, 0u);  // black on a picture, whatever the line's style
        }
    }
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(arrows, 1);
    EXPECT_EQ(plan.DrawStyle(), 2);
    EXPECT_EQ(plan.DrawWidth(), 3);
    EXPECT_EQ(plan.DrawMode(), vbNotXorPen);
}

// A pipe whose run between the chambers is one step: 1.45 between R1150
// centres, on bearing 36.87 degrees, leaves the points 0.7 and 0.8 along
// it; the arrow's tip stands nine tenths along that step, 0.79 along at
// (1000.474, 2000.632), its barbs 22.5 degrees either side of the way back.
TEST_F(PrintedFiguresTest, ArrowOnAOneStepPipeStandsNineTenthsAlongIt) {
    node(1, "UP", 1000, 2000, "R1150");
    node(2, "DOWN", 1000.87, 2001.16, "R1150");
    pipe(1, "DOWN", "UP");
    show.arrows = true;
    const auto ps = printed();
    const auto strokes = PipeStrokes(ps, 0xFF0000);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_NEAR(strokes[0].front().x, 1000.42, 1e-9);
    EXPECT_NEAR(strokes[0].back().x, 1000.48, 1e-9);
    EXPECT_NEAR(strokes[0].back().y, 2000.64, 1e-9);
    int arrows = 0;
    for (const Primitive& p : ps) {
        if (p.kind != Primitive::Polyline || !p.userUnits || p.world.size() != 3) continue;
        ++arrows;
        EXPECT_NEAR(p.world[1].x, 1000.474, 1e-9);
        EXPECT_NEAR(p.world[1].y, 2000.632, 1e-9);
        for (int k : {0, 2}) {
            const double dx = p.world[k].x - p.world[1].x, dy = p.world[k].y - p.world[1].y;
            EXPECT_NEAR((-0.6 * dx - 0.8 * dy) / std::hypot(dx, dy), std::cos(std::numbers::pi / 8), 1e-9) << k;
        }
    }
    EXPECT_EQ(arrows, 1);
}

// Where the arrow stands on a short pipe by the arrow spacing: UP (1000,
// 2000) to DOWN (1000.25, 2000) due east, no chambers, has the points 1000,
// 1000.1, 1000.2 and 1000.25 (n = 4). The tip is point k = (100 - spacing)
// / 100 x 4 rounded, halves to even, held to 1 .. n - 1, and the arrow
// points on to point k + 1.
TEST_F(PrintedFiguresTest, ArrowOnAShortPipeStandsWhereTheSpacingPutsIt) {
    struct Case {
        double spacing;
        double tipX;
    };
    const Case cases[] = {
        {10, 1000.2},   // 3.6 -> 4, one short of the last point: 3
        {30, 1000.2},   // 2.8 -> 3
        {37.5, 1000.1}, // 2.5 -> 2, the even neighbour
        {50, 1000.1},   // 2.0 -> 2
        {80, 1000.0},   // 0.8 -> 1
        {100, 1000.0},  // 0 -> held to 1
    };
    DeviceInfo dev{4000, 4000, 600, 600};
    dev.printer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        gArrowSpacing = c.spacing;
        RecordingCanvas page(dev);
        page.Scale(990, 2010, 1020, 1990);
        PipeDrawing d;
        d.x1 = 1000.25;
        d.y1 = 2000;
        d.x2 = 1000;
        d.y2 = 2000;
        d.pipeType = "PVC150";
        d.drawArrows = true;
        DrawPrintedPipe(page, d, 990, 1990, 1020, 2010);
        int arrows = 0;
        for (const Primitive& p : page.primitives()) {
            if (p.kind != Primitive::Polyline || p.world.size() != 3) continue;
            ++arrows;
            EXPECT_EQ(p.pen.colour, 0xFFFFFFu);  // white inside a solid line on paper
            EXPECT_NEAR(p.world[1].x, c.tipX, 1e-9);
            EXPECT_NEAR(p.world[1].y, 2000, 1e-9);
            // Pointing east: both barbs lie back to the west, one either side.
            EXPECT_LT(p.world[0].x, c.tipX);
            EXPECT_LT(p.world[2].x, c.tipX);
            EXPECT_NEAR(p.world[0].y - 2000, 2000 - p.world[2].y, 1e-9);
        }
        EXPECT_EQ(arrows, 1);
    }
    gArrowSpacing = 10;
}

// A curve of radius 1 between ends 1 apart, UP (1000, 2000) to DOWN (1001,
// 2000), no chambers: a sixth of a circle, pi / 3 = 1.0472 long, so points
// at 11 steps of 0.1 and the down end. R = +1 puts the centre right of the
// way down, south of the chord at (1000.5, 2000 - sqrt(3) / 2), and the
// curve bows north, its bearings from the centre turning clockwise from 330
// degrees; R = -1 puts the centre north, at (1000.5, 2000 + sqrt(3) / 2),
// the curve bows south, the bearings turning anticlockwise from 210. Five
// steps along (0.5 of the 0.5236 to the middle) a point stands 0.02360 rad
// short of the middle: x = 1000.5 - sin 0.02360 = 1000.47640, 0.99972 from
// the centre's northing, 0.13370 off the chord.
TEST_F(PrintedFiguresTest, ACurveBowsToTheSideItsRadiusTurns) {
    const double pi = std::numbers::pi, h = std::sqrt(3.0) / 2;
    struct Case {
        double radius, centreY, firstBearing, turn, fifthY;
    };
    const Case cases[] = {
        {1, 2000 - h, 11 * pi / 6, +1, 2000.13370},
        {-1, 2000 + h, 7 * pi / 6, -1, 1999.86630},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        PipeDrawing d;
        d.x1 = 1001;
        d.y1 = 2000;
        d.x2 = 1000;
        d.y2 = 2000;
        d.radius = c.radius;
        d.pipeType = "PVC150";
        const std::vector<PointD> pts = PrintedPipePoints(d);
        ASSERT_EQ(pts.size(), 12u);
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            const double b = c.firstBearing + c.turn * 0.1 * double(k);
            EXPECT_NEAR(pts[k].x, 1000.5 + std::sin(b), 1e-9) << k;
            EXPECT_NEAR(pts[k].y, c.centreY + std::cos(b), 1e-9) << k;
        }
        EXPECT_NEAR(pts[5].x, 1000.47640, 1e-5);
        EXPECT_NEAR(pts[5].y, c.fifthY, 1e-5);
        EXPECT_NEAR(pts.back().x, 1001, 1e-12);
        EXPECT_NEAR(pts.back().y, 2000, 1e-12);
    }
}

// The pens of a printed pipe by the printer's resolution, 1440 / dpi twips
// a pixel and 56.693 twips a millimetre: a pipe the library lacks is 0.2
// mm of paper; a solid PVC150 (0.15 inside, walls 0.025: 0.2 outside) at
// 1:200 as wide as 1 mm; a DASH pipe as many pixels as twips a pixel.
// 600 dpi: 4.72 -> 5, 23.62 -> 24, 2.4 -> 2; 300 dpi: 2.36 -> 2, 11.81 ->
// 12, 4.8 -> 5; 1200 dpi: 9.45 -> 9, 47.24 -> 47, 1.2 -> 1.
// A thin solid UD14 (0.010 inside, walls 0.002: 0.014 outside) is 3.9685
// twips of paper at 1:200: 1.654 pixels at 600 dpi, a pen of 2 pixels as
// its width to scale; 3.307 -> 3 at 1200 dpi; under one pixel at 300 dpi
// (0.8268) the value is read as millimetres, 0.8268 x 56.693 / 4.8 =
// 9.765 -> 10.
TEST_F(PrintedFiguresTest, PipePensFollowThePrintersResolution) {
    ReplaceDefinitionCollections({}, {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000),
                                      PlanPipe("CLAY300", 0.3, 0.025, "DASH", 0x0000FF),
                                      PlanPipe("UD14", 0.010, 0.002, "SOLID", 0x00FF00)},
                                 {}, {});
    struct Case {
        double dpi;
        int unknown, solid, dashed, thin;
    };
    const Case cases[] = {{600, 5, 24, 2, 2}, {300, 2, 12, 5, 10}, {1200, 9, 47, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        DeviceInfo dev{4000, 4000, c.dpi, c.dpi};
        dev.printer = true;
        RecordingCanvas page(dev);
        // 1:200 in metres: a metre of plan is 56693 / 200 twips of paper.
        const double span = 4000 * (1440 / c.dpi) / (56693.0 / 200);
        page.Scale(990, 2010, 990 + span, 2010 - span);
        struct Pipe {
            const char* type;
            Colour colour;
            int pen;
        };
        for (const Pipe& pipe : {Pipe{"NOSUCH", 0x80, c.unknown}, Pipe{"PVC150", 0xFF0000, c.solid},
                                 Pipe{"CLAY300", 0x0000FF, c.dashed}, Pipe{"UD14", 0x00FF00, c.thin}}) {
            SCOPED_TRACE(pipe.type);
            page.clearRecord();
            PipeDrawing d;
            d.x1 = 1010;
            d.y1 = 2000;
            d.x2 = 1000;
            d.y2 = 2000;
            d.pipeType = pipe.type;
            DrawPrintedPipe(page, d, 990, 1990, 1020, 2010);
            int strokes = 0;
            for (const Primitive& p : page.primitives()) {
                if (p.kind != Primitive::Line || p.pen.colour != std::uint32_t(pipe.colour)) continue;
                ++strokes;
                EXPECT_EQ(p.pen.width, pipe.pen);
            }
            EXPECT_GE(strokes, 1);
        }
    }
}

// Pens of pipes the page cannot style from the library, and of patterned
// pipes on the preview: a type the library lacks is solid dark red, 0.2 mm
// (4.72 pixels at 600 dots an inch, so 5); a DASH pipe on a preview picture
// is one pixel, solid between its gaps.
TEST_F(PrintedFiguresTest, PensOfUnknownPipesAndOfPatternedPipesOnThePreview) {
    ReplaceDefinitionCollections({PlanManhole("R1150", 0, 1.15, 0.1, kChamber)},
                                 {PlanPipe("CLAY300", 0.3, 0.025, "DASH", 0x0000FF)}, {}, {});
    node(1, "UP", 1000, 2006, "R1150");
    node(2, "DOWN", 1012, 2006, "R1150");
    pipe(1, "DOWN", "UP", "NOSUCH");
    const auto unknown = PipeStrokes(printed(), 0x80);
    ASSERT_EQ(unknown.size(), 1u);  // one stroke: solid
    for (const Primitive& p : printer->lastDocument()[0].primitives)
        if (p.kind == Primitive::Line && p.pen.colour == 0x80u) {
            EXPECT_EQ(p.pen.width, 5);
        }
    pipe(1, "DOWN", "UP", "CLAY300");
    PreviewPictures preview(DeviceInfo{2000, 1500, 96, 96});
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    int dashes = 0;
    for (const Primitive& p : preview.picture.primitives()) {
        if (p.kind != Primitive::Line || p.pen.colour != 0x0000FFu) continue;
        ++dashes;
        EXPECT_EQ(p.pen.width, 1);
        EXPECT_EQ(p.pen.style, 0);
    }
    EXPECT_GE(dashes, 10);
}

// A junction pipe on the page: the main pipe runs from MH1 (1000, 2000)
// down to MH2 (1020, 2000), "J(MH1,5,MH2)" lies 5 from its down end at
// (1015, 2000); MH5 (1012, 2004), 5 away, has an R1150 chamber. Falling to
// the junction the pipe runs from MH5's face (0.7 along: 1012.42, 2003.44)
// to the junction point; level or rising it runs from the junction point to
// the first point inside MH5's square (4.4 along: 1012.36, 2003.52). A
// junction beyond the main pipe's end, or a node that is missing, prints
// nothing.
TEST_F(PrintedFiguresTest, JunctionPipesRunFromTheLowerOutletEnd) {
    ReplaceDefinitionCollections(
        {PlanManhole("R1150", 0, 1.15, 0.1, kChamber)},
        {PlanPipe("PVC150", 0.15, 0.025, "SOLID", 0xFF0000), PlanPipe("PVC100", 0.1, 0.02, "SOLID", 0x00FF00)}, {},
        {});
    node(1, "MH1", 1000, 2000, "R1150");
    node(2, "MH2", 1020, 2000, "R1150");
    node(3, "MH5", 1012, 2004, "R1150");
    pipe(1, "MH2", "MH1");
    struct Case {
        const char *down, *up, *downOutlet, *upOutlet;
        bool printed;
        PointD first, last;
    };
    const Case cases[] = {
        {"J(MH1,5,MH2)", "MH5", "99.500", "100.000", true, {1012.42, 2003.44}, {1015, 2000}},
        {"J(MH1,5,MH2)", "MH5", "100.000", "100.000", true, {1015, 2000}, {1012.36, 2003.52}},
        {"J(MH1,5,MH2)", "MH5", "100.250", "100.000", true, {1015, 2000}, {1012.36, 2003.52}},
        {"J(MH1,25,MH2)", "MH5", "99.500", "100.000", false, {}, {}},
        {"NOSUCH", "MH5", "99.500", "100.000", false, {}, {}},
        {"MH2", "NOSUCH", "99.500", "100.000", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.down) + " " + c.up + " " + c.downOutlet);
        pipe(2, c.down, c.up, "PVC100");
        g->setText(kPipesSheet, gColPipeConnectsTo, 2, Guid(1));
        g->setText(kPipesSheet, gColPipeDownOutlet, 2, c.downOutlet);
        g->setText(kPipesSheet, gColPipeUpOutlet, 2, c.upOutlet);
        const auto strokes = PipeStrokes(printed(), 0x00FF00);
        PipeDrawing read;
        EXPECT_EQ(ReadPrintedPipeRow(*g, 2, 0, 0, 0, false, read), c.printed);
        if (!c.printed) {
            EXPECT_TRUE(strokes.empty());
            continue;
        }
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_NEAR(strokes[0].front().x, c.first.x, 1e-9);
        EXPECT_NEAR(strokes[0].front().y, c.first.y, 1e-9);
        EXPECT_NEAR(strokes[0].back().x, c.last.x, 1e-9);
        EXPECT_NEAR(strokes[0].back().y, c.last.y, 1e-9);
    }
}

// The points of a printed trench arc: anticlockwise from the first angle
// to the second, `step` apart along the arc (0.1 when the step is not
// positive), the end point last.
TEST(PrintedTrenchEdges, ArcPointsStepAlongTheArc) {
    struct Case {
        const char* name;
        double radius, from, to, step;
        std::size_t points;
        double secondAngle, lastAngle;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"a quarter of 0.5", 0.5, 0, pi / 2, 0.1, 9, 0.2, pi / 2},          // 0.785 long: 8 steps
        {"half a radian of 10", 10, 0, 0.5, 0.1, 51, 0.01, 0.5},            // 5 long: 50 steps
        {"across east", 10, 3 * pi / 2, pi / 2, 0.1, 316, 3 * pi / 2 + 0.01, 5 * pi / 2},  // pi: 315 steps
        {"steps of 0.25", 10, 0, pi / 2, 0.25, 64, 0.025, pi / 2},          // 15.708 long: 63 steps
        {"no step", 10, 0, pi / 2, 0, 159, 0.01, pi / 2},                   // 158 steps of 0.1
        {"no sweep", 10, 1, 1, 0.1, 2, 1, 1},
        {"radius 0: the inner edge of a trench as wide as its curve", 0, 0, pi / 2, 0.1, 2, 0, pi / 2},
    };
    for (const Case& c : cases) {
        const std::vector<PointD> pts = TrenchArcPoints(1000, 2000, c.radius, c.from, c.to, c.step);
        ASSERT_EQ(pts.size(), c.points) << c.name;
        EXPECT_NEAR(pts[0].x, 1000 + c.radius * std::cos(c.from), 1e-9) << c.name;
        EXPECT_NEAR(pts[0].y, 2000 + c.radius * std::sin(c.from), 1e-9) << c.name;
        EXPECT_NEAR(pts[1].x, 1000 + c.radius * std::cos(c.secondAngle), 1e-9) << c.name;
        EXPECT_NEAR(pts[1].y, 2000 + c.radius * std::sin(c.secondAngle), 1e-9) << c.name;
        EXPECT_NEAR(pts.back().x, 1000 + c.radius * std::cos(c.lastAngle), 1e-9) << c.name;
        EXPECT_NEAR(pts.back().y, 2000 + c.radius * std::sin(c.lastAngle), 1e-9) << c.name;
    }
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// Far from the grid's origin (a northing of 5.7 million, where a 32-bit
// float keeps only half metres) the page's preview draws each chamber on its
// node's own position, where the pipes ending on it are trimmed.
TEST_F(PlanPageTest, ChambersStandOnTheirNodesFarFromTheOrigin) {
    node(1, "MH1", 412030.37, 5712345.37);
    node(2, "MH2", 412020.37, 5712345.37);
    node(3, "MH3", 412020.37, 5712350.12);
    g->setText(kNodesSheet, gColNodeId, 4, "");
    gPlotWindows[0] = PlotWindowRecord{412000, 5712330, 0, 500, 0};
    gShowOrder = {0, 3};
    PreviewPictures preview;
    ASSERT_EQ(DrawPlanPage(&preview, *g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    std::vector<PointD> centres;
    for (const Primitive& p : preview.picture.primitives())
        if ((p.kind == Primitive::Ellipse || p.kind == Primitive::Pixel) && p.pen.colour == 0x008000)
            centres.push_back(p.world[0]);  // the chamber, outlined or (this small on the page) a dot
    const PointD nodes[] = {{412030.37, 5712345.37}, {412020.37, 5712345.37}, {412020.37, 5712350.12}};
    ASSERT_EQ(centres.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(centres[i].x, nodes[i].x, 1e-6) << i;
        EXPECT_NEAR(centres[i].y, nodes[i].y, 1e-6) << i;
    }
}

}  // namespace
}  // namespace fluvanta::test
