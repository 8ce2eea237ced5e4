#include "exchange/geo/forms/OSTransSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "common/ProjectSettings.h"
#include "exchange/geo/Transformation.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

TEST(OSTransSettingsTest, ShowsRoundedSavesExact) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    OSTransSettings form(false, nullptr);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.SSTab1->currentIndex(), 3);
    EXPECT_EQ(form.helBox[4]->text(), "-0.150");
    EXPECT_EQ(form.natBox[2]->text(), "0.999601272");
    EXPECT_EQ(form.siteGrid[2]->text(), "1.000000000");
    EXPECT_EQ(form.latList->currentText(), "N");
    EXPECT_EQ(form.longList->currentText(), "W");
    EXPECT_EQ(form.longBox->text(), "002'00'00.0");
    EXPECT_TRUE(form.grab().save(QString::fromStdString(test::screenshotPath(dir, "transformation-settings.png"))));
    form.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(form.grab().save(QString::fromStdString(test::screenshotPath(dir, "transformation-settings-grid.png"))));

    // Letters in a number box are undone when it is left.
    form.helBox[3]->setFocus();
    QApplication::processEvents();
    form.helBox[3]->setText("abc");
    form.okButton->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.helBox[3]->text(), "20.489");

    form.siteGrid[0]->setText("12.5");
    form.latList->setCurrentIndex(1);  // south
    form.okButton->click();
    exchange::Transformation t;
    t.Init(false);
    const auto& r = *t.getSettings();
    EXPECT_EQ(r.p_rotation_about_X, -0.1502);  // the loaded value, not the rounded text
    EXPECT_EQ(r.p_scale_change, 20.4894);
    EXPECT_EQ(r.P_FO, 0.9996012717);
    EXPECT_EQ(r.siteShiftE, 12.5);
    EXPECT_LT(r.PHIO, 0);
    EXPECT_NEAR(r.PHIO, -0.855211333477221, 1e-12);
    EXPECT_EQ(r.LAMO, exchange::BuiltInSettings().LAMO);

    OSTransSettings again(false, nullptr);
    EXPECT_EQ(again.latList->currentText(), "S");
    EXPECT_EQ(again.latBox->text(), "049'00'00.0");
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

// A number box holding letters when OK is reached by Enter (the box keeps
// the focus) saves the number it had on entry, as leaving the box would:
// never 0 in place of the ellipsoid or the shift.
TEST(OSTransSettingsTest, EnterInABoxHoldingNoNumberSavesTheNumberItHadOnEntry) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    struct Case {
        int tab;
        const char* box;
        const char* typed;
        double exchange::tranformationSettings::*field;
        double saved;
    } cases[] = {
        // Typed letters: the loaded value stays (the box text is as shown).
        {1, "natBox0", "abc", &exchange::tranformationSettings::P_A, 6377563.396},
        {2, "helBox3", "x", &exchange::tranformationSettings::p_scale_change, 20.4894},
        {3, "siteGrid2", "1.2.3", &exchange::tranformationSettings::siteScale, 1.0},
        // A number typed is saved as typed.
        {3, "siteGrid0", "-12.25", &exchange::tranformationSettings::siteShiftE, -12.25},
        {3, "siteGrid1", "350.5", &exchange::tranformationSettings::siteShiftN, 350.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        std::filesystem::remove(dir.file("TransformationSettings.dat"));
        OSTransSettings form(false, nullptr);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.SSTab1->setCurrentIndex(c.tab);
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
        QTest::qWait(1);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());  // a click selects it all
        QTest::keyClick(box, Qt::Key_Backspace);  // the selected text goes
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
        exchange::Transformation t;
        t.Init(false);
        EXPECT_EQ((*t.getSettings()).*c.field, c.saved);
        t.tearDown(false, false);
    }
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

// Cancel (clicked) and Escape save nothing: no project file is made.
TEST(OSTransSettingsTest, CancelAndEscapeSaveNothing) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    for (int way = 0; way < 2; ++way) {
        OSTransSettings form(false, nullptr);
        EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
        form.show();
        QApplication::processEvents();
        form.siteGrid[0]->setText("12.5");
        if (way == 0)
            QTest::mouseClick(form.cancelButton, Qt::LeftButton);
        else
            QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << way;
        EXPECT_FALSE(std::filesystem::exists(dir.file("TransformationSettings.dat"))) << way;
        EXPECT_FALSE(std::filesystem::exists(dir.file("kyr.ini"))) << way;
    }
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

}  // namespace
}  // namespace fluvanta::forms
