// Speed of the network recalculation: all four sheets of a network of n
// nodes and n pipes (1,000, 10,000 and 100,000), 3 in 100 of them junction
// pipes, recalculated as after a file is opened (sheets 1, 2, 3, 4; the
// component sheets built from nothing on the first pass), and again.
//
// Each recalculation is timed beside an anchor (BenchAnchors.h's Samples):
// what an engineer would write for the same job without this program's code.
// The four recalculated sheets are copied into plain tables (one std::string
// per cell in a vector, before the timing), and the pass goes over every
// non-empty cell once: a cell that starts like a number is parsed with
// std::from_chars and formatted again with std::to_chars, fixed, three
// decimals; the cells a recalculation derives are written back as strings
// into a table of the same sheets (from nothing on opening, over the same
// texts again). That is the reading, parsing, formatting and writing no
// recalculation can do without, with no look-ups and no rules. The counters
// give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchAnchors.h"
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

// The columns a recalculation writes, by sheet: the levels, lengths,
// gradients and GUIDs of the Nodes and Pipes sheets, every column of the two
// component sheets.
std::vector<bool> DerivedColumns(const Grid& g, int sheet) {
    std::vector<bool> derived(static_cast<std::size_t>(g.maxCols(sheet)) + 1, false);
    std::vector<std::int32_t> cols;
    if (sheet == kNodesSheet) cols = {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth};
    if (sheet == kPipesSheet)
        cols = {gColPipeDownOutlet, gColPipeUpOutlet, gColPipeLength, gColPipeGradient, gColPipeGuid};
    for (std::int32_t c : cols)
        if (c > 0 && static_cast<std::size_t>(c) < derived.size()) derived[static_cast<std::size_t>(c)] = true;
    if (sheet == kNodeCompSheet || sheet == kPipeCompSheet) derived.assign(derived.size(), true);
    derived[0] = false;
    return derived;
}

constexpr int kSheets[] = {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet};

// One sheet as a plain table: rows x cols strings, row-major.
struct PlainSheet {
    std::size_t rows = 0, cols = 0;
    std::vector<std::string> cells;
    std::vector<bool> derived;  // by column, from 0
};

// The four sheets as the recalculation left them, and a table of the same
// size for each to write into (empty: as on opening).
struct Anchor {
    PlainSheet in[4], out[4];
    explicit Anchor(const Grid& g) {
        for (int k = 0; k < 4; ++k) {
            const int s = kSheets[k];
            PlainSheet& t = in[k];
            t.rows = static_cast<std::size_t>(g.dataRowCnt(s));
            t.cols = static_cast<std::size_t>(g.maxCols(s));
            t.cells.resize(t.rows * t.cols);
            for (std::size_t r = 0; r < t.rows; ++r)
                for (std::size_t c = 0; c < t.cols; ++c)
                    t.cells[r * t.cols + c] = std::string(
                        g.text(s, static_cast<std::int32_t>(c) + 1, static_cast<std::int32_t>(r) + 1));
            const std::vector<bool> d = DerivedColumns(g, s);
            t.derived.assign(d.begin() + 1, d.end());
            out[k].rows = t.rows;
            out[k].cols = t.cols;
            out[k].cells.assign(t.cells.size(), std::string());
        }
    }
    // The pass; returns the cells read (so that nothing is optimised away).
    std::size_t run() {
        std::size_t cells = 0;
        char buf[64];
        for (int k = 0; k < 4; ++k) {
            const PlainSheet& t = in[k];
            std::vector<std::string>& dst = out[k].cells;
            for (std::size_t i = 0; i < t.cells.size(); ++i) {
                const std::string& text = t.cells[i];
                if (text.empty()) continue;
                ++cells;
                const char first = text.front();
                const bool number = (first >= '0' && first <= '9') || first == '-' || first == '.';
                std::string_view written = text;
                if (number) {
                    double v = 0;
                    std::from_chars(text.data(), text.data() + text.size(), v);
                    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
                    written = std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
                }
                if (t.derived[i % t.cols]) dst[i].assign(written);
            }
        }
        return cells;
    }
};

void BM_RecalcAllSheetsOnOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench_fluvanta.ini").string();
    Library();
    Samples samples;
    std::size_t cells = 0;
    for (auto _ : state) {
        ResetWorksheets();
        Grid& g = WorksheetGrid();
        Network(g, ini, n);
        const bench::Timing recalc = Timed([&] { RecalcAllSheets(g); });
        // The anchor goes over the sheets as the recalculation left them,
        // writing its cells from nothing as the first pass does.
        Anchor pass(g);
        const bench::Timing anchor = Timed([&] { cells = pass.run(); });
        state.SetIterationTime(recalc.wall);
        samples.add(recalc, anchor);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    samples.report(state, "plain_pass");
    state.counters["cells"] = static_cast<double>(cells);
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
}
BENCHMARK(BM_RecalcAllSheetsOnOpen)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second recalculation of an already consistent network (F11 on each sheet).
void BM_RecalcAllSheetsAgain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string ini = (std::filesystem::temp_directory_path() / "calc_bench2_fluvanta.ini").string();
    Library();
    Samples samples;
    ResetWorksheets();
    Grid& g = WorksheetGrid();
    Network(g, ini, n);
    RecalcAllSheets(g);
    Anchor pass(g);
    pass.run();  // the anchor's cells in place, as the recalculation's are
    for (auto _ : state) {
        const bench::Timing anchor = Timed([&] { benchmark::DoNotOptimize(pass.run()); });
        const bench::Timing recalc = Timed([&] { RecalcAllSheets(g); });
        state.SetIterationTime(recalc.wall);
        samples.add(recalc, anchor);
        benchmark::DoNotOptimize(g.text(kPipesSheet, gColPipeLength, 1));
    }
    samples.report(state, "plain_pass");
    ResetWorksheets();
    ResetDefinitionCollections();
    std::filesystem::remove(ini);
}
BENCHMARK(BM_RecalcAllSheetsAgain)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
