// The schedules and the measure report run end to end on a small network.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <zip.h>

#include "GridReportTestSupport.h"
#include "SurfacesStandIn.h"
#include "common/window/MainMenus.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/ReportPrinting.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {
namespace {

using test::GridReportTest;

constexpr double kPiGridReports = 3.14159265358979;

TEST_F(GridReportTest, TheSchedulesOfTheNetwork) {
    gMnuReportSchedules = 1;
    g.setActiveSheet(kPipesSheet);
    g.setActiveCell(3, 4);
    choose = [](ReportOptionsDialog& d) {
        d.lstNodeClasses.find("gully")->checked = false;
        d.lstPipeClasses.find("Foul")->checked = false;
    };
    ScheduleReport(g, gMnuReportSchedules);
    // The worksheets are left where they were.
    EXPECT_EQ(g.activeSheet(), kPipesSheet);
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 4);
    auto& w = window();
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.caption(), "Report - Schedules");
    EXPECT_TRUE(w.fileMenuVisible(kFileSaveAs));
    EXPECT_FALSE(w.fileMenuVisible(kFileApplyPipeChanges));
    EXPECT_FALSE(w.mainMenuVisible(kMainEdit));
    EXPECT_FALSE(w.mainMenuVisible(kMainPipeSizes));
    Grid& r = report();
    ASSERT_EQ(r.sheetCount(), 2);
    EXPECT_EQ(r.sheetName(1), "Nodes");
    EXPECT_EQ(r.sheetName(2), "Pipes");
    // Shown on the manhole sheet, where the Edit items act too.
    EXPECT_EQ(r.activeSheet(), 1);
    EXPECT_EQ(r.pointers().sheet, 1);
    EXPECT_EQ(r.rowsFrozen(1), 8);
    EXPECT_FALSE(r.gridLinesShown(1));
    EXPECT_EQ(Cell(1, 2, 2), "Project: Riverside");
    EXPECT_EQ(Cell(1, 2, 5), "Manhole and Pipe Item Report");
    EXPECT_FALSE(r.fontBold(1, 2, 6));  // the note on lengths is the one line not bold
    EXPECT_TRUE(r.fontBold(1, 2, 5));
    EXPECT_EQ(Cell(1, 8, 2), "Finished Level file: None");
    EXPECT_EQ(Cell(1, 8, 4), "Location file: None");
    EXPECT_EQ(Cell(1, 8, 5), "Levels using: Cover levels");
    EXPECT_NE(r.cellPicture(1, 1, 1), nullptr);
    // The logo's column is twice the grid's default width; the next keeps it.
    EXPECT_EQ(r.colWidth(1, 1), 2 * grid::kDefaultColWidth);
    EXPECT_EQ(r.colWidth(1, 2), grid::kDefaultColWidth);
    EXPECT_EQ(Cell(1, 4, 8), "Finished Model Level");
    EXPECT_EQ(Cell(1, 12, 8), "Excav. Depth");
    // The gully is left out (its class unticked); the others in worksheet order.
    EXPECT_EQ(Cell(1, 1, 9), "MH1");
    EXPECT_EQ(Cell(1, 1, 12), "X1");
    EXPECT_EQ(RowOf(1, "G1"), 0);
    EXPECT_EQ(Cell(1, 3, 9), "25.000");
    EXPECT_EQ(Cell(1, 7, 9), "23.500");   // the highest level a pipe enters at
    ASSERT_GT(RowOf(1, "MH3"), 0);
    EXPECT_EQ(Cell(1, 7, RowOf(1, "MH3")), "");  // a head manhole: no pipe enters, no level
    EXPECT_EQ(Cell(1, 8, 9), "1.200");
    EXPECT_EQ(Cell(1, 2, 9), "MH1200");
    EXPECT_EQ(Cell(1, 9, RowOf(1, "MH2")), "0.900");  // the rectangle's width
    EXPECT_EQ(Cell(1, 10, RowOf(1, "MH2")), "0.100");
    EXPECT_EQ(Cell(1, 11, 9), "1.500");
    EXPECT_EQ(Cell(1, 12, 9), "0.200");   // the Excavation's size
    EXPECT_EQ(Cell(1, 4, 9), "");         // no model
    EXPECT_EQ(Cell(1, 8, 12), "");        // a type the library lacks
    EXPECT_EQ(r.cellType(1, 3, 9), CellType::Number);
    EXPECT_EQ(r.decimals(1, 3, 9), 3);
    // The logo's cell holds a picture; the titles are bold, and their row
    // is as tall as the wrapped titles need, more than one line.
    EXPECT_EQ(r.cellType(1, 1, 1), CellType::Picture);
    EXPECT_TRUE(r.fontBold(1, 4, 8));
    EXPECT_GT(r.rowHeight(1, 8), grid::kDefaultRowHeight);
    // The pipe schedule.
    EXPECT_EQ(Cell(2, 1, 7), "Down Manhole");
    EXPECT_EQ(r.cellSpan(2, 1, 7), (CellSpan{1, 7, 6, 1}));
    EXPECT_EQ(r.cellSpan(2, 7, 7), (CellSpan{7, 7, 5, 1}));
    EXPECT_TRUE(r.fontBold(2, 7, 7));
    EXPECT_EQ(Cell(2, 15, 8), "Av. Depth ");
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    EXPECT_EQ(Cell(2, 7, p1), "MH2");
    EXPECT_EQ(Cell(2, 3, p1), "25.000");
    EXPECT_EQ(Cell(2, 10, p1), "23.700");
    EXPECT_EQ(Cell(2, 5, p1), "");  // no Inlet Level
    EXPECT_EQ(Cell(2, 12, p1), "S150");
    EXPECT_EQ(Cell(2, 13, p1), "20.000");
    EXPECT_EQ(Cell(2, 14, p1), "1 in 100");
    EXPECT_EQ(Cell(2, 15, p1), "1.550");  // ((25.3 - 23.7) + (25 - 23.5)) / 2
    EXPECT_EQ(Cell(2, 16, p1), "0.150");
    EXPECT_EQ(r.backColor(2, 15, p1), kWhiteBackground);
    // A pipe row's cells are centred, its levels number cells of 3 decimals.
    EXPECT_EQ(r.cellType(2, 3, p1), CellType::Number);
    EXPECT_EQ(r.decimals(2, 3, p1), 3);
    EXPECT_EQ(r.hAlign(2, 1, p1), HAlign::Centre);
    // Every pipe title wraps but the first.
    for (const std::int32_t c : {1, 2, 14, 15, 16}) EXPECT_EQ(r.format(2, c, 8).wrap, c != 1) << c;
    EXPECT_EQ(r.outlines(2).size(), 3u);
    // The foul branch to G1 is left out: the sheet ends at its two storm pipes.
    EXPECT_EQ(r.maxRows(2), 10);
    EXPECT_EQ(r.maxCols(2), 16);
    // Black boxes around the two groups' titles, rows 7 and 8.
    const auto outlines = r.outlines(2);
    for (const CellOutline& box :
         {CellOutline{CellRange::block(1, 7, 6, 8), 0}, CellOutline{CellRange::block(7, 7, 11, 8), 0}})
        EXPECT_NE(std::find(outlines.begin(), outlines.end(), box), outlines.end()) << box.block.col;
    // Run again, the report starts from empty sheets: nothing is left of a
    // cell the new rows leave empty.
    r.setText(2, 5, p1, "stale");
    ScheduleReport(g, gMnuReportSchedules);
    EXPECT_EQ(Cell(2, 5, RowOf(2, "MH1")), "");
}

// Edit > Fill Down on a schedule: the first cell of the block goes down its
// column into each row below that holds a node; a spacer row (column 1
// empty), the rows past the block and the other columns keep what they hold.
TEST(DrainReportFillDown, TheFirstCellGoesDownItsColumnIntoTheNodeRows) {
    HeadlessDrainReport w;
    Grid& r = w.volGrid();
    r.setMaxCols(1, 16);
    r.setMaxRows(1, 13);
    const char* ids[] = {"MH1", "MH2", "", "MH3", "MH4"};
    for (std::int32_t row = 9; row <= 13; ++row) {
        r.setText(1, 1, row, ids[row - 9]);
        r.setText(1, 15, row, "24.150");
        r.setText(1, 16, row, "old " + std::to_string(row));
    }
    // The column titles above the rows.
    r.setText(1, 1, 8, "Node ID");
    r.setText(1, 16, 8, "Comments");
    r.setText(1, 16, 9, "check cover");
    w.FillDown(1, 16, 9, 12);
    EXPECT_EQ(r.text(1, 16, 8), "Comments");  // above the block
    EXPECT_EQ(r.text(1, 16, 9), "check cover");
    EXPECT_EQ(r.text(1, 16, 10), "check cover");
    EXPECT_EQ(r.text(1, 16, 11), "old 11");  // the spacer row
    EXPECT_EQ(r.text(1, 16, 12), "check cover");
    EXPECT_EQ(r.text(1, 16, 13), "old 13");  // below the block
    EXPECT_EQ(r.text(1, 15, 10), "24.150");
    EXPECT_EQ(r.text(1, 1, 11), "");
    // A block of one row fills nothing.
    r.setText(1, 16, 12, "MH3 only");
    w.FillDown(1, 16, 12, 12);
    w.FillDown(1, 16, 13, 12);
    EXPECT_EQ(r.text(1, 16, 13), "old 13");
    // A block from the first row fills too.
    r.setText(1, 1, 1, "Schedule");
    r.setText(1, 1, 2, "Riverside");
    r.setText(1, 5, 1, "Issue A");
    w.FillDown(1, 5, 1, 2);
    EXPECT_EQ(r.text(1, 5, 2), "Issue A");
}

// A network of more manholes than a report sheet's first 500 rows: the
// Nodes sheet holds every one of them, the last too.
TEST_F(GridReportTest, TheSchedulesOfALargeNetworkKeepEveryManhole) {
    g.setMaxRows(kNodesSheet, 620);
    g.setMaxRows(kPipesSheet, 620);
    for (int k = 1; k <= 600; ++k)
        Node(5 + k, "N" + std::to_string(1000 + k), 400100 + k % 50, 300200 + k / 50, 25.0, 23.5, "MH1200");
    // A pipe from each of them but the last to the next, after the network's three.
    for (int k = 1; k < 600; ++k) {
        char guid[40];
        std::snprintf(guid, sizeof guid, "{BBBB0000-0000-4000-8000-%012d}", k);
        PipeRow(3 + k, "N" + std::to_string(1000 + k), "N" + std::to_string(1001 + k), "S150", guid, 23.5, 23.6, 1.0,
                "1:10");
    }
    ScheduleReport(g, 1);
    const std::int32_t last = RowOf(1, "N1600");
    EXPECT_EQ(last, 8 + 605);
    EXPECT_EQ(Cell(1, 2, last), "MH1200");
    const std::int32_t lastPipe = RowOf(2, "N1599");
    EXPECT_EQ(lastPipe, 8 + 3 + 599);
    EXPECT_EQ(Cell(2, 7, lastPipe), "N1600");
    EXPECT_EQ(Cell(2, 12, lastPipe), "S150");
    // The measure report too.
    MeasureReport(g, 3);
    EXPECT_EQ(RowOf(1, "N1600"), 8 + 605);
    EXPECT_EQ(Cell(1, 2, 8 + 605), "MH1200");
}

