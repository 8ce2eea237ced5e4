#pragma once
// The file pane of the node import viewer and of the geotag imports'
// drag-and-drop window: the folder's files and sub-folders, and the toolbar
// above them ("Back", "Up One Level", the five views, "Customize",
// "New Folder"). Thin: its commands are ImportFilePane's. A folder opens
// with a double click; a file clicked or activated is reported
// (filePicked); the selected files can be dragged out of it, a drop target
// receiving them as local file URLs.
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "exchange/imports/ImportFilePane.h"

class QAbstractItemView;
class QAction;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QToolBar;
class QTreeView;

namespace fluvanta::forms {

class FilePaneWidget : public QWidget {
    Q_OBJECT
public:
    // The toolbar's keys, in its order ("Customize" stands before "NewDir").
    static const std::vector<QString>& toolKeys();

    // A list over the disc unless one is given (tests).
    explicit FilePaneWidget(QWidget* parent, std::unique_ptr<FileList> list = {});

    ImportFilePane& pane() { return pane_; }
    const ImportFilePane& pane() const { return pane_; }

    // Shows `folder` in the details view with "Back" off, as the pane opens.
    void open(const std::string& folder);
    // A toolbar button (or an entry of "Customize", "Customize1" to
    // "Customize17"), as a click on it runs it.
    void buttonClick(const QString& key);
    // Lists the folder shown again.
    void refill();

    QToolBar* fileTool = nullptr;
    // The list: the large icons, small icons, list and thumbnails views, and
    // the details view (name, size, type, date modified); one is shown.
    QListView* iconView = nullptr;
    QTreeView* detailsView = nullptr;
    QAbstractItemView* shownView() const;
    QStandardItemModel* items() const { return items_; }
    // The row of an item by its name (invalid when none), and where it
    // stands in the view shown.
    int rowOf(const QString& name) const;
    QRect itemRect(const QString& name) const;
    // A toolbar button by its key.
    QAction* button(const QString& key) const;
    // The full paths of the selected files (folders left out), as a drag
    // carries them.
    std::vector<std::string> selectedPaths() const;

signals:
    // A file clicked or activated in the list.
    void filePicked(const QString& path);
    // The folder shown changed.
    void folderShown(const QString& folder);

private:
    void itemActivated(const QModelIndex& index);
    void itemClicked(const QModelIndex& index);
    void showView();
    ImportFilePane pane_;
    QStackedWidget* stack_ = nullptr;
    QStandardItemModel* items_ = nullptr;
    std::vector<QAction*> buttons_;
    std::string shownFolder_;
    FilePaneView shownView_ = FilePaneView::Details;
};

}  // namespace fluvanta::forms
