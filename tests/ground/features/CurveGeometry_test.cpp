// The plain point-list geometry of the feature drawers: splines, arc
// densifying, ring points and offset lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// A kerb surveyed with some points shot two or three times: of each run of
// shots on one spot the first stays (its size and unit with it), the chord
// to the next spot runs from it, and a repeat at the very end goes.
TEST(SplineCurves, RepeatedShotsOfAKerbKeepTheFirstOfEachSpot) {
    struct Case {
        const char* what;
        std::vector<FeaturePoint> shots;
        std::vector<FeaturePoint> kept;
        std::vector<double> chords;
    } cases[] = {
        {"three shots on the middle spot",
         {{412000, 305000, 0.1, 0}, {412005, 305000, 0.2, 2}, {412005, 305000, 0.3, 5}, {412005, 305000, 0.4, 0},
          {412010, 305000, 0.5, 0}},
         {{412000, 305000, 0.1, 0}, {412005, 305000, 0.2, 2}, {412010, 305000, 0.5, 0}},
         {5, 5}},
        {"the first and the middle spot shot twice",
         {{412000, 305000, 0.1, 0}, {412000, 305000, 0.2, 0}, {412003, 305004, 0.3, 0}, {412003, 305004, 0.4, 0},
          {412006, 305008, 0.5, 0}},
         {{412000, 305000, 0.1, 0}, {412003, 305004, 0.3, 0}, {412006, 305008, 0.5, 0}},
         {5, 5}},
        {"a middle spot and the last spot shot twice",
         {{412000, 305000, 0.1, 0}, {412006, 305008, 0.2, 0}, {412006, 305008, 0.3, 0}, {412012, 305000, 0.4, 0},
          {412012, 305000, 0.6, 0}},
         {{412000, 305000, 0.1, 0}, {412006, 305008, 0.2, 0}, {412012, 305000, 0.4, 0}},
         {10, 10}},
        {"two spots in a row shot twice",
         {{412000, 305000, 0.1, 0}, {412008, 305006, 0.2, 0}, {412008, 305006, 0.3, 0}, {412016, 305000, 0.4, 0},
          {412016, 305000, 0.5, 0}, {412024, 305006, 0.6, 0}},
         {{412000, 305000, 0.1, 0}, {412008, 305006, 0.2, 0}, {412016, 305000, 0.4, 0}, {412024, 305006, 0.6, 0}},
         {10, 10, 10}},
    };
    for (const Case& c : cases) {
        FeaturePoints v(1);
        v.insert(v.end(), c.shots.begin(), c.shots.end());
        std::int32_t n = static_cast<std::int32_t>(c.shots.size());
        SplineSpans spans;
        CalculateSplines(v, n, spans);
        ASSERT_EQ(n, static_cast<std::int32_t>(c.kept.size())) << c.what;
        for (std::size_t k = 0; k < c.kept.size(); ++k) {
            EXPECT_EQ(v[k + 1].x, c.kept[k].x) << c.what << " vertex " << k + 1;
            EXPECT_EQ(v[k + 1].y, c.kept[k].y) << c.what << " vertex " << k + 1;
            EXPECT_EQ(v[k + 1].size, c.kept[k].size) << c.what << " vertex " << k + 1;
            EXPECT_EQ(v[k + 1].unit, c.kept[k].unit) << c.what << " vertex " << k + 1;
        }
        for (std::size_t k = 0; k < c.chords.size(); ++k) {
            EXPECT_NEAR(spans.h[k + 1], c.chords[k], 1e-9) << c.what << " span " << k + 1;
            // Each span starts on its kept vertex.
            EXPECT_EQ(spans.a0[k + 1], c.kept[k].x) << c.what << " span " << k + 1;
            EXPECT_EQ(spans.b0[k + 1], c.kept[k].y) << c.what << " span " << k + 1;
        }
    }
}

// A 10,000-point kerb whose every point was shot twice fits the very curve
// of the kerb shot once.
TEST(SplineCurves, AKerbShotTwiceAtEveryPointFitsTheKerbShotOnce) {
    constexpr int kSpots = 10000;
    FeaturePoints once(1), twice(1);
    for (int i = 0; i < kSpots; ++i) {
        const FeaturePoint p{412000.0 + 0.8 * i, 305000.0 + 15 * std::sin(i / 40.0), 0.15, 0};
        once.push_back(p);
        twice.push_back(p);
        twice.push_back({p.x, p.y, 0.3, 1});
    }
    std::int32_t n1 = kSpots, n2 = 2 * kSpots;
    SplineSpans s1, s2;
    CalculateSplines(once, n1, s1);
    CalculateSplines(twice, n2, s2);
    ASSERT_EQ(n1, kSpots);
    ASSERT_EQ(n2, kSpots);
    int differing = 0;
    for (int i = 1; i <= kSpots; ++i)
        if (twice[i].x != once[i].x || twice[i].y != once[i].y || twice[i].size != 0.15 || twice[i].unit != 0)
            ++differing;
    for (int i = 1; i < kSpots; ++i)
        if (s2.h[i] != s1.h[i] || s2.a1[i] != s1.a1[i] || s2.a3[i] != s1.a3[i] || s2.b2[i] != s1.b2[i] ||
            s2.b3[i] != s1.b3[i])
            ++differing;
    EXPECT_EQ(differing, 0);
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
        // The loop's t ends at the length itself: no end vertex row.
        {"leaving the view one step before its end", {e, n, 0.3, 0}, {e + 10, n, 0.3, 0}, 2,
         ClipBox{e - 1, n - 1, e + 8, n + 1}, {0, 2, 4, 6, 8, 8}, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, 0},
        // Seen from far off: 1500 m at a step of 1000 m.
        {"a long straight at a long step", {e, n, 0.2, 0}, {e + 1500, n, 0.2, 0}, 1000, ClipBox{}, {0, 1000, 1500},
         {0.2, 0.2, 0.2}, 0},
        // A step, or a unit length, of 0 or less is the whole segment: a
        // kerb return of 0.5 m gives its vertex and its end twice (the
        // loop's counter reaches end + step).
        {"a step of 0", {e, n, 0.2, 0}, {e + 0.5, n, 0.2, 0}, 0, ClipBox{}, {0, 0.5, 0.5}, {0.2, 0.2, 0.2}, 0},
        {"a unit length below 0", {e, n, 0.2, -1}, {e + 0.5, n, 0.2, 0}, 1, ClipBox{}, {0, 0.5, 0.5},
         {0.2, 0.2, 0.2}, -1},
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

// A kerb line of four vertices relative to (e, n): (0, 0), (10, 10),
// (20, 0), (30, 0), sizes -0.2, 0.4, 0.6, 0.8, a step of 5, no clip box.
// Both generators make the first two segments on the circle of radius 10
// about (10, 0) through the first three vertices, clockwise (arc lengths
// 5 pi each). As one smooth curve the last segment is the half circle of
// radius 5 about (25, 0) that leaves (20, 0) heading south (the tangent the
// second arc arrives with), anticlockwise, 5 pi long; as three-point arcs it
// is straight. A tangent-arc segment is stepped from K to A - K and clamped
// there (rows at 5, 10 and 5 pi - 5); a three-point arc runs on to its
// vertex (5, 10, 15 and 5 pi); the straight segment of 10 gives 5, 10 and
// 10 again (the loop's counter reaches end + K). No end vertex row follows
// any segment, since t always ends beyond its length. Worked by hand.
TEST(PatternPoints, FourVerticesAsOneCurveAndAsThreePointArcs) {
    const double e = 412000, n = 305000, pi = std::numbers::pi, A = 5 * pi;
    const auto v = Table({{e, n, -0.2, 0}, {e + 10, n + 10, 0.4, 0}, {e + 20, n, 0.6, 0}, {e + 30, n, 0.8, 0}});
    // Where each segment's rows lie, by arc length t from its start vertex.
    enum Seg { West, North, Loop, Straight };
    const auto at = [&](Seg s, double t) -> std::pair<double, double> {
        switch (s) {
            case West: return {e + 10 - 10 * std::cos(t / 10), n + 10 * std::sin(t / 10)};
            case North: return {e + 10 + 10 * std::sin(t / 10), n + 10 * std::cos(t / 10)};
            case Loop: return {e + 25 - 5 * std::cos(t / 5), n - 5 * std::sin(t / 5)};
            case Straight: return {e + 20 + t, n};
        }
        return {0, 0};
    };
    struct Row {
        Seg seg;
        double t;
        double size;  // signed for a vertex row
    };
    // A generated row's size: |s1| + (|s2| - |s1|) t / length.
    const auto grown = [](double s1, double s2, double t, double length) { return s1 + (s2 - s1) * t / length; };
    const std::vector<Row> curve = {
        {West, 0, -0.2},  {West, 5, grown(0.2, 0.4, 5, A)},    {West, 10, grown(0.2, 0.4, 10, A)},
        {West, A - 5, grown(0.2, 0.4, A - 5, A)},
        {North, 0, 0.4},  {North, 5, grown(0.4, 0.6, 5, A)},   {North, 10, grown(0.4, 0.6, 10, A)},
        {North, A - 5, grown(0.4, 0.6, A - 5, A)},
        {Loop, 0, 0.6},   {Loop, 5, grown(0.6, 0.8, 5, A)},    {Loop, 10, grown(0.6, 0.8, 10, A)},
        {Loop, A - 5, grown(0.6, 0.8, A - 5, A)},
    };
    const std::vector<Row> arcs = {
        {West, 0, -0.2},       {West, 5, grown(0.2, 0.4, 5, A)},   {West, 10, grown(0.2, 0.4, 10, A)},
        {West, 15, grown(0.2, 0.4, 15, A)},   {West, A, 0.4},
        {North, 0, 0.4},       {North, 5, grown(0.4, 0.6, 5, A)},  {North, 10, grown(0.4, 0.6, 10, A)},
        {North, 15, grown(0.4, 0.6, 15, A)},  {North, A, 0.6},
        {Straight, 0, 0.6},    {Straight, 5, 0.7},                 {Straight, 10, 0.8},
        {Straight, 10, 0.8},
    };
    for (bool asArcs : {false, true}) {
        SCOPED_TRACE(asArcs ? "three-point arcs" : "one curve");
        FeaturePoints rows;
        std::int32_t count = 0;
        if (asArcs) ArcPatternPoints(v, 4, 5, ClipBox{}, rows, count);
        else CurvePatternPoints(v, 4, 5, ClipBox{}, rows, count);
        const std::vector<Row>& want = asArcs ? arcs : curve;
        ASSERT_EQ(count, static_cast<std::int32_t>(want.size()));
        for (std::int32_t k = 1; k <= count; ++k) {
            const Row& w = want[static_cast<std::size_t>(k - 1)];
            const auto [x, y] = at(w.seg, w.t);
            EXPECT_NEAR(rows[k].x, x, 1e-6) << "row " << k;
            EXPECT_NEAR(rows[k].y, y, 1e-6) << "row " << k;
            EXPECT_NEAR(rows[k].size, w.size, 1e-9) << "row " << k;
            EXPECT_EQ(rows[k].unit, 0) << "row " << k;
        }
    }
}

// The pattern unit length of a segment's start vertex is its step, and the
// generated rows carry it; an arc shorter than its step gives only its start
// vertex row (the loop's limit, A - K + K, is below K). The curve of the
// worked example, (0, 0), (1, 1), (2, 0): two quarter circles of radius 1
// about (1, 0), each pi/2 long, the second vertex asking for a step of 0.25:
// the first arc at the step 2 gives its vertex alone; the second steps at
// 0.25 from 0.25 to pi/2 - 0.25 (rows at 0.25, 0.5, ..., 1.25 and 1.3208).
TEST(PatternPoints, AVertexUnitLengthIsTheStepOfItsSegment) {
    const double pi = std::numbers::pi;
    const auto v = Table({{0, 0, 0.5, 0}, {1, 1, 0.5, 0.25}, {2, 0, 0.5, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    CurvePatternPoints(v, 3, 2, ClipBox{-5, -5, 5, 5}, rows, count);
    std::vector<double> along = {0.25, 0.5, 0.75, 1.0, 1.25, pi / 2 - 0.25};
    ASSERT_EQ(count, 2 + static_cast<std::int32_t>(along.size()));
    EXPECT_EQ(rows[1].x, 0);
    EXPECT_EQ(rows[1].y, 0);
    EXPECT_EQ(rows[2].x, 1);
    EXPECT_EQ(rows[2].y, 1);
    EXPECT_EQ(rows[2].unit, 0.25);
    for (std::size_t k = 0; k < along.size(); ++k) {
        const FeaturePoint& p = rows[k + 3];
        EXPECT_NEAR(p.x, 1 + std::sin(along[k]), 1e-9) << k;
        EXPECT_NEAR(p.y, std::cos(along[k]), 1e-9) << k;
        EXPECT_EQ(p.unit, 0.25) << k;
    }
}

// Natural splines on chord lengths worked by hand from the tangent system.
// Three vertices (0, 0), (1, 1), (2, 0), chords sqrt 2: the easting
// tangents are all 1/sqrt 2 (the eastings are even), the northing tangents
// 3/(2 sqrt 2), 0, -3/(2 sqrt 2); on the first span easting s/sqrt 2 and
// northing 3 s/(2 sqrt 2) - s^3/(4 sqrt 2), the second its mirror image.
// Four vertices round three sides of a unit square, (0, 0), (1, 0), (1, 1),
// (0, 1), chords 1: easting tangents 1.2, 0.6, -0.6, -1.2 and northing
// tangents -1/3, 2/3, 2/3, -1/3, so span 1 is x = 1.2 s - 0.2 s^3,
// y = -s/3 + s^3/3; span 2 x = 1 + 0.6 s - 0.6 s^2, y = 2 s/3 + s^2 -
// 2 s^3/3; span 3 is span 1 run backwards and mirrored in
// the line y = 0.5.
// Sampled at 0.5 each span gives rows at 0, 0.5, its end and its end again
// (the span is a whole number of steps), or 0, 0.5, 1 and sqrt 2.
TEST(SplineCurves, ThreeAndFourVerticesWorkedByHand) {
    const double e = 412000, n = 305000, r2 = std::sqrt(2.0);
    const auto hump1 = [&](double s) { return std::pair{s / r2, 3 * s / (2 * r2) - s * s * s / (4 * r2)}; };
    const auto hump2 = [&](double s) {
        const auto [x, y] = hump1(r2 - s);
        return std::pair{2 - x, y};
    };
    const auto square1 = [](double s) { return std::pair{1.2 * s - 0.2 * s * s * s, -s / 3 + s * s * s / 3}; };
    const auto square2 = [](double s) {
        return std::pair{1 + 0.6 * s - 0.6 * s * s, 2 * s / 3 + s * s - 2 * s * s * s / 3};
    };
    const auto square3 = [&](double s) {
        const auto [x, y] = square1(1 - s);
        return std::pair{x, 1 - y};
    };
    using Span = std::function<std::pair<double, double>(double)>;
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> vertices;
        std::vector<std::pair<Span, double>> rows;  // span and s of each row
        double a1, b1;                              // tangent at the first vertex
    } cases[] = {
        {"three vertices",
         {{0, 0}, {1, 1}, {2, 0}},
         {{hump1, 0}, {hump1, 0.5}, {hump1, 1}, {hump1, r2}, {hump2, 0}, {hump2, 0.5}, {hump2, 1}, {hump2, r2}},
         1 / r2,
         3 / (2 * r2)},
        {"four vertices",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{square1, 0}, {square1, 0.5}, {square1, 1}, {square1, 1}, {square2, 0}, {square2, 0.5}, {square2, 1},
          {square2, 1}, {square3, 0}, {square3, 0.5}, {square3, 1}, {square3, 1}},
         1.2,
         -1.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeaturePoints v(1);
        for (auto [x, y] : c.vertices) v.push_back({e + x, n + y, 0.3, 0});
        std::int32_t count = 0, vn = static_cast<std::int32_t>(c.vertices.size());
        FeaturePoints rows;
        SplineThroughPoints(v, vn, 0.5, rows, count);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.rows.size()));
        for (std::int32_t k = 1; k <= count; ++k) {
            const auto& [span, s] = c.rows[static_cast<std::size_t>(k - 1)];
            const auto [x, y] = span(s);
            EXPECT_NEAR(rows[k].x, e + x, 1e-9) << "row " << k;
            EXPECT_NEAR(rows[k].y, n + y, 1e-9) << "row " << k;
        }
        // The spans' own coefficients: the curve leaves each vertex along
        // its tangent, and bends not at all at the two ends.
        SplineSpans spans;
        vn = static_cast<std::int32_t>(c.vertices.size());
        CalculateSplines(v, vn, spans);
        const double hl = spans.h[static_cast<std::size_t>(vn - 1)];
        EXPECT_NEAR(spans.a1[1], c.a1, 1e-12);
        EXPECT_NEAR(spans.b1[1], c.b1, 1e-12);
        EXPECT_NEAR(spans.a2[1], 0, 1e-12);
        EXPECT_NEAR(spans.b2[1], 0, 1e-12);
        const std::size_t last = static_cast<std::size_t>(vn - 1);
        EXPECT_NEAR(2 * spans.a2[last] + 6 * spans.a3[last] * hl, 0, 1e-12);
        EXPECT_NEAR(2 * spans.b2[last] + 6 * spans.b3[last] * hl, 0, 1e-12);
    }
}

// Offset lines round right angles at survey coordinates. East 10 m then
// north 10 m (a left turn), offsets 1 to the right: the offset lines y = -1
// and x = 11 meet at (11, -1), 1.414 from the corner along its bisector;
// a right turn (east then south) meets at (9, -1). Each point moves by its
// own size: 0.5 at the start, 2 at the end. With joinEnds the old end points
// stand before and after. A vertex next to a segment of 0.02 m or less is
// left out (a step out of 0.015 m drops both its vertices), and the end
// then turns with the first segment's bearing; with a step of 0.025 m both
// are kept. Worked by hand.
TEST(RingOffset, OffsetLinesRoundRightAngles) {
    const double e = 412000, n = 305000, back = std::hypot(10, 0.01);
    struct Case {
        const char* what;
        std::vector<FeaturePoint> points;  // relative to (e, n)
        bool joinEnds;
        std::vector<std::pair<double, double>> want;
    } cases[] = {
        {"left turn", {{0, 0, 0.5, 0}, {10, 0, 1, 0}, {10, 10, 2, 0}}, false, {{0, -0.5}, {11, -1}, {12, 10}}},
        {"right turn", {{0, 0, 0.5, 0}, {10, 0, 1, 0}, {10, -10, 2, 0}}, false, {{0, -0.5}, {9, -1}, {8, -10}}},
        {"left turn, ends joined",
         {{0, 0, 0.5, 0}, {10, 0, 1, 0}, {10, 10, 2, 0}},
         true,
         {{0, 0}, {0, -0.5}, {11, -1}, {12, 10}, {10, 10}}},
        {"north then west", {{0, 0, 1, 0}, {0, 10, 1, 0}, {-10, 10, 1, 0}}, false, {{1, 0}, {1, 11}, {-10, 11}}},
        {"a 0.015 m step out", {{0, 0, 1, 0}, {10, 0, 1, 0}, {10.015, 0, 1, 0}, {10.015, 10, 1, 0}}, false,
         {{0, -1}, {10.015, 9}}},
        {"a 0.025 m step out", {{0, 0, 1, 0}, {10, 0, 1, 0}, {10.025, 0, 1, 0}, {10.025, 10, 1, 0}}, false,
         {{0, -1}, {10, -1}, {10.025 + 1, -1}, {10.025 + 1, 10}}},
        // North 5 m, east 10 m, then back west rising 0.01 m: the corner is
        // mitred at (1, -1), the hairpin bevelled, 1 m square to the way in
        // and 1 m square to the way out, (0.01, 10) / back, where back is
        // the return leg's length.
        {"a hairpin after a corner",
         {{0, -5, 1, 0}, {0, 0, 1, 0}, {10, 0, 1, 0}, {0, 0.01, 1, 0}},
         false,
         {{1, -5}, {1, -1}, {10, -1}, {10 + 0.01 / back, 10 / back}, {0.01 / back, 0.01 + 10 / back}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeaturePoints pts(1);
        for (const FeaturePoint& p : c.points) pts.push_back({e + p.x, n + p.y, p.size, p.unit});
        std::int32_t count = static_cast<std::int32_t>(c.points.size());
        OffsetPolyline(pts, count, c.joinEnds);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.want.size()));
        for (std::int32_t k = 1; k <= count; ++k) {
            EXPECT_NEAR(pts[k].x, e + c.want[static_cast<std::size_t>(k - 1)].first, 1e-6) << "point " << k;
            EXPECT_NEAR(pts[k].y, n + c.want[static_cast<std::size_t>(k - 1)].second, 1e-6) << "point " << k;
        }
    }
}

// A segment of no length adds no rows, one of exactly a metre its vertex
// and rows at 0.5 and 1, and 1 again (the loop's counter reaches
// end + step), for both generators; a repeated vertex between two
// segments adds nothing of its own.
TEST(PatternPoints, SegmentsOfNoLengthAddNoRows) {
    const double e = 412000, n = 305000;
    struct Case {
        const char* what;
        std::vector<FeaturePoint> vertices;
        std::vector<double> eastings;  // of the rows, less e; all at n
    } cases[] = {
        {"no length", {{e, n, 0, 0}, {e, n, 0, 0}}, {}},
        {"one metre", {{e, n, 0, 0}, {e + 1, n, 0, 0}}, {0, 0.5, 1, 1}},
        {"a repeated vertex", {{e, n, 0, 0}, {e + 1, n, 0, 0}, {e + 1, n, 0, 0}}, {0, 0.5, 1, 1}},
    };
    for (const Case& c : cases) {
        for (bool arcs : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (arcs ? ", three-point arcs" : ", curve"));
            FeaturePoints v(1);
            v.insert(v.end(), c.vertices.begin(), c.vertices.end());
            FeaturePoints rows;
            std::int32_t count = -1;
            const auto vn = static_cast<std::int32_t>(c.vertices.size());
            if (arcs) ArcPatternPoints(v, vn, 0.5, ClipBox{}, rows, count);
            else CurvePatternPoints(v, vn, 0.5, ClipBox{}, rows, count);
            ASSERT_EQ(count, static_cast<std::int32_t>(c.eastings.size()));
            for (std::int32_t k = 1; k <= count; ++k) {
                EXPECT_NEAR(rows[k].x, e + c.eastings[static_cast<std::size_t>(k - 1)], 1e-9) << k;
                EXPECT_EQ(rows[k].y, n) << k;
            }
        }
    }
}

// The circle through three points whose first two share an easting: a
// kerb running north from (0, 0) to (0, 10) and turning east to (10, 10)
// lies on the circle about (5, 5), radius sqrt 50, clockwise; at (0, 10)
// it heads north-east, bearing pi/4 given as 7 pi/4 + pi/2 (not reduced).
// Turning west instead, to (-10, 10), the centre is (-5, 5), the radius
// negative, and the bearing pi/4 - pi/2 (north-west).
TEST(PatternPoints, TheCircleThroughThreePointsWithTheFirstTwoDueNorth) {
    const double e = 412000, n = 305000, pi = std::numbers::pi;
    struct Case {
        double x3, radius, bearing;
    } cases[] = {{10, std::sqrt(50.0), 9 * pi / 4}, {-10, -std::sqrt(50.0), -pi / 4}};
    for (const Case& c : cases) {
        double radius = 0, bearing = 0;
        ArcThroughThreePoints(e, n, e, n + 10, e + c.x3, n + 10, radius, bearing);
        EXPECT_NEAR(radius, c.radius, 1e-9) << c.x3;
        EXPECT_NEAR(bearing, c.bearing, 1e-9) << c.x3;
    }
}

// A step that does not divide the turn evenly: 2 pi / 0.6 is 10.47, a table
// of 11 points by its rounding, yet the ring has 12 (bearings 0, 0.6, ...,
// 6.6, the last not beyond 0.6 + 2 pi): the table grows to hold them all.
TEST(RingOffset, RingPointsBeyondTheRoundedCount) {
    FeaturePoints points = Table({{0, 0, 0.3, 1.5}});
    std::int32_t count = 0;
    RingPoints(412000, 305000, 2, 0.6, points, count);
    ASSERT_EQ(count, 12);
    ASSERT_GT(points.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        const double b = 0.6 * (k - 1);
        EXPECT_NEAR(points[k].x, 412000 + 2 * std::sin(b), 1e-9) << k;
        EXPECT_NEAR(points[k].y, 305000 + 2 * std::cos(b), 1e-9) << k;
        EXPECT_EQ(points[k].size, 0.3) << k;
    }
}

// The row table: with no vertices it is left as it was; otherwise it starts
// afresh as rows 0 to 100 (row 0 zero) and grows to the row needed plus 50.
// A straight 100 m at a step of 1 m: its vertex and rows at 1, 2, ..., 100
// and 100 again, 102 rows; the 101st grows the table to rows 0 to 151.
TEST(PatternPoints, TheRowTableStartsAtAHundredRowsAndGrowsByFifty) {
    const double e = 412000, n = 305000;
    auto v = Table({{e, n, 0.2, 0}, {e + 100, n, 0.2, 0}});
    for (bool arcs : {false, true}) {
        SCOPED_TRACE(arcs ? "three-point arcs" : "curve");
        const auto run = [&](std::int32_t vn, FeaturePoints& rows, std::int32_t& count) {
            if (arcs) ArcPatternPoints(v, vn, 1, ClipBox{}, rows, count);
            else CurvePatternPoints(v, vn, 1, ClipBox{}, rows, count);
        };
        // A table left over from a longer line.
        FeaturePoints rows(300, FeaturePoint{9, 9, 9, 9});
        std::int32_t count = 7;
        run(0, rows, count);
        EXPECT_EQ(count, 0);
        ASSERT_EQ(rows.size(), 300u);
        EXPECT_EQ(rows[0].x, 9);

        run(2, rows, count);
        ASSERT_EQ(count, 102);
        ASSERT_EQ(rows.size(), 152u);
        EXPECT_NEAR(rows[101].x, e + 100, 1e-9);
        EXPECT_NEAR(rows[102].x, e + 100, 1e-9);
        for (std::size_t k : {std::size_t{0}, std::size_t{103}, std::size_t{151}}) {
            EXPECT_EQ(rows[k].x, 0) << k;
            EXPECT_EQ(rows[k].size, 0) << k;
        }
    }
}

// Five vertices as three-point arcs: the arc through vertices 1, 2, 3 (the
// circle of radius 10 about (e + 10, n)) and then the arc through 3, 4, 5
// (radius 5 about (e + 25, n), over its top), meeting at vertex 3 in a
// corner. Every row lies on its arc's circle.
TEST(PatternPoints, FiveVerticesAsThreePointArcsMakeTwoArcs) {
    const double e = 412000, n = 305000;
    auto v = Table({{e, n, 0.2, 0}, {e + 10, n + 10, 0.2, 0}, {e + 20, n, 0.2, 0}, {e + 25, n + 5, 0.2, 0},
                    {e + 30, n, 0.2, 0}});
    FeaturePoints rows;
    std::int32_t count = 0;
    ArcPatternPoints(v, 5, 1, ClipBox{}, rows, count);
    ASSERT_GT(count, 40);
    int onSecond = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        const double x = rows[static_cast<std::size_t>(k)].x, y = rows[static_cast<std::size_t>(k)].y;
        EXPECT_GE(y, n - 1e-9) << k;
        if (x <= e + 20 + 1e-9) {
            EXPECT_NEAR(std::hypot(x - (e + 10), y - n), 10, 1e-6) << k;
        } else {
            ++onSecond;
            EXPECT_NEAR(std::hypot(x - (e + 25), y - n), 5, 1e-6) << k;
        }
    }
    // The second arc, 5 pi long, is laid every metre.
    EXPECT_GE(onSecond, 15);
    EXPECT_NEAR(rows[static_cast<std::size_t>(count)].x, e + 30, 1e-6);
}

