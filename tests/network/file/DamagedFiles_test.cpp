// A network file that is not whole (cut short), whose body is not a network
// file's, or that holds more than a network can: never opened as if it were
// whole. The user is told, and may open what could be read.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "NetworkFileTestSupport.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileScan.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

std::string NodeName(int i) {
    std::string digits = std::to_string(i);
    return "N" + std::string(5 - digits.size(), '0') + digits;
}

// A GUID as the program makes them: random hex, version 4.
std::string MakeGuid(std::mt19937_64& random) {
    const char* hex = "0123456789ABCDEF";
    std::string g = "{";
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) g += '-';
        char c = hex[random() % 16];
        if (i == 12) c = '4';
        if (i == 16) c = hex[8 + random() % 4];
        g += c;
    }
    return g + "}";
}

std::string Level(int thousandths) {
    std::string t = std::to_string(thousandths);
    return t.substr(0, t.size() - 3) + "." + t.substr(t.size() - 3);
}

// A network of n manholes N00001 ... N<n> in a chain that falls to the
// outfall N00001: covers 50.001 m and 1 mm higher at each node up the
// chain (N01189 at 51.189), inverts 1.5 m below them, nodes 20 m apart on a
// grid of 50 columns; a pipe from each node down to the one before, with
// its GUID; a component row for every node and every pipe.
void BuildChainNetwork(Grid& g, int n) {
    std::mt19937_64 random(20240611);
    g.setMaxRows(kNodesSheet, n);
    g.setMaxRows(kNodeCompSheet, n);
    for (int i = 1; i <= n; ++i) {
        g.setText(kNodesSheet, gColNodeId, i, NodeName(i));
        g.setText(kNodesSheet, gColNodeEasting, i, std::to_string(412000 + 20 * ((i - 1) % 50)) + ".000");
        g.setText(kNodesSheet, gColNodeNorthing, i, std::to_string(286000 + 20 * ((i - 1) / 50)) + ".000");
        g.setText(kNodesSheet, gColNodeCoverLevel, i, Level(50000 + i));
        g.setText(kNodesSheet, gColNodeInvertLevel, i, Level(48500 + i));
        g.setText(kNodesSheet, gColNodeDepth, i, "1.500");
        g.setText(kNodesSheet, gColNodeType, i, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompId, i, NodeName(i));
        g.setText(kNodeCompSheet, gColNodeCompType, i, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, i, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], i, "2");
    }
    g.setMaxRows(kPipesSheet, n - 1);
    g.setMaxRows(kPipeCompSheet, n - 1);
    for (int i = 1; i < n; ++i) {
        const std::string guid = MakeGuid(random);
        g.setText(kPipesSheet, gColPipeDownId, i, NodeName(i));
        g.setText(kPipesSheet, gColPipeDownOutlet, i, Level(48500 + i));
        g.setText(kPipesSheet, gColPipeUpId, i, NodeName(i + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, i, Level(48500 + i + 1));
        g.setText(kPipesSheet, gColPipeType, i, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, i, "1:20");
        g.setText(kPipesSheet, gColPipeLength, i, "20.000");
        g.setText(kPipesSheet, gColPipeGuid, i, guid);
        g.setText(kPipeCompSheet, gColPipeCompDownUp, i, NodeName(i) + "~" + NodeName(i + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, i, guid);
        g.setText(kPipeCompSheet, gColPipeCompType, i, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], i, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, i, "1.200");
    }
}

// 1,234,567 written with thousands separators, worked digit by digit.
std::string Thousands(long long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The rows a text holds whole, sheet by sheet: the lines ended by CR LF
// that begin with a quote, below the last section line of their sheet.
struct Counted {
    long long rows[4] = {};
    long long lines = 0;  // lines ended by CR LF
};
Counted CountWholeRows(const std::string& text) {
    Counted c;
    int sheet = 0;
    const auto count = [&](const std::string& line) {
        ++c.lines;
        if (line == "[nodes]") sheet = 1, c.rows[0] = 0;
        else if (line == "[pipes]") sheet = 2, c.rows[1] = 0;
        else if (line == "[builder]") sheet = 3, c.rows[2] = 0;
        else if (line == "[buildpipe]") sheet = 4, c.rows[3] = 0;
        else if (!line.empty() && line[0] == '[') sheet = 0;
        else if (sheet > 0 && !line.empty() && line[0] == '"') ++c.rows[sheet - 1];
    };
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        count(text.substr(at, end - at));
    // Cut between CR and LF: the line had its end.
    if (at < text.size() && text.back() == '\r') count(text.substr(at, text.size() - 1 - at));
    return c;
}

std::string CouldBeRead(const long long rows[4]) {
    const auto of = [](long long n, const char* one, const char* many) {
        return Thousands(n) + " " + (n == 1 ? one : many);
    };
    return "What could be read is " + of(rows[0], "node", "nodes") + ", " + of(rows[1], "pipe", "pipes") + ", " +
           of(rows[2], "node component row", "node component rows") + " and " +
           of(rows[3], "pipe component row", "pipe component rows") + ".";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DamagedFiles : public NetworkFileTest {
protected:
    void SetUp() override {
        NetworkFileTest::SetUp();
        ui_ = std::make_unique<UiOverride>(scripted_);
    }
    // The chain network of n nodes as the program saves it.
    const std::string& chainFile(int n = 10000) {
        if (chain_.empty()) {
            Grid built(4);
            SetupGrids(built, ini_, 10);
            BuildChainNetwork(built, n);
            chain_ = BuildNetworkFileText(built);
        }
        return chain_;
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string p = file(name);
        writeFileBytes(p, bytes);
        return p;
    }
    // Fresh sheets holding a network of their own, which a refused file leaves.
    // Empty sheets, as the program lays them out for a file it opens.
    void freshSheets() {
        for (int sheet = 1; sheet <= 4; ++sheet) grid().setMaxRows(sheet, 0);
        Setup();
    }
    void sheetsWithAnOpenNetwork() {
        freshSheets();
        grid().setText(kNodesSheet, gColNodeId, 1, "OPEN1");
        grid().setText(kPipesSheet, gColPipeDownId, 1, "OPEN1");
        open_ = Snapshot::Take(grid());
    }
    void expectTheOpenNetworkStays() {
        const Snapshot now = Snapshot::Take(grid());
        for (int sheet = 0; sheet < 4; ++sheet) {
            EXPECT_EQ(now.rows[sheet], open_.rows[sheet]) << "sheet " << sheet + 1;
            EXPECT_EQ(now.headers[sheet], open_.headers[sheet]) << "sheet " << sheet + 1;
        }
    }
    // The rows of a sheet that hold an ID (the down node's on Pipes, the
    // Down~Up key on Pipe Components).
    long long idRows(int sheet) {
        const std::int32_t col[] = {gColNodeId, gColPipeDownId, gColNodeCompId, gColPipeCompDownUp};
        long long n = 0;
        for (std::int32_t r = 1; r <= grid().maxRows(sheet); ++r) n += !grid().text(sheet, col[sheet - 1], r).empty();
        return n;
    }
    // The one box the last load showed.
    UiEvent onlyBox() const {
        const auto boxes = scripted_.boxes();
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? UiEvent{} : boxes.back();
    }
    ScriptedUi scripted_;
    std::unique_ptr<UiOverride> ui_;
    std::string chain_;
    Snapshot open_;
};

TEST_F(DamagedFiles, AWholeFileOpensWithoutAWord) {
    const std::string path = write("net.pvx", chainFile());
    ASSERT_TRUE(LoadNetworkFile(grid(), path));  // the scripted user has no answer: no box may come
    EXPECT_EQ(grid().dataRowCnt(kNodesSheet), 10000);
    EXPECT_EQ(grid().dataRowCnt(kPipesSheet), 9999);
    EXPECT_EQ(grid().dataRowCnt(kNodeCompSheet), 10000);
    EXPECT_EQ(grid().dataRowCnt(kPipeCompSheet), 9999);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 1189), "51.189");
    EXPECT_TRUE(scripted_.boxes().empty());
}

// Cut at every twentieth of its length, the file is refused with a message
// that says so; the user may open the rows it holds whole, and only those.
TEST_F(DamagedFiles, CutShortAnywhereItIsRefusedUnlessTheUserOpensWhatCouldBeRead) {
    const std::string& whole = chainFile();
    for (int k = 1; k <= 19; ++k) {
        const std::string cut = whole.substr(0, whole.size() * static_cast<std::size_t>(k) / 20);
        SCOPED_TRACE(std::to_string(5 * k) + "% of the file");
        const Counted expected = CountWholeRows(cut);
        const std::string path = write("cut.pvx", cut);

        sheetsWithAnOpenNetwork();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbNo);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        const UiEvent box = onlyBox();
        EXPECT_EQ(box.title, "Incomplete File");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.defaultButton, 2);  // No
        EXPECT_TRUE(Contains(box.text, "The network file cut.pvx is not whole: ")) << box.text;
        EXPECT_FALSE(Contains(box.text, "is neither")) << box.text;  // no line out of the format
        EXPECT_TRUE(Contains(box.text, CouldBeRead(expected.rows))) << box.text;
        // The file ends inside a line, or between two: then a section is missing.
        if (cut.back() != '\n' && cut.back() != '\r') {
            EXPECT_TRUE(Contains(box.text, "it ends in the middle of line " + Thousands(expected.lines + 1)))
                << box.text;
        }
        if (!Contains(cut, "[pipes]")) {
            EXPECT_TRUE(Contains(box.text, "it has no Pipes section")) << box.text;
        }
        if (!Contains(cut, "[buildpipe]")) {
            EXPECT_TRUE(Contains(box.text, "it has no Pipe Components section")) << box.text;
        }
        EXPECT_TRUE(Contains(box.text, "it has no \"Library\" settings")) << box.text;
        expectTheOpenNetworkStays();

        freshSheets();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbYes);
        EXPECT_TRUE(LoadNetworkFile(grid(), path));
        for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_EQ(idRows(sheet), expected.rows[sheet - 1]) << sheet;
    }
}

