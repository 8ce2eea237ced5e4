#include "ground/triangulation/IncrementalTriangulation.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "common/geometry/GeometryLibrary.h"
#include "ground/models/EdgeSide.h"
#include "ground/models/ModelTolerances.h"
#include "ground/models/TriangleDrawing.h"
#include "ground/triangulation/ExactPredicates.h"
#include "platform/runtime/LargePages.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::ground {

namespace {

inline int next1(int k) { return k % 3 + 1; }
inline std::int32_t at(const std::vector<TriSlots>& table, std::int32_t t, int s) {
    return table[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}

// ---- point location ------------------------------------------------------------

void findContaining(const double* X, const double* Y, std::int32_t p, const std::vector<TriSlots>& tri,
                    const std::vector<TriSlots>& adj, std::int32_t count, std::int32_t& t, bool& onEdge,
                    int& edgeSlot, bool& onVertex, int& vertexSlot, bool split) {
    const double px = X[p], py = Y[p];
    const double tol = tol::Locate;
    if (t < 1 || t > count) t = count;
    onEdge = onVertex = false;
    edgeSlot = vertexSlot = 0;
    std::int64_t steps = 1;
    int e = 0;
    std::int32_t previous = 0;
    if (t >= 1) {
        for (;;) {
            ++e;
            const std::int32_t a = at(tri, t, e), b = at(tri, t, next1(e));
            const int w = SideOfEdge(X[a], Y[a], X[b], Y[b], px, py, tol);
            if (w > 0) {
                previous = t;
                t = std::max(at(adj, t, e), 0);
                ++steps;
                if (t == 0 && FNONLINE2(X[a], Y[a], X[b], Y[b], px, py, tol, false)) {
                    onEdge = true;
                    edgeSlot = e;
                    t = previous;
                }
                e = 0;
            } else if (w == 0) {
                int r = 0;
                if (at(adj, t, e) <= 0) {
                    if (FNONLINE(X[a], Y[a], X[b], Y[b], px, py)) {
                        onEdge = true;
                        edgeSlot = e;
                    }
                } else {
                    const bool alongY = std::fabs(Y[b] - Y[a]) >= std::fabs(X[b] - X[a]);
                    const double pa = alongY ? Y[a] : X[a], pb = alongY ? Y[b] : X[b], pp = alongY ? py : px;
                    if (pp > std::min(pa, pb) - tol && pp < std::max(pa, pb) + tol) {
                        onEdge = true;
                        edgeSlot = e;
                    } else {
                        r = pp > pb ? 1 : (pp < pb ? -1 : 0);
                    }
                }
                if (!split && e == 3 && !onEdge) {
                    // On the line of the third edge beyond its ends: move on.
                    const std::int32_t n3 = at(adj, t, 3), n2 = at(adj, t, 2), n1 = at(adj, t, 1);
                    const std::int32_t left = t;
                    if (n3 > 0 && r > 0 && n3 != previous) t = n3;
                    else if (n2 == previous || n2 <= 0) t = std::max(n1, 0);
                    else t = n2;
                    previous = left;
                    e = 0;
                    ++steps;
                }
            }
            if (onEdge || steps > count || t == 0 || e == 3) break;
        }
    }
    if (t == 0 || steps > count) {
        // Scan, from cleared flags.
        t = 0;
        onEdge = false;
        edgeSlot = 0;
        for (std::int32_t i = 1; i <= count && t == 0; ++i) {
            const std::int32_t a = at(tri, i, 1), b = at(tri, i, 2), c = at(tri, i, 3);
            if (FNONLINE2(X[a], Y[a], X[b], Y[b], px, py, tol, false)) {
                onEdge = true, edgeSlot = 1, t = i;
            } else if (FNONLINE2(X[b], Y[b], X[c], Y[c], px, py, tol, false)) {
                onEdge = true, edgeSlot = 2, t = i;
            } else if (FNONLINE2(X[c], Y[c], X[a], Y[a], px, py, tol, false)) {
                onEdge = true, edgeSlot = 3, t = i;
            } else if (SideOfEdge(X[a], Y[a], X[b], Y[b], px, py, tol) < 0 &&
                       SideOfEdge(X[b], Y[b], X[c], Y[c], px, py, tol) < 0 &&
                       SideOfEdge(X[c], Y[c], X[a], Y[a], px, py, tol) < 0) {
                t = i;
            }
        }
    }
    if (onEdge && t > 0) {
        for (int s = 1; s <= 3; ++s) {
            const std::int32_t v = at(tri, t, s);
            if (FNEQUALS2(X[v], px, tol) && FNEQUALS2(Y[v], py, tol)) {
                onVertex = true;
                vertexSlot = s;
                onEdge = false;
                edgeSlot = 0;
                break;
            }
        }
    }
}

// ---- the run -----------------------------------------------------------------------

struct TriangulationRun {
    std::int32_t counter = 0;   // calls dealt with
    std::int32_t lastTri = 0;   // where the next walk starts
    std::vector<std::int32_t> order;       // call k deals with point order[k]
    std::vector<std::int32_t> hullPoints;  // sorted
};
TriangulationRun gRun32IncrementalTriangulation;
TriangulationRun gRunSplitIncrementalTriangulation;

// Twice the signed area of the hull polygon (0 when all its points lie on a line).
double hullArea2(const double* X, const double* Y, const HullList& hull, std::int32_t hullCount) {
    if (hullCount < 3) return 0;
    const double ox = X[hull[1]], oy = Y[hull[1]];
    double a = 0;
    for (std::int32_t k = 2; k < hullCount; ++k) {
        const double x1 = X[hull[k]] - ox, y1 = Y[hull[k]] - oy;
        const double x2 = X[hull[k + 1]] - ox, y2 = Y[hull[k + 1]] - oy;
        a += x1 * y2 - x2 * y1;
    }
    return a;
}

struct CallArgs {
    const double* X;
    const double* Y;
    const double* Z;
    std::int16_t* insert;
    std::uint8_t* dropped;  // null for the split twin
    std::int32_t n;
    Canvas* picture;
    double xOffset, yOffset;
    bool draw;
    Colour colour;
    const HullList& hull;
    std::int32_t hullCount;
};

void firstCall(TriangulationRun& run, const CallArgs& a, TriangleTables& tb, std::int32_t& count) {
    run = TriangulationRun{};
    for (std::int32_t i = 1; i <= a.n; ++i) a.insert[i] = HasLevel(a.Z[i]) ? -1 : 0;
    if (a.hullCount < 3 || a.hullCount > a.n || static_cast<std::int32_t>(a.hull.size()) <= a.hullCount)
        raiseError(err::InvalidProcedureCall);
    for (std::int32_t k = 1; k <= a.hullCount; ++k)
        if (a.hull[k] < 1 || a.hull[k] > a.n) raiseError(err::SubscriptOutOfRange);
    // A hull that encloses nothing gives triangles of no area: not a model.
    if (hullArea2(a.X, a.Y, a.hull, a.hullCount) <= 0) raiseError(err::InvalidProcedureCall);

    // The fan is built over the hull's corners only. A point that lies on a
    // hull edge between two corners (the flat hull lists them) would make
    // triangles of no area with the fan's apex, which no flip can mend; it
    // goes in afterwards, on its hull edge, like any other point.
    // A turn whose sine is below 1e-9 is no corner: a point computed onto a
    // hull edge lies a rounding error off its line.
    const auto isCorner = [&](std::int32_t q, std::int32_t p, std::int32_t r) {
        const double ux = a.X[p] - a.X[q], uy = a.Y[p] - a.Y[q], vx = a.X[r] - a.X[p], vy = a.Y[r] - a.Y[p];
        const double turn = ux * vy - uy * vx;
        return turn > 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy);
    };
    std::vector<std::int32_t> corners;
    for (std::int32_t k = 1; k <= a.hullCount; ++k) {
        const std::int32_t p = a.hull[k], q = a.hull[k == 1 ? a.hullCount : k - 1];
        const std::int32_t r = a.hull[k == a.hullCount ? 1 : k + 1];
        if (isCorner(q, p, r)) corners.push_back(p);
    }
    if (!tb.split) {
        // The flat hull lists the points along its edges, some a hair apart,
        // where a rounding error off the line makes a turn with a sine above
        // 1e-9: the fan's corners are those that still turn so between the
        // corners either side of them, so that the fan is convex. The first
        // (the lowest point) is a corner of any hull.
        std::vector<std::int32_t> kept;
        for (const std::int32_t p : corners) {
            while (kept.size() >= 2 && !isCorner(kept[kept.size() - 2], kept.back(), p)) kept.pop_back();
            kept.push_back(p);
        }
        while (kept.size() >= 3 && !isCorner(kept[kept.size() - 2], kept.back(), kept.front())) kept.pop_back();
        corners = std::move(kept);
    }
    if (corners.size() < 3) raiseError(err::InvalidProcedureCall);
    if (!tb.split) {
        // Room for the 2n triangles n points make at most (and the 100 the
        // tables grow ahead by), so that growing never moves them.
        const std::size_t room = 2 * static_cast<std::size_t>(a.n) + 102;
        for (std::vector<TriSlots>* v : {&tb.tri, &tb.adj}) {
            if (v->capacity() >= room) continue;
            v->reserve(room);
            AdviseLargePages(v->data(), room * sizeof(TriSlots));
        }
        for (std::vector<std::int16_t>* v : {&tb.flags, &tb.layers})
            if (v->capacity() < room) v->reserve(room);
    }
    for (std::size_t k = 2; k < corners.size(); ++k) {
        const std::int32_t t = count + 1;
        tb.grow(t);
        count = t;
        tb.tri[static_cast<std::size_t>(t)] = {corners[0], corners[k - 1], corners[k]};
        tb.adj[static_cast<std::size_t>(t)] = {t - 1, 0, t + 1};
        if (a.draw && a.picture) {
            const TriSlots& v = tb.tri[static_cast<std::size_t>(t)];
            DrawTriangleEdges(a.picture, a.X[v[0]], a.Y[v[0]], a.X[v[1]], a.Y[v[1]], a.X[v[2]], a.Y[v[2]], a.colour);
        }
    }
    for (std::int32_t c : corners) a.insert[c] = 0;
    tb.adj[static_cast<std::size_t>(count)][2] = 0;
    run.hullPoints.assign(a.hull.begin() + 1, a.hull.begin() + a.hullCount + 1);
    std::sort(run.hullPoints.begin(), run.hullPoints.end());

    // The fan's long edges are flip-tested like any other before the first
    // point goes in, so the network is Delaunay from the start.
    LegaliseAllEdges(a.X, a.Y, tb.tri, tb.adj, count, !tb.split);

    // Call k deals with point order[k]: the points to insert in spatial
    // order, then the others; the list is put in order where it stands.
    run.order.reserve(static_cast<std::size_t>(a.n) + 1);
    run.order.push_back(0);
    for (std::int32_t i = 1; i <= a.n; ++i)
        if (a.insert[i]) run.order.push_back(i);
    const std::size_t inserting = run.order.size() - 1;
    for (std::int32_t i = 1; i <= a.n; ++i)
        if (!a.insert[i]) run.order.push_back(i);
    SpatialInsertionOrderInPlace(a.X, a.Y, std::span<std::int32_t>(run.order).subspan(1, inserting));
    run.lastTri = count;
}

// (a, b, c) turn anticlockwise: a triangle with an area. Decided exactly.
bool hasArea(const CallArgs& a, std::int32_t i, std::int32_t j, std::int32_t k) {
    return OrientationSign(a.X[i], a.Y[i], a.X[j], a.Y[j], a.X[k], a.Y[k]) > 0;
}

// Whether the insertion case the location chose for p gives triangles that
// all have an area. The location works to 0.0001, so a point that lies a
// hair off an edge's line is taken as on it, and one a hair outside a
// triangle as inside it; that is harmless unless p lies exactly on a line
// through two corners of the triangles it would split (a fence point next to
// a long, thin triangle along the fence): then the case leaves a triangle of
// no area, or one turned over.
bool caseKeepsAreas(const CallArgs& a, const TriangleTables& tb, std::int32_t t, bool onEdge, int edgeSlot,
                    std::int32_t p) {
    const TriSlots& v = tb.tri[static_cast<std::size_t>(t)];
    if (!onEdge) return hasArea(a, v[0], v[1], p) && hasArea(a, v[1], v[2], p) && hasArea(a, v[2], v[0], p);
    const int k = edgeSlot - 1;
    const std::int32_t ea = v[static_cast<std::size_t>(k)], eb = v[static_cast<std::size_t>((k + 1) % 3)];
    const std::int32_t c = v[static_cast<std::size_t>((k + 2) % 3)];
    if (!hasArea(a, c, ea, p) || !hasArea(a, eb, c, p)) return false;
    const std::int32_t t2 = tb.adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
    if (t2 <= 0) return true;
    const TriSlots& w = tb.tri[static_cast<std::size_t>(t2)];
    for (int j = 0; j < 3; ++j)
        if (w[static_cast<std::size_t>(j)] == eb && w[static_cast<std::size_t>((j + 1) % 3)] == ea) {
            const std::int32_t d = w[static_cast<std::size_t>((j + 2) % 3)];
            return hasArea(a, ea, d, p) && hasArea(a, d, eb, p);
        }
    return false;
}

// Calls visit(triangle, slot) for every triangle round the corner at slot s
// of t, crossing the edges that meet there as the replacement of a
// coincident vertex walks, until the walk is back at t. False, part way,
// when it is not: the corner lies on the network's outline, or the
// neighbours do not lead round it.
template <class Visit>
bool visitRoundInnerVertex(const TriangleTables& tb, std::int32_t count, std::int32_t t, int s, Visit&& visit) {
    const std::int32_t v = at(tb.tri, t, s);
    std::int32_t cur = t;
    int i = s;
    for (std::int32_t steps = 0; steps < count; ++steps) {
        visit(cur, i);
        const std::int32_t prev = cur;
        cur = at(tb.adj, cur, next1(next1(i)));
        if (cur == t) return true;
        if (cur <= 0 || cur > count) return false;
        bool notFound = false;
        FindNeighbourSlot(tb.adj, cur, prev, i, notFound);
        if (notFound || at(tb.tri, cur, i) != v) return false;
    }
    return false;
}

// Whether every triangle round v, the corner at slot s of t, keeps its area
// with p in v's place: a point a hair beyond a fan chord that v lies just
// inside would turn the triangle on the chord over. At v's very place p
// turns none over. An inner corner's triangles are those the walk round it
// meets; for a corner on the outline (a point a hair beyond a fence, placed
// on it) every triangle of the network is looked at.
bool replacementKeepsAreas(const CallArgs& a, const TriangleTables& tb, std::int32_t count, std::int32_t t, int s,
                           std::int32_t p) {
    const std::int32_t v = at(tb.tri, t, s);
    if (a.X[p] == a.X[v] && a.Y[p] == a.Y[v]) return true;
    bool keeps = true;
    if (visitRoundInnerVertex(tb, count, t, s, [&](std::int32_t w, int k) {
            if (!hasArea(a, p, at(tb.tri, w, next1(k)), at(tb.tri, w, next1(next1(k))))) keeps = false;
        }))
        return keeps;
    for (std::int32_t i = 1; i <= count; ++i) {
        const TriSlots& w = tb.tri[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < 3; ++k)
            if (w[k] == v && !hasArea(a, p, w[(k + 1) % 3], w[(k + 2) % 3])) return false;
    }
    return true;
}

// Places p exactly: the first triangle that holds p inside or on its
// boundary. t is 0 when none does (p outside the network).
void locateExactly(const CallArgs& a, const TriangleTables& tb, std::int32_t count, std::int32_t p, std::int32_t& t,
                   bool& onEdge, int& edgeSlot, bool& onVertex, int& vertexSlot) {
    t = 0;
    onEdge = onVertex = false;
    edgeSlot = vertexSlot = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const TriSlots& v = tb.tri[static_cast<std::size_t>(i)];
        int sign[3], zeros = 0;
        bool outside = false;
        for (int s = 0; s < 3; ++s) {
            const std::int32_t u = v[static_cast<std::size_t>(s)], w = v[static_cast<std::size_t>((s + 1) % 3)];
            sign[s] = OrientationSign(a.X[u], a.Y[u], a.X[w], a.Y[w], a.X[p], a.Y[p]);
            if (sign[s] < 0) outside = true;
            if (sign[s] == 0) ++zeros;
        }
        if (outside || zeros == 3) continue;
        t = i;
        if (zeros == 1) {
            onEdge = true;
            for (int s = 0; s < 3; ++s)
                if (sign[s] == 0) edgeSlot = s + 1;
        } else if (zeros == 2) {
            // On two edges' lines: at their shared corner.
            onVertex = true;
            for (int s = 0; s < 3; ++s)
                if (sign[s] == 0 && sign[(s + 2) % 3] == 0) vertexSlot = s + 1;
        }
        return;
    }
}

