// "Load / Save Print Settings": saving under a name, refusing an empty one,
// asking before another setting is overwritten, and Open taking a setting
// into the plot dialog only on OK.
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "support/TestSupport.h"

#include <functional>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/grid/Grid.h"
#include "printing/plan/PlanPage.h"

namespace fluvanta::test {
namespace {

class PlotSettingsDialogTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUi user;
    UiOverride scope{user};
    void SetUp() override {
        ResetPrinters();
        ResetPlotState();
        gProjectFolder = dir.path().string();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    }
    void TearDown() override {
        gShowPlotSettingsDialog = nullptr;
        ResetPrinters();
        ResetPlotState();
        gProjectFolder.clear();
    }
    static PlotSetting Named(const std::string& title) {
        PlotSetting s;
        s.Titles[0] = title;
        s.WindowCount = 1;
        s.OriginX[0] = "400100";
        s.OriginY[0] = "200000";
        s.Scale[0] = "500";
        s.Rotation[0] = "000'00'00.0";
        s.Orientation = 2;
        s.DeviceName = kPdfPrinterName;
        s.Port = kPdfPrinterPort;
        s.PaperSize = DMPAPER_A3;
        return s;
    }
};

TEST_F(PlotSettingsDialogTest, SaveAsksForANameAndAnEmptyOneSavesNothing) {
    {
        PlotSettingsDialog d(PlotSettingsDialog::Save, Named("Sheet 1"));
        EXPECT_EQ(d.okCaption(), "Save");
        user.pushText("");
        EXPECT_FALSE(d.Command1_Click());
        EXPECT_FALSE(gDialogOK);
        user.pushText("Drainage A1");
        EXPECT_TRUE(d.Command1_Click());
        EXPECT_TRUE(gDialogOK);
    }
    PlotSettingsDialog d(PlotSettingsDialog::Open, PlotSetting{});
    EXPECT_EQ(d.names(), (std::vector<std::string>{"Untitled", "Drainage A1"}));
    EXPECT_EQ(d.SettingRecords[1].Titles[0], "Sheet 1");
}

TEST_F(PlotSettingsDialogTest, SaveAsOverAnotherSettingAsksFirst) {
    WritePlotSetting(PlotSettingsFilePath(), Named("Old"), "Drainage A1");
    PlotSettingsDialog d(PlotSettingsDialog::SaveAs, Named("New"));
    user.pushText("drainage a1");
    user.pushAnswer(vbNo);
    EXPECT_FALSE(d.Command1_Click());
    EXPECT_EQ(ReadPlotSettings(PlotSettingsFilePath())[1].Titles[0], "Old");
    user.pushText("drainage a1");
    user.pushAnswer(vbYes);
    EXPECT_TRUE(d.Command1_Click());
    const auto all = ReadPlotSettings(PlotSettingsFilePath());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Name, "drainage a1");
    EXPECT_EQ(all[1].Titles[0], "New");
    user.pushText("A=B");
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.Command1_Click());
}

TEST_F(PlotSettingsDialogTest, OpenTakesTheChosenSettingOnlyOnOk) {
    WritePlotSetting(PlotSettingsFilePath(), Named("Riverside"), "Drainage A3");
    PlotDialog plot;
    plot.Form_Load();
    plot.Form_Activate();
    ASSERT_EQ(CurrentPrinter().Orientation(), 1);
    gShowPlotSettingsDialog = [](PlotSettingsDialog& d) {
        d.List1_Click(1);
        d.btnCancel_Click();
    };
    plot.MMNU_File_Open_Click();
    // Looking applied the setting to the printer; the plot dialog took nothing.
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(plot.Title[0], "");
    gShowPlotSettingsDialog = [](PlotSettingsDialog& d) {
        d.List1_Click(1);
        d.Command1_Click();
    };
    plot.MMNU_File_Open_Click();
    EXPECT_EQ(plot.Title[0], "Riverside");
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    ASSERT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].Scale, 500);
}

TEST_F(PlotSettingsDialogTest, EachSettingChosenIsAppliedToThePrinterAtOnce) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}, BinInfo{DMBIN_MANUAL, "Sheet"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_MANUAL;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter}));
    PlotSetting a3 = Named("Riverside");  // the PDF printer, A3 landscape
    PlotSetting a4 = Named("Plotter");    // the plotter lacks A4: its own A1
    a4.DeviceName = "Site Plotter";
    a4.Port = "LPT1:";
    a4.PaperSize = DMPAPER_A4;
    a4.Orientation = 1;
    a4.PaperSource = DMBIN_UPPER;
    WritePlotSetting(PlotSettingsFilePath(), a3, "Drainage A3");
    WritePlotSetting(PlotSettingsFilePath(), a4, "Plotter");
    PlotSetting handed;
    handed.DeviceName = kPdfPrinterName;
    handed.Port = kPdfPrinterPort;
    handed.PaperSize = DMPAPER_A4;
    handed.Orientation = 1;
    PlotSettingsDialog d(PlotSettingsDialog::Open, handed);
    ASSERT_EQ(d.names(), (std::vector<std::string>{"Untitled", "Drainage A3", "Plotter"}));
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
    d.List1_Click(1);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    d.CmboListView_Change(2);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    EXPECT_EQ(d.chosen().PaperSize, kPaperA1);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_MANUAL);  // the printer's own bin
    EXPECT_EQ(d.chosen().PaperSource, DMBIN_MANUAL);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    // An edit of the orientation reaches the printer too.
    const std::int32_t row = d.grid.rowOf("Orientation");
    ASSERT_GT(row, 0);
    EXPECT_TRUE(d.grid.fpProp.userEditCell(3, row, "Landscape"));
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    // Cancel undoes nothing.
    d.btnCancel_Click();
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
}

TEST_F(PlotSettingsDialogTest, SaveFromThePlotDialogClearsTheChangedMark) {
    PlotDialog plot;
    plot.Form_Load();
    plot.Form_Activate();
    plot.OrientOpt_Click(2);
    EXPECT_TRUE(plot.mSettingsChanged);
    gShowPlotSettingsDialog = [this](PlotSettingsDialog& d) {
        user.pushText("Landscape sheet");
        d.Command1_Click();
    };
    plot.MMNU_File_Save_Click();
    EXPECT_FALSE(plot.mSettingsChanged);
    EXPECT_EQ(ReadPlotSettings(PlotSettingsFilePath()).at(1).Orientation, 2);
}

// ---- the property grid -------------------------------------------------------

TEST_F(PlotSettingsDialogTest, FreshGridHasThirtyRowsInFiveOpenGroups) {
    PlotSettingsDialog d(PlotSettingsDialog::Open, Named("Outfall"));
    const Grid& g = d.grid.fpProp;
    EXPECT_EQ(g.sheetCount(), 1);
    EXPECT_EQ(g.maxRows(1), 30);
    const std::int32_t heads[] = {1, 4, 8, 10, 20};
    const char* names[] = {"Misc", "Printer", "Banner", "Titles", "Notes"};
    for (int i = 0; i < 5; ++i) {
        const std::int32_t r = heads[i];
        EXPECT_EQ(g.text(1, 2, r), names[i]);
        EXPECT_EQ(g.cellType(1, 1, r), CellType::Button);
        EXPECT_EQ(g.format(1, 1, r).buttonText, "-");
        EXPECT_TRUE(g.fontBold(1, 2, r));
        EXPECT_EQ(g.backColor(1, 3, r), Rgb(224, 224, 224));
    }
    EXPECT_EQ(g.text(1, 2, 30), "Note 10");
    EXPECT_FALSE(g.fontBold(1, 2, 2));
    EXPECT_EQ(g.cellType(1, 3, 3), CellType::Static);   // Date
    EXPECT_EQ(g.cellType(1, 3, 6), CellType::ComboBox);  // Paper Size
    // Entry 0 shown: the plot dialog's values.
    EXPECT_EQ(d.grid.value("Title 1"), "Outfall");
    EXPECT_EQ(d.grid.value("Printer"), std::string(kPdfPrinterName) + " on " + kPdfPrinterPort);
    EXPECT_EQ(d.grid.value("Paper Size"), "A3");
    EXPECT_EQ(d.grid.value("Orientation"), "Landscape");
}

// Every field of the setting shown stands in its own row of the grid, the
// columns 2, 12 and 25 characters (120 twips each) wide.
TEST_F(PlotSettingsDialogTest, EachFieldOfTheSettingShownStandsInItsOwnRow) {
    PlotSetting s = Named("Outfall");
    s.Name = "Drainage A1";
    s.BannerDetails = "site-a1.ban";
    s.Titles = {"Outfall", "Phase 2", "Sheet 1 of 3"};
    s.DrawingNumber = "DR-104";
    s.Client = "Harbour Homes";
    s.Datum = "OD Newlyn";
    s.Grid = "OSGB36";
    s.Issue = "C2";
    s.Surveyor = "J. Marsh";
    for (int i = 0; i < 10; ++i) s.Notes[static_cast<std::size_t>(i)] = "note " + std::to_string(i + 1);
    s.Orientation = 1;
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    const Grid& g = d.grid.fpProp;
    const std::pair<std::int32_t, std::string> rows[] = {
        {2, "Drainage A1"}, {5, std::string(kPdfPrinterName) + " on " + kPdfPrinterPort}, {6, "A3"},
        {7, "Portrait"},    {9, "site-a1.ban"},  {11, "Outfall"},   {12, "Phase 2"}, {13, "Sheet 1 of 3"},
        {14, "DR-104"},     {15, "Harbour Homes"}, {16, "OD Newlyn"}, {17, "OSGB36"}, {18, "C2"},
        {19, "J. Marsh"},   {21, "note 1"},      {25, "note 5"},    {30, "note 10"},
        {1, ""},            {4, ""},             {8, ""},           {10, ""},        {20, ""},
    };
    for (const auto& [row, shown] : rows) EXPECT_EQ(g.text(1, 3, row), shown) << row;
    // The printers to choose from, as "device on port".
    EXPECT_NE(g.comboList(1, 3, 5).find(std::string(kPdfPrinterName) + " on " + kPdfPrinterPort),
              std::string::npos);
    EXPECT_EQ(g.colWidth(1, 1), 240);
    EXPECT_EQ(g.colWidth(1, 2), 1440);
    EXPECT_EQ(g.colWidth(1, 3), 3000);
    EXPECT_EQ(d.grid.rowOf("Drawing Number"), 14);
    EXPECT_EQ(d.grid.rowOf("Misc"), 0);  // a group head has no value row
    EXPECT_EQ(d.grid.rowOf("Scale"), 0);
}

TEST_F(PlotSettingsDialogTest, FoldingAGroupHidesItsRowsOnly) {
    PlotSettingsDialog d(PlotSettingsDialog::Open, Named("Outfall"));
    Grid& g = d.grid.fpProp;
    g.userButtonClick(1, 20);
    EXPECT_EQ(g.format(1, 1, 20).buttonText, "+");
    for (std::int32_t r = 21; r <= 30; ++r) EXPECT_TRUE(g.rowHidden(1, r)) << r;
    EXPECT_FALSE(g.rowHidden(1, 20));
    EXPECT_FALSE(g.rowHidden(1, 19));
    g.userButtonClick(1, 1);
    EXPECT_TRUE(g.rowHidden(1, 2));
    EXPECT_TRUE(g.rowHidden(1, 3));
    EXPECT_FALSE(g.rowHidden(1, 4));
    g.userButtonClick(1, 20);
    for (std::int32_t r = 21; r <= 30; ++r) EXPECT_FALSE(g.rowHidden(1, r)) << r;
    // A click on a property row's first cell folds nothing.
    g.userButtonClick(1, 5);
    EXPECT_FALSE(g.rowHidden(1, 6));
    // Only a group head's fold button counts as a fold.
    EXPECT_TRUE(d.grid.ToggleGroup(1, 8));
    EXPECT_TRUE(g.rowHidden(1, 9));
    EXPECT_FALSE(d.grid.ToggleGroup(1, 9));
    EXPECT_FALSE(d.grid.ToggleGroup(2, 8));
    EXPECT_TRUE(g.rowHidden(1, 9));
}

struct EditCase {
    const char* property;
    const char* typed;
    std::function<std::string(const PlotSetting&)> field;
    const char* stored;
};

