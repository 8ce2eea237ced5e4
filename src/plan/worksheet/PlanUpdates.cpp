#include "plan/worksheet/PlanUpdates.h"

#include <algorithm>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "network/calc/Selections.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

PlanPainter* PlanPainterOf(MainWindowState* window) {
    if (!window || !gCommands.planPainter) return nullptr;
    return gCommands.planPainter(*window);
}

void HighlightPlanNode(MainWindowState* window, const Grid& grid, int sheet, std::int32_t row, double easting,
                       double northing) {
    if (!window) return;
    ShowRowNodeMarker(window->view().planCanvas(), grid, sheet, row, easting, northing, false);
    window->view().planChanged();
}

void RedrawPlanView(MainWindowState* window) {
    if (!window || !gCommands.redrawPlan) return;
    const Canvas& plan = window->view().planCanvas();
    // The scale window: left to left + width, top to top + height (the
    // height is negative on the plan, north up).
    const double x1 = plan.ScaleLeft(), x2 = plan.ScaleLeft() + plan.ScaleWidth();
    const double y1 = plan.ScaleTop(), y2 = plan.ScaleTop() + plan.ScaleHeight();
    gCommands.redrawPlan(*window, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void RedrawPlanMenu(MainWindowState* window) {
    if (!window || !gCommands.redrawPlan) return;
    window->Mnu_Show_Click(gMnuShowRedraw);
}

}  // namespace fluvanta
