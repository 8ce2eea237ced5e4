#include "ground/sections/StringSections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/ErrorHandler.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"
#include "ground/sections/LineCrossings.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/SectionBetweenPoints.h"
#include "ground/sections/TriangleLevels.h"
#include "ground/sections/TriangleWalk.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextStringSections = "Taking Sections";
// Two crossings this close along the string are one.
constexpr double kAlong = 1e-10;
// A dead end of a transition walk drops a last point this close to the one
// before it.
constexpr double kRepeat = 0.01;
// Crossings of one curve this close (along it and in plan) are one point
// met from more than one triangle edge.
constexpr double kSamePoint = 1e-6;
// A crossing of a walk this close to the point before it (in easting,
// northing and level) is that point again: a curve through a corner, or
// touching an edge there, meets it on more than one edge. Straight
// sections match their points the same way.
constexpr double kMatch = 0.0005;

const StringSlot& slotOf(int s) { return StringSlotAt(s); }

double turnedBack(double b) {
    b += PI;
    if (b > TWO_PI) b -= TWO_PI;
    return b;
}

struct Element {
    enum Kind { Straight, Arc, Transition } kind = Straight;
    double c0 = 0, c1 = 0;
    double sE = 0, sN = 0;  // start point
    double eE = 0, eN = 0;  // end point
    double cE = 0, cN = 0;  // arc centre
    double R = 0, bearing = 0;
};

Element elementOf(int s, std::int32_t k) {
    const StringSlot& st = slotOf(s);
    Element el;
    el.c0 = st.horzChainage[k];
    el.c1 = st.horzChainage[k + 1];
    el.R = st.horzRadius[k];
    el.bearing = st.horzBearing[k];
    el.kind = st.horzTransition[k] != 0 ? Element::Transition : el.R != 0 ? Element::Arc : Element::Straight;
    double b = 0, r = 0;
    if (el.kind == Element::Transition) {
        StringPointAtChainage(el.c0, k, static_cast<std::int16_t>(s), el.sE, el.sN, b, r);
    } else {
        el.sE = st.horzEasting[k];
        el.sN = st.horzNorthing[k];
    }
    StringPointAtChainage(el.c1, k, static_cast<std::int16_t>(s), el.eE, el.eN, b, r);
    if (el.kind == Element::Arc) {
        double toCentre = el.R > 0 ? el.bearing - 3 * PI / 2 : el.bearing - PI / 2;
        if (toCentre < 0) toCentre += TWO_PI;
        Polar(el.sE, el.sN, toCentre, std::fabs(el.R), el.cE, el.cN);
    }
    return el;
}

void append(SplitArray<double>& X, SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count, double x,
            double y, double z) {
    ++count;
    X.ensureElement(count);
    Y.ensureElement(count);
    Z.ensureElement(count);
    X[count] = x;
    Y[count] = y;
    Z[count] = z;
}

struct Corner {
    double E, N, Z;
};

double levelAlong(const Corner& a, const Corner& b, double x, double y) {
    double level = 0;
    InterpolateAlong(a.E, a.N, a.Z, b.E, b.N, b.Z, x, y, level);
    return level;
}

std::int32_t triangleAt(const ModelView& m, double x, double y) {
    std::int32_t t = 0;
    int edge = 0;
    FindTriangleByWalk32(x, y, m, t, edge);
    return t;
}

double chainageOf(int s, std::int32_t k, double x, double y) {
    double chainage = 0, offset = 0, radius = 0;
    std::int32_t element = 0;
    bool within = false;
    ElementChainageAndOffset(static_cast<std::int16_t>(s), x, y, k, chainage, offset, radius, element, within);
    return chainage;
}

// The triangle a walk along the curve starts from at chainage c, going the
// way d: the triangle that holds the point (x, y) there, or, when that point
// lies on an edge or a corner, the one that holds the curve a centimetre on
// (the triangle found on an edge may be one the curve never enters, whose
// first crossing lies far along the curve, and the ground between is lost).
std::int32_t walkStart(int s, std::int32_t k, const Element& el, const ModelView& m, double x, double y, double c,
                       int d) {
    std::int32_t t = 0;
    int edge = 0;
    FindTriangleByWalk32(x, y, m, t, edge);
    if (t == 0 || edge == 0 || !(d == 1 ? c + kRepeat < el.c1 : c - kRepeat > el.c0)) return t;
    double e = 0, n = 0, b = 0, r = 0;
    if (!StringPointAtChainage(c + d * kRepeat, k, static_cast<std::int16_t>(s), e, n, b, r)) return t;
    const std::int32_t on = triangleAt(m, e, n);
    return on != 0 ? on : t;
}

// The curved element followed from triangle to triangle.
void walkCurve(int s, std::int32_t k, const Element& el, const ModelView& m, std::int32_t startTri,
               std::int32_t endTri, SplitArray<double>& X, SplitArray<double>& Y, SplitArray<double>& Z,
               std::int32_t& count) {
    int d = 1;
    double c = el.c0;
    std::int32_t t = startTri, target = endTri, p = 0;
    if (startTri == 0 && endTri > 0) {
        d = -1;
        t = endTri;
        c = el.c1;
        target = 0;
    }
    t = d == 1 ? walkStart(s, k, el, m, el.sE, el.sN, c, d) : walkStart(s, k, el, m, el.eE, el.eN, c, d);
    std::int32_t a = 0;
    const double arcLength = el.c1 - el.c0;
    // The chainage at which the walk last went on past a corner.
    double pastCorner = -1e300;
    // A walk taken back from the end stops here: the element's start, or
    // where the walk forward could go no further.
    double backTo = el.c0;
    for (std::int64_t guard = 0; guard < 4LL * m.TriCount + 100; ++guard) {
        bool found = false;
        double best = (d + 1) * 1e15;
        int crossedEdge = 0;
        double pE = 0, pN = 0, pZ = 0;
        if (t != 0) {
            Corner v[4];
            for (int i = 1; i <= 3; ++i) {
                const std::int32_t q = VertexOf(m, t, i);
                v[i] = {XOf(m, q), YOf(m, q), ZOf(m, q)};
            }
            for (int i = 1; i <= 3; ++i) {
                const int j = i % 3 + 1;
                double eb, len;
                Join(v[i].E, v[i].N, v[j].E, v[j].N, eb, len);
                if (el.kind == Element::Arc) {
                    LineCrossing x[2];
                    const int n = IntersectLineWithArc(v[i].E, v[i].N, eb, std::nullopt, el.sE, el.sN, el.bearing,
                                                       arcLength, el.cE, el.cN, el.R, x[0], x[1]);
                    for (int q = 0; q < 2; ++q) {
                        if (n < q + 1 || !FNINBOX(v[i].E, v[i].N, v[j].E, v[j].N, x[q].E, x[q].N)) continue;
                        const double u = x[q].arcDistance;
                        if (d * (el.c0 + u) > d * c + kAlong && d * u < d * best - kAlong) {
                            best = u;
                            crossedEdge = i;
                            pE = x[q].E;
                            pN = x[q].N;
                            pZ = levelAlong(v[i], v[j], pE, pN);
                            found = true;
                        }
                    }
                    // All three edges are examined: an arc tighter than the
                    // triangle can cross the line of one edge within it far
                    // along, and of the next edge close by.
                } else {
                    // The edge the walk came in by is not crossed again: a
                    // transition's crossings lie within 0.002 of the curve,
                    // so the same crossing worked out from this side can
                    // land a little further along and stop the walk.
                    if (p != 0 && NeighbourOf(m, t, i) == p) continue;
                    TransitionCrossingList x;
                    LineTransitionCrossings(s, k, v[i].E, v[i].N, eb, x);
                    for (int q = 1; q <= x.count; ++q) {
                        if (!FNINBOX(v[i].E, v[i].N, v[j].E, v[j].N, x.E[q], x.N[q])) continue;
                        const double h = x.chainage[q];
                        if (d * h > d * c + kAlong && d * (h - el.c0) < d * best - kAlong) {
                            best = h - el.c0;
                            crossedEdge = i;
                            pE = x.E[q];
                            pN = x.N[q];
                            pZ = levelAlong(v[i], v[j], pE, pN);
                            found = true;
                        }
                    }
                }
            }
        }
        if (found) {
            c = chainageOf(s, k, pE, pN);
            p = t;
            t = NeighbourOf(m, p, crossedEdge);
            if ((FlagOf(m, p) != 0 || (t != 0 && FlagOf(m, t) != 0)) && backTo <= c && c <= el.c1 &&
                !(count > 0 && std::fabs(X[count] - pE) <= kMatch && std::fabs(Y[count] - pN) <= kMatch &&
                  std::fabs(Z[count] - pZ) <= kMatch)) {
                append(X, Y, Z, count, pE, pN, pZ);
                ++a;
            }
        } else if (el.kind == Element::Transition && a > 0 && t != 0 && t != target && p > 0 && p != t) {
            // A dead end inside the model: back into the triangle before,
            // without a point that repeats the one before it. (Off the model
            // the walk goes on from the end backwards, as an arc's does, so
            // the ground beyond a gap is not lost.)
            t = p;
            if (a >= 2 && Distance(X[count - 1], Y[count - 1], X[count], Y[count]) < kRepeat) {
                --count;
                --a;
            }
        } else if (t != 0 && t != target && c != pastCorner &&
                   (d == 1 ? c + kRepeat < el.c1 : c - kRepeat > el.c0)) {
            // The curve passes through a corner of the triangle: every
            // crossing there lies at the chainage reached. On from the
            // triangle that holds the curve a centimetre further along.
            pastCorner = c;
            double e = 0, n = 0, b = 0, r = 0;
            if (StringPointAtChainage(c + d * kRepeat, k, static_cast<std::int16_t>(s), e, n, b, r)) {
                t = triangleAt(m, e, n);
                p = 0;
            }
        } else if (d == 1) {
            const bool stuck = t != 0 && t != target && c + kRepeat < el.c1;
            if (target != 0 && (t == 0 || stuck)) {
                // Off the model before the end, which lies on it: from the
                // end backwards, from the triangle the curve comes from
                // when the end lies on an edge or a corner. Likewise where
                // the walk finds no way on inside the model, not even past
                // a corner (a transition's crossings lie within 0.002 of
                // it, so one that runs close along an edge into a corner
                // may miss the edges there): the rest of the element is
                // taken back from its end as far as the walk came.
                if (stuck) backTo = c + kAlong;
                t = walkStart(s, k, el, m, el.eE, el.eN, el.c1, -1);
                p = 0;
                a = 0;
                d = -1;
            }
            c = el.c1;
        } else {
            c = backTo;
        }
        if (!((d == 1 && c < el.c1) || (d == -1 && c > backTo))) break;
    }
    if (d == -1 && a >= 2) {
        for (std::int32_t i = 1; i <= a / 2; ++i) {
            const std::int32_t u = count - a + i, w = count - i + 1;
            std::swap(X[u], X[w]);
            std::swap(Y[u], Y[w]);
            std::swap(Z[u], Z[w]);
        }
    }
}

// The point (x, y) with its level, when it lies on a triangle with surface.
void appendEnd(const ModelView& m, std::int32_t t, double x, double y, SplitArray<double>& X, SplitArray<double>& Y,
               SplitArray<double>& Z, std::int32_t& count) {
    double level = 0;
    if (t > 0 && FlagOf(m, t) != 0 && LevelInTriangle32(t, m, x, y, level)) append(X, Y, Z, count, x, y, level);
}

void straightCrossings(double sE, double sN, double eE, double eN, const ModelView& m, SplitArray<double>& X,
                       SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count) {
    std::vector<double> sx{0}, sy{0}, sz{0};
    std::int32_t n = 0;
    ModelSectionBetweenPoints(sE, sN, eE, eN, ModelSectionSourceOf(m), sx, sy, sz, n);
    for (std::int32_t i = 1; i <= n; ++i) append(X, Y, Z, count, sx[i], sy[i], sz[i]);
}

void element(int s, std::int32_t k, const ModelView& m, bool first, bool last, SplitArray<double>& X,
             SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count) {
    const Element el = elementOf(s, k);
    const std::int32_t startTri = triangleAt(m, el.sE, el.sN), endTri = triangleAt(m, el.eE, el.eN);
    if (first) appendEnd(m, startTri, el.sE, el.sN, X, Y, Z, count);
    if (el.kind == Element::Straight) {
        straightCrossings(el.sE, el.sN, el.eE, el.eN, m, X, Y, Z, count);
    } else if (startTri == 0 && endTri == 0) {
        SectionCurveByTriangleScan(s, k, m, X, Y, Z, count);
    } else {
        walkCurve(s, k, el, m, startTri, endTri, X, Y, Z, count);
    }
    if (last) appendEnd(m, endTri, el.eE, el.eN, X, Y, Z, count);
}

// The crossings of one part of a transition, from its origin over `length`
// along the start bearing (negative: backwards), appended.
void transitionPart(int s, std::int32_t k, double end, double startBearing, double R, double farRadius,
                    double length, double E, double N, double bearing, TransitionCrossingList& out) {
    const StringSlot& st = slotOf(s);
    double eE = 0, eN = 0, b = 0, r = 0;
    if (!StringPointAtChainage(end, k, static_cast<std::int16_t>(s), eE, eN, b, r)) return;
    CurveCrossings x;
    LineCurvedElementCrossings(st.horzEasting[k], st.horzNorthing[k], startBearing, R, st.horzTransition[k], length,
                               0, farRadius, eE, eN, E, N, bearing, x);
    for (int i = 1; i <= x.count && out.count < 4; ++i) {
        ++out.count;
        out.E[static_cast<std::size_t>(out.count)] = x.E[static_cast<std::size_t>(i)];
        out.N[static_cast<std::size_t>(out.count)] = x.N[static_cast<std::size_t>(i)];
    }
}

}  // namespace

int LineTransitionCrossings(int s, std::int32_t k, double E, double N, double bearing, TransitionCrossingList& out) {
    out.count = 0;
    if (s < 0) return 0;
    const StringSlot& st = slotOf(s);
    if (st.horzTransition[k] == 0) return 0;
    const double o = st.horzStartChainage[k], c0 = st.horzChainage[k], c1 = st.horzChainage[k + 1];
    // The part before the origin is crossed walking back from the origin,
    // where a curve that turns right going forward turns left: the hand the
    // string's own geometry gives it there, the other way round.
    const double radiusBefore = -TransitionRadiusBeforeOrigin(static_cast<std::int16_t>(s), k);
    const double radiusAfter = k < st.horzCount ? st.horzRadius[k + 1] : 0;
    double d = c0 - o;
    if (FNEQUALS(d, 0)) d = 0;
    if (d >= 0 || o >= c1) {
        if (d >= 0 && k < st.horzCount) d = c1 - o;
        if (d >= 0)
            transitionPart(s, k, c1, st.horzBearing[k], st.horzRadius[k], st.horzRadius[k + 1], d, E, N, bearing, out);
        else
            transitionPart(s, k, c0, turnedBack(st.horzBearing[k]), -st.horzRadius[k], radiusBefore, d, E, N, bearing,
                           out);
    } else {
        transitionPart(s, k, c0, turnedBack(st.horzBearing[k]), -st.horzRadius[k], radiusBefore, c0 - o, E, N,
                       bearing, out);
        transitionPart(s, k, c1, st.horzBearing[k], st.horzRadius[k], radiusAfter, c1 - o, E, N, bearing, out);
    }
    for (int i = 1; i <= out.count; ++i)
        out.chainage[static_cast<std::size_t>(i)] =
            chainageOf(s, k, out.E[static_cast<std::size_t>(i)], out.N[static_cast<std::size_t>(i)]);
    return out.count;
}

