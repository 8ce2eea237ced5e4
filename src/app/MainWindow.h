#pragma once
// The logic of the main window FluvantaMain: its state (the open network
// file, the worksheet the window remembers, the recent files, the plan's
// share of the height, the menus and toolbars), the start-up and
// activation, the layout, every menu command and the shut-down. The window
// is reached only through MainWindowView (common/window/MainWindowView.h), so the same
// logic runs under the Qt form and headless in tests.
//
// Handlers keep the names of the window's events and menus (Form_Load,
// Mnu_File_Click ...), and items are addressed by the index constants of
// common/window/MainMenus.h. Commands that belong to other parts run
// through the command registry (common/commands/CommandRegistry.h); those
// parts reach the window's state through MainWindowState, from which this
// class derives.
//
// One main window exists per run; mainWindow() answers it (set while a
// MainWindow lives).
#include <cstdint>
#include <memory>
#include <string>

#include "common/window/MainWindowState.h"
#include "app/document/Document.h"
#include "common/window/MainLayout.h"
#include "common/window/MainMenus.h"
#include "common/window/Toolbars.h"

namespace fluvanta {

class EditorRecentFiles;
class Grid;

class MainWindow : public MainWindowState {
public:
    // `commandLine`: the program's command-line text (CommandLineFromArguments).
    MainWindow(MainWindowView& view, Grid& grid, std::string commandLine = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;


    // Un-presses the buttons of a toolbar (1..4; -1 every toolbar), closing
    // every other window as well with closeForms: the plan tools' reset when
    // they are installed, else the buttons alone.
    void resetToolbar(int toolbar, bool closeForms) override;

    // ---- start-up and activation --------------------------------------------
    void Form_Load();
    void Form_Activate();

    // ---- layout ------------------------------------------------------------------
    void Form_Resize();
    void ArrangeMainWindow();
    // The splitter bar: left button (1) down at y twips within the bar.
    void resizebar_MouseDown(int button, double y);
    // The splitter dropped on the plan / on the grid, y twips below its top.
    void picMain_SplitterDrop(double yInPlan) override;
    void fpS_SplitterDrop(double yInGrid);
    // The plan picture changed size: it is drawn again for its view.
    void picMain_Resize() override;
    void FillPrimeModelList();
    void PrimaryList_Click(int listIndex);
    void ShowModels_Click();

    // ---- menus ---------------------------------------------------------------------
    void Mnu_Main_Click(int index);
    void Mnu_File_Click(int index) override;
    void Mnu_Load_Click(int index);
    void MNU_Recent_Click(int index);
    void Mnu_Edit_Click(int index) override;
    void Mnu_Grid_Click(int index);
    void Mnu_Show_Click(int index) override;
    void Mnu_Draw_Click(int index) override;
    void Mnu_Tools_Click(int index) override;
    void Mnu_Report_Click(int index) override;
    void MNU_Select_Click(int index) override;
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
    void UpdateMenusForSheet(std::int32_t clickCol, std::int32_t clickRow) override;
    // Un-checks every item of the Draw and Select menus.
    void UncheckToolMenus() override;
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
    void Toolbar_ButtonClick(int toolbar, const std::string& key) override;
    // The user's right-click on the worksheets (click type 0 single, 1 double).
    void fpS_RightClick(int clickType, std::int32_t col, std::int32_t row) override;
    // The user's left click on a worksheet cell.
    void fpS_Click(std::int32_t col, std::int32_t row) override;
    // The user chose another worksheet tab.
    void fpS_SheetChanged(int newSheet) override;
    // A right-click in the plan with no tool (or the cross-section tool) on,
    // at the plan point (x, y): the Show menu as a context menu.
    void picMain_RightClick(double x, double y) override;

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
