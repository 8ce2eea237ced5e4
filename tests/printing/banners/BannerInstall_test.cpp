// The banners plugged into the plan page and the plot dialog: a custom
// banner printed on a recording printer with the sheet's texts, a bad banner
// refused with its reason, the simple banner strip, and the list of banner
// files that suit the paper.
#include <gtest/gtest.h>

#include <fstream>

#include "common/commands/CommandRegistry.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/RedrawPlan.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerInstall.h"
#include "printing/banners/BannerNotes.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

class BannerPrintTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
        ASSERT_NE(printer, nullptr);
        GetPageMetrics();
        InstallBanners();
        node(1, "MH1", 1010, 2010);
        node(2, "MH2", 1030, 2010);
        pipe(1, "MH2", "MH1");
        gShowOrder = {0, 1};
        gPlotWindows[0] = PlotWindowRecord{1000, 2000, 0, 500, 0};
        gDrawingNumber = "DR-104";
        gDrawingTitleLines = {"Foul drainage", "Phase 2", ""};
        gBannerClient = "Harbour Homes";
    }
    void TearDown() override {
        RemoveBanners();
        ResetPrinters();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        PlanTest::TearDown();
    }
    // A banner for the printer's paper (portrait or as given).
    std::string writeBanner(const std::string& name, double w, double h, const std::string& extra = "") {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary)
            << "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n" << w << "," << h << "\r\n"
            << "Plot Space\r\n0,0,8000,8000\r\n"
            << "Texts,1\r\nSITE PLAN\r\n100,9000,6000,9400\r\nArial,-1,0,0,12\r\n"
            << "Variables,3\r\n8,100,9500,6000,9800\r\nArial,0,0,0,10\r\n"
            << "10,100,9900,6000,10200\r\nArial,0,0,0,10\r\n"
            << "7,100,10300,6000,10600\r\nArial,0,0,0,10,0\r\n" << extra;
        return path;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Primitive& p : printer->lastDocument().at(0).primitives)
            if (p.kind == Primitive::Text) out.push_back(p.text);
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    }
    PlanPageResult print() { return DrawPlanPage(nullptr, *g, gShowOrder, show, -1, ""); }
    TempDir dir;
    RecordingPrinter* printer = nullptr;
    PlanLayerSwitches show;
};

TEST_F(BannerPrintTest, CustomBannerPrintsWithTheSheetsTexts) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = writeBanner("site.ban", gPaperWidth, gPaperHeight);
    ASSERT_EQ(print(), PlanPageResult::Printed);
    const auto t = texts();
    EXPECT_TRUE(Has(t, "SITE PLAN"));
    EXPECT_TRUE(Has(t, "DR-104"));
    EXPECT_TRUE(Has(t, "Foul drainage"));
    EXPECT_TRUE(Has(t, "1 : 500"));
    EXPECT_TRUE(Has(t, "MH1"));  // the plan over it
    EXPECT_TRUE(user.boxes().empty());
}

// A custom banner that cannot be used is explained by the reader and no
// sheet is printed; the user's banner choice stays.
TEST_F(BannerPrintTest, BadBannerIsExplainedAndNoSheetIsPrinted) {
    gBannerPosition = 5;
    gPlotOption2 = -1;
    struct Bad {
        const char* name;
        const char* text;
        const char* reason;
        std::size_t boxes = 1;
    } cases[] = {
        {"truncated.ban", "Kyr Banner Definition, Version 1.0\r\nPlot Space\r\n0,0,1,1\r\nPaper",
         " is invalid. It does not define the paper size."},
        {"other.ban", "Some other file\r\nPaper Size\r\n16838,11906\r\n", " is not an Kyr Banner Definition File"},
        {"numbers.ban", "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n1e99,1\r\n",
         " is invalid. It does not define the paper size.", 2},
    };
    for (const Bad& c : cases) {
        user.clearEvents();
        gBannerFile = dir.file(c.name);
        std::ofstream(gBannerFile, std::ios::binary) << c.text;
        for (std::size_t i = 0; i < c.boxes; ++i) user.pushAnswer(vbOK);
        ASSERT_EQ(print(), PlanPageResult::Failed) << c.name;
        ASSERT_EQ(user.boxes().size(), c.boxes) << c.name;
        EXPECT_EQ(user.boxes().back().text, gBannerFile + c.reason) << c.name;
        EXPECT_EQ(printer->documentsFinished(), 0) << c.name;
        EXPECT_FALSE(printer->jobOpen()) << c.name;
        EXPECT_EQ(gBannerPosition, 5) << c.name;  // the user's choice stays
    }
    // A missing file.
    user.clearEvents();
    gBannerFile = dir.file("gone.ban");
    user.pushAnswer(vbOK);
    ASSERT_EQ(print(), PlanPageResult::Failed);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "The banner file " + gBannerFile + " cannot be found.");
    EXPECT_EQ(printer->documentsFinished(), 0);
    // The same banner once readable prints its sheet.
    user.clearEvents();
    gBannerFile = writeBanner("good.ban", gPaperWidth, gPaperHeight);
    ASSERT_EQ(print(), PlanPageResult::Printed);
    EXPECT_EQ(printer->documentsFinished(), 1);
}

TEST_F(BannerPrintTest, SimpleBannerStripCarriesTheTitles) {
    for (int position = 0; position <= 3; ++position)
        for (bool turned : {false, true}) {
            gBannerPosition = static_cast<std::int16_t>(position);
            gRotateBanner = turned;
            gPlotOption2 = -1;
            ASSERT_EQ(print(), PlanPageResult::Printed) << position << turned;
            const auto t = texts();
            EXPECT_TRUE(Has(t, "Foul drainage")) << position << turned;
            EXPECT_TRUE(Has(t, "Drawing No.: DR-104")) << position << turned;
            EXPECT_TRUE(Has(t, "Scale: 1 : 500")) << position << turned;
            int turnedTexts = 0;
            for (const Primitive& p : printer->lastDocument().at(0).primitives)
                turnedTexts += p.kind == Primitive::Text && p.font.escapement == 900;
            EXPECT_EQ(turnedTexts > 0, turned && position <= 1) << position << turned;
        }
}

// The strip of a simple banner on an A4 landscape page (16838 x 11906 twips,
// 2 twips a pixel) with margins of 567 left, 283 top, 425 right and 340
// bottom: the printable area runs from (567, 283) to (16413, 11566). A strip
// is 30 mm (1700.79 twips) across the paper's short way or 100 mm (5669.3)
// along it, at the side the plot area gives up; a turned strip's texts run
// up the page. The frame comes first, four lines in a 0.25 mm (7 pixel)
// black pen, and the page scale the plan had is no matter.
TEST_F(BannerPrintTest, SimpleBannerStripLiesAtItsSideOfThePage) {
    DeviceInfo a4;
    a4.pixelWidth = 8419;
    a4.pixelHeight = 5953;
    a4.dpiX = a4.dpiY = 720;
    a4.printer = true;
    const double S = 1700.79, L = 5669.3;
    struct Case {
        int position;
        bool turned;
        double x1, y1, x2, y2;  // the strip, page twips
    } cases[] = {
        {0, false, 567, 11566 - S, 16413, 11566}, {1, false, 567, 283, 16413, 283 + S},
        {2, false, 567, 283, 567 + L, 11566},      {3, false, 16413 - L, 283, 16413, 11566},
        {0, true, 16413 - S, 283, 16413, 11566},   {1, true, 567, 283, 567 + S, 11566},
        {2, true, 567, 11566 - L, 16413, 11566},   {3, true, 567, 283, 16413, 283 + L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.turned ? " turned" : ""));
        RecordingCanvas page(a4);
        page.Scale(0, 11906, 16838, 0);  // the plan's scale, y up
        PlanPageSetting s;
        s.pageWidth = 16838;
        s.pageHeight = 11906;
        s.leftMargin = 567;
        s.topMargin = 283;
        s.rightMargin = 425;
        s.bottomMargin = 340;
        s.bannerPosition = c.position;
        s.rotateBanner = c.turned;
        PrintSimpleBanner(page, s);
        std::vector<const Primitive*> lines, writing;
        for (const Primitive& p : page.primitives()) {
            if (p.kind == Primitive::Line) lines.push_back(&p);
            if (p.kind == Primitive::Text) writing.push_back(&p);
        }
        ASSERT_GE(lines.size(), 4u);
        // The frame: four sides, each on an edge of the strip.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(lines[k]->pen.width, 7);
            EXPECT_EQ(lines[k]->pen.colour, 0u);
            for (const PointD& q : lines[k]->device) {
                left = std::min(left, q.x);
                right = std::max(right, q.x);
                top = std::min(top, q.y);
                bottom = std::max(bottom, q.y);
            }
            const PointD a = lines[k]->device.at(0), b = lines[k]->device.at(1);
            EXPECT_TRUE(a.x == b.x || a.y == b.y);
        }
        EXPECT_NEAR(left, c.x1 / 2, 0.5);
        EXPECT_NEAR(top, c.y1 / 2, 0.5);
        EXPECT_NEAR(right, c.x2 / 2, 0.5);
        EXPECT_NEAR(bottom, c.y2 / 2, 0.5);
        // Every text inside the strip, turned with it only where it runs
        // along a short side.
        const bool up = c.turned && c.position <= 1;
        ASSERT_EQ(writing.size(), 7u);  // the third title is empty
        for (const Primitive* t : writing) {
            EXPECT_EQ(t->font.escapement, up ? 900 : 0) << t->text;
            const PointD at = t->device.at(0);
            EXPECT_GE(at.x, c.x1 / 2 - 0.5) << t->text;
            EXPECT_LE(at.x, c.x2 / 2 + 0.5) << t->text;
            EXPECT_GE(at.y, c.y1 / 2 - 0.5) << t->text;
            EXPECT_LE(at.y, c.y2 / 2 + 0.5) << t->text;
        }
        EXPECT_EQ(page.ScaleMode(), vbTwips);
    }
    // No banner, or a custom one: no strip.
    for (int position : {-1, 4, 5}) {
        RecordingCanvas page(a4);
        PlanPageSetting s;
        s.pageWidth = 16838;
        s.pageHeight = 11906;
        s.bannerPosition = position;
        PrintSimpleBanner(page, s);
        EXPECT_TRUE(page.primitives().empty()) << position;
    }
}

