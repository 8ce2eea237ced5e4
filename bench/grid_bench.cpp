// Speed of the grid model on a network-sized sheet: 20,000 rows x 60 columns.
//
// Each figure is timed beside a peer (SideBySide.h): the same work on a plain
// table, a std::vector of rows of std::string, with a std::unordered_map for
// the searches; the counters give min and median of both (ms) and their
// ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "SideBySide.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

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

// The peer: rows of column texts (index 0 unused, as the grid's row header).
using Table = std::vector<std::vector<std::string>>;

void fill(Table& t) {
    t.assign(kRows, std::vector<std::string>(kCols + 1));
    for (std::int32_t r = 1; r <= kRows; ++r)
        for (std::int32_t c = 1; c <= kCols; ++c) t[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cellText(c, r);
}

// Upper-cased column 1 texts to their first row.
std::unordered_map<std::string, std::int32_t> idIndex(const Table& t) {
    std::unordered_map<std::string, std::int32_t> index;
    index.reserve(t.size());
    for (std::size_t r = 0; r < t.size(); ++r) index.emplace(fluvanta::bench::Upper(t[r][1]), static_cast<std::int32_t>(r) + 1);
    return index;
}

void BM_Fill20000x60(benchmark::State& state) {
    fluvanta::bench::SideBySide(
        state, "table",
        [] {
            Grid g(4);
            fill(g);
            benchmark::DoNotOptimize(g.dataRowCnt(1));
        },
        [] {
            Table t;
            fill(t);
            benchmark::DoNotOptimize(t.data());
        });
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_Fill20000x60)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadAll20000x60(benchmark::State& state) {
    Grid g(4);
    fill(g);
    Table t;
    fill(t);
    fluvanta::bench::SideBySide(
        state, "table",
        [&] {
            std::size_t total = 0;
            for (std::int32_t r = 1; r <= kRows; ++r)
                for (std::int32_t c = 1; c <= kCols; ++c) total += g.text(1, c, r).size();
            benchmark::DoNotOptimize(total);
        },
        [&] {
            std::size_t total = 0;
            for (const auto& row : t)
                for (std::int32_t c = 1; c <= kCols; ++c) total += row[static_cast<std::size_t>(c)].size();
            benchmark::DoNotOptimize(total);
        });
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_ReadAll20000x60)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 whole-text, case-blind searches of the ID column: the index is built
// by the first one, the rest are look-ups. The peer folds each key and looks
// it up in a hash map of the folded IDs.
void BM_SearchCol10000(benchmark::State& state) {
    Grid g(4);
    fill(g);
    Table t;
    fill(t);
    const auto index = idIndex(t);
    std::vector<std::string> keys;
    for (int i = 0; i < 10000; ++i) keys.push_back("mh" + std::to_string((i * 7919) % (kRows + 500) + 1));
    benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, keys[0]));  // the index built
    fluvanta::bench::SideBySide(
        state, "hash_map",
        [&] {
            std::int64_t sum = 0;
            for (const auto& k : keys) sum += g.searchCol(1, 1, 0, -1, k);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::int64_t sum = 0;
            for (const auto& k : keys) {
                const auto it = index.find(fluvanta::bench::Upper(k));
                sum += it == index.end() ? -1 : it->second;
            }
            benchmark::DoNotOptimize(sum);
        });
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SearchCol10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same after every edit of a searched cell (index kept up to date), 1,000
// edits and searches an iteration; the peer takes the old ID out of the hash
// map and puts the new one in.
void BM_EditThenSearch(benchmark::State& state) {
    Grid g(4);
    fill(g);
    Table t;
    fill(t);
    auto index = idIndex(t);
    benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, "MH1"));  // the index built
    std::int32_t r = 1, rt = 1;
    fluvanta::bench::SideBySide(
        state, "hash_map",
        [&] {
            for (int i = 0; i < 1000; ++i) {
                g.setText(1, 1, r, "NEW" + std::to_string(r));
                benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, "new" + std::to_string(r)));
                r = r % kRows + 1;
            }
        },
        [&] {
            for (int i = 0; i < 1000; ++i) {
                std::string& cell = t[static_cast<std::size_t>(rt - 1)][1];
                index.erase(fluvanta::bench::Upper(cell));
                cell = "NEW" + std::to_string(rt);
                index.emplace(fluvanta::bench::Upper(cell), rt);
                benchmark::DoNotOptimize(index.find(fluvanta::bench::Upper("new" + std::to_string(rt))));
                rt = rt % kRows + 1;
            }
        });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EditThenSearch)->UseManualTime()->Unit(benchmark::kMicrosecond);

// First search after a structural change rebuilds the column's index; the
// peer deletes the row from the table and walks the column.
void BM_SearchAfterDeleteRow(benchmark::State& state) {
    Grid g(4);
    fill(g);
    Table t;
    fill(t);
    fluvanta::bench::SideBySide(
        state, "table_walk",
        [&] {
            g.deleteRows(1, 100, 1);
            benchmark::DoNotOptimize(g.searchCol(1, 1, 0, -1, "MH5000"));
        },
        [&] {
            t.erase(t.begin() + 99);
            std::int32_t found = -1;
            for (std::size_t i = 0; i < t.size(); ++i)
                if (fluvanta::bench::SameNoCase(t[i][1], "MH5000")) {
                    found = static_cast<std::int32_t>(i) + 1;
                    break;
                }
            benchmark::DoNotOptimize(found);
        });
}
BENCHMARK(BM_SearchAfterDeleteRow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Delete5000RowsInOneBlock(benchmark::State& state) {
    fluvanta::bench::Samples samples;
    for (auto _ : state) {
        Grid g(4);
        fill(g);
        Table t;
        fill(t);
        const auto anchor = fluvanta::bench::Timed([&] { t.erase(t.begin() + 1999, t.begin() + 6999); });
        const auto op = fluvanta::bench::Timed([&] { g.deleteRows(1, 2000, 5000); });
        benchmark::DoNotOptimize(g.dataRowCnt(1));
        state.SetIterationTime(op.wall);
        samples.add(op, anchor);
        g.setMaxRows(1, 0);  // the teardowns outside the timings
    }
    samples.report(state, "table");
}
BENCHMARK(BM_Delete5000RowsInOneBlock)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer sorts the row order by column 2's numbers and moves the rows.
void BM_SortAllRows(benchmark::State& state) {
    Grid g(4);
    fill(g);
    Table t;
    fill(t);
    bool up = true, upT = true;
    std::vector<std::size_t> order(t.size());
    fluvanta::bench::SideBySide(
        state, "table_sort",
        [&] {
            g.sortRows(1, CellRange::all(), {{2, up ? fluvanta::SortOrder::Ascending : fluvanta::SortOrder::Descending}});
            up = !up;
        },
        [&] {
            std::vector<double> key(t.size());
            for (std::size_t i = 0; i < t.size(); ++i) key[i] = fluvanta::bench::LeadingValue(t[i][2]);
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return upT ? key[a] < key[b] : key[b] < key[a]; });
            Table sorted;
            sorted.reserve(t.size());
            for (std::size_t i : order) sorted.push_back(std::move(t[i]));
            t.swap(sorted);
            upT = !upT;
        });
}
BENCHMARK(BM_SortAllRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// A format set per row on every row, as the row formatter does; the peer
// sets the same cells of a plain array of per-cell formats.
void BM_FormatEveryRow(benchmark::State& state) {
    Grid g(4);
    fill(g);
    struct CellFmt {
        std::int8_t type = 1;
        std::int32_t back = 0xFFFFFF;
    };
    std::vector<CellFmt> fmts(static_cast<std::size_t>(kRows) * (kCols + 1));
    constexpr std::int32_t kGrey = 225 | (225 << 8) | (225 << 16);
    fluvanta::bench::SideBySide(
        state, "format_array",
        [&] {
            for (std::int32_t r = 1; r <= kRows; ++r) {
                g.setCellType(1, CellRange::block(2, r, 6, r), fluvanta::CellType::Number);
                g.setBackColor(1, CellRange::block(7, r, 12, r), fluvanta::Rgb(225, 225, 225));
            }
        },
        [&] {
            for (std::int32_t r = 1; r <= kRows; ++r) {
                CellFmt* row = &fmts[static_cast<std::size_t>(r - 1) * (kCols + 1)];
                for (int c = 2; c <= 6; ++c) row[c].type = static_cast<std::int8_t>(fluvanta::CellType::Number);
                for (int c = 7; c <= 12; ++c) row[c].back = kGrey;
            }
            benchmark::DoNotOptimize(fmts.data());
        });
}
BENCHMARK(BM_FormatEveryRow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
