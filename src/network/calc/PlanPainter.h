#pragma once
// What the network edits need of the plan drawing: drawing one Pipes row on
// the plan, drawing or wiping one pipe line or a plain line, and emptying
// the plan. The plan view implements it over its picture; the edits take a
// pointer to it, and a null pointer (no plan shown, a test) draws nothing.
#include <cstdint>
#include <string_view>

namespace fluvanta {

class Grid;

class PlanPainter {
public:
    // Copy: an ordinary drawing. Highlight: the inverting pen, so a second
    // highlight takes the first off. Erase: wipes a drawn pipe off the plan.
    enum class Pen { Copy, Highlight, Erase };

    virtual ~PlanPainter() = default;

    // The Pipes row with its end nodes and junction geometry, within the
    // plan's visible window.
    virtual void drawPipeRow(const Grid& grid, std::int32_t row) = 0;

    // One pipe from (x1, y1) to (x2, y2) with the line style of its type
    // (an arc when radius is not 0); node types are "" at a junction point.
    virtual void drawPipe(double x1, double y1, double x2, double y2, std::string_view pipeType, Pen pen,
                          double radius, std::string_view downNodeType, std::string_view upNodeType) = 0;

    // A plain line of one colour (red in the low byte), such as the junction
    // wizard's connection line; and that line wiped off again (drawn in the
    // plan's back colour). A plan that does not show such lines ignores them.
    virtual void drawLine(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, std::int32_t /*colour*/) {}
    virtual void eraseLine(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}

    // Empties the plan picture: the whole network has been cleared.
    virtual void clearPlan() {}
};

}  // namespace fluvanta
