#include "ground/triangulation/PointInsertion.h"

#include <algorithm>

#include "ground/models/TriangleDrawing.h"
#include "ground/triangulation/ExactPredicates.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

inline int next1PointInsertion(int k) { return k % 3 + 1; }
// Slot s (1..3) of a triangle's table entry.
inline std::int32_t& atPointInsertion(std::vector<TriSlots>& table, std::int32_t t, int s) {
    return table[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}
inline std::int32_t atPointInsertion(const std::vector<TriSlots>& table, std::int32_t t, int s) {
    return table[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}

void drawTriangle(Canvas* picture, const double* X, const double* Y, const TriSlots& v, double xOffset,
                  double yOffset, Colour colour) {
    if (!picture) return;
    DrawTriangleEdges(picture, X[v[0]] - xOffset, Y[v[0]] - yOffset, X[v[1]] - xOffset, Y[v[1]] - yOffset,
                      X[v[2]] - xOffset, Y[v[2]] - yOffset, colour);
}

void findSlot(const std::vector<TriSlots>& adj, std::int32_t t, std::int32_t n, int& slot, bool& notFound) {
    notFound = false;
    if (t == 0) return;
    slot = 0;
    do {
        ++slot;
    } while (atPointInsertion(adj, t, slot) != n && slot < 3);
    notFound = atPointInsertion(adj, t, slot) != n;
}

TriangleTables flatTables(TriTable& tri, TriTable& adj, FlagTable& flags, FlagTable& layers) {
    return TriangleTables{tri, adj, flags, layers, false};
}
TriangleTables splitTables(SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                           SplitArray<std::int16_t>& layers) {
    return TriangleTables{tri.storage(), adj.storage(), flags.storage(), layers.storage(), true};
}

}  // namespace

void TriangleTables::grow(std::int32_t count) {
    const auto need = static_cast<std::size_t>(count) + 1;
    if (tri.size() >= need && adj.size() >= need && flags.size() >= need && layers.size() >= need) return;
    std::size_t size;
    if (split) {
        if (BlockOf(count) > kMaxSplitBlock) raiseError(err::Overflow);
        size = static_cast<std::size_t>(BlockOf(count) + 1) * kSplitBlockSize;
    } else {
        size = need + 100;
    }
    tri.resize(std::max(tri.size(), size));
    adj.resize(std::max(adj.size(), size));
    flags.resize(std::max(flags.size(), size));
    layers.resize(std::max(layers.size(), size));
}

namespace detail {

bool FlipWanted(double x1, double y1, double x2, double y2, double x3, double y3, double x6, double y6, bool guard) {
    if (guard && ((x1 == x2 && x1 == x3 && x1 == x6) || (y1 == y2 && y1 == y3 && y1 == y6))) return false;
    // P6 strictly inside the circle through P1, P2, P3; a triangle of no
    // area (P1, P2, P3 on one line) always gives way. Most edges tested keep
    // their diagonal, and this answers first.
    const int turn = OrientationSign(x1, y1, x2, y2, x3, y3);
    if (turn != 0 && InCircleSignOfTurn(turn, x1, y1, x2, y2, x3, y3, x6, y6) <= 0) return false;
    // The quadrilateral P3, P1, P6, P2 (anticlockwise) must turn left at both
    // ends of the shared edge, so that the diagonal P3-P6 lies inside it. A
    // straight angle is no turn: flipping there would leave a triangle of no
    // area. Decided exactly, so that no orientation of the same points says
    // otherwise.
    return OrientationSign(x3, y3, x1, y1, x6, y6) > 0 && OrientationSign(x6, y6, x2, y2, x3, y3) > 0;
}

void replaceNeighbour(std::vector<TriSlots>& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN) {
    if (t <= 0) return;
    int slot = 0;
    bool notFound = false;
    findSlot(adj, t, oldN, slot, notFound);
    if (!notFound) atPointInsertion(adj, t, slot) = newN;
}

void flipDiagonal(std::vector<TriSlots>& tri, std::vector<TriSlots>& adj, std::int32_t t, int k, std::int32_t t2,
                  int j) {
    const int k1 = next1PointInsertion(k), k2 = next1PointInsertion(k1), j1 = next1PointInsertion(j), j2 = next1PointInsertion(j1);
    const std::int32_t P1 = atPointInsertion(tri, t, k), P2 = atPointInsertion(tri, t, k1), P3 = atPointInsertion(tri, t, k2), P6 = atPointInsertion(tri, t2, j2);
    const std::int32_t Na = atPointInsertion(adj, t, k1), Nb = atPointInsertion(adj, t, k2), Ma = atPointInsertion(adj, t2, j1), Mb = atPointInsertion(adj, t2, j2);
    tri[static_cast<std::size_t>(t)] = {P3, P1, P6};
    adj[static_cast<std::size_t>(t)] = {Nb, Ma, t2};
    tri[static_cast<std::size_t>(t2)] = {P3, P6, P2};
    adj[static_cast<std::size_t>(t2)] = {t, Mb, Na};
    replaceNeighbour(adj, Ma, t2, t);
    replaceNeighbour(adj, Na, t, t2);
}

void checkEdgeFlip(const double* X, const double* Y, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                   std::int32_t t0, int k0, bool guard) {
    // The recursion of the flip test, kept on a stack of its own: popping
    // (t, 2) before (t2, 2) tests the edges in the same order, depth first.
    thread_local std::vector<std::pair<std::int32_t, int>> stack;
    const std::size_t base = stack.size();
    stack.emplace_back(t0, k0);
    // Flips move outwards from the new point and end; should degenerate
    // input keep flipping, give up with the network consistent.
    std::int64_t budget = 4 * static_cast<std::int64_t>(tri.size()) + 1000;
    while (stack.size() > base) {
        if (--budget < 0) {
            stack.resize(base);
            break;
        }
        const auto [t, k] = stack.back();
        stack.pop_back();
        const std::int32_t t2 = atPointInsertion(adj, t, k);
        if (t2 <= 0) continue;
        int j = 0;
        bool notFound = false;
        findSlot(adj, t2, t, j, notFound);
        if (notFound) {
            // The two triangles do not name each other: leave the edge.
            ui().beep();
            continue;
        }
        const int k1 = next1PointInsertion(k), k2 = next1PointInsertion(k1), j2 = next1PointInsertion(next1PointInsertion(j));
        const std::int32_t P1 = atPointInsertion(tri, t, k), P2 = atPointInsertion(tri, t, k1), P3 = atPointInsertion(tri, t, k2), P6 = atPointInsertion(tri, t2, j2);
        if (!FlipWanted(X[P1], Y[P1], X[P2], Y[P2], X[P3], Y[P3], X[P6], Y[P6], guard)) continue;
        if (gTriDrawProgress && gTriProgressPicture) {
            const Colour back = gTriProgressPicture->BackColor();
            drawTriangle(gTriProgressPicture, X, Y, TriSlots{P1, P2, P3}, 0, 0, back);
            drawTriangle(gTriProgressPicture, X, Y, tri[static_cast<std::size_t>(t2)], 0, 0, back);
        }
        flipDiagonal(tri, adj, t, k, t2, j);
        if (gTriDrawProgress && gTriProgressPicture) {
            const Colour fore = gTriProgressPicture->ForeColor();
            drawTriangle(gTriProgressPicture, X, Y, tri[static_cast<std::size_t>(t)], 0, 0, fore);
            drawTriangle(gTriProgressPicture, X, Y, tri[static_cast<std::size_t>(t2)], 0, 0, fore);
        }
        stack.emplace_back(t2, 2);
        stack.emplace_back(t, 2);
    }
}

void insertInTriangle(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                      std::int32_t& count, std::int32_t t, std::int32_t p, bool draw, Canvas* picture,
                      bool checkFlips) {
    gTriDrawProgress = draw;
    const TriSlots v = tb.tri[static_cast<std::size_t>(t)];
    const TriSlots n = tb.adj[static_cast<std::size_t>(t)];
    const std::int32_t A = count + 1, B = count + 2;
    tb.grow(count + 2);
    count += 2;
    const std::int16_t flag = tb.flags[static_cast<std::size_t>(t)], layer = tb.layers[static_cast<std::size_t>(t)];
    tb.tri[static_cast<std::size_t>(t)] = {v[0], v[1], p};
    tb.adj[static_cast<std::size_t>(t)] = {n[0], A, B};
    tb.tri[static_cast<std::size_t>(A)] = {v[1], v[2], p};
    tb.adj[static_cast<std::size_t>(A)] = {n[1], B, t};
    tb.tri[static_cast<std::size_t>(B)] = {v[2], v[0], p};
    tb.adj[static_cast<std::size_t>(B)] = {n[2], t, A};
    tb.flags[static_cast<std::size_t>(A)] = tb.flags[static_cast<std::size_t>(B)] = flag;
    tb.layers[static_cast<std::size_t>(A)] = tb.layers[static_cast<std::size_t>(B)] = layer;
    replaceNeighbour(tb.adj, n[1], t, A);
    replaceNeighbour(tb.adj, n[2], t, B);
    if (draw && picture) {
        for (std::int32_t d : {t, A, B})
            drawTriangle(picture, X, Y, tb.tri[static_cast<std::size_t>(d)], xOffset, yOffset, picture->ForeColor());
    }
    if (checkFlips) {
        checkEdgeFlip(X, Y, tb.tri, tb.adj, t, 1, !tb.split);
        checkEdgeFlip(X, Y, tb.tri, tb.adj, A, 1, !tb.split);
        checkEdgeFlip(X, Y, tb.tri, tb.adj, B, 1, !tb.split);
    }
}

void insertOnHullEdge(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                      std::int32_t& count, std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture,
                      bool checkFlips) {
    gTriDrawProgress = draw;
    const int k1 = next1PointInsertion(k), k2 = next1PointInsertion(k1);
    const std::int32_t a = atPointInsertion(tb.tri, t, k), b = atPointInsertion(tb.tri, t, k1), c = atPointInsertion(tb.tri, t, k2);
    const std::int32_t na = atPointInsertion(tb.adj, t, k), nb = atPointInsertion(tb.adj, t, k1), nc = atPointInsertion(tb.adj, t, k2);
    const std::int32_t N = count + 1;
    tb.grow(count + 1);
    count += 1;
    tb.tri[static_cast<std::size_t>(t)] = {c, a, p};
    tb.adj[static_cast<std::size_t>(t)] = {nc, na, N};
    tb.tri[static_cast<std::size_t>(N)] = {b, c, p};
    tb.adj[static_cast<std::size_t>(N)] = {nb, t, na};
    tb.flags[static_cast<std::size_t>(N)] = tb.flags[static_cast<std::size_t>(t)];
    tb.layers[static_cast<std::size_t>(N)] = tb.layers[static_cast<std::size_t>(t)];
    replaceNeighbour(tb.adj, nb, t, N);
    if (draw && picture) {
        for (std::int32_t d : {t, N})
            drawTriangle(picture, X, Y, tb.tri[static_cast<std::size_t>(d)], xOffset, yOffset, picture->ForeColor());
    }
    if (checkFlips) {
        checkEdgeFlip(X, Y, tb.tri, tb.adj, t, 1, !tb.split);
        checkEdgeFlip(X, Y, tb.tri, tb.adj, N, 1, !tb.split);
    }
}

void insertOnSharedEdge(TriangleTables& tb, const double* X, const double* Y, double xOffset, double yOffset,
                        std::int32_t& count, std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture,
                        bool checkFlips) {
    gTriDrawProgress = draw;
    const std::int32_t t2 = atPointInsertion(tb.adj, t, k);
    int j = 0;
    bool notFound = false;
    findSlot(tb.adj, t2, t, j, notFound);
    // A table whose neighbours do not name each other cannot be split
    // soundly; the caller's error handling leaves the point out.
    if (notFound) raiseError(err::InvalidProcedureCall);
    const int k1 = next1PointInsertion(k), k2 = next1PointInsertion(k1), j1 = next1PointInsertion(j), j2 = next1PointInsertion(j1);
    const std::int32_t a = atPointInsertion(tb.tri, t, k), b = atPointInsertion(tb.tri, t, k1), c = atPointInsertion(tb.tri, t, k2);
    const std::int32_t nb = atPointInsertion(tb.adj, t, k1), nc = atPointInsertion(tb.adj, t, k2);
    const std::int32_t d = atPointInsertion(tb.tri, t2, j2);
    const std::int32_t ma = atPointInsertion(tb.adj, t2, j1), md = atPointInsertion(tb.adj, t2, j2);
    const std::int32_t N1 = count + 1, N2 = count + 2;
    tb.grow(count + 2);
    count += 2;
    tb.tri[static_cast<std::size_t>(t)] = {c, a, p};
    tb.adj[static_cast<std::size_t>(t)] = {nc, t2, N2};
    tb.tri[static_cast<std::size_t>(t2)] = {a, d, p};
    tb.adj[static_cast<std::size_t>(t2)] = {ma, N1, t};
    tb.tri[static_cast<std::size_t>(N1)] = {d, b, p};
    tb.adj[static_cast<std::size_t>(N1)] = {md, N2, t2};
    tb.tri[static_cast<std::size_t>(N2)] = {b, c, p};
    tb.adj[static_cast<std::size_t>(N2)] = {nb, t, N1};
    tb.flags[static_cast<std::size_t>(N1)] = tb.flags[static_cast<std::size_t>(t2)];
    tb.layers[static_cast<std::size_t>(N1)] = tb.layers[static_cast<std::size_t>(t2)];
    tb.flags[static_cast<std::size_t>(N2)] = tb.flags[static_cast<std::size_t>(t)];
    tb.layers[static_cast<std::size_t>(N2)] = tb.layers[static_cast<std::size_t>(t)];
    replaceNeighbour(tb.adj, md, t2, N1);
    replaceNeighbour(tb.adj, nb, t, N2);
    if (draw && picture) {
        for (std::int32_t e : {t, t2, N1, N2})
            drawTriangle(picture, X, Y, tb.tri[static_cast<std::size_t>(e)], xOffset, yOffset, picture->ForeColor());
    }
    if (checkFlips) {
        for (std::int32_t e : {t, t2, N1, N2}) checkEdgeFlip(X, Y, tb.tri, tb.adj, e, 1, !tb.split);
    }
}

void replaceCoincidentVertex(const double* Z, std::vector<TriSlots>& tri, std::vector<TriSlots>& adj,
                             std::int32_t p, std::int32_t t, int s, bool force) {
    const std::int32_t v = atPointInsertion(tri, t, s);
    if (!force && !(Z[p] > Z[v])) return;
    // A consistent table comes back round in at most as many steps as there
    // are triangles; a broken one must not keep us walking.
    const auto limit = static_cast<std::int64_t>(tri.size());
    std::int32_t cur = t;
    int i = s;
    std::int64_t steps = 0;
    for (;;) {
        atPointInsertion(tri, cur, i) = p;
        const std::int32_t prev = cur;
        cur = atPointInsertion(adj, cur, next1PointInsertion(next1PointInsertion(i)));
        if (cur == t || cur <= 0 || ++steps > limit) break;
        bool notFound = false;
        findSlot(adj, cur, prev, i, notFound);
        if (notFound) return;
    }
    if (cur == t) return;
    // v lies on the hull: walk round the other way as well.
    cur = t;
    i = s;
    steps = 0;
    for (;;) {
        atPointInsertion(tri, cur, i) = p;
        const std::int32_t prev = cur;
        cur = atPointInsertion(adj, cur, i);
        if (cur == t || cur <= 0 || ++steps > limit) break;
        int j = 0;
        bool notFound = false;
        findSlot(adj, cur, prev, j, notFound);
        if (notFound) return;
        i = next1PointInsertion(j);
    }
}

}  // namespace detail

// ---- flat --------------------------------------------------------------------

void InsertPointInTriangle32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                             TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                             std::int32_t t, std::int32_t p, bool draw, Canvas* picture, bool checkFlips) {
    auto tb = flatTables(tri, adj, flags, layers);
    detail::insertInTriangle(tb, X, Y, xOffset, yOffset, count, t, p, draw, picture, checkFlips);
}

