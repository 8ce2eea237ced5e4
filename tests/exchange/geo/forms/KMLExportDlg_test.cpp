#include "exchange/geo/forms/KMLExportDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

class KMLExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override { gSysPath = dir.path().string() + "/"; }
    void TearDown() override {
        gSysPath.clear();
        ResetProfileState();
    }
    test::TempDir dir;
};

TEST_F(KMLExportDlgTest, LoadsShowsAndStores) {
    const std::string ini = dir.file("fluvanta.ini");
    SetProfileValue(ini, "KML", "points", "1");
    SetProfileValue(ini, "KML", "altimode", "2");
    SetProfileValue(ini, "KML", "altimode_value", "1.5");
    exchange::KmlExportOptions options;
    KMLExportDlg dlg(options, nullptr);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.exportCheck[0]->isChecked());
    EXPECT_FALSE(dlg.exportCheck[1]->isChecked());
    EXPECT_TRUE(dlg.optPlacement[2]->isChecked());
    EXPECT_TRUE(dlg.txtPlacement->isVisible());
    EXPECT_TRUE(dlg.absLabel->isVisible());
    EXPECT_EQ(dlg.txtPlacement->text(), "1.5");
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(test::screenshotPath(dir, "kml-export-options.png"))));

    dlg.optPlacement[1]->setChecked(true);
    EXPECT_FALSE(dlg.txtPlacement->isVisible());
    EXPECT_FALSE(dlg.absLabel->isVisible());
    EXPECT_EQ(options.chc, 1);
    dlg.optPlacement[2]->setChecked(true);
    // Letters typed into the value box are undone when it is left.
    dlg.txtPlacement->setFocus();
    QApplication::processEvents();
    dlg.txtPlacement->setText("abc");
    dlg.OKButton->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dlg.txtPlacement->text(), "1.5");

    dlg.txtPlacement->setText("2.50");
    dlg.exportCheck[1]->setChecked(true);
    dlg.OKButton->click();
    EXPECT_TRUE(options.ok);
    EXPECT_EQ(ProfileString(ini, "KML", "altimode_value", ""), "2.5");
    EXPECT_EQ(ProfileString(ini, "KML", "lines", ""), "1");
    EXPECT_EQ(ProfileString(ini, "KML", "altimode", ""), "2");
}

// OK where the settings folder cannot be written (a file of the user's stands
// in its place): the dialog closes with the choices handed to the export, the
// user is told once that they are not saved, and the file standing there
// keeps its bytes. A second OK in the same run says nothing more.
TEST_F(KMLExportDlgTest, OkWhereTheChoicesCannotBeSavedTellsOnceAndExportsWithThem) {
    const std::string blocker = dir.file("Settings");
    const std::string held = "site diary, not settings\r\n";
    test::writeFileBytes(blocker, held);
    gSysPath = blocker + "/";
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        exchange::KmlExportOptions options;
        KMLExportDlg dlg(options, nullptr);
        dlg.show();
        QApplication::processEvents();
        QTest::mouseClick(dlg.exportCheck[1], Qt::LeftButton);
        dlg.optPlacement[2]->setChecked(true);
        dlg.txtPlacement->setFocus();
        QApplication::processEvents();
        dlg.txtPlacement->selectAll();
        QTest::keyClicks(dlg.txtPlacement, "3.25");
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(options.ok);
        EXPECT_TRUE(options.lines);
        EXPECT_EQ(options.chc, 2);
        EXPECT_EQ(options.placementValue(), 3.25);
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Settings Not Saved");
        EXPECT_NE(boxes[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << boxes[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), held);
    }
    ResetFolderState();
}

// A number too large for a Double is no number to the value box, as "abc" is
// none: whether the box is left by Tab before OK or OK comes by Enter with
// the box still in focus, the box gives back the value it had on entry and
// 1.5 is stored, never 0 (which would drop every point to sea level). The
// largest numbers a Double holds are stored as typed.
TEST_F(KMLExportDlgTest, ANumberBeyondADoubleKeepsTheValueHoweverOkIsReached) {
    const std::string ini = dir.file("fluvanta.ini");
    struct Case {
        const char* typed;
        const char* shownAfterTab;
        double value;
    } cases[] = {
        {"1e400", "1.5", 1.5}, {"-1e400", "1.5", 1.5}, {"1e309", "1.5", 1.5}, {"1e308", "1e308", 1e308},
        {"-1e308", "-1e308", -1e308},
    };
    for (const Case& c : cases) {
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(std::string(c.typed) + (way == 0 ? " Enter" : " Tab, click OK"));
            SetProfileValue(ini, "KML", "altimode", "2");
            SetProfileValue(ini, "KML", "altimode_value", "1.5");
            exchange::KmlExportOptions options;
            KMLExportDlg dlg(options, nullptr);
            dlg.show();
            QApplication::processEvents();
            ASSERT_TRUE(dlg.txtPlacement->isVisible());
            dlg.txtPlacement->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(dlg.txtPlacement, c.typed);
            EXPECT_EQ(dlg.txtPlacement->text(), c.typed);
            if (way == 0) {
                QTest::keyClick(dlg.txtPlacement, Qt::Key_Return);
            } else {
                QTest::keyClick(dlg.txtPlacement, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(dlg.txtPlacement->text(), c.shownAfterTab);
                QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
            }
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_TRUE(options.ok);
            EXPECT_EQ(options.placementValue(), c.value);
            EXPECT_EQ(LeadingNumber(ProfileString(ini, "KML", "altimode_value", "")), c.value);
            EXPECT_EQ(ProfileString(ini, "KML", "altimode", ""), "2");
        }
    }
}

// What the value box holds at OK, reached by Enter with the box still in
// focus or by a click on OK: a text that is no number gives back the value
// the box had on entry (stored 1.5, the level shift kept), a number is
// stored in the general decimal form. A click into the box selects it all.
TEST_F(KMLExportDlgTest, TheValueBoxAtOkStoresANumberHoweverOkIsReached) {
    const std::string ini = dir.file("fluvanta.ini");
    struct Case {
        const char* typed;
        bool byEnter;
        const char* stored;
    } cases[] = {
        {"abc", true, "1.5"},  {"abc", false, "1.5"}, {"-", true, "1.5"},   {"2.50", true, "2.5"},
        {"-0.75", false, "-0.75"}, {"", true, "1.5"},    {"12 m", true, "1.5"}, {"1e3", true, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.byEnter ? " Enter" : " click"));
        SetProfileValue(ini, "KML", "altimode", "2");
        SetProfileValue(ini, "KML", "altimode_value", "1.5");
        exchange::KmlExportOptions options;
        KMLExportDlg dlg(options, nullptr);
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // Nodes ticked, pipes and pins left clear: each box is stored as its own.
        QTest::mouseClick(dlg.exportCheck[0], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.exportCheck[0]->height() / 2));
        QTest::mouseClick(dlg.txtPlacement, Qt::LeftButton, Qt::NoModifier, dlg.txtPlacement->rect().center());
        QTest::qWait(1);
        ASSERT_TRUE(dlg.txtPlacement->hasFocus());
        EXPECT_EQ(dlg.txtPlacement->selectedText(), "1.5");
        QTest::keyClick(dlg.txtPlacement, Qt::Key_Backspace);
        QTest::keyClicks(dlg.txtPlacement, QString::fromLatin1(c.typed));
        if (c.byEnter)
            QTest::keyClick(dlg.txtPlacement, Qt::Key_Return);
        else
            QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(options.ok);
        EXPECT_EQ(ProfileString(ini, "KML", "altimode_value", ""), c.stored);
        EXPECT_EQ(ProfileString(ini, "KML", "points", ""), "1");
        EXPECT_EQ(ProfileString(ini, "KML", "lines", ""), "0");
        EXPECT_EQ(ProfileString(ini, "KML", "geotags", ""), "0");
        EXPECT_EQ(ProfileString(ini, "KML", "altimode", ""), "2");
        SetProfileValue(ini, "KML", "points", "0");
    }
}

// Cancel (clicked) and Escape store nothing; the frame has no close box.
TEST_F(KMLExportDlgTest, CancelStoresNothing) {
    for (int way = 0; way < 2; ++way) {
        exchange::KmlExportOptions options;
        KMLExportDlg dlg(options, nullptr);
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(dlg.optPlacement[0]->isChecked());
        EXPECT_FALSE(dlg.txtPlacement->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.absLabel->isVisibleTo(&dlg));
        EXPECT_EQ(dlg.txtPlacement->text(), "0");
        QTest::mouseClick(dlg.exportCheck[0], Qt::LeftButton);
        EXPECT_TRUE(dlg.exportCheck[0]->isChecked());
        if (way == 0)
            QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible()) << way;
        EXPECT_FALSE(options.ok) << way;
        EXPECT_FALSE(std::filesystem::exists(dir.file("fluvanta.ini"))) << way;
    }
}

}  // namespace
}  // namespace fluvanta::forms
