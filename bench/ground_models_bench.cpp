// Ground models at survey size: reading a 1,000,000-point coordinate file,
// opening it into a model, 100,000 level and nearest-point questions on its
// ~2,000,000 triangles, and drawing it whole and zoomed in. The peak memory of
// opening the survey, against a plain parse of its file and against its
// points and triangle tables themselves, of opening it with its triangle
// file, against opening it without (modelled), and the CPU time and peak
// memory of opening a 5,000,000-point survey, against the parse and CGAL's
// triangulation of the same points (SurveyAnchor.h), are measured in
// processes of their own (ground_rss_probe).
//
//   bench/ground_models_bench
//   bench/ground_models_bench --benchmark_filter=Probe
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ground/models/BackgroundModel.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/PointLocation.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

extern char** environ;

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

constexpr int kPoints = 1000000;
constexpr double kSize = 2000;  // metres across

// A private scratch folder, removed at exit.
const std::string& Scratch() {
    static std::string folder = [] {
        std::string base = std::filesystem::temp_directory_path().string() + "/fluvanta-bench-XXXXXX";
        if (!::mkdtemp(base.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return base;
    }();
    return folder;
}

double Level(double x, double y) { return 50 + 0.01 * x - 0.004 * y + 2 * std::sin(x / 90) * std::cos(y / 70); }

// A survey of `count` points as a version-2 coordinate file.
std::string WriteSurvey(const std::string& name, int count) {
    std::string p = Scratch() + "/" + name;
    std::ofstream out(p, std::ios::binary);
    out << ";KYR GROUND PLOT FILE VERSION 2\r\n";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, kSize);
    char line[128];
    for (int i = 1; i <= count; ++i) {
        const double x = u(rng), y = u(rng);
        std::snprintf(line, sizeof line, "%d,GS,%.3f,%.3f,%.3f\r\n", i, 400000 + x, 300000 + y, Level(x, y));
        out << line;
    }
    return p;
}

// The survey, written once.
const std::string& SurveyFile() {
    static std::string path = WriteSurvey("survey.GPF", kPoints);
    return path;
}

// The survey opened as a model, its triangles made once (through the outside
// triangulator, which gives the same triangles as the in-house method).
KyrBackgroundModel& Model() {
    static KyrBackgroundModel* model = [] {
        HeadlessUi quiet(false);
        UiOverride guard(quiet);
        ResetModelReadingBuffers();
        bool ok = false;
        ReadCoordinateFile(SurveyFile(), gModelLabels, gModelX, gModelY, gModelZ, gModelNumPts, gModelPointRecs, ok);
        std::vector<double> X(gModelX.data(), gModelX.data() + gModelNumPts + 1);
        std::vector<double> Y(gModelY.data(), gModelY.data() + gModelNumPts + 1);
        std::vector<double> Z(gModelZ.data(), gModelZ.data() + gModelNumPts + 1);
        TriTable tri, adj;
        std::vector<std::int32_t> segments;
        std::int32_t count = 0;
        TriangulateExternal32(X, Y, Z, gModelNumPts, tri, adj, count, segments, 0);
        gModelTri.redim(LastBlockFor(count));
        gModelAdj.redim(LastBlockFor(count));
        gModelTriFlags.redim(LastBlockFor(count));
        gModelTriLayers.redim(LastBlockFor(count));
        for (std::int32_t t = 1; t <= count; ++t) {
            gModelTri[t] = tri[t];
            gModelAdj[t] = adj[t];
            gModelTriFlags[t] = -1;
            gModelTriLayers[t] = 1;
        }
        gModelNumTris = count;
        auto* m = new KyrBackgroundModel;
        SurfaceTable surfaces;
        surfaces.fillColour.fill(0xA0C0A0);
        surfaces.hatch.fill(-1);
        m->LoadModelData(surfaces);
        m->setColour(0x808080);
        return m;
    }();
    return *model;
}

void BM_ReadCoordinateFile(benchmark::State& state) {
    const std::string& path = SurveyFile();
    HeadlessUi quiet(false);
    UiOverride guard(quiet);
    for (auto _ : state) {
        SplitTextArray labels;
        SplitArray<double> X, Y, Z;
        ModelPointRecords records;
        std::int32_t count = 0;
        bool ok = false;
        ReadCoordinateFile(path, labels, X, Y, Z, count, records, ok);
        benchmark::DoNotOptimize(count);
        state.counters["points"] = count;
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// Opening the survey, which has no triangle file: read, then modelled by
// the in-house method when the user agrees, with its progress display.
void BM_OpenSurveyAndModelIt(benchmark::State& state) {
    const std::string& path = SurveyFile();
    for (auto _ : state) {
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbYes);
        const bool ok = ReadModelFile(path);
        state.counters["triangles"] = gModelNumTris;
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        ResetModelReadingBuffers();
        state.ResumeTiming();
    }
}

void BM_LevelQueries(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    m.locator();  // the index is built once per model
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, kSize);
    std::vector<std::pair<double, double>> at(100000);
    for (auto& p : at) p = {400000 + u(rng), 300000 + u(rng)};
    double worst = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : at) {
            const double z = m.CalcLevel(x, y);
            benchmark::DoNotOptimize(z);
        }
    }
    for (int i = 0; i < 1000; ++i) {
        const auto [x, y] = at[static_cast<std::size_t>(i)];
        const double z = m.CalcLevel(x, y);
        if (z != kNoLevel) worst = std::max(worst, std::fabs(z - Level(x - 400000, y - 300000)));
    }
    state.counters["triangles"] = m.NumberOfTrriangles();
    state.counters["queries"] = static_cast<double>(at.size());
    state.counters["worst_vs_surface_m"] = worst;
}

void BM_NearestPointQueries(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    const PointGrid& grid = m.pointGrid();
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(-20, kSize + 20);
    std::vector<std::pair<double, double>> at(100000);
    for (auto& p : at) p = {400000 + u(rng), 300000 + u(rng)};
    for (auto _ : state) {
        for (const auto& [x, y] : at) {
            std::int32_t p = 0;
            FindNearestModelPoint(x, y, m.X().span(), m.Y().span(), m.Z().span(), m.NumberOfPoints(), true, p, &grid);
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["queries"] = static_cast<double>(at.size());
}

void BM_BuildIndexes(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    for (auto _ : state) {
        TriangleLocator locator;
        locator.build(m.X().span(), m.Y().span(), m.NumberOfPoints(), m.triangles().span(), m.NumberOfTrriangles());
        PointGrid grid;
        grid.build(m.X().span(), m.Y().span(), m.NumberOfPoints());
        benchmark::DoNotOptimize(locator.triangleCount());
    }
}

// Whole model (every triangle under a pixel) and a 100 m window.
void BM_DrawModel(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    m.locator();
    const bool zoomed = state.range(0) == 1;
    m.setShowTriangles(true);
    m.setShowSurface(true);
    m.setShowPoints(false);
    m.setShowLines(false);
    const double x0 = zoomed ? 400950 : 400000, y0 = zoomed ? 300950 : 300000, w = zoomed ? 100 : kSize;
    RecordingCanvas canvas(DeviceInfo{1200, 900, 96, 96});
    std::size_t primitives = 0;
    for (auto _ : state) {
        canvas.clearRecord();
        canvas.Scale(x0, y0 + w * 0.75, x0 + w, y0);
        m.DrawMe(&canvas, 0, 0, 0, 0, x0, y0, x0 + w, y0 + w * 0.75, false);
        primitives = canvas.primitives().size();
    }
    state.counters["primitives"] = static_cast<double>(primitives);
}

// What a probe run measured.
struct Probe {
    double peakMiB = -1, cpuSeconds = -1, points = 0, triangles = 0;
};

Probe RunProbe(const std::string& mode, const std::string& file) {
    std::string probe = FLUVANTA_GROUND_PROBE, m = mode, f = file;
    char* argv[] = {probe.data(), m.data(), f.data(), nullptr};
    const std::string out = Scratch() + "/probe.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    Probe r;
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    std::string text;
    ReadFileBytes(out, text);
    double peakKiB = -1;
    if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &peakKiB, &r.cpuSeconds, &r.points, &r.triangles) == 4)
        r.peakMiB = peakKiB / 1024;
    return r;
}

// Peak memory of opening the 1,000,000-point survey (modelled, examined,
// loaded), against a plain parse of its file, against its raw coordinates
// (three doubles a point) and against its points and triangle tables
// themselves (three doubles a point, corners and neighbours of 32 bits a
// triangle).
void BM_ProbeOpenSurveyPeakMemory(benchmark::State& state) {
    const std::string& path = SurveyFile();
    Probe open, parse;
    for (auto _ : state) {
        open = RunProbe("open", path);
        parse = RunProbe("parse", path);
    }
    const double raw = kPoints * 24.0 / (1024 * 1024);
    const double tables = raw + open.triangles * 24.0 / (1024 * 1024);
    state.counters["open_MiB"] = open.peakMiB;
    state.counters["parse_MiB"] = parse.peakMiB;
    state.counters["tables_MiB"] = tables;
    state.counters["open_per_parse"] = open.peakMiB / parse.peakMiB;
    state.counters["open_per_raw_xyz"] = open.peakMiB / raw;
    state.counters["open_per_tables"] = open.peakMiB / tables;
    state.counters["triangles"] = open.triangles;
}

