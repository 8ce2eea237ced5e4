// The pool of the rows' cell blocks (see CellAllocator in GridImpl.h).
//
// Blocks up to kLargest bytes are served by size class (multiples of
// kUnit), each class the untaken part of its newest slab and a list of the
// blocks given back, threaded through the blocks themselves; slabs are cut
// from the heap, and a sheet refilled after it was emptied takes the same
// memory again. Larger blocks come from the heap. The slabs
// are never given back: the pool holds what the most rows ever held. A spin
// lock guards the lists (held for a few instructions), for grids used from
// more than one thread.
//
// A thread takes blocks ahead, a class at a time: a run of the newest slab
// or the whole list of blocks given back, the blocks the pool would have
// handed it next, in the same order. A sheet filled row by row then takes
// the lock once for many rows (a lock is a barrier at which the processor
// waits for every store before it). What a thread holds ahead goes back to
// the pool when the thread ends.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/grid/GridImpl.h"
#include "platform/runtime/Sanitizers.h"

namespace fluvanta::gridimpl {

namespace {

constexpr std::size_t kUnit = 32;                // two cells
constexpr std::size_t kLargest = 64 * kUnit;     // a row of 128 cells
constexpr std::size_t kClasses = kLargest / kUnit;
constexpr std::size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Fresh blocks of a run are cut from a slab this many bytes at a time (at
// least one block, at most kMostAhead).
constexpr std::size_t kAheadBytes = 4096;
constexpr std::size_t kMostAhead = 32;

// What a thread has taken ahead of one class: a run of a slab [next, end),
// or a chain of blocks given back (first .. last, linked through them).
struct Ahead {
    char* next = nullptr;
    char* end = nullptr;
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;
};

// A thread's blocks taken ahead, by class. Plain data, so that it lasts
// (and reads as empty once given back) until the thread's very end.
struct ThreadBlocks {
    Ahead ahead[kClasses];
    bool registered = false;  // the thread's end gives them back
    bool ended = false;       // given back: the thread takes from the pool itself
};
thread_local ThreadBlocks tBlocks;

class Pool {
public:
    // A block of class k from what the thread took ahead, else from the pool.
    [[gnu::always_inline]] void* take(std::size_t k) {
        Ahead& a = tBlocks.ahead[k];
        if (a.next != a.end) {
            void* b = a.next;
            a.next += (k + 1) * kUnit;
            return b;
        }
        if (a.first) {
            FreeBlock* b = a.first;
            a.first = b->next;
            if (!a.first) a.last = nullptr;
            return b;
        }
        return takeAhead(k);
    }
    void give(void* block, std::size_t bytes) noexcept {
        const std::size_t k = classOf(bytes);
        const Lock lock(busy_);
        free_[k].append(static_cast<FreeBlock*>(block));
    }
    static std::size_t classOf(std::size_t bytes) { return (bytes + kUnit - 1) / kUnit - 1; }
    // What the thread took ahead back to the pool (its end): a run that the
    // slab's untaken part begins after again joins it, any other block
    // goes on the list.
    void giveBack(ThreadBlocks& t) noexcept {
        const Lock lock(busy_);
        for (std::size_t k = 0; k < kClasses; ++k) {
            Ahead& a = t.ahead[k];
            const std::size_t size = (k + 1) * kUnit;
            if (a.next != a.end && fresh_[k].next == a.end) {
                fresh_[k].next = a.next;
            } else {
                for (char* b = a.next; b != a.end; b += size) free_[k].append(reinterpret_cast<FreeBlock*>(b));
            }
            if (a.first) free_[k].appendChain(a.first, a.last);
            a = Ahead{};
        }
        t.ended = true;
    }

private:
    // The pool's next block of class k, and the thread's next ones ahead
    // of it: the rest of a run of the newest slab, or the rest of the list.
    [[gnu::noinline]] void* takeAhead(std::size_t k) {
        ThreadBlocks& t = tBlocks;
        if (t.ended) return takeOne(k);
        if (!t.registered) registerThread(t);
        const Lock lock(busy_);
        Fresh& fresh = fresh_[k];
        List& list = free_[k];
        if (fresh.next == fresh.end && !list.head) refill(k);
        const std::size_t size = (k + 1) * kUnit;
        if (fresh.next != fresh.end) {
            const std::size_t left = static_cast<std::size_t>(fresh.end - fresh.next) / size;
            const std::size_t n = std::min({left, kMostAhead, std::max<std::size_t>(kAheadBytes / size, 1)});
            char* b = fresh.next;
            fresh.next += n * size;
            t.ahead[k].next = b + size;
            t.ahead[k].end = fresh.next;
            return b;
        }
        FreeBlock* b = list.head;
        t.ahead[k].first = b->next;
        t.ahead[k].last = b->next ? list.tail : nullptr;
        list.head = list.tail = nullptr;
        return b;
    }
    static void registerThread(ThreadBlocks& t);
    void* takeOne(std::size_t k) {
        const Lock lock(busy_);
        // The blocks of the class's newest slab not yet handed out come
        // before those given back since it was cut (they would stand before
        // them on one list), in the order of their addresses; a slab is cut
        // only when both are used up.
        Fresh& fresh = fresh_[k];
        List& list = free_[k];
        if (fresh.next == fresh.end && !list.head) refill(k);
        if (fresh.next != fresh.end) {
            void* b = fresh.next;
            fresh.next += (k + 1) * kUnit;
            return b;
        }
        FreeBlock* b = list.head;
        list.head = b->next;
        if (!list.head) list.tail = nullptr;
        return b;
    }

    class Lock {
    public:
        explicit Lock(std::atomic_flag& flag) noexcept : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire))
                while (flag_.test(std::memory_order_relaxed)) {
                }
        }
        ~Lock() { flag_.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& flag_;
    };
    // A new slab for blocks of class k (a slab holds at least 32 blocks),
    // handed out in the order of their addresses. Its memory is touched
    // only as its blocks are taken: a class that a few rows use costs the
    // pages they use, not the slab's.
    void refill(std::size_t k) {
        const std::size_t size = (k + 1) * kUnit;
        auto* slab = static_cast<char*>(::operator new(kSlab));
        slabs_ = new (slab) FreeBlock{slabs_};  // the slab's first block keeps the list of slabs
        fresh_[k].next = slab + size;
        fresh_[k].end = slab + (kSlab / size) * size;
    }

    // Free blocks of one size, taken from the front and given back at the
    // end: the rows of a sheet emptied and filled again take back their
    // blocks in the order they gave them, so that rows made one after the
    // other keep lying one after the other as readers of whole sheets walk
    // them.
    struct List {
        FreeBlock* head = nullptr;
        FreeBlock* tail = nullptr;
        void append(FreeBlock* b) {
            b->next = nullptr;
            (tail ? tail->next : head) = b;
            tail = b;
        }
        void appendChain(FreeBlock* first, FreeBlock* last) {
            last->next = nullptr;
            (tail ? tail->next : head) = first;
            tail = last;
        }
    };
    // The part of a class's newest slab not yet handed out.
    struct Fresh {
        char* next = nullptr;
        char* end = nullptr;
    };
    std::atomic_flag busy_;
    Fresh fresh_[kClasses];
    List free_[kClasses];
    FreeBlock* slabs_ = nullptr;  // every slab, so that the memory stays reachable
};

Pool& ThePool() {
    // Made once and never destroyed: blocks may be given back while the
    // program ends, after objects with static storage are gone.
    static Pool* pool = new Pool;
    return *pool;
}

// Gives the thread's blocks back when it ends (for the program's first
// thread: before objects with static storage go, whose blocks then go
// straight to the pool).
struct ThreadEnd {
    ~ThreadEnd() { ThePool().giveBack(tBlocks); }
};

void Pool::registerThread(ThreadBlocks& t) {
    t.registered = true;
    static thread_local ThreadEnd end;
    (void)end;
}

}  // namespace

// Under AddressSanitizer every block is the heap's own, so that a text used
// after its row let it go is still caught.
#ifdef FLUVANTA_ASAN
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* TakeCellBlock(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kPooled || bytes > kLargest) return ::operator new(bytes);
    return ThePool().take(Pool::classOf(bytes));
}

void GiveCellBlock(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (!kPooled || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    ThePool().give(block, bytes);
}

}  // namespace fluvanta::gridimpl

namespace fluvanta {

// A long text takes a block of its exact length from the pool; the text may
// be this cell's own, so the new block is filled before the old one goes.
void StoredText::assignSlow(std::string_view t) {
    if (t.size() <= kShort) {
        // Read before the block it may lie in goes back.
        char copy[kShort];
        if (!t.empty()) std::memcpy(copy, t.data(), t.size());
        releaseLong();
        copyShort(copy, t.size());
        return;
    }
    if (t.size() > UINT32_MAX) throw std::length_error("a cell's text is too long");
    auto* block = static_cast<char*>(gridimpl::TakeCellBlock(t.size()));
    std::memcpy(block, t.data(), t.size());
    release();
    const auto n = static_cast<std::uint32_t>(t.size());
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + 8, &n, sizeof n);
    bytes_[kTag] = kLong;
}

void StoredText::releaseLong() noexcept { gridimpl::GiveCellBlock(const_cast<char*>(longData()), longSize()); }

}  // namespace fluvanta
