// "Load / Save Print Settings": saving under a name, refusing an empty one,
// asking before another setting is overwritten, and Open taking a setting
// into the plot dialog only on OK.
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "platform/printer/Printer.h"
#include "platform/ui/RecordingUi.h"
#include "printing/PlotState.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "support/TestSupport.h"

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
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);  // looking changed nothing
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

}  // namespace
}  // namespace fluvanta::test
