// Sections, levels and excavation volumes on a model of a million points and
// two million triangles (a 1 km square at 1 m, undulating ground):
//  - 1,000 sections of 500 m (some running off the model);
//  - 100,000 levels inside the model, and 100,000 beyond its edge by each
//    of the beyond-boundary options that need no question;
//  - the excavation surfaces and volumes of 1,000 trench outlines.
//
// Each figure is timed beside a floor of its own (SideBySide.h) that knows
// what the program cannot, that the model is a regular grid: a level found by
// arithmetic (the cell and its half from the coordinates) and the plane of
// its three corners, with no search and no walk. Sections: as many levels
// as the section has points, evenly along each line's part on the model;
// levels beyond the edge: the level at the nearest point of the edge;
// trenches: the level at every model cell under each trench's outline. The
// counters give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cmath>
#include <random>
#include <vector>

#include "SideBySide.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/SurfaceLevel.h"
#include "ground/levels/ExcavationSurface.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/levels/SmallTriangulation.h"
#include "ground/levels/SurfaceVolume.h"
#include "ground/models/ModelRecord.h"
#include "ground/sections/SectionBetweenPoints.h"
#include "ground/sections/TriangleWalk.h"
#include "reports/schedules/MeasureSurfaces.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

constexpr int kCells = 1000;  // per side: 1001 x 1001 points, 2,000,000 triangles
constexpr double kX0 = 400000, kY0 = 300000;

double Ground(double x, double y) {
    const double u = x - kX0, v = y - kY0;
    return 50 + 0.01 * u - 0.004 * v + 2 * std::sin(u / 90) * std::cos(v / 70);
}

// The grid triangulated with each cell cut along its south-west to
// north-east diagonal; neighbours worked out from the grid.
const ModelRecord& Model() {
    static const ModelRecord model = [] {
        ModelRecord r;
        const int n = kCells + 1;
        r.NumPts = n * n;
        r.X.assign(static_cast<std::size_t>(r.NumPts) + 1, 0);
        r.Y.assign(r.X.size(), 0);
        r.Z.assign(r.X.size(), 0);
        auto id = [&](int i, int j) { return j * n + i + 1; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<std::size_t>(id(i, j));
                r.X[k] = kX0 + i;
                r.Y[k] = kY0 + j;
                r.Z[k] = Ground(r.X[k], r.Y[k]);
            }
        r.NumTris = 2 * kCells * kCells;
        r.Tri.assign(static_cast<std::size_t>(r.NumTris) + 1, TriSlots{0, 0, 0});
        r.Adj.assign(r.Tri.size(), TriSlots{0, 0, 0});
        r.Con.assign(r.Tri.size(), -1);
        r.Layers.assign(r.Tri.size(), 1);
        r.Con[0] = 0;
        r.Layers[0] = 0;
        auto low = [&](int i, int j) { return (i < 0 || j < 0 || i >= kCells || j >= kCells) ? 0 : 2 * (j * kCells + i) + 1; };
        auto up = [&](int i, int j) { return low(i, j) == 0 ? 0 : low(i, j) + 1; };
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const auto l = static_cast<std::size_t>(low(i, j)), u = l + 1;
                r.Tri[l] = {id(i, j), id(i + 1, j), id(i + 1, j + 1)};
                r.Adj[l] = {up(i, j - 1), up(i + 1, j), static_cast<std::int32_t>(u)};
                r.Tri[u] = {id(i, j), id(i + 1, j + 1), id(i, j + 1)};
                r.Adj[u] = {static_cast<std::int32_t>(l), low(i, j + 1), low(i - 1, j)};
            }
        r.MinX = kX0;
        r.MaxX = kX0 + kCells;
        r.MinY = kY0;
        r.MaxY = kY0 + kCells;
        r.RebuildLocator();
        return r;
    }();
    return model;
}

// The floor's level: the cell and its half found from the coordinates, the
// plane of that triangle's corners (x and y within the model).
double DirectLevel(const ModelRecord& m, double x, double y) {
    const int n = kCells + 1;
    const double u = std::clamp(x - kX0, 0.0, static_cast<double>(kCells)),
                 w = std::clamp(y - kY0, 0.0, static_cast<double>(kCells));
    const int i = std::min(static_cast<int>(u), kCells - 1), j = std::min(static_cast<int>(w), kCells - 1);
    const double fx = u - i, fy = w - j;
    auto z = [&](int a, int b) { return m.Z[static_cast<std::size_t>((j + b) * n + (i + a) + 1)]; };
    const double z00 = z(0, 0), z11 = z(1, 1);
    if (fx >= fy) return z00 + fx * (z(1, 0) - z00) + fy * (z11 - z(1, 0));
    return z00 + fy * (z(0, 1) - z00) + fx * (z11 - z(0, 1));
}

// The part of a line on the model (false when none), by clipping to its square.
bool OnModel(double& x1, double& y1, double& x2, double& y2) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        return t0 <= t1;
    };
    if (!clip(-dx, x1 - kX0) || !clip(dx, kX0 + kCells - x1) || !clip(-dy, y1 - kY0) || !clip(dy, kY0 + kCells - y1))
        return false;
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

void BM_Sections500m(benchmark::State& state) {
    const ModelView v = ViewOf(Model());
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> at(-100, kCells + 100), dir(0, TWO_PI);
    struct Line {
        double x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    for (int i = 0; i < 1000; ++i) {
        const double x = kX0 + at(rng), y = kY0 + at(rng), b = dir(rng);
        lines.push_back({x, y, x + 500 * std::sin(b), y + 500 * std::cos(b)});
    }
    std::vector<double> X{0}, Y{0}, Z{0};
    long points = 0;
    // The points of each section, for the floor.
    std::vector<std::int32_t> counts;
    for (const Line& l : lines) {
        std::int32_t count = 0, T = 0;
        SectionBetweenPoints32(l.x1, l.y1, l.x2, l.y2, v, X, Y, Z, count, T, true);
        counts.push_back(count);
    }
    std::vector<double> floorZ;
    bench::SideBySide(
        state, "direct_levels",
        [&] {
            points = 0;
            for (const Line& l : lines) {
                std::int32_t count = 0, T = 0;
                SectionBetweenPoints32(l.x1, l.y1, l.x2, l.y2, v, X, Y, Z, count, T, true);
                points += count;
            }
            benchmark::DoNotOptimize(points);
        },
        [&] {
            double sum = 0;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                Line l = lines[k];
                if (!OnModel(l.x1, l.y1, l.x2, l.y2) || counts[k] < 1) continue;
                floorZ.clear();
                const double step = 1.0 / std::max(1, counts[k] - 1);
                for (std::int32_t q = 0; q < counts[k]; ++q)
                    floorZ.push_back(DirectLevel(Model(), l.x1 + q * step * (l.x2 - l.x1), l.y1 + q * step * (l.y2 - l.y1)));
                sum += floorZ.back();
            }
            benchmark::DoNotOptimize(sum);
        });
    state.counters["points"] = static_cast<double>(points);
}

void BM_LevelsInside(benchmark::State& state) {
    const ModelView v = ViewOf(Model());
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0, kCells);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 100000; ++i) pts.emplace_back(kX0 + at(rng), kY0 + at(rng));
    // Argument 0: scattered points, each found through the triangle index;
    // 1: the points in order along a path of 1 m steps, each walk starting
    // from the last point's triangle.
    if (state.range(0) == 1) {
        double x = kX0 + 0.37, y = kY0 + 0.61, b = 0.3;
        for (auto& p : pts) {
            b += at(rng) < 10 ? 0.5 : 0;
            double nx = x + std::sin(b), ny = y + std::cos(b);
            if (nx <= kX0 || nx >= kX0 + kCells || ny <= kY0 || ny >= kY0 + kCells) {
                b += PI / 2;
                nx = x;
                ny = y;
            }
            x = nx;
            y = ny;
            p = {x, y};
        }
    }
    bench::SideBySide(
        state, "direct_levels",
        [&] {
            double sum = 0;
            std::int32_t t = 0;
            for (const auto& [x, y] : pts) {
                if (state.range(0) == 0) t = 0;
                sum += ModelLevelAtPoint(x, y, v, t);
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [x, y] : pts) sum += DirectLevel(Model(), x, y);
            benchmark::DoNotOptimize(sum);
        });
}

// Points up to 50 m beyond the edge, all round the model; the option given
// by the argument (1 Extend Tri, 2 Extend Slope, 3 Near Level). Each pass
// starts a new run (the level cache emptied).
void BM_LevelsBeyond(benchmark::State& state) {
    const ModelView v = ViewOf(Model());
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> along(-50, kCells + 50), off(0.01, 50);
    std::uniform_int_distribution<int> side(0, 3);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 100000; ++i) {
        const double a = along(rng), o = off(rng);
        switch (side(rng)) {
        case 0: pts.emplace_back(kX0 + a, kY0 - o); break;
        case 1: pts.emplace_back(kX0 + a, kY0 + kCells + o); break;
        case 2: pts.emplace_back(kX0 - o, kY0 + a); break;
        default: pts.emplace_back(kX0 + kCells + o, kY0 + a); break;
        }
    }
    ResetBeyondBoundaryState();
    gExtendOptions[1] = static_cast<std::int16_t>(state.range(0));
    gExtendSlope = 20;
    bench::SideBySide(
        state, "direct_edge_levels",
        [&] {
            double sum = 0;
            bool reset = true;
            for (const auto& [x, y] : pts) {
                sum += LevelOnSecondModel(v, x, y, 0, 0, 0, 0, 0, reset);
                reset = false;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [x, y] : pts) sum += DirectLevel(Model(), x, y);  // clamped to the edge
            benchmark::DoNotOptimize(sum);
        });
    ResetBeyondBoundaryState();
}

// Trenches 1.2 wide and 20 to 60 long, 1.5 to 3 deep, anywhere on the
// model (some crossing its edge): the two outline triangles of each, their
// excavation surfaces and the volume dug as the measure report takes them
// (the ground models' excavation service: its pieces of each triangle and the
// volume over each).
void BM_TrenchVolumes(benchmark::State& state) {
    Model();  // built before anything is timed
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> at(-20, kCells + 20), dir(0, TWO_PI), len(20, 60), depth(1.5, 3);
    struct Trench {
        double x1, y1, x2, y2, d1, d2;
    };
    std::vector<Trench> trenches;
    for (int i = 0; i < 1000; ++i) {
        const double x = kX0 + at(rng), y = kY0 + at(rng), b = dir(rng), l = len(rng);
        trenches.push_back({x, y, x + l * std::sin(b), y + l * std::cos(b), depth(rng), depth(rng)});
    }
    ResetBeyondBoundaryState();
    double dug = 0;
    long built = 0;
    auto floorPass = [&] {
        double sum = 0;
        for (const Trench& t : trenches) {
            // The outline's corners 0.6 m either side of the line (its unit
            // normal), by plain arithmetic.
            const double dx = t.x2 - t.x1, dy = t.y2 - t.y1, len = std::hypot(dx, dy);
            const double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
            double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
            for (auto [x, y] : {std::array<double, 2>{t.x1, t.y1}, std::array<double, 2>{t.x2, t.y2}})
                for (double s : {0.6, -0.6}) {
                    const double px = x + s * nx, py = y + s * ny;
                    lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
                    lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
                }
            // Every cell of the outline's box that lies on the model: the
            // outline covers about 1.2 m of each 1 m row of cells along it.
            const double cells = std::hypot(hi[0] - lo[0], hi[1] - lo[1]) * 1.2;
            for (int k = 0; k < static_cast<int>(cells) + 1; ++k) {
                const double f = k / std::max(1.0, cells);
                const double x = lo[0] + f * (hi[0] - lo[0]), y = lo[1] + f * (hi[1] - lo[1]);
                if (x < kX0 || y < kY0 || x > kX0 + kCells || y > kY0 + kCells) continue;
                sum += DirectLevel(Model(), x, y);
            }
        }
        benchmark::DoNotOptimize(sum);
    };
    reports::GroundExcavationSurfaces surfaces;
    std::vector<reports::ExcavationPiece> pieces;
    bench::Samples samples;
    for (auto _ : state) {
        const bench::Timing anchor = bench::Timed(floorPass);
        const bench::Timing op = bench::Timed([&] {
        dug = 0;
        built = 0;
        for (const Trench& t : trenches) {
            double b, l;
            Join(t.x1, t.y1, t.x2, t.y2, b, l);
            const double side = b - HALF_PI < 0 ? b - HALF_PI + TWO_PI : b - HALF_PI;
            std::vector<double> X{0}, Y{0}, Z{0}, Z2{0};
            for (auto [x, y, d] : {std::array<double, 3>{t.x1, t.y1, t.d1}, std::array<double, 3>{t.x2, t.y2, t.d2}})
                for (double s : {0.6, -0.6}) {
                    double px, py;
                    Polar(x, y, side, s, px, py);
                    X.push_back(px);
                    Y.push_back(py);
                    Z.push_back(Ground(px, py) - d);
                    Z2.push_back(0);
                }
            std::int32_t n = 4, tris = 0;
            TriTable tri;
            TriangulatePointSet32(X, Y, Z, Z2, false, n, tri, tris);
            for (std::int32_t k = 1; k <= tris; ++k) {
                const TriSlots& c = tri[static_cast<std::size_t>(k)];
                std::array<reports::PlanCorner, 3> corners;
                for (std::size_t q = 0; q < 3; ++q) {
                    const auto p = static_cast<std::size_t>(c[q]);
                    corners[q] = {X[p], Y[p], Z[p]};
                }
                pieces.clear();
                surfaces.excavationPieces(corners, Model(), pieces);
                if (pieces.empty()) continue;
                ++built;
                for (const reports::ExcavationPiece& piece : pieces) {
                    double fill = 0, cut = 0;
                    surfaces.volumeBetween(piece, fill, cut);
                    dug += cut;
                }
            }
        }
        benchmark::DoNotOptimize(dug);
        });
        state.SetIterationTime(op.wall);
        samples.add(op, anchor);
    }
    samples.report(state, "direct_levels");
    state.counters["surfaces"] = static_cast<double>(built);
    state.counters["m3"] = dug;
}

}  // namespace

BENCHMARK(BM_Sections500m)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsInside)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelsBeyond)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrenchVolumes)->UseManualTime()->Unit(benchmark::kMillisecond);