void SectionCurveByTriangleScan(int s, std::int32_t k, const ModelView& m, SplitArray<double>& X,
                                SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count) {
    const Element el = elementOf(s, k);
    if (el.kind == Element::Straight) return;
    // Every flagged triangle's edges are crossed with the curve, so the
    // crossings come in triangle order and an inner edge gives its crossing
    // once from each side: they are put in order along the string, each
    // point once, as the walk gives them where an end lies on the model.
    struct Crossing {
        double chainage, E, N, Z;
    };
    std::vector<Crossing> found;
    for (std::int32_t e = 1; e <= m.TriCount; ++e) {
        if (FlagOf(m, e) == 0) continue;
        for (int i = 1; i <= 3; ++i) {
            const std::int32_t a = VertexOf(m, e, i), b = VertexOf(m, e, i % 3 + 1);
            const Corner va{XOf(m, a), YOf(m, a), ZOf(m, a)}, vb{XOf(m, b), YOf(m, b), ZOf(m, b)};
            double eb, len;
            Join(va.E, va.N, vb.E, vb.N, eb, len);
            if (el.kind == Element::Arc) {
                LineCrossing x[2];
                const int n = IntersectLineWithArc(va.E, va.N, eb, len, el.sE, el.sN, el.bearing, el.c1 - el.c0, el.cE,
                                                   el.cN, el.R, x[0], x[1]);
                for (int q = 0; q < n; ++q)
                    found.push_back({el.c0 + x[q].arcDistance, x[q].E, x[q].N, levelAlong(va, vb, x[q].E, x[q].N)});
            } else {
                // The curve is crossed from its origin, which may lie before
                // the element's start or beyond its end: only the crossings
                // on the element itself are its own, as in the walk.
                TransitionCrossingList x;
                LineTransitionCrossings(s, k, va.E, va.N, eb, x);
                for (int q = 1; q <= x.count; ++q)
                    if (FNINBOX(va.E, va.N, vb.E, vb.N, x.E[q], x.N[q]) && el.c0 <= x.chainage[q] &&
                        x.chainage[q] <= el.c1)
                        found.push_back({x.chainage[q], x.E[q], x.N[q], levelAlong(va, vb, x.E[q], x.N[q])});
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Crossing& p, const Crossing& q) { return p.chainage < q.chainage; });
    const Crossing* last = nullptr;
    for (const Crossing& c : found) {
        if (last && c.chainage - last->chainage < kSamePoint && Distance(last->E, last->N, c.E, c.N) < kSamePoint)
            continue;
        append(X, Y, Z, count, c.E, c.N, c.Z);
        last = &c;
    }
}

void SectionAlongElement(int s, std::int32_t k, const ModelView& m, bool first, bool last, SplitArray<double>& X,
                         SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count) {
    const std::int32_t before = count;
    for (;;) {
        try {
            element(s, k, m, first, last, X, Y, Z, count);
            return;
        } catch (const RuntimeError& e) {
            // A retry takes the element again from its start.
            if (toErrorAnswer(HandleError(e, kContextStringSections)) != ErrorAnswer::Retry) return;
            count = before;
        }
    }
}

void SectionAlongLine(double x1, double y1, double x2, double y2, const ModelView& m, SplitArray<double>& X,
                      SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count) {
    count = 0;
    for (;;) {
        try {
            appendEnd(m, triangleAt(m, x1, y1), x1, y1, X, Y, Z, count);
            straightCrossings(x1, y1, x2, y2, m, X, Y, Z, count);
            appendEnd(m, triangleAt(m, x2, y2), x2, y2, X, Y, Z, count);
            return;
        } catch (const RuntimeError& e) {
            if (toErrorAnswer(HandleError(e, kContextStringSections)) != ErrorAnswer::Retry) return;
            count = 0;
        }
    }
}

void SectionAlongString(int s, const ModelView& m, SplitArray<double>& X, SplitArray<double>& Y,
                        SplitArray<double>& Z, std::int32_t& count) {
    count = 0;
    if (s < 0 || s >= kStringSlotCount) return;
    const std::int32_t rows = slotOf(s).horzCount;
    if (rows < 2) return;
    for (std::int32_t k = 1; k <= rows - 1; ++k)
        SectionAlongElement(s, k, m, k == 1, k == rows - 1, X, Y, Z, count);
}

}  // namespace fluvanta::ground
