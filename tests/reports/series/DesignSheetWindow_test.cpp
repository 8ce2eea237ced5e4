// The design sheet's window work: sizes typed, pasted and filled down,
// peak flow marks, the IDF table, pipe sizes, changes applied and the saved
// workbook read back.
#include "reports/series/DesignSheetWindow.h"

#include <gtest/gtest.h>

#include "common/commands/CommandRegistry.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "reports/framework/ReportWorkbook.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/series/DesignSheetFixture.h"
#include "reports/series/ImpermeableAreas.h"
#include "reports/series/RainfallLookup.h"
#include "support/TestSupport.h"

namespace fluvanta::reports {
namespace {

class DesignWindowTest : public DesignSheetTest {
protected:
    void SetUp() override {
        DesignSheetTest::SetUp();
        BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    }
    void TearDown() override {
        gCommands.importWorkbookColumns = nullptr;
        gShowPipeSizeChanges = nullptr;
        gShowSurfaceWaterModelChooser = nullptr;
        DesignSheetTest::TearDown();
    }
    // The user types `text` into the pipe size of row r.
    void typeSize(DesignSheetWindow& w, std::int32_t r, const std::string& text) {
        w.EditModeEntered(kColPipeSize, r);
        vol.setText(kDesignSheet, kColPipeSize, r, text);
        w.EditModeLeft(kColPipeSize, r, true);
    }
    bool red(std::int32_t r) const {
        return vol.foreColor(kDesignSheet, kColPipeSize, r) == 0x0000FF && vol.fontBold(kDesignSheet, kColPipeSize, r);
    }
    test::TempDir dir;
};

TEST_F(DesignWindowTest, TypedSizesMustBeInTheLibrary) {
    DesignSheetWindow w(vol, g);
    struct Case {
        std::string typed, kept;
    };
    // The library holds 300, 225 and 1200. Two sizes run together are no
    // size, even when they stand side by side in the list.
    for (const Case& c : {Case{"50", "300"}, Case{"25", "300"}, Case{"", "300"}, Case{"225", "225"},
                          Case{"1200", "1200"}, Case{"30", "1200"}, Case{"300*225", "1200"}, Case{"225*", "1200"},
                          Case{"*", "1200"}}) {
        typeSize(w, 14, c.typed);
        EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 14), c.kept) << c.typed;
    }
    EXPECT_EQ(w.pipeSizeList.empty(), false);  // taken before Pipe Sizes was ever opened
}

TEST_F(DesignWindowTest, PeakFlowMarks) {
    DesignSheetWindow w(vol, g);
    struct Case {
        std::string peak, full;
        bool red;
    };
    const std::vector<Case> cases = {
        {"12.5", "10", true}, {"10", "10", false}, {"9.99", "10", false}, {"#DIV/0!", "10", true}, {"5", "#NUM!", true},
    };
    Grid sheet(1);
    sheet.setMaxCols(1, kDesignColumns);
    sheet.setMaxRows(1, kDesignFirstRow + static_cast<std::int32_t>(cases.size()));
    DesignSheetWindow plain(sheet, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::int32_t r = kDesignFirstRow + static_cast<std::int32_t>(i);
        sheet.setText(1, kColPeakFlow, r, cases[i].peak);
        sheet.setText(1, kColDischarge, r, cases[i].full);
        sheet.setForeColor(1, CellRange::cell(kColPipeSize, r), 0x123456);
    }
    const std::int32_t blank = kDesignFirstRow + static_cast<std::int32_t>(cases.size());
    sheet.setForeColor(1, CellRange::cell(kColPipeSize, blank), 0x123456);
    plain.CheckPeakFlowFullDischarge(0, false);  // neither a row nor all: nothing
    EXPECT_EQ(sheet.foreColor(1, kColPipeSize, kDesignFirstRow), 0x123456);
    plain.CheckPeakFlowFullDischarge(0, true);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::int32_t r = kDesignFirstRow + static_cast<std::int32_t>(i);
        EXPECT_EQ(sheet.foreColor(1, kColPipeSize, r), cases[i].red ? 0x0000FF : 0) << cases[i].peak;
        EXPECT_EQ(sheet.fontBold(1, kColPipeSize, r), cases[i].red) << cases[i].peak;
    }
    EXPECT_EQ(sheet.foreColor(1, kColPipeSize, blank), 0x123456);  // empty flows keep their marks
}

TEST_F(DesignWindowTest, AnUndersizedPipeTurnsRedAndBackWhenEnlarged) {
    DesignSheetWindow w(vol, g);
    // A downpour on a big roof above D: the S300 below it cannot carry it.
    vol.setText(kDesignSheet, kColRainfall, 15, "50");
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.recalc();
    w.Activate();
    EXPECT_TRUE(red(15));
    typeSize(w, 15, "1200");
    EXPECT_FALSE(red(15));
    // Filled down instead, the larger size's flows are worked before the marks.
    typeSize(w, 15, "300");
    EXPECT_TRUE(red(15));
    vol.setText(kDesignSheet, kColPipeSize, 14, "1200");
    w.FillDown(kColPipeSize, 14, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 15), "1200");
    EXPECT_FALSE(red(15));
}

// Activation of the report window, for both kinds it serves: the design
// sheet shows its two items and re-marks every row (an edit elsewhere may
// have changed a row's flows); the schedules and measure report hide them.
TEST_F(DesignWindowTest, WindowActivationByKind) {
    HeadlessDrainReport schedules;
    schedules.Form_Activate();
    EXPECT_FALSE(schedules.mainMenuVisible(kMainPipeSizes));
    EXPECT_FALSE(schedules.fileMenuVisible(kFileLoadImpermeabilityModel));
    EXPECT_TRUE(schedules.fileMenuVisible(kFileSaveAs));
    EXPECT_TRUE(schedules.mainMenuVisible(kMainEdit));

    HeadlessDrainReport design;
    design.setMainMenuVisible(kMainPipeSizes, false);
    design.setFileMenuVisible(kFileLoadImpermeabilityModel, false);
    design.attachDesign(std::make_unique<DesignSheetWindow>(vol, g));
    vol.setText(kDesignSheet, kColRainfall, 15, "50");
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.recalc();
    EXPECT_FALSE(red(15));
    design.Form_Activate();
    EXPECT_TRUE(red(15));
    EXPECT_TRUE(design.mainMenuVisible(kMainPipeSizes));
    EXPECT_TRUE(design.fileMenuVisible(kFileLoadImpermeabilityModel));
    // The flows fall back (a smaller roof): the next activation clears it.
    vol.setText(kDesignSheet, kColImpermeable, 14, "10");
    vol.recalc();
    design.Form_Activate();
    EXPECT_FALSE(red(15));
}

// Fill Down chosen in the window of a design sheet is the design sheet's:
// a size the library does not hold (999) goes into no row, where a schedule
// would take it as it is.
TEST_F(DesignWindowTest, FillDownInTheWindowOfADesignSheetChecksTheSize) {
    HeadlessDrainReport window;
    window.attachDesign(std::make_unique<DesignSheetWindow>(vol, g));
    const std::string kept = vol.text(kDesignSheet, kColPipeSize, 12);
    ASSERT_FALSE(kept.empty());
    vol.setText(kDesignSheet, kColPipeSize, 10, "999");
    window.FillDown(kDesignSheet, kColPipeSize, 10, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 12), kept);
    // A library size does go down.
    vol.setText(kDesignSheet, kColPipeSize, 10, "1200");
    window.FillDown(kDesignSheet, kColPipeSize, 10, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 12), "1200");
}

TEST_F(DesignWindowTest, FillDownAndPasteCheckEverySize) {
    DesignSheetWindow w(vol, g);
    vol.setText(kDesignSheet, kColPipeSize, 10, "999");  // not a library size
    w.FillDown(kColPipeSize, 10, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 12), "225");  // kept
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 15), "300");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 11), "");  // spacer rows are passed over
    vol.setText(kDesignSheet, kColPipeSize, 10, "1200");
    w.FillDown(kColPipeSize, 10, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 15), "1200");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 11), "");
    // A paste is checked where it landed, not at the last right-clicked cell.
    w.RightClick(kColPipeSize, 12);
    vol.setText(kDesignSheet, kColPipeSize, 14, "77");
    w.AfterPaste(kColPipeSize, 14, "1200");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 14), "1200");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 12), "1200");
    // The first data row is checked too.
    vol.setText(kDesignSheet, kColPipeSize, 10, "77");
    w.AfterPaste(kColPipeSize, 10, "1200");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 10), "1200");
    // Any column fills down, the first (the down node) too.
    const std::string down = vol.text(kDesignSheet, kColDown, 12);
    ASSERT_NE(vol.text(kDesignSheet, kColDown, 14), down);
    w.FillDown(kColDown, 12, 14);
    EXPECT_EQ(vol.text(kDesignSheet, kColDown, 13), "");
    EXPECT_EQ(vol.text(kDesignSheet, kColDown, 14), down);
    // A block from the initial-values row (row 9), whose pipe size cell holds
    // no library size, puts it into no data row: the first ones keep theirs.
    const std::string row9 = vol.text(kDesignSheet, kColPipeSize, 9);
    ASSERT_TRUE(row9 != "300" && row9 != "225" && row9 != "1200") << row9;
    vol.setText(kDesignSheet, kColDown, 11, "MH9");  // a node row right below the first
    vol.setText(kDesignSheet, kColPipeSize, 11, "225");
    w.FillDown(kColPipeSize, 9, 12);
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 10), "1200");
    EXPECT_EQ(vol.text(kDesignSheet, kColPipeSize, 11), "225");
}

TEST_F(DesignWindowTest, InitialTimeLooksTheRainfallUpAgainWithATable) {
    DesignSheetWindow w(vol, g);
    Grid& idf = w.fpImported();
    idf.setMaxCols(1, 2);
    idf.setMaxRows(1, 1);
    idf.setText(1, 1, 1, "5");
    idf.setText(1, 2, 1, "75");
    vol.setText(kDesignSheet, 9, 9, "4");
    w.EditModeLeft(9, 9, true);  // one row: nothing looked up
    EXPECT_EQ(vol.text(kDesignSheet, kColRainfall, 10), "");
    idf.setMaxRows(1, 2);
    idf.setText(1, 1, 2, "60");
    idf.setText(1, 2, 2, "20");
    w.EditModeLeft(9, 9, true);
    EXPECT_EQ(vol.value(kDesignSheet, kColRainfall, 10), 75);
}

