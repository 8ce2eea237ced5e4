#include "platform/runtime/LargePages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace fluvanta;

// Pages given back read as zeros and take no memory; bytes that share a page
// with memory still in use, at either end of the stretch, keep what they held.
TEST(GiveBackPages, OnlyWholePagesInsideTheStretchAreGivenBack) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 8;
    auto* block = static_cast<unsigned char*>(
        ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 0xAB, pages * page);
    const auto resident = [&] {
        std::vector<unsigned char> in(pages);
        ::mincore(block, pages * page, in.data());
        std::size_t n = 0;
        for (unsigned char v : in) n += v & 1;
        return n;
    };
    ASSERT_EQ(resident(), pages);
    // From the middle of page 1 to the middle of page 5: pages 2, 3 and 4 go.
    GiveBackPages(block + page + page / 2, 4 * page);
    EXPECT_EQ(resident(), pages - 3);
    for (std::size_t i = 0; i < pages * page; ++i) {
        const bool given = i >= 2 * page && i < 5 * page;
        if (block[i] != (given ? 0 : 0xAB)) {
            ADD_FAILURE() << "byte " << i << " holds " << int(block[i]);
            break;
        }
    }
    // A stretch inside one page gives nothing back.
    GiveBackPages(block + 10, page - 20);
    EXPECT_EQ(block[10], 0xAB);
    GiveBackPages(nullptr, 4 * page);
    ::munmap(block, pages * page);
}
