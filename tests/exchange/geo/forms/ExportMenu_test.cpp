// Export > Google Earth KML and Export > Zentora from the main window, with
// the export forms installed and the dialogs answered.
#include <gtest/gtest.h>

#include "exchange/geo/KmlExportOptions.h"
#include "exchange/geo/forms/ExportForms.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "network/worksheets/WorksheetColumns.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class ExportMenuTest : public AppTest {
protected:
    void TearDown() override {
        forms::RemoveExportForms();
        AppTest::TearDown();
    }
};

TEST_F(ExportMenuTest, BothExportsRunFromTheExportMenu) {
    MainWindow& w = start();
    forms::InstallExportForms(nullptr);
    ASSERT_TRUE(gCommands.exportKml);
    ASSERT_TRUE(gCommands.exportTerrainMap);
    exchange::gShowKmlExportDlg = [](exchange::KmlExportOptions& o) {
        o.points = true;
        o.ok = true;
    };
    exchange::gShowTerrainExportDlg = [](exchange::TerrainExportOptions& o) {
        o.chkItems = {};
        o.chkItems[4] = true;
        o.OKpressed = true;
    };
    Grid& g = WorksheetGrid();
    g.setText(kNodesSheet, gColNodeId, 1, "MH1");
    g.setText(kNodesSheet, gColNodeEasting, 1, "400000");
    g.setText(kNodesSheet, gColNodeNorthing, 1, "200000");

    const std::string kml = project + "/site.kml";
    ui->pushFile(kml);
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Export, 2);
    EXPECT_EQ(ui->boxes().back().text, "Exporting to KML file completed.");
    EXPECT_NE(readFileBytes(kml).find("<name>MH1</name>"), std::string::npos);

    ui->pushFile(project + "/site");
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Export, 3);
    EXPECT_EQ(ui->boxes().back().text, "Export completed.");
    EXPECT_EQ(ui->boxes().back().title, "Export to Zentora");
    EXPECT_EQ(readFileBytes(project + "/site.gpf"), ";KYR GROUND PLOT FILE VERSION 2\r\n");
    EXPECT_NE(readFileBytes(project + "/site.prs").find("\"MH1\""), std::string::npos);
}

}  // namespace
}  // namespace fluvanta::test
