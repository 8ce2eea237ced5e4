// The plain point-list geometry of the feature drawers: splines, arc
// densifying, ring points and offset lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ground/features/PatternPoints.h"
#include "ground/features/RingOffset.h"
#include "ground/features/SplineCurves.h"

using namespace fluvanta::ground;

namespace {

FeaturePoints Table(std::initializer_list<FeaturePoint> pts) {
    FeaturePoints out(1);
    for (const auto& p : pts) out.push_back(p);
    return out;
}

// An independent natural cubic spline on chord lengths: second derivatives
// by the tridiagonal system, then the value at s within span i.
struct Reference {
    std::vector<double> t, x, y, mx, my;
    Reference(const FeaturePoints& v, int n) {
        t.assign(n + 1, 0);
        x.assign(n + 1, 0);
        y.assign(n + 1, 0);
        for (int i = 1; i <= n; ++i) {
            x[i] = v[i].x;
            y[i] = v[i].y;
            if (i > 1) t[i] = t[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
        }
        mx = solve(x, n);
        my = solve(y, n);
    }
    std::vector<double> solve(const std::vector<double>& f, int n) {
        std::vector<double> m(n + 1, 0);
        if (n < 3) return m;
        std::vector<double> a(n + 1), b(n + 1), c(n + 1), d(n + 1);
        for (int i = 2; i <= n - 1; ++i) {
            const double h0 = t[i] - t[i - 1], h1 = t[i + 1] - t[i];
            a[i] = h0;
            b[i] = 2 * (h0 + h1);
            c[i] = h1;
            d[i] = 6 * ((f[i + 1] - f[i]) / h1 - (f[i] - f[i - 1]) / h0);
        }
        for (int i = 3; i <= n - 1; ++i) {
            const double w = a[i] / b[i - 1];
            b[i] -= w * c[i - 1];
            d[i] -= w * d[i - 1];
        }
        for (int i = n - 1; i >= 2; --i) m[i] = (d[i] - (i < n - 1 ? c[i] * m[i + 1] : 0)) / b[i];
        return m;
    }
    double at(const std::vector<double>& f, const std::vector<double>& m, int i, double s) const {
        const double h = t[i + 1] - t[i];
        const double u = s, w = h - s;
        return m[i] * w * w * w / (6 * h) + m[i + 1] * u * u * u / (6 * h) + (f[i] / h - m[i] * h / 6) * w +
               (f[i + 1] / h - m[i + 1] * h / 6) * u;
    }
};

}  // namespace

TEST(SplineCurves, MatchesAnIndependentNaturalSplineOnChordLengths) {
    // A kerb line at survey coordinates.
    auto v = Table({{412000.0, 305000.0, 0.2, 0},
                    {412010.0, 305004.0, 0.2, 0},
                    {412018.0, 305012.0, 0.2, 0},
                    {412021.0, 305025.0, 0.2, 0},
                    {412030.0, 305031.0, 0.2, 0}});
    std::int32_t n = 5;
    const Reference ref(v, n);
    SplineSpans spans;
    CalculateSplines(v, n, spans);
    ASSERT_EQ(n, 5);
    for (int i = 1; i < n; ++i) {
        const double h = spans.h[i];
        EXPECT_NEAR(h, ref.t[i + 1] - ref.t[i], 1e-9);
        for (double s : {0.0, 0.25 * h, 0.5 * h, 0.9 * h, h}) {
            const double ex = spans.a0[i] + s * (spans.a1[i] + s * (spans.a2[i] + s * spans.a3[i]));
            const double ey = spans.b0[i] + s * (spans.b1[i] + s * (spans.b2[i] + s * spans.b3[i]));
            EXPECT_NEAR(ex, ref.at(ref.x, ref.mx, i, s), 1e-6) << i << " " << s;
            EXPECT_NEAR(ey, ref.at(ref.y, ref.my, i, s), 1e-6) << i << " " << s;
        }
    }
}

TEST(SplineCurves, SpanRowsAtTheStepAndTheEnd) {
    struct Case {
        double length;
        std::vector<double> at;
    } cases[] = {{10, {0, 3, 6, 9, 10}}, {9, {0, 3, 6, 9, 9}}};
    for (const Case& c : cases) {
        auto v = Table({{0, 0, 0, 0}, {c.length, 0, 0, 0}});
        std::int32_t n = 2, count = 0;
        FeaturePoints rows;
        SplineThroughPoints(v, n, 3, rows, count);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.at.size())) << c.length;
        for (std::size_t k = 0; k < c.at.size(); ++k) {
            EXPECT_NEAR(rows[k + 1].x, c.at[k], 1e-9) << c.length;
            EXPECT_NEAR(rows[k + 1].y, 0, 1e-9);
        }
    }
}

TEST(SplineCurves, RepeatedVerticesSizesAndSteps) {
    // A repeated middle vertex is removed once; a repeated last one dropped.
    auto v = Table({{0, 0, 1, 0}, {5, 0, 2, 0}, {5, 0, 2, 0}, {10, 0, 3, 0}, {10, 0, 3, 0}});
    std::int32_t n = 5;
    SplineSpans spans;
    CalculateSplines(v, n, spans);
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(v[2].size, 2);
    EXPECT_DOUBLE_EQ(v[3].x, 10);
    // A repeated last vertex alone: only the repeat goes, the vertex stays.
    struct Repeat {
        std::vector<FeaturePoint> vertices;
        std::int32_t n;
        double lastX;
    } repeats[] = {{{{0, 0, 1, 0}, {5, 0, 2, 0}, {10, 0, 3, 0}, {10, 0, 3, 0}}, 3, 10},
                   {{{0, 0, 1, 0}, {5, 0, 2, 0}, {10, 0, 3, 0}, {10, 0, 3, 0}, {10, 0, 3, 0}}, 3, 10},
                   {{{0, 0, 1, 0}, {0, 0, 1, 0}, {5, 0, 2, 0}, {10, 0, 3, 0}}, 3, 10}};
    for (const Repeat& r : repeats) {
        FeaturePoints w(1);
        w.insert(w.end(), r.vertices.begin(), r.vertices.end());
        std::int32_t wn = static_cast<std::int32_t>(r.vertices.size());
        CalculateSplines(w, wn, spans);
        EXPECT_EQ(wn, r.n) << r.vertices.size();
        EXPECT_DOUBLE_EQ(w[static_cast<std::size_t>(wn)].x, r.lastX) << r.vertices.size();
    }

    // Sizes interpolated by magnitude.
    auto s = Table({{0, 0, -0.5, 0}, {4, 0, 1.5, 0}});
    std::int32_t m = 2, count = 0;
    FeaturePoints rows;
    SplineThroughPoints(s, m, 2, rows, count);
    ASSERT_EQ(count, 4);  // 0, 2, 4 and the end
    EXPECT_NEAR(rows[1].size, 0.5, 1e-9);
    EXPECT_NEAR(rows[2].size, 1.0, 1e-9);
    EXPECT_NEAR(rows[4].size, 1.5, 1e-9);

    // A unit length of 2 holds for the vertices after it.
    auto u = Table({{0, 0, 0, 2}, {4, 0, 0, 0}, {8, 0, 0, 0}});
    std::int32_t k = 3;
    SplineThroughPoints(u, k, 100, rows, count);
    EXPECT_EQ(count, 4 + 4);
    EXPECT_NEAR(rows[2].x, 2, 1e-9);

    // A step of 0 or less never loops: each span in one piece.
    for (double step : {0.0, -1.0}) {
        auto z = Table({{0, 0, 0, 0}, {4, 0, 0, 0}, {8, 3, 0, 0}});
        std::int32_t zn = 3;
        SplineThroughPoints(z, zn, step, rows, count);
        EXPECT_EQ(count, 6) << step;  // 0, L and L again per span
    }
}

// Only a repeat is removed: a kerb whose last span is a metre long keeps its
// last vertex, and the curve ends there.
TEST(SplineCurves, AShortLastSpanKeepsItsVertex) {
    auto v = Table({{412000.0, 305000.0, 0.2, 0}, {412003.0, 305000.0, 0.2, 0}, {412004.0, 305000.0, 0.2, 0}});
    std::int32_t n = 3, count = 0;
    FeaturePoints rows;
    SplineThroughPoints(v, n, 0.5, rows, count);
    EXPECT_EQ(n, 3);
    ASSERT_GT(count, 0);
    EXPECT_NEAR(rows[static_cast<std::size_t>(count)].x, 412004.0, 1e-9);
    EXPECT_NEAR(rows[static_cast<std::size_t>(count)].y, 305000.0, 1e-9);
}

