// The AutoCAD export of the sample network, read back in every version.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "exchange/cad/CadExport.h"
#include "network/worksheets/Lookups.h"
#include "platform/cad/DxfReader.h"
#include "common/files/FileDialogModel.h"
#include "support/AppTestSupport.h"

namespace fluvanta::exchange {
namespace {

class CadExportSampleTest : public test::AppTest {};

TEST_F(CadExportSampleTest, EveryVersionReadsBackWithTheSameLayersAndEntities) {
    const std::string sample = project + "/Sample.pvx";
    std::filesystem::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                               std::filesystem::copy_options::overwrite_existing);
    MainWindow& w = start();
    w.OpenNetworkFile(sample);
    const Grid& g = w.fpS();
    std::int32_t nodes = 0;
    for (std::int32_t r = 1; r <= g.dataRowCnt(kNodesSheet); ++r)
        if (!GetNodeID(g, r).empty()) ++nodes;
    ASSERT_GT(nodes, 0);
    for (const bool threeD : {false, true}) {
    std::size_t firstCount = 0;
    for (int item : {0, 1, 2, 3, 4, 8}) {
        CadExportOptions o;
        o.threeD = threeD;
        for (int i = 1; i <= 5; ++i) o.chkItems[i] = i != 3;
        o.AutoVer = item;
        o.txtTextHt = "0.150";
        const std::string name = std::string(threeD ? "sample3d-" : "sample2d-") + std::to_string(item) + ".dxf";
        const std::string path = dir.file(name);
        const CadExportResult r = WriteCadDrawing(g, o, path);
        ASSERT_TRUE(r.written) << r.refused;
        cad::Drawing back;
        const cad::DxfReadResult rr = cad::ReadDxfFile(path, back);
        ASSERT_TRUE(rr.ok) << rr.message;
        std::map<std::string, int> kinds;
        for (const cad::Entity& e : back.modelSpace()->entities) ++kinds[e.type];
        const std::size_t count = back.modelSpace()->entities.size();
        if (firstCount == 0) firstCount = count;
        EXPECT_EQ(count, firstCount) << item;
        if (!threeD) {
            // Two rings per node (chamber and cover), texts and arrows.
            const int polylines = item == 8 ? kinds["POLYLINE"] : kinds["LWPOLYLINE"];
            EXPECT_GE(polylines, 2 * nodes) << item;
        } else {
            // A stack of pieces per node, a line or outline per pipe, an arrow per pipe.
            EXPECT_GE(kinds["CIRCLE"] + kinds["LINE"], nodes) << item;
            EXPECT_GT(kinds["POLYLINE"], 0) << item;
        }
        EXPECT_GT(kinds["TEXT"], 0) << item;
        EXPECT_NE(back.findLayer("Text"), nullptr);
        EXPECT_NE(back.findLayer("unknown"), nullptr);
        if (const char* keep = std::getenv("FLUVANTA_KEEP_DXF"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// Export > AutoCAD > 2D from the main window: the dialog's choices, the
// file dialog, the drawing and the closing message.
TEST_F(CadExportSampleTest, TheMenuCommandWritesTheChosenDxfAndRefusesDwgAndTextsOfNoHeight) {
    const std::string sample = project + "/Sample.pvx";
    std::filesystem::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                               std::filesystem::copy_options::overwrite_existing);
    MainWindow& w = start();
    w.OpenNetworkFile(sample);
    gCommands.exportCad2D = [](MainWindowState& m) { ExportTo2D_CAD(m.fpS(), m.menus, m.networkFile); };
    int fileType = 0;
    std::string height = "0.150";
    gShowCadExportDlg = [&fileType, &height](CadExportOptions& o) {
        o.chkItems = {};
        o.chkItems[1] = o.chkItems[2] = o.chkItems[4] = o.chkItems[5] = true;
        o.CADVersion = fileType;
        o.txtTextHt = height;
        o.accept();
    };
    std::string typed;
    int fileDialogs = 0, preselected = -1, pickType = -1;
    gFileDialogHooks.showFileDialog = [&](FileDialogModel& d) {
        ++fileDialogs;
        preselected = d.typeIndex();
        if (pickType >= 0) d.selectType(pickType);
        d.setTxtFileName(typed);
        ASSERT_TRUE(d.okClick());
    };
    typed = "drawing";
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    w.Mnu_Autocad_Click(1);
    const std::string dxf = project + "/drawing.dxf";
    ASSERT_TRUE(std::filesystem::exists(dxf));
    cad::Drawing back;
    ASSERT_TRUE(cad::ReadDxfFile(dxf, back).ok);
    EXPECT_EQ(back.header.acadVer, "AC1024");  // "AutoCad 2010", the start choice
    ASSERT_FALSE(ui->boxes().empty());
    EXPECT_EQ(ui->boxes().back().text, "Export completed.");
    EXPECT_EQ(ui->boxes().back().title, "Export to AutoCAD 2D");
    // The DWG type: the name gets ".dwg" and is refused before anything is written.
    fileType = 1;
    typed = "other";
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    w.Mnu_Autocad_Click(1);
    EXPECT_FALSE(std::filesystem::exists(project + "/other.dwg"));
    EXPECT_FALSE(std::filesystem::exists(project + "/other.dxf"));
    ASSERT_FALSE(ui->boxes().empty());
    EXPECT_EQ(ui->boxes().back().text, kCadDwgRefused);
    EXPECT_EQ(preselected, 1);
    // The DWG type chosen in the dialog, the save dialog turned to DXF and a
    // name of ".dxf" in capitals: the name decides, a DXF is written.
    typed = "chosen.DXF";
    pickType = 0;
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    w.Mnu_Autocad_Click(1);
    EXPECT_EQ(preselected, 1);
    const std::string chosen = project + "/chosen.DXF";
    ASSERT_TRUE(std::filesystem::exists(chosen));
    ASSERT_TRUE(cad::ReadDxfFile(chosen, back).ok);
    ASSERT_FALSE(ui->boxes().empty());
    EXPECT_EQ(ui->boxes().back().text, "Export completed.");
    // Texts of height 0: said at once, before a file is asked for.
    fileType = 0;
    height = "0.000";
    typed = "flat.dxf";
    fileDialogs = 0;
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    w.Mnu_Autocad_Click(1);
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_FALSE(std::filesystem::exists(project + "/flat.dxf"));
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes().back().text.rfind("The text height must be a number greater than 0; it is \"0.000\".", 0),
              0u)
        << ui->boxes().back().text;
    EXPECT_EQ(ui->boxes().back().title, "Export to AutoCAD 2D");
    gShowCadExportDlg = nullptr;
}

}  // namespace
}  // namespace fluvanta::exchange