// The same survey opened with its triangle file (written once from the
// in-house model, in a folder of its own): peak memory and CPU time against
// opening it without, modelled in-house.
void BM_ProbeOpenSurveyWithTriangleFile(benchmark::State& state) {
    static const std::string path = [] {
        std::filesystem::create_directories(Scratch() + "/withtri");
        const std::string copy = Scratch() + "/withtri/survey.GPF";
        std::filesystem::copy_file(SurveyFile(), copy, std::filesystem::copy_options::overwrite_existing);
        RunProbe("tri", copy);
        return copy;
    }();
    Probe withFile, modelled;
    for (auto _ : state) {
        withFile = RunProbe("open", path);
        modelled = RunProbe("open", SurveyFile());
    }
    state.counters["with_tri_MiB"] = withFile.peakMiB;
    state.counters["modelled_MiB"] = modelled.peakMiB;
    state.counters["with_tri_per_modelled_MiB"] = withFile.peakMiB / modelled.peakMiB;
    state.counters["with_tri_cpu_s"] = withFile.cpuSeconds;
    state.counters["modelled_cpu_s"] = modelled.cpuSeconds;
    state.counters["with_tri_per_modelled_cpu"] = withFile.cpuSeconds / modelled.cpuSeconds;
    state.counters["triangles"] = withFile.triangles;
}

// A 5,000,000-point survey opened and modelled: CPU time and peak memory,
// against the plain parse and CGAL's Delaunay triangulation of the same
// points (parse included).
void BM_ProbeOpenFiveMillionPointSurvey(benchmark::State& state) {
    static const std::string path = WriteSurvey("survey5m.GPF", 5000000);
    Probe open, parse, cgal;
    for (auto _ : state) {
        open = RunProbe("open", path);
        parse = RunProbe("parse", path);
        cgal = RunProbe("cgal", path);
    }
    state.counters["points"] = open.points;
    state.counters["triangles"] = open.triangles;
    state.counters["open_cpu_s"] = open.cpuSeconds;
    state.counters["open_MiB"] = open.peakMiB;
    state.counters["parse_cpu_s"] = parse.cpuSeconds;
    state.counters["parse_MiB"] = parse.peakMiB;
    state.counters["cgal_cpu_s"] = cgal.cpuSeconds;
    state.counters["cgal_MiB"] = cgal.peakMiB;
    state.counters["open_per_cgal_cpu"] = open.cpuSeconds / cgal.cpuSeconds;
    state.counters["open_per_cgal_MiB"] = open.peakMiB / cgal.peakMiB;
    state.counters["open_per_parse_MiB"] = open.peakMiB / parse.peakMiB;
}

}  // namespace

BENCHMARK(BM_ProbeOpenSurveyPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeOpenSurveyWithTriangleFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeOpenFiveMillionPointSurvey)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCoordinateFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenSurveyAndModelIt)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildIndexes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestPointQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the same operations beside a floor or peer ------------------------------------
// Each measured beside work of the same size with no logic, or beside CGAL,
// in the same run (SideBySide.h): the counters give min and median of both
// (ms) and their ratios.
//  - reading the file: the file read and split into comma fields
//    (BenchAnchors.h's ReadAndSplit) and every number parsed (from_chars);
//  - opening and modelling: the file parsed in place and its points
//    triangulated by CGAL's Delaunay_triangulation_2 directly, its faces
//    written out as tables (SurveyAnchor.h);
//  - level queries: each query's triangle given (found beforehand), its three
//    corners read and their plane evaluated;
//  - nearest points: each query's answer given, its point read and the
//    distance worked out;
//  - the indexes: the triangles' boxes and the points counted into a plain
//    uniform grid of cells, twice over as a counting sort does;
//  - drawing: the drawn primitives (recorded once) copied into a new list,
//    the least storing the same picture needs.

#include <charconv>

#include "SideBySide.h"
#include "SurveyAnchor.h"

namespace {

// The file read and split, each number parsed into X, Y, Z (index 0 unused).
std::size_t ReadAndParse(const std::string& path, std::string& buffer, std::vector<std::string_view>& fields,
                         std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z) {
    bench::ReadAndSplit(path, buffer, fields);
    X.assign(1, 0);
    Y.assign(1, 0);
    Z.assign(1, 0);
    std::vector<double>* into[3] = {&X, &Y, &Z};
    int k = 0;
    for (std::string_view f : fields) {
        double v = 0;
        const auto r = std::from_chars(f.data(), f.data() + f.size(), v);
        // "id,GS,x,y,z": the id parses too, and is left out by its place.
        if (r.ec != std::errc() || r.ptr != f.data() + f.size() || f.find('.') == std::string_view::npos) continue;
        into[k]->push_back(v);
        k = (k + 1) % 3;
    }
    return X.size() - 1;
}

void BM_ReadCoordinateFileBesideParse(benchmark::State& state) {
    const std::string& path = SurveyFile();
    HeadlessUi quiet(false);
    UiOverride guard(quiet);
    std::string buffer;
    std::vector<std::string_view> fields;
    std::vector<double> X, Y, Z;
    bench::SideBySide(
        state, "read_split_parse",
        [&] {
            SplitTextArray labels;
            SplitArray<double> x, y, z;
            ModelPointRecords records;
            std::int32_t count = 0;
            bool ok = false;
            ReadCoordinateFile(path, labels, x, y, z, count, records, ok);
            benchmark::DoNotOptimize(count);
        },
        [&] { benchmark::DoNotOptimize(ReadAndParse(path, buffer, fields, X, Y, Z)); });
}

void BM_OpenSurveyBesideCgal(benchmark::State& state) {
    const std::string& path = SurveyFile();
    std::size_t cgalTriangles = 0;
    bench::SideBySide(
        state, "read_parse_cgal",
        [&] {
            ScriptedUi ui;
            UiOverride guard(ui);
            ui.pushAnswer(vbYes);
            benchmark::DoNotOptimize(ReadModelFile(path));
            state.counters["triangles"] = gModelNumTris;
            ResetModelReadingBuffers();
        },
        [&] {
            bench::SurveyPoints points;
            bench::ParseSurveyFile(path, points);
            bench::SurveyTriangles triangles;
            bench::TriangulateWithCgal(points, triangles);
            cgalTriangles = triangles.corners.size();
        });
    state.counters["cgal_triangles"] = static_cast<double>(cgalTriangles);
}

std::vector<std::pair<double, double>> Queries(unsigned seed, double lo, double hi) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<std::pair<double, double>> at(100000);
    for (auto& p : at) p = {400000 + u(rng), 300000 + u(rng)};
    return at;
}

void BM_LevelQueriesBesideGivenTriangles(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    const TriangleLocator& locator = m.locator();
    const auto at = Queries(3, 0, kSize);
    const auto X = m.X().span(), Y = m.Y().span(), Z = m.Z().span();
    const auto T = m.triangles().span();
    std::vector<std::int32_t> found;
    for (const auto& [x, y] : at) {
        std::int32_t t = 0;
        int side = 0;
        findTri2(x, y, X, Y, T, m.neighbours().span(), m.NumberOfTrriangles(), t, side, &locator);
        found.push_back(t);
    }
    bench::SideBySide(
        state, "given_triangle_plane",
        [&] {
            for (const auto& [x, y] : at) benchmark::DoNotOptimize(m.CalcLevel(x, y));
        },
        [&] {
            for (std::size_t i = 0; i < at.size(); ++i) {
                if (found[i] < 1) continue;
                const TriSlots& c = T[static_cast<std::size_t>(found[i])];
                const auto a = static_cast<std::size_t>(c[0]), b = static_cast<std::size_t>(c[1]),
                           d = static_cast<std::size_t>(c[2]);
                const double x1 = X[b] - X[a], y1 = Y[b] - Y[a], z1 = Z[b] - Z[a];
                const double x2 = X[d] - X[a], y2 = Y[d] - Y[a], z2 = Z[d] - Z[a];
                const double nx = y1 * z2 - z1 * y2, ny = z1 * x2 - x1 * z2, nz = x1 * y2 - y1 * x2;
                benchmark::DoNotOptimize(Z[a] - (nx * (at[i].first - X[a]) + ny * (at[i].second - Y[a])) / nz);
            }
        });
}

