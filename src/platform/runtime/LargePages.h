#pragma once
// Advice to the operating system about large blocks of memory a program is
// about to fill, or is done with.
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

// Gives the whole pages inside [data, data + bytes) back to the system,
// for a list that is read once from front to back: the part already read
// stops taking memory while the rest is still being read. What those pages
// held reads as zeros afterwards; bytes at either end that share a page
// with memory still in use are kept.
void GiveBackPages(void* data, std::size_t bytes);

// Gives memory the program has freed, and the heap still holds, back to the
// system: after a step that let go of large working lists, before the step
// that fills the most memory.
void GiveBackFreedMemory();

}  // namespace fluvanta
