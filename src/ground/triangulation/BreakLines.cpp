#include "ground/triangulation/BreakLines.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "common/ErrorHandler.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/cad/CadFeatures.h"
#include "ground/models/ModelTolerances.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::ground {

namespace {

inline int nx(int k) { return k % 3 + 1; }
inline std::int32_t vtx(const TriTable& tri, std::int32_t t, int s) {
    return std::abs(tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)]);
}
inline std::int32_t& nbr(TriTable& adj, std::int32_t t, int s) {
    return adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}
inline std::int32_t nbr(const TriTable& adj, std::int32_t t, int s) {
    return adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}

// The state of one break line step, at module level: the line being read.
struct CurrentLine {
    std::int32_t firstRecord = 0;
    std::int16_t featureIndex = 0;
    std::int16_t lineNumber = 0;
    std::string lineName;
};
CurrentLine gCurrentLine;

// Forcing one segment into the network: the triangles it crosses are taken
// out, and the polygons on either side of it, each bounded by the segment
// and a chain of the crossed triangles' corners, are triangulated again with
// the segment as their common edge. The freed numbers are reused, last
// crossed first, so a consistent network keeps its triangle count.
class SegmentForcer {
public:
    // hint (optional): a triangle near the segment's start, to start the
    // search there; it is left at the triangle found.
    SegmentForcer(const double* X, const double* Y, TriTable& tri, TriTable& adj, std::int32_t& count,
                  std::int32_t pointCount, std::int32_t* hint = nullptr)
        : X_(X), Y_(Y), tri_(tri), adj_(adj), count_(count), n2_(2 * pointCount), hint_(hint) {}

    // Forces a-b.
    void force(std::int32_t a, std::int32_t b);

private:
    struct Entry {
        std::int32_t i, j, nb;  // chain positions of the base edge, the triangle across it
    };

    // w lies on the segment a-b (within the tolerance), between its ends.
    bool between(std::int32_t a, std::int32_t b, std::int32_t w) const {
        if (FNONLINE3(X_[a], Y_[a], X_[b], Y_[b], X_[w], Y_[w], tol::BreakLine) != 0) return false;
        const double dx = X_[b] - X_[a], dy = Y_[b] - Y_[a];
        const double along = (X_[w] - X_[a]) * dx + (Y_[w] - Y_[a]) * dy;
        return along > 0 && along < dx * dx + dy * dy;
    }
    std::int32_t slotOf(std::int32_t t, std::int32_t v) const {
        int s = 0;
        bool notFound = false;
        FindVertexSlot(tri_, t, v, s, notFound);
        return notFound ? 0 : s;
    }
    // The slot of n whose edge runs from v to u (the edge u-v seen from the
    // other side); 0 when n holds no such edge.
    int reversedSlot(std::int32_t n, std::int32_t u, std::int32_t v) const {
        if (n <= 0 || n > count_) return 0;
        for (int j = 1; j <= 3; ++j)
            if (vtx(tri_, n, j) == v && vtx(tri_, n, nx(j)) == u) return j;
        return 0;
    }
    // Whether a triangle round a, met by turning both ways from t (which
    // holds a), has b as a corner: a-b is an edge already. The start search
    // tells a segment shorter than the break line tolerance from one that
    // enters a triangle by neither end, so it may hand over a triangle at a
    // without b though the edge is there.
    bool edgeRoundVertex(std::int32_t t, std::int32_t a, std::int32_t b) const {
        for (const bool clockwise : {false, true}) {
            std::int32_t n = t;
            for (std::int32_t turns = 0; turns <= count_; ++turns) {
                const std::int32_t s = slotOf(n, a);
                if (s == 0) break;
                if (slotOf(n, b)) return true;
                n = nbr(adj_, n, clockwise ? s : nx(nx(s)));
                if (n <= 0 || n > count_ || n == t) break;
            }
        }
        return false;
    }
    std::int32_t chainAt(std::int32_t k) const { return chain_[static_cast<std::size_t>(k)]; }
    void addCrossed(std::int32_t t) {
        crossed_.push_back(t);
        lastCrossed_ = t;
    }
    // The left chain grows upwards from position 1, the right one downwards
    // from 2n; the outer neighbour at position k lies across the chain edge
    // from chain vertex k to chain vertex k + 1.
    void AppendLeftChainVertex(std::int32_t t, int slot);
    void PrependRightChainVertex(std::int32_t t, int slot);
    // The crossed triangles and both chains, from the triangle t at a (slot
    // c); end is b, or a network vertex on the segment before it. False when
    // the walk left the network or a chain ran out of room.
    bool CollectCrossedTriangles32(std::int32_t t, int c, std::int32_t a, std::int32_t b, std::int32_t& end);
    // The walk along the segment from t, whose left vertex is at slot s:
    // stops in the triangle whose far corner is the end (the end given back)
    // or answers false.
    bool WalkCrossedTriangles32(std::int32_t& t, int& s, std::int32_t a, std::int32_t b, std::int32_t& end);
    void TriangulateChainPolygon32(std::int32_t first, std::int32_t last, std::int32_t baseNeighbour);
    void TriangulateChainStep32(std::vector<Entry>& stack);
    std::int32_t TakeFreeTriangle();
    std::int32_t FindNewTriangleWithEdge(std::int32_t p, std::int32_t q) const;
    // The outer neighbour at a chain position, or the reused triangle that
    // holds p-q when that neighbour is the number t now being written.
    std::int32_t outerOf(std::int32_t position, std::int32_t t, std::int32_t p, std::int32_t q) const {
        const std::int32_t o = outer_[static_cast<std::size_t>(position)];
        return o == t ? FindNewTriangleWithEdge(p, q) : o;
    }
    void WriteChainTriangle32(std::int32_t t, std::int32_t P, std::int32_t Q, std::int32_t R, std::int32_t E1,
                              std::int32_t E2, std::int32_t E3);
    std::int32_t NearestChainVertex(std::int32_t first, std::int32_t last) const;
    void RepairNewTriangleLinks32();
    // Edge `slot` of t linked consistently both ways; false when it was not.
    bool CheckTriangleLink32(std::int32_t t, int slot);
    // The triangle that holds the edge from-to: a new one, else one outside
    // either chain; 0 when none does.
    std::int32_t holderOf(std::int32_t from, std::int32_t to) const;

    const double* X_;
    const double* Y_;
    TriTable& tri_;
    TriTable& adj_;
    std::int32_t& count_;
    std::int32_t n2_;
    std::vector<std::int32_t> chain_, outer_;
    std::int32_t leftFirst_ = 1, leftLast_ = 1, rightFirst_ = 0, rightLast_ = 0;
    std::vector<std::int32_t> crossed_{0};  // from position 1
    std::int32_t lastCrossed_ = 0;
    std::int32_t free_ = 0, crossedTotal_ = 0;
    std::int32_t* hint_;
};

void SegmentForcer::AppendLeftChainVertex(std::int32_t t, int slot) {
    ++leftLast_;
    if (leftLast_ > n2_) return;
    chain_[static_cast<std::size_t>(leftLast_)] = vtx(tri_, t, slot);
    outer_[static_cast<std::size_t>(leftLast_ - 1)] = nbr(adj_, t, slot);
}

void SegmentForcer::PrependRightChainVertex(std::int32_t t, int slot) {
    const std::int32_t old = rightFirst_--;
    if (old <= 1) return;
    chain_[static_cast<std::size_t>(rightFirst_)] = vtx(tri_, t, slot);
    outer_[static_cast<std::size_t>(rightFirst_)] = nbr(adj_, t, slot == 1 ? 3 : slot - 1);
}

bool SegmentForcer::CollectCrossedTriangles32(std::int32_t t, int c, std::int32_t a, std::int32_t b,
                                              std::int32_t& end) {
    chain_.assign(static_cast<std::size_t>(n2_) + 1, 0);
    outer_.assign(static_cast<std::size_t>(n2_) + 1, 0);
    const int c1 = nx(c), c2 = nx(c1);
    leftFirst_ = leftLast_ = 1;
    chain_[1] = a;
    AppendLeftChainVertex(t, c2);
    rightFirst_ = rightLast_ = n2_;
    chain_[static_cast<std::size_t>(n2_)] = a;
    PrependRightChainVertex(t, c1);
    crossed_.assign(1, 0);
    addCrossed(t);
    // Across w1-w2, whose w2 is the left vertex there.
    std::int32_t cur = nbr(adj_, t, c1);
    int s = cur > 0 && cur <= count_ ? slotOf(cur, vtx(tri_, t, c2)) : 0;
    if (!WalkCrossedTriangles32(cur, s, a, b, end)) return false;
    // The triangle the walk stopped in holds the end before its left vertex.
    const int endSlot = nx(nx(s));
    AppendLeftChainVertex(cur, endSlot);
    if (leftLast_ > n2_) return false;
    PrependRightChainVertex(cur, endSlot);
    if (rightFirst_ <= 0) return false;
    addCrossed(cur);
    return true;
}

