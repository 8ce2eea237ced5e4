// Speed of the worksheet editing on a network of 10,000 nodes and 10,000
// pipes (300 of them junction pipes): one commit through the cell-edit hub
// of a node's level (the Pipes and Pipe Components sheets recalculated), of a
// node ID rename that reaches the Pipes rows, of a node Type and of a pipe
// Type; Replace All of the pipe type over 9,700 cells; a range selection;
// and a column added to the Node Components sheet.
//
// Each figure is timed beside a floor of its own (SideBySide.h), none of the
// program's code: the four sheets copied into plain tables of strings
// (PlainSheets.h) before the timing, with hash maps from the upper-cased
// IDs and GUIDs to their rows:
//  - a commit: the cells the edit changes, found through the hash maps,
//    written again with the texts they hold, with no rules;
//  - Replace All: one pass over every cell of the Pipes table comparing it
//    with the text sought (ASCII case-blind) and writing the replacement
//    into each match; beside it a second floor, the same pass writing also
//    the cells each new pipe type changes in the component sheets;
//  - the range selection: one pass over the node rows parsing the two
//    coordinates (std::from_chars) and testing them against the range;
//  - the added column: a cell put into each of the 10,000 rows of a plain
//    table of the sheet's width.
// The counters give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlainSheets.h"
#include "SideBySide.h"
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

using PlainNetwork = bench::PlainWorksheets;
using bench::RowsOf;

// The floor of a node edit: the node's cell, then the given cells of every
// pipe that ends at the node and of their Pipe Components rows, and the
// given cells of the node's Node Components row.
void NodeEditFloor(PlainNetwork& p, std::int32_t nodeRow, std::int32_t nodeCol, std::initializer_list<std::string_view> ids,
                   std::initializer_list<std::int32_t> pipeCols, std::initializer_list<std::int32_t> pipeCompCols,
                   std::initializer_list<std::int32_t> nodeCompCols) {
    bench::Rewrite(p.nodes, nodeCol, nodeRow);
    for (std::string_view id : ids)
        for (const auto* byEnd : {&p.pipesByDown, &p.pipesByUp})
            for (std::int32_t r : RowsOf(*byEnd, id)) {
                for (std::int32_t c : pipeCols) bench::Rewrite(p.pipes, c, r);
                if (pipeCompCols.size() == 0) continue;
                for (std::int32_t pc : RowsOf(p.pipeCompsByGuid, p.pipes.at(gColPipeGuid, r)))
                    for (std::int32_t c : pipeCompCols) bench::Rewrite(p.pipeComps, c, pc);
            }
    for (std::string_view id : ids)
        for (std::int32_t nc : RowsOf(p.nodeCompsById, id))
            for (std::int32_t c : nodeCompCols) bench::Rewrite(p.nodeComps, c, nc);
}

