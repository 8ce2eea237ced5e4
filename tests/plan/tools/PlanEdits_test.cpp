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
        // 25 m from MH1 and from MH2 alike: the node higher on the sheet.
        {"halfway between two nodes", E + 25, N, 2, E, N},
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
    g().setActiveSheet(kNodesSheet);
    g().setActiveCell(gColNodeType, 1);
    const std::string firstComp = g().text(kNodeCompSheet, gColNodeCompId, 1);
    const std::int32_t comps = g().dataRowCnt(kNodeCompSheet);
    ASSERT_FALSE(firstComp.empty());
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
        // No cover, slab or reducer chosen: none is written.
        EXPECT_EQ(g().text(kNodesSheet, gColNodeCoverType, row), "") << c.east;
        EXPECT_EQ(g().text(kNodesSheet, gColNodeCoverSlab, row), "") << c.east;
        EXPECT_EQ(g().text(kNodesSheet, gColNodeReduceSlab, row), "") << c.east;
        // On the Nodes sheet the cursor goes to the new node's ID.
        EXPECT_EQ(g().activeRow(), row) << c.east;
        EXPECT_EQ(g().activeCol(), gColNodeId) << c.east;
        // Its Node Components row is a new one after the sample's: the
        // first node's row keeps its ID.
        EXPECT_EQ(FindNodeCompRow(g(), "MH" + std::to_string(30 + n)), comps + n) << c.east;
        EXPECT_EQ(g().text(kNodeCompSheet, gColNodeCompId, 1), firstComp) << c.east;
    }
}


// The dialog opens with the lists as they were confirmed last; a choice the
// lists no longer hold (the library has fewer types now) is not offered
// again, and a node confirmed with it gets no type.
TEST_F(PlanEditsTest, ARememberedChoiceBeyondTheListIsNotOffered) {
    startWithSample();
    std::vector<int> offered;
    int n = 0;
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        offered.push_back(d.nodeTypeIndex);
        offered.push_back(d.coverTypeIndex);
        ++n;
        d.levelOption = 2;
        d.coverLevel = "12.500";
        d.invert = "10.900";
        d.nodeId = "MH" + std::to_string(40 + n);
        d.nodeTypeIndex = n == 1 ? static_cast<int>(d.nodeTypes.size()) + 5 : 1;
        d.coverTypeIndex = n == 1 ? 1 : static_cast<int>(d.coverTypes.size());
        d.okTag = "Ok";
    };
    plan().Toolbar_ButtonClick(2, "ptadd");
    click(400312.25f, 200104.5f);
    click(400322.25f, 200104.5f);
    click(400332.25f, 200104.5f);
    ASSERT_EQ(offered.size(), 6u);
    EXPECT_EQ(offered[0], 0);  // nothing chosen yet: the empty first item
    EXPECT_EQ(offered[1], 0);
    EXPECT_EQ(offered[2], -1);  // the node type chosen was past the list
    EXPECT_EQ(offered[3], 1);
    EXPECT_EQ(offered[4], 1);
    EXPECT_EQ(offered[5], -1);  // the cover type chosen was one past the list
    const std::int32_t first = FindNodeRow(g(), "MH41");
    ASSERT_GT(first, 0);
    EXPECT_EQ(g().text(kNodesSheet, gColNodeType, first), "");
}


// Whatever the answer - OK with a place, OK with a place that is no number,
// Cancel - the Add Point dialog is unloaded once, and only OK with a place
// adds a node. The dialog opens with the level option last confirmed: a
// Cancel leaves it as it was.
TEST_F(PlanEditsTest, TheAddPointDialogIsUnloadedAfterEveryAnswer) {
    startEmpty();
    struct Case {
        const char* what;
        const char* east;
        const char* okTag;
        int levelChosen;
        int levelOffered;   // the option the dialog opens with
        std::int32_t row;   // the row returned
        std::int32_t nodes; // data rows on the Nodes sheet afterwards
    } cases[] = {
        {"OK with a place", "412300.000", "Ok", 2, 1, 1, 1},
        {"Cancel", "412310.000", "", 1, 2, 0, 1},
        {"OK with a place that is no number", "41x320", "Ok", 2, 2, 0, 1},
        {"OK with another place", "412330.000", "Ok", 1, 2, 2, 2},
        {"opened once more", "412340.000", "", 2, 1, 0, 2},
    };
    int unloads = 0;
    int offered = 0;
    const Case* now = nullptr;
    gPlanDialogs.unloadAddPointDialog = [&] { ++unloads; };
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        offered = d.levelOption;
        d.east = now->east;
        d.levelOption = now->levelChosen;
        d.coverLevel = "52.400";
        d.invert = "50.900";
        d.okTag = now->okTag;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now = &c;
        unloads = 0;
        EXPECT_EQ(plan().AddNodeAtClick(412300, 286250), c.row);
        EXPECT_EQ(offered, c.levelOffered);
        EXPECT_EQ(unloads, 1);
        EXPECT_EQ(g().dataRowCnt(kNodesSheet), c.nodes);
    }
    gPlanDialogs.unloadAddPointDialog = nullptr;
}

