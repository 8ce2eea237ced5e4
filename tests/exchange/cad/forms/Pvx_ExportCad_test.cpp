#include "exchange/cad/forms/Pvx_ExportCad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/ProjectSettings.h"
#include "network/worksheets/Worksheets.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

TEST(Pvx_ExportCadTest, TwoDShowsTheChoicesAndStoresThemForANetworkWithAFile) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    exchange::CadExportOptions o;
    o.projName = dir.file("net.fnw");
    o.chkItems[1] = o.chkItems[2] = true;
    o.chkEnabled[6] = false;  // the Show menu's Geotag Pins item is disabled
    o.LoadSettings();
    Pvx_ExportCad dlg(o, nullptr);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), "Export to 2D CAD");
    EXPECT_FALSE(dlg.chkItems[6]->isEnabled());
    EXPECT_TRUE(dlg.chkItems[5]->isEnabled());
    EXPECT_EQ(dlg.objectName(), "Pvx_ExportCad2D");
    EXPECT_EQ(dlg.txtInterval, nullptr);
    EXPECT_TRUE(dlg.chkItems[1]->isChecked());
    EXPECT_FALSE(dlg.chkItems[3]->isChecked());
    EXPECT_EQ(dlg.txtTextHt->text(), "0.150");
    EXPECT_EQ(dlg.AutoVer->currentText(), "AutoCad 2010");
    EXPECT_EQ(dlg.AutoVer->count(), 10);
    EXPECT_EQ(dlg.CADVersion->currentText(), "Autocad DXF");
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(test::screenshotPath(dir, "export-to-2d-cad.png"))));
    dlg.txtTextHt->setText("0.25");
    dlg.AutoVer->setCurrentIndex(8);
    dlg.chkItems[2]->setChecked(false);
    dlg.OKButton->click();
    EXPECT_TRUE(o.OKpressed);
    EXPECT_EQ(o.AutoVer, 8);
    const std::string ini = dir.file("fluvanta.ini");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "text ht", ""), "0.250");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "file version", ""), "8");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "pipes", ""), "0");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "nodes", ""), "1");
    // The next dialog starts from the stored choices.
    exchange::CadExportOptions again;
    again.projName = o.projName;
    again.chkItems[2] = true;
    again.LoadSettings();
    EXPECT_FALSE(again.chkItems[2]);
    EXPECT_EQ(again.txtTextHt, "0.250");
    EXPECT_EQ(again.AutoVer, 8);
    gSysPath.clear();
}

TEST(Pvx_ExportCadTest, ThreeDHasTheSectionIntervalAndAnUntitledNetworkStoresNothing) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    exchange::CadExportOptions o;
    o.threeD = true;
    Pvx_ExportCad dlg(o, nullptr);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), "Export to 3D CAD");
    ASSERT_NE(dlg.txtInterval, nullptr);
    EXPECT_EQ(dlg.txtInterval->text(), "1.000");
    EXPECT_EQ(dlg.lblInterval2->text(), "(for curved pipes)");
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(test::screenshotPath(dir, "export-to-3d-cad.png"))));
    dlg.txtInterval->setText("0.5");
    dlg.CancelButton->click();
    EXPECT_FALSE(o.OKpressed);
    Pvx_ExportCad dlg2(o, nullptr);
    dlg2.OKButton->click();
    EXPECT_TRUE(o.OKpressed);
    EXPECT_EQ(ProfileString(dir.file("fluvanta.ini"), "CAD Export 3D", "section interval", "none"), "none");
    gSysPath.clear();
}

// The dialog shown and active, as the export command shows it.
void Open(Pvx_ExportCad& dlg) {
    dlg.show();
    dlg.activateWindow();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
}

// A click into the box: it takes the focus with its whole text selected.
void ClickInto(QLineEdit* box) {
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QTest::qWait(1);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), box->text());
}

// Typing into a numeric box, then Tab away: letters and other signs are
// dropped as typed, a box left without a number takes the dialog's own
// number, and what it holds is shown in the number format.
TEST(Pvx_ExportCadTest, NumberBoxesTakeNumbersOnlyAndShowThemInTheNumberFormat) {
    gNumberFormat = "0.000";
    struct Case {
        bool threeD;
        bool interval;  // the section interval box, else the text height
        const char* typed;
        const char* shown;  // as typed, before leaving
        const char* left;   // once Tab has left the box
    } cases[] = {
        {false, false, "2a.b5", "2.5", "2.500"},     {false, false, "", "", "0.500"},
        {false, false, "x y", "", "0.500"},          {false, false, "-0.2", "-0.2", "-0.200"},
        {false, false, "-", "-", "0.500"},           {false, false, "7", "7", "7.000"},
        {false, false, "0", "0", "0.000"},           {false, false, "1.2.3", "1.2.3", "0.500"},
        {false, false, "1e3,5+", "135", "135.000"},  {true, false, "", "", "0.150"},
        {true, false, "0.3m", "0.3", "0.300"},       {true, true, "", "", "1.000"},
        {true, true, "2.25 m", "2.25", "2.250"},     {true, true, "-1", "-1", "-1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.threeD ? "3D " : "2D ") + (c.interval ? "interval " : "height ") + '"' + c.typed +
                     '"');
        exchange::CadExportOptions o;
        o.threeD = c.threeD;
        Pvx_ExportCad dlg(o, nullptr);
        Open(dlg);
        QLineEdit* box = c.interval ? dlg.txtInterval : dlg.txtTextHt;
        ASSERT_NE(box, nullptr);
        ClickInto(box);
        QTest::keyClick(box, Qt::Key_Backspace);  // the selected text goes
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), c.shown);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), c.left);
        QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    }
    // The format is the worksheets' own.
    gNumberFormat = "0.00";
    exchange::CadExportOptions o;
    Pvx_ExportCad dlg(o, nullptr);
    Open(dlg);
    ClickInto(dlg.txtTextHt);
    QTest::keyClicks(dlg.txtTextHt, "3");
    QTest::keyClick(dlg.txtTextHt, Qt::Key_Tab);
    EXPECT_EQ(dlg.txtTextHt->text(), "3.00");
    dlg.CancelButton->click();
    gNumberFormat = "0.000";
}

// What the boxes hold is stored and shown again by the next dialog; a box
// cleared and left with Enter (OK as the default button) is stored with
// the dialog's own number, never empty.
TEST(Pvx_ExportCadTest, TheBoxesStoreNumbersAndTheNextDialogShowsThem) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    gNumberFormat = "0.000";
    const std::string ini = dir.file("fluvanta.ini");
    {
        exchange::CadExportOptions o;
        o.threeD = true;
        o.projName = dir.file("net.fnw");
        o.LoadSettings();
        Pvx_ExportCad dlg(o, nullptr);
        Open(dlg);
        ClickInto(dlg.txtTextHt);
        QTest::keyClicks(dlg.txtTextHt, "0.4cm");
        QTest::keyClick(dlg.txtTextHt, Qt::Key_Tab);  // on to the interval
        ASSERT_TRUE(dlg.txtInterval->hasFocus());
        QTest::qWait(1);
        EXPECT_EQ(dlg.txtInterval->selectedText(), "1.000");
        QTest::keyClicks(dlg.txtInterval, "5");
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        EXPECT_TRUE(o.OKpressed);
        EXPECT_EQ(ProfileString(ini, "CAD Export 3D", "text ht", ""), "0.400");
        EXPECT_EQ(ProfileString(ini, "CAD Export 3D", "section interval", ""), "5.000");
    }
    {
        exchange::CadExportOptions o;
        o.threeD = true;
        o.projName = dir.file("net.fnw");
        o.LoadSettings();
        Pvx_ExportCad dlg(o, nullptr);
        Open(dlg);
        EXPECT_EQ(dlg.txtTextHt->text(), "0.400");
        EXPECT_EQ(dlg.txtInterval->text(), "5.000");
        ClickInto(dlg.txtTextHt);
        QTest::keyClick(dlg.txtTextHt, Qt::Key_Backspace);
        QTest::keyClick(dlg.txtTextHt, Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(o.OKpressed);
        EXPECT_EQ(ProfileString(ini, "CAD Export 3D", "text ht", ""), "0.150");
    }
    // Values stored otherwise: two decimals shown with three, no number
    // leaving the start value.
    WritePrivateProfileString("CAD Export 2D", "text ht", "0.25", ini);
    WritePrivateProfileString("CAD Export 3D", "text ht", "abc", ini);
    WritePrivateProfileString("CAD Export 3D", "section interval", "", ini);
    for (bool threeD : {false, true}) {
        exchange::CadExportOptions o;
        o.threeD = threeD;
        o.projName = dir.file("net.fnw");
        o.LoadSettings();
        Pvx_ExportCad dlg(o, nullptr);
        Open(dlg);
        EXPECT_EQ(dlg.txtTextHt->text(), threeD ? "0.150" : "0.250");
        if (threeD) {
            EXPECT_EQ(dlg.txtInterval->text(), "1.000");
        }
        // Escape leaves as Cancel does: nothing stored.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(o.OKpressed);
    }
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "text ht", ""), "0.25");
    gSysPath.clear();
}

// A stored DWG file type is what the list shows; the Nodes and Geotag Pins
// boxes ticked by the mouse, and Text cleared, reach the export and the
// settings.
TEST(Pvx_ExportCadTest, TheStoredFileTypeShowsAndTheLastItemIsTaken) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    const std::string ini = dir.file("fluvanta.ini");
    WritePrivateProfileString("CAD Export 2D", "file type", "1", ini);
    exchange::CadExportOptions o;
    o.projName = dir.file("net.fnw");
    o.chkItems[4] = true;
    o.LoadSettings();
    Pvx_ExportCad dlg(o, nullptr);
    Open(dlg);
    EXPECT_EQ(dlg.CADVersion->currentText(), "Autocad DWG");
    EXPECT_FALSE(dlg.chkItems[6]->isChecked());
    QTest::mouseClick(dlg.chkItems[6], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[6]->height() / 2));
    QTest::mouseClick(dlg.chkItems[4], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[4]->height() / 2));
    QTest::mouseClick(dlg.chkItems[1], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[1]->height() / 2));
    QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
    EXPECT_TRUE(o.OKpressed);
    EXPECT_TRUE(o.chkItems[6]);
    EXPECT_FALSE(o.chkItems[4]);
    EXPECT_TRUE(o.chkItems[1]);
    EXPECT_EQ(o.CADVersion, 1);
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "geotag", ""), "1");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "text", ""), "0");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "nodes", ""), "1");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "file type", ""), "1");
    gSysPath.clear();
}

}  // namespace
}  // namespace fluvanta::forms
