#include "reports/manholes/RockerStub.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

namespace {

constexpr double kHalfPi = 1.5707963267949;

// A negative radicand (the line passes outside the circle) counts as 0.
double RootOrZero(double x) { return x < 0 ? 0 : SafeSqrt(x); }

double Dist(double e1, double n1, double e2, double n2) { return std::hypot(e2 - e1, n2 - n1); }

// Moves (e, n) to where the segment from it to (fe, fn) first crosses the
// box's edges, tried 1-2, 1-4, 2-3, 3-4; unchanged when none is crossed.
void ToBoxEdge(double& e, double& n, double fe, double fn, const double (&cx)[5], const double (&cy)[5]) {
    const int edges[4][2] = {{1, 2}, {1, 4}, {2, 3}, {3, 4}};
    for (const auto& ed : edges) {
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(e, n, fe, fn, cx[ed[0]], cy[ed[0]], cx[ed[1]], cy[ed[1]], x, y)) {
            e = x;
            n = y;
            return;
        }
    }
}

// The circle the wall point lies on (radius r) and the setback s from it: the
// wall point is r - s along the pipe from its end.
void CircleWall(const RockerStubInput& in, double& r, double& s) {
    const double outer = in.Di + 2 * in.PW;
    if (in.rule == 4) {
        r = in.L / 2;
        const double d = std::fabs(in.offset) + in.Di / 2 + in.PW;
        s = (outer > in.L || r == 0) ? 0 : r - (RootOrZero(r * r - d * d) - in.pel);
    } else {
        r = in.rule == 2 ? in.L / 2 : in.rule == 3 ? in.L / 2 + in.WW : 0;
        s = (outer > in.L || r == 0) ? 0 : r - RootOrZero(r * r - in.offset * in.offset);
    }
}

// The chamber box's corners 1 to 4 (index 0 unused): the inner face of the
// walls, the outer face under rule 3, turned with the node.
void ChamberBox(const RockerStubInput& in, double (&cx)[5], double (&cy)[5]) {
    const double grow = in.rule == 3 ? in.WW : 0;
    const double x[5] = {0, -in.W / 2 - grow, in.W / 2 + grow, in.W / 2 + grow, -in.W / 2 - grow};
    const double y[5] = {0, in.L / 2 + grow, in.L / 2 + grow, -in.L / 2 - grow, -in.L / 2 - grow};
    cx[0] = cy[0] = 0;
    for (int i = 1; i <= 4; ++i)
        ROTATEXYCLOCKWISEAROUNDAB(in.nodeE + x[i], in.nodeN + y[i], in.rotation, in.nodeE, in.nodeN, cx[i], cy[i]);
}

bool InChamberBox(const double (&cx)[5], const double (&cy)[5], double e, double n) {
    return FNINBOX3(cx[1], cy[1], cx[2], cy[2], cx[3], cy[3], cx[4], cy[4], e, n);
}

// The points h either side of (e, n), square to bearing b.
void Sides(double e, double n, double b, double h, double& lX, double& lY, double& rX, double& rY) {
    Polar(e, n, b - kHalfPi, h, lX, lY);
    Polar(e, n, b + kHalfPi, h, rX, rY);
}

}  // namespace

RockerStubPoints StraightRockerStub(const RockerStubInput& in) {
    RockerStubPoints o;
    o.stubLength = in.stub;
    o.rockLength = in.rocker;
    const double h = in.Di / 2 + in.PW;
    const double outer = in.Di + 2 * in.PW;
    double b = 0, len = 0;
    Join(in.pE, in.pN, in.qE, in.qN, b, len);

    if (in.W == 0) {
        double r = 0, s = 0;
        CircleWall(in, r, s);
        double e0 = 0, n0 = 0;
        Polar(in.pE, in.pN, b, r - s, e0, n0);
        Polar(e0, n0, b - kHalfPi, h, o.blX, o.blY);
        Polar(e0, n0, b + kHalfPi, h, o.brX, o.brY);
    } else {
        Polar(in.pE, in.pN, b - kHalfPi, h, o.blX, o.blY);
        Polar(in.pE, in.pN, b + kHalfPi, h, o.brX, o.brY);
        if (in.rule != 1) {
            double cx[5], cy[5];
            ChamberBox(in, cx, cy);
            double fe = 0, fn = 0;
            Polar(in.pE, in.pN, b, 100, fe, fn);
            ToBoxEdge(o.blX, o.blY, fe, fn, cx, cy);
            ToBoxEdge(o.brX, o.brY, fe, fn, cx, cy);
            if (Dist(in.pE, in.pN, o.brX, o.brY) >= Dist(in.pE, in.pN, o.blX, o.blY)) {
                if (in.rule == 4) Polar(o.blX, o.blY, b - kPi15Digits, in.pel, o.blX, o.blY);
                Polar(o.blX, o.blY, b + kHalfPi, outer, o.brX, o.brY);
            } else {
                if (in.rule == 4) Polar(o.brX, o.brY, b - kPi15Digits, in.pel, o.brX, o.brY);
                Polar(o.brX, o.brY, b - kHalfPi, outer, o.blX, o.blY);
            }
        }
    }

    const double pieces = in.stub + in.rocker;
    if (pieces == 0) {
        o.mlX = o.blX, o.mlY = o.blY, o.mrX = o.brX, o.mrY = o.brY;
        Polar(o.blX, o.blY, b, 1, o.flX, o.flY);
        Polar(o.brX, o.brY, b, 1, o.frX, o.frY);
    } else {
        Polar(o.blX, o.blY, b, in.stub, o.mlX, o.mlY);
        Polar(o.blX, o.blY, b, pieces, o.flX, o.flY);
        Polar(o.brX, o.brY, b, in.stub, o.mrX, o.mrY);
        Polar(o.brX, o.brY, b, pieces, o.frX, o.frY);
    }
    return o;
}

RockerStubPoints CurvedRockerStub(const RockerStubInput& in, RockerStubPoints o) {
    o.stubLength = in.stub;
    o.rockLength = in.rocker;
    constexpr double kStep = 0.01;
    const double h = in.Di / 2 + in.PW;
    const cogoPoint P(in.pE, in.pN), Q(in.qE, in.qN);
    std::vector<cogoPoint> pts;
    try {
        double start = 0, step = kStep, end = 5 * in.L;
        auto along = P.CalcPointsAlongLine(&Q, start, step, end, 0, 0, in.radius, "");
        if (!along || along->empty()) {
            start = 0, step = kStep, end = 5 * in.L;
            along = P.CalcPointsAlongLine(&Q, start, step, end, 0, 0, 0, "");
        }
        if (along) pts = std::move(*along);
    } catch (...) {
        return o;  // a walk too long to make: the points stay as they were
    }

    // Drop the part inside the chamber.
    std::size_t drop = 0;
    if (in.W == 0) {
        double r = 0, s = 0;
        CircleWall(in, r, s);
        for (std::size_t k = pts.size(); k-- > 0;) {
            if (Distance(in.pE, in.pN, pts[k].Easting, pts[k].Northing) <= r - s) {
                drop = k + 1;
                break;
            }
        }
    } else {
        double cx[5], cy[5];
        ChamberBox(in, cx, cy);
        std::size_t inside = 0;
        for (std::size_t k = pts.size(); k-- > 0;) {
            const cogoPoint& next = k + 1 < pts.size() ? pts[k + 1] : Q;
            double b = 0, len = 0;
            Join(pts[k].Easting, pts[k].Northing, next.Easting, next.Northing, b, len);
            Sides(pts[k].Easting, pts[k].Northing, b, h, o.blX, o.blY, o.brX, o.brY);
            if (InChamberBox(cx, cy, pts[k].Easting, pts[k].Northing) && InChamberBox(cx, cy, o.blX, o.blY) &&
                InChamberBox(cx, cy, o.brX, o.brY)) {
                inside = k;
                break;
            }
        }
        drop = inside;
        if (in.rule == 4) {
            // Step back from the wall by the protrusion, into the chamber.
            drop = 0;
            for (std::size_t k = inside; k >= 1; --k) {
                if (static_cast<double>(inside - k + 1) * kStep >= in.pel) {
                    drop = k;
                    break;
                }
            }
        }
    }
    if (drop >= pts.size()) return o;
    pts.erase(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(drop));
    if (pts.size() < 2) return o;

    // Walk out from the wall, square to the bearing from the pipe's end.
    auto bearingTo = [&](const cogoPoint& p) {
        double b = 0, len = 0;
        Join(in.pE, in.pN, p.Easting, p.Northing, b, len);
        return b;
    };
    Sides(pts[0].Easting, pts[0].Northing, bearingTo(pts[1]), h, o.blX, o.blY, o.brX, o.brY);
    o.mlX = o.flX = o.blX, o.mlY = o.flY = o.blY;
    o.mrX = o.frX = o.brX, o.mrY = o.frY = o.brY;
    const double pieces = in.stub + in.rocker;
    // The running length counts whole steps, so that a metre of them is 1.
    int steps = 1;
    for (std::size_t k = 2; k < pts.size(); ++k, ++steps) {
        const double run = steps * kStep;
        const double e = pts[k].Easting, n = pts[k].Northing, b = bearingTo(pts[k]);
        if (run < in.stub || FNEQUALS(run, in.stub)) {
            Sides(e, n, b, h, o.mlX, o.mlY, o.mrX, o.mrY);
        } else if (run < pieces || FNEQUALS(run, pieces)) {
            Sides(e, n, b, h, o.flX, o.flY, o.frX, o.frY);
        } else if (pieces != 0 || run > 1) {
            break;
        } else {
            Sides(e, n, b, h, o.flX, o.flY, o.frX, o.frY);
        }
    }
    return o;
}