TEST_F(GridReportTest, ThePipeRowsOfEndsThatAreMissing) {
    PipeRow(1, "GONE", "MH1", "S150", "{AAAA0000-0000-4000-8000-000000000004}", 23, 23.5, 10, "no gradient");
    ScheduleReport(g, 1);
    const std::int32_t row = RowOf(2, "GONE");
    ASSERT_EQ(row, 9);
    // Column 1 fits its widest name, the first row's: 4 characters of 100
    // twips (the grid's own measure) and two characters of 120 more.
    EXPECT_EQ(report().colWidth(2, 1), 4 * 100 + 2 * 120);
    // Nothing is carried from the row before: the missing end's cells are empty.
    EXPECT_EQ(Cell(2, 3, row), "");
    EXPECT_EQ(Cell(2, 4, row), "");
    EXPECT_EQ(Cell(2, 15, row), "");
    EXPECT_EQ(Cell(2, 9, row), "25.000");
    EXPECT_EQ(Cell(2, 14, row), "");  // a Gradient without ":"
}

// A manhole whose invert is not yet levelled (its cell empty) gives the
// pipes at it no average depth, never ((25.3 - 23.7) + (25 + 999)) / 2 =
// 512.8; the pipe above, MH2 -> MH3, keeps ((25.4 - 24) + (25.3 - 23.7)) / 2.
TEST_F(GridReportTest, APipeAtAManholeWithNoInvertHasNoAverageDepth) {
    g.setText(kNodesSheet, gColNodeInvertLevel, 1, "");
    ScheduleReport(g, 1);
    EXPECT_EQ(Cell(2, 15, RowOf(2, "MH1")), "");
    EXPECT_EQ(Cell(2, 15, RowOf(2, "MH2")), "1.500");
}

// A gully G2 (400122, 300209) whose branch meets the main pipe MH1 <- MH2
// 15 m up from MH1, at (400120, 300205): a branch of 4.472 m, Inlet 23.8.
void AddJunctionBranch(Grid& g) {
    test::SetNodeRow(g, 6, "G2", 400122, 300209, 25.4, 24.6, "GU1");
    test::SetPipeRow(g, 4, "J(MH2,15.000,MH1)", "G2", "F100", "{AAAA0000-0000-4000-8000-000000000007}", 23.8, 24.6,
                     4.472, "1:5.6");
    g.setText(kPipesSheet, gColPipeDownInlet, 4, "23.800");
    g.setText(kPipesSheet, gColPipeConnectsTo, 4, "{AAAA0000-0000-4000-8000-000000000001}");
    g.setText(kPipesSheet, gColPipeJNode, 4, "400120.000,300205.000");
}

// The ground over a junction lies on its main pipe's cover line: 25.0 + 15 /
// 20 x (25.3 - 25.0), between the main pipe's two covers, not extrapolated
// along the 4.472 m branch (which gave 26.006).
TEST_F(GridReportTest, AJunctionPipeTakesItsCoverFromTheMainPipe) {
    AddJunctionBranch(g);
    ScheduleReport(g, 1);
    std::int32_t row = RowOf(2, "J(MH2,15.000,MH1)");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 3, row), "25.225");
    EXPECT_EQ(Cell(2, 4, row), "23.800");  // its Inlet Level
    EXPECT_EQ(Cell(2, 5, row), "23.800");
    EXPECT_EQ(Cell(2, 2, row), "");        // no manhole row, no model level
    // Column 1 fits the junction's name, the last row's: 17 characters.
    EXPECT_EQ(report().colWidth(2, 1), 17 * 100 + 2 * 120);
    // Av. depth: ((25.4 - 24.6) + (25.2248 - 23.8)) / 2, the ground at the
    // junction taken over the main pipe's 3-D length 20.001 between inverts.
    const double depth = (0.8 + (25.0 + 0.3 * 15 / std::sqrt(400.04) - 23.8)) / 2;
    EXPECT_NEAR(Val(Cell(2, 15, row)), depth, 0.0005);

    MeasureReport(g, 3);
    row = RowOf(2, "J(MH2,15.000,MH1)");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 3, row), "25.225");
    EXPECT_EQ(Cell(2, 4, row), "23.800");
    EXPECT_EQ(Cell(2, 9, row), "25.400");
    EXPECT_EQ(Cell(2, 10, row), "24.600");
    EXPECT_NEAR(Val(Cell(2, 15, row)), depth, 0.0005);  // a branch under 10 m: its two ends
}

// A junction pipe on a junction pipe. SB (400115, 300225, cover 25.6,
// invert 24.2) joins the main pipe MH1 <- MH2 10 m up from MH1, at
// (400115, 300205), entering at 23.6; S4 (400140, 300209, cover 25.9,
// invert 24.22, a chamber type the library lacks) joins SB's pipe 4 m up
// from that point, at (400115, 300209), entering at 23.72, 25 m from S4.
//   SC's cover at its junction, along the pipes in plan: SB's junction
//     25.0 + 10 / 20 x 0.3 = 25.15, then 25.15 + 4 / 20 x (25.6 - 25.15) = 25.24;
//   the ground there along the pipes' lengths between their levels:
//     25.0 + 0.3 x 10 / hypot(20, 0.2) = 25.14999, then
//     25.14999 + (25.6 - 25.14999) x 4 / hypot(20, 0.6) = 25.23995;
//   its depth from the covers: ((25.9 - 24.22) + (25.23995 - 23.72)) / 2 = 1.59998.
void AddJunctionOnAJunctionPipe(Grid& g) {
    test::SetNodeRow(g, 6, "SB", 400115, 300225, 25.6, 24.2, "NOTINLIB");
    test::SetNodeRow(g, 7, "S4", 400140, 300209, 25.9, 24.22, "NOTINLIB");
    test::SetPipeRow(g, 4, "J(MH2,10.000,MH1)", "SB", "S150", "{AAAA0000-0000-4000-8000-000000000008}", 23.6, 24.2,
                     20.009, "1:33.3");
    g.setText(kPipesSheet, gColPipeDownInlet, 4, "23.600");
    g.setText(kPipesSheet, gColPipeConnectsTo, 4, "{AAAA0000-0000-4000-8000-000000000001}");
    g.setText(kPipesSheet, gColPipeJNode, 4, "400115.000,300205.000");
    test::SetPipeRow(g, 5, "J(SB,4.000,\"J(MH2,10.000,MH1)\")", "S4", "S150", "{AAAA0000-0000-4000-8000-000000000009}",
                     23.72, 24.22, 25.005, "1:50");
    g.setText(kPipesSheet, gColPipeDownInlet, 5, "23.720");
    g.setText(kPipesSheet, gColPipeConnectsTo, 5, "{AAAA0000-0000-4000-8000-000000000008}");
    g.setText(kPipesSheet, gColPipeJNode, 5, "400115.000,300209.000");
}

TEST_F(GridReportTest, AJunctionPipeOnAJunctionPipeIsScheduledAndMeasured) {
    AddJunctionOnAJunctionPipe(g);
    const std::string sc = "J(SB,4.000,\"J(MH2,10.000,MH1)\")";
    const double gSB = 25.0 + 0.3 * 10 / std::hypot(20.0, 0.2);
    const double gSC = gSB + (25.6 - gSB) * 4 / std::hypot(20.0, 0.6);
    ScheduleReport(g, 1);
    std::int32_t row = RowOf(2, sc);
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 3, row), "25.240");
    EXPECT_EQ(Cell(2, 4, row), "23.720");
    EXPECT_EQ(Cell(2, 9, row), "25.900");
    EXPECT_NEAR(Val(Cell(2, 15, row)), ((25.9 - 24.22) + (gSC - 23.72)) / 2, 0.0005);
    EXPECT_EQ(Cell(2, 15, row), "1.600");
    // The pipe it joins keeps its own numbers: 25.15 and ((25.6 - 24.2) +
    // (25.14999 - 23.6)) / 2 = 1.475.
    const std::int32_t sb = RowOf(2, "J(MH2,10.000,MH1)");
    ASSERT_GT(sb, 0);
    EXPECT_EQ(Cell(2, 3, sb), "25.150");
    EXPECT_NEAR(Val(Cell(2, 15, sb)), ((25.6 - 24.2) + (gSB - 23.6)) / 2, 0.0005);

    // Measured by cover levels with bands 0-1.6 and 1.6-3 over its 25.005 m
    // between centres (no chamber at either end): depths from gSC - 23.72
    // = 1.51995 at the junction to 1.68 at S4, 1.58397 at 10 m and 1.64799
    // at 20 m; the first 10 m go to the shallow band, the rest to the deep.
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Two,0;1.6,1.6;3\r\n");
    choose = [](ReportOptionsDialog& d) { d.cboBanding.listIndex = 1; };
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    row = RowOf(2, sc);
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 3, row), "25.240");
    EXPECT_EQ(Cell(2, 4, row), "23.720");
    EXPECT_EQ(Cell(2, 12, row), "S150");
    const double L = Val(Cell(2, 13, row));
    EXPECT_NEAR(L, std::hypot(25.0, 0.5), 0.0005);  // its 3-D length, 25.005
    const double d0 = gSC - 23.72, dL = 25.9 - 24.22;
    const double mean = (d0 + (d0 + (dL - d0) * 10 / L) + (d0 + (dL - d0) * 20 / L) + dL) / 4;
    EXPECT_NEAR(Val(Cell(2, 15, row)), mean, 0.0005);
    EXPECT_NEAR(Val(Cell(2, 15, row)), 1.60798, 0.0005);
    EXPECT_EQ(Cell(2, 17, row), "10.000");
    EXPECT_EQ(Cell(2, 18, row), "15.005");
}

TEST_F(GridReportTest, SchedulesWithTheExistingGroundModel) {
    LoadSite();
    PipeRow(4, "X1", "G1", "F100", "{AAAA0000-0000-4000-8000-000000000004}", 24.2, 24.5, 14.866, "1:49.6");
    PipeRow(5, "MH3", "X1", "S150", "{AAAA0000-0000-4000-8000-000000000005}", 24.0, 24.2, 19.209, "1:96.0");
    g.setText(kPipesSheet, gColPipeUpOffset, 2, "5");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 2;
    };
    ScheduleReport(g, 1);
    EXPECT_EQ(Cell(1, 4, 8), "Existing Model Level");
    EXPECT_EQ(Cell(1, 8, 3), "Existing Ground file: site.GPF");
    const std::int32_t mh1 = RowOf(1, "MH1");
    EXPECT_NEAR(Val(Cell(1, 4, mh1)), test::SiteLevelAt(400105, 300205), 0.0005);
    EXPECT_EQ(Cell(1, 5, mh1), "Verge, west");
    EXPECT_EQ(Cell(1, 5, RowOf(1, "MH2")), "Carriageway");
    const std::int32_t p1 = RowOf(2, "MH1");
    EXPECT_EQ(Cell(2, 2, p1), Cell(1, 4, mh1));  // read back from the manhole rows
    EXPECT_EQ(Cell(2, 15, 8), "Existing Av. Depth ");
    EXPECT_EQ(report().backColor(2, 15, p1), kWhiteBackground);
    // From the model levels 25.05 and 25.45 to the inverts over the pipe's
    // 20.001 m: depths 1.55, 1.65, 1.75 at 0, 10 and 20 m and 1.75 at the
    // up end, mean 1.675.
    EXPECT_EQ(Cell(2, 15, p1), "1.675");
    // MH2 -> MH3, its up end offset 5 m across: L = sqrt(20^2 + 5^2 + 0.3^2)
    // = 20.6177 from 25.45 - 23.7 to 25.25 - 24.0, samples 1.75, 1.5075,
    // 1.2650 at 0, 10, 20 m and 1.25 at the up end, mean 1.443 (1.438 over
    // the 20.002 m the pipe would have without its offset).
    EXPECT_EQ(Cell(2, 15, RowOf(2, "MH2")), "1.443");
    // X1's type is not in the library: its manhole row has no model level,
    // so the pipe has no depth from the model (never one from a level of 0),
    // and the cell is marked red.
    const std::int32_t x1 = RowOf(2, "X1");
    ASSERT_GT(x1, 0);
    EXPECT_EQ(Cell(2, 2, x1), "");
    EXPECT_EQ(Cell(2, 15, x1), "");
    EXPECT_EQ(report().backColor(2, 15, x1), kMissingLevelRed);
    // The same when it is the up manhole that has no model level.
    const std::int32_t toX1 = RowOf(2, "MH3");
    ASSERT_GT(toX1, 0);
    EXPECT_EQ(Cell(2, 7, toX1), "X1");
    EXPECT_EQ(Cell(2, 8, toX1), "");
    EXPECT_EQ(Cell(2, 15, toX1), "");
    EXPECT_EQ(report().backColor(2, 15, toX1), kMissingLevelRed);
}

// Measured from the finished levels (here the site model chosen as the
// finished model), the pipe rows take their depths from the model as they
// do from the existing ground: MH1 (400105, 300205) at 25 + 0.1 - 0.05 =
// 25.05 and MH2 (400125, 300205) at 25 + 0.5 - 0.05 = 25.45, depths 1.55,
// 1.65, 1.75 at 0, 10 and 20 m along the 20.001 m pipe and 1.75 at its up
// end, mean 1.675 (from the covers it would be 1.550).
TEST_F(GridReportTest, SchedulesWithTheFinishedModel) {
    LoadSite();
    PipeRow(4, "X1", "G1", "F100", "{AAAA0000-0000-4000-8000-000000000004}", 24.2, 24.5, 14.866, "1:49.6");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[0].listIndex = 1;
        d.optMeasures = 1;
    };
    ScheduleReport(g, 1);
    EXPECT_EQ(Cell(1, 4, 8), "Finished Model Level");
    EXPECT_EQ(Cell(1, 4, RowOf(1, "MH1")), "25.050");
    EXPECT_EQ(Cell(2, 2, 8), "Finished Model Level");
    EXPECT_EQ(Cell(2, 15, 8), "Finished Av. Depth ");
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    EXPECT_EQ(Cell(2, 2, p1), "25.050");
    EXPECT_EQ(Cell(2, 8, p1), "25.450");
    EXPECT_EQ(Cell(2, 15, p1), "1.675");
    EXPECT_EQ(report().backColor(2, 15, p1), kWhiteBackground);
    // X1's type is not in the library, so it has no model level: no depth,
    // and the cell is red.
    const std::int32_t x1 = RowOf(2, "X1");
    ASSERT_GT(x1, 0);
    EXPECT_EQ(Cell(2, 15, x1), "");
    EXPECT_EQ(report().backColor(2, 15, x1), kMissingLevelRed);
}

// The schedules' block on both sheets: today's date alone, the note on
// lengths, no location model ever, and the levels caption as the dialog has
// it ("Finished  levels" with its two blanks).
TEST_F(GridReportTest, TheScheduleHeaderBlockOnBothSheets) {
    LoadSite();
    struct Case {
        const char* name;
        int finished, ground, measure;
        std::vector<std::string> right;  // column 8, rows 2 to 5
    };
    const Case cases[] = {
        {"cover levels", 0, 0, 0,
         {"Finished Level file: None", "Existing Ground file: None", "Location file: None",
          "Levels using: Cover levels"}},
        {"finished levels", 1, 0, 1,
         {"Finished Level file: site.GPF", "Existing Ground file: None", "Location file: None",
          "Levels using: Finished  levels"}},
        {"existing levels", 0, 1, 2,
         {"Finished Level file: None", "Existing Ground file: site.GPF", "Location file: None",
          "Levels using: Existing levels"}},
    };
    const std::vector<std::string> left = {"Project: Riverside", "Operator: J Smith",
                                           "Date: " + FormatDate(Today(), "ddddd"), "Manhole and Pipe Item Report",
                                           "(Lengths and gradients measured to centers of nodes)"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose = [&c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = c.finished;
            d.cboModels[1].listIndex = c.ground;
            d.optMeasures = c.measure;
        };
        ScheduleReport(g, 1);
        Grid& r = report();
        for (int sheet : {1, 2}) {
            SCOPED_TRACE(sheet);
            EXPECT_EQ(r.sheetName(sheet), sheet == 1 ? "Nodes" : "Pipes");
            EXPECT_EQ(r.rowsFrozen(sheet), 8);
            EXPECT_FALSE(r.gridLinesShown(sheet));
            EXPECT_EQ(r.cellSpan(sheet, 1, 1), (CellSpan{1, 1, 1, 5}));
            for (std::int32_t row = 2; row <= 6; ++row) {
                EXPECT_EQ(Cell(sheet, 2, row), left[static_cast<std::size_t>(row - 2)]) << row;
                EXPECT_EQ(r.fontBold(sheet, 2, row), row != 6) << row;
                EXPECT_EQ(r.cellSpan(sheet, 2, row), (CellSpan{2, row, 6, 1})) << row;
            }
            for (std::int32_t row = 2; row <= 5; ++row) {
                EXPECT_EQ(Cell(sheet, 8, row), c.right[static_cast<std::size_t>(row - 2)]) << row;
                EXPECT_TRUE(r.fontBold(sheet, 8, row)) << row;
                EXPECT_EQ(r.cellType(sheet, 8, row), CellType::Static) << row;
            }
            EXPECT_EQ(Cell(sheet, 8, 6), "");
        }
    }
}

// Measured from the existing ground, a junction pipe's down end lies on the
// model at its J Node (400120, 300205: 25.35) and its up end at G2's level
// on the manhole rows (400122, 300209: 25.35): ((25.35 - 23.8) + (25.35 -
// 24.6)) / 2 over its 4.472 m, and it is never marked red.
TEST_F(GridReportTest, AJunctionPipeMeasuredFromTheModel) {
    LoadSite();
    AddJunctionBranch(g);
    // G2 stands on the Nodes sheet's first row.
    Node(1, "G2", 400122, 300209, 25.4, 24.6, "GU1");
    Node(6, "MH1", 400105, 300205, 25.0, 23.5, "MH1200");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 2;
    };
    ScheduleReport(g, 1);
    const std::int32_t row = RowOf(2, "J(MH2,15.000,MH1)");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 8, row), "25.350");
    EXPECT_EQ(Cell(2, 15, row), "1.150");
    EXPECT_EQ(report().backColor(2, 15, row), kWhiteBackground);
}

TEST_F(GridReportTest, AnUntriangulatedModelStopsTheReport) {
    LoadSite(false);
    choose = [](ReportOptionsDialog& d) { d.cboModels[1].listIndex = 1; };
    ui.pushAnswer(vbOK);
    ScheduleReport(g, 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Fluvanta Measure");
    EXPECT_EQ(ui.boxes()[0].text, UntriangulatedMessage("ground"));
    EXPECT_EQ(DrainReportIfLoaded(), nullptr);
}

// A model of a single triangle is a triangulated model: the report runs.
TEST_F(GridReportTest, AOneTriangleModelIsTriangulated) {
    project.write("Coord/one.GPF", ";KYR GROUND PLOT FILE VERSION 2\r\n1,GS,400100.000,300200.000,25.000\r\n"
                                   "2,GS,400130.000,300200.000,25.600\r\n3,GS,400100.000,300230.000,24.700\r\n");
    project.write("Coord/one.TRI", "1,1\r\none triangle\r\n1,2,3,0,0,0,1.002\r\n");
    LoadModel(project.dir.file("Coord/one.GPF"));
    ASSERT_EQ(ground::gBackgroundModels[1]->NumberOfTrriangles(), 1);
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 2;
    };
    ScheduleReport(g, 1);
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_NE(DrainReportIfLoaded(), nullptr);
    const std::int32_t mh1 = RowOf(1, "MH1");
    ASSERT_GT(mh1, 0);
    EXPECT_EQ(Cell(1, 4, mh1), "25.050");  // 25 + 0.02 x 5 - 0.01 x 5 on the triangle's plane
}

// A coastal network near datum: a model level between 0 and 1 is a level
// like any above 0, so the average depth from the model is shown on white.
// The ground falls 0.02 a metre east from 1.0 at x = 400100: MH1 (x + 5)
// at 0.9, MH2 (x + 25) at 0.5. MH2 -> MH1 over L = sqrt(20^2 + 0.2^2) =
// 20.001 from inverts -0.4 to -0.6: depths 1.5, 1.200015, 0.90003 at 0, 10
// and 20 m and 0.9 at the up end, mean 1.12501.
TEST_F(GridReportTest, AModelLevelBelowOneMetreIsALevel) {
    project.write("Coord/coast.GPF", ";KYR GROUND PLOT FILE VERSION 2\r\n1,GS,400100.000,300200.000,1.000\r\n"
                                     "2,GS,400160.000,300200.000,-0.200\r\n3,GS,400100.000,300260.000,1.000\r\n");
    project.write("Coord/coast.TRI", "1,1\r\nforeshore\r\n1,2,3,0,0,0,1.002\r\n");
    LoadModel(project.dir.file("Coord/coast.GPF"));
    Node(1, "MH1", 400105, 300205, 1.1, -0.6, "MH1200");
    Node(2, "MH2", 400125, 300205, 1.2, -0.4, "SMH1");
    PipeRow(1, "MH1", "MH2", "S150", "{AAAA0000-0000-4000-8000-000000000001}", -0.6, -0.4, 20, "1:100");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 2;
    };
    ScheduleReport(g, 1);
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    EXPECT_EQ(Cell(2, 2, p1), "0.900");
    EXPECT_EQ(Cell(2, 8, p1), "0.500");
    EXPECT_EQ(Cell(2, 15, p1), "1.125");
    EXPECT_EQ(report().backColor(2, 15, p1), kWhiteBackground);
}

// The measure report checks the existing ground model first, then the
// location model, then the finished one; the first untriangulated one is
// named and no window opens.
TEST_F(GridReportTest, TheMeasureReportNamesTheFirstUntriangulatedModel) {
    LoadSite(false);
    ground::gBackgroundModels.push_back(ground::gBackgroundModels[1]);
    ground::gModelCount = 2;
    struct Case {
        int finished, ground, location;
        const char* named;
    } cases[] = {{1, 2, 0, "ground"}, {1, 0, 2, "location"}, {1, 0, 0, "finished"}, {2, 1, 1, "ground"}};
    for (const Case& c : cases) {
        reports::ReleaseDrainReport();
        ui.clearEvents();
        choose = [c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = c.finished;
            d.cboModels[1].listIndex = c.ground;
            d.cboModels[2].listIndex = c.location;
        };
        ui.pushAnswer(vbOK);
        MeasureReport(g, 3);
        ASSERT_EQ(ui.boxes().size(), 1u) << c.named;
        EXPECT_EQ(ui.boxes()[0].title, "Fluvanta Measure");
        EXPECT_EQ(ui.boxes()[0].text, UntriangulatedMessage(c.named));
        EXPECT_EQ(DrainReportIfLoaded(), nullptr) << c.named;
    }
}

// A curved pipe is measured along its own radius; the library's record of
// its type keeps its own (a report never changes the library).
TEST_F(GridReportTest, TheMeasureReportLeavesTheLibraryAsItWas) {
    g.setText(kPipesSheet, gColPipeRadius, 1, "40");
    MeasureReport(g, 3);
    ASSERT_GT(RowOf(2, "MH1"), 0);
    ASSERT_NE(FindPipeDef("S150"), nullptr);
    EXPECT_EQ(FindPipeDef("S150")->pRadius, 0);
}

// Each report opens its own dialog: the schedules' without a location model,
// the measure report's as "Volume Measure", with the dips, remembering the
// models and dips chosen for the next time it opens.
TEST_F(GridReportTest, EachReportOpensItsOwnDialog) {
    LoadSite();
    struct Shown {
        std::string frame;
        bool location = false;
        int ground = -1;
        bool groundDips = false;
    };
    struct Case {
        const char* report;
        std::function<void()> run;
        const char* frame;
        bool location;
        int groundAgain;  // the ground model chosen before, as the dialog opens again
        bool groundDipsAgain;
    };
    const Case cases[] = {{"schedules", [this] { ScheduleReport(g, 1); }, "Nodes && Pipes Schedules", false, 1, false},
                          {"measure", [this] { MeasureReport(g, 3); }, "Volume Measure", true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<Shown> shown;
        choose = [&shown](ReportOptionsDialog& d) {
            shown.push_back({d.frameCaption, d.locationVisible, d.cboModels[1].listIndex, d.chkUseDips[1]});
            d.cboModels[1].listIndex = 1;
            d.chkUseDips[1] = true;
        };
        c.run();
        c.run();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].frame, c.frame);
        EXPECT_EQ(shown[0].location, c.location);
        EXPECT_EQ(shown[1].ground, c.groundAgain);
        EXPECT_EQ(shown[1].groundDips, c.groundDipsAgain);
    }
}

// The dialog fails as it opens (out of memory); the user answers Ignore:
// no report is written, by either report.
TEST_F(GridReportTest, ADialogThatFailsWritesNoReport) {
    struct Case {
        const char* report;
        std::function<void()> run;
    };
    const Case cases[] = {{"schedules", [this] { ScheduleReport(g, 1); }},
                          {"measure", [this] { MeasureReport(g, 3); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ReleaseDrainReport();
        ui.clearEvents();
        choose = [](ReportOptionsDialog&) { throw RuntimeError(7, "Out of memory", "ReportOptions"); };
        ui.pushAnswer(vbIgnore);
        c.run();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_NE(ui.boxes()[0].text.find("Out of memory"), std::string::npos);
        EXPECT_EQ(DrainReportIfLoaded(), nullptr);
    }
}

TEST_F(GridReportTest, ACancelledDialogDoesNothing) {
    gShowReportOptions = [](ReportOptionsDialog& d) { d.cancelButton_Click(); };
    ScheduleReport(g, 1);
    MeasureReport(g, 3);
    EXPECT_EQ(DrainReportIfLoaded(), nullptr);
}

// Whichever way the measure report ends (cancelled, stopped by an
// untriangulated model, or run through both sheets), the worksheets stay on
// the sheet, column and row the user was on.
TEST_F(GridReportTest, TheMeasureReportLeavesTheWorksheetsWhereTheyWere) {
    LoadSite(false);
    struct Case {
        const char* name;
        bool cancel;
        int ground;         // the existing ground model chosen (it has no triangles)
        std::size_t boxes;  // the message of an untriangulated model
        bool report;
    };
    const Case cases[] = {{"cancelled", true, 0, 0, false},
                          {"untriangulated ground", false, 1, 1, false},
                          {"run through", false, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseDrainReport();
        ScriptedUi answers;
        UiOverride o(answers);
        if (c.boxes > 0) answers.pushAnswer(vbOK);
        gShowReportOptions = [&c](ReportOptionsDialog& d) {
            d.cboModels[1].listIndex = c.ground;
            if (c.cancel)
                d.cancelButton_Click();
            else
                d.OKButton_Click();
        };
        g.setActiveSheet(kPipesSheet);
        g.setActiveCell(4, 3);
        MeasureReport(g, 3);
        EXPECT_EQ(answers.boxes().size(), c.boxes);
        EXPECT_EQ(DrainReportIfLoaded() != nullptr, c.report);
        EXPECT_EQ(g.activeSheet(), kPipesSheet);
        EXPECT_EQ(g.activeCol(), 4);
        EXPECT_EQ(g.activeRow(), 3);
    }
    // The caption names the measure report only when the menu's Measure
    // item asked for it.
    gMnuReportMeasure = 3;
    for (const auto& [kind, caption] : {std::pair<int, const char*>{3, "Report - Measure"}, {4, "Report"}}) {
        MeasureReport(g, kind);
        EXPECT_EQ(window().caption(), caption) << kind;
    }
}

TEST_F(GridReportTest, TheMeasureReportByCoverLevels) {
    gMnuReportMeasure = 3;
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Standard,0;1.5,1.5;3\r\n");
    choose = [](ReportOptionsDialog& d) { d.cboBanding.listIndex = 1; };
    MeasureReport(g, gMnuReportMeasure);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(window().caption(), "Report - Measure");
    Grid& r = report();
    EXPECT_EQ(Cell(1, 2, 5), "Manhole and Pipe Volume Report");
    EXPECT_EQ(Cell(1, 8, 6), "Depth Band option: Standard");
    EXPECT_EQ(Cell(1, 4, 8), "Model Level");
    EXPECT_EQ(Cell(1, 13, 8), "Vol");
    // MH1: depth 1.5, excavation -0.2, a round chamber 1.2 + 2 x 0.1.
    const std::int32_t mh1 = RowOf(1, "MH1");
    EXPECT_NEAR(Val(Cell(1, 13, mh1)), kPiGridReports * 0.7 * 0.7 * 1.7, 0.0005);
    EXPECT_EQ(Cell(1, 13, mh1), "2.617");
    EXPECT_EQ(Cell(1, 14, mh1), "");  // no ground model
    EXPECT_EQ(Cell(1, 4, mh1), "");   // nor a finished one: no model level
    EXPECT_EQ(Cell(1, 5, mh1), "");   // and no surface
    // MH2: a rectangle 1.1 x 1.4.
    EXPECT_NEAR(Val(Cell(1, 13, RowOf(1, "MH2"))), 1.1 * 1.4 * 1.6, 0.0005);
    // The chamber's type and sizes as the library gives them.
    EXPECT_EQ(Cell(1, 2, mh1), "MH1200");
    EXPECT_EQ(Cell(1, 8, RowOf(1, "MH2")), "1.200");
    EXPECT_EQ(Cell(1, 9, RowOf(1, "MH2")), "0.900");
    EXPECT_EQ(Cell(1, 10, RowOf(1, "MH2")), "0.100");
    // Pipe MH1 <- MH2: 20 m between centres, round chamber inside faces.
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    const double L = Val(Cell(2, 13, p1));
    EXPECT_GT(L, 18.9);
    EXPECT_LT(L, 19.5);
    EXPECT_EQ(Cell(2, 14, p1).rfind("1 in ", 0), 0u);
    EXPECT_EQ(Cell(2, 16, p1), "0.900");  // deeper than the wide trench depth
    // Worked by hand: inside faces 0.6 east of MH1 and 0.45 west of MH2 (the
    // 0.9 m width across the pipe), L = sqrt(18.95^2 + 0.2^2) = 18.9511;
    // grade 0.2 / L, 1 in 94.76; depths 1.5, 1.5 + 10 x 0.1 / L, 1.6 at the
    // down end, 10 m up and the up end: mean 1.55092.
    EXPECT_EQ(Cell(2, 13, p1), "18.951");
    EXPECT_EQ(Cell(2, 14, p1), "1 in 94.8");
    EXPECT_EQ(Cell(2, 15, p1), "1.551");
    // Vol between the outside faces (0.7 and 0.55 from the centres):
    // L2 = sqrt(18.75^2 + 0.2^2) = 18.75107, mean depth 1.55111, plus the
    // pipe's wall 0.01 and bed 0.1, times the deep width 0.9: 28.033.
    EXPECT_EQ(Cell(2, 19, p1), "28.033");
    EXPECT_EQ(Cell(2, 17, 8), "Depth 0-1.5 (m)");
    EXPECT_EQ(Cell(2, 18, 8), "Depth 1.5-3 (m)");
    EXPECT_EQ(Cell(2, 17, 7), "Pipe Lengths By Depth Band");
    EXPECT_NEAR(Val(Cell(2, 18, p1)), L, 0.0005);  // every depth in 1.5-3
    EXPECT_EQ(Cell(2, 17, p1), "");
    EXPECT_EQ(Cell(2, 19, 8), "Vol");
    EXPECT_FALSE(Cell(2, 19, p1).empty());
    EXPECT_EQ(Cell(2, 20, p1), "");  // no ground model: no DTM volume
    EXPECT_EQ(Cell(2, 18, p1), "18.951");  // a band length shows 3 decimals as the length does
    for (std::int32_t c = 17; c <= 20; ++c) EXPECT_EQ(r.decimals(2, c, p1), 3) << c;  // the bands and volumes
    EXPECT_EQ(r.activeSheet(), 1);
    EXPECT_EQ(r.pointers().sheet, 1);
    // Each sheet ends at its last row and column holding data (a page
    // printed or a workbook saved has no empty rows after the pipes).
    for (int sheet : {1, 2}) {
        EXPECT_EQ(r.maxRows(sheet), r.dataRowCnt(sheet)) << sheet;
        EXPECT_EQ(r.maxCols(sheet), r.dataColCnt(sheet)) << sheet;
    }
    // No location model, no surface columns: the manholes end at "DTM Vol"
    // (14), the pipes at theirs (16 + 2 bands + "Vol" + "DTM Vol" = 20).
    EXPECT_EQ(r.maxCols(1), 14);
    EXPECT_EQ(Cell(1, 14, 8), "DTM Vol");
    EXPECT_EQ(r.maxCols(2), 20);
    // The pipe sheet's group titles outlined over their columns: the down
    // manhole 1-6, the up manhole 7-11, the two depth bands 17-18.
    const auto outlines = r.outlines(2);
    for (const CellRange& block : {CellRange::block(1, 7, 6, 8), CellRange::block(7, 7, 11, 8),
                                   CellRange::block(17, 7, 18, 8)})
        EXPECT_NE(std::find(outlines.begin(), outlines.end(), CellOutline{block, 0}), outlines.end())
            << block.col << "-" << block.col2;
}

// The block at the top of both measure sheets: who, when and what, and the
// choices as the dialog showed them. A ticked dip box marks its line
// "(dipped)" even with no model chosen; the location line has no dip mark.
TEST_F(GridReportTest, TheMeasureHeaderBlockShowsTheChoicesOnBothSheets) {
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use(surfaces);
    LoadSite();
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Standard,0;1.5,1.5;3\r\n");
    struct Case {
        const char* name;
        int finished, ground, location;
        bool dipFinished, dipGround;
        int measure, banding;
        std::vector<std::string> right;  // column 8, rows 2 to 6
    };
    const Case cases[] = {
        {"nothing chosen", 0, 0, 0, false, false, 0, 0,
         {"Finished Level file: None", "Existing Ground file: None", "Location file: None",
          "Levels using: Cover levels", "Depth Band option: None"}},
        {"dips ticked without models", 0, 0, 0, true, true, 0, 0,
         {"Finished Level file: None (dipped)", "Existing Ground file: None (dipped)", "Location file: None",
          "Levels using: Cover levels", "Depth Band option: None"}},
        {"the lower level on dipped ground", 0, 1, 1, false, true, 1, 1,
         {"Finished Level file: None", "Existing Ground file: site.GPF (dipped)", "Location file: site.GPF",
          "Levels using: Lower of Finished and Existing levels", "Depth Band option: Standard"}},
        {"a dipped finished model alone", 1, 0, 0, true, false, 0, 1,
         {"Finished Level file: site.GPF (dipped)", "Existing Ground file: None", "Location file: None",
          "Levels using: Cover levels", "Depth Band option: Standard"}},
    };
    const std::vector<std::string> left = {"Project: Riverside", "Operator: J Smith", "", "Manhole and Pipe Volume Report"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose = [&c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = c.finished;
            d.cboModels[1].listIndex = c.ground;
            d.cboModels[2].listIndex = c.location;
            d.chkUseDips = {c.dipFinished, c.dipGround};
            d.optMeasures = c.measure;
            d.cboBanding.listIndex = c.banding;
        };
        MeasureReport(g, 3);
        ASSERT_TRUE(ui.boxes().empty());
        Grid& r = report();
        for (int sheet : {1, 2}) {
            SCOPED_TRACE(sheet);
            EXPECT_EQ(r.sheetName(sheet), sheet == 1 ? "Nodes" : "Pipes");
            EXPECT_EQ(r.rowsFrozen(sheet), 8);
            EXPECT_FALSE(r.gridLinesShown(sheet));
            EXPECT_EQ(r.cellSpan(sheet, 1, 1), (CellSpan{1, 1, 1, 5}));
            EXPECT_EQ(r.cellType(sheet, 1, 1), CellType::Picture);
            EXPECT_NE(r.cellPicture(sheet, 1, 1), nullptr);
            for (std::int32_t row = 2; row <= 5; ++row) {
                const auto& want = left[static_cast<std::size_t>(row - 2)];
                if (row == 4) {
                    // The date and, but at midnight, the time after a blank.
                    const std::string date = std::string(Cell(sheet, 2, 4));
                    const std::string prefix = "Date: " + FormatDate(Today(), "ddddd");
                    EXPECT_EQ(date.substr(0, prefix.size()), prefix);
                    EXPECT_TRUE(date.size() == prefix.size() || date[prefix.size()] == ' ') << date;
                } else {
                    EXPECT_EQ(Cell(sheet, 2, row), want) << row;
                }
                EXPECT_TRUE(r.fontBold(sheet, 2, row)) << row;
                EXPECT_EQ(r.cellSpan(sheet, 2, row), (CellSpan{2, row, 6, 1})) << row;
            }
            EXPECT_EQ(Cell(sheet, 2, 6), "");
            for (std::int32_t row = 2; row <= 6; ++row) {
                EXPECT_EQ(Cell(sheet, 8, row), c.right[static_cast<std::size_t>(row - 2)]) << row;
                EXPECT_TRUE(r.fontBold(sheet, 8, row)) << row;
                EXPECT_EQ(r.cellSpan(sheet, 8, row), (CellSpan{8, row, 6, 1})) << row;
                EXPECT_EQ(r.cellType(sheet, 8, row), CellType::Static) << row;
            }
            EXPECT_EQ(r.cellType(sheet, 2, 2), CellType::Static);
        }
        // The logo's column of the manhole sheet is doubled once.
        EXPECT_EQ(r.colWidth(1, 1), 2 * grid::kDefaultColWidth);
    }
}

// The finished model's level at a manhole (by cover levels) takes off its
// surface's dip only when the finished model's own dip box is ticked: the
// site at MH1 (400105, 300205) is 25 + 0.1 - 0.05 = 25.05 on surface 2 (dip
// 0.15), at MH2 (400125, 300205) 25 + 0.5 - 0.05 = 25.45 on surface 3 (dip
// 0.3). The existing ground's dip box leaves the finished level alone.
TEST_F(GridReportTest, TheFinishedLevelIsDippedByItsOwnBox) {
    LoadSite();
    struct Case {
        bool dipFinished, dipGround;
        const char* mh1;
        const char* mh2;
    };
    for (const Case& c : {Case{false, false, "25.050", "25.450"}, Case{true, false, "24.900", "25.150"},
                          Case{false, true, "25.050", "25.450"}, Case{true, true, "24.900", "25.150"}}) {
        SCOPED_TRACE(std::to_string(c.dipFinished) + std::to_string(c.dipGround));
        choose = [&c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = 1;
            d.chkUseDips = {c.dipFinished, c.dipGround};
        };
        MeasureReport(g, 3);
        ASSERT_TRUE(ui.boxes().empty());
        EXPECT_EQ(Cell(1, 4, 8), "Finished Model Level");
        EXPECT_EQ(Cell(1, 4, RowOf(1, "MH1")), c.mh1);
        EXPECT_EQ(Cell(1, 4, RowOf(1, "MH2")), c.mh2);
        EXPECT_EQ(Cell(1, 5, RowOf(1, "MH1")), "Verge, west");
        EXPECT_EQ(Cell(1, 5, RowOf(1, "MH2")), "Carriageway");
    }
}

// The pipe MH1 <- MH2 of the cover levels measure (see above): L = 18.9511
// between the inside faces, depth 1.5 + 0.1 w / L. With bands 1.5-1.56 and
// 1.56-3 its first 10 m end at depth 1.5528, in the first band; the last
// 8.951 m end at the up end's 1.6, in the second.
TEST_F(GridReportTest, TheMeasureReportSharesAPipeAmongTwoDepthBands) {
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Split,1.5;1.56,1.56;3\r\n");
    choose = [](ReportOptionsDialog& d) { d.cboBanding.listIndex = 1; };
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    EXPECT_EQ(Cell(2, 17, 8), "Depth 1.5-1.56 (m)");
    EXPECT_EQ(Cell(2, 18, 8), "Depth 1.56-3 (m)");
    EXPECT_EQ(Cell(2, 13, p1), "18.951");
    EXPECT_EQ(Cell(2, 17, p1), "10.000");
    EXPECT_EQ(Cell(2, 18, p1), "8.951");
    // The trench volume follows the bands, as before.
    EXPECT_EQ(Cell(2, 19, p1), "28.033");
}

// The measure report's pipe sheet as it prints with a set of one depth band:
// every title wraps but the first, the one band's title is outlined over its
// own column, and the first column fits its widest name ("MH1", "MH2": three
// characters of 100 twips and two of 120 more).
TEST_F(GridReportTest, TheMeasurePipeSheetWithOneDepthBand) {
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Shallow,0;3\r\n");
    choose = [](ReportOptionsDialog& d) { d.cboBanding.listIndex = 1; };
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    const Grid& r = report();
    EXPECT_EQ(Cell(2, 17, 8), "Depth 0-3 (m)");
    EXPECT_EQ(Cell(2, 18, 8), "Vol");
    for (const std::int32_t c : {1, 2, 12, 13, 17, 18}) EXPECT_EQ(r.format(2, c, 8).wrap, c != 1) << c;
    const auto outlines = r.outlines(2);
    EXPECT_NE(std::find(outlines.begin(), outlines.end(), CellOutline{CellRange::block(17, 7, 17, 8), 0}),
              outlines.end());
    EXPECT_EQ(r.colWidth(2, 1), 3 * 100 + 2 * 120);
}

TEST_F(GridReportTest, TheMeasureReportAgainstTheGroundAndLocation) {
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use(surfaces);
    LoadSite();
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.cboModels[2].listIndex = 1;
    };
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    // The site's surfaces 2 and 3 take columns 16 and 17 of sheet 1.
    EXPECT_EQ(Cell(1, 16, 8), "2- \nVerge, west (m\xB3)");
    EXPECT_EQ(Cell(1, 17, 8), "3- \nCarriageway (m\xB3)");
    // Printed, a title broken by a line feed gives two heading lines.
    auto layout = ReportPrintColumns(report(), 1);
    auto& verge = *layout.columns.Item("15");
    ASSERT_GE(verge.NoColRows(), 3);
    EXPECT_EQ(verge.DisplayName(1), "2-");
    EXPECT_EQ(verge.DisplayName(2), "Verge, west (m\xB3)");
    const std::int32_t mh1 = RowOf(1, "MH1");
    const double dtm = Val(Cell(1, 14, mh1));
    EXPECT_GT(dtm, 0);
    EXPECT_NEAR(Val(Cell(1, 16, mh1)) + Val(Cell(1, 17, mh1)), dtm, 0.002);
    // The manhole sheet's titles wrap but for the ID, the type and the two
    // volumes; its data cells are centred, numbers of 3 decimals or static
    // texts; the sheet is cut to its 8 + 5 rows and 17 columns, its first
    // cell active.
    struct Column {
        std::int32_t col;
        bool wrapped, number;
    };
    for (const Column& c : {Column{1, false, false}, Column{2, false, false}, Column{3, true, true},
                            Column{5, true, false}, Column{13, false, true}, Column{14, false, true},
                            Column{16, true, true}, Column{17, true, true}}) {
        EXPECT_EQ(report().format(1, c.col, 8).wrap, c.wrapped) << c.col;
        EXPECT_EQ(report().cellType(1, c.col, mh1), c.number ? CellType::Number : CellType::Static) << c.col;
        if (c.number) {
            EXPECT_EQ(report().decimals(1, c.col, mh1), 3) << c.col;
        }
        EXPECT_EQ(report().hAlign(1, c.col, mh1), HAlign::Centre) << c.col;
    }
    EXPECT_EQ(report().maxRows(1), 13);
    EXPECT_EQ(report().maxCols(1), 17);
    EXPECT_EQ(report().activeCol(1), 1);
    EXPECT_EQ(report().activeRow(1), 1);
    // The pipe sheet's DTM volume.
    const std::int32_t p1 = RowOf(2, "MH1");
    EXPECT_GT(Val(Cell(2, 18, p1)), 0);
    // Without a band set no band title; the location's surface volumes
    // after the DTM volume are numbers of 3 decimals.
    EXPECT_EQ(Cell(2, 17, 7), "");
    for (const std::int32_t c : {19, 20, 21}) EXPECT_EQ(report().decimals(2, c, p1), 3) << c;
}

TEST_F(GridReportTest, TheLowerLevelNeverComesFromAModelWithoutOne) {
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use(surfaces);
    LoadSite();
    auto ground = ground::gBackgroundModels[1];
    LoadSite();  // the same site again as the finished model
    ground->setName(ground->Name());  // the file was copied again: the first model knows it
    ground::gBackgroundModels.insert(ground::gBackgroundModels.begin() + 1, ground);
    ground::gModelCount = 2;
    Node(6, "OFF", 400300, 300400, 25.0, 23.0, "MH1200");  // beyond both models
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[0].listIndex = 2;
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 1;
    };
    MeasureReport(g, 3);
    EXPECT_EQ(Cell(1, 4, 8), "Lowest Model Level");
    // Equal levels: the ground model's, its dip (0.15 on the verge) taken off.
    const std::int32_t mh1 = RowOf(1, "MH1");
    EXPECT_NEAR(Val(Cell(1, 4, mh1)), test::SiteLevelAt(400105, 300205), 0.0005);
    EXPECT_EQ(Cell(1, 5, mh1), "Verge, west");
    // Dug from that level, 25.05: pi x 0.7^2 x (1.5 + 0.2 + 25.05 - 25.0).
    EXPECT_EQ(Cell(1, 13, mh1), "2.694");
    // Off both models: -999 on red, and no volume dug from a level of -999.
    const std::int32_t off = RowOf(1, "OFF");
    EXPECT_EQ(Cell(1, 4, off), "-999.000");
    EXPECT_EQ(report().backColor(1, 4, off), kMissingLevelRed);
    EXPECT_EQ(Cell(1, 13, off), "");
    // The pipe MH1 <- MH2 measured on the lower surface: its length, mean
    // depth and trench width shown; its volume is dug between the chambers'
    // outside faces, a shorter run than the length between the inside ones.
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    const double length = Val(Cell(2, 13, p1)), depth = Val(Cell(2, 15, p1)), width = Val(Cell(2, 16, p1));
    EXPECT_GT(length, 0);
    EXPECT_GT(depth, 0);
    EXPECT_GT(width, 0);
    EXPECT_GT(Val(Cell(2, 17, p1)), 0.9 * depth * width * length);
    EXPECT_LT(Val(Cell(2, 17, p1)), depth * width * length);
    // The tie still goes to the ground model, whichever model's dips are
    // asked for: shown with the ground's dip (25.05 - 0.15) only when the
    // ground's dips are.
    struct Dips {
        bool finished, ground;
        const char* level;
    };
    for (const Dips& c : {Dips{true, false, "25.050"}, Dips{false, true, "24.900"}}) {
        choose = [&c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = 2;
            d.cboModels[1].listIndex = 1;
            d.optMeasures = 1;
            d.chkUseDips[0] = c.finished;
            d.chkUseDips[1] = c.ground;
        };
        MeasureReport(g, 3);
        EXPECT_EQ(Cell(1, 4, RowOf(1, "MH1")), c.level) << c.finished << c.ground;
    }
}

// The site's model written again under another name: its points moved
// `east`, on the same triangles, with the dips of its two surfaces given.
std::shared_ptr<ground::KyrBackgroundModel> SiteCopy(const ground::test::ModelProject& project,
                                                     const std::string& name, double east, const std::string& verge,
                                                     const std::string& carriageway) {
    const std::string points = test::readFileBytes(test::fixturePath("ground/site.GPF"));
    std::string moved;
    for (std::size_t at = 0; at < points.size();) {
        const std::size_t end = points.find("\r\n", at);
        std::string line = points.substr(at, end - at);
        if (line[0] != ';') {
            const auto f = Split(line, ",");
            line = f[0] + "," + f[1] + "," + Format(Val(f[2]) + east, "0.000") + "," + f[3] + "," + f[4];
        }
        moved += line + "\r\n";
        at = end + 2;
    }
    const std::string gpf = project.write("Coord/" + name + ".GPF", moved);
    std::filesystem::copy_file(test::fixturePath("ground/site.TRI"), project.dir.file("Coord/" + name + ".TRI"));
    project.write("Coord/" + name + ".prs", "[Features]\r\nGS=1\r\n[Surfaces]\r\n2,65280,255,1," + verge +
                                                ",\"Verge, west\",4,1\r\n3,16711680,255,0," + carriageway +
                                                ",Carriageway\r\n[Other]\r\n");
    ScriptedUi quiet;
    UiOverride q(quiet);
    EXPECT_TRUE(ground::ReadModelFile(gpf));
    auto model = std::make_shared<ground::KyrBackgroundModel>();
    model->setName(gpf);
    model->LoadModelData(ground::gSurfaces);
    return model;
}

// The lower-level choice compares both models' levels each less the dip of
// the surface under the manhole, whatever the dip options say. The ground is
// the site (dips 0.15 west of x = 10, 0.3 east of it); the finished model
// is the site moved 5 m west, so 0.1 above the ground, with dips 0.4 west
// of its x = 5 and 0.15 east of it. Every manhole is MH1200, cover 25.0,
// depth 1.5, dug pi x 0.7^2 x (1.5 + level - 25.0).
// - A (400107, 300201), the ground's first triangle (verge) and the finished
//   model's carriageway: 25.23 - 0.15 against 25.13 - 0.15, the ground wins.
// - B (400103, 300201), the first triangle of both (verges): 25.15 - 0.4
//   against 25.05 - 0.15, the finished model wins.
// - OFFG (400097, 300205), off the ground, on the finished model: the
//   finished model.
TEST_F(GridReportTest, TheLowerLevelTakesTheDipOffBothModels) {
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use(surfaces);
    auto groundModel = SiteCopy(project, "ground", 0, "0.15", "0.3");
    auto finished = SiteCopy(project, "finished", -5, "0.4", "0.15");
    ground::gBackgroundModels = {nullptr, groundModel, finished};
    ground::gModelCount = 2;
    Node(6, "A", 400107, 300201, 25.0, 23.5, "MH1200");
    Node(7, "B", 400103, 300201, 25.0, 23.5, "MH1200");
    Node(8, "OFFG", 400097, 300205, 25.0, 23.5, "MH1200");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[0].listIndex = 2;
        d.cboModels[1].listIndex = 1;
        d.optMeasures = 1;
    };
    MeasureReport(g, 3);
    struct Case {
        const char* id;
        const char* level;  // shown undipped: no dip option is ticked
        const char* surface;
        const char* volume;
    };
    for (const Case& c : {Case{"A", "25.130", "Verge, west", "2.509"},    // 25 + 0.14 - 0.01; x 1.63
                          Case{"B", "25.150", "Verge, west", "2.540"},    // 25 + 0.16 - 0.01; x 1.65
                          Case{"OFFG", "24.990", "Verge, west", "2.294"}}) {  // 25 + 0.04 - 0.05; x 1.49
        const std::int32_t row = RowOf(1, c.id);
        ASSERT_GT(row, 0) << c.id;
        EXPECT_EQ(Cell(1, 4, row), c.level) << c.id;
        EXPECT_EQ(Cell(1, 5, row), c.surface) << c.id;
        EXPECT_EQ(Cell(1, 13, row), c.volume) << c.id;
    }
}

// Which model the schedules' manhole rows take their levels from, by the
// models chosen and the levels option (0 cover, 1 finished, 2 existing). The
// ground is the site, 25.05 at MH1 (400105, 300205); the finished model is
// the site moved 5 m west, 25.15 there. Finished levels asked without a
// finished model fall back to cover levels in the dialog: no level.
TEST_F(GridReportTest, TheSchedulesTakeTheManholeLevelsFromTheModelTheOptionsSay) {
    auto groundModel = SiteCopy(project, "ground", 0, "0.15", "0.3");
    auto finished = SiteCopy(project, "finished", -5, "0.4", "0.15");
    ground::gBackgroundModels = {nullptr, groundModel, finished};
    ground::gModelCount = 2;
    struct Case {
        int finished, ground, mode;
        const char* level;
    };
    for (const Case& c : {Case{2, 0, 1, "25.150"}, Case{0, 1, 0, ""}, Case{0, 1, 1, ""}, Case{0, 1, 2, "25.050"},
                          Case{2, 1, 0, "25.150"}, Case{2, 1, 1, "25.150"}, Case{2, 1, 2, "25.050"}}) {
        choose = [&c](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = c.finished;
            d.cboModels[1].listIndex = c.ground;
            d.optMeasures = c.mode;
        };
        ScheduleReport(g, 1);
        EXPECT_EQ(Cell(1, 4, RowOf(1, "MH1")), c.level) << c.finished << c.ground << c.mode;
    }
}

TEST_F(GridReportTest, MeasurePipeRowsAtTheirEdges) {
    // A flat pipe, a pipe of a type the library lacks, and a pipe whose down
    // node has a depth of 0.
    Node(6, "MH4", 400105, 300225, 25.5, 23.5, "MH1200");
    Node(7, "Z0", 400115, 300225, 25.0, 25.0, "MH1200");
    PipeRow(4, "MH1", "MH4", "S150", "{AAAA0000-0000-4000-8000-000000000004}", 23.5, 23.5, 20, "no gradient");
    PipeRow(5, "MH4", "MH3", "NOTINLIB", "{AAAA0000-0000-4000-8000-000000000005}", 23.6, 24.0, 20, "1:50");
    PipeRow(6, "Z0", "MH3", "S150", "{AAAA0000-0000-4000-8000-000000000006}", 25.0, 24.0, 10, "1:10");
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    std::int32_t flat = 0, unknown = 0, shallow = 0;
    for (std::int32_t r = 9; r <= report().maxRows(2); ++r) {
        if (Cell(2, 1, r) == "MH1" && Cell(2, 7, r) == "MH4") flat = r;
        if (Cell(2, 1, r) == "MH4") unknown = r;
        if (Cell(2, 1, r) == "Z0") shallow = r;
    }
    ASSERT_GT(flat, 0);
    ASSERT_GT(unknown, 0);
    ASSERT_GT(shallow, 0);
    EXPECT_EQ(Cell(2, 14, flat), "1 in 10000.0");
    // The unknown type: the ends' columns only.
    EXPECT_EQ(Cell(2, 10, unknown), "24.000");
    for (std::int32_t c = 12; c <= 19; ++c) EXPECT_EQ(Cell(2, c, unknown), "") << c;
    // Depth 0 at the down end: the type, and nothing measured.
    EXPECT_EQ(Cell(2, 12, shallow), "S150");
    for (std::int32_t c = 13; c <= 19; ++c) EXPECT_EQ(Cell(2, c, shallow), "") << c;
}

TEST_F(GridReportTest, MeasureManholeRowsOfABlankRowAndANodeNoPipeEnters) {
    Node(7, "MH9", 400110, 300220, 25.2, 24.0, "MH1200");  // row 6 left blank
    MeasureReport(g, 3);
    // MH3 is only the up end of its pipe: no pipe enters it.
    EXPECT_EQ(Cell(1, 7, RowOf(1, "MH3")), "");
    EXPECT_EQ(Cell(1, 7, RowOf(1, "MH1")), "23.500");
    // The blank row is of class "(blank)": a row with an empty ID and zeros.
    const std::int32_t nine = RowOf(1, "MH9");
    ASSERT_GT(nine, 10);
    const std::int32_t blank = nine - 1;
    EXPECT_EQ(Cell(1, 1, blank), "");
    for (std::int32_t c : {3, 6, 11, 12}) EXPECT_EQ(Val(Cell(1, c, blank)), 0) << c;
    // Left out with "(blank)" excluded, with X1 whose type the library lacks.
    choose = [](ReportOptionsDialog& d) { d.lstNodeClasses.find("(blank)")->checked = false; };
    MeasureReport(g, 3);
    EXPECT_EQ(Cell(1, 1, RowOf(1, "MH9") - 1), "G1");
    EXPECT_EQ(RowOf(1, "X1"), 0);
}

TEST_F(GridReportTest, APipeOffBothModelsHasNoDepthInTheLowerLevelMode) {
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use(surfaces);
    LoadSite();
    Node(6, "OFF1", 400300, 300400, 25.0, 23.0, "MH1200");
    Node(7, "OFF2", 400320, 300400, 25.2, 23.2, "MH1200");
    PipeRow(4, "OFF1", "OFF2", "S150", "{AAAA0000-0000-4000-8000-000000000004}", 23.0, 23.2, 20, "1:100");
    g.setText(kPipesSheet, gColPipeUpOffset, 2, "1");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[0].listIndex = 1;
        d.optMeasures = 1;
    };
    MeasureReport(g, 3);
    const std::int32_t row = RowOf(2, "OFF1");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Cell(2, 15, row), "???");
    // Without band columns "Vol" follows the trench width.
    EXPECT_EQ(Cell(2, 17, 8), "Vol");
    EXPECT_EQ(Cell(2, 17, row), "???");
    // A pipe on the model has both.
    const std::int32_t p1 = RowOf(2, "MH1");
    EXPECT_GT(Val(Cell(2, 15, p1)), 0);
    EXPECT_GT(Val(Cell(2, 17, p1)), 0);
    // The plan length runs between points half a chamber's length in from
    // the centres: 20 - 0.6 - 0.6. MH2 -> MH3 has its up end offset 1 m
    // across the pipe: sqrt(20^2 + 1^2) - 1.2 = 18.82498.
    EXPECT_EQ(Cell(2, 13, p1), "18.800");
    // With the finished model alone, the manholes are measured from it:
    // MH1 at 25.05, dug pi x 0.7^2 x (1.5 + 0.2 + 25.05 - 25.0).
    EXPECT_EQ(Cell(1, 4, RowOf(1, "MH1")), "25.050");
    EXPECT_EQ(Cell(1, 13, RowOf(1, "MH1")), "2.694");
    // No existing ground model: no DTM volume, for manholes as for pipes.
    EXPECT_EQ(Cell(1, 14, RowOf(1, "MH1")), "");
    EXPECT_EQ(Cell(2, 18, 8), "DTM Vol");
    EXPECT_EQ(Cell(2, 18, p1), "");
    const std::int32_t p2 = RowOf(2, "MH2");
    ASSERT_GT(p2, 0);
    ASSERT_EQ(Cell(2, 7, p2), "MH3");
    EXPECT_EQ(Cell(2, 13, p2), "18.825");
    EXPECT_EQ(Cell(2, 11, p2), "1.000");  // the up end's offset
    EXPECT_EQ(Cell(2, 6, p2), "");        // and none at the down end
    // The grade over that length: (23.7 - 23.5) / 18.8, 1 in 94.0.
    EXPECT_EQ(Cell(2, 14, p1), "1 in 94.0");
    // One band holding every depth: each pipe's band length is its own
    // plan length, nothing carried from the row before.
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=All,0;10\r\n");
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[0].listIndex = 1;
        d.optMeasures = 1;
        d.cboBanding.listIndex = 1;
    };
    MeasureReport(g, 3);
    EXPECT_EQ(Cell(2, 17, 8), "Depth 0-10 (m)");
    EXPECT_EQ(Cell(2, 17, RowOf(2, "MH1")), "18.800");
    EXPECT_EQ(Cell(2, 17, p2), "18.825");
}

TEST_F(GridReportTest, ARowThatFailsIsPaintedAndListed) {
    // A junction pipe whose J Node is no position: its row fails.
    PipeRow(4, "J(MH1,5.000,MH2)", "MH3", "S150", "{AAAA0000-0000-4000-8000-000000000005}", 23.6, 24.0, 10, "1:25");
    g.setText(kPipesSheet, gColPipeJNode, 4, "abc,def");
    g.setText(kPipesSheet, gColPipeConnectsTo, 4, "{AAAA0000-0000-4000-8000-000000000001}");
    ui.pushAnswer(vbOK);
    MeasureReport(g, 3);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Measure Report - errors encountered");
    const std::int32_t row = RowOf(2, "J(MH1,5.000,MH2)");
    ASSERT_GT(row, 0);
    EXPECT_NE(ui.boxes()[0].text.find("Pipe row " + std::to_string(row) + ", Type mismatch"), std::string::npos);
    EXPECT_EQ(report().backColor(2, 1, row), kErrorRowOrange);
    EXPECT_EQ(report().backColor(2, 5, row), kErrorRowOrange);
}

TEST_F(GridReportTest, ACancelledMeasureReportSaysSo) {
    ui.cancelProgressAt(1);
    ui.pushAnswer(vbOK);
    MeasureReport(g, 3);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("cancelled"), std::string::npos);
    EXPECT_NE(window().statusText().find("Cancelled"), std::string::npos);
}

// The progress the measure report shows: at every 25th row of a sheet and at
// its last, the whole percent of that sheet's rows done. The network's 5
// manholes and 3 pipes give 100 at the end of each sheet; with 60 manholes
// and one pipe, 25 / 60 = 41 %, 50 / 60 = 83 %, 100 %, then 100 % at once.
TEST_F(GridReportTest, TheMeasureReportShowsItsProgressSheetBySheet) {
    // Every update the display is given, repeats too.
    struct EveryUpdate : ScriptedUi {
        std::vector<int> percents;
        bool updateProgress(const std::string& text, int percent) override {
            percents.push_back(percent);
            return ScriptedUi::updateProgress(text, percent);
        }
    };
    const auto percents = [this] {
        EveryUpdate shown;
        UiOverride use(shown);
        MeasureReport(g, 3);
        return shown.percents;
    };
    EXPECT_EQ(percents(), (std::vector<int>{100, 100}));
    g.setMaxRows(kNodesSheet, 80);
    for (int k = 1; k <= 55; ++k)
        Node(5 + k, "N" + std::to_string(100 + k), 400101 + k % 25, 300230 + k / 25, 25.0, 23.5, "MH1200");
    g.deleteRows(kPipesSheet, 2, 2);
    ASSERT_EQ(g.dataRowCnt(kNodesSheet), 60);
    ASSERT_EQ(g.dataRowCnt(kPipesSheet), 1);
    EXPECT_EQ(percents(), (std::vector<int>{41, 83, 100, 100}));
}

// A report window that remembers what a report asked of it: each cell it
// scrolled into view (with the sheet shown), and at each repaint whether the
// busy pointer showed and how far the two sheets had got.
class WatchedReport : public HeadlessDrainReport {
public:
    struct Shown {
        std::int32_t sheet, col, row;
        bool operator==(const Shown&) const = default;
    };
    struct Repaint {
        bool busy;
        std::int32_t manholeRows, pipeRows;  // the sheets' last rows with text
        bool operator==(const Repaint&) const = default;
    };
    explicit WatchedReport(const RecordingUi& ui) : ui_(ui) {}
    void showCell(std::int32_t col, std::int32_t row) override {
        shown.push_back({volGrid().pointers().sheet, col, row});
    }
    void pumpEvents() override {
        repaints.push_back({ui_.busy(), volGrid().dataRowCnt(1), volGrid().dataRowCnt(2)});
    }
    std::vector<Shown> shown;
    std::vector<Repaint> repaints;

private:
    const RecordingUi& ui_;
};

// While a report is written the pointer is busy; the window repaints once,
// with the manhole sheet whole (header, titles on row 8, the five manholes on
// rows 9 to 13) and the pipe sheet not begun; the measure report keeps the
// row it writes in view, column 1 of each row of each sheet. Afterwards the
// pointer is back.
TEST_F(GridReportTest, AReportWindowRepaintsBetweenTheSheetsAndFollowsTheRows) {
    using Shown = WatchedReport::Shown;
    struct Case {
        const char* report;
        std::function<void()> run;
        std::vector<Shown> shown;
    };
    const std::vector<Shown> measureRows = {{1, 1, 9},  {1, 1, 10}, {1, 1, 11}, {1, 1, 12},
                                            {1, 1, 13}, {2, 1, 9},  {2, 1, 10}, {2, 1, 11}};
    const Case cases[] = {{"schedules", [this] { ScheduleReport(g, 1); }, {}},
                          {"measure", [this] { MeasureReport(g, 3); }, measureRows}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ReleaseDrainReport();
        WatchedReport* watched = nullptr;
        gDrainReportFactory = [&] {
            auto w = std::make_unique<WatchedReport>(ui);
            watched = w.get();
            return w;
        };
        c.run();
        ASSERT_NE(watched, nullptr);
        EXPECT_EQ(watched->repaints, (std::vector<WatchedReport::Repaint>{{true, 13, 0}}));
        EXPECT_EQ(watched->shown, c.shown);
        EXPECT_FALSE(ui.busy());
        EXPECT_EQ(Cell(2, 1, 11), "MH2");  // the pipe sheet written after the repaint
    }
}

// The exact surfaces, except that no excavation can be built with a corner
// within 3 m of one point, as a broken ground model's would fail there.
class BrokenNear : public test::PlanarSurfaces {
public:
    BrokenNear(double e, double n) : e_(e), n_(n) {}
    void excavationPieces(const std::array<PlanCorner, 3>& t, const ground::ModelRecord& m,
                          std::vector<ExcavationPiece>& pieces) override {
        for (const PlanCorner& c : t)
            if (std::hypot(c.x - e_, c.y - n_) < 3)
                throw RuntimeError(err::InvalidProcedureCall,
                                   "the excavation surface of a trench or chamber triangle could not be built",
                                   "ExcavationVolume");
        PlanarSurfaces::excavationPieces(t, m, pieces);
    }

private:
    double e_, n_;
};

// The ground cannot be dug at MH3 (400125, 300225): its manhole row (sheet 1
// row 11) and the pipe MH2 -> MH3 (sheet 2 row 10) fail; each is painted on
// its own sheet and listed by its sheet's name; MH2 -> G1, 18 m away on
// sheet 2 row 11, is measured.
TEST_F(GridReportTest, AManholeRowThatFailsIsPaintedAndListedOnItsOwnSheet) {
    BrokenNear surfaces(400125, 300225);
    ExcavationSurfacesOverride use(surfaces);
    LoadSite();
    choose = [](ReportOptionsDialog& d) { d.cboModels[1].listIndex = 1; };
    ui.pushAnswer(vbOK);
    MeasureReport(g, 3);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const std::string why = "the excavation surface of a trench or chamber triangle could not be built\r\n";
    EXPECT_EQ(ui.boxes()[0].text, "The following report rows experienced errors and were skipped: \r\nNode row 11, " +
                                      why + "Pipe row 10, " + why);
    ASSERT_EQ(Cell(1, 1, 11), "MH3");
    EXPECT_EQ(report().backColor(1, 1, 11), kErrorRowOrange);
    EXPECT_NE(report().backColor(1, 1, 10), kErrorRowOrange);
    ASSERT_EQ(Cell(2, 7, 11), "G1");
    EXPECT_NE(report().backColor(2, 1, 11), kErrorRowOrange);
    EXPECT_GT(Val(Cell(2, 18, 11)), 0);
}

// A band set with a depth that is not a number ends the measure report with
// that error, before any row: no word of a cancel.
TEST_F(GridReportTest, ABandSetThatIsNotDepthsEndsTheMeasureReport) {
    test::writeFileBytes(project.dir.file("fluvanta.ini"), "[DEPTH BANDS]\r\n0=Shallow,0;1,1;two\r\n");
    choose = [](ReportOptionsDialog& d) { d.cboBanding.listIndex = 1; };
    ui.pushAnswer(vbOK);
    MeasureReport(g, 3);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in MeasureReport");
    EXPECT_NE(ui.boxes()[0].text.find("Depth band set 0: \"two\" is not a depth"), std::string::npos);
}

TEST_F(GridReportTest, TheGroundModelsOwnVolumesAgreeWithTheExactOnes) {
    // The same report once through the exact stand-in and once through the
    // ground models' excavation surfaces: the site is planar per triangle,
    // so both must give the same volumes.
    LoadSite();
    choose = [](ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = 1;
        d.cboModels[2].listIndex = 1;
    };
    std::vector<double> exact;
    {
        test::PlanarSurfaces surfaces;
        ExcavationSurfacesOverride use(surfaces);
        MeasureReport(g, 3);
        for (const char* id : {"MH1", "MH2", "MH3"}) {
            exact.push_back(Val(Cell(1, 14, RowOf(1, id))));
            exact.push_back(Val(Cell(2, 18, RowOf(2, id))));
        }
    }
    MeasureReport(g, 3);
    EXPECT_TRUE(ui.boxes().empty());
    std::size_t k = 0;
    for (const char* id : {"MH1", "MH2", "MH3"}) {
        EXPECT_NEAR(Val(Cell(1, 14, RowOf(1, id))), exact[k++], 0.002) << id;
        EXPECT_NEAR(Val(Cell(2, 18, RowOf(2, id))), exact[k++], 0.002) << id;
    }
    const std::int32_t mh1 = RowOf(1, "MH1");
    EXPECT_GT(Val(Cell(1, 14, mh1)), 0);
    EXPECT_NEAR(Val(Cell(1, 16, mh1)) + Val(Cell(1, 17, mh1)), Val(Cell(1, 14, mh1)), 0.002);
}

// Every cell of both sheets below the header (whose date changes), one line
// per filled cell: sheet, column, row and text.
std::string MeasureCells(Grid& r) {
    std::string out;
    for (int sheet : {1, 2})
        for (std::int32_t row = 8; row <= r.dataRowCnt(sheet); ++row)
            for (std::int32_t col = 1; col <= r.maxCols(sheet); ++col)
                if (const CellView t = r.text(sheet, col, row); !t.empty())
                    out += std::to_string(sheet) + "," + std::to_string(col) + "," + std::to_string(row) + "," +
                           std::string(t) + "\n";
    return out;
}

TEST_F(GridReportTest, TheMeasureReportOnLoadedModelsCellForCell) {
    // Ground, location and finished models loaded (the site twice), every
    // volume through the ground models' own excavation surfaces, in both
    // measure modes. The cells are those the report gave when it took its
    // own copies of the models.
    LoadSite();
    auto site = ground::gBackgroundModels[1];
    LoadSite();
    site->setName(site->Name());
    ground::gBackgroundModels.insert(ground::gBackgroundModels.begin() + 1, site);
    ground::gModelCount = 2;
    Node(6, "OFF", 400300, 300400, 25.0, 23.0, "MH1200");
    std::string cells;
    for (int mode : {0, 1}) {
        choose = [mode](ReportOptionsDialog& d) {
            d.cboModels[0].listIndex = 2;
            d.cboModels[1].listIndex = 1;
            d.cboModels[2].listIndex = 1;
            d.optMeasures = mode;
        };
        MeasureReport(g, 3);
        EXPECT_TRUE(ui.boxes().empty());
        cells += "mode " + std::to_string(mode) + "\n" + MeasureCells(report());
    }
    EXPECT_EQ(cells, test::readFileBytes(test::fixturePath("reports/measure_report_cells.txt")));
}

TEST_F(GridReportTest, AReportSheetPrintsItsHeaderAsHeadingAndItsTitlesAsColumnHeadings) {
    MeasureReport(g, 3);
    Grid& r = report();
    auto layout = ReportPrintColumns(r, 2);
    // The header block: left texts, the right ones after character 18.
    EXPECT_EQ(layout.heading.rfind("Project: Riverside\x12" "Finished Level file: None\r\n", 0), 0u) << layout.heading;
    EXPECT_NE(layout.heading.find("\r\nManhole and Pipe Volume Report\x12"), std::string::npos) << layout.heading;
    // Every data row and nothing else; the group row above each title.
    EXPECT_EQ(layout.rowCount, r.dataRowCnt(2) - 8);
    ASSERT_EQ(layout.columns.Count(), r.maxCols(2));
    auto& first = *layout.columns.Item("0");
    EXPECT_EQ(first.DisplayName(0), "Down Manhole");
    EXPECT_EQ(first.DisplayName(1), "Name");
    EXPECT_EQ(first.data(0), Cell(2, 1, 9));
    EXPECT_EQ(first.data(layout.rowCount - 1), Cell(2, 1, 8 + layout.rowCount));
    auto& cover = *layout.columns.Item("2");
    EXPECT_EQ(cover.DisplayName(0), "");
    EXPECT_EQ(cover.DisplayName(1), "Cover Level");
    EXPECT_EQ(cover.NoColRows(), first.NoColRows());
    EXPECT_GT(layout.totalWidth, 0);
}

// One part of a saved workbook.
std::string ZipPart(const std::string& path, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return out;
}

TEST_F(GridReportTest, TheReportSavedAsAWorkbookReadsBack) {
    ScheduleReport(g, 1);
    const std::string path = project.dir.file("schedules.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(report(), path));
    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(path, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Nodes", "Pipes"}));
    const std::string sheet1 = ZipPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet1.find("<mergeCell ref=\"A1:A5\"/>"), std::string::npos);
    EXPECT_NE(sheet1.find("<mergeCell ref=\"B2:G2\"/>"), std::string::npos);
    EXPECT_NE(sheet1.find("ySplit=\"8\""), std::string::npos);
    EXPECT_NE(sheet1.find("showGridLines=\"0\""), std::string::npos);
    EXPECT_NE(ZipPart(path, "xl/styles.xml").find("thin"), std::string::npos);  // the title rows' outlines
    EXPECT_FALSE(ZipPart(path, "xl/drawings/drawing1.xml").empty());             // the logo
    Grid back(1);
    ASSERT_TRUE(readExcelSheet(back, 1, path, WorkbookSheetRef::named("Pipes")));
    const std::int32_t p1 = RowOf(2, "MH1");
    EXPECT_EQ(back.text(1, 14, p1), "1 in 100");
    EXPECT_EQ(back.text(1, 13, p1), "20.000");
}

bool LibraryLoaded(const char* name) {
    void* lib = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (lib) ::dlclose(lib);
    return lib != nullptr;
}

// The workbook libraries are loaded with the first workbook written or read,
// not with the program: in a process of its own (the test program started
// afresh for this test) neither is there, nor the hashing library they
// bring, until the report is saved as a workbook: the writer, and the
// reader that checks the written file is whole before it is put in place.
// Reading it then finds the report's sheets.
TEST_F(GridReportTest, TheWorkbookLibrariesAreLoadedWithTheFirstWorkbook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstWorkbook = [this] {
        for (const char* lib : {"libxlsxwriter.so.4", "libzip.so.4", "libcrypto.so.3"})
            if (LibraryLoaded(lib)) std::_Exit(2);
        ScheduleReport(g, 1);
        const std::string path = project.dir.file("first.xlsx");
        if (!saveExcelWorkbook(report(), path)) std::_Exit(3);
        if (!LibraryLoaded("libxlsxwriter.so.4") || !LibraryLoaded("libzip.so.4")) std::_Exit(4);
        std::vector<std::string> names;
        if (!readWorkbookSheetNames(path, names)) std::_Exit(5);
        std::_Exit(names == std::vector<std::string>{"Nodes", "Pipes"} ? 0 : 6);
    };
    EXPECT_EXIT(firstWorkbook(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fluvanta::reports
