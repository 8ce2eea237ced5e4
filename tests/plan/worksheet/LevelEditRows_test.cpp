// A level typed into the Nodes sheet recalculates only the Pipes and Pipe
// Components rows at that node; the sheets must end exactly as a
// recalculation of the whole Pipes and Pipe Components sheets leaves them,
// whatever edits came before (renames, moves, rows added and deleted,
// component rows out of order, junction pipes on the node's pipes).
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "network/calc/CellChecks.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {
namespace {

using test::HubTest;
using test::SheetCells;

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
        const std::vector<std::string> rows = SheetCells(*g);
        RecalcSheet(*g, kPipesSheet);
        RecalcSheet(*g, kPipeCompSheet);
        const std::vector<std::string> whole = SheetCells(*g);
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
    const std::vector<std::string> was = SheetCells(*g);
    ASSERT_TRUE(typeNode(LevelColumn(c.column), row, c.typed));
    // The edit reached the pipes (the comparison below is not of sheets
    // that nothing changed).
    const std::vector<std::string> now = SheetCells(*g);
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
    {"junction pipes on the last rows of a sheet with no spare rows",
     [](LevelEditRowsTest& t) { t.g->setMaxRows(kPipesSheet, t.g->dataRowCnt(kPipesSheet)); }, "MH3", 1,
     "49.950"},
    {"a junction pipe on the first row",
     [](LevelEditRowsTest& t) {
         t.g->insertRows(kPipesSheet, 1, 1);
         const std::int32_t main = t.chain[0] + 1;
         test::SetPipe(*t.g, 1, "J(MH2,5,MH1)", "SB", "{0D1E2F3A-4B5C-4D6E-8F70-8192A3B4C5D6}",
                       std::string(t.g->text(kPipesSheet, gColPipeGuid, main)));
     },
     "MH2", 1, "50.050"},
    {"a junction on a junction pipe standing above it",
     [](LevelEditRowsTest& t) {
         // The junction from SD, the sheet's last pipe, moved to the top.
         Grid& g = *t.g;
         const std::int32_t last = g.dataRowCnt(kPipesSheet);
         std::vector<std::string> cells;
         for (std::int32_t c = 1; c <= g.maxCols(kPipesSheet); ++c) cells.emplace_back(g.text(kPipesSheet, c, last));
         g.deleteRows(kPipesSheet, last, 1);
         g.insertRows(kPipesSheet, 1, 1);
         for (std::int32_t c = 1; c <= g.maxCols(kPipesSheet); ++c)
             g.setText(kPipesSheet, c, 1, cells[static_cast<std::size_t>(c - 1)]);
     },
     "MH3", 1, "49.950"},
    // A drop of 3 m, so that the length between the walls, and with it the
    // Make Up, changes in the third decimal.
    {"one pipe left",
     [](LevelEditRowsTest& t) {
         while (t.g->dataRowCnt(kPipesSheet) > 1) DeletePipeRow(nullptr, *t.g, 2);
     },
     "MH1", 1, "47.000"},
    {"a pipe type changed first",
     [](LevelEditRowsTest& t) { t.hub->commitEdit(kPipesSheet, gColPipeType, t.chain[3], "P300"); }, "MH5", 1,
     "50.150"},
};

INSTANTIATE_TEST_SUITE_P(Edits, LevelEditRowsCases, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return test::TestNameOf(info.param.name); });

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Edits of other kinds, and writes made outside the hub, can leave rows away
// from any edited node as a whole recalculation would not (an emptied pipe
// end is not marked, the pipes at a level that is not a number keep their
// levels);
// a level typed after one of them, at another node, leaves the two sheets
// as their whole recalculations do.
struct UnsettlingCase {
    const char* name;
    std::function<void(LevelEditRowsTest&)> edit;
};

class LevelAfterUnsettlingEdits : public LevelEditRowsTest, public ::testing::WithParamInterface<UnsettlingCase> {};

TEST_P(LevelAfterUnsettlingEdits, TheSheetsEndAsAWholeRecalculationLeavesThem) {
    GetParam().edit(*this);
    ASSERT_TRUE(typeNode(gColNodeInvertLevel, nodeRow("MH2"), "50.020"));
    expectSameAsWholeRecalc(GetParam().name);
    // And a second level, the sheets now settled.
    ASSERT_TRUE(typeNode(gColNodeInvertLevel, nodeRow("MH11"), "50.380"));
    expectSameAsWholeRecalc(std::string(GetParam().name) + ", then a second level");
}

const UnsettlingCase kUnsettlingCases[] = {
    {"a pipe's up ID emptied", [](LevelEditRowsTest& t) { t.hub->commitEdit(kPipesSheet, gColPipeUpId, t.chain[6], ""); }},
    {"a level that is not a number",
     [](LevelEditRowsTest& t) { t.hub->commitEdit(kNodesSheet, gColNodeInvertLevel, t.nodeRow("MH9"), "5O.1"); }},
    {"a level written outside the hub",
     [](LevelEditRowsTest& t) { t.g->setText(kNodesSheet, gColNodeInvertLevel, t.nodeRow("MH9"), "49.750"); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, LevelAfterUnsettlingEdits, ::testing::ValuesIn(kUnsettlingCases),
                         [](const ::testing::TestParamInfo<UnsettlingCase>& info) { return test::TestNameOf(info.param.name); });

void PrintTo(const UnsettlingCase& c, std::ostream* os) { *os << c.name; }

TEST_F(LevelEditRowsTest, ABoxTurnedOrGivenAnotherTypeReachesThePipesAtIt) {
    // MH5 is a box: where its pipes meet its walls follows its rotation and
    // its type, and with them their make-up lengths.
    const std::int32_t row = nodeRow("MH5");
    const std::vector<std::string> was = SheetCells(*g);
    ASSERT_TRUE(typeNode(gColNodeRotation, row, "045\xB0" "00'00.0"));
    EXPECT_NE(SheetCells(*g), was);
    expectSameAsWholeRecalc("rotation");
    ASSERT_TRUE(typeNode(gColNodeType, row, "MH1200"));
    expectSameAsWholeRecalc("type");
}

// A pipe's radius or down inlet typed with more decimals than the sheet
// shows is recalculated as the cell then holds it, not as typed: the sheets
// end as a whole recalculation of what the user sees leaves them. A radius
// of 1e-9 is shown 0.000, and the pipe is straight.
TEST_F(LevelEditRowsTest, APipeNumberTypedWithMoreDecimalsThanShownIsTakenAsShown) {
    const struct {
        const char* name;
        std::int32_t pipe;  // by number along the chain, from 1
        std::int32_t* col;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"a radius of 1e-9", 7, &gColPipeRadius, "1e-9", ""},
        {"a radius of four decimals", 2, &gColPipeRadius, "30.0004", "30.000"},
        {"a radius that rounds up", 5, &gColPipeRadius, "12.4996", "12.500"},
        {"a down inlet of four decimals", 3, &gColPipeDownInlet, "50.1236", "50.124"},
        // The missing level's marker stays as typed.
        {"a down inlet missing", 4, &gColPipeDownInlet, "-999", "-999"},
    };
    for (const auto& c : cases) {
        const std::int32_t row = chain[static_cast<std::size_t>(c.pipe - 1)];
        ASSERT_TRUE(typePipe(*c.col, row, c.typed)) << c.name;
        EXPECT_EQ(pipeText(*c.col, row), c.shown) << c.name;
        expectSameAsWholeRecalc(c.name);
    }
}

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

TEST_F(LevelEditRowsTest, ANodeOnTheLastRowRenamedInTheSameBatch) {
    g->setMaxRows(kNodesSheet, g->dataRowCnt(kNodesSheet));
    const std::int32_t sd = nodeRow("SD");
    ASSERT_EQ(sd, g->maxRows(kNodesSheet));
    {
        WorksheetEditHub::Batch batch(*hub);
        hub->commitEdit(kNodesSheet, gColNodeInvertLevel, sd, "50.750");
        hub->commitEdit(kNodesSheet, gColNodeId, sd, "SD2");
    }
    expectSameAsWholeRecalc("last node renamed after its level");
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// Edits of many Pipes cells in one batch (Replace All, the Delete key)
// recalculate each component row once, when the batch ends; the sheets must
// end as the same edits made one at a time leave them.
class PipeBatchTest : public test::HubTest {
protected:
    // MH1..MH30 along a street, a chain of pipes between them, P300 and P150
    // by turns, and junction pipes at the end of the sheet onto every fifth
    // chain pipe.
    void build() {
        std::vector<std::int32_t> nodes;
        for (int i = 1; i <= 30; ++i)
            nodes.push_back(addNode("MH" + std::to_string(i), 451200 + 25.0 * i, 286400, 52.0 + 0.05 * i,
                                    50.0 + 0.04 * i, i % 7 == 0 ? "BOX" : "MH1200"));
        std::vector<std::int32_t> chain;
        for (int i = 1; i < 30; ++i) {
            chain.push_back(addPipe(nodes[i - 1], nodes[i], i % 2 ? "P300" : "P150"));
            // The same GUIDs each time the network is built.
            g->setText(kPipesSheet, gColPipeGuid, chain.back(),
                       "{5E1F0C2A-" + std::to_string(1000 + i) + "-4B7D-9A31-C0FFEE123456}");
        }
        for (int k = 0; k < 5; ++k) {
            const int main = 2 + 5 * k;  // chain pipe MH(main) -> MH(main+1)
            // The first four leave from chain nodes further up (which the
            // chain pipe below also leaves), the last from a side node.
            std::string up = "MH" + std::to_string(main + 10);
            if (k == 4) {
                up = "SIDE";
                addNode(up, 451200 + 25.0 * main + 10, 286430, 52.5, 50.9);
            }
            const std::int32_t j = addJunction(
                "J(MH" + std::to_string(main + 1) + ",10,MH" + std::to_string(main) + ")", up,
                chain[static_cast<std::size_t>(main - 1)]);
            g->setText(kPipesSheet, gColPipeType, j, "P150");
        }
        // A last pipe from MH12 (which the chain pipe and a junction pipe
        // leave) up a side road.
        const std::int32_t side = addNode("SIDE12", 451500, 286470, 52.9, 51.0);
        const std::int32_t last = addPipe(nodes[11], side, "P300");
        g->setText(kPipesSheet, gColPipeGuid, last, "{5E1F0C2A-2000-4B7D-9A31-C0FFEE123456}");
        RecalcAllSheets(*g);
    }
    struct Edit {
        std::int32_t row;
        std::string type;
    };
    // The pipe type edits: every P300 to P150 and every P150 to P300 (the
    // junction pipes too), and one P300 retyped in small letters.
    std::vector<Edit> edits() const {
        std::vector<Edit> e;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r) {
            const std::string t(g->text(kPipesSheet, gColPipeType, r));
            if (r == 9) e.push_back({r, "p300"});
            else if (t == "P300") e.push_back({r, "P150"});
            else if (t == "P150") e.push_back({r, "P300"});
        }
        return e;
    }
};

TEST_F(PipeBatchTest, ABatchOfTypeEditsEndsAsTheSameEditsOneAtATime) {
    build();
    ASSERT_EQ(pipeText(gColPipeType, 9), "P300");
    const std::vector<std::string> before = SheetCells(*g);
    for (const Edit& e : edits()) ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, e.row, e.type));
    const std::vector<std::string> oneByOne = SheetCells(*g);

    // The same network again, the same edits in one batch.
    HubTest::TearDown();
    ResetWorksheets();
    HubTest::SetUp();
    build();
    ASSERT_EQ(FirstDifference(SheetCells(*g), before), "");
    {
        WorksheetEditHub::Batch batch(*hub);
        for (const Edit& e : edits()) ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, e.row, e.type));
    }
    const std::vector<std::string> batched = SheetCells(*g);
    ASSERT_EQ(batched.size(), oneByOne.size());
    EXPECT_EQ(FirstDifference(batched, oneByOne), "");
    // The edits reached the component sheets.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size() && i < batched.size(); ++i)
        if (before[i] != batched[i] && (batched[i].rfind("3:", 0) == 0 || batched[i].rfind("4:", 0) == 0)) ++changed;
    EXPECT_GT(changed, 40u);
}

// The component rows a batch touched are brought up to date with the pipes'
// nodes and the nodes' pipes found once for all of them; one edit at a time
// looks each up. Sheets where finding them is easy to get wrong: a node
// named like a junction, IDs in other letter cases, a pipe with one end, a
// GUID on two pipes, a node the pipes name gone, a node ID on two rows.
struct BatchSheetCase {
    const char* name;
    std::function<void(Grid&)> before;
    // Edits made after the type edits (in the batch when there is one).
    std::function<void(WorksheetEditHub&, Grid&)> then = nullptr;
};

class PipeBatchSheets : public PipeBatchTest, public ::testing::WithParamInterface<BatchSheetCase> {
protected:
    std::vector<std::string> run(bool batched) {
        HubTest::TearDown();
        ResetWorksheets();
        HubTest::SetUp();
        build();
        GetParam().before(*g);
        std::optional<WorksheetEditHub::Batch> batch;
        if (batched) batch.emplace(*hub);
        for (const Edit& e : edits()) EXPECT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, e.row, e.type));
        if (GetParam().then) GetParam().then(*hub, *g);
        batch.reset();
        return SheetCells(*g);
    }
};

TEST_P(PipeBatchSheets, ABatchEndsAsTheSameEditsOneAtATime) {
    const std::vector<std::string> oneByOne = run(false);
    const std::vector<std::string> batched = run(true);
    ASSERT_EQ(batched.size(), oneByOne.size());
    EXPECT_EQ(FirstDifference(batched, oneByOne), "");
}

// Rows of the network PipeBatchTest builds: MH1..MH30 are Nodes rows 1..30,
// chain pipe i (MH i to MH i+1) is Pipes row i.
const BatchSheetCase kBatchSheetCases[] = {
    {"node named like a junction", [](Grid& g) {
         g.setText(kNodesSheet, gColNodeId, 25, "J(MH4,10,MH3)");
         g.setText(kPipesSheet, gColPipeUpId, 24, "J(MH4,10,MH3)");
     }},
    {"IDs in small letters", [](Grid& g) {
         for (std::int32_t r : {3, 4, 11, 12}) {
             g.setText(kPipesSheet, gColPipeUpId, r, "mh" + std::to_string(r + 1));
             g.setText(kPipesSheet, gColPipeDownId, r + 1, "Mh" + std::to_string(r + 1));
         }
     }},
    {"pipe with one end", [](Grid& g) {
         g.setText(kPipesSheet, gColPipeDownId, 7, "");
         g.setText(kPipesSheet, gColPipeUpId, 15, "");
     }},
    {"GUID on two pipes", [](Grid& g) {
         g.setText(kPipesSheet, gColPipeGuid, 18, std::string(g.text(kPipesSheet, gColPipeGuid, 17)));
     }},
    {"node the pipes name missing", [](Grid& g) { g.setText(kNodesSheet, gColNodeId, 9, ""); }},
    // Rows 10 and 20 both hold MH20 (as when the letters for a unique ID ran
    // out): MH20 is the first of them, not the row after MH19's.
    {"node ID on two rows", [](Grid& g) { g.setText(kNodesSheet, gColNodeId, 10, "MH20"); }},
    // A second pipe beside chain pipe 29, its ends typed once the types are
    // in: its Pipe Components row, new below the others, is worked out too.
    {"pipe typed in after the type edits",
     [](Grid& g) {
         const std::int32_t row = g.dataRowCnt(kPipesSheet) + 1;
         g.setMaxRows(kPipesSheet, row);
         g.setText(kPipesSheet, gColPipeType, row, "P150");
         g.setText(kPipesSheet, gColPipeGuid, row, "{5E1F0C2A-3000-4B7D-9A31-C0FFEE123456}");
     },
     [](WorksheetEditHub& hub, Grid& g) {
         const std::int32_t row = g.dataRowCnt(kPipesSheet);
         EXPECT_TRUE(hub.commitEdit(kPipesSheet, gColPipeDownId, row, "MH29"));
         EXPECT_TRUE(hub.commitEdit(kPipesSheet, gColPipeUpId, row, "MH30"));
         EXPECT_EQ(g.text(kPipeCompSheet, gColPipeCompGuidRef, g.dataRowCnt(kPipeCompSheet)),
                   "{5E1F0C2A-3000-4B7D-9A31-C0FFEE123456}");
     }},
};

INSTANTIATE_TEST_SUITE_P(Sheets, PipeBatchSheets, ::testing::ValuesIn(kBatchSheetCases),
                         [](const ::testing::TestParamInfo<BatchSheetCase>& info) { return test::TestNameOf(info.param.name); });

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A type edit leaves a pipe's length and gradient unmeasured only while they
// stand as measuring them again would leave them. Each case unsettles the
// network in its own way first; then every pipe type is replaced, as Replace
// All does, in one batch and one edit at a time. Measuring every edited row
// again must change nothing.
struct TypeEditCase {
    const char* name;
    std::function<void(class TypeEditLengthsTest&)> before;
    bool levelFirst = false;  // a level typed in the same batch, before the types
    int left = -1;            // type edits that leave their row's length standing; -1 not counted
};

class TypeEditLengthsTest : public test::HubTest {
public:
    using HubTest::addJunction;
    using HubTest::addNode;
    using HubTest::addPipe;
    using HubTest::g;
    using HubTest::hub;
    std::vector<std::int32_t> nodes, chain;
    int left = 0;  // type edits of the last run that left their row's length standing

    // A P300 pipe as a network file gives it, 25.000 long at 1:625, added at
    // the end of the Pipes sheet; its row.
    std::int32_t addReadPipe(const char* down, const char* up, const char* guid) {
        const std::int32_t row = g->dataRowCnt(kPipesSheet) + 1;
        g->setMaxRows(kPipesSheet, row);
        test::SetPipe(*g, row, down, up, guid, "");
        g->setText(kPipesSheet, gColPipeType, row, "P300");
        g->setText(kPipesSheet, gColPipeLength, row, "25.000");
        g->setText(kPipesSheet, gColPipeGradient, row, "1:625");
        return row;
    }

    // MH1..MH16 along a street, inverts falling to MH1, P300 and P150 by
    // turns; a junction pipe onto chain pipe 3 that joins soffit to soffit
    // ("S": its inlet follows both pipes' sizes), one onto chain pipe 9, a
    // junction pipe onto that junction pipe, and a pipe against the fall.
    void build() {
        nodes.clear();
        chain.clear();
        for (int i = 1; i <= 16; ++i)
            nodes.push_back(addNode("MH" + std::to_string(i), 451200 + 25.0 * i, 286400, 52.0 + 0.05 * i,
                                    50.0 + 0.04 * i, i % 6 == 0 ? "BOX" : "MH1200"));
        for (int i = 1; i < 16; ++i) {
            chain.push_back(addPipe(nodes[i - 1], nodes[i], i % 2 ? "P300" : "P150"));
            g->setText(kPipesSheet, gColPipeGuid, chain.back(),
                       "{7A3C9E10-" + std::to_string(1000 + i) + "-4D2B-8C61-5EEDFACE0042}");
        }
        addNode("SA", 451290, 286430, 52.4, 50.6);
        addNode("SB", 451440, 286440, 52.8, 50.95);
        addNode("SC", 451445, 286475, 53.0, 51.2);
        const std::int32_t ja = addJunction("J(MH4,10,MH3)", "SA", chain[2]);
        g->setText(kPipesSheet, gColPipeJunctionSio, ja, "S");
        g->setText(kPipesSheet, gColPipeType, ja, "P150");
        const std::int32_t jb = addJunction("J(MH10,12,MH9)", "SB", chain[8]);
        g->setText(kPipesSheet, gColPipeType, jb, "P150");
        const std::int32_t jc = addJunction("J(SB,6," + pipeText(gColPipeDownId, jb) + ")", "SC", jb);
        g->setText(kPipesSheet, gColPipeType, jc, "P300");
        // A pipe laid against the fall, from SC down to MH1: its gradient
        // is negative, orange.
        const std::int32_t back = addPipe(FindNodeRow(*g, "SC"), nodes[0], "P150");
        g->setText(kPipesSheet, gColPipeGuid, back, "{7A3C9E10-3000-4D2B-8C61-5EEDFACE0042}");
        RecalcAllSheets(*g);
    }
    // Every P300 to P150 and every P150 to P300.
    std::vector<std::pair<std::int32_t, std::string>> edits() const {
        std::vector<std::pair<std::int32_t, std::string>> e;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r) {
            const std::string t(g->text(kPipesSheet, gColPipeType, r));
            if (t == "P300") e.emplace_back(r, "P150");
            if (t == "P150") e.emplace_back(r, "P300");
        }
        return e;
    }
    // The sheets after the type edits, in one batch or one at a time; with
    // `measured`, every edited row then measured again in the order of the
    // edits, as each edit of a pipe's type always measured its row (no edit
    // of a type changes what another pipe's length reads, and a junction
    // pipe measured again with its main pipe is an edited row too).
    std::vector<std::string> run(const TypeEditCase& c, bool batched, bool measured) {
        HubTest::TearDown();
        ResetWorksheets();
        HubTest::SetUp();
        build();
        if (c.before) c.before(*this);
        std::optional<WorksheetEditHub::Batch> batch;
        if (batched) batch.emplace(*hub);
        if (c.levelFirst) {
            EXPECT_TRUE(hub->commitEdit(kNodesSheet, gColNodeInvertLevel, nodes[6], "50.250"));
        }
        const auto list = edits();
        for (const auto& [row, type] : list) EXPECT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, row, type));
        batch.reset();
        left = hub->lengthsLeft();
        if (measured)
            for (const auto& e : list) {
                bool changed = false;
                CalcPipeLength(*g, e.first, changed);
                CalcPipeGradient(*g, e.first, changed);
            }
        return SheetCells(*g);
    }
};

class TypeEditLengthsCases : public TypeEditLengthsTest, public ::testing::WithParamInterface<TypeEditCase> {};

TEST_P(TypeEditLengthsCases, EndAsWithEveryEditedRowMeasured) {
    const TypeEditCase& c = GetParam();
    for (bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "in one batch" : "one at a time");
        const std::vector<std::string> edited = run(c, batched, false);
        const int leftStanding = left;
        const std::vector<std::string> measured = run(c, batched, true);
        ASSERT_EQ(edited.size(), measured.size());
        EXPECT_EQ(FirstDifference(edited, measured), "");
        if (c.left >= 0) {
            EXPECT_EQ(leftStanding, c.left);
        }
    }
}

