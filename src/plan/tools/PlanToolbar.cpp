// The toolbar handler of the plan tools: the entry and closing steps, the
// on/off protocol of tool buttons, and the keys of the four toolbars.
#include <cmath>
#include <string>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "common/ErrorHandler.h"
#include "common/drawing/PictureScaling.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/PlanView.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanEdits.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "plan/tools/RangeSelection.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/FlagScope.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kPressed = "pressed";

struct ToolKey {
    const char* key;
    std::int16_t mode;
    bool upArrow;  // the tool takes the up-arrow pointer; others keep theirs
    const char* prompt;
};

const ToolKey kEditTools[] = {
    {"ptadd", kToolAddNode, true, "Add Node: left-click on background to add node."},
    {"ptshift", kToolShiftNode, false,
     "Shift Node: left-click (nearest node selected), hold and drag node to new location."},
    {"ptdelete", kToolDeleteNode, true, "Delete Node: left-click (nearest node selected) to delete node."},
    {"lineadd", kToolAddPipe, true,
     "Add Pipe: left-click (nearest node selected) to select start node, then left-click (nearest node selected) "
     "to select end node."},
    {"linedelete", kToolDeletePipe, false, "Delete Pipe: when then pipe is hilighted, left-click to delete."},
    {"juncadd", kToolAddJunction, false, "Add Junction: "},
};

const ToolKey kSelectionTools[] = {
    {"selMan", kToolSelectClick, true, "Select Node: left-click near node to add to / remove from selection. "},
    {"selPoly", kToolSelectPolygon, true,
     "Select Nodes: left-click to create vertices of polygon, right-click to finish. "},
    {"selRange", kToolSelectRange, false, "Select Range: left-click and drag to create bounds. "},
};

// The Draw or Select menu item checked while a tool is on (0: none).
int DrawItemOf(const std::string& key) {
    if (key == "ptadd") return gMnuDrawAddNode;
    if (key == "ptshift") return gMnuDrawShiftNode;
    if (key == "ptdelete") return gMnuDrawDeleteNode;
    if (key == "lineadd") return gMnuDrawAddPipe;
    if (key == "linedelete") return gMnuDrawDeletePipe;
    if (key == "juncadd") return gMnuDrawAddJunction;
    return 0;
}
int SelectItemOf(const std::string& key) {
    if (key == "selMan") return gMnuSelectManual;
    if (key == "selPoly") return gMnuSelectPolygon;
    if (key == "selRange") return gMnuSelectRange;
    return 0;
}

// The key as the toolbar table spells it (keys compare without regard to
// case); "" when the toolbar has no such key.
std::string TableKey(int toolbar, const std::string& key) {
    for (const ToolbarButtonDef& b : ToolbarButtons(toolbar))
        if (EqualsNoCase(b.key, key)) return std::string(b.key);
    return {};
}

bool JunctionWizardShowingPlanToolbar() {
    return gCommands.junctionWizardShowing && gCommands.junctionWizardShowing();
}
bool CrossSectionShowing() { return gCommands.crossSectionShowing && gCommands.crossSectionShowing(); }

}  // namespace

// ---- button state ---------------------------------------------------------------------

bool PlanController::isOn(int toolbar, const std::string& key) const {
    const ToolbarButtonState& b = w_.toolbars.button(toolbar, key);
    return b.value != 0 || b.tag == kPressed;
}

void PlanController::press(int toolbar, const std::string& key, bool on) {
    if (ToolbarButtonState* b = w_.toolbars.find(toolbar, key)) {
        b->value = on ? 1 : 0;
        b->tag = on ? kPressed : "";
    }
}

void PlanController::toolbarsChanged() { w_.toolbarsChanged(); }

void PlanController::ResetToolbar(int toolbar, bool all) {
    if (all) {
        for (int t = 1; t <= 3; ++t) w_.toolbars.unpressAll(t);
        toolbarsChanged();
        UnloadSecondaryForms();
    } else if (toolbar != -1) {
        w_.toolbars.unpressAll(toolbar);
        toolbarsChanged();
    }
    gPlanTools.picMainFirstmouse = false;
}

void PlanController::EndEditAndSelectionTools() {
    clearPrompt();
    w_.toolbars.unpressAll(2);
    w_.toolbars.unpressAll(3);
    if (!uncheckBusy_) {
        const FlagScope unchecking(uncheckBusy_);
        w_.UncheckToolMenus();
    }
    gPlanTools.picMainFirstmouse = false;
    w_.toolbarMode = kToolNone;
    toolbarsChanged();
    w_.menusChanged();
}

void PlanController::UnloadSecondaryForms() {
    // The plan's own windows first, so that they save their places and take
    // their menu ticks off as they close.
    info_->closeAll();
    printArea_->hideFrame();
    range_->abandon();
    if (gPlanDialogs.unloadAddPipeDialog) gPlanDialogs.unloadAddPipeDialog();
    if (gPlanDialogs.unloadAddPointDialog) gPlanDialogs.unloadAddPointDialog();
    RunCommand(gCommands.closeJunctionWizard);
    if (CrossSectionShowing()) RunCommand(gCommands.stopCrossSection, w_);
    w_.view().closeOtherWindows();
}

// ---- the handler ----------------------------------------------------------------------

void PlanController::Toolbar_ButtonClick(int toolbar, const std::string& pressedKey) {
    // 1. The worksheet position, before any trap.
    Grid& g = grid();
    entrySheet_ = g.activeSheet();
    entryCol_ = g.activeCol();
    entryRow_ = g.activeRow();
    w_.currentRow = entryRow_;
    w_.currentCol = entryCol_;
    const int sheet = entrySheet_;
    const std::int32_t col = entryCol_, row = entryRow_;

    ErrorTrap trap(HandlerFor("somewhere"));
    bool ignoreErrors = false;
    const auto step = [&](const std::function<void()>& f) {
        if (ignoreErrors) {
            try {
                f();
            } catch (const RuntimeError&) {
            }
            return true;
        }
        return trap.step(f);
    };

    // 3. Every Draw and Select item unchecked; a tool that stays on gets its
    // tick back from its own action below.
    if (!step([&] {
            if (uncheckBusy_) return;
            const FlagScope unchecking(uncheckBusy_);
            w_.UncheckToolMenus();
        }))
        return;

    const std::string key = TableKey(toolbar, pressedKey);
    bool leave = false;
    if (!key.empty()) {
        leave = !step([&] {
            if (toolbar == 1) {
                if (key == "zoomextents") {
                    zoomExtents();
                    // Back to the worksheet position read at entry.
                    Grid& grid = this->grid();
                    grid.pointers().sheet = sheet;
                    grid.pointers().col = col;
                    if (row >= -1) grid.pointers().row = row;
                    Toolbar_ButtonClick(1, "selectpt");
                } else {
                    viewKey(key);
                    if (key == "selectpt") ignoreErrors = true;
                }
            } else if (toolbar == 2) {
                editKey(key);
            } else if (toolbar == 3) {
                selectionKey(key);
            } else if (toolbar == 4) {
                toolsKey(key);
            }
        });
    }
    if (leave) return;
    step([&] { closingSteps(); });
}

void PlanController::closingSteps() {
    const std::size_t selected = gSelectedNodes.rows(grid()).size();
    w_.view().setPanelText(kPanelSelectedNodes, "# selected nodes: " + std::to_string(selected) + " ");
    if (JunctionWizardShowingPlanToolbar() && (w_.toolbarMode == kToolNone || w_.toolbarMode == kToolAddJunction)) {
        w_.toolbarMode = kToolAddJunction;
        press(2, "juncadd", true);
        w_.menus.setChecked(Menu::Draw, gMnuDrawAddJunction, true);
    } else if (CrossSectionShowing() && w_.toolbarMode == kToolNone) {
        w_.toolbarMode = kToolSection;
    }
    toolbarsChanged();
    w_.menusChanged();
}

void PlanController::ToolbarWrapper(int toolbar, const std::string& key, PlanPointer pointer) {
    const std::int16_t mode = w_.toolbarMode;
    Toolbar_ButtonClick(toolbar, key);
    w_.toolbarMode = mode;
    setPointer(pointer);
}

