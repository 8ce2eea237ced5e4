#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>

#include "NetworkFileTestSupport.h"
#include "common/printing/PrintingState.h"
#include "network/file/ComponentLayouts.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/SelectionExport.h"
#include "network/worksheets/GridSetup.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/RuntimeError.h"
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

// A junction pipe on a junction pipe names that pipe's junction ID as its
// main pipe's down end: it goes when its up node and every node of the chain
// are selected, that is when the pipe it joins goes too. One- and two-field
// readings of the first level stay as they were.
TEST_F(Export, AJunctionPipeOnAJunctionPipeGoesWithThePipeItJoins) {
    Grid& g = grid();
    for (std::int32_t r = 1; r <= 4; ++r)
        for (std::int32_t c = 1; c <= g.maxCols(kPipesSheet); ++c) g.setText(kPipesSheet, c, r, "");
    const char* nodes[] = {"MH1", "MH2", "SB", "SC", "SD"};
    for (int i = 0; i < 5; ++i) g.setText(kNodesSheet, gColNodeId, i + 1, nodes[i]);
    const char* pipes[][3] = {
        {"MH1", "MH2", "{3F2A9C1E-7B4D-4E8A-9C2F-1A2B3C4D5E01}"},
        {"J(MH2,20,MH1)", "SB", "{3F2A9C1E-7B4D-4E8A-9C2F-1A2B3C4D5E02}"},
        {"J(SB,4,\"J(MH2,20,MH1)\")", "SC", "{3F2A9C1E-7B4D-4E8A-9C2F-1A2B3C4D5E03}"},
        {"j(sc,2,j(sb,4,\"j(mh2,20,mh1)\"))", "sd", "{3F2A9C1E-7B4D-4E8A-9C2F-1A2B3C4D5E04}"},
        {"J(SB,4,\"J(MH2,20)\")", "SC", "{3F2A9C1E-7B4D-4E8A-9C2F-1A2B3C4D5E05}"},  // names no pipe
    };
    for (std::int32_t r = 1; r <= 5; ++r)
        for (int c = 0; c < 3; ++c)
            g.setText(kPipesSheet, std::array{gColPipeDownId, gColPipeUpId, gColPipeGuid}[c], r, pipes[r - 1][c]);
    const struct {
        const char* what;
        std::vector<std::int32_t> selection;  // Nodes rows: 1 MH1, 2 MH2, 3 SB, 4 SC, 5 SD
        std::vector<std::int32_t> pipeRows;
    } cases[] = {
        {"every node", {1, 2, 3, 4, 5}, {1, 2, 3, 4}},
        {"all but the deepest up node", {1, 2, 3, 4}, {1, 2, 3}},
        {"the main pipe's down node left out", {2, 3, 4, 5}, {}},
        {"the main pipe's up node left out", {1, 3, 4, 5}, {}},
        {"the first junction pipe's up node left out", {1, 2, 4, 5}, {1}},
        {"the second junction pipe's up node left out", {1, 2, 3, 5}, {1, 2}},
        {"only the junction pipes' up nodes", {3, 4, 5}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        UiOverride over(ui);
        EXPECT_EQ(SelectedPipeRows(g, c.selection), c.pipeRows);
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

// The text handed in is replaced, not added to: an export into the string
// of an earlier one holds the new selection alone.
TEST_F(Export, TheTextOfAnEarlierExportIsReplaced) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    std::string text = "Pvx file version 1.85\r\n[node_titles]=ID,\r\n[nodes]\r\n\"A\",\r\n";
    Grid out(1);
    ExportSelectionText(grid(), {3}, text, out);
    const auto lines = SplitLines(text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Pvx file version 1.85");
    EXPECT_EQ(lines[3].substr(0, 4), "\"C\",");
    EXPECT_EQ(text.find("\"A\""), std::string::npos);
    EXPECT_EQ(text.find("Pvx file version"), text.rfind("Pvx file version"));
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
    // The list shown in the dialog: C under the Nodes titles; the other
    // sheets their title row alone (C has no Node Components row), no empty
    // row under it.
    EXPECT_EQ(out.maxRows(kNodesSheet), 2);
    EXPECT_EQ(out.text(kNodesSheet, gColNodeId, 2), "C");
    EXPECT_EQ(out.maxRows(kPipesSheet), 1);
    EXPECT_EQ(out.maxRows(kNodeCompSheet), 1);
    EXPECT_EQ(out.maxRows(kPipeCompSheet), 1);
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

// Sheets laid out in a designer's own column order (the column templates put
// the manhole type after the coordinates, the pipe's length and type between
// its two IDs and the levels after them): a selection exported from them
// writes the columns in that order, and the file opens with every value in
// its own column: the down node's outlet level and offset in the down node's
// columns, the up node's in the up node's, and types that are numbers
// (manhole 1200, pipe 150) as typed.
TEST_F(Export, ASelectionInTheDesignersOwnColumnOrderOpensAsExported) {
    ASSERT_TRUE(WritePrivateProfileString(
        TemplateSectionName(kNodesSheet).c_str(), "0",
        "\"ID\",\"Easting\",\"Northing\",\"Type\",\"Cover Level\",\"Invert Level\",\"Depth\",\"Cover Type\","
        "\"Rotation\",\"Cover Angle\",\"CoverSlab\",\"ReduceSlab\"",
        ini_));
    ASSERT_TRUE(WritePrivateProfileString(
        TemplateSectionName(kPipesSheet).c_str(), "0",
        "\"ID\",\"Length\",\"Type\",\"ID\",\"Gradient 1:n\",\"Outlet Level\",\"Inlet Level\",\"Hz Offset\","
        "\"Outlet Level\",\"Hz Offset\",\"Radius\",\"J Node\",\"Junction SIO\",\"GUID\",\"Connects To\"",
        ini_));
    Setup();
    ASSERT_EQ(gColNodeType, 4);
    ASSERT_EQ(gColPipeUpId, 4);
    Grid& g = grid();
    // FW2 50 m up the run from the outfall FW1 (dx 30, dy 40); the pipe
    // falls 0.400 m to FW1: 1:125.
    const std::pair<std::int32_t, const char*> fw1[] = {
        {gColNodeId, "FW1"},           {gColNodeType, "1200"},       {gColNodeEasting, "412500.250"},
        {gColNodeNorthing, "286300.500"}, {gColNodeCoverLevel, "52.400"}, {gColNodeInvertLevel, "50.900"},
        {gColNodeDepth, "1.500"},      {gColNodeCoverType, "600"}};
    const std::pair<std::int32_t, const char*> fw2[] = {
        {gColNodeId, "FW2"},           {gColNodeType, "1050"},       {gColNodeEasting, "412530.250"},
        {gColNodeNorthing, "286340.500"}, {gColNodeCoverLevel, "52.950"}, {gColNodeInvertLevel, "51.300"},
        {gColNodeDepth, "1.650"},      {gColNodeCoverType, "600"}};
    const std::pair<std::int32_t, const char*> pipe[] = {
        {gColPipeDownId, "FW1"},        {gColPipeUpId, "FW2"},          {gColPipeType, "150"},
        {gColPipeLength, "50.000"},     {gColPipeGradient, "1:125"},    {gColPipeDownOutlet, "50.900"},
        {gColPipeDownInlet, "50.950"},  {gColPipeDownOffset, "0.150"},  {gColPipeUpOutlet, "51.300"},
        {gColPipeUpOffset, "0.200"},    {gColPipeGuid, "{8E3C52A1-6F0B-4C2D-9A17-3B5E0D4F7C21}"}};
    for (const auto& [col, text] : fw1) g.setText(kNodesSheet, col, 1, text);
    for (const auto& [col, text] : fw2) g.setText(kNodesSheet, col, 2, text);
    for (const auto& [col, text] : pipe) g.setText(kPipesSheet, col, 1, text);
    std::string text;
    Grid out(1);
    ExportSelectionText(g, {1, 2}, text, out);
    const std::string path = file("Mill Lane part.pvx");
    WriteSelectionNetworkFile(text, path);

    for (int sheet = 1; sheet <= 4; ++sheet) g.setMaxRows(sheet, 0);
    Setup();
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(g, path));
    EXPECT_TRUE(ui.boxes().empty());
    for (const auto& [col, want] : fw1) EXPECT_EQ(g.text(kNodesSheet, col, 1), want) << "FW1 column " << col;
    for (const auto& [col, want] : fw2) EXPECT_EQ(g.text(kNodesSheet, col, 2), want) << "FW2 column " << col;
    for (const auto& [col, want] : pipe) EXPECT_EQ(g.text(kPipesSheet, col, 1), want) << "pipe column " << col;
}

// A small network as a designer hands part of it on: MH1 at the bottom, a
// curved pipe up to MH2, a junction pipe from MH3 onto that pipe 12 m up
// from MH1, and MH4 above MH3, left out of the selection with its pipe.
class ExportedFile : public NetworkFileTest {
protected:
    void SetUp() override {
        NetworkFileTest::SetUp();
        Grid& g = grid();
        struct NodeRow {
            const char *id, *e, *n, *cover, *invert, *depth, *type, *rotation;
        } nodes[] = {
            {"MH1", "400010.000", "200020.000", "10.500", "9.000", "1.500", "MH1200", "0"},
            {"MH2", "400040.000", "200020.000", "10.800", "9.300", "1.500", "MH1200", "0"},
            {"MH3", "400040.000", "200050.000", "11.000", "9.600", "1.400", "MH1050", "1.571"},
            {"MH4", "400070.000", "200050.000", "11.200", "9.900", "1.300", "MH1050", "0"},
        };
        for (std::int32_t r = 1; r <= 4; ++r) {
            const NodeRow& n = nodes[r - 1];
            g.setText(kNodesSheet, gColNodeId, r, n.id);
            g.setText(kNodesSheet, gColNodeEasting, r, n.e);
            g.setText(kNodesSheet, gColNodeNorthing, r, n.n);
            g.setText(kNodesSheet, gColNodeCoverLevel, r, n.cover);
            g.setText(kNodesSheet, gColNodeInvertLevel, r, n.invert);
            g.setText(kNodesSheet, gColNodeDepth, r, n.depth);
            g.setText(kNodesSheet, gColNodeType, r, n.type);
            g.setText(kNodesSheet, gColNodeRotation, r, n.rotation);
        }
        g.setText(kNodesSheet, gColNodeCoverType, 3, "D400");

        struct PipeRow {
            const char *down, *downOut, *up, *upOut, *type, *radius, *gradient, *length, *guid;
        } pipes[] = {
            {"MH1", "9.000", "MH2", "9.300", "PVC150", "40.000", "100", "30.150",
             "{6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7}"},
            {"J(MH1,12.000,MH2)", "9.120", "MH3", "9.600", "PVC100", "", "", "30.000",
             "{0B7E8C21-5A4D-4E3F-9C2B-1A0F9E8D7C6B}"},
            {"MH3", "9.600", "MH4", "9.900", "PVC100", "", "100", "30.000",
             "{C3D4E5F6-0718-4293-A4B5-C6D7E8F90A1B}"},
        };
        for (std::int32_t r = 1; r <= 3; ++r) {
            const PipeRow& p = pipes[r - 1];
            g.setText(kPipesSheet, gColPipeDownId, r, p.down);
            g.setText(kPipesSheet, gColPipeDownOutlet, r, p.downOut);
            g.setText(kPipesSheet, gColPipeUpId, r, p.up);
            g.setText(kPipesSheet, gColPipeUpOutlet, r, p.upOut);
            g.setText(kPipesSheet, gColPipeType, r, p.type);
            g.setText(kPipesSheet, gColPipeRadius, r, p.radius);
            g.setText(kPipesSheet, gColPipeGradient, r, p.gradient);
            g.setText(kPipesSheet, gColPipeLength, r, p.length);
            g.setText(kPipesSheet, gColPipeGuid, r, p.guid);
        }

        // Node Components: MH1, MH4 (not selected) and MH2 written in lower
        // case; MH3 has no row.
        const auto comp = [&](std::int32_t r, const char* id, const char* type) {
            g.setText(kNodeCompSheet, gColNodeCompId, r, id);
            g.setText(kNodeCompSheet, gColNodeCompType, r, type);
            g.setText(kNodeCompSheet, gColNodeCompOutletDia, r, "0.150");
            g.setText(kNodeCompSheet, gColNodeCompBaseDepth, r, "0.150");
            g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
            g.setText(kNodeCompSheet, gColNodeCompMakeUp, r, "1.350");
        };
        comp(1, "MH1", "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompCover, 1, "0.100");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[0], 1, "1");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[2], 1, "2");
        g.setText(kNodeCompSheet, gColsNodeCompShaftRings[1], 1, "1");
        g.setText(kNodeCompSheet, gColsNodeCompOthers[0], 1, "4");
        g.setText(kNodeCompSheet, gColsNodeCompCustom[0], 1, "see note; \"A\"");
        comp(2, "MH4", "MH1050");
        comp(3, "mh2", "MH1200");
        g.setText(kNodeCompSheet, gColsNodeCompLandings[1], 3, "1");

        // Pipe Components: MH3-MH4's, the junction pipe's (its GUID in lower
        // case) and the curved pipe's.
        const auto pipeComp = [&](std::int32_t r, const char* downUp, const char* guid, const char* type) {
            g.setText(kPipeCompSheet, gColPipeCompDownUp, r, downUp);
            g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, guid);
            g.setText(kPipeCompSheet, gColPipeCompType, r, type);
            g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
            g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
        };
        pipeComp(1, "MH3~MH4", "{C3D4E5F6-0718-4293-A4B5-C6D7E8F90A1B}", "PVC100");
        pipeComp(2, "J~MH3", "{0b7e8c21-5a4d-4e3f-9c2b-1a0f9e8d7c6b}", "PVC100");
        pipeComp(3, "MH1~MH2", "{6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7}", "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[4], 3, "0.450");

        gLibraryFile = "/home/designer/libraries/standard.pvl";
        gWideTrenchDepth = 1.25;
        gTrenchColour = 255;
        const char* fonts[] = {"Arial", "Arial", "Times New Roman", "Arial"};
        const float sizes[] = {14, 12, 10, 8};
        for (std::size_t i = 0; i < 4; ++i) {
            gReportFontNames[i] = fonts[i];
            gReportFontSizes[i] = sizes[i];
            gReportFontBold[i] = i < 2;
            gReportFontItalic[i] = i == 3;
        }
        gCoverWidth = 0.675;
        gCoverLength = 0.675;
        gCoverDiameter = 0.6;
        gShaftDiameter = 1.05;
        gDefaultPelf = 0.1;
        gLocalPelf = 0.05;
        gUsersLengthChoice = 1;
    }

    // MH2, MH1 and MH3 picked in that order.
    std::string exported(Grid& out) {
        std::string text;
        ExportSelectionText(grid(), {2, 1, 3}, text, out);
        return text;
    }
};

// The file written for the selection, byte for byte, worked from the layout
// of the default sheets: every Nodes and Pipes column in sheet order (the
// Rotation of 0 kept), the component rows of the selected nodes in the order
// they were picked and of the exported pipes in pipe order, the library and
// the column widths, then the document's settings.
TEST_F(ExportedFile, IsWrittenWholeAndInOrder) {
    const std::string expected =
        "Pvx file version 1.85\r\n"
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
        "CoverSlab,ReduceSlab,\r\n"
        "[nodes]\r\n"
        "\"MH2\",\"400040.000\",\"200020.000\",\"10.800\",\"9.300\",\"1.500\",\"MH1200\",\"0\",\"\",\"\",\"\",\"\",\r\n"
        "\"MH1\",\"400010.000\",\"200020.000\",\"10.500\",\"9.000\",\"1.500\",\"MH1200\",\"0\",\"\",\"\",\"\",\"\",\r\n"
        "\"MH3\",\"400040.000\",\"200050.000\",\"11.000\",\"9.600\",\"1.400\",\"MH1050\",\"1.571\",\"\",\"D400\",\"\",\"\","
        "\r\n"
        "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
        "Length,J Node,Junction SIO,GUID,Connects To,\r\n"
        "[pipes]\r\n"
        "\"MH1\",\"9.000\",\"\",\"\",\"MH2\",\"9.300\",\"\",\"PVC150\",\"40.000\",\"100\",\"30.150\",\"\",\"\","
        "\"{6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7}\",\"\",\r\n"
        "\"J(MH1,12.000,MH2)\",\"9.120\",\"\",\"\",\"MH3\",\"9.600\",\"\",\"PVC100\",\"\",\"\",\"30.000\",\"\",\"\","
        "\"{0B7E8C21-5A4D-4E3F-9C2B-1A0F9E8D7C6B}\",\"\",\r\n"
        "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First Ring,"
        "First Ring Adjust,0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.250;0.500;0.750;1.000,"
        "Slab Depth,Joints;Brick Depth,Make Up,Cover Depth,Ring Layout,...,\r\n"
        "[builder]\r\n"
        "\"mh2\",\"MH1200\",\"0.150\",\"0.150\",\"\",\"\",\"\",\"\",\"\",\"\";\"\";\"\";\"\";\"\",\"\";\"1\",\"0.300\","
        "\"\";\"\";\"\";\"\";\"\",\"\",\"\";\"\",\"1.350\",\"\",\"\",\"\",\r\n"
        "\"MH1\",\"MH1200\",\"0.150\",\"0.150\",\"0.100\",\"\",\"\",\"\",\"\",\"1\";\"\";\"2\";\"\";\"\",\"\";\"\",\"0.300\","
        "\"\";\"1\";\"\";\"\";\"\",\"\",\"4\";\"\",\"1.350\",\"\",\"\",\"see note; \"\"A\"\"\",\r\n"
        "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,Make Up;-1,"
        "...;-1,\r\n"
        "[buildpipe]\r\n"
        "\"MH1~MH2\",\"{6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7}\",\"PVC150\",\"0.600\",\"\",\"\",\"\",\"0.450\","
        "\"1.200\",\"\",\r\n"
        "\"J~MH3\",\"{0b7e8c21-5a4d-4e3f-9c2b-1a0f9e8d7c6b}\",\"PVC100\",\"0.600\",\"\",\"\",\"\",\"\",\"1.200\",\"\",\r\n"
        "[Library]\r\n"
        "data file=/home/designer/libraries/standard.pvl\r\n"
        "wide trench=1.25\r\n"
        "[ColWidths]\r\n"
        "sheetNode=1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000\r\n"
        "sheetPipe=1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000\r\n"
        "sheetBuilder=1000,1000,700,700,800,850,800,800,800,600,600,600,600,600,600,600,700,600,600,600,600,600,"
        "700,600,600,700,700,700,1000\r\n"
        "sheetBuildPipe=1500,1000,1000,700,700,700,700,700,700,1000\r\n";
    const std::string settings =
        "[Trenches]\r\n"
        "color=255\r\n"
        "[STYLES]\r\n"
        "Title=Arial,14,-1,0\r\n"
        "Heading=Arial,12,-1,0\r\n"
        "Report=Times New Roman,10,0,0\r\n"
        "Caption=Arial,8,0,-1\r\n"
        "[Manhole_sizes]\r\n"
        "coverWidth=0.675\r\n"
        "coverLength=0.675\r\n"
        "coverDiameter=0.6\r\n"
        "shaftDiameter=1.05\r\n"
        "[Pipe_lengths]\r\n"
        "default pelf=0.1\r\n"
        "local pelf=0.05\r\n"
        "usersLengthChoice=1\r\n";

    Grid out(1);
    const std::string text = exported(out);
    EXPECT_EQ(text, expected);

    struct Case {
        const char* what;
        std::string geotag, tail;
    } cases[] = {
        {"without geotag pins", "", settings},
        {"with geotag pins", "site pins.jqv", settings + "[GEOTAG LIB]\r\nlib=site pins.jqv\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("part.pvx");
        WriteSelectionNetworkFile(text, path, c.geotag);
        EXPECT_EQ(readFileBytes(path), expected + c.tail);
    }

    // It opens as a network of its own, every row where it was written.
    const std::string path = file("part.pvx");
    Setup();
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_TRUE(ui.boxes().empty());
    const Grid& g = grid();
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH2");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeCoverType, 3), "D400");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 4), "");
    EXPECT_EQ(g.text(kPipesSheet, gColPipeRadius, 1), "40.000");
    EXPECT_EQ(g.text(kPipesSheet, gColPipeDownId, 2), "J(MH1,12.000,MH2)");
    EXPECT_EQ(g.text(kPipesSheet, gColPipeDownId, 3), "");
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompLandings[1], 1), "1");
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompChamberRings[2], 2), "2");
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompCustom[0], 2), "see note; \"A\"");
    EXPECT_EQ(g.text(kPipeCompSheet, gColsPipeCompItems[4], 1), "0.450");
    EXPECT_EQ(g.text(kPipeCompSheet, gColPipeCompDownUp, 2), "J~MH3");
}

