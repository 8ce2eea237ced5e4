#include "plan/tools/PlanSectionLine.h"

#include "common/window/MainWindowState.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/worksheets/Lookups.h"
#include "plan/drawing/HitTests.h"
#include "plan/drawing/XorPrimitives.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanToolState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "common/display/LiveSectionState.h"

namespace fluvanta {

namespace {
constexpr Colour kGreenPlanSectionLine = 0xFF00;
constexpr std::int16_t kTrue = -1;

// DrawMode, FillStyle and FillColor put back at the end of a scope.
class FillScope {
public:
    explicit FillScope(Canvas& c) : c_(c), mode_(c.DrawMode()), style_(c.FillStyle()), colour_(c.FillColor()) {}
    ~FillScope() {
        c_.setFillColor(colour_);
        c_.setFillStyle(style_);
        c_.setDrawMode(mode_);
    }
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

private:
    Canvas& c_;
    int mode_, style_;
    Colour colour_;
};

void CentreHandle(Canvas& p) {
    FillScope fill(p);
    p.setDrawMode(vbNotXorPen);
    p.setFillStyle(0);
    p.setFillColor(kGreenPlanSectionLine);
    GdiCircle(&p, gSectionLine.centreEast, gSectionLine.centreNorth, gSectionHandleSize, true, -1);
}

void DrawLine(Canvas& p, bool lineLast) {
    const SectionLine& s = gSectionLine;
    DrawSectionLine(p, s.startEast, s.startNorth, s.endEast, s.endNorth, 0, 0, gSectionHandleSize, lineLast);
}

void Midpoint() {
    SectionLine& s = gSectionLine;
    double b = 0, d = 0;
    Join(s.startEast, s.startNorth, s.endEast, s.endNorth, b, d);
    Polar(s.startEast, s.startNorth, b, d * 0.5, s.centreEast, s.centreNorth);
}

void MoveWhole(double x, double y) {
    SectionLine& s = gSectionLine;
    double b = 0, d = 0;
    Join(s.centreEast, s.centreNorth, x, y, b, d);
    Polar(s.startEast, s.startNorth, b, d, s.startEast, s.startNorth);
    Polar(s.endEast, s.endNorth, b, d, s.endEast, s.endNorth);
    s.centreEast = x;
    s.centreNorth = y;
}

void Snap(PlanController& plan, double& x, double& y) {
    if (!gPlanDialogs.sectionSnapToPoint || !gPlanDialogs.sectionSnapToPoint()) return;
    const std::int32_t row = NearestNode(plan.grid(), x, y);
    if (row < 1) return;
    double e = x, n = y;
    if (FindNodeXY(GetNodeID(plan.grid(), row), plan.grid(), e, n)) {
        x = e;
        y = n;
    }
}

void CalcSection() {
    const SectionLine& s = gSectionLine;
    if (gPlanDialogs.calcAndDrawSection) gPlanDialogs.calcAndDrawSection(s.startEast, s.startNorth, s.endEast, s.endNorth);
}
}  // namespace

void SectionLineTool(PlanController& plan, double& x, double& y) {
    Canvas& p = plan.plan();
    SectionLine& s = gSectionLine;
    Snap(plan, x, y);
    if (gSectionCarrying == kTrue) {
        gSectionCarrying = 0;
        plan.window().view().setPanelText(kPanelMsg, "Click on centre point to move section or either end to rotate.");
        if (gSectionStartSet && !gSectionEndSet) {
            gSectionEndSet = true;
            if (!gSectionLocked) {
                s.endEast = x;
                s.endNorth = y;
                Midpoint();
            }
        } else if (gSectionMoveStart) {
            gSectionMoveStart = false;
            if (!gSectionLocked) {
                s.startEast = x;
                s.startNorth = y;
                Midpoint();
            }
        } else if (gSectionMoveEnd) {
            gSectionMoveEnd = false;
            if (!gSectionLocked) {
                s.endEast = x;
                s.endNorth = y;
                Midpoint();
            }
        } else if (gSectionMoveCentre) {
            gSectionMoveCentre = false;
            if (!gSectionLocked) MoveWhole(x, y);
        }
        CentreHandle(p);
        plan.window().view().planChanged();
        CalcSection();
        return;
    }
    if (gSectionCarrying == 0) {
        gSectionCarrying = kTrue;
        if (gSectionStartSet) {
            CentreHandle(p);  // the centre handle comes off while a point is carried
            gSectionMoveStart = gSectionMoveEnd = gSectionMoveCentre = false;
            const double dStart = Distance(x, y, s.startEast, s.startNorth);
            const double dEnd = Distance(x, y, s.endEast, s.endNorth);
            const double dCentre = Distance(x, y, s.centreEast, s.centreNorth);
            const bool start = dStart < dEnd;
            if (dCentre <= (start ? dStart : dEnd))
                gSectionMoveCentre = true;
            else if (start)
                gSectionMoveStart = true;
            else
                gSectionMoveEnd = true;
        } else if (!gSectionLocked) {
            gSectionStartSet = true;
            s.startEast = x;
            s.startNorth = y;
        }
        plan.window().view().planChanged();
        return;
    }
    gSectionCarrying = 0;
}

void SectionLineCarry(PlanController& plan, double& x, double& y) {
    Canvas& p = plan.plan();
    SectionLine& s = gSectionLine;
    if (gPlanDialogs.clearSectionStatusPanels) gPlanDialogs.clearSectionStatusPanels();
    Snap(plan, x, y);
    if (gSectionLineShown) DrawLine(p, false);
    bool changed = false;
    if (!gSectionEndSet && gSectionStartSet) {
        s.endEast = x;
        s.endNorth = y;
    } else if (gSectionMoveStart) {
        changed = s.startEast != x || s.startNorth != y;
        s.startEast = x;
        s.startNorth = y;
    } else if (gSectionMoveEnd) {
        changed = s.endEast != x || s.endNorth != y;
        s.endEast = x;
        s.endNorth = y;
    } else if (gSectionMoveCentre) {
        if (s.centreEast != x || s.centreNorth != y) {
            changed = true;
            MoveWhole(x, y);
        }
    }
    if (changed) CalcSection();
    DrawLine(p, true);
    gSectionLineShown = true;
    plan.window().view().planChanged();
}

void ClearLiveSectionLine(PlanController& plan) {
    Canvas& p = plan.plan();
    plan.clearPrompt();
    // What stands on the plan comes off: the line while it follows the
    // pointer as well as the placed one, and the centre handle unless it is
    // picked up.
    if (gSectionLineShown) DrawLine(p, true);
    if (gSectionStartSet && gSectionEndSet && gSectionCarrying == 0) CentreHandle(p);
    ResetSectionLine();
    // The plan keeps its transparent fill: a solid one would fill the next
    // circles drawn on it.
    p.setFillColor(0xFFFFFF);
    plan.window().view().planChanged();
    if (gPlanDialogs.releaseSectionData) gPlanDialogs.releaseSectionData();
}

void CrossSection_UnloadWrapper(PlanController& plan) {
    MainWindowState& w = plan.window();
    // The toolbars come back first, whatever clearing the line meets: a
    // tool taken from the Draw or Select menu while the window was open ends
    // with it, and no tool is in use.
    w.toolbars.setEnabled(2, true);
    w.toolbars.setEnabled(3, true);
    plan.EndEditAndSelectionTools();
    ClearLiveSectionLine(plan);
    w.toolbarMode = kToolNone;
    w.view().focusWorksheets();
}

}  // namespace fluvanta
