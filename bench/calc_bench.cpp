// Speed of the network recalculation: all four sheets of a network of n
// nodes and n pipes (1,000, 10,000 and 100,000), 3 in 100 of them junction
// pipes, recalculated as after a file is opened (sheets 1, 2, 3, 4; the
// component sheets built from nothing on the first pass), and again.
//
// Each recalculation is timed beside an anchor (BenchAnchors.h): reading the
// network's file (saved once) into one buffer and splitting it into
// string_view lines and comma fields. The counters give min and median of
// both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchAnchors.h"
#include "network/file/NetworkFileWriter.h"

#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace {

using namespace fluvanta;

using fluvanta::bench::Samples;
using fluvanta::bench::Timed;

std::string Id(int i) { return "MH" + std::to_string(i); }
std::string Guid(int i) { return "{0A1B2C3D-" + std::to_string(1000000 + i) + "-4E5F-8899-AABBCCDDEEFF}"; }

void Library() {
    ManholeDetails mh;
    mh.ID = "MH1200";
    mh.mhLength = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhFeature = "Manhole";
    mh.mhTopBaseDim = 0.15;
    mh.mhBaseDepth = 0.15;
    mh.mhFirstRingDim = 0.3;
    ManholeDetails box = mh;
    box.ID = "BOX";
    box.mhWidth = 1.0;
    PipeDetails p;
    p.ID = "P300";
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.05;
    ReplaceDefinitionCollections({mh, box}, {p}, {}, {});
}

// Nodes on a grid 100 nodes wide, 20 m apart, levels falling towards the
// first. Pipes: a chain from node i (down) to node i+1 (up), and 3 in 100
// junction pipes joining chain pipes 10 m along from their down ends.
void Network(Grid& g, const std::string& ini, int n) {
    const int kNodes = n, kPipes = n, kJunctions = n * 3 / 100;
    SetupGrids(g, ini, 75);
    g.setMaxRows(kNodesSheet, kNodes);
    for (int i = 1; i <= kNodes; ++i) {
        const int s = kNodesSheet;
        g.setText(s, gColNodeId, i, Id(i));
        g.setText(s, gColNodeEasting, i, std::to_string(400000 + 20 * ((i - 1) % 100)));
        g.setText(s, gColNodeNorthing, i, std::to_string(300000 + 20 * ((i - 1) / 100)));
        g.setText(s, gColNodeCoverLevel, i, std::to_string(50.0 + i * 0.01));
        g.setText(s, gColNodeDepth, i, "1.500");
        g.setText(s, gColNodeType, i, i % 7 == 0 ? "BOX" : "MH1200");
    }
    g.setMaxRows(kPipesSheet, kPipes);
    const int chain = kPipes - kJunctions;
    for (int i = 1; i <= chain; ++i) {
        const int s = kPipesSheet;
        g.setText(s, gColPipeDownId, i, Id(i));
        g.setText(s, gColPipeUpId, i, Id(i + 1));
        g.setText(s, gColPipeType, i, "P300");
        g.setText(s, gColPipeGuid, i, Guid(i));
    }
    for (int k = 0; k < kJunctions; ++k) {
        const int s = kPipesSheet, row = chain + 1 + k, main = 1 + k * 30;
        g.setText(s, gColPipeDownId, row, "J(" + Id(main + 1) + ",10," + Id(main) + ")");
        g.setText(s, gColPipeUpId, row, Id((main + 300 - 1) % kNodes + 1));
        g.setText(s, gColPipeType, row, "P300");
        g.setText(s, gColPipeGuid, row, Guid(row));
        g.setText(s, gColPipeConnectsTo, row, Guid(main));
    }
}

// The network's file, for the anchor.
std::string AnchorFile(int n, const std::string& ini) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("calc_bench_anchor_" + std::to_string(n) + ".pvx")).string();
    ResetWorksheets();
    Network(WorksheetGrid(), ini, n);
    SaveNetworkFile(WorksheetGrid(), path);
    return path;
}

void BM_RecalcAllSheetsOnOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench_fluvanta.ini").string();
    Library();
    const std::string anchorFile = AnchorFile(n, ini);
    std::string buffer;
    std::vector<std::string_view> fields;
    Samples samples;
    bench::ReadAndSplit(anchorFile, buffer, fields);  // the anchor's buffers in place
    for (auto _ : state) {
        ResetWorksheets();
        Grid& g = WorksheetGrid();
        Network(g, ini, n);
        const bench::Timing anchor =
            Timed([&] { benchmark::DoNotOptimize(bench::ReadAndSplit(anchorFile, buffer, fields)); });
        const bench::Timing recalc = Timed([&] { RecalcAllSheets(g); });
        state.SetIterationTime(recalc.wall);
        samples.add(recalc, anchor);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    samples.report(state, "read_split");
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
    std::filesystem::remove(anchorFile);
}
BENCHMARK(BM_RecalcAllSheetsOnOpen)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second recalculation of an already consistent network (F11 on each sheet).
void BM_RecalcAllSheetsAgain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench2_fluvanta.ini").string();
    Library();
    const std::string anchorFile = AnchorFile(n, ini);
    std::string buffer;
    std::vector<std::string_view> fields;
    Samples samples;
    ResetWorksheets();
    Grid& g = WorksheetGrid();
    Network(g, ini, n);
    RecalcAllSheets(g);
    bench::ReadAndSplit(anchorFile, buffer, fields);  // the anchor's buffers in place
    for (auto _ : state) {
        const bench::Timing anchor =
            Timed([&] { benchmark::DoNotOptimize(bench::ReadAndSplit(anchorFile, buffer, fields)); });
        const bench::Timing recalc = Timed([&] { RecalcAllSheets(g); });
        state.SetIterationTime(recalc.wall);
        samples.add(recalc, anchor);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    samples.report(state, "read_split");
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
    std::filesystem::remove(anchorFile);
}
BENCHMARK(BM_RecalcAllSheetsAgain)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
