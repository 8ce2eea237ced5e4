// The plan in the main window: its toolbar handler, redraw, tool reset,
// centring, information windows, print-area selection, display settings and
// drawing order, and the background models' offer, through the main
// window's hooks.
#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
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
    NeighbourHooks& h = gNeighbourHooks;
    const auto plan = [](MainWindow& w) -> PlanController& { return PlanControllerFor(w); };
    h.toolbarButtonClick = [plan](MainWindow& w, int toolbar, const std::string& key) {
        plan(w).Toolbar_ButtonClick(toolbar, key);
    };
    h.planPainter = [plan](MainWindow& w) -> PlanPainter* { return &plan(w).painter(); };
    h.redrawPlan = [plan](MainWindow& w, double, double, double, double) { plan(w).RedrawPlan(); };
    h.centreOnNode = [plan](MainWindow& w) { plan(w).CentreOnNode(); };
    h.resetToolbar = [plan](MainWindow& w, int toolbar, bool all) { plan(w).ResetToolbar(toolbar, all); };
    h.resetEditState = [plan](MainWindow& w) { plan(w).ResetEditState(); };
    h.showInfoDialog = [plan](MainWindow& w) { plan(w).infoWindows().ShowInfoDialog(); };
    h.closeInfoDialog = [plan](MainWindow& w) { plan(w).infoWindows().closeInfo(); };
    h.showShiftInfoDialog = [plan](MainWindow& w) { plan(w).infoWindows().ShowShiftInfoDialog(); };
    h.hideShiftInfoDialog = [plan](MainWindow& w) { plan(w).infoWindows().hideShiftInfoWindow(); };
    h.setPrintArea = [plan](MainWindow& w) { plan(w).printArea().SetPrintArea(); };
    h.renderBackgroundModels = [plan](MainWindow& w) { RenderBackgroundModels(plan(w)); };
    h.displaySettingsDialog = [](MainWindow& w) {
        if (!gPlanForms.displaySettings) {
            CommandNotAvailableYet("Default Display Settings");
            return false;
        }
        DisplaySettingsDialog dialog;
        dialog.Form_Load(w.fluvantaIni(), w.kyrIni());
        gPlanForms.displaySettings(w, dialog);
        return dialog.okPressed;
    };
    h.drawingOrderDialog = [](MainWindow& w) {
        if (!gPlanForms.displayOrder) return CommandNotAvailableYet("Drawing Order");
        DisplayOrderDialog dialog;
        dialog.Form_Load();
        gPlanForms.displayOrder(w, dialog);
    };
}

}  // namespace fluvanta
