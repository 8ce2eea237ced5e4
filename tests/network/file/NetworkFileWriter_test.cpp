// The file a save writes for a small network, worked out by hand line by
// line: a straight pipe, a curved pipe and a junction pipe between four
// manholes, component rows with their groups, column widths of every sheet
// and the document's settings. The writer's text, the file the writer
// leaves and the file of a whole save are each compared with it byte for
// byte, and a save over the saved file gives the same bytes again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "NetworkFileTestSupport.h"
#include "common/document/DocumentFile.h"
#include "common/printing/PrintingState.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileScan.h"
#include "network/file/NetworkFileWriter.h"
#include "network/file/SaveNetwork.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

const std::string kDegNetworkFileWriter = "\xB0";
const std::string kGuidMain = "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}";
const std::string kGuidCurve = "{7C9E6679-7425-40DE-944B-E07FC1F90AE7}";
const std::string kGuidBranch = "{1B4E28BA-2FA1-41D2-883F-0016D3CCA427}";

void Put(Grid& g, int sheet, std::int32_t row, const std::vector<std::pair<std::int32_t, std::string>>& cells) {
    for (const auto& [col, text] : cells) g.setText(sheet, col, row, text);
}

// MH1 -> MH2 straight (40 m at 1:100), MH3 -> MH2 curved (radius 30 m on a
// chord of 40 m: an arc of 2 * 30 * asin(2/3) = 43.784 m falling 0.300 m),
// and MH4 joining the first pipe 20 m below MH1 (levels there 8.800).
void BuildSmallNetwork(Grid& g) {
    const int n = kNodesSheet;
    auto node = [&](std::int32_t r, const char* id, const char* e, const char* no, const char* cover,
                    const char* invert, const char* depth, const char* type, const char* coverType) {
        Put(g, n, r,
            {{gColNodeId, id}, {gColNodeEasting, e}, {gColNodeNorthing, no}, {gColNodeCoverLevel, cover},
             {gColNodeInvertLevel, invert}, {gColNodeDepth, depth}, {gColNodeType, type},
             {gColNodeCoverType, coverType}});
    };
    node(1, "MH1", "400100.000", "200050.000", "10.500", "9.000", "1.500", "MH1200", "D400");
    node(2, "MH2", "400140.000", "200050.000", "10.300", "8.600", "1.700", "MH1200", "D400");
    node(3, "MH3", "400140.000", "200090.000", "10.600", "8.950", "1.650", "MH1050", "D400");
    node(4, "MH4", "400120.000", "200020.000", "10.600", "9.100", "1.500", "MH1050", "B125");
    // A rotation of no turn is written empty, a cover turned a quarter as it stands.
    g.setText(n, gColNodeRotation, 2, "000" + kDegNetworkFileWriter + "00'00.000");
    g.setText(n, gColNodeCoverAngle, 2, "090" + kDegNetworkFileWriter + "00'00.000");

    const int p = kPipesSheet;
    Put(g, p, 1,
        {{gColPipeDownId, "MH2"}, {gColPipeDownOutlet, "8.600"}, {gColPipeUpId, "MH1"}, {gColPipeUpOutlet, "9.000"},
         {gColPipeType, "PVC150"}, {gColPipeGradient, "1:100"}, {gColPipeLength, "40.000"}, {gColPipeGuid, kGuidMain}});
    Put(g, p, 2,
        {{gColPipeDownId, "MH2"}, {gColPipeDownOutlet, "8.650"}, {gColPipeUpId, "MH3"}, {gColPipeUpOutlet, "8.950"},
         {gColPipeType, "PVC150"}, {gColPipeRadius, "30.000"}, {gColPipeGradient, "1:146"},
         {gColPipeLength, "43.784"}, {gColPipeGuid, kGuidCurve}});
    Put(g, p, 3,
        {{gColPipeDownId, "J(MH1,20.000,MH2)"}, {gColPipeDownOutlet, "8.800"}, {gColPipeUpId, "MH4"},
         {gColPipeUpOutlet, "9.100"}, {gColPipeType, "PVC100"}, {gColPipeGradient, "1:100"},
         {gColPipeLength, "30.000"}, {gColPipeGuid, kGuidBranch}, {gColPipeConnectsTo, kGuidMain}});

    const int nc = kNodeCompSheet;
    Put(g, nc, 1,
        {{gColNodeCompId, "MH1"}, {gColNodeCompType, "MH1200"}, {gColNodeCompOutletDia, "0.150"},
         {gColNodeCompBaseDepth, "0.200"}, {gColNodeCompCover, "0.100"}, {gColNodeCompExcavation, "1.800"},
         {gColNodeCompFirstRing, "0.500"}, {gColNodeCompBaseToFirstRing, "0.300"},
         {gColNodeCompFirstRingAdjust, "0.000"}, {gColsNodeCompChamberRings[1], "1"},
         {gColsNodeCompChamberRings[2], "1"}, {gColNodeCompSlabDepth, "0.150"}, {gColsNodeCompOthers[0], "3"},
         {gColsNodeCompOthers[1], "0.100"}, {gColNodeCompMakeUp, "0.050"}, {gColNodeCompCoverDepth, "0.100"},
         {gColNodeCompRingLayout, "0.500+0.250"}});
    Put(g, nc, 2, {{gColNodeCompId, "MH2"}, {gColNodeCompType, "MH1200"}});

    // The make-up items as the sheet shows them: stubs and rockers to three
    // decimals, the 2.5 m lengths as whole numbers.
    const int pc = kPipeCompSheet;
    Put(g, pc, 1,
        {{gColPipeCompDownUp, "MH2~MH1"}, {gColPipeCompGuidRef, kGuidMain}, {gColPipeCompType, "PVC150"},
         {gColsPipeCompItems[0], "1.000"}, {gColsPipeCompItems[1], "1.000"}, {gColsPipeCompItems[2], "15"},
         {gColsPipeCompItems[3], "1.000"}, {gColsPipeCompItems[4], "1.000"}, {gColPipeCompMakeUp, "0.000"}});

    // Widths: every column given its own, so that every figure below is this test's.
    for (std::int32_t c = 1; c <= g.maxCols(kNodesSheet); ++c) g.setColWidth(kNodesSheet, c, 1000);
    g.setColWidth(kNodesSheet, gColNodeId, 1500);
    g.setColWidth(kNodesSheet, gColNodeEasting, 1050.5);
    for (std::int32_t c = 1; c <= g.maxCols(p); ++c) g.setColWidth(p, c, 1000);
    g.setColWidth(p, gColPipeJNode, 0);
    g.setColWidth(p, gColPipeGuid, 0);
    g.setColWidth(p, gColPipeConnectsTo, 0);
    for (std::int32_t c = 1; c <= g.maxCols(nc); ++c) g.setColWidth(nc, c, 600);
    g.setColWidth(nc, gColNodeCompId, 1000);
    g.setColWidth(nc, gColNodeCompType, 1200);
    for (std::int32_t c = 1; c <= g.maxCols(pc); ++c) g.setColWidth(pc, c, 700);
    g.setColWidth(pc, gColPipeCompDownUp, 1500);
    gTrenchColour = 0x0080FF;  // 128 * 256 + 255
}

// The body and the writer's own settings sections.
std::string ExpectedBody() {
    const std::string d = kDegNetworkFileWriter;
    return "Pvx file version 1.85\r\n"
           "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,Cover Type,"
           "CoverSlab,ReduceSlab,\r\n"
           "[nodes]\r\n"
           "\"MH1\",\"400100.000\",\"200050.000\",\"10.500\",\"9.000\",\"1.500\",\"MH1200\",\"\",\"\",\"D400\",\"\",\"\",\r\n"
           "\"MH2\",\"400140.000\",\"200050.000\",\"10.300\",\"8.600\",\"1.700\",\"MH1200\",\"\",\"090" + d +
           "00'00.000\",\"D400\",\"\",\"\",\r\n"
           "\"MH3\",\"400140.000\",\"200090.000\",\"10.600\",\"8.950\",\"1.650\",\"MH1050\",\"\",\"\",\"D400\",\"\",\"\",\r\n"
           "\"MH4\",\"400120.000\",\"200020.000\",\"10.600\",\"9.100\",\"1.500\",\"MH1050\",\"\",\"\",\"B125\",\"\",\"\",\r\n"
           "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
           "Length,J Node,Junction SIO,GUID,Connects To,\r\n"
           "[pipes]\r\n"
           "\"MH2\",\"8.600\",\"\",\"\",\"MH1\",\"9.000\",\"\",\"PVC150\",\"\",\"1:100\",\"40.000\",\"\",\"\","
           "\"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}\",\"\",\r\n"
           "\"MH2\",\"8.650\",\"\",\"\",\"MH3\",\"8.950\",\"\",\"PVC150\",\"30.000\",\"1:146\",\"43.784\",\"\",\"\","
           "\"{7C9E6679-7425-40DE-944B-E07FC1F90AE7}\",\"\",\r\n"
           "\"J(MH1,20.000,MH2)\",\"8.800\",\"\",\"\",\"MH4\",\"9.100\",\"\",\"PVC100\",\"\",\"1:100\",\"30.000\",\"\",\"\","
           "\"{1B4E28BA-2FA1-41D2-883F-0016D3CCA427}\",\"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}\",\r\n"
           "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First Ring,"
           "First Ring Adjust,0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.250;0.500;0.750;1.000,"
           "Slab Depth,Joints;Brick Depth,Make Up,Cover Depth,Ring Layout,...,\r\n"
           "[builder_types]=\r\n"
           "[builder]\r\n"
           "\"MH1\",\"MH1200\",\"0.150\",\"0.200\",\"0.100\",\"1.800\",\"0.500\",\"0.300\",\"0.000\","
           "\"\";\"1\";\"1\";\"\";\"\",\"\";\"\",\"\",\"\";\"\";\"\";\"\";\"\",\"0.150\",\"3\";\"0.100\",\"0.050\","
           "\"0.100\",\"0.500+0.250\",\"\",\r\n"
           "\"MH2\",\"MH1200\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
           "\"\";\"\";\"\";\"\";\"\",\"\";\"\",\"\",\"\";\"\";\"\";\"\";\"\",\"\",\"\";\"\",\"\",\"\",\"\",\"\",\r\n"
           "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,Make Up;-1,"
           "...;-1,\r\n"
           "[buildpipe]\r\n"
           "\"MH2~MH1\",\"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}\",\"PVC150\",\"1.000\",\"1.000\",\"15\","
           "\"1.000\",\"1.000\",\"0.000\",\"\",\r\n";
}

std::string ExpectedWidths() {
    return "[ColWidths]\r\n"
           "sheetNode=1500,1050.5,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000\r\n"
           "sheetPipe=1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,0,1000,0,0\r\n"
           "sheetBuilder=1000,1200,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,600,"
           "600,600,600,600,600,600,600\r\n"
           "sheetBuildPipe=1500,700,700,700,700,700,700,700,700,700\r\n";
}

class NetworkFileWriter : public NetworkFileTest {};

TEST_F(NetworkFileWriter, ASmallNetworkIsWrittenLineByLineAsWorkedOut) {
    BuildSmallNetwork(grid());
    const std::string expected = ExpectedBody() + "[Library]\r\ndata file=\r\nwide trench=\r\n" + ExpectedWidths() +
                                 "[Manhole_sizes]\r\ncoverWidth=\r\ncoverLength=\r\ncoverDiameter=\r\n"
                                 "shaftDiameter=\r\n[Trenches]\r\ncolor=33023\r\n";
    EXPECT_EQ(BuildNetworkFileText(grid()), expected);
    const std::string path = file("small.pvx");
    SaveNetworkFile(grid(), path);
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST_F(NetworkFileWriter, ASaveWritesTheDocumentsSettingsAfterTheBodyAndASecondSaveTheSameBytes) {
    BuildSmallNetwork(grid());
    gLibraryFile = "/jobs/A1/pipes.ndf";
    gWideTrenchDepth = 1.2;
    gLocalPelf = 0.5;
    gReportFontNames = {"Arial", "Arial", "Times New Roman", "Arial", "Arial"};
    gReportFontSizes = {14.0f, 12.0f, 10.0f, 8.5f, 8.0f};
    gReportFontBold = {true, true, false, false, false};
    gReportFontItalic = {false, false, false, true, true};
    const std::string expected = ExpectedBody() + "[Library]\r\ndata file=/jobs/A1/pipes.ndf\r\nwide trench=1.2\r\n" +
                                 ExpectedWidths() +
                                 "[Manhole_sizes]\r\ncoverWidth=0.65\r\ncoverLength=0.65\r\ncoverDiameter=0.6\r\n"
                                 "shaftDiameter=0.9\r\n[Trenches]\r\ncolor=33023\r\n"
                                 "[STYLES]\r\nTitle=Arial,14,-1,0\r\nHeading=Arial,12,-1,0\r\n"
                                 "Report=Times New Roman,10,0,0\r\nCaption=Arial,8.5,0,-1\r\n"
                                 "[Pipe_lengths]\r\ndefault pelf=0\r\nlocal pelf=0.5\r\nusersLengthChoice=2\r\n";
    const std::string path = file("small.pvx");
    ASSERT_TRUE(Savefile(grid(), path));
    EXPECT_EQ(readFileBytes(path), expected);
    ASSERT_TRUE(Savefile(grid(), path));
    EXPECT_EQ(readFileBytes(path), expected);

    // The file opens as the network that was saved (the rotation of no turn
    // empty), and saves as the same bytes once more.
    grid().setText(kNodesSheet, gColNodeRotation, 2, "");
    const Snapshot before = Snapshot::Take(grid());
    Setup(3);
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    const Snapshot after = Snapshot::Take(grid());
    for (int s = 0; s < 4; ++s) EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
    ASSERT_TRUE(Savefile(grid(), path));
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_TRUE(ui.boxes().empty());
}

// Saves that cannot be written: into a folder made read-only, into a folder
// that is not there, over a read-only file, and to a path that names a
// folder. Each fails with its file error, the file that was there keeps its
// bytes, no file is made where there was none, and no temporary file is left.
TEST_F(NetworkFileWriter, ASaveThatCannotBeWrittenFailsAndLeavesWhatWasThere) {
    BuildSmallNetwork(grid());
    const std::string good = "Pvx file version 1.85\r\n[node_titles]=ID,\r\n[nodes]\r\n\"OLD1\",\r\n";
    namespace fs = std::filesystem;
    fs::create_directory(file("ro"));
    writeFileBytes(file("ro/net.pvx"), good);
    writeFileBytes(file("readonly.pvx"), good);
    ASSERT_EQ(::chmod(file("readonly.pvx").c_str(), 0444), 0);
    fs::create_directory(file("folder.pvx"));
    struct Case {
        std::string path;
        bool before;  // a file stood there
        int error;
        const char* says;
    } const cases[] = {
        {file("ro/net.pvx"), true, err::PermissionDenied, "net.pvx still holds what was last saved in it."},
        {file("missing/net.pvx"), false, err::PathNotFound, "no file net.pvx was made."},
        {file("readonly.pvx"), true, err::PermissionDenied, "readonly.pvx still holds what was last saved in it."},
        {file("folder.pvx"), false, err::PathFileAccess, "The network was not saved"},
    };
    ASSERT_EQ(::chmod(file("ro").c_str(), 0555), 0);
    {
        FilePermissionsHold hold;
        ASSERT_TRUE(hold.active() || ::geteuid() != 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            int error = 0;
            try {
                SaveNetworkFile(grid(), c.path);
            } catch (const RuntimeError& e) {
                error = e.number();
            }
            EXPECT_EQ(error, c.error);
            ScriptedUi ui;
            UiOverride over(ui);
            ui.pushAnswer(vbCancel);
            EXPECT_FALSE(Savefile(grid(), c.path));
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].title, "Error in Savefile");
            EXPECT_NE(ui.boxes()[0].text.find(c.says), std::string::npos) << ui.boxes()[0].text;
            if (c.before) EXPECT_EQ(readFileBytes(c.path), good);
            else EXPECT_FALSE(fs::is_regular_file(c.path));
        }
    }
    ASSERT_EQ(::chmod(file("ro").c_str(), 0755), 0);
    for (const char* folder : {"", "ro"})
        for (const auto& e : fs::directory_iterator(file(folder)))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // Writable again, the folder takes the save.
    ASSERT_TRUE(Savefile(grid(), file("ro/net.pvx")));
    EXPECT_EQ(readFileBytes(file("ro/net.pvx")).substr(0, ExpectedBody().size()), ExpectedBody());
}

// The small network's file cut short after every one of its bytes: a cut
// inside a line is never taken for a whole file, and neither is a cut at a
// line end before its last line's: every key of the settings its writer
// writes after the worksheets is in every current file, so that a cut among
// them leaves one out. Only the file's own end (after its last CR, or after
// its LF) is whole.
TEST_F(NetworkFileWriter, EveryCutOfTheFileIsToldFromAWholeFile) {
    BuildSmallNetwork(grid());
    const std::string text = BuildNetworkFileText(grid());
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t wholeCuts = 0;
    for (std::size_t k = 1; k <= text.size(); ++k) {
        const bool whole = ScanNetworkText(std::string_view(text).substr(0, k), NetworkFileVersion::V1_85).whole();
        EXPECT_EQ(whole, k >= text.size() - 1) << "cut after " << k << " of " << text.size() << " bytes";
        wholeCuts += whole;
    }
    EXPECT_EQ(wholeCuts, 2u);
}

// The file a save writes, cut short after every one of its bytes: the keys
// the save adds in sections of their own ("STYLES", "Pipe_lengths") are each
// whole where their section is there, and "STYLES" never stands without
// "Pipe_lengths", so that a cut is told everywhere but where "STYLES" or
// "GEOTAG LIB" would begin, or where its "lib" would: there nothing left
// tells it from a file saved without them (a network without pins has a
// "GEOTAG LIB" without its "lib").
TEST_F(NetworkFileWriter, EveryCutOfASavedFileIsToldButBeforeASectionTheSaveAdds) {
    BuildSmallNetwork(grid());
    const std::string text = BuildSavedNetworkText(grid(), "", std::string("Brook Lane Photos.JQV"));
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    // Whether one of those sections begins at a byte of the file.
    const auto sectionBeginsAt = [&](std::size_t at) {
        for (const char* section : {"[STYLES]\r\n", "[GEOTAG LIB]\r\n", "lib=Brook Lane Photos.JQV\r\n"})
            if (text.compare(at, std::string_view(section).size(), section) == 0) return true;
        return false;
    };
    std::size_t wholeCuts = 0;
    for (std::size_t k = 1; k <= text.size(); ++k) {
        const char last = text[k - 1];
        const std::size_t next = last == '\r' ? k + 1 : k;  // where the next line begins
        const bool expected = (last == '\r' || last == '\n') && (next >= text.size() || sectionBeginsAt(next));
        const bool whole = ScanNetworkText(std::string_view(text).substr(0, k), NetworkFileVersion::V1_85).whole();
        EXPECT_EQ(whole, expected) << "cut after " << k << " of " << text.size() << " bytes";
        wholeCuts += whole;
    }
    // Before each of the two sections, before the "lib" line, and at the
    // file's end: two places each, after a line's CR and after its LF.
    EXPECT_EQ(wholeCuts, 2u * 4u);
}

