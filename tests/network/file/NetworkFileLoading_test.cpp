// Opening a network file: the version decides the reader; files no reader
// can take are refused before anything changes; reading never writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "NetworkFileTestSupport.h"
#include "common/document/FileVersion.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileReaders.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/RowFormats.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

const std::string kBody =
    "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
    "CoverSlab,ReduceSlab,\r\n"
    "[nodes]\r\n"
    "\"NEW1\",\"1\",\"2\",\"3\",\"4\",\"5\",\"T\",\"\",\"\",\"\",\"\",\"\",\r\n";

class Loading : public NetworkFileTest {
protected:
    void SetUp() override {
        NetworkFileTest::SetUp();
        grid().setText(kNodesSheet, gColNodeId, 1, "OLD1");
        grid().setText(kNodesSheet, gColNodeId, 2, "OLD2");
        ui_ = std::make_unique<UiOverride>(scripted_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string p = file(name);
        writeFileBytes(p, bytes);
        return p;
    }
    ScriptedUi scripted_;
    std::unique_ptr<UiOverride> ui_;
};

TEST_F(Loading, FilesNoReaderCanTakeAreRefusedAndTheNetworkStaysAsItWas) {
    struct Case {
        const char* bytes;
        const char* title;
        const char* text;
    } cases[] = {
        {"Pvx file version 1.9\r\n", "Unknown File Version", "version 1.9, which this version"},
        {"Pvx file version 2.0\r\n", "Unknown File Version", "version 2,"},
        {"PVX FILE VERSION 1.875\r\n", "Unknown File Version", "version 1.875,"},
        {"ID,Easting,Northing,\r\n", "Missing header", "Missing header line, unable to determine correct format."},
        {"", "Empty File", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = write("x.pvx", std::string(c.bytes) + kBody);
        if (std::string(c.bytes).empty()) writeFileBytes(path, "");
        scripted_.clearEvents();
        scripted_.pushAnswer(vbOK);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        ASSERT_EQ(scripted_.boxes().size(), 1u);
        EXPECT_EQ(scripted_.boxes()[0].title, c.title);
        EXPECT_NE(scripted_.boxes()[0].text.find(c.text), std::string::npos) << scripted_.boxes()[0].text;
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), "OLD1");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "OLD2");
        EXPECT_FALSE(gGridLoading);
        EXPECT_TRUE(grid().reDraw());
    }
}

TEST_F(Loading, EveryVersionWithAReaderIsRead) {
    for (const char* v : {"1.0", "1.1", "1.2", "1.10", "1.3", "1.4", "1.5", "1.55", "1.6", "1.65", "1.7", "1.8",
                          "1.85", "1.850"}) {
        SCOPED_TRACE(v);
        Setup();
        const std::string path = write("v.pvx", CompletedFile(std::string("Pvx file version ") + v + "\r\n" + kBody));
        EXPECT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), "NEW1");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "1.000");
        EXPECT_EQ(grid().maxRows(kNodesSheet), 1);
    }
    EXPECT_TRUE(scripted_.boxes().empty());
}

TEST_F(Loading, ProbeTellsTheVersionBeforeAnythingIsRead) {
    const auto p = ProbeNetworkFile(write("p.pvx", "pvx FILE version 1.65\r\n" + kBody));
    EXPECT_TRUE(p.readable);
    EXPECT_EQ(p.headerClass, kHeaderOther);
    EXPECT_EQ(p.reader, NetworkFileVersion::V1_65);
    EXPECT_THROW(ProbeNetworkFile(file("missing.pvx")), RuntimeError);
}

// A network file that an editor saved again as UTF-8 carries the byte order
// mark before its header, and its text in UTF-8: it opens as the file it was,
// its cells in the program's character set ("\xB0" is the degree sign in
// Windows-1252, two bytes in UTF-8). A character the program cannot hold comes
// in as "?", and then the file is not taken as read whole.
TEST_F(Loading, AFileSavedAsUtf8ByAnEditorOpensAsItWas) {
    const std::string body =
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
        "CoverSlab,ReduceSlab,\r\n"
        "[nodes]\r\n"
        "\"MH1\",\"412305.5\",\"287140.25\",\"52.4\",\"50.9\",\"1.5\",\"Caf\xC3\xA9 90\xC2\xB0\",\"\",\"\",\"\",\"\",\"\",\r\n"
        "\"MH2\",\"412330\",\"287160\",\"52.1\",\"50.6\",\"1.5\",\"T\",\"\",\"\",\"\",\"\",\"\",\r\n";
    const std::string path = write("u.pvx", "\xEF\xBB\xBF" + CompletedFile("Pvx file version 1.85\r\n" + body));
    const auto p = ProbeNetworkFile(path);
    EXPECT_TRUE(p.readable);
    EXPECT_EQ(p.headerClass, kHeaderCurrent);
    EXPECT_EQ(p.version, 1.85);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_TRUE(scripted_.boxes().empty());
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "412305.500");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeType, 1), "Caf\xE9 90\xB0");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "MH2");
    EXPECT_EQ(grid().maxRows(kNodesSheet), 2);
    EXPECT_TRUE(OpenedNetworkFile(path).whole());
    // The same file with a Greek letter in a node type, which Windows-1252 lacks.
    std::string greek = body;
    greek.replace(greek.find("\"T\""), 3, "\"\xCE\xA9\"");
    const std::string lossy = write("g.pvx", "\xEF\xBB\xBF" + CompletedFile("Pvx file version 1.85\r\n" + greek));
    const OpenedNetworkFile opened(lossy);
    EXPECT_TRUE(opened.probe().readable);
    EXPECT_FALSE(opened.whole());
    ReadOpenedNetworkFile(grid(), opened);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeType, 2), "?");
}

TEST_F(Loading, ReadingNeverWritesTheFile) {
    // A current file without "Trenches" keeps the present colour, and the file its bytes.
    const std::string bytes = CompletedFile("Pvx file version 1.85\r\n" + kBody + "[ColWidths]\r\nsheetNode=1200,,900\r\n");
    const std::string path = write("r.pvx", bytes);
    gTrenchColour = 12345;
    // Its widths lack the other sheets' keys: it opens on the user's word.
    scripted_.pushAnswer(vbYes);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(readFileBytes(path), bytes);
    EXPECT_EQ(gTrenchColour, 12345);
    EXPECT_EQ(grid().colWidth(kNodesSheet, 1), 1200);
    EXPECT_EQ(grid().colWidth(kNodesSheet, 2), 1000);  // empty entry on the Nodes sheet
    EXPECT_EQ(grid().colWidth(kNodesSheet, 3), 900);
    EXPECT_EQ(grid().colWidth(kPipesSheet, 1), 1000);  // no "sheetPipe": the default
    EXPECT_EQ(grid().colWidth(kNodeCompSheet, 1), 1050);
}

// Without "ColWidths" every column of each sheet's run, its last included,
// takes the default: 1000 on Nodes and Pipes, 1050 on the component sheets.
// The current cell is then the first of the Nodes sheet.
TEST_F(Loading, WithoutWidthsEveryColumnTakesTheDefault) {
    grid().setColWidth(kNodesSheet, gColNodeReduceSlab, 777);
    grid().setColWidth(kPipesSheet, gColPipeConnectsTo, 777);
    grid().pointers().sheet = kPipesSheet;
    grid().pointers().col = 4;
    grid().pointers().row = 3;
    const std::string path = write("w.pvx", CompletedFile("Pvx file version 1.85\r\n" + kBody));
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    ASSERT_EQ(gColNodeReduceSlab, 12);
    ASSERT_EQ(gColPipeConnectsTo, 15);
    const struct {
        int sheet;
        std::int32_t col;
        double width;
    } widths[] = {{kNodesSheet, 1, 1000},     {kNodesSheet, 12, 1000},    {kPipesSheet, 1, 1000},
                  {kPipesSheet, 15, 1000},    {kNodeCompSheet, 1, 1050},  {kNodeCompSheet, 29, 1050},
                  {kPipeCompSheet, 1, 1050},  {kPipeCompSheet, 10, 1050}};
    for (const auto& w : widths) EXPECT_EQ(grid().colWidth(w.sheet, w.col), w.width) << w.sheet << " " << w.col;
    EXPECT_EQ(grid().pointers().sheet, kNodesSheet);
    EXPECT_EQ(grid().pointers().col, 1);
    EXPECT_EQ(grid().pointers().row, 1);
}

// The trench colour of a current file: a whole number that a 32-bit colour
// holds (the system colours are negative); anything else keeps the present one.
TEST_F(Loading, TheTrenchColourIsAWholeNumberOfItsRange) {
    const struct {
        const char* color;
        std::int32_t expected;
    } cases[] = {
        {"255", 255},
        {"16711935", 16711935},
        {"-2147483643", -2147483643},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", 7},
        {"-2147483649", 7},
        {"12.5", 7},
        {"red", 7},
        {"", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        Setup();
        gTrenchColour = 7;
        const std::string path = write("t.pvx", CompletedFile("Pvx file version 1.85\r\n" + kBody +
                                                              "[Trenches]\r\ncolor=" + c.color + "\r\n"));
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_EQ(gTrenchColour, c.expected);
    }
}

TEST_F(Loading, WidthsOfZeroHideOtherSheetsColumnsAndAnOlderFileKeepsTheWidths) {
    const std::string path =
        write("z.pvx", CompletedFile("Pvx file version 1.85\r\n" + kBody +
                                     "[ColWidths]\r\nsheetPipe=1200,,900\r\nsheetBuilder=1200,x,0\r\n"
                                     "sheetBuildPipe=1500,0,none\r\n[Trenches]\r\ncolor=255\r\n"));
    // Its widths lack "sheetNode": it opens on the user's word.
    scripted_.pushAnswer(vbYes);
    // A column past the end of its list keeps its width.
    grid().setColWidth(kPipesSheet, 4, 777);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().colWidth(kPipesSheet, 2), 0);
    const struct {
        int sheet;
        std::int32_t col;
        double width;
    } widths[] = {{kPipesSheet, 1, 1200},     {kPipesSheet, 3, 900},     {kNodeCompSheet, 1, 1200},
                  {kNodeCompSheet, 2, 0},     {kNodeCompSheet, 3, 0},    {kPipeCompSheet, 1, 1500},
                  {kPipeCompSheet, 2, 0},     {kPipeCompSheet, 3, 0},    {kPipesSheet, 4, 777}};
    for (const auto& w : widths) EXPECT_EQ(grid().colWidth(w.sheet, w.col), w.width) << w.sheet << " " << w.col;
    EXPECT_EQ(gTrenchColour, 255);

    Setup();
    gTrenchColour = 7;
    grid().setColWidth(kPipesSheet, 2, 777);
    const std::string old =
        write("o.pvx", CompletedFile("Pvx file version 1.8\r\n" + kBody +
                                     "[ColWidths]\r\nsheetPipe=1,1,1\r\n[Trenches]\r\ncolor=255\r\n"));
    ASSERT_TRUE(LoadNetworkFile(grid(), old));
    EXPECT_EQ(grid().colWidth(kPipesSheet, 2), 777);
    EXPECT_EQ(gTrenchColour, 7);
}

TEST_F(Loading, AnErrorInAReaderPutsTheLoadingStateBack) {
    // A grid never laid out has no Node Components columns to rebuild.
    ResetWorksheets();
    const std::string path =
        write("e.pvx", CompletedFile("Pvx file version 1.85\r\n[builder_titles]=ID,Type,\r\n[builder]\r\n"));
    EXPECT_THROW(LoadNetworkFile(grid(), path), RuntimeError);
    EXPECT_FALSE(gGridLoading);
    EXPECT_TRUE(grid().reDraw());
}

TEST_F(Loading, MarkersCountOnlyAtTheStartOfALine) {
    const std::string path = write(
        "m.pvx", CompletedFile("Pvx file version 1.85\r\n" + kBody + "\"[pipes]\",\"7\",\"8\",\r\n[pipe_titles]=ID,\r\n"
                               "  [PIPES]\r\n\"still\",\r\n"));
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "[pipes]");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeNorthing, 2), "8.000");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, 1), "still");
}

TEST_F(Loading, ARowWithoutItsLastCommaKeepsItsLastCell) {
    const std::string path = write("c.pvx",
                                   CompletedFile("Pvx file version 1.85\r\n[pipe_titles]=ID,Outlet Level,Inlet Level,"
                                                 "Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
                                                 "Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n\"A\",\"\","
                                                 "\"\",\"\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"{G}\",\"{M}\"\r\n"));
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeConnectsTo, 1), "{M}");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeLength, 1), "");  // an empty length stays empty
}

// A row read straight from its line keeps a cell as the line holds it only
// where the cell's form would give that text back: levels emptied when they
// show 0 (also one that only leads with 0), ring counts emptied when they
// lead with 0 and kept as written otherwise, a make-up item of code 0 shown
// whole, an angle the first pass shows as a level still read as radians, and
// a number where a version keeps its radians shown in the radians' format
// whatever its title.
TEST_F(Loading, CellsReadStraightFromTheLineTakeTheirColumnsForm) {
    const std::string pipeTitles =
        "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
        "Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n";
    const std::string pipes = pipeTitles +
                              "\"MH2\",\"0abc\",\"\",\"\",\"MH1\",\"0.000\",\"\",\"PVC\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"
                              "\"MH3\",\"8.5\",\"\",\"\",\"MH2\",\"7.250\",\"\",\"PVC\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n";
    const std::string rings = "[builder_titles]=ID,Type,Outlet Dia.,0.150;0.250;0.500;0.750;1.000,\r\n"
                              "[builder_types]=\r\n[builder]\r\n"
                              "\"MH1\",\"F3A_1200\",\"0.225\",\"0.000\";\"2\";\"3.000\";\"0\";\"01\",\r\n";
    const std::string items = "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,"
                              "Make Up;-1,...;-1,\r\n[buildpipe]\r\n"
                              "\"MH2~MH1\",\"\",\"PVC\",\"\",\"\",\"0.600\",\"\",\"\",\"1.2\",\r\n";
    // The count column first among the items: a count wherever it stands.
    const std::string countFirst = "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,2.5;0,Stub;3,Make Up;-1,\r\n"
                                   "[buildpipe]\r\n"
                                   "\"MH2~MH1\",\"\",\"PVC\",\"1.6\",\"0.6\",\"1.2\",\r\n";
    const std::string rotation =
        "[node_titles]=ID,Rotation,Northing,Cover Level,Invert Level,Depth,Easting,Type,Cover Angle,Cover Type,"
        "CoverSlab,ReduceSlab,\r\n[nodes]\r\n"
        "\"N1\",\"1.000\",\"\",\"\",\"\",\"\",\"\",\"1.000\",\"\",\"\",\"\",\"\",\r\n";
    struct Case {
        const char* what;
        std::string body;
        const char* version;
        int sheet;
        std::function<std::int32_t()> col;
        std::int32_t row;
        const char* expected;
    };
    const auto at = [](const ColumnList& cols, std::size_t i) { return [&cols, i] { return cols[i]; }; };
    const Case cases[] = {
        {"a level leading with 0", pipes, "1.85", kPipesSheet, [] { return gColPipeDownOutlet; }, 1, ""},
        {"a level of 0", pipes, "1.85", kPipesSheet, [] { return gColPipeUpOutlet; }, 1, ""},
        {"a level shown in the format", pipes, "1.85", kPipesSheet, [] { return gColPipeDownOutlet; }, 2, "8.500"},
        {"a level in the format", pipes, "1.85", kPipesSheet, [] { return gColPipeUpOutlet; }, 2, "7.250"},
        {"a ring count of 0 in the format", rings, "1.85", kNodeCompSheet, at(gColsNodeCompChamberRings, 0), 1, ""},
        {"a ring count", rings, "1.85", kNodeCompSheet, at(gColsNodeCompChamberRings, 1), 1, "2"},
        {"a ring count with decimals", rings, "1.85", kNodeCompSheet, at(gColsNodeCompChamberRings, 2), 1, "3.000"},
        {"a ring count of 0", rings, "1.85", kNodeCompSheet, at(gColsNodeCompChamberRings, 3), 1, ""},
        {"a ring count with a leading 0", rings, "1.85", kNodeCompSheet, at(gColsNodeCompChamberRings, 4), 1, "01"},
        {"a make-up item of code 0", items, "1.85", kPipeCompSheet, at(gColsPipeCompItems, 2), 1, "1"},
        // 1.6 units of 2.5 m in a whole-number column: 2.
        {"a make-up item of code 0 first", countFirst, "1.85", kPipeCompSheet, at(gColsPipeCompItems, 0), 1, "2"},
        {"a make-up length after it", countFirst, "1.85", kPipeCompSheet, at(gColsPipeCompItems, 1), 1, "0.600"},
        {"a make-up length", items, "1.85", kPipeCompSheet, [] { return gColPipeCompMakeUp; }, 1, "1.200"},
        {"an angle in radians", rotation, "1.6", kNodesSheet, [] { return gColNodeRotation; }, 1,
         "057\xB0" "17'44.8"},
        {"a number where the radians stand", rotation, "1.6", kNodesSheet, [] { return gColNodeType; }, 1,
         "1.0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setup();
        const std::string path = write("form.pvx", CompletedFile(std::string("Pvx file version ") + c.version + "\r\n" + c.body));
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_EQ(grid().text(c.sheet, c.col(), c.row), c.expected);
    }
}

// A coordinate, length or cover depth the file leaves empty stays empty (read
// as 0.000 it would put the node at the origin): a network saved with a node
// not placed yet opens again as it was saved. Found by fuzzing with a 1.55
// file whose titles name no Easting.
TEST_F(Loading, EmptyCoordinatesLengthsAndCoverDepthsStayEmpty) {
    grid().setText(kNodesSheet, gColNodeId, 1, "MH1");
    grid().setText(kNodesSheet, gColNodeId, 2, "MH2");
    grid().setText(kNodesSheet, gColNodeEasting, 2, "400110.000");
    grid().setText(kPipesSheet, gColPipeDownId, 1, "MH1");
    grid().setText(kPipesSheet, gColPipeUpId, 1, "MH2");
    grid().setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    const std::string saved = BuildNetworkFileText(grid());
    const std::string path = write("unplaced.pvx", saved);
    Setup();
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeNorthing, 1), "");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 2), "400110.000");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeLength, 1), "");
    EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompCoverDepth, 1), "");
    EXPECT_EQ(BuildNetworkFileText(grid()), saved);

}

// A coordinate, level, depth or length cell that holds no number as a whole
// (as the worksheet keeps one typed there) opens as it was saved: read by its
// leading number "abc" or "-" would put the node at the origin or the cover at
// datum, and "12,5" (a decimal comma) would become 12.000. A number opens in
// the worksheet format. Older versions read their cover depths alike.
TEST_F(Loading, CellsHoldingNoNumberOpenAsTheyWereSaved) {
    const std::string nodes =
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
        "CoverSlab,ReduceSlab,\r\n[nodes]\r\n"
        "\"MH1\",\"abc\",\"-\",\"12,5\",\".\",\"1.5m\",\"MH1200\",\"\",\"\",\"\",\"\",\"\",\r\n"
        "\"MH2\",\"400110.5\",\"1,234.5\",\"1e400\",\"10.25\",\"-0.5\",\"MH1200\",\"\",\"\",\"\",\"\",\"\",\r\n";
    const std::string pipes =
        "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
        "Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n"
        "\"MH1\",\"12,5\",\"\",\"\",\"MH2\",\"10.25\",\"\",\"PVC\",\"\",\"\",\"abc\",\"\",\"\",\"\",\"\",\r\n";
    const std::string covers = "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,"
                               "First Ring Adjust,0.150;0.250,0.150,Taper Depth,0.150,Slab Depth,Joints,"
                               "Brickwork Depth,Cover Depth,\r\n[builder_types]=\r\n[builder]\r\n"
                               "\"MH1\",\"F3A_1200\",\"\",\"\",\"\",\"\",\"\",\"\",\"\";\"\",\"\",\"\",\"\",\"\","
                               "\"\",\"\",\"abc\",\r\n"
                               "\"MH2\",\"F3A_1200\",\"\",\"\",\"\",\"\",\"\",\"\",\"\";\"\",\"\",\"\",\"\",\"\","
                               "\"\",\"\",\"0.45\",\r\n";
    struct Case {
        const char* what;
        const std::string& body;
        const char* version;
        int sheet;
        std::int32_t* col;
        std::int32_t row;
        const char* expected;
    };
    const Case cases[] = {
        {"an easting of letters", nodes, "1.85", kNodesSheet, &gColNodeEasting, 1, "abc"},
        {"a northing of a sign alone", nodes, "1.85", kNodesSheet, &gColNodeNorthing, 1, "-"},
        {"a cover level with a decimal comma", nodes, "1.85", kNodesSheet, &gColNodeCoverLevel, 1, "12,5"},
        {"an invert level of a point alone", nodes, "1.85", kNodesSheet, &gColNodeInvertLevel, 1, "."},
        {"a depth with its unit", nodes, "1.85", kNodesSheet, &gColNodeDepth, 1, "1.5m"},
        {"an easting", nodes, "1.85", kNodesSheet, &gColNodeEasting, 2, "400110.500"},
        {"a northing with a thousands comma", nodes, "1.85", kNodesSheet, &gColNodeNorthing, 2, "1,234.5"},
        {"a cover level beyond any number", nodes, "1.85", kNodesSheet, &gColNodeCoverLevel, 2, "1e400"},
        {"an invert level", nodes, "1.85", kNodesSheet, &gColNodeInvertLevel, 2, "10.250"},
        {"a depth", nodes, "1.85", kNodesSheet, &gColNodeDepth, 2, "-0.500"},
        {"an older file's easting of letters", nodes, "1.6", kNodesSheet, &gColNodeEasting, 1, "abc"},
        {"an older file's cover level with a decimal comma", nodes, "1.5", kNodesSheet, &gColNodeCoverLevel, 1,
         "12,5"},
        {"an outlet level with a decimal comma", pipes, "1.85", kPipesSheet, &gColPipeDownOutlet, 1, "12,5"},
        {"an outlet level", pipes, "1.85", kPipesSheet, &gColPipeUpOutlet, 1, "10.250"},
        {"a length of letters", pipes, "1.85", kPipesSheet, &gColPipeLength, 1, "abc"},
        {"an older file's cover depth of letters", covers, "1.6", kNodeCompSheet, &gColNodeCompCoverDepth, 1, "abc"},
        {"an older file's cover depth", covers, "1.6", kNodeCompSheet, &gColNodeCompCoverDepth, 2, "0.450"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + c.version + ")");
        Setup();
        HeadlessUi recording(false);  // an older file may tell of what it lacks
        const UiOverride shown(recording);
        const std::string path = write("typed.pvx", CompletedFile(std::string("Pvx file version ") + c.version +
                                                                  "\r\n" + c.body));
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_EQ(grid().text(c.sheet, *c.col, c.row), c.expected);
    }
    // Typed into the worksheets, saved and opened again: every cell as typed.
    Setup();
    grid().setText(kNodesSheet, gColNodeId, 1, "MH1");
    grid().setText(kNodesSheet, gColNodeEasting, 1, "abc");
    grid().setText(kNodesSheet, gColNodeNorthing, 1, "200050.000");
    grid().setText(kNodesSheet, gColNodeCoverLevel, 1, "12,5");
    grid().setText(kNodesSheet, gColNodeDepth, 1, "-");
    grid().setText(kPipesSheet, gColPipeDownId, 1, "MH1");
    grid().setText(kPipesSheet, gColPipeLength, 1, "1.5m");
    const std::string saved = BuildNetworkFileText(grid());
    const std::string path = write("typed.pvx", saved);
    Setup();
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "abc");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 1), "12,5");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeDepth, 1), "-");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeLength, 1), "1.5m");
    EXPECT_EQ(BuildNetworkFileText(grid()), saved);
}

// Files found by fuzzing: each read, saved, read and saved again gives the
// bytes of the first save. One names no Easting; in the other a ring group
// of an older file is titled like a fixed column ("Base to First Ring"),
// which a current file's titles, read by name, would take for that column:
// they are read by place when they have the current layout, for the columns
// and for the rows alike. The same holds for the Pipe Components titles (an
// Others column titled "Type").
TEST_F(Loading, FoundFilesAreAFixpointOfReadingAndSaving) {
    for (const char* name : {"network/found-titles-without-easting-1_55.pvx",
                             "network/found-group-titled-like-a-column-1_55.pvx",
                             "network/found-current-titles-in-a-1_6-file.pvx",
                             "network/found-others-column-titled-type-1_5.pvx"}) {
        Setup();
        // What could be read of them, as when the user opens it after the
        // question: not every one is whole.
        const OpenedNetworkFile found(fixturePath(name));
        ASSERT_TRUE(found.probe().readable) << name;
        ReadOpenedNetworkFile(grid(), found);
        const std::string first = BuildNetworkFileText(grid());
        Setup();
        ASSERT_TRUE(LoadNetworkFile(grid(), write("first.pvx", first))) << name;
        EXPECT_EQ(BuildNetworkFileText(grid()), first) << name;
    }
}

// A row whose cells stand as the program writes them is read straight from
// its line; any other the long way, field by field. A blank before a row's
// first quote changes none of its cells, but sends the row the long way: every
// file opens to the same sheets either way. The files: the fixtures of every
// version, a network whose cells hold quotes, commas, semicolons, numbers
// in and out of the worksheet format and empty ring groups, and a file
// edited by hand: a column named twice (the later one wins, and a row that
// stops short of it empties it on the Nodes sheet, not on Node Components),
// a cell that begins with a comma, text after a closing quote within the
// line and at its end (after the last column read, too), a quote left open
// at the line's end, a ring group of
// more entries than it has columns and one with an entry not in quotes.
TEST_F(Loading, RowsReadStraightFromTheLineGiveTheCellsOfTheLongWay) {
    grid().setText(kNodesSheet, gColNodeId, 1, "MH \"A\", north");
    grid().setText(kNodesSheet, gColNodeEasting, 1, "400100.5");
    grid().setText(kNodesSheet, gColNodeNorthing, 1, "200050.125");
    grid().setText(kNodesSheet, gColNodeCoverLevel, 1, "12.300");
    grid().setText(kNodesSheet, gColNodeInvertLevel, 1, "-0.000");
    grid().setText(kNodesSheet, gColNodeType, 1, "MH;1200");
    grid().setText(kNodesSheet, gColNodeId, 2, "MH2");
    grid().setText(kNodesSheet, gColNodeEasting, 2, "400110.000");
    grid().setText(kNodesSheet, gColNodeCoverLevel, 2, "abc");
    grid().setText(kPipesSheet, gColPipeDownId, 1, "MH \"A\", north");
    grid().setText(kPipesSheet, gColPipeUpId, 1, "MH2");
    grid().setText(kPipesSheet, gColPipeDownOutlet, 1, "0.000");
    grid().setText(kPipesSheet, gColPipeUpOutlet, 1, "10.250");
    grid().setText(kPipesSheet, gColPipeLength, 1, "12.5");
    grid().setText(kPipesSheet, gColPipeGuid, 1, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    grid().setText(kNodeCompSheet, gColNodeCompId, 1, "MH2");
    grid().setText(kNodeCompSheet, gColNodeCompType, 1, "MH1200");
    grid().setText(kNodeCompSheet, gColNodeCompTaperDepth, 1, "0.3");
    grid().setText(kNodeCompSheet, gColsNodeCompChamberRings[1], 1, "2");
    grid().setText(kNodeCompSheet, gColsNodeCompChamberRings[3], 1, "0");
    grid().setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH2~MH3");
    grid().setText(kPipeCompSheet, gColPipeCompMakeUp, 1, "1.2");
    const std::string edited = CompletedFile(
        "Pvx file version 1.85\r\n"
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
        "CoverSlab,Easting,\r\n"
        "[nodes]\r\n"
        "\"MH1\",\"400100.000\",\"200050.000\",\"12.300\",\"10.800\",\"1.500\",\"MH1200\",\"\",\"\",\"\","
        "\"\",\"400100.500\",\r\n"
        "\"MH2\",\"400110.000\",\"200060.000\",\r\n"
        "\"MH3\",\"400120.000\",\"200070.000\",\"12.100\",\"10.600\",\"1.500\",\",MH1200\",\r\n"
        "\"MH4\"x\"400130.000\",\"200080.000\",\"12.000\",\r\n"
        "\"MH5\",\"400140.000\",\"200090.000\",\"11.900\"Z\r\n"
        "\"MH6\",\"400150.000\",\"200100.000\",\"11.800\r\n"
        "\"MH7\",\"400160.000\",\"200110.000\",\"11.700\",\"10.200\",\"1.500\",\"MH1200\",\"\",\"\",\"\","
        "\"\",\"400160.500\"Z\r\n"
        "\"MH8\",\"400170.000\",\"200120.000\",\"11.600\",\"10.100\",\"1.500\",\"MH1200\",\"\",\"\",\"\","
        "\"\",\"400170.500\r\n"
        "[builder_titles]=ID,Type,Outlet Dia.,0.150;0.250;0.500;0.750;1.000,Type,\r\n"
        "[builder_types]=\r\n"
        "[builder]\r\n"
        "\"MH1\",\"F3A_1200\",\"0.225\",\"1\";\"2\";\"\";\"\";\"\";\"3\",\"F3B_1500\",\r\n"
        "\"MH2\",\"F3A_1200\",\r\n"
        "\"MH3\",\"F3A_1200\",\"0.225\",\"1\";2;\"\",\"F3B_1500\",\r\n"
        "\"MH4\"x\"F3A_1200\",\"0.225\",\r\n");
    std::vector<std::string> files = {write("made.pvx", BuildNetworkFileText(grid())), write("edited.pvx", edited)};
    for (const auto& e : std::filesystem::recursive_directory_iterator(fixturePath("network")))
        if (e.path().extension() == ".pvx") files.push_back(e.path().string());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes));
        std::string longWay;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
            if (bytes[at] == '"') longWay += ' ';
            longWay.append(bytes, at, end - at);
            at = end;
        }
        ASSERT_NE(longWay, bytes);
        HeadlessUi recording(false);  // older files may tell of what they lack
        const UiOverride shown(recording);
        Setup();
        LoadNetworkFile(grid(), path);
        const Snapshot straight = Snapshot::Take(grid());
        const std::string saved = BuildNetworkFileText(grid());
        Setup();
        LoadNetworkFile(grid(), write("long.pvx", longWay));
        const Snapshot slow = Snapshot::Take(grid());
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(straight.rows[s], slow.rows[s]) << "sheet " << s + 1;
            EXPECT_EQ(straight.headers[s], slow.headers[s]) << "sheet " << s + 1;
        }
        EXPECT_EQ(BuildNetworkFileText(grid()), saved);
        if (path.ends_with("edited.pvx")) {
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "400100.500");
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 2), "");
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeNorthing, 2), "200060.000");
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeType, 3), ",MH1200");
            EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompType, 1), "F3B_1500");
            EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompType, 2), "F3A_1200");
        }
    }
}

