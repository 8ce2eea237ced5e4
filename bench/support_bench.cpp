// Speed of the worksheet commands on large networks: a paste of new Eastings
// for every node (nodes move, junction nodes answer the Node Shift question,
// the pipes of every moved node get their lengths again), Delete Selected of
// half the nodes (every other row, the worst case for deleting in runs), Select
// All with a range selection added over it, and the collection of pipes by
// type for the pipe series builder. Each at three sizes, so that the figures
// show how the time grows with the network.
//
// The network: n nodes on a grid 20 m apart at survey coordinates, levels
// falling towards the first; a chain of pipes from node i (down) to i + 1
// (up), and one junction pipe for every 33 chain pipes, 10 m up its main pipe.
#include <benchmark/benchmark.h>

#include "ChainNetwork.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "network/support/SupportHelpers.h"
#include "network/support/WorksheetClipboard.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"

namespace {

using namespace fluvanta;

using bench::FillChainNetwork;
using bench::Id;

// A settings folder of the benchmark's own, removed at exit.
class ScratchIni {
public:
    ScratchIni() {
        std::string pattern = (std::filesystem::temp_directory_path() / "support_bench_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
    }
    ~ScratchIni() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return (std::filesystem::path(dir_) / "fluvanta.ini").string(); }

private:
    std::string dir_;
};

void Library() {
    ManholeDetails mh;
    mh.ID = "MH1200";
    mh.mhLength = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhFeature = "Manhole";
    mh.mhTopBaseDim = 0.15;
    mh.mhBaseDepth = 0.15;
    mh.mhFirstRingDim = 0.3;
    PipeDetails p;
    p.ID = "P300";
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.05;
    PipeDetails q = p;
    q.ID = "P150";
    q.pInternalDia = 0.15;
    ReplaceDefinitionCollections({mh}, {p, q}, {}, {});
}

// The network of n nodes, recalculated as after opening its file.
Grid& Network(int n, const std::string& ini) {
    ResetWorksheets();
    Grid& g = WorksheetGrid();
    SetupGrids(g, ini, 75);
    FillChainNetwork(g, n, {[](int) { return std::string("MH1200"); },
                            [](int i) { return std::string(i % 5 == 0 ? "P150" : "P300"); }, "P150", "", ""});
    RecalcAllSheets(g);
    return g;
}

// Every node 1.5 m east: one line per node.
std::string EastingBlock(const Grid& g, int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(g.value(kNodesSheet, gColNodeEasting, i) + 1.5) + "\r\n";
    return text;
}

void BM_PasteEastingsOfEveryNode(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ScratchIni ini;
    Library();
    HeadlessUi quiet(false);  // answers the Node Shift questions Yes, silently
    UiOverride uiScope(quiet);
    MemoryClipboard board;
    ClipboardOverride boardScope(board);
    for (auto _ : state) {
        state.PauseTiming();
        Grid& g = Network(n, ini.path());
        board.setText(EastingBlock(g, n));
        const GridCommandPlace place{kNodesSheet, gColNodeEasting, 1, CellRange::cell(gColNodeEasting, 1)};
        state.ResumeTiming();
        benchmark::DoNotOptimize(GridPaste(g, CommandGrid::Worksheets, place));
    }
    state.SetComplexityN(n);
    ResetWorksheets();
    ResetDefinitionCollections();
}
BENCHMARK(BM_PasteEastingsOfEveryNode)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_DeleteSelectedHalfTheNodes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ScratchIni ini;
    Library();
    for (auto _ : state) {
        state.PauseTiming();
        Grid& g = Network(n, ini.path());
        std::vector<std::int32_t> rows;
        for (int i = 1; i <= n; i += 2) rows.push_back(i);
        NodeSelection selection;
        selection.assign(g, rows);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DeleteSelected(g, selection));
    }
    state.SetComplexityN(n);
    ResetWorksheets();
    ResetDefinitionCollections();
}
BENCHMARK(BM_DeleteSelectedHalfTheNodes)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

// Select All, then a range selection over the whole site added to it: every
// node is offered to a selection that already holds every node.
void BM_SelectAllThenAddEveryNodeByRange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ScratchIni ini;
    Library();
    Grid& g = Network(n, ini.path());
    NodeSelection selection;
    for (auto _ : state) {
        SelectAllNodeRows(g, selection);
        SelectNodesInRange(g, selection, -1e9, -1e9, -1e9, 1e9, 1e9, 1e9, false);
        benchmark::DoNotOptimize(selection.size());
    }
    state.SetComplexityN(n);
    ResetWorksheets();
    ResetDefinitionCollections();
}
BENCHMARK(BM_SelectAllThenAddEveryNodeByRange)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CollectPipesByTypes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ScratchIni ini;
    Library();
    Grid& g = Network(n, ini.path());
    std::vector<std::string> guids;
    for (auto _ : state) {
        CollectPipesByTypes(g, guids, "P150|SW", "GULLY");
        benchmark::DoNotOptimize(guids.data());
    }
    state.SetComplexityN(n);
    ResetWorksheets();
    ResetDefinitionCollections();
}
BENCHMARK(BM_CollectPipesByTypes)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
