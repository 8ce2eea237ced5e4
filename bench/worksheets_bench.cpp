// Speed of the network worksheets: laying out the four sheets for a large
// network, and the lookups a redraw of it makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

constexpr std::int32_t kNodes = 10000;
constexpr std::int32_t kPipes = 10000;

std::string SettingsFile() {
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("fluvanta_ws_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        return (dir / "fluvanta.ini").string();
    }();
    return path;
}

std::string NodeId(std::int32_t i) { return "MH" + std::to_string(i); }
std::string PipeGuid(std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; }

// Lays the sheets out and fills 10,000 nodes and 10,000 pipes.
void BuildNetwork(Grid& g) {
    SetupGrids(g, SettingsFile(), std::max(kNodes, kPipes));
    for (std::int32_t r = 1; r <= kNodes; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, NodeId(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + r));
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + r % 97));
        g.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        g.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        g.setText(kNodesSheet, gColNodeType, r, "MH1200");
    }
    for (std::int32_t r = 1; r <= kPipes; ++r) {
        g.setText(kPipesSheet, gColPipeDownId, r, NodeId(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        g.setText(kPipesSheet, gColPipeUpId, r, NodeId(r % kNodes + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:100");
        g.setText(kPipesSheet, gColPipeLength, r, "10.000");
        g.setText(kPipesSheet, gColPipeGuid, r, PipeGuid(r));
        if (r % 10 == 0) g.setText(kPipesSheet, gColPipeConnectsTo, r, PipeGuid(r - 1));
    }
}

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        BuildNetwork(grid);
        return &grid;
    }();
    return *g;
}

void BM_LayOutAndFillTenThousandNodesAndPipes(benchmark::State& state) {
    for (auto _ : state) {
        Grid g(4);
        BuildNetwork(g);
        benchmark::DoNotOptimize(g.dataRowCnt(kPipesSheet));
    }
    RecomputeWorksheetColumns(Network());  // the globals describe the shared network again
}
BENCHMARK(BM_LayOutAndFillTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

// 100,000 node lookups by ID (mixed case, some missing).
void BM_FindNodeXY_100k(benchmark::State& state) {
    Grid& g = Network();
    std::vector<std::string> ids;
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, kNodes + kNodes / 10)(rng);
        ids.push_back(i % 2 ? NodeId(n) : "mh" + std::to_string(n));
    }
    double e = 0, n = 0;
    FindNodeXY(ids[0], g, e, n);  // the column index is built on first use
    for (auto _ : state) {
        int found = 0;
        for (const std::string& id : ids) found += FindNodeXY(id, g, e, n) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
}
BENCHMARK(BM_FindNodeXY_100k)->Unit(benchmark::kMillisecond);

// 10,000 pipe rows read whole.
void BM_GetPipeRowValues_10k(benchmark::State& state) {
    Grid& g = Network();
    PipeValues v;
    for (auto _ : state) {
        for (std::int32_t r = 1; r <= kPipes; ++r) GetPipeRowValues(g, r, v);
        benchmark::DoNotOptimize(v.length);
    }
    state.SetItemsProcessed(state.iterations() * kPipes);
}
BENCHMARK(BM_GetPipeRowValues_10k)->Unit(benchmark::kMillisecond);

// What a redraw does per pipe: both end nodes and its junction pipes.
void BM_RedrawLookups_10kPipes(benchmark::State& state) {
    Grid& g = Network();
    PipeValues v;
    std::vector<std::int32_t> branches;
    for (auto _ : state) {
        double e = 0, n = 0;
        for (std::int32_t r = 1; r <= kPipes; ++r) {
            GetPipeRowValues(g, r, v);
            FindNodeXY(v.downId, g, e, n);
            FindNodeXY(v.upId, g, e, n);
            branches.clear();
            FindJunctionPipeRows(g, v.guid, branches);
        }
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * kPipes);
}
BENCHMARK(BM_RedrawLookups_10kPipes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta
