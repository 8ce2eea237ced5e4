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
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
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

// OK in the project's settings writes the project file as the suite reads
// it: the parameters, then the one transformation held named as current.
TEST(OSTransSettingsTest, OkWritesTheProjectFileWithItsCurrentTransformation) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    OSTransSettings form(false, nullptr);
    form.show();
    QApplication::processEvents();
    form.siteGrid[0]->setText("12.5");
    QTest::mouseClick(form.okButton, Qt::LeftButton);
    std::string text;
    ASSERT_TRUE(ReadFileBytes(dir.file("TransformationSettings.dat"), text));
    const std::string last = "current transformation=1\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    exchange::Transformation back;
    back.Init(false);
    EXPECT_EQ(back.getSettings()->siteShiftE, 12.5);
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
        bool byTab;  // left by Tab, then OK clicked
    } cases[] = {
        // Typed letters: the loaded value stays (the box text is as shown).
        {1, "natBox0", "abc", &exchange::tranformationSettings::P_A, 6377563.396},
        {2, "helBox3", "x", &exchange::tranformationSettings::p_scale_change, 20.4894},
        {3, "siteGrid2", "1.2.3", &exchange::tranformationSettings::siteScale, 1.0},
        {3, "siteGrid2", "12 m", &exchange::tranformationSettings::siteScale, 1.0},
        {3, "siteGrid2", ".", &exchange::tranformationSettings::siteScale, 1.0, true},
        // A number beyond a Double is no number either: the axis, shift or
        // scale stays, never 0 (a datum that would break every later
        // transformation).
        {0, "WGSBox0", "1e400", &exchange::tranformationSettings::WGS84_A, 6378137.0},
        {0, "WGSBox0", "1e400", &exchange::tranformationSettings::WGS84_A, 6378137.0, true},
        {1, "natBox0", "-1e400", &exchange::tranformationSettings::P_A, 6377563.396},
        {1, "natBox2", "1e309", &exchange::tranformationSettings::P_FO, 0.9996012717, true},
        {2, "helBox0", "-1e400", &exchange::tranformationSettings::p_translation_parallel_to_X, -446.448, true},
        // An emptied box names no value: the axis stays, never 0.
        {0, "WGSBox0", "", &exchange::tranformationSettings::WGS84_A, 6378137.0},
        {1, "natBox0", " ", &exchange::tranformationSettings::P_A, 6377563.396, true},
        // A number typed is saved as typed.
        {3, "siteGrid0", "-12.25", &exchange::tranformationSettings::siteShiftE, -12.25},
        {3, "siteGrid1", "350.5", &exchange::tranformationSettings::siteShiftN, 350.5},
        {3, "siteGrid1", "1e308", &exchange::tranformationSettings::siteShiftN, 1e308, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed + (c.byTab ? " Tab" : " Enter"));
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
        if (c.byTab) {
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::qWait(1);
            EXPECT_FALSE(box->hasFocus());
            QTest::mouseClick(form.okButton, Qt::LeftButton);
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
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

// Every box shows its own parameter (the built-in national grid in the
// number format "0.000", the scale factors with nine decimals), and every
// number typed in is saved into that parameter and no other.
TEST(OSTransSettingsTest, EachBoxShowsAndSavesItsOwnParameter) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    using S = exchange::tranformationSettings;
    struct Case {
        int tab;
        const char* box;
        const char* shown;
        const char* typed;
        double S::*field;
        double saved;
    } cases[] = {
        {0, "WGSBox0", "6378137.000", "6378137.5", &S::WGS84_A, 6378137.5},
        {0, "WGSBox1", "6356752.314", "6356752.25", &S::WGS84_B, 6356752.25},
        {1, "natBox0", "6377563.396", "6377563.5", &S::P_A, 6377563.5},
        {1, "natBox1", "6356256.910", "6356256.75", &S::P_B, 6356256.75},
        {1, "natBox2", "0.999601272", "0.9996", &S::P_FO, 0.9996},
        {1, "natBox3", "400000.000", "500000", &S::P_EO, 500000},
        {1, "natBox4", "-100000.000", "-200000", &S::P_NO, -200000},
        {2, "helBox0", "-446.448", "-446.5", &S::p_translation_parallel_to_X, -446.5},
        {2, "helBox1", "125.157", "125.25", &S::p_translation_parallel_to_Y, 125.25},
        {2, "helBox2", "-542.060", "-542.125", &S::p_translation_parallel_to_Z, -542.125},
        {2, "helBox3", "20.489", "21", &S::p_scale_change, 21},
        {2, "helBox4", "-0.150", "-0.5", &S::p_rotation_about_X, -0.5},
        {2, "helBox5", "-0.247", "-0.75", &S::p_rotation_about_Y, -0.75},
        {2, "helBox6", "-0.842", "0.25", &S::p_rotation_about_Z, 0.25},
        {3, "siteGrid0", "0.000", "-35.5", &S::siteShiftE, -35.5},
        {3, "siteGrid1", "0.000", "120.25", &S::siteShiftN, 120.25},
        {3, "siteGrid2", "1.000000000", "1.0004", &S::siteScale, 1.0004},
    };
    {
        OSTransSettings form(false, nullptr);
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            form.SSTab1->setCurrentIndex(c.tab);
            auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), c.shown);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
            QTest::qWait(1);
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->text(), c.typed);
        }
        // 51 deg 30' N and 0 deg 7' 30" W, typed over the masks.
        form.SSTab1->setCurrentIndex(1);
        form.latBox->setFocus();
        form.latBox->selectAll();
        QTest::keyClicks(form.latBox, "051'30'00.0");
        form.longBox->setFocus();
        form.longBox->selectAll();
        QTest::keyClicks(form.longBox, "000'07'30.0");
        EXPECT_EQ(form.longList->currentText(), "W");
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    exchange::Transformation t;
    t.Init(false);
    const S r = *t.getSettings();
    t.tearDown(false, false);
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(r.*c.field, c.saved) << c.box;
    const double degree = 3.14159265358979323846 / 180;
    EXPECT_NEAR(r.PHIO, 51.5 * degree, 1e-12);
    EXPECT_NEAR(r.LAMO, -0.125 * degree, 1e-12);
    // The form opened again shows what was saved.
    OSTransSettings again(false, nullptr);
    EXPECT_EQ(again.siteGrid[0]->text(), "-35.500");
    EXPECT_EQ(again.siteGrid[2]->text(), "1.000400000");
    EXPECT_EQ(again.natBox[2]->text(), "0.999600000");
    EXPECT_EQ(again.latBox->text(), "051'30'00.0");
    EXPECT_EQ(again.latList->currentText(), "N");
    EXPECT_EQ(again.longBox->text(), "000'07'30.0");
    EXPECT_EQ(again.longList->currentText(), "W");
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

// A site scale of 0 in the settings shows as 1; a latitude south of the
// equator and a longitude east show their sides; the suite settings are
// what the form for the suite reads and writes, not the project's file.
TEST(OSTransSettingsTest, StoredSidesAndAZeroScaleShowAndTheSuiteSettingsAreItsOwn) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    const double degree = 3.14159265358979323846 / 180;
    {
        auto s = std::make_shared<exchange::tranformationSettings>(exchange::BuiltInSettings());
        s->siteScale = 0;
        s->PHIO = -33.5 * degree;
        s->LAMO = 151.25 * degree;
        s->siteShiftN = 250;
        exchange::Transformation t;
        t.Init(false);
        t.setSettings(s);
        t.tearDown(true, false);
    }
    OSTransSettings project(false, nullptr);
    EXPECT_EQ(project.siteGrid[2]->text(), "1.000000000");
    EXPECT_EQ(project.siteGrid[1]->text(), "250.000");
    EXPECT_EQ(project.latList->currentText(), "S");
    EXPECT_EQ(project.latBox->text(), "033'30'00.0");
    EXPECT_EQ(project.longList->currentText(), "E");
    EXPECT_EQ(project.longBox->text(), "151'15'00.0");
    // Saved unchanged, the south latitude stays south and the scale is 1.
    project.okButton->click();
    {
        exchange::Transformation t;
        t.Init(false);
        EXPECT_NEAR(t.getSettings()->PHIO, -33.5 * degree, 1e-12);
        EXPECT_NEAR(t.getSettings()->LAMO, 151.25 * degree, 1e-12);
        EXPECT_EQ(t.getSettings()->siteScale, 1.0);
        t.tearDown(false, false);
    }
    const auto projectFile = std::filesystem::last_write_time(dir.file("TransformationSettings.dat"));
    OSTransSettings suite(true, nullptr);
    suite.helBox[0]->setText("-400");
    suite.okButton->click();
    EXPECT_EQ(std::filesystem::last_write_time(dir.file("TransformationSettings.dat")), projectFile);
    ASSERT_TRUE(std::filesystem::exists(dir.file("kyr.ini")));
    OSTransSettings suiteAgain(true, nullptr);
    EXPECT_EQ(suiteAgain.helBox[0]->text(), "-400.000");
    EXPECT_EQ(suiteAgain.siteGrid[2]->text(), "1.000000000");
    OSTransSettings projectAgain(false, nullptr);
    EXPECT_EQ(projectAgain.helBox[0]->text(), "-446.448");
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

// An origin angle that does not read as one (minutes past 59, the seconds
// left out) is told and saves nothing: the form stays open and the saved
// origin is still the one there was, never 0 (the equator). One that reads
// is saved with its side.
TEST(OSTransSettingsTest, AnOriginAngleThatIsNoAngleIsToldAndSavesNothing) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    ScriptedUi ui;
    UiOverride guard{ui};
    const double degree = 3.14159265358979323846 / 180;
    struct Case {
        bool latitude;
        const char* typed;
        bool saved;
        double angle;  // degrees, the side of the list applied
    } cases[] = {
        {true, "049'75'00.0", false, 0},  {true, "051'30", false, 0},     {false, "001'20", false, 0},
        {true, "052'10'30.0", true, 52.175}, {false, "003'15'00.0", true, -3.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(dir.file("TransformationSettings.dat"));
        const std::size_t told = ui.boxes().size();
        OSTransSettings form(false, nullptr);
        form.show();
        QApplication::processEvents();
        form.SSTab1->setCurrentIndex(1);
        QLineEdit* box = c.latitude ? form.latBox : form.longBox;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (!c.saved) ui.pushAnswer(vbOK);
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        EXPECT_EQ(form.isVisible(), !c.saved);
        EXPECT_EQ(std::filesystem::exists(dir.file("TransformationSettings.dat")), c.saved);
        if (!c.saved) {
            EXPECT_EQ(ui.boxes().size(), told + 1);
            if (ui.boxes().size() > told) {
                EXPECT_NE(ui.boxes().back().text.find(c.typed), std::string::npos) << ui.boxes().back().text;
            }
            form.close();
            continue;
        }
        EXPECT_EQ(ui.boxes().size(), told);
        exchange::Transformation t;
        t.Init(false);
        EXPECT_NEAR(c.latitude ? t.getSettings()->PHIO : t.getSettings()->LAMO, c.angle * degree, 1e-12);
        t.tearDown(false, false);
    }
    gProjectFolder.clear();
    gSysPath.clear();
    ResetProfileState();
}

// Suite settings that cannot be written (a folder stands where kyr.ini
// belongs) are told, and the form stays open with the edit in it; once the
// file can be written, OK saves the edit and closes the form.
TEST(OSTransSettingsTest, SuiteSettingsThatCannotBeWrittenAreToldAndTheFormStaysOpen) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    ScriptedUi ui;
    UiOverride guard{ui};
    std::filesystem::create_directories(dir.file("kyr.ini"));
    OSTransSettings form(true, nullptr);
    form.show();
    QApplication::processEvents();
    form.helBox[0]->setText("-400");
    ui.pushAnswer(vbOK);
    QTest::mouseClick(form.okButton, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes().back().text.find("could not be saved"), std::string::npos) << ui.boxes().back().text;
    EXPECT_EQ(form.helBox[0]->text(), "-400");
    std::filesystem::remove(dir.file("kyr.ini"));
    QTest::mouseClick(form.okButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.boxes().size(), 1u);
    OSTransSettings again(true, nullptr);
    EXPECT_EQ(again.helBox[0]->text(), "-400.000");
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
