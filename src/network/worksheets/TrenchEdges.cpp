#include "network/worksheets/TrenchEdges.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/TextHelpers.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "network/worksheets/ChamberOutline.h"
#include "network/worksheets/PipeArcs.h"
#include "platform/runtime/Numbers.h"
#include "common/document/WideTrench.h"

namespace fluvanta {

namespace {

// Extra reach beyond the farthest box corner for the point from which an edge
// is traced back to the wall, so that the point surely lies outside the box.
constexpr double kOutsideMargin = 0.5;
// Output of SegmentBoxCrossing when no side is crossed.
constexpr double kNoCrossing = 1e38;

bool knownLevel(double level) { return level != MISSING_LEVEL; }

// An edge end `end` inside a rectangular chamber moves to where the edge,
// traced from outside the box towards that end, meets the wall. `other` is the
// edge's other end, which gives the edge's direction.
void trimAtBox(PlanXY& end, const PlanXY& other, const std::array<PlanXY, 4>& c) {
    if (!InsideChamberBox(c, end.x, end.y)) return;
    // The box lies within its farthest corner's distance of any point inside
    // it, so a point beyond that along the edge is outside, and the segment
    // from it back to the end crosses the wall exactly once.
    double reach = 0.0;
    for (const PlanXY& p : c) reach = MaxOf(reach, Distance(end.x, end.y, p.x, p.y));
    double b, d;
    Join(end.x, end.y, other.x, other.y, b, d);
    double fx, fy;
    Polar(end.x, end.y, b, reach + kOutsideMargin, fx, fy);
    double x, y;
    if (SegmentBoxCrossing(fx, fy, end.x, end.y, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y,
                           c[3].x, c[3].y, x, y)) {
        end = {x, y};
    }
}

// The edge end `end` pulled back towards `other` by the chamber's radius, but
// not past `other`.
void trimAtCircle(PlanXY& end, const PlanXY& other, double diameter) {
    double b, len;
    Join(other.x, other.y, end.x, end.y, b, len);
    len = MaxOf(0.0, len - diameter / 2.0);
    Polar(other.x, other.y, b, len, end.x, end.y);
}

void trimEnd(PlanXY& end, const PlanXY& other, const ChamberOutline& chamber,
             const std::array<PlanXY, 4>& box) {
    if (chamber.isCircular()) {
        trimAtCircle(end, other, chamber.length);
    } else {
        trimAtBox(end, other, box);
    }
}

}  // namespace

double TrenchAverageDepth(const TrenchEnd& down, const TrenchEnd& up) {
    double sum = 0.0;
    int count = 0;
    for (const TrenchEnd* e : {&down, &up}) {
        if (knownLevel(e->coverLevel) && knownLevel(e->invertLevel)) {
            sum += e->coverLevel - e->invertLevel;
            ++count;
        }
    }
    return count == 0 ? MISSING_LEVEL : sum / count;
}

void ShiftLineSideways(double& x1, double& y1, double& x2, double& y2, double offset) {
    double b, d;
    Join(x2, y2, x1, y1, b, d);
    const double sign = offset > 0.0 ? 1.0 : (offset < 0.0 ? -1.0 : 0.0);
    b += sign * HALF_PI;
    if (b < 0.0) b += TWO_PI;
    if (b >= TWO_PI) b -= TWO_PI;
    Polar(x2, y2, b, std::fabs(offset), x2, y2);
    Polar(x1, y1, b, std::fabs(offset), x1, y1);
}

bool SegmentBoxCrossing(double ax, double ay, double bx, double by, double c1x, double c1y,
                        double c2x, double c2y, double c3x, double c3y, double c4x, double c4y,
                        double& crossX, double& crossY) {
    const double sides[4][4] = {{c1x, c1y, c2x, c2y},
                                {c2x, c2y, c3x, c3y},
                                {c3x, c3y, c4x, c4y},
                                {c4x, c4y, c1x, c1y}};
    for (const auto& s : sides) {
        double x, y;
        if (INTERSECTTWOCOORDLINES(ax, ay, bx, by, s[0], s[1], s[2], s[3], x, y)) {
            crossX = x;
            crossY = y;
            return true;
        }
    }
    crossX = kNoCrossing;
    crossY = kNoCrossing;
    return false;
}

bool TrenchEdges(const TrenchEdgesInput& pipe, double wideTrenchDepth, TrenchEdgePoints& edges) {
    if (pipe.down.nodeId.empty() || pipe.up.nodeId.empty() || pipe.pipeType.empty()) return false;

    // No chamber stands at a junction point on a main pipe.
    const ChamberOutline downChamber = pipe.junctionPipe
                                           ? ChamberOutline{}
                                           : ChamberOfType(pipe.down.nodeType, pipe.down.rotation);
    const ChamberOutline upChamber = ChamberOfType(pipe.up.nodeType, pipe.up.rotation);

    PlanXY down, up;
    OffsetLineEnds(pipe.down.x, pipe.down.y, pipe.down.offset, pipe.up.x, pipe.up.y,
                   pipe.up.offset, down.x, down.y, up.x, up.y);

    double deepWidth, shallowWidth;
    GetPipeTrenchWidths(pipe.pipeType, deepWidth, shallowWidth);
    const double depth = TrenchAverageDepth(pipe.down, pipe.up);
    const bool deep = depth != MISSING_LEVEL && BeyondWideTrenchDepth(depth, wideTrenchDepth);
    const double halfWidth = (deep ? deepWidth : shallowWidth) / 2.0;

    TrenchEdgePoints e;
    e.aDown = e.bDown = down;
    e.aUp = e.bUp = up;
    ShiftLineSideways(e.aDown.x, e.aDown.y, e.aUp.x, e.aUp.y, halfWidth);
    ShiftLineSideways(e.bDown.x, e.bDown.y, e.bUp.x, e.bUp.y, -halfWidth);
    e.halfWidth = halfWidth;

    if (pipe.radius == 0.0) {
        // The boxes stand on the nodes' own positions, not on the offset ends.
        const auto downBox = ChamberBoxCorners(pipe.down.x, pipe.down.y, downChamber);
        const auto upBox = ChamberBoxCorners(pipe.up.x, pipe.up.y, upChamber);
        trimEnd(e.aDown, e.aUp, downChamber, downBox);
        trimEnd(e.bDown, e.bUp, downChamber, downBox);
        trimEnd(e.aUp, e.aDown, upChamber, upBox);
        trimEnd(e.bUp, e.bDown, upChamber, upBox);
    }
    edges = e;
    return true;
}

bool ReadTrenchEdgesRow(const Grid& g, std::int32_t row, TrenchEdgesInput& pipe) {
    if (row < 1) return false;
    PipeValues v;
    GetPipeRowValues(g, row, v);
    pipe.radius = v.radius;
    pipe.pipeType = v.type;
    pipe.down = TrenchEnd{};
    pipe.up = TrenchEnd{};
    pipe.down.nodeId = v.downId;
    pipe.up.nodeId = v.upId;
    pipe.down.offset = v.downOffset;
    pipe.up.offset = v.upOffset;

    // The pipe's own levels; an empty cell is not known.
    const calc::PipeEndLevels levels = calc::ReadPipeEndLevels(g, row);
    pipe.down.invertLevel = levels.down;
    pipe.up.invertLevel = levels.up;

    const PipeRowEnds ends = ReadPipeEnds(g, v);
    pipe.junctionPipe = ends.junction;
    if (pipe.down.nodeId.empty() || pipe.up.nodeId.empty() || !ends.down.found || !ends.up.found) return false;
    for (auto [end, read] : {std::pair{&pipe.down, &ends.down}, std::pair{&pipe.up, &ends.up}}) {
        end->x = read->easting;
        end->y = read->northing;
        end->nodeType = read->type;
        end->rotation = read->rotation;
        end->coverLevel = read->coverLevel;  // -999 when unknown
    }
    return true;
}

bool TrenchEdgesOfRow(const Grid& g, std::int32_t row, double wideTrenchDepth, TrenchEdgePoints& edges) {
    TrenchEdgesInput pipe;
    return ReadTrenchEdgesRow(g, row, pipe) && TrenchEdges(pipe, wideTrenchDepth, edges);
}

}  // namespace fluvanta
