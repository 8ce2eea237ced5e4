#include "ground/sections/TakeSections.h"

#include <cmath>
#include <optional>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/BoundaryWalks.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/TriangleWalk.h"
#include "ground/triangulation/PointInsertion.h"
#include "network/worksheets/PolygonGeometry.h"
#include "network/worksheets/SectionPoints.h"

namespace fluvanta::ground {

namespace {

int nextSlotTakeSections(int k) { return k % 3 + 1; }

// The bearing turned by half a turn, in 0 .. two pi.
double turned(double b) {
    b += PI;
    if (b > TWO_PI) b -= TWO_PI;
    return b;
}

// How far the ray for the vertex test of a flat walk reaches.
constexpr double kVertexRay = 10000;
// Turns round a vertex, and jumps over gaps of a concave outline, stop after
// this many steps on a model whose links go round in circles.
constexpr int kStepGuard = 1 << 20;
// A line this close to both ends of an edge runs along it (as the edge
// crossing takes it).
constexpr double kAlongEdge = 0.0005;

struct Ctx {
    SectionList& list;
    bool collect;
    const ModelView& m;
    const SectionTransform& tf;
    double cE, cN;
    bool flat;
    // The model's edge, where the walks reached it: per side of C, the
    // farthest distance (ahead: along D; behind: along D + PI).
    std::optional<double> reachAhead, reachBehind;
    // The start at C crosses the model's edge behind C, so the one walk
    // from C runs ahead.
    bool onlyAhead = false;
};

bool crosses(Ctx& c, std::int32_t t, int k, double W, double& E, double& N, double& d) {
    const std::int32_t a = VertexOf(c.m, t, k), b = VertexOf(c.m, t, nextSlotTakeSections(k));
    return !SectionEdgeCrossing(c.tf, XOf(c.m, a), YOf(c.m, a), XOf(c.m, b), YOf(c.m, b), c.cE, c.cN, W, E, N, d);
}

// Vertex v lies on the section line (within the half millimetre within
// which a line runs along an edge).
bool onLine(const Ctx& c, double W, std::int32_t v) {
    const double dx = XOf(c.m, v) - c.cE, dy = YOf(c.m, v) - c.cN;
    return std::fabs(dx * std::cos(W) - dy * std::sin(W)) <= kAlongEdge;
}

void noteEdgeReached(Ctx& c, double dAlongD) {
    std::optional<double>& reach = dAlongD >= 0 ? c.reachAhead : c.reachBehind;
    const double d = std::fabs(dAlongD);
    if (!reach || d > *reach) reach = d;
}

bool neighbourSlot(const ModelView& m, std::int32_t t, std::int32_t of, int& slot) {
    bool notFound = false;
    FindNeighbourSlot(m.Adj, t, of, slot, notFound);
    return !notFound;
}

// ---- the starts ------------------------------------------------------------------

// Turning round the vertex vC from F across its edge `first` (an edge
// through vC), as the walk from vC that starts across that edge turns: the
// triangle beside the line where the line leaves vC along an edge on the
// side of vC whose distances have the sign of `side`. 0 when the line leaves
// through a triangle's inside there, or the turn meets the model's edge or
// comes back to F.
std::int32_t besideLineFrom(Ctx& c, double D, std::int32_t F, int first, std::int32_t vC, double side) {
    const ModelView& m = c.m;
    const double ux = std::sin(D), uy = std::cos(D);
    std::int32_t prev = F, R = NeighbourOf(m, F, first);
    for (int guard = 0; R != 0 && R != F && guard < kStepGuard; ++guard) {
        int s = 0;
        if (!neighbourSlot(m, R, prev, s)) return 0;
        // Edge s (towards prev) runs through vC; the third vertex ends R's
        // other edge through vC, the one the turn goes on across.
        const std::int32_t far = VertexOf(m, R, (s + 1) % 3 + 1);
        const int leaving = VertexOf(m, R, s) == vC ? (s + 1) % 3 + 1 : nextSlotTakeSections(s);
        const double along = (XOf(m, far) - c.cE) * ux + (YOf(m, far) - c.cN) * uy;
        if (onLine(c, D, far) && along * side > 0) return R;
        double E = 0, N = 0, d = 0;
        if (crosses(c, R, 6 - s - leaving, D, E, N, d) && d * side > 0) return 0;
        prev = R;
        R = NeighbourOf(m, R, leaving);
    }
    return 0;
}

// Turning round the vertex vC from F across its edge `first` (an edge
// through vC): the first triangle whose edge opposite vC the line crosses on
// the side of vC whose distances have the sign of `side`, the one that holds
// the line beyond vC there. 0 when the turn meets the model's edge or comes
// back to F first. `entry`: its edge across which the turn came in; `from`
// and `fromEdge`: the triangle it came from and that edge's slot in it.
std::int32_t holdingLineFrom(Ctx& c, double D, std::int32_t F, int first, std::int32_t vC, double side, int& entry,
                             std::int32_t& from, int& fromEdge) {
    const ModelView& m = c.m;
    std::int32_t prev = F, R = NeighbourOf(m, F, first);
    int prevEdge = first;
    for (int guard = 0; R != 0 && R != F && guard < kStepGuard; ++guard) {
        int s = 0;
        if (!neighbourSlot(m, R, prev, s)) return 0;
        const int leaving = VertexOf(m, R, s) == vC ? (s + 1) % 3 + 1 : nextSlotTakeSections(s);
        double E = 0, N = 0, d = 0;
        if (crosses(c, R, 6 - s - leaving, D, E, N, d) && d * side > 0) {
            entry = s;
            from = prev;
            fromEdge = prevEdge;
            return R;
        }
        prev = R;
        prevEdge = leaving;
        R = NeighbourOf(m, R, leaving);
    }
    return 0;
}

void findStarts(Ctx& c, double D, std::int32_t T, SectionStart& A, SectionStart& B) {
    const ModelView& m = c.m;
    A = SectionStart{};
    B = SectionStart{};
    // The walks keep to the side of the line they start on. Where the line
    // runs along an edge of T at C with surface across it only, they start
    // from the triangle across, which holds C as well.
    if (FlagOf(m, T) != -1)
        for (int k = 1; k <= 3; ++k) {
            const std::int32_t across = NeighbourOf(m, T, k);
            if (across != 0 && FlagOf(m, across) == -1 && onLine(c, D, VertexOf(m, T, k)) &&
                onLine(c, D, VertexOf(m, T, nextSlotTakeSections(k)))) {
                T = across;
                break;
            }
        }
    A.prevTri = B.prevTri = T;
    int h = 0;
    for (int v = 1; v <= 3 && h == 0; ++v) {
        const std::int32_t p = VertexOf(m, T, v);
        if (FNEQUALS(c.cE, XOf(m, p)) && FNEQUALS(c.cN, YOf(m, p))) h = v;
    }
    if (h == 0) {
        // The model's edge crossed at C itself lies on neither side by its
        // distance: it is the side away from T's other crossing.
        std::optional<double> atC, other;
        auto edgeReached = [&](double d) {
            if (FNEQUALS(d, 0)) atC = d;
            else noteEdgeReached(c, d);
        };
        [&] {
            for (int v = 1; v <= 3; ++v) {
                double E = 0, N = 0, d = 0;
                if (!crosses(c, T, v, D, E, N, d)) continue;
                // A line that leaves T through a corner crosses both edges
                // that meet there at the one point: the start on T's other
                // side is the crossing of its third edge.
                if (A.tri > 0 && !FNEQUALS(d, 0) && FNEQUALS(d, A.d)) continue;
                if (!FNEQUALS(d, 0)) other = d;
                if (A.tri == 0) {
                    A.tri = NeighbourOf(m, T, v);
                    if (A.tri > 0) {
                        if (!neighbourSlot(m, A.tri, T, A.edge)) {
                            A.edge = 0;
                            return;
                        }
                        A.E = E;
                        A.N = N;
                        A.d = d;
                        A.prevEdge = v;
                    } else {
                        if (FlagOf(m, T) != 0) AddSectionPoint(c.list, c.collect, m, c.tf, d, E, N, 0, 0, T, v);
                        edgeReached(d);
                    }
                    continue;
                }
                B.tri = NeighbourOf(m, T, v);
                if (B.tri > 0) {
                    if (!neighbourSlot(m, B.tri, T, B.edge)) {
                        A.edge = 0;
                    } else {
                        B.E = E;
                        B.N = N;
                        B.d = d;
                        B.prevEdge = v;
                    }
                } else {
                    if (FlagOf(m, T) != 0) AddSectionPoint(c.list, c.collect, m, c.tf, d, E, N, 0, 0, T, v);
                    edgeReached(d);
                }
                return;
            }
        }();
        if (atC && !other) noteEdgeReached(c, *atC);
        if (atC && other) {
            std::optional<double>& reach = *other < 0 ? c.reachAhead : c.reachBehind;
            if (!reach) reach = 0.0;
        }
        // C on an inner edge of T, the line leaving T across the model's
        // edge on its other side: the one walk starts at C and runs away
        // from that crossing, ahead when it lies behind. C's own distance
        // is 0 give or take rounding, and says nothing of the way.
        if (A.tri > 0 && B.tri == 0 && FNEQUALS(A.d, 0) && other) c.onlyAhead = *other < 0;
        return;
    }

    // C on vertex h of T: the fan of triangles round it. `settle` takes the
    // crossing of the edge opposite C in F as the first start and C itself,
    // across the edge bEdge of F through C, as the second. It answers 0, or
    // 1 / 2 when the first / second start's neighbour look-up failed.
    const std::int32_t vC = VertexOf(m, T, h);
    auto settle = [&](std::int32_t F, int crossed, int bEdge, double E, double N, double d) {
        A.tri = NeighbourOf(m, F, crossed);
        A.prevTri = F;
        A.prevEdge = crossed;
        A.E = E;
        A.N = N;
        A.d = d;
        if (A.tri > 0 && !neighbourSlot(m, A.tri, F, A.edge)) return 1;
        // The walk from C keeps to the side of the line it comes round C
        // on. Where the line leaves C along an edge with surface on one side
        // only, it goes round C the way that brings it beside the surface.
        const int other = 6 - crossed - bEdge;
        const double ahead = d < 0 ? 1 : -1;
        const std::int32_t mine = besideLineFrom(c, D, F, bEdge, vC, ahead);
        // Beside a triangle without surface, with no way round C the other
        // way (the model's edge): the surface across the line's edge may be
        // reached only through it.
        bool besideBare = false;
        if (mine != 0 && FlagOf(m, mine) != -1) {
            if (NeighbourOf(m, F, other) != 0) {
                const std::int32_t theirs = besideLineFrom(c, D, F, other, vC, ahead);
                if (theirs != 0 && FlagOf(m, theirs) == -1) bEdge = other;
            } else {
                besideBare = true;
            }
        }
        B.tri = NeighbourOf(m, F, bEdge);
        B.prevTri = F;
        B.prevEdge = bEdge;
        // At a corner where the model's edge turns inwards (a notch), the
        // triangle across bEdge need not hold the line beyond C, or bEdge may
        // lie on the model's edge: the walk from C then starts in the
        // triangle round C that does hold it, found turning round C across
        // bEdge or, on the model's edge, across F's other edge through C.
        if (A.tri > 0) {
            int entry = 0, fromEdge = 0;
            std::int32_t from = 0;
            const std::int32_t R =
                holdingLineFrom(c, D, F, B.tri != 0 ? bEdge : other, vC, ahead, entry, from, fromEdge);
            if (R != 0 && R != B.tri) {
                B.tri = R;
                B.prevTri = from;
                B.prevEdge = fromEdge;
                B.E = c.cE;
                B.N = c.cN;
                B.d = 0;
                B.edge = entry;
                return 0;
            }
        }
        if (B.tri == 0) {
            if (FlagOf(m, F) != 0) AddSectionPoint(c.list, c.collect, m, c.tf, 0, c.cE, c.cN, 0, 0, F, bEdge);
            return 0;
        }
        if (!neighbourSlot(m, B.tri, F, B.edge)) return 2;
        B.E = c.cE;
        B.N = c.cN;
        B.d = 0;
        if (A.tri == 0) {
            // Round C across bEdge the turn meets the model's edge before a
            // triangle that holds the line (the corner of a notch), or the
            // line runs on beside a triangle without surface: no walk from C
            // takes the line on there, the full scan does.
            int entry = 0, fromEdge = 0;
            std::int32_t from = 0;
            if (besideBare || holdingLineFrom(c, D, F, bEdge, vC, ahead, entry, from, fromEdge) != B.tri) {
                B.tri = 0;
                return 0;
            }
            // The crossing lies on the model's edge: record it, and walk from C.
            if (FlagOf(m, F) != 0) AddSectionPoint(c.list, c.collect, m, c.tf, d, E, N, 0, 0, F, crossed);
            noteEdgeReached(c, d);
            c.onlyAhead = d < 0;
            A.tri = B.tri;
            B.tri = 0;
            A.E = c.cE;
            A.N = c.cN;
            A.edge = B.edge;
            A.d = 0;
            A.prevEdge = B.prevEdge;
        }
        return 0;
    };

    double E = 0, N = 0, d = 0;
    const int opposite = nextSlotTakeSections(h);
    if (crosses(c, T, opposite, D, E, N, d)) {
        const int bEdge = NeighbourOf(m, T, h) != 0 ? h : (h + 1) % 3 + 1;
        const int failed = settle(T, opposite, bEdge, E, N, d);
        if (failed == 1) A.edge = 0;
        if (failed == 2) B.edge = 0;
        return;
    }
    // Round C across the edges that leave it.
    std::int32_t prev = T, F = NeighbourOf(m, T, h);
    for (int guard = 0; F != 0 && F != T && guard < kStepGuard; ++guard) {
        int s = 0;
        if (!neighbourSlot(m, F, prev, s)) return;
        const int leaving = nextSlotTakeSections(s), opp = nextSlotTakeSections(leaving);
        if (crosses(c, F, opp, D, E, N, d)) {
            if (settle(F, opp, leaving, E, N, d) != 0) A.tri = 0;
            return;
        }
        prev = F;
        F = NeighbourOf(m, F, leaving);
    }
    if (F == T) {
        A.tri = 0;
        return;
    }
    // Round C the other way, across the edges that arrive at it.
    prev = T;
    F = NeighbourOf(m, T, (h + 1) % 3 + 1);
    for (int guard = 0; F != 0 && F != T && guard < kStepGuard; ++guard) {
        int s = 0;
        if (!neighbourSlot(m, F, prev, s)) return;
        const int opp = nextSlotTakeSections(s), arriving = nextSlotTakeSections(opp);
        if (crosses(c, F, opp, D, E, N, d)) {
            if (settle(F, opp, arriving, E, N, d) != 0) A.edge = 0;
            return;
        }
        prev = F;
        F = NeighbourOf(m, F, arriving);
    }
}

// ---- the walk -----------------------------------------------------------------

struct WalkEnd {
    enum Kind { Half, ModelEdge, Scanned, Stopped } kind = Stopped;
    double d = 0;            // distance (along the walk) of the last crossing
    std::int32_t exitTri = 0;  // the triangle left at the model's edge
    int exitEdge = 0;
};

void cornersOfTakeSections(const ModelView& m, std::int32_t t, int first, double out[3][2]) {
    for (int i = 0; i < 3; ++i) {
        const std::int32_t p = VertexOf(m, t, (first - 1 + i) % 3 + 1);
        out[i][0] = XOf(m, p);
        out[i][1] = YOf(m, p);
    }
}

// The bad-model question; after a Yes the section is finished by the scan.
bool badNeighbour(Ctx& c, double W, std::int32_t entered, std::int32_t left, int slot, bool withList) {
    std::string list;
    if (withList && !gIgnoreDtmErrors) {
        double a[3][2], b[3][2];
        cornersOfTakeSections(c.m, entered, slot, a);
        cornersOfTakeSections(c.m, left, slot, b);
        list = BadModelCornerList(a, b);
    }
    if (!AskBadModel(list)) return false;
    SectionByTriangleScan(c.list, c.collect, c.m, c.tf, c.cE, c.cN, W);
    return true;
}

WalkEnd walk(Ctx& c, double W, const SectionStart& st) {
    const ModelView& m = c.m;
    const double half = c.list.halfLength;
    WalkEnd end;
    if (FlagOf(m, st.tri) == -1 || (st.prevTri > 0 && FlagOf(m, st.prevTri) == -1))
        AddSectionPoint(c.list, c.collect, m, c.tf, st.d, st.E, st.N, st.prevTri, st.prevEdge, st.tri, st.edge);
    std::int32_t T = st.tri;
    int s = st.edge;
    double E = st.E, N = st.N, d = st.d;
    end.d = d;
    if (std::fabs(d) > half) {
        end.kind = WalkEnd::Half;
        return end;
    }
    // A consistent model takes each triangle once; the guard ends a walk
    // that goes round in circles over links that only look consistent.
    for (std::int64_t steps = 0;; ++steps) {
        if (steps > 2LL * m.TriCount + 10) {
            end.kind = WalkEnd::Stopped;
            return end;
        }
        const int e1 = nextSlotTakeSections(s), e2 = nextSlotTakeSections(e1);
        const std::int32_t va = VertexOf(m, T, s), vb = VertexOf(m, T, e1), vc = VertexOf(m, T, e2);
        enum { S, R, Nothing } kind = Nothing;
        if (crosses(c, T, e1, W, E, N, d)) {
            kind = S;
        } else if (crosses(c, T, e2, W, E, N, d)) {
            kind = R;
        } else if (c.flat) {
            // The line may pass the triangle through a vertex.
            double pE, pN;
            Polar(c.cE, c.cN, W, kVertexRay, pE, pN);
            auto through = [&](std::int32_t v) { return FNONLINE(c.cE, c.cN, pE, pN, XOf(m, v), YOf(m, v)); };
            const std::int32_t v = through(vc) ? vc : through(vb) ? vb : through(va) ? va : 0;
            if (v != 0) {
                kind = v == va ? R : S;
                E = XOf(m, v);
                N = YOf(m, v);
                // Its true distance along the walk, as every other crossing.
                double b, dist;
                Join(c.cE * c.tf.scale + c.tf.originE, c.cN * c.tf.scale + c.tf.originN, E * c.tf.scale + c.tf.originE,
                     N * c.tf.scale + c.tf.originN, b, dist);
                d = AngleDifference(W, b) > 1.0 ? -dist : dist;
            }
        }
        std::int32_t prev = T;
        int exit = 0;
        bool stopped = false;
        if (kind == S) {
            double E2 = 0, N2 = 0, d2 = 0;
            if (crosses(c, T, e2, W, E2, N2, d2)) {
                // The line passes through vc. Where it runs along one of the
                // two edges, that edge's crossing is its first vertex, where
                // the walk already is: the way on is through the other edge
                // (along the model's outline the edge has nothing beyond it).
                const bool alongE1 = onLine(c, W, vb) && onLine(c, W, vc);
                const bool alongE2 = !alongE1 && onLine(c, W, vc) && onLine(c, W, va);
                double beta, dist;
                Join(c.cE, c.cN, XOf(m, vc), YOf(m, vc), beta, dist);
                if (alongE1 || (!alongE2 && IsTurnClockwise(W, beta))) {
                    E = E2;
                    N = N2;
                    d = d2;
                    exit = e2;
                } else {
                    exit = e1;
                }
            } else {
                double beta, dist;
                Join(XOf(m, vb), YOf(m, vb), XOf(m, va), YOf(m, va), beta, dist);
                exit = FNEQUALS2(W, beta, 0.0001) ? e2 : e1;
            }
            T = NeighbourOf(m, prev, exit);
            if (T == 0) {
                stopped = true;
                end.kind = WalkEnd::ModelEdge;
                end.exitTri = prev;
                end.exitEdge = exit;
            } else if (!neighbourSlot(m, T, prev, s)) {
                if (badNeighbour(c, W, T, prev, s, false)) end.kind = WalkEnd::Scanned;
                else end.kind = WalkEnd::Stopped;
                d = half + 10;
                T = 0;
                stopped = true;
            }
        } else if (kind == R) {
            exit = e2;
            T = NeighbourOf(m, prev, e2);
            if (T == 0) {
                stopped = true;
                end.kind = WalkEnd::ModelEdge;
                end.exitTri = prev;
                end.exitEdge = exit;
            } else if (!neighbourSlot(m, T, prev, s)) {
                if (badNeighbour(c, W, T, prev, s, true)) {
                    d = half + 10;
                    end.kind = WalkEnd::Scanned;
                } else {
                    end.kind = WalkEnd::Stopped;
                }
                T = 0;
                stopped = true;
            }
        } else {
            SectionByTriangleScan(c.list, c.collect, m, c.tf, c.cE, c.cN, W);
            end.kind = WalkEnd::Scanned;
            end.d = half + 10;
            return end;
        }
        if (FlagOf(m, prev) == -1 || (!stopped && FlagOf(m, T) == -1))
            AddSectionPoint(c.list, c.collect, m, c.tf, d, E, N, prev, exit, T, s);
        end.d = d;
        if (stopped) return end;
        if (std::fabs(d) > half) {
            end.kind = WalkEnd::Half;
            return end;
        }
    }
}

// A walk with its run-time errors handled: a retry runs it again from its
// start (the crossings it recorded dropped), anything else ends it.
WalkEnd trappedWalk(Ctx& c, double W, const SectionStart& st) {
    const std::int32_t before = c.list.count;
    for (;;) {
        try {
            return walk(c, W, st);
        } catch (const RuntimeError& e) {
            if (SectionErrorAnswer(e, c.cE, c.cN) != ErrorAnswer::Retry) return WalkEnd{};
            c.list.count = before;
        }
    }
}

void negateFrom(SectionList& list, std::int32_t first) {
    for (std::int32_t i = first; i <= list.count; ++i) list.dist[static_cast<std::size_t>(i)] = -list.dist[static_cast<std::size_t>(i)];
}

// Beyond the model's edge at distance `from` (along W), the next place
// within the half length where the line enters the model again, and the
// walk from there; again until the line stays off the model. Needs the
// model's boundary index.
void continueBeyondEdge(Ctx& c, double W, double from, std::int32_t exitTri) {
    const BoundaryEdgeIndex* index = c.m.boundaryEdges();
    const double half = c.list.halfLength;
    if (!index || !(half > 0)) return;
    double endE, endN;
    Polar(c.cE, c.cN, W, half * 1.000001 + 1e-6, endE, endN);
    std::vector<std::int32_t> candidates;
    index->openEdgesAlong(c.cE, c.cN, endE, endN, candidates);
    const double wx = std::sin(W), wy = std::cos(W);
    for (int guard = 0; guard < kStepGuard; ++guard) {
        SectionStart best;
        bool found = false;
        for (std::int32_t i : candidates) {
            const BoundaryEdgeIndex::Edge& e = index->edges()[static_cast<std::size_t>(i)];
            if (e.tri == exitTri) continue;
            // Entering the edge's triangle: the walk's direction points to
            // the left of the edge, the triangle's inside.
            if ((e.bx - e.ax) * wy - (e.by - e.ay) * wx <= 0) continue;
            double E = 0, N = 0, d = 0;
            if (SectionEdgeCrossing(c.tf, e.ax, e.ay, e.bx, e.by, c.cE, c.cN, W, E, N, d)) continue;
            if (d < from - 1e-9 || d > half + SECTION_END_REACH) continue;
            if (!found || d < best.d) {
                best = SectionStart{e.tri, e.slot, E, N, d, 0, 0};
                found = true;
            }
        }
        if (!found) return;
        const WalkEnd end = trappedWalk(c, W, best);
        if (end.kind != WalkEnd::ModelEdge || !(end.d > from)) return;
        from = end.d;
        exitTri = end.exitTri;
    }
}

// Both sides of C beyond where the walks reached the model's edge.
void continueBothSides(Ctx& c, double D) {
    if (c.reachAhead) continueBeyondEdge(c, D, *c.reachAhead, 0);
    if (c.reachBehind) {
        const std::int32_t first = c.list.count + 1;
        continueBeyondEdge(c, turned(D), *c.reachBehind, 0);
        negateFrom(c.list, first);
    }
}

void noteWalkEnd(Ctx& c, const WalkEnd& end, bool alongD) {
    if (end.kind != WalkEnd::ModelEdge) return;
    noteEdgeReached(c, alongD ? end.d : -end.d);
}

void sectionOffModel(Ctx& c, double D, SectionBoundaryEdge& cache) {
    const ModelView& m = c.m;
    if (m.boundaryEdges() && c.list.halfLength > 0) {
        continueBeyondEdge(c, D, -1e-9, 0);
        const std::int32_t first = c.list.count + 1;
        continueBeyondEdge(c, turned(D), -1e-9, 0);
        negateFrom(c.list, first);
        return;
    }
    if (cache.tri == 0) {
        FindBoundaryTriangle32(m, cache.tri, cache.slot);
        cache.model = m.Tri.data();
        cache.triangles = m.TriCount;
    }
    SectionStart A, B;
    bool missing = true;
    FindBoundaryCrossings(m, c.tf, c.cE, c.cN, D, cache.tri, cache.slot, A, B, missing);
    if (std::fabs(B.d) < std::fabs(A.d)) std::swap(A, B);
    if (!missing) trappedWalk(c, D, A);
}

void sectionOnModel(Ctx& c, double D, std::int32_t T) {
    SectionStart A, B;
    findStarts(c, D, T, A, B);
    if (B.tri > 0 && B.d < A.d) std::swap(A, B);
    // The other crossing lay on the model's edge: a start ahead of C is
    // walked ahead, the way the line goes from it (a walk turned the other
    // way takes the wrong side of a vertex the line passes through).
    if (B.tri == 0 && A.d > 0 && !FNEQUALS(A.d, 0)) c.onlyAhead = true;
    if (A.tri == 0) {
        SectionByTriangleScan(c.list, c.collect, c.m, c.tf, c.cE, c.cN, D);
        return;
    }
    const std::int32_t first = c.list.count + 1;
    WalkEnd endA;
    if (c.onlyAhead) {
        endA = trappedWalk(c, D, A);
        noteWalkEnd(c, endA, true);
    } else {
        SectionStart back = A;
        back.d = -A.d;
        endA = trappedWalk(c, turned(D), back);
        negateFrom(c.list, first);
        noteWalkEnd(c, endA, false);
    }
    if (B.tri > 0 && endA.kind != WalkEnd::Scanned) {
        const WalkEnd endB = trappedWalk(c, D, B);
        noteWalkEnd(c, endB, true);
        if (endB.kind == WalkEnd::Scanned) return;
    } else if (endA.kind == WalkEnd::Scanned) {
        return;
    }
    continueBothSides(c, D);
}

void takeSections(bool flat, bool collect, const ModelView& m, const SectionTransform& tf, double cE, double cN,
                  double bearing, std::int32_t& tri, bool reset, SectionList& list, SectionBoundaryEdge& cache) {
    double D = bearing + HALF_PI;
    if (D > TWO_PI) D -= TWO_PI;
    if (D < 0) D += TWO_PI;
    if (reset) {
        tri = 0;
        cache.tri = 0;
    }
    // A remembered edge of another model is no start for this one.
    if (cache.model != m.Tri.data() || cache.triangles != m.TriCount) cache.tri = 0;
    const std::int32_t before = list.count;
    for (;;) {
        try {
            Ctx c{list, collect, m, tf, cE, cN, flat, std::nullopt, std::nullopt};
            int edge = 0;
            FindTriangleByWalk32(cE, cN, m, tri, edge);
            if (tri == 0) sectionOffModel(c, D, cache);
            else sectionOnModel(c, D, tri);
            return;
        } catch (const RuntimeError& e) {
            if (SectionErrorAnswer(e, cE, cN) != ErrorAnswer::Retry) return;
            list.count = before;
        }
    }
}

}  // namespace

void FindSectionStarts(SectionList& list, bool collect, const ModelView& model, const SectionTransform& tf, double cE,
                       double cN, double direction, std::int32_t T, SectionStart& A, SectionStart& B) {
    Ctx c{list, collect, model, tf, cE, cN, true, std::nullopt, std::nullopt};
    findStarts(c, direction, T, A, B);
}

void FindBoundaryCrossings(const ModelView& m, const SectionTransform& tf, double cE, double cN, double D,
                           std::int32_t t0, int s0, SectionStart& A, SectionStart& B, bool& missing) {
    A = SectionStart{};
    B = SectionStart{};
    auto keep = [&](std::int32_t t, int s) {
        const std::int32_t a = VertexOf(m, t, s), b = VertexOf(m, t, nextSlotTakeSections(s));
        double E = 0, N = 0, d = 0;
        if (SectionEdgeCrossing(tf, XOf(m, a), YOf(m, a), XOf(m, b), YOf(m, b), cE, cN, D, E, N, d)) return;
        const SectionStart x{t, s, E, N, d, 0, 0};
        // A line through a corner of the outline crosses both edges that
        // meet there: one crossing, not the two.
        if (A.tri != 0 && std::fabs(E - A.E) <= kAlongEdge && std::fabs(N - A.N) <= kAlongEdge) return;
        if (A.tri == 0) A = x;
        else if (!(d < A.d)) B = x;
        else {
            B = A;
            A = x;
        }
    };
    std::int32_t t = t0;
    int s = s0;
    std::int64_t i = 0;
    if (t != 0) {
        do {
            if (++i > 2LL * m.TriCount) {
                t = 0;
                s = 0;
                break;
            }
            keep(t, s);
            int next = nextSlotTakeSections(s);
            if (NeighbourOf(m, t, next) != 0) WalkToBoundaryAroundVertex32(m, m.TriCount, t, next);
            s = next;
        } while (!(A.tri != 0 && B.tri != 0) && !(t == t0 && s == s0) && t != 0);
    }
    if (t == 0) {
        A = SectionStart{};
        B = SectionStart{};
        for (std::int32_t j = 1; j <= m.TriCount && !(A.tri != 0 && B.tri != 0); ++j)
            for (int k = 1; k <= 3; ++k)
                if (NeighbourOf(m, j, k) == 0) keep(j, k);
    }
    missing = A.tri == 0 || B.tri == 0;
}

void TakeSections(bool collect, const ModelView& model, const SectionTransform& tf, double cE, double cN,
                  double bearing, std::int32_t& tri, bool reset, SectionList& list) {
    takeSections(false, collect, model, tf, cE, cN, bearing, tri, reset, list, gGroundFileBoundary);
}

void TakeSections32(double cE, double cN, double a, const ModelView& model, std::int32_t& T, bool reset,
                    SectionList& list) {
    takeSections(true, true, model, SectionTransform{}, cE, cN, a, T, reset, list, gSec32BoundaryEdge);
}

}  // namespace fluvanta::ground
