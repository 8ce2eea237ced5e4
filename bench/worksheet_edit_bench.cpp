// Speed of the worksheet editing on a network of 10,000 nodes and 10,000
// pipes (300 of them junction pipes): one commit through the cell-edit hub
// of a node's level (the Pipes and Pipe Components sheets recalculated), of a
// node ID rename that reaches the Pipes rows, of a node Type and of a pipe
// Type; Replace All of the pipe type over 9,700 cells; a range selection;
// and a column added to the Node Components sheet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/UserColumns.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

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
    PipeDetails q = p;
    q.ID = "P375";
    q.pInternalDia = 0.375;
    ReplaceDefinitionCollections({mh, box}, {p, q}, {}, {});
}

// Nodes on a 100 x 100 grid 20 m apart, levels falling towards the first; a
// chain of pipes from node i (down) to node i+1 (up) and junction pipes
// 10 m along chain pipes.
struct Network {
    std::string ini = (std::filesystem::temp_directory_path() / "worksheet_edit_bench_fluvanta.ini").string();
    ScriptedUi user;
    UiOverride quiet{user};
    Grid* g = nullptr;
    std::unique_ptr<WorksheetEditHub> hub;

    Network() {
        Library();
        ResetWorksheets();
        g = &WorksheetGrid();
        SetupGrids(*g, ini, 75);
        g->setMaxRows(kNodesSheet, kNodes);
        for (int i = 1; i <= kNodes; ++i) {
            const int s = kNodesSheet;
            g->setText(s, gColNodeId, i, Id(i));
            g->setText(s, gColNodeEasting, i, std::to_string(400000 + 20 * ((i - 1) % 100)));
            g->setText(s, gColNodeNorthing, i, std::to_string(300000 + 20 * ((i - 1) / 100)));
            g->setText(s, gColNodeCoverLevel, i, std::to_string(50.0 + i * 0.01));
            g->setText(s, gColNodeDepth, i, "1.500");
            g->setText(s, gColNodeType, i, i % 7 == 0 ? "BOX" : "MH1200");
        }
        g->setMaxRows(kPipesSheet, kPipes);
        const int chain = kPipes - kJunctions;
        for (int i = 1; i <= chain; ++i) {
            const int s = kPipesSheet;
            g->setText(s, gColPipeDownId, i, Id(i));
            g->setText(s, gColPipeUpId, i, Id(i + 1));
            g->setText(s, gColPipeType, i, "P300");
            g->setText(s, gColPipeGuid, i, Guid(i));
        }
        for (int k = 0; k < kJunctions; ++k) {
            const int s = kPipesSheet, row = chain + 1 + k, main = 1 + k * 30;
            g->setText(s, gColPipeDownId, row, "J(" + Id(main + 1) + ",10," + Id(main) + ")");
            g->setText(s, gColPipeUpId, row, Id(main + 300));
            g->setText(s, gColPipeType, row, "P300");
            g->setText(s, gColPipeGuid, row, Guid(row));
            g->setText(s, gColPipeConnectsTo, row, Guid(main));
        }
        RecalcAllSheets(*g);
        hub = std::make_unique<WorksheetEditHub>(*g);
    }
    ~Network() {
        hub.reset();
        ResetWorksheets();
        ResetDefinitionCollections();
        std::filesystem::remove(ini);
    }
};

void BM_CommitLevel(benchmark::State& state) {
    Network net;
    bool low = false;
    for (auto _ : state) {
        low = !low;
        net.hub->commitEdit(kNodesSheet, gColNodeInvertLevel, 5000, low ? "48.250" : "48.500");
        benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeUpOutlet, 4999));
    }
}
BENCHMARK(BM_CommitLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitIdRename(benchmark::State& state) {
    Network net;
    bool renamed = false;
    for (auto _ : state) {
        renamed = !renamed;
        // MH31 ends a chain pipe and is the up end of the main pipe of a junction.
        net.hub->commitEdit(kNodesSheet, gColNodeId, 31, renamed ? "INLET31" : "MH31");
        benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeUpId, 30));
    }
}
BENCHMARK(BM_CommitIdRename)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitNodeType(benchmark::State& state) {
    Network net;
    bool box = false;
    for (auto _ : state) {
        box = !box;
        net.hub->commitEdit(kNodesSheet, gColNodeType, 5001, box ? "BOX" : "MH1200");
        benchmark::DoNotOptimize(net.g->text(kNodesSheet, gColNodeType, 5001));
    }
}
BENCHMARK(BM_CommitNodeType)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitPipeType(benchmark::State& state) {
    Network net;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        net.hub->commitEdit(kPipesSheet, gColPipeType, 31, wide ? "P375" : "P300");
        benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeType, 31));
    }
}
BENCHMARK(BM_CommitPipeType)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReplaceAllPipeTypes(benchmark::State& state) {
    Network net;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        FindReplaceDialog d;
        d.load();
        d.FindBox = wide ? "P300" : "P375";
        d.ReplaceBox = wide ? "P375" : "P300";
        d.MatchWholeWord = true;
        FindReplaceDriver driver(*net.g, *net.hub, d);
        net.g->setActiveSheet(kPipesSheet);
        net.g->setActiveCell(1, 1);
        net.user.pushAnswer(vbOK);
        driver.replaceAll();
        benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeType, 1));
    }
}
BENCHMARK(BM_ReplaceAllPipeTypes)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_RangeSelection(benchmark::State& state) {
    Network net;
    NodeSelection selection;
    for (auto _ : state) {
        selection.clear();
        SelectNodesInRange(*net.g, selection, 400500, 300500, 0, 401500, 301500, 100, false);
        benchmark::DoNotOptimize(selection.size());
    }
}
BENCHMARK(BM_RangeSelection)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AddNodeCompColumn(benchmark::State& state) {
    Network net;
    int n = 0;
    for (auto _ : state) {
        AddNodeCompColumn(*net.g, kCaptionOthers, "Item " + std::to_string(++n));
        benchmark::DoNotOptimize(gColsNodeCompOthers.size());
    }
}
BENCHMARK(BM_AddNodeCompColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
