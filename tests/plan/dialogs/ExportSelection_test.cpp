// The export and delete dialog of a selection, through the Select menu.
#include <gmock/gmock.h>

#include <array>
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
        // Neither output shows until a file type is chosen.
        EXPECT_FALSE(d.rtbOutputVisible);
        EXPECT_FALSE(d.fpOutputVisible);
        EXPECT_FALSE(d.lblDeleteVisible);
        // The file type is asked for.
        EXPECT_TRUE(d.lblFiletypeVisible);
        EXPECT_TRUE(d.cboFiletypeVisible);
        EXPECT_EQ(d.okCaption, "OK");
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
        EXPECT_FALSE(d.rtbOutputVisible);
        EXPECT_FALSE(d.cboFiletypeVisible);
        EXPECT_FALSE(d.lblFiletypeVisible);
        EXPECT_TRUE(d.okEnabled);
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

// The preview joins each pipe of the copy between its two ends as they
// stand, a junction pipe from its junction point to its up node, and marks
// every node of the copy; a pipe whose end cannot be found is not drawn.
TEST_F(ExportTest, ThePreviewDrawsEachPipeBetweenItsEnds) {
    Grid copy(4);
    SetupGrids(copy, st.ini, 10);
    // Row 1 of each copy holds the titles; the rows from 2 on the selection.
    const char* nodes[3][3] = {{"MH1", "100.000", "100.000"}, {"MH2", "100.000", "130.000"}, {"MH3", "130.000", "130.000"}};
    for (int r = 0; r < 3; ++r) {
        copy.setText(kNodesSheet, gColNodeId, r + 2, nodes[r][0]);
        copy.setText(kNodesSheet, gColNodeEasting, r + 2, nodes[r][1]);
        copy.setText(kNodesSheet, gColNodeNorthing, r + 2, nodes[r][2]);
    }
    const struct {
        const char* down;
        const char* up;
        const char* junctionPoint;
    } pipes[] = {
        {"MH2", "mh1", ""},                   // IDs match whatever their case
        {"J(1)", "MH3", "100.000,115.000"},   // from the junction on MH2-MH1
        {"MH9", "MH2", ""},                   // its down node is not in the copy
        {"J(2)", "MH3", "no point"},          // a junction point that is no point
    };
    for (int r = 0; r < 4; ++r) {
        copy.setText(kPipesSheet, gColPipeDownId, r + 2, pipes[r].down);
        copy.setText(kPipesSheet, gColPipeUpId, r + 2, pipes[r].up);
        copy.setText(kPipesSheet, gColPipeJNode, r + 2, pipes[r].junctionPoint);
    }
    ExportAsDialog d;
    d.fpOutput = &copy;
    d.previewMinX = d.previewMinY = 0;
    d.previewMaxX = d.previewMaxY = 200;
    RecordingCanvas pic;
    d.drawPreview(pic);
    const auto& drawn = pic.primitives();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().kind, Primitive::Clear);  // drawn afresh
    std::vector<std::array<double, 4>> lines;
    std::vector<std::pair<double, double>> marks, shown;  // world and device centres
    for (const Primitive& p : drawn) {
        ASSERT_GE(p.world.size(), p.kind == Primitive::Line || p.kind == Primitive::Rectangle ? 2u : 0u);
        if (p.kind == Primitive::Line) lines.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
        if (p.kind == Primitive::Rectangle) {
            marks.emplace_back((p.world[0].x + p.world[1].x) / 2, (p.world[0].y + p.world[1].y) / 2);
            // The selected-point marker: gSelPointSize pixels each way.
            ASSERT_EQ(p.device.size(), 2u);
            shown.emplace_back((p.device[0].x + p.device[1].x) / 2, (p.device[0].y + p.device[1].y) / 2);
            EXPECT_NEAR(std::abs(p.device[1].x - p.device[0].x), gSelPointSize, 1.0);
            EXPECT_NEAR(std::abs(p.device[1].y - p.device[0].y), gSelPointSize, 1.0);
        }
    }
    using L = std::array<double, 4>;
    EXPECT_EQ(lines, (std::vector<L>{{100, 130, 100, 100}, {100, 115, 130, 130}}));
    EXPECT_EQ(marks, (std::vector<std::pair<double, double>>{{100, 100}, {100, 130}, {130, 130}}));
    // The picture is fitted to the extents 0 to 200 with a 5 % margin: 220 m
    // across its shorter side, north up, the centre of the extents (MH1 at
    // 100,100) at its centre; MH3, 30 m east and north of it, at 30/220 of
    // that side right of and above the centre.
    ASSERT_EQ(shown.size(), 3u);
    const double cx = pic.pixelWidth() / 2.0, cy = pic.pixelHeight() / 2.0;
    const double perMetre = std::min(pic.pixelWidth(), pic.pixelHeight()) / 220.0;
    EXPECT_NEAR(shown[0].first, cx, 1.0);
    EXPECT_NEAR(shown[0].second, cy, 1.0);
    EXPECT_NEAR(shown[2].first, cx + 30 * perMetre, 1.0);
    EXPECT_NEAR(shown[2].second, cy - 30 * perMetre, 1.0);
}