TEST_F(PlotSettingsDialogTest, AnEditGoesIntoTheSettingShownByTheRulesOfItsRow) {
    const EditCase cases[] = {
        {"Name", "Sheet B", [](const PlotSetting& s) { return s.Name; }, "Sheet B"},
        {"Name", "", [](const PlotSetting& s) { return s.Name; }, ""},
        {"Title 2", "Outfall works", [](const PlotSetting& s) { return s.Titles[1]; }, "Outfall works"},
        {"Title 1", "", [](const PlotSetting& s) { return s.Titles[0]; }, "Outfall"},
        {"Banner", "", [](const PlotSetting& s) { return s.BannerDetails; }, "No Banner"},
        {"Banner", "site-a1.ban", [](const PlotSetting& s) { return s.BannerDetails; }, "site-a1.ban"},
        {"Title 3", "Sheet 2 of 3", [](const PlotSetting& s) { return s.Titles[2]; }, "Sheet 2 of 3"},
        {"Note 5", "Do not scale", [](const PlotSetting& s) { return s.Notes[4]; }, "Do not scale"},
        {"Drawing Number", "D-104", [](const PlotSetting& s) { return s.DrawingNumber; }, "D-104"},
        {"Client Info", "Town Council", [](const PlotSetting& s) { return s.Client; }, "Town Council"},
        {"Datum", "OD Newlyn", [](const PlotSetting& s) { return s.Datum; }, "OD Newlyn"},
        {"Grid", "OSGB36", [](const PlotSetting& s) { return s.Grid; }, "OSGB36"},
        {"Issue", "C", [](const PlotSetting& s) { return s.Issue; }, "C"},
        {"Surveyor", "Hale Surveys", [](const PlotSetting& s) { return s.Surveyor; }, "Hale Surveys"},
        {"Note 10", "Levels in metres", [](const PlotSetting& s) { return s.Notes[9]; }, "Levels in metres"},
        {"Note 1", "See sheet 2", [](const PlotSetting& s) { return s.Notes[0]; }, "See sheet 2"},
        {"Orientation", "Portrait", [](const PlotSetting& s) { return std::to_string(s.Orientation); }, "1"},
        {"Orientation", "", [](const PlotSetting& s) { return std::to_string(s.Orientation); }, "2"},
        {"Paper Size", "A4", [](const PlotSetting& s) { return std::to_string(s.PaperSize); }, "9"},
        {"Paper Size", "Imperial", [](const PlotSetting& s) { return std::to_string(s.PaperSize); }, "8"},
        {"Printer", "Nobody on LPT9:", [](const PlotSetting& s) { return s.DeviceName; }, kPdfPrinterName},
        // A printer typed without " on " and its port names no printer.
        {"Printer", "HP", [](const PlotSetting& s) { return s.DeviceName; }, kPdfPrinterName},
    };
    for (const EditCase& c : cases) {
        PlotSetting start = Named("Outfall");
        start.BannerDetails = "No Banner";
        PlotSettingsDialog d(PlotSettingsDialog::Open, start);
        const std::int32_t row = d.grid.rowOf(c.property);
        ASSERT_GT(row, 0) << c.property;
        EXPECT_TRUE(d.grid.fpProp.userEditCell(3, row, c.typed)) << c.property;
        EXPECT_EQ(c.field(d.SettingRecords[0]), c.stored) << c.property << " <- \"" << c.typed << "\"";
    }
}

TEST_F(PlotSettingsDialogTest, AnEmptiedOrientationKeepsTheSettings) {
    PlotSetting portrait = Named("Outfall");
    portrait.Orientation = 1;
    PlotSettingsDialog d(PlotSettingsDialog::Open, portrait);
    d.grid.fpProp.userEditCell(3, d.grid.rowOf("Orientation"), "");
    EXPECT_EQ(d.SettingRecords[0].Orientation, 1);
    d.grid.fpProp.userEditCell(3, d.grid.rowOf("Orientation"), "Landscape");
    EXPECT_EQ(d.SettingRecords[0].Orientation, 2);
}

TEST_F(PlotSettingsDialogTest, ShowingASettingWhosePaperThePrinterLacksTakesThePrintersOwn) {
    PlotSetting s = Named("Outfall");
    s.PaperSize = 9999;
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    EXPECT_EQ(d.SettingRecords[0].PaperSize, DMPAPER_A4);
    EXPECT_EQ(d.grid.value("Paper Size"), "A4");
}

