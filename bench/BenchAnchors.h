#pragma once
// Anchors for the benchmarks of the network file and the recalculation: the
// least work the same bytes need on this machine, timed beside each figure
// so that a loaded machine shows in both and the ratio stays meaningful.
//  - ReadAndSplit: the file read into one buffer and split into lines and
//    comma fields held as string_views, a comma inside double quotes not
//    splitting (what opening cannot do without);
//  - WriteSyncRename: the same bytes written to a temporary file, flushed to
//    the disc and renamed over the target (what a crash-safe save cannot do
//    without).
// Samples collects the seconds of an operation and of its anchor, one pair
// per iteration, wall-clock and the thread's processor time, and reports min
// and median of each and their ratios as benchmark counters (the processor
// times: cpu_...; on a shared machine they move less than the wall-clock
// ones, but leave out waiting for the disc).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvanta::bench {

// The file in one buffer, its lines and their comma fields as views; returns
// the number of fields (so that nothing is optimised away). Kept out of line
// and aligned, so that its speed does not hang on where a build happens to
// place it beside the code it is timed against.
[[gnu::noinline, gnu::aligned(64)]] inline std::size_t ReadAndSplit(const std::string& path, std::string& buffer, std::vector<std::string_view>& fields) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    buffer.resize(static_cast<std::size_t>(size));
    std::size_t have = 0;
    while (have < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + have, buffer.size() - have);
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    buffer.resize(have);
    fields.clear();
    const char* p = buffer.data();
    const char* end = p + buffer.size();
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        const char* e = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        const char* f = p;
        bool quoted = false;
        for (const char* c = p; c < e; ++c) {
            if (*c == '"') {
                quoted = !quoted;
            } else if (*c == ',' && !quoted) {
                fields.emplace_back(f, static_cast<std::size_t>(c - f));
                f = c + 1;
            }
        }
        if (f < e) fields.emplace_back(f, static_cast<std::size_t>(e - f));
        p = nl ? nl + 1 : end;
    }
    return fields.size();
}

// The file's bytes read whole into `bytes` (POSIX read).
inline void ReadWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t have = 0;
    while (have < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(have);
}

// The bytes written to "<path>.anchor-tmp", flushed, renamed over `path`.
inline void WriteSyncRename(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".anchor-tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + tmp);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("rename failed");
}

// Plain text helpers for anchors, none of the program's own: ASCII upper
// case, a comparison without regard to ASCII case, and the number a text
// starts with after blanks (0 when none), read with std::from_chars.
inline std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}
inline bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
inline double LeadingValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '+') ++i;
    double v = 0;
    std::from_chars(s.data() + i, s.data() + s.size(), v);
    return v;
}

inline double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of one run: wall clock and the thread's processor time.
struct Timing {
    double wall = 0, cpu = 0;
};

// Times f().
template <class F>
Timing Timed(F&& f) {
    const double c = ThreadCpuSeconds();
    const auto a = std::chrono::steady_clock::now();
    f();
    const auto b = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(b - a).count(), ThreadCpuSeconds() - c};
}

class Samples {
public:
    void add(Timing op, Timing anchor) {
        op_.push_back(op.wall);
        anchor_.push_back(anchor.wall);
        opCpu_.push_back(op.cpu);
        anchorCpu_.push_back(anchor.cpu);
    }
    // min and median (milliseconds) of both and their ratios, as counters.
    void report(benchmark::State& state, const std::string& anchorName) const {
        for (const auto& [name, value] : values(anchorName)) state.counters[name] = value;
    }
    // The same figures by counter name.
    std::vector<std::pair<std::string, double>> values(const std::string& anchorName) const {
        std::vector<std::pair<std::string, double>> out;
        if (op_.empty()) return out;
        put(out, "", anchorName, op_, anchor_);
        put(out, "cpu_", anchorName, opCpu_, anchorCpu_);
        return out;
    }

private:
    static void put(std::vector<std::pair<std::string, double>>& out, const std::string& kind,
                    const std::string& anchorName, const std::vector<double>& op, const std::vector<double>& anchor) {
        const double opMin = min(op), opMed = median(op), anMin = min(anchor), anMed = median(anchor);
        out.emplace_back(kind + "ms_min", opMin * 1e3);
        out.emplace_back(kind + "ms_median", opMed * 1e3);
        out.emplace_back(kind + anchorName + "_ms_min", anMin * 1e3);
        out.emplace_back(kind + anchorName + "_ms_median", anMed * 1e3);
        out.emplace_back(kind + "ratio_min", opMin / anMin);
        out.emplace_back(kind + "ratio_median", opMed / anMed);
    }
    static double min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::vector<double> op_, anchor_, opCpu_, anchorCpu_;
};

}  // namespace fluvanta::bench
