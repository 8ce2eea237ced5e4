// Survey feature coding at survey size: examining a 1,000,000-point coded
// survey whose labels carry 200,000 line vertices (kerbs, fences, walls,
// hedges with string numbers, some joined back to earlier points, a few
// rectangles and canopies), and drawing its feature lines at full extent and
// zoomed in to a 100 m window; and the point markers of a 100,000-point
// model on a picture of A0 at 600 dpi, with the growth of the process's peak
// memory that drawing them takes (run it alone to read that figure:
// --benchmark_filter=BM_DrawPointsOnA0At600Dpi); and the spline through a
// 10,000-point kerb whose every point was shot twice.
//
//   bench/features_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "ground/features/ExamineFeatures.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureLookup.h"
#include "ground/features/SplineCurves.h"
#include "platform/canvas/RecordingCanvas.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

constexpr int kPoints = 1000000;
constexpr int kLineVertices = 200000;
constexpr double kSize = 2000;  // metres across

// Draws nowhere: the cost measured is the drawers', not a recorder's.
class NullCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;

protected:
    void render(const Primitive&) override {}
};

void Definitions() {
    ResetFeatureDefinitions();
    gLineFeatureDefs.resize(101);
    gPointFeatureDefs.resize(101);
    const struct {
        const char* code;
        const char* style;
        int smoothing;
    } lines[] = {{"KERB", "SOLID", 0}, {"FENCE", "DASH", 0}, {"WALL", "SOLID", 0}, {"HEDGE", "DOT", 1},
                 {"TOP", "DASH", 3}};
    for (const auto& l : lines) {
        LineFeatureDef d;
        d.code = FixedText32(l.code);
        d.codeReference = FixedText32(l.style);
        d.hashDigits = 3;
        d.smoothing = static_cast<std::int16_t>(l.smoothing);
        d.use = true;
        d.thickness = 0.25f;
        gLineFeatureDefs[static_cast<std::size_t>(++gLineFeatureCount)] = d;
    }
    PointFeatureDef tree;
    tree.code = FixedText32("TREE");
    tree.codeReference = FixedText32(".TREE");
    gPointFeatureDefs[static_cast<std::size_t>(++gPointFeatureCount)] = tree;
    SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
}

struct Survey {
    SplitTextArray labels;
    SplitArray<double> X, Y, Z;
    ModelPointRecords pointRecords;
    SplitArray<PointFeatureRecord> pointFeatures;
    std::int32_t pointFeatureCount = 0;
    SplitArray<LineFeatureRecord> lines;
    std::int32_t lineCount = 0;
    SplitArray<std::int16_t> marks;

    Survey() {
        for (auto* a : {&X, &Y, &Z}) a->ensureElement(kPoints);
        labels.ensureElement(kPoints);
        pointRecords.ensureElement(kPoints);
        marks.ensureElement(kPoints);
        std::mt19937 rng(22);
        std::uniform_real_distribution<double> u(0, kSize);
        static const char* const codes[] = {"KERB", "FENCE", "WALL", "HEDGE", "TOP"};
        // Line vertices: strings of 50 vertices walking across the site,
        // every fifth point of the survey; the rest ground shots and trees.
        int vertex = 0, stringNo = 0;
        double x = 0, y = 0, heading = 0;
        for (int i = 1; i <= kPoints; ++i) {
            std::string label;
            if (i % 5 == 0 && vertex < kLineVertices) {
                if (vertex % 50 == 0) {
                    ++stringNo;
                    x = u(rng);
                    y = u(rng);
                    heading = u(rng);
                }
                heading += 0.05;
                x += 4 * std::sin(heading);
                y += 4 * std::cos(heading);
                char number[8];
                std::snprintf(number, sizeof number, "%03d", stringNo % 1000);
                label = std::string(codes[stringNo % 5]) + number;
                if (vertex % 50 == 25) label += "/ST";
                if (vertex % 997 == 0) label += "/REC2";
                if (vertex % 50 != 0 && vertex % 7 == 0) label += "/-5";  // joined back one vertex
                X[i] = 400000 + x;
                Y[i] = 300000 + y;
                ++vertex;
            } else {
                label = i % 1000 == 1 ? "TREE/C4" : "GS";
                X[i] = 400000 + u(rng);
                Y[i] = 300000 + u(rng);
            }
            Z[i] = 50 + 0.01 * (X[i] - 400000);
            labels.set(i, label);
        }
    }
    void examine() {
        lineCount = 0;
        ExamineFeaturesRequest r{labels, X, Y, pointRecords, kPoints, 1, kPoints, pointFeatures, pointFeatureCount,
                                 lines, lineCount, marks, nullptr, nullptr, nullptr, nullptr};
        ExamineFeatures(r);
    }
};

