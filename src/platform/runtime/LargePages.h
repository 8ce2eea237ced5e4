#pragma once
// Advice to the operating system about a large block of memory a program is
// about to fill.
#include <cstddef>

namespace fluvanta {

// Asks for the whole large pages inside [data, data + bytes) to be backed by
// large pages where the system offers them (Linux transparent huge pages): a
// table of many megabytes that is filled and then read in no particular
// order costs far fewer page faults and address-translation misses. Memory
// not yet touched is still not taken; the contents are unaffected. Does
// nothing where the system has no such pages, nor for a block that holds no
// whole large page.
void AdviseLargePages(const void* data, std::size_t bytes);

}  // namespace fluvanta
