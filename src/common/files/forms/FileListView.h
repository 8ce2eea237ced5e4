#pragma once
// FileView1: the file list of the file dialog, a view over the entries that
// the dialog's FileList (common/files/FileList.h) reports. The FileList
// decides the folder, the mask and the entries; this widget shows them in
// one of five view modes and reports the user's actions as signals. It
// never moves the list by itself: entering a folder on a double click is
// asked of the dialog through itemDoubleClicked.
#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QWidget>

#include <string>
#include <vector>

#include "common/files/FileList.h"

class QAbstractItemView;
class QListView;
class QStackedWidget;
class QTreeView;

namespace fluvanta {

// Names and paths of the file dialog on screen (the rule of FileList.h): a
// text holding UTF-8 is a disc name and is decoded as the file system does;
// any other is the program's Windows-1252 text.
QString DiscTextToQString(std::string_view text);
// Typed text back: its Windows-1252 form when it has one, else UTF-8 (a
// name with characters the program's text cannot hold is kept for the disc).
std::string DiscTextFromQString(const QString& text);

// View modes as the toolbar sets them.
enum FileViewMode { kViewLargeIcons = 0, kViewDetails = 1, kViewSmallIcons = 2, kViewList = 3, kViewThumbnails = 4 };

// The entries of the list: name, size, type, date modified.
class FileListItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FileListItemModel(QObject* parent = nullptr);
    void setItems(std::vector<FileListItem> items);
    const std::vector<FileListItem>& items() const { return items_; }
    void setThumbnails(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Facts {
        qint64 size = -1;
        QString type;
        QString modified;
    };
    QIcon iconFor(int row) const;
    std::vector<FileListItem> items_;
    std::vector<Facts> facts_;
    QFileIconProvider icons_;
    bool thumbnails_ = false;
    mutable QHash<int, QIcon> thumbCache_;
};

class FileListView : public QWidget {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // Shows these entries; the selection is cleared.
    void setItems(std::vector<FileListItem> items);
    const std::vector<FileListItem>& items() const { return model_->items(); }
    void setViewMode(int mode);
    int viewMode() const { return mode_; }

    // The selected entry's row, -1 when none.
    int selectedRow() const;
    const FileListItem* selectedItem() const;
    void selectRow(int row);
    // Selects the first entry whose name begins with the character (without
    // regard to case); -1 when none.
    int FindItemByInitial(QChar initial);

    QWidget* currentView() const;

signals:
    void itemClicked(int row);
    void itemDoubleClicked(int row);
    void selectionChanged(int row, bool selected);
    // A key pressed in the list (Qt key code, modifiers); the list moves its
    // own selection on arrow keys.
    void keyStroke(int key, Qt::KeyboardModifiers modifiers, QString text);
    void contextMenuAt(int row, QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void wireView(QAbstractItemView* view);

    FileListItemModel* model_;
    QStackedWidget* stack_;
    QTreeView* details_;
    QListView* icons_;
    int mode_ = kViewDetails;
    bool resetting_ = false;
};

}  // namespace fluvanta