bool SegmentForcer::WalkCrossedTriangles32(std::int32_t& t, int& s, std::int32_t a, std::int32_t b,
                                           std::int32_t& end) {
    for (;;) {
        if (t <= 0 || t > count_ || s == 0) return false;
        const int s1 = nx(s), s2 = nx(s1);
        const std::int32_t o = vtx(tri_, t, s2);
        // A network vertex on the segment ends this stretch: the segment is
        // forced on from there, so no triangle of no area is left along it.
        if (o == b || between(a, b, o)) {
            end = o;
            return true;
        }
        std::int32_t next = 0;
        int nextSlot = 0;
        if (FNONLINE3(X_[a], Y_[a], X_[b], Y_[b], X_[o], Y_[o], tol::BreakLine) < 1) {
            AppendLeftChainVertex(t, s2);
            if (leftLast_ <= n2_) {
                next = nbr(adj_, t, s1);
                if (next > 0 && next <= count_) nextSlot = slotOf(next, o);
            }
        } else {
            PrependRightChainVertex(t, s2);
            if (rightFirst_ > 0) {
                next = nbr(adj_, t, s2);
                if (next > 0 && next <= count_) nextSlot = slotOf(next, vtx(tri_, t, s));
            }
        }
        addCrossed(t);
        t = next;
        s = nextSlot;
    }
}

std::int32_t SegmentForcer::TakeFreeTriangle() {
    if (free_ > 0) return crossed_[static_cast<std::size_t>(free_--)];
    ++count_;
    if (tri_.size() <= static_cast<std::size_t>(count_)) tri_.resize(static_cast<std::size_t>(count_) + 1, TriSlots{});
    if (adj_.size() <= static_cast<std::size_t>(count_)) adj_.resize(static_cast<std::size_t>(count_) + 1, TriSlots{});
    return count_;
}

std::int32_t SegmentForcer::FindNewTriangleWithEdge(std::int32_t p, std::int32_t q) const {
    if (p == q) return 0;
    // The numbers already reused, except the one just taken.
    for (std::int32_t k = free_ + 2; k <= crossedTotal_; ++k) {
        const std::int32_t t = crossed_[static_cast<std::size_t>(k)];
        for (int s = 1; s <= 3; ++s)
            if (vtx(tri_, t, s) == p && vtx(tri_, t, nx(s)) == q) return t;
    }
    return 0;
}

void SegmentForcer::WriteChainTriangle32(std::int32_t t, std::int32_t P, std::int32_t Q, std::int32_t R,
                                         std::int32_t E1, std::int32_t E2, std::int32_t E3) {
    tri_[static_cast<std::size_t>(t)] = {P, Q, R};
    adj_[static_cast<std::size_t>(t)] = {E1, E2, E3};
    // Each neighbour links back across the shared edge. A reused number that
    // still holds its old corners is passed over: the links are repaired
    // once the whole segment is in.
    for (auto [e, from, to] : {std::tuple{E1, P, Q}, {E2, Q, R}, {E3, R, P}})
        if (const int s = reversedSlot(e, from, to)) nbr(adj_, e, s) = t;
}

