#include "ground/features/SplineCurves.h"

#include <cmath>

#include "common/geometry/PlaneGeometry.h"

namespace fluvanta::ground {

namespace {

constexpr double kMaxPiecesSplineCurves = 1e6;

// Tangents D(1..n) of one coordinate P(1..n) for the chord lengths h(1..n-1).
std::vector<double> tangents(const std::vector<double>& P, const std::vector<double>& h, std::int32_t n) {
    const auto N = static_cast<std::size_t>(n);
    std::vector<double> lower(N + 1, 0), diag(N + 1, 0), upper(N + 1, 0), rhs(N + 1, 0), D(N + 1, 0);
    diag[1] = 1;
    upper[1] = 0.5;
    rhs[1] = 3 * (P[2] - P[1]) / (2 * h[1]);
    for (std::size_t i = 2; i + 1 <= N; ++i) {
        lower[i] = h[i];
        diag[i] = 2 * (h[i - 1] + h[i]);
        upper[i] = h[i - 1];
        rhs[i] = 3 * (h[i - 1] * h[i - 1] * (P[i + 1] - P[i]) + h[i] * h[i] * (P[i] - P[i - 1])) / (h[i - 1] * h[i]);
    }
    lower[N] = 2;
    diag[N] = 4;
    rhs[N] = 6 * (P[N] - P[N - 1]) / h[N - 1];
    // Forward elimination, each row divided by its new diagonal.
    for (std::size_t i = 1; i <= N; ++i) {
        if (i > 1) {
            diag[i] -= lower[i] * upper[i - 1];
            rhs[i] -= lower[i] * rhs[i - 1];
        }
        if (diag[i] == 0) {
            upper[i] = 0;
            rhs[i] = 0;
        } else {
            upper[i] /= diag[i];
            rhs[i] /= diag[i];
        }
    }
    D[N] = rhs[N];
    for (std::size_t i = N - 1; i >= 1; --i) D[i] = rhs[i] - upper[i] * D[i + 1];
    return D;
}

// The step of each span (0 for a span of no length): the step in force,
// the span's whole length when that is not positive, and not so small that
// the span makes more than kMaxPiecesSplineCurves pieces; when the line as
// a whole would make more, every step is widened alike.
std::vector<double> spanSteps(const FeaturePoints& v, std::int32_t n, const SplineSpans& spans, double step) {
    std::vector<double> steps(static_cast<std::size_t>(n), 0);
    double t = step, pieces = 0;
    for (std::int32_t i = 1; i + 1 <= n; ++i) {
        const auto I = static_cast<std::size_t>(i);
        if (v[I].unit != 0) t = v[I].unit;
        const double L = spans.h[I];
        if (!(L > 0)) continue;
        double k = t;
        if (!(k > 0)) k = L;
        if (L / k > kMaxPiecesSplineCurves) k = L / kMaxPiecesSplineCurves;
        steps[I] = k;
        pieces += L / k;
    }
    if (pieces > kMaxPiecesSplineCurves)
        for (double& k : steps) k *= pieces / kMaxPiecesSplineCurves;
    return steps;
}

}  // namespace

void CalculateSplines(FeaturePoints& v, std::int32_t& n, SplineSpans& spans) {
    spans = SplineSpans{};
    if (n > static_cast<std::int32_t>(v.size()) - 1) n = static_cast<std::int32_t>(v.size()) - 1;
    if (n < 1) return;
    std::vector<double> h(static_cast<std::size_t>(n) + 1, 0);
    bool anyZero = false;
    for (std::int32_t i = 1; i < n; ++i) {
        h[static_cast<std::size_t>(i)] = Distance(v[static_cast<std::size_t>(i)].x, v[static_cast<std::size_t>(i)].y,
                                                  v[static_cast<std::size_t>(i + 1)].x, v[static_cast<std::size_t>(i + 1)].y);
        if (h[static_cast<std::size_t>(i)] == 0) anyZero = true;
    }
    while (n >= 2 && h[static_cast<std::size_t>(n - 1)] == 0) --n;
    if (anyZero) {
        // In one pass: a vertex on the spot of the one before it goes, and
        // the vertex kept before it takes the chord on to the next one kept.
        std::int32_t kept = 1;
        for (std::int32_t i = 2; i <= n; ++i) {
            const double chord = h[static_cast<std::size_t>(i - 1)];
            if (chord == 0) continue;
            ++kept;
            v[static_cast<std::size_t>(kept)] = v[static_cast<std::size_t>(i)];
            h[static_cast<std::size_t>(kept - 1)] = chord;
        }
        n = kept;
    }
    if (n < 2) return;
    const auto N = static_cast<std::size_t>(n);
    std::vector<double> X(N + 1), Y(N + 1);
    for (std::size_t i = 1; i <= N; ++i) {
        X[i] = v[i].x;
        Y[i] = v[i].y;
    }
    const std::vector<double> DX = tangents(X, h, n), DY = tangents(Y, h, n);
    for (auto* t : {&spans.h, &spans.a0, &spans.a1, &spans.a2, &spans.a3, &spans.b0, &spans.b1, &spans.b2, &spans.b3})
        t->assign(N, 0);
    for (std::size_t i = 1; i < N; ++i) {
        const double L = h[i];
        spans.h[i] = L;
        const auto fit = [&](const std::vector<double>& P, const std::vector<double>& D, double& c0, double& c1,
                             double& c2, double& c3) {
            const double d = P[i + 1] - P[i];
            c0 = P[i];
            c1 = D[i];
            c2 = 3 * d / (L * L) - (2 * D[i] + D[i + 1]) / L;
            c3 = -2 * d / (L * L * L) + (D[i] + D[i + 1]) / (L * L);
        };
        fit(X, DX, spans.a0[i], spans.a1[i], spans.a2[i], spans.a3[i]);
        fit(Y, DY, spans.b0[i], spans.b1[i], spans.b2[i], spans.b3[i]);
    }
}

void SplineThroughPoints(FeaturePoints& v, std::int32_t& n, double step, FeaturePoints& rows, std::int32_t& count) {
    count = 0;
    if (n <= 0) return;
    rows.assign(101, FeaturePoint{});
    SplineSpans spans;
    CalculateSplines(v, n, spans);
    const std::vector<double> steps = spanSteps(v, n, spans, step);
    for (std::int32_t i = 1; i + 1 <= n; ++i) {
        const auto I = static_cast<std::size_t>(i);
        const double L = spans.h[I];
        if (!(L > 0)) continue;
        const double k = steps[I];
        const double s0 = std::fabs(v[I].size);
        const double dsize = std::fabs(v[I + 1].size) - s0;
        double s = 0;
        for (double walked = 0; walked <= L + k; walked += k, s += k) {
            if (s > L) s = L;
            ++count;
            EnsureFeaturePoint(rows, count, 50);
            FeaturePoint& p = rows[static_cast<std::size_t>(count)];
            p.x = spans.a0[I] + s * (spans.a1[I] + s * (spans.a2[I] + s * spans.a3[I]));
            p.y = spans.b0[I] + s * (spans.b1[I] + s * (spans.b2[I] + s * spans.b3[I]));
            p.size = s0 + dsize * s / L;
            p.unit = v[I].unit;
            if (p.unit == 0 && count > 1) p.unit = rows[static_cast<std::size_t>(count - 1)].unit;
        }
    }
}

}  // namespace fluvanta::ground
