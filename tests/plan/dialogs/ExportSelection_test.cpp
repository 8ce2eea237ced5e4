// The export and delete dialog of a selection, through the Select menu.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "DialogTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/file/NetworkFileLoading.h"
#include "network/worksheets/GridSetup.h"
#include "common/display/PlanDisplayState.h"
#include "plan/dialogs/ExportAsDialog.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

class ExportTest : public test::DialogTest {
protected:
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0;
    test::TempDir out;
    void SetUp() override {
        DialogTest::SetUp();
        mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
        mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
        mh3 = addNode("MH3", 130, 130, 12.0, 10.6);
        addPipe(mh1, mh2);
        addPipe(mh2, mh3);
        RecalcSheet(*g, kNodeCompSheet, false);
        RecalcSheet(*g, kPipeCompSheet, false);
        gNetworkMinX = 100;
        gNetworkMaxX = 130;
        gNetworkMinY = 100;
        gNetworkMaxY = 130;
        gSelectedNodes.add(*g, mh1);
        gSelectedNodes.add(*g, mh2);
        gNetworkModified = false;
    }
};

TEST_F(ExportTest, ANetworkFileOfTheSelectionReadsBack) {
    const std::string path = out.file("part.pvx");
    dialogs.push<ExportAsDialog>([](ExportAsDialog& d) {
        EXPECT_EQ(d.caption, "Export Selected as...");
        EXPECT_FALSE(d.okEnabled);
        EXPECT_EQ(d.cboFiletype.List(2), "Excel Workbook (*.xlsx)");
        d.clickFiletype(1);
        EXPECT_TRUE(d.rtbOutputVisible);
        EXPECT_NE(d.rtbOutput.find("MH2"), std::string::npos);
        d.clickFiletype(0);
        EXPECT_FALSE(d.okEnabled);  // the empty type disables OK again
        d.clickFiletype(1);
        d.clickOK();
    });
    user.pushFile(path);
    window->MNU_Select_Click(gMnuSelectExport);
    const std::string text = test::readFileBytes(path);
    ASSERT_FALSE(text.empty());
    // Read back through the network reader into a grid of its own.
    Grid back(4);
    SetupGrids(back, st.ini, 10);
    ASSERT_TRUE(LoadNetworkFile(back, path));
    EXPECT_EQ(back.text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(back.text(kNodesSheet, gColNodeId, 2), "MH2");
    EXPECT_EQ(back.dataRowCnt(kNodesSheet), 2);
    EXPECT_EQ(back.dataRowCnt(kPipesSheet), 1);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ExportTest, AWorkbookAndTheSecondShowingKeepsTheType) {
    const std::string path = out.file("part.xlsx");
    dialogs.push<ExportAsDialog>([](ExportAsDialog& d) {
        d.clickFiletype(2);
        EXPECT_TRUE(d.fpOutputVisible);
        d.clickOK();
    });
    // The save dialog cancelled: the export dialog again, as left.
    user.pushFile("");
    dialogs.push<ExportAsDialog>([](ExportAsDialog& d) {
        EXPECT_EQ(d.cboFiletype.ListIndex(), 2);
        EXPECT_TRUE(d.okEnabled);
        d.clickOK();
    });
    user.pushFile(path);
    window->MNU_Select_Click(gMnuSelectExport);
    const std::string bytes = test::readFileBytes(path);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 2), "PK");
    // Kept for a look in a spreadsheet program when FLUVANTA_KEEP_OUTPUT names a folder.
    if (const char* keep = std::getenv("FLUVANTA_KEEP_OUTPUT"); keep && *keep) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(path, std::string(keep) + "/selection.xlsx",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(ExportTest, DeleteAsksThenDeletesTheNodesAndTheirPipes) {
    dialogs.push<ExportAsDialog>([](ExportAsDialog& d) {
        EXPECT_EQ(d.caption, "Delete Selected");
        EXPECT_EQ(d.okCaption, "Delete");
        EXPECT_TRUE(d.lblDeleteVisible);
        EXPECT_TRUE(d.fpOutputVisible);
        d.clickCancel();
    });
    window->MNU_Select_Click(gMnuSelectDelete);
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 3);
    dialogs.push<ExportAsDialog>([](ExportAsDialog& d) { d.clickOK(); });
    window->MNU_Select_Click(gMnuSelectDelete);
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 1);
    EXPECT_EQ(nodeText(gColNodeId, 1), "MH3");
    EXPECT_EQ(g->dataRowCnt(kPipesSheet), 0);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_TRUE(gSelectedNodes.empty());
}

TEST_F(ExportTest, ThePreviewDrawsThePipesAmongTheSelectionAndItsNodes) {
    Grid output;
    std::string text;
    dialogs.push<ExportAsDialog>([&](ExportAsDialog& d) {
        d.activate();
        RecordingCanvas pic;
        d.drawPreview(pic);
        int lines = 0, squares = 0;
        for (const auto& p : pic.primitives()) {
            if (p.kind == Primitive::Line) ++lines;
            if (p.kind == Primitive::Rectangle) ++squares;
        }
        // The one pipe between MH1 and MH2; a marker at each of the two nodes.
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(squares, 2);
        d.clickCancel();
    });
    window->MNU_Select_Click(gMnuSelectExport);
}

TEST_F(ExportTest, ResizingBelowTheLeastLeavesTheControls) {
    ExportAsDialog d;
    EXPECT_FALSE(d.resize(4000, 4999, false));
    EXPECT_FALSE(d.resize(8000, 8000, true));
    const auto L = d.resize(7800, 7400, false);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->cancel.left, 7800 - 360 - 975);
    EXPECT_EQ(L->cancel.top, 7400 - 240 - 375);
    EXPECT_EQ(L->ok.left, L->cancel.left - 240 - 975);
    EXPECT_EQ(L->output.width, 7800 - 240);
}

}  // namespace
}  // namespace fluvanta
