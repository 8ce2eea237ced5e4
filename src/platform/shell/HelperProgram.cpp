#include "platform/shell/HelperProgram.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/runtime/Sanitizers.h"

#ifndef FLUVANTA_HELPER_BUILD_DIR
#define FLUVANTA_HELPER_BUILD_DIR ""
#endif

namespace fluvanta {
namespace {

bool isExecutable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string programFolder() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

using Clock = std::chrono::steady_clock;

}  // namespace

std::string HelperProgramPath(std::string_view name) {
    for (const std::string& folder : {programFolder(), std::string(FLUVANTA_HELPER_BUILD_DIR)}) {
        if (folder.empty()) continue;
        std::string path = folder + "/" + std::string(name);
        if (isExecutable(path)) return path;
    }
    return {};
}

HelperRun RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                           const HelperLimits& limits, const std::function<bool(std::string_view)>& reader) {
    HelperRun run;
    const std::string program = HelperProgramPath(name);
    if (program.empty()) {
        run.startError = "the helper program " + std::string(name) + " is missing";
        return run;
    }
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are made.
    std::vector<std::string> args;
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.startError = std::strerror(errno);
        return run;
    }
    int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const rlimit memory{static_cast<rlim_t>(limits.memoryBytes), static_cast<rlim_t>(limits.memoryBytes)};
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 1};
    const rlimit none{0, 0};

    pid_t pid = ::fork();
    if (pid < 0) {
        run.startError = std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        if (devnull >= 0) ::close(devnull);
        return run;
    }
    if (pid == 0) {
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 2);
        }
        ::dup2(out[1], 1);
#ifndef FLUVANTA_ASAN
        ::setrlimit(RLIMIT_AS, &memory);
#else
        (void)memory;
#endif
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &none);
        // Signals the program ignores or blocks would stay so across exec.
        sigset_t all;
        sigemptyset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    run.started = true;
    ::close(out[1]);
    if (devnull >= 0) ::close(devnull);

    const auto deadline = Clock::now() + std::chrono::seconds(limits.wallSeconds);
    bool killed = false;
    auto killChild = [&] {
        if (!killed) ::kill(pid, SIGKILL);
        killed = true;
    };
    char buf[1 << 16];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            run.timedOut = true;
            killChild();
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            killChild();
            break;
        }
        if (r == 0) continue;
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // end of output: the helper is ending
        if (!reader(std::string_view(buf, static_cast<std::size_t>(n)))) {
            run.stoppedByReader = true;
            killChild();
            break;
        }
    }
    ::close(out[0]);

    // Reap it; one that lingers after closing its output is killed at the
    // deadline like any other.
    int status = 0;
    for (;;) {
        pid_t w = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) break;
        if (w == 0) {
            if (Clock::now() >= deadline) {
                run.timedOut = true;
                killChild();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    if (WIFEXITED(status)) {
        run.exited = true;
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

}  // namespace fluvanta