// The spline's row table: with no vertices it is left as it was; otherwise
// it starts afresh as rows 0 to 100 (row 0 zero; a single vertex gives no
// rows) and grows to the row needed plus 50. A straight 100 m span at a
// step of 1 m: rows at 0, 1, ..., 100 and 100 again, 102 rows; the 101st
// grows the table to rows 0 to 151.
TEST(SplineCurves, TheRowTableStartsAtAHundredRowsAndGrowsByFifty) {
    const double e = 412000, n = 305000;
    auto v = Table({{e, n, 0.2, 0}, {e + 100, n, 0.2, 0}});
    // A table left over from a longer line.
    FeaturePoints rows(300, FeaturePoint{9, 9, 9, 9});
    std::int32_t vn = 0, count = 7;
    SplineThroughPoints(v, vn, 1, rows, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0].x, 9);

    vn = 1;
    SplineThroughPoints(v, vn, 1, rows, count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows[0].x, 0);
    EXPECT_EQ(rows[100].size, 0);

    vn = 2;
    SplineThroughPoints(v, vn, 1, rows, count);
    ASSERT_EQ(count, 102);
    ASSERT_EQ(rows.size(), 152u);
    EXPECT_NEAR(rows[101].x, e + 100, 1e-9);
    EXPECT_NEAR(rows[102].x, e + 100, 1e-9);
    for (std::size_t k : {std::size_t{0}, std::size_t{103}, std::size_t{151}}) {
        EXPECT_EQ(rows[k].x, 0) << k;
        EXPECT_EQ(rows[k].size, 0) << k;
    }
}

// Each spline row carries the unit length of its span's start vertex, or,
// when that vertex gives none, the unit length of the row before it. A
// straight kerb of four vertices 4 m apart with unit lengths 2, 1, 0, 0:
// the first span is sampled every 2 m (0, 2, 4 and 4 again), the second
// and third every 1 m (0, 1, ..., 4 and 4 again); the third span's rows
// carry the 1 of the rows before them.
TEST(SplineCurves, RowsCarryTheirSpansUnitLength) {
    const double e = 412000, n = 305000;
    auto v = Table({{e, n, 0.2, 2}, {e + 4, n, 0.2, 1}, {e + 8, n, 0.2, 0}, {e + 12, n, 0.2, 0}});
    std::int32_t vn = 4, count = 0;
    FeaturePoints rows;
    SplineThroughPoints(v, vn, 100, rows, count);
    ASSERT_EQ(count, 16);
    for (std::int32_t k = 1; k <= count; ++k)
        EXPECT_EQ(rows[static_cast<std::size_t>(k)].unit, k <= 4 ? 2 : 1) << k;
    EXPECT_NEAR(rows[2].x, e + 2, 1e-9);
    EXPECT_NEAR(rows[6].x, e + 5, 1e-9);
    EXPECT_NEAR(rows[12].x, e + 9, 1e-9);
}