// Cut inside N01189's cover level 51.189: the file ends on line 1,192
// (header, titles, section line, then N00001 on line 4), and the node that
// line holds is not read at all, so its level can never read as 51.100.
TEST_F(DamagedFiles, ACutInsideANumberNeverReadsAsAnotherNumber) {
    const std::string& whole = chainFile();
    const std::size_t at = whole.find("\"N01189\"");
    ASSERT_NE(at, std::string::npos);
    const std::size_t cover = whole.find("\"51.189\"", at);
    const std::string cut = whole.substr(0, cover + 5);  // ... "N01189",...,"51.1
    ASSERT_EQ(cut.substr(cut.size() - 5), "\"51.1");
    const std::string path = write("cut.pvx", cut);
    scripted_.pushAnswer(vbYes);
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    const UiEvent box = onlyBox();
    EXPECT_TRUE(Contains(box.text, "it ends in the middle of line 1,192")) << box.text;
    EXPECT_TRUE(Contains(box.text,
                         "What could be read is 1,188 nodes, 0 pipes, 0 node component rows and 0 pipe component rows."))
        << box.text;
    EXPECT_EQ(idRows(kNodesSheet), 1188);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1188), "N01188");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 1188), "51.188");
    EXPECT_EQ(FindNodeRow(grid(), "N01189"), 0);
    // Every node read holds its own cover level.
    for (int i = 1; i <= 1188; ++i) ASSERT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, i), Level(50000 + i));
    EXPECT_FALSE(Contains(BuildNetworkFileText(grid()), "N01189"));
}

// Bodies that are no network file's. Nothing in them reads as rows: they are
// refused outright. With rows that can be read, the user is asked.
TEST_F(DamagedFiles, ABodyThatIsNotTheFormatIsRefusedWithAMessage) {
    std::mt19937_64 random(7);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    std::string text(1 << 20, '\0');
    for (char& c : text) c = static_cast<char>(' ' + random() % 95);
    for (std::size_t i = 70; i < text.size(); i += 71) text[i] = '\n';
    const std::string header = "Pvx file version 1.85\r\n";
    const std::string& whole = chainFile();
    std::string lostLine = whole;
    const std::size_t row = lostLine.find("\"N00500\"");
    lostLine.replace(row, lostLine.find("\r\n", row) - row, "#### unreadable sector ####");

    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;      // what the message says of the file
        long long rows[4];      // what could be read: none means a refusal with no question
        const char* title;
    } cases[] = {
        {"1 MB of random bytes after the header", header + noise,
         "is not a network file as the program writes one: line ", {0, 0, 0, 0}, "Damaged File"},
        {"1 MB of NULs after the header", header + std::string(1 << 20, '\0'), "line 2 holds a NUL character",
         {0, 0, 0, 0}, "Damaged File"},
        {"1 MB of random text lines after the header", header + text,
         "is not a network file as the program writes one: line ", {0, 0, 0, 0}, "Damaged File"},
        {"1 MB of random bytes after the whole network", whole + noise,
         "is not a network file as the program writes one: line ", {10000, 9999, 10000, 9999}, "Damaged File"},
        {"a node's line lost", lostLine, "line 503 is neither a row, a section nor a setting of a network file",
         {9999, 9999, 10000, 9999}, "Damaged File"},
        // A row among the settings, below every worksheet section, is no row of the network.
        {"a row after the settings", whole + "\"N10001\",\"400000.000\",\"200000.000\",\r\n",
         "is neither a row, a section nor a setting of a network file", {10000, 9999, 10000, 9999}, "Damaged File"},
        {"the header alone", header, "it has no Nodes section", {0, 0, 0, 0}, "Incomplete File"},
        {"the node and pipe sections without a row, and nothing after them",
         header + "[node_titles]=ID,Easting,Northing,\r\n[nodes]\r\n[pipe_titles]=ID,Outlet Level,\r\n[pipes]\r\n",
         "it has no Node Components section", {0, 0, 0, 0}, "Incomplete File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("damaged.pvx", c.bytes);
        const bool any = c.rows[0] + c.rows[1] + c.rows[2] + c.rows[3] > 0;
        sheetsWithAnOpenNetwork();
        scripted_.clearEvents();
        scripted_.pushAnswer(any ? vbNo : vbOK);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        const UiEvent box = onlyBox();
        EXPECT_EQ(box.title, c.title);
        EXPECT_TRUE(Contains(box.text, c.fault)) << box.text;
        // A file that is only incomplete names no line as out of the format.
        if (std::string(c.title) == "Incomplete File") {
            EXPECT_FALSE(Contains(box.text, "is neither")) << box.text;
        }
        if (any) {
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            EXPECT_TRUE(Contains(box.text, CouldBeRead(c.rows))) << box.text;
        } else {
            EXPECT_EQ(box.buttons, MsgButtons::OK);
            EXPECT_TRUE(Contains(box.text, "Nothing in it could be read. Nothing was loaded.")) << box.text;
        }
        expectTheOpenNetworkStays();
        if (!any) continue;
        // Opened after all: the rows of the format, never the lines that are not.
        freshSheets();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbYes);
        EXPECT_TRUE(LoadNetworkFile(grid(), path));
        for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_EQ(idRows(sheet), c.rows[sheet - 1]) << sheet;
        EXPECT_EQ(FindNodeRow(grid(), "#### unreadable sector ####"), 0);
    }
}

// What a network cannot hold is refused with a message before anything is
// read: a cell longer than a worksheet cell keeps, more rows than a
// worksheet shows. Up to those limits a file reads.
TEST_F(DamagedFiles, MoreThanANetworkHoldsIsRefusedBeforeAnythingIsRead) {
    const std::string titles =
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,"
        "Cover Type,CoverSlab,ReduceSlab,\r\n[nodes]\r\n";
    const std::string head = "Pvx file version 1.85\r\n" + titles;
    std::string rows;
    for (int i = 0; i < 1048577; ++i) rows += "\"x\",\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // "" : read without a word
    } cases[] = {
        {"a node ID of 32,767 characters", CompletedFile(head + "\"" + std::string(32767, 'N') + "\",\r\n"), ""},
        {"a node ID of 32,768 characters", CompletedFile(head + "\"" + std::string(32768, 'N') + "\",\r\n"),
         "line 4 holds a cell of 32,768 characters, longer than the 32,767 a worksheet cell keeps"},
        {"a doubled quote counts once", CompletedFile(head + "\"" + std::string(32766, 'N') + "\"\"\",\r\n"), ""},
        {"a quoted cell of 20 MB left open to the file's end", head + "\"" + std::string(20'000'000, 'a'),
         "line 4 holds a cell of 20,000,000 characters, longer than the 32,767 a worksheet cell keeps"},
        {"1,048,577 rows", CompletedFile(head + rows),
         "its Nodes section holds more than 1,048,576 rows, more than a worksheet shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("large.pvx", c.bytes);
        sheetsWithAnOpenNetwork();
        scripted_.clearEvents();
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(LoadNetworkFile(grid(), path));
            EXPECT_TRUE(scripted_.boxes().empty());
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1).size(), 32767u);
            continue;
        }
        scripted_.pushAnswer(vbOK);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        const UiEvent box = onlyBox();
        EXPECT_EQ(box.title, "File Too Large");
        EXPECT_EQ(box.text, "The network file large.pvx cannot be opened: " + std::string(c.message) +
                                ". Nothing was loaded.");
        expectTheOpenNetworkStays();
    }
    // The most rows a worksheet shows, and one more, counted section by section.
    rows.resize(rows.size() - 6);
    EXPECT_EQ(ScanNetworkText(CompletedFile(head + rows), NetworkFileVersion::V1_85).tooLarge, "");
    EXPECT_EQ(ScanNetworkText(CompletedFile(head + rows + titles + rows), NetworkFileVersion::V1_85).tooLarge, "");
    EXPECT_NE(ScanNetworkText(CompletedFile(head + rows + "\"x\",\r\n"), NetworkFileVersion::V1_85).tooLarge, "");
}

