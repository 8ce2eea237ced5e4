#include "network/support/JunctionWizardFill.h"

#include <cmath>
#include <string>

#include "common/geometry/PointOnPipeLine.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/PlanPainter.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using worksheets::Cell;
using worksheets::CellNumber;

namespace {

constexpr int kPJunctionWizardFill = kPipesSheet;

// The gradient n shown for a level junction pipe.
constexpr double kLevelGradientN = 9999;
// The gradient shown when the main pipe's invert at the point is not known.
constexpr char kUnknownGradient = '?';

// An angle whose sine is this small gives no crossing with the main pipe.
constexpr double kParallelSine = 1e-12;

// An angle in degrees, rounded through its text as the wizard shows it.
double Degrees(double radians, const char* pattern) { return LeadingNumber(Format(radians * RAD_TO_DEG, pattern)); }

// The angle at F between the direction to `towards` and the line to J.
double AngleAt(double fx, double fy, double towardsX, double towardsY, double jx, double jy) {
    double bTowards = 0, bJ = 0, d = 0;
    Join(fx, fy, towardsX, towardsY, bTowards, d);
    Join(fx, fy, jx, jy, bJ, d);
    return AngleDifference(bTowards, bJ);
}

// Whether F lies on the arc from U' to D' strictly between its ends. No arc
// (a radius below half the chord) counts as off the pipe.
bool WithinArc(double fx, double fy, double ux, double uy, double dx, double dy, double radius) {
    double arc = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(ux, uy, dx, dy, radius, arc, sb, eb, cx, cy, chord, sweep)) return false;
    double c = 0, off = 0;
    ChainageAndOffset(fx, fy, ux, uy, dx, dy, radius, c, off);
    return 0 < c && c < arc;
}

}  // namespace

double JunctionWizardState::shownJuncDist() const { return LeadingNumber(calc::FormatNumber(juncDist)); }