// ---- Toolbar(2): edit tools -----------------------------------------------------------

void PlanController::editKey(const std::string& key) {
    const ToolKey* tool = nullptr;
    for (const ToolKey& t : kEditTools)
        if (key == t.key) tool = &t;
    if (!tool) return;  // "lineshift" has no action
    if (!isOn(2, key)) {
        ResetToolbar(2, false);
        ResetToolbar(3, false);
        press(2, key, true);
        w_.toolbarMode = tool->mode;
        if (tool->upArrow) setPointer(PlanPointer::UpArrow);
        setPrompt(std::string(tool->prompt) + " ");
        if (key != "juncadd") w_.menus.setChecked(Menu::Draw, DrawItemOf(key), true);
        toolbarsChanged();
        if (key == "ptshift") {
            info_->ShowShiftInfoDialog();
        } else if (key == "linedelete") {
            plan().setDrawMode(vbCopyPen);
        } else if (key == "juncadd") {
            if (!gPlanDialogs.openAddJunctionWizard) {
                // Nothing to pick pipes for: the tool goes off again.
                press(2, key, false);
                w_.toolbarMode = kToolNone;
                clearPrompt();
                return;
            }
            gPlanDialogs.openAddJunctionWizard(w_);
        }
        return;
    }
    press(2, key, false);
    w_.toolbarMode = kToolNone;
    setPointer(PlanPointer::CrossHair);
    clearPrompt();
    w_.menus.setChecked(Menu::Draw, DrawItemOf(key), false);
    if (key == "ptshift") {
        info_->unloadShiftInfoWindow();
    } else if (key == "juncadd") {
        RunCommand(gCommands.closeJunctionWizard);
    }
}

// ---- Toolbar(3): selection --------------------------------------------------------------

void PlanController::selectionKey(const std::string& key) {
    const ToolKey* tool = nullptr;
    for (const ToolKey& t : kSelectionTools)
        if (key == t.key) tool = &t;
    if (tool) {
        if (!isOn(3, key)) {
            ResetToolbar(3, false);
            ResetToolbar(2, false);
            press(3, key, true);
            w_.toolbarMode = tool->mode;
            if (tool->upArrow) setPointer(PlanPointer::UpArrow);
            w_.menus.setChecked(Menu::Select, SelectItemOf(key), true);
            setPrompt(std::string(tool->prompt) + " ");
            toolbarsChanged();
            if (key == "selRange") range_->SelectNodesByRange();
            return;
        }
        press(3, key, false);
        w_.toolbarMode = kToolNone;
        setPointer(PlanPointer::CrossHair);
        clearPrompt();
        w_.menus.setChecked(Menu::Select, SelectItemOf(key), false);
        return;
    }
    if (key == "selAll") {
        ResetToolbar(3, false);
        ResetToolbar(2, false);
        w_.toolbarMode = kToolNone;
        clearPrompt();
        setPointer(PlanPointer::Hourglass);
        SelectAllNodeRows(grid(), gSelectedNodes);
        setPointer(PlanPointer::CrossHair);
        RedrawPlan();
    } else if (key == "selPipe") {
        clearPrompt();
        ResetToolbar(3, false);
        ResetToolbar(2, false);
        w_.toolbarMode = kToolNone;
        w_.MNU_Select_Click(gMnuSelectPipeSeries);
    } else if (key == "selNone") {
        ResetToolbar(3, false);
        ResetToolbar(2, false);
        w_.toolbarMode = kToolNone;
        clearPrompt();
        gSelectedNodes.clear();
        RedrawPlan();
        setPointer(PlanPointer::CrossHair);
    } else if (key == "selDelete") {
        ResetToolbar(3, false);
        ResetToolbar(2, false);
        w_.toolbarMode = kToolNone;
        w_.MNU_Select_Click(gMnuSelectDelete);
    }
}

// ---- Toolbar(1): view -------------------------------------------------------------------

