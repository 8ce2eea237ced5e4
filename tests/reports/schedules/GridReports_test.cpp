// The schedules and the measure report run end to end on a small network.
#include <gtest/gtest.h>

#include <cmath>
#include <zip.h>

#include "GridReportTestSupport.h"
#include "SurfacesStandIn.h"
#include "app/menus/MainMenus.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/Numbers.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {
namespace {

using test::GridReportTest;

constexpr double kPi = 3.14159265358979;

TEST_F(GridReportTest, TheSchedulesOfTheNetwork) {
    gMnuReportSchedules = 1;
    g.setActiveSheet(kPipesSheet);
    g.setActiveCell(3, 4);
    choose = [](ReportOptionsDialog& d) { d.lstNodeClasses.find("gully")->checked = false; };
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
    Grid& r = report();
    ASSERT_EQ(r.sheetCount(), 2);
    EXPECT_EQ(r.sheetName(1), "Nodes");
    EXPECT_EQ(r.sheetName(2), "Pipes");
    EXPECT_EQ(r.activeSheet(), 1);
    EXPECT_EQ(r.rowsFrozen(1), 8);
    EXPECT_FALSE(r.gridLinesShown(1));
    EXPECT_EQ(Cell(1, 2, 2), "Project: Riverside");
    EXPECT_EQ(Cell(1, 2, 5), "Manhole and Pipe Item Report");
    EXPECT_FALSE(r.fontBold(1, 2, 6));  // the note on lengths is the one line not bold
    EXPECT_EQ(Cell(1, 8, 2), "Finished Level file: None");
    EXPECT_EQ(Cell(1, 8, 4), "Location file: None");
    EXPECT_EQ(Cell(1, 8, 5), "Levels using: Cover levels");
    EXPECT_NE(r.cellPicture(1, 1, 1), nullptr);
    EXPECT_EQ(Cell(1, 4, 8), "Finished Model Level");
    EXPECT_EQ(Cell(1, 12, 8), "Excav. Depth");
    // The gully is left out (its class unticked); the others in worksheet order.
    EXPECT_EQ(Cell(1, 1, 9), "MH1");
    EXPECT_EQ(Cell(1, 1, 12), "X1");
    EXPECT_EQ(RowOf(1, "G1"), 0);
    EXPECT_EQ(Cell(1, 3, 9), "25.000");
    EXPECT_EQ(Cell(1, 7, 9), "23.500");   // the highest level a pipe enters at
    EXPECT_EQ(Cell(1, 8, 9), "1.200");
    EXPECT_EQ(Cell(1, 11, 9), "1.500");
    EXPECT_EQ(Cell(1, 12, 9), "0.200");   // the Excavation's size
    EXPECT_EQ(Cell(1, 4, 9), "");         // no model
    EXPECT_EQ(Cell(1, 8, 12), "");        // a type the library lacks
    EXPECT_EQ(r.cellType(1, 3, 9), CellType::Number);
    EXPECT_EQ(r.decimals(1, 3, 9), 3);
    // The pipe schedule.
    EXPECT_EQ(Cell(2, 1, 7), "Down Manhole");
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
    EXPECT_EQ(r.outlines(2).size(), 3u);
}

TEST_F(GridReportTest, ThePipeRowsOfEndsThatAreMissing) {
    PipeRow(4, "GONE", "MH1", "S150", "{AAAA0000-0000-4000-8000-000000000004}", 23, 23.5, 10, "no gradient");
    ScheduleReport(g, 1);
    const std::int32_t row = RowOf(2, "GONE");
    ASSERT_GT(row, 0);
    // Nothing is carried from the row before: the missing end's cells are empty.
    EXPECT_EQ(Cell(2, 3, row), "");
    EXPECT_EQ(Cell(2, 4, row), "");
    EXPECT_EQ(Cell(2, 15, row), "");
    EXPECT_EQ(Cell(2, 9, row), "25.000");
    EXPECT_EQ(Cell(2, 14, row), "");  // a Gradient without ":"
}

TEST_F(GridReportTest, SchedulesWithTheExistingGroundModel) {
    LoadSite();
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
    EXPECT_FALSE(Cell(2, 15, p1).empty());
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

TEST_F(GridReportTest, ACancelledDialogDoesNothing) {
    gShowReportOptions = [](ReportOptionsDialog& d) { d.cancelButton_Click(); };
    ScheduleReport(g, 1);
    MeasureReport(g, 3);
    EXPECT_EQ(DrainReportIfLoaded(), nullptr);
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
    EXPECT_NEAR(Val(Cell(1, 13, mh1)), kPi * 0.7 * 0.7 * 1.7, 0.0005);
    EXPECT_EQ(Cell(1, 13, mh1), "2.617");
    EXPECT_EQ(Cell(1, 14, mh1), "");  // no ground model
    // MH2: a rectangle 1.1 x 1.4.
    EXPECT_NEAR(Val(Cell(1, 13, RowOf(1, "MH2"))), 1.1 * 1.4 * 1.6, 0.0005);
    // Pipe MH1 <- MH2: 20 m between centres, round chamber inside faces.
    const std::int32_t p1 = RowOf(2, "MH1");
    ASSERT_GT(p1, 0);
    const double L = Val(Cell(2, 13, p1));
    EXPECT_GT(L, 18.9);
    EXPECT_LT(L, 19.5);
    EXPECT_EQ(Cell(2, 14, p1).rfind("1 in ", 0), 0u);
    EXPECT_EQ(Cell(2, 16, p1), "0.900");  // deeper than the wide trench depth
    EXPECT_EQ(Cell(2, 17, 8), "Depth 0-1.5 (m)");
    EXPECT_EQ(Cell(2, 18, 8), "Depth 1.5-3 (m)");
    EXPECT_EQ(Cell(2, 17, 7), "Pipe Lengths By Depth Band");
    EXPECT_NEAR(Val(Cell(2, 18, p1)), L, 0.0005);  // every depth in 1.5-3
    EXPECT_EQ(Cell(2, 17, p1), "");
    EXPECT_EQ(Cell(2, 19, 8), "Vol");
    EXPECT_FALSE(Cell(2, 19, p1).empty());
    EXPECT_EQ(Cell(2, 20, p1), "");  // no ground model: no DTM volume
    EXPECT_EQ(r.activeSheet(), 1);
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
    const std::int32_t mh1 = RowOf(1, "MH1");
    const double dtm = Val(Cell(1, 14, mh1));
    EXPECT_GT(dtm, 0);
    EXPECT_NEAR(Val(Cell(1, 16, mh1)) + Val(Cell(1, 17, mh1)), dtm, 0.002);
    // The pipe sheet's DTM volume.
    const std::int32_t p1 = RowOf(2, "MH1");
    EXPECT_GT(Val(Cell(2, 18, p1)), 0);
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
    EXPECT_GT(Val(Cell(1, 13, mh1)), 0);
    // Off both models: -999 on red, and no volume dug from a level of -999.
    const std::int32_t off = RowOf(1, "OFF");
    EXPECT_EQ(Cell(1, 4, off), "-999.000");
    EXPECT_EQ(report().backColor(1, 4, off), kMissingLevelRed);
    EXPECT_EQ(Cell(1, 13, off), "");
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

TEST_F(GridReportTest, VolumesThatCannotBeWorkedOutAreLeftEmptyAndSaid) {
    ASSERT_EQ(gExcavationSurfaces, nullptr);
    LoadSite();
    choose = [](ReportOptionsDialog& d) { d.cboModels[1].listIndex = 1; };
    ui.pushAnswer(vbOK);
    MeasureReport(g, 3);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("not available"), std::string::npos);
    EXPECT_EQ(Cell(1, 14, RowOf(1, "MH1")), "");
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
    zip_close(z);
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

}  // namespace
}  // namespace fluvanta::reports
