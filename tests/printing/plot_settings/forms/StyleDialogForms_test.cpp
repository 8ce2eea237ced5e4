// "Text Styles" and "Margins" on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "common/DialogResult.h"
#include "common/dialogs/DialogState.h"
#include "common/printing/PrintingState.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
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

TEST_F(StyleDialogFormsTest, TextStylesHandsReleasedKeysToTheHelperProgramsOnceEach) {
    std::vector<int> keys;
    gDialogKeyHandler = [&](std::int16_t k, std::int16_t s) { keys.push_back(k * 10 + s); };
    TextStylesDialog model;
    FontsDlg d(model, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    d.SampleText->setFocus();
    QTest::keyClick(d.SampleText, Qt::Key_F8);
    d.StylesList->setFocus();
    QTest::keyClick(d.StylesList, Qt::Key_F12, Qt::ShiftModifier);
    // A button inside the style's frame: the release is taken once, not again
    // by the frame it passes through.
    d.ChangeButton->setFocus();
    QTest::keyClick(d.ChangeButton, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(keys, (std::vector<int>{1190, 1231, 1191}));
    d.OKButton->click();
    gDialogKeyHandler = nullptr;
}

TEST_F(StyleDialogFormsTest, TextStylesClosedEveryWayAsksOnlyAfterAChange) {
    struct Case {
        const char* how;
        bool changed;
        int answer;  // to the question, 0 when none is asked
        bool staysOpen, dialogOK, stored;
    } cases[] = {
        {"Escape", false, 0, false, false, false},
        {"Cancel", false, 0, false, false, false},
        {"title bar", false, 0, false, false, false},
        {"Escape", true, vbCancel, true, false, false},
        {"Cancel", true, vbNo, false, false, false},
        {"title bar", true, vbYes, false, true, true},
        {"OK", true, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.changed ? ", changed" : ""));
        gReportFontSizes[0] = 14;
        gDialogOK = !c.dialogOK;
        TextStylesDialog model;
        FontsDlg d(model, nullptr);
        d.show();
        QApplication::setActiveWindow(&d);
        if (c.changed) {
            model.styles[0].size = 20;  // as the font dialog leaves it
            model.StylesChanged = true;
        }
        if (c.answer) user.pushAnswer(c.answer);
        const std::size_t before = user.boxes().size();
        if (std::string(c.how) == "Escape") QTest::keyClick(d.StylesList, Qt::Key_Escape);
        else if (std::string(c.how) == "Cancel") QTest::mouseClick(d.CancelButton, Qt::LeftButton);
        else if (std::string(c.how) == "OK") QTest::mouseClick(d.OKButton, Qt::LeftButton);
        else d.close();
        const auto boxes = user.boxes();
        ASSERT_EQ(boxes.size(), before + (c.answer ? 1 : 0));
        if (c.answer) {
            EXPECT_EQ(boxes.back().text, "You have changed the font settings.  Do you want to save the changes?");
            EXPECT_EQ(boxes.back().title, "Kyr Survey System");
        }
        EXPECT_EQ(d.isVisible(), c.staysOpen);
        if (!c.staysOpen) {
            EXPECT_EQ(gDialogOK, c.dialogOK);
        }
        EXPECT_EQ(gReportFontSizes[0], c.stored ? 20.0f : 14.0f);
        if (c.staysOpen) {
            user.pushAnswer(vbNo);
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        }
    }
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
#include "printing/plan/PlanPage.h"
#include "platform/qt/GridView.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTableView>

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
    EXPECT_EQ(model.grid.value("Title 1"), "Riverside");
    EXPECT_EQ(model.grid.value("Orientation"), "Landscape");
    EXPECT_EQ(d.Command1->text(), "OK");
    EXPECT_FALSE(d.ObsPic->isHidden());
    shot(d, "named_settings.png");
    d.btnCancel->click();
    EXPECT_FALSE(model.ok);
    gProjectFolder.clear();
}

// A setting printed with a two-window banner: the extents picture shows both
// windows, the spinner walks through them.
TEST_F(StyleDialogFormsTest, NamedSettingWithBannerWindows) {
    gProjectFolder = dir.path().string();
    const std::string banner = (dir.path() / "A1 two sheets.ban").string();
    writeFileBytes(banner, "stand-in");
    gReadCustomBanner = [](const std::string&) {
        CustomBannerLayout b;
        b.hasPlotArea = true;
        // Two plot spaces of 400 x 250 mm side by side.
        b.plotSpaces = {{0, 0, 400 * 56.693, 250 * 56.693}, {400 * 56.693, 0, 800 * 56.693, 250 * 56.693}};
        return std::optional<CustomBannerLayout>(b);
    };
    PlotSetting s;
    s.Titles[0] = "Mill Lane outfall";
    s.DeviceName = "Fluvanta PDF";
    s.Port = "PDF:";
    s.BannerDetails = banner;
    SetPlotWindowList(s, "400100,200000,0,500|400300,200000,0.3,500|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), s, "Mill Lane");
    PlotSettingsDialog model(PlotSettingsDialog::Open, PlotSetting{});
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    d.List1->setCurrentRow(1);
    EXPECT_EQ(d.UpDown1->maximum(), 2);
    d.UpDown1->setValue(2);
    EXPECT_EQ(d.PlotCoordBox[0]->text(), "400300.000");
    EXPECT_EQ(d.PlotCoordBox[2]->text(), "500.0000");
    const QImage pic = d.ObsPic->pixmap().toImage();
    int blue = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) blue += pic.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_GT(blue, 20);
    shot(d, "named_settings_banner.png");
    d.btnCancel->click();
    gReadCustomBanner = nullptr;
    gProjectFolder.clear();
}

TEST_F(StyleDialogFormsTest, SaveModeHidesTheNameLists) {
    gProjectFolder = dir.path().string();
    PlotSettingsDialog model(PlotSettingsDialog::Save, PlotSetting{});
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    EXPECT_TRUE(d.namedSettings->isHidden());
    EXPECT_TRUE(d.ObsPic->isHidden());
    EXPECT_EQ(d.Command1->text(), "Save");
    shot(d, "save_settings.png");
    d.btnCancel->click();
    gProjectFolder.clear();
}

// A title typed into the grid and saved comes back when the setting is
// opened again, and the typed page margins of A3 landscape come back in the
// next Margins dialog; Escape changes nothing.
TEST_F(StyleDialogFormsTest, ATitleTypedInTheGridIsSavedAndComesBackOnOpening) {
    gProjectFolder = dir.path().string();
    PlotSetting handed;
    handed.DeviceName = "Fluvanta PDF";
    handed.Port = "PDF:";
    handed.Titles[0] = "Outfall";
    {
        PlotSettingsDialog model(PlotSettingsDialog::SaveAs, handed);
        Pvx_PlotOpen d(model, nullptr);
        d.show();
        QApplication::processEvents();
        const std::int32_t row = model.grid.rowOf("Title 1");
        ASSERT_GT(row, 0);
        model.grid.fpProp.setActiveCell(3, row);
        QTableView* table = d.fpProp->tableView();
        table->setFocus();
        QTest::keyClicks(table, QStringLiteral("Mill Lane outfall"));
        ASSERT_TRUE(d.fpProp->isEditing());
        user.pushText("Mill Lane");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        EXPECT_TRUE(model.ok);
    }
    PlotSettingsDialog model(PlotSettingsDialog::Open, PlotSetting{});
    Pvx_PlotOpen d(model, nullptr);
    d.show();
    ASSERT_EQ(d.List1->count(), 2);
    ASSERT_EQ(d.List1->item(1)->text(), "Mill Lane");
    QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      d.List1->visualItemRect(d.List1->item(1)).center());
    EXPECT_EQ(model.grid.value("Title 1"), "Mill Lane outfall");
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(model.SettingRecords[model.CurrentSetting].Titles[0], "Mill Lane outfall");
    gProjectFolder.clear();
}

TEST_F(StyleDialogFormsTest, MarginsTypedWithTheKeysComeBackAndEscapeKeepsThem) {
    // A3 landscape, the whole sheet printable: 420 x 297 mm.
    gPageWidth = static_cast<float>(420 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(297 * kTwipsPerMetre / 1000);
    const double tenMm = 10 * kTwipsPerMetre / 1000;  // 566.93 twips
    {
        MarginsDialog model;
        MarginsDlg d(model, nullptr);
        d.show();
        QApplication::processEvents();
        d.NumberBox[0]->setFocus();
        const char* texts[] = {"10", "15", "20", "12.5"};  // top, left, right, bottom
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), texts[i]);
            if (i < 3) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), d.NumberBox[3]);
        QTest::keyClick(d.NumberBox[3], Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_NEAR(gTopMargin, tenMm, 0.01);
    EXPECT_NEAR(gLeftMargin, 15 * kTwipsPerMetre / 1000, 0.01);
    EXPECT_NEAR(gRightMargin, 20 * kTwipsPerMetre / 1000, 0.01);
    EXPECT_NEAR(gBottomMargin, 12.5 * kTwipsPerMetre / 1000, 0.01);
    MarginsDialog model;
    EXPECT_EQ(model.WidthValue, "420");
    EXPECT_EQ(model.LengthValue, "297");
    EXPECT_EQ(model.NumberBox, (std::array<std::string, 4>{"10.", "15.", "20.", "12.5"}));
    MarginsDlg d(model, nullptr);
    d.show();
    QApplication::processEvents();
    d.NumberBox[1]->setFocus();
    QTest::keyClick(d.NumberBox[1], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.NumberBox[1], "25");
    QTest::keyClick(d.NumberBox[1], Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_NEAR(gLeftMargin, 15 * kTwipsPerMetre / 1000, 0.01);
    EXPECT_NEAR(gTopMargin, tenMm, 0.01);
}

// What the top margin box holds when Enter presses OK, on A4 portrait
// (210 x 297 mm, 10 mm margins loaded): a text that is no number, a number
// beyond a Double among them, is told as no number and the dialog stays
// open with the margins as they were; the largest Double is a number and is
// told as leaving no room; an empty box is a margin of 0.
TEST_F(StyleDialogFormsTest, MarginTextsThatAreNoNumberAreToldAndChangeNothing) {
    const double mm = kTwipsPerMetre / 1000;
    struct Case {
        const char* typed;
        const char* told;  // the message shown, "" for none
        double top;        // the top margin after OK, in mm
    } cases[] = {
        {"1e400", "1e400 is not a valid number.", 10},
        {"-1e400", "-1e400 is not a valid number.", 10},
        {"1e309", "1e309 is not a valid number.", 10},
        {"12 m", "12 m is not a valid number.", 10},
        {".", ". is not a valid number.", 10},
        {"1e308", "Top/bottom margins too deep - no space left to print.", 10},
        {"", "", 0},
        {"25", "", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gPageWidth = static_cast<float>(210 * mm);
        gPageHeight = static_cast<float>(297 * mm);
        gTopMargin = gLeftMargin = gRightMargin = gBottomMargin = static_cast<float>(10 * mm);
        const std::size_t before = user.boxes().size();
        MarginsDialog model;
        MarginsDlg d(model, nullptr);
        d.show();
        QApplication::processEvents();
        d.NumberBox[0]->setFocus();
        QTest::keyClick(d.NumberBox[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.NumberBox[0], Qt::Key_Delete);
        QTest::keyClicks(d.NumberBox[0], c.typed);
        if (*c.told) user.pushAnswer(vbOK);
        QTest::keyClick(d.NumberBox[0], Qt::Key_Return);
        const auto boxes = user.boxes();
        if (*c.told) {
            ASSERT_EQ(boxes.size(), before + 1);
            EXPECT_EQ(boxes.back().text, c.told);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.NumberBox[0]->text(), c.typed);  // shown as typed, to mend
            QTest::keyClick(d.NumberBox[0], Qt::Key_Escape);
        } else {
            EXPECT_EQ(boxes.size(), before);
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_NEAR(gTopMargin, c.top * mm, 0.01);
        EXPECT_NEAR(gBottomMargin, 10 * mm, 0.01);
    }
}

TEST_F(StyleDialogFormsTest, MarginsHandsReleasedKeysToTheHelperProgramsOnceEach) {
    std::vector<int> keys;
    gDialogKeyHandler = [&](std::int16_t k, std::int16_t s) { keys.push_back(k * 10 + s); };
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    MarginsDialog model;
    MarginsDlg d(model, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    d.NumberBox[0]->setFocus();
    QTest::keyClick(d.NumberBox[0], Qt::Key_F8);  // F8 is key 119
    d.NumberBox[2]->setFocus();
    QTest::keyClick(d.NumberBox[2], Qt::Key_F12, Qt::ShiftModifier);  // F12 is key 123, Shift 1
    d.footerButton->setFocus();
    QTest::keyClick(d.footerButton, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(keys, (std::vector<int>{1190, 1231, 1191}));
    gDialogKeyHandler = nullptr;
    QTest::keyClick(d.footerButton, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace fluvanta::test
