#include "platform/shell/Shell.h"

#include "platform/runtime/TextFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fluvanta {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Writes all of the bytes, retrying on interruption (async-signal-safe).
void writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    bool inPart = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inPart = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inPart) parts.push_back(std::move(current));
            current.clear();
            inPart = false;
        } else {
            current += c;
            inPart = true;
        }
    }
    if (inPart) parts.push_back(std::move(current));
    return parts;
}

std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos || program.find('\\') != std::string::npos) {
        std::string path = ResolvePath(program);
        return isExecutableFile(path) ? path : std::string{};
    }
    const char* env = std::getenv("PATH");
    std::string dirs = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry of $PATH means the current folder.
        std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        std::string candidate = dir + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

ShellStartResult StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              ShellWindow /*window*/) {
    ShellStartResult result;
    result.program = FindProgram(program);
    if (result.program.empty()) {
        result.program = program;
        result.error = ENOENT;
        result.message = "The program \"" + program + "\" was not found or may not be run.";
        return result;
    }

    // Everything the child needs is made before the fork: after fork() in a
    // program with threads only async-signal-safe calls are allowed.
    std::vector<std::string> argStore;
    argStore.reserve(arguments.size() + 1);
    argStore.push_back(result.program);
    for (const auto& a : arguments) argStore.push_back(a);
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads end of file.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.error = errno;
        result.message = "The program \"" + program + "\" could not be started: " + std::strerror(result.error);
        return result;
    }

    pid_t child = ::fork();
    if (child < 0) {
        result.error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        result.message = "The program \"" + program + "\" could not be started: " + std::strerror(result.error);
        return result;
    }
    if (child == 0) {
        // First child: start the grandchild and leave at once, so the
        // grandchild belongs to init and never lingers as our zombie.
        ::close(fds[0]);
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            int e = errno;
            writeAll(fds[1], &e, sizeof e);
            ::_exit(127);
        }
        if (grandchild > 0) ::_exit(0);
        ::setsid();
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGCHLD, SIG_DFL);
        int nul = ::open("/dev/null", O_RDONLY);
        if (nul >= 0) {
            ::dup2(nul, STDIN_FILENO);
            if (nul != STDIN_FILENO) ::close(nul);
        }
        ::execv(argv[0], argv.data());
        int e = errno;
        writeAll(fds[1], &e, sizeof e);
        ::_exit(127);
    }

    ::close(fds[1]);
    int childError = 0;
    std::size_t got = 0;
    char* p = reinterpret_cast<char*>(&childError);
    while (got < sizeof childError) {
        ssize_t n = ::read(fds[0], p + got, sizeof childError - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    if (got == sizeof childError) {
        result.error = childError != 0 ? childError : EIO;
        result.message =
            "The program \"" + result.program + "\" could not be started: " + std::strerror(result.error);
        return result;
    }
    result.started = true;
    return result;
}

ShellStartResult OpenDocument(const std::string& pathOrUrl) {
    // A relative name that starts with "-" would be taken by the opener as
    // one of its options; "./" keeps it the file it names.
    const std::string named = !pathOrUrl.empty() && pathOrUrl.front() == '-' ? "./" + pathOrUrl : pathOrUrl;
    ShellStartResult r = StartProgram("xdg-open", {named});
    if (!r.started && r.error == ENOENT)
        r.message = "\"" + pathOrUrl + "\" cannot be opened: the desktop's opener (xdg-open) is not installed.";
    return r;
}

}  // namespace fluvanta
