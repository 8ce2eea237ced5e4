// Speed of the network file: writing and reading a network of 10,000 nodes
// and 10,000 pipes with a Node Components row per node and a Pipe Components
// row per pipe (about 40,000 lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

constexpr std::int32_t kNodes = 10000;
constexpr std::int32_t kPipes = 10000;

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("fluvanta_netfile_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
std::string Ini() { return (Folder() / "fluvanta.ini").string(); }
std::string NetworkPath() { return (Folder() / "big.pvx").string(); }

std::string NodeId(std::int32_t i) { return "MH" + std::to_string(i); }
std::string Guid(std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; }

void BuildNetwork(Grid& g) {
    SetupGrids(g, Ini(), kNodes);
    for (std::int32_t r = 1; r <= kNodes; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, NodeId(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + r) + ".125");
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + r % 97) + ".500");
        g.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        g.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        g.setText(kNodesSheet, gColNodeDepth, r, "1.500");
        g.setText(kNodesSheet, gColNodeType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompId, r, NodeId(r));
        g.setText(kNodeCompSheet, gColNodeCompType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], r, "2");
    }
    g.setMaxRows(kPipesSheet, kPipes);
    g.setMaxRows(kPipeCompSheet, kPipes);
    for (std::int32_t r = 1; r <= kPipes; ++r) {
        g.setText(kPipesSheet, gColPipeDownId, r, NodeId(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        g.setText(kPipesSheet, gColPipeUpId, r, NodeId(r % kNodes + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:100");
        g.setText(kPipesSheet, gColPipeLength, r, "10.000");
        g.setText(kPipesSheet, gColPipeGuid, r, Guid(r));
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, NodeId(r) + "~" + NodeId(r % kNodes + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, Guid(r));
        g.setText(kPipeCompSheet, gColPipeCompType, r, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
    }
}

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        BuildNetwork(WorksheetGrid());
        SaveNetworkFile(WorksheetGrid(), NetworkPath());
        return &WorksheetGrid();
    }();
    return *g;
}

void BM_BuildTextOfTenThousandNodesAndPipes(benchmark::State& state) {
    const Grid& g = Network();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = BuildNetworkFileText(g);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildTextOfTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

void BM_SaveTenThousandNodesAndPipes(benchmark::State& state) {
    const Grid& g = Network();
    for (auto _ : state) SaveNetworkFile(g, NetworkPath());
}
BENCHMARK(BM_SaveTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

void BM_LoadTenThousandNodesAndPipes(benchmark::State& state) {
    Network();
    Grid g(4);
    for (auto _ : state) {
        state.PauseTiming();
        SetupGrids(g, Ini(), 75);
        state.ResumeTiming();
        LoadNetworkFile(g, NetworkPath());
        benchmark::DoNotOptimize(g.dataRowCnt(kPipesSheet));
    }
    state.counters["nodes"] = g.dataRowCnt(kNodesSheet);
    state.counters["pipes"] = g.dataRowCnt(kPipesSheet);
    RecomputeWorksheetColumns(Network());
}
BENCHMARK(BM_LoadTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta
