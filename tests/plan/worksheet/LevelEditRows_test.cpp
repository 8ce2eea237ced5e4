// A level typed into the Nodes sheet recalculates only the Pipes and Pipe
// Components rows at that node; the sheets must end exactly as a
// recalculation of the whole Pipes and Pipe Components sheets leaves them,
// whatever edits came before (renames, moves, rows added and deleted,
// component rows out of order, junction pipes on the node's pipes).
#include <gmock/gmock.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {
namespace {

using test::HubTest;

// Every cell of the four sheets: its text and back colour, one line each.
std::vector<std::string> Sheets(const Grid& g) {
    std::vector<std::string> cells;
    for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet})
        for (std::int32_t r = 1; r <= g.maxRows(s); ++r)
            for (std::int32_t c = 1; c <= g.maxCols(s); ++c)
                cells.push_back(std::to_string(s) + ":" + std::to_string(c) + ":" + std::to_string(r) + " " +
                                std::string(g.text(s, c, r)) + " #" + std::to_string(g.backColor(s, c, r)));
    return cells;
}

// The first line where two snapshots differ ("" when none).
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] + "  vs  " + b[i];
    return a.size() == b.size() ? std::string() : "row counts differ";
}

class LevelEditRowsTest : public HubTest {
public:
    // For the edits of the case table.
    using HubTest::addNode;
    using HubTest::addPipe;
    using HubTest::g;
    using HubTest::hub;
    std::vector<std::int32_t> chain;  // Pipes rows of the chain, by pipe number from 1

    // MH1..MH12 along a street 25 m apart, inverts falling towards MH1 and a
    // pipe from each to the next; side nodes SA..SC north of it with junction
    // pipes onto chain pipes 3, 6 and 9 (the one onto 9 a second junction
    // onto the one onto 6's main pipe's upper neighbour), and a junction pipe
    // whose main pipe is itself a junction pipe.
protected:
    void SetUp() override {
        HubTest::SetUp();
        std::vector<std::int32_t> nodes;
        for (int i = 1; i <= 12; ++i)
            nodes.push_back(addNode("MH" + std::to_string(i), 451200 + 25.0 * i, 286400, 52.0 + 0.05 * i,
                                    50.0 + 0.04 * i, i % 5 == 0 ? "BOX" : "MH1200"));
        for (int i = 1; i < 12; ++i) chain.push_back(addPipe(nodes[i - 1], nodes[i], i % 4 == 0 ? "P150" : "P300"));
        addNode("SA", 451290, 286430, 52.4, 50.6);
        addNode("SB", 451360, 286440, 52.6, 50.8);
        addNode("SC", 451430, 286435, 52.9, 51.1);
        addNode("SD", 451300, 286470, 52.8, 51.0);
        const std::int32_t ja = addJunction("J(MH4,10,MH3)", "SA", chain[2]);
        addJunction("J(MH7,12.5,MH6)", "SB", chain[5]);
        addJunction("J(MH10,5,MH9)", "SC", chain[8]);
        // A junction on the junction pipe from MH3's pipe to SA.
        addJunction("J(SA,8," + pipeText(gColPipeDownId, ja) + ")", "SD", ja);
        RecalcAllSheets(*g);
    }

public:
    // The sheets the hub left, beside the same sheets after a whole
    // recalculation of the Pipes and Pipe Components sheets.
    void expectSameAsWholeRecalc(const std::string& what) {
        const std::vector<std::string> rows = Sheets(*g);
        RecalcSheet(*g, kPipesSheet);
        RecalcSheet(*g, kPipeCompSheet);
        const std::vector<std::string> whole = Sheets(*g);
        ASSERT_EQ(rows.size(), whole.size()) << what;
        EXPECT_EQ(FirstDifference(rows, whole), "") << what;
    }

public:
    std::int32_t nodeRow(const std::string& id) const { return FindNodeRow(*g, id); }
};

struct EditCase {
    const char* name;
    // Edits made (and recalculated whole) before the level is typed.
    std::function<void(LevelEditRowsTest&)> before;
    const char* node;  // the node whose level is typed
    int column;        // 0 cover, 1 invert, 2 depth
    const char* typed;
    bool reachesPipes = true;  // false: a cover level, which the pipes do not read
};

class LevelEditRowsCases : public LevelEditRowsTest, public ::testing::WithParamInterface<EditCase> {};

