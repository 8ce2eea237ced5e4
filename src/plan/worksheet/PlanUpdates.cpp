#include "plan/worksheet/PlanUpdates.h"

#include <algorithm>

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "network/calc/Selections.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

PlanPainter* PlanPainterOf(MainWindow* window) {
    if (!window || !gNeighbourHooks.planPainter) return nullptr;
    return gNeighbourHooks.planPainter(*window);
}

void HighlightPlanNode(MainWindow* window, const Grid& grid, int sheet, std::int32_t row, double easting,
                       double northing) {
    if (!window) return;
    ShowRowNodeMarker(window->view().planCanvas(), grid, sheet, row, easting, northing, false);
    window->view().planChanged();
}

void RedrawPlanView(MainWindow* window) {
    if (!window || !gNeighbourHooks.redrawPlan) return;
    const Canvas& plan = window->view().planCanvas();
    // The scale window: left to left + width, top to top + height (the
    // height is negative on the plan, north up).
    const double x1 = plan.ScaleLeft(), x2 = plan.ScaleLeft() + plan.ScaleWidth();
    const double y1 = plan.ScaleTop(), y2 = plan.ScaleTop() + plan.ScaleHeight();
    gNeighbourHooks.redrawPlan(*window, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void RedrawPlanMenu(MainWindow* window) {
    if (!window || !gNeighbourHooks.redrawPlan) return;
    window->Mnu_Show_Click(gMnuShowRedraw);
}

}  // namespace fluvanta
