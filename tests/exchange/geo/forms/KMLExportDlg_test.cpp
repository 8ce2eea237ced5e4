#include "exchange/geo/forms/KMLExportDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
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

// A number too large for a Double passes the value box's check when the box
// is left, and Enter goes to OK without leaving it: either way OK stores it
// as 0 (no number) and the dialog closes.
TEST_F(KMLExportDlgTest, AHugeValueAtOkIsStoredAsNoNumber) {
    const std::string ini = dir.file("fluvanta.ini");
    for (int way = 0; way < 2; ++way) {
        SetProfileValue(ini, "KML", "altimode", "2");
        SetProfileValue(ini, "KML", "altimode_value", "1.5");
        exchange::KmlExportOptions options;
        KMLExportDlg dlg(options, nullptr);
        dlg.show();
        QApplication::processEvents();
        ASSERT_TRUE(dlg.txtPlacement->isVisible());
        dlg.txtPlacement->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(dlg.txtPlacement, "1e400");
        EXPECT_EQ(dlg.txtPlacement->text(), "1e400");
        if (way == 0) {
            QTest::keyClick(dlg.txtPlacement, Qt::Key_Return);
        } else {
            QTest::keyClick(dlg.txtPlacement, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(dlg.txtPlacement->text(), "1e400");  // it reads as a number
            QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        }
        EXPECT_FALSE(dlg.isVisible()) << way;
        EXPECT_TRUE(options.ok) << way;
        EXPECT_EQ(options.placementValue(), 0.0) << way;
        EXPECT_EQ(ProfileString(ini, "KML", "altimode_value", ""), "0") << way;
        EXPECT_EQ(ProfileString(ini, "KML", "altimode", ""), "2") << way;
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
        {"-0.75", false, "-0.75"}, {"", true, "0"},    {"12 m", true, "1.5"}, {"1e3", true, "1000"},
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
