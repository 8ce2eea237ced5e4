#pragma once
// The Geotag Manager window (geotagEditor) and the drag-and-drop file pane
// (Pvx_DragDropFileViewer). Both are thin: the Geotag Manager's logic is
// exchange/geotags/GeotagManager.h.
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "exchange/geotags/GeotagManager.h"
#include "common/commands/Module.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QMenu;
class QStatusBar;
class QLineEdit;
class QMimeData;

namespace fluvanta {
class GridView;
}

namespace fluvanta::forms {

class FilePaneWidget;

// "Select, Drag and Drop File Selector": a small window that browses folders
// with the file pane of the imports (the toolbar of Back, Up One Level, the
// views, Customize and New Folder over the list) so that the user can drag
// files out of it (full paths as file URLs) onto the Geotag Manager's grid.
// Under the list stands the instruction, under that an empty status bar. It
// opens at the project folder in the details view; it opens no file itself.
class Pvx_DragDropFileViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Select, Drag and Drop File Selector";
    explicit Pvx_DragDropFileViewer(QWidget* owner);
    void setInstruction(const std::string& text);
    std::string currentFolder() const;
    void setCurrentFolder(const std::string& folder);
    // The paths of the selected files, as a drag carries them.
    std::vector<std::string> selectedPaths() const;

    FilePaneWidget* filePane = nullptr;
    QLabel* lblInfo = nullptr;
    QStatusBar* sbar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layOut();
};

class geotagEditor : public QMainWindow, public GeotagManagerView {
    Q_OBJECT
public:
    explicit geotagEditor(QWidget* owner);
    ~geotagEditor() override;

    GeotagManager& logic() { return logic_; }
    // Form_Load, after the caller has set the logic's properties.
    void load();

    // GeotagManagerView
    void showLibraryName(const std::string& name) override;
    void setStatusText(const std::string& text) override;
    void showFilePane(const std::string& instruction) override;
    void closeWindow() override;

    // The default colour frame (menu Default Colour), and its OK.
    void showColourFrame();
    void closeColourFrame();
    bool colourFrameShown() const;

    // Drops, as the drop events hand them over (tests call them directly).
    void dropPaths(const std::vector<std::string>& paths);
    const std::vector<QPointer<Pvx_DragDropFileViewer>>& panes() const { return panes_; }

    GridView* fpGeo = nullptr;
    QLabel* lblSchedName = nullptr;
    QPushButton* ApplyButton = nullptr;
    QPushButton* AbortButton = nullptr;
    QWidget* frameEdit = nullptr;
    QWidget* frameColour = nullptr;
    QMenu* Mnu_File = nullptr;
    QMenu* Mnu_Edit = nullptr;
    QMenu* Mnu_DefaultColour = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void layoutFrames();
    GeotagManager logic_;
    std::vector<QRadioButton*> optDefColour_;
    std::vector<QPointer<Pvx_DragDropFileViewer>> panes_;
    bool closing_ = false;
};

// The local files a drop carries (file URLs); none for text.
std::vector<std::string> PathsOfMimeData(const QMimeData* data);

// The Geotag Manager command of the main window: one window at a time,
// owned by `owner`. RemoveGeotagForms closes it.
void InstallGeotagForms(QWidget* owner);
void RemoveGeotagForms();
// Loads them for its lifetime.
using GeotagFormsModule = Module<InstallGeotagForms, RemoveGeotagForms>;
// The window on show, or null.
geotagEditor* CurrentGeotagEditor();

}  // namespace fluvanta::forms