void RockerStubObject::RockerStub_6points(RockerStubPoints& out) const {
    if (!parentGrid || fromNode.empty() || pipeGuidref.empty()) return;
    const Grid& g = *parentGrid;
    RockerStubInput in;
    in.pel = gLocalPelf != 0 ? gLocalPelf : gDefaultPelf;
    in.rule = gUsersLengthChoice;

    PipeValues pv;
    GetPipeValuesByGuid(g, pipeGuidref, pv);
    NodeValues down, up;
    GetNodeValues(g, pv.downId, down);
    GetNodeValues(g, pv.upId, up);
    double dE = 0, dN = 0, uE = 0, uN = 0;
    OffsetLineEnds(down.easting, down.northing, pv.downOffset, up.easting, up.northing, pv.upOffset, dE, dN, uE, uN);
    const bool atDown = UCase(fromNode) == UCase(pv.downId);
    const NodeValues& near = atDown ? down : up;
    in.pE = atDown ? dE : uE;
    in.pN = atDown ? dN : uN;
    in.qE = atDown ? uE : dE;
    in.qN = atDown ? uN : dN;
    in.nodeE = near.easting;
    in.nodeN = near.northing;
    in.rotation = near.rotation;
    in.offset = atDown ? pv.downOffset : pv.upOffset;
    in.L = GetManholeLength(near.type);
    in.W = GetManholeWidth(near.type);
    in.WW = GetManholeWallWidth(near.type);
    in.Di = GetPipeInternalDia(pv.type);
    in.PW = GetPipeWallWidth(pv.type);

    if (pv.row > 0 && gColPipeCompGuidRef > 0 && !gColsPipeCompItems.empty()) {
        const std::int32_t compRow = g.searchCol(kPipeCompSheet, gColPipeCompGuidRef, 0, -1, pipeGuidref);
        if (compRow > 0) {
            const auto& items = gColsPipeCompItems;
            const std::int32_t stubCol = atDown ? items.front() : items.back();
            const std::int32_t rockCol =
                items.size() < 2 ? 0 : (atDown ? items[1] : items[items.size() - 2]);
            auto length = [&](std::int32_t col) {
                if (col < 1 || IsNumeric(g.text(kPipeCompSheet, col, grid::kHeaderRow2))) return 0.0;
                return LeadingNumber(g.text(kPipeCompSheet, col, compRow));
            };
            in.stub = length(stubCol);
            in.rocker = length(rockCol);
        }
    }
    in.radius = pv.radius;
    out = in.radius == 0 ? StraightRockerStub(in) : CurvedRockerStub(in, out);
}

}  // namespace fluvanta::reports
