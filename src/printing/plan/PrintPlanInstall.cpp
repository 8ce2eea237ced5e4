// File > Print Plan through the main window's hook.
#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "common/printing/PrintingState.h"
#include "plan/tools/PlanController.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintPlan.h"

namespace fluvanta {

void InstallPrintPlan() {
    gCommands.printPlan = [](MainWindowState& w) {
        PrintPlanContext ctx;
        ctx.grid = &w.fpS();
        ctx.networkFile = w.networkFile;
        ctx.show = PlanControllerFor(w).layerSwitches();
        MainWindowState* window = &w;
        ctx.setPrintArea = [window] { window->Mnu_File_Click(gMnuFileSetPrintArea); };
        PrintPlan(ctx);
    };
}

void RemovePrintPlan() {
    AbandonPrintRun();
    gCommands.printPlan = nullptr;
}

}  // namespace fluvanta
