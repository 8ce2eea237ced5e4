#pragma once
// The program's own helper programs: small executables built with it that do
// risky work (reading outside files through libraries we cannot make safe)
// in a process of their own, so that a crash, a runaway allocation or a hang
// there reaches the program only as a failed answer.
//
// A helper is found beside the running program first, then in the build
// folder it was built in (tests and fuzz targets run from other folders).
// It is started with an argument list and no shell, with stdin from
// /dev/null, its error output discarded, no core files, and limits on its
// memory (address space; not under AddressSanitizer, whose shadow memory the
// limit would refuse), CPU time and the size of any file it writes (0).
// Its standard output is handed to the caller as it arrives.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// The full path of helper `name` ("fluvanta-xls-reader"); "" when it is
// nowhere to be found.
std::string HelperProgramPath(std::string_view name);

struct HelperLimits {
    std::uint64_t memoryBytes = 1ull << 30;  // address space of the helper
    int cpuSeconds = 60;
    int wallSeconds = 60;                    // killed when still running then
};

struct HelperRun {
    bool started = false;      // false: not found or could not be started
    bool exited = false;       // ended by itself (exitCode valid)
    int exitCode = -1;
    int signal = 0;            // the signal that ended it (0 when none)
    bool timedOut = false;     // killed at the wall-clock limit
    bool stoppedByReader = false;  // killed because the reader asked to stop
    std::string startError;    // why it could not be started
    // Ended by itself with exit code 0.
    bool succeeded() const { return started && exited && exitCode == 0 && !timedOut && !stoppedByReader; }
};

// Runs helper `name` with `arguments` and hands each piece of its standard
// output to `reader` as it arrives; the reader answers false to stop the
// helper (it is killed). Returns once the helper has ended and been reaped.
HelperRun RunHelperProgram(std::string_view name, const std::vector<std::string>& arguments,
                           const HelperLimits& limits,
                           const std::function<bool(std::string_view)>& reader);

}  // namespace fluvanta
