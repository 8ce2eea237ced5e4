#include "exchange/terrain/forms/Pvx_ExportDTM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

TEST(Pvx_ExportDTMTest, ShowsTheChoicesAndStoresThem) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    exchange::TerrainExportOptions o;
    o.firstNodeClass = "STORM";
    o.firstNodeType = "MH-1200";
    o.firstNodeLayer = "MANHOLES";
    o.firstPipeClass = "PCLASS";
    o.firstPipeType = "PTYPE";
    o.firstPipeLayer = "PLAYER";
    for (int i = 1; i <= 6; ++i) o.itemEnabled[i] = true;
    o.chkItems[1] = o.chkItems[2] = o.chkItems[5] = true;
    o.itemEnabled[6] = false;
    Pvx_ExportDTM dlg(o, nullptr);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.chkItems[1]->isChecked());
    EXPECT_FALSE(dlg.chkItems[3]->isChecked());
    EXPECT_FALSE(dlg.chkItems[6]->isEnabled());
    EXPECT_EQ(dlg.lblNodeExample->text(), "STORM");
    EXPECT_EQ(dlg.txtLabelTrenches->text(), "TRENCH");
    dlg.cboLabelNodes->setCurrentIndex(2);
    EXPECT_EQ(dlg.lblNodeExample->text(), "STORM_MH-1200");
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString(test::screenshotPath(dir, "export-to-zentora.png"))));
    dlg.txtLabelArrows->setText("");
    dlg.OKButton->click();
    EXPECT_TRUE(o.OKpressed);
    EXPECT_EQ(o.cboLabelNodes, 2);
    EXPECT_EQ(o.txtLabelArrows, "FLOW");
    const std::string ini = dir.file("fluvanta.ini");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "nodeLabel", ""), "2");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "direcarrowShow", ""), "1");
    gSysPath.clear();
    ResetProfileState();
}

// OK where the settings folder cannot be written (a file stands in its
// place): the dialog closes with the typed labels for the export, the user is
// told once that they are not kept, and the file standing there keeps its
// bytes.
TEST(Pvx_ExportDTMTest, OkWhereTheChoicesCannotBeSavedTellsOnceAndExportsWithThem) {
    test::TempDir dir;
    const std::string blocker = dir.file("Settings");
    test::writeFileBytes(blocker, "site diary\r\n");
    gSysPath = blocker + "/";
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        exchange::TerrainExportOptions o;
        for (int i = 1; i <= 6; ++i) o.itemEnabled[i] = true;
        Pvx_ExportDTM dlg(o, nullptr);
        dlg.show();
        QApplication::processEvents();
        QTest::mouseClick(dlg.chkItems[3], Qt::LeftButton);
        dlg.txtLabelTrenches->setFocus();
        dlg.txtLabelTrenches->selectAll();
        QTest::keyClicks(dlg.txtLabelTrenches, "DITCH");
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(o.OKpressed);
        EXPECT_TRUE(o.chkItems[3]);
        EXPECT_EQ(o.txtLabelTrenches, "DITCH");
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "site diary\r\n");
    }
    gSysPath.clear();
    ResetFolderState();
    ResetProfileState();
}

// Cancel (clicked) and Escape leave the settings as they were and the export
// unchosen; the frame offers no close box, OK and Cancel being the ways out.
TEST(Pvx_ExportDTMTest, CancelAndEscapeStoreNothing) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    const std::string ini = dir.file("fluvanta.ini");
    WritePrivateProfileString("DTMExport", "trenchLabel", "old trench", ini);
    for (int way = 0; way < 2; ++way) {
        exchange::TerrainExportOptions o;
        for (int i = 1; i <= 6; ++i) o.itemEnabled[i] = true;
        Pvx_ExportDTM dlg(o, nullptr);
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMinMaxButtonsHint);
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.txtLabelTrenches->text(), "OLD TRENCH");
        QTest::mouseClick(dlg.chkItems[3], Qt::LeftButton);
        dlg.txtLabelTrenches->clear();
        QTest::keyClicks(dlg.txtLabelTrenches, "new");
        dlg.cboLabelPipes->setCurrentIndex(3);
        if (way == 0)
            QTest::mouseClick(dlg.CancelButton, Qt::LeftButton);
        else
            QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible()) << way;
        EXPECT_FALSE(o.OKpressed) << way;
        EXPECT_EQ(ProfileString(ini, "DTMExport", "trenchLabel", ""), "old trench") << way;
        EXPECT_EQ(ProfileString(ini, "DTMExport", "trenchShow", "absent"), "absent") << way;
        EXPECT_EQ(ProfileString(ini, "DTMExport", "pipeLabel", "absent"), "absent") << way;
    }
    gSysPath.clear();
    ResetProfileState();
}

// The designer types the labels (the trench one in lower case), ticks and
// clears items with the mouse (nodes and pipes off, arrows and pins on) and picks a label with the keyboard, then
// presses Enter: the export gets the labels exactly as typed, the stored
// choices are those typed, and the next dialog shows the labels upper-cased.
TEST(Pvx_ExportDTMTest, TypedLabelsAndTicksReachTheExportAndTheNextDialog) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    const std::string ini = dir.file("fluvanta.ini");
    exchange::TerrainExportOptions o;
    o.firstNodeClass = "STORM";
    o.firstNodeType = "MH-1200";
    o.firstNodeLayer = "MANHOLES";
    o.firstPipeClass = "SW";
    o.firstPipeType = "PVC-150";
    o.firstPipeLayer = "SW_PIPES";
    for (int i = 1; i <= 6; ++i) o.itemEnabled[i] = true;
    o.chkItems[1] = o.chkItems[2] = o.chkItems[3] = true;  // the plan shows nodes, pipes and trenches
    {
        Pvx_ExportDTM dlg(o, nullptr);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QTest::mouseClick(dlg.chkItems[2], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[2]->height() / 2));
        QTest::mouseClick(dlg.chkItems[5], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[5]->height() / 2));
        QTest::mouseClick(dlg.chkItems[6], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[6]->height() / 2));
        QTest::mouseClick(dlg.chkItems[1], Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg.chkItems[1]->height() / 2));
        dlg.cboLabelNodes->setFocus();
        QTest::keyClick(dlg.cboLabelNodes, Qt::Key_Down);  // Type
        QTest::keyClick(dlg.cboLabelNodes, Qt::Key_Down);  // Class_+Type
        EXPECT_EQ(dlg.lblNodeExample->text(), "STORM_MH-1200");
        EXPECT_EQ(dlg.lblPipeExample->text(), "SW");
        dlg.cboLabelPipes->setFocus();
        QTest::keyClick(dlg.cboLabelPipes, Qt::Key_End);  // Layer name
        EXPECT_EQ(dlg.lblPipeExample->text(), "SW_PIPES");
        dlg.txtLabelTrenches->setFocus();
        dlg.txtLabelTrenches->selectAll();
        QTest::keyClicks(dlg.txtLabelTrenches, "storm trench");
        dlg.txtLabelArrows->setFocus();
        dlg.txtLabelArrows->selectAll();
        QTest::keyClicks(dlg.txtLabelArrows, "Fall");
        QTest::keyClick(dlg.txtLabelArrows, Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_TRUE(o.OKpressed);
    const bool ticks[7] = {false, false, false, true, false, true, true};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(o.chkItems[i], ticks[i]) << i;
    EXPECT_EQ(o.cboLabelNodes, 2);
    EXPECT_EQ(o.cboLabelPipes, 3);
    EXPECT_EQ(o.txtLabelTrenches, "storm trench");
    EXPECT_EQ(o.txtLabelArrows, "Fall");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "pipeShow", ""), "0");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "direcarrowShow", ""), "1");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "textShow", ""), "0");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "geotagShow", ""), "1");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "nodeShow", ""), "0");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "nodeLabel", ""), "2");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "pipeLabel", ""), "3");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "trenchLabel", ""), "storm trench");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "direcarrowLabel", ""), "Fall");

    // The next export: the plan shows pipes again, the stored tick wins.
    exchange::TerrainExportOptions next;
    for (int i = 1; i <= 6; ++i) next.itemEnabled[i] = true;
    next.chkItems[2] = true;
    next.firstPipeLayer = "FOUL_PIPES";
    Pvx_ExportDTM again(next, nullptr);
    EXPECT_EQ(again.cboLabelPipes->currentText(), "Layer name");
    EXPECT_EQ(again.lblPipeExample->text(), "FOUL_PIPES");
    EXPECT_FALSE(again.chkItems[2]->isChecked());
    EXPECT_TRUE(again.chkItems[5]->isChecked());
    EXPECT_EQ(again.cboLabelNodes->currentText(), "Class_+Type");
    EXPECT_EQ(again.txtLabelTrenches->text(), "STORM TRENCH");
    EXPECT_EQ(again.txtLabelArrows->text(), "FALL");
    again.CancelButton->click();
    gSysPath.clear();
    ResetProfileState();
}

}  // namespace
}  // namespace fluvanta::forms
