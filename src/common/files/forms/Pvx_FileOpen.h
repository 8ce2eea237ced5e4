#pragma once
// Pvx_FileOpen: the program's own dialog for choosing a file to open or a
// name to save under, shown over a FileDialogModel (common/files/
// FileDialogModel.h), which holds the dialog's state and decides everything.
// The form builds the controls (named as the dialog's design names them),
// forwards each event to the model and then shows the model's state again.
//
// Regions (placed by LayOutFileDialog, common/files/FileDialogLayout.h):
// the places bar VerticalMenu1 on the left; the upper pane HistoryFramePic
// with Toolbar1, the file list FileView1, the preview Picture1 and the
// history frame HistoryFrame; the lower pane FileTypePic with txtFileName,
// cboFileTypes, btnOpen and CancelButton; StatusBar1 along the bottom.
//
// Showing: exec() (or show() in tests). The form ends with Accepted when the
// model accepted the dialog, Rejected after Cancel, Esc or the close box.
// A new form over the same model shows the dialog as it was left.
#include <QDialog>
#include <QImage>
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/files/FileDialogLayout.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QStringListModel;
class QToolBar;
class QToolButton;

namespace fluvanta {

class GridView;

class FileDialogModel;
class FileListView;
class PlacesBar;

// Picture1: keeps what is painted into it until it is cleared; laying the
// box out again does not rescale the painting.
class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget* parent = nullptr);
    void clear();
    // Draws the picture file (any format the picture loader reads) as large
    // as fits, keeping its proportions, centred. No path or no such file:
    // nothing, false. A file that is no readable picture raises 481.
    bool DrawRasterImage(const std::string& path);
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool painted_ = false;
};

class Pvx_FileOpen : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_FileOpen(FileDialogModel& model, QWidget* parent = nullptr);
    ~Pvx_FileOpen() override;

    FileDialogModel& model() { return model_; }

    // Controls, by their design names.
    PlacesBar* VerticalMenu1 = nullptr;
    QWidget* HistoryFramePic = nullptr;
    QToolBar* Toolbar1 = nullptr;
    FileListView* FileView1 = nullptr;
    PreviewBox* Picture1 = nullptr;
    QGroupBox* HistoryFrame = nullptr;
    QToolBar* HistoryToolbar = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Description = nullptr;
    QWidget* ListHistoryPic = nullptr;
    GridView* ListHistory = nullptr;  // over the model's history grid
    QWidget* FileTypePic = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboFileTypes = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* CancelButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The toolbar's buttons by key ("Back", "Up One Level", "View Large
    // Icons", "View Small Icons", "View List", "View Details", "Thumbnails",
    // "Customize", "NewDir", "sepx", "showimage").
    QAction* toolbarButton(const QString& key) const;
    // The "Customize" button's menu entries "Customize1".."Customize17".
    QAction* customizeEntry(int n) const;

    // Chooses from a popup menu (entries as texts, "" a separator) and
    // answers the command (1-based position) or 0. Tests replace it.
    using PopupChooser = std::function<int(QWidget* owner, const std::vector<std::string>& entries, QPoint at)>;
    static PopupChooser& popupChooser();
    static int ShowPopupMenu(QWidget* owner, const std::vector<std::string>& entries, QPoint at);

    // Runs the toolbar button of that key, as a click does.
    void toolbarClick(const QString& key);
    // Renews every control from the model.
    void showModelState();
    // Lays the regions out for the window's size.
    void layOut();
    const FileDialogLayout& layoutPlaces() const { return layout_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void buildHistory();
    void fillPlaces();
    // The places groups "Recent Folders" and "Custom" (and the "Customize"
    // menu texts) from the dialog's visited and custom folders.
    void FillRecentFoldersGroup();
    void FillCustomGroup();
    void applyStoredGeometry();
    void reportWindowState();
    void reloadList(bool force);
    void drawPreviewFor(const std::string& itemName);
    void updatePreviewVisibility();

    void okClicked();
    void cancelClicked();
    void onTypeChosen(int index);
    void onNameEdited(const QString& text);
    void refreshCompletions(const QString& text);
    void onListSelection(int row, bool selected);
    void onListClick(int row);
    void onListDoubleClick(int row);
    void onListKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void onListContextMenu(int row, QPoint at);
    void onPlaceClick(int group, int entry);
    void onPlaceContext(int group, int entry, QPoint at);
    void onPlacesContext(QPoint at);
    void onHistoryButton(const QString& key);
    void onHistoryRightClick(std::int32_t col, std::int32_t row);

    FileDialogModel& model_;
    FileDialogLayout layout_;
    std::map<QString, QAction*> buttons_;
    std::vector<QAction*> customizeEntries_;
    QMenu* customizeMenu_ = nullptr;
    QStringListModel* completions_ = nullptr;
    QString completionKey_;
    std::string shownFolder_;
    std::string shownMask_;
    bool listShown_ = false;
    bool closingByBox_ = false;
    bool finishing_ = false;
};

}  // namespace fluvanta
