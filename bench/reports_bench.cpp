// Speed of the grid reports: the schedules of a network of 10,000 nodes and
// 10,000 pipes, and the measure report of the same network with chamber and
// trench volumes against a ground model of a million points, through the
// ground models' own excavation surfaces and, for comparison, through the
// planar stand-in of the tests (both cut each plan triangle only by the
// model triangles under it).
//
// The measure report with volumes is timed beside a floor with none of the
// program's code, which knows what the program cannot, that the model is a
// regular grid: the report's cells (copied from the report once, before the
// timing) written again as strings into plain tables, and the level of the
// model found by arithmetic (the cell and its half from the coordinates, the
// plane of its corners) at every model cell under each chamber and along
// and across each pipe's trench, the positions parsed from the sheets
// copied into plain tables. The same report with no ground model chosen is
// timed once beside it for comparison (no_volumes), as is the excavation
// model of every plan triangle (what the chambers cost before they were cut
// straight from the triangles under them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "../tests/reports/schedules/SurfacesStandIn.h"
#include "BenchAnchors.h"
#include "PlainSheets.h"
#include "common/ProjectSettings.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RecordingUi.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/ReportOptions.h"

namespace fluvanta {
namespace {

constexpr int kSide = 100;  // 100 x 100 nodes, 20 m apart
constexpr double kSpacing = 20;
constexpr int kModelCells = 1000;  // 1001 x 1001 points over the network
constexpr double kE0 = 400000, kN0 = 200000;

std::string Folder() {
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("fluvanta_reports_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return path;
}

std::string NodeId(int i) { return "MH" + std::to_string(i); }

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        SetupGrids(grid, Folder() + "fluvanta.ini", kSide * kSide);
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "Manhole";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        PipeDetails pipe;
        pipe.ID = "S150";
        pipe.pClassType = "Storm";
        pipe.pInternalDia = 0.15;
        pipe.pWallWidth = 0.01;
        pipe.pShallowDepth = 0.6;
        pipe.pDeepDepth = 0.9;
        pipe.pBedDepth = 0.1;
        ReplaceDefinitionCollections({mh}, {pipe}, {}, {});
        int p = 0;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const int r = j * kSide + i + 1;
                grid.setText(kNodesSheet, gColNodeId, r, NodeId(r));
                grid.setText(kNodesSheet, gColNodeEasting, r, Format(kE0 + 10 + i * kSpacing, "0.000"));
                grid.setText(kNodesSheet, gColNodeNorthing, r, Format(kN0 + 10 + j * kSpacing, "0.000"));
                grid.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
                grid.setText(kNodesSheet, gColNodeInvertLevel, r, Format(8.5 - 0.01 * i, "0.000"));
                grid.setText(kNodesSheet, gColNodeDepth, r, Format(1.5 + 0.01 * i, "0.000"));
                grid.setText(kNodesSheet, gColNodeType, r, "MH1200");
                // Every node but the last of a row drains to its east neighbour;
                // the last one to the node north of it.
                const int up = i + 1 < kSide ? r + 1 : (j + 1 < kSide ? r + kSide : 1);
                ++p;
                grid.setText(kPipesSheet, gColPipeDownId, p, NodeId(r));
                grid.setText(kPipesSheet, gColPipeUpId, p, NodeId(up));
                grid.setText(kPipesSheet, gColPipeType, p, "S150");
                grid.setText(kPipesSheet, gColPipeLength, p, "20.000");
                grid.setText(kPipesSheet, gColPipeGradient, p, "1:100");
                grid.setText(kPipesSheet, gColPipeGuid, p,
                             "{00000000-0000-4000-8000-" + std::to_string(100000000000 + p) + "}");
            }
        return &grid;
    }();
    return *g;
}

// The model's levels by grid point (i, j), for the floor.
std::vector<double>& FloorZ() {
    static std::vector<double> z;
    return z;
}

// The floor's level at (x, y): the cell and its half found from the
// coordinates, the plane of that triangle's corners.
double DirectLevel(double x, double y) {
    const int n = kModelCells;
    const double step = kSide * kSpacing / n;
    const double u = std::clamp((x - kE0) / step, 0.0, static_cast<double>(n)),
                 w = std::clamp((y - kN0) / step, 0.0, static_cast<double>(n));
    const int i = std::min(static_cast<int>(u), n - 1), j = std::min(static_cast<int>(w), n - 1);
    const double fx = u - i, fy = w - j;
    const std::vector<double>& Z = FloorZ();
    auto z = [&](int a, int b) { return Z[static_cast<std::size_t>((j + b) * (n + 1) + (i + a))]; };
    const double z00 = z(0, 0), z11 = z(1, 1);
    if (fx >= fy) return z00 + fx * (z(1, 0) - z00) + fy * (z11 - z(1, 0));
    return z00 + fy * (z(0, 1) - z00) + fx * (z11 - z(0, 1));
}

// A ground model of 1001 x 1001 points (two million triangles) at level 10
// falling gently to the east, as background model 1.
void LoadGroundModel() {
    static bool loaded = [] {
        using namespace ground;
        ResetModelReadingBuffers();
        const int n = kModelCells;
        const double step = kSide * kSpacing / n;
        std::int32_t count = 0;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                ++count;
                gModelX.ensureElement(count);
                gModelY.ensureElement(count);
                gModelZ.ensureElement(count);
                gModelLabels.ensureElement(count);
                gModelPointRecs.ensureElement(count);
                gModelX[count] = kE0 + i * step;
                gModelY[count] = kN0 + j * step;
                gModelZ[count] = 10.2 - 0.0001 * i * step;
                FloorZ().push_back(gModelZ[count]);
            }
        gModelNumPts = count;
        std::int32_t t = 0;
        const auto id = [&](int i, int j) { return j * (n + 1) + i + 1; };
        const auto add = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
            ++t;
            gModelTri.ensureElement(t);
            gModelAdj.ensureElement(t);
            gModelTriFlags.ensureElement(t);
            gModelTriLayers.ensureElement(t);
            gModelTri[t] = {a, b, c};
            gModelAdj[t] = {0, 0, 0};
            gModelTriFlags[t] = -1;
            gModelTriLayers[t] = 1;
        };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                add(id(i, j), id(i + 1, j), id(i + 1, j + 1));
                add(id(i, j), id(i + 1, j + 1), id(i, j + 1));
            }
        gModelNumTris = t;
        // Neighbours: cell (i, j) holds triangles 2c + 1 (below its diagonal)
        // and 2c + 2 (above), c = j n + i; slot k lies across corner k to k + 1.
        const auto lower = [&](int i, int j) { return i < 0 || j < 0 || i >= n || j >= n ? 0 : 2 * (j * n + i) + 1; };
        const auto upper = [&](int i, int j) { return i < 0 || j < 0 || i >= n || j >= n ? 0 : 2 * (j * n + i) + 2; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                gModelAdj[lower(i, j)] = {upper(i, j - 1), upper(i + 1, j), upper(i, j)};
                gModelAdj[upper(i, j)] = {lower(i, j), lower(i, j + 1), lower(i - 1, j)};
            }
        gModelMaxLayer = 1;
        auto model = std::make_shared<KyrBackgroundModel>();
        model->LoadModelData(gSurfaces);
        gBackgroundModels = {nullptr, model};
        gModelCount = 1;
        return true;
    }();
    (void)loaded;
}

struct Quiet {
    HeadlessUi ui{false};
    UiOverride over{ui};
};