// A section's rows are counted ahead of reading them, from the lines that can
// end it or be passed over: empty lines, lines of spaces, a marker after
// blanks, a tab-led line (a row). Counted so from the whole text or line by
// line, every sheet gets the same rows, and no more.
TEST_F(Loading, SectionRowsCountAlikeFromTheTextAndLineByLine) {
    const std::string text =
        "Pvx file version 1.85\r\n" + kBody +
        "\r\n   \r\n\"MH2\",\"10\",\"20\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\r\n"
        "\t\"MH3\",\"11\",\r\n"
        "\r\n"
        " [pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
        "Length,J Node,Junction SIO,GUID,Connects To,\r\n"
        "\t[pipes]\r\n"
        "\"MH2\",\"9.500\",\"\",\"\",\"NEW1\",\"9.800\",\"\",\"PVC150\",\"\",\"\",\"\",\"\",\"\","
        "\"{0F3C1B2A-7D4E-4A5B-9C6D-1E2F3A4B5C6D}\",\"\",\r\n"
        "  \r\n"
        "[Library]\r\nName=x\r\n";
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> v;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            v.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return v;
    }();
    ReadNetworkLines(grid(), lines, NetworkFileVersion::V1_85);
    const Snapshot byLine = Snapshot::Take(grid());
    const std::int32_t nodes = grid().maxRows(kNodesSheet), pipes = grid().maxRows(kPipesSheet);
    Setup();
    ReadNetworkText(grid(), text, NetworkFileVersion::V1_85);
    const Snapshot whole = Snapshot::Take(grid());
    for (int s = 0; s < 4; ++s) EXPECT_EQ(whole.rows[s], byLine.rows[s]) << "sheet " << s + 1;
    EXPECT_EQ(grid().maxRows(kNodesSheet), nodes);
    EXPECT_EQ(grid().maxRows(kPipesSheet), pipes);
    EXPECT_EQ(nodes, 3);  // NEW1, MH2 and the tab-led row
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "MH2");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpId, 1), "NEW1");
}

// Every row read from a file holds its sheet's row format, the last row of
// each section as much as the first: formatting the rows again after the
// read changes no cell's format.
TEST_F(Loading, EveryRowReadHoldsItsSheetsRowFormat) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fixturePath("network")))
        if (e.path().extension() == ".pvx") files.push_back(e.path().string());
    ASSERT_FALSE(files.empty());
    auto formats = [&](int s) {
        std::vector<CellFormat> all;
        for (std::int32_t r = 1; r <= grid().dataRowCnt(s); ++r)
            for (std::int32_t c = 1; c <= grid().maxCols(s); ++c) all.push_back(grid().format(s, c, r));
        return all;
    };
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        HeadlessUi recording(false);
        const UiOverride shown(recording);
        Setup();
        LoadNetworkFile(grid(), path);
        for (int s = kNodesSheet; s <= kPipeCompSheet; ++s) {
            const std::vector<CellFormat> read = formats(s);
            for (std::int32_t r = 1; r <= grid().dataRowCnt(s); ++r) FormatSheetRow(grid(), s, r);
            EXPECT_TRUE(read == formats(s)) << "sheet " << s;
        }
    }
}

TEST_F(Loading, HeaderClasses) {
    EXPECT_EQ(CheckFileVersion("Pvx file version 1.85", false), kHeaderCurrent);
    EXPECT_EQ(CheckFileVersion("PVX FILE VERSION 1.850", false), kHeaderCurrent);
    EXPECT_EQ(CheckFileVersion("Pvx file version 1.8", false), kHeaderOther);
    EXPECT_EQ(CheckFileVersion("Pvx file version 1.9", false), kHeaderOther);
    EXPECT_EQ(CheckFileVersion("ID,Easting", false), kHeaderMissing);
    EXPECT_EQ(CheckFileVersion("", false), kHeaderMissing);
    EXPECT_EQ(CheckFileVersion("pvx definitions file version 2.1", true), kHeaderCurrent);
    EXPECT_EQ(CheckFileVersion("Pvx definitions file version 2.5", true), kHeaderCurrent);
    EXPECT_EQ(CheckFileVersion("Pvx definitions file version 1.96", true), kHeaderOther);
    EXPECT_EQ(CheckFileVersion("Pvx file version 1.85", true), kHeaderMissing);
    // The number after the words; one beyond a Double is no version at all.
    EXPECT_EQ(HeaderVersion("Pvx file version 1.85", false), 1.85);
    EXPECT_EQ(HeaderVersion("PVX FILE VERSION 1.7", false), 1.7);
    EXPECT_EQ(HeaderVersion("Pvx file version 1e999", false), 0.0);
    EXPECT_EQ(HeaderVersion("Pvx definitions file version 2.5", true), 2.5);
}

}  // namespace
}  // namespace fluvanta::test
