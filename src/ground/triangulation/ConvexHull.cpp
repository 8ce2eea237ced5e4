#include "ground/triangulation/ConvexHull.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/ErrorHandler.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelTolerances.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextConvexHull = "Calculating Convex Hull";

// The state one run carries from call to call.
struct HullRun {
    double cx = 0, cy = 0;     // the last hull point found
    double px = 0, py = 0;     // the hull point before it
    std::int32_t next = 0;     // the point the next call stores
    std::int32_t start = 0;    // the first hull point
    std::int16_t sector = 0;   // direction of the last hull edge
    double tangent = 0;
    std::vector<std::int32_t> candidates;  // the points that can become hull points
};
HullRun gRun32;
HullRun gRunSplit;

// ---- the band of candidates around the exact hull ----------------------

double crossConvexHull(double ox, double oy, double ax, double ay, double bx, double by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

// Lower and upper monotone chains of the points (u, v), sorted by u then v.
struct Chains {
    std::vector<std::pair<double, double>> lower, upper;
};

Chains monotoneChains(std::vector<std::pair<double, double>> pts) {
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    Chains c;
    if (pts.empty()) return c;
    // Relative to the first point, for precision at survey coordinates.
    const double ou = pts.front().first, ov = pts.front().second;
    auto turn = [&](const auto& o, const auto& a, const auto& b) {
        return crossConvexHull(o.first - ou, o.second - ov, a.first - ou, a.second - ov, b.first - ou, b.second - ov);
    };
    for (const auto& p : pts) {
        while (c.lower.size() >= 2 && turn(c.lower[c.lower.size() - 2], c.lower.back(), p) <= 0) c.lower.pop_back();
        c.lower.push_back(p);
    }
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
        while (c.upper.size() >= 2 && turn(c.upper[c.upper.size() - 2], c.upper.back(), *it) <= 0) c.upper.pop_back();
        c.upper.push_back(*it);
    }
    std::reverse(c.upper.begin(), c.upper.end());
    return c;
}

// v of the chain at u (the chain runs in increasing u).
double chainAt(const std::vector<std::pair<double, double>>& chain, double u) {
    if (chain.size() == 1) return chain.front().second;
    auto it = std::lower_bound(chain.begin(), chain.end(), u,
                               [](const std::pair<double, double>& p, double value) { return p.first < value; });
    if (it == chain.begin()) return chain.front().second;
    if (it == chain.end()) return chain.back().second;
    const auto& b = *it;
    const auto& a = *(it - 1);
    if (b.first == a.first) return a.second;
    return a.second + (u - a.first) * (b.second - a.second) / (b.first - a.first);
}

// The corners of the octagon of extreme points (lowest, then anticlockwise:
// greatest x - y, greatest x, greatest x + y, highest, least x - y, least x,
// least x + y), which lies inside the hull.
std::vector<std::pair<double, double>> extremeOctagon(const double* X, const double* Y, const double* Z,
                                                      std::int32_t n) {
    std::int32_t at[8] = {};
    auto key = [&](int k, std::int32_t i) {
        switch (k) {
        case 0: return -Y[i];
        case 1: return X[i] - Y[i];
        case 2: return X[i];
        case 3: return X[i] + Y[i];
        case 4: return Y[i];
        case 5: return Y[i] - X[i];
        case 6: return -X[i];
        default: return -X[i] - Y[i];
        }
    };
    for (std::int32_t i = 1; i <= n; ++i) {
        if (Z[i] == -999.0) continue;
        for (int k = 0; k < 8; ++k)
            if (at[k] == 0 || key(k, i) > key(k, at[k])) at[k] = i;
    }
    std::vector<std::pair<double, double>> corners;
    if (at[0] == 0) return corners;
    for (int k = 0; k < 8; ++k) {
        const std::pair<double, double> c{X[at[k]], Y[at[k]]};
        if (corners.empty() || corners.back() != c) corners.push_back(c);
    }
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    return corners;
}

// The points with a level that lie within the band of the hull's outline, in
// point order. A point farther inside can never be chosen by the gift
// wrapping: the true next hull point always turns less, by more than the
// comparisons' tolerances can make up.
//
// The outline is measured on the monotone chains of the points that are not
// deep inside the octagon of extreme points (many band widths inside each of
// its sides): a point that deep lies far inside the hull, so it neither
// shapes the chains nor comes near the band, and most of a survey's points
// are passed over after eight sums each.
std::vector<std::int32_t> hullCandidates(const double* X, const double* Y, const double* Z, std::int32_t n) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (Z[i] == -999.0) continue;
        minX = std::min(minX, X[i]);
        maxX = std::max(maxX, X[i]);
        minY = std::min(minY, Y[i]);
        maxY = std::max(maxY, Y[i]);
    }
    std::vector<std::int32_t> out;
    if (minX > maxX) return out;
    const double extent = std::max({maxX - minX, maxY - minY, std::fabs(maxX), std::fabs(maxY)});
    // Within the band of the outline in perpendicular distance means within
    // sqrt(2) times it straight across in x or in y.
    const double band = (1e-3 + 1e-6 * extent) * 1.5;

    // The octagon's sides as unit inward normals and offsets: a point is deep
    // inside when it lies more than `deep` inside every side.
    const double deep = 8 * band;
    struct Side {
        double ax, ay, nx, ny;
    };
    std::vector<Side> sides;
    const auto octagon = extremeOctagon(X, Y, Z, n);
    if (octagon.size() >= 3) {
        for (std::size_t k = 0; k < octagon.size(); ++k) {
            const auto& a = octagon[k];
            const auto& b = octagon[(k + 1) % octagon.size()];
            const double dx = b.first - a.first, dy = b.second - a.second, length = std::hypot(dx, dy);
            if (length > 0) sides.push_back({a.first, a.second, -dy / length, dx / length});
        }
    }
    auto deepInside = [&](std::int32_t i) {
        if (sides.size() < 3) return false;
        for (const Side& s : sides)
            if ((X[i] - s.ax) * s.nx + (Y[i] - s.ay) * s.ny <= deep) return false;
        return true;
    };
    std::vector<std::uint8_t> isDeep(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::pair<double, double>> xy, yx;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (Z[i] == -999.0) continue;
        if (deepInside(i)) {
            isDeep[static_cast<std::size_t>(i)] = 1;
            continue;
        }
        xy.emplace_back(X[i], Y[i]);
    }
    yx.reserve(xy.size());
    for (const auto& p : xy) yx.emplace_back(p.second, p.first);
    const Chains byX = monotoneChains(std::move(xy));
    const Chains byY = monotoneChains(std::move(yx));
    for (std::int32_t i = 1; i <= n; ++i) {
        if (Z[i] == -999.0 || isDeep[static_cast<std::size_t>(i)]) continue;
        const double x = X[i], y = Y[i];
        const double gap = std::min({y - chainAt(byX.lower, x), chainAt(byX.upper, x) - y,
                                     x - chainAt(byY.lower, y), chainAt(byY.upper, y) - x});
        if (gap <= band) out.push_back(i);
    }
    return out;
}

// ---- the gift wrapping ---------------------------------------------------------

// The pseudo-angle of P seen from O (HullPseudoAngle), with FNEQUALS2
// written out: this runs for every candidate of every call.
inline void pseudoAngle(double ox, double oy, double px, double py, std::int16_t& sector, double& tangent) {
    const double dx = px - ox, dy = py - oy;
    if (std::fabs(px - ox) <= tol::HullCoordinate) {
        sector = dy > 0 ? 2 : 4;
        tangent = 0;
    } else if (std::fabs(py - oy) <= tol::HullCoordinate) {
        sector = dx > 0 ? 1 : 3;
        tangent = 0;
    } else {
        if (dx > 0 && dy > 0) sector = 1;
        else if (dx <= 0 && dy > 0) sector = 2;
        else if (dx <= 0) sector = 3;
        else sector = 4;
        tangent = (sector == 1 || sector == 3) ? std::fabs(dy / dx) : std::fabs(dx / dy);
    }
}

// The square of a distance as Distance (PlaneGeometry.h) forms it, a square
// it takes for no distance as 0; and the distance it gives for that square.
// Where two squares lie more than kApartSquares apart (relatively) their
// square roots, rounded, differ in the same sense.
inline double squaredDistance(double dx, double dy) {
    const double q = dx * dx + dy * dy;
    return std::fabs(q) < fluvanta::tol::SqrtZero ? 0.0 : q;
}
inline double distanceOfSquare(double q) { return q == 0.0 ? 0.0 : std::sqrt(q); }
constexpr double kApartSquares = 1e-15;

// One call of the gift wrapping over `points` (in point order). With
// `compact`, the points that can no longer become hull points (the current
// one, those without a sector and those behind the sweep, which every later
// call would pass over) are dropped from the list as it is read, so that
// each call reads only the points ahead of the sweep; the choice is the
// same.
//
// The flat twin passes over a point that turns clockwise from the last edge
// (from the hull point before, px py, to the current one) by more than the
// margin of tangents, unless it lies ahead on that edge's line (within
// tol::HullOnLastEdgeLine): over a tenth of a millimetre the direction to a
// point worked out onto a straight side is lost to rounding, and such a
// point, or an outline's corner beyond it, must stay on the hull.
inline bool aheadOnLine(double px, double py, double cx, double cy, double x, double y) {
    const double ux = cx - px, uy = cy - py, dx = x - cx, dy = y - cy;
    return ux * dx + uy * dy > 0 && std::fabs(ux * dy - uy * dx) <= tol::HullOnLastEdgeLine * std::hypot(ux, uy);
}

template <bool compact, bool split, class Points>
void nextHullPointOf(const double* X, const double* Y, Points& points, double px, double py, double cx, double cy,
                     std::int32_t& next, std::int16_t& cs, double& ct, std::int16_t* sectors, double* tangents) {
    const std::int32_t c = next;
    const std::int16_t sc = sectors[c];
    const double tc = tangents[c];
    const double behind = split ? tc : tc - tol::HullBehindSweep;
    // The last edge's direction, read once: the loop writes the points'
    // sectors, never the edge's.
    const std::int16_t lastSector = cs;
    const double lastTangent = ct, turnBack = lastTangent - tol::HullTurnBack;
    std::int32_t best = 0;
    std::int16_t bs = 0;
    double bt = 0;
    double bq = -1, bd = -1;  // the square of the best one's distance, and the distance (-1: not yet worked out)
    double nearer = 0, farther = 0;  // bq less and more its margin, once bq is worked out
    [[maybe_unused]] auto kept = points.begin();
    for (const std::int32_t i : points) {
        if (i == c) continue;
        const std::int16_t si = sectors[i];
        if (si <= 0) continue;
        // Behind the sweep, seen from the start point: never a hull point.
        if (si < sc) {
            sectors[i] = -1;
            continue;
        }
        if (si == sc && tangents[i] < behind) {
            sectors[i] = -1;
            continue;
        }
        // A second shot at the very place of the current hull point shows no
        // direction and that place is on the hull already: it is never a
        // hull point, as one at the start point's place never is. (Seen from
        // the current point it would look due south and could be taken next,
        // listing one place twice; the triangles' fan takes neither for a
        // corner then, and the corner is lost.)
        if (X[i] == cx && Y[i] == cy) {
            sectors[i] = -1;
            continue;
        }
        if constexpr (compact) *kept++ = i;
        std::int16_t s;
        double t;
        pseudoAngle(cx, cy, X[i], Y[i], s, t);
        // Turning clockwise from the last edge.
        if (s < lastSector) continue;
        if (s == lastSector && (split ? t <= lastTangent : t < turnBack && !aheadOnLine(px, py, cx, cy, X[i], Y[i])))
            continue;
        if (best == 0) {
            best = i;
            bs = s;
            bt = t;
            bq = bd = -1;
        } else if (s == bs) {
            if (std::fabs(t - bt) <= tol::HullSameDirection) {  // FNEQUALS2
                // Two in one direction: the flat twin takes the nearer (so
                // points along an edge are listed in order), the split twin
                // the farther (only the corners). Points along a side tie
                // with one another, so this runs for most of them: the
                // distances are compared by their squares where those
                // settle it, else as Distance gives them.
                const double qi = squaredDistance(X[i] - cx, Y[i] - cy);
                if (bq < 0) {
                    bq = squaredDistance(X[best] - cx, Y[best] - cy);
                    nearer = bq * (1 - kApartSquares);
                    farther = bq * (1 + kApartSquares);
                }
                bool replace;
                if (qi < nearer) {
                    replace = !split;
                } else if (qi > farther) {
                    replace = split;
                } else {
                    const double di = distanceOfSquare(qi);
                    if (bd < 0) bd = distanceOfSquare(bq);
                    replace = split ? di > bd : di < bd;
                }
                if (replace) {
                    best = i;
                    bq = qi;
                    nearer = bq * (1 - kApartSquares);
                    farther = bq * (1 + kApartSquares);
                    bd = -1;
                }
            } else if (t < bt) {
                best = i;
                bt = t;
                bq = bd = -1;
            }
        } else if (s < bs) {
            best = i;
            bs = s;
            bt = t;
            bq = bd = -1;
        }
    }
    if constexpr (compact) points.erase(kept, points.end());
    cs = bs;
    ct = bt;
    sectors[c] = -1;
    next = best;
}

// The twin's rules chosen once for the whole call, not for every point.
template <bool compact, class Points>
void nextHullPoint(const double* X, const double* Y, Points& points, double px, double py, double cx, double cy,
                   std::int32_t& next, std::int16_t& cs, double& ct, std::int16_t* sectors, double* tangents,
                   bool split) {
    if (split)
        nextHullPointOf<compact, true>(X, Y, points, px, py, cx, cy, next, cs, ct, sectors, tangents);
    else
        nextHullPointOf<compact, false>(X, Y, points, px, py, cx, cy, next, cs, ct, sectors, tangents);
}

struct AllPoints {
    std::int32_t n;
    struct It {
        std::int32_t i;
        std::int32_t operator*() const { return i; }
        It& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const It& o) const { return i != o.i; }
    };
    It begin() const { return {1}; }
    It end() const { return {n + 1}; }
};

// One call of a run, for either twin (both keep element n at index n).
void hullStep(HullRun& run, const double* X, const double* Y, const double* Z, std::int32_t n, Canvas* picture,
              bool draw, Colour colour, HullList& hull, std::int32_t& hullCount, bool& done,
              std::int16_t* sectors, double* tangents, bool split) {
    if (hullCount == 0) {
        run = HullRun{};
        for (std::int32_t i = 1; i <= n; ++i) {
            if (Z[i] == -999.0) continue;
            if (run.start == 0 || Y[i] < Y[run.start] || (Y[i] == Y[run.start] && X[i] < X[run.start]))
                run.start = i;
        }
        if (run.start == 0) {
            done = true;
            return;
        }
        run.cx = X[run.start];
        run.cy = Y[run.start];
        run.next = run.start;
        run.candidates = hullCandidates(X, Y, Z, n);
        std::fill(sectors + 1, sectors + n + 1, std::int16_t(-1));
        for (const std::int32_t i : run.candidates) {
            if (i == run.start || (X[i] == run.cx && Y[i] == run.cy)) continue;
            HullPseudoAngle(run.cx, run.cy, X[i], Y[i], sectors[i], tangents[i]);
        }
        run.sector = 0;
        run.tangent = 0;
    }

    ++hullCount;
    if (hullCount > n) {
        done = true;
        return;
    }
    if (static_cast<std::int32_t>(hull.size()) - 1 < hullCount) hull.resize(static_cast<std::size_t>(hullCount) + 11);
    hull[hullCount] = run.next;
    nextHullPoint<true>(X, Y, run.candidates, run.px, run.py, run.cx, run.cy, run.next, run.sector, run.tangent,
                        sectors, tangents, split);
    if (run.next == 0) {
        done = true;
        return;
    }
    if (picture && draw) picture->Line(run.cx, run.cy, X[run.next], Y[run.next], colour);
    run.px = run.cx;
    run.py = run.cy;
    run.cx = X[run.next];
    run.cy = Y[run.next];
}

template <class Body>
void trappedConvexHull(bool& done, Body&& body) {
    for (;;) {
        try {
            body();
            return;
        } catch (const RuntimeError& e) {
            if (e.number() == err::Overflow) return;
            const ErrorAnswer a = toErrorAnswer(HandleError(e, kContextConvexHull));
            if (a == ErrorAnswer::Retry) continue;
            if (a == ErrorAnswer::Leave) done = true;
            return;
        }
    }
}

}  // namespace

void HullPseudoAngle(double ox, double oy, double px, double py, std::int16_t& sector, double& tangent) {
    pseudoAngle(ox, oy, px, py, sector, tangent);
}

void NextHullPoint32(const double* X, const double* Y, std::int32_t n, double px, double py, double cx, double cy,
                     std::int32_t& next, std::int16_t& sector, double& tangent, std::int16_t* sectors,
                     double* tangents, bool split) {
    AllPoints all{n};
    nextHullPoint<false>(X, Y, all, px, py, cx, cy, next, sector, tangent, sectors, tangents, split);
}

void CalculateConvexHull32(const std::vector<double>& X, const std::vector<double>& Y,
                           const std::vector<double>& Z, std::int32_t n, Canvas* picture, bool draw, Colour colour,
                           HullList& hull, std::int32_t& hullCount, bool& done, std::vector<std::int16_t>& sectors,
                           std::vector<double>& tangents) {
    trappedConvexHull(done, [&] {
        const auto need = static_cast<std::size_t>(std::max(n, 0)) + 1;
        if (X.size() < need || Y.size() < need || Z.size() < need || sectors.size() < need || tangents.size() < need)
            raiseError(err::SubscriptOutOfRange);
        hullStep(gRun32, X.data(), Y.data(), Z.data(), n, picture, draw, colour, hull, hullCount, done,
                 sectors.data(), tangents.data(), false);
    });
}

void CalculateConvexHull(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                         std::int32_t n, Canvas* picture, bool draw, Colour colour, HullList& hull,
                         std::int32_t& hullCount, bool& done, SplitArray<std::int16_t>& sectors,
                         SplitArray<double>& tangents) {
    trappedConvexHull(done, [&] {
        if (n >= X.size() || n >= Y.size() || n >= Z.size() || n >= sectors.size() || n >= tangents.size())
            raiseError(err::SubscriptOutOfRange);
        hullStep(gRunSplit, X.data(), Y.data(), Z.data(), n, picture, draw, colour, hull, hullCount, done,
                 sectors.data(), tangents.data(), true);
    });
}

HullList ConvexHullOf(const double* X, const double* Y, const double* Z, std::int32_t n, bool split) {
    HullRun run;
    HullList hull(static_cast<std::size_t>(std::max(n, 0)) + 2, 0);
    std::vector<std::int16_t> sectors(static_cast<std::size_t>(std::max(n, 0)) + 1);
    std::vector<double> tangents(sectors.size());
    std::int32_t count = 0;
    bool done = false;
    while (!done)
        hullStep(run, X, Y, Z, n, nullptr, false, 0, hull, count, done, sectors.data(), tangents.data(), split);
    hull.resize(static_cast<std::size_t>(std::min(count, n + 1)) + 1);
    return hull;
}

}  // namespace fluvanta::ground
