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
