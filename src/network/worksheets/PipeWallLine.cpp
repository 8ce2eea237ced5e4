#include "network/worksheets/PipeWallLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/AngleText.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/ChamberOutline.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using worksheets::Cell;
using worksheets::CellNumber;

namespace {

struct XY {
    double x = 0, y = 0;
};

struct WallEnd {
    XY centre;
    double rotation = 0;
    bool chamber = false;
    double W = 0, L = 0, T = 0;  // inner width, inner length (or diameter), wall width
    double offset = 0;
};

struct WallPipe {
    WallEnd down, up;
    double R = 0;     // signed radius, 0 straight
    double h = 0;     // outer half-width of the pipe
    double p = 0;     // protrusion
    calc::PipeEndLevels levels;
};

double Protrusion() { return gLocalPelf != 0 ? gLocalPelf : gDefaultPelf; }

// The node's centre, rotation and chamber; false when no Nodes row holds the
// ID. `knownRow`: FindNodeRow's answer for the ID when the caller has it
// (0 not found), below 0 to look it up.
bool NodeEnd(const Grid& g, std::string_view id, WallEnd& e, std::int32_t knownRow = -1,
             NodeEndMemo* memo = nullptr) {
    const std::int32_t r = knownRow >= 0 ? knownRow : FindNodeRow(g, id);
    if (r < 1) return false;
    NodeEndMemo::Entry* kept = memo ? memo->at(r) : nullptr;
    if (kept && kept->read) {
        e.centre = {kept->x, kept->y};
        e.rotation = kept->rotation;
        e.chamber = kept->chamber;
        e.W = kept->W;
        e.L = kept->L;
        e.T = kept->T;
        return true;
    }
    // The node's position by the leading-number rule (which never raises),
    // its texts only where they are used, read in place (nothing here writes).
    const worksheets::RowView node(g, kNodesSheet, r);
    if (kept && kept->placed)
        e.centre = {kept->x, kept->y};
    else
        e.centre = {node.number(gColNodeEasting), node.number(gColNodeNorthing)};
    e.rotation = 0;
    ParseAngleText(node.text(gColNodeRotation), e.rotation);
    const CellView type = node.text(gColNodeType);  // definitions are found without regard to case
    e.chamber = false;
    if (const ManholeDetails* def = type.empty() ? nullptr : FindManholeDef(type)) {
        e.W = def->mhWidth;
        e.L = def->mhLength;
        e.T = def->mhWallWidth;
        e.chamber = !(e.W == 0 && e.L == 0 && e.T == 0);
    }
    if (kept) *kept = {true, true, e.chamber, e.centre.x, e.centre.y, e.rotation, e.W, e.L, e.T, kept->taking};
    return true;
}

double OuterHalfWidth(std::string_view pipeType) {
    const PipeDetails* d = pipeType.empty() ? nullptr : FindPipeDef(pipeType);
    return d ? d->pInternalDia / 2 + d->pWallWidth : 0.0;
}

XY PolarXY(XY from, double bearing, double distance) {
    XY out;
    Polar(from.x, from.y, bearing, distance, out.x, out.y);
    return out;
}

// The first edge of the outline (C0-C1, C1-C2, C2-C3, C3-C0) that the segment
// a-b crosses, and where.
bool FirstEdgeCrossing(const std::array<PlanXY, 4>& c, XY a, XY b, XY& at) {
    for (int i = 0; i < 4; ++i) {
        const PlanXY& e1 = c[static_cast<std::size_t>(i)];
        const PlanXY& e2 = c[static_cast<std::size_t>((i + 1) % 4)];
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(e1.x, e1.y, e2.x, e2.y, a.x, a.y, b.x, b.y, x, y)) {
            at = {x, y};
            return true;
        }
    }
    return false;
}

// The pipe's ends moved square off its centre line by their Hz Offsets
// (OffsetLineEnds, the down end as point 1): what FindEnd starts from at
// either end, under any rule.
struct OffsetEnds {
    XY down, up;
};

// Whether FindEnd reads the offset ends at all: a straight pipe between
// nodes without chambers runs centre to centre.
bool UsesOffsetEnds(const WallPipe& pp) { return pp.R != 0 || pp.down.chamber || pp.up.chamber; }