std::int32_t LevelColumn(int k) {
    return k == 0 ? gColNodeCoverLevel : k == 1 ? gColNodeInvertLevel : gColNodeDepth;
}

TEST_P(LevelEditRowsCases, TheSheetsEndAsAWholeRecalculationLeavesThem) {
    const EditCase& c = GetParam();
    if (c.before) {
        c.before(*this);
        RecalcSheet(*g, kPipesSheet);
        RecalcSheet(*g, kPipeCompSheet);
    }
    const std::int32_t row = nodeRow(c.node);
    ASSERT_GT(row, 0);
    const std::vector<std::string> was = Sheets(*g);
    ASSERT_TRUE(typeNode(LevelColumn(c.column), row, c.typed));
    // The edit reached the pipes (the comparison below is not of sheets
    // that nothing changed).
    const std::vector<std::string> now = Sheets(*g);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < was.size() && i < now.size(); ++i)
        if (was[i] != now[i] && now[i].rfind("2:", 0) == 0) ++changed;
    EXPECT_EQ(changed > 0, c.reachesPipes);
    expectSameAsWholeRecalc(c.name);
}

const EditCase kEditCases[] = {
    {"cover level at a box with pipes both sides", nullptr, "MH5", 0, "52.650", false},
    {"invert at the down end of a junction's main pipe", nullptr, "MH3", 1, "49.900"},
    {"depth at the up end of a junction's main pipe", nullptr, "MH4", 2, "2.300"},
    {"invert at a junction pipe's up node", nullptr, "SA", 1, "50.450"},
    {"invert at the up node of a junction on a junction", nullptr, "SD", 1, "50.700"},
    {"invert at the first node", nullptr, "MH1", 1, "49.800"},
    {"invert at the last node", nullptr, "MH12", 1, "50.300"},
    {"a level emptied", nullptr, "MH7", 1, ""},
    {"a node renamed first",
     [](LevelEditRowsTest& t) { t.hub->commitEdit(kNodesSheet, gColNodeId, t.nodeRow("MH6"), "INLET6"); }, "INLET6",
     1, "50.100"},
    {"a node moved first",
     [](LevelEditRowsTest& t) { t.hub->commitEdit(kNodesSheet, gColNodeEasting, t.nodeRow("MH8"), "451402.500"); },
     "MH8", 1, "50.250"},
    {"a node and a pipe added first",
     [](LevelEditRowsTest& t) {
         const std::int32_t n = t.addNode("MH13", 451525, 286400, 52.7, 50.55);
         t.addPipe(t.nodeRow("MH12"), n);
     },
     "MH13", 1, "50.600"},
    {"a pipe deleted first (the rows after it move up)",
     [](LevelEditRowsTest& t) { DeletePipeRow(nullptr, *t.g, t.chain[0]); }, "MH9", 1, "50.300"},
    {"component rows out of the pipes' order",
     [](LevelEditRowsTest& t) {
         // The first component row goes and comes back at the end.
         DeletePipeCompRow(*t.g, 1);
     },
     "MH2", 1, "50.000"},
    {"a pipe type changed first",
     [](LevelEditRowsTest& t) { t.hub->commitEdit(kPipesSheet, gColPipeType, t.chain[3], "P300"); }, "MH5", 1,
     "50.150"},
};

INSTANTIATE_TEST_SUITE_P(Edits, LevelEditRowsCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

TEST_F(LevelEditRowsTest, LevelsOfSeveralNodesInOneBatch) {
    {
        WorksheetEditHub::Batch batch(*hub);
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, nodeRow("MH3"), "49.950");
        hub->commitEdit(kNodesSheet, gColNodeCoverLevel, nodeRow("MH10"), "52.200");
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, nodeRow("SB"), "50.700");
    }
    EXPECT_EQ(pipeText(gColPipeDownOutlet, chain[2]), "49.950");
    expectSameAsWholeRecalc("three nodes in one batch");
}

TEST_F(LevelEditRowsTest, AnIdEmptiedInTheSameBatchStillRecalculatesThePipesThatNamedIt) {
    {
        WorksheetEditHub::Batch batch(*hub);
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, nodeRow("MH6"), "50.100");
        hub->commitEdit(kNodesSheet, gColNodeId, nodeRow("MH6"), "");
    }
    expectSameAsWholeRecalc("ID emptied after its level");
}

}  // namespace
}  // namespace fluvanta