// A small network as each older version stored it: three manholes MH1 (the
// outfall) to MH3, their levels rising upstream, two pipes each falling to
// the node below it, and the component rows of the versions that had those
// sheets. Lines, from 1: the header; the Nodes titles and section, MH1 to
// MH3 on lines 4 to 6; the Pipes titles and section, the pipes on lines 9
// and 10; then the Node Components titles (and, in 1.8, the empty types
// line) and section with one row a manhole, and the Pipe Components titles
// and section with one row a pipe.
std::string OlderNetworkFile(const std::string& version) {
    const double v = std::stod(version);
    const bool rotation = v >= 1.3, coverAngle = v >= 1.4, nodeTypes = v >= 1.5, newPipes = v >= 1.6;
    const bool radians = v < 1.7;
    std::string t = "Pvx file version " + version + "\r\n";
    t += "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,";
    if (rotation) t += "Rotation,";
    if (coverAngle) t += "Cover Angle,";
    if (nodeTypes) t += "Cover Type,CoverSlab,ReduceSlab,";
    t += "\r\n[nodes]\r\n";
    const char* nodes[3][6] = {{"MH1", "412500.000", "286300.000", "52.400", "50.900", "1.500"},
                               {"MH2", "412530.000", "286300.000", "52.700", "51.050", "1.650"},
                               {"MH3", "412560.000", "286310.000", "53.050", "51.200", "1.850"}};
    for (const auto& n : nodes) {
        for (const char* cell : n) t += "\"" + std::string(cell) + "\",";
        t += "\"MH1200\",";
        if (rotation) t += radians ? "\"0.5236\"," : "\"\",";
        if (coverAngle) t += "\"\",";
        if (nodeTypes) t += "\"CV600\",\"\",\"\",";
        t += "\r\n";
    }
    if (newPipes) {
        t += "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,"
             "Gradient 1:n,Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n"
             "\"MH1\",\"50.900\",\"\",\"\",\"MH2\",\"51.050\",\"\",\"PVC150\",\"\",\"1:200\",\"30.000\",\"\",\"\","
             "\"{3F2504E0-4F89-41D3-9A0C-0305E82C3301}\",\"\",\r\n"
             "\"MH2\",\"51.050\",\"\",\"\",\"MH3\",\"51.200\",\"\",\"PVC150\",\"\",\"1:211\",\"31.623\",\"\",\"\","
             "\"{3F2504E0-4F89-41D3-9A0C-0305E82C3302}\",\"\",\r\n";
    } else {
        t += "[pipe_titles]=ID,Outlet Level,Inlet Level,ID,Outlet Level,Type,Radius,Gradient 1:n,Length,J Node,"
             "Junction SIO,\r\n[pipes]\r\n"
             "\"MH1\",\"50.900\",\"\",\"MH2\",\"51.050\",\"PVC150\",\"\",\"1:200\",\"30.000\",\"\",\"\",\r\n"
             "\"MH2\",\"51.050\",\"\",\"MH3\",\"51.200\",\"PVC150\",\"\",\"1:211\",\"31.623\",\"\",\"\",\r\n";
    }
    if (v < 1.3) return t;
    // Node Components: one column per ring size up to 1.5, lists after.
    std::string builderRow;
    if (v <= 1.5) {
        t += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,0.150,0.250,Taper Depth,"
             "0.150,Slab Depth,Brickwork Depth,Cover Depth,\r\n";
        builderRow = "\"MH1200\",\"0.150\",\"0.150\",\"0.100\",\"0.300\",\"0.200\",\"2\",\"1\",\"0.300\",\"1\","
                     "\"0.150\",\"0.225\",\"\",\r\n";
    } else if (v < 1.8) {
        t += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,First Ring Adjust,"
             "0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.250;0.500;0.750;1.000,Slab Depth,"
             "Joints;Brick Depth,Brickwork Depth,Cover Depth,\r\n";
        builderRow = "\"MH1200\",\"0.150\",\"0.150\",\"0.100\",\"0.300\",\"0.200\",\"0.000\",\"2\";\"1\";\"\";\"\";\"\","
                     "\"\";\"\",\"0.300\",\"1\";\"\";\"\";\"\";\"\",\"0.150\",\"\";\"\",\"0.225\",\"0.100\",\r\n";
    } else {
        t += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,First Ring Adjust,"
             "0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.250;0.500;0.750;1.000,Slab Depth,"
             "Joints;Brick Depth,Make Up,Cover Depth,Ring Layout,...,\r\n[builder_types]=\r\n";
        builderRow = "\"MH1200\",\"0.150\",\"0.150\",\"0.100\",\"0.300\",\"0.200\",\"0.000\",\"2\";\"1\";\"\";\"\";\"\","
                     "\"\";\"\",\"0.300\",\"1\";\"\";\"\";\"\";\"\",\"0.150\",\"\";\"\",\"\",\"0.100\",\"\",\"\",\r\n";
    }
    t += "[builder]\r\n";
    for (const char* id : {"MH1", "MH2", "MH3"}) t += "\"" + std::string(id) + "\"," + builderRow;
    if (v < 1.4) return t;
    t += "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,Make Up;-1,...;-1,\r\n[buildpipe]\r\n";
    const std::string guid1 = newPipes ? "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}" : "";
    const std::string guid2 = newPipes ? "{3F2504E0-4F89-41D3-9A0C-0305E82C3302}" : "";
    t += "\"MH1~MH2\",\"" + guid1 + "\",\"PVC150\",\"0.600\",\"0.600\",\"28.800\",\"\",\r\n";
    t += "\"MH2~MH3\",\"" + guid2 + "\",\"PVC150\",\"0.600\",\"0.600\",\"30.423\",\"\",\r\n";
    // The settings the later writers put after the worksheets.
    if (newPipes) t += "[Library]\r\ndata file=Brook Lane.ndf\r\nwide trench=1.2\r\n";
    return t;
}

