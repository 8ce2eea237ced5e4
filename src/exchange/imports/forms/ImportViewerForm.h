#pragma once
// The node import viewer window ("File Viewer"): the small plan of the rows
// above the points grid, the file pane and the delimiter beside them, the
// view tools, coordinate options and String list on the top toolbar, the
// Edit, Display, Columns, Select and Coordinates menus, and the status
// bar's Cancel / pointer position / Import Selected / Import All. Thin: the
// logic is exchange/imports/ImportViewer.h, ImportViewerTools.h,
// ImportPreview.h and ImportFilePane.h (the file pane, FilePaneWidget.h).
#include <QMainWindow>

#include <memory>

#include "exchange/imports/ImportViewer.h"
#include "exchange/imports/ImportViewerTools.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QToolBar;

namespace fluvanta {
class NodeImportViewer;
class GridView;
class QtCanvas;
}  // namespace fluvanta

namespace fluvanta::forms {

class selectRangeDlg;
class PreviewPane;
class FilePaneWidget;

class importViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit importViewer(QWidget* owner);
    ~importViewer() override;
    ImportViewer& logic() { return logic_; }
    ImportViewerTools& tools() { return tools_; }
    void loadFile(const std::string& path);
    // Redraws the plan: fit to the points when `fit`, else keeps the view.
    void drawPreview(bool fit);
    // Redraws the plan fitted to a window of plan units.
    void drawPreviewWindow(double minX, double minY, double maxX, double maxY);
    // The world window the plan shows.
    PreviewWindow shownWindow() const;

    // The menus' commands (also for tests).
    void MNU_Select_Click(int index);
    void MNU_Display_Click(int index);
    void SetViewTool(int mode);
    void SetSelectTool(int mode);
    // The plan's mouse, in plan units (button 1 left, 2 right).
    void planMouse(int kind, int buttons, double x, double y);
    // The file pane's toolbar, as a click on the button of that key.
    void fileTool_ButtonClick(const QString& key);
    // The String list of the top toolbar.
    void stringList_Click(int index);

    PreviewPane* pointsPic = nullptr;
    GridView* pointsGrid = nullptr;
    QSplitter* hSplitter = nullptr;
    QSplitter* vSplitter = nullptr;
    QSplitter* sideSplitter = nullptr;
    QToolBar* topToolbar = nullptr;
    FilePaneWidget* filePane = nullptr;
    QToolBar* fileTool = nullptr;
    QComboBox* delimiter = nullptr;
    QLineEdit* otherDelimiter = nullptr;
    QComboBox* stringList = nullptr;
    QLabel* pointerPanel = nullptr;
    QPushButton* cancelPanel = nullptr;
    QPushButton* importSelectedPanel = nullptr;
    QPushButton* importAllPanel = nullptr;
    QAction* viewButtons[5] = {};
    QAction* displayItems[4] = {};
    QAction* selectItems[12] = {};
    QAction* coordItems[2] = {};
    QAction* coordMenuItems[2] = {};
    // The label and list of the String box on the top toolbar.
    QAction* stringFrame[2] = {};
    QMenu* MNU_Cols = nullptr;
    selectRangeDlg* rangeDialog = nullptr;

signals:
    // One of the status bar commands has hidden the viewer.
    void closed();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class PreviewPane;
    void buildMenus();
    void buildToolbar();
    void buildFilePane(QWidget* propFrame);
    void showTools();
    void applyAction(const ToolAction& a);
    void startRange();
    void finishCommand(int panel);
    ImportViewer logic_;
    ImportViewerTools tools_{logic_};
    std::unique_ptr<QtCanvas> canvas_;
};

// File > Import > Import Nodes: shows the viewer owned by `owner`, waits
// (events running) until one of its status bar commands hides it, and hands
// it over; the viewer's settings are written and the window goes when the
// returned object is destroyed. Null while another import is under way.
std::unique_ptr<NodeImportViewer> RunNodeImportViewer(QWidget* owner);

}  // namespace fluvanta::forms
