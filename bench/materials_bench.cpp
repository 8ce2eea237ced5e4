// Speed of the materials schedule: the four-sheet workbook of a network of
// 10,000 nodes and 10,000 pipes (a chain with junction pipes), every node
// with its Node Components row and every pipe with its Pipe Components row;
// the trench layer volumes of one pipe; the pipe details report's page list
// and the loading of one page with its data table.
//
// Each figure is timed beside a floor of its own (SideBySide.h), one pass over
// the same data with no rules: the schedule beside every cell of the four
// sheets read and its number parsed; one pipe's layers and one page beside
// the pipe's row and its two nodes' rows read and parsed; the page list
// beside a key made of each pipe row's type and IDs. The counters give min
// and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "MaterialsNetwork.h"
#include "SideBySide.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/Numbers.h"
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

// Every non-empty cell of a sheet's rows read and its number parsed.
double ReadRows(const Grid& g, int sheet, std::int32_t first, std::int32_t last) {
    double sum = 0;
    const std::int32_t cols = g.maxCols(sheet);
    for (std::int32_t r = first; r <= last; ++r)
        for (std::int32_t c = 1; c <= cols; ++c) {
            const CellView t = g.text(sheet, c, r);
            if (!t.empty()) sum += Val(t);
        }
    return sum;
}

// A pipe's row and its two nodes' rows read.
double ReadPipeAndNodes(const Grid& g, std::int32_t row) {
    double sum = ReadRows(g, kPipesSheet, row, row);
    for (std::int32_t col : {gColPipeDownId, gColPipeUpId}) {
        const std::int32_t n = FindNodeRow(g, g.text(kPipesSheet, col, row));
        if (n > 0) sum += ReadRows(g, kNodesSheet, n, n);
    }
    return sum;
}

void BM_MaterialsScheduleOfTenThousandNodesAndPipes(benchmark::State& state) {
    const Grid& ws = Network();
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
                sum += ReadRows(ws, s, 1, ws.dataRowCnt(s));
            benchmark::DoNotOptimize(sum);
        });
    state.counters["pipes"] = ws.dataRowCnt(kPipesSheet);
}
BENCHMARK(BM_MaterialsScheduleOfTenThousandNodesAndPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrenchLayersOfOnePipe(benchmark::State& state) {
    const Grid& ws = Network();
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
            benchmark::DoNotOptimize(ReadPipeAndNodes(ws, floorRow));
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
            for (std::int32_t r = 1, n = ws.dataRowCnt(kPipesSheet); r <= n; ++r) {
                std::string key(ws.text(kPipesSheet, gColPipeType, r));
                key += '|';
                key += ws.text(kPipesSheet, gColPipeDownId, r);
                key += '~';
                key += ws.text(kPipesSheet, gColPipeUpId, r);
                keys.push_back(std::move(key));
            }
            benchmark::DoNotOptimize(keys.data());
        });
    state.counters["pages"] = static_cast<double>(list.rows.size());
}
BENCHMARK(BM_PipePageListOfTenThousandPipes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadOnePipePage(benchmark::State& state) {
    const Grid& ws = Network();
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
            benchmark::DoNotOptimize(ReadPipeAndNodes(ws, floorRow));
            floorRow = (floorRow + 36) % 9000 + 1;
        });
}
BENCHMARK(BM_LoadOnePipePage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta
