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

class Pool {
public:
    void* take(std::size_t bytes) {
        const std::size_t k = classOf(bytes);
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
    void give(void* block, std::size_t bytes) noexcept {
        const std::size_t k = classOf(bytes);
        const Lock lock(busy_);
        free_[k].append(static_cast<FreeBlock*>(block));
    }

private:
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
    static std::size_t classOf(std::size_t bytes) { return (bytes + kUnit - 1) / kUnit - 1; }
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
    return ThePool().take(bytes);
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
