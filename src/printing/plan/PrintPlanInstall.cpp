// File > Print Plan through the main window's hook, and the preview's paper.
#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "app/menus/MainMenus.h"
#include "common/printing/PrintingState.h"
#include "plan/tools/PlanController.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintPlan.h"

namespace fluvanta {

PagePreviewLayout PreviewLayout() {
    PagePreviewLayout out;
    out.paper = {0, 0, gPaperWidth, gPaperHeight};
    out.page = {gUnprintableLeft, gUnprintableTop, gPageWidth, gPageHeight};
    const PlanPageSetting setting = CurrentPageSetting();
    for (std::size_t i = 0; i < gPlotWindows.size() && i < 1; ++i) {
        const PlotWindowRecord& r = gPlotWindows[i];
        if (!(r.Scale > 0)) continue;
        const PlanPageWindow w = LayOutPlotWindow(r, setting);
        PreviewRect box;
        box.left = gUnprintableLeft + (w.x1 - w.drawOriginX) * w.drawScale;
        box.top = gUnprintableTop + (w.drawOriginY - w.y2) * w.drawScale;
        box.width = (w.x2 - w.x1) * w.drawScale;
        box.height = (w.y2 - w.y1) * w.drawScale;
        out.boxes.emplace_back(static_cast<int>(i), box);
    }
    return out;
}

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
