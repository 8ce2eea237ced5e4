// The project history at 100,000 records: loading History.bin with its name
// lists, appending one event, filling and sorting the file dialog's panel, and
// finding the records of one file name.
//
// Each figure is timed beside a floor of its own (SideBySide.h):
//  - loading: the file read whole and its records decoded in one plain pass;
//  - the append: the record's bytes (encoded before the timing) and the
//    count written to a copy of the file, each flushed, with no checks (what
//    a safe append cannot skip);
//  - filling the panel: the same texts written into a plain table of the
//    same rows;
//  - the sort: a stable sort of the rows by the column's text, case-blind,
//    and the rows moved into their order in a plain table;
//  - the name search: one pass over the records comparing the file index.
// The counters give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "SideBySide.h"

#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "users/history/HistoryGrid.h"
#include "users/history/HistorySearch.h"
#include "users/history/HistoryStore.h"
#include "users/history/ProjectHistory.h"

namespace fs = std::filesystem;
using namespace fluvanta;

namespace {

constexpr int kRecords = 100000;
constexpr int kFiles = 2000;
constexpr int kUsers = 40;

// A project folder with a 100,000-record history; made once per run.
struct Project {
    fs::path root;
    std::string history;
    std::string bytes;
    Project() {
        root = fs::temp_directory_path() / ("fluvanta-history-bench-" + std::to_string(::getpid()));
        fs::create_directories(root);
        gProjectFolder = root.string();
        gProjectName = "Bench";
        gSysPath = root.string() + "/";
        history = gProjectFolder + "/History.bin";
        IniFile ini(gProjectFolder + "/Bench.ini");
        for (int f = 0; f < kFiles; ++f)
            ini.setValue("History Files", "drains\\area" + std::to_string(f % 40) + "\\net" + std::to_string(f) + ".pvx",
                         std::to_string(f));
        for (int u = 0; u < kUsers; ++u)
            ini.setValue("History Users", "engineer" + std::to_string(u) + " on pc" + std::to_string(u % 7),
                         std::to_string(u));
        ini.save();
        std::mt19937 rng(7);
        bytes = EncodeHistoryHead(kRecords - 1);
        const double start = DateSerial(2015, 1, 1);
        for (int i = 0; i < kRecords; ++i) {
            HistoryRecord r;
            r.fileIndex = static_cast<std::int16_t>(rng() % kFiles);
            r.userIndex = static_cast<std::int16_t>(rng() % kUsers);
            const bool note = rng() % 4 == 0;
            r.eventGroup = note ? 14 : static_cast<std::int16_t>(1 + rng() % 22);
            r.eventNumber = note ? 0 : static_cast<std::int16_t>(rng() % 9);
            r.when = start + i * 0.03;
            r.detail = note ? "levels checked against the survey, run " + std::to_string(i) : "1.5,0,0,0,3,0,0,0,done";
            EncodeHistoryRecord(bytes, r);
        }
        reset();
    }
    void reset() const { WriteFileAtomic(history, bytes); }
    ~Project() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Project& project() {
    static Project p;
    return p;
}

// The records of the file's bytes decoded in one plain pass (little-endian
// fields; the count in the head).
std::size_t PlainDecode(const std::string& bytes, std::vector<HistoryRecord>& out) {
    out.clear();
    std::size_t p = kHistoryHeadBytes;
    auto get = [&](auto& v) {
        std::memcpy(&v, bytes.data() + p, sizeof v);
        p += sizeof v;
    };
    while (p + kHistoryRecordFixedBytes <= bytes.size()) {
        HistoryRecord& r = out.emplace_back();
        get(r.fileKind);
        get(r.fileIndex);
        get(r.userIndex);
        get(r.eventGroup);
        get(r.eventNumber);
        get(r.when);
        std::uint16_t n = 0;
        get(n);
        r.detail.assign(bytes.data() + p, std::min<std::size_t>(n, bytes.size() - p));
        p += n;
    }
    return out.size();
}

// The texts of a grid's first sheet, row by row.
std::vector<std::vector<std::string>> Texts(const Grid& g) {
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(g.maxRows(1)));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::int32_t c = 1; c <= g.maxCols(1); ++c)
            rows[r].emplace_back(g.text(1, c, static_cast<std::int32_t>(r) + 1));
    return rows;
}

// The same texts written into a plain table of the same rows, made afresh.
void WriteTexts(const std::vector<std::vector<std::string>>& rows, std::vector<std::vector<std::string>>& table) {
    table.assign(rows.size(), {});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table[r].resize(rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c) table[r][c].assign(rows[r][c]);
    }
    benchmark::DoNotOptimize(table.data());
}

void BM_LoadHistory(benchmark::State& state) {
    Project& p = project();
    std::vector<HistoryRecord> plain;
    std::string bytes;
    bench::SideBySide(
        state, "read_decode",
        [] {
            LoadProjectHistory();
            benchmark::DoNotOptimize(gHistoryCount);
        },
        [&] {
            bench::ReadWhole(p.history, bytes);
            benchmark::DoNotOptimize(PlainDecode(bytes, plain));
        });
    state.counters["records"] = gHistoryCount;
}
BENCHMARK(BM_LoadHistory)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AppendOne(benchmark::State& state) {
    Project& p = project();
    p.reset();
    LoadProjectHistory();
    HistoryRecord r;
    r.eventGroup = 14;
    r.detail = "one more note";
    const std::string copy = (p.root / "anchor.bin").string();
    WriteFileAtomic(copy, p.bytes);
    std::int32_t count = kRecords - 1;
    off_t end = static_cast<off_t>(p.bytes.size());
    // The floor's record: the same bytes, encoded before the timing.
    std::string rec;
    r.when = Now();
    EncodeHistoryRecord(rec, r);
    bench::SideBySide(
        state, "write_sync_twice",
        [&] {
            r.when = Now();
            benchmark::DoNotOptimize(UpdateHistoryFile(p.history, r));
        },
        [&] {
            const int fd = ::open(copy.c_str(), O_WRONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(::pwrite(fd, rec.data(), rec.size(), end));
            ::fsync(fd);
            ++count;
            benchmark::DoNotOptimize(::pwrite(fd, &count, sizeof count, kHistoryCountOffset));
            ::fsync(fd);
            ::close(fd);
            end += static_cast<off_t>(rec.size());
        });
    state.counters["records after"] = gHistoryCount;
    p.reset();
}
BENCHMARK(BM_AppendOne)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FillPanel(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    FillHistoryGrid(grid);
    const auto texts = Texts(grid);
    std::vector<std::vector<std::string>> plain;
    bench::SideBySide(
        state, "same_texts",
        [&] {
            FillHistoryGrid(grid);
            benchmark::DoNotOptimize(grid.maxRows(1));
        },
        [&] { WriteTexts(texts, plain); });
    state.counters["rows"] = grid.maxRows(1);
}
BENCHMARK(BM_FillPanel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortPanelByUser(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    FillHistoryGrid(grid);
    auto table = Texts(grid);
    bool up = true;
    std::vector<std::size_t> order(table.size());
    bench::SideBySide(
        state, "table_sort",
        [&] { SortHistoryGrid(grid, 4); },
        [&] {
            std::vector<std::string> key(table.size());
            for (std::size_t i = 0; i < table.size(); ++i) key[i] = bench::Upper(table[i][3]);
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return up ? key[a] < key[b] : key[b] < key[a]; });
            std::vector<std::vector<std::string>> sorted;
            sorted.reserve(table.size());
            for (std::size_t i : order) sorted.push_back(std::move(table[i]));
            table.swap(sorted);
            up = !up;
        });
}
BENCHMARK(BM_SortPanelByUser)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchName(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    std::vector<HistoryRecord> found;
    std::int32_t n = 0;
    std::vector<HistoryRecord> plain;
    bench::SideBySide(
        state, "pass_over_records",
        [&] {
            n = FindHistoryRecords("net1234.pvx", found);
            benchmark::DoNotOptimize(n);
        },
        [&] {
            plain.clear();
            for (std::int32_t i = 0; i < gHistoryCount; ++i)
                if (gHistoryRecords[static_cast<std::size_t>(i)].fileIndex == 1234)
                    plain.push_back(gHistoryRecords[static_cast<std::size_t>(i)]);
            benchmark::DoNotOptimize(plain.size());
        });
    state.counters["found"] = n;
}
BENCHMARK(BM_SearchName)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillPanelForAFolder(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    FillHistoryGridForFile("area7\\", grid);
    const auto texts = Texts(grid);
    std::vector<std::vector<std::string>> plain;
    bench::SideBySide(
        state, "same_texts", [&] { FillHistoryGridForFile("area7\\", grid); }, [&] { WriteTexts(texts, plain); });
    state.counters["rows"] = grid.maxRows(1);
}
BENCHMARK(BM_FillPanelForAFolder)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