// Places p, which lies in no triangle, on a hull edge it lies just beyond
// (within the location's 0.0001 of the edge): the first where both
// triangles the insertion makes have an area. t is 0 when there is none.
// Such a point lies a rounding error off a straight fence of points (one
// worked out onto a line), beyond the fence's chord between two of them,
// where the location took it for a point on an inner edge.
void placeOnHullEdge(const CallArgs& a, const TriangleTables& tb, std::int32_t count, std::int32_t p,
                     std::int32_t& t, int& edgeSlot) {
    t = 0;
    edgeSlot = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const TriSlots& v = tb.tri[static_cast<std::size_t>(i)];
        for (int s = 0; s < 3; ++s) {
            if (tb.adj[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)] > 0) continue;
            const std::int32_t ea = v[static_cast<std::size_t>(s)], eb = v[static_cast<std::size_t>((s + 1) % 3)];
            const std::int32_t c = v[static_cast<std::size_t>((s + 2) % 3)];
            if (OrientationSign(a.X[ea], a.Y[ea], a.X[eb], a.Y[eb], a.X[p], a.Y[p]) >= 0) continue;
            if (!FNONLINE2(a.X[ea], a.Y[ea], a.X[eb], a.Y[eb], a.X[p], a.Y[p], tol::Locate, false)) continue;
            if (hasArea(a, c, ea, p) && hasArea(a, eb, c, p)) {
                t = i;
                edgeSlot = s + 1;
                return;
            }
        }
    }
}

