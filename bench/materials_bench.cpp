// Speed of the materials schedule: the four-sheet workbook of a network of
// 10,000 nodes and 10,000 pipes (a chain with junction pipes), every node
// with its Node Components row and every pipe with its Pipe Components row;
// the trench layer volumes of one pipe; the pipe details report's page list
// and the loading of one page with its data table.
//
// Each figure is timed beside a floor of its own (SideBySide.h), one pass over
// the same data with no rules and none of the program's code, the sheets
// copied into plain tables before the timing (PlainSheets.h): the schedule
// beside every cell of the four sheets read and its number parsed; one pipe's layers and one page beside
// the pipe's row and its two nodes' rows read and parsed; the page list
// beside a key made of each pipe row's type and IDs. The counters give min
// and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "MaterialsNetwork.h"
#include "PlainSheets.h"
#include "SideBySide.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "platform/grid/Grid.h"
#include "reports/materials/MaterialsSchedule.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/pipedetails/PipeDataTable.h"
#include "reports/pipedetails/PipePageList.h"
#include "reports/pipedetails/PipeReportSettings.h"
#include "reports/pipedetails/PipeSegmentLoading.h"

namespace fluvanta {
namespace {

using bench::kNodes;
Grid& Network() { return bench::MaterialsNetwork(); }

// The network's sheets as plain tables (PlainSheets.h), copied once.
bench::PlainWorksheets& Plain() {
    static bench::PlainWorksheets plain(Network());
    return plain;
}

// A pipe's row and its two nodes' rows read, the nodes found by their IDs.
double ReadPipeAndNodes(std::int32_t row) {
    bench::PlainWorksheets& p = Plain();
    double sum = bench::ReadNumbers(p.pipes, row, row);
    for (std::int32_t col : {gColPipeDownId, gColPipeUpId}) {
        const auto& rows = bench::RowsOf(p.nodesById, p.pipes.at(col, row));
        if (!rows.empty()) sum += bench::ReadNumbers(p.nodes, rows.front(), rows.front());
    }
    return sum;
}

void BM_MaterialsScheduleOfTenThousandNodesAndPipes(benchmark::State& state) {
    const Grid& ws = Network();
    bench::PlainWorksheets& plain = Plain();
    bench::SideBySide(
        state, "read_all_cells",
        [&] {
            Grid report{1};
            reports::BuildMaterialsSchedule(ws, report, {});
            benchmark::DoNotOptimize(report.maxRows(2));
        },
        [&] {
            double sum = 0;
            for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet})
                sum += bench::ReadNumbers(plain.sheet(s), 1, plain.sheet(s).rows);
            benchmark::DoNotOptimize(sum);
        });
    state.counters["pipes"] = ws.dataRowCnt(kPipesSheet);
}
BENCHMARK(BM_MaterialsScheduleOfTenThousandNodesAndPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrenchLayersOfOnePipe(benchmark::State& state) {
    const Grid& ws = Network();
    Plain();
    std::int32_t row = 1, floorRow = 1;
    bench::SideBySide(
        state, "read_pipe_and_nodes",
        [&] {
            reports::MaterialsVolumes mv;
            mv.parentGrid(&ws);
            mv.pipeRowNumber(row);
            double v = 0;
            for (std::int32_t layer : {1, 6, 2, 3, 4, 5}) v += mv.CalcVolume(layer);
            benchmark::DoNotOptimize(v);
            row = row % 9000 + 1;
        },
        [&] {
            benchmark::DoNotOptimize(ReadPipeAndNodes(floorRow));
            floorRow = floorRow % 9000 + 1;
        });
}
BENCHMARK(BM_TrenchLayersOfOnePipe)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta

// ---- the pipe details report's pages ---------------------------------------------------


namespace fluvanta {
namespace {

void BM_PipePageListOfTenThousandPipes(benchmark::State& state) {
    const Grid& ws = Network();
    const bench::PlainSheet& pipes = Plain().pipes;
    reports::PipePageList list;
    std::vector<std::string> keys;
    bench::SideBySide(
        state, "pass_over_pipes",
        [&] {
            reports::LoadPipePages(ws, "S300|(blank)", list);
            benchmark::DoNotOptimize(list.rows.size());
        },
        [&] {
            keys.clear();
            for (std::int32_t r = 1; r <= pipes.rows; ++r) {
                if (pipes.at(gColPipeDownId, r).empty()) continue;
                std::string key(pipes.at(gColPipeType, r));
                key += '|';
                key += pipes.at(gColPipeDownId, r);
                key += '~';
                key += pipes.at(gColPipeUpId, r);
                keys.push_back(std::move(key));
            }
            benchmark::DoNotOptimize(keys.data());
        });
    state.counters["pages"] = static_cast<double>(list.rows.size());
}
BENCHMARK(BM_PipePageListOfTenThousandPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadOnePipePage(benchmark::State& state) {
    const Grid& ws = Network();
    Plain();
    reports::PipePageList list;
    reports::LoadPipePages(ws, "", list);
    std::size_t i = 0;
    std::int32_t floorRow = 1;
    const reports::PipeReportOptions options;
    bench::SideBySide(
        state, "read_pipe_and_nodes",
        [&] {
            reports::PipePage page;
            reports::LoadPipeSegments(ws, list.rows[i], page);
            reports::MaterialsVolumes mv = reports::PageVolumes(ws, page);
            const reports::PipeDataTable table = reports::BuildPipeDataTable(ws, page, options, mv, 0);
            benchmark::DoNotOptimize(table.rows.size());
            i = (i + 37) % list.rows.size();
        },
        [&] {
            benchmark::DoNotOptimize(ReadPipeAndNodes(floorRow));
            floorRow = (floorRow + 36) % 9000 + 1;
        });
}
BENCHMARK(BM_LoadOnePipePage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta
