#include "platform/runtime/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace fluvanta {

namespace {

#if defined(__linux__)
// Gives the advice for the whole pages of `page` bytes (a power of two)
// inside [data, data + bytes).
void adviseWholePages(const void* data, std::size_t bytes, std::uintptr_t page, int advice) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (start + page - 1) & ~(page - 1);
    const std::uintptr_t to = (start + bytes) & ~(page - 1);
    if (data && to > from) madvise(reinterpret_cast<void*>(from), to - from, advice);
}
#endif

}  // namespace

void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    adviseWholePages(data, bytes, std::uintptr_t{1} << 21, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void GiveBackPages(void* data, std::size_t bytes) {
#if defined(__linux__)
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    adviseWholePages(data, bytes, page, MADV_DONTNEED);
#else
    (void)data;
    (void)bytes;
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace fluvanta
