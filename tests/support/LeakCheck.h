#pragma once
// LeakCheckPause: while one lives, what this thread allocates is not
// reported as a leak by LeakSanitizer. For a test that drives a library
// which keeps objects of its own past the end of the program; nothing in
// other builds.
#include "platform/runtime/Sanitizers.h"

#ifdef FLUVANTA_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace fluvanta::test {

class LeakCheckPause {
public:
#ifdef FLUVANTA_ASAN
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}  // held for its scope: not a variable left unused
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace fluvanta::test
