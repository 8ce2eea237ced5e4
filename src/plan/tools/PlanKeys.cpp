// The mouse wheel, the Esc key and what is dropped on the plan picture.
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "common/ErrorHandler.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/RubberBands.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/Selections.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/XorPrimitives.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "plan/tools/RangeSelection.h"
#include "platform/canvas/Canvas.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

// ---- the wheel ----------------------------------------------------------------------------

int TakeWholeWheelNotches(int& parts, int part) {
    if ((part > 0 && parts < 0) || (part < 0 && parts > 0)) parts = 0;
    parts += part;
    const int whole = parts / 120 * 120;
    parts -= whole;
    return whole;
}

void PlanController::MouseHelper1_Wheel(bool overControl, bool overPicture, int& delta, bool& handled) {
    PlanToolState& t = gPlanTools;
    if (!overControl || w_.toolbarMode == kToolPan || !overPicture) return;
    ErrorTrap trap(HandlerFor("Wheel Mouse"));
    Canvas& p = plan();
    if (!trap.step([&] {
            if (w_.toolbarMode != kToolZoomRealtime) Toolbar_ButtonClick(1, "zoomreal");
        }))
        return;
    const double x0 = t.cursorX, y0 = t.cursorY;
    double fx = 0, fy = 0;
    if (!trap.step([&] {
            fx = (x0 - p.ScaleLeft()) / p.ScaleWidth();
            fy = (y0 - (p.ScaleTop() + p.ScaleHeight())) / std::fabs(p.ScaleHeight());
        }))
        return;
    const int steps = std::abs(delta) / 120;
    delta = delta < 0 ? -120 : 120;
    for (int i = 0; i < steps; ++i) {
        if (!trap.step([&] {
                const double factor = delta == -120 ? 1.2 : 0.8;
                const double w = p.ScaleWidth() * factor, h = std::fabs(p.ScaleHeight()) * factor;
                double minX = x0 - w * fx, minY = y0 - h * fy;
                double maxX = minX + w, maxY = minY + h;
                if (minY > maxY) SwapValues(minY, maxY);
                if (minX > maxX) SwapValues(minX, maxX);
                // Turned past the nearest or the farthest view the picture
                // can show, the wheel stops there.
                FitPictureKeepingView(p, minX, maxX, minY, maxY, 0);
            }))
            return;
    }
    if (!trap.step([&] {
            if (!t.zoomWindowPressed) gFirstCornerX = gFirstCornerY = 1e38;
            RedrawPlan(true);
            if (!t.zoomWindowPressed) MarkRowNode(w_.currentSheet, w_.currentRow, 1e38, 1e38, false);
        }))
        return;
    handled = true;
}

// ---- Esc ----------------------------------------------------------------------------------