// The three blocks of a wide strip: the titles from its left edge, project
// and client from half its width, number, scale and date from three
// quarters, each text 80 twips in, rows a quarter of the short strip (425.2
// twips) apart; a tall strip stacks them in that order at its foot.
TEST_F(BannerPrintTest, SimpleBannerBlocksInTheirOrder) {
    DeviceInfo a4;
    a4.pixelWidth = 8419;
    a4.pixelHeight = 5953;
    a4.dpiX = a4.dpiY = 720;
    a4.printer = true;
    gDrawingTitleLines[2] = "Sheet 1 of 3";
    gProjectName = "Site 4";
    for (int position : {0, 2}) {
        SCOPED_TRACE(position);
        RecordingCanvas page(a4);
        PlanPageSetting s;
        s.pageWidth = 16838;
        s.pageHeight = 11906;
        s.leftMargin = 567;
        s.topMargin = 283;
        s.rightMargin = 425;
        s.bottomMargin = 340;
        s.bannerPosition = position;
        PrintSimpleBanner(page, s);
        std::vector<const Primitive*> writing, lines;
        for (const Primitive& p : page.primitives()) {
            if (p.kind == Primitive::Text) writing.push_back(&p);
            if (p.kind == Primitive::Line) lines.push_back(&p);
        }
        ASSERT_EQ(writing.size(), 8u);
        const char* starts[] = {"Foul drainage", "Phase 2", "Sheet 1 of 3", "Project: Site 4",
                                "Client: Harbour Homes",
                                "Drawing No.: DR-104", "Scale: 1 : 500", "Date: "};
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_EQ(writing[k]->text.rfind(starts[k], 0), 0u) << writing[k]->text;
        if (position == 0) {
            // 15846 twips wide: blocks at 567, 8490 and 12451.5.
            const double lefts[] = {567, 567, 567, 8490, 8490, 12451.5, 12451.5, 12451.5};
            for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(writing[k]->device[0].x, (lefts[k] + 80) / 2, 0.5) << k;
            // Rows of each block a quarter strip apart, level across the
            // blocks (the bold title is larger: its row is not compared).
            const auto y = [&](std::size_t k) { return writing[k]->device[0].y; };
            EXPECT_NEAR(y(2) - y(1), 425.2 / 2, 1);
            EXPECT_NEAR(y(7) - y(6), 425.2 / 2, 1);
            EXPECT_NEAR(y(1) - y(3), 425.2 / 2, 1);
            EXPECT_EQ(y(3), y(5));
            EXPECT_EQ(y(4), y(6));
            EXPECT_EQ(y(2), y(7));
            // Dividers down the strip between the blocks.
            ASSERT_EQ(lines.size(), 6u);
            for (int k = 0; k < 2; ++k) {
                const double x = (k == 0 ? 8490 : 12451.5) / 2;
                EXPECT_NEAR(lines[4 + k]->device[0].x, x, 0.5);
                EXPECT_NEAR(lines[4 + k]->device[1].x, x, 0.5);
                EXPECT_NEAR(lines[4 + k]->device[0].y, (11566 - 1700.79) / 2, 0.5);
                EXPECT_NEAR(lines[4 + k]->device[1].y, 11566 / 2.0, 0.5);
            }
        } else {
            for (std::size_t k = 0; k < 8; ++k) {
                EXPECT_NEAR(writing[k]->device[0].x, (567 + 80) / 2.0, 0.5) << k;
                if (k >= 2) {
                    EXPECT_NEAR(writing[k]->device[0].y - writing[k - 1]->device[0].y, 425.2 / 2, 1) << k;
                }
            }
            EXPECT_GT(writing[1]->device[0].y, writing[0]->device[0].y);
            EXPECT_LT(writing[7]->device[0].y, 11566 / 2.0);
            // One rule across above the stack, ten rows (4251.98 twips) up.
            ASSERT_EQ(lines.size(), 5u);
            EXPECT_NEAR(lines[4]->device[0].x, 567 / 2.0, 0.5);
            EXPECT_NEAR(lines[4]->device[1].x, (567 + 5669.3) / 2, 0.5);
            EXPECT_NEAR(lines[4]->device[0].y, (11566 - 4251.98) / 2, 0.5);
            EXPECT_NEAR(lines[4]->device[1].y, (11566 - 4251.98) / 2, 0.5);
            EXPECT_LT(lines[4]->device[0].y, writing[0]->device[0].y);
        }
    }
}