void BM_NearestPointBesideGivenAnswers(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    const PointGrid& grid = m.pointGrid();
    const auto at = Queries(4, -20, kSize + 20);
    const auto X = m.X().span(), Y = m.Y().span(), Z = m.Z().span();
    std::vector<std::int32_t> answers;
    for (const auto& [x, y] : at) {
        std::int32_t p = 0;
        FindNearestModelPoint(x, y, X, Y, Z, m.NumberOfPoints(), true, p, &grid);
        answers.push_back(p);
    }
    bench::SideBySide(
        state, "given_answer_read",
        [&] {
            for (const auto& [x, y] : at) {
                std::int32_t p = 0;
                FindNearestModelPoint(x, y, X, Y, Z, m.NumberOfPoints(), true, p, &grid);
                benchmark::DoNotOptimize(p);
            }
        },
        [&] {
            for (std::size_t i = 0; i < at.size(); ++i) {
                const auto p = static_cast<std::size_t>(answers[i]);
                benchmark::DoNotOptimize(std::hypot(X[p] - at[i].first, Y[p] - at[i].second) + Z[p]);
            }
        });
}

void BM_BuildIndexesBesideBuckets(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    const auto X = m.X().span(), Y = m.Y().span();
    const auto T = m.triangles().span();
    const std::int32_t nt = m.NumberOfTrriangles(), np = m.NumberOfPoints();
    constexpr int kCellsPerSide = 1024;
    std::vector<std::int32_t> start, items;
    // Triangles by the cell of their box's low corner, then points by theirs.
    auto buckets = [&](auto count, auto cellOf) {
        start.assign(kCellsPerSide * kCellsPerSide + 1, 0);
        for (std::int32_t i = 1; i <= count; ++i) ++start[cellOf(i) + 1];
        for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        items.assign(static_cast<std::size_t>(count), 0);
        std::vector<std::int32_t> at(start.begin(), start.end() - 1);
        for (std::int32_t i = 1; i <= count; ++i) items[static_cast<std::size_t>(at[cellOf(i)]++)] = i;
    };
    auto cell = [&](double x, double y) {
        const int cx = std::clamp(static_cast<int>((x - 400000) / kSize * kCellsPerSide), 0, kCellsPerSide - 1);
        const int cy = std::clamp(static_cast<int>((y - 300000) / kSize * kCellsPerSide), 0, kCellsPerSide - 1);
        return static_cast<std::size_t>(cy * kCellsPerSide + cx);
    };
    bench::SideBySide(
        state, "plain_buckets",
        [&] {
            TriangleLocator locator;
            locator.build(X, Y, np, T, nt);
            PointGrid grid;
            grid.build(X, Y, np);
            benchmark::DoNotOptimize(locator.triangleCount());
        },
        [&] {
            buckets(nt, [&](std::int32_t t) {
                const TriSlots& c = T[static_cast<std::size_t>(t)];
                double x = X[static_cast<std::size_t>(c[0])], y = Y[static_cast<std::size_t>(c[0])];
                for (int k = 1; k < 3; ++k) {
                    x = std::min(x, X[static_cast<std::size_t>(c[k])]);
                    y = std::min(y, Y[static_cast<std::size_t>(c[k])]);
                }
                return cell(x, y);
            });
            buckets(np, [&](std::int32_t p) { return cell(X[static_cast<std::size_t>(p)], Y[static_cast<std::size_t>(p)]); });
            benchmark::DoNotOptimize(items.data());
        });
}

void BM_DrawModelBesideReplay(benchmark::State& state) {
    KyrBackgroundModel& m = Model();
    m.locator();
    const bool zoomed = state.range(0) == 1;
    m.setShowTriangles(true);
    m.setShowSurface(true);
    m.setShowPoints(false);
    m.setShowLines(false);
    const double x0 = zoomed ? 400950 : 400000, y0 = zoomed ? 300950 : 300000, w = zoomed ? 100 : kSize;
    const DeviceInfo device{1200, 900, 96, 96};
    RecordingCanvas canvas(device);
    auto draw = [&] {
        canvas.clearRecord();
        canvas.Scale(x0, y0 + w * 0.75, x0 + w, y0);
        m.DrawMe(&canvas, 0, 0, 0, 0, x0, y0, x0 + w, y0 + w * 0.75, false);
    };
    draw();
    const std::vector<Primitive> drawn = canvas.primitives();
    bench::SideBySide(
        state, "copied_primitives", draw, [&] {
            std::vector<Primitive> copy(drawn);
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["primitives"] = static_cast<double>(drawn.size());
}

}  // namespace

BENCHMARK(BM_ReadCoordinateFileBesideParse)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenSurveyBesideCgal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildIndexesBesideBuckets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelQueriesBesideGivenTriangles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearestPointBesideGivenAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawModelBesideReplay)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
