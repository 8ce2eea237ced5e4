#include "ground/levels/OutlineCut.h"

#include <unordered_map>
#include <vector>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/TriangleSet.h"
#include "ground/sections/BoundaryWalks.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/TriangleLevels.h"
#include "ground/sections/TriangleWalk.h"
#include "ground/triangulation/PointInsertion.h"

namespace fluvanta::ground {

namespace {

int nextSlotOutlineCut(int k) { return k % 3 + 1; }

struct Crossing {
    double x = 0, y = 0;
    bool found = false;
    int side = 0;
};

class OutlineWalk {
public:
    OutlineWalk(const OutlineCorners& c, const ModelView& m, OutlinePoints& out) : c_(c), m_(m), out_(out) {}

    void run(std::int32_t start);

    // The outline's ground can lie in parts that no walk crosses between: a
    // triangle without surface parts them, and the walk never enters it.
    // Each part not yet walked gets a walk of its own, from a corner's
    // triangle or from a triangle with surface found across the triangles
    // without surface the walks met, through edges that reach the outline.
    void walkTheRest(const std::array<std::int32_t, 4>& cornerTriangles);

private:
    // Status of model point p: 0 outside; 1..3 on that corner; -1 inside.
    int status(std::int32_t p) const {
        const double x = XOf(m_, p), y = YOf(m_, p);
        if (!FNINTRIANGLE(c_.X[1], c_.Y[1], c_.X[2], c_.Y[2], c_.X[3], c_.Y[3], x, y)) return 0;
        for (int k = 1; k <= 3; ++k)
            if (FNEQUALS(x, c_.X[k]) && FNEQUALS(y, c_.Y[k])) return k;
        return -1;
    }

    std::int32_t newPoint(double x, double y, double level, double ground, std::int32_t modelPoint) {
        ++out_.count;
        const auto need = static_cast<std::size_t>(out_.count) + 1;
        if (out_.X.size() < need) {
            const std::size_t grown = need + 20;
            out_.X.resize(grown);
            out_.Y.resize(grown);
            out_.Level.resize(grown);
            out_.Ground.resize(grown);
        }
        const auto i = static_cast<std::size_t>(out_.count);
        out_.X[i] = x;
        out_.Y[i] = y;
        out_.Level[i] = level;
        out_.Ground[i] = ground;
        if (modelPoint > 0) firstOutputOf_.emplace(modelPoint, out_.count);
        return out_.count;
    }

    // A ground vertex becomes one output point however many of the walk's
    // triangles reach it (the walk's own bookkeeping covers only the
    // finished neighbour across the next edge).
    std::int32_t appendModelPoint(std::int32_t p) {
        if (auto it = firstOutputOf_.find(p); it != firstOutputOf_.end()) return it->second;
        const double x = XOf(m_, p), y = YOf(m_, p);
        const double level = LevelFromTriangleVertices(c_.X[1], c_.Y[1], c_.Level[1], c_.X[2], c_.Y[2], c_.Level[2],
                                                       c_.X[3], c_.Y[3], c_.Level[3], x, y);
        return newPoint(x, y, level, ZOf(m_, p), p);
    }

    std::int32_t appendCrossing(const Crossing& k, std::int32_t a, std::int32_t b) {
        const int j = k.side, j2 = nextSlotOutlineCut(j);
        double level = 0, ground = 0;
        InterpolateAlong(c_.X[j], c_.Y[j], c_.Level[j], c_.X[j2], c_.Y[j2], c_.Level[j2], k.x, k.y, level);
        InterpolateAlong(XOf(m_, a), YOf(m_, a), ZOf(m_, a), XOf(m_, b), YOf(m_, b), ZOf(m_, b), k.x, k.y, ground);
        return newPoint(k.x, k.y, level, ground, 0);
    }

    // The output number of model point b taken already by a finished
    // neighbour (appended afresh should the walk not have taken it).
    std::int32_t takenPoint(std::int32_t b) { return appendModelPoint(b); }

    bool finished(std::int32_t t) const { return t > 0 && finished_.contains(t); }

    void takeEdgeEndPoints(bool takeStart, bool takeEnd, int k, int k2, int startStatus, int endStatus,
                           std::int32_t& startNum, std::int32_t& endNum, std::int32_t& closeNum) {
        if (takeStart && startStatus < 0) {
            startNum = appendModelPoint(VertexOf(m_, T_, k));
            closeNum = startNum;
        }
        if (!(closeNum == 0 && endStatus < 0)) {
            if (!takeEnd) {
                endNum = closeNum;
                return;
            }
            if (endStatus >= 0) return;
        }
        const std::int32_t b = VertexOf(m_, T_, k2);
        endNum = finished(NeighbourOf(m_, T_, k2)) ? takenPoint(b) : appendModelPoint(b);
    }

    void appendBreak(std::int32_t a, std::int32_t b) { out_.breakLines.push_back({a, b}); }

    // The side crossing, or found false.
    Crossing sideCrossing(int j, std::int32_t a, std::int32_t b) const {
        Crossing k;
        IntersectBySlopes(c_.X[j], c_.Y[j], c_.X[nextSlotOutlineCut(j)], c_.Y[nextSlotOutlineCut(j)], XOf(m_, a), YOf(m_, a), XOf(m_, b),
                          YOf(m_, b), k.x, k.y, k.found);
        k.side = j;
        return k;
    }

    bool sameXY(double x1, double y1, double x2, double y2) const { return FNEQUALS(x1, x2) && FNEQUALS(y1, y2); }

    // The output point of a crossing that falls on a corner, else 0.
    int cornerAt(double x, double y, int side) const {
        const int order[5] = {side, nextSlotOutlineCut(side), 1, 2, 3};
        for (int c : order)
            if (sameXY(x, y, c_.X[c], c_.Y[c])) return c;
        return 0;
    }

    // An edge from model point a to b the walk would go on across: both ends
    // in the outline, or crossing or touching a side.
    bool reachesOutline(std::int32_t a, std::int32_t b) const {
        if (status(a) != 0 && status(b) != 0) return true;
        for (int j = 1; j <= 3; ++j)
            if (sideCrossing(j, a, b).found) return true;
        return false;
    }

    void meetWithoutSurface(std::int32_t n) {
        if (holesMet_.insert(n)) holesToCross_.push_back(n);
    }

    bool canDescend(std::int32_t n, int& s) {
        if (n < 1 || visited_.contains(n)) return false;
        if (FlagOf(m_, n) == 0) {
            meetWithoutSurface(n);
            return false;
        }
        bool notFound = false;
        FindNeighbourSlot(m_.Adj, n, T_, s, notFound);
        return !notFound;
    }

    struct Frame {
        std::int32_t T;
        int startStatus, endStatus, closeStatus;
        std::int32_t startNum, endNum, closeNum;
        int k, k2, step;
    };