// A line type whose repeat is a millionth of each shot-to-shot length, on a
// straight kerb of five shots 100 m apart: every vertex gives a unit length
// of 1e-4 m, a million pieces to each of the four segments. The line as a
// whole is held to a million pieces: every step is widened alike, to
// 4 x 1e-4 m, 250,000 pieces a segment, each segment's start vertex and its
// last row on its end. The same kerb at a unit length of 1e-3 m (400,000
// pieces) keeps its own step. All three generators step it the same way.
TEST(PatternPoints, ALongLineAtATinyUnitLengthIsHeldToAMillionPieces) {
    const double e = 412000, n = 305000;
    struct Case {
        double unit, step;
        std::int32_t least, most;
    };
    const Case cases[] = {{1e-4, 4e-4, 1000000, 1000016}, {1e-3, 1e-3, 400000, 400016}};
    for (const Case& c : cases) {
        for (int generator = 0; generator < 3; ++generator) {
            auto v = Table({{e, n, 0.1, c.unit},
                            {e + 100, n, 0.1, c.unit},
                            {e + 200, n, 0.1, c.unit},
                            {e + 300, n, 0.1, c.unit},
                            {e + 400, n, 0.1, c.unit}});
            FeaturePoints rows;
            std::int32_t vn = 5, count = 0;
            if (generator == 0) CurvePatternPoints(v, vn, 1, ClipBox{}, rows, count);
            else if (generator == 1) ArcPatternPoints(v, vn, 1, ClipBox{}, rows, count);
            else SplineThroughPoints(v, vn, 1, rows, count);
            EXPECT_GE(count, c.least) << c.unit << " " << generator;
            ASSERT_LE(count, c.most) << c.unit << " " << generator;
            EXPECT_NEAR(rows[2].x - rows[1].x, c.step, 1e-7) << c.unit << " " << generator;
            EXPECT_NEAR(rows[3].x - rows[2].x, c.step, 1e-7) << c.unit << " " << generator;
            EXPECT_NEAR(rows[static_cast<std::size_t>(count)].x, e + 400, 1e-6) << c.unit << " " << generator;
            for (std::int32_t k = 2; k <= count; ++k) {
                const double gap = rows[static_cast<std::size_t>(k)].x - rows[static_cast<std::size_t>(k - 1)].x;
                if (gap < -1e-9 || gap > c.step + 1e-7) {
                    ADD_FAILURE() << c.unit << " " << generator << " row " << k << " gap " << gap;
                    break;
                }
            }
        }
    }
}

// The same line type on a roundabout's kerb: shots due north, east, south
// and west of the centre, 50 m out, and north again. Each quarter circle is
// 25 pi m (78.54 m) of arc, its unit length a millionth of its chord (50 root
// 2 m), so more than a million pieces each before any bound. As one curve
// and as three-point arcs the four arcs lie on the one circle; the line is
// held to about a million rows, all on that circle.
TEST(PatternPoints, ARoundaboutAtATinyUnitLengthIsHeldToAMillionPieces) {
    const double e = 412000, n = 305000, r = 50;
    const double unit = r * std::sqrt(2.0) / 1e6;
    for (const bool arcs : {false, true}) {
        auto v = Table({{e, n + r, 0.1, unit},
                        {e + r, n, 0.1, unit},
                        {e, n - r, 0.1, unit},
                        {e - r, n, 0.1, unit},
                        {e, n + r, 0.1, unit}});
        FeaturePoints rows;
        std::int32_t count = 0;
        if (arcs) ArcPatternPoints(v, 5, 1, ClipBox{}, rows, count);
        else CurvePatternPoints(v, 5, 1, ClipBox{}, rows, count);
        EXPECT_GE(count, 999000) << arcs;
        ASSERT_LE(count, 1000016) << arcs;
        for (std::int32_t k = 1; k <= count; k += 997) {
            const FeaturePoint& p = rows[static_cast<std::size_t>(k)];
            ASSERT_NEAR(std::hypot(p.x - e, p.y - n), r, 1e-6) << arcs << " row " << k;
        }
    }
}

// The bound counts only what is stepped in the view. The same straight kerb
// at a unit length of 1e-4 m, zoomed in on the 20 m about its second shot
// (e + 90 to e + 110): the first segment is stepped from where it enters
// the view, 90 m along, to its end (100,002 rows with its start vertex),
// the second from its start to where it leaves the view, 10 m along, then
// its end vertex (100,003 rows), the two segments out of view give their
// vertex pairs: about 200,000 rows, well within the bound, at 1e-4 m.
TEST(PatternPoints, AZoomedInViewOfALongLineKeepsItsUnitLength) {
    const double e = 412000, n = 305000, unit = 1e-4;
    for (const bool arcs : {false, true}) {
        auto v = Table({{e, n, 0.1, unit},
                        {e + 100, n, 0.1, unit},
                        {e + 200, n, 0.1, unit},
                        {e + 300, n, 0.1, unit},
                        {e + 400, n, 0.1, unit}});
        FeaturePoints rows;
        std::int32_t count = 0;
        const ClipBox view{e + 90, n - 5, e + 110, n + 5};
        if (arcs) ArcPatternPoints(v, 5, 1, view, rows, count);
        else CurvePatternPoints(v, 5, 1, view, rows, count);
        EXPECT_GE(count, 200000) << arcs;
        ASSERT_LE(count, 200016) << arcs;
        EXPECT_NEAR(rows[2].x, e + 90, 1e-6) << arcs;
        EXPECT_NEAR(rows[3].x - rows[2].x, unit, 1e-8) << arcs;
        EXPECT_NEAR(rows[static_cast<std::size_t>(count)].x, e + 400, 1e-9) << arcs;
    }
}
