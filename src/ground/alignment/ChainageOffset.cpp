#include "ground/alignment/ChainageOffset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "common/geometry/AlignmentGeometry.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "ground/alignment/StringSlots.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

// An arc radius beyond this, to either hand, counts as a straight for the
// inverse.
constexpr double kStraightRadius = 100000000;
// A chainage this far beyond either end of the string is outside it.
constexpr double kEndTolerance = 0.000001;
// The first element reaches back this far before its start.
constexpr double kFirstElementTolerance = 0.0001;
// An offset below this ends the string search at once.
constexpr double kOnLine = 0.0001;
// Radius of curvature standing for "infinite".
constexpr double kInfinite = 1e38;

double StringScale() { return (gStringScaleFactor != 0 && !gNoStringScale) ? gStringScaleFactor : 1.0; }

// Reads of one slot's horizontal rows; a row beyond the tables reads 0 (the
// row after the last one of a full table).
struct Horizontal {
    const StringSlot& s;
    explicit Horizontal(std::int16_t slot) : s(StringSlotAt(slot)) {}
    std::int32_t count() const { return s.horzCount; }
    static double at(const StringRows<double>& t, std::int32_t r) { return r >= 1 && r <= t.upper() ? t[r] : 0.0; }
    double chain(std::int32_t r) const { return at(s.horzChainage, r); }
    double start(std::int32_t r) const { return at(s.horzStartChainage, r); }
    double east(std::int32_t r) const { return at(s.horzEasting, r); }
    double north(std::int32_t r) const { return at(s.horzNorthing, r); }
    double bearing(std::int32_t r) const { return at(s.horzBearing, r); }
    double radius(std::int32_t r) const { return at(s.horzRadius, r); }
    double transition(std::int32_t r) const { return at(s.horzTransition, r); }
};

// ---- the search index of a slot ----------------------------------------------------

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double distanceTo(double x, double y) const {
        double dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0);
        double dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0);
        return std::hypot(dx, dy);
    }
};

struct SlotIndex {
    // What the index was built from.
    std::uint64_t changes = std::numeric_limits<std::uint64_t>::max();
    std::int32_t count = -1;
    double scale = 0;
    bool used = false;

    // Chainages of the rows, and whether they never fall.
    std::vector<double> chainages;  // [0] = row 1
    bool rising = false;

    // Grid over the elements' boxes.
    bool gridBuilt = false;
    bool gridUsable = false;
    std::vector<Box> boxes;  // [0] = element 1
    double x0 = 0, y0 = 0, cell = 1;
    int nx = 0, ny = 0;
    std::vector<std::int32_t> cellStart;
    std::vector<std::int32_t> cellItems;
    std::vector<std::uint32_t> stamps;
    std::uint32_t stamp = 0;
};

std::array<SlotIndex, kStringSlotCount>& Indexes() {
    static std::array<SlotIndex, kStringSlotCount> indexes;
    return indexes;
}

SlotIndex& IndexFor(std::int16_t slot) {
    SlotIndex& x = Indexes()[static_cast<std::size_t>(slot)];
    const StringSlot& s = StringSlotAt(slot);
    if (x.changes != StringTableChanges() || x.count != s.horzCount || x.scale != StringScale() ||
        x.used != s.slotUsed) {
        x = SlotIndex{};
        x.changes = StringTableChanges();
        x.count = s.horzCount;
        x.scale = StringScale();
        x.used = s.slotUsed;
        Horizontal h(slot);
        x.chainages.reserve(static_cast<std::size_t>(std::max(0, x.count)));
        x.rising = true;
        for (std::int32_t r = 1; r <= x.count; ++r) {
            double c = h.chain(r);
            if (!std::isfinite(c) || (!x.chainages.empty() && c < x.chainages.back())) x.rising = false;
            x.chainages.push_back(c);
        }
    }
    return x;
}

// ---- the geometry ------------------------------------------------------------------

// The radius whose sign gives a transition its hand at and before its
// origin: element 1 the arc beyond it, or its own radius when there is none
// (a transition that loosens into a straight); a later element the arc
// before it, or its own radius when that is no arc.
double RadiusBeforeOrigin(const Horizontal& h, std::int32_t element) {
    if (element == 1) return h.radius(2) != 0 ? h.radius(2) : h.radius(1);
    const double prev = h.radius(element - 1);
    return (prev != 0 && std::fabs(prev) <= 999999) ? prev : h.radius(element);
}