TEST_F(BannerPrintTest, BannerListHoldsTheFoldersBannerFiles) {
    const double w = gPaperWidth, h = gPaperHeight;
    writeBanner("b-turned.ban", h, w, "Rotate\r\n");
    writeBanner("A-fits.ban", w, h);
    std::ofstream(dir.file("c-broken.BAN")) << "garbage\r\n";
    std::ofstream(dir.file("notes.txt")) << "x";
    EXPECT_EQ(gListBannerFiles(dir.path().string()),
              (std::vector<std::string>{"A-fits.ban", "b-turned.ban", "c-broken.BAN"}));
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_TRUE(ListBannerFiles(dir.file("none")).empty());
    EXPECT_TRUE(ListBannerFiles("").empty());
    // The layout the plot dialog judges them by.
    const auto layout = gReadCustomBanner(dir.file("b-turned.ban"));
    ASSERT_TRUE(layout.has_value());
    EXPECT_TRUE(layout->rotated);
    EXPECT_TRUE(layout->hasPlotArea);
    EXPECT_FALSE(layout->plotKey.has_value());
    ASSERT_NE(layout->definition, nullptr);
    EXPECT_EQ(layout->definition->texts.size(), 1u);
}

TEST_F(BannerPrintTest, PlotTitlesStepOfThePlotDialog) {
    const std::string path = writeBanner("k.ban", gPaperWidth, gPaperHeight, "PlotKey\r\n100,200,300,400\r\n");
    ASSERT_TRUE(gReadCustomBanner(path)->plotKey.has_value());
    EXPECT_EQ((*gReadCustomBanner(path)->plotKey)[3], 400);
    // The banner prints the drawing number and title 1: the dialog gets
    // those two, and on OK the rest comes back empty.
    std::vector<PlotNotesDialogState> shown;
    gShowPlotNotesDialog = [&](PlotNotesDialogState& s) {
        shown.push_back(s);
        s.texts.drawingNumber = "DR-200";
        return true;
    };
    BannerNoteTexts t;
    t.DrawingNum = "DR-104";
    t.Title = {"Foul", "Two", "Three"};
    t.BannerSurveyor = "J. Marsh";
    EXPECT_TRUE(gEditBannerNotes(path, t));
    gShowPlotNotesDialog = nullptr;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].boxes.drawingNumber);
    EXPECT_TRUE(shown[0].boxes.titles[0]);
    EXPECT_FALSE(shown[0].boxes.titles[1]);
    EXPECT_EQ(t.DrawingNum, "DR-200");
    EXPECT_EQ(t.Title[0], "Foul");
    EXPECT_EQ(t.Title[1], "");
    EXPECT_EQ(t.BannerSurveyor, "");
    EXPECT_EQ(gBannerFile, path);
}

TEST_F(BannerPrintTest, StartUpCheckReadsTheFirstPlotSpace) {
    BannerFileInfo info;
    ASSERT_TRUE(gCommands.readBannerFile(writeBanner("s.ban", 11906, 16838, "Rotate\r\n"), info));
    EXPECT_FLOAT_EQ(info.width, 11906);
    EXPECT_TRUE(info.rotated);
    EXPECT_TRUE(info.firstPlotSpaceSet);
    ASSERT_EQ(info.firstPlotSpace.size(), 9u);
    EXPECT_FLOAT_EQ(info.firstPlotSpace[2], 8000);
    EXPECT_FALSE(gCommands.readBannerFile(dir.file("missing.ban"), info));
}

}  // namespace
}  // namespace fluvanta::test
