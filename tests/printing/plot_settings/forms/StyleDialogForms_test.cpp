// "Text Styles" and "Margins" on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/DialogResult.h"
#include "common/printing/PrintingState.h"
#include "platform/ui/RecordingUi.h"
#include "printing/PlotState.h"
#include "printing/plot_settings/MarginsDialog.h"
#include "printing/plot_settings/TextStylesDialog.h"
#include "printing/plot_settings/forms/StyleDialogForms.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

class StyleDialogFormsTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedUi user;
    UiOverride scope{user};
    void SetUp() override {
        ResetPrintingState();
        ResetPlotState();
        gReportFontNames = {"Arial", "Arial", "Courier New", "Arial", "Arial"};
        gReportFontSizes = {14, 11, 10, 8, 7};
        gReportFontBold = {true, true, false, false, false};
    }
    void TearDown() override {
        ResetPrintingState();
        ResetPlotState();
    }
    void shot(QWidget& w, const std::string& name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(screenshotPath(dir, name))));
    }
};

TEST_F(StyleDialogFormsTest, TextStylesShowsEachStyle) {
    TextStylesDialog model;
    FontsDlg d(model, nullptr);
    d.show();
    d.StylesList->setCurrentRow(2);
    EXPECT_EQ(d.StyleFrame->title(), "Report");
    EXPECT_EQ(d.FontLabel->text(), "Courier New (10 pt)");
    shot(d, "text_styles.png");
    d.OKButton->click();
    EXPECT_TRUE(gDialogOK);
}

TEST_F(StyleDialogFormsTest, MarginsWithItsFooterPart) {
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    gLeftMargin = static_cast<float>(15 * kTwipsPerMetre / 1000);
    MarginsDialog model;
    MarginsDlg d(model, nullptr);
    d.show();
    d.footerButton->click();
    EXPECT_EQ(d.NumberBox[1]->text(), "15.");
    shot(d, "margins.png");
    d.NumberBox[2]->setText("180");
    user.pushAnswer(vbOK);
    d.OKButton->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.NumberBox[1]->hasFocus() || !QApplication::focusWidget());
    d.CancelButton->click();
    EXPECT_NEAR(gLeftMargin, 15 * kTwipsPerMetre / 1000, 0.01);
}

}  // namespace
}  // namespace fluvanta::test

#include "common/ProjectSettings.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "printing/plot_settings/forms/Pvx_PlotOpen.h"

namespace fluvanta::test {
namespace {

TEST_F(StyleDialogFormsTest, NamedSettingsListed) {
    gProjectFolder = dir.path().string();
    PlotSetting s;
    s.Titles[0] = "Riverside";
    s.DeviceName = "Fluvanta PDF";
    s.Port = "PDF:";
    s.Orientation = 2;
    WritePlotSetting(PlotSettingsFilePath(), s, "Drainage A1");
    PlotSettingsDialog model(PlotSettingsDialog::Open, PlotSetting{});
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    ASSERT_EQ(d.List1->count(), 2);
    d.List1->setCurrentRow(1);
    EXPECT_TRUE(d.details->text().contains("Riverside"));
    shot(d, "named_settings.png");
    d.btnCancel->click();
    EXPECT_FALSE(model.ok);
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta::test
