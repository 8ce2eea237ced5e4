// Escape on the plan while a tool is half way through its work: the pipe
// being drawn, the Add Pipe dialog up, a ruler line, a node being dragged.
// Each time the tool ends, the plan shows what a redraw shows (no rubber
// line or dragged marker is left behind) and the network is as it was.
#include <QAction>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPlanEscape : public Scenario {
protected:
    PlanPicture& plan() { return *main().picMain; }
    QPoint pointOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight())
            .toPoint();
    }
    static int pixelsApart(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    QImage redrawn() {
        chooseMenu({"Draw", "Redraw"});
        settle(50);
        return grabPlan();
    }
};

TEST_F(ScenarioPlanEscape, EveryToolEndsAndLeavesThePlanAndTheNetworkAsTheyWere) {
    start();
    openSample();
    chooseSheet(2);
    int pipes = 0;
    while (!cellText(1, pipes + 1).isEmpty()) ++pipes;
    ASSERT_EQ(pipes, 12);
    chooseSheet(1);
    const QString mh03East = cellText(2, 3);
    ASSERT_EQ(mh03East, "400080.000");
    // MH03 (400080, 200012) and SW01 (400092, 199985), 30 m apart.
    const QPoint mh03 = pointOf(400080, 200012), sw01 = pointOf(400092, 199985);

    enum Tool { PipeFirstNode, PipeDialogUp, Ruler, ShiftNode };
    const struct {
        Tool tool;
        const char* name;
        QStringList menu;
    } cases[] = {
        {PipeFirstNode, "a pipe from its first node", {"Draw", "Add Pipe"}},
        {PipeDialogUp, "a pipe with the Add Pipe dialog up", {"Draw", "Add Pipe"}},
        {Ruler, "a ruler line", {"Tools", "Ruler"}},
        {ShiftNode, "a node being dragged", {"Draw", "Shift Node"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = redrawn();
        chooseMenu(c.menu);
        QAction* item = menuAction(c.menu);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        switch (c.tool) {
            case PipeFirstNode:
            case Ruler:
                click(&plan(), mh03);
                moveMouse(&plan(), (mh03 + sw01) / 2);
                moveMouse(&plan(), sw01);
                break;
            case PipeDialogUp:
                click(&plan(), mh03);
                moveMouse(&plan(), (mh03 + sw01) / 2);
                moveMouse(&plan(), sw01);
                click(&plan(), sw01);
                ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") != nullptr; })) << "no Add Pipe dialog";
                plan().activateWindow();
                break;
            case ShiftNode:
                QTest::mousePress(&plan(), Qt::LeftButton, {}, mh03);
                moveMouse(&plan(), mh03 + QPoint(30, 20));
                moveMouse(&plan(), mh03 + QPoint(45, 30));
                break;
        }
        EXPECT_GT(pixelsApart(before, grabPlan()), 0) << "the tool drew nothing to take away";
        key(Qt::Key_Escape, Qt::NoModifier, &plan());
        settle(50);
        if (c.tool == ShiftNode) {
            QTest::mouseRelease(&plan(), Qt::LeftButton, {}, mh03 + QPoint(45, 30));
            settle(50);
        }
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(windowTitled("Add Pipe"), nullptr);
        // (The node picked first stays marked as the worksheet's row.)
        const QImage after = grabPlan();
        EXPECT_EQ(pixelsApart(after, redrawn()), 0) << "something of the tool is left on the plan";
        EXPECT_FALSE(main().isWindowModified());
        EXPECT_EQ(cellText(2, 3), mh03East);
        chooseSheet(2);
        EXPECT_EQ(cellText(1, pipes + 1), "");
        chooseSheet(1);
    }
    exitProgram();
}

}  // namespace
}  // namespace fluvanta::scenario
