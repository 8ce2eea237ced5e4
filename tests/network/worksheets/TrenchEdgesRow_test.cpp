// The trench edges of a Pipes row, read from the row and its nodes.
#include <string>

#include "network/calc/EditTestSupport.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/TrenchEdges.h"

namespace fluvanta {
namespace {

constexpr double E0TrenchEdgesRow = 400123.456;
constexpr double N0TrenchEdgesRow = 300987.654;

class TrenchEdgesRowTest : public test::EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        PipeDetails p = test::Pipe("P150", 0.15, 0.02);
        p.pShallowDepth = 0.6;
        p.pDeepDepth = 1.0;
        ReplaceDefinitionCollections({test::Manhole("BOX12", 1.2, 1.2), test::Manhole("RING12", 0, 1.2)}, {p}, {},
                                     {});
    }
    void expectEdge(const PlanXY& p, double x, double y, const char* what) {
        EXPECT_NEAR(p.x - E0TrenchEdgesRow, x, 1e-9) << what;
        EXPECT_NEAR(p.y - N0TrenchEdgesRow, y, 1e-9) << what;
    }
};

TEST_F(TrenchEdgesRowTest, StraightPipeFromItsRowAndNodes) {
    struct Case {
        const char* name;
        double cover;
        double halfWidth;
    } cases[] = {{"1.0 deep is shallow", 11.0, 0.3}, {"2.5 deep is deep", 12.5, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto down = addNode("D" + std::to_string(c.cover), E0TrenchEdgesRow, N0TrenchEdgesRow, c.cover, 10.0, "BOX12");
        const auto up = addNode("U" + std::to_string(c.cover), E0TrenchEdgesRow, N0TrenchEdgesRow + 20, c.cover, 10.0, "BOX12");
        const auto row = addPipe(down, up, "P150");
        TrenchEdgePoints t;
        ASSERT_TRUE(TrenchEdgesOfRow(*g, row, 1.0, t));
        EXPECT_EQ(t.halfWidth, c.halfWidth);
        // Trimmed at the box walls, 0.6 from each node.
        expectEdge(t.aDown, -c.halfWidth, 0.6, "A down");
        expectEdge(t.aUp, -c.halfWidth, 19.4, "A up");
        expectEdge(t.bDown, c.halfWidth, 0.6, "B down");
        expectEdge(t.bUp, c.halfWidth, 19.4, "B up");
    }
}

TEST_F(TrenchEdgesRowTest, JunctionPipeAndRowsWithoutATrench) {
    const auto down = addNode("MH1", E0TrenchEdgesRow, N0TrenchEdgesRow, 11, 10, "BOX12");
    const auto up = addNode("MH2", E0TrenchEdgesRow, N0TrenchEdgesRow + 20, 11, 10, "BOX12");
    addNode("MH3", E0TrenchEdgesRow + 10, N0TrenchEdgesRow + 10, 11, 10.2, "RING12");
    const auto main = addPipe(down, up, "P150");
    const auto j = addJunction("J(MH2,10,MH1)", "MH3", main);
    g->setText(kPipesSheet, gColPipeType, j, "P150");
    SetPipeJNode(*g, j, E0TrenchEdgesRow, N0TrenchEdgesRow + 10);

    TrenchEdgePoints t;
    ASSERT_TRUE(TrenchEdgesOfRow(*g, j, 1.0, t));
    EXPECT_EQ(t.halfWidth, 0.3);
    // Runs west from MH3 to the junction point: right looking downstream is north.
    expectEdge(t.aDown, 0, 10.3, "A down, no chamber at the junction point");
    expectEdge(t.aUp, 9.4, 10.3, "A up, pulled back by the ring's radius");
    expectEdge(t.bDown, 0, 9.7, "B down");

    // No trench, edges untouched: a junction without a J Node point, a node
    // on no Nodes row, row 0.
    TrenchEdgePoints untouched;
    untouched.halfWidth = -1;
    g->setText(kPipesSheet, gColPipeJNode, j, "");
    EXPECT_FALSE(TrenchEdgesOfRow(*g, j, 1.0, untouched));
    g->setText(kPipesSheet, gColPipeUpId, main, "NOPE");
    EXPECT_FALSE(TrenchEdgesOfRow(*g, main, 1.0, untouched));
    EXPECT_FALSE(TrenchEdgesOfRow(*g, 0, 1.0, untouched));
    EXPECT_EQ(untouched.halfWidth, -1);
    // Row 0 is no pipe: nothing is read from it.
    TrenchEdgesInput none;
    EXPECT_FALSE(ReadTrenchEdgesRow(*g, 0, none));
    EXPECT_FALSE(ReadTrenchEdgesRow(*g, -1, none));
}

}  // namespace
}  // namespace fluvanta
