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
// strings, each measured in a process of its own. BM_SaveOverItsFile is File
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

std::string NodeId(std::int32_t i) { return "MH" + std::to_string(i); }
std::string Guid(std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; }

void BuildNetwork(Grid& g, std::int32_t n) {
    SetupGrids(g, Ini(), n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, NodeId(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + r) + ".125");
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + r % 97) + ".500");
        g.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        g.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        g.setText(kNodesSheet, gColNodeDepth, r, "1.500");
        g.setText(kNodesSheet, gColNodeType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompId, r, NodeId(r));
        g.setText(kNodeCompSheet, gColNodeCompType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], r, "2");
    }
    g.setMaxRows(kPipesSheet, n);
    g.setMaxRows(kPipeCompSheet, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kPipesSheet, gColPipeDownId, r, NodeId(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        g.setText(kPipesSheet, gColPipeUpId, r, NodeId(r % n + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:100");
        g.setText(kPipesSheet, gColPipeLength, r, "10.000");
        g.setText(kPipesSheet, gColPipeGuid, r, Guid(r));
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, NodeId(r) + "~" + NodeId(r % n + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, Guid(r));
        g.setText(kPipeCompSheet, gColPipeCompType, r, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
    }
}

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
        BuildNetwork(built, n);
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
// into them; beside it the file read and split.
void BM_Open(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Network& net = NetworkOf(n);
    Grid g(4);
    std::string buffer;
    std::vector<std::string_view> fields;
    Samples samples;
    bench::ReadAndSplit(net.path, buffer, fields);  // the anchor's buffers in place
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

// The peak resident memory (KiB) of a probe run; -1 when it fails.
double ProbePeak(const std::vector<std::string>& args) {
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
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    std::string text;
    ReadFileBytes(out, text);
    return std::atof(text.c_str());
}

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
