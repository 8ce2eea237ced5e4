// The plan sheet: where each plot window lands on the paper, the window
// state helpers, and the page drawn on a recording printer or preview.
#include <gtest/gtest.h>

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
    gPageDrawWidth = 11906;
    gPrintableHeight = 16838;
    SetPlotAreaSizes(false);
    EXPECT_NEAR(gPrintableHeightUnits, 16838 * 1000 / T, 1e-9);
    gBannerPlotSpace = {0, 0, 5669.3f, 2834.65f, 0, 0, 0, 0, 0};
    gBannerRotated = true;
    SetPlotAreaSizes(true);
    EXPECT_NEAR(gPrintableHeightUnits, 100, 1e-3);
    EXPECT_NEAR(gPlotAreaHeight, 100, 1e-3);
}

// ---- the page on a recording printer ------------------------------------------------

class PreviewPictures : public PlanPagePreview {
public:
    RecordingCanvas picture{DeviceInfo{400, 300, 96, 96}};
    int drawn = 0;
    Canvas* previewPicture(int index) override { return index == 0 ? &picture : nullptr; }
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
    gPlotWindows[0].Rotation = std::numbers::pi / 2;
    gShowOrder = {0, 1};
    ASSERT_EQ(print(), PlanPageResult::Printed);
    const auto& ps = printer->lastDocument()[0].primitives;
    EXPECT_FALSE(HasText(ps, "MH2"));
    EXPECT_FALSE(HasText(ps, "MH1"));
    EXPECT_DOUBLE_EQ(gFeatureDrawRotation, 0);  // put back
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
    // 41 mm off: asked; "No Banner" prints this sheet without it and keeps
    // the user's banner setting.
    offMm = 41;
    user.pushAnswer(1);
    EXPECT_EQ(print(), PlanPageResult::Printed);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("It applies to paper size 251mm x 338mm while you have a paper size "
                                        "210mm x 297mm."),
              std::string::npos);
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
    // (-0.3, 0.1196), (0.3, 0.1196) inside.
    node(1, "MH7", 1005, 2005, "R1200");
    g->setText(kNodesSheet, gColNodeCoverType, 1, "R640");
    std::vector<PointD> corners;
    for (const Primitive& p : printed())
        if (p.kind == Primitive::Line && p.userUnits && p.pen.colour != std::uint32_t(kChamber))
            for (const PointD& q : p.world) corners.push_back({q.x - 1005, q.y - 2005});
    const PointD expected[] = {{-0.3, 0.5196}, {0.3, 0.5196}, {-0.3, 0.1196}, {0.3, 0.1196}};
    for (const PointD& e : expected) {
        bool found = false;
        for (const PointD& q : corners) found = found || (std::fabs(q.x - e.x) < 1e-4 && std::fabs(q.y - e.y) < 1e-4);
        EXPECT_TRUE(found) << e.x << ", " << e.y;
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
    auto figures = [](const std::vector<Primitive>& ps) {
        std::vector<std::vector<PointD>> out;
        for (const Primitive& p : ps)
            if (p.kind == Primitive::Line && p.userUnits) out.push_back(p.world);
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

}  // namespace
}  // namespace fluvanta::test