void PlanController::Form_KeyPress(int keyAscii) {
    if (keyAscii != 27) return;
    PlanToolState& t = gPlanTools;
    Canvas& p = plan();
    ErrorTrap trap(HandlerFor("somewhere"));
    trap.step([&] {
        setPointer(PlanPointer::CrossHair);
        const std::int16_t mode = w_.toolbarMode;
        if (mode == kToolAddPipe) {
            if (t.firstMouseX < kUnsetPoint && t.firstMouseY < kUnsetPoint && t.picMainFirstmouse &&
                !t.picMainSecondmouse)
                XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                            t.firstMouseY);
            else if (t.picMainSecondmouse)
                // The dialog was open: the line to the end node goes.
                XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                            t.firstMouseY);
            if (gPlanDialogs.unloadAddPipeDialog) gPlanDialogs.unloadAddPipeDialog();
            t.picMainSecondmouse = false;
        } else if (mode == kToolDeletePipe) {
            Toolbar_ButtonClick(2, "linedelete");
        } else if (mode == kToolAddNode) {
            Toolbar_ButtonClick(2, "ptadd");
            if (gPlanDialogs.unloadAddPointDialog) gPlanDialogs.unloadAddPointDialog();
        } else if (mode == kToolShiftNode) {
            // A node being dragged: its marker goes with the tool.
            if (t.picMainFirstmouse) {
                DrawModeGuard g(p, vbNotXorPen);
                p.Circle(t.secondMouseX, t.secondMouseY, PlanMarkerRadius());
            }
            Toolbar_ButtonClick(2, "ptshift");
        } else if (mode == kToolDeleteNode) {
            Toolbar_ButtonClick(2, "ptdelete");
        } else if (mode == kToolSelectPolygon) {
            // Exactly what was drawn goes: the edges laid so far (closed once
            // there are three vertices) and the rubber line to the pointer.
            if (t.picMainFirstmouse && t.lassoCount > 0) {
                const std::vector<PlanXY>& v = t.lassoPoints;
                const std::size_t n = std::min<std::size_t>(std::size_t(t.lassoCount), v.size());
                {
                    // Edge by edge, as the clicks drew them.
                    DrawModeGuard g(p, vbNotXorPen);
                    for (std::size_t i = 0; i + 1 < n; ++i) p.Line(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, 0);
                    if (n >= 3) p.Line(v[0].x, v[0].y, v[n - 1].x, v[n - 1].y, 0);
                }
                XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                            t.firstMouseY);
            }
            t.lassoCount = 0;
            t.lassoPoints.clear();
            Toolbar_ButtonClick(3, "selPoly");
        } else if (mode == kToolRuler) {
            if (t.firstMouseX < kUnsetPoint && t.firstMouseY < kUnsetPoint && t.picMainFirstmouse)
                XorDottedLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                                  t.firstMouseY);
            w_.Mnu_Tools_Click(gMnuToolsRuler);
        } else if (mode == kToolPan || mode == kToolZoomRealtime) {
            t.picMainFirstmouse = false;
            RedrawPlan();
            Toolbar_ButtonClick(1, mode == kToolPan ? "pan" : "zoomreal");
        } else if (mode == kToolSelectRange) {
            range_->abandon();
        } else if (mode == kToolCurveNew || mode == kToolCurveEdit) {
            // The circle through the third point goes with the tool, and
            // its radius with it: left, the next third point's first move
            // would draw it back as a stray ring.
            if (t.curveRadius != 0) {
                DrawModeGuard g(p, vbNotXorPen);
                p.Circle(t.curveCentreX, t.curveCentreY, t.curveRadius);
            }
            t.curveRadius = 0;
        } else if (mode == kToolZoomWindow) {
            // The rubber frame from the first corner goes. The moves drew
            // the frame of no size at the corner and then the frame to the
            // pointer; drawing both once more takes both away.
            if (t.picMainFirstmouse)
                XorBoxesOnPicture(p, t.firstMouseX, t.firstMouseY, t.firstMouseX, t.firstMouseY, t.secondMouseX,
                                  t.secondMouseY);
        }
        w_.view().planChanged();
    });
    // Every tool ends: the buttons of toolbars 1 to 3 are released, every
    // other window closes (a junction wizard being filled in as well, as
    // its Cancel would) and the select tool is active.
    trap.step([&] {
        w_.toolbarMode = kToolNone;
        for (int toolbar = 1; toolbar <= 3; ++toolbar) w_.toolbars.unpressAll(toolbar);
        toolbarsChanged();
        UnloadSecondaryForms();
        w_.UncheckToolMenus();
        t.lastMouseX = t.lastMouseY = kUnsetPoint;
        t.picMainFirstmouse = false;
        clearPrompt();
        Toolbar_ButtonClick(1, "selectpt");
    });
}

// ---- drag and drop ------------------------------------------------------------------------

void PlanController::picMain_DragDrop(PlanDragSource source, double x, double y) {
    Canvas& p = plan();
    if (source == PlanDragSource::SplitterBar) {
        // Twips below the plan's top edge.
        const double d = std::fabs((p.ScaleTop() - y) * (p.Height() / p.ScaleHeight()));
        w_.picMain_SplitterDrop(d);
    } else if (source == PlanDragSource::PrintAreaFrame) {
        printArea_->dropOnPlan(x, y);
    }
}

void PlanController::picMain_DragOver(PlanDragSource) {
    // The splitter bar never moves sideways: the window holds its Left.
}

}  // namespace fluvanta
