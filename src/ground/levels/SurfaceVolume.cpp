#include "ground/levels/SurfaceVolume.h"

#include <array>
#include <cmath>
#include <span>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {

namespace {

// Differences within this of 0 at every corner: the surfaces meet.
constexpr double kNoDifference = 0.0001;
// A group volume this small does not move the group's centroid.
constexpr double kCentroidVolume = 0.00001;

// The corner after and before corner k (0..2), round the triangle.
int nextOf(int k) { return k == 2 ? 0 : k + 1; }
int prevOf(int k) { return k == 0 ? 2 : k - 1; }

// With `kFull` false only the group's volume is added.
template <bool kFull>
void addToGroup(VolumeTotals& t, int sign, double volume, double planArea, double surfaceArea,
                std::span<const PlanXY> outline) {
    double& groupVolume = sign < 0 ? t.volumeBelow : t.volumeAbove;
    if constexpr (!kFull) {
        groupVolume = groupVolume + volume;
        return;
    }
    double& groupPlan = sign < 0 ? t.planAreaBelow : t.planAreaAbove;
    double& groupSurface = sign < 0 ? t.surfaceAreaBelow : t.surfaceAreaAbove;
    double& cxGroup = sign < 0 ? t.centroidXBelow : t.centroidXAbove;
    double& cyGroup = sign < 0 ? t.centroidYBelow : t.centroidYAbove;
    const double newVolume = groupVolume + volume;
    groupPlan += planArea;
    groupSurface += surfaceArea;
    double cx = 0, cy = 0;
    CALCCENTROID(outline, 0, static_cast<int>(outline.size()) - 1, cx, cy);
    if (newVolume > kCentroidVolume) {
        cxGroup = (cxGroup * groupVolume + cx * volume) / newVolume;
        cyGroup = (cyGroup * groupVolume + cy * volume) / newVolume;
    }
    groupVolume = newVolume;
}

// Distance from the apex along a side to the line where the difference is 0.
double crossingDistance(double dApex, double dOther, double sideLength) {
    const double change = dOther - dApex;
    if (change == 0) return INFINITY;
    return std::fabs(dApex) * std::fabs(sideLength / change);
}

// The square of the side from a to b, as Distance forms it.
double squaredSide(const SurfaceCorner& a, const SurfaceCorner& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// True only where crossingDistance(dApex, dOther, length) certainly comes
// out beyond length (sideSquare: the square of length), without the length
// or the division: the difference changes along the side by less than
// (1 - 1e-9) of the apex's own, so the distance to the crossing is at least
// the length times 1 / (1 - 1e-9), far beyond what the rounding of the
// change, the division and the product can take back (a few units in the
// last place). The apex's difference within 1e-300 .. 1e300 and the square
// below 1e300 keep every step a normal number; elsewhere false.
[[gnu::always_inline]] inline bool clearlyMissed(double dApex, double dOther, double sideSquare) {
    constexpr double kNearer = 1 - 1e-9;
    const double apex = std::fabs(dApex);
    return apex >= 1e-300 && apex <= 1e300 && sideSquare < 1e300 && std::fabs(dOther - dApex) <= apex * kNearer;
}

// The volumes, areas and centroids (kFull) or the volumes alone, by the
// same steps.
template <bool kFull>
void addBetweenSurfaces(const std::array<SurfaceCorner, 3>& c, VolumeTotals& totals) {
    for (const SurfaceCorner& k : c)
        if (k.z == kNoLevel || k.z2 == kNoLevel) return;
    // Side i runs from corner i to the next: its square as Distance forms
    // it, and no length (Distance's 0) below SqrtZero.
    const double q[3] = {squaredSide(c[0], c[1]), squaredSide(c[1], c[2]), squaredSide(c[2], c[0])};
    if (std::fabs(q[0]) < fluvanta::tol::SqrtZero || std::fabs(q[1]) < fluvanta::tol::SqrtZero ||
        std::fabs(q[2]) < fluvanta::tol::SqrtZero) return;
    // The lengths as Distance gives them, worked out for the sweeps that
    // need them (0: not yet; a length is at least the root of SqrtZero).
    double len[3] = {0, 0, 0};
    const auto lengthOf = [&](int i) {
        if (len[i] == 0) len[i] = std::sqrt(q[i]);
        return len[i];
    };
    const double d[3] = {c[0].z - c[0].z2, c[1].z - c[1].z2, c[2].z - c[2].z2};
    const double A = CALCTRIPLANAREA(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
    const double S =
        kFull ? CALCTRISURFACEAREA(c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z) : 0;
    const double V = (d[0] + d[1] + d[2]) / 3 * A;
    if (FNEQUALS2(d[0], 0, kNoDifference) && FNEQUALS2(d[1], 0, kNoDifference) &&
        FNEQUALS2(d[2], 0, kNoDifference))
        return;

    // The apex: the corner alone on its side of the crossing line, when two
    // differences are equal; else the corner with the smallest difference.
    int apex = -1;
    bool twoEqual = false, allEqual = false;
    if (FNEQUALS(d[0], d[1])) {
        if (FNEQUALS(d[1], d[2])) allEqual = true;
        else {
            apex = 2;
            twoEqual = true;
        }
    } else if (FNEQUALS(d[1], d[2])) {
        apex = 0;
        twoEqual = true;
    } else if (FNEQUALS(d[0], d[2])) {
        apex = 1;
        twoEqual = true;
    }
    if (apex < 0) {
        apex = d[0] < d[1] ? 0 : 1;
        if (d[2] < d[apex]) apex = 2;
    }
    const int apex0 = apex;
    bool rising = d[apex] < d[nextOf(apex)];
    int s = d[apex] < 0 ? -1 : d[apex] > 0 ? 1 : (rising ? 1 : -1);

    // What is cut: nothing (0), or the piece at the apex in the first or
    // the second sweep.
    int cutSweep = 0;
    int cutApex = -1;
    int pieceSign = 0;
    double pieceVolume = 0, pieceArea = 0, pieceSurface = 0;
    PlanXY P{}, Q{};
    int remainderSign = s;

    // One sweep from `ap`: false when the crossing line misses a side.
    auto sweep = [&](int ap, int sign, bool isRising, int& missedTowards) __attribute__((always_inline)) -> bool {
        missedTowards = -1;
        const bool ahead = (sign == 1 && !isRising) || (sign == -1 && isRising);
        if (!ahead) return false;
        const int nx = nextOf(ap), pv = prevOf(ap);
        if (clearlyMissed(d[ap], d[nx], q[ap]) && clearlyMissed(d[ap], d[pv], q[pv])) {
            missedTowards = -2;
            return false;
        }
        const double t0 = crossingDistance(d[ap], d[nx], lengthOf(ap));
        const double t1 = crossingDistance(d[ap], d[pv], lengthOf(pv));
        const bool miss0 = t0 > len[ap];
        const bool miss1 = t1 > len[pv];
        if (miss0 && miss1) {
            missedTowards = -2;
            return false;
        }
        if (miss0) {
            missedTowards = pv;
            return false;
        }
        if (miss1) {
            missedTowards = nx;
            return false;
        }
        INTERPOLATEALONGLINE(c[ap].x, c[ap].y, c[nx].x, c[nx].y, t0, P.x, P.y);
        INTERPOLATEALONGLINE(c[ap].x, c[ap].y, c[pv].x, c[pv].y, t1, Q.x, Q.y);
        pieceArea = CALCTRIPLANAREA(c[ap].x, c[ap].y, P.x, P.y, Q.x, Q.y);
        if constexpr (kFull) {
            const double zP = FNINTERPOLATEY(0, c[ap].z, len[ap], c[nx].z, t0);
            const double zQ = FNINTERPOLATEY(0, c[ap].z, len[pv], c[pv].z, t1);
            pieceSurface = CALCTRISURFACEAREA(c[ap].x, c[ap].y, c[ap].z, P.x, P.y, zP, Q.x, Q.y, zQ);
        }
        pieceVolume = pieceArea * std::fabs(d[ap]) / 3;
        pieceSign = sign;
        cutApex = ap;
        return true;
    };

    if (allEqual) {
        if (d[0] == 0) return;
        remainderSign = d[0] < 0 ? -1 : 1;
    } else {
        int towards = -1;
        if (sweep(apex, s, rising, towards)) {
            cutSweep = 1;
            remainderSign = -s;
        } else if (towards >= 0 && !twoEqual) {
            // The crossing line meets the side beyond the far corner: sweep
            // again from that corner, the other way.
            apex = towards;
            rising = !rising;
            if (d[apex] != 0) s = d[apex] < 0 ? -1 : 1;
            int ignored = -1;
            if (sweep(apex, s, rising, ignored)) {
                cutSweep = 2;
                remainderSign = -s;
            } else {
                remainderSign = s;
            }
        } else {
            remainderSign = s;
        }
    }

    if (cutSweep != 0) {
        const std::array<PlanXY, 3> piece{PlanXY{c[cutApex].x, c[cutApex].y}, P, Q};
        addToGroup<kFull>(totals, pieceSign, pieceVolume, pieceArea, pieceSurface, piece);
    }

    // The remainder: the whole triangle less the piece.
    const int r = remainderSign;
    const double remainderVolume = cutSweep != 0 ? r * (V - pieceSign * pieceVolume) : r * V;
    const double remainderArea = A - (cutSweep != 0 ? pieceArea : 0);
    const double remainderSurface = S - (cutSweep != 0 ? pieceSurface : 0);
    const PlanXY a0{c[apex0].x, c[apex0].y}, b{c[nextOf(apex0)].x, c[nextOf(apex0)].y},
        cc{c[prevOf(apex0)].x, c[prevOf(apex0)].y};
    if constexpr (!kFull) {
        addToGroup<false>(totals, r, remainderVolume, remainderArea, remainderSurface, {});
        return;
    }
    // (Held in place: one call per triangle of a surface.)
    std::array<PlanXY, 4> outline{};
    std::size_t corners = 4;
    if (cutSweep == 0) {
        outline = {PlanXY{c[0].x, c[0].y}, PlanXY{c[1].x, c[1].y}, PlanXY{c[2].x, c[2].y}, PlanXY{}};
        corners = 3;
    } else if (cutSweep == 1) {
        outline = {Q, P, b, cc};
    } else if (cutApex == prevOf(apex0)) {
        outline = {a0, b, Q, P};
    } else {
        outline = {a0, Q, P, cc};
    }
    // Even a remainder of 0.01 or less is given its outline, so that the
    // centroid it enters the group with is its own.
    addToGroup<true>(totals, r, remainderVolume, remainderArea, remainderSurface,
                     std::span<const PlanXY>(outline.data(), corners));
}

}  // namespace

void VolumeBetweenSurfaces(const std::array<SurfaceCorner, 3>& c, VolumeTotals& totals) {
    addBetweenSurfaces<true>(c, totals);
}

void AddVolumesBetweenSurfaces(const std::array<SurfaceCorner, 3>& c, VolumeTotals& totals) {
    addBetweenSurfaces<false>(c, totals);
}

}  // namespace fluvanta::ground
