#include "plan/tools/RangeSelection.h"

#include <algorithm>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/Selections.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/tools/PlanToolHost.h"
#include "plan/tools/PlanToolState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

void ResetRangeSelection() {
    gRangeMinX = gRangeMinY = gRangeMinZ = gRangeMaxX = gRangeMaxY = gRangeMaxZ = 0;
    gRangeCentreX = gRangeCentreY = gRangeRadius = 0;
}

void Extents3D(const Grid& g, double& minX, double& minY, double& maxX, double& maxY, double& minZ, double& maxZ) {
    minX = minY = minZ = 1e38;
    maxX = maxY = maxZ = -1e38;
    const std::int32_t rows = g.dataRowCnt(kNodesSheet);
    for (std::int32_t r = 1; r <= rows; ++r) {
        const double x = worksheets::CellNumber(g, kNodesSheet, gColNodeEasting, r);
        const double y = worksheets::CellNumber(g, kNodesSheet, gColNodeNorthing, r);
        const double z = worksheets::CellNumber(g, kNodesSheet, gColNodeInvertLevel, r);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
}

void RangeSelection::SelectNodesByRange() {
    RangeDialogState& d = dialog_;
    d = RangeDialogState{};
    double v[6] = {gRangeMinX, gRangeMinY, gRangeMaxX, gRangeMaxY, gRangeMinZ, gRangeMaxZ};
    if (std::all_of(std::begin(v), std::end(v), [](double x) { return x == 0; })) {
        Extents3D(plan_.grid(), v[0], v[1], v[2], v[3], v[4], v[5]);
        for (int axis : {0, 1, 4}) {
            double& lo = v[axis];
            double& hi = v[axis + (axis == 4 ? 1 : 2)];
            if (lo <= hi) {
                lo -= 0.001;
                hi += 0.001;
            } else {
                lo = hi = 0;
            }
        }
    }
    plan_.window().toolbarMode = kToolSelectRange;
    d.dMinx = v[0];
    d.dMinY = v[1];
    d.dMaxX = v[2];
    d.dMaxY = v[3];
    d.dMinZ = v[4];
    d.dMaxZ = v[5];
    d.min[0] = CStr(v[0]);
    d.min[1] = CStr(v[1]);
    d.min[2] = CStr(v[4]);
    d.max[0] = CStr(v[2]);
    d.max[1] = CStr(v[3]);
    d.max[2] = CStr(v[5]);
    d.centre[0] = Format(gRangeCentreX, gNumberFormat);
    d.centre[1] = Format(gRangeCentreY, gNumberFormat);
    d.radius = CStr(gRangeRadius);
    d.boxOption = gRangeRadius == 0;
    d.boundsEnabled = d.boxOption;
    d.circleEnabled = !d.boxOption;
    // The outline starts from the range remembered (so the first values
    // shown draw it at once when they differ).
    minX_ = gRangeMinX;
    minY_ = gRangeMinY;
    maxX_ = gRangeMaxX;
    maxY_ = gRangeMaxY;
    cx_ = gRangeCentreX;
    cy_ = gRangeCentreY;
    radius_ = gRangeRadius;
    box_ = d.boxOption;
    drawn_ = false;
    if (!gPlanDialogs.showRangeDialog) {
        plan_.Toolbar_ButtonClick(3, "selRange");
        return;
    }
    d.visible = true;
    open_ = true;
    gPlanDialogs.showRangeDialog(plan_.window(), d);
    RangeDialogChanged();
}

void RangeSelection::drawOutline() {
    Canvas& p = plan_.plan();
    DrawModeGuard mode(p, vbNotXorPen);
    if (box_)
        p.Polyline({{minX_, minY_}, {maxX_, minY_}, {maxX_, maxY_}, {minX_, maxY_}, {minX_, minY_}});
    else
        p.Circle(cx_, cy_, radius_);
}

void RangeSelection::RangeDialogChanged() {
    if (!open_) return;
    IgnoringErrors([&] {
        const RangeDialogState& d = dialog_;
        // Each box as its own check reads it: "400,050.000" is the whole
        // number, not the 400 before its first comma.
        const double minX = BoxNumberAsChecked(d.min[0]), maxX = BoxNumberAsChecked(d.max[0]);
        const double minY = BoxNumberAsChecked(d.min[1]), maxY = BoxNumberAsChecked(d.max[1]);
        const double cx = BoxNumberAsChecked(d.centre[0]), cy = BoxNumberAsChecked(d.centre[1]);
        const double r = BoxNumberAsChecked(d.radius);
        const bool changed = minX != minX_ || maxX != maxX_ || minY != minY_ || maxY != maxY_ || cx != cx_ ||
                             cy != cy_ || r != radius_ || d.boxOption != box_;
        if (changed) {
            if (drawn_) drawOutline();
            minX_ = minX;
            maxX_ = maxX;
            minY_ = minY;
            maxY_ = maxY;
            box_ = d.boxOption;
            if (!box_) {
                cx_ = cx;
                cy_ = cy;
                radius_ = r;
            }
            drawOutline();
            drawn_ = true;
            plan_.window().view().planChanged();
        }
        minX_ = minX;
        maxX_ = maxX;
        minY_ = minY;
        maxY_ = maxY;
        if (d.boxOption) {
            radius_ = 0;
            box_ = true;
        } else {
            cx_ = cx;
            cy_ = cy;
            radius_ = r;
            box_ = false;
        }
    });
}

void RangeSelection::RangeDialogClosed() {
    if (!open_) return;
    open_ = false;
    dialog_.visible = false;
    MainWindowState& w = plan_.window();
    if (drawn_) {
        drawOutline();
        drawn_ = false;
        w.view().planChanged();
    }
    const RangeDialogState& d = dialog_;
    if (d.ok) {
        IgnoringErrors([&] {
            gRangeMinX = BoxNumberAsChecked(d.min[0]);
            gRangeMaxX = BoxNumberAsChecked(d.max[0]);
            gRangeMinY = BoxNumberAsChecked(d.min[1]);
            gRangeMaxY = BoxNumberAsChecked(d.max[1]);
            gRangeMinZ = BoxNumberAsChecked(d.min[2]);
            gRangeMaxZ = BoxNumberAsChecked(d.max[2]);
            if (d.boxOption) {
                gRangeRadius = 0;
            } else {
                gRangeCentreX = BoxNumberAsChecked(d.centre[0]);
                gRangeCentreY = BoxNumberAsChecked(d.centre[1]);
                gRangeRadius = BoxNumberAsChecked(d.radius);
            }
            if (gRangeRadius == 0)
                SelectNodesInRange(plan_.grid(), gSelectedNodes, gRangeMinX, gRangeMinY, gRangeMinZ, gRangeMaxX,
                                   gRangeMaxY, gRangeMaxZ, d.selectedOnly);
            else
                SelectNodesWithinDistance(plan_.grid(), gSelectedNodes, gRangeCentreX, gRangeCentreY, gRangeRadius,
                                          d.selectedOnly);
            plan_.RedrawPlan();
        });
    }
    if (gPlanDialogs.unloadRangeDialog) gPlanDialogs.unloadRangeDialog();
    // The tool goes off with its dialog (unless something released it first).
    const ToolbarButtonState& b = w.toolbars.button(3, "selRange");
    if (b.value != 0 || b.tag == "pressed") plan_.Toolbar_ButtonClick(3, "selRange");
}

void RangeSelection::abandon() {
    if (!open_) return;
    dialog_.ok = false;
    RangeDialogClosed();
}

void RangeSelection::pressAt(double x, double y) {
    RangeDialogState& d = dialog_;
    if (d.boxOption) {
        d.min[0] = d.max[0] = Format(x, gNumberFormat);
        d.min[1] = d.max[1] = Format(y, gNumberFormat);
    } else {
        d.centre[0] = Format(x, gNumberFormat);
        d.centre[1] = Format(y, gNumberFormat);
        d.radius = "0";
    }
    shown();
    RangeDialogChanged();
}

void RangeSelection::dragTo(double x, double y) {
    RangeDialogState& d = dialog_;
    const PlanToolState& t = gPlanTools;
    if (d.boxOption) {
        d.min[0] = Format(std::min<double>(t.firstMouseX, x), gNumberFormat);
        d.max[0] = Format(std::max<double>(t.firstMouseX, x), gNumberFormat);
        d.min[1] = Format(std::min<double>(t.firstMouseY, y), gNumberFormat);
        d.max[1] = Format(std::max<double>(t.firstMouseY, y), gNumberFormat);
    } else {
        d.radius = Format(Distance(x, y, BoxNumberAsChecked(d.centre[0]), BoxNumberAsChecked(d.centre[1])), gNumberFormat);
    }
    shown();
    RangeDialogChanged();
}

}  // namespace fluvanta
