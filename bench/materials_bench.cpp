// Speed of the materials schedule: the four-sheet workbook of a network of
// 10,000 nodes and 10,000 pipes (a chain with junction pipes), every node
// with its Node Components row and every pipe with its Pipe Components row;
// the trench layer volumes of one pipe; the pipe details report's page list
// and the loading of one page with its data table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "MaterialsNetwork.h"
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

void BM_MaterialsScheduleOfTenThousandNodesAndPipes(benchmark::State& state) {
    const Grid& ws = Network();
    for (auto _ : state) {
        Grid report{1};
        reports::BuildMaterialsSchedule(ws, report, {});
        benchmark::DoNotOptimize(report.maxRows(2));
    }
    state.counters["pipes"] = ws.dataRowCnt(kPipesSheet);
}
BENCHMARK(BM_MaterialsScheduleOfTenThousandNodesAndPipes)->Unit(benchmark::kMillisecond);

void BM_TrenchLayersOfOnePipe(benchmark::State& state) {
    const Grid& ws = Network();
    std::int32_t row = 1;
    for (auto _ : state) {
        reports::MaterialsVolumes mv;
        mv.parentGrid(&ws);
        mv.pipeRowNumber(row);
        double v = 0;
        for (std::int32_t layer : {1, 6, 2, 3, 4, 5}) v += mv.CalcVolume(layer);
        benchmark::DoNotOptimize(v);
        row = row % 9000 + 1;
    }
}
BENCHMARK(BM_TrenchLayersOfOnePipe)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta

// ---- the pipe details report's pages ---------------------------------------------------


namespace fluvanta {
namespace {

void BM_PipePageListOfTenThousandPipes(benchmark::State& state) {
    const Grid& ws = Network();
    reports::PipePageList list;
    for (auto _ : state) {
        reports::LoadPipePages(ws, "S300|(blank)", list);
        benchmark::DoNotOptimize(list.rows.size());
    }
    state.counters["pages"] = static_cast<double>(list.rows.size());
}
BENCHMARK(BM_PipePageListOfTenThousandPipes)->Unit(benchmark::kMillisecond);

void BM_LoadOnePipePage(benchmark::State& state) {
    const Grid& ws = Network();
    reports::PipePageList list;
    reports::LoadPipePages(ws, "", list);
    std::size_t i = 0;
    const reports::PipeReportOptions options;
    for (auto _ : state) {
        reports::PipePage page;
        reports::LoadPipeSegments(ws, list.rows[i], page);
        reports::MaterialsVolumes mv = reports::PageVolumes(ws, page);
        const reports::PipeDataTable table = reports::BuildPipeDataTable(ws, page, options, mv, 0);
        benchmark::DoNotOptimize(table.rows.size());
        i = (i + 37) % list.rows.size();
    }
}
BENCHMARK(BM_LoadOnePipePage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta
