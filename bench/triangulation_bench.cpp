// Triangulating a survey: the in-house method (hull, then one point per call
// as the triangulation driver and the model reading run it) against CGAL's
// Delaunay triangulation behind the outside-triangulator route, on the same
// points: uniform, clustered, and uniform at survey coordinates; and the
// in-house method on a survey read twice (every shot at the same place
// again: each second shot meets its first as a coincident vertex) and on a
// survey shot again 0.05 mm east and north of each first shot and 5 mm
// higher (each second shot takes its first's place).
//
//   bench/triangulation_bench --benchmark_filter=/1000000
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "ground/triangulation/IncrementalTriangulation.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Points {
    std::vector<double> X{0}, Y{0}, Z{0};
};

enum Kind { Uniform = 0, Clustered = 1, Survey = 2, SurveyTwice = 3, SurveyShotAgain = 4 };

Points makePoints(int n, int kind) {
    if (kind == SurveyTwice || kind == SurveyShotAgain) {
        Points p = makePoints(n / 2, Survey);
        const double shift = kind == SurveyShotAgain ? 0.00005 : 0, rise = kind == SurveyShotAgain ? 0.005 : 0;
        for (int i = 1; i <= n / 2; ++i) {
            p.X.push_back(p.X[static_cast<std::size_t>(i)] + shift);
            p.Y.push_back(p.Y[static_cast<std::size_t>(i)] + shift);
            p.Z.push_back(p.Z[static_cast<std::size_t>(i)] + rise);
        }
        return p;
    }
    std::mt19937 rng(42);
    Points p;
    p.X.reserve(n + 1);
    p.Y.reserve(n + 1);
    p.Z.reserve(n + 1);
    std::uniform_real_distribution<double> u(0, 1000);
    std::normal_distribution<double> g(0, 15);
    std::vector<std::pair<double, double>> centres;
    for (int c = 0; c < 40; ++c) centres.emplace_back(u(rng), u(rng));
    for (int i = 0; i < n; ++i) {
        double x, y;
        if (kind == Clustered) {
            const auto& c = centres[static_cast<std::size_t>(i) % centres.size()];
            x = c.first + g(rng);
            y = c.second + g(rng);
        } else {
            x = u(rng);
            y = u(rng);
        }
        if (kind == Survey) {
            x = std::round((400000 + x) * 1000) / 1000;
            y = std::round((300000 + y) * 1000) / 1000;
        }
        p.X.push_back(x);
        p.Y.push_back(y);
        p.Z.push_back(50 + 0.01 * x - 0.02 * y);
    }
    return p;
}

const Points& pointsFor(int n, int kind) {
    static std::vector<std::pair<std::pair<int, int>, Points>> cache;
    for (auto& c : cache)
        if (c.first == std::make_pair(n, kind)) return c.second;
    cache.emplace_back(std::make_pair(n, kind), makePoints(n, kind));
    return cache.back().second;
}

void BM_InHouse(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Points& p = pointsFor(n, static_cast<int>(state.range(1)));
    std::int32_t triangles = 0;
    for (auto _ : state) {
        HullList hull(1);
        std::int32_t hullCount = 0;
        bool done = false;
        std::vector<std::int16_t> sectors(n + 1);
        std::vector<double> tangents(n + 1);
        while (!done) CalculateConvexHull32(p.X, p.Y, p.Z, n, nullptr, false, 0, hull, hullCount, done, sectors, tangents);
        TriTable tri, adj;
        FlagTable flags, layers;
        std::vector<std::int16_t> insert(n + 1);
        DroppedFlags dropped(n + 1, 0);
        std::int32_t count = 0;
        int progress = 0;
        bool ok = false;
        done = false;
        while (!done)
            CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, n, nullptr, 0, 0, false, 0, hull, hullCount, tri,
                                 adj, flags, layers, count, progress, done, ok);
        triangles = count;
        benchmark::DoNotOptimize(tri.data());
    }
    state.counters["triangles"] = triangles;
}

void BM_Cgal(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Points& p = pointsFor(n, static_cast<int>(state.range(1)));
    std::int32_t triangles = 0;
    for (auto _ : state) {
        TriTable tri, adj;
        std::vector<std::int32_t> segments;
        std::int32_t count = 0;
        TriangulateExternal32(p.X, p.Y, p.Z, n, tri, adj, count, segments, 0);
        triangles = count;
        benchmark::DoNotOptimize(tri.data());
    }
    state.counters["triangles"] = triangles;
}

}  // namespace

// Arguments: point count, kind (0 uniform, 1 clustered, 2 survey coordinates,
// 3 a survey of half the count read twice, 4 the same shot again a hair off).
BENCHMARK(BM_InHouse)->ArgsProduct({{100000, 1000000}, {Uniform, Clustered, Survey}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InHouse)->ArgsProduct({{100000, 1000000}, {SurveyTwice, SurveyShotAgain}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cgal)->ArgsProduct({{100000, 1000000}, {Uniform, Clustered, Survey}})->Unit(benchmark::kMillisecond);