// The file types show their output and enable OK; the empty type hides both
// outputs and disables it. Loading again starts with the three types anew.
TEST_F(ExportTest, EachFileTypeShowsItsOutput) {
    ExportAsDialog d;
    gDialogOK = true;
    d.load();
    d.load();
    EXPECT_FALSE(gDialogOK);
    ASSERT_EQ(d.cboFiletype.ListCount(), 3);
    EXPECT_EQ(d.cboFiletype.List(0), "");
    EXPECT_EQ(d.cboFiletype.List(1), "Fluvanta (*.pvx)");
    const struct {
        int index;
        bool text, grid, ok;
    } cases[] = {{2, false, true, true}, {1, true, false, true}, {0, false, false, false},
                 {1, true, false, true}, {2, false, true, true}, {0, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        d.clickFiletype(c.index);
        EXPECT_EQ(d.cboFiletype.ListIndex(), c.index);
        EXPECT_EQ(d.rtbOutputVisible, c.text);
        EXPECT_EQ(d.fpOutputVisible, c.grid);
        EXPECT_EQ(d.okEnabled, c.ok);
    }
}

// Each showing cuts the Nodes and Pipes copies to their cells with data,
// makes them read-only from the titles on, and shows the Pipes copy.
TEST_F(ExportTest, TheCopiesAreCutToTheirDataAndReadOnly) {
    Grid copy(4);
    SetupGrids(copy, st.ini, 10);
    copy.setText(kNodesSheet, 1, 1, "Node ID");
    copy.setText(kNodesSheet, 1, 2, "MH1");
    copy.setText(kNodesSheet, 3, 2, "100.000");
    copy.setText(kPipesSheet, 1, 1, "Down ID");
    copy.setText(kPipesSheet, 2, 3, "10.300");
    ExportAsDialog d;
    d.fpOutput = &copy;
    d.activate();
    EXPECT_EQ(copy.maxCols(kNodesSheet), 3);
    EXPECT_EQ(copy.maxRows(kNodesSheet), 2);
    EXPECT_EQ(copy.maxCols(kPipesSheet), 2);
    EXPECT_EQ(copy.maxRows(kPipesSheet), 3);
    for (int sheet : {kNodesSheet, kPipesSheet})
        for (std::int32_t row : {1, 2})
            for (std::int32_t col : {1, 2}) {
                SCOPED_TRACE(testing::Message() << sheet << " " << col << "," << row);
                EXPECT_EQ(copy.cellType(sheet, col, row), CellType::Static);
            }
    EXPECT_EQ(copy.activeSheet(), kPipesSheet);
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
    // The output keeps its place and reaches to 240 twips above the buttons;
    // the delete question stands 360 twips left of OK.
    EXPECT_EQ(L->output.left, 120);
    EXPECT_EQ(L->output.top, 3660);
    EXPECT_EQ(L->output.height, (7400 - 240 - 375) - 240 - 3660);
    EXPECT_EQ(L->lblDelete.left, L->ok.left - 360 - 3435);
    EXPECT_EQ(L->lblDelete.top, L->cancel.top);
}

}  // namespace
}  // namespace fluvanta