// Seen from far off, the step (a fiftieth of the view) can pass a thousand
// metres: a 1500 m straight span is then sampled at 0, 1000 and its end.
TEST(SplineCurves, ALongStepSamplesALongSpanAtThatStep) {
    auto v = Table({{412000.0, 305000.0, 0, 0}, {413500.0, 305000.0, 0, 0}});
    std::int32_t n = 2, count = 0;
    FeaturePoints rows;
    SplineThroughPoints(v, n, 1000, rows, count);
    ASSERT_EQ(count, 3);
    const double at[] = {412000.0, 413000.0, 413500.0};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rows[static_cast<std::size_t>(k + 1)].x, at[k], 1e-6) << k;
}

TEST(PatternPoints, StraightSegmentRowsAtTheStep) {
    auto v = Table({{0, 0, -0.25, 0}, {3.5, 0, 0.25, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    CurvePatternPoints(v, 2, 1, ClipBox{}, rows, count);
    ASSERT_EQ(count, 5);
    const double at[] = {0, 1, 2, 3, 3.5};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(rows[k + 1].x, at[k], 1e-9) << k;
    EXPECT_DOUBLE_EQ(rows[1].size, -0.25);

    // n = 0 and 1.
    CurvePatternPoints(v, 0, 1, ClipBox{}, rows, count);
    EXPECT_EQ(count, 0);
    CurvePatternPoints(v, 1, 1, ClipBox{}, rows, count);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(rows[1].x, 0);

    // A segment that misses the clip box gives its two vertex rows.
    CurvePatternPoints(v, 2, 1, ClipBox{100, 100, 200, 200}, rows, count);
    EXPECT_EQ(count, 2);
}

// A straight kerb line 10 m long: its rows step at the start vertex's own
// unit length when it gives one, else at the step, from where the line
// enters the view to where it leaves it, then the end vertex; the sizes are
// interpolated in magnitude. Worked by hand.
TEST(PatternPoints, StraightRowsAtTheUnitLengthAndWithinTheView) {
    const double e = 412000, n = 305000;
    struct Case {
        const char* what;
        FeaturePoint a, b;
        double step;
        ClipBox box;
        std::vector<double> along;  // distance of each row from the start
        std::vector<double> size;   // pattern size of each row
        double unit;                // unit length of the generated rows
    } cases[] = {
        {"unit 2 on the start vertex", {e, n, 0.5, 2}, {e + 10, n, 0.5, 0}, 1, ClipBox{},
         {0, 2, 4, 6, 8, 10, 10}, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 2},
        {"in view from 3.5 m to 7.2 m", {e, n, -0.5, 0}, {e + 10, n, 1.5, 0}, 1,
         ClipBox{e + 3.5, n - 1, e + 7.2, n + 1}, {0, 3.5, 4.5, 5.5, 6.5, 7.2, 10},
         {-0.5, 0.85, 0.95, 1.05, 1.15, 1.22, 1.5}, 0},
        {"north-east at a step of 4", {e, n, 0.2, 0}, {e + 6, n + 8, 0.2, 0}, 4, ClipBox{}, {0, 4, 8, 10},
         {0.2, 0.2, 0.2, 0.2}, 0},
    };
    for (const Case& c : cases) {
        for (bool arcs : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (arcs ? ", three-point arcs" : ", curve"));
            auto v = Table({c.a, c.b});
            FeaturePoints rows;
            std::int32_t count = 0;
            if (arcs) ArcPatternPoints(v, 2, c.step, c.box, rows, count);
            else CurvePatternPoints(v, 2, c.step, c.box, rows, count);
            ASSERT_EQ(count, static_cast<std::int32_t>(c.along.size()));
            const double L = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
            for (std::int32_t k = 1; k <= count; ++k) {
                const double t = c.along[static_cast<std::size_t>(k - 1)];
                EXPECT_NEAR(rows[k].x, c.a.x + t * (c.b.x - c.a.x) / L, 1e-9) << k;
                EXPECT_NEAR(rows[k].y, c.a.y + t * (c.b.y - c.a.y) / L, 1e-9) << k;
                EXPECT_NEAR(rows[k].size, c.size[static_cast<std::size_t>(k - 1)], 1e-9) << k;
                if (k > 1 && k < count) {
                    EXPECT_EQ(rows[k].unit, c.unit) << k;
                }
            }
        }
    }
}

TEST(PatternPoints, ArcsLieOnTheCircleOfTheWorkedExample) {
    auto v = Table({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    CurvePatternPoints(v, 3, 0.5, ClipBox{-5, -5, 5, 5}, rows, count);
    ASSERT_GE(count, 5);
    EXPECT_NEAR(rows[2].x, 0.122, 1e-3);
    EXPECT_NEAR(rows[2].y, 0.479, 1e-3);
    EXPECT_NEAR(rows[3].x, 0.460, 1e-3);
    EXPECT_NEAR(rows[3].y, 0.841, 1e-3);
    EXPECT_NEAR(rows[4].x, 0.521, 1e-3);
    EXPECT_NEAR(rows[4].y, 0.878, 1e-3);
    EXPECT_NEAR(rows[5].x, 1, 1e-9);
    EXPECT_NEAR(rows[5].y, 1, 1e-9);
    // Every row on the unit circle about (1, 0).
    for (int k = 1; k <= count; ++k) EXPECT_NEAR(std::hypot(rows[k].x - 1, rows[k].y), 1, 1e-9) << k;

    // Its mirror image in the x axis turns anticlockwise: the same arc
    // lengths give the mirrored rows.
    auto m = Table({{0, 0, 0, 0}, {1, -1, 0, 0}, {2, 0, 0, 0}});
    FeaturePoints mirrored;
    std::int32_t mirroredCount = 0;
    CurvePatternPoints(m, 3, 0.5, ClipBox{-5, -5, 5, 5}, mirrored, mirroredCount);
    ASSERT_EQ(mirroredCount, count);
    for (int k = 1; k <= count; ++k) {
        EXPECT_NEAR(mirrored[k].x, rows[k].x, 1e-9) << k;
        EXPECT_NEAR(mirrored[k].y, -rows[k].y, 1e-9) << k;
    }
    EXPECT_NEAR(mirrored[4].x, 0.521, 1e-3);
    EXPECT_NEAR(mirrored[4].y, -0.878, 1e-3);

    // Three-point arcs: the same circle at survey coordinates.
    const double e = 412000, n = 305000;
    auto s = Table({{e, n, 0, 0}, {e + 10, n + 10, 0, 0}, {e + 20, n, 0, 0}});
    ArcPatternPoints(s, 3, 0.5, ClipBox{}, rows, count);
    ASSERT_GT(count, 20);
    for (int k = 1; k <= count; ++k)
        EXPECT_NEAR(std::hypot(rows[k].x - (e + 10), rows[k].y - n), 10, 1e-6) << k;

    // Each arc runs on to its vertex, whatever the step: a quarter circle of
    // radius 10 is 15.708 long against its chord's 14.142. The last row is
    // the last vertex, and no piece is longer than a step.
    for (double step : {0.5, 2.0, 5.0}) {
        auto q = Table({{e + 10, n, 0, 0}, {e + 20, n + 10, 0, 0}, {e + 30, n, 0, 0}});
        ArcPatternPoints(q, 3, step, ClipBox{}, rows, count);
        ASSERT_GE(count, 2) << step;
        EXPECT_NEAR(rows[count].x, e + 30, 1e-6) << step;
        EXPECT_NEAR(rows[count].y, n, 1e-6) << step;
        for (int k = 1; k <= count; ++k)
            EXPECT_NEAR(std::hypot(rows[k].x - (e + 20), rows[k].y - n), 10, 1e-6) << step << " row " << k;
        for (int k = 1; k < count; ++k)
            EXPECT_LE(std::hypot(rows[k + 1].x - rows[k].x, rows[k + 1].y - rows[k].y), step + 1e-9) << step << " row " << k;
    }

    double radius = 0, bearing = 0;
    ArcThroughThreePoints(0, 0, 1, 1, 2, 0, radius, bearing);
    EXPECT_NEAR(std::fabs(radius), 1, 1e-12);
    ArcThroughThreePoints(0, 0, 1, 1, 2, 2, radius, bearing);
    EXPECT_GE(std::fabs(radius), 1e10);
    // A kerb return of 0.5 m over the top of its circle about (0.5, 0):
    // turning clockwise, it runs due east (bearing pi/2) through its middle
    // point, whatever the radius.
    ArcThroughThreePoints(0, 0, 0.5, 0.5, 1, 0, radius, bearing);
    EXPECT_NEAR(radius, 0.5, 1e-12);
    EXPECT_NEAR(bearing, std::numbers::pi / 2, 1e-12);
}

// Three-point arcs of radius 10 about (e + 20, n), the first from its west
// point to its north point (5 pi long), in a view that the first chord
// leaves at x = e + 15, 7.071 m along it: that arc is stepped at 2 m up to
// 7.071 m of arc, then its end vertex follows; the second arc, whose chord
// misses the view, gives only its two vertices. The sizes grow in
// proportion to the arc length, 0.2 to 0.6. Worked by hand.
TEST(PatternPoints, AThreePointArcLeavingTheViewEndsOnItsVertex) {
    const double e = 412000, n = 305000, pi = std::numbers::pi;
    auto v = Table({{e + 10, n, 0.2, 0}, {e + 20, n + 10, 0.6, 0}, {e + 30, n, 0.6, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    ArcPatternPoints(v, 3, 2, ClipBox{e + 5, n - 5, e + 15, n + 20}, rows, count);
    ASSERT_EQ(count, 8);
    const double along[] = {0, 2, 4, 6, 10 * std::sqrt(0.5)};
    for (int k = 1; k <= 5; ++k) {
        const double t = along[k - 1];
        EXPECT_NEAR(rows[k].x, e + 20 - 10 * std::cos(t / 10), 1e-6) << k;
        EXPECT_NEAR(rows[k].y, n + 10 * std::sin(t / 10), 1e-6) << k;
        EXPECT_NEAR(rows[k].size, 0.2 + 0.4 * t / (5 * pi), 1e-9) << k;
    }
    const double vertexRows[3][3] = {{e + 20, n + 10, 0.6}, {e + 20, n + 10, 0.6}, {e + 30, n, 0.6}};
    for (int k = 6; k <= 8; ++k) {
        EXPECT_NEAR(rows[k].x, vertexRows[k - 6][0], 1e-9) << k;
        EXPECT_NEAR(rows[k].y, vertexRows[k - 6][1], 1e-9) << k;
        EXPECT_NEAR(rows[k].size, vertexRows[k - 6][2], 1e-9) << k;
    }
}

TEST(PatternPoints, AStepOfZeroNeverLoops) {
    auto v = Table({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    for (double step : {0.0, -2.0}) {
        CurvePatternPoints(v, 4, step, ClipBox{}, rows, count);
        EXPECT_LE(count, 8) << step;
        ArcPatternPoints(v, 4, step, ClipBox{}, rows, count);
        // Each segment's step is then its own length: its start vertex, the
        // loop's two passes and its end vertex at most.
        EXPECT_LE(count, 12) << step;
    }
}

TEST(RingOffset, SixtyFourRingPointsFromNorth) {
    FeaturePoints points = Table({{0, 0, 0.3, 1.5}});
    std::int32_t count = 0;
    RingPoints(412000, 305000, 2, 0.1, points, count);
    ASSERT_EQ(count, 64);
    EXPECT_NEAR(points[1].x, 412000, 1e-9);
    EXPECT_NEAR(points[1].y, 305002, 1e-9);
    EXPECT_NEAR(points[64].x, 412000 + 2 * std::sin(6.3), 1e-9);
    EXPECT_NEAR(points[64].y, 305000 + 2 * std::cos(6.3), 1e-9);
    EXPECT_DOUBLE_EQ(points[64].size, 0.3);
    EXPECT_DOUBLE_EQ(points[64].unit, 1.5);
    RingPoints(0, 0, 1, 0, points, count);
    EXPECT_EQ(count, 0);
    // A step that would give more than a million points, or one below
    // nothing, gives none.
    RingPoints(0, 0, 1, 1e-6, points, count);
    EXPECT_EQ(count, 0);
    RingPoints(0, 0, 1, -0.1, points, count);
    EXPECT_EQ(count, 0);
}

TEST(RingOffset, OffsetLines) {
    // Two points: moved square to the right by their own sizes.
    FeaturePoints two = Table({{0, 0, 1, 0}, {10, 0, 2, 0}});
    std::int32_t count = 2;
    OffsetPolyline(two, count, false);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(two[1].y, -1, 1e-9);
    EXPECT_NEAR(two[2].y, -2, 1e-9);
    FeaturePoints joined = Table({{0, 0, 1, 0}, {10, 0, 1, 0}});
    count = 2;
    OffsetPolyline(joined, count, true);
    ASSERT_EQ(count, 4);
    EXPECT_NEAR(joined[1].y, 0, 1e-9);
    EXPECT_NEAR(joined[2].y, -1, 1e-9);
    EXPECT_NEAR(joined[4].x, 10, 1e-9);
    EXPECT_NEAR(joined[4].y, 0, 1e-9);
    // A slanting line (a 3-4-5 triangle): an offset of 1 to its right is
    // 0.8 east and 0.6 south of each point.
    FeaturePoints slant = Table({{0, 0, 1, 0}, {3, 4, 1, 0}});
    count = 2;
    OffsetPolyline(slant, count, true);
    ASSERT_EQ(count, 4);
    const double want[4][2] = {{0, 0}, {0.8, -0.6}, {3.8, 3.4}, {3, 4}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(slant[k].x, want[k - 1][0], 1e-9) << k;
        EXPECT_NEAR(slant[k].y, want[k - 1][1], 1e-9) << k;
    }

    // Straight through a middle point: square to the line.
    FeaturePoints three = Table({{0, 0, 1, 0}, {5, 0, 1, 0}, {10, 0, 1, 0}});
    count = 3;
    OffsetPolyline(three, count, false);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(three[2].x, 5, 1e-9);
    EXPECT_NEAR(three[2].y, -1, 1e-9);

    // A hairpin: no point flung far away.
    FeaturePoints hairpin = Table({{0, 0, 1, 0}, {10, 0, 1, 0}, {0, 0.01, 1, 0}});
    count = 3;
    OffsetPolyline(hairpin, count, false);
    for (int k = 1; k <= count; ++k) {
        EXPECT_LT(std::fabs(hairpin[k].x), 10 + kOffsetMitreLimit + 1e-9) << k;
        EXPECT_LT(std::fabs(hairpin[k].y), kOffsetMitreLimit + 1e-9) << k;
    }
    // The turn is bevelled: 1 m south of the turning point square to the
    // way in, then 1 m square to the way out (nearly due north, the return
    // leg rising 0.01 m over 10 m).
    ASSERT_EQ(count, 4);
    EXPECT_NEAR(hairpin[2].x, 10, 1e-9);
    EXPECT_NEAR(hairpin[2].y, -1, 1e-9);
    EXPECT_NEAR(hairpin[3].x, 10, 0.01);
    EXPECT_NEAR(hairpin[3].y, 1, 0.01);

    // Fewer than two points: unchanged.
    FeaturePoints one = Table({{3, 4, 1, 0}});
    count = 1;
    OffsetPolyline(one, count, true);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(one[1].x, 3);
}

// Counters are 32-bit: a table of more than 32,767 rows (a long line at a
// small step) is filled whole.
TEST(PatternPoints, MoreRowsThanSixteenBitsHold) {
    auto v = Table({{0, 0, 0, 0}, {50, 0, 0, 0}, {100, 0, 0, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    CurvePatternPoints(v, 3, 0.002, ClipBox{}, rows, count);
    EXPECT_GT(count, 50000);
    EXPECT_NEAR(rows[static_cast<std::size_t>(count)].x, 100, 1e-6);
    auto s = Table({{0, 0, 0, 0}, {50, 10, 0, 0}, {100, 0, 0, 0}});
    std::int32_t n = 3;
    SplineThroughPoints(s, n, 0.002, rows, count);
    EXPECT_GT(count, 50000);
}
