// The node import viewer on a 50,000-point survey file: load, the preview's
// extents, a polygon selection and the hand-over.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "common/ProjectSettings.h"
#include "exchange/imports/ImportViewer.h"
#include "exchange/imports/ImportViewerTools.h"

namespace {

using namespace fluvanta;

std::string makeFile(int n) {
    const auto dir = std::filesystem::temp_directory_path() / ("fluvanta-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    gProjectFolder = dir.string();
    const auto path = dir / "points.csv";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < n; ++i)
        out << "P" << i << "," << 400000 + (i % 250) * 2.0 << "," << 200000 + (i / 250) * 2.0 << "," << 12.0 - i * 1e-5
            << ",10.5,1.5\r\n";
    return path.string();
}

void BM_ViewerLoad(benchmark::State& state) {
    const std::string file = makeFile(int(state.range(0)));
    for (auto _ : state) {
        ImportViewer v;
        v.LoadFile(file);
        benchmark::DoNotOptimize(v.rowCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewerLoad)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ViewerPreviewAndPolygon(benchmark::State& state) {
    const std::string file = makeFile(int(state.range(0)));
    ImportViewer v;
    v.LoadFile(file);
    for (auto _ : state) {
        double x0, y0, z0, x1, y1, z1;
        v.pointExtents(x0, y0, z0, x1, y1, z1);
        v.clearSelection();
        v.selectInPolygon({400100, 400400, 400300, 400050}, {200050, 200100, 200300, 200250});
        v.command(3);
        std::vector<std::string> ids;
        std::int32_t n = 0;
        v.GetArrayData("EASTING", ids, n);
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewerPreviewAndPolygon)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// A Manual click on the plan: the nearest row found, toggled and the rows
// repainted; and the marker moved by the grid's cursor.
void BM_ViewerManualClick(benchmark::State& state) {
    const std::string file = makeFile(int(state.range(0)));
    ImportViewer v;
    v.LoadFile(file);
    ImportViewerTools t(v);
    t.SetSelectTool(2);
    double x = 400001;
    for (auto _ : state) {
        t.mouseDown(1, x, 200051);
        const ToolAction a = t.mouseUp(1, x, 200051);
        t.gridRowEntered(a.activeRow);
        benchmark::DoNotOptimize(a.activeRow);
        x += 2;
        if (x > 400400) x = 400001;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewerManualClick)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
