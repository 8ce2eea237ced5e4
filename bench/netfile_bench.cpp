// Speed of the network file: writing and reading a network of n nodes and n
// pipes (1,000, 10,000 and 100,000) with a Node Components row per node and a
// Pipe Components row per pipe (about 4n lines; 4.2 MB at 10,000).
//
// Each figure is timed beside its anchor (BenchAnchors.h), iteration by
// iteration: opening beside reading the same file into one buffer and
// splitting it into string_view lines and comma fields, saving beside writing
// the same bytes with write + fsync + rename. The counters give min and
// median of both (ms) and their ratios; the growth from 1,000 to 100,000 is
// read from the three sizes. BM_OpenPeakMemory gives the peak resident memory
// of opening the 10,000 network beside that of holding its split fields as
// strings, each measured in a process of its own; BM_OpenInAFreshProcess
// times opening beside the read and split, each in a program just started
// (memory touched for the first time). BM_SaveOverItsFile is File
// > Save over the network's own file, checked before it is replaced.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchAnchors.h"
#include "NetfileNetwork.h"
#include "ScratchFolder.h"
#include "common/document/DocumentFile.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/file/SaveNetwork.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"

extern char** environ;

namespace fluvanta {
namespace {

using bench::Samples;
using bench::Timed;

// The run's own folder, removed with everything in it when the run ends
// (the networks of 100,000 nodes take over 100 MB).
const std::filesystem::path& Folder() {
    static const bench::ScratchFolder folder("fluvanta_netfile_bench_");
    return folder.dir;
}
std::string Ini() { return (Folder() / "fluvanta.ini").string(); }

// The network of n nodes and pipes, saved once, and a grid holding it read
// back (the grid a save starts from).
struct Network {
    std::string path;
    std::unique_ptr<Grid> grid;
};

const Network& NetworkOf(std::int32_t n) {
    static std::map<std::int32_t, Network> networks;
    auto it = networks.find(n);
    if (it != networks.end()) return it->second;
    Network net;
    net.path = (Folder() / ("net" + std::to_string(n) + ".pvx")).string();
    {
        Grid built(4);
        bench::BuildNetfileNetwork(built, Ini(), n);
        SaveNetworkFile(built, net.path);
    }
    net.grid = std::make_unique<Grid>(4);
    SetupGrids(*net.grid, Ini(), 75);
    LoadNetworkFile(*net.grid, net.path);
    return networks.emplace(n, std::move(net)).first->second;
}

void BM_BuildText(benchmark::State& state) {
    const Grid& g = *NetworkOf(static_cast<std::int32_t>(state.range(0))).grid;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = BuildNetworkFileText(g);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildText)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening: the worksheets laid out afresh (not timed), then the file read
// into them; beside it the file read and split. Both run once before they
// are timed.
void BM_Open(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Network& net = NetworkOf(n);
    Grid g(4);
    std::string buffer;
    std::vector<std::string_view> fields;
    Samples samples;
    bench::ReadAndSplit(net.path, buffer, fields);  // the anchor's buffers in place
    // and the grid's, as in a program that has opened a network before (a
    // first opening in a program just started: BM_OpenInAFreshProcess)
    SetupGrids(g, Ini(), 75);
    LoadNetworkFile(g, net.path);
    for (auto _ : state) {
        SetupGrids(g, Ini(), 75);
        const bench::Timing anchor = Timed([&] { benchmark::DoNotOptimize(bench::ReadAndSplit(net.path, buffer, fields)); });
        const bench::Timing open = Timed([&] { LoadNetworkFile(g, net.path); });
        state.SetIterationTime(open.wall);
        samples.add(open, anchor);
    }
    samples.report(state, "read_split");
    state.counters["nodes"] = g.dataRowCnt(kNodesSheet);
    state.counters["pipes"] = g.dataRowCnt(kPipesSheet);
    RecomputeWorksheetColumns(*net.grid);
}
BENCHMARK(BM_Open)->Arg(1000)->Arg(10000)->Arg(100000)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMillisecond);

// Saving over the file it was read from (its settings carried over); beside
// it the same bytes written, flushed and renamed into place.
void BM_Save(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Network& net = NetworkOf(n);
    const std::string target = (Folder() / ("saved" + std::to_string(n) + ".pvx")).string();
    const std::string anchorTarget = (Folder() / ("anchor" + std::to_string(n) + ".pvx")).string();
    std::filesystem::copy_file(net.path, target, std::filesystem::copy_options::overwrite_existing);
    std::string previous;
    ReadFileBytes(target, previous);
    const std::string bytes = BuildNetworkFileText(*net.grid, previous);
    Samples samples;
    for (auto _ : state) {
        const bench::Timing anchor = Timed([&] { bench::WriteSyncRename(anchorTarget, bytes); });
        const bench::Timing save = Timed([&] { SaveNetworkFile(*net.grid, target); });
        state.SetIterationTime(save.wall);
        samples.add(save, anchor);
    }
    samples.report(state, "write_sync_rename");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Save)->Arg(1000)->Arg(10000)->Arg(100000)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMillisecond);

// File > Save over the network's own file: the file read and checked against
// what it held when it was opened or last saved (its bytes hashed), the text
// made with the settings it carries, written, looked at once more before the
// rename, and recorded again; beside it the same bytes written, flushed and
// renamed into place.
void BM_SaveOverItsFile(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Network& net = NetworkOf(n);
    const std::string target = (Folder() / ("own" + std::to_string(n) + ".pvx")).string();
    const std::string anchorTarget = (Folder() / ("ownanchor" + std::to_string(n) + ".pvx")).string();
    std::filesystem::copy_file(net.path, target, std::filesystem::copy_options::overwrite_existing);
    std::string previous;
    ReadFileBytes(target, previous);
    RecordDocumentFile(target, previous);
    const std::string bytes = BuildSavedNetworkText(*net.grid, previous);
    Samples samples;
    bool saved = true;
    for (auto _ : state) {
        const bench::Timing anchor = Timed([&] { bench::WriteSyncRename(anchorTarget, bytes); });
        const bench::Timing save = Timed(
            [&] { saved = saved && SaveNetworkDocument(*net.grid, target, std::nullopt, false) == SaveResult::Saved; });
        state.SetIterationTime(save.wall);
        samples.add(save, anchor);
    }
    if (!saved) state.SkipWithError("a save was refused or failed");
    samples.report(state, "write_sync_rename");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    ForgetDocumentFile();
}
BENCHMARK(BM_SaveOverItsFile)->Arg(10000)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a probe run prints: its peak resident memory (KiB), what it holds,
// and the wall-clock and processor milliseconds of the step it measures;
// peak -1 when it fails.
struct ProbeRun {
    double peakKiB = -1, held = 0, wallMs = 0, cpuMs = 0;
};

ProbeRun RunProbe(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string probe = FLUVANTA_RSS_PROBE;
    argv.push_back(probe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (Folder() / "probe.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProbeRun run;
    if (rc != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    std::string text;
    ReadFileBytes(out, text);
    if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &run.peakKiB, &run.held, &run.wallMs, &run.cpuMs) < 1)
        run.peakKiB = -1;
    return run;
}

double ProbePeak(const std::vector<std::string>& args) { return RunProbe(args).peakKiB; }

// Opening in a program just started, so that every page the opening fills
// is one the process has not touched before: each iteration starts the
// probe once to open the file (the worksheets laid out first, not timed)
// and once to read and split it, and takes the time each step measured.
// Pin to one core (taskset) for steady figures.
void BM_OpenInAFreshProcess(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Network& net = NetworkOf(n);
    Samples samples;
    bool ran = true;
    for (auto _ : state) {
        const ProbeRun open = RunProbe({"open", net.path, Ini()});
        const ProbeRun split = RunProbe({"split", net.path});
        ran = ran && open.peakKiB > 0 && split.peakKiB > 0;
        state.SetIterationTime(open.wallMs / 1e3);
        samples.add({open.wallMs / 1e3, open.cpuMs / 1e3}, {split.wallMs / 1e3, split.cpuMs / 1e3});
    }
    if (!ran) state.SkipWithError("a probe run failed");
    samples.report(state, "read_split");
}
BENCHMARK(BM_OpenInAFreshProcess)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenPeakMemory(benchmark::State& state) {
    const Network& net = NetworkOf(10000);
    double open = 0, fields = 0, setup = 0;
    for (auto _ : state) {
        open = ProbePeak({"open", net.path, Ini()});
        fields = ProbePeak({"fields", net.path});
        setup = ProbePeak({"setup", net.path, Ini()});
    }
    state.counters["open_MiB"] = open / 1024;
    state.counters["split_fields_MiB"] = fields / 1024;
    state.counters["setup_only_MiB"] = setup / 1024;
    state.counters["open_per_fields"] = open / fields;
}
BENCHMARK(BM_OpenPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta
