// Node selections and the row marker.
#include "EditTestSupport.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {
namespace {

// Eight nodes N1..N8 on a line, 10 apart: Ni at (10 i, 0), invert i.
class SelectionTest : public test::EditTest {
protected:
    NodeSelection sel;
    void SetUp() override {
        EditTest::SetUp();
        for (int i = 1; i <= 8; ++i) addNode("N" + std::to_string(i), 10.0 * i, 0, 20, i);
    }
    std::vector<std::string> selected() { return nodeIds(sel.rows(*g)); }
    using Ids = std::vector<std::string>;
};

TEST_F(SelectionTest, ByDistanceAndRangeAddingAndFiltering) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> before;
        bool onlySelected;
        bool byRange;
        Ids expected;
    } cases[] = {
        // 7, 2 is sorted to 2, 7; N3 exactly on the radius comes in, N2 not twice.
        {"add by distance", {7, 2}, false, false, {"N2", "N7", "N1", "N3"}},
        {"filter by distance keeps order", {7, 2, 1}, true, false, {"N2", "N1"}},
        {"filter by distance, none left", {7, 8}, true, false, {}},
        // Easting 40..60, invert 4..6, bounds included.
        {"add by range", {1}, false, true, {"N1", "N4", "N5", "N6"}},
        {"filter by range", {6, 1, 4}, true, true, {"N6", "N4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sel.assign(*g, c.before);
        if (c.byRange)
            SelectNodesInRange(*g, sel, 40, -1, 4, 60, 1, 6, c.onlySelected);
        else
            SelectNodesWithinDistance(*g, sel, 20, 0, 10, c.onlySelected);
        EXPECT_EQ(selected(), c.expected);
    }
    sel.clear();
    SelectNodesInRange(*g, sel, 1000, 1000, 0, 2000, 2000, 10, false);
    EXPECT_TRUE(sel.empty());
    // The sheet's last node is looked at too.
    SelectNodesWithinDistance(*g, sel, 80, 0, 5, false);
    EXPECT_EQ(selected(), (Ids{"N8"}));
}

TEST_F(SelectionTest, EachNodeOnceAndOnlyNodesWithAnId) {
    // Row 9 has no ID; row 10 holds N2's ID a second time.
    g->setText(kNodesSheet, gColNodeEasting, 9, "90");
    g->setText(kNodesSheet, gColNodeId, 10, "n2");
    sel.assign(*g, {9, 2, 10, 2});
    EXPECT_EQ(selected(), (Ids{"N2"}));
    // Each add says whether it took the node, also after the selection
    // followed its nodes.
    struct Case {
        std::int32_t row;
        bool added;
    } cases[] = {{10, false}, {2, false}, {9, false}, {0, false}, {3, true}, {3, false}};
    for (const Case& c : cases) EXPECT_EQ(sel.add(*g, c.row), c.added) << c.row;
    EXPECT_EQ(selected(), (Ids{"N2", "N3"}));
    EXPECT_FALSE(sel.add(*g, 10));
    EXPECT_EQ(selected(), (Ids{"N2", "N3"}));
    // A row just taken whose node is renamed is still that row: not taken a
    // second time.
    ASSERT_TRUE(sel.add(*g, 4));
    g->setText(kNodesSheet, gColNodeId, 4, "N40");
    EXPECT_FALSE(sel.add(*g, 4));
    EXPECT_EQ(sel.size(), 3u);
}

TEST_F(SelectionTest, ANodeDeletedAndAddedAgainCanBeSelectedAgain) {
    sel.assign(*g, {5});
    g->deleteRows(kNodesSheet, 5, 1);
    EXPECT_TRUE(selected().empty());
    // N5 typed in again on a new row: selecting all takes it.
    g->setText(kNodesSheet, gColNodeId, 8, "N5");
    SelectNodesWithinDistance(*g, sel, 0, 0, 1000, false);
    EXPECT_EQ(selected(), (Ids{"N1", "N2", "N3", "N4", "N6", "N7", "N8", "N5"}));
}

TEST_F(SelectionTest, ResetEmptiesTheSelectionAndForgetsTheMarker) {
    sel.assign(*g, {1});
    gSelectedNodes.assign(*g, {1, 2});
    gFirstCornerX = gFirstCornerY = 10;
    gRowMarkerRadius = 2;
    ResetSelections();
    EXPECT_TRUE(gSelectedNodes.empty());
    EXPECT_EQ(gFirstCornerX, 1e38);
    EXPECT_EQ(gFirstCornerY, 1e38);
    EXPECT_EQ(gRowMarkerRadius, 0);
    // A selection emptied can take its nodes again.
    EXPECT_TRUE(gSelectedNodes.add(*g, 1));
    gSelectedNodes.clear();
}

TEST_F(SelectionTest, SelectAllAndPolygon) {
    SelectAllNodeRows(*g, sel);
    EXPECT_EQ(sel.size(), 8u);

    sel.assign(*g, {8});
    const std::vector<PlanXY> square{{5, -5}, {35, -5}, {35, 5}, {5, 5}};
    SelectNodesInPolygon(*g, square, sel, true, 5, -5, 35, 5);
    EXPECT_EQ(selected(), (Ids{"N8", "N1", "N2", "N3"}));
    // Sorted since: N8 is on row 1 and N1 on row 8, and a polygon round N1
    // takes it in.
    sel.assign(*g, {8});
    g->sortRows(kNodesSheet, CellRange::rows(1, 8), {SortKey{gColNodeId, SortOrder::Descending}});
    const std::vector<PlanXY> round1{{5, -5}, {15, -5}, {15, 5}, {5, 5}};
    SelectNodesInPolygon(*g, round1, sel, true, 5, -5, 15, 5);
    EXPECT_EQ(selected(), (Ids{"N8", "N1"}));

    ResetWorksheets();
    g = &st.layOut(5);  // a fresh, empty grid
    SelectAllNodeRows(*g, sel);
    EXPECT_TRUE(sel.empty());
}

TEST_F(SelectionTest, FollowsItsNodesThroughSortsInsertsAndDeletes) {
    sel.assign(*g, {3, 5});
    g->sortRows(kNodesSheet, CellRange::rows(1, 8), {SortKey{gColNodeId, SortOrder::Descending}});
    EXPECT_EQ(sel.rows(*g), (std::vector<std::int32_t>{6, 4}));  // N3, N5 now on rows 6 and 4
    EXPECT_EQ(selected(), (Ids{"N3", "N5"}));

    g->insertRows(kNodesSheet, 1, 2);
    EXPECT_EQ(selected(), (Ids{"N3", "N5"}));

    g->deleteRows(kNodesSheet, FindNodeRow(*g, "N5"), 1);  // a selected node goes: it drops out
    EXPECT_EQ(selected(), (Ids{"N3"}));

    // N4 now stands on the row N5 was selected on: adding every node takes it
    // in, and N3 only once.
    ASSERT_EQ(FindNodeRow(*g, "N4"), 6);
    SelectNodesWithinDistance(*g, sel, 0, 0, 1000, false);
    EXPECT_EQ(selected(), (Ids{"N3", "N8", "N7", "N6", "N4", "N2", "N1"}));
}

TEST_F(SelectionTest, RowMarkerFollowsTheRowAndStaysInsideTheWindow) {
    RecordingCanvas plan;
    plan.setScaleLeft(0);
    plan.setScaleTop(50);
    plan.setScaleWidth(100);
    plan.setScaleHeight(-100);
    auto circles = [&] {
        int n = 0;
        for (const Primitive& p : plan.primitives()) n += p.kind == Primitive::Ellipse;
        return n;
    };

    // Drawn two wide in the inverting mode; the plan's own pen comes back.
    plan.setDrawMode(vbXorPen);
    ShowRowNodeMarker(plan, *g, kNodesSheet, 2, 1e38, 1e38, false);
    EXPECT_EQ(gFirstCornerX, 20);
    EXPECT_DOUBLE_EQ(gRowMarkerRadius, 2);
    EXPECT_EQ(circles(), 1);
    EXPECT_EQ(plan.primitives().back().pen.width, 2);
    EXPECT_EQ(plan.primitives().back().drawMode, vbNotXorPen);
    EXPECT_EQ(plan.DrawWidth(), 1);
    EXPECT_EQ(plan.DrawMode(), vbXorPen);
    plan.setDrawMode(vbCopyPen);

    // A junction pipe's row marks its up node.
    test::SetPipe(*g, 1, "J(N1,5,N2)", "N6", "{J}");
    ShowRowNodeMarker(plan, *g, kPipesSheet, 1, 1e38, 1e38, false);
    EXPECT_EQ(gFirstCornerX, 60);
    EXPECT_EQ(circles(), 3);  // the old one drawn again to remove it, the new one

    // Outside the window: the old marker goes and none is drawn.
    ShowRowNodeMarker(plan, *g, kNodesSheet, 1, 500, 500, false);
    EXPECT_EQ(gFirstCornerX, 1e38);
    EXPECT_EQ(circles(), 4);

    // The Pipe Components row of the junction pipe marks the same node.
    g->setText(kPipeCompSheet, gColPipeCompGuidRef, 1, "{J}");
    ShowRowNodeMarker(plan, *g, kPipeCompSheet, 1, 1e38, 1e38, false);
    EXPECT_EQ(gFirstCornerX, 60);

    // A Node Components row marks its node, found by its ID in any case.
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "n4");
    ShowRowNodeMarker(plan, *g, kNodeCompSheet, 1, 1e38, 1e38, false);
    EXPECT_EQ(gFirstCornerX, 40);
    EXPECT_EQ(gFirstCornerY, 0);

    // Every node marked: plain circles, whatever the plan's mode was.
    plan.clearRecord();
    plan.setDrawMode(vbXorPen);
    ShowRowNodeMarker(plan, *g, kNodesSheet, 1, 1e38, 1e38, true);
    EXPECT_EQ(circles(), 8);
    EXPECT_EQ(plan.primitives().back().drawMode, vbCopyPen);
    EXPECT_EQ(plan.DrawMode(), vbXorPen);
    plan.setDrawMode(vbCopyPen);

    // A plan with almost no height (up to 0.0005) draws nothing.
    for (double height : {-0.0004, -0.0005}) {
        plan.clearRecord();
        plan.setScaleHeight(height);
        ShowRowNodeMarker(plan, *g, kNodesSheet, 1, 1e38, 1e38, true);
        // Two points inside the thin window, one after the other.
        ShowRowNodeMarker(plan, *g, kNodesSheet, 1, 10, 49.9998, false);
        EXPECT_EQ(gFirstCornerX, 10);
        ShowRowNodeMarker(plan, *g, kNodesSheet, 2, 20, 49.9998, false);
        EXPECT_EQ(gFirstCornerX, 20);
        EXPECT_EQ(circles(), 0) << height;
    }
}

}  // namespace
}  // namespace fluvanta