// The soffit junction pipe onto chain pipe 3 (MH3 50.120 to MH4 50.160, 25 m)
// joins 10 m up: 50.120 + 0.040 * 10 / 25 = 50.136, raised by the main
// pipe's size less its own. The main pipe's edit (P300 to P150) levels it
// again while it is still P150: 50.136 + 0.150 - 0.150. Its own edit to
// P300 levels it again by its new size: 50.136 + 0.150 - 0.300.
TEST_F(TypeEditLengthsTest, ASoffitJunctionIsLevelledAgainWithItsMainPipe) {
    build();
    const std::int32_t ja = static_cast<std::int32_t>(chain.size()) + 1;
    ASSERT_EQ(pipeText(gColPipeDownId, ja), "J(MH4,10,MH3)");
    EXPECT_EQ(pipeText(gColPipeDownInlet, ja), "50.286");  // 50.136 + 0.300 - 0.150
    for (bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "in one batch" : "one at a time");
        run({"settled", nullptr}, batched, false);
        EXPECT_EQ(pipeText(gColPipeType, ja), "P300");
        EXPECT_EQ(pipeText(gColPipeDownInlet, ja), "49.986");
    }
}

const TypeEditCase kTypeEditCases[] = {
    // Settled: the sixteen straight pipes are left standing, the three
    // junction pipes measured again.
    {"settled", nullptr, false, 16},
    // A pipe read from a file with its length and gradient, to a node the
    // Nodes sheet lacks: a whole recalculation marks its up ID and leaves
    // them; a type edit measures it (the length turns orange).
    {"pipe to a node the sheet lacks", [](TypeEditLengthsTest& t) {
         t.addReadPipe("MH16", "MH17", "{7A3C9E10-3001-4D2B-8C61-5EEDFACE0042}");
         RecalcAllSheets(*t.g);
     }},
    // The same at its down end (an outfall MH0 taken off the Nodes sheet):
    // a whole recalculation paints the length orange, and a fill down the
    // sheet then formats the row again, grey; a type edit measures it.
    {"pipe down to a node the sheet lacks, its row formatted", [](TypeEditLengthsTest& t) {
         const std::int32_t row = t.addReadPipe("MH0", "MH1", "{7A3C9E10-3002-4D2B-8C61-5EEDFACE0042}");
         RecalcAllSheets(*t.g);
         FormatSheetRow(*t.g, kPipesSheet, row);
     }},
    // An inlet level typed with a slip: kept as typed and marked, nothing
    // measured from it then; the pipe's levels read its leading number.
    {"inlet typed with a slip", [](TypeEditLengthsTest& t) {
         ASSERT_TRUE(t.hub->commitEdit(kPipesSheet, gColPipeDownInlet, t.chain[3], "50.135x"));
     }},
    // A node moved by a command that does not go through the hub.
    {"node moved elsewhere", [](TypeEditLengthsTest& t) {
         t.g->setText(kNodesSheet, gColNodeEasting, t.nodes[5], "451353.500");
     }},
    // A pipe from a node to itself keeps the length and gradient it was read
    // with: a whole recalculation does not measure it, a type edit does.
    {"pipe from a node to itself", [](TypeEditLengthsTest& t) {
         const std::int32_t loop = t.addPipe(t.nodes[7], t.nodes[7], "P300");
         t.g->setText(kPipesSheet, gColPipeGuid, loop, "{7A3C9E10-2000-4D2B-8C61-5EEDFACE0042}");
         t.g->setText(kPipesSheet, gColPipeLength, loop, "25.000");
         t.g->setText(kPipesSheet, gColPipeGradient, loop, "1:625");
         RecalcAllSheets(*t.g);
     }},
    // An invert read from a file with four decimals: the whole recalculation
    // copies it into the pipe, a type edit writes it back in the number
    // format, and the gradient follows.
    {"invert of four decimals", [](TypeEditLengthsTest& t) {
         t.g->setText(kNodesSheet, gColNodeInvertLevel, t.nodes[3], "50.1604");
         RecalcAllSheets(*t.g);
     }},
    // Length and gradient cells coloured by something other than a measure.
    {"length cell coloured", [](TypeEditLengthsTest& t) {
         t.g->setBackColor(kPipesSheet, CellRange::cell(gColPipeLength, t.chain[4]), kCellOrange);
     }},
    {"gradient cell coloured", [](TypeEditLengthsTest& t) {
         t.g->setBackColor(kPipesSheet, CellRange::cell(gColPipeGradient, t.chain[5]), kCellOrange);
     }},
    // A junction pipe whose main pipe cannot be found and a curved pipe
    // whose radius is below half its chord keep the lengths they were read
    // with, orange; the plan's drawing colours the gradients, and rows
    // formatted again (a fill down the sheet) show their columns' colours.
    {"lengths that cannot be measured, drawn and formatted", [](TypeEditLengthsTest& t) {
         const std::int32_t j = t.addJunction("J(MH13,5,MH12)", "SC", t.chain[11]);
         t.g->setText(kPipesSheet, gColPipeType, j, "P300");
         t.g->setText(kPipesSheet, gColPipeConnectsTo, j, "{00000000-0000-0000-0000-000000000000}");
         t.g->setText(kPipesSheet, gColPipeLength, j, "12.000");
         t.g->setText(kPipesSheet, gColPipeRadius, t.chain[6], "5");
         RecalcAllSheets(*t.g);
         for (std::int32_t r = 1; r <= t.g->dataRowCnt(kPipesSheet); ++r) CheckPipeRowCells(*t.g, r);
         FormatSheetRow(*t.g, kPipesSheet, j);
         FormatSheetRow(*t.g, kPipesSheet, t.chain[6]);
     }},
    {"level typed first", nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypeEditLengthsCases, ::testing::ValuesIn(kTypeEditCases),
                         [](const ::testing::TestParamInfo<TypeEditCase>& info) { return test::TestNameOf(info.param.name); });

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A type typed into a junction pipe's row levels it on its main pipe again,
// as a whole recalculation (on open) does: a pipe joined soffit to soffit
// sits by its own size as well as its main pipe's.
//
// The main pipe runs 30 m from MH2 (invert 50.150) down to MH1 (50.000),
// P300. Three junction pipes come in from nodes 20 m to the side of it:
// from SA 12 m up, soffit to soffit, P150 (50.000 + 0.150 * 12 / 30 =
// 50.060, + 0.300 - 0.150 = 50.210); from SB 6 m up, invert to invert
// (50.030); from SC 24 m up, 0.25 above the invert (50.120 + 0.250).
class JunctionTypeEditTest : public test::HubTest {
public:
    std::int32_t main = 0, soffit = 0, invert = 0, offset = 0;

    void build() {
        const std::int32_t mh1 = addNode("MH1", 451200, 286400, 52.000, 50.000);
        const std::int32_t mh2 = addNode("MH2", 451230, 286400, 52.100, 50.150);
        addNode("SA", 451212, 286420, 52.300, 50.610);
        addNode("SB", 451206, 286380, 52.200, 50.530);
        addNode("SC", 451224, 286420, 52.400, 50.770);
        main = addPipe(mh1, mh2, "P300");
        g->setText(kPipesSheet, gColPipeGuid, main, "{3B8E2F41-6A0C-4D97-B1E5-92C4D7A08F13}");
        const auto junction = [&](const char* id, const char* up, const char* sio, const char* guid) {
            const std::int32_t r = addJunction(id, up, main);
            g->setText(kPipesSheet, gColPipeGuid, r, guid);
            g->setText(kPipesSheet, gColPipeType, r, "P150");
            g->setText(kPipesSheet, gColPipeJunctionSio, r, sio);
            return r;
        };
        soffit = junction("J(MH2,12,MH1)", "SA", "S", "{3B8E2F41-6A0C-4D97-B1E5-92C4D7A08F14}");
        invert = junction("J(MH2,6,MH1)", "SB", "I", "{3B8E2F41-6A0C-4D97-B1E5-92C4D7A08F15}");
        offset = junction("J(MH2,24,MH1)", "SC", "O:0.25", "{3B8E2F41-6A0C-4D97-B1E5-92C4D7A08F16}");
        RecalcAllSheets(*g);
    }
    std::int32_t rowOf(char pipe) const {
        return pipe == 'M' ? main : pipe == 'S' ? soffit : pipe == 'I' ? invert : offset;
    }
};

struct JunctionTypeCase {
    const char* name;
    std::vector<std::pair<char, const char*>> edits;  // 'M' the main pipe, 'S', 'I', 'O' its junction pipes
    // Inlet levels after the edits.
    const char* soffitInlet;
    const char* invertInlet;
    const char* offsetInlet;
    // The soffit pipe from SA (50.610), 20 m in plan: its length and
    // gradient from its inlet.
    const char* soffitLength;
    const char* soffitGradient;
    // The soffit pipe's Pipe Components row moved to the top of that sheet.
    bool componentsFirst = false;
};

void PrintTo(const JunctionTypeCase& c, std::ostream* os) { *os << c.name; }

class JunctionTypeEdits : public JunctionTypeEditTest, public ::testing::WithParamInterface<JunctionTypeCase> {};

TEST_P(JunctionTypeEdits, LevelledAsAWholeRecalculationLevelsThem) {
    const JunctionTypeCase& c = GetParam();
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in one batch" : "one at a time");
        HubTest::TearDown();
        ResetWorksheets();
        HubTest::SetUp();
        build();
        if (c.componentsFirst) {
            const std::int32_t at = FindPipeCompRow(*g, guidOf(soffit));
            ASSERT_GT(at, 1);
            for (std::int32_t col = 1; col <= g->maxCols(kPipeCompSheet); ++col) {
                const std::string first(g->text(kPipeCompSheet, col, 1));
                g->setText(kPipeCompSheet, col, 1, std::string(g->text(kPipeCompSheet, col, at)));
                g->setText(kPipeCompSheet, col, at, first);
            }
            RecalcAllSheets(*g);
            ASSERT_EQ(FindPipeCompRow(*g, guidOf(soffit)), 1);
        }
        ASSERT_EQ(pipeText(gColPipeDownInlet, soffit), "50.210");
        if (batched) {
            WorksheetEditHub::Batch batch(*hub);
            for (const auto& [pipe, type] : c.edits)
                ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, rowOf(pipe), type));
        } else {
            for (const auto& [pipe, type] : c.edits) ASSERT_TRUE(typePipe(gColPipeType, rowOf(pipe), type));
        }
        EXPECT_EQ(std::string(pipeText(gColPipeDownInlet, soffit)), c.soffitInlet);
        EXPECT_EQ(std::string(pipeText(gColPipeDownInlet, invert)), c.invertInlet);
        EXPECT_EQ(std::string(pipeText(gColPipeDownInlet, offset)), c.offsetInlet);
        EXPECT_EQ(std::string(pipeText(gColPipeLength, soffit)), c.soffitLength);
        EXPECT_EQ(std::string(pipeText(gColPipeGradient, soffit)), c.soffitGradient);
        // Every cell of the four sheets as the file's next opening leaves it.
        const std::vector<std::string> edited = SheetCells(*g);
        RecalcAllSheets(*g);
        const std::vector<std::string> whole = SheetCells(*g);
        ASSERT_EQ(edited.size(), whole.size());
        EXPECT_EQ(FirstDifference(edited, whole), "");
    }
}

