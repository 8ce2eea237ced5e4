// The main window's state, start-up and activation, layout, toolbars, the
// worksheet events that drive the menus, and the shut-down.
#include "app/MainWindow.h"

#include "common/EventStack.h"

#include "common/commands/CommandRegistry.h"
#include "common/StepGuard.h"
#include "common/document/DocumentState.h"
#include "common/files/PathHelpers.h"
#include "app/menus/MenuState.h"
#include "common/recent/EditorRecentFiles.h"
#include "common/DialogResult.h"
#include "network/calc/Selections.h"
#include "common/settings/DisplaySettings.h"
#include "app/startup/ExitSettings.h"
#include "app/startup/Startup.h"
#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "common/document/GeotagPins.h"
#include "ground/cad/CadLayerData.h"
#include "ground/models/OpenBackgroundModel.h"
#include "network/library/DefinitionCollections.h"
#include "users/history/HistoryStore.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

MainWindow* mainWindowOrNull() { return dynamic_cast<MainWindow*>(mainWindowStateOrNull()); }

MainWindow& mainWindow() {
    MainWindow* window = mainWindowOrNull();
    if (!window) throw RuntimeError(91, errorDescription(91), "mainWindow");
    return *window;
}

MainWindow::MainWindow(MainWindowView& view, Grid& grid, std::string commandLine)
    : MainWindowState(view, grid), commandLine_(std::move(commandLine)) {
    wireWorksheetEvents();
}

MainWindow::~MainWindow() {
    GridEvents& e = fpS().events();
    e.rightClick = nullptr;
    e.click = nullptr;
    e.sheetChanged = nullptr;
}

// ---- start-up and activation --------------------------------------------------

void MainWindow::Form_Load() {
    RunStartupSequence(*this, commandLine_, {[this] { FillPrimeModelList(); }, [this] { ArrangeMainWindow(); }});
    // After the start-up's own new document, so that the bound holds until
    // the user's first File New.
    StartProgramEventStack();
    loaded = true;
}

void MainWindow::Form_Activate() {
    ErrorTrap trap(HandlerFor("Fluvanta Modelling "));
    const auto step = [&](auto&& f) { return trap.step([&] { Guarded(f); }); };
    if (!menus.enabled(Menu::Main, 1)) return;
    step([&] {
        if (!firstActivation) return;
        firstActivation = false;
        view().focusWorksheets();
        pressToolbarButton(1, "selectpt");
    }) &&
        step([&] {
            recentNetworkFiles = std::make_unique<EditorRecentFiles>();
            recentNetworkFiles->ReadInRecents(gProjectName);
        }) &&
        step([&] { RebuildRecentMenu(); });
}

// ---- layout -------------------------------------------------------------------

void MainWindow::Form_Resize() {
    if (view().geometry().state == kWindowMinimised) return;
    layout = ResizeLayout(layout, view().layoutMetrics(), planRatio);
    view().applyLayout(layout);
}

void MainWindow::ArrangeMainWindow() {
    const ArrangedLayout arranged = ArrangeLayout(layout, view().layoutMetrics(), startRatio);
    layout = arranged.layout;
    view().applyLayout(layout);
    // y grows upwards on the plan.
    Canvas& plan = view().planCanvas();
    plan.setScaleTop(plan.ScaleHeight());
    plan.setScaleHeight(-plan.ScaleHeight());
    planRatio = arranged.planRatio;
}

void MainWindow::resizebar_MouseDown(int button, double y) {
    if (button != 1) return;
    splitterLeft = layout.resizebar.left;
    splitterGrabY = y;
    splitterDragging = true;
}

void MainWindow::picMain_SplitterDrop(double yInPlan) {
    if (!splitterDragging) return;
    splitterDragging = false;
    const SplitterDrop drop = SplitterDropOnPlan(layout, view().layoutMetrics(), yInPlan, splitterGrabY);
    layout.resizebar.top = drop.barTop;
    if (drop.planRatio > 0) {
        planRatio = drop.planRatio;
        Form_Resize();
    }
}

void MainWindow::picMain_Resize() { redrawPlan(); }

void MainWindow::fpS_SplitterDrop(double yInGrid) {
    if (!splitterDragging) return;
    splitterDragging = false;
    const SplitterDrop drop = SplitterDropOnGrid(layout, view().layoutMetrics(), yInGrid, splitterGrabY);
    layout.resizebar.top = drop.barTop;
    if (drop.planRatio > 0) {
        planRatio = drop.planRatio;
        Form_Resize();
    }
}

void MainWindow::FillPrimeModelList() {
    using ground::gBackgroundModels;
    primaryList.items.assign(1, "<None>");
    int shown = 0;
    for (int i = 1; i <= ground::gModelCount && static_cast<std::size_t>(i) < gBackgroundModels.size(); ++i) {
        const auto& model = gBackgroundModels[static_cast<std::size_t>(i)];
        primaryList.items.push_back(model ? FileNameFromPath(model->Name()) : std::string());
        ++shown;
    }
    int primary = ground::gPrimaryModel;
    if (primary <= 0 || primary > shown) primary = 0;
    PrimaryList_Click(primary);
}

void MainWindow::PrimaryList_Click(int listIndex) {
    primaryList.listIndex = listIndex;
    ground::gPrimaryModel = static_cast<std::int16_t>(listIndex);
    modelListChanged();
}

void MainWindow::ShowModels_Click() { RunCommand(gCommands.showBackgroundModels, *this); }

// ---- toolbars -------------------------------------------------------------------

void MainWindow::Toolbar_ButtonClick(int toolbar, const std::string& key) {
    RunCommand(gCommands.toolbarButtonClick, *this, toolbar, key);
}

void MainWindow::pressToolbarButton(int toolbar, const std::string& key) {
    // Pressed by the program itself (start-up, a new or opened network), as
    // the user's press: without the plan tools loaded nothing happens.
    Toolbar_ButtonClick(toolbar, key);
}

void MainWindow::resetToolbar(int toolbar, bool closeForms) {
    if (gCommands.resetToolbar) {
        gCommands.resetToolbar(*this, toolbar, closeForms);
        return;
    }
    for (int t = 1; t <= kToolbarCount; ++t)
        if (toolbar == -1 || toolbar == t) toolbars.unpressAll(t);
    toolbarsChanged();
    if (toolbar == -1 && closeForms) view().closeOtherWindows();
}

void MainWindow::clearPlan() {
    Canvas& plan = view().planCanvas();
    plan.Cls();
    plan.setDrawMode(vbCopyPen);
    view().planChanged();
    resetToolbar(-1, true);
    if (gCommands.resetEditState) {
        gCommands.resetEditState(*this);
    } else {
        toolbarMode = 0;
        gFirstCornerX = 1e38;
        gFirstCornerY = 1e38;
    }
}

void MainWindow::redrawPlan() {
    const Canvas& plan = view().planCanvas();
    RunCommand(gCommands.redrawPlan, *this, plan.ScaleLeft(), plan.ScaleTop() + plan.ScaleHeight(),
                   plan.ScaleLeft() + plan.ScaleWidth(), plan.ScaleTop());
}

// ---- worksheet events ------------------------------------------------------------

void MainWindow::wireWorksheetEvents() {
    GridEvents& e = fpS().events();
    e.rightClick = [this](int clickType, std::int32_t col, std::int32_t row, int, int) {
        fpS_RightClick(clickType, col, row);
    };
    e.click = [this](std::int32_t col, std::int32_t row) { fpS_Click(col, row); };
    e.sheetChanged = [this](int, int newSheet) { fpS_SheetChanged(newSheet); };
}

void MainWindow::fpS_RightClick(int clickType, std::int32_t col, std::int32_t row) {
    if (clickType != 0) return;
    currentRow = row;
    currentCol = col;
    currentSheet = fpS().activeSheet();
    UpdateMenusForSheet(col, 0);
    view().popupMenu(Menu::Grid);
}

