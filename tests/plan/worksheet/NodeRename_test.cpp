// A node's new ID carried into the Pipes rows that name it, junction IDs
// included: also a junction pipe on a junction pipe, whose ID holds the
// junction ID of the pipe it joins.
#include <ostream>
#include <string>
#include <vector>

#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/worksheet/NodeRename.h"

namespace fluvanta {
namespace {

using Ids = std::vector<std::string>;

// MH1 <- MH2 <- MH3 falling 1 in 100 over 30 m pipes; the junction pipe
// from MH4 joins MH1 <- MH2 20 m up from MH1, the one from SB joins it 5 m
// up from its junction, and the one from SC joins SB's 4 m up from its own.
class NodeRenameTest : public test::EditTest {
protected:
    std::int32_t p12 = 0, p23 = 0, j4 = 0, jb = 0, jc = 0;
    void SetUp() override {
        EditTest::SetUp();
        const std::int32_t mh1 = addNode("MH1", 451000, 286000, 52.300, 50.000);
        const std::int32_t mh2 = addNode("MH2", 451000, 286030, 51.900, 50.300);
        const std::int32_t mh3 = addNode("MH3", 451000, 286060, 51.400, 50.600);
        addNode("MH4", 451012, 286020, 52.100, 50.500);
        addNode("SB", 451016, 286024, 52.150, 50.700);
        addNode("SC", 451020, 286030, 52.200, 50.900);
        p12 = addPipe(mh1, mh2, "P150");
        p23 = addPipe(mh2, mh3, "P150");
        j4 = addJunction("J(MH2,20,MH1)", "MH4", p12);
        jb = addJunction("J(MH4,5,\"J(MH2,20,MH1)\")", "SB", j4);
        jc = addJunction("J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))", "SC", jb);
        g->setText(kPipesSheet, gColPipeGuid, j4, "{4C7D2E90-1B3A-4F5E-8D6C-A0B1C2D3E4F5}");
        g->setText(kPipesSheet, gColPipeGuid, jb, "{5E0C2A71-94B3-4F6D-A2C8-1B7E3D9F4A60}");
        g->setText(kPipesSheet, gColPipeGuid, jc, "{8A4D6F10-2C3B-4E5A-9B7C-0D1E2F3A4B5C}");
        g->setText(kPipesSheet, gColPipeConnectsTo, jb, guidOf(j4));
        g->setText(kPipesSheet, gColPipeConnectsTo, jc, guidOf(jb));
    }
    Ids pipeEnds() const {
        Ids out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
            out.push_back(pipeText(gColPipeDownId, r) + "<" + pipeText(gColPipeUpId, r));
        return out;
    }
};

struct RenameCase {
    const char *oldId, *newId;
    Ids ends;  // MH1<MH2, MH2<MH3 and the three junction pipes
    std::vector<std::int32_t> rows;
};
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.oldId << " to " << c.newId; }

class RenameChainTest : public NodeRenameTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameChainTest, EveryIdNamingTheNodeFollowsItDownTheJunctionChain) {
    const RenameCase& c = GetParam();
    EXPECT_EQ(RenameNodeInPipes(*g, c.oldId, c.newId), c.rows);
    EXPECT_EQ(pipeEnds(), c.ends);
}

const RenameCase kRenameCases[] = {
    // MH1 is the down end of the main pipe, so of every junction ID.
    {"mh1", "INLET1",
     {"INLET1<MH2", "MH2<MH3", "J(MH2,20,INLET1)<MH4", "J(MH4,5,\"J(MH2,20,INLET1)\")<SB",
      "J(SB,4,J(MH4,5,\"J(MH2,20,INLET1)\"))<SC"},
     {1, 3, 4, 5}},
    // MH2 is the main pipe's up end, and the down end of the next pipe.
    {"MH2", "MH2A",
     {"MH1<MH2A", "MH2A<MH3", "J(MH2A,20,MH1)<MH4", "J(MH4,5,\"J(MH2A,20,MH1)\")<SB",
      "J(SB,4,J(MH4,5,\"J(MH2A,20,MH1)\"))<SC"},
     {1, 2, 3, 4, 5}},
    // MH4 is the up end of the first junction pipe, on which SB's hangs.
    {"MH4", "S4",
     {"MH1<MH2", "MH2<MH3", "J(MH2,20,MH1)<S4", "J(S4,5,\"J(MH2,20,MH1)\")<SB",
      "J(SB,4,J(S4,5,\"J(MH2,20,MH1)\"))<SC"},
     {3, 4, 5}},
    // SB is named once in the last junction ID; the rest of it stays whole.
    {"SB", "SB2",
     {"MH1<MH2", "MH2<MH3", "J(MH2,20,MH1)<MH4", "J(MH4,5,\"J(MH2,20,MH1)\")<SB2",
      "J(SB2,4,J(MH4,5,\"J(MH2,20,MH1)\"))<SC"},
     {4, 5}},
    // SC ends the chain: only its pipe's up end.
    {"SC", "SC9",
     {"MH1<MH2", "MH2<MH3", "J(MH2,20,MH1)<MH4", "J(MH4,5,\"J(MH2,20,MH1)\")<SB",
      "J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))<SC9"},
     {5}},
    // An ID that is only a part of the nodes' IDs, and a new ID left empty.
    {"MH", "X",
     {"MH1<MH2", "MH2<MH3", "J(MH2,20,MH1)<MH4", "J(MH4,5,\"J(MH2,20,MH1)\")<SB",
      "J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))<SC"},
     {}},
    {"MH1", "",
     {"MH1<MH2", "MH2<MH3", "J(MH2,20,MH1)<MH4", "J(MH4,5,\"J(MH2,20,MH1)\")<SB",
      "J(SB,4,J(MH4,5,\"J(MH2,20,MH1)\"))<SC"},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Rename, RenameChainTest, ::testing::ValuesIn(kRenameCases));

TEST_F(NodeRenameTest, AJunctionIdWithAQuotedNodeKeepsItsOtherFields) {
    // A node ID holding a comma stands between quotes in a junction ID.
    g->setText(kPipesSheet, gColPipeDownId, j4, "J(\"MH,2\",20,MH1)");
    EXPECT_EQ(RenameNodeInPipes(*g, "mh,2", "MH22"), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(pipeText(gColPipeDownId, j4), "J(MH22,20,MH1)");
    // MH1 is named in the junction IDs of all three junction pipes.
    EXPECT_EQ(RenameNodeInPipes(*g, "MH1", "IN,1"), (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(pipeText(gColPipeDownId, j4), "J(MH22,20,\"IN,1\")");
}

TEST_F(NodeRenameTest, AJunctionIdThatCannotBeReadIsLeftAsItIs) {
    // Too few fields, a quote never closed, a quoted node and nothing after
    // it: none names a node the rename can put right.
    struct Case {
        const char *id, *node;
    } cases[] = {
        {"J(MH22,20)", "MH22"},       {"J(\"MH22,20,X9)", "X9"}, {"J(\"MH22,20,X9)", "MH22"},
        {"J(\"MH,22\")", "MH,22"},   {"J(\"MH,22\",20)", "MH,22"}, {"J()", "MH22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" ") + c.node);
        g->setText(kPipesSheet, gColPipeDownId, j4, c.id);
        EXPECT_EQ(RenameNodeInPipes(*g, c.node, "MH2B"), (std::vector<std::int32_t>{}));
        EXPECT_EQ(pipeText(gColPipeDownId, j4), c.id);
    }
}

TEST_F(NodeRenameTest, ANodeIdHoldingCommasIsNotReadAsAJunctionId) {
    // Between quotes, AB,C,MH1X is the ID of one node. Taken apart at its
    // commas as a junction ID's fields, it would seem to name MH1 as its
    // down end, and the rename of MH1 would break it.
    g->setText(kPipesSheet, gColPipeDownId, jb, "J(MH4,5,\"AB,C,MH1X\")");
    RenameNodeInPipes(*g, "MH1", "IN1");
    EXPECT_EQ(pipeText(gColPipeDownId, jb), "J(MH4,5,\"AB,C,MH1X\")");
    EXPECT_EQ(pipeText(gColPipeDownId, j4), "J(MH2,20,IN1)");
}

TEST_F(NodeRenameTest, AJunctionPipeOnTheFirstRowIsRenamedToo) {
    g->insertRows(kPipesSheet, 1, 1);
    test::SetPipe(*g, 1, "J(MH3,12.5,MH2)", "SB", "{0D1E2F3A-4B5C-4D6E-8F70-8192A3B4C5D6}", guidOf(p23 + 1));
    EXPECT_EQ(RenameNodeInPipes(*g, "MH3", "OUT3"), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(pipeText(gColPipeDownId, 1), "J(OUT3,12.5,MH2)");
    EXPECT_EQ(pipeText(gColPipeUpId, 3), "OUT3");
}

}  // namespace
}  // namespace fluvanta