void PlanController::viewKey(const std::string& key) {
    if (key == "selectpt") {
        const ToolbarButtonState b = w_.toolbars.button(1, key);
        if (b.value == 0 && b.tag != kPressed) {
            ResetToolbar(1, false);
            ResetToolbar(2, false);
            press(1, key, true);
            w_.toolbarMode = kToolNone;
            setPointer(PlanPointer::CrossHair);
            clearPrompt();
            toolbarsChanged();
            w_.view().focusPlan();
            return;
        }
        const bool wasTagged = b.value == 0;
        press(1, key, false);
        w_.toolbarMode = kToolNone;
        setPointer(PlanPointer::CrossHair);
        if (wasTagged) clearPrompt();
        toolbarsChanged();
        w_.view().focusWorksheets();
        return;
    }
    if (key != "zoomin" && key != "zoomreal" && key != "pan") return;
    if (!isOn(1, key)) {
        ResetToolbar(1, false);
        press(1, key, true);
        if (key == "zoomin") {
            w_.toolbarMode = kToolZoomWindow;
            setPointer(PlanPointer::CrossHair);
            gPlanTools.zoomWindowPressed = true;
        } else if (key == "zoomreal") {
            w_.toolbarMode = kToolZoomRealtime;
            setPointer(PlanPointer::SizeNS);
            clearPrompt();
        } else {
            w_.toolbarMode = kToolPan;
            setPointer(PlanPointer::Custom);
            clearPrompt();
        }
        toolbarsChanged();
        return;
    }
    press(1, key, false);
    w_.toolbarMode = kToolNone;
    setPointer(PlanPointer::CrossHair);
    if (key == "zoomin") gPlanTools.zoomWindowPressed = false;
    toolbarsChanged();
    Toolbar_ButtonClick(1, "selectpt");
}

void PlanController::zoomExtents() {
    ResetToolbar(1, false);
    clearPrompt();
    w_.toolbarMode = kToolNone;
    setPointer(PlanPointer::CrossHair);
    RenderBackgroundModels(*this);
    gNetworkMinX = 1e38;
    gNetworkMaxX = -1e38;
    gNetworkMinY = 1e38;
    gNetworkMaxY = -1e38;
    Grid& g = grid();
    GetNodeExtents(g, gNetworkMinX, gNetworkMaxX, gNetworkMinY, gNetworkMaxY);
    PlanWindow model;
    const bool onModel = gNetworkMinX > gNetworkMaxX && RenderedModelExtents(model);
    if (onModel) {
        gNetworkMinX = model.minX;
        gNetworkMaxX = model.maxX;
        gNetworkMinY = model.minY;
        gNetworkMaxY = model.maxY;
    }
    if (std::fabs(gNetworkMinX) == std::fabs(gNetworkMaxX) || std::fabs(gNetworkMinY) == std::fabs(gNetworkMaxY)) {
        gNetworkMinX -= 5;
        gNetworkMaxX += 5;
        gNetworkMinY -= 5;
        gNetworkMaxY += 5;
    }
    // With nothing to zoom to (no node, no model) the view stays as it is,
    // rather than falling back to the picture's own scale with y downwards.
    if (gNetworkMinX <= gNetworkMaxX && gNetworkMinY <= gNetworkMaxY)
        FitPictureToExtents(plan(), gNetworkMinX, gNetworkMaxX, gNetworkMinY, gNetworkMaxY, 10);
    // An empty network over a rendered model is drawn too: the model is
    // what the designer lays the network out on.
    if (g.dataRowCnt(kNodesSheet) >= 1 || onModel) {
        BusyCursor busy;
        gFirstCornerX = gFirstCornerY = 1e38;
        RedrawPlan();
        MarkRowNode(w_.currentSheet, w_.currentRow, 1e38, 1e38, false);
    }
}

// ---- Toolbar(4): tools ----------------------------------------------------------------------

void PlanController::toolsKey(const std::string& key) {
    clearPrompt();
    ResetToolbar(3, false);
    ResetToolbar(2, false);
    w_.toolbarMode = kToolNone;
    if (key == "toolRuler") {
        w_.Mnu_Tools_Click(gMnuToolsRuler);
    } else if (key == "toolSections") {
        w_.Mnu_Tools_Click(gMnuToolsCrossSection);
    }
}

}  // namespace fluvanta
