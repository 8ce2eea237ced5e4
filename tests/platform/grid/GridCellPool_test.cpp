#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

#include "platform/grid/GridImpl.h"
#include "platform/runtime/Sanitizers.h"

namespace fluvanta::gridimpl {
namespace {

[[maybe_unused]] long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Rows of many widths each take blocks of their own size: a block taken
// costs the memory of that block, not of the whole slab it is cut from.
// Run in a child of its own, where every page written is a fault (its
// pages are the parent's until written), whatever the pool held before.
TEST(GridCellPool, TakingBlocksTouchesTheBlocksTakenNotTheirSlabs) {
#ifdef FLUVANTA_ASAN
    GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
#else
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 24 sizes of 1.3 to 2 KB, 64 blocks of each: each size cuts at
        // least one new slab of 64 KB (32 to 48 blocks), 16 pages.
        const long before = MinorFaults();
        for (std::size_t bytes = 1300; bytes <= 2048; bytes += 32)
            for (int i = 0; i < 64; ++i) (void)TakeCellBlock(bytes);
        const long faults = MinorFaults() - before;
        // A slab whose blocks were all written costs 16 faults: 24 sizes
        // would cost 384 and more. Untouched blocks cost none: the slabs'
        // first blocks (which keep the list of slabs) and the pool's own
        // lists, under 150.
        _exit(faults < 150 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "taking blocks wrote to the whole of their slabs";
#endif
}

}  // namespace
}  // namespace fluvanta::gridimpl
