// Speed and file size of the AutoCAD export: n nodes and n pipes (a tenth
// of them curved) with texts and arrows, in 2D and 3D, written as an
// AutoCAD 2010 DXF. Run at two sizes to show that time and size grow
// linearly. The files go to a scratch folder of their own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "common/ProjectSettings.h"
#include "exchange/cad/CadExport.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("fluvanta_cad_export_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        gProjectFolder = d.string() + "/";
        gSysPath = d.string() + "/";
        return d;
    }();
    static const struct Remover {
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } remover;
    return dir;
}

std::string NodeId(std::int32_t i) { return "MH" + std::to_string(i); }
std::string PipeGuid(std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; }

Grid& Network(std::int32_t n) {
    static std::int32_t built = 0;
    Grid& grid = WorksheetGrid();
    if (built == n) return grid;
    Scratch();
    ManholeDetails mh;
    mh.ID = "MH1200";
    mh.mhLength = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhBaseDepth = 0.2;
    mh.mhColor = 255;
    mh.mhCADlayer = "SMH";
    PipeDetails pd;
    pd.ID = "PVC150";
    pd.pInternalDia = 0.15;
    pd.pColor = 65280;
    pd.pCADlayer = "Storm";
    pd.pFeature = "SOLID";
    ReplaceDefinitionCollections({mh}, {pd}, {}, {});
    SetupGrids(grid, (Scratch() / "fluvanta.ini").string(), n);
    for (std::int32_t r = 1; r <= n; ++r) {
        grid.setText(kNodesSheet, gColNodeId, r, NodeId(r));
        grid.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + 20 * ((r - 1) % 100)));
        grid.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + 20 * ((r - 1) / 100)));
        grid.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        grid.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        grid.setText(kNodesSheet, gColNodeDepth, r, "1.500");
        grid.setText(kNodesSheet, gColNodeType, r, "MH1200");
        grid.setText(kNodeCompSheet, gColNodeCompId, r, NodeId(r));
        grid.setText(kNodeCompSheet, gColNodeCompCoverDepth, r, "0.1");
    }
    for (std::int32_t r = 1; r <= n; ++r) {
        grid.setText(kPipesSheet, gColPipeDownId, r, NodeId(r));
        grid.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        grid.setText(kPipesSheet, gColPipeUpId, r, NodeId(r % n + 1));
        grid.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        grid.setText(kPipesSheet, gColPipeType, r, "PVC150");
        grid.setText(kPipesSheet, gColPipeGuid, r, PipeGuid(r));
        grid.setText(kPipesSheet, gColPipeGradient, r, "1:200");
        grid.setText(kPipesSheet, gColPipeLength, r, "20");
        if (r % 10 == 0) grid.setText(kPipesSheet, gColPipeRadius, r, "40");
    }
    built = n;
    return grid;
}

void Export(benchmark::State& state, bool threeD) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    Grid& g = Network(n);
    exchange::CadExportOptions o;
    o.threeD = threeD;
    o.chkItems[1] = o.chkItems[2] = o.chkItems[4] = o.chkItems[5] = true;
    o.txtInterval = "1.000";
    const std::string path = (Scratch() / (threeD ? "bench3d.dxf" : "bench2d.dxf")).string();
    for (auto _ : state) {
        auto r = exchange::WriteCadDrawing(g, o, path);
        benchmark::DoNotOptimize(r);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetLabel("nodes = pipes; texts, arrows");
}

void BM_CadExport2D(benchmark::State& state) { Export(state, false); }
void BM_CadExport3D(benchmark::State& state) { Export(state, true); }
BENCHMARK(BM_CadExport2D)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CadExport3D)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace fluvanta