bool PointAt(const Horizontal& h, std::int16_t slot, double chainage, std::int32_t element, double& e, double& n,
             double& bearing, double& radius) {
    if (slot < 0 || !h.s.slotUsed || element == 0) return false;
    const double l = chainage - h.start(element);
    const double b0 = h.bearing(element);
    const double R = h.radius(element);
    const double K = h.transition(element);
    double chordBearing = 0, chord = 0;
    if (K == 0 && R == 0) {
        chordBearing = b0;
        bearing = b0;
        chord = l;
        radius = 0;
    } else if (K == 0) {
        double F = l / (2 * R);
        chordBearing = b0 + F;
        bearing = b0 + 2 * F;
        chord = 2 * R * std::sin(F);
        radius = R;
    } else {
        const double C = l == 0 ? kInfinite : std::fabs(K / l);
        const double tau = l / (2 * C);
        double phi = std::atan(std::fabs(tau / 3 + std::pow(tau, 3) / 105 + std::pow(tau, 5) / 5997));
        double theta = NormaliseAngle(l * l / (2 * std::fabs(K)), 0);
        double r = 0;
        // A governing radius above 0 turns the curve right before its origin.
        auto turnBy = [&](double governing) {
            if (governing > 0) {
                r = C;
                phi = -phi;
                theta = -theta;
            } else {
                r = -C;
            }
        };
        if (chainage > h.start(element)) {
            if (h.radius(element + 1) >= 0) {
                r = C;
            } else {
                r = -C;
                phi = -phi;
                theta = -theta;
            }
        } else if (element == 1 && h.count() < 2) {
            phi = theta = 0;
            r = kInfinite;
        } else {
            turnBy(RadiusBeforeOrigin(h, element));
        }
        chordBearing = b0 + phi;
        bearing = NormaliseAngle(b0 + theta, 0);
        double x = l - std::pow(l, 3) / (40 * C * C) + std::pow(l, 5) / (3456 * std::pow(C, 4));
        chord = x / std::cos(phi);
        radius = r;
    }
    Polar(h.east(element), h.north(element), chordBearing, chord, e, n);
    return true;
}

}  // namespace

int TransitionIterations(double a) {
    if (a < 100) return 60;
    if (a >= 100 && a <= 500) return 50;
    if (a >= 501 && a <= 1000) return 40;
    if (a >= 1001 && a <= 10000) return 30;
    if (a >= 10001 && a <= 50000) return 20;
    return 10;
}

namespace {

void ElementInverse(const Horizontal& h, std::int16_t slot, double E, double N, std::int32_t element,
                    double& chainage, double& offset, double& radius, bool& within) {
    bool ok = !(slot < 0 || !h.s.slotUsed || element == 0);
    within = false;
    const double A = h.start(element);
    const double b0 = h.bearing(element);
    const double aE = h.east(element), aN = h.north(element);
    const double R = h.radius(element);
    const double K = h.transition(element);
    bool ranOut = false;
    if (K == 0 && (R == 0 || std::fabs(R) > kStraightRadius)) {
        double b = 0, d = 0;
        Join(aE, aN, E, N, b, d);
        double delta = b - b0;
        chainage = A + d * std::cos(delta);
        offset = ok ? d * std::sin(delta) : kNoOffset;
    } else if (K == 0) {
        // The centre lies at R x s from the anchor, and offsets are measured
        // from that circle, so the anchor itself is on the centre line.
        const double s = StringScale();
        const double Rs = R * s;
        double cE = aE + std::sin(b0 + HALF_PI) * Rs;
        double cN = aN + std::cos(b0 + HALF_PI) * Rs;
        double b = 0, d = 0;
        Join(cE, cN, E, N, b, d);
        double a0 = 0, w = 0;
        if (R < 0) {
            a0 = b0 + HALF_PI;
            if (a0 > TWO_PI) a0 -= TWO_PI;
            w = a0 + TWO_PI - b;
            offset = d + Rs;
        } else {
            a0 = b0 - HALF_PI;
            if (a0 < -0.000001) a0 += TWO_PI;
            w = b + TWO_PI - a0;
            offset = Rs - d;
        }
        // A point on the start radial (the anchor itself among them) is at
        // the anchor chainage; the radial is compared round the turn, so that
        // rounding on either side of north cannot make it a whole circle.
        if (FNEQUALS2(a0, b, 1e-8) || AngleDifference(a0, b) <= 1e-8) {
            chainage = A;
        } else {
            if (w >= TWO_PI) w -= TWO_PI;
            chainage = A + std::fabs(R) * w;
        }
    } else {
        double b = 0, d = 0;
        Join(aE, aN, E, N, b, d);
        chainage = A + d * std::cos(b - b0);
        const int n = TransitionIterations(std::fabs(K));
        int k = 0;
        double previous = 1e10;
        bool stop = false;
        do {
            double fE = 0, fN = 0, fB = 0, fR = radius;
            ok = PointAt(h, slot, chainage, element, fE, fN, fB, fR);
            radius = fR;
            double step = 0;
            bool settled = false;
            if (std::fabs(fR) > kStraightRadius) {
                // Next to the origin the curve is as good as its tangent; a
                // centre that far off would keep none of the offset's digits.
                settled = OffsetFromFlatFoot(fE, fN, fB, E, N, offset, step);
            } else {
                double cE = 0, cN = 0;
                Polar(fE, fN, fB + HALF_PI, fR, cE, cN);
                double bc = 0, dc = 0;
                Join(cE, cN, E, N, bc, dc);
                offset = fR < 0 ? dc + fR : fR - dc;
                double radial = fR >= 0 ? fB - HALF_PI : fB + HALF_PI;
                double phi = AngleDifference(bc, radial);
                step = -fR * phi;
                settled = std::fabs(phi) < 1e-8 || std::fabs(step) < 0.002;
            }
            if (settled) {
                stop = true;
            } else {
                chainage += step;
                stop = false;
                double remaining = std::fabs(step) * (n - k);
                if (chainage + remaining < h.chain(element) || chainage - remaining > h.chain(element + 1))
                    stop = true;
                if (std::fabs(previous) < std::fabs(step)) {
                    // The step grew: undo the last one and go the other way.
                    chainage = chainage - step - 2 * previous;
                    step = -previous;
                }
            }
            ++k;
            previous = step;
        } while (!stop && k <= n);
        ranOut = !stop;
    }
    if (element < h.count()) {
        within = h.chain(element) <= chainage && chainage < h.chain(element + 1);
        if (!within && element == 1)
            within = h.chain(1) - kFirstElementTolerance <= chainage && chainage < h.chain(2);
    }
    if (ranOut) within = false;
}

bool Accepted(const Horizontal& h, std::int32_t i, double chainage, bool within, double tolerance) {
    return within || (chainage > h.chain(i) - tolerance && chainage <= h.chain(i) + tolerance);
}

// ---- the grid ------------------------------------------------------------------------

void BuildGrid(SlotIndex& x, std::int16_t slot) {
    x.gridBuilt = true;
    x.gridUsable = false;
    Horizontal h(slot);
    const std::int32_t count = h.count();
    if (count < 1 || !h.s.slotUsed) return;
    const double scale = StringScale();
    x.boxes.assign(static_cast<std::size_t>(count), Box{});
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double gMinX = kNone, gMinY = kNone, gMaxX = -kNone, gMaxY = -kNone;
    bool numbers = true;  // every point of the elements is a number
    for (std::int32_t i = 1; i <= count; ++i) {
        Box b{kNone, kNone, -kNone, -kNone};
        auto add = [&](double e, double n) {
            if (!std::isfinite(e) || !std::isfinite(n)) numbers = false;
            b.minX = std::min(b.minX, e);
            b.minY = std::min(b.minY, n);
            b.maxX = std::max(b.maxX, e);
            b.maxY = std::max(b.maxY, n);
        };
        const double R = h.radius(i), K = h.transition(i);
        const double c0 = h.chain(i);
        const double c1 = i < count ? h.chain(i + 1) : c0;
        const double len = std::fabs(c1 - c0);
        double margin = 1e-6 + 1e-12 * (std::fabs(h.east(i)) + std::fabs(h.north(i)));
        int samples = 1;
        if (i < count) {
            if (K == 0 && R == 0) {
                samples = 1;
            } else if (K == 0) {
                samples = static_cast<int>(std::clamp(len / std::max(std::fabs(R), 1e-9) / 0.05 + 8, 8.0, 512.0));
                double delta = len / samples;
                double absR = std::fabs(R);
                margin += absR > 0 ? absR * (1 - std::cos(std::min(delta / (2 * absR), HALF_PI))) : 0;
                margin += absR * std::fabs(1 - scale);
                if (absR > kStraightRadius) margin += len * len / (2 * absR);
            } else {
                samples = 64;
                double lmax = std::max(std::fabs(c0 - h.start(i)), std::fabs(c1 - h.start(i)));
                double rmin = lmax > 0 ? std::fabs(K) / lmax : kInfinite;
                double delta = len / samples;
                margin += delta * delta / (8 * rmin) + 0.05 * len + 0.01;
            }
        } else {
            margin += 0.001;  // the last row: only its own chainage, within the tolerance
        }
        for (int k = 0; k <= samples; ++k) {
            double c = samples == 0 ? c0 : c0 + (c1 - c0) * k / samples;
            double e = 0, n = 0, bearing = 0, radius = 0;
            if (!PointAt(h, slot, c, i, e, n, bearing, radius)) return;
            add(e, n);
        }
        if (!numbers || !std::isfinite(margin)) return;  // nothing to index: the scan answers
        b.minX -= margin;
        b.minY -= margin;
        b.maxX += margin;
        b.maxY += margin;
        if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) || !std::isfinite(b.maxY) ||
            b.maxX - b.minX > 1e12 || b.maxY - b.minY > 1e12)
            return;  // nothing to index: the scan answers
        x.boxes[static_cast<std::size_t>(i - 1)] = b;
        gMinX = std::min(gMinX, b.minX);
        gMinY = std::min(gMinY, b.minY);
        gMaxX = std::max(gMaxX, b.maxX);
        gMaxY = std::max(gMaxY, b.maxY);
    }
    double w = gMaxX - gMinX, hgt = gMaxY - gMinY;
    // Elements spread beyond any survey: no grid, the scan answers.
    if (!(std::isfinite(w) && std::isfinite(hgt)) || w > 1e12 || hgt > 1e12) return;
    double target = std::max(1.0, 2.0 * count);
    double cell = std::sqrt(std::max(w * hgt, 1e-12) / target);
    cell = std::max({cell, w / 4096, hgt / 4096, 1e-6});
    x.cell = cell;
    x.x0 = gMinX;
    x.y0 = gMinY;
    x.nx = static_cast<int>(w / cell) + 1;
    x.ny = static_cast<int>(hgt / cell) + 1;
    std::size_t cells = static_cast<std::size_t>(x.nx) * static_cast<std::size_t>(x.ny);
    std::vector<std::int32_t> counts(cells + 1, 0);
    auto cellRange = [&](const Box& b, int& ix0, int& iy0, int& ix1, int& iy1) {
        ix0 = std::clamp(static_cast<int>((b.minX - x.x0) / cell), 0, x.nx - 1);
        iy0 = std::clamp(static_cast<int>((b.minY - x.y0) / cell), 0, x.ny - 1);
        ix1 = std::clamp(static_cast<int>((b.maxX - x.x0) / cell), 0, x.nx - 1);
        iy1 = std::clamp(static_cast<int>((b.maxY - x.y0) / cell), 0, x.ny - 1);
    };
    // Elements whose boxes cover much of the grid (a string of far-flung or
    // vast elements) make a grid worth nothing: the scan answers instead.
    const std::uint64_t limit = 64ULL * static_cast<std::uint64_t>(count) + 65536ULL;
    std::uint64_t registrations = 0;
    for (const Box& b : x.boxes) {
        int ix0, iy0, ix1, iy1;
        cellRange(b, ix0, iy0, ix1, iy1);
        registrations += static_cast<std::uint64_t>(ix1 - ix0 + 1) * static_cast<std::uint64_t>(iy1 - iy0 + 1);
        if (registrations > limit) return;
    }
    for (const Box& b : x.boxes) {
        int ix0, iy0, ix1, iy1;
        cellRange(b, ix0, iy0, ix1, iy1);
        for (int iy = iy0; iy <= iy1; ++iy)
            for (int ix = ix0; ix <= ix1; ++ix) ++counts[static_cast<std::size_t>(iy) * x.nx + ix + 1];
    }
    for (std::size_t c = 1; c <= cells; ++c) counts[c] += counts[c - 1];
    x.cellStart = counts;
    x.cellItems.assign(static_cast<std::size_t>(counts[cells]), 0);
    std::vector<std::int32_t> fill(counts.begin(), counts.end() - 1);
    for (std::int32_t i = 1; i <= count; ++i) {
        int ix0, iy0, ix1, iy1;
        cellRange(x.boxes[static_cast<std::size_t>(i - 1)], ix0, iy0, ix1, iy1);
        for (int iy = iy0; iy <= iy1; ++iy)
            for (int ix = ix0; ix <= ix1; ++ix)
                x.cellItems[static_cast<std::size_t>(fill[static_cast<std::size_t>(iy) * x.nx + ix]++)] = i;
    }
    x.stamps.assign(static_cast<std::size_t>(count) + 1, 0);
    x.gridUsable = true;
}