Survey& TheSurvey() {
    static Survey s = [] {
        Definitions();
        StartFeatureGraphics();
        return Survey();
    }();
    return s;
}

void BM_ExamineCodedSurvey(benchmark::State& state) {
    Survey& s = TheSurvey();
    for (auto _ : state) {
        s.examine();
        benchmark::DoNotOptimize(s.lineCount);
    }
    state.counters["line_records"] = s.lineCount;
}
BENCHMARK(BM_ExamineCodedSurvey)->Unit(benchmark::kMillisecond)->Iterations(3);

void Draw(benchmark::State& state, double window) {
    Survey& s = TheSurvey();
    if (s.lineCount == 0) s.examine();
    std::vector<std::int16_t> layerFlags(201, 0);
    NullCanvas canvas;
    const double cx = 400000 + kSize / 2, cy = 300000 + kSize / 2;
    canvas.Scale(cx - window / 2, cy + window / 2, cx + window / 2, cy - window / 2);
    const auto& X = std::as_const(s.X).span();
    const auto& Y = std::as_const(s.Y).span();
    const auto& Z = std::as_const(s.Z).span();
    for (auto _ : state) {
        featureDrawing().DrawLines(LineDrawing{&canvas, s.lines, s.lineCount, X, Y, Z, layerFlags, 0, 0, nullptr});
    }
    state.counters["line_records"] = s.lineCount;
}
void BM_DrawFeaturesFullExtent(benchmark::State& state) { Draw(state, kSize * 1.05); }
void BM_DrawFeaturesZoomed(benchmark::State& state) { Draw(state, 100); }
BENCHMARK(BM_DrawFeaturesFullExtent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawFeaturesZoomed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SplineThroughAKerbShotTwice(benchmark::State& state) {
    constexpr int kSpots = 10000;
    FeaturePoints shots(1);
    for (int i = 0; i < kSpots; ++i) {
        const FeaturePoint p{400000.0 + 0.8 * i, 300000.0 + 15 * std::sin(i / 40.0), 0.15, 0};
        shots.push_back(p);
        shots.push_back(p);
    }
    FeaturePoints v, rows;
    std::int32_t count = 0;
    for (auto _ : state) {
        v = shots;
        std::int32_t n = 2 * kSpots;
        SplineThroughPoints(v, n, 0.5, rows, count);
        benchmark::DoNotOptimize(count);
    }
    state.counters["rows"] = count;
}
BENCHMARK(BM_SplineThroughAKerbShotTwice)->Unit(benchmark::kMillisecond);

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

void BM_DrawPointsOnA0At600Dpi(benchmark::State& state) {
    DeviceInfo a0;  // 841 x 1189 mm at 600 dpi
    a0.pixelWidth = 19866;
    a0.pixelHeight = 28086;
    NullCanvas canvas(a0);
    const double e = 400000, n = 300000, w = 841 * 0.5, h = 1189 * 0.5;  // 1:500
    canvas.Scale(e, n + h, e + w, n);
    constexpr int kModelPoints = 100000;
    std::vector<double> X(kModelPoints + 1), Y(kModelPoints + 1), Z(kModelPoints + 1);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> across(0, w), up(0, h);
    for (int i = 1; i <= kModelPoints; ++i) {
        X[i] = e + across(random);
        Y[i] = n + up(random);
        Z[i] = 10;
    }
    const double before = PeakRssMiB();
    for (auto _ : state)
        featureDrawing().DrawPoints(PointDrawing{&canvas, 0, 0, X, Y, Z, kModelPoints, e, n, e + w, n + h, e, n});
    state.counters["peak_rss_growth_MiB"] = PeakRssMiB() - before;
}
BENCHMARK(BM_DrawPointsOnA0At600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
