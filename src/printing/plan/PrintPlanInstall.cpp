// File > Print Plan through the main window's hook.
#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "app/menus/MainMenus.h"
#include "common/printing/PrintingState.h"
#include "plan/tools/PlanController.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintPlan.h"

namespace fluvanta {

void InstallPrintPlan() {
    gNeighbourHooks.printPlan = [](MainWindow& w) {
        PrintPlanContext ctx;
        ctx.grid = &w.fpS();
        ctx.networkFile = w.networkFile;
        ctx.show = PlanControllerFor(w).layerSwitches();
        MainWindow* window = &w;
        ctx.setPrintArea = [window] { window->Mnu_File_Click(gMnuFileSetPrintArea); };
        PrintPlan(ctx);
    };
}

void RemovePrintPlan() {
    AbandonPrintRun();
    gNeighbourHooks.printPlan = nullptr;
}

}  // namespace fluvanta