void BM_CommitLevel(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g);
    bool low = false;
    bench::SideBySide(
        state, "cells_rewritten",
        [&] {
            low = !low;
            net.hub->commitEdit(kNodesSheet, gColNodeInvertLevel, 5000, low ? "48.250" : "48.500");
            benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeUpOutlet, 4999));
        },
        [&] {
            NodeEditFloor(plain, 5000, gColNodeInvertLevel, {"MH5000"},
                          {gColPipeDownOutlet, gColPipeUpOutlet, gColPipeGradient, gColPipeLength},
                          {gColPipeCompMakeUp}, {gColNodeCompMakeUp});
        });
}
BENCHMARK(BM_CommitLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitIdRename(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g);
    bool renamed = false;
    bench::SideBySide(
        state, "cells_rewritten",
        [&] {
            renamed = !renamed;
            // MH31 ends a chain pipe and is the up end of the main pipe of a junction.
            net.hub->commitEdit(kNodesSheet, gColNodeId, 31, renamed ? "INLET31" : "MH31");
            benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeUpId, 30));
        },
        [&] {
            NodeEditFloor(plain, 31, gColNodeId, {"MH31", "INLET31"}, {gColPipeDownId, gColPipeUpId},
                          {gColPipeCompDownUp}, {gColNodeCompId});
        });
}
BENCHMARK(BM_CommitIdRename)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitNodeType(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g);
    bool box = false;
    bench::SideBySide(
        state, "cells_rewritten",
        [&] {
            box = !box;
            net.hub->commitEdit(kNodesSheet, gColNodeType, 5001, box ? "BOX" : "MH1200");
            benchmark::DoNotOptimize(net.g->text(kNodesSheet, gColNodeType, 5001));
        },
        [&] {
            NodeEditFloor(plain, 5001, gColNodeType, {"MH5001"}, {}, {},
                          {gColNodeCompType, gColNodeCompBaseDepth, gColNodeCompMakeUp});
        });
}
BENCHMARK(BM_CommitNodeType)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommitPipeType(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g);
    bool wide = false;
    bench::SideBySide(
        state, "cells_rewritten",
        [&] {
            wide = !wide;
            net.hub->commitEdit(kPipesSheet, gColPipeType, 31, wide ? "P375" : "P300");
            benchmark::DoNotOptimize(net.g->text(kPipesSheet, gColPipeType, 31));
        },
        [&] {
            bench::Rewrite(plain.pipes, gColPipeType, 31);
            for (std::int32_t pc : RowsOf(plain.pipeCompsByGuid, plain.pipes.at(gColPipeGuid, 31)))
                for (std::int32_t c : {gColPipeCompType, gColPipeCompMakeUp}) bench::Rewrite(plain.pipeComps, c, pc);
        });
}
BENCHMARK(BM_CommitPipeType)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReplaceAllPipeTypes(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g), changes(*net.g);
    bool wide = false, wideFloor = false, wideChanges = false;
    bench::Samples pass, changed;
    for (auto _ : state) {
        // The pass: every cell of the Pipes table compared with the text
        // sought and the replacement written into each match.
        const bench::Timing a = bench::Timed([&] {
            wideFloor = !wideFloor;
            const std::string_view sought = wideFloor ? "P300" : "P375", put = wideFloor ? "P375" : "P300";
            std::size_t found = 0;
            for (std::string& cell : plain.pipes.cells)
                if (bench::SameNoCase(cell, sought)) {
                    cell.assign(put);
                    ++found;
                }
            benchmark::DoNotOptimize(found);
        });
        // The same pass, and for each Type replaced the cells a new pipe
        // type changes, found through the hash maps and written again: the
        // Type of the pipe's Pipe Components rows, and the Outlet Dia.,
        // First ring, Base to first ring and Make Up of its up node's Node
        // Components rows.
        const bench::Timing f = bench::Timed([&] {
            wideChanges = !wideChanges;
            const std::string_view sought = wideChanges ? "P300" : "P375", put = wideChanges ? "P375" : "P300";
            bench::PlainSheet& pipes = changes.pipes;
            for (std::int32_t r = 1; r <= pipes.rows; ++r)
                for (std::int32_t c = 1; c <= pipes.cols; ++c) {
                    std::string& cell = pipes.at(c, r);
                    if (!bench::SameNoCase(cell, sought)) continue;
                    cell.assign(put);
                    if (c != gColPipeType) continue;
                    for (std::int32_t pc : RowsOf(changes.pipeCompsByGuid, pipes.at(gColPipeGuid, r)))
                        changes.pipeComps.at(gColPipeCompType, pc).assign(put);
                    for (std::int32_t nc : RowsOf(changes.nodeCompsById, pipes.at(gColPipeUpId, r)))
                        for (std::int32_t k : {gColNodeCompOutletDia, gColNodeCompFirstRing, gColNodeCompBaseToFirstRing,
                                               gColNodeCompMakeUp})
                            bench::Rewrite(changes.nodeComps, k, nc);
                }
        });
        const bench::Timing o = bench::Timed([&] {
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
        });
        state.SetIterationTime(o.wall);
        pass.add(o, a);
        changed.add(o, f);
    }
    pass.report(state, "pass_over_cells");
    // Beside the cells changed: only the floor's figures and the ratios,
    // named apart from the pass's.
    for (const auto& [name, value] : changed.values("cells_changed"))
        if (name.find("cells_changed") != std::string::npos) state.counters[name] = value;
        else if (name.find("ratio") != std::string::npos) state.counters["cells_changed_" + name] = value;
}
BENCHMARK(BM_ReplaceAllPipeTypes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_RangeSelection(benchmark::State& state) {
    Network net;
    PlainNetwork plain(*net.g);
    NodeSelection selection;
    std::vector<std::int32_t> inside;
    bench::SideBySide(
        state, "pass_over_nodes",
        [&] {
            selection.clear();
            SelectNodesInRange(*net.g, selection, 400500, 300500, 0, 401500, 301500, 100, false);
            benchmark::DoNotOptimize(selection.size());
        },
        [&] {
            inside.clear();
            for (std::int32_t r = 1; r <= plain.nodes.rows; ++r) {
                const double x = bench::LeadingValue(plain.nodes.at(gColNodeEasting, r));
                const double y = bench::LeadingValue(plain.nodes.at(gColNodeNorthing, r));
                if (x >= 400500 && x <= 401500 && y >= 300500 && y <= 301500) inside.push_back(r);
            }
            benchmark::DoNotOptimize(inside.size());
        });
}
BENCHMARK(BM_RangeSelection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AddNodeCompColumn(benchmark::State& state) {
    Network net;
    int n = 0;
    // The plain table: the sheet's rows and columns as texts.
    std::vector<std::vector<std::string>> table(static_cast<std::size_t>(net.g->maxRows(kNodeCompSheet)));
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::int32_t c = 1; c <= net.g->maxCols(kNodeCompSheet); ++c)
            table[r].emplace_back(net.g->text(kNodeCompSheet, c, static_cast<std::int32_t>(r) + 1));
    bench::SideBySide(
        state, "plain_table",
        [&] {
            AddNodeCompColumn(*net.g, kCaptionOthers, "Item " + std::to_string(++n));
            benchmark::DoNotOptimize(gColsNodeCompOthers.size());
        },
        [&] {
            for (auto& row : table) row.insert(row.begin() + static_cast<std::ptrdiff_t>(row.size() / 2), std::string());
            benchmark::DoNotOptimize(table.data());
        });
}
BENCHMARK(BM_AddNodeCompColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
