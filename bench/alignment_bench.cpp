// Chainage and offset on a 5,000-element string: 100,000 plan points near it
// (the grid search), the same against every element in turn (the scan, on
// fewer points), and 100,000 chainage-and-offset-to-coordinates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"

using namespace fluvanta;

namespace {

constexpr std::int16_t kSlot = 0;

void SetRow(StringSlot& s, std::int32_t r, double ch, double start, double e, double n, double b, double radius,
            double k) {
    s.horzChainage[r] = ch;
    s.horzStartChainage[r] = start;
    s.horzEasting[r] = e;
    s.horzNorthing[r] = n;
    s.horzBearing[r] = b;
    s.horzRadius[r] = radius;
    s.horzTransition[r] = k;
}

// A road of `elements` elements: straights, entry transitions and arcs in
// turn, turning left and right, near eastings 412000 and northings 286000.
void BuildString(std::int32_t elements) {
    ResetStringSlots();
    StringSlot& s = StringSlotAt(kSlot);
    s.slotUsed = true;
    const std::int32_t rows = elements + 1;
    for (auto* t : {&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing, &s.horzBearing,
                    &s.horzRadius, &s.horzTransition})
        t->redim(rows + 1);
    double ch = 0, e = 412000, n = 286000, b = 0.3;
    for (std::int32_t r = 1; r <= rows; ++r) {
        int kind = (r - 1) % 3;  // 0 straight, 1 transition, 2 arc
        double radius = ((r / 3) % 2 == 0) ? 600.0 : -600.0;
        double length = kind == 0 ? 120 : kind == 1 ? 60 : 90;
        if (r == rows) kind = 0, radius = 0;
        SetRow(s, r, ch, ch, e, n, b, kind == 0 ? 0 : radius, kind == 1 ? std::fabs(radius) * length : 0);
        // The next row's radius decides the hand of a transition.
        if (r < rows) s.horzRadius[r + 1] = radius;
        s.horzCount = r + 1;
        if (r == rows) break;
        double e2 = 0, n2 = 0, b2 = 0, rad = 0;
        StringPointAtChainage(ch + length, r, kSlot, e2, n2, b2, rad);
        ch += length;
        e = e2;
        n = n2;
        b = b2;
    }
    s.horzCount = rows;
}

std::vector<std::pair<double, double>> PointsNear(std::size_t count, double spread) {
    const StringSlot& s = StringSlotAt(kSlot);
    double end = s.horzChainage[s.horzCount];
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> along(0, end), side(-spread, spread);
    std::vector<std::pair<double, double>> pts;
    pts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        double c = along(rng), e = 0, n = 0, b = 0, r = 0;
        std::int32_t el = ElementAtChainage(c, kSlot);
        StringPointAtChainage(c, el, kSlot, e, n, b, r);
        double px = 0, py = 0;
        Polar(e, n, b + HALF_PI, side(rng), px, py);
        pts.emplace_back(px, py);
    }
    return pts;
}

void BM_ChainageOffset100kOn5000Elements(benchmark::State& state) {
    BuildString(5000);
    auto pts = PointsNear(100000, 25);
    double ch = 0, off = 0;
    std::int32_t el = 0;
    StringChainageAndOffset(kSlot, pts[0].first, pts[0].second, 0.001, ch, off, el);  // the index, once
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& [x, y] : pts) found += StringChainageAndOffset(kSlot, x, y, 0.001, ch, off, el);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["per query"] =
        benchmark::Counter(static_cast<double>(pts.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainageOffset100kOn5000Elements)->Unit(benchmark::kMillisecond);

void BM_ChainageOffsetScan1kOn5000Elements(benchmark::State& state) {
    BuildString(5000);
    auto pts = PointsNear(1000, 25);
    double ch = 0, off = 0;
    std::int32_t el = 0;
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& [x, y] : pts) found += StringChainageAndOffsetByScan(kSlot, x, y, 0.001, ch, off, el);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ChainageOffsetScan1kOn5000Elements)->Unit(benchmark::kMillisecond);

void BM_IndexBuildOn5000Elements(benchmark::State& state) {
    BuildString(5000);
    double ch = 0, off = 0;
    std::int32_t el = 0;
    for (auto _ : state) {
        NoteStringTableChange();  // every run builds the index anew
        StringChainageAndOffset(kSlot, 412000, 286000, 0.001, ch, off, el);
    }
}
BENCHMARK(BM_IndexBuildOn5000Elements)->Unit(benchmark::kMillisecond);

void BM_CoordsFromChainageOffset100k(benchmark::State& state) {
    BuildString(5000);
    const double end = StringSlotAt(kSlot).horzChainage[5001];
    std::vector<double> chainages;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> along(0, end);
    for (int i = 0; i < 100000; ++i) chainages.push_back(along(rng));
    for (auto _ : state) {
        double sum = 0;
        for (double c : chainages) {
            double off = 2.5, e = 0, n = 0;
            CoordsFromChainageOffset(c, off, kSlot, "", false, e, n);
            sum += e;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CoordsFromChainageOffset100k)->Unit(benchmark::kMillisecond);

}  // namespace