// The first node of a new network gets its Node Components row too, with
// its depth from cover to invert; a position that is no number adds no node.
TEST_F(PlanEditsTest, TheFirstNodeOfANetworkGetsItsComponentsRow) {
    startEmpty();
    std::string east = "412300.000";
    gPlanDialogs.addPointDialog = [&](MainWindowState&, AddPointDialogState& d) {
        d.east = east;
        d.levelOption = 2;
        d.coverLevel = "52.400";
        d.invert = "50.900";
        d.nodeId = "MH1";
        d.okTag = "Ok";
    };
    EXPECT_EQ(plan().AddNodeAtClick(412300, 286250), 1);
    const std::int32_t comp = FindNodeCompRow(g(), "MH1");
    ASSERT_EQ(comp, 1);
    EXPECT_NEAR(Val(g().text(kNodeCompSheet, gColNodeCompCover, comp)), 1.5, 1e-9);
    east = "41x300";
    EXPECT_EQ(plan().AddNodeAtClick(412310, 286250), 0);
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), 1);
}


// Two models, the first not shown: over an empty network the second is
// offered once, and Yes keeps its extents for the zoom; with a node on the
// sheet nothing is asked.
class TwoModels : public PlanModelSource {
public:
    int modelCount() const override { return 2; }
    PlanModelInfo info(int m) const override {
        PlanModelInfo i;
        i.loaded = true;
        i.showSurface = m == 2;
        i.minX = m == 2 ? 412100 : 1;
        i.maxX = m == 2 ? 412900 : 2;
        i.minY = m == 2 ? 286000 : 1;
        i.maxY = m == 2 ? 286600 : 2;
        return i;
    }
    void draw(int, Canvas&, const PlanWindow&) override {}
    int primaryModel() const override { return 2; }
    std::int32_t triangleAt(int, double, double) override { return 0; }
    std::int32_t triangleLayer(int, std::int32_t) const override { return 0; }
    std::string layerName(int, std::int32_t) const override { return ""; }
    double levelAt(int, double, double) override { return 0; }
    std::uint64_t drawStamp() const override { return 1; }
};

TEST_F(PlanEditsTest, TheShownModelIsOfferedOnceOverAnEmptyNetwork) {
    startEmpty();
    TwoModels models;
    gPlanModels = &models;
    ui->pushAnswer(vbYes);
    RenderBackgroundModels(plan());
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Render Background Model");
    PlanWindow w;
    ASSERT_TRUE(RenderedModelExtents(w));
    EXPECT_EQ(w.minX, 412100);
    EXPECT_EQ(w.maxX, 412900);
    EXPECT_EQ(w.minY, 286000);
    EXPECT_EQ(w.maxY, 286600);
    // The plan shows the model with a tenth of its size to spare each side:
    // 412020 to 412980 across and 285940 to 286660 up (80 m and 60 m of an
    // 800 m by 600 m model), the picture's shape widening the other way.
    const Canvas& c = canvas();
    const double left = c.ScaleLeft(), right = c.ScaleLeft() + c.ScaleWidth();
    const double top = c.ScaleTop(), bottom = c.ScaleTop() + c.ScaleHeight();
    EXPECT_LE(left, 412020 + 1e-6);
    EXPECT_GE(right, 412980 - 1e-6);
    EXPECT_LE(bottom, 285940 + 1e-6);
    EXPECT_GE(top, 286660 - 1e-6);
    const bool acrossFits = std::fabs(left - 412020) < 1e-6 && std::fabs(right - 412980) < 1e-6;
    const bool upFits = std::fabs(bottom - 285940) < 1e-6 && std::fabs(top - 286660) < 1e-6;
    EXPECT_TRUE(acrossFits || upFits) << left << " " << right << " " << bottom << " " << top;
    RenderBackgroundModels(plan());
    EXPECT_EQ(ui->boxes().size(), 1u);
    // No: nothing is kept. A network with a node: nothing is asked.
    ForgetModelRendering();
    ui->clearEvents();
    ui->pushAnswer(vbNo);
    RenderBackgroundModels(plan());
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_FALSE(RenderedModelExtents(w));
    ForgetModelRendering();
    ui->clearEvents();
    node(1, "MH1", 412300, 286250);
    RenderBackgroundModels(plan());
    EXPECT_TRUE(ui->boxes().empty());
    gPlanModels = nullptr;
}

}  // namespace
}  // namespace fluvanta::test
