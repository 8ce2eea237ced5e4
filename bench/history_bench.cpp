// The project history at 100,000 records: loading History.bin with its name
// lists, appending one event, filling and sorting the file dialog's panel, and
// finding the records of one file name.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TextFile.h"
#include "users/history/HistoryGrid.h"
#include "users/history/HistorySearch.h"
#include "users/history/HistoryStore.h"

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

void BM_LoadHistory(benchmark::State& state) {
    project();
    for (auto _ : state) {
        LoadProjectHistory();
        benchmark::DoNotOptimize(gHistoryCount);
    }
    state.counters["records"] = gHistoryCount;
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

void BM_AppendOne(benchmark::State& state) {
    Project& p = project();
    p.reset();
    LoadProjectHistory();
    HistoryRecord r;
    r.eventGroup = 14;
    r.detail = "one more note";
    for (auto _ : state) {
        r.when = Now();
        benchmark::DoNotOptimize(UpdateHistoryFile(p.history, r));
    }
    state.counters["records after"] = gHistoryCount;
    p.reset();
}
BENCHMARK(BM_AppendOne)->Unit(benchmark::kMicrosecond);

void BM_FillPanel(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    for (auto _ : state) {
        FillHistoryGrid(grid);
        benchmark::DoNotOptimize(grid.maxRows(1));
    }
    state.counters["rows"] = grid.maxRows(1);
}
BENCHMARK(BM_FillPanel)->Unit(benchmark::kMillisecond);

void BM_SortPanelByUser(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    FillHistoryGrid(grid);
    for (auto _ : state) SortHistoryGrid(grid, 4);
}
BENCHMARK(BM_SortPanelByUser)->Unit(benchmark::kMillisecond);

void BM_SearchName(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    std::vector<HistoryRecord> found;
    std::int32_t n = 0;
    for (auto _ : state) {
        n = FindHistoryRecords("net1234.pvx", found);
        benchmark::DoNotOptimize(n);
    }
    state.counters["found"] = n;
}
BENCHMARK(BM_SearchName)->Unit(benchmark::kMillisecond);

void BM_FillPanelForAFolder(benchmark::State& state) {
    project().reset();
    LoadProjectHistory();
    Grid grid;
    SetupHistoryGrid(grid);
    for (auto _ : state) FillHistoryGridForFile("area7\\", grid);
    state.counters["rows"] = grid.maxRows(1);
}
BENCHMARK(BM_FillPanelForAFolder)->Unit(benchmark::kMillisecond);

}  // namespace
