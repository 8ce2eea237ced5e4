#pragma once
// FLUVANTA_ASAN is defined in a build under AddressSanitizer, whichever
// compiler made it (GCC names it one way, clang another).
#if defined(__SANITIZE_ADDRESS__)
#define FLUVANTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FLUVANTA_ASAN 1
#endif
#endif