// A typed area, or a new time of entry that brings another rainfall, changes
// the peak flow of every row below it: each pipe's mark follows at once.
// Peak flow = A x i / 3600 L/s; an S300 at 1 in 100 with k = 0.6 mm carries
// 111.13 L/s full (Colebrook-White), rows 14 (C to D) and 15 (D to E) alike.
TEST_F(DesignWindowTest, MarksFollowAnEditInEveryRowItReaches) {
    DesignSheetWindow w(vol, g);
    Grid& idf = w.fpImported();
    idf.setMaxCols(1, 2);
    idf.setMaxRows(1, 2);
    const char* table[][2] = {{"5", "100"}, {"15", "40"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) idf.setText(1, c + 1, r + 1, table[r][c]);
    // No time of entry: every time of concentration is below 5 minutes (the
    // run is 165 m long at over 1 m/s), so every row takes 100 mm/h.
    ASSERT_EQ(LookupIdfRainfall(vol, idf, ""), "");
    for (const std::int32_t r : {10, 12, 14, 15}) ASSERT_EQ(vol.value(kDesignSheet, kColRainfall, r), 100) << r;
    w.Activate();
    ASSERT_FALSE(red(15));
    // 6000 m2 typed above D: 6000 x 100 / 3600 = 166.67 L/s in rows 14 and
    // 15, past the 111.13 an S300 carries.
    w.EditModeEntered(kColImpermeable, 14);
    vol.setText(kDesignSheet, kColImpermeable, 14, "6000");
    w.EditModeLeft(kColImpermeable, 14, true);
    EXPECT_NEAR(vol.value(kDesignSheet, kColPeakFlow, 15), 6000 * 100 / 3600.0, 0.001);
    EXPECT_TRUE(red(14));
    EXPECT_TRUE(red(15));
    EXPECT_FALSE(red(10));
    // A time of entry of 15 minutes: every time of concentration is 15 or
    // more, so 40 mm/h: 6000 x 40 / 3600 = 66.67 L/s, within the S300.
    w.EditModeEntered(kColTimeOfConcentration, 9);
    vol.setText(kDesignSheet, kColTimeOfConcentration, 9, "15");
    vol.recalc();
    w.EditModeLeft(kColTimeOfConcentration, 9, true);
    EXPECT_EQ(vol.value(kDesignSheet, kColRainfall, 15), 40);
    EXPECT_NEAR(vol.value(kDesignSheet, kColPeakFlow, 15), 6000 * 40 / 3600.0, 0.001);
    EXPECT_FALSE(red(14));
    EXPECT_FALSE(red(15));
}

// A rainfall filled down, or an area cleared, changes the peak flows of the
// rows it reaches: the marks follow at once. An S300 at 1 in 100 (k 0.6 mm)
// carries 111.13 L/s full; 20000 m2 at 50 mm/h gives 20000 x 50 / 3600 =
// 277.78 L/s in rows 14 (C to D) and 15 (D to E).
TEST_F(DesignWindowTest, MarksFollowAFillDownAndAClear) {
    DesignSheetWindow w(vol, g);
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.setText(kDesignSheet, kColRainfall, 10, "50");
    vol.recalc();
    w.Activate();
    ASSERT_FALSE(red(15));
    w.FillDown(kColRainfall, 10, 15);
    EXPECT_EQ(vol.text(kDesignSheet, kColRainfall, 15), "50");
    EXPECT_NEAR(vol.value(kDesignSheet, kColPeakFlow, 15), 20000 * 50 / 3600.0, 0.001);
    EXPECT_TRUE(red(14));
    EXPECT_TRUE(red(15));
    EXPECT_FALSE(red(10));
    // The area cleared: no flow at all below C.
    vol.setActiveCell(kDesignSheet, kColImpermeable, 14);
    w.EditClear();
    EXPECT_EQ(vol.value(kDesignSheet, kColPeakFlow, 15), 0);
    EXPECT_FALSE(red(14));
    EXPECT_FALSE(red(15));
}

// A value pasted into the sheet is worked through its formulas as a typed
// one is: an area pasted above D gives 20000 x 50 / 3600 = 277.78 L/s below
// it, past the 111.13 L/s an S300 at 1 in 100 carries; a time of entry
// pasted into row 9 starts every time of concentration and takes the
// rainfall of the IDF table again.
TEST_F(DesignWindowTest, APastedValueIsWorkedThroughAsATypedOne) {
    DesignSheetWindow w(vol, g);
    for (const std::int32_t r : {10, 12, 14, 15}) vol.setText(kDesignSheet, kColRainfall, r, "50");
    vol.recalc();
    w.Activate();
    const auto paste = [&](std::int32_t col, std::int32_t row, const char* text) {
        const std::string previous = vol.text(kDesignSheet, col, row);
        ASSERT_TRUE(vol.pasteText(kDesignSheet, col, row, text, true));
        w.AfterPaste(col, row, previous);
    };
    paste(kColImpermeable, 14, "20000");
    EXPECT_NEAR(vol.value(kDesignSheet, kColCumulativeArea, 15), 20000, 0.5);
    EXPECT_NEAR(vol.value(kDesignSheet, kColPeakFlow, 15), 20000 * 50 / 3600.0, 0.001);
    EXPECT_TRUE(red(14));
    EXPECT_TRUE(red(15));
    // A to C: 45 m in plan falling 0.45 m, S225 at 1 in 100, k = 0.6 mm.
    const double length = std::sqrt(45.0 * 45.0 + 0.45 * 0.45);
    const double D = 0.225, S = 0.01, k = 0.6, root = std::sqrt(2 * 9.81 * D * S);
    const double velocity = -2 * root * std::log10(k / (3.7 * 225) + 2.5 * 1.01e-6 / (D * root));
    Grid& idf = w.fpImported();
    idf.setMaxCols(1, 2);
    idf.setMaxRows(1, 2);
    const char* table[][2] = {{"5", "100"}, {"15", "40"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) idf.setText(1, c + 1, r + 1, table[r][c]);
    paste(kColTimeOfConcentration, 9, "15");
    EXPECT_NEAR(vol.value(kDesignSheet, kColTimeOfConcentration, 10), 15 + length / velocity / 60, 0.0005);
    EXPECT_EQ(vol.value(kDesignSheet, kColRainfall, 10), 40);
    // 20000 m2 at 40 mm/h: 222.22 L/s, still past the S300.
    EXPECT_NEAR(vol.value(kDesignSheet, kColPeakFlow, 15), 20000 * 40 / 3600.0, 0.001);
    EXPECT_TRUE(red(15));
}

TEST_F(DesignWindowTest, ImportedIdfTableFillsTheRainfall) {
    DesignSheetWindow w(vol, g);
    bool finish = false;
    gCommands.importWorkbookColumns = [&](Grid& target, const std::string& suffix,
                                                const std::vector<std::string>& fields, std::string& source) {
        EXPECT_EQ(suffix, " - Load IDF Table");
        EXPECT_EQ(fields, (std::vector<std::string>{"Time of Concentration", "Rainfall"}));
        source = "/projects/Estate/Coord/Estate IDF.xlsx";
        if (!finish) return false;
        target.setMaxCols(1, 2);
        target.setMaxRows(1, 3);
        const char* rows[][2] = {{"5", "75"}, {"10", "55"}, {"30", "30"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) target.setText(1, c + 1, r + 1, rows[r][c]);
        return true;
    };
    w.ImportIdfTable();  // cancelled: the file is noted, nothing looked up
    EXPECT_EQ(w.idfFile, "/projects/Estate/Coord/Estate IDF.xlsx");
    EXPECT_EQ(vol.text(kDesignSheet, kColRainfall, 10), "");
    // A hectare-sized yard above C: dry, every size is black.
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.recalc();
    w.Activate();
    EXPECT_FALSE(red(14));
    EXPECT_FALSE(red(15));
    finish = true;
    w.ImportIdfTable();
    EXPECT_EQ(vol.text(kDesignSheet, 9, 2), "Rainfall Source: Estate IDF.xlsx");
    EXPECT_GT(vol.value(kDesignSheet, kColRainfall, 10), 0);
    // With the table's rainfall, at least 30 mm/h, the yard gives at least
    // 20000 * 30 / 3600 = 167 L/s below C, past what an S300 (k 0.6 mm) at
    // 1 in 100 carries full: by Colebrook-White v = -2 sqrt(2gDS)
    // log10(k / 3.7D + 2.51 nu / (D sqrt(2gDS))) = 1.572 m/s, Q = v pi D^2 / 4
    // = 111.1 L/s. The import marks both pipes at once.
    EXPECT_GE(vol.value(kDesignSheet, kColRainfall, 14), 30);
    EXPECT_NEAR(vol.value(kDesignSheet, kColDischarge, 14), 111.1, 0.3);
    EXPECT_TRUE(red(14));
    EXPECT_TRUE(red(15));
    EXPECT_FALSE(red(10));
}

TEST_F(DesignWindowTest, PipeSizesInColumns) {
    std::vector<PipeDetails> pipes;
    for (int mm : {600, 100, 150, 225, 300, 375, 450, 525, 675, 750, 825, 900})
        pipes.push_back(RoughPipe("C" + std::to_string(mm), mm / 1000.0, 0.6));
    ReplaceDefinitionCollections({}, pipes, {}, {});
    DesignSheetWindow w(vol, g);
    EXPECT_EQ(w.PipeSizesText(),
              "  100       300       525       750     \r\n"
              "  150       375       600       825     \r\n"
              "  225       450       675       900     \r\n");
    ReplaceDefinitionCollections({}, {pipes[0], pipes[1], pipes[2], pipes[3]}, {}, {});
    EXPECT_EQ(w.PipeSizesText(), "  100       150       225       600     \r\n");
    // Five sizes take two lines (5 / 5 + 1), filled down the columns.
    ReplaceDefinitionCollections({}, {pipes[0], pipes[1], pipes[2], pipes[3], pipes[4]}, {}, {});
    EXPECT_EQ(w.PipeSizesText(), "  100       225       600     \r\n  150       300     \r\n");
    // A size longer than five characters stands whole, never cut to its
    // last five (1050.5 is no 050.5).
    ReplaceDefinitionCollections({}, {RoughPipe("P1", 1.0505, 0.6), RoughPipe("P2", 0.10325, 0.6), pipes[1]}, {}, {});
    EXPECT_EQ(w.PipeSizesText(), "  100     103.25     1050.5     \r\n");
}

TEST_F(DesignWindowTest, ChangedSizesAreAppliedToThePipes) {
    // Concrete pipes of one class.
    std::vector<PipeDetails> pipes;
    for (auto [id, dia] : {std::pair{"S225", 0.225}, {"S300", 0.3}, {"S1200", 1.2}}) {
        pipes.push_back(RoughPipe(id, dia, 0.6));
        pipes.back().pClassType = "Concrete";
    }
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, pipes, {}, {});
    DesignSheetWindow w(vol, g);
    typeSize(w, 15, "1200");
    std::size_t offered = 0;
    gShowPipeSizeChanges = [&](std::vector<PipeSizeChange>& rows) {
        offered = rows.size();
        return true;
    };
    w.ApplyPipeChanges();
    ASSERT_EQ(offered, 1u);
    EXPECT_EQ(g->text(kPipesSheet, gColPipeType, pDE), "S1200");
    EXPECT_EQ(g->text(kPipesSheet, gColPipeType, pCD), "S300");
}

TEST_F(DesignWindowTest, SavedWorkbookHoldsValuesAndOneFooter) {
    DesignSheetWindow w(vol, g);
    w.idfFile = "/projects/Estate/Coord/Estate IDF.xlsx";
    vol.setText(kDesignSheet, kColRainfall, 10, "50");
    vol.recalc();
    typeSize(w, 15, "225");  // too small below the confluence? marked either way, kept red in the copy
    vol.setText(kDesignSheet, kColComments, 12, "Outfall to ditch");
    vol.setFontBold(kDesignSheet, CellRange::cell(kColPipeSize, 14), true);
    const std::unique_ptr<Grid> copy = w.SaveCopy();
    // The titles, the last column (the comments) and bold cells come across.
    EXPECT_EQ(copy->text(1, 2, 5), "Surface Water Design Report");
    for (std::int32_t c = 1; c <= kDesignSaveAsColumns; ++c)
        EXPECT_EQ(copy->text(1, c, 8), vol.text(kDesignSheet, c, 8)) << c;
    EXPECT_EQ(copy->text(1, kColComments, 12), "Outfall to ditch");
    EXPECT_TRUE(copy->fontBold(1, kColPipeSize, 14));
    EXPECT_FALSE(copy->fontBold(1, kColPipeSize, 13));
    for (std::int32_t r = 9; r <= copy->dataRowCnt(1); ++r)
        for (std::int32_t c = 1; c <= kDesignSaveAsColumns; ++c) EXPECT_EQ(copy->formula(1, c, r), "") << c << "," << r;
    EXPECT_EQ(copy->maxCols(1), kDesignSaveAsColumns);
    EXPECT_EQ(copy->backColor(1, kColRainfall, 12), 0xFFFFFF);
    EXPECT_EQ(copy->foreColor(1, kColPipeSize, 15), vol.foreColor(kDesignSheet, kColPipeSize, 15));
    const std::string path = dir.file("Estate design.xlsx");
    std::string message;
    ASSERT_TRUE(w.SaveTo(path, message)) << message;
    ASSERT_TRUE(w.SaveTo(path, message)) << message;  // again: still one footer
    Grid back(1);
    ASSERT_TRUE(readExcelSheet(back, 1, path, WorkbookSheetRef::at(1)).ok);
    const std::int32_t last = vol.dataRowCnt(kDesignSheet);
    EXPECT_EQ(back.text(1, 2, 6), "Rainfall Source: Estate IDF.xlsx");
    EXPECT_EQ(back.text(1, 9, 2), vol.text(kDesignSheet, 9, 2).empty() ? std::string_view() : back.text(1, 9, 2));
    EXPECT_EQ(back.text(1, kColDown, 15), "E");
    EXPECT_NEAR(Val(back.text(1, kColVelocity, 14)), Val(vol.text(kDesignSheet, kColVelocity, 14)), 1e-3);
    EXPECT_EQ(back.text(1, 1, last + 1), "");
    EXPECT_EQ(back.text(1, 1, last + 2), ReportFooterText());
    int footers = 0;
    for (std::int32_t r = 1; r <= back.dataRowCnt(1) + 2; ++r) footers += back.text(1, 1, r) == ReportFooterText();
    EXPECT_EQ(footers, 1);
    EXPECT_EQ(back.text(1, kColGuid, 15), "");  // the GUID column stays behind
    EXPECT_EQ(vol.dataRowCnt(kDesignSheet), last);  // the sheet on screen is unchanged
}

// The copy saved keeps the initial values of row 9 as typed and the red
// sizes of the pipes that are too small.
TEST_F(DesignWindowTest, TheSavedCopyKeepsTheInitialValuesAndTheRedSizes) {
    DesignSheetWindow w(vol, g);
    vol.setText(kDesignSheet, kColTimeOfConcentration, 9, "7.5");
    vol.setText(kDesignSheet, kColRainfall, 15, "50");
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.recalc();
    w.Activate();
    ASSERT_TRUE(red(15));  // 20000 * 50 / 3600 = 278 L/s in an S300
    ASSERT_FALSE(red(10));
    const std::unique_ptr<Grid> copy = w.SaveCopy();
    EXPECT_EQ(copy->text(1, kColTimeOfConcentration, 9), "7.5");
    EXPECT_EQ(copy->text(1, kColPipeSize, 15), "300");
    EXPECT_EQ(copy->foreColor(1, kColPipeSize, 15), 0x0000FF);
    EXPECT_TRUE(copy->fontBold(1, kColPipeSize, 15));
    EXPECT_EQ(copy->foreColor(1, kColPipeSize, 10), 0);
    EXPECT_EQ(copy->text(1, 2, 6), "Rainfall Source: ");
    // Numbers stay numbers, names text; every copied cell is white, the
    // blue initial values of row 9 too.
    EXPECT_EQ(copy->cellType(1, kColVelocity, 14), CellType::Number);
    EXPECT_EQ(copy->cellType(1, kColTimeOfConcentration, 9), CellType::Number);
    EXPECT_EQ(copy->cellType(1, kColDown, 14), CellType::Static);
    for (auto [c, r] : {std::pair<std::int32_t, std::int32_t>{kColTimeOfConcentration, 9}, {1, 9}, {kColRainfall, 14},
                        {kColVelocity, 15}})
        EXPECT_EQ(copy->backColor(1, c, r), 0xFFFFFF) << c << "," << r;
}

// Load Impermeability Model shows the chooser and re-marks every row: here
// cancelled, so the areas stay and only the marks follow the flows.
TEST_F(DesignWindowTest, TheImpermeabilityModelChooserIsShownAndTheRowsReMarked) {
    DesignSheetWindow w(vol, g);
    int shown = 0;
    gShowSurfaceWaterModelChooser = [&](SurfaceWaterModelChooser& c) {
        ++shown;
        EXPECT_EQ(c.cboModels.front(), "None");
    };
    vol.setText(kDesignSheet, kColRainfall, 15, "50");
    vol.setText(kDesignSheet, kColImpermeable, 14, "20000");
    vol.recalc();
    ASSERT_FALSE(red(15));
    w.LoadImpermeabilityModel();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(vol.text(kDesignSheet, kColImpermeable, 14), "20000");
    EXPECT_TRUE(red(15));
}

TEST_F(DesignWindowTest, CancelledSaveWritesNothingAndSaysNothing) {
    DesignSheetWindow w(vol, g);
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushFile("");  // the save dialog cancelled
    EXPECT_FALSE(w.SaveAs());
    for (const UiEvent& e : ui.events()) EXPECT_EQ(e.text.find("Save completed."), std::string::npos);
}

}  // namespace
}  // namespace fluvanta::reports
