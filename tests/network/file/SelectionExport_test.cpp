#include <gtest/gtest.h>

#include "NetworkFileTestSupport.h"
#include "network/file/ComponentLayouts.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/SelectionExport.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

class Export : public NetworkFileTest {
protected:
    void SetUp() override {
        NetworkFileTest::SetUp();
        Grid& g = grid();
        const char* nodes[] = {"A", "B", "C", "mh1"};
        for (int i = 0; i < 4; ++i) g.setText(kNodesSheet, gColNodeId, i + 1, nodes[i]);
        auto pipe = [&](std::int32_t r, const char* down, const char* up, const char* guid) {
            g.setText(kPipesSheet, gColPipeDownId, r, down);
            g.setText(kPipesSheet, gColPipeUpId, r, up);
            g.setText(kPipesSheet, gColPipeGuid, r, guid);
        };
        pipe(1, "A", "B", "{P1}");
        pipe(2, "B", "C", "{P2}");
        pipe(3, "J(A,12.5,B)", "MH1", "{P3}");
        pipe(4, "J(A,12.5)", "B", "{P4}");  // a junction ID without its second node
        g.setText(kNodeCompSheet, gColNodeCompId, 1, "b");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[0], 1, "2");
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, 1, "{p3}");
        g.setText(kPipeCompSheet, gColPipeCompDownUp, 1, "J~MH1");
    }
};

TEST_F(Export, PipesBetweenSelectedNodesAndTheirComponents) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);  // the bad junction ID is reported and left out
    std::string text;
    Grid out(1);
    ExportSelectionText(grid(), {2, 1, 4}, text, out);  // B, A, mh1 (the pipe says MH1)
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Somewhere");

    EXPECT_EQ(out.sheetCount(), 4);
    EXPECT_EQ(out.sheetName(2), "Pipes");
    EXPECT_EQ(out.text(1, 1, 1), "Node ID");
    EXPECT_EQ(out.text(1, 1, 2), "B");
    EXPECT_EQ(out.text(1, 1, 3), "A");
    EXPECT_EQ(out.text(2, 1, 1), "Down ID");
    EXPECT_EQ(out.text(2, gColPipeUpId, 1), "Up ID");
    EXPECT_EQ(out.text(2, 1, 2), "A");
    EXPECT_EQ(out.text(2, 1, 3), "J(A,12.5,B)");
    EXPECT_EQ(out.text(2, 1, 4), "");
    EXPECT_EQ(out.text(3, gColsNodeCompChamberRings[0], 1), "RIC:0.150");
    EXPECT_EQ(out.text(3, gColsNodeCompChamberRings[0], 2), "2");
    EXPECT_EQ(out.text(4, gColPipeCompDownUp, 2), "J~MH1");
    EXPECT_EQ(text.find("[builder_types]"), std::string::npos);
    EXPECT_NE(text.find("\r\n\"J~MH1\","), std::string::npos);

    // The text is a network file of its own.
    const std::string path = file("sel.pvx");
    WriteSelectionNetworkFile(text, path, "pins.jqv");
    EXPECT_EQ(ProfileString(path, "GEOTAG LIB", "lib", ""), "pins.jqv");
    EXPECT_EQ(ProfileString(path, "Trenches", "color", ""), "16711935");
    Setup();
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 3), "mh1");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, 2), "J(A,12.5,B)");
    EXPECT_EQ(grid().text(kNodeCompSheet, gColsNodeCompChamberRings[0], 1), "2");
    EXPECT_EQ(grid().text(kPipeCompSheet, gColPipeCompGuidRef, 1), "{p3}");

    const std::string book = file("sel.xlsx");
    WriteSelectionWorkbook(out, book);
    EXPECT_TRUE(isExcel2007File(book));
}

// A junction pipe goes with the selection only when both nodes of its main
// pipe (in its down ID) and its up node are selected; a plain pipe when both
// its nodes are.
TEST_F(Export, AJunctionPipeNeedsBothEndsOfItsMainPipe) {
    for (std::int32_t c = 1; c <= grid().maxCols(kPipesSheet); ++c) grid().setText(kPipesSheet, c, 4, "");
    struct Case {
        const char* what;
        std::vector<std::int32_t> rows;  // Nodes rows: 1 A, 2 B, 3 C, 4 mh1
        bool junction, plain;
    } cases[] = {
        {"all three", {1, 2, 4}, true, true},
        {"main pipe's second node not selected", {1, 4}, false, false},
        {"main pipe's first node not selected", {2, 4}, false, false},
        {"up node not selected", {1, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        UiOverride over(ui);
        std::string text;
        Grid out(1);
        ExportSelectionText(grid(), c.rows, text, out);
        EXPECT_EQ(text.find("\"J(A,12.5,B)\",") != std::string::npos, c.junction);
        EXPECT_EQ(text.find("\r\n\"A\",") != std::string::npos && text.find("\"B\",") != std::string::npos,
                  c.plain);
        EXPECT_TRUE(ui.boxes().empty());
    }
}

TEST_F(Export, NodeIdsAreMatchedWhole) {
    // Nodes "A" and "B" selected; a pipe from "A~B" (an ID that holds both
    // selected IDs and the separator between them) to A is not exported.
    Grid& g = grid();
    g.setText(kNodesSheet, gColNodeId, 5, "A~B");
    g.setText(kPipesSheet, gColPipeDownId, 5, "A~B");
    g.setText(kPipesSheet, gColPipeUpId, 5, "A");
    g.setText(kPipesSheet, gColPipeGuid, 5, "{P5}");
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);  // the bad junction ID of row 4
    const auto rows = SelectedPipeRows(g, {1, 2});
    EXPECT_EQ(rows, (std::vector<std::int32_t>{1}));
}

TEST_F(Export, ANodeAloneGivesEmptyPipeSections) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    std::string text;
    Grid out(1);
    ExportSelectionText(grid(), {3}, text, out);
    const auto lines = SplitLines(text);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[2], "[nodes]");
    EXPECT_EQ(lines[3].substr(0, 4), "\"C\",");
    EXPECT_EQ(lines[5], "[pipes]");
    EXPECT_EQ(lines[6].substr(0, 17), "[builder_titles]=");
    EXPECT_EQ(lines[7], "[builder]");
    EXPECT_EQ(lines[8].substr(0, 19), "[buildpipe_titles]=");
    EXPECT_EQ(lines[9], "[buildpipe]");
    EXPECT_EQ(lines[10], "[Library]");
}

TEST_F(Export, AGroupWithoutColumnsKeepsTheGroupsAfterItInPlace) {
    // A layout without chamber rings, as an old file without ring titles leaves it.
    NodeCompGroupTitles groups = CurrentNodeCompGroups(grid());
    groups.chamberRings.clear();
    groups.custom.clear();
    LayOutNodeComponents(grid(), groups);
    ASSERT_TRUE(gColsNodeCompChamberRings.empty());
    grid().setText(kNodeCompSheet, gColNodeCompId, 1, "A");
    grid().setText(kNodeCompSheet, gColsNodeCompLandings[1], 1, "1");
    grid().setText(kNodeCompSheet, gColsNodeCompShaftRings[0], 1, "2");
    std::string text;
    Grid out(1);
    ExportSelectionText(grid(), {1}, text, out);
    const std::string path = file("groups.pvx");
    WriteSelectionNetworkFile(text, path);

    Setup();
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_TRUE(gColsNodeCompChamberRings.empty());
    ASSERT_EQ(gColsNodeCompLandings.size(), 2u);
    EXPECT_EQ(grid().text(kNodeCompSheet, gColsNodeCompLandings[1], 1), "1");
    EXPECT_EQ(grid().text(kNodeCompSheet, gColsNodeCompShaftRings[0], 1), "2");
}

}  // namespace
}  // namespace fluvanta::test