struct Best {
    bool found = false;
    double absOffset = std::numeric_limits<double>::infinity();
    std::int32_t element = 0;
    double chainage = 0, offset = 0;
};

bool GridSearch(SlotIndex& x, std::int16_t slot, double E, double N, double tolerance, double& chainage,
                double& offset, std::int32_t& element) {
    Horizontal h(slot);
    Best best, firstUnder;
    firstUnder.element = std::numeric_limits<std::int32_t>::max();
    if (++x.stamp == 0) {
        std::fill(x.stamps.begin(), x.stamps.end(), 0);
        x.stamp = 1;
    }
    const double tol = std::max(tolerance, 0.0);
    auto bound = [&] { return std::max(best.absOffset, kOnLine) + tol; };
    auto visit = [&](std::int32_t i) {
        std::uint32_t& st = x.stamps[static_cast<std::size_t>(i)];
        if (st == x.stamp) return;
        st = x.stamp;
        if (x.boxes[static_cast<std::size_t>(i - 1)].distanceTo(E, N) > bound()) return;
        double c = 0, o = 0, r = 0;
        bool within = false;
        ElementInverse(h, slot, E, N, i, c, o, r, within);
        if (!Accepted(h, i, c, within, tolerance)) return;
        double a = std::fabs(o);
        if (a < best.absOffset || (a == best.absOffset && i < best.element)) best = {true, a, i, c, o};
        if (a < kOnLine && i < firstUnder.element) firstUnder = {true, a, i, c, o};
    };
    const double fx = (E - x.x0) / x.cell, fy = (N - x.y0) / x.cell;
    const long cx = static_cast<long>(std::floor(std::clamp(fx, -1e9, 1e9)));
    const long cy = static_cast<long>(std::floor(std::clamp(fy, -1e9, 1e9)));
    long rStart = std::max({0L, -cx, cx - (x.nx - 1), -cy, cy - (x.ny - 1)});
    long rMax = std::max<long>(x.nx, x.ny) + rStart + 1;
    auto visitCell = [&](long ix, long iy) {
        if (ix < 0 || ix >= x.nx || iy < 0 || iy >= x.ny) return;
        std::size_t c = static_cast<std::size_t>(iy) * x.nx + static_cast<std::size_t>(ix);
        for (std::int32_t k = x.cellStart[c]; k < x.cellStart[c + 1]; ++k) visit(x.cellItems[static_cast<std::size_t>(k)]);
    };
    for (long r = rStart; r <= rMax; ++r) {
        double ringDistance = std::max(0L, r - 1) * x.cell;
        if (ringDistance > bound()) break;
        // The cells of the ring at distance r that lie in the grid.
        const long x0 = std::max(0L, cx - r), x1 = std::min<long>(x.nx - 1, cx + r);
        const long y0 = std::max(0L, cy - r), y1 = std::min<long>(x.ny - 1, cy + r);
        if (x0 > x1 || y0 > y1) continue;
        if (cy - r >= 0)
            for (long ix = x0; ix <= x1; ++ix) visitCell(ix, cy - r);
        if (r > 0 && cy + r < x.ny)
            for (long ix = x0; ix <= x1; ++ix) visitCell(ix, cy + r);
        for (long iy = std::max(y0, cy - r + 1); iy <= std::min(y1, cy + r - 1); ++iy) {
            if (cx - r >= 0) visitCell(cx - r, iy);
            if (r > 0 && cx + r < x.nx) visitCell(cx + r, iy);
        }
    }
    const Best& pick = firstUnder.found ? firstUnder : best;
    if (!pick.found) return false;
    chainage = pick.chainage;
    offset = pick.offset;
    element = pick.element;
    return true;
}

}  // namespace

std::int32_t ElementAtChainage(double chainage, std::int16_t slot) {
    SlotIndex& x = IndexFor(slot);
    const std::int32_t n = x.count;
    if (n < 1) return 0;
    const auto& c = x.chainages;
    if (chainage - c[static_cast<std::size_t>(n - 1)] > kEndTolerance) return 0;
    std::int32_t r = 1;
    if (x.rising) {
        // Rows 2 .. n - 1 at or below the chainage each move the element on.
        auto first = c.begin() + 1, last = c.begin() + std::max(1, n - 1);
        r = 1 + static_cast<std::int32_t>(std::upper_bound(first, last, chainage) - first);
    } else {
        while (r < n - 1 && chainage >= c[static_cast<std::size_t>(r)]) ++r;
    }
    if (c[0] - chainage > kEndTolerance) return 0;
    return r;
}

bool StringPointAtChainage(double chainage, std::int32_t element, std::int16_t slot, double& easting,
                           double& northing, double& bearing, double& radius) {
    if (slot < 0) return false;
    Horizontal h(slot);
    return PointAt(h, slot, chainage, element, easting, northing, bearing, radius);
}

void ElementChainageAndOffset(std::int16_t slot, double easting, double northing, std::int32_t element,
                              double& chainage, double& offset, double& radius, std::int32_t& elementOut,
                              bool& within) {
    Horizontal h(slot);
    ElementInverse(h, slot, easting, northing, element, chainage, offset, radius, within);
    elementOut = element;
}