std::int32_t SegmentForcer::NearestChainVertex(std::int32_t first, std::int32_t last) const {
    // The chain vertex nearest the base line, the lower position on a tie.
    const std::int32_t A = chainAt(first), B = chainAt(last);
    std::int32_t best = first + 1;
    double bestDistance = 0;
    for (std::int32_t k = first + 1; k <= last - 1; ++k) {
        const std::int32_t M = chainAt(k);
        const double d = std::fabs(FNPERPENDICULAR(X_[A], Y_[A], X_[B], Y_[B], X_[M], Y_[M]));
        if (k == first + 1 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

void SegmentForcer::TriangulateChainStep32(std::vector<Entry>& stack) {
    const Entry e = stack.back();
    const std::int32_t A = chainAt(e.i), B = chainAt(e.j);
    const std::int32_t t = TakeFreeTriangle();
    if (e.j == e.i + 2) {
        const std::int32_t M = chainAt(e.i + 1);
        WriteChainTriangle32(t, A, B, M, e.nb, outerOf(e.i + 1, t, M, B), outerOf(e.i, t, A, M));
        stack.pop_back();
        return;
    }
    const std::int32_t k = NearestChainVertex(e.i, e.j);
    const std::int32_t M = chainAt(k);
    if (k == e.i + 1) {
        WriteChainTriangle32(t, A, B, M, e.nb, 0, outerOf(e.i, t, A, M));
        stack.back() = {e.i + 1, e.j, t};
    } else if (k == e.j - 1) {
        WriteChainTriangle32(t, A, B, M, e.nb, outerOf(e.j - 1, t, M, B), 0);
        stack.back() = {e.i, e.j - 1, t};
    } else {
        WriteChainTriangle32(t, A, B, M, e.nb, 0, 0);
        stack.back() = {e.i, k, t};
        stack.push_back({k, e.j, t});
    }
}

void SegmentForcer::TriangulateChainPolygon32(std::int32_t first, std::int32_t last, std::int32_t baseNeighbour) {
    std::vector<Entry> stack;
    stack.reserve(21);
    stack.push_back({first, last, baseNeighbour});
    while (!stack.empty()) TriangulateChainStep32(stack);
}

std::int32_t SegmentForcer::holderOf(std::int32_t from, std::int32_t to) const {
    const auto holds = [&](std::int32_t t) { return reversedSlot(t, to, from) != 0; };
    for (std::size_t k = 1; k < crossed_.size(); ++k)
        if (holds(crossed_[k])) return crossed_[k];
    for (std::int32_t k = leftFirst_; k <= leftLast_ - 1; ++k)
        if (holds(outer_[static_cast<std::size_t>(k)])) return outer_[static_cast<std::size_t>(k)];
    for (std::int32_t k = rightFirst_; k <= rightLast_ - 1; ++k)
        if (holds(outer_[static_cast<std::size_t>(k)])) return outer_[static_cast<std::size_t>(k)];
    return 0;
}

bool SegmentForcer::CheckTriangleLink32(std::int32_t t, int slot) {
    const std::int32_t n = nbr(adj_, t, slot);
    const std::int32_t u = vtx(tri_, t, slot), v = vtx(tri_, t, nx(slot));
    if (const int j = reversedSlot(n, u, v)) {
        const bool consistent = nbr(adj_, n, j) == t;
        nbr(adj_, n, j) = t;
        return consistent;
    }
    // The triangle that holds the edge reversed, linked both ways: a slot
    // written while a reused number still held its old corners may name
    // the wrong triangle or none. Left as it was when no triangle holds it
    // (an edge of the network's hull).
    const std::int32_t h = holderOf(v, u);
    if (h == 0) return n <= 0;
    nbr(adj_, t, slot) = h;
    nbr(adj_, h, reversedSlot(h, u, v)) = t;
    return false;
}

void SegmentForcer::RepairNewTriangleLinks32() {
    for (std::size_t k = 1; k < crossed_.size(); ++k)
        for (int s = 1; s <= 3; ++s) CheckTriangleLink32(crossed_[k], s);
}

void SegmentForcer::force(std::int32_t a, std::int32_t b) {
    // Each stretch ends at b or at a point on the segment; a segment has
    // fewer stretches than the network has points.
    for (std::int32_t guard = 0; a != b && guard <= count_ + 3; ++guard) {
        std::int32_t t = 0;
        int s = 0;
        // Near the hint the triangles round a settle the start search at
        // once, mostly; else the search walks from the last triangle.
        SegmentStart start;
        if (hint_ && *hint_ >= 1 && *hint_ <= count_) {
            FindTriangleAtVertex32(X_, Y_, tri_, adj_, count_, a, *hint_, t, s);
            if (t != 0) {
                *hint_ = t;
                start = SettledSegmentStart32(X_, Y_, tri_, adj_, count_, a, b, t, s);
                // The next segment mostly goes on from b: the triangle
                // towards b is the nearer start.
                if (start.kind != SegmentStart::Unsettled && start.kind != SegmentStart::None) *hint_ = start.t;
            }
        }
        if (start.kind == SegmentStart::Edge) return;  // already an edge
        if (start.kind == SegmentStart::Enters) {
            t = start.t;
            s = start.slot;
        } else {
            FindSegmentStartTriangle32(X_, Y_, tri_, adj_, count_, a, b, t, s);
            if (t == 0) {
                FindSegmentStartTriangle32(X_, Y_, tri_, adj_, count_, b, a, t, s);
                if (t == 0) return;
                std::swap(a, b);
            }
        }
        if (slotOf(t, b) || edgeRoundVertex(t, a, b)) return;  // already an edge
        // An edge from a to a point on the segment: go on from that point.
        const std::int32_t w1 = vtx(tri_, t, nx(s)), w2 = vtx(tri_, t, nx(nx(s)));
        if (between(a, b, w1)) {
            a = w1;
            continue;
        }
        if (between(a, b, w2)) {
            a = w2;
            continue;
        }
        std::int32_t end = 0;
        // A walk that fails has written nothing: the network is left as it was.
        if (!CollectCrossedTriangles32(t, s, a, b, end)) return;
        crossedTotal_ = static_cast<std::int32_t>(crossed_.size()) - 1;
        free_ = crossedTotal_;
        const std::int32_t L = lastCrossed_;
        const std::int32_t before = count_;
        // The triangle on the segment is the first one made, so it takes L.
        TriangulateChainPolygon32(leftFirst_, leftLast_, 0);
        TriangulateChainPolygon32(rightFirst_, rightLast_, L);
        for (std::int32_t k = before + 1; k <= count_; ++k) crossed_.push_back(k);
        RepairNewTriangleLinks32();
        a = end;
    }
}

}  // namespace

void FindTriangleAtVertex32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                            std::int32_t nT, std::int32_t a, std::int32_t from, std::int32_t& t, int& slot) {
    t = from;
    slot = 0;
    std::int64_t steps = 0;
    bool walking = true;
    bool found = false;
    while (t >= 1 && !found) {
        bool moved = false;
        if (!walking) {
            for (int k = 1; k <= 3; ++k)
                if (vtx(tri, t, k) == a) {
                    slot = k;
                    found = true;
                    break;
                }
            if (!found) --t;
            continue;
        }
        for (int k = 1; k <= 3 && !found && !moved; ++k) {
            if (vtx(tri, t, k) == a) {
                slot = k;
                found = true;
            } else if (vtx(tri, t, nx(k)) == a) {
                slot = nx(k);
                found = true;
            } else {
                const std::int32_t p = vtx(tri, t, k), q = vtx(tri, t, nx(k));
                if (FNONLINE3(X[p], Y[p], X[q], Y[q], X[a], Y[a], tol::BreakLine) >= 0) {
                    if (steps > nT) {
                        walking = false;
                        t = nT;
                        moved = true;
                    } else if (nbr(adj, t, k) > 0) {
                        t = nbr(adj, t, k);
                        ++steps;
                        moved = true;
                    }
                }
            }
        }
        // Stuck on the network's edge (a lies on the line of a hull edge of a
        // triangle that does not hold it): look through the triangles.
        if (!found && !moved) {
            walking = false;
            t = nT;
        }
    }
    if (!found) t = 0;
}

void TurnTowardsSegmentEnd32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                             std::int32_t nT, std::int32_t a, std::int32_t b, std::int32_t& t, int& slot) {
    std::int64_t turns = 0;
    for (;;) {
        const int c1 = nx(slot), c2 = nx(c1);
        const std::int32_t w1 = vtx(tri, t, c1), w2 = vtx(tri, t, c2);
        if (w1 == b || w2 == b) return;
        const bool R1 = FNONLINE3(X[a], Y[a], X[w1], Y[w1], X[b], Y[b], tol::BreakLine) > 0;
        const bool R2 = FNONLINE3(X[w2], Y[w2], X[a], Y[a], X[b], Y[b], tol::BreakLine) > 0;
        if (!(R1 || R2)) return;
        t = R1 ? nbr(adj, t, slot) : nbr(adj, t, c2);
        if (t < 1 || ++turns > nT) {
            t = 0;
            return;
        }
        bool notFound = false;
        FindVertexSlot(tri, t, a, slot, notFound);
        if (notFound) {
            t = 0;
            return;
        }
    }
}