void FillJunctionWizard(PlanPainter* plan, Grid& g, JunctionWizardState& w, double pointE, double pointN,
                        std::int32_t row, int step, double angle, double previousE, double previousN,
                        double distance) {
    if (row < 1 || step < 1 || step > 4) return;
    w.doFocuschange = false;

    if (step == 1) {
        const CellView type = Cell(g, kPJunctionWizardFill, gColPipeType, row);
        if (!type.empty()) w.mpType = UCase(type);
        w.maindownNode = Cell(g, kPJunctionWizardFill, gColPipeDownId, row);
        w.mainupNode = Cell(g, kPJunctionWizardFill, gColPipeUpId, row);
        w.mainDownOffset = CellNumber(g, kPJunctionWizardFill, gColPipeDownOffset, row);
        w.mainUpOffset = CellNumber(g, kPJunctionWizardFill, gColPipeUpOffset, row);
        w.mainGuid = Cell(g, kPJunctionWizardFill, gColPipeGuid, row);
        return;
    }
    if (step != 3) return;

    const std::string junctionNode = w.cboNodeId;
    if (junctionNode.empty()) return;

    const bool angleMode = angle != kJunctionNotGiven;
    const bool distanceMode = !angleMode && distance != kJunctionNotGiven;
    const bool pointMode = !angleMode && !distanceMode;

    const double radius = CellNumber(g, kPJunctionWizardFill, gColPipeRadius, row);
    const std::string downId = Cell(g, kPJunctionWizardFill, gColPipeDownId, row);
    const std::string upId = Cell(g, kPJunctionWizardFill, gColPipeUpId, row);
    const double downOffset = CellNumber(g, kPJunctionWizardFill, gColPipeDownOffset, row);
    const double upOffset = CellNumber(g, kPJunctionWizardFill, gColPipeUpOffset, row);
    double dx = 0, dy = 0, ux = 0, uy = 0, jx = 0, jy = 0, jInvert = 0;
    FindNodeXY(downId, g, dx, dy);
    FindNodeXY(upId, g, ux, uy);
    FindNodeXY(junctionNode, g, jx, jy);
    std::string junctionType;
    GetNodeInvertAndType(junctionNode, g, jInvert, junctionType);

    // An angle with no crossing is refused before the plan is touched, so
    // the junction line drawn before stays.
    if (angleMode && radius == 0 && std::fabs(std::sin(angle)) < kParallelSine)
        throw RuntimeError(err::DivisionByZero, "Division by zero", "FillJunctionWizard");

    // D' and U': the main pipe's ends moved by its offsets.
    double dpx = 0, dpy = 0, upx = 0, upy = 0;
    OffsetLineEnds(dx, dy, downOffset, ux, uy, upOffset, dpx, dpy, upx, upy);
    double bUD = 0, L = 0;
    Join(upx, upy, dpx, dpy, bUD, L);

    if (plan && !pointMode && previousE != kJunctionNotGiven && previousN != kJunctionNotGiven)
        plan->eraseLine(jx, jy, previousE, previousN);

    double fx = 0, fy = 0, levelDistance = 0;
    if (radius == 0) {
        if (pointMode) {
            // The foot of the point on the main pipe, its distance from U'
            // taken towards D' whichever side of U' the point lies.
            double along = 0, off = 0;
            AlongAndOffsetFromLine(upx, upy, bUD, pointE, pointN, along, off);
            const double t = std::fabs(along);
            Polar(upx, upy, bUD, t, fx, fy);
            w.juncDist = L - t;
            w.errorDist = false;
            w.juncAngle = Degrees(AngleAt(fx, fy, upx, upy, jx, jy), "0.00");
            levelDistance = w.shownJuncDist();
        } else if (angleMode) {
            // t: from D' to the foot of the junction node (signed), p its
            // distance off the line; F lies |p| / tan A back from the foot.
            double bDU = 0, lengthDU = 0, t = 0, p = 0;
            Join(dpx, dpy, upx, upy, bDU, lengthDU);
            AlongAndOffsetFromLine(dpx, dpy, bDU, jx, jy, t, p);
            const double x = std::fabs(p) / std::tan(angle);
            Polar(dpx, dpy, bDU, t - x, fx, fy);
            bool between = false;
            double q = 0;
            PointWithinSegment(upx, upy, dpx, dpy, fx, fy, between, q);
            w.errorDist = !between;
            w.juncDist = L - q;
            levelDistance = w.shownJuncDist();
        } else {
            Polar(upx, upy, bUD, L - distance, fx, fy);
            w.juncAngle = Degrees(AngleAt(fx, fy, upx, upy, jx, jy), "0.000");
            bool between = false;
            double q = 0;
            PointWithinSegment(upx, upy, dpx, dpy, fx, fy, between, q);
            w.errorDist = !between;
            levelDistance = distance;
        }
    } else {
        double result = 0;
        if (pointMode) {
            // The plan distance from the down node's centre, taken along the arc.
            double b = 0, s = 0;
            Join(dx, dy, pointE, pointN, b, s);
            PipeArcPoints(ux, uy, dx, dy, jx, jy, radius, true, s, result, fx, fy, downOffset, upOffset);
            w.juncDist = s;
            w.errorDist = false;
            w.juncAngle = Degrees(result, "0.00");
            levelDistance = w.shownJuncDist();
        } else if (angleMode) {
            PipeArcPoints(ux, uy, dx, dy, jx, jy, radius, false, angle, result, fx, fy, downOffset, upOffset);
            w.juncDist = result;
            w.errorDist = !WithinArc(fx, fy, upx, upy, dpx, dpy, radius);
            levelDistance = w.shownJuncDist();
        } else {
            PipeArcPoints(ux, uy, dx, dy, jx, jy, radius, true, distance, result, fx, fy, downOffset, upOffset);
            w.juncAngle = Degrees(result, "0.00");
            w.errorDist = !WithinArc(fx, fy, upx, upy, dpx, dpy, radius);
            levelDistance = distance;
        }
    }
    const double lenFJ = Distance(fx, fy, jx, jy);

    // The main pipe's invert at the connection point, and the gradient to it.
    double level = kMissingValue;
    const bool levelKnown = CalcJunctionLevel(g, level, "", downId, upId, levelDistance, 0, w.mainGuid);
    if (!levelKnown) {
        level = kMissingValue;
        w.gradientText.assign(1, kUnknownGradient);
    } else {
        const double fall = jInvert - level;
        w.gradientText = calc::FormatNumber(fall == 0 ? kLevelGradientN : lenFJ / fall);
    }
    w.virtX = fx;
    w.virtY = fy;
    w.virtInvert = level;
    w.juncOutletLevel = jInvert;
    w.juncEast = jx;
    w.juncNorth = jy;
    if (plan) plan->drawLine(jx, jy, fx, fy, kJunctionLineColour);
    w.doFocuschange = true;
}

}  // namespace fluvanta
