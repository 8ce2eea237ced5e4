#include "reports/manholes/RockerStub.h"

#include <cmath>

#include "app/document/DocumentState.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::reports {

namespace {

constexpr double kHalfPi = 1.5707963267949;
constexpr double kPi = 3.14159265358979;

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
        if (in.rule == 4) {
            r = in.L / 2;
            const double d = std::fabs(in.offset) + in.Di / 2 + in.PW;
            s = (outer > in.L || r == 0) ? 0 : r - (RootOrZero(r * r - d * d) - in.pel);
        } else {
            r = in.rule == 2 ? in.L / 2 : in.rule == 3 ? in.L / 2 + in.WW : 0;
            s = (outer > in.L || r == 0) ? 0 : r - RootOrZero(r * r - in.offset * in.offset);
        }
        double e0 = 0, n0 = 0;
        Polar(in.pE, in.pN, b, r - s, e0, n0);
        Polar(e0, n0, b - kHalfPi, h, o.blX, o.blY);
        Polar(e0, n0, b + kHalfPi, h, o.brX, o.brY);
    } else {
        Polar(in.pE, in.pN, b - kHalfPi, h, o.blX, o.blY);
        Polar(in.pE, in.pN, b + kHalfPi, h, o.brX, o.brY);
        if (in.rule != 1) {
            const double grow = in.rule == 3 ? in.WW : 0;
            double cx[5] = {0, -in.W / 2 - grow, in.W / 2 + grow, in.W / 2 + grow, -in.W / 2 - grow};
            double cy[5] = {0, in.L / 2 + grow, in.L / 2 + grow, -in.L / 2 - grow, -in.L / 2 - grow};
            for (int i = 1; i <= 4; ++i) {
                const double e = in.nodeE + cx[i], n = in.nodeN + cy[i];
                ROTATEXYCLOCKWISEAROUNDAB(e, n, in.rotation, in.nodeE, in.nodeN, cx[i], cy[i]);
            }
            double fe = 0, fn = 0;
            Polar(in.pE, in.pN, b, 100, fe, fn);
            ToBoxEdge(o.blX, o.blY, fe, fn, cx, cy);
            ToBoxEdge(o.brX, o.brY, fe, fn, cx, cy);
            if (Dist(in.pE, in.pN, o.brX, o.brY) >= Dist(in.pE, in.pN, o.blX, o.blY)) {
                if (in.rule == 4) Polar(o.blX, o.blY, b - kPi, in.pel, o.blX, o.blY);
                Polar(o.blX, o.blY, b + kHalfPi, outer, o.brX, o.brY);
            } else {
                if (in.rule == 4) Polar(o.brX, o.brY, b - kPi, in.pel, o.brX, o.brY);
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
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    const bool atDown = upper(fromNode) == upper(pv.downId);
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
                return Val(g.text(kPipeCompSheet, col, compRow));
            };
            in.stub = length(stubCol);
            in.rocker = length(rockCol);
        }
    }
    out = StraightRockerStub(in);
}

}  // namespace fluvanta::reports