// With `memo`, through the answers it keeps for Pipes row `row`.
OffsetEnds FindOffsetEnds(const WallPipe& pp, NodeEndMemo* memo = nullptr, std::int32_t row = 0) {
    OffsetEnds o;
    if (memo)
        memo->offsetLineEnds(row, pp.down.centre.x, pp.down.centre.y, pp.down.offset, pp.up.centre.x,
                             pp.up.centre.y, pp.up.offset, o.down.x, o.down.y, o.up.x, o.up.y);
    else
        OffsetLineEnds(pp.down.centre.x, pp.down.centre.y, pp.down.offset, pp.up.centre.x, pp.up.centre.y,
                       pp.up.offset, o.down.x, o.down.y, o.up.x, o.up.y);
    return o;
}

// One end of the pipe under the rule, from the pipe's offset ends
// (FindOffsetEnds; unread when UsesOffsetEnds is false). May raise error 5
// (SafeSqrt) when an offset is larger than a circular chamber's radius.
XY FindEnd(const WallPipe& pp, const OffsetEnds& ends, bool downEnd, int rule) {
    const WallEnd& e = downEnd ? pp.down : pp.up;
    const bool straight = pp.R == 0;
    if (!e.chamber && straight) return e.centre;

    const XY P = downEnd ? ends.down : ends.up;
    const XY Q = downEnd ? ends.up : ends.down;

    double b = 0;
    if (straight) {
        double dist = 0;
        Join(P.x, P.y, Q.x, Q.y, b, dist);
    } else {
        const cogoPoint from(P.x, P.y), to(Q.x, Q.y);
        double exitBrg = 0, len = 0;
        from.EntryAndExitBrg(&to, downEnd ? -pp.R : pp.R, b, exitBrg, len);
    }
    // Rule 1, and a curved pipe's end without a chamber: the offset point.
    if (rule == kLengthCentres || !e.chamber) return P;

    const double o = e.offset;
    if (!(e.W > 0)) {  // circular chamber
        const double r2 = e.L * e.L / 4;
        double d = 0;
        if (rule == kLengthOuterWalls) {
            d = SafeSqrt((e.L / 2 + e.T) * (e.L / 2 + e.T) - o * o);
        } else if (rule == kLengthInnerWallsPelf) {
            const double k = std::fabs(o) + pp.h;
            if (!(r2 > k * k)) return P;
            d = SafeSqrt(r2 - k * k) - pp.p;
        } else {
            d = SafeSqrt(r2 - o * o);
        }
        return PolarXY(P, b, d);
    }

    // Rectangular chamber.
    const double grow = rule == kLengthOuterWalls ? 2 * e.T : 0.0;
    const ChamberOutline outline{e.W + grow, e.L + grow, e.rotation};
    const auto corners = ChamberBoxCorners(e.centre.x, e.centre.y, outline);
    XY wall = P;
    // A tangent drawn twice the chamber's length from a point inside meets
    // its wall, unless the chamber is more than twice as wide as it is long:
    // then it is drawn on across the whole chamber (the one wall it meets
    // is the same however far it is drawn).
    const auto tangentCrossing = [&](XY from, XY& at) {
        if (!FirstEdgeCrossing(corners, from, PolarXY(from, b, 2 * e.L), at))
            FirstEdgeCrossing(corners, from, PolarXY(from, b, 2 * (outline.width + outline.length)), at);
    };
    if (straight)
        FirstEdgeCrossing(corners, Q, P, wall);
    else
        tangentCrossing(P, wall);
    if (rule != kLengthInnerWallsPelf) return wall;

    // The pipe's outer walls, drawn from this end towards the other.
    const XY sa = PolarXY(P, b - HALF_PI, pp.h);
    const XY sb = PolarXY(P, b + HALF_PI, pp.h);
    XY va = wall, vb = wall;
    tangentCrossing(sa, va);
    tangentCrossing(sb, vb);
    const double da = Distance(sa.x, sa.y, va.x, va.y);
    const double db = Distance(sb.x, sb.y, vb.x, vb.y);
    const bool useB = db < da || (FNEQUALS(va.x, vb.x) && FNEQUALS(va.y, vb.y));
    XY s = useB ? sb : sa;
    const XY v = useB ? vb : va;
    const double d = useB ? db : da;
    const double side = useB ? -HALF_PI : HALF_PI;
    if (pp.p >= d) {
        s = PolarXY(v, b - PI, pp.p);
        return PolarXY(s, b + side, pp.h);
    }
    s = PolarXY(s, b + side, pp.h);
    return PolarXY(s, b, d - pp.p);
}