// Files of every older version, cut short inside a node's line, at a line
// end among the nodes, right before the titles of the last worksheet the
// version holds, and inside the last line of that worksheet: each is told
// with what it lacks and what could be read. No leaves the open network as
// it is; Yes opens the rows the file holds whole, each with its own values.
TEST_F(DamagedFiles, AnOlderFileCutShortIsToldWithWhatItLacks) {
    enum Cut { InsideMH2, AfterMH2, BeforeLastTitles, InsideLastRow };
    struct Case {
        const char* version;
        Cut cut;
        std::string why;
        long long rows[4];
    };
    const std::string noPipes = "it has no Pipes section", noNodeComp = "it has no Node Components section",
                      noPipeComp = "it has no Pipe Components section";
    const std::string line5 = "it ends in the middle of line 5; ";
    const Case cases[] = {
        {"1.0", InsideMH2, line5 + noPipes, {1, 0, 0, 0}},
        {"1.0", AfterMH2, noPipes, {2, 0, 0, 0}},
        {"1.0", BeforeLastTitles, noPipes, {3, 0, 0, 0}},
        {"1.0", InsideLastRow, "it ends in the middle of line 10", {3, 1, 0, 0}},
        {"1.2", InsideMH2, line5 + noPipes, {1, 0, 0, 0}},
        {"1.2", InsideLastRow, "it ends in the middle of line 10", {3, 1, 0, 0}},
        {"1.3", InsideMH2, line5 + noPipes + "; " + noNodeComp, {1, 0, 0, 0}},
        {"1.3", AfterMH2, noPipes + "; " + noNodeComp, {2, 0, 0, 0}},
        {"1.3", BeforeLastTitles, noNodeComp, {3, 2, 0, 0}},
        {"1.3", InsideLastRow, "it ends in the middle of line 15", {3, 2, 2, 0}},
        {"1.4", InsideMH2, line5 + noPipes + "; " + noNodeComp + "; " + noPipeComp, {1, 0, 0, 0}},
        {"1.4", AfterMH2, noPipes + "; " + noNodeComp + "; " + noPipeComp, {2, 0, 0, 0}},
        {"1.4", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.4", InsideLastRow, "it ends in the middle of line 19", {3, 2, 3, 1}},
        {"1.5", AfterMH2, noPipes + "; " + noNodeComp + "; " + noPipeComp, {2, 0, 0, 0}},
        {"1.5", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.5", InsideLastRow, "it ends in the middle of line 19", {3, 2, 3, 1}},
        {"1.55", InsideMH2, line5 + noPipes + "; " + noNodeComp + "; " + noPipeComp, {1, 0, 0, 0}},
        {"1.55", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.55", InsideLastRow, "it ends in the middle of line 19", {3, 2, 3, 1}},
        {"1.6", AfterMH2, noPipes + "; " + noNodeComp + "; " + noPipeComp, {2, 0, 0, 0}},
        {"1.6", InsideLastRow, "it ends in the middle of line 19", {3, 2, 3, 1}},
        {"1.65", InsideMH2, line5 + noPipes + "; " + noNodeComp + "; " + noPipeComp, {1, 0, 0, 0}},
        {"1.65", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.7", AfterMH2, noPipes + "; " + noNodeComp + "; " + noPipeComp, {2, 0, 0, 0}},
        {"1.7", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.7", InsideLastRow, "it ends in the middle of line 19", {3, 2, 3, 1}},
        {"1.8", InsideMH2, line5 + noPipes + "; " + noNodeComp + "; " + noPipeComp, {1, 0, 0, 0}},
        {"1.8", BeforeLastTitles, noPipeComp, {3, 2, 3, 0}},
        {"1.8", InsideLastRow, "it ends in the middle of line 20", {3, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        const std::string whole = OlderNetworkFile(c.version);
        std::size_t keep = 0;
        switch (c.cut) {
            // MH2's cover level 52.700 kept as far as 52.7.
            case InsideMH2: keep = whole.find("\"52.700\"") + 5; break;
            case AfterMH2: keep = whole.find("\"MH3\""); break;
            case BeforeLastTitles:
                keep = whole.find(std::stod(c.version) >= 1.4   ? "[buildpipe_titles]"
                                  : std::stod(c.version) >= 1.3 ? "[builder_titles]"
                                                                : "[pipe_titles]");
                break;
            case InsideLastRow: {
                // The last row of the last worksheet, kept as far as its third cell.
                const std::size_t settings = whole.find("[Library]");
                const std::size_t end = settings == std::string::npos ? whole.size() : settings;
                const std::size_t start = whole.rfind("\r\n", end - 3) + 2;
                keep = whole.find(',', whole.find(',', start) + 1) + 3;
                break;
            }
        }
        ASSERT_LT(keep, whole.size());
        const std::string cut = whole.substr(0, keep);
        SCOPED_TRACE(std::string(c.version) + ", cut after: " + cut.substr(cut.rfind('\n') + 1));
        const std::string path = write("Brook Lane.pvx", cut);

        sheetsWithAnOpenNetwork();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbNo);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        const UiEvent box = onlyBox();
        EXPECT_EQ(box.title, "Incomplete File");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_TRUE(Contains(box.text, "The network file Brook Lane.pvx is not whole: " + c.why + ".\r\n"))
            << box.text;
        EXPECT_TRUE(Contains(box.text, CouldBeRead(c.rows))) << box.text;
        expectTheOpenNetworkStays();

        freshSheets();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbYes);
        EXPECT_TRUE(LoadNetworkFile(grid(), path));
        for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_EQ(idRows(sheet), c.rows[sheet - 1]) << sheet;
        const char* ids[] = {"MH1", "MH2", "MH3"};
        const char* covers[] = {"52.400", "52.700", "53.050"};
        for (int r = 1; r <= c.rows[0]; ++r) {
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, r), ids[r - 1]);
            EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, r), covers[r - 1]);
        }
        if (c.rows[0] < 3) {
            EXPECT_EQ(FindNodeRow(grid(), ids[c.rows[0]]), 0) << "a node of the cut line";
        }
        for (int r = 1; r <= c.rows[1]; ++r) {
            EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, r), ids[r - 1]);
            EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpId, r), ids[r]);
            EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpOutlet, r), r == 1 ? "51.050" : "51.200");
        }
        if (c.rows[1] == 1) {
            EXPECT_EQ(grid().text(kPipesSheet, gColPipeLength, 2), "");
        }
        for (int r = 1; r <= c.rows[3]; ++r)
            EXPECT_EQ(grid().text(kPipeCompSheet, gColPipeCompMakeUp, r), "28.800");
    }
}

// An older file with a line that is none of the format's (a sector lost on
// a failing disc, in the middle of the nodes): refused with a message that
// names the line; No leaves the open network as it is; Yes opens the rows
// around it, each with its own values, and never the lost line.
TEST_F(DamagedFiles, AnOlderFileWithALineOutOfTheFormatIsToldWhichLine) {
    struct Case {
        const char* version;
        long long rows[4];  // MH2's line lost: MH1 and MH3, both pipes, the component rows
    } cases[] = {
        {"1.0", {2, 2, 0, 0}},  {"1.2", {2, 2, 0, 0}},  {"1.3", {2, 2, 3, 0}}, {"1.4", {2, 2, 3, 2}},
        {"1.5", {2, 2, 3, 2}},  {"1.55", {2, 2, 3, 2}}, {"1.6", {2, 2, 3, 2}}, {"1.65", {2, 2, 3, 2}},
        {"1.7", {2, 2, 3, 2}},  {"1.8", {2, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string bytes = OlderNetworkFile(c.version);
        // MH2 stands on line 5: the header, the titles, the section line, MH1.
        const std::size_t at = bytes.find("\"MH2\"");
        bytes.replace(at, bytes.find("\r\n", at) - at, "#### unreadable sector ####");
        const std::string path = write("Brook Lane.pvx", bytes);
        sheetsWithAnOpenNetwork();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbNo);
        EXPECT_FALSE(LoadNetworkFile(grid(), path));
        const UiEvent box = onlyBox();
        EXPECT_EQ(box.title, "Damaged File");
        EXPECT_TRUE(Contains(box.text, "line 5 is neither a row, a section nor a setting of a network file")) << box.text;
        EXPECT_TRUE(Contains(box.text, CouldBeRead(c.rows))) << box.text;
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        expectTheOpenNetworkStays();

        freshSheets();
        scripted_.clearEvents();
        scripted_.pushAnswer(vbYes);
        EXPECT_TRUE(LoadNetworkFile(grid(), path));
        for (int sheet = 1; sheet <= 4; ++sheet) EXPECT_EQ(idRows(sheet), c.rows[sheet - 1]) << sheet;
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 1), "MH1");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 1), "52.400");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 2), "MH3");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 2), "53.050");
        EXPECT_EQ(FindNodeRow(grid(), "MH2"), 0);
        EXPECT_EQ(FindNodeRow(grid(), "#### unreadable sector ####"), 0);
    }
}