void dealWith(TriangulationRun& run, const CallArgs& a, TriangleTables& tb, std::int32_t& count, std::int32_t p) {
    gTriProgressPicture = a.picture;
    std::int32_t t = run.lastTri;
    bool onEdge = false, onVertex = false;
    int edgeSlot = 0, vertexSlot = 0;
    findContaining(a.X, a.Y, p, tb.tri, tb.adj, count, t, onEdge, edgeSlot, onVertex, vertexSlot, tb.split);
    if (t != 0 && !onVertex && !caseKeepsAreas(a, tb, t, onEdge, edgeSlot, p)) {
        locateExactly(a, tb, count, p, t, onEdge, edgeSlot, onVertex, vertexSlot);
        if (t == 0) {
            placeOnHullEdge(a, tb, count, p, t, edgeSlot);
            onEdge = t != 0;
        }
        // Still no case that keeps every triangle's area: p is left out, as
        // a point the location cannot place is.
        if (t != 0 && !onVertex && !caseKeepsAreas(a, tb, t, onEdge, edgeSlot, p)) t = 0;
    }
    run.lastTri = t;
    if (t != 0) {
        if (onVertex) {
            const std::int32_t v = tb.tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(vertexSlot - 1)];
            // Whatever order the two meet in, the higher point stays, and of
            // equal ones the first in point order (a hull corner on a tie).
            // The flat twin keeps a hull point already in the network against
            // one a hair from it whatever the levels: the points it models
            // are an outline's, and one a hair inside must not move the
            // outline in. A second shot at the very place is settled by level
            // as ever.
            const bool hullPoint = std::binary_search(run.hullPoints.begin(), run.hullPoints.end(), v);
            const bool samePlace = a.X[p] == a.X[v] && a.Y[p] == a.Y[v];
            const bool takesOver = !(hullPoint && !tb.split && !samePlace) &&
                                   (a.Z[p] > a.Z[v] || (a.Z[p] == a.Z[v] && p < v && !hullPoint));
            const bool keepsAreas = tb.split || !takesOver || replacementKeepsAreas(a, tb, count, t, vertexSlot, p);
            const std::int32_t loser = takesOver && keepsAreas ? v : p;
            if (a.dropped) a.dropped[loser] = 1;
            if (takesOver && keepsAreas) {
                // Put p in v's place all round v.
                detail::replaceCoincidentVertex(a.Z, tb.tri, tb.adj, p, t, vertexSlot, true);
                if (a.dropped) a.dropped[p] = 0;
            }
        } else if (onEdge) {
            if (tb.adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(edgeSlot - 1)] == 0)
                detail::insertOnHullEdge(tb, a.X, a.Y, a.xOffset, a.yOffset, count, p, t, edgeSlot, a.draw, a.picture,
                                         true);
            else
                detail::insertOnSharedEdge(tb, a.X, a.Y, a.xOffset, a.yOffset, count, p, t, edgeSlot, a.draw,
                                           a.picture, true);
        } else {
            detail::insertInTriangle(tb, a.X, a.Y, a.xOffset, a.yOffset, count, t, p, a.draw, a.picture, true);
        }
    }
    gTriProgressPicture = nullptr;
}