// The length between two found ends; planLength set for a straight pipe.
double LengthBetween(const WallPipe& pp, XY down, XY up, double* planLength) {
    double ld = pp.levels.down, lu = pp.levels.up;
    if (!pp.levels.known()) ld = lu = 0;
    const double d3 = FN3DDISTANCE(down.x, down.y, ld, up.x, up.y, lu);
    const double plan = Distance(down.x, down.y, up.x, up.y);
    if (pp.R == 0) {
        if (planLength) *planLength = plan;
        return d3;
    }
    if (plan == 0) return d3;
    double arc, sb, eb, cx, cy, chord, sweep;
    if (!ArcFromChord(up.x, up.y, down.x, down.y, pp.R, arc, sb, eb, cx, cy, chord, sweep))
        return kWallLengthNotComputed;
    return arc * d3 / plan;
}

}  // namespace

bool NodeEndMemo::position(const Grid& g, std::int32_t nodeRow, double& x, double& y) {
    if (nodeRow < 1) return false;
    Entry* kept = at(nodeRow);
    if (kept && kept->placed) {
        x = kept->x;
        y = kept->y;
        return true;
    }
    // A node that stands nowhere is asked again each time (nothing is
    // measured from it).
    if (!NodePlaceOfRow(g, nodeRow, x, y)) return false;
    if (kept) {
        kept->x = x;
        kept->y = y;
        kept->placed = true;
    }
    return true;
}

const KnownPipeNodes::JunctionPoint* NodeEndMemo::junctionPoint(std::int32_t junctionRow) const {
    if (!knownPoints_) return nullptr;
    const auto at = std::lower_bound(knownPoints_->begin(), knownPoints_->end(), junctionRow,
                                     [](const KeptJunctionPoint& k, std::int32_t row) { return k.row < row; });
    return at != knownPoints_->end() && at->row == junctionRow ? &at->point : nullptr;
}

void NodeEndMemo::offsetLineEnds(std::int32_t pipeRow, double downX, double downY, double downOffset, double upX,
                                 double upY, double upOffset, double& outDownX, double& outDownY, double& outUpX,
                                 double& outUpY) {
    const std::array<double, 6> in{downX, downY, downOffset, upX, upY, upOffset};
    OffsetLine* kept = offsetLines_ && pipeRow >= 1 && static_cast<std::size_t>(pipeRow) < offsetLines_->size()
                           ? &(*offsetLines_)[static_cast<std::size_t>(pipeRow)]
                           : nullptr;
    // Bit for bit: a -0 offset is not a 0 one, and a NaN is the NaN it was.
    const auto same = [&in](const std::array<double, 6>& was) {
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < in.size(); ++i)
            differ |= std::bit_cast<std::uint64_t>(was[i]) ^ std::bit_cast<std::uint64_t>(in[i]);
        return differ == 0;
    };
    std::array<double, 4> out;
    if (kept && kept->taking == offsetTaking_ && same(kept->in)) {
        out = kept->out;
    } else {
        OffsetLineEnds(downX, downY, downOffset, upX, upY, upOffset, out[0], out[1], out[2], out[3]);
        if (kept) *kept = {offsetTaking_, in, out};
    }
    outDownX = out[0];
    outDownY = out[1];
    outUpX = out[2];
    outUpY = out[3];
}

void ResetPipeLengthSettings() {
    gUsersLengthChoice = 2;
    gDefaultPelf = 0;
    gLocalPelf = 0;
}

double PipeLineBetweenWalls(const Grid& g, std::string_view pipeGuid, int rule, double& downX, double& downY,
                            double& upX, double& upY, std::string_view mainGuid, double& planLength) {
    if (pipeGuid.empty()) return 0;
    return PipeLineBetweenWalls(g, FindPipeRowByGuid(g, pipeGuid), pipeGuid, rule, downX, downY, upX, upY, mainGuid,
                                planLength);
}

double PipeLineBetweenWalls(const Grid& g, std::int32_t row, std::string_view pipeGuid, int rule, double& downX,
                            double& downY, double& upX, double& upY, std::string_view mainGuid, double& planLength) {
    return PipeLineBetweenWalls(g, row, pipeGuid, rule, downX, downY, upX, upY, mainGuid, planLength, -1, -1);
}

double PipeLineBetweenWalls(const Grid& g, std::int32_t row, std::string_view pipeGuid, int rule, double& downX,
                            double& downY, double& upX, double& upY, std::string_view mainGuid, double& planLength,
                            std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo) {
    if (pipeGuid.empty()) return 0;
    if (row < 1) {
        downX = downY = upX = upY = 0;
        planLength = 0;
        return 0;
    }
    const int s = kPipesSheet;
    WallPipe pp;
    pp.p = Protrusion();
    if (const NodeEndMemo::PipeLevels* known = memo ? memo->pipeLevels(row) : nullptr)
        pp.levels = {known->down, known->up};
    else {
        pp.levels = calc::ReadPipeEndLevels(g, row);
        if (memo) memo->tookPipeLevels(row, pp.levels.down, pp.levels.up);
    }
    // The row's cells, read in place (nothing here writes).
    const worksheets::RowView cells(g, s, row);
    // Node IDs and pipe types are looked up without regard to case.
    const CellView downId = cells.text(gColPipeDownId);
    const CellView upId = cells.text(gColPipeUpId);
    if (IsJunctionID(downId)) {
        double jx = 0, jy = 0, angle = 0;
        if (!JunctionPointOnMainPipe(g, pipeGuid, mainGuid, jx, jy, angle, 0, memo)) return kWallLengthNotComputed;
        pp.down.centre = {jx, jy};
        pp.R = 0;
    } else {
        if (!NodeEnd(g, downId, pp.down, downNodeRow, memo)) return kWallLengthNotComputed;
        pp.R = cells.number(gColPipeRadius);
    }
    if (!NodeEnd(g, upId, pp.up, upNodeRow, memo)) return kWallLengthNotComputed;
    // The pipe's outer walls meet the chamber under the protrusion rule alone.
    if (rule == kLengthInnerWallsPelf) pp.h = OuterHalfWidth(cells.text(gColPipeType));
    pp.down.offset = cells.number(gColPipeDownOffset);
    pp.up.offset = cells.number(gColPipeUpOffset);

    XY down, up;
    try {
        const OffsetEnds ends = UsesOffsetEnds(pp) ? FindOffsetEnds(pp, memo, row) : OffsetEnds{};
        down = FindEnd(pp, ends, true, rule);
        up = FindEnd(pp, ends, false, rule);
    } catch (const RuntimeError&) {
        // An offset beyond a circular chamber's wall: the pipe meets no wall.
        return kWallLengthNotComputed;
    }
    const double length = LengthBetween(pp, down, up, &planLength);
    if (length == kWallLengthNotComputed) return length;
    downX = down.x;
    downY = down.y;
    upX = up.x;
    upY = up.y;
    return length;
}

void PipeLineBetweenWallsInfo(const Grid& g, std::int32_t row, double movedX, double movedY, bool downMoved,
                              std::string_view downId, std::string_view upId, double radius,
                              std::string_view pipeType, double& centreLength, double& innerLength,
                              double& effectiveLength) {
    if (downId.empty() || upId.empty()) return;
    const int s = kPipesSheet;
    auto notComputed = [&] { centreLength = innerLength = effectiveLength = kWallLengthNotComputed; };
    WallPipe pp;
    pp.p = Protrusion();
    pp.levels = calc::ReadPipeEndLevels(g, row);
    if (IsJunctionID(UCase(downId))) {
        double jx = 0, jy = 0, angle = 0;
        if (!JunctionPointOnMainPipe(g, Cell(g, s, gColPipeGuid, row), Cell(g, s, gColPipeConnectsTo, row), jx, jy,
                                     angle, row))
            return notComputed();
        pp.down.centre = {jx, jy};
        pp.R = 0;
    } else {
        if (!NodeEnd(g, UCase(downId), pp.down)) return notComputed();
        pp.down.offset = CellNumber(g, s, gColPipeDownOffset, row);
        pp.up.offset = CellNumber(g, s, gColPipeUpOffset, row);
        pp.R = radius;
        if (downMoved) pp.down.centre = {movedX, movedY};
    }
    if (!NodeEnd(g, UCase(upId), pp.up)) return notComputed();
    if (!downMoved) pp.up.centre = {movedX, movedY};
    pp.h = OuterHalfWidth(UCase(pipeType));
    // The offset ends are the same under every rule.
    const OffsetEnds ends = UsesOffsetEnds(pp) ? FindOffsetEnds(pp) : OffsetEnds{};
    for (int rule : {kLengthCentres, kLengthInnerWalls, kLengthInnerWallsPelf}) {
        double len = kWallLengthNotComputed;
        try {
            len = LengthBetween(pp, FindEnd(pp, ends, true, rule), FindEnd(pp, ends, false, rule), nullptr);
        } catch (const RuntimeError&) {
            // An offset beyond a circular chamber's wall: not computed.
        }
        (rule == kLengthCentres ? centreLength : rule == kLengthInnerWalls ? innerLength : effectiveLength) = len;
    }
}

}  // namespace fluvanta
