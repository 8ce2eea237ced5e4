#pragma once
// The computing side of the junction wizard: a junction pipe runs from a
// junction node to a connection point part-way along a main pipe.
//
// Step 1 (the main pipe chosen): the main pipe's IDs, Hz Offsets, GUID and
// type are copied from its Pipes row into the wizard.
// Step 3 (the connection point): the connection point F on the main pipe is
// found from an angle, a distance or a plan point, and from it the distance
// along the main pipe, the angle between the two pipes, whether F lies off
// the main pipe, the main pipe's invert there and the junction pipe's
// gradient; the junction pipe is drawn on the plan.
//
// Units and conventions
// - Easting and Northing in project units; levels in metres, -999 missing.
// - The main pipe runs from its up node U to its down node D; both ends are
//   first moved sideways by its Hz Offsets (OffsetLineEnds), giving U', D'.
//   Distances along the main pipe are measured from D' towards U', along the
//   arc for a curved pipe.
// - Angles passed in are radians; angles written into the wizard are degrees
//   (rounded: two decimals, three in distance mode on a straight pipe).
// - kJunctionNotGiven (-999, exactly) marks an angle, distance or previous
//   point that is not given. Angle mode: the angle is given. Distance mode:
//   the angle is not, the distance is. Point mode: neither (the plan point is
//   used).
//
// The grid's pointers are left as they were. Run-time errors reach the
// caller (the wizard's boxes treat one as a refused entry).
#include <cstdint>
#include <string>

namespace fluvanta {

class Grid;
class PlanPainter;

inline constexpr double kJunctionNotGiven = -999.0;

// Colour of the junction pipe drawn on the plan: RGB(255, 0, 255).
inline constexpr std::int32_t kJunctionLineColour = 0xFF00FF;

// What the junction wizard (Pvx_Junction2) shows and keeps: the members the
// computation writes, and the junction node chosen in its combo (read).
struct JunctionWizardState {
    // Step 1.
    std::string mpType;        // the main pipe's Type, upper-cased (kept when the cell is empty)
    std::string maindownNode;  // IDs as the cells hold them
    std::string mainupNode;
    double mainDownOffset = 0;
    double mainUpOffset = 0;
    std::string mainGuid;
    // False while the computation runs: the wizard's angle and distance
    // boxes start no computation of their own while it is false.
    bool doFocuschange = false;
    // Step 3.
    double juncDist = 0;        // signed distance of F from D' (not written in distance mode)
    double juncAngle = 0;       // degrees (not written in angle mode)
    bool errorDist = false;     // F lies off the main pipe
    std::string gradientText;   // n of the junction pipe's "1:n", in the worksheet number format
    double virtX = 0, virtY = 0;  // F
    double virtInvert = 0;        // the main pipe's invert at F (-999: cannot be computed)
    double juncOutletLevel = 0;   // the junction node's Invert Level
    double juncEast = 0, juncNorth = 0;  // the junction node
    // Read at step 3: the text of the junction node combo (cboNodeId).
    std::string cboNodeId;

    // juncDist as its box shows it and gives it back: in the worksheet
    // number format, read as a number.
    double shownJuncDist() const;
};

// Fills the wizard for `step` (1 or 3) from the main pipe in Pipes row `row`.
// Row below 1 or step outside 1..4: nothing at all. Steps 2 and 4 only clear
// doFocuschange. Step 3 with no junction node chosen: doFocuschange cleared,
// nothing else. `plan` (may be null) gets the previous junction line wiped
// (angle and distance modes, when a previous point is given) and the new one
// drawn from the junction node to F.
//
// Straight main pipe:
//  - point mode: F is the foot of the plan point on the main pipe, at its
//    distance from U' (always towards D'); errorDist false.
//  - angle mode (angle A): F is the point from which the main pipe's
//    upstream direction and the junction node make the angle A; errorDist
//    when F is not between the ends. A of 0 (or a half turn) has no such
//    point: run-time error 11, raised before anything changes.
//  - distance mode (s): F is s from D' towards U'; errorDist when s lies
//    outside 0..length.
// Curved main pipe: F by PipeArcPoints (by distance, or by angle); errorDist
// when F's chainage from U' is not strictly between 0 and the arc length, or
// when no arc can be laid between the ends (a radius below half the chord).
//
// The level distance (the wizard's distance, or s in distance mode) gives
// the main pipe's invert at F (CalcJunctionLevel); the gradient is the plan
// length from F to the junction node over (junction invert - that level),
// "9999" for a level pipe, "?" when the main pipe's invert there cannot be
// computed. A missing junction invert (-999) is used as it stands (the
// wizard shows the negative gradient in red).
void FillJunctionWizard(PlanPainter* plan, Grid& grid, JunctionWizardState& wizard, double pointE, double pointN,
                        std::int32_t row, int step, double angle, double previousE, double previousN,
                        double distance);

}  // namespace fluvanta