void InsertPointOnHullEdge32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                             TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                             std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips) {
    auto tb = flatTables(tri, adj, flags, layers);
    detail::insertOnHullEdge(tb, X, Y, xOffset, yOffset, count, p, t, k, draw, picture, checkFlips);
}

void InsertPointOnSharedEdge32(double xOffset, double yOffset, const double* X, const double* Y, TriTable& tri,
                               TriTable& adj, FlagTable& flags, FlagTable& layers, std::int32_t& count,
                               std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips) {
    auto tb = flatTables(tri, adj, flags, layers);
    detail::insertOnSharedEdge(tb, X, Y, xOffset, yOffset, count, p, t, k, draw, picture, checkFlips);
}

void ReplaceCoincidentVertex32(const double* Z, TriTable& tri, TriTable& adj, std::int32_t p, std::int32_t t, int s) {
    detail::replaceCoincidentVertex(Z, tri, adj, p, t, s);
}

void CheckEdgeFlip32(const double* X, const double* Y, TriTable& tri, TriTable& adj, std::int32_t t, int k) {
    detail::checkEdgeFlip(X, Y, tri, adj, t, k, true);
}

void ReplaceNeighbour32(TriTable& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN) {
    detail::replaceNeighbour(adj, t, oldN, newN);
}

void FindNeighbourSlot(std::span<const TriSlots> adj, std::int32_t t, std::int32_t n, int& slot, bool& notFound) {
    notFound = false;
    if (t == 0) return;
    if (t < 0 || static_cast<std::size_t>(t) >= adj.size()) raiseError(err::SubscriptOutOfRange);
    const TriSlots& a = adj[static_cast<std::size_t>(t)];
    slot = 0;
    do {
        ++slot;
    } while (a[static_cast<std::size_t>(slot - 1)] != n && slot < 3);
    notFound = a[static_cast<std::size_t>(slot - 1)] != n;
}

// ---- split -------------------------------------------------------------------

void InsertPointInTriangle(double xOffset, double yOffset, const SplitArray<double>& X, const SplitArray<double>& Y,
                           SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                           SplitArray<std::int16_t>& layers, std::int32_t& count, std::int32_t t, std::int32_t p,
                           bool draw, Canvas* picture, bool checkFlips) {
    auto tb = splitTables(tri, adj, flags, layers);
    detail::insertInTriangle(tb, X.data(), Y.data(), xOffset, yOffset, count, t, p, draw, picture, checkFlips);
}

void InsertPointOnHullEdge(double xOffset, double yOffset, const SplitArray<double>& X, const SplitArray<double>& Y,
                           SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& flags,
                           SplitArray<std::int16_t>& layers, std::int32_t& count, std::int32_t p, std::int32_t t,
                           int k, bool draw, Canvas* picture, bool checkFlips) {
    auto tb = splitTables(tri, adj, flags, layers);
    detail::insertOnHullEdge(tb, X.data(), Y.data(), xOffset, yOffset, count, p, t, k, draw, picture, checkFlips);
}

