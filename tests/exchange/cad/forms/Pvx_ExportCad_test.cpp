#include "exchange/cad/forms/Pvx_ExportCad.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ProjectSettings.h"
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
    o.LoadSettings();
    Pvx_ExportCad dlg(o, nullptr);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), "Export to 2D CAD");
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
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "text ht", ""), "0.25");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "file version", ""), "8");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "pipes", ""), "0");
    EXPECT_EQ(ProfileString(ini, "CAD Export 2D", "nodes", ""), "1");
    // The next dialog starts from the stored choices.
    exchange::CadExportOptions again;
    again.projName = o.projName;
    again.chkItems[2] = true;
    again.LoadSettings();
    EXPECT_FALSE(again.chkItems[2]);
    EXPECT_EQ(again.txtTextHt, "0.25");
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

}  // namespace
}  // namespace fluvanta::forms