    const OutlineCorners& c_;
    const ModelView& m_;
    OutlinePoints& out_;
    std::int32_t T_ = 0;
    TriangleSet visited_, finished_;
    std::unordered_map<std::int32_t, std::int32_t> firstOutputOf_;
    // Triangles without surface across edges that reach the outline, and
    // those of them whose edges are still to be looked across.
    TriangleSet holesMet_;
    std::vector<std::int32_t> holesToCross_;
};

void OutlineWalk::walkTheRest(const std::array<std::int32_t, 4>& cornerTriangles) {
    for (int c = 1; c <= 3; ++c) {
        const std::int32_t t = cornerTriangles[static_cast<std::size_t>(c)];
        if (t >= 1 && t <= m_.TriCount && FlagOf(m_, t) != 0 && !visited_.contains(t)) run(t);
    }
    while (!holesToCross_.empty()) {
        const std::int32_t hole = holesToCross_.back();
        holesToCross_.pop_back();
        for (int k = 1; k <= 3; ++k) {
            const std::int32_t n = NeighbourOf(m_, hole, k);
            if (n < 1 || visited_.contains(n) || holesMet_.contains(n)) continue;
            if (!reachesOutline(VertexOf(m_, hole, k), VertexOf(m_, hole, nextSlotOutlineCut(k)))) continue;
            if (FlagOf(m_, n) == 0) meetWithoutSurface(n);
            else run(n);
        }
    }
}

void OutlineWalk::run(std::int32_t start) {
    std::vector<Frame> stack;
    T_ = start;
    visited_.insert(start);
    int closeStatus = status(VertexOf(m_, start, 1));
    std::int32_t closeNum = 0;
    int k = 1, step = 1, depth = 0;
    int startStatus = closeStatus, endStatus = 0;
    std::int32_t startNum = 0, endNum = 0;
    for (;;) {
        const int k2 = nextSlotOutlineCut(k);
        const std::int32_t A = VertexOf(m_, T_, k), B = VertexOf(m_, T_, k2);
        endStatus = (step == 1 || (step == 2 && depth == 0)) ? status(B) : closeStatus;
        bool descend = false;
        int s = 0;
        const std::int32_t across = NeighbourOf(m_, T_, k);
        const bool takeStart = depth == 0 && step == 1;
        const bool takeEnd = step == 1 || (step == 2 && depth == 0);
        if (finished(across)) {
            // Handled from the other side; that side took an inside end.
            if (endStatus < 0 && takeEnd) endNum = takenPoint(B);
            else if (!takeEnd) endNum = closeNum;
        } else if (startStatus != 0 && endStatus != 0) {
            takeEdgeEndPoints(takeStart, takeEnd, k, k2, startStatus, endStatus, startNum, endNum, closeNum);
            appendBreak(startStatus > 0 ? startStatus : startNum, endStatus > 0 ? endStatus : endNum);
            descend = canDescend(across, s);
        } else if (startStatus == -1 || endStatus == -1) {
            Crossing kept;
            bool candidate = false;
            for (int j = 1; j <= 3; ++j) {
                Crossing x = sideCrossing(j, A, B);
                if (!x.found) continue;
                candidate = true;
                if (sameXY(x.x, x.y, XOf(m_, A), YOf(m_, A)) || sameXY(x.x, x.y, XOf(m_, B), YOf(m_, B))) continue;
                kept = x;
                break;
            }
            takeEdgeEndPoints(takeStart, takeEnd, k, k2, startStatus, endStatus, startNum, endNum, closeNum);
            if (kept.found) {
                std::int32_t number = 0;
                for (int c = 1; c <= 3 && number == 0; ++c)
                    if (sameXY(kept.x, kept.y, c_.X[c], c_.Y[c])) number = c;
                if (number == 0) number = appendCrossing(kept, A, B);
                appendBreak(startStatus < 0 ? startNum : endNum, number);
            }
            if (candidate) descend = canDescend(across, s);
        } else {
            Crossing first, second;
            bool candidate = false;
            bool fillingSecond = false;
            for (int j = 1; j <= 3; ++j) {
                Crossing x = sideCrossing(j, A, B);
                if (fillingSecond && x.found && sameXY(x.x, x.y, first.x, first.y)) x.found = false;
                if (!x.found) continue;
                candidate = true;
                if (fillingSecond) {
                    second = x;
                    break;
                }
                first = x;
                fillingSecond = true;
            }
            if (second.found) {
                bool anyNew = false;
                auto numberOf = [&](const Crossing& x) {
                    const int corner = cornerAt(x.x, x.y, x.side);
                    if (corner != 0) return static_cast<std::int32_t>(corner);
                    anyNew = true;
                    return appendCrossing(x, A, B);
                };
                const std::int32_t n1 = numberOf(first);
                const std::int32_t n2 = numberOf(second);
                if (anyNew) appendBreak(n1, n2);
            }
            if (candidate) descend = canDescend(across, s);
        }

        if (descend) {
            stack.resize(static_cast<std::size_t>(depth) + 1);
            stack[static_cast<std::size_t>(depth)] = {T_,       startStatus, endStatus, closeStatus, startNum,
                                                      endNum,   closeNum,    k,         k2,          step};
            T_ = across;
            visited_.insert(across);
            k = nextSlotOutlineCut(s);
            closeStatus = endStatus;
            closeNum = endNum;
            step = 1;
            ++depth;
            continue;
        }
        ++step;
        int kk2 = k2;
        if (depth > 0) {
            while (depth > 0 && step >= 3) {
                finished_.insert(T_);
                --depth;
                const Frame& f = stack[static_cast<std::size_t>(depth)];
                T_ = f.T;
                startStatus = f.startStatus;
                endStatus = f.endStatus;
                closeStatus = f.closeStatus;
                startNum = f.startNum;
                endNum = f.endNum;
                closeNum = f.closeNum;
                k = f.k;
                kk2 = f.k2;
                step = f.step + 1;
            }
        }
        if (depth == 0 && step == 4) return;
        k = kk2;
        startStatus = endStatus;
        startNum = endNum;
    }
}

}  // namespace

std::int32_t FindOutlineStartTriangle32(const OutlineCorners& c, const ModelView& m) {
    if (m.TriCount < 1) return 0;
    auto inOutline = [&](double x, double y) {
        return FNINTRIANGLE(c.X[1], c.Y[1], c.X[2], c.Y[2], c.X[3], c.Y[3], x, y);
    };
    const std::int32_t v1 = VertexOf(m, 1, 1);
    if (inOutline(XOf(m, v1), YOf(m, v1))) return 1;
    double cx = 0, cy = 0;
    TriangleCentroid(c.X[1], c.Y[1], c.X[2], c.Y[2], c.X[3], c.Y[3], cx, cy);
    std::int32_t t = 0;
    int edge = 0;
    FindTriangleByWalk32(cx, cy, m, t, edge);
    if (t != 0) return t;
    bool overlap = inOutline(m.MinX, m.MinY) || inOutline(m.MinX, m.MaxY) || inOutline(m.MaxX, m.MaxY) ||
                   inOutline(m.MaxX, m.MinY);
    for (int k = 1; k <= 3 && !overlap; ++k) overlap = FNINBOX(m.MinX, m.MinY, m.MaxX, m.MaxY, c.X[k], c.Y[k]);
    for (int k = 1; k <= 3 && !overlap; ++k) {
        double x1, y1, x2, y2, t1, t2;
        overlap = LINEINTERSECTSBOX(m.MinX, m.MinY, m.MaxX, m.MaxY, c.X[k], c.Y[k], c.X[nextSlotOutlineCut(k)], c.Y[nextSlotOutlineCut(k)],
                                    x1, y1, x2, y2, t1, t2);
    }
    if (!overlap) return 0;
    std::int32_t b0 = 0;
    int e0 = 0;
    FindBoundaryTriangle32(m, b0, e0);
    if (b0 == 0) return 0;
    for (int j = 1; j <= 3; ++j) {
        std::int32_t T = b0;
        int e = e0;
        for (std::int64_t steps = 0; steps <= m.TriCount && T != 0; ++steps) {
            const std::int32_t a = VertexOf(m, T, e), b = VertexOf(m, T, nextSlotOutlineCut(e));
            double x = 0, y = 0;
            bool found = false;
            IntersectBySlopes(c.X[j], c.Y[j], c.X[nextSlotOutlineCut(j)], c.Y[nextSlotOutlineCut(j)], XOf(m, a), YOf(m, a), XOf(m, b),
                              YOf(m, b), x, y, found);
            if (found) return T;
            int e2 = nextSlotOutlineCut(e);
            if (NeighbourOf(m, T, e2) == 0) {
                e = e2;
            } else {
                WalkToBoundaryAroundVertex32(m, m.TriCount, T, e2);
                e = e2;
            }
        }
    }
    return 0;
}

void ClipModelToOutline32(const OutlineCorners& corners, const ModelView& m,
                          const std::array<std::int32_t, 4>& cornerTriangles, OutlinePoints& out) {
    std::int32_t start = 0;
    for (int c = 1; c <= 3 && start == 0; ++c) {
        const std::int32_t t = cornerTriangles[static_cast<std::size_t>(c)];
        if (t < 1) continue;
        if (c == 3) {
            start = t;
            break;
        }
        if (FlagOf(m, t) == 0) continue;
        bool onVertex = false;
        for (int v = 1; v <= 3 && !onVertex; ++v) {
            const std::int32_t p = VertexOf(m, t, v);
            onVertex = FNEQUALS(corners.X[c], XOf(m, p)) && FNEQUALS(corners.Y[c], YOf(m, p));
        }
        if (!onVertex) start = t;
    }
    for (int c = 1; c <= 3 && start == 0; ++c)
        if (cornerTriangles[static_cast<std::size_t>(c)] >= 1) start = cornerTriangles[static_cast<std::size_t>(c)];
    if (start == 0) start = FindOutlineStartTriangle32(corners, m);
    if (start == 0) return;
    OutlineWalk walk(corners, m, out);
    walk.run(start);
    walk.walkTheRest(cornerTriangles);
}

}  // namespace fluvanta::ground
