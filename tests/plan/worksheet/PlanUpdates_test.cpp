// What the worksheet editing asks of the plan: the node marker moved (and
// the picture told), the view redrawn over the window it shows, and
// nothing at all when there is no window.
#include "plan/worksheet/PlanUpdates.h"

#include <vector>

#include "common/commands/CommandRegistry.h"
#include "network/worksheets/Worksheets.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

struct Window {
    double minX, minY, maxX, maxY;
};

class PlanUpdatesTest : public AppTest {
protected:
    std::vector<Window> redrawn;
    std::function<void(MainWindowState&, double, double, double, double)> keptRedraw;

    void SetUp() override {
        AppTest::SetUp();
        start();
        keptRedraw = gCommands.redrawPlan;
        gCommands.redrawPlan = [this](MainWindowState&, double x1, double y1, double x2, double y2) {
            redrawn.push_back({x1, y1, x2, y2});
        };
    }
    void TearDown() override {
        gCommands.redrawPlan = keptRedraw;
        AppTest::TearDown();
    }
};

TEST_F(PlanUpdatesTest, TheViewIsRedrawnOverTheGroundItShows) {
    // 200 m across and 100 m up from 451000 E, 286000 N, north up: the top
    // edge is the larger northing and the scale's height is negative.
    Canvas& plan = view->planCanvas();
    plan.Scale(451000, 286100, 451200, 286000);
    ASSERT_DOUBLE_EQ(plan.ScaleHeight(), -100);
    RedrawPlanView(&window());
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_DOUBLE_EQ(redrawn[0].minX, 451000);
    EXPECT_DOUBLE_EQ(redrawn[0].minY, 286000);
    EXPECT_DOUBLE_EQ(redrawn[0].maxX, 451200);
    EXPECT_DOUBLE_EQ(redrawn[0].maxY, 286100);
}

TEST_F(PlanUpdatesTest, WithoutAWindowNothingIsRedrawn) {
    RedrawPlanView(nullptr);
    RedrawPlanMenu(nullptr);
    HighlightPlanNode(nullptr, window().fpS(), kNodesSheet, -1, 451010, 286020);
    EXPECT_TRUE(redrawn.empty());
}

TEST_F(PlanUpdatesTest, TheNodeMarkerMovedIsShownAtOnce) {
    const int before = view->planRefreshes;
    HighlightPlanNode(&window(), window().fpS(), kNodesSheet, -1, 451010, 286020);
    EXPECT_EQ(view->planRefreshes, before + 1);
}

}  // namespace
}  // namespace fluvanta::test
