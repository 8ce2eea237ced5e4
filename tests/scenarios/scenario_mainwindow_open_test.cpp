// The first thing a designer does: start the program and open the sample.
#include <QMenuBar>
#include <QStatusBar>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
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

}  // namespace
}  // namespace fluvanta::scenario
