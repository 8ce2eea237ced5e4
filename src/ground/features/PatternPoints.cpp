#include "ground/features/PatternPoints.h"
#include "platform/runtime/Numbers.h"

#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"

namespace fluvanta::ground {

namespace {

constexpr double kStraight = 1e20;
// No segment, and no line as a whole, is stepped into more pieces than
// this (a step far too small for the segment, or one that is not positive,
// is widened; so is every step of a line that would make more).
constexpr double kMaxPieces = 1e6;

// The rows of one call; with no table, only the pieces are counted.
class Rows {
public:
    Rows(FeaturePoints* rows, std::int32_t& count) : rows_(rows), count_(count) {}
    bool counting() const { return rows_ == nullptr; }
    void add(const FeaturePoint& p) {
        if (counting()) return;
        ++count_;
        EnsureFeaturePoint(*rows_, count_, 50);
        (*rows_)[static_cast<std::size_t>(count_)] = p;
    }
    // The passes of a stepping loop from `start` to `limit` at step K.
    void tally(double start, double limit, double K) {
        if (limit >= start) pieces_ += (limit - start) / K;
    }
    double pieces() const { return pieces_; }

private:
    FeaturePoints* rows_;
    std::int32_t& count_;
    double pieces_ = 0;
};

// The part of segment a-b inside the box: true with its ends e and f.
bool boxTest(const ClipBox& box, const FeaturePoint& a, const FeaturePoint& b, double& ex, double& ey, double& fx,
             double& fy) {
    if (box.x1 == 0 && box.y1 == 0 && box.x2 == 0 && box.y2 == 0) {
        ex = a.x, ey = a.y, fx = b.x, fy = b.y;
        return true;
    }
    double u = 0, v = 0;
    return LINEINTERSECTSBOX(box.x1, box.y1, box.x2, box.y2, a.x, a.y, b.x, b.y, ex, ey, fx, fy, u, v);
}

// The step of a segment of length `length`: positive, and not so small that
// the segment makes more than kMaxPieces pieces.
double usableStep(double k, double length) {
    if (!(k > 0)) return length > 0 ? length : 1;
    if (length / k > kMaxPieces) return length / kMaxPieces;
    return k;
}

enum class Kind { Curve, Arcs };

// The segments of one call, every segment's step multiplied by `widen`.
void walk(Kind kind, const FeaturePoints& v, std::int32_t n, double step, const ClipBox& box, double widen, Rows& rows) {
    double theta = 0;
    for (std::int32_t i = 1; i <= n - 1; ++i) {
        const FeaturePoint& a = v[static_cast<std::size_t>(i)];
        const FeaturePoint& b = v[static_cast<std::size_t>(i + 1)];
        const double given = a.unit != 0 ? a.unit : step;
        double R = kStraight;
        if (n >= 3) {
            if (i == 1) {
                ArcThroughThreePoints(a.x, a.y, b.x, b.y, v[3].x, v[3].y, R, theta);
            } else if (kind == Kind::Curve || i % 2 == 0) {
                TangentArcToPoint(a.x, a.y, theta, b.x, b.y, theta, R);
            } else if (i + 2 <= n) {
                const FeaturePoint& c = v[static_cast<std::size_t>(i + 2)];
                ArcThroughThreePoints(a.x, a.y, b.x, b.y, c.x, c.y, R, theta);
            }
        }
        const double sa = std::fabs(a.size), sb = std::fabs(b.size);
        double ex = 0, ey = 0, fx = 0, fy = 0;
        if (std::fabs(R) >= 1e10 || R == 0) {
            const double L = Distance(a.x, a.y, b.x, b.y);
            if (L == 0) continue;
            if (!boxTest(box, a, b, ex, ey, fx, fy)) {
                rows.add(a);
                rows.add(b);
                continue;
            }
            rows.add(a);
            const double K = usableStep(given, L) * widen;
            const double start = std::max(Distance(a.x, a.y, ex, ey), K);
            const double end = std::min(Distance(a.x, a.y, fx, fy), L);
            double t = start;
            const double limit = end + K;
            if (rows.counting()) {
                rows.tally(start, limit, K);
                continue;
            }
            for (double counter = start; counter <= limit; counter += K, t += K) {
                if (t > end) t = end;
                rows.add({a.x + t * (b.x - a.x) / L, a.y + t * (b.y - a.y) / L, sa + (sb - sa) * t / L, a.unit});
            }
            if (t < L) rows.add(b);
        } else {
            double c = 0, chord = 0;
            Join(a.x, a.y, b.x, b.y, c, chord);
            if (theta < 0) theta += kTwoPi15Digits;
            if (theta >= kTwoPi15Digits) theta -= kTwoPi15Digits;
            double delta = 2 * (theta - c);
            while (delta < 0) delta += kTwoPi15Digits;
            while (delta >= kTwoPi15Digits) delta -= kTwoPi15Digits;
            if (R < 0) delta = kTwoPi15Digits - delta;
            const double A = std::fabs(delta * R);
            if (A == 0) continue;
            if (!boxTest(box, a, b, ex, ey, fx, fy)) {
                rows.add(a);
                rows.add(b);
                continue;
            }
            rows.add(a);
            const double K = usableStep(given, A) * widen;
            const double start = std::max(Distance(a.x, a.y, ex, ey), K);
            // Three-point arcs end where the chord leaves the box, measured
            // along the chord; a chord that ends inside it runs the arc on to
            // its vertex (the chord's length would stop the arc short of it).
            const bool wholeChord = fx == b.x && fy == b.y;
            const double end = kind == Kind::Curve ? A - start
                               : wholeChord        ? A
                                                   : std::min(Distance(a.x, a.y, fx, fy), A);
            const double tangent = 2 * c - theta;
            double t = start;
            const double limit = end + K;
            if (rows.counting()) {
                rows.tally(start, limit, K);
                continue;
            }
            for (double counter = start; counter <= limit; counter += K, t += K) {
                if (t > end) t = end;
                const double phi = t / (2 * R);
                FeaturePoint p;
                Polar(a.x, a.y, tangent + phi, 2 * R * std::sin(phi), p.x, p.y);
                p.size = sa + (sb - sa) * t / A;
                p.unit = a.unit;
                rows.add(p);
            }
            if (t < A) rows.add(b);
        }
    }
}

void generate(Kind kind, const FeaturePoints& v, std::int32_t n, double step, const ClipBox& box, FeaturePoints& table,
              std::int32_t& count) {
    count = 0;
    if (n <= 0) return;
    table.assign(101, FeaturePoint{});
    Rows rows(&table, count);
    if (n == 1) {
        rows.add(v[1]);
        return;
    }
    // A line of many segments, each short of the bound, could still make
    // far more rows than can be held or drawn: its steps are widened alike.
    std::int32_t none = 0;
    Rows counted(nullptr, none);
    walk(kind, v, n, step, box, 1, counted);
    const double widen = counted.pieces() > kMaxPieces ? counted.pieces() / kMaxPieces : 1;
    walk(kind, v, n, step, box, widen, rows);
}

}  // namespace

void ArcThroughThreePoints(double x1, double y1, double x2, double y2, double x3, double y3, double& radius,
                           double& bearing) {
    double d = 0;
    const double det = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
    if (det == 0) {
        radius = kStraight;
        Join(x1, y1, x2, y2, bearing, d);
        return;
    }
    // Differences from point 1 keep the precision at survey coordinates.
    const double bx = x2 - x1, by = y2 - y1, cx = x3 - x1, cy = y3 - y1;
    const double s2 = bx * bx + by * by, s3 = cx * cx + cy * cy;
    const double ccy = ((s3 - s2) * (bx - 0) / 2 - (s2 - 0) * (cx - bx) / 2) / det;
    const double ccx = bx != 0 ? ((s2 - 0) / 2 - (by - 0) * ccy) / (bx - 0) : ((s3 - s2) / 2 - (cy - by) * ccy) / (cx - bx);
    const double centreX = x1 + ccx, centreY = y1 + ccy;
    radius = Distance(centreX, centreY, x1, y1);
    if (!FNRIGHTOF(x1, y1, x2, y2, centreX, centreY)) radius = -radius;
    Join(centreX, centreY, x2, y2, bearing, d);
    bearing += radius >= 0 ? kPi15Digits / 2 : -kPi15Digits / 2;
}

void TangentArcToPoint(double xa, double ya, double bearingIn, double xb, double yb, double& bearingOut,
                       double& radius) {
    double c = 0, L = 0;
    Join(xa, ya, xb, yb, c, L);
    const double delta = c - bearingIn;
    const double s = std::sin(delta);
    radius = s != 0 ? L / (2 * s) : 1e10;
    bearingOut = bearingIn + 2 * delta;
}

void CurvePatternPoints(const FeaturePoints& vertices, std::int32_t n, double step, const ClipBox& box,
                        FeaturePoints& rows, std::int32_t& count) {
    generate(Kind::Curve, vertices, n, step, box, rows, count);
}

void ArcPatternPoints(const FeaturePoints& vertices, std::int32_t n, double step, const ClipBox& box,
                      FeaturePoints& rows, std::int32_t& count) {
    generate(Kind::Arcs, vertices, n, step, box, rows, count);
}

}  // namespace fluvanta::ground
