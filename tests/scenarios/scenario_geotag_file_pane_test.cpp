// The Geotag Manager's drag-and-drop file pane as a designer uses it: File >
// Import Pictures && MP4s opens "Select, Drag and Drop File Selector" at the
// project folder in the details view; its toolbar goes up and back, changes
// the view and makes a folder; a folder opens with a double click; the
// photographs picked in it are what a drag carries to the manager's grid;
// the title bar closes it.
#include <QAbstractItemView>
#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "exchange/geotags/forms/GeotagForms.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

const QString kPaneCaption = QStringLiteral("Select, Drag and Drop File Selector");

class ScenarioGeotagFilePane : public Scenario {
protected:
    // Settings > Geotag Manager, then its File > Import Pictures && MP4s.
    forms::Pvx_DragDropFileViewer* openPane() {
        chooseMenu({"Settings", "Geotag Manager"});
        EXPECT_TRUE(waitFor([] { return windowTitled(QStringLiteral("Geotag Manager")) != nullptr; }));
        manager = qobject_cast<QMainWindow*>(windowTitled(QStringLiteral("Geotag Manager")));
        if (!manager) return nullptr;
        settle(100);
        chooseMenuOf(manager, {"File", "Import Pictures  MP4s"});
        EXPECT_TRUE(waitFor([] { return windowTitled(kPaneCaption) != nullptr; }));
        settle(100);
        return qobject_cast<forms::Pvx_DragDropFileViewer*>(windowTitled(kPaneCaption));
    }
    // The pane's parts, found as a user finds them: by what they are.
    static QToolBar* toolbar(QWidget* window) { return window->findChild<QToolBar*>(QStringLiteral("fileTool")); }
    static QAction* button(QWidget* window, const QString& key) {
        QToolBar* bar = toolbar(window);
        if (!bar) return nullptr;
        for (QAction* a : bar->findChildren<QAction*>())
            if (a->objectName() == key) return a;
        return nullptr;
    }
    // The list the pane shows now.
    static QAbstractItemView* shownList(QWidget* window) {
        for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
            if (!qobject_cast<QHeaderView*>(v) && v->isVisible()) return v;
        return nullptr;
    }
    static int rowOf(QAbstractItemView* v, const QString& name) {
        for (int r = 0; v && r < v->model()->rowCount(); ++r)
            if (v->model()->index(r, 0).data().toString() == name) return r;
        return -1;
    }
    static QString cell(QAbstractItemView* v, const QString& name, int col) {
        const int r = rowOf(v, name);
        return r < 0 ? QString() : v->model()->index(r, col).data().toString();
    }
    static QPoint itemAt(QAbstractItemView* v, const QString& name) {
        const QModelIndex i = v->model()->index(rowOf(v, name), 0);
        v->scrollTo(i);
        return v->visualRect(i).center();
    }
    // A toolbar button clicked with the mouse.
    void clickTool(QWidget* window, const QString& key) {
        QAction* a = button(window, key);
        ASSERT_NE(a, nullptr) << key.toStdString();
        QWidget* b = toolbar(window)->widgetForAction(a);
        ASSERT_TRUE(b && b->isVisible()) << key.toStdString() << " is not on the toolbar";
        // (A button with a drop-down takes the click on its left part.)
        click(b, QPoint(b->height() / 2, b->height() / 2));
        settle(30);
    }
    // An item of the list opened with a double click.
    void openItem(QWidget* window, const QString& name) {
        QAbstractItemView* v = shownList(window);
        ASSERT_NE(v, nullptr);
        ASSERT_GE(rowOf(v, name), 0) << name.toStdString() << " is not listed";
        doubleClick(v->viewport(), itemAt(v, name));
        settle(50);
    }
    static QStringList pressed(QWidget* window) {
        QStringList out;
        for (const char* key : {"Back", "Up One Level", "View Large Icons", "View Small Icons", "View List",
                                "View Details", "Thumbnails", "Customize", "NewDir"})
            if (QAction* a = button(window, QString::fromLatin1(key)); a && a->isChecked()) out << QString::fromLatin1(key);
        return out;
    }
    QMainWindow* manager = nullptr;
};

TEST_F(ScenarioGeotagFilePane, OpensAtTheProjectFolderInDetailsAndBrowses) {
    start();
    openSample();
    forms::Pvx_DragDropFileViewer* window = openPane();
    ASSERT_NE(window, nullptr) << "the pane did not open";
    QPointer<forms::Pvx_DragDropFileViewer> guard(window);
    expectWindowsOnScreen();
    screenshot(window, "geotag-file-pane.png");
    EXPECT_EQ(window->windowTitle(), kPaneCaption);
    // Centred on the Geotag Manager, as far as the screen allows.
    QRect want(QPoint(0, 0), window->frameGeometry().size());
    want.moveCenter(manager->frameGeometry().center());
    const QRect room = screenRect();
    want.moveLeft(std::clamp(want.left(), room.left(), std::max(room.left(), room.right() - want.width())));
    want.moveTop(std::clamp(want.top(), room.top(), std::max(room.top(), room.bottom() - want.height())));
    // (Placed before it is shown, a window is given room for a typical
    // frame: half of it either way may separate its centre from the owner's.)
    const int frame = manager->frameGeometry().height() - manager->geometry().height();
    EXPECT_LE((window->frameGeometry().topLeft() - want.topLeft()).manhattanLength(), 2 + 28 + frame)
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " where " << want.x() << ","
        << want.y() << " centres it on the manager";
    QToolBar* bar = toolbar(window);
    ASSERT_NE(bar, nullptr) << "the pane has no toolbar";

    // The toolbar: its buttons in order, with their tips.
    QStringList shown;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) shown << a->objectName();
    EXPECT_EQ(shown, (QStringList{"Back", "Up One Level", "View Large Icons", "View Small Icons", "View List",
                                  "View Details", "Thumbnails", "Customize", "NewDir"}));
    ASSERT_NE(button(window, QStringLiteral("NewDir")), nullptr);
    EXPECT_EQ(button(window, QStringLiteral("Back"))->toolTip(), "Go To Last Folder Visited");
    EXPECT_EQ(button(window, QStringLiteral("NewDir"))->toolTip(), "New Folder");
    QMenu* custom = button(window, QStringLiteral("Customize"))->menu();
    ASSERT_NE(custom, nullptr);
    ASSERT_EQ(custom->actions().size(), 17);
    EXPECT_EQ(custom->actions().front()->text(), "Custom 1");
    EXPECT_EQ(custom->actions().back()->text(), "Custom 17");

    // At the project folder, in details, with Back off.
    EXPECT_EQ(window->currentFolder(), projectFolder().string());
    EXPECT_EQ(pressed(window), QStringList{"View Details"});
    EXPECT_FALSE(button(window, QStringLiteral("Back"))->isEnabled());
    auto* details = qobject_cast<QTreeView*>(shownList(window));
    ASSERT_NE(details, nullptr) << "the list is not in details";
    EXPECT_FALSE(details->header()->isHidden());
    QStringList titles;
    for (int c = 0; c < details->model()->columnCount(); ++c)
        titles << details->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Name", "Size", "Type", "Date Modified"}));
    for (const char* name : {"Coord", "Photos", "Survey", "Sample.pvx", "Sample Photos.JQV"})
        EXPECT_GE(rowOf(details, QString::fromLatin1(name)), 0) << name;
    EXPECT_TRUE(cell(details, QStringLiteral("Sample.pvx"), 1).endsWith(QStringLiteral("KB")));
    EXPECT_EQ(cell(details, QStringLiteral("Sample.pvx"), 2), "PVX File");
    EXPECT_EQ(cell(details, QStringLiteral("Photos"), 2), "File folder");
    // The instruction under the list, the status bar empty under that.
    auto* info = window->findChild<QLabel*>(QStringLiteral("lblInfo"));
    auto* status = window->findChild<QStatusBar*>(QStringLiteral("sbar"));
    ASSERT_TRUE(info && status);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->text().startsWith(QStringLiteral("File types: "))) << info->text().toStdString();
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->currentMessage().isEmpty());
    const QRect list(details->mapTo(window, QPoint(0, 0)), details->size());
    EXPECT_LE(list.bottom(), info->geometry().top());
    EXPECT_LE(info->geometry().bottom(), status->geometry().top());
    EXPECT_EQ(status->geometry().bottom(), window->rect().bottom());

    // Up One Level, then Back; a second Back does nothing.
    clickTool(window, QStringLiteral("Up One Level"));
    EXPECT_EQ(window->currentFolder(), projectFolder().parent_path().string());
    EXPECT_GE(rowOf(shownList(window), QStringLiteral("Sample")), 0);
    EXPECT_TRUE(button(window, QStringLiteral("Back"))->isEnabled());
    clickTool(window, QStringLiteral("Back"));
    EXPECT_EQ(window->currentFolder(), projectFolder().string());
    EXPECT_FALSE(button(window, QStringLiteral("Back"))->isEnabled());
    clickTool(window, QStringLiteral("Back"));
    EXPECT_EQ(window->currentFolder(), projectFolder().string());

    // A folder opened in the list leaves the folder Back returns to alone.
    openItem(window, QStringLiteral("Photos"));
    EXPECT_EQ(window->currentFolder(), (projectFolder() / "Photos").string());
    clickTool(window, QStringLiteral("Up One Level"));  // Back now returns to Photos
    openItem(window, QStringLiteral("Coord"));
    EXPECT_EQ(window->currentFolder(), (projectFolder() / "Coord").string());
    clickTool(window, QStringLiteral("Back"));
    EXPECT_EQ(window->currentFolder(), (projectFolder() / "Photos").string());

    // The views: one button pressed at a time, the list shown as it says.
    clickTool(window, QStringLiteral("View Large Icons"));
    EXPECT_EQ(pressed(window), QStringList{"View Large Icons"});
    auto* icons = qobject_cast<QListView*>(shownList(window));
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->viewMode(), QListView::IconMode);
    clickTool(window, QStringLiteral("View List"));
    EXPECT_EQ(pressed(window), QStringList{"View List"});
    EXPECT_EQ(icons->viewMode(), QListView::ListMode);
    EXPECT_EQ(icons->flow(), QListView::TopToBottom);
    clickTool(window, QStringLiteral("Thumbnails"));
    EXPECT_EQ(pressed(window), QStringList{"Thumbnails"});
    EXPECT_GE(icons->iconSize().width(), 64);
    // Customize and its entries change nothing.
    clickTool(window, QStringLiteral("Customize"));
    EXPECT_EQ(pressed(window), QStringList{"Thumbnails"});
    custom->actions().at(2)->trigger();
    EXPECT_EQ(pressed(window), QStringList{"Thumbnails"});
    EXPECT_EQ(window->currentFolder(), (projectFolder() / "Photos").string());
    clickTool(window, QStringLiteral("View Details"));
    EXPECT_EQ(pressed(window), QStringList{"View Details"});
    EXPECT_EQ(shownList(window), details);

    // New Folder asks "Add New Folder"; the folder is made where the list is.
    bool asked = false;
    whenDialog([&](QWidget* dialog) {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        ASSERT_NE(input, nullptr) << dialog->windowTitle().toStdString();
        asked = input->labelText().contains(QStringLiteral("Add New Folder"));
        auto* box = dialog->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        // Typed once the box has the keys, as a user waits for the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        click(box, box->rect().center());
        ASSERT_TRUE(waitFor([box] { return box->hasFocus(); })) << "the name box did not take the keys";
        type(QStringLiteral("Site visits\n"));
    });
    clickTool(window, QStringLiteral("NewDir"));
    EXPECT_TRUE(asked) << "the folder's name was not asked for";
    EXPECT_TRUE(fs::is_directory(projectFolder() / "Photos" / "Site visits"));
    EXPECT_GE(rowOf(shownList(window), QStringLiteral("Site visits")), 0);
    // Cancelled, nothing is made.
    whenDialog([&](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    clickTool(window, QStringLiteral("NewDir"));
    int folders = 0;
    for (const auto& e : fs::directory_iterator(projectFolder() / "Photos")) folders += e.is_directory();
    EXPECT_EQ(folders, 1);

    // The title bar closes it; the manager stays.
    closeByTitleBar(window);
    ASSERT_TRUE(waitFor([&] { return guard.isNull() || !guard->isVisible(); }));
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(windowTitled(kPaneCaption), nullptr);
    EXPECT_NE(windowTitled(QStringLiteral("Geotag Manager")), nullptr);
}

// The photographs picked in the pane are what a drag carries, and dropped on
// the Geotag Manager they become rows of its grid.
TEST_F(ScenarioGeotagFilePane, PhotographsPickedInThePaneAreWhatADragCarries) {
    start();
    openSample();
    forms::Pvx_DragDropFileViewer* window = openPane();
    ASSERT_NE(window, nullptr) << "the pane did not open";
    openItem(window, QStringLiteral("Photos"));
    QAbstractItemView* list = shownList(window);
    ASSERT_NE(list, nullptr);
    click(list->viewport(), itemAt(list, QStringLiteral("MH01 cover.jpg")));
    click(list->viewport(), itemAt(list, QStringLiteral("MH03 outfall.jpg")), Qt::LeftButton, Qt::ControlModifier);
    const std::vector<std::string> picked = window->selectedPaths();
    ASSERT_EQ(picked, (std::vector<std::string>{(projectFolder() / "Photos" / "MH01 cover.jpg").string(),
                                                (projectFolder() / "Photos" / "MH03 outfall.jpg").string()}));
    std::unique_ptr<QMimeData> carried(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(forms::PathsOfMimeData(carried.get()), picked);
    const QModelIndex photo = list->model()->index(rowOf(list, QStringLiteral("MH01 cover.jpg")), 0);
    EXPECT_TRUE(list->model()->flags(photo) & Qt::ItemIsDragEnabled);

    // Dropped on the manager's grid.
    auto* grid = manager->findChild<GridView*>();
    ASSERT_NE(grid, nullptr);
    const QPoint at = grid->mapTo(manager, grid->rect().center());
    QDropEvent drop(QPointF(at), Qt::CopyAction, carried.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(manager, &drop);
    settle(100);
    QStringList rows;
    for (int row = 1; row <= 20; ++row)
        for (int col = 1; col <= 8; ++col)
            rows << grid->cellIndex(col, row).data().toString();
    EXPECT_TRUE(rows.contains(QStringLiteral("MH01 cover.jpg"))) << rows.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("MH03 outfall.jpg"))) << rows.join(QStringLiteral("|")).toStdString();
    window->close();
}

}  // namespace
}  // namespace fluvanta::scenario