// The settings an earlier copy of the file holds are carried over whole
// lines at a time: a copy cut short (opened, and saved over, on the user's
// word) ends inside its last line, which would read as another value (a
// pipe type of FD_01 for FD_0150G, a gap of 0.0 for 0.05) and is left
// behind; a copy cut between the CR and the LF of its last line still holds
// that line whole.
TEST_F(NetworkFileWriter, TheLineAnEarlierCopyWasCutInIsNotCarriedOver) {
    BuildSmallNetwork(grid());
    const std::string fresh = BuildNetworkFileText(grid());
    const std::string before = fresh + "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Details Report]\r\nscale=250\r\n";
    struct Case {
        const char* what;
        std::string previous;  // the copy on the disc
        std::string carried;   // what the save writes after its own settings
    } const cases[] = {
        {"whole", before + "exclude pipe types=FD_0150G\r\n",
         "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Details Report]\r\nscale=250\r\nexclude pipe types=FD_0150G\r\n"},
        {"cut between CR and LF", before + "exclude pipe types=FD_0150G\r",
         "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Details Report]\r\nscale=250\r\nexclude pipe types=FD_0150G\r\n"},
        {"cut inside the value", before + "exclude pipe types=FD_01",
         "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Details Report]\r\nscale=250\r\n"},
        {"cut inside a number", fresh + "[Clash Report]\r\nmin gap=0.0",  "[Clash Report]\r\n"},
        // Settings edited where lines end with LF alone: the last whole line
        // keeps its last character.
        {"lines ended by LF alone, cut inside the value",
         fresh + "[Clash Report]\nmin gap=0.05\n[Pipe Details Report]\nscale=250\nexclude pipe types=FD_01",
         "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Details Report]\r\nscale=250\r\n"},
        {"cut inside a section's name", fresh + "[Clash Report]\r\nmin gap=0.05\r\n[Pipe Deta",
         "[Clash Report]\r\nmin gap=0.05\r\n"},
    };
    const std::string path = file("cut.pvx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildNetworkFileText(grid(), c.previous), fresh + c.carried);
        // The save that streams the file reads the copy it replaces a piece at a time.
        writeFileBytes(path, c.previous);
        SaveNetworkFile(grid(), path);
        EXPECT_EQ(readFileBytes(path), fresh + c.carried);
        // Saved anyway over the copy the network was opened from, not read whole.
        writeFileBytes(path, c.previous);
        RecordDocumentFile(path, c.previous, false);
        ASSERT_EQ(SaveNetworkDocument(grid(), path, std::nullopt, true), SaveResult::Saved);
        const std::string saved = readFileBytes(path);
        EXPECT_EQ(ProfileString(path, "Clash Report", "min gap", "<none>"),
                  c.carried.find("min gap=0.05") != std::string::npos ? "0.05" : "<none>");
        EXPECT_EQ(ProfileString(path, "Pipe Details Report", "exclude pipe types", "<none>"),
                  c.carried.find("FD_0150G") != std::string::npos ? "FD_0150G" : "<none>");
        EXPECT_EQ(saved.find("FD_01\r"), std::string::npos);
        EXPECT_EQ(saved.find("=0.0\r"), std::string::npos);
        EXPECT_EQ(saved.find("[Pipe Deta\r"), std::string::npos);
        ForgetDocumentFile();
    }
}

}  // namespace
}  // namespace fluvanta::test