// Which worksheets make a file of each version whole, and the settings a
// current file must hold.
TEST_F(DamagedFiles, EachVersionIsWholeWithTheSectionsItsWriterWrote) {
    const std::string nodes = "[node_titles]=ID,\r\n[nodes]\r\n\"MH1\",\r\n";
    const std::string pipes = "[pipe_titles]=ID,\r\n[pipes]\r\n";
    const std::string builder = "[builder_titles]=ID,\r\n[builder_types]=\r\n[builder]\r\n";
    const std::string buildpipe = "[buildpipe_titles]=Down~Up;-1,\r\n[buildpipe]\r\n";
    // The settings sections the network file's writer writes, each key of them.
    const std::string library =
        "[Library]\r\ndata file=\r\nwide trench=1\r\n"
        "[ColWidths]\r\nsheetNode=1000\r\nsheetPipe=1000\r\nsheetBuilder=1050\r\nsheetBuildPipe=1050\r\n"
        "[Manhole_sizes]\r\ncoverWidth=0.65\r\ncoverLength=0.65\r\ncoverDiameter=0.6\r\nshaftDiameter=0.9\r\n"
        "[Trenches]\r\ncolor=16711935\r\n";
    // ... those of its first section alone, as a file cut short after them holds.
    const std::string libraryOnly = "[Library]\r\ndata file=\r\nwide trench=1\r\n";
    const std::string styles = "[STYLES]\r\nTitle=Arial,14,-1,0\r\nHeading=Arial,12,-1,0\r\nReport=Arial,10,0,0\r\n";
    const std::string lengths = "[Pipe_lengths]\r\ndefault pelf=0\r\nlocal pelf=0\r\n";
    struct Case {
        NetworkFileVersion version;
        std::string body;
        std::vector<std::string> missing;
    } cases[] = {
        {NetworkFileVersion::V1_0, nodes + pipes, {}},
        {NetworkFileVersion::V1_0, nodes, {"it has no Pipes section"}},
        {NetworkFileVersion::V1_3, nodes + pipes, {"it has no Node Components section"}},
        {NetworkFileVersion::V1_3, nodes + pipes + builder, {}},
        {NetworkFileVersion::V1_4, nodes + pipes + builder, {"it has no Pipe Components section"}},
        // Versions 1.5 to 1.8 end with their Pipe Components: no settings are asked for.
        {NetworkFileVersion::V1_5, nodes + pipes + builder + buildpipe, {}},
        {NetworkFileVersion::V1_55, nodes + pipes + builder + buildpipe, {}},
        {NetworkFileVersion::V1_6, nodes + pipes + builder, {"it has no Pipe Components section"}},
        // Cut inside the first Pipe Components row, on line 12.
        {NetworkFileVersion::V1_65, nodes + pipes + builder + buildpipe + "\"MH1~MH2\",\"{6F9619FF",
         {"it ends in the middle of line 12"}},
        {NetworkFileVersion::V1_7, nodes + pipes + buildpipe, {"it has no Node Components section"}},
        {NetworkFileVersion::V1_8, nodes + pipes + builder + buildpipe, {}},
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe, {"it has no \"Library\" settings"}},
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + library, {}},
        {NetworkFileVersion::V1_85, nodes + "[pipes]\r\n" + builder + buildpipe + library,
         {"its Pipes section has no titles"}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + "[library]\r\nDATA FILE=\r\nwide trench=1\r\n" +
             library.substr(libraryOnly.size()),
         {}},
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + "[Library]",
         {"it ends in the middle of line 12", "it has no \"Library\" settings"}},
        // Cut short at a line end among the settings.
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + libraryOnly,
         {"it has no \"ColWidths\" settings", "it has no \"Manhole_sizes\" settings",
          "it has no \"Trenches\" settings"}},
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + "[Library]\r\ndata file=\r\n",
         {"its \"Library\" settings have no \"wide trench\"", "it has no \"ColWidths\" settings",
          "it has no \"Manhole_sizes\" settings", "it has no \"Trenches\" settings"}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library.substr(0, library.find("coverDiameter")),
         {"its \"Manhole_sizes\" settings have no \"coverDiameter\"",
          "its \"Manhole_sizes\" settings have no \"shaftDiameter\"", "it has no \"Trenches\" settings"}},
        // The sections the save adds after them: whole where they are there.
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + library + styles,
         {"its \"STYLES\" settings have no \"Caption\"", "it has no \"Pipe_lengths\" settings"}},
        // The save writes "STYLES" and "Pipe_lengths" together: the one without
        // the other is a file cut at a line end between them (in either order,
        // as an earlier copy's settings may stand), and neither is a file saved
        // without them.
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + styles + "Caption=Arial,8,0,0\r\n",
         {"it has no \"Pipe_lengths\" settings"}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + lengths + "usersLengthChoice=2\r\n",
         {"it has no \"STYLES\" settings"}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + styles + "Caption=Arial,8,0,0\r\n" + lengths +
             "usersLengthChoice=2\r\n",
         {}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + styles + "Caption=Arial,8,0,0\r\n" + lengths,
         {"its \"Pipe_lengths\" settings have no \"usersLengthChoice\""}},
        // "GEOTAG LIB" is whole without its "lib": the save takes the key away
        // once the network has no pins (the section's line stays), and the
        // geotag manager keeps its pin colour there with no library named.
        {NetworkFileVersion::V1_85, nodes + pipes + builder + buildpipe + library + "[GEOTAG LIB]\r\n", {}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + "[GEOTAG LIB]\r\ndefaultColour=blackcam\r\n", {}},
        {NetworkFileVersion::V1_85,
         nodes + pipes + builder + buildpipe + library + "[GEOTAG LIB]\r\nlib=Brook Lane Photos.JQV\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const NetworkTextScan scan = ScanNetworkText("Pvx file version x\r\n" + c.body, c.version);
        EXPECT_EQ(scan.missing, c.missing);
        EXPECT_EQ(scan.notFormatLine, 0u);
        EXPECT_EQ(scan.rows[0], 1);
    }
}

}  // namespace
}  // namespace fluvanta::test
