// The first thing a designer does: start the program and open the sample.
#include <QMenuBar>
#include <QStatusBar>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/forms/PlanPicture.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioOpenSample : public Scenario {};

TEST_F(ScenarioOpenSample, TheSampleOpensFromRecentFilesWithItsNodesAndPlan) {
    FluvantaMain& w = start();
    openSample();
    EXPECT_TRUE(w.windowTitle().contains("sample.pvx", Qt::CaseInsensitive)) << w.windowTitle().toStdString();
    // The Nodes sheet lists the sample's manholes from MH01 on.
    EXPECT_EQ(worksheets().shownSheet(), 1);
    EXPECT_EQ(cellText(1, 1), "MH01");
    // The plan shows the network: more than its background.
    const QImage plan = grabPlan();
    ASSERT_FALSE(plan.isNull());
    EXPECT_GT(plan.height(), 200) << "the plan is a strip";
    const QColor back = plan.pixelColor(2, 2);
    EXPECT_GT(plan.width() * plan.height() - countPixels(plan, back, 8), 200) << "the plan is empty";
    expectWindowsOnScreen();
    screenshot(&w, "open-sample.png");
    chooseSheet(2);
    EXPECT_EQ(cellText(1, 1), "MH02");  // the first pipe runs from MH01 down to MH02
    screenshot(&w, "open-sample-pipes.png");
}

// Right after the sample is opened, the Node Components sheet's calculated
// columns stay the program's: a value typed into MH02's Make Up is worked out
// again at once (1.435 stays), and its Ring Layout and Base Depth cannot be
// typed into.
TEST_F(ScenarioOpenSample, NodeComponentsCalculatedCellsCannotBeTypedIntoAfterOpening) {
    start();
    openSample();
    chooseSheet(3);
    Grid& g = worksheets().grid();
    std::int32_t row = 0;
    for (std::int32_t r = 1; r <= g.maxRows(3) && row == 0; ++r)
        if (g.text(3, gColNodeCompId, r) == "MH02") row = r;
    ASSERT_GT(row, 0);
    for (const std::int32_t col : {gColNodeCompMakeUp, gColNodeCompRingLayout, gColNodeCompBaseDepth}) {
        SCOPED_TRACE("column " + std::to_string(col));
        const QString before = cellText(col, row);
        // Make Up is a three-decimal number cell of the row's own formats;
        // the others are shown only.
        if (col != gColNodeCompMakeUp) {
            EXPECT_FALSE(g.editable(3, col, row));
        }
        clickCell(col, row);
        type(QStringLiteral("5\n"));
        settle(50);
        EXPECT_EQ(cellText(col, row), before);
        EXPECT_EQ(cellBackground(col, row), QColor(225, 225, 225));
    }
    // An input column next to them still takes what is typed.
    clickCell(gColNodeCompCoverDepth, row);
    type(QStringLiteral("0.2\n"));
    settle(50);
    EXPECT_EQ(cellText(gColNodeCompCoverDepth, row), "0.200");
}

}  // namespace
}  // namespace fluvanta::scenario