void MainWindow::fpS_Click(std::int32_t col, std::int32_t row) {
    if (row <= 0) return;
    currentSheet = fpS().activeSheet();
    currentRow = row;
    currentCol = col;
    UpdateMenusForSheet(col, row);
}

void MainWindow::fpS_SheetChanged(int newSheet) {
    if (gGridLoading) return;
    currentSheet = newSheet;
    UpdateMenusForSheet(0, 0);
}

void MainWindow::picMain_RightClick(double x, double y) {
    if (toolbarMode != 0 && toolbarMode != 21) return;
    gRightClickX = x;
    gRightClickY = y;
    UpdateMenusForSheet(0, 0);
    if (toolbarMode == 21) {
        DisableItemsForSectionTool(menus);
        menusChanged();
    }
    view().popupMenu(Menu::Show);
}

void MainWindow::UpdateMenusForSheet(std::int32_t clickCol, std::int32_t clickRow) {
    const int sheet = fpS().activeSheet();
    if ((sheet == 3 || sheet == 4) && clickCol != 0 && clickCol != fpS().activeCol()) {
        fpS().setActiveCell(clickCol, fpS().activeRow());
        currentSheet = sheet;
        currentCol = fpS().activeCol();
        currentRow = fpS().activeRow();
    }
    MenuStateInput in = MenuStateFromGrid(fpS(), clickRow);
    in.pins = geotagPins().count() > 0;
    in.model = primaryList.listIndex != 0;
    ApplyMenuEnables(menus, ::fluvanta::UpdateMenusForSheet(in));
    menusChanged();
}

void MainWindow::UncheckToolMenus() {
    for (Menu m : {Menu::Draw, Menu::Select})
        for (int i = menus.firstIndex(m); i <= menus.lastIndex(m); ++i) menus.setChecked(m, i, false);
    menusChanged();
}

bool MainWindow::CheckReportData(int sheet) { return fpS().dataRowCnt(sheet) > 0; }

// ---- shut-down ---------------------------------------------------------------------

void MainWindow::Form_QueryUnload(bool& cancel) {
    if (!gNetworkModified) return;
    switch (ui().msgBox("File has not been saved.  Do you want to save the changes?", vbYesNoCancel + vbExclamation)) {
        case vbCancel: cancel = true; break;
        case vbYes: {
            BusyCursor busy;
            Mnu_File_Click(gMnuFileSave);
            if (gNetworkModified || !gSaveCompleted) cancel = true;
            break;
        }
        default:
            gNetworkModified = false;
            gSaveCompleted = true;
            break;
    }
}

void UnloadDictionariesAndCollections() {
    ErrorTrap trap(HandlerFor("Unload Dictionaries and Collections"));
    const auto step = [&](auto&& f) { return trap.step([&] { Guarded(f); }); };
    step([] { gCadLayerDictionary.reset(); }) &&
        step([] { RunCommand(gCommands.releaseModelDictionaries); }) && step([] { EraseHistoryArrays(); }) &&
        step([] { ResetDefinitionCollections(); });
}

void MainWindow::Form_Unload() {
    if (menus.checked(Menu::Settings, gMnuSettingsSaveOnExit)) {
        ErrorTrap trap(HandlerFor("Clearing up"));
        const auto step = [&](auto&& f) { return trap.step([&] { Guarded(f); }); };
        step([&] { SaveDisplaySettings(view(), menus, fluvantaIni(), planRatio); }) &&
            step([&] { WriteExitSettings(kyrIni()); });
    }
    // Windows that refuse to close are asked again a few times, never for
    // ever.
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        PassingOverErrors([] { UnloadDictionariesAndCollections(); });
        int stillOpen = 0;
        PassingOverErrors([&] { stillOpen = view().closeOtherWindows(); });
        if (stillOpen == 0) break;
    }
    PassingOverErrors([] { EndProgramEventStack(); });
}

}  // namespace fluvanta
