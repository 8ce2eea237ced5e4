// The pipe series builder on 10,000 pipes (the list with its head marks, an
// upstream walk over everything, the series strings cut and ordered), the
// design sheet of 2,000 rows recalculated, and the pipes cut by one move of
// the live section line among 10,000 pipes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"
#include "reports/series/PipeSeriesList.h"
#include "reports/series/SeriesStrings.h"
#include "reports/series/SurfaceWaterDesign.h"
#include "sections/live/SectionPipeList.h"

namespace {

using namespace fluvanta;

// A branching network: node i drains to node (i - 1) / 3; pipe i runs from
// node i down to its parent; survey coordinates on a 100-wide grid.
std::vector<reports::SeriesItem> Tree(int pipes) {
    std::vector<reports::SeriesItem> items;
    items.reserve(static_cast<std::size_t>(pipes));
    for (int i = 1; i <= pipes; ++i) {
        reports::SeriesItem it;
        it.key = "{5E1F0C2A-" + std::to_string(1000000 + i) + "-4B7D-9A31-C0FFEE123456}";
        it.upId = "MH" + std::to_string(i);
        it.downId = "MH" + std::to_string((i - 1) / 3);
        it.upEast = 412000 + 20 * (i % 100);
        it.upNorth = 286000 + 20 * (i / 100);
        items.push_back(std::move(it));
    }
    return items;
}

void BM_BuilderOnTenThousandPipes(benchmark::State& state) {
    const auto items = Tree(10000);
    for (auto _ : state) {
        reports::PipeSeriesList list;
        list.assign(items);
        list.selectUpstreamPipes("MH0");
        std::vector<std::string> runs = reports::BuildSeriesStrings(list.items());
        reports::OrderSeriesStrings(runs);
        benchmark::DoNotOptimize(runs.data());
        state.counters["runs"] = static_cast<double>(runs.size());
    }
    state.SetLabel("goal 100 ms");
}
BENCHMARK(BM_BuilderOnTenThousandPipes)->Unit(benchmark::kMillisecond);

void BM_BuilderListAndWalkOnly(benchmark::State& state) {
    const auto items = Tree(10000);
    for (auto _ : state) {
        reports::PipeSeriesList list;
        list.assign(items);
        list.selectUpstreamPipes("MH0");
        list.selectDownstreamRun("MH9999", reports::kSeriesModeLongSection);
        benchmark::DoNotOptimize(list.longSectionGuids().data());
    }
}
BENCHMARK(BM_BuilderListAndWalkOnly)->Unit(benchmark::kMillisecond);

void BM_DesignSheetRecalcTwoThousandRows(benchmark::State& state) {
    Grid g(1);
    g.setMaxCols(1, reports::kDesignColumns);
    g.setMaxRows(1, 2100);
    const int S = 1;
    for (int r = 10; r < 2010; ++r) {
        g.setText(S, 1, r, "MH" + std::to_string(r));
        g.setText(S, 2, r, "MH" + std::to_string(r + 1));
        g.setText(S, 4, r, "40");
        g.setText(S, 10, r, "50");
        g.setText(S, 11, r, "250");
        g.setText(S, 15, r, "300");
        g.setFormula(S, 7, r, reports::VelocityFormula(0.01, 0.6));
        g.setFormula(S, 8, r, "RC[-4]/RC[-1]/60");
        // A new run every 20 rows starts from the runs that end at its top.
        const bool runStart = r > 10 && r % 20 == 10;
        g.setFormula(S, 9, r, runStart ? "MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2)+RC[-1]" : "RC[-1]+R[-1]C");
        g.setFormula(S, 12, r, runStart ? "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + RC[-1]" : "RC[-1]+R[-1]C");
        g.setFormula(S, 13, r, "RC[-1]*RC[-3]/3600");
        g.setFormula(S, 14, r, "RC[-7]*PI()*(RC[1]/1000)^2/4*1000");
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.recalc());
}
BENCHMARK(BM_DesignSheetRecalcTwoThousandRows)->Unit(benchmark::kMillisecond);

void BM_SectionPipeCutAmongTenThousand(benchmark::State& state) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> at(0, 2000), step(-30, 30);
    std::vector<sections::SectionPipe> pipes;
    std::vector<std::string> guids;
    for (int i = 0; i < 10000; ++i) {
        sections::SectionPipe p;
        p.upEast = 412000 + at(rng);
        p.upNorth = 286000 + at(rng);
        p.downEast = p.upEast + step(rng);
        p.downNorth = p.upNorth + step(rng);
        p.upOutInvert = 50;
        p.downInInvert = 49.8;
        p.pipeArcRadius = i % 9 == 0 ? 60 : 0;
        p.CalcTheParallels();
        pipes.push_back(p);
        guids.push_back(std::to_string(i));
    }
    sections::SectionPipeList list;
    list.assign(pipes, guids);
    double y = 286500;
    for (auto _ : state) {
        y = y > 287400 ? 286500 : y + 0.25;  // the line dragged a little each move
        auto cut = list.TakePipeSections(412900, y, 413000, y + 40);
        benchmark::DoNotOptimize(cut.data());
    }
    state.SetLabel("part of the 16 ms frame");
}
BENCHMARK(BM_SectionPipeCutAmongTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
