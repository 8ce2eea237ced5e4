// Adding a pipe on the plan as a designer does: Draw > Add Pipe, a click on
// the manhole at the lower end, a click on the one at the upper end, OK in
// the Add Pipe dialog. The pipe is listed on the Pipes sheet, drawn on the
// plan, and the upper manhole's components take it as their outlet.
#include <QComboBox>
#include <QPushButton>

#include <cmath>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPlanAddPipe : public Scenario {
protected:
    QPointF pixelOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight());
    }
    QPoint pointOf(double e, double n) { return pixelOf(e, n).toPoint(); }
    // The first row of the shown sheet whose column `col` reads `text`; 0 when none.
    int rowWith(int col, const QString& text, int rows = 60) {
        for (int r = 1; r <= rows; ++r)
            if (cellText(col, r) == text) return r;
        return 0;
    }
};

TEST_F(ScenarioPlanAddPipe, APipeDrawnBetweenTwoManholesIsListedDrawnAndTakenByTheComponents) {
    start();
    openSample();
    // SW01 (400092, 199985) drains nowhere yet; MH03 (400080, 200012) lies
    // 30 m up the plan from it.
    chooseSheet(3);
    const int sw01Components = rowWith(1, "SW01");
    ASSERT_GT(sw01Components, 0);
    EXPECT_EQ(cellText(3, sw01Components), "[0.225]") << "SW01 has no outlet pipe in the sample";
    chooseSheet(2);
    int pipes = 0;
    while (!cellText(1, pipes + 1).isEmpty()) ++pipes;
    ASSERT_EQ(pipes, 12);
    const QImage before = grabPlan();

    chooseMenu({"Draw", "Add Pipe"});
    const QPoint down = pointOf(400080, 200012), up = pointOf(400092, 199985);
    click(&plan(), down);
    moveMouse(&plan(), (down + up) / 2);
    moveMouse(&plan(), up);
    click(&plan(), up);
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") != nullptr; })) << "no Add Pipe dialog";
    QWidget* dialog = windowTitled("Add Pipe");
    // The pipe's type: FD_0150G, chosen with the arrow keys in the list.
    auto* type = dialog->findChild<QComboBox*>("codeList");
    ASSERT_NE(type, nullptr);
    const int wanted = type->findText("FD_0150G", Qt::MatchFixedString);
    ASSERT_GT(wanted, 0);
    type->setFocus();
    while (type->currentIndex() < wanted) key(Qt::Key_Down, Qt::NoModifier, type);
    while (type->currentIndex() > wanted) key(Qt::Key_Up, Qt::NoModifier, type);
    auto* ok = dialog->findChild<QPushButton*>("OkButton");
    ASSERT_NE(ok, nullptr);
    screenshot(&main(), "add-pipe-dialog.png");
    click(ok, ok->rect().center());
    settle(100);

    // The Pipes sheet lists MH03 ~ SW01 under the sample's pipes.
    EXPECT_EQ(cellText(1, pipes + 1), "MH03");
    EXPECT_EQ(cellText(5, pipes + 1), "SW01");
    // The plan shows it: the middle of the new pipe was white and now is inked.
    const QImage after = grabPlan();
    const QPoint middle = ((pixelOf(400080, 200012) + pixelOf(400092, 199985)) / 2).toPoint();
    const QRect around(middle.x() - 2, middle.y() - 2, 5, 5);
    const QColor white(255, 255, 255);
    EXPECT_EQ(countPixels(before, white, 8, around), 25) << "the sample has something at the new pipe's middle";
    EXPECT_LT(countPixels(after, white, 8, around), 25) << "the new pipe is not drawn";
    screenshot(&main(), "add-pipe-drawn.png");
    EXPECT_EQ(cellText(8, pipes + 1), "FD_0150G");
    // SW01's components now see the new 150 mm pipe as their outlet.
    chooseSheet(3);
    EXPECT_EQ(cellText(3, rowWith(1, "SW01")), "0.150");
    // The network is changed: leaving it asks to save, and No leaves the file as it was.
    expectBox("not been saved", QMessageBox::No);
    exitProgram();
}

}  // namespace
}  // namespace fluvanta::scenario