bool StringChainageAndOffsetByScan(std::int16_t slot, double easting, double northing, double tolerance,
                                   double& chainage, double& offset, std::int32_t& element) {
    Horizontal h(slot);
    const std::int32_t n = h.count();
    if (n < 1) return false;
    bool found = false;
    double best = kNoOffset;
    for (std::int32_t i = 1; i <= n; ++i) {
        double c = 0, o = 0, r = 0;
        bool within = false;
        ElementInverse(h, slot, easting, northing, i, c, o, r, within);
        if (std::fabs(o) < std::fabs(best) && Accepted(h, i, c, within, tolerance)) {
            chainage = c;
            offset = o;
            element = i;
            found = true;
            best = o;
        }
        if (std::fabs(best) < kOnLine) break;
    }
    return found;
}

bool StringChainageAndOffset(std::int16_t slot, double easting, double northing, double tolerance,
                             double& chainage, double& offset, std::int32_t& element) {
    if (slot < 0) return false;
    SlotIndex& x = IndexFor(slot);
    if (x.count < 1) return false;
    if (!x.gridBuilt) BuildGrid(x, slot);
    if (!x.gridUsable) return StringChainageAndOffsetByScan(slot, easting, northing, tolerance, chainage, offset, element);
    return GridSearch(x, slot, easting, northing, tolerance, chainage, offset, element);
}

bool CoordsFromChainageOffset(double chainage, double& offset, std::int16_t slot, const std::string& /*reference*/,
                              bool showMessage, double& easting, double& northing) {
    std::int32_t element = ElementAtChainage(chainage, slot);
    if (element == 0) {
        if (showMessage) ui().msgBox(gChainageName + " is outside string.", vbExclamation, "Coordinates from String.");
        return false;
    }
    double cE = 0, cN = 0, bearing = 0, radius = 0;
    if (!StringPointAtChainage(chainage, element, slot, cE, cN, bearing, radius)) return false;
    double direction = bearing + HALF_PI;
    if (direction > TWO_PI) direction -= TWO_PI;
    Polar(cE, cN, direction, offset, easting, northing);
    return true;
}

void DistanceAndOffsetFromLine(double baseE, double baseN, double bearing, double easting, double northing,
                               double& along, double& offset) {
    AlongAndOffsetFromLine(baseE, baseN, bearing, easting, northing, along, offset);
}

double TransitionRadiusBeforeOrigin(std::int16_t slot, std::int32_t element) {
    if (slot < 0) return 0;
    Horizontal h(slot);
    return RadiusBeforeOrigin(h, element);
}

StringChainageFn StringChainageService() {
    return [](std::int16_t slot, double E, double N, double tolerance, double& chainage, double& offset) {
        std::int32_t element = 0;
        return StringChainageAndOffset(slot, E, N, tolerance, chainage, offset, element);
    };
}

}  // namespace fluvanta
