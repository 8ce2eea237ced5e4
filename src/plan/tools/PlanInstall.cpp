// The plan in the main window: its toolbar handler, redraw, tool reset,
// centring, information windows, print-area selection, display settings and
// drawing order, and the background models' offer, through the main
// window's hooks.
#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "plan/drawing/DisplayOrderDialog.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "plan/drawing/GroundModelSource.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanEdits.h"
#include "plan/tools/PlanForms.h"
#include "plan/tools/PrintAreaSelection.h"

namespace fluvanta {

void InstallPlanTools() {
    // The loaded ground models are the plan's background models.
    InstallGroundModelSource();
    CommandRegistry& h = gCommands;
    const auto plan = [](MainWindowState& w) -> PlanController& { return PlanControllerFor(w); };
    h.toolbarButtonClick = [plan](MainWindowState& w, int toolbar, const std::string& key) {
        plan(w).Toolbar_ButtonClick(toolbar, key);
    };
    h.planPainter = [plan](MainWindowState& w) -> PlanPainter* { return &plan(w).painter(); };
    h.redrawPlan = [plan](MainWindowState& w, double, double, double, double) { plan(w).RedrawPlan(); };
    h.centreOnNode = [plan](MainWindowState& w) { plan(w).CentreOnNode(); };
    h.resetToolbar = [plan](MainWindowState& w, int toolbar, bool all) { plan(w).ResetToolbar(toolbar, all); };
    h.resetEditState = [plan](MainWindowState& w) { plan(w).ResetEditState(); };
    h.showInfoDialog = [plan](MainWindowState& w) { plan(w).infoWindows().ShowInfoDialog(); };
    h.closeInfoDialog = [plan](MainWindowState& w) { plan(w).infoWindows().closeInfo(); };
    h.showShiftInfoDialog = [plan](MainWindowState& w) { plan(w).infoWindows().ShowShiftInfoDialog(); };
    h.hideShiftInfoDialog = [plan](MainWindowState& w) { plan(w).infoWindows().hideShiftInfoWindow(); };
    h.setPrintArea = [plan](MainWindowState& w) { plan(w).printArea().SetPrintArea(); };
    h.renderBackgroundModels = [plan](MainWindowState& w) { RenderBackgroundModels(plan(w)); };
    h.displaySettingsDialog = [](MainWindowState& w) {
        if (!gPlanForms.displaySettings) {
            return false;
        }
        DisplaySettingsDialog dialog;
        dialog.Form_Load(w.fluvantaIni(), w.kyrIni());
        gPlanForms.displaySettings(w, dialog);
        return dialog.okPressed;
    };
    h.drawingOrderDialog = [](MainWindowState& w) {
        if (!gPlanForms.displayOrder) return;
        DisplayOrderDialog dialog;
        dialog.Form_Load();
        gPlanForms.displayOrder(w, dialog);
    };
}

}  // namespace fluvanta
