// Escape on the plan while a tool is half way through its work: the pipe
// being drawn, the Add Pipe dialog up, a ruler line, a node being dragged.
// Each time the tool ends, the plan shows what a redraw shows (no rubber
// line or dragged marker is left behind) and the network is as it was.
#include <QAction>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPlanEscape : public Scenario {
protected:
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

    enum Tool { PipeFirstNode, PipeDialogUp, Ruler, ShiftNode, ZoomWindowFirstCorner };
    const struct {
        Tool tool;
        const char* name;
        QStringList menu;  // its item is ticked while the tool is on (none for the zoom window's)
    } cases[] = {
        {PipeFirstNode, "a pipe from its first node", {"Draw", "Add Pipe"}},
        {PipeDialogUp, "a pipe with the Add Pipe dialog up", {"Draw", "Add Pipe"}},
        {Ruler, "a ruler line", {"Tools", "Ruler"}},
        {ShiftNode, "a node being dragged", {"Draw", "Shift Node"}},
        {ZoomWindowFirstCorner, "a zoom window from its first corner", {"Draw", "Zoom Window"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = redrawn();
        chooseMenu(c.menu);
        QAction* item = menuAction(c.menu);
        ASSERT_NE(item, nullptr);
        auto* zoomIn = main().Toolbar[1]->findChild<QToolButton*>(QStringLiteral("zoomin"));
        ASSERT_NE(zoomIn, nullptr);
        const auto toolOn = [&] { return c.tool == ZoomWindowFirstCorner ? zoomIn->isChecked() : item->isChecked(); };
        EXPECT_TRUE(toolOn());
        switch (c.tool) {
            case PipeFirstNode:
            case Ruler:
            case ZoomWindowFirstCorner:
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
        EXPECT_FALSE(toolOn());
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

// Esc ends the tool the same way wherever the keyboard focus is: on the
// plan, or on a worksheet cell further down the window. Esc runs once, the
// select tool is taken (its button pressed once, the focus on the plan),
// however many widgets the key passes on its way up to the main window.
TEST_F(ScenarioPlanEscape, EscapeEndsTheToolOnceWhereverTheFocusIs) {
    start();
    openSample();
    chooseSheet(1);
    auto* select = main().Toolbar[1]->findChild<QToolButton*>(QStringLiteral("selectpt"));
    ASSERT_NE(select, nullptr);
    const QStringList addPipe{"Draw", "Add Pipe"};
    for (bool fromWorksheet : {false, true}) {
        SCOPED_TRACE(fromWorksheet ? "focus on a worksheet cell" : "focus on the plan");
        chooseMenu(addPipe);
        QAction* item = menuAction(addPipe);
        ASSERT_TRUE(item->isChecked());
        if (fromWorksheet)
            clickCell(2, 3);
        else
            plan().setFocus();
        settle(20);
        QWidget* focus = focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus == &plan(), !fromWorksheet);
        // The select button goes down once: Esc run over again would
        // release every button and press it anew each time.
        QSignalSpy toggled(select, &QToolButton::toggled);
        key(Qt::Key_Escape);
        settle(50);
        int pressed = 0;
        for (const QList<QVariant>& signal : toggled) pressed += signal.at(0).toBool();
        EXPECT_EQ(pressed, 1) << "the select button went up and down again";
        EXPECT_FALSE(item->isChecked());
        EXPECT_TRUE(select->isChecked()) << "the select tool is not taken";
        EXPECT_EQ(focusWidget(), &plan());
    }
    exitProgram();
}

}  // namespace
}  // namespace fluvanta::scenario
