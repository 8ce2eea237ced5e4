// Speed of the grid model on a network-sized sheet: 20,000 rows x 60 columns.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/grid/Grid.h"

namespace {

using fluvanta::CellRange;
using fluvanta::Grid;

constexpr std::int32_t kRows = 20000;
constexpr std::int32_t kCols = 60;

// Texts as a network holds them: IDs, levels, GUIDs.
std::string cellText(std::int32_t col, std::int32_t row) {
    if (col == 1) return "MH" + std::to_string(row);
    if (col == 14) return "{0A1B2C3D-" + std::to_string(100000 + row) + "-4E5F-8899-AABBCCDDEEFF}";
    return std::to_string(row % 997) + "." + std::to_string(col % 1000);
}

void fill(Grid& g) {
    g.setMaxRows(1, kRows);
    g.setMaxCols(1, kCols);
    for (std::int32_t r = 1; r <= kRows; ++r)
        for (std::int32_t c = 1; c <= kCols; ++c) g.setText(1, c, r, cellText(c, r));
}

void BM_Fill20000x60(benchmark::State& state) {
    for (auto _ : state) {
        Grid g(4);
        fill(g);
        benchmark::DoNotOptimize(g.dataRowCnt(1));
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_Fill20000x60)->Unit(benchmark::kMillisecond);

void BM_ReadAll20000x60(benchmark::State& state) {
    Grid g(4);
    fill(g);
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::int32_t r = 1; r <= kRows; ++r)
            for (std::int32_t c = 1; c <= kCols; ++c) total += g.text(1, c, r).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_ReadAll20000x60)->Unit(benchmark::kMillisecond);

// 10,000 whole-text, case-blind searches of the ID column: the index is built
// by the first one, the rest are look-ups.
void BM_SearchCol10000(benchmark::State& state) {
    Grid g(4);
    fill(g);
    std::vector<std::string> keys;
    for (int i = 0; i < 10000; ++i) keys.push_back("mh" + std::to_string((i * 7919) % (kRows + 500) + 1));
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& k : keys) sum += g.searchCol(1, 1, 0, -1, k);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SearchCol10000)->Unit(benchmark::kMillisecond);

// The same after every edit of a searched cell (index kept up to date).
void BM_EditThenSearch(benchmark::State& state) {
    Grid g(4);
    fill(g);
    std::int32_t r = 1;
    for (auto _ : state) {
        g.setText(1, 1, r, "NEW" + std::to_string(r));
        benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, "new" + std::to_string(r)));
        r = r % kRows + 1;
    }
}
BENCHMARK(BM_EditThenSearch);

// First search after a structural change rebuilds the column's index.
void BM_SearchAfterDeleteRow(benchmark::State& state) {
    Grid g(4);
    fill(g);
    for (auto _ : state) {
        g.deleteRows(1, 100, 1);
        benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, "MH5000"));
    }
}
BENCHMARK(BM_SearchAfterDeleteRow)->Unit(benchmark::kMillisecond);

void BM_Delete5000RowsInOneBlock(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Grid g(4);
        fill(g);
        state.ResumeTiming();
        g.deleteRows(1, 2000, 5000);
        benchmark::DoNotOptimize(g.dataRowCnt(1));
        state.PauseTiming();
        g.setMaxRows(1, 0);  // keep the teardown out of the next timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Delete5000RowsInOneBlock)->Unit(benchmark::kMillisecond);

void BM_SortAllRows(benchmark::State& state) {
    Grid g(4);
    fill(g);
    bool up = true;
    for (auto _ : state) {
        g.sortRows(1, CellRange::all(),
                   {{2, up ? fluvanta::SortOrder::Ascending : fluvanta::SortOrder::Descending}});
        up = !up;
    }
}
BENCHMARK(BM_SortAllRows)->Unit(benchmark::kMillisecond);

// A format set per row on every row, as the row formatter does.
void BM_FormatEveryRow(benchmark::State& state) {
    Grid g(4);
    fill(g);
    for (auto _ : state) {
        for (std::int32_t r = 1; r <= kRows; ++r) {
            g.setCellType(1, CellRange::block(2, r, 6, r), fluvanta::CellType::Number);
            g.setBackColor(1, CellRange::block(7, r, 12, r), fluvanta::Rgb(225, 225, 225));
        }
    }
}
BENCHMARK(BM_FormatEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace
