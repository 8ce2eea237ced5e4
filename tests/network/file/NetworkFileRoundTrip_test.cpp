// A network written and read back is the same network, cell for cell; what
// the file carries besides the sheets survives a save; a failed save keeps
// the last good file.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>

#include "NetworkFileTestSupport.h"
#include "network/file/SaveNetwork.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

const std::string kDeg = "\xB0";

// A small network holding the awkward texts: commas, quotes (one opening a
// long text), semicolons, the degree sign, a "[pipes]" cell, blanks at the
// ends, empty cells between filled ones, and an empty row between filled rows.
void FillAwkwardNetwork(Grid& g) {
    auto node = [&](std::int32_t r, std::vector<std::string> v) {
        const std::int32_t cols[] = {gColNodeId,         gColNodeEasting,   gColNodeNorthing, gColNodeCoverLevel,
                                     gColNodeInvertLevel, gColNodeDepth,     gColNodeType,     gColNodeRotation,
                                     gColNodeCoverAngle,  gColNodeCoverType, gColNodeCoverSlab, gColNodeReduceSlab};
        for (std::size_t i = 0; i < v.size(); ++i) g.setText(kNodesSheet, cols[i], r, v[i]);
    };
    node(1, {"MH,1 \"A\"", "400100.000", "200050.500", "10.250", "8.500", "1.750", "MH1200", "090" + kDeg + "00'00.0",
             "", "C1", "", "S1;x"});
    node(2, {"mh2", "400110.000", "200060.000", "10.100", "8.400", "1.700", "MH 1050", "", "012" + kDeg + "30'15.5",
             "", "SLAB", ""});
    node(3, {"[pipes]", "400120.000", "200070.000", "0.000", "0.000", "0.000", "", "", "", "", "", ""});
    // row 4 left empty
    node(5, {" J1 ", "400130.000", "200080.000", "9.900", "8.300", "1.600", "VIRTUAL", "", "", "", "", ""});
    // A longer text whose one quote is its first character.
    g.setText(kNodesSheet, gColNodeCoverType, 5, "\"existing, to be kept in place");

    auto pipe = [&](std::int32_t r, std::vector<std::string> v) {
        const std::int32_t cols[] = {gColPipeDownId,  gColPipeDownOutlet, gColPipeDownInlet, gColPipeDownOffset,
                                     gColPipeUpId,    gColPipeUpOutlet,   gColPipeUpOffset,  gColPipeType,
                                     gColPipeRadius,  gColPipeGradient,   gColPipeLength,    gColPipeJNode,
                                     gColPipeJunctionSio, gColPipeGuid,   gColPipeConnectsTo};
        for (std::size_t i = 0; i < v.size(); ++i) g.setText(kPipesSheet, cols[i], r, v[i]);
    };
    pipe(1, {"MH,1 \"A\"", "8.500", "", "", "mh2", "8.400", "0.250", "PVC 150", "", "1:100", "14.142", "", "",
             "{11111111-2222-4333-8444-555555555555}", ""});
    pipe(2, {"J(MH,1 \"A\",5.000,mh2)", "8.450", "8.460", "0.125", " J1 ", "8.300", "", "PVC, 100", "25.000", "1:50",
             "10.000", "5.000", "S", "{99999999-2222-4333-8444-555555555555}",
             "{11111111-2222-4333-8444-555555555555}"});

    const int nc = kNodeCompSheet;
    g.setText(nc, gColNodeCompId, 1, "MH,1 \"A\"");
    g.setText(nc, gColNodeCompType, 1, "MH1200");
    g.setText(nc, gColNodeCompOutletDia, 1, "0.150");
    g.setText(nc, gColNodeCompBaseDepth, 1, "0.200");
    g.setText(nc, gColNodeCompCover, 1, "0.100");
    g.setText(nc, gColNodeCompExcavation, 1, "2.000");
    g.setText(nc, gColNodeCompFirstRing, 1, "0.500");
    g.setText(nc, gColNodeCompBaseToFirstRing, 1, "0.300");
    g.setText(nc, gColNodeCompFirstRingAdjust, 1, "0.050");
    g.setText(nc, gColsNodeCompChamberRings[0], 1, "2");
    g.setText(nc, gColsNodeCompChamberRings[2], 1, "1");
    g.setText(nc, gColsNodeCompLandings[1], 1, "1");
    g.setText(nc, gColNodeCompTaperDepth, 1, "0.300");
    g.setText(nc, gColsNodeCompShaftRings[4], 1, "3");
    g.setText(nc, gColNodeCompSlabDepth, 1, "0.150");
    g.setText(nc, gColsNodeCompOthers[0], 1, "a;b, \"c\"");
    g.setText(nc, gColsNodeCompOthers[1], 1, "0");
    g.setText(nc, gColNodeCompMakeUp, 1, "1.2 rings");
    g.setText(nc, gColNodeCompCoverDepth, 1, "0.100");
    g.setText(nc, gColNodeCompRingLayout, 1, "2,1");
    g.setText(nc, gColsNodeCompCustom[0], 1, "x, \"y\"; z");
    g.setText(nc, gColNodeCompId, 2, "mh2");
    g.setText(nc, gColNodeCompType, 2, "MH 1050");

    const int pc = kPipeCompSheet;
    g.setText(pc, gColPipeCompDownUp, 1, "MH,1 \"A\"~mh2");
    g.setText(pc, gColPipeCompGuidRef, 1, "{11111111-2222-4333-8444-555555555555}");
    g.setText(pc, gColPipeCompType, 1, "PVC 150");
    g.setText(pc, gColsPipeCompItems[0], 1, "0.600");
    g.setText(pc, gColsPipeCompItems[2], 1, "2");
    g.setText(pc, gColsPipeCompItems[4], 1, "0.600");
    g.setText(pc, gColPipeCompMakeUp, 1, "1.200");
    g.setText(pc, gColsPipeCompOthers[0], 1, "note, with \"comma\"");
}