void step(TriangulationRun& run, const CallArgs& a, TriangleTables& tb, std::int32_t& count, int& progress,
          bool& done, bool& succeeded) {
    succeeded = true;
    if (count == 0) {
        try {
            firstCall(run, a, tb, count);
            progress = 0;
        } catch (const RuntimeError&) {
            done = true;
            succeeded = false;
            return;
        }
    }
    try {
        const std::int32_t k = ++run.counter;
        if (k > a.n) {
            done = true;
            return;
        }
        const std::int32_t p = run.order[static_cast<std::size_t>(k)];
        if (a.insert[p]) dealWith(run, a, tb, count, p);
        // The order is read once, front to back, while the tables grow: what
        // has been read is given back, a stretch at a time.
        constexpr std::int32_t kGiveBack = 1 << 16;
        if (k % kGiveBack == 0) GiveBackPages(run.order.data() + (k - kGiveBack), kGiveBack * sizeof(std::int32_t));
        progress = static_cast<int>(Int(static_cast<double>(k) / a.n * 100.0));
        if (k == a.n) {
            done = true;
            // The run's lists are let go with the last point; only the
            // counter is looked at again.
            std::vector<std::int32_t>().swap(run.order);
            std::vector<std::int32_t>().swap(run.hullPoints);
        }
    } catch (const RuntimeError&) {
        gTriProgressPicture = nullptr;
        done = true;
        succeeded = false;
    }
}

