// The surface water design sheet built from series strings over a small
// network whose levels fall to the outfall, recalculated by the grid.
#include "reports/series/SurfaceWaterDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/series/DesignSheetFixture.h"
#include "reports/series/PipeSeriesList.h"
#include "reports/series/SeriesStrings.h"

namespace fluvanta::reports {
namespace {

TEST_F(DesignSheetTest, RowsRunByRunWithSpacers) {
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    // Rows 10, 12, 14-15 hold pipes; 11, 13 and 16 are spacers.
    EXPECT_EQ(DesignDataRows(vol), (std::vector<std::int32_t>{10, 12, 14, 15}));
    EXPECT_EQ(cell(kColDown, 10), "C");
    EXPECT_EQ(cell(kColUp, 10), "A");
    EXPECT_EQ(cell(kColDown, 15), "E");
    EXPECT_EQ(cell(kColUp, 15), "D");
    EXPECT_DOUBLE_EQ(num(kColDownInvert, 14), 49.6);
    EXPECT_DOUBLE_EQ(num(kColUpInvert, 14), 50.2);
    EXPECT_NEAR(num(kColLength, 14), 60.003, 0.0005);  // along the slope
    EXPECT_EQ(cell(kColGrade, 14), "1 in 100");
    EXPECT_EQ(cell(kColPipeSize, 14), "300");
    EXPECT_EQ(cell(kColPipeSize, 10), "225");
    EXPECT_EQ(cell(kColGuid, 15), guidOf(pDE));
    EXPECT_DOUBLE_EQ(vol.rowHeight(kDesignSheet, 11), vol.rowHeight(kDesignSheet, 10) / 4);
    EXPECT_EQ(vol.maxRows(kDesignSheet), 15);  // cut to the last row with data
    EXPECT_EQ(vol.text(kDesignSheet, 8, 8), "Time of \nFlow (mins)");
    EXPECT_TRUE(vol.colHidden(kDesignSheet, kColGuid));
    EXPECT_EQ(saveAs.maxCols(kDesignSheet), kDesignSaveAsColumns);
    EXPECT_EQ(saveAs.dataRowCnt(kDesignSheet), 9);
    EXPECT_EQ(vol.backColor(kDesignSheet, kColRainfall, 12), kDesignLightBlue);
    EXPECT_EQ(vol.backColor(kDesignSheet, kColVelocity, 12), kDesignGrey);
}

// The sheet as the designer reads it and saves it: each column's title,
// width, and how a data row shows its figures.
TEST_F(DesignSheetTest, ColumnsAsTheDesignerSeesThem) {
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    const int S = kDesignSheet;
    constexpr int kText = -1;
    struct Column {
        std::int32_t col;
        double widthFactor;  // of the default column width
        int decimals;        // of a data row; kText for a text cell
        std::int32_t back;
    };
    const Column columns[] = {
        {kColDown, 2, kText, kDesignGrey},         {kColUp, 2, kText, kDesignGrey},
        {kColDownInvert, 1, 3, kDesignGrey},       {kColLength, 1, 3, kDesignGrey},
        {kColUpInvert, 1, 3, kDesignGrey},         {kColGrade, 1, kText, kDesignGrey},
        {kColVelocity, 1, 3, kDesignGrey},         {kColTimeOfFlow, 1, 3, kDesignGrey},
        {kColTimeOfConcentration, 1.5, 3, kDesignGrey}, {kColRainfall, 1, 3, kDesignLightBlue},
        {kColImpermeable, 1.5, 3, kDesignLightBlue},    {kColCumulativeArea, 1, 0, kDesignGrey},
        {kColPeakFlow, 1, 3, kDesignGrey},         {kColDischarge, 1, 3, kDesignGrey},
        {kColPipeSize, 1, 0, 0xFFFFFF},            {kColComments, 3, kText, 0xFFFFFF},
    };
    Grid plain(1);
    const double unit = plain.colWidth(1, 1);
    for (const Column& c : columns) {
        EXPECT_NEAR(vol.colWidth(S, c.col), unit * c.widthFactor, 1e-9) << c.col;
        EXPECT_TRUE(vol.fontBold(S, c.col, 8)) << c.col;
        EXPECT_EQ(vol.hAlign(S, c.col, 8), HAlign::Centre) << c.col;
        EXPECT_TRUE(vol.format(S, c.col, 8).wrap) << c.col;  // titles of two and three lines
        EXPECT_EQ(vol.backColor(S, c.col, 14), c.back) << c.col;
        if (c.decimals == kText) {
            EXPECT_NE(vol.cellType(S, c.col, 14), CellType::Number) << c.col;
        } else {
            EXPECT_EQ(vol.cellType(S, c.col, 14), CellType::Number) << c.col;
            EXPECT_EQ(vol.decimals(S, c.col, 14), c.decimals) << c.col;
        }
    }
    // The GUID column is there for the program only.
    EXPECT_EQ(vol.colWidth(S, kColGuid), 0);
    EXPECT_EQ(vol.text(S, kColGuid, 8), "guid");
    EXPECT_FALSE(vol.fontBold(S, kColGuid, 8));
    // Row 9: the initial time of entry, typed by the designer in light blue,
    // and the starting area of 0, written white on white.
    EXPECT_EQ(vol.text(S, 1, 9), "(initial values)");
    EXPECT_EQ(vol.backColor(S, 1, 9), kDesignLightBlue);
    EXPECT_EQ(vol.cellType(S, kColTimeOfConcentration, 9), CellType::Number);
    EXPECT_EQ(vol.decimals(S, kColTimeOfConcentration, 9), 3);
    EXPECT_EQ(vol.backColor(S, kColTimeOfConcentration, 9), kDesignLightBlue);
    EXPECT_EQ(vol.cellType(S, kColCumulativeArea, 9), CellType::Number);
    EXPECT_EQ(vol.decimals(S, kColCumulativeArea, 9), 3);
    EXPECT_EQ(vol.foreColor(S, kColCumulativeArea, 9), 0xFFFFFF);
    EXPECT_NE(vol.foreColor(S, kColCumulativeArea, 10), 0xFFFFFF);
    // The logo over rows 1 to 5, the bold heading lines over 7 columns, and
    // the titles framed from column 1 to the last saved column.
    EXPECT_EQ(vol.cellSpan(S, 1, 1), (CellSpan{1, 1, 1, 5}));
    EXPECT_EQ(vol.cellType(S, 1, 1), CellType::Picture);
    ASSERT_TRUE(vol.cellPicture(S, 1, 1));
    EXPECT_FALSE(vol.cellPicture(S, 1, 1)->empty());
    EXPECT_EQ(vol.cellSpan(S, 2, 5), (CellSpan{2, 5, 7, 1}));
    EXPECT_TRUE(vol.fontBold(S, 2, 5));
    EXPECT_EQ(vol.text(S, 2, 5), "Surface Water Design Report");
    ASSERT_EQ(vol.outlines(S).size(), 1u);
    EXPECT_EQ(vol.outlines(S)[0].block, CellRange::block(1, 8, kDesignSaveAsColumns, 8));
    // One sheet, "Pipe Series"; its header and titles are text no one types over.
    EXPECT_EQ(vol.sheetCount(), 1);
    EXPECT_EQ(vol.sheetName(S), "Pipe Series");
    for (const std::int32_t c : {kColDown, kColPipeSize, kColComments}) EXPECT_EQ(vol.cellType(S, c, 8), CellType::Static) << c;
    EXPECT_EQ(vol.cellType(S, 2, 2), CellType::Static);
    EXPECT_EQ(vol.rowHeight(S, 8), 3 * vol.rowHeight(S, 7));  // titles of up to three lines
    // The header and titles stay in view while the pipes scroll.
    EXPECT_EQ(vol.rowsFrozen(S), 9);
}

// A grid handed over with fewer rows than the header still gets all nine
// header rows, the time of entry on row 9 among them.
TEST(DesignSheetHeader, AShortGridGrowsToHoldTheHeader) {
    Grid g(1);
    g.setMaxRows(1, 3);
    WriteSurfaceWaterDesignHeader(g, kDesignSaveAsColumns);
    EXPECT_GE(g.maxRows(kDesignSheet), 9);
    EXPECT_EQ(g.text(kDesignSheet, 1, 9), "(initial values)");
    EXPECT_EQ(g.text(kDesignSheet, kColTimeOfConcentration, 9), "0");
    EXPECT_EQ(g.text(kDesignSheet, kColPipeSize, 8), "Pipe Size (mm)");
}

TEST_F(DesignSheetTest, FormulasByPlaceInTheRun) {
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    const auto f = [&](std::int32_t c, std::int32_t r) { return vol.formula(kDesignSheet, c, r); };
    EXPECT_EQ(f(kColTimeOfConcentration, 10), "RC[-1]+R[-1]C");  // first run starts from row 9
    EXPECT_EQ(f(kColTimeOfConcentration, 12), "R9C+RC[-1]");     // a later head run
    EXPECT_EQ(f(kColCumulativeArea, 12), "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + RC[-1]");
    EXPECT_EQ(f(kColTimeOfConcentration, 14), "MAX(R9C,MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2))+RC[-1]");
    EXPECT_EQ(f(kColCumulativeArea, 14), "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + RC[-1]");
    EXPECT_EQ(f(kColTimeOfConcentration, 15), "RC[-1]+R[-1]C");
    EXPECT_EQ(f(kColTimeOfFlow, 15), "RC[-4]/RC[-1]/60");
    EXPECT_EQ(f(kColPeakFlow, 15), "RC[-1]*RC[-3]/3600");
    EXPECT_EQ(f(kColDischarge, 15), "RC[-7]*PI()*(RC[1]/1000)^2/4*1000");
    EXPECT_EQ(f(kColVelocity, 15), VelocityFormula(0.01, 0.6));
}

// Full-bore velocity and discharge against published Colebrook-White
// figures for k = 0.6 mm.
TEST(DesignSheetHydraulics, ColebrookWhiteFullBore) {
    struct Case {
        double size, n, k, velocity, discharge;
    };
    const Case cases[] = {
        {300, 100, 0.6, 1.57, 111.1},
        {150, 100, 0.6, 1.00, 17.8},
        {225, 150, 0.6, 1.07, 42.4},
        {450, 300, 0.6, 1.17, 185.8},
    };
    for (const Case& c : cases) {
        Grid g(1);
        g.setMaxCols(1, 17);
        g.setMaxRows(1, 1);
        g.setText(1, kColPipeSize, 1, std::to_string(static_cast<int>(c.size)));
        g.setFormula(1, kColVelocity, 1, VelocityFormula(1 / c.n, c.k));
        g.setFormula(1, kColDischarge, 1, "RC[-7]*PI()*(RC[1]/1000)^2/4*1000");
        g.recalc();
        EXPECT_NEAR(Val(g.text(1, kColVelocity, 1)), c.velocity, 0.01) << c.size << " at 1:" << c.n;
        EXPECT_NEAR(Val(g.text(1, kColDischarge, 1)), c.discharge, 0.1) << c.size << " at 1:" << c.n;
    }
}

TEST_F(DesignSheetTest, ConfluenceWorkedByHand) {
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    const int S = kDesignSheet;
    // 5 minutes of entry; 50 mm/h everywhere; areas 2000, 3000, 1500, 500 m2.
    vol.setText(S, kColTimeOfConcentration, 9, "5");
    for (std::int32_t r : {10, 12, 14, 15}) vol.setText(S, kColRainfall, r, "50");
    vol.setText(S, kColImpermeable, 10, "2000");
    vol.setText(S, kColImpermeable, 12, "3000");
    vol.setText(S, kColImpermeable, 14, "1500");
    vol.setText(S, kColImpermeable, 15, "500");
    vol.recalc();
    const double tfA = num(kColTimeOfFlow, 10), tfB = num(kColTimeOfFlow, 12), tfC = num(kColTimeOfFlow, 14);
    EXPECT_NEAR(num(kColTimeOfConcentration, 10), 5 + tfA, 0.002);
    EXPECT_NEAR(num(kColTimeOfConcentration, 12), 5 + tfB, 0.002);
    // Below the confluence: the longer branch, not the two added.
    EXPECT_NEAR(num(kColTimeOfConcentration, 14), 5 + std::max(tfA, tfB) + tfC, 0.004);
    EXPECT_NEAR(num(kColCumulativeArea, 14), 6500, 0.5);
    EXPECT_NEAR(num(kColCumulativeArea, 15), 7000, 0.5);
    // 6500 m2 at 50 mm/h: 90.278 L/s.
    EXPECT_NEAR(num(kColPeakFlow, 14), 6500 * 50 / 3600.0, 0.001);
}

// The run D to E picked without the pipes above D: nothing listed drains
// into it, so its time of concentration starts from the time of entry,
// whether it is the sheet's first run or comes after an unconnected one.
TEST_F(DesignSheetTest, ARunNothingDrainsIntoStartsFromTheTimeOfEntry) {
    // D to E: 60 m in plan falling 0.6 m, S300 at 1 in 100, k = 0.6 mm.
    const double length = std::sqrt(60.0 * 60.0 + 0.6 * 0.6);
    const double D = 0.3, s = 0.01, k = 0.6, root = std::sqrt(2 * 9.81 * D * s);
    const double velocity = -2 * root * std::log10(k / (3.7 * 300) + 2.5 * 1.01e-6 / (D * root));
    const double entry = 5, flow = length / velocity / 60;  // 60.003 m at 1.572 m/s: 0.636 min
    const std::string alone = "[" + guidOf(pDE) + "]D~E";
    const struct {
        const char* what;
        std::vector<std::string> runs;
        std::int32_t row;
    } cases[] = {
        {"the first run", {alone}, 10},
        {"after a head run elsewhere", {"[" + guidOf(pAC) + "|T]A~C|T", alone}, 12},
    };
    for (const auto& c : cases) {
        Grid sheet(1), copy(1);
        BuildSurfaceWaterDesignReport(*g, c.runs, sheet, copy);
        sheet.setText(kDesignSheet, kColTimeOfConcentration, 9, "5");
        sheet.recalc();
        ASSERT_EQ(sheet.text(kDesignSheet, kColUp, c.row), "D") << c.what;
        EXPECT_NEAR(Val(sheet.text(kDesignSheet, kColTimeOfConcentration, c.row)), entry + flow, 0.0005) << c.what;
    }
}

// Three joins in a row: A9 and B9 meet at C9, C9 and D9 at E9, E9 and H9 at
// G9, which drains to the outfall Z9. Picked from the outfall upward, the
// sheet must still take every branch into the rows below it.
class JoinsInARowTest : public DesignSheetTest {
protected:
    std::map<std::string, std::int32_t> pipeInto;  // by up node
    void SetUp() override {
        DesignSheetTest::SetUp();
        const auto z = addNode("Z9", E0 + 200, N0, 50.0, 47.000, "MH1200");
        const auto g9 = addNode("G9", E0 + 200, N0 + 50, 50.5, 47.500, "MH1200");
        const auto h = addNode("H9", E0 + 240, N0 + 50, 50.9, 47.900, "MH1200");
        const auto e = addNode("E9", E0 + 200, N0 + 100, 51.0, 48.000, "MH1200");
        const auto d = addNode("D9", E0 + 160, N0 + 100, 51.4, 48.400, "MH1200");
        const auto c = addNode("C9", E0 + 200, N0 + 150, 51.5, 48.500, "MH1200");
        const auto a = addNode("A9", E0 + 170, N0 + 190, 52.0, 49.000, "MH1200");
        const auto b = addNode("B9", E0 + 240, N0 + 180, 51.9, 48.900, "MH1200");
        // Entered from the outfall upward.
        pipeInto["G9"] = addPipe(z, g9, "S300");
        pipeInto["E9"] = addPipe(g9, e, "S300");
        pipeInto["H9"] = addPipe(g9, h, "S225");
        pipeInto["C9"] = addPipe(e, c, "S300");
        pipeInto["D9"] = addPipe(e, d, "S225");
        pipeInto["A9"] = addPipe(c, a, "S225");
        pipeInto["B9"] = addPipe(c, b, "S225");
        RecalcAllSheets(*g);
    }
    // The seven pipes as the pipe series builder lists and hands them.
    std::vector<std::string> pickedRuns() const {
        std::vector<SeriesItem> items;
        for (const char* up : {"G9", "E9", "H9", "C9", "D9", "A9", "B9"}) {
            const std::int32_t row = pipeInto.at(up);
            SeriesItem item;
            item.key = guidOf(row);
            item.upId = up;
            item.downId = UCase(pipeText(gColPipeDownId, row));
            item.selected = true;
            items.push_back(item);
        }
        for (SeriesItem& item : items) {
            bool fed = false;
            for (const SeriesItem& other : items) fed = fed || other.downId == item.upId;
            item.topist = fed ? "" : "T";
        }
        std::vector<std::string> runs = BuildSeriesStrings(items);
        OrderSeriesStrings(runs);
        return runs;
    }
    std::int32_t rowOf(const std::string& up) const {
        for (std::int32_t r : DesignDataRows(vol))
            if (cell(kColUp, r) == up) return r;
        return 0;
    }
};

TEST_F(JoinsInARowTest, TheOutfallRowTakesEveryBranch) {
    BuildSurfaceWaterDesignReport(*g, pickedRuns(), vol, saveAs);
    const int S = kDesignSheet;
    vol.setText(S, kColTimeOfConcentration, 9, "5");
    for (std::int32_t r : DesignDataRows(vol)) {
        vol.setText(S, kColRainfall, r, "50");
        vol.setText(S, kColImpermeable, r, "1000");
    }
    vol.recalc();
    ASSERT_EQ(DesignDataRows(vol).size(), 7u);
    // Time of concentration by hand: the longest way down to each pipe.
    std::function<double(const std::string&)> toc = [&](const std::string& up) {
        double above = 5;
        for (const auto& [from, row] : pipeInto)
            if (UCase(pipeText(gColPipeDownId, row)) == up) above = std::max(above, toc(from));
        return above + num(kColTimeOfFlow, rowOf(up));
    };
    const std::map<std::string, double> areas = {{"A9", 1000}, {"B9", 1000}, {"C9", 3000}, {"D9", 1000},
                                                 {"E9", 5000}, {"H9", 1000}, {"G9", 7000}};
    for (const auto& [up, area] : areas) {
        const std::int32_t r = rowOf(up);
        ASSERT_GT(r, 0) << up;
        EXPECT_NEAR(num(kColCumulativeArea, r), area, 0.5) << up;
        EXPECT_NEAR(num(kColPeakFlow, r), area * 50 / 3600, 0.001) << up;
        EXPECT_NEAR(num(kColTimeOfConcentration, r), toc(up), 0.001 * 5) << up;
    }
    // The outfall pipe: 7000 m2 at 50 mm/h.
    EXPECT_EQ(cell(kColDown, DesignDataRows(vol).back()), "Z9");
    EXPECT_NEAR(num(kColPeakFlow, rowOf("G9")), 97.222, 0.001);
}

TEST(DesignSheetHydraulics, OneHectareAtFiftyMillimetresAnHour) {
    Grid g(1);
    g.setMaxCols(1, 17);
    g.setText(1, kColRainfall, 1, "50");
    g.setText(1, kColCumulativeArea, 1, "10000");
    g.setFormula(1, kColPeakFlow, 1, "RC[-1]*RC[-3]/3600");
    g.recalc();
    EXPECT_NEAR(Val(g.text(1, kColPeakFlow, 1)), 138.889, 0.001);
}

TEST_F(DesignSheetTest, DischargeFromTheFullVelocityNotTheShownOne) {
    // S300 at 1:100, k = 0.6 mm: 1.572 m/s shown, 111.132 L/s full bore
    // (111.118 from the velocity as shown).
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    EXPECT_EQ(cell(kColVelocity, 14), "1.572");
    EXPECT_EQ(cell(kColDischarge, 14), "111.132");
}

TEST_F(DesignSheetTest, APipeWithoutAGradeGetsNoVelocity) {
    g->setText(kPipesSheet, gColPipeGradient, pDE, "");
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    EXPECT_EQ(vol.formula(kDesignSheet, kColVelocity, 15), "");
    EXPECT_EQ(cell(kColTimeOfFlow, 15), "#DIV/0!");
    EXPECT_EQ(num(kColDischarge, 15), 0);
}

// A pipe whose Type is not in the library has no size and no roughness: the
// designer types a size, and the velocity is worked for a smooth bore (k 0).
TEST_F(DesignSheetTest, ATypeNotInTheLibraryIsWorkedSmooth) {
    g->setText(kPipesSheet, gColPipeType, pDE, "UNLISTED");
    BuildSurfaceWaterDesignReport(*g, runs(), vol, saveAs);
    EXPECT_EQ(cell(kColPipeSize, 15), "0");
    EXPECT_EQ(vol.formula(kDesignSheet, kColVelocity, 15), VelocityFormula(0.01, 0));
}

TEST_F(DesignSheetTest, UnknownNodeAndPipeLeaveEmptyCells) {
    BuildSurfaceWaterDesignReport(*g, {"[{no-such-pipe}]X~Y"}, vol, saveAs);
    EXPECT_EQ(cell(kColDownInvert, 10), "");
    EXPECT_EQ(cell(kColUpInvert, 10), "");
    EXPECT_EQ(cell(kColPipeSize, 10), "0");
    EXPECT_EQ(vol.formula(kDesignSheet, kColVelocity, 10), "");
}

TEST_F(DesignSheetTest, ARunLongerThanTheGridsFirstRowsKeepsEveryPipe) {
    // 520 chambers in one run: 519 pipes on rows 10 to 528, past the 500
    // rows a new grid starts with.
    std::string run = "[]";
    for (int k = 1; k <= 520; ++k) run += (k > 1 ? "~N" : "N") + std::to_string(k);
    BuildSurfaceWaterDesignReport(*g, {run}, vol, saveAs);
    EXPECT_EQ(cell(kColUp, 10), "N1");
    EXPECT_EQ(cell(kColUp, 500), "N491");
    EXPECT_EQ(cell(kColUp, 528), "N519");
    EXPECT_EQ(cell(kColDown, 528), "N520");
    EXPECT_EQ(vol.formula(kDesignSheet, kColPeakFlow, 528), "RC[-1]*RC[-3]/3600");
    EXPECT_EQ(vol.maxRows(kDesignSheet), 528);
}

// A run whose last pipe lands on the grid's last row (row 500 of a new
// grid): the spacer below it is still a thin row, and the grid grows
// without losing a row of the run above it.
TEST_F(DesignSheetTest, ARunEndingOnTheGridsLastRowKeepsItsRowsAndSpacer) {
    // 492 chambers: 491 pipes on rows 10 to 500; the spacer on row 501; the
    // next run's pipe on row 502.
    std::string run = "[]";
    for (int k = 1; k <= 492; ++k) run += (k > 1 ? "~N" : "N") + std::to_string(k);
    BuildSurfaceWaterDesignReport(*g, {run, "[]M1~M2"}, vol, saveAs);
    for (const std::int32_t r : {10, 437, 438, 499, 500}) {
        EXPECT_EQ(cell(kColUp, r), "N" + std::to_string(r - 9)) << r;
        EXPECT_EQ(vol.formula(kDesignSheet, kColTimeOfFlow, r), "RC[-4]/RC[-1]/60") << r;
    }
    EXPECT_EQ(cell(kColDown, 501), "");
    EXPECT_DOUBLE_EQ(vol.rowHeight(kDesignSheet, 501), vol.rowHeight(kDesignSheet, 500) / 4);
    EXPECT_EQ(cell(kColUp, 502), "M1");
    EXPECT_EQ(vol.maxRows(kDesignSheet), 502);
}

TEST_F(DesignSheetTest, NoRunsLeaveTheGridsAlone) {
    vol.setText(1, 1, 1, "kept");
    BuildSurfaceWaterDesignReport(*g, {}, vol, saveAs);
    EXPECT_EQ(vol.text(1, 1, 1), "kept");
}

TEST_F(DesignSheetTest, PipeSizeListHoldsEachSizeOnce) {
    EXPECT_EQ(BuildPipeSizeList(), "*300*225*1200*");
}

}  // namespace
}  // namespace fluvanta::reports