void InsertPointOnSharedEdge(double xOffset, double yOffset, const SplitArray<double>& X,
                             const SplitArray<double>& Y, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                             SplitArray<std::int16_t>& flags, SplitArray<std::int16_t>& layers, std::int32_t& count,
                             std::int32_t p, std::int32_t t, int k, bool draw, Canvas* picture, bool checkFlips) {
    auto tb = splitTables(tri, adj, flags, layers);
    detail::insertOnSharedEdge(tb, X.data(), Y.data(), xOffset, yOffset, count, p, t, k, draw, picture, checkFlips);
}

void ReplaceCoincidentVertex(const SplitArray<double>& Z, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                             std::int32_t p, std::int32_t t, int s) {
    detail::replaceCoincidentVertex(Z.data(), tri.storage(), adj.storage(), p, t, s);
}

void CheckEdgeFlip(const SplitArray<double>& X, const SplitArray<double>& Y, SplitArray<TriSlots>& tri,
                   SplitArray<TriSlots>& adj, std::int32_t t, int k) {
    detail::checkEdgeFlip(X.data(), Y.data(), tri.storage(), adj.storage(), t, k, false);
}

void ReplaceNeighbour(SplitArray<TriSlots>& adj, std::int32_t t, std::int32_t oldN, std::int32_t newN) {
    detail::replaceNeighbour(adj.storage(), t, oldN, newN);
}

void FindNeighbourEdge(const SplitArray<TriSlots>& adj, std::int32_t t, std::int32_t n, int& slot, bool& notFound) {
    findSlot(adj.storage(), t, n, slot, notFound);
}

}  // namespace fluvanta::ground