TEST_F(PlotSettingsDialogTest, NameListsAndTheReportAreaFollowTheSettingShown) {
    PlotSetting two = Named("Two sheets");
    SetPlotWindowList(two, "400100.5,200000,0,500|400300,200010,1.5707963267949,1250|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), Named("One"), "First");
    WritePlotSetting(PlotSettingsFilePath(), two, "Second");
    PlotSettingsDialog d(PlotSettingsDialog::Open, PlotSetting{});
    EXPECT_EQ(d.List1, (std::vector<std::string>{"Untitled", "First", "Second"}));
    EXPECT_EQ(d.CmboListView, d.List1);
    EXPECT_EQ(d.UpDown1Max, 1);  // no windows: the range 1 to 1
    d.List1_Click(2);
    EXPECT_EQ(d.CurrentSetting, 2);
    EXPECT_EQ(d.grid.value("Name"), "Second");
    EXPECT_EQ(d.UpDown1Max, 2);
    EXPECT_EQ(d.PlotCoordBox[0], "400100.500");
    d.UpDown1_Change(2);
    EXPECT_EQ(d.txtArea, "2");
    EXPECT_EQ(d.PlotCoordBox[0], "400300.000");
    EXPECT_EQ(d.PlotCoordBox[1], "200010.000");
    EXPECT_EQ(d.PlotCoordBox[2], "1250.0000");
    EXPECT_EQ(d.RotationBox, d.SettingRecords[2].Rotation[1]);
    d.CmboListView_Change(1);
    EXPECT_EQ(d.grid.value("Name"), "First");
    d.CmboListView_Change(-1);  // typed text: nothing
    EXPECT_EQ(d.CurrentSetting, 1);
}

// A saved setting for a plotter no longer installed: choosing it leaves the
// current printer as it is and keeps the setting's own printer; clicking
// "Untitled" again goes back to the plot dialog's values.
TEST_F(PlotSettingsDialogTest, ASettingWhosePrinterHasGoneLeavesThePrinterAndUntitledComesBack) {
    PlotSetting gone = Named("Old outfall");
    gone.DeviceName = "Old Plotter";
    gone.Port = "LPT9:";
    WritePlotSetting(PlotSettingsFilePath(), gone, "Old plotter A1");
    PlotSetting handed = Named("Mill Lane");
    handed.Orientation = 1;
    PlotSettingsDialog d(PlotSettingsDialog::Open, handed);
    ASSERT_EQ(d.names(), (std::vector<std::string>{"Untitled", "Old plotter A1"}));
    d.List1_Click(1);
    EXPECT_EQ(d.CurrentSetting, 1);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(d.chosen().DeviceName, "Old Plotter");
    EXPECT_EQ(d.chosen().Port, "LPT9:");
    EXPECT_EQ(d.grid.value("Title 1"), "Old outfall");
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    d.List1_Click(0);
    EXPECT_EQ(d.CurrentSetting, 0);
    EXPECT_EQ(d.chosen().Titles[0], "Mill Lane");
    EXPECT_EQ(d.grid.value("Title 1"), "Mill Lane");
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
}

// Two printers on one port: a setting of the other one switches to it.
TEST_F(PlotSettingsDialogTest, ASettingOfAnotherPrinterOnTheSamePortSwitchesToIt) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.defaultPaper = kPaperA1;
    PrinterInfo laser = plotter;
    laser.deviceName = "Office Laser";
    laser.papers = {*StandardPaper(DMPAPER_A4), *StandardPaper(DMPAPER_A3)};
    laser.defaultPaper = DMPAPER_A4;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{plotter, laser}));
    ASSERT_TRUE(SelectPrinterExact("Site Plotter", "LPT1:"));
    PlotSetting office = Named("Office copy");
    office.DeviceName = "Office Laser";
    office.Port = "LPT1:";
    WritePlotSetting(PlotSettingsFilePath(), office, "Office A3");
    PlotSetting handed = Named("Mill Lane");
    handed.DeviceName = "Site Plotter";
    handed.Port = "LPT1:";
    PlotSettingsDialog d(PlotSettingsDialog::Open, handed);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    d.List1_Click(1);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office Laser");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    d.List1_Click(0);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
}

// A saved setting whose printer part is empty is shown with the papers of
// the current printer, its own paper chosen among them.
TEST_F(PlotSettingsDialogTest, ASettingNamingNoPrinterListsTheCurrentPrintersPapers) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.defaultPaper = DMPAPER_A3;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{plotter}));
    ASSERT_TRUE(SelectPrinterExact("Site Plotter", "LPT1:"));
    PlotSetting blank = Named("Outfall works");
    blank.DeviceName.clear();
    blank.Port.clear();
    blank.PaperSize = kPaperA1;
    PlotSettingsDialog d(PlotSettingsDialog::Open, blank);
    const std::int32_t row = d.grid.rowOf("Paper Size");
    ASSERT_GT(row, 0);
    EXPECT_EQ(d.grid.fpProp.comboList(1, 3, row), StandardPaper(DMPAPER_A3)->name + "\t" + StandardPaper(kPaperA1)->name);
    EXPECT_EQ(d.grid.value("Paper Size"), StandardPaper(kPaperA1)->name);
    EXPECT_EQ(d.SettingRecords[0].PaperSize, kPaperA1);
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
}

