#pragma once
// LeakCheckPause: while one lives, what this thread allocates is not
// reported as a leak by LeakSanitizer. For a test that drives a library
// which keeps objects of its own past the end of the program; nothing in
// other builds.
#if defined(__SANITIZE_ADDRESS__)
#define FLUVANTA_TEST_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLUVANTA_TEST_LSAN 1
#endif
#endif

#ifdef FLUVANTA_TEST_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace fluvanta::test {

class LeakCheckPause {
public:
#ifdef FLUVANTA_TEST_LSAN
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() = default;
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace fluvanta::test
