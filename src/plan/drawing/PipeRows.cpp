#include "plan/drawing/PipeRows.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/document/DocumentState.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/ChamberTest.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/drawing/PipeDrawing.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr double kUnset = 1e38;

CellView PipeCell(const Grid& g, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(kPipesSheet, col, row) : CellView();
}
}  // namespace

void DrawPipeRow(Canvas& picture, const Grid& g, std::int32_t row, double viewAngle, double viewCentreX,
                 double viewCentreY, bool showArrows, bool erase) {
    if (row < 1) return;
    PipeDrawing d;
    d.radius = Val(PipeCell(g, gColPipeRadius, row));
    d.downOffset = Val(PipeCell(g, gColPipeDownOffset, row));
    d.upOffset = Val(PipeCell(g, gColPipeUpOffset, row));
    const std::string upId = UCase(PipeCell(g, gColPipeUpId, row));
    d.pipeType = PipeCell(g, gColPipeType, row);
    const CellView guid = PipeCell(g, gColPipeGuid, row);
    const CellView connectsTo = PipeCell(g, gColPipeConnectsTo, row);

    double x1 = kUnset, y1 = kUnset, x2 = kUnset, y2 = kUnset;
    if (!upId.empty()) {
        NodeValues v;
        GetNodeValues(g, upId, v);
        if (v.row > 0) {
            x2 = v.easting;
            y2 = v.northing;
            d.upRotation = v.rotation;
            d.upChamberType = v.type;
        }
    }
    const std::string downId = UCase(PipeCell(g, gColPipeDownId, row));
    if (downId.empty()) return;
    if (IsJunctionID(downId)) {
        double angle = 0;
        if (!JunctionPointOnMainPipe(g, guid, connectsTo, x1, y1, angle, row)) return;
        const double downOutlet = Val(PipeCell(g, gColPipeDownOutlet, row));
        const double upOutlet = Val(PipeCell(g, gColPipeUpOutlet, row));
        if (!(downOutlet < upOutlet)) {
            // Drawn from the up node to the junction point; the node keeps
            // its own chamber, the junction point has none.
            std::swap(x1, x2);
            std::swap(y1, y2);
            d.downChamberType = d.upChamberType;
            d.downRotation = d.upRotation;
            d.upChamberType.clear();
            d.upRotation = 0;
        }
    } else {
        NodeValues v;
        GetNodeValues(g, downId, v);
        if (v.row > 0) {
            x1 = v.easting;
            y1 = v.northing;
            d.downRotation = v.rotation;
            d.downChamberType = v.type;
        }
    }
    if (x1 >= kUnset || y1 >= kUnset || x2 >= kUnset || y2 >= kUnset) return;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    OffsetLineEnds(x1, y1, d.downOffset, x2, y2, d.upOffset, d.offX1, d.offY1, d.offX2, d.offY2);
    if (viewAngle != kNoViewRotation) {
        d.viewAngle = viewAngle;
        d.viewCentreX = viewCentreX;
        d.viewCentreY = viewCentreY;
    }
    d.drawArrows = showArrows;
    d.notXorPen = erase;
    DrawPipe(picture, d);
}

void DrawTrenchEdges(Canvas& p, const double (&x)[4], const double (&y)[4], double arcRadius, double halfWidth) {
    PenStateGuard pen(p);
    p.setDrawWidth(1);
    p.setDrawStyle(2);
    const Colour c = gTrenchColour;
    if (arcRadius == 0) {
        p.Line(x[0], y[0], x[1], y[1], c);
        p.Line(x[2], y[2], x[3], y[3], c);
        return;
    }
    p.Circle(x[0], y[0], std::fabs(arcRadius + halfWidth), c, x[2], x[3]);
    p.Circle(x[0], y[0], std::fabs(arcRadius - halfWidth), c, x[2], x[3]);
}

void DrawTrenchRow(Canvas& p, const Grid& g, std::int32_t row, double viewAngle, double viewCentreX,
                   double viewCentreY) {
    // Only the radius is wanted from the pipe's row here.
    const double radius = worksheets::CellNumber(g, kPipesSheet, gColPipeRadius, row);
    TrenchEdgesInput in;
    TrenchEdgePoints edges;
    if (!ReadTrenchEdgesRow(g, row, in) || !TrenchEdges(in, gWideTrenchDepth, edges)) return;
    if (radius == 0) {
        double x[4] = {edges.aDown.x, edges.aUp.x, edges.bDown.x, edges.bUp.x};
        double y[4] = {edges.aDown.y, edges.aUp.y, edges.bDown.y, edges.bUp.y};
        if (viewAngle != 0)
            for (int k = 0; k < 4; ++k) ROTATEXYCLOCKWISEAROUNDAB(x[k], y[k], viewAngle, viewCentreX, viewCentreY, x[k], y[k]);
        DrawTrenchEdges(p, x, y, 0, 0);
        return;
    }
    // A curved pipe's trench: arcs about the pipe's centre, between the walls.
    double dx = in.down.x, dy = in.down.y, ux = in.up.x, uy = in.up.y;
    OffsetLineEnds(dx, dy, in.down.offset, ux, uy, in.up.offset, dx, dy, ux, uy);
    double arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(ux, uy, dx, dy, radius, arcLength, bUp, bDown, cx, cy, chord, sweep)) return;
    double start = bUp, end = bDown, drawRadius = 0;
    CurvedPipeDrawPoints(true, ux, uy, dx, dy, radius, cx, cy, bUp, bDown, edges.halfWidth, in.down.nodeType,
                         in.up.nodeType, start, end, drawRadius, in.down.rotation, in.up.rotation);
    double a1 = HALF_PI - start, a2 = HALF_PI - end;
    if (a1 < 0) a1 += TWO_PI;
    if (a2 < 0) a2 += TWO_PI;
    if (drawRadius > 0) std::swap(a1, a2);
    if (viewAngle != 0) {
        // Turned clockwise: the centre moves, the arc angles (anticlockwise
        // from east) fall by the turn.
        ROTATEXYCLOCKWISEAROUNDAB(cx, cy, viewAngle, viewCentreX, viewCentreY, cx, cy);
        a1 = std::fmod(std::fmod(a1 - viewAngle, TWO_PI) + TWO_PI, TWO_PI);
        a2 = std::fmod(std::fmod(a2 - viewAngle, TWO_PI) + TWO_PI, TWO_PI);
    }
    const double x[4] = {cx, 0, a1, a2};
    const double y[4] = {cy, 0, 0, 0};
    DrawTrenchEdges(p, x, y, radius, edges.halfWidth);
}

}  // namespace fluvanta