// A paper the printer lacks, on a printer whose own paper (A4) is not among
// those it lists either: the first listed paper, A3, is taken.
TEST_F(PlotSettingsDialogTest, WithoutItsOwnPaperListedThePrintersFirstPaperIsTaken) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.defaultPaper = DMPAPER_A4;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{plotter}));
    PlotSetting s = Named("Outfall works");
    s.DeviceName = "Site Plotter";
    s.Port = "LPT1:";
    s.PaperSize = 9999;
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    EXPECT_EQ(d.SettingRecords[0].PaperSize, DMPAPER_A3);
    EXPECT_EQ(d.grid.value("Paper Size"), StandardPaper(DMPAPER_A3)->name);
}

// Choosing another printer in the grid: a paper it does not offer (A4 on a
// plotter of A3 and A1) becomes the plotter's own, A1, on the plotter.
TEST_F(PlotSettingsDialogTest, AnotherPrinterChosenInTheGridTakesItsOwnPaperForOneItLacks) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.defaultPaper = kPaperA1;
    PrinterInfo laser = plotter;
    laser.deviceName = "Office Laser";
    laser.port = "LPT2:";
    laser.papers = {*StandardPaper(DMPAPER_A4), *StandardPaper(DMPAPER_A3)};
    laser.defaultPaper = DMPAPER_A4;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{laser, plotter}));
    PlotSetting handed = Named("Mill Lane");
    handed.DeviceName = "Office Laser";
    handed.Port = "LPT2:";
    handed.PaperSize = DMPAPER_A4;
    PlotSettingsDialog d(PlotSettingsDialog::Open, handed);
    ASSERT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
    EXPECT_TRUE(d.grid.fpProp.userEditCell(3, d.grid.rowOf("Printer"), "Site Plotter on LPT1:"));
    EXPECT_EQ(d.SettingRecords[0].DeviceName, "Site Plotter");
    EXPECT_EQ(d.SettingRecords[0].PaperSize, kPaperA1);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
}

// A setting of a plotter no longer installed, on the port of one that is:
// the installed one's paper source is not taken for it.
TEST_F(PlotSettingsDialogTest, AGonePrinterOnAnInstalledOnesPortKeepsItsOwnSource) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {{DMBIN_UPPER, "Tray 1"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_UPPER;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{plotter}));
    PlotSetting gone = Named("Old outfall");
    gone.DeviceName = "Old Plotter";
    gone.Port = "LPT1:";
    gone.PaperSource = DMBIN_LOWER;
    PlotSettingsDialog d(PlotSettingsDialog::Open, gone);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(d.SettingRecords[0].PaperSource, DMBIN_LOWER);
}

TEST_F(PlotSettingsDialogTest, SavingAfterClickingANameOffersThatName) {
    WritePlotSetting(PlotSettingsFilePath(), Named("Old"), "Drainage A1");
    PlotSettingsDialog d(PlotSettingsDialog::SaveAs, Named("New"));
    d.List1_Click(1);
    EXPECT_EQ(d.CurrentSetting, 0);
    EXPECT_EQ(d.SettingRecords[0].Name, "Drainage A1");
    EXPECT_EQ(d.grid.value("Name"), "Drainage A1");
    EXPECT_EQ(d.grid.value("Title 1"), "New");
}

// ---- the extents picture ------------------------------------------------------

class PlotExtentsTest : public PlotSettingsDialogTest {
protected:
    void SetUp() override {
        PlotSettingsDialogTest::SetUp();
        bannerFile = (dir.path() / "Two A3.ban").string();
        writeFileBytes(bannerFile, "stand-in");
        gReadCustomBanner = [this](const std::string&) {
            CustomBannerLayout b;
            b.hasPlotArea = true;
            b.rotated = rotated;
            const double k = 56.693;
            b.plotSpaces = {{0, 0, 400 * k, 250 * k}, {400 * k, 0, 800 * k, 250 * k}};
            return std::optional<CustomBannerLayout>(b);
        };
    }
    void TearDown() override {
        gReadCustomBanner = nullptr;
        PlotSettingsDialogTest::TearDown();
    }
    std::string bannerFile;
    bool rotated = false;
};

TEST_F(PlotExtentsTest, BothWindowsDrawnTheFirstBlueThePictureFittedWith25ToSpare) {
    PlotSetting s = Named("Two");
    s.BannerDetails = bannerFile;
    SetPlotWindowList(s, "1000,2000,0,500|1200,2000,0,500|", 46000);
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    RecordingCanvas pic;
    pic.setDrawStyle(2);  // left dashed by an earlier drawing
    d.ObsPic = &pic;
    d.DisplayPlotExtents(0);
    ASSERT_FALSE(pic.primitives().empty());
    EXPECT_EQ(pic.primitives().front().kind, Primitive::Clear);  // the last setting's outlines go
    // Ground 1000..1400 by 2000..2125, widened by 25.
    EXPECT_NEAR(pic.ScaleLeft(), 975, 1e-6);
    EXPECT_NEAR(pic.ScaleLeft() + pic.ScaleWidth(), 1425, 1e-6);
    int blue = 0, grey = 0;
    for (const Primitive& p : pic.primitives()) {
        if (p.kind != Primitive::Line) continue;
        EXPECT_EQ(p.drawMode, vbNotXorPen);
        EXPECT_EQ(p.pen.style, 0);  // solid
        if (p.pen.colour == 0xFF0000u) {  // the first window, x 1000 .. 1200
            for (const PointD& c : p.world) EXPECT_LE(c.x, 1200 + 1e-9);
        }
        blue += p.pen.colour == 0xFF0000u;
        grey += p.pen.colour == 0xC0C0C0u;
    }
    EXPECT_EQ(blue, 4);
    EXPECT_EQ(grey, 4);
    pic.clearRecord();
    // The spinner to window 2: window 1 grey again, window 2 blue, copy pen.
    d.UpDown1_Change(2);
    ASSERT_EQ(pic.primitives().size(), 8u);
    EXPECT_EQ(pic.primitives()[0].pen.colour, 0xC0C0C0u);
    EXPECT_NEAR(pic.primitives()[0].world[0].x, 1000, 1e-9);
    EXPECT_EQ(pic.primitives()[4].pen.colour, 0xFF0000u);
    EXPECT_NEAR(pic.primitives()[4].world[0].x, 1200, 1e-9);
    EXPECT_EQ(pic.primitives()[4].drawMode, vbCopyPen);
    EXPECT_NEAR(pic.ScaleLeft(), 975, 1e-6);  // the scale stays
    pic.clearRecord();
    d.UpDown1_Change(2);  // the same window again: only it, in blue
    ASSERT_EQ(pic.primitives().size(), 4u);
    EXPECT_EQ(pic.primitives()[0].pen.colour, 0xFF0000u);
}

TEST_F(PlotExtentsTest, ATurnedBannerExchangesEachSpacesSides) {
    rotated = true;
    PlotSetting s = Named("Two");
    s.BannerDetails = bannerFile;
    SetPlotWindowList(s, "1000,2000,0,500|", 46000);
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    RecordingCanvas pic;
    d.ObsPic = &pic;
    d.DisplayPlotExtents(0);
    // One window of 250 x 400 mm: 125 x 200 m, so y 2000..2200 decides.
    EXPECT_NEAR(pic.ScaleTop(), 2225, 1e-6);
    EXPECT_NEAR(pic.ScaleTop() + pic.ScaleHeight(), 1975, 1e-6);
}

TEST_F(PlotExtentsTest, NoBannerOrAMissingFileDrawsNothing) {
    for (const std::string& banner : {std::string("No Banner"), bannerFile + ".gone"}) {
        PlotSetting s = Named("One");
        s.BannerDetails = banner;
        PlotSettingsDialog d(PlotSettingsDialog::Open, s);
        RecordingCanvas pic;
        d.ObsPic = &pic;
        d.DisplayPlotExtents(0);
        d.UpDown1_Change(1);
        for (const Primitive& p : pic.primitives()) EXPECT_NE(p.kind, Primitive::Line) << banner;
    }
}

TEST_F(PlotExtentsTest, OriginsAreReadWithAFullStopWhateverTheLocale) {
    PlotSetting s = Named("Two");
    s.BannerDetails = bannerFile;
    s.WindowCount = 1;
    s.OriginX[0] = "1000.5";
    s.OriginY[0] = "2000.25";
    s.Scale[0] = "500";
    s.Rotation[0] = "";
    double x, y, scale, rotation;
    ASSERT_TRUE(PlotSettingWindow(s, 0, x, y, scale, rotation));
    EXPECT_EQ(x, 1000.5);
    EXPECT_EQ(y, 2000.25);
    EXPECT_EQ(scale, 500);
    EXPECT_EQ(rotation, 0);
    EXPECT_FALSE(PlotSettingWindow(s, 11, x, y, scale, rotation));
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// Letter is paper number 1 of the driver: a setting on Letter keeps it on a
// printer that offers Letter, however small the number.
TEST_F(PlotSettingsDialogTest, APaperThePrinterOffersIsKeptWhateverItsNumber) {
    struct Case {
        std::int32_t saved;   // the setting's paper number
        std::int32_t applied; // the number after it is applied
        const char* shown;
    } cases[] = {
        {DMPAPER_LETTER, DMPAPER_LETTER, "Letter"},  // 1
        {DMPAPER_A3, DMPAPER_A3, "A3"},               // 8
        {0, DMPAPER_A4, "A4"},                        // none: the PDF printer's own A4
        {-3, DMPAPER_A4, "A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        PlotSetting s = Named("Mill Lane");
        s.PaperSize = c.saved;
        PlotSettingsDialog d(PlotSettingsDialog::Open, s);
        EXPECT_EQ(d.SettingRecords[0].PaperSize, c.applied);
        EXPECT_EQ(CurrentPrinter().PaperSize(), c.applied);
        EXPECT_EQ(d.grid.value("Paper Size"), c.shown);
    }
}

// The plotter stands on its roll (tray 1) because the last plot fed from
// it; a setting of the plotter is applied with the plotter's own source, the
// sheet feeder, whatever the setting held.
TEST_F(PlotSettingsDialogTest, ASettingOfTheCurrentPrinterPutsItBackOnItsOwnSource) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}, BinInfo{DMBIN_MANUAL, "Sheet"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_MANUAL;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter}));
    ASSERT_TRUE(SelectPrinterExact("Site Plotter", "LPT1:"));
    CurrentPrinter().setPaperBin(DMBIN_UPPER);
    ASSERT_EQ(CurrentPrinter().PaperBin(), DMBIN_UPPER);
    PlotSetting s = Named("Plotter");
    s.DeviceName = "Site Plotter";
    s.Port = "LPT1:";
    s.PaperSize = kPaperA1;
    s.PaperSource = DMBIN_UPPER;
    PlotSettingsDialog d(PlotSettingsDialog::Open, s);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_MANUAL);
    EXPECT_EQ(d.chosen().PaperSource, DMBIN_MANUAL);
}

// The lists report -1 when they lose their selection (refilled, or a name
// typed into the combo); no position beyond the names exists.
TEST_F(PlotSettingsDialogTest, APositionOutsideTheNamesChoosesNothing) {
    WritePlotSetting(PlotSettingsFilePath(), Named("Riverside"), "Drainage A1");
    WritePlotSetting(PlotSettingsFilePath(), Named("Mill Lane"), "Drainage A3");
    for (PlotSettingsDialog::Mode mode : {PlotSettingsDialog::Open, PlotSettingsDialog::SaveAs}) {
        PlotSettingsDialog d(mode, Named("Outfall"));
        ASSERT_EQ(d.names(), (std::vector<std::string>{"Untitled", "Drainage A1", "Drainage A3"}));
        for (int index : {-1, 3, 4}) {
            SCOPED_TRACE(index);
            d.List1_Click(index);
            d.CmboListView_Change(index);
            EXPECT_EQ(d.CurrentSetting, 0);
            EXPECT_EQ(d.CmboListIndex, 0);
            EXPECT_EQ(d.SettingRecords[0].Name, "");
            EXPECT_EQ(d.grid.value("Title 1"), "Outfall");
        }
        d.CmboListView_Change(2);  // the last name is a position
        EXPECT_EQ(d.CurrentSetting, 2);
        EXPECT_EQ(d.grid.value("Title 1"), "Mill Lane");
        d.CmboListView_Change(0);  // and so is "Untitled"
        EXPECT_EQ(d.CurrentSetting, 0);
        EXPECT_EQ(d.grid.value("Title 1"), "Outfall");
    }
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// A group head or the date leaving edit mode stores nothing, whichever of
// its cells it is.
TEST_F(PlotSettingsDialogTest, AGroupHeadOrTheDateStoresNothing) {
    PlotSetting start = Named("Outfall");
    start.Client = "Town Council";
    start.BannerDetails = "No Banner";
    start.Notes[0] = "See sheet 2";
    start.Surveyor = "Hale Surveys";
    PlotSettingsDialog d(PlotSettingsDialog::Open, start);
    const std::string before = PlotSettingRecordText(d.SettingRecords[0], "Outfall");
    const PlotSettingGrid& g = d.grid;
    for (std::int32_t row : {g.headMisc, g.headPrinter, g.headBanner, g.headTitles, g.headNotes, g.rowOf("Date")}) {
        for (std::int32_t col : {1, 2, 3}) {
            d.grid.StoreEdit(d.SettingRecords[0], col, row);
            EXPECT_EQ(PlotSettingRecordText(d.SettingRecords[0], "Outfall"), before) << "row " << row << " col " << col;
        }
    }
}

}  // namespace
}  // namespace fluvanta::test
