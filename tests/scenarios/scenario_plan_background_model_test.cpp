// A background model under the network: the Background Models window's Add
// button, the sample survey chosen in the file dialog and modelled, then its
// triangles switched to Show. The plan shows each change at once.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/forms/FluvantaMain.h"
#include "ground/forms/bgModelDlg.h"
#include "plan/forms/PlanPicture.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPlanBackgroundModel : public Scenario {
protected:
    // Pixels that differ between two pictures of the plan.
    static int changedPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
};

TEST_F(ScenarioPlanBackgroundModel, AnAddedModelAndItsTrianglesShowOnThePlanAtOnce) {
    start();
    openSample();
    auto* showModels = main().findChild<QWidget*>("ShowModels");
    ASSERT_NE(showModels, nullptr);
    click(showModels, showModels->rect().center());
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") != nullptr; }));
    auto* models = qobject_cast<bgModelDlg*>(windowTitled("Background Models"));
    ASSERT_NE(models, nullptr);
    const QImage network = grabPlan();

    // Add: the survey chosen in the file dialog, and modelled.
    const QString survey = QString::fromStdString((projectFolder() / "Coord" / "Survey.GPF").string());
    whenDialog([survey](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("txtFileName");
        auto* open = dialog->findChild<QPushButton*>("btnOpen");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(open, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, survey);
        QTest::mouseClick(open, Qt::LeftButton);
    });
    expectBox("not been modelled", QMessageBox::Yes);
    auto* toolbar = models->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolbar, nullptr);
    QAction* add = nullptr;
    for (QAction* a : toolbar->actions())
        if (a->objectName() == "add") add = a;
    ASSERT_NE(add, nullptr);
    QWidget* addButton = toolbar->widgetForAction(add);
    click(addButton, addButton->rect().center());
    ASSERT_TRUE(waitFor([models] { return models->modelList()->topLevelItemCount() == 1; }, 20000))
        << "the survey was not added";
    settle(100);
    const QImage withModel = grabPlan();
    screenshot(&main(), "plan-with-model.png");
    EXPECT_GT(changedPixels(network, withModel), 500) << "the plan does not show the added model";

    // Triangles: Hide -> Show, with a click on the cell.
    QTreeWidget* list = models->modelList();
    ASSERT_EQ(list->topLevelItem(0)->text(3), "Hide");
    const QRect cell = list->visualItemRect(list->topLevelItem(0));
    const QPoint at(list->header()->sectionViewportPosition(3) + list->header()->sectionSize(3) / 2, cell.center().y());
    click(list->viewport(), at);
    ASSERT_EQ(list->topLevelItem(0)->text(3), "Show");
    settle(100);
    const QImage withTriangles = grabPlan();
    screenshot(&main(), "plan-with-triangles.png");
    EXPECT_GT(changedPixels(withModel, withTriangles), 500) << "the plan does not show the model's triangles";
    models->close();
}

}  // namespace
}  // namespace fluvanta::scenario