// The export grid holds the same rows under one title row per sheet, each
// value in its own column, the component titles with their group's mark.
TEST_F(ExportedFile, TheGridHoldsTheSameRows) {
    Grid out(1);
    exported(out);
    struct Cell {
        int sheet;
        std::int32_t col, row;
        const char* text;
    } cells[] = {
        {kNodesSheet, 1, 1, "Node ID"},
        {kNodesSheet, 2, 1, "Easting"},
        {kNodesSheet, 1, 2, "MH2"},
        {kNodesSheet, 1, 4, "MH3"},
        {kNodesSheet, 10, 4, "D400"},
        {kNodesSheet, 1, 5, ""},
        {kPipesSheet, 1, 1, "Down ID"},
        {kPipesSheet, 5, 1, "Up ID"},
        {kPipesSheet, 9, 1, "Radius"},
        {kPipesSheet, 9, 2, "40.000"},
        {kPipesSheet, 1, 3, "J(MH1,12.000,MH2)"},
        {kPipesSheet, 14, 3, "{0B7E8C21-5A4D-4E3F-9C2B-1A0F9E8D7C6B}"},
        {kPipesSheet, 1, 4, ""},
        {kNodeCompSheet, 1, 1, "Node ID"},
        {kNodeCompSheet, 5, 1, "Cover"},
        {kNodeCompSheet, 10, 1, "RIC:0.150"},
        {kNodeCompSheet, 16, 1, "LAND:0.200"},
        {kNodeCompSheet, 17, 1, "Taper Depth"},
        {kNodeCompSheet, 19, 1, "RIS:0.250"},
        {kNodeCompSheet, 24, 1, "Joints"},
        {kNodeCompSheet, 29, 1, "..."},
        {kNodeCompSheet, 1, 2, "mh2"},
        {kNodeCompSheet, 16, 2, "1"},
        {kNodeCompSheet, 1, 3, "MH1"},
        {kNodeCompSheet, 12, 3, "2"},
        {kNodeCompSheet, 29, 3, "see note; \"A\""},
        {kNodeCompSheet, 1, 4, ""},
        {kPipeCompSheet, 1, 1, "Down~Up"},
        {kPipeCompSheet, 4, 1, "Stub"},
        {kPipeCompSheet, 6, 1, "2.5"},
        {kPipeCompSheet, 9, 1, "Make Up"},
        {kPipeCompSheet, 10, 1, "..."},
        {kPipeCompSheet, 1, 2, "MH1~MH2"},
        {kPipeCompSheet, 8, 2, "0.450"},
        {kPipeCompSheet, 1, 3, "J~MH3"},
        {kPipeCompSheet, 1, 4, ""},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(out.text(c.sheet, c.col, c.row), c.text) << "sheet " << c.sheet << " col " << c.col << " row " << c.row;
    EXPECT_EQ(out.sheetName(kNodeCompSheet), "Node Components");
    EXPECT_GE(out.maxCols(kNodeCompSheet), 29);
    EXPECT_GE(out.maxRows(kPipeCompSheet), 3);
}

// A write that fails part way, here on a disc that fills up, leaves the last
// good export as it was and no temporary file beside it.
TEST_F(ExportedFile, AFailedWriteLeavesTheLastGoodFile) {
    Grid out(1);
    const std::string text = exported(out);
    const std::string path = file("part.pvx");
    const std::string good = "Pvx file version 1.85\r\n[node_titles]=ID,\r\n[nodes]\r\n\"MH9\",\r\n";
    writeFileBytes(path, good);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    try {
        WriteSelectionNetworkFile(text, path);
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, err::DiskFull);
    EXPECT_EQ(readFileBytes(path), good);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // A folder that is not there: refused, nothing made.
    EXPECT_THROW(WriteSelectionNetworkFile(text, file("gone/part.pvx")), RuntimeError);
    EXPECT_FALSE(std::filesystem::exists(file("gone")));
}

}  // namespace
}  // namespace fluvanta::test
