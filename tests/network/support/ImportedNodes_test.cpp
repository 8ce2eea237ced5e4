// Nodes from the import viewer appended to the Nodes sheet.
#include <map>

#include "SupportTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/support/ImportedNodes.h"
#include "common/DialogResult.h"
#include "network/worksheets/Lookups.h"
#include "network/calc/Recalc.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

struct FakeViewer : NodeImportViewer {
    bool closedWithImport = true;
    std::map<std::string, std::vector<std::string>> columns;
    std::vector<std::string> titlesAsked;
    std::string leftOut;
    bool ok() const override { return closedWithImport; }
    std::string rowsLeftOutReason() const override { return leftOut; }
    std::vector<std::string> GetArrayData(std::string_view title) override {
        titlesAsked.emplace_back(title);
        auto it = columns.find(UCase(title));
        return it == columns.end() ? std::vector<std::string>{} : it->second;
    }
};

// Two surveyed chambers, as a text file's columns give them.
FakeViewer Survey() {
    FakeViewer v;
    v.columns["NODE ID"] = {"\"SW10\"\t", "SW11"};
    v.columns["EASTING"] = {"412560.125", "412580.5"};
    v.columns["NORTHING"] = {"286410.75", "286415"};
    v.columns["COVER LEVEL"] = {"54.1", "0"};
    v.columns["INVERT LEVEL"] = {"52.6", ""};
    v.columns["DEPTH"] = {"", ""};
    v.columns["NODE TYPE"] = {"\"MH1200\"", "MH1200"};
    v.columns["ROTATION"] = {"0", "0.5"};
    return v;
}

class ImportTest : public test::EditTest {
protected:
    std::string networkFile = "/work/Site/Site.pvx";
    int newNetworks = 0;
    std::function<void()> fileNew = [this] {
        ++newNetworks;
        for (int s = 1; s <= 4; ++s) g->clearRange(s, CellRange::all());
    };
};

TEST_F(ImportTest, IntoAnEmptySheetNothingIsAsked) {
    FakeViewer v = Survey();
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(v.titlesAsked, (std::vector<std::string>{"NODE ID", "EASTING", "NORTHING", "COVER LEVEL", "INVERT LEVEL",
                                                       "DEPTH", "NODE TYPE", "ROTATION"}));
    EXPECT_EQ(GetNodeID(*g, 1), "SW10");
    EXPECT_EQ(nodeText(gColNodeEasting, 1), "412560.125");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 1), "54.100");
    EXPECT_EQ(nodeText(gColNodeDepth, 1), "1.500");
    // A zero or empty level is no level.
    EXPECT_EQ(nodeText(gColNodeCoverLevel, 2), "-999");
    EXPECT_EQ(nodeText(gColNodeType, 2), "MH1200");
    // The Node Components sheet was recalculated with them.
    EXPECT_GT(FindNodeCompRow(*g, "SW11"), 0);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(newNetworks, 0);
}

TEST_F(ImportTest, PipesAlreadyOnTheSheetMeetTheImportedChambers) {
    // A pipe from SW11 down to SW10 typed before its chambers were surveyed:
    // once they are imported, every sheet stands as a recalculation of all
    // of them leaves it, its make-up length between the chambers' walls.
    pipe(1, "SW10", "SW11", "{6B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D}", "", "", "", "P300");
    RecalcAllSheets(*g);
    FakeViewer v = Survey();
    ASSERT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    test::ExpectSheetsAsWholeRecalculation(*g);
}

TEST_F(ImportTest, AnImportThatAddsNothingSaysSo) {
    FakeViewer none;  // closed with its import command, no row chosen
    user.pushAnswer(vbOK);
    EXPECT_EQ(ImportNodes(*g, none, networkFile, fileNew), 0);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "No node was imported.\r\n\r\nNo row was handed over.");
    // One point imported: nothing to say.
    user.clearEvents();
    FakeViewer one = Survey();
    for (auto& [title, values] : one.columns) values.resize(1);
    EXPECT_EQ(ImportNodes(*g, one, networkFile, fileNew), 1);
    EXPECT_TRUE(user.boxes().empty());
}

// Rows of data the viewer left out while others went across are told of,
// with the count of the nodes that did go across.
TEST_F(ImportTest, AnImportThatLeavesRowsOutSaysWhich) {
    FakeViewer v = Survey();
    v.leftOut = "1 row of survey.csv with coordinates was left out.";
    user.pushAnswer(vbOK);
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "2 nodes were imported.\r\n\r\n1 row of survey.csv with coordinates was left out.");
    EXPECT_EQ(user.boxes()[0].title, "Node(s) Import");
}

TEST_F(ImportTest, TheViewerClosedWithoutImportAddsNothing) {
    FakeViewer v = Survey();
    v.closedWithImport = false;
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 0);
    EXPECT_TRUE(v.titlesAsked.empty());
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 0);
}

TEST_F(ImportTest, TheImportedValues) {
    const auto cols = std::vector<std::vector<std::string>>{{"\"A\r\n1\t\""}, {" 12.5m"}, {"x"}, {"0"},
                                                            {"7"},          {"-0"},     {"\"BOX\""}, {"0"}};
    const ImportedNode n = ImportedNodeAt(cols, 0);
    EXPECT_EQ(n.id, "A1");
    EXPECT_EQ(n.easting, 12.5);
    EXPECT_EQ(n.northing, 0);
    EXPECT_EQ(n.coverLevel, -999);
    EXPECT_EQ(n.invertLevel, 7);
    EXPECT_EQ(n.depth, -999);
    EXPECT_EQ(n.type, "BOX");
    EXPECT_EQ(n.rotation, 0);
    // A short column reads empty.
    const ImportedNode m = ImportedNodeAt(cols, 3);
    EXPECT_EQ(m.id, "");
    EXPECT_EQ(m.coverLevel, -999);
}

class ImportIntoNetworkTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        addNode("MH1", 412500, 286300, 52.4, 50.9);
        gNetworkModified = false;
    }
};

TEST_F(ImportIntoNetworkTest, AppendAddsToTheNetwork) {
    user.pushAnswer(0);  // Append
    FakeViewer v = Survey();
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].kind, UiEvent::Kind::ButtonBox);
    EXPECT_NE(user.boxes()[0].text.find("Data already in the destination grid"), std::string::npos);
    EXPECT_NE(user.boxes()[0].text.find("/work/Site/Site.pvx"), std::string::npos);
    EXPECT_EQ(GetNodeID(*g, 1), "MH1");
    EXPECT_EQ(GetNodeID(*g, 3), "SW11");
    EXPECT_EQ(newNetworks, 0);
}

TEST_F(ImportIntoNetworkTest, OverwriteStartsANewNetworkFirst) {
    user.pushAnswer(1);
    FakeViewer v = Survey();
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    EXPECT_EQ(newNetworks, 1);
    EXPECT_EQ(networkFile, "");
    EXPECT_EQ(GetNodeID(*g, 1), "SW10");
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 2);
}

TEST_F(ImportIntoNetworkTest, ANewNameStartsANewNetworkKeepingTheFileName) {
    user.pushAnswer(2);
    FakeViewer v = Survey();
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 2);
    EXPECT_EQ(newNetworks, 1);
    EXPECT_EQ(networkFile, "/work/Site/Site.pvx");
}

TEST_F(ImportIntoNetworkTest, ANewNetworkThatDoesNotStartAddsNothing) {
    // File > New answered Cancel at its save question: the rows stay, and
    // neither choice mixes the points into them.
    const std::function<void()> newCancelled = [this] { ++newNetworks; };
    for (int choice : {1, 2}) {
        SCOPED_TRACE(choice);
        user.pushAnswer(choice);
        FakeViewer v = Survey();
        EXPECT_EQ(ImportNodes(*g, v, networkFile, newCancelled), 0);
        EXPECT_EQ(g->dataRowCnt(kNodesSheet), 1);
        EXPECT_EQ(GetNodeID(*g, 1), "MH1");
        EXPECT_EQ(networkFile, "/work/Site/Site.pvx");
        EXPECT_FALSE(gNetworkModified);
    }
    EXPECT_EQ(newNetworks, 2);
}

TEST_F(ImportIntoNetworkTest, CancelAddsNothing) {
    user.pushAnswer(3);
    FakeViewer v = Survey();
    EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), 0);
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 1);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(ImportIntoNetworkTest, AppendToNonNetworkDataAsksFirst) {
    networkFile = "/work/Site/levels.txt";
    for (int answer : {vbNo, vbYes}) {
        user.pushAnswer(0);
        user.pushAnswer(answer);
        FakeViewer v = Survey();
        EXPECT_EQ(ImportNodes(*g, v, networkFile, fileNew), answer == vbYes ? 2 : 0);
        const auto boxes = user.boxes();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes.back().title, "Node(s) Import");
        EXPECT_EQ(boxes.back().text,
                  "You presently have non coordinate data in the editor.\r\n\r\nYou may find you cannot save any "
                  "of the data you are now importing. Continue?");
    }
    EXPECT_EQ(g->dataRowCnt(kNodesSheet), 3);
    // A network file's name in any case asks nothing more.
    networkFile = "/work/Site/SITE.PVX";
    user.clearEvents();
    user.pushAnswer(0);
    FakeViewer v = Survey();
    ImportNodes(*g, v, networkFile, fileNew);
    EXPECT_EQ(user.boxes().size(), 1u);
}

TEST_F(ImportIntoNetworkTest, TheDestinationQuestionAlone) {
    bool append = false;
    std::int32_t empty = 42;
    user.pushAnswer(0);
    EXPECT_TRUE(AskImportDestination(*g, "Node(s) Import", append, empty, networkFile, fileNew));
    EXPECT_TRUE(append);
    EXPECT_EQ(empty, 42);  // untouched while the sheet holds data
    g->clearRange(kNodesSheet, CellRange::all());
    append = false;
    EXPECT_TRUE(AskImportDestination(*g, "Node(s) Import", append, empty, networkFile, fileNew));
    EXPECT_TRUE(append);
    EXPECT_EQ(empty, 0);
}

}  // namespace
}  // namespace fluvanta
