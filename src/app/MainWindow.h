#pragma once
// The logic of the main window FluvantaMain: its state (the open network
// file, the worksheet the window remembers, the recent files, the plan's
// share of the height, the menus and toolbars), the start-up and
// activation, the layout, every menu command and the shut-down. The window
// is reached only through MainWindowView (app/MainWindowView.h), so the same
// logic runs under the Qt form and headless in tests.
//
// Handlers keep the names of the window's events and menus (Form_Load,
// Mnu_File_Click ...), and items are addressed by the index constants of
// app/menus/MainMenus.h. Commands of parts not yet built say so
// (CommandNotAvailableYet); parts built later install themselves in
// app/NeighbourHooks.h and reach the window's state through this class.
//
// One main window exists per run; mainWindow() answers it (set while a
// MainWindow lives).
#include <cstdint>
#include <memory>
#include <string>

#include "app/MainWindowView.h"
#include "app/document/Document.h"
#include "app/layout/MainLayout.h"
#include "app/menus/MainMenus.h"
#include "app/menus/Toolbars.h"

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

class MainWindow {
public:
    // `commandLine`: the program's command-line text (CommandLineFromArguments).
    MainWindow(MainWindowView& view, Grid& grid, std::string commandLine = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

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
    // Un-presses the buttons of a toolbar (1..4; -1 every toolbar), closing
    // every other window as well with closeForms: the plan tools' reset when
    // they are installed, else the buttons alone.
    void resetToolbar(int toolbar, bool closeForms);

    // ---- start-up and activation --------------------------------------------
    void Form_Load();
    void Form_Activate();

    // ---- layout ------------------------------------------------------------------
    void Form_Resize();
    void ArrangeMainWindow();
    // The splitter bar: left button (1) down at y twips within the bar.
    void resizebar_MouseDown(int button, double y);
    // The splitter dropped on the plan / on the grid, y twips below its top.
    void picMain_SplitterDrop(double yInPlan);
    void fpS_SplitterDrop(double yInGrid);
    // The plan picture changed size: it is drawn again for its view.
    void picMain_Resize();
    void FillPrimeModelList();
    void PrimaryList_Click(int listIndex);
    void ShowModels_Click();

    // ---- menus ---------------------------------------------------------------------
    void Mnu_Main_Click(int index);
    void Mnu_File_Click(int index);
    void Mnu_Load_Click(int index);
    void MNU_Recent_Click(int index);
    void Mnu_Edit_Click(int index);
    void Mnu_Grid_Click(int index);
    void Mnu_Show_Click(int index);
    void Mnu_Draw_Click(int index);
    void Mnu_Tools_Click(int index);
    void Mnu_Report_Click(int index);
    void MNU_Select_Click(int index);
    void Mnu_Settings_Click(int index);
    void Mnu_DefaultLib_Click();
    void Mnu_Export_Click(int index);
    void Mnu_Autocad_Click(int index);
    void Mnu_File_Import_Click(int index);
    // Makes worksheet `sheet` (1..4) the active and remembered sheet.
    void makeSheetCurrent(int sheet);
    void Mnu_Help_Click(int index);
    void Mnu_Showfolder_Click(int index);
    // Any item of any menu, by menu (the window's one entry for clicks).
    void MenuClick(Menu menu, int index);

    // Sets the Edit, Show, Draw and pop-up items for the worksheet and
    // selection (app/menus/MenuState.h); on the component sheets a clicked
    // column becomes the active one.
    void UpdateMenusForSheet(std::int32_t clickCol, std::int32_t clickRow);
    // Un-checks every item of the Draw and Select menus.
    void UncheckToolMenus();
    // True when the given sheet of the worksheets holds a row of data.
    bool CheckReportData(int sheet);

    // ---- the document -------------------------------------------------------------
    void OpenNetworkFile(const std::string& givenFile);
    // Empties the four worksheets and lays them out again from the column
    // templates of `settingsFile`; shows the Nodes sheet at cell 1, 1.
    void NewNetwork(const std::string& settingsFile);
    // File > Save (saveAs false) or Save As.
    SaveOutcome SaveCommand(bool saveAs);
    void RebuildRecentMenu();

    // ---- shut-down -------------------------------------------------------------------
    // Before the window closes: asks to save a changed network; cancel keeps
    // the window open.
    void Form_QueryUnload(bool& cancel);
    void Form_Unload();

    // ---- toolbars and the worksheet events the menus need --------------------------
    void Toolbar_ButtonClick(int toolbar, const std::string& key);
    // The user's right-click on the worksheets (click type 0 single, 1 double).
    void fpS_RightClick(int clickType, std::int32_t col, std::int32_t row);
    // The user's left click on a worksheet cell.
    void fpS_Click(std::int32_t col, std::int32_t row);
    // The user chose another worksheet tab.
    void fpS_SheetChanged(int newSheet);
    // A right-click in the plan with no tool (or the cross-section tool) on,
    // at the plan point (x, y): the Show menu as a context menu.
    void picMain_RightClick(double x, double y);

    // Where report windows open (parentHeight, parentWidth, parentLeft,
    // parentTop).
    ReportPlacement reportPlacement() const;

    // The settings folder's files.
    std::string kyrIni() const;
    std::string fluvantaIni() const;
    std::string zentoraIni() const;
    // fluvanta.ini of the support folder (column templates, builder options).
    std::string supportFluvantaIni() const;

private:
    void runFileItem(int index);
    void newCommand();
    void printerSetupCommand();
    void fillDown();
    void shiftSelectedCommand();
    void exportOrDeleteSelected(bool deleting);
    void seriesBuilder(int finishedReport, const std::string& caption);
    void settingsLibraryCommand();
    void settingsDisplayCommand();
    void geotagManagerCommand();
    bool nodesHaveData();
    void pressToolbarButton(int toolbar, const std::string& key);
    void clearPlan();
    void redrawPlan();
    void wireWorksheetEvents();

    MainWindowView& view_;
    Grid& grid_;
    std::string commandLine_;
};

// Releases the shared dictionaries and collections at exit: the CAD layers,
// the model drawing and printing dictionaries, the history arrays and the
// definition collections.
void UnloadDictionariesAndCollections();

// The main window of the run; null while there is none.
MainWindow* mainWindowOrNull();
MainWindow& mainWindow();

}  // namespace fluvanta