// The triangles round a are gathered from t, each with the way the turning
// goes on from it, and the turning is followed from each of them. Two
// triangles with b as a vertex (either side of an edge a-b) both mean an edge
// already there, which the forcing takes alike.
SegmentStart SettledSegmentStart32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                                   std::int32_t nT, std::int32_t a, std::int32_t b, std::int32_t t, int slot) {
    constexpr int kMost = 48;
    struct Wedge {
        std::int32_t t;
        int slot;
        int cw = -1, ccw = -1;  // neighbours round a (-1: the network's edge)
        int step = 0;           // 0 stop, -1 turn clockwise, 1 anticlockwise
        bool hasEnd = false;
    };
    std::array<Wedge, kMost> w;
    int count = 0;
    auto slotOfA = [&](std::int32_t n, int& s) {
        if (n < 1 || n > nT) return false;
        bool notFound = false;
        FindVertexSlot(tri, n, a, s, notFound);
        return !notFound;
    };
    // The wedge across from wedge k: clockwise across a-w1, anticlockwise
    // across w2-a; it must link back.
    auto across = [&](int k, bool clockwise, std::int32_t& n, int& s) {
        const int edge = clockwise ? w[k].slot : nx(nx(w[k].slot));
        n = nbr(adj, w[k].t, edge);
        if (n <= 0) return 0;  // the network's edge
        if (!slotOfA(n, s)) return -1;
        const int back = clockwise ? nx(nx(s)) : s;
        return nbr(adj, n, back) == w[k].t ? 1 : -1;
    };
    w[0] = {t, slot};
    count = 1;
    // Anticlockwise round a, then clockwise from the first.
    bool closed = false;
    for (int k = 0; !closed;) {
        std::int32_t n;
        int s;
        const int r = across(k, false, n, s);
        if (r < 0) return {};
        if (r == 0) break;
        if (n == w[0].t) {
            w[k].ccw = 0;
            w[0].cw = k;
            closed = true;
            break;
        }
        if (count == kMost) return {};
        w[count] = {n, s};
        w[k].ccw = count;
        w[count].cw = k;
        k = count++;
    }
    if (!closed) {
        for (int k = 0;;) {
            std::int32_t n;
            int s;
            const int r = across(k, true, n, s);
            if (r < 0) return {};
            if (r == 0) break;
            if (count == kMost) return {};
            w[count] = {n, s};
            w[k].cw = count;
            w[count].ccw = k;
            k = count++;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int c1 = nx(w[k].slot), c2 = nx(c1);
        const std::int32_t w1 = vtx(tri, w[k].t, c1), w2 = vtx(tri, w[k].t, c2);
        if (w1 == b || w2 == b) {
            w[k].hasEnd = true;
            continue;
        }
        const bool R1 = FNONLINE3(X[a], Y[a], X[w1], Y[w1], X[b], Y[b], tol::BreakLine) > 0;
        const bool R2 = FNONLINE3(X[w2], Y[w2], X[a], Y[a], X[b], Y[b], tol::BreakLine) > 0;
        w[k].step = R1 ? -1 : (R2 ? 1 : 0);
    }
    SegmentStart answer;
    for (int from = 0; from < count; ++from) {
        SegmentStart got{SegmentStart::None};
        int k = from;
        for (int turns = 0; turns <= count; ++turns) {
            if (w[k].hasEnd) {
                got = {SegmentStart::Edge, w[k].t, w[k].slot};
                break;
            }
            if (w[k].step == 0) {
                got = {SegmentStart::Enters, w[k].t, w[k].slot};
                break;
            }
            k = w[k].step < 0 ? w[k].cw : w[k].ccw;
            if (k < 0) break;  // off the network's edge
        }
        if (got.kind == SegmentStart::None && k >= 0) return {};  // round and round: leave it to the search
        if (from == 0) {
            answer = got;
        } else if (got.kind != answer.kind ||
                   (got.kind == SegmentStart::Enters && (got.t != answer.t || got.slot != answer.slot))) {
            return {};
        }
    }
    return answer;
}

std::int16_t BreakLineDefinitionOf(LineFeatureRecord& record) {
    // A line of the model's CAD side file takes its definition and breakline
    // kind from the CAD entity it was drawn from (the module-level entities
    // dictionary, as found).
    return SetCadLineBreakFlag(record, gCadEntities);
}

bool IsBreakLineDefinition(std::int16_t i) {
    if (i < 1 || i > gLineFeatureCount || static_cast<std::size_t>(i) >= gLineFeatureDefs.size()) return false;
    const LineFeatureDef& d = gLineFeatureDefs[static_cast<std::size_t>(i)];
    return DefinitionLineMode(d) <= 3 && DefinitionIsBreakLine(d);
}

void FindVertexSlot(const TriTable& tri, std::int32_t t, std::int32_t v, int& slot, bool& notFound) {
    notFound = true;
    if (t == 0) return;
    for (slot = 1; slot <= 3; ++slot)
        if (vtx(tri, t, slot) == v) {
            notFound = false;
            return;
        }
    slot = 3;
}

void FindSegmentStartTriangle32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                                std::int32_t nT, std::int32_t a, std::int32_t b, std::int32_t& t, int& slot) {
    FindTriangleAtVertex32(X, Y, tri, adj, nT, a, nT, t, slot);
    if (t == 0) return;
    TurnTowardsSegmentEnd32(X, Y, tri, adj, nT, a, b, t, slot);
}

void InsertBreakSegment32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          TriTable& tri, TriTable& adj, std::int32_t& triangleCount, std::int32_t a, std::int32_t b,
                          std::int32_t* hint) {
    const auto size = static_cast<std::int32_t>(std::min({X.size(), Y.size(), Z.size()}));
    if (a < 1 || b < 1 || a >= size || b >= size || a == b) return;
    if (Z[a] == kNoLevel || Z[b] == kNoLevel) return;
    SegmentForcer(X.data(), Y.data(), tri, adj, triangleCount, size - 1, hint).force(a, b);
}

void AddBreaklineSegment(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                         TriTable& tri, TriTable& adj, std::int32_t& triangleCount, std::int32_t r,
                         LineRecords& records) {
    LineFeatureRecord& rec = records[r];
    const std::int32_t p = LinePointOf(rec);
    std::int32_t q = LineJoinOf(rec);
    CurrentLine& line = gCurrentLine;
    if (LineNameOf(rec) != line.lineName || StartsLineOf(rec)) {
        line = {r, LineDefinitionOf(rec), LineNumberOf(rec), LineNameOf(rec)};
    } else if (r < line.firstRecord) {
        line.firstRecord = 0;
    }
    if (LineNameOf(rec) == line.lineName && LineNumberOf(rec) == line.lineNumber &&
        LineDefinitionOf(rec) == line.featureIndex && line.firstRecord > 0 && q == 0 && ClosesLineOf(rec))
        q = LinePointOf(records[line.firstRecord]);
    if (StopValueOf(rec) != 0 || q <= 0 || StopsAfterOf(rec) || StopsBeforeOf(rec)) return;
    if (LeftOutOfLastRun(p) || LeftOutOfLastRun(q)) return;
    InsertBreakSegment32(X, Y, Z, tri, adj, triangleCount, p, q);
}

void AddBreaklines(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                   TriTable& tri, TriTable& adj, std::int32_t& triangleCount, LineRecords& records,
                   std::int32_t recordCount, int& percentage, bool& done) {
    TriangulationRunState& st = gTriangulationRun;
    if (st.abort) {
        done = true;
        return;
    }
    const std::int32_t r = ++st.breakLineCounter;
    for (;;) {
        try {
            if (r >= 1 && r < records.size()) {
                LineFeatureRecord& rec = records[r];
                const std::int16_t i = BreakLineDefinitionOf(rec);
                if (i != 0 && LineModeOf(rec) != 0 && IsBreakLineDefinition(i))
                    AddBreaklineSegment(X, Y, Z, tri, adj, triangleCount, r, records);
            }
            break;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, "Add Breaklines"));
            if (a == ErrorAnswer::Retry) continue;
            if (a == ErrorAnswer::Leave) st.abort = true;
            break;
        }
    }
    percentage = recordCount > 0 ? static_cast<int>(Int(static_cast<double>(r) / recordCount * 100.0)) : 100;
    if (r >= recordCount || st.abort) done = true;
}

}  // namespace fluvanta::ground