// Lengths: sqrt(20^2 + fall^2) from SA's 50.610; gradients 1:(length / fall).
const JunctionTypeCase kJunctionTypeCases[] = {
    // 50.060 + 0.300 - 0.300; fall 0.550: 20.008, 1:36.
    {"soffit pipe to its main pipe's size", {{'S', "P300"}}, "50.060", "50.030", "50.370", "20.008", "1:36"},
    {"soffit pipe in small letters", {{'S', "p300"}}, "50.060", "50.030", "50.370", "20.008", "1:36"},
    // A type the library lacks has no size: 50.060 + 0.300; fall 0.250:
    // 20.002, 1:80.
    {"soffit pipe to a type the library lacks", {{'S', "P999"}}, "50.360", "50.030", "50.370", "20.002", "1:80"},
    {"soffit pipe there and back", {{'S', "P300"}, {'S', "P150"}}, "50.210", "50.030", "50.370", "20.004", "1:50"},
    // The main pipe's edit levels it too: 50.060 + 0.150 - 0.150.
    {"main pipe to the soffit pipe's size", {{'M', "P150"}}, "50.060", "50.030", "50.370", "20.008", "1:36"},
    {"main pipe to the soffit pipe's size, its components first", {{'M', "P150"}}, "50.060", "50.030", "50.370",
     "20.008", "1:36", true},
    // 50.060 + 0.150 - 0.300 in either order; fall 0.700: 20.012, 1:29.
    {"main pipe smaller then soffit pipe larger", {{'M', "P150"}, {'S', "P300"}}, "49.910", "50.030", "50.370",
     "20.012", "1:29"},
    {"soffit pipe larger then main pipe smaller", {{'S', "P300"}, {'M', "P150"}}, "49.910", "50.030", "50.370",
     "20.012", "1:29"},
    // The other rules do not read the sizes; fall 0.400: 20.004, 1:50.
    {"invert and offset pipes retyped", {{'I', "P300"}, {'O', "P300"}}, "50.210", "50.030", "50.370", "20.004",
     "1:50"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JunctionTypeEdits, ::testing::ValuesIn(kJunctionTypeCases),
                         [](const ::testing::TestParamInfo<JunctionTypeCase>& info) { return test::TestNameOf(info.param.name); });

}  // namespace
}  // namespace fluvanta
