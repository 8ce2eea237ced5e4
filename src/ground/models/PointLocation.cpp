#include "ground/models/PointLocation.h"

#include <algorithm>

#include "common/ErrorHandler.h"
#include "common/drawing/PointMarkers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/features/PointStyles.h"
#include "ground/models/EdgeSide.h"
#include "ground/models/ModelTolerances.h"
#include "ground/models/TriangleLocator.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

namespace {

// The Part of the walk and the scan: one pass; false when a corner lies
// beyond the point arrays.
bool cornerOk(std::span<const double> X, std::span<const double> Y, std::int32_t v) {
    return v >= 0 && static_cast<std::size_t>(v) < X.size() && static_cast<std::size_t>(v) < Y.size();
}

void walkAndScan(double x, double y, std::span<const double> X, std::span<const double> Y,
                 std::span<const TriSlots> Tri, std::span<const TriSlots> Adj, std::int32_t nTri, std::int32_t& tri,
                 int& side, const TriangleLocator* locator) {
    const double tolerance = tol::Locate;
    std::int64_t steps = 0;
    int e = 0;
    bool leftModel = false;
    for (;;) {
        ++e;
        const TriSlots& v = Tri[static_cast<std::size_t>(tri)];
        const std::int32_t A = v[static_cast<std::size_t>(e - 1)], B = v[static_cast<std::size_t>(e % 3)];
        if (!cornerOk(X, Y, A) || !cornerOk(X, Y, B)) {
            tri = 0;
            return;
        }
        const int r = SideOfEdge(X[A], Y[A], X[B], Y[B], x, y, tolerance);
        if (r > 0) {
            const std::int32_t next = Adj[static_cast<std::size_t>(tri)][static_cast<std::size_t>(e - 1)];
            tri = next > 0 && next <= nTri ? next : 0;
            if (tri == 0) leftModel = true;
            ++steps;
            e = 0;
        } else if (r == 0) {
            side = e;
            if (FNINBOX2(X[A], Y[A], X[B], Y[B], x, y, tolerance)) e = 3;
        }
        if (tri == 0 || e == 3) break;
        if (steps > nTri) break;
    }
    if (tri != 0 && e == 3) return;
    if (locator && locator->built()) {
        // Off the model across an edge of a concave outline, or a walk that
        // went round: the index has the answer.
        tri = locator->locate(x, y, side);
        return;
    }
    if (leftModel) return;  // a convex model: the point lies outside it
    // Scan from the last triangle down. A point on the line of an edge
    // belongs to the triangle only within the edge's box: beyond it, the
    // point is outside this triangle.
    side = 0;
    for (tri = nTri; tri >= 1; --tri) {
        const TriSlots& v = Tri[static_cast<std::size_t>(tri)];
        bool inside = true;
        int onLine = 0;
        for (int k = 0; k < 3 && inside; ++k) {
            const std::int32_t A = v[static_cast<std::size_t>(k)], B = v[static_cast<std::size_t>((k + 1) % 3)];
            if (!cornerOk(X, Y, A) || !cornerOk(X, Y, B)) {
                tri = 0;
                return;
            }
            const int r = SideOfEdge(X[A], Y[A], X[B], Y[B], x, y, tolerance);
            if (r > 0) inside = false;
            else if (r == 0 && onLine == 0) {
                if (FNINBOX2(X[A], Y[A], X[B], Y[B], x, y, tolerance)) onLine = k + 1;
                else inside = false;
            }
        }
        if (inside) {
            side = onLine;
            return;
        }
    }
    tri = 0;
}

}  // namespace

void findTri2(double x, double y, std::span<const double> X, std::span<const double> Y,
              std::span<const TriSlots> Tri, std::span<const TriSlots> Adj, std::int32_t nTri, std::int32_t& tri,
              int& side, const TriangleLocator* locator) {
    side = 0;
    if (nTri < 1) {
        tri = 0;
        return;
    }
    nTri = std::min<std::int64_t>({nTri, static_cast<std::int64_t>(Tri.size()) - 1,
                                   static_cast<std::int64_t>(Adj.size()) - 1});
    if (tri < 0) {
        tri = 0;
        return;
    }
    if (tri == 0 || tri > nTri) {
        if (locator && locator->built()) {
            tri = locator->locate(x, y, side);
            return;
        }
        tri = nTri;
    }
    for (;;) {
        try {
            walkAndScan(x, y, X, Y, Tri, Adj, nTri, tri, side, locator);
            return;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, "findTri2"));
            if (a == ErrorAnswer::Retry) continue;
            tri = 0;
            return;
        }
    }
}

double CalcLevelFromModel(double x, double y, std::span<const TriSlots> Tri, std::span<const TriSlots> Adj,
                          std::span<const std::int16_t> Con, std::int32_t nTri, std::span<const double> X,
                          std::span<const double> Y, std::span<const double> Z, std::int32_t startTri,
                          const TriangleLocator* locator) {
    for (;;) {
        try {
            std::int32_t t = startTri;
            int side = 0;
            findTri2(x, y, X, Y, Tri, Adj, nTri, t, side, locator);
            if (t <= 0) return kNoLevel;
            if (static_cast<std::size_t>(t) >= Con.size() || Con[static_cast<std::size_t>(t)] == 0) return kNoLevel;
            double level = 0;
            if (!LevelInTriangle(t, X, Y, Z, Tri, x, y, level)) return kNoLevel;
            return level;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, "CalcLevelFromModel"));
            if (a == ErrorAnswer::Retry) continue;
            return 0;
        }
    }
}

bool FindNearestModelPoint(double x, double y, std::span<const double> X, std::span<const double> Y,
                           std::span<const double> Z, std::int32_t count, bool onlyWithLevels,
                           std::int32_t& pointNumber, const PointGrid* grid) {
    pointNumber = 0;
    count = std::min<std::int64_t>({count, static_cast<std::int64_t>(X.size()) - 1,
                                    static_cast<std::int64_t>(Y.size()) - 1,
                                    static_cast<std::int64_t>(Z.size()) - 1});
    if (count < 1) return false;
    if (grid && grid->built()) {
        pointNumber = grid->nearest(x, y, Z, onlyWithLevels);
        return pointNumber > 0;
    }
    double best = 1e20;
    std::int32_t found = 0;
    for (std::int32_t i = 1; best > tol::NearestStop && i <= count; ++i) {
        const double d = Distance(x, y, X[static_cast<std::size_t>(i)], Y[static_cast<std::size_t>(i)]);
        if (d < best && !(onlyWithLevels && Z[static_cast<std::size_t>(i)] == kNoLevel)) {
            found = i;
            best = d;
        }
    }
    pointNumber = found;
    return found > 0;
}

int FINDNEAREST3D(double x, double y, const SplitArray<double>& X, const SplitArray<double>& Y,
                  const SplitArray<double>& Z, std::int32_t /*flag*/, std::int32_t count, std::int32_t& pointNumber) {
    pointNumber = 0;
    count = std::min({count, X.size() - 1, Y.size() - 1, Z.size() - 1});
    if (count < 1) return -1;
    FindNearestModelPoint(x, y, X.span(), Y.span(), Z.span(), count, false, pointNumber);
    return 0;
}

bool FindNearestModelPointSplit(double x, double y, const SplitArray<double>& X, const SplitArray<double>& Y,
                                const SplitArray<double>& Z, std::int32_t count, std::int32_t flag) {
    std::int32_t point = 0;
    const int code = FINDNEAREST3D(x, y, X, Y, Z, flag, count, point);
    if (code > 0) {
        HandleError(RuntimeError(code, errorDescription(code)), "Finding Nearest Point");
        return false;
    }
    return true;
}

void DrawPointSymbol(Canvas& picture, double x, double y, bool blank) {
    Colour colour;
    if (blank) colour = picture.BackColor();
    else if (gUseModelColour) colour = gModelColour;
    else colour = gPointStyles[1].colour;
    const double left = picture.ScaleLeft(), right = picture.ScaleLeft() + picture.ScaleWidth();
    const double top = picture.ScaleTop(), bottom = picture.ScaleTop() + picture.ScaleHeight();
    if (!(x >= left && x <= right && y >= bottom && y <= top)) return;
    DrawPointMarker(&picture, gPointStyles[0].shape, gPointStyleSizes[0], gPointStyles[0].penSize, picture.BackColor(),
                    x, y);
    DrawPointMarker(&picture, gPointStyles[1].shape, gPointStyleSizes[1], gPointStyles[1].penSize, colour, x, y);
}

}  // namespace fluvanta::ground
