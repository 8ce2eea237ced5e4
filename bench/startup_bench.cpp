// Start-up to the first window on the screen: the editor started on a copy of
// the sample settings folder and project (as scripts/run starts it), beside a
// bare Qt main window with a menu bar and a status bar (StartupBareQt.cpp),
// each a program of its own started afresh every iteration and timed from
// the start until its first top-level window has been exposed and painted
// (StartupProbeHook.cpp). Wall-clock time, the program's processor time and
// its peak resident memory up to that moment, as the program tells them; the counters give min and
// median of both and their ratios (mem_ the peak memory in MiB).
//
// The programs run with HOME and the XDG folders in the benchmark's own
// scratch folder, and on the platform QT_QPA_PLATFORM names (offscreen when
// unset). Pin to one core (taskset) for steady figures. FLUVANTA_STARTUP_EDITOR
// names another build of the editor's probe program to time in its place
// (another branch's, measured beside this one in the same minutes).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchAnchors.h"
#include "ScratchFolder.h"
#include "StartupReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using fluvanta::bench::Samples;
using fluvanta::bench::Timing;

const fluvanta::bench::ScratchFolder& Folder() {
    static const fluvanta::bench::ScratchFolder folder("fluvanta_startup_bench_");
    return folder;
}

// The sample settings folder and project, copied once.
const fs::path& Samples_() {
    static const fs::path copy = [] {
        const fs::path to = Folder().dir / "samples";
        fs::copy(fs::path(FLUVANTA_SOURCE_DIR) / "samples", to, fs::copy_options::recursive);
        for (const char* d : {"home", "config", "data", "cache", "runtime"}) fs::create_directories(Folder().dir / d);
        fs::permissions(Folder().dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        return to;
    }();
    return copy;
}

struct Run {
    Timing time;
    double peakMiB = 0;
    bool ok = false;
};

// Starts `program` with `args`, the probe's descriptor open for writing,
// and waits for its report (or its end); the program is then reaped.
Run Start(const std::string& program, const std::vector<std::string>& args) {
    Run run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    const fs::path& samples = Samples_();
    (void)samples;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        for (const char* drop : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",
                                 "FLUVANTA_STARTUP_FD="})
            if (v.rfind(drop, 0) == 0) goto skip;
        env.push_back(v);
    skip:;
    }
    const fs::path& d = Folder().dir;
    env.push_back("HOME=" + (d / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (d / "config").string());
    env.push_back("XDG_DATA_HOME=" + (d / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (d / "cache").string());
    env.push_back("XDG_RUNTIME_DIR=" + (d / "runtime").string());
    if (!std::getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    const int childFd = 3;
    env.push_back("FLUVANTA_STARTUP_FD=" + std::to_string(childFd));
    std::vector<char*> envp, argv;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string prog = program;
    argv.push_back(prog.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return run;
    }
    fluvanta::bench::StartupReport report;
    std::size_t got = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (got < sizeof report && ::poll(&p, 1, 60000) == 1) {
        const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&report) + got, sizeof report - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    const bool shown = got == sizeof report && report.shown == '1';
    ::close(fds[0]);
    if (!shown) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The moment the program showed its window, on the clock `start` was
    // read from, and its time and memory up to then, as it told them.
    const auto shownAt = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(report.shownNs));
    run.time.wall = std::chrono::duration<double>(shownAt - start).count();
    run.time.cpu = static_cast<double>(report.cpuUs) * 1e-6;
    run.peakMiB = static_cast<double>(report.peakKiB) / 1024.0;
    run.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The editor's command line (as scripts/run gives it): operator, project
// folder, project name, -, scale factor, settings folder, string scale
// factor, caption.
std::vector<std::string> EditorArguments() {
    const fs::path& s = Samples_();
    return {"Demo," + (s / "projects" / "Sample").string() + ",Sample,,1," + (s / "settings").string() +
            "/,1,Fluvanta Editor"};
}

std::string EditorProgram() {
    const char* other = std::getenv("FLUVANTA_STARTUP_EDITOR");
    return other && *other ? other : FLUVANTA_STARTUP_PROGRAM;
}

void BM_StartUpToTheFirstWindow(benchmark::State& state) {
    const std::string editor = EditorProgram();
    Samples samples;
    std::vector<double> memory, anchorMemory;
    bool ok = true;
    // Both once before the timing: the system's file cache holds the
    // libraries for each as for the other.
    Start(FLUVANTA_STARTUP_BARE_QT, {});
    Start(editor, EditorArguments());
    for (auto _ : state) {
        const Run bare = Start(FLUVANTA_STARTUP_BARE_QT, {});
        const Run run = Start(editor, EditorArguments());
        ok = ok && bare.ok && run.ok;
        state.SetIterationTime(run.time.wall);
        samples.add(run.time, bare.time);
        memory.push_back(run.peakMiB);
        anchorMemory.push_back(bare.peakMiB);
    }
    if (!ok) state.SkipWithError("a program did not show its window");
    samples.report(state, "bare_qt");
    std::sort(memory.begin(), memory.end());
    std::sort(anchorMemory.begin(), anchorMemory.end());
    const double m = memory[memory.size() / 2], a = anchorMemory[anchorMemory.size() / 2];
    state.counters["mem_MiB_median"] = m;
    state.counters["mem_bare_qt_MiB_median"] = a;
    state.counters["mem_ratio_median"] = m / a;
}
BENCHMARK(BM_StartUpToTheFirstWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
