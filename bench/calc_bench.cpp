// Speed of the network recalculation: all four sheets of a network of 10,000
// nodes and 10,000 pipes, 300 of them junction pipes, recalculated as after
// a file is opened (sheets 1, 2, 3, 4; the component sheets built from
// nothing on the first pass).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace {

using namespace fluvanta;

constexpr int kNodes = 10000;
constexpr int kPipes = 10000;
constexpr int kJunctions = 300;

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

// Nodes on a 100 x 100 grid 20 m apart, levels falling towards the first.
// Pipes: a chain from node i (down) to node i+1 (up), and kJunctions
// junction pipes joining chain pipes 10 m along from their down ends.
void Network(Grid& g, const std::string& ini) {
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
        g.setText(s, gColPipeUpId, row, Id(main + 300));
        g.setText(s, gColPipeType, row, "P300");
        g.setText(s, gColPipeGuid, row, Guid(row));
        g.setText(s, gColPipeConnectsTo, row, Guid(main));
    }
}

void BM_RecalcAllSheetsOnOpen(benchmark::State& state) {
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench_fluvanta.ini").string();
    Library();
    for (auto _ : state) {
        state.PauseTiming();
        ResetWorksheets();
        Grid& g = WorksheetGrid();
        Network(g, ini);
        state.ResumeTiming();
        RecalcAllSheets(g);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
}
BENCHMARK(BM_RecalcAllSheetsOnOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// A second recalculation of an already consistent network (F11 on each sheet).
void BM_RecalcAllSheetsAgain(benchmark::State& state) {
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench2_fluvanta.ini").string();
    Library();
    ResetWorksheets();
    Grid& g = WorksheetGrid();
    Network(g, ini);
    RecalcAllSheets(g);
    for (auto _ : state) {
        RecalcAllSheets(g);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
}
BENCHMARK(BM_RecalcAllSheetsAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