class RoundTrip : public NetworkFileTest {};

TEST_F(RoundTrip, ANetworkWrittenAndReadBackIsEqualCellForCell) {
    FillAwkwardNetwork(grid());
    const Snapshot before = Snapshot::Take(grid());
    const std::string path = file("net.pvx");
    SaveNetworkFile(grid(), path);

    Setup(3);  // a fresh, different layout state
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    const Snapshot after = Snapshot::Take(grid());
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
        EXPECT_EQ(after.headers[s], before.headers[s]) << "sheet " << s + 1;
    }
    // The empty node row 4 was left out; the node after it moved up.
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 4), " J1 ");
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(gGridLoading);
    EXPECT_TRUE(grid().reDraw());
}

TEST_F(RoundTrip, RowsFollowingAnEmptyFirstIdAreWritten) {
    grid().setText(kNodesSheet, gColNodeEasting, 1, "1.000");  // ID not typed yet
    grid().setText(kNodesSheet, gColNodeId, 2, "MH2");
    const std::string text = BuildNetworkFileText(grid());
    EXPECT_NE(text.find("\"\",\"1.000\","), std::string::npos);
    EXPECT_NE(text.find("\"MH2\","), std::string::npos);
}

// A row is written when any of its cells holds text, a text of one
// character as well: a node typed as "7" and nothing more yet, and a pipe
// between two such nodes, come back. A row whose cells were all emptied
// holds nothing and is left out, as a row never typed into is.
TEST_F(RoundTrip, ARowHoldingOnlyOneCharacterTextsIsWritten) {
    grid().setText(kNodesSheet, gColNodeId, 1, "MH1");
    grid().setText(kNodesSheet, gColNodeEasting, 1, "400100.000");
    grid().setText(kNodesSheet, gColNodeId, 2, "MH2");
    grid().setText(kNodesSheet, gColNodeEasting, 2, "400110.000");
    grid().setText(kNodesSheet, gColNodeId, 2, "");
    grid().setText(kNodesSheet, gColNodeEasting, 2, "");
    grid().setText(kNodesSheet, gColNodeId, 3, "7");
    grid().setText(kPipesSheet, gColPipeDownId, 1, "7");
    grid().setText(kPipesSheet, gColPipeUpId, 1, "8");
    const std::string path = file("short.pvx");
    SaveNetworkFile(grid(), path);
    Setup(3);
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "7");
    EXPECT_EQ(grid().dataRowCnt(kNodesSheet), 2);
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, 1), "7");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpId, 1), "8");
}

TEST_F(RoundTrip, AZeroRotationIsWrittenEmptyAndAQuarterTurnAsItStands) {
    grid().setText(kNodesSheet, gColNodeId, 1, "A");
    grid().setText(kNodesSheet, gColNodeRotation, 1, "000" + kDeg + "00'00.000");
    grid().setText(kNodesSheet, gColNodeCoverAngle, 1, "090" + kDeg + "00'00.000");
    const std::string text = BuildNetworkFileText(grid());
    EXPECT_NE(text.find("\"\",\"090" + kDeg + "00'00.000\""), std::string::npos);
}

TEST_F(RoundTrip, TheDefaultLayoutWritesTheTitlesOlderProgramsRead) {
    const std::string text = BuildNetworkFileText(grid());
    const auto lines = SplitLines(text);
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Pvx file version 1.85");
    EXPECT_EQ(lines[1], "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover "
                        "Angle,Cover Type,CoverSlab,ReduceSlab,");
    EXPECT_EQ(lines[3], "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,"
                        "Radius,Gradient 1:n,Length,J Node,Junction SIO,GUID,Connects To,");
    EXPECT_EQ(lines[5], "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First "
                        "Ring,First Ring Adjust,0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.250;"
                        "0.500;0.750;1.000,Slab Depth,Joints;Brick Depth,Make Up,Cover Depth,Ring Layout,...,");
    EXPECT_EQ(lines[6], "[builder_types]=");
    EXPECT_EQ(lines[7], "[builder]");
    EXPECT_EQ(lines[8], "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,"
                        "Make Up;-1,...;-1,");
    EXPECT_EQ(lines[9], "[buildpipe]");
    EXPECT_EQ(lines[10], "[Library]");
    EXPECT_NE(text.find("\r\n[Trenches]\r\ncolor=16711935\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// A designer's own column order, set in the column templates: Type next to
// ID on both sheets, the offsets and levels after it. A network laid out so,
// saved and opened again, has every value back in its own column: the down
// node's levels and offset in the down node's columns, the up node's in the
// up node's, and types that are numbers (manhole 1200, pipe 150) as typed.
TEST_F(RoundTrip, TheDesignersOwnColumnOrderReadsBackAsSaved) {
    ASSERT_TRUE(WritePrivateProfileString(
        TemplateSectionName(kNodesSheet).c_str(), "0",
        "\"ID\",\"Type\",\"Easting\",\"Northing\",\"Cover Level\",\"Invert Level\",\"Depth\",\"Cover Type\","
        "\"Rotation\",\"Cover Angle\",\"CoverSlab\",\"ReduceSlab\"",
        ini_));
    ASSERT_TRUE(WritePrivateProfileString(
        TemplateSectionName(kPipesSheet).c_str(), "0",
        "\"ID\",\"ID\",\"Type\",\"Length\",\"Gradient 1:n\",\"Outlet Level\",\"Inlet Level\",\"Hz Offset\","
        "\"Outlet Level\",\"Hz Offset\",\"Radius\",\"J Node\",\"Junction SIO\",\"GUID\",\"Connects To\"",
        ini_));
    Setup();
    ASSERT_EQ(gColNodeType, 2);
    ASSERT_EQ(gColPipeUpId, 2);
    const auto node = [&](std::int32_t r, std::vector<std::string> v) {
        const std::int32_t cols[] = {gColNodeId, gColNodeType, gColNodeEasting, gColNodeNorthing,
                                     gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth, gColNodeCoverType};
        for (std::size_t i = 0; i < v.size(); ++i) grid().setText(kNodesSheet, cols[i], r, v[i]);
    };
    // FW2 50 m up the run from the outfall FW1 (dx 30, dy 40).
    node(1, {"FW1", "1200", "412500.250", "286300.500", "52.400", "50.900", "1.500", "600"});
    node(2, {"FW2", "1050", "412530.250", "286340.500", "52.950", "51.300", "1.650", "600"});
    const auto pipe = [&](std::vector<std::pair<std::int32_t, std::string>> cells) {
        for (const auto& [col, text] : cells) grid().setText(kPipesSheet, col, 1, text);
    };
    // Falling 0.400 m over 50 m to FW1: 1:125.
    pipe({{gColPipeDownId, "FW1"}, {gColPipeUpId, "FW2"}, {gColPipeType, "150"}, {gColPipeLength, "50.000"},
          {gColPipeGradient, "1:125"}, {gColPipeDownOutlet, "50.900"}, {gColPipeDownInlet, "50.950"},
          {gColPipeDownOffset, "0.150"}, {gColPipeUpOutlet, "51.300"}, {gColPipeUpOffset, "0.200"},
          {gColPipeGuid, "{8E3C52A1-6F0B-4C2D-9A17-3B5E0D4F7C21}"}});
    const Snapshot before = Snapshot::Take(grid());
    const std::string path = file("Mill Lane.pvx");
    SaveNetworkFile(grid(), path);

    Setup(3);
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeType, 1), "1200");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverType, 2), "600");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeType, 1), "150");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownOutlet, 1), "50.900");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpOutlet, 1), "51.300");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownOffset, 1), "0.150");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpOffset, 1), "0.200");
    const Snapshot after = Snapshot::Take(grid());
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
        EXPECT_EQ(after.headers[s], before.headers[s]) << "sheet " << s + 1;
    }
}

TEST_F(RoundTrip, ColumnWidthsAndTrenchColourComeBackWithACurrentFile) {
    grid().setColWidth(kNodesSheet, gColNodeEasting, 1500);
    grid().setColWidth(kPipeCompSheet, gColPipeCompType, 1234.5);
    gTrenchColour = 255;
    const std::string path = file("w.pvx");
    SaveNetworkFile(grid(), path);
    EXPECT_NE(readFileBytes(path).find("sheetNode=1000,1500,"), std::string::npos);
    Setup();
    gTrenchColour = 0xFF00FF;
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    EXPECT_EQ(grid().colWidth(kNodesSheet, gColNodeEasting), 1500);
    EXPECT_EQ(grid().colWidth(kPipeCompSheet, gColPipeCompType), 1234.5);
    EXPECT_EQ(gTrenchColour, 255);
}

// ---- settings sections and the save ----------------------------------------------

TEST_F(RoundTrip, SettingsSectionsOfOtherOwnersSurviveASave) {
    const std::string path = file("keep.pvx");
    grid().setText(kNodesSheet, gColNodeId, 1, "MH1");
    ASSERT_TRUE(Savefile(grid(), path));
    // Other owners add their sections; a newer program adds a key to one of ours.
    std::string bytes = readFileBytes(path);
    bytes += "[Clash Report]\r\n; kept as written\r\nmin gap=0.05\r\n\r\n[GEOTAG LIB]\r\nlib=C:\\Jobs\\pins.JQV\r\n";
    bytes = Replace(bytes, "[Trenches]\r\n", "[Trenches]\r\nstyle=dashed\r\n");
    bytes = Replace(bytes, "[Manhole_sizes]\r\n", "[Manhole_sizes]\r\nframeDepth=0.1\r\n");
    bytes = Replace(bytes, "[ColWidths]\r\n", "[ColWidths]\r\nsheetNotes=900\r\n");
    bytes = Replace(bytes, "wide trench=1\r\n", "wide trench=1\r\nlibrary date=2026-12-01\r\n");
    // A key of ours indented by hand is still ours: written anew, not kept.
    bytes = Replace(bytes, "[Library]\r\n", "[Library]\r\n  data file =/old/lib.ndf\r\n");
    writeFileBytes(path, bytes);

    grid().setText(kNodesSheet, gColNodeId, 2, "MH2");
    grid().setText(kNodesSheet, gColNodeId, 3, "[MH3]");  // a bracket in a row is no section
    gLibraryFile = "/jobs/lib.ndf";
    gReportFontNames[0] = "Arial";
    gReportFontSizes[0] = 10.5f;
    gReportFontBold[0] = true;
    ASSERT_TRUE(Savefile(grid(), path));
    const std::string saved = readFileBytes(path);
    EXPECT_NE(saved.find("[Clash Report]\r\n; kept as written\r\nmin gap=0.05\r\n"), std::string::npos);
    EXPECT_EQ(ProfileString(path, "GEOTAG LIB", "lib", ""), "C:\\Jobs\\pins.JQV");
    EXPECT_EQ(ProfileString(path, "Trenches", "style", ""), "dashed");
    // Each of our sections keeps the keys of a newer program after our own.
    EXPECT_NE(saved.find("[Library]\r\ndata file=/jobs/lib.ndf\r\nwide trench=1\r\nlibrary date=2026-12-01\r\n"
                         "[ColWidths]\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("\r\nsheetNotes=900\r\n[Manhole_sizes]\r\ncoverWidth=0.65\r\ncoverLength=0.65\r\n"
                         "coverDiameter=0.6\r\nshaftDiameter=0.9\r\nframeDepth=0.1\r\n[Trenches]\r\n"),
              std::string::npos);
    EXPECT_EQ(ProfileString(path, "Library", "data file", ""), "/jobs/lib.ndf");
    EXPECT_EQ(saved.find("/old/lib.ndf"), std::string::npos);
    EXPECT_EQ(ProfileString(path, "STYLES", "Title", ""), "Arial,10.5,-1,0");
    EXPECT_EQ(ProfileString(path, "Pipe_lengths", "usersLengthChoice", ""), "2");
    // A section the file lacks is appended with its keys in the order written.
    EXPECT_NE(saved.find("[Pipe_lengths]\r\ndefault pelf=0\r\nlocal pelf=0\r\nusersLengthChoice=2\r\n"),
              std::string::npos);
    EXPECT_EQ(ProfileString(path, "Manhole_sizes", "coverWidth", ""), "0.65");
    EXPECT_NE(saved.find("\"MH2\","), std::string::npos);
    // Saved over again: the worksheet rows pass over unchanged, nothing of them is carried.
    ASSERT_TRUE(Savefile(grid(), path));
    EXPECT_EQ(readFileBytes(path), saved);
    // Saved three times, each section once.
    EXPECT_EQ(saved.find("[Clash Report]"), saved.rfind("[Clash Report]"));
    EXPECT_EQ(saved.find("[STYLES]"), saved.rfind("[STYLES]"));
}

// The geotag library reference a save is given: a name sets it, nothing
// keeps what the file held, an empty name takes it out of the file.
TEST_F(RoundTrip, TheGeotagReferenceIsSetKeptOrTakenOutAsTheSaveIsTold) {
    const std::string path = file("pins.pvx");
    grid().setText(kNodesSheet, gColNodeId, 1, "MH1");
    struct Case {
        std::optional<std::string> given;
        const char* expected;  // "<none>": no such key
    } cases[] = {
        {std::string("/jobs/site/pins.JQV"), "/jobs/site/pins.JQV"},
        {std::nullopt, "/jobs/site/pins.JQV"},
        {std::string("/jobs/site/other.JQV"), "/jobs/site/other.JQV"},
        {std::string(), "<none>"},
        {std::nullopt, "<none>"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Savefile(grid(), path, c.given));
        EXPECT_EQ(ProfileString(path, "GEOTAG LIB", "lib", "<none>"), c.expected) << c.given.value_or("(kept)");
    }
    EXPECT_EQ(readFileBytes(path).find("lib="), std::string::npos);
}

namespace {

// Savefile where any write past 1 KB fails (EFBIG) even for root: the file
// system runs out half-way.
bool saveRunningOutOfRoom(const Grid& grid, const std::string& path) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = Savefile(grid, path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return saved;
}

}  // namespace

TEST_F(RoundTrip, ASaveThatFailsHalfWayLeavesTheLastGoodFile) {
    const std::string path = file("safe.pvx");
    for (std::int32_t r = 1; r <= 10; ++r) grid().setText(kNodesSheet, gColNodeId, r, "GOOD" + std::to_string(r));
    ASSERT_TRUE(Savefile(grid(), path));
    const std::string good = readFileBytes(path);

    for (std::int32_t r = 1; r <= 10; ++r) grid().setText(kNodesSheet, gColNodeId, r, "NEW" + std::to_string(r));
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbCancel);
    const bool saved = saveRunningOutOfRoom(grid(), path);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(path), good);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Savefile");
    EXPECT_NE(ui.boxes()[0].text.find("still holds what was last saved"), std::string::npos);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A new file that cannot be written is not there afterwards, and the box
// says so rather than speak of a last save it never had.
TEST_F(RoundTrip, ANewFileThatFailsHalfWayIsNotMadeAndTheBoxSaysSo) {
    for (std::int32_t r = 1; r <= 10; ++r) grid().setText(kNodesSheet, gColNodeId, r, "NEW" + std::to_string(r));
    struct Case {
        std::string name;
        bool before;  // a saved file is there before
        const char* tail;
    } const cases[] = {
        {"new.pvx", false, "The network was not saved: no file new.pvx was made."},
        {"kept.pvx", true, "The network was not saved. kept.pvx still holds what was last saved in it."},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name);
        if (c.before) test::writeFileBytes(path, "Pvx file version 1.85\r\n");
        ScriptedUi ui;
        UiOverride over(ui);
        ui.pushAnswer(vbCancel);
        const bool saved = saveRunningOutOfRoom(grid(), path);
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.before) << c.name;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.name;
        const std::string text = ui.boxes()[0].text;
        EXPECT_NE(text.find(c.tail), std::string::npos) << text;
        EXPECT_EQ(text.find("still holds") != std::string::npos, c.before) << text;
        EXPECT_EQ(text.find("was made") != std::string::npos, !c.before) << text;
    }
}

TEST_F(RoundTrip, OnlyPvxPathsAreSaved) {
    EXPECT_FALSE(Savefile(grid(), file("net.txt")));
    EXPECT_FALSE(Savefile(grid(), ".pvx"));
    EXPECT_FALSE(std::filesystem::exists(file("net.txt")));
    EXPECT_TRUE(Savefile(grid(), file("net.PVX")));
}

TEST_F(RoundTrip, AnEmptyPathIsRefusedWithAMessage) {
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    SaveNetworkFile(grid(), "");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Missing File Name");
    EXPECT_EQ(ui.boxes()[0].text, "Missing filename.");
}

// ---- levels nobody has given ------------------------------------------------------

// A missing level stays missing through a save and a reopen: a node without a
// cover, one known only by its depth and one without any level come back as
// they were, and so do the pipes drawn from them.
TEST_F(RoundTrip, MissingLevelsStayMissingThroughSaveReopenAndRecalculation) {
    PipeDetails pvc;
    pvc.ID = "PVC150";
    pvc.pInternalDia = 0.15;
    ReplaceDefinitionCollections({}, {pvc}, {}, {});
    Grid& g = grid();
    auto node = [&](std::int32_t r, const char* id, const char* e, const char* n, const char* cover,
                    const char* invert, const char* depth) {
        g.setText(kNodesSheet, gColNodeId, r, id);
        g.setText(kNodesSheet, gColNodeEasting, r, e);
        g.setText(kNodesSheet, gColNodeNorthing, r, n);
        g.setText(kNodesSheet, gColNodeCoverLevel, r, cover);
        g.setText(kNodesSheet, gColNodeInvertLevel, r, invert);
        g.setText(kNodesSheet, gColNodeDepth, r, depth);
    };
    node(1, "MH1", "412350.000", "286420.000", "52.400", "50.900", "");
    node(2, "MH2", "412380.000", "286420.000", "", "50.600", "");      // no cover yet
    node(3, "MH3", "412410.000", "286440.000", "", "", "1.650");       // only a depth typed
    node(4, "MH4", "412440.000", "286440.000", "", "", "");            // no level at all
    node(5, "OUT", "412470.000", "286460.000", "51.300", "49.800", "");
    auto pipe = [&](std::int32_t r, const char* down, const char* up, const char* guid) {
        g.setText(kPipesSheet, gColPipeDownId, r, down);
        g.setText(kPipesSheet, gColPipeUpId, r, up);
        g.setText(kPipesSheet, gColPipeGuid, r, guid);
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
    };
    pipe(1, "MH1", "MH2", "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
    pipe(2, "MH2", "MH3", "{7C9E6679-7425-40DE-944B-E07FC1F90AE7}");
    pipe(3, "MH3", "MH4", "{A8098C1A-F86E-11DA-BD1A-00112444BE1E}");
    pipe(4, "MH4", "OUT", "{16FD2706-8BAF-433B-82EB-8C7FADA847DA}");
    RecalcAllSheets(g);
    const Snapshot before = Snapshot::Take(g);
    // What the calculation made of them, so that the comparison below is
    // between sensible sheets.
    ASSERT_EQ(g.text(kNodesSheet, gColNodeCoverLevel, 2), "");
    ASSERT_EQ(g.text(kNodesSheet, gColNodeDepth, 3), "1.650");
    ASSERT_EQ(g.text(kNodesSheet, gColNodeInvertLevel, 4), "-999");
    ASSERT_EQ(g.text(kPipesSheet, gColPipeGradient, 2), "?");

    const std::string path = file("levels.pvx");
    SaveNetworkFile(g, path);
    Setup();
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(g, path));
    EXPECT_EQ(g.text(kNodesSheet, gColNodeCoverLevel, 2), "");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeCoverLevel, 3), "");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeInvertLevel, 3), "");
    RecalcAllSheets(g);
    const Snapshot after = Snapshot::Take(g);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
    EXPECT_TRUE(ui.boxes().empty());
    ResetDefinitionCollections();
}

// A depth the designer typed for a node that names no cover or slab is the
// network's own: it comes back with the file and through the recalculation
// on open; a named cover's depth comes from the library again.
TEST_F(RoundTrip, ATypedSlabDepthComesBackThroughReopenAndRecalculation) {
    CoverDetails cover;
    cover.ID = "C250";
    cover.cvDepth = 0.1;
    ReplaceDefinitionCollections({}, {}, {cover}, {});
    Grid& g = grid();
    const struct {
        const char *id, *e, *n, *coverLevel, *invert, *coverType;
    } nodes[] = {{"MH1", "412350.000", "286420.000", "52.400", "50.900", ""},
                 {"MH2", "412380.000", "286420.000", "52.100", "50.600", "C250"}};
    for (std::int32_t r = 1; r <= 2; ++r) {
        const auto& v = nodes[r - 1];
        g.setText(kNodesSheet, gColNodeId, r, v.id);
        g.setText(kNodesSheet, gColNodeEasting, r, v.e);
        g.setText(kNodesSheet, gColNodeNorthing, r, v.n);
        g.setText(kNodesSheet, gColNodeCoverLevel, r, v.coverLevel);
        g.setText(kNodesSheet, gColNodeInvertLevel, r, v.invert);
        g.setText(kNodesSheet, gColNodeCoverType, r, v.coverType);
    }
    RecalcAllSheets(g);
    const std::int32_t mh1 = FindNodeCompRow(g, "MH1"), mh2 = FindNodeCompRow(g, "MH2");
    ASSERT_GE(mh1, 1);
    ASSERT_GE(mh2, 1);
    g.setText(kNodeCompSheet, gColNodeCompSlabDepth, mh1, "0.150");
    RecalcRow(g, kNodeCompSheet, mh1);
    // Depth 1.500 less the typed slab; MH2's 1.500 less its cover's 0.100.
    ASSERT_EQ(g.text(kNodeCompSheet, gColNodeCompMakeUp, mh1), "1.350");
    ASSERT_EQ(g.text(kNodeCompSheet, gColNodeCompMakeUp, mh2), "1.400");

    const std::string path = file("typed depth.pvx");
    SaveNetworkFile(g, path);
    Setup();
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(g, path));
    RecalcAllSheets(g);
    const std::int32_t again1 = FindNodeCompRow(g, "MH1"), again2 = FindNodeCompRow(g, "MH2");
    EXPECT_EQ(g.text(kNodeCompSheet, gColNodeCompSlabDepth, again1), "0.150");
    EXPECT_EQ(g.text(kNodeCompSheet, gColNodeCompMakeUp, again1), "1.350");
    EXPECT_EQ(g.text(kNodeCompSheet, gColNodeCompCoverDepth, again2), "0.100");
    EXPECT_EQ(g.text(kNodeCompSheet, gColNodeCompMakeUp, again2), "1.400");
    EXPECT_TRUE(ui.boxes().empty());
    ResetDefinitionCollections();
}

// Every reader keeps an empty level empty, whatever the version of the file.
TEST_F(RoundTrip, EveryReaderKeepsAnEmptyLevelEmpty) {
    for (const char* version : {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.55", "1.6", "1.65", "1.7", "1.8", "1.85"}) {
        SCOPED_TRACE(version);
        Setup();
        const std::string path = file("v.pvx");
        writeFileBytes(path, CompletedFile(std::string("Pvx file version ") + version +
                                           "\r\n[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,"
                                           "Type,\r\n"
                                           "[nodes]\r\n"
                                           "\"MH1\",\"412350\",\"286420\",\"52.4\",\"50.9\",\"1.5\",\"\",\r\n"
                                           "\"MH2\",\"412380\",\"286420\",\"\",\"50.6\",\"\",\"\",\r\n"
                                           "\"MH3\",\"412410\",\"286440\",\"\",\"\",\"1.65\",\"\",\r\n"
                                           "\"MH4\",\"412440\",\"286440\",\"0\",\"\",\"\",\"\",\r\n"));
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        const std::vector<std::vector<std::string>> expected = {
            {"52.400", "50.900", "1.500"}, {"", "50.600", ""}, {"", "", "1.650"}, {"0.000", "", ""}};
        for (std::int32_t r = 1; r <= 4; ++r) {
            const std::vector<std::string> levels = {grid().text(kNodesSheet, gColNodeCoverLevel, r),
                                                     grid().text(kNodesSheet, gColNodeInvertLevel, r),
                                                     grid().text(kNodesSheet, gColNodeDepth, r)};
            EXPECT_EQ(levels, expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
        }
    }
}

// Node IDs come back from a saved file exactly as typed, whatever they hold:
// on the Nodes sheet, at both ends of a pipe, on the Node Components sheet
// and in a pipe's Down~Up name.
TEST_F(RoundTrip, EveryNodeIdReadsBackAsTyped) {
    struct Case {
        const char* name;
        std::string id;
    };
    const std::vector<Case> cases = {
        {"plain", "MH7"},
        {"with a comma", "MH7,A"},
        {"with a quote", "MH\"7"},
        {"with a quote and a comma", "MH\"7,A"},
        {"a quote before the comma, closing the cell", "MH7\",A"},
        {"with a semicolon", "MH7;A"},
        {"leading and trailing blanks", " MH7 "},
        {"a quote first", "\"MH7"},
        {"a quote last", "MH7\""},
        {"only quotes and a comma", "\",\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup();
        Grid& g = grid();
        g.setText(kNodesSheet, gColNodeId, 1, c.id);
        g.setText(kNodesSheet, gColNodeEasting, 1, "412350.000");
        g.setText(kNodesSheet, gColNodeNorthing, 1, "286420.000");
        g.setText(kNodesSheet, gColNodeCoverLevel, 1, "52.400");
        g.setText(kNodesSheet, gColNodeInvertLevel, 1, "50.900");
        g.setText(kNodesSheet, gColNodeId, 2, "MH8");
        g.setText(kNodesSheet, gColNodeEasting, 2, "412380.000");
        g.setText(kNodesSheet, gColNodeNorthing, 2, "286420.000");
        g.setText(kNodesSheet, gColNodeCoverLevel, 2, "52.600");
        g.setText(kNodesSheet, gColNodeInvertLevel, 2, "51.200");
        g.setText(kPipesSheet, gColPipeDownId, 1, c.id);
        g.setText(kPipesSheet, gColPipeDownOutlet, 1, "50.900");
        g.setText(kPipesSheet, gColPipeUpId, 1, "MH8");
        g.setText(kPipesSheet, gColPipeUpOutlet, 1, "51.200");
        g.setText(kPipesSheet, gColPipeGuid, 1, "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
        g.setText(kPipesSheet, gColPipeDownId, 2, "MH8");
        g.setText(kPipesSheet, gColPipeUpId, 2, c.id);
        g.setText(kPipesSheet, gColPipeGuid, 2, "{3F2504E0-4F89-41D3-9A0C-0305E82C3302}");
        g.setText(kNodeCompSheet, gColNodeCompId, 1, c.id);
        g.setText(kNodeCompSheet, gColNodeCompType, 1, "MH1200");
        g.setText(kPipeCompSheet, gColPipeCompDownUp, 1, c.id + "~MH8");
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, 1, "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
        const Snapshot before = Snapshot::Take(g);
        const std::string path = file("ids.pvx");
        SaveNetworkFile(g, path);

        Setup(3);
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), c.id);
        EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, 1), c.id);
        EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpId, 2), c.id);
        EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompId, 1), c.id);
        EXPECT_EQ(grid().text(kPipeCompSheet, gColPipeCompDownUp, 1), c.id + "~MH8");
        const Snapshot after = Snapshot::Take(grid());
        for (int s = 0; s < 4; ++s) EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
        EXPECT_TRUE(ui.boxes().empty());
    }
}

// A network of ordinary IDs is written byte for byte as it always was: every
// cell in quotes, nothing doubled.
TEST_F(RoundTrip, OrdinaryIdsAreWrittenAsTheyAlwaysWere) {
    grid().setText(kNodesSheet, gColNodeId, 1, "MH7");
    grid().setText(kPipesSheet, gColPipeDownId, 1, "MH7");
    grid().setText(kPipesSheet, gColPipeUpId, 1, "MH8");
    const std::string text = BuildNetworkFileText(grid());
    EXPECT_NE(text.find("\r\n\"MH7\",\"\","), std::string::npos);
    EXPECT_NE(text.find("\r\n\"MH7\",\"\",\"\",\"\",\"MH8\","), std::string::npos);
}

}  // namespace
}  // namespace fluvanta::test
