#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/grid/GridImpl.h"
#include "platform/grid/StoredText.h"
#include "platform/runtime/Sanitizers.h"

namespace fluvanta::gridimpl {
namespace {

[[maybe_unused]] long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Runs the check in a child process of its own (its pages the parent's until
// written, no block of the pool taken by another test) and gives its answer.
[[maybe_unused]] ::testing::AssertionResult InAChildOfItsOwn(bool (*check)()) {
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "no child process";
    if (child == 0) _exit(check() ? 0 : 1);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ::testing::AssertionFailure() << "the child did not end by itself";
    return WEXITSTATUS(status) == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
}

// Rows of many widths each take blocks of their own size: a block taken
// costs the memory of that block, not of the whole slab it is cut from.
// Run in a child of its own, where every page written is a fault (its
// pages are the parent's until written), whatever the pool held before.
TEST(GridCellPool, TakingBlocksTouchesTheBlocksTakenNotTheirSlabs) {
#ifdef FLUVANTA_ASAN
    GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
#else
    EXPECT_TRUE(InAChildOfItsOwn([] {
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
        return faults < 150;
    })) << "taking blocks wrote to the whole of their slabs";
#endif
}

// A thread takes blocks ahead of the ones it asks for (the whole list of
// blocks given back, say); when it ends they go back to the pool. A sheet
// of 50 rows emptied and filled again, a thread between the fillings that
// takes a row's block and gives it back: the rows keep taking the memory of
// one slab. Were the blocks a thread held ahead lost when it ended, each
// filling would take memory never used before. Run in a child of its own,
// where no other test has taken blocks of the size.
TEST(GridCellPool, BlocksAThreadTookAheadGoBackWhenItEnds) {
#ifdef FLUVANTA_ASAN
    GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
#else
    EXPECT_TRUE(InAChildOfItsOwn([] {
        constexpr std::size_t kBytes = 1000;  // a row of about 60 cells
        std::set<void*> seen;
        std::vector<void*> rows(50);
        for (int filling = 0; filling < 200; ++filling) {
            for (void*& b : rows) seen.insert(b = TakeCellBlock(kBytes));
            for (void* b : rows) GiveCellBlock(b, kBytes);
            std::thread([] { GiveCellBlock(TakeCellBlock(kBytes), kBytes); }).join();
        }
        // A slab holds 63 such blocks; lost, 200 fillings would take thousands.
        return seen.size() <= 200;
    })) << "the blocks a thread took ahead were lost when it ended";
#endif
}

// Every block handed out is the caller's alone, whole: a block of n bytes
// never shares a byte with another block that is still taken, whatever the
// sizes (below, at and above the edges of the size classes, and beyond
// the pooled sizes), when blocks go back and are taken again, and when
// threads take blocks and give back blocks other threads took.
TEST(GridCellPool, ABlockTakenIsTheCallersAloneUntilItIsGivenBack) {
    struct Taken {
        unsigned char* block;
        std::size_t bytes;
        unsigned char mark;
    };
    const std::size_t sizes[] = {1, 2, 31, 32, 33, 63, 64, 65, 100, 1000, 2015, 2016, 2047, 2048, 2049, 5000};
    auto fill = [](const Taken& t) { std::memset(t.block, t.mark, t.bytes); };
    auto intact = [](const Taken& t) {
        for (std::size_t i = 0; i < t.bytes; ++i)
            if (t.block[i] != t.mark) return false;
        return true;
    };
    // Takes `count` blocks of every size, each filled with its own mark.
    auto takeAll = [&](std::vector<Taken>& out, int count, unsigned char firstMark) {
        unsigned char mark = firstMark;
        for (int i = 0; i < count; ++i)
            for (std::size_t bytes : sizes) {
                Taken t{static_cast<unsigned char*>(TakeCellBlock(bytes)), bytes, mark};
                mark = static_cast<unsigned char>(mark * 31 + 7);
                fill(t);
                out.push_back(t);
            }
    };

    std::vector<Taken> live;
    takeAll(live, 40, 1);
    // Every other block goes back and as many are taken again.
    std::vector<Taken> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2) GiveCellBlock(live[i].block, live[i].bytes);
        else kept.push_back(live[i]);
    }
    takeAll(kept, 20, 2);
    int broken = 0;
    for (const Taken& t : kept) broken += !intact(t);
    EXPECT_EQ(broken, 0) << "a block taken was written through another";

    // Four threads take blocks and hand half of them to the next thread,
    // which gives them back while it takes its own.
    constexpr int kThreads = 4;
    std::vector<Taken> handed[kThreads];
    std::vector<Taken> own[kThreads];
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n)
        threads.emplace_back([&, n] {
            takeAll(own[n], 30, static_cast<unsigned char>(10 + n));
            for (std::size_t i = own[n].size() / 2; i < own[n].size(); ++i) handed[n].push_back(own[n][i]);
            own[n].resize(own[n].size() / 2);
        });
    for (auto& t : threads) t.join();
    threads.clear();
    for (int n = 0; n < kThreads; ++n)
        threads.emplace_back([&, n] {
            for (const Taken& t : handed[(n + 1) % kThreads]) GiveCellBlock(t.block, t.bytes);
            takeAll(own[n], 15, static_cast<unsigned char>(20 + n));
        });
    for (auto& t : threads) t.join();
    for (const Taken& t : kept) broken += !intact(t);
    for (const auto& mine : own)
        for (const Taken& t : mine) broken += !intact(t);
    EXPECT_EQ(broken, 0) << "a block taken was written through another";

    for (const Taken& t : kept) GiveCellBlock(t.block, t.bytes);
    for (const auto& mine : own)
        for (const Taken& t : mine) GiveCellBlock(t.block, t.bytes);
}

// A thread's own objects that go after the pool took back what the thread
// held (its last thread-local objects to end) still take blocks, as many as
// they ask for: the pool then serves them one at a time, cutting new slabs
// as it must. Run in a child of its own.
TEST(GridCellPool, BlocksTakenWhileAThreadEndsAreServed) {
#ifdef FLUVANTA_ASAN
    GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
#else
    EXPECT_TRUE(InAChildOfItsOwn([] {
        static bool whole = false;
        // Made before the thread's first block, so it ends after the pool's
        // own end-of-thread hook.
        struct LastToEnd {
            bool armed = false;
            ~LastToEnd() {
                if (!armed) return;
                constexpr std::size_t kBytes = 2000;
                std::vector<unsigned char*> blocks;
                for (int i = 0; i < 500; ++i) {  // more than the pool holds of the size
                    auto* b = static_cast<unsigned char*>(TakeCellBlock(kBytes));
                    std::memset(b, i & 0xFF, kBytes);
                    blocks.push_back(b);
                }
                whole = true;
                for (std::size_t i = 0; i < blocks.size(); ++i)
                    whole = whole && blocks[i][0] == (i & 0xFF) && blocks[i][kBytes - 1] == (i & 0xFF);
                for (unsigned char* b : blocks) GiveCellBlock(b, kBytes);
            }
        };
        std::thread([] {
            static thread_local LastToEnd last;
            last.armed = true;
            GiveCellBlock(TakeCellBlock(2000), 2000);
        }).join();
        return whole;
    })) << "a block taken while a thread ended was not served";
#endif
}

// A cell's long text gives its block back when the cell takes another text,
// short or long: a cell rewritten many times keeps using the same few
// blocks. Run in a child of its own, where no other test has taken blocks
// of the size.
TEST(GridCellPool, ACellsLongTextGivesItsBlockBackWhenReplaced) {
#ifdef FLUVANTA_ASAN
    GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
#else
    for (bool byShort : {true, false}) {
        SCOPED_TRACE(byShort ? "replaced by a short text" : "replaced by another long text");
        static bool shortNext;
        shortNext = byShort;
        EXPECT_TRUE(InAChildOfItsOwn([] {
            const std::string a(1500, 'a'), b(1500, 'b');  // a long remark, about 47 units
            std::set<const char*> seen;
            StoredText cell;
            for (int i = 0; i < 5000; ++i) {
                cell.assign(a);
                seen.insert(cell.view().data());
                cell.assign(shortNext ? std::string_view("MH1") : std::string_view(b));
                if (!shortNext) seen.insert(cell.view().data());
            }
            // Lost, 5000 rewrites would take 5000 blocks and more.
            return seen.size() <= 200 && cell.view() == (shortNext ? std::string_view("MH1") : std::string_view(b));
        })) << "a replaced long text kept its block";
    }
#endif
}

}  // namespace
}  // namespace fluvanta::gridimpl
