#pragma once
// The main window as the rest of the program sees it: its view
// (MainWindowView), its worksheets, the state it keeps for the run (the open
// network file, the menus and toolbars, the plan tool mode, the Shift
// dialog's last values) and the few commands of the window that other parts
// run (a Draw menu item, a toolbar button, the toolbar reset).
//
// The main window's own logic (app/MainWindow.h) is this state with the
// window's start-up, menus and shut-down on top; it is the one class that
// derives from it. Every part below the main window reaches the window
// through this header alone, so none of them depends on the window's logic.
//
// One main window exists per run; mainWindowState() answers it (set while a
// main window lives).
#include <cstdint>
#include <memory>
#include <string>

#include "common/window/MainLayout.h"
#include "common/window/MainMenus.h"
#include "common/window/MainWindowView.h"
#include "common/window/Toolbars.h"

namespace fluvanta {

class EditorRecentFiles;
class Grid;

// The last values of the Shift dialog, kept while the program runs.
struct ShiftSettings {
    double eastShift = 0;
    double northShift = 0;
    double coverValue = 0;
    double invertValue = 0;
    int coverMode = 0;         // 0 shift by, 1 set to, 2 set to the selected model
    int invertMode = 0;        // 0 shift by, 1 set to
    int outsideModelMode = 0;  // 0 ignore point, 1 extend model, 2 use nearest level
};

// Where a report window opens over the main window: its height and width
// 500 twips less than the main window's, its corner 250 twips in (whole
// twips).
struct ReportPlacement {
    double height = 0;
    double width = 0;
    double left = 0;
    double top = 0;
};

// How often the shut-down asks the other windows to close before it gives up.
inline constexpr int kCloseAttempts = 10;

class MainWindowState {
public:
    MainWindowState(MainWindowView& view, Grid& grid);
    virtual ~MainWindowState();
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;

    MainWindowView& view() { return view_; }
    Grid& fpS() { return grid_; }

    // ---- form-level state --------------------------------------------------
    std::string networkFile;      // path of the open network file; "" while untitled
    int currentSheet = 0;         // worksheet 1..4 the window last remembered
    std::int32_t currentCol = 0;
    std::int32_t currentRow = 0;
    std::unique_ptr<EditorRecentFiles> recentNetworkFiles;  // the project's recent network files
    float startRatio = 0;         // the plan's share as read at start-up
    float planRatio = 0;          // the plan's current share of the working height
    bool splitterDragging = false;
    double splitterGrabY = 0;
    double splitterLeft = 0;
    bool firstActivation = false;
    ShiftSettings shiftSettings;
    std::int16_t toolbarMode = 0;  // the plan tool mode
    bool printAreaRunning = false; // the print-area placement is running
    int pendingFileCommand = 0;    // the File command the print-area frame's OK runs
    bool loaded = false;           // Form_Load has run to its end

    MenuBarState menus;
    ToolbarState toolbars;
    ModelListState primaryList;
    MainLayout layout;

    // Hands the menu, toolbar and model-list state to the window.
    void menusChanged();
    void toolbarsChanged();
    void modelListChanged();

    // Where report windows open (parentHeight, parentWidth, parentLeft,
    // parentTop).
    ReportPlacement reportPlacement() const;

    // The settings folder's files.
    std::string kyrIni() const;
    std::string fluvantaIni() const;
    std::string zentoraIni() const;
    // fluvanta.ini of the support folder (column templates, builder options).
    std::string supportFluvantaIni() const;

    // ---- the window's commands other parts run ---------------------------------
    // Un-presses the buttons of a toolbar (1..4; -1 every toolbar), closing
    // every other window as well with closeForms.
    virtual void resetToolbar(int toolbar, bool closeForms) = 0;
    // An item of the Draw menu, as if clicked.
    virtual void Mnu_Draw_Click(int index) = 0;
    // A toolbar button, as if pressed (toolbar 1..4 and the button's key).
    virtual void Toolbar_ButtonClick(int toolbar, const std::string& key) = 0;
    // Items of the menus, as if clicked.
    virtual void Mnu_File_Click(int index) = 0;
    virtual void Mnu_Edit_Click(int index) = 0;
    virtual void Mnu_Show_Click(int index) = 0;
    virtual void Mnu_Tools_Click(int index) = 0;
    virtual void Mnu_Report_Click(int index) = 0;
    virtual void MNU_Select_Click(int index) = 0;
    // The worksheet events that drive the menus: a right-click (click type
    // 0 single, 1 double), a left click on a cell, another worksheet tab.
    virtual void fpS_RightClick(int clickType, std::int32_t col, std::int32_t row) = 0;
    virtual void fpS_Click(std::int32_t col, std::int32_t row) = 0;
    virtual void fpS_SheetChanged(int newSheet) = 0;
    // Un-checks every item of the Draw and Select menus.
    virtual void UncheckToolMenus() = 0;
    // Sets the Edit, Show, Draw and pop-up items for the worksheet and
    // selection; on the component sheets a clicked column becomes the
    // active one.
    virtual void UpdateMenusForSheet(std::int32_t clickCol, std::int32_t clickRow) = 0;
    // The splitter dropped on the plan, y twips below its top.
    virtual void picMain_SplitterDrop(double yInPlan) = 0;
    // The plan picture changed size: it is drawn again for its view.
    virtual void picMain_Resize() = 0;
    // A right-click in the plan with no tool (or the cross-section tool) on,
    // at the plan point (x, y): the Show menu as a context menu.
    virtual void picMain_RightClick(double x, double y) = 0;

private:
    MainWindowView& view_;
    Grid& grid_;
};

// The main window of the run; null while there is none.
MainWindowState* mainWindowStateOrNull();
MainWindowState& mainWindowState();

}  // namespace fluvanta
