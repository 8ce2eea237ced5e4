// Speed of the network worksheets: laying out the four sheets for a large
// network, and the lookups a redraw of it makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "PlainSheets.h"
#include "SideBySide.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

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

// The peer's network: the same texts in plain rows, and hash maps of the
// upper-cased node IDs (to their coordinates) and Connects To GUIDs (to the
// junction pipes' rows).
struct PlainNetwork {
    std::vector<std::vector<std::string>> nodes, pipes;
    std::unordered_map<std::string, std::pair<double, double>> xy;
    std::unordered_multimap<std::string, std::int32_t> junctions;
};

void Fill(PlainNetwork& p) {
    p.nodes.assign(kNodes, std::vector<std::string>(6));
    for (std::int32_t r = 1; r <= kNodes; ++r) {
        auto& row = p.nodes[static_cast<std::size_t>(r - 1)];
        row[0] = NodeId(r);
        row[1] = std::to_string(400000 + r);
        row[2] = std::to_string(200000 + r % 97);
        row[3] = "10.000";
        row[4] = "8.500";
        row[5] = "MH1200";
    }
    p.pipes.assign(kPipes, std::vector<std::string>(9));
    for (std::int32_t r = 1; r <= kPipes; ++r) {
        auto& row = p.pipes[static_cast<std::size_t>(r - 1)];
        row[0] = NodeId(r);
        row[1] = "8.500";
        row[2] = NodeId(r % kNodes + 1);
        row[3] = "8.600";
        row[4] = "PVC150";
        row[5] = "1:100";
        row[6] = "10.000";
        row[7] = PipeGuid(r);
        if (r % 10 == 0) row[8] = PipeGuid(r - 1);
    }
}

const PlainNetwork& Plain() {
    static const PlainNetwork* p = [] {
        auto* net = new PlainNetwork;
        Fill(*net);
        for (const auto& row : net->nodes) net->xy.emplace(bench::Upper(row[0]), std::make_pair(bench::LeadingValue(row[1]), bench::LeadingValue(row[2])));
        for (std::size_t r = 0; r < net->pipes.size(); ++r)
            if (!net->pipes[r][8].empty()) net->junctions.emplace(bench::Upper(net->pipes[r][8]), static_cast<std::int32_t>(r) + 1);
        return net;
    }();
    return *p;
}

bool PlainXY(const PlainNetwork& p, std::string_view id, double& e, double& n) {
    const auto it = p.xy.find(bench::Upper(id));
    if (it == p.xy.end()) return false;
    e = it->second.first;
    n = it->second.second;
    return true;
}

// The peer writes the texts into plain rows, without the sheets' layout.
void BM_LayOutAndFillTenThousandNodesAndPipes(benchmark::State& state) {
    bench::SideBySide(
        state, "plain_rows",
        [] {
            Grid g(4);
            BuildNetwork(g);
            benchmark::DoNotOptimize(g.dataRowCnt(kPipesSheet));
        },
        [] {
            PlainNetwork p;
            Fill(p);
            benchmark::DoNotOptimize(p.pipes.data());
        });
    RecomputeWorksheetColumns(Network());  // the globals describe the shared network again
}
BENCHMARK(BM_LayOutAndFillTenThousandNodesAndPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100,000 node lookups by ID (mixed case, some missing).
void BM_FindNodeXY_100k(benchmark::State& state) {
    Grid& g = Network();
    const PlainNetwork& p = Plain();
    std::vector<std::string> ids;
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, kNodes + kNodes / 10)(rng);
        ids.push_back(i % 2 ? NodeId(n) : "mh" + std::to_string(n));
    }
    double e = 0, n = 0;
    FindNodeXY(ids[0], g, e, n);  // the column index is built on first use
    bench::SideBySide(
        state, "hash_map",
        [&] {
            int found = 0;
            for (const std::string& id : ids) found += FindNodeXY(id, g, e, n) ? 1 : 0;
            benchmark::DoNotOptimize(found);
        },
        [&] {
            int found = 0;
            for (const std::string& id : ids) found += PlainXY(p, id, e, n) ? 1 : 0;
            benchmark::DoNotOptimize(found);
        });
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
}
BENCHMARK(BM_FindNodeXY_100k)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer's row read: the same cells of the Pipes sheet (copied into a
// plain table before the timing) copied and their numbers parsed.
void PlainRowValues(const bench::PlainSheet& t, std::int32_t r, PipeValues& v) {
    v.row = r;
    v.downId = t.at(gColPipeDownId, r);
    v.downOutlet = bench::LeadingValue(t.at(gColPipeDownOutlet, r));
    v.downInlet = bench::LeadingValue(t.at(gColPipeDownInlet, r));
    v.upId = t.at(gColPipeUpId, r);
    v.upOutlet = bench::LeadingValue(t.at(gColPipeUpOutlet, r));
    v.type = t.at(gColPipeType, r);
    v.radius = bench::LeadingValue(t.at(gColPipeRadius, r));
    v.length = bench::LeadingValue(t.at(gColPipeLength, r));
    v.gradient = t.at(gColPipeGradient, r);
    v.jNode = t.at(gColPipeJNode, r);
    v.junctionSio = t.at(gColPipeJunctionSio, r);
    v.downOffset = bench::LeadingValue(t.at(gColPipeDownOffset, r));
    v.upOffset = bench::LeadingValue(t.at(gColPipeUpOffset, r));
    v.guid = t.at(gColPipeGuid, r);
    v.connectsTo = t.at(gColPipeConnectsTo, r);
}

// 10,000 pipe rows read whole; the floor reads the same cells with no rules.
void BM_GetPipeRowValues_10k(benchmark::State& state) {
    Grid& g = Network();
    const bench::PlainSheet pipes(g, kPipesSheet);
    PipeValues v, w;
    bench::SideBySide(
        state, "plain_read",
        [&] {
            for (std::int32_t r = 1; r <= kPipes; ++r) GetPipeRowValues(g, r, v);
            benchmark::DoNotOptimize(v.length);
        },
        [&] {
            for (std::int32_t r = 1; r <= kPipes; ++r) PlainRowValues(pipes, r, w);
            benchmark::DoNotOptimize(w.length);
        });
    state.SetItemsProcessed(state.iterations() * kPipes);
}
BENCHMARK(BM_GetPipeRowValues_10k)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a redraw does per pipe: both end nodes and its junction pipes. The
// peer reads the plain rows and looks the nodes and junctions up in its maps.
void BM_RedrawLookups_10kPipes(benchmark::State& state) {
    Grid& g = Network();
    const PlainNetwork& p = Plain();
    PipeValues v;
    std::vector<std::int32_t> branches;
    bench::SideBySide(
        state, "hash_maps",
        [&] {
            double e = 0, n = 0;
            for (std::int32_t r = 1; r <= kPipes; ++r) {
                GetPipeRowValues(g, r, v);
                FindNodeXY(v.downId, g, e, n);
                FindNodeXY(v.upId, g, e, n);
                branches.clear();
                FindJunctionPipeRows(g, v.guid, branches);
            }
            benchmark::DoNotOptimize(e);
        },
        [&] {
            double e = 0, n = 0;
            for (const auto& row : p.pipes) {
                PlainXY(p, row[0], e, n);
                PlainXY(p, row[2], e, n);
                branches.clear();
                const auto range = p.junctions.equal_range(bench::Upper(row[7]));
                for (auto it = range.first; it != range.second; ++it) branches.push_back(it->second);
            }
            benchmark::DoNotOptimize(e);
        });
    state.SetItemsProcessed(state.iterations() * kPipes);
}
BENCHMARK(BM_RedrawLookups_10kPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta
