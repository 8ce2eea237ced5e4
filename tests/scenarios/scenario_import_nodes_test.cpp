// The sample's manhole survey imported as a designer imports it: File >
// Import > Import Nodes (ASCII, XLS), the Survey folder opened in the
// viewer's file pane with a double click, the CSV clicked, the columns given
// their roles from the Columns menu, Import All, and "Append to it" when the
// network already holds nodes. The surveyed nodes are then listed on the
// Nodes sheet and drawn on the plan; an import that brings nothing in says why.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "exchange/imports/forms/ImportViewerForm.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioChecks.h"
#include "exchange/imports/forms/FilePaneWidget.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

const char* const kSurveyed[] = {"SV01", "SV02", "SV03", "SV04", "SV05", "SV06", "SV07", "SV08"};

class ScenarioImportNodes : public Scenario {
protected:
    using Roles = std::vector<std::pair<int, const char*>>;

    static forms::importViewer* viewer() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<forms::importViewer*>(top); w && w->isVisible()) return w;
        return nullptr;
    }
    // A column's role as the user gives it: a click on one of its cells,
    // then the role's item of the viewer's Columns menu.
    void giveRole(forms::importViewer* w, int col, const char* role) {
        QTableView* table = w->pointsGrid->tableView();
        const QModelIndex at = w->pointsGrid->cellIndex(col, 3);
        table->scrollTo(at);
        settle(10);
        click(table->viewport(), table->visualRect(at).center());
        QMenuBar* bar = w->menuBar();
        QAction* columns = nullptr;
        for (QAction* a : bar->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Columns")) columns = a;
        ASSERT_NE(columns, nullptr) << "the viewer has no Columns menu";
        QMenu* menu = columns->menu();
        click(bar, bar->actionGeometry(columns).center());
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "the Columns menu did not open";
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String(role)) item = a;
        ASSERT_NE(item, nullptr) << "no role " << role << " in the Columns menu";
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        settle(20);
    }
    // Runs File > Import > Import Nodes on the sample survey with these
    // column roles. The viewer waits in a loop of its own, so it is driven
    // from a timer once it shows; the question about the nodes already in
    // the network is answered "Append to it".
    void importSurvey(const Roles& roles) {
        bool drove = false, asked = false;
        std::function<void()> drive = [&] {
            forms::importViewer* w = viewer();
            if (!w) {
                QTimer::singleShot(50, drive);
                return;
            }
            drove = true;
            settle(100);
            expectWindowsOnScreen();
            screenshot(w, "import-viewer-opened.png");
            ExpectCaptionsWhole(w);
            forms::FilePaneWidget* files = w->filePane;
            const QRect survey = files->itemRect(QStringLiteral("Survey"));
            if (survey.isValid()) {
                doubleClick(files->shownView()->viewport(), survey.center());
                settle(100);
            }
            const QRect csv = files->itemRect(QStringLiteral("Manhole survey.csv"));
            if (!csv.isValid()) {
                ADD_FAILURE() << "the viewer does not list Survey/Manhole survey.csv";
                click(w->cancelPanel, w->cancelPanel->rect().center());
                return;
            }
            click(files->shownView()->viewport(), csv.center());
            settle(100);
            // The preview shows the eight surveyed points apart, the title
            // and heading lines of the file left out of its view.
            if (QWidget* preview = w->findChild<QWidget*>(QStringLiteral("pointsPic")))
                previewMarks = markers(preview->grab().toImage());
            for (const auto& [col, role] : roles) giveRole(w, col, role);
            screenshot(w, "import-viewer-survey.png");
            click(w->importAllPanel, w->importAllPanel->rect().center());
        };
        whenDialog([&](QWidget* question) {
            asked = true;
            auto* append = question->findChild<QRadioButton*>(QStringLiteral("Opt0"));
            auto* ok = question->findChild<QPushButton*>(QStringLiteral("OKButton"));
            ASSERT_TRUE(append && ok) << "not the question of the nodes already there: "
                                      << question->windowTitle().toStdString();
            ExpectCaptionsWhole(question);
            click(append, QPoint(8, append->height() / 2));
            EXPECT_TRUE(append->isChecked());
            click(ok, ok->rect().center());
        });
        QTimer::singleShot(50, drive);
        chooseMenu({"File", "Import", "Import Nodes (ASCII, XLS)"});
        settle(200);
        EXPECT_TRUE(drove) << "the import viewer did not open";
        EXPECT_TRUE(asked) << "the network's nodes were not asked about";
    }
    // The separate blue markers of a preview picture.
    static int markers(const QImage& picture) {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        const auto blue = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.blue() > 180 && c.red() < 90 && c.green() < 90;
        };
        std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (seen[static_cast<std::size_t>(y * image.width() + x)] || !blue(x, y)) continue;
                ++found;
                std::vector<QPoint> todo{{x, y}};
                seen[static_cast<std::size_t>(y * image.width() + x)] = true;
                while (!todo.empty()) {
                    const QPoint p = todo.back();
                    todo.pop_back();
                    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint q = p + d;
                        if (!image.rect().contains(q) || seen[static_cast<std::size_t>(q.y() * image.width() + q.x())] ||
                            !blue(q.x(), q.y()))
                            continue;
                        seen[static_cast<std::size_t>(q.y() * image.width() + q.x())] = true;
                        todo.push_back(q);
                    }
                }
            }
        return found;
    }
    int previewMarks = -1;

    int nodeRows() {
        int rows = 0;
        while (!cellText(gColNodeId, rows + 1).isEmpty()) ++rows;
        return rows;
    }
    // The plan pixel of a ground point.
    QPoint pointOf(double e, double n) {
        PlanPicture& plan = *main().picMain;
        const QtCanvas& c = plan.canvas();
        return QPointF((e - c.ScaleLeft()) * plan.width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan.height() / c.ScaleHeight())
            .toPoint();
    }
};

TEST_F(ScenarioImportNodes, TheSurveyWithItsColumnsGivenAddsItsEightNodesToTheSheetAndThePlan) {
    start();
    openSample();
    chooseSheet(1);
    ASSERT_EQ(nodeRows(), 14);
    importSurvey({{1, "Node ID"}, {6, "Node Type"}, {8, "None"}});
    EXPECT_EQ(previewMarks, 8) << "the viewer's preview does not show the eight surveyed points apart";
    EXPECT_EQ(boxesSeen().size(), 0u) << "the import said: " << (boxesSeen().empty() ? "" : boxesSeen()[0].text.toStdString());

    // Listed under the sample's nodes, with the surveyed values.
    ASSERT_EQ(nodeRows(), 14 + 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cellText(gColNodeId, 15 + i), kSurveyed[i]);
    EXPECT_EQ(cellText(gColNodeEasting, 15).toDouble(), 400300.0);
    EXPECT_EQ(cellText(gColNodeNorthing, 15).toDouble(), 200110.0);
    EXPECT_EQ(cellText(gColNodeCoverLevel, 15), "11.050");
    EXPECT_EQ(cellText(gColNodeInvertLevel, 15), "8.450");
    EXPECT_EQ(cellText(gColNodeType, 15), "F3C_1800");
    EXPECT_EQ(cellText(gColNodeInvertLevel, 22), "6.800");
    EXPECT_EQ(cellText(gColNodeType, 22), "F3B_1500");

    // Drawn on the plan: with the whole network in view (Zoom Extents on
    // the toolbar), each surveyed node's place is inked.
    QWidget* extents = main().findChild<QWidget*>(QStringLiteral("zoomextents"));
    ASSERT_NE(extents, nullptr);
    click(extents, extents->rect().center());
    settle(200);
    const QImage plan = grabPlan();
    screenshot(main().picMain, "import-nodes-plan.png");
    const double places[][2] = {{400300, 200110}, {400335, 200160}, {400362.5, 200205}, {400405.5, 200270}};
    for (const auto& p : places) {
        const QPoint at = pointOf(p[0], p[1]);
        ASSERT_TRUE(plan.rect().contains(at)) << p[0] << "," << p[1] << " is off the plan";
        const QRect around(at.x() - 3, at.y() - 3, 7, 7);
        EXPECT_LT(countPixels(plan, QColor(255, 255, 255), 8, around), 49)
            << "nothing is drawn at the surveyed node " << p[0] << "," << p[1];
    }
    // The network changed: leaving it asks to save; No keeps the file.
    expectBox("not been saved", QMessageBox::No);
    exitProgram();
}

TEST_F(ScenarioImportNodes, TheSurveyImportedAsItOpensSaysWhyNothingCameIn) {
    start();
    openSample();
    chooseSheet(1);
    ASSERT_EQ(nodeRows(), 14);
    // Without the roles the type codes stand under "Depth": nothing comes
    // in, and a box says so and why.
    expectBox("No node was imported", QMessageBox::Ok);
    importSurvey({});
    ASSERT_EQ(boxesMatching("No node was imported"), 1) << "the import said nothing";
    const SeenBox& box = boxesSeen().back();
    EXPECT_EQ(box.title, "Node(s) Import");
    EXPECT_TRUE(box.text.contains(QStringLiteral("\"Depth\" holds \"F3C_1800\""))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Columns menu"))) << box.text.toStdString();
    EXPECT_EQ(nodeRows(), 14);
}

}  // namespace
}  // namespace fluvanta::scenario
