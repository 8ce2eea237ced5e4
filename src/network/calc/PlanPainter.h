#pragma once
// What the network edits need of the plan drawing: drawing one Pipes row on
// the plan, drawing or wiping one pipe line or a plain line, one node's
// chamber symbol or cover, and emptying the plan. The plan view implements it
// over its picture; the edits take a pointer to it, and a null pointer (no
// plan shown, a test) draws nothing. The main window hands out the plan's
// painter through its hooks (CommandRegistry::planPainter).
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

    // A node's chamber symbol at (easting, northing), turned by `rotation`
    // (radians, clockwise from north), in the colour and size of its manhole
    // definition; the type "default", or one the library does not hold,
    // draws the default symbol. Highlight draws with the inverting pen, so
    // that the same call again takes the symbol off.
    virtual void drawNode(double /*easting*/, double /*northing*/, std::string_view /*type*/, double /*rotation*/,
                          Pen /*pen*/) {}
    // The node's cover placed in its chamber by the chamber's rotation and the
    // cover angle (radians), of its cover type (the default cover when the ID
    // or the cover type is empty). Pens as for drawNode.
    virtual void drawNodeCover(double /*easting*/, double /*northing*/, std::string_view /*nodeId*/,
                               std::string_view /*type*/, double /*rotation*/, double /*coverAngle*/,
                               std::string_view /*coverType*/, Pen /*pen*/) {}

    // Empties the plan picture: the whole network has been cleared.
    virtual void clearPlan() {}
};

}  // namespace fluvanta
