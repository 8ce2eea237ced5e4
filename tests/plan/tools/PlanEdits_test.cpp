// One node or pipe at a time on the plan: the Pipes row of the node nearest
// a click, and a node added where the plan was clicked.
#include "network/calc/AddRows.h"
#include "platform/runtime/Numbers.h"
#include "plan/tools/PlanToolTestSupport.h"

namespace fluvanta::test {
namespace {

class PlanEditsTest : public PlanToolTest {};

// Four chambers of a small storm run at survey coordinates; MH3 is on the
// Nodes sheet but no pipe ends at it yet. MH2 is the down node of row 1 and
// the up node of row 2; MH1 only a down node, MH4 only an up node.
TEST_F(PlanEditsTest, TheNearestNodeWithAPipeGivesItsFirstRowUpEndFirst) {
    startEmpty();
    const double E = 412300, N = 286250;
    node(1, "MH1", E, N);
    node(2, "MH2", E + 50, N);
    node(3, "MH3", E + 100, N);
    node(4, "MH4", E + 50, N + 40);
    pipe(1, "MH2", "MH4", "{9A3F1C2E-5B7D-4E80-A1C6-3D2F8B0E7A41}");
    pipe(2, "MH1", "MH2", "{C04E7B19-2D6A-4F35-8E92-B1A7D3C5F068}");
    struct Case {
        const char* what;
        double x, y;
        std::int32_t row;
        double nodeX, nodeY;
    } cases[] = {
        // 2 m from MH3, 48 m from MH2: MH3 has no pipe, so MH2, whose row
        // as the up end (2) comes before its row as the down end (1).
        {"past a node without pipes", E + 98, N + 1, 2, E + 50, N},
        {"beside the node at both ends", E + 51, N - 3, 2, E + 50, N},
        {"a down end only", E - 4, N + 3, 2, E, N},
        {"an up end only", E + 52, N + 37, 1, E + 50, N + 40},
    };
    for (const Case& c : cases) {
        std::int32_t row = -1;
        double x = 0, y = 0;
        FindNearestNodePipeRow(g(), c.x, c.y, row, x, y);
        EXPECT_EQ(row, c.row) << c.what;
        EXPECT_EQ(x, c.nodeX) << c.what;
        EXPECT_EQ(y, c.nodeY) << c.what;
    }
}

TEST_F(PlanEditsTest, NoPipesGiveNoRowAndNoPosition) {
    startEmpty();
    node(1, "MH1", 412300, 286250);
    node(2, "MH2", 412350, 286250);
    std::int32_t row = -1;
    double x = 0, y = 0;
    FindNearestNodePipeRow(g(), 412301, 286251, row, x, y);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(x, 1e38);
    EXPECT_EQ(y, 1e38);
}

// The node lands where the plan was clicked (to the worksheet's three
// decimals), whichever way from the sample's nodes the click lies.
TEST_F(PlanEditsTest, ANodeIsAddedWhereThePlanWasClicked) {
    startWithSample();
    std::string shownEast, shownNorth;
    int n = 0;
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        shownEast = d.east;
        shownNorth = d.north;
        d.levelOption = 2;
        d.coverLevel = "12.500";
        d.invert = "10.900";
        d.nodeId = "MH" + std::to_string(30 + n);
        d.okTag = "Ok";
    };
    plan().Toolbar_ButtonClick(2, "ptadd");
    struct Case {
        float x, y;
        const char* east;
        const char* north;
    } cases[] = {
        {400312.25f, 200104.5f, "400312.250", "200104.500"},
        {400287.75f, 200131.125f, "400287.750", "200131.125"},
    };
    for (const Case& c : cases) {
        ++n;
        click(c.x, c.y);
        EXPECT_EQ(shownEast, c.east);
        EXPECT_EQ(shownNorth, c.north);
        const std::int32_t row = FindNodeRow(g(), "MH" + std::to_string(30 + n));
        ASSERT_GT(row, 0) << c.east;
        EXPECT_EQ(g().text(kNodesSheet, gColNodeEasting, row), c.east);
        EXPECT_EQ(g().text(kNodesSheet, gColNodeNorthing, row), c.north);
        EXPECT_NEAR(Val(g().text(kNodesSheet, gColNodeCoverLevel, row)), 12.5, 1e-9);
        EXPECT_NEAR(Val(g().text(kNodesSheet, gColNodeInvertLevel, row)), 10.9, 1e-9);
    }
}

}  // namespace
}  // namespace fluvanta::test