// Hilbert index of (x, y) on a 2^16 grid.
std::uint64_t hilbertIndex(std::uint32_t x, std::uint32_t y) {
    constexpr std::uint32_t n = 1u << 16;
    std::uint64_t d = 0;
    for (std::uint32_t s = n / 2; s > 0; s /= 2) {
        const std::uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = n - 1 - x;
                y = n - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// A place on the 0..65535 grid of the Hilbert order; a span the doubles
// cannot hold (infinite, or infinity times 0) gives a place, not a NaN cast.
double gridPlace(double t) { return t >= 0 ? (t <= 65535.0 ? t : 65535.0) : 0.0; }

}  // namespace

std::vector<std::int32_t> SpatialInsertionOrder(const double* X, const double* Y, std::vector<std::int32_t> points) {
    SpatialInsertionOrderInPlace(X, Y, points);
    return points;
}

void SpatialInsertionOrderInPlace(const double* X, const double* Y, std::span<std::int32_t> points) {
    if (points.size() < 2) return;
    double minX = X[points[0]], maxX = minX, minY = Y[points[0]], maxY = minY;
    for (std::int32_t i : points) {
        minX = std::min(minX, X[i]);
        maxX = std::max(maxX, X[i]);
        minY = std::min(minY, Y[i]);
        maxY = std::max(maxY, Y[i]);
    }
    const double span = std::max({maxX - minX, maxY - minY, 1e-12});
    const double scale = 65535.0 / span;
    std::mt19937 rng(20);
    std::shuffle(points.begin(), points.end(), rng);
    // Rounds: ..., n/8, n/4, n/2 of the shuffled points, the first round at
    // most a few hundred; each round in Hilbert order.
    std::vector<std::size_t> bounds{points.size()};
    while (bounds.back() > 256) bounds.push_back(bounds.back() / 2);
    bounds.push_back(0);
    std::reverse(bounds.begin(), bounds.end());
    // Each point keyed by its Hilbert index (below 2^32 on the 2^16 grid) in
    // the high half and its number in the low half: sorting the keys sorts by
    // index, then by number, in 8 bytes a point.
    std::vector<std::uint64_t> keyed;
    keyed.reserve(bounds[bounds.size() - 1] - bounds[bounds.size() - 2]);
    // The shuffled points' coordinates lie anywhere in memory: those of a
    // point a little ahead are fetched while this one is keyed.
    constexpr std::size_t kAhead = 16;
    for (std::size_t r = 0; r + 1 < bounds.size(); ++r) {
        keyed.clear();
        for (std::size_t k = bounds[r]; k < bounds[r + 1]; ++k) {
            if (k + kAhead < bounds[r + 1]) {
                __builtin_prefetch(X + points[k + kAhead]);
                __builtin_prefetch(Y + points[k + kAhead]);
            }
            const std::int32_t i = points[k];
            const auto hx = static_cast<std::uint32_t>(gridPlace((X[i] - minX) * scale));
            const auto hy = static_cast<std::uint32_t>(gridPlace((Y[i] - minY) * scale));
            keyed.push_back(hilbertIndex(hx, hy) << 32 | static_cast<std::uint32_t>(i));
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < keyed.size(); ++k)
            points[bounds[r] + k] = static_cast<std::int32_t>(keyed[k] & 0xFFFFFFFFu);
    }
}

void LegaliseAllEdges(const double* X, const double* Y, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                      std::int32_t count, bool guard) {
    std::vector<std::pair<std::int32_t, int>> stack;
    for (std::int32_t t = 1; t <= count; ++t)
        for (int k = 1; k <= 3; ++k)
            if (at(adj, t, k) > t) stack.emplace_back(t, k);
    // Lawson's flips never bring back an edge they have taken out, so a
    // sound network of n points is legal after at most n(n - 1) / 2 flips,
    // each testing four edges again: the fan over a long, thin hull of
    // thousands of corners takes millions. The guard lies beyond that, so
    // it stops only a network that would keep flipping.
    const std::int64_t points = static_cast<std::int64_t>(count) + 2;
    std::int64_t budget = static_cast<std::int64_t>(stack.size()) + 5 * (points * (points - 1) / 2) + 1000;
    while (!stack.empty() && --budget >= 0) {
        const auto [t, k] = stack.back();
        stack.pop_back();
        const std::int32_t t2 = at(adj, t, k);
        if (t2 <= 0) continue;
        int j = 0;
        bool notFound = false;
        FindNeighbourSlot(adj, t2, t, j, notFound);
        if (notFound) continue;
        const std::int32_t P1 = at(tri, t, k), P2 = at(tri, t, next1(k)), P3 = at(tri, t, next1(next1(k)));
        const std::int32_t P6 = at(tri, t2, next1(next1(j)));
        if (!detail::FlipWanted(X[P1], Y[P1], X[P2], Y[P2], X[P3], Y[P3], X[P6], Y[P6], guard)) continue;
        detail::flipDiagonal(tri, adj, t, k, t2, j);
        stack.emplace_back(t, 1);
        stack.emplace_back(t, 2);
        stack.emplace_back(t2, 2);
        stack.emplace_back(t2, 3);
    }
}

void FindContainingTriangle32(const double* X, const double* Y, std::int32_t p, const TriTable& tri,
                              const TriTable& adj, std::int32_t count, std::int32_t& t, bool& onEdge, int& edgeSlot,
                              bool& onVertex, int& vertexSlot) {
    findContaining(X, Y, p, tri, adj, count, t, onEdge, edgeSlot, onVertex, vertexSlot, false);
}

void FindContainingTriangle(const SplitArray<double>& X, const SplitArray<double>& Y, std::int32_t p,
                            const SplitArray<TriSlots>& tri, const SplitArray<TriSlots>& adj,
                            const SplitArray<std::int16_t>& /*contourFlags*/, std::int32_t count, std::int32_t& t,
                            bool& onEdge, int& edgeSlot, bool& onVertex, int& vertexSlot) {
    findContaining(X.data(), Y.data(), p, tri.storage(), adj.storage(), count, t, onEdge, edgeSlot, onVertex,
                   vertexSlot, true);
}

void CalculateTriangles32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          std::vector<std::int16_t>& insertFlags, DroppedFlags& dropped, std::int32_t n,
                          Canvas* picture, double xOffset, double yOffset, bool draw, Colour colour,
                          const HullList& hull, std::int32_t hullCount, TriTable& tri, TriTable& adj,
                          FlagTable& flags, FlagTable& layers, std::int32_t& count, int& progress, bool& done,
                          bool& succeeded) {
    const auto need = static_cast<std::size_t>(std::max(n, 0)) + 1;
    if (X.size() < need || Y.size() < need || Z.size() < need || insertFlags.size() < need || dropped.size() < need ||
        n < 1) {
        done = true;
        succeeded = false;
        return;
    }
    CallArgs a{X.data(), Y.data(), Z.data(), insertFlags.data(), dropped.data(), n, picture, xOffset, yOffset,
               draw, colour, hull, hullCount};
    TriangleTables tb{tri, adj, flags, layers, false};
    step(gRun32IncrementalTriangulation, a, tb, count, progress, done, succeeded);
}

void CalculateTriangles(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                        SplitArray<std::int16_t>& insertFlags, std::int32_t n, Canvas* picture, double xOffset,
                        double yOffset, bool draw, Colour colour, const HullList& hull, std::int32_t hullCount,
                        SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                        SplitArray<std::int16_t>& layers, std::int32_t& count, int& progress, bool& done,
                        bool& succeeded) {
    if (n >= X.size() || n >= Y.size() || n >= Z.size() || n >= insertFlags.size() || n < 1) {
        done = true;
        succeeded = false;
        return;
    }
    CallArgs a{X.data(), Y.data(), Z.data(), insertFlags.data(), nullptr, n, picture, xOffset, yOffset,
               draw, colour, hull, hullCount};
    TriangleTables tb{tri.storage(), adj.storage(), flags.storage(), layers.storage(), true};
    step(gRunSplitIncrementalTriangulation, a, tb, count, progress, done, succeeded);
}

}  // namespace fluvanta::ground
