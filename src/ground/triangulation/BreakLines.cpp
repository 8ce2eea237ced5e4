#include "ground/triangulation/BreakLines.h"

#include <cmath>
#include <cstdlib>

#include "common/ErrorHandler.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/cad/CadFeatures.h"
#include "ground/models/ModelTolerances.h"
#include "ground/triangulation/PointInsertion.h"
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

long double orient(const double* X, const double* Y, std::int32_t a, std::int32_t b, std::int32_t c) {
    const long double bx = (long double)X[b] - X[a], by = (long double)Y[b] - Y[a];
    const long double cx = (long double)X[c] - X[a], cy = (long double)Y[c] - Y[a];
    return bx * cy - by * cx;
}

// Forcing one segment into the network by flipping the edges it crosses.
class SegmentForcer {
public:
    SegmentForcer(const double* X, const double* Y, TriTable& tri, TriTable& adj, std::int32_t count)
        : X_(X), Y_(Y), tri_(tri), adj_(adj), count_(count) {}

    // Forces a-b; false when the network was left as it was.
    bool force(std::int32_t a, std::int32_t b);

private:
    // w lies on the segment a-b (within the tolerance), between its ends.
    bool between(std::int32_t a, std::int32_t b, std::int32_t w) const {
        if (FNONLINE3(X_[a], Y_[a], X_[b], Y_[b], X_[w], Y_[w], tol::BreakLine) != 0) return false;
        const double dx = X_[b] - X_[a], dy = Y_[b] - Y_[a];
        const double along = (X_[w] - X_[a]) * dx + (Y_[w] - Y_[a]) * dy;
        return along > 0 && along < dx * dx + dy * dy;
    }
    // p-q crosses the open segment a-b.
    bool crosses(std::int32_t a, std::int32_t b, std::int32_t p, std::int32_t q) const {
        if (p == a || p == b || q == a || q == b) return false;
        const long double s1 = orient(X_, Y_, a, b, p), s2 = orient(X_, Y_, a, b, q);
        const long double s3 = orient(X_, Y_, p, q, a), s4 = orient(X_, Y_, p, q, b);
        return ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0));
    }
    bool holdsEdge(std::int32_t t, std::int32_t from, std::int32_t to, int* slot = nullptr) const {
        if (t <= 0 || t > count_) return false;
        for (int k = 1; k <= 3; ++k)
            if (vtx(tri_, t, k) == from && vtx(tri_, t, nx(k)) == to) {
                if (slot) *slot = k;
                return true;
            }
        return false;
    }
    // The edges the segment crosses, walking from a (slot c of t) towards
    // b; returns the vertex the stretch ends at (b, or a network vertex on
    // the segment before it), 0 when the walk left the network.
    std::int32_t collect(std::int32_t t, int c, std::int32_t a, std::int32_t b);
    bool flipCrossedEdges(std::int32_t a, std::int32_t b);

    const double* X_;
    const double* Y_;
    TriTable& tri_;
    TriTable& adj_;
    std::int32_t count_;
    std::vector<std::pair<std::int32_t, std::int32_t>> crossedEdges_;
    std::vector<std::int32_t> touched_;  // the triangles the crossed edges belong to
};

std::int32_t SegmentForcer::collect(std::int32_t t, int c, std::int32_t a, std::int32_t b) {
    crossedEdges_.clear();
    touched_.assign(1, t);
    int s = 0;
    bool notFound = true;
    const int c1 = nx(c), c2 = nx(c1);
    std::int32_t u = vtx(tri_, t, c2), v = vtx(tri_, t, c1);  // left and right of the segment
    crossedEdges_.emplace_back(v, u);
    std::int32_t cur = nbr(adj_, t, c1);
    for (std::int64_t guard = 0; guard <= count_; ++guard) {
        if (cur <= 0 || cur > count_) return 0;
        FindVertexSlot(tri_, cur, u, s, notFound);
        if (notFound || vtx(tri_, cur, nx(s)) != v) return 0;
        touched_.push_back(cur);
        const int s1 = nx(s), s2 = nx(s1);
        const std::int32_t o = vtx(tri_, cur, s2);
        if (o == b) return b;
        if (between(a, b, o)) return o;
        if (FNONLINE3(X_[a], Y_[a], X_[b], Y_[b], X_[o], Y_[o], tol::BreakLine) < 1) {
            // o on the left: the segment leaves across v-o.
            crossedEdges_.emplace_back(v, o);
            cur = nbr(adj_, cur, s1);
            u = o;
        } else {
            crossedEdges_.emplace_back(o, u);
            cur = nbr(adj_, cur, s2);
            v = o;
        }
    }
    return 0;
}

bool SegmentForcer::flipCrossedEdges(std::int32_t a, std::int32_t b) {
    // Each edge still crossing the segment is flipped when the quadrilateral
    // of its two triangles is convex, else tried again after the others;
    // every flip keeps both triangles' numbers and every point.
    std::vector<std::pair<std::int32_t, std::int32_t>> queue(crossedEdges_.begin(), crossedEdges_.end());
    std::size_t head = 0;
    std::int64_t budget = 64 * static_cast<std::int64_t>(queue.size()) * static_cast<std::int64_t>(queue.size()) + 64;
    // A round is the queue as it stood when the round began. A round
    // without a flip leaves the network as it was, so the next would only
    // put the same edges back again: the segment cannot be forced.
    std::size_t roundEnd = queue.size();
    bool flipped = false;
    while (head < queue.size()) {
        if (--budget < 0) return false;
        if (head == roundEnd) {
            if (!flipped) return false;
            flipped = false;
            roundEnd = queue.size();
        }
        const auto [p, q] = queue[head++];
        std::int32_t t = 0;
        int k = 0;
        for (std::int32_t c : touched_)
            if (holdsEdge(c, p, q, &k) || holdsEdge(c, q, p, &k)) {
                t = c;
                break;
            }
        if (t == 0) continue;
        const std::int32_t t2 = nbr(adj_, t, k);
        if (t2 <= 0) return false;
        int j = 0;
        bool notFound = false;
        FindNeighbourSlot(adj_, t2, t, j, notFound);
        if (notFound) return false;
        const std::int32_t P1 = vtx(tri_, t, k), P2 = vtx(tri_, t, nx(k)), P3 = vtx(tri_, t, nx(nx(k)));
        const std::int32_t P6 = vtx(tri_, t2, nx(nx(j)));
        if (!crosses(a, b, P1, P2)) continue;
        // Convex: the other diagonal P3-P6 crosses P1-P2.
        const bool convex = orient(X_, Y_, P3, P6, P1) * orient(X_, Y_, P3, P6, P2) < 0 &&
                            orient(X_, Y_, P1, P2, P3) * orient(X_, Y_, P1, P2, P6) < 0;
        if (!convex) {
            queue.emplace_back(p, q);
            continue;
        }
        detail::flipDiagonal(tri_, adj_, t, k, t2, j);
        flipped = true;
        if (crosses(a, b, P3, P6)) queue.emplace_back(P3, P6);
    }
    return true;
}

bool SegmentForcer::force(std::int32_t a, std::int32_t b) {
    bool changed = false;
    // Each stretch ends at b or at a point on the segment; a segment has
    // fewer stretches than the network has points.
    for (std::int32_t guard = 0; a != b && guard <= count_ + 3; ++guard) {
        std::int32_t t = 0;
        int s = 0;
        FindSegmentStartTriangle32(X_, Y_, tri_, adj_, count_, a, b, t, s);
        if (t == 0) {
            FindSegmentStartTriangle32(X_, Y_, tri_, adj_, count_, b, a, t, s);
            if (t == 0) return changed;
            std::swap(a, b);
        }
        int bs = 0;
        bool notFound = false;
        FindVertexSlot(tri_, t, b, bs, notFound);
        if (!notFound) return changed;  // already an edge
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
        const std::int32_t end = collect(t, s, a, b);
        if (end == 0) return changed;
        // Flips change only the crossed triangles and the links of their
        // neighbours: kept, so a segment that cannot be forced leaves the
        // network as it was.
        std::vector<std::int32_t> kept(touched_);
        for (std::int32_t c : touched_)
            for (int k = 1; k <= 3; ++k)
                if (nbr(adj_, c, k) > 0) kept.push_back(nbr(adj_, c, k));
        std::vector<std::pair<TriSlots, TriSlots>> saved;
        saved.reserve(kept.size());
        for (std::int32_t c : kept) saved.emplace_back(tri_[static_cast<std::size_t>(c)], adj_[static_cast<std::size_t>(c)]);
        if (!flipCrossedEdges(a, end)) {
            for (std::size_t i = kept.size(); i-- > 0;) {
                tri_[static_cast<std::size_t>(kept[i])] = saved[i].first;
                adj_[static_cast<std::size_t>(kept[i])] = saved[i].second;
            }
            return changed;
        }
        changed = true;
        a = end;
    }
    return changed;
}

}  // namespace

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
    t = nT;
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
    if (!found) {
        t = 0;
        return;
    }
    // Turn about a towards b.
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

void InsertBreakSegment32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          TriTable& tri, TriTable& adj, std::int32_t& triangleCount, std::int32_t a, std::int32_t b) {
    const auto size = static_cast<std::int32_t>(std::min({X.size(), Y.size(), Z.size()}));
    if (a < 1 || b < 1 || a >= size || b >= size || a == b) return;
    if (Z[a] == kNoLevel || Z[b] == kNoLevel) return;
    SegmentForcer(X.data(), Y.data(), tri, adj, triangleCount).force(a, b);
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
    const auto& dropped = gTriangulationRun.dropped;
    auto isDropped = [&](std::int32_t i) { return static_cast<std::size_t>(i) < dropped.size() && dropped[i]; };
    if (isDropped(p) || isDropped(q)) return;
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
