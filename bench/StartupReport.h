// What a program timed by startup_bench tells it when its first window has
// been shown (StartupProbeHook.cpp writes it, startup_bench.cpp reads it).
#pragma once

#include <cstdint>

namespace fluvanta::bench {

struct StartupReport {
    char shown = '1';
    std::int64_t shownNs = 0;  // CLOCK_MONOTONIC, the clock of std::chrono::steady_clock
    std::int64_t cpuUs = 0;    // user and system time of all its threads so far
    std::int64_t peakKiB = 0;  // peak resident memory so far
};

}  // namespace fluvanta::bench