void BM_SchedulesOfTenThousandNodesAndPipes(benchmark::State& state) {
    Quiet quiet;
    gSysPath = Folder();
    Grid& g = Network();
    reports::gShowReportOptions = [](reports::ReportOptionsDialog& d) { d.OKButton_Click(); };
    for (auto _ : state) {
        reports::ScheduleReport(g, 1);
        benchmark::DoNotOptimize(reports::DrainReport().volGrid().dataRowCnt(2));
    }
    state.counters["rows"] = reports::DrainReport().volGrid().dataRowCnt(1) + reports::DrainReport().volGrid().dataRowCnt(2);
}
BENCHMARK(BM_SchedulesOfTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

void ChooseGroundModel(int index) {
    reports::gShowReportOptions = [index](reports::ReportOptionsDialog& d) {
        d.cboModels[1].listIndex = index;  // 1: the existing ground model; 0: none
        d.OKButton_Click();
    };
}

// The floor of the measure report (see the head of the file).
struct MeasureFloor {
    std::vector<bench::PlainSheet> report, written;
    bench::PlainSheet nodes, pipes;
    explicit MeasureFloor(const Grid& network)
        : nodes(network, kNodesSheet), pipes(network, kPipesSheet) {
        const Grid& r = reports::DrainReport().volGrid();
        for (int s = 1; s <= r.sheetCount(); ++s) report.emplace_back(r, s);
        written = report;
        for (bench::PlainSheet& t : written)
            for (std::string& c : t.cells) c.clear();
    }
    double run() {
        for (std::size_t s = 0; s < report.size(); ++s)
            for (std::size_t i = 0; i < report[s].cells.size(); ++i) written[s].cells[i].assign(report[s].cells[i]);
        const auto nodesById = nodes.index(gColNodeId);
        double sum = 0;
        const double step = kSide * kSpacing / kModelCells;
        // The chambers: 1.4 m across, the cells under them.
        for (std::int32_t r = 1; r <= nodes.rows; ++r) {
            const double x = bench::LeadingValue(nodes.at(gColNodeEasting, r)),
                         y = bench::LeadingValue(nodes.at(gColNodeNorthing, r));
            for (double dx = -0.7; dx <= 0.7; dx += step)
                for (double dy = -0.7; dy <= 0.7; dy += step) sum += DirectLevel(x + dx, y + dy);
        }
        // The trenches: every cell along each pipe and across its width.
        for (std::int32_t r = 1; r <= pipes.rows; ++r) {
            const auto& down = bench::RowsOf(nodesById, pipes.at(gColPipeDownId, r));
            const auto& up = bench::RowsOf(nodesById, pipes.at(gColPipeUpId, r));
            if (down.empty() || up.empty()) continue;
            const double x1 = bench::LeadingValue(nodes.at(gColNodeEasting, down.front())),
                         y1 = bench::LeadingValue(nodes.at(gColNodeNorthing, down.front())),
                         x2 = bench::LeadingValue(nodes.at(gColNodeEasting, up.front())),
                         y2 = bench::LeadingValue(nodes.at(gColNodeNorthing, up.front()));
            const double len = std::hypot(x2 - x1, y2 - y1);
            if (len <= 0) continue;
            const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
            for (double a = 0; a <= len; a += step)
                for (double b = -0.45; b <= 0.45; b += step) sum += DirectLevel(x1 + a * ux - b * uy, y1 + a * uy + b * ux);
        }
        return sum;
    }
};

void MeasureWithVolumes(benchmark::State& state, bool anchored = false) {
    Grid& g = Network();
    bench::Samples samples, noVolumes;
    std::unique_ptr<MeasureFloor> floor;
    if (anchored) {
        ChooseGroundModel(1);
        reports::MeasureReport(g, 3);
        floor = std::make_unique<MeasureFloor>(g);
    }
    for (auto _ : state) {
        ChooseGroundModel(1);
        const bench::Timing op = bench::Timed([&] { reports::MeasureReport(g, 3); });
        benchmark::DoNotOptimize(reports::DrainReport().volGrid().dataRowCnt(2));
        if (anchored) {
            state.PauseTiming();
            Grid& r = reports::DrainReport().volGrid();
            state.counters["pipe rows"] = r.dataRowCnt(2) - 8;
            state.counters["first DTM vol"] = std::stod("0" + r.text(2, 18, 9));
            state.counters["first chamber vol"] = std::stod("0" + r.text(1, 14, 9));
            const bench::Timing anchor = bench::Timed([&] { benchmark::DoNotOptimize(floor->run()); });
            samples.add(op, anchor);
            ChooseGroundModel(0);
            const bench::Timing without = bench::Timed([&] { reports::MeasureReport(g, 3); });
            noVolumes.add(op, without);
            state.ResumeTiming();
        }
    }
    if (anchored) {
        samples.report(state, "direct_levels");
        for (const auto& [name, value] : noVolumes.values("no_volumes"))
            if (name.find("no_volumes") != std::string::npos) state.counters[name] = value;
        return;
    }
    Grid& r = reports::DrainReport().volGrid();
    state.counters["pipe rows"] = r.dataRowCnt(2) - 8;
    state.counters["first DTM vol"] = std::stod("0" + r.text(2, 18, 9));
    state.counters["first chamber vol"] = std::stod("0" + r.text(1, 14, 9));
}

// Through the ground models' own excavation surfaces.
void BM_MeasureReportWithVolumesOnAMillionPointModel(benchmark::State& state) {
    Quiet quiet;
    gSysPath = Folder();
    Network();
    LoadGroundModel();
    MeasureWithVolumes(state, true);
}
BENCHMARK(BM_MeasureReportWithVolumesOnAMillionPointModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every chamber through the excavation model of each of its plan triangles.
void BM_MeasureReportWithVolumesThroughExcavationModels(benchmark::State& state) {
    Quiet quiet;
    gSysPath = Folder();
    Network();
    LoadGroundModel();
    reports::GroundExcavationSurfaces models;
    reports::ExcavationSurfacesOverride use(models);
    MeasureWithVolumes(state);
}
BENCHMARK(BM_MeasureReportWithVolumesThroughExcavationModels)->Unit(benchmark::kMillisecond)->Iterations(1);

// Through the exact planar stand-in of the tests, for comparison.
void BM_MeasureReportWithVolumesOnAMillionPointModelStandIn(benchmark::State& state) {
    Quiet quiet;
    gSysPath = Folder();
    Network();
    LoadGroundModel();
    test::PlanarSurfaces surfaces;
    reports::ExcavationSurfacesOverride use(surfaces);
    MeasureWithVolumes(state);
}
BENCHMARK(BM_MeasureReportWithVolumesOnAMillionPointModelStandIn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace fluvanta
