#pragma once
// A shared library the program calls seldom, and never to show its first
// window, is not linked: the program defines each function of it that it
// calls, with the library's own declaration, and each goes to the
// library's function of that name, the library loaded the first time any of
// them is called and kept for the rest of the run. Where the library cannot
// be loaded, or lacks the function, the call answers as the library does for
// work it cannot do (the fallback each definition names).
//
// A function of such a library that the program begins to use is added to
// its file of definitions; until it is, the program does not link.
#include <dlfcn.h>

#include <initializer_list>

namespace fluvanta::ondemand {

// The first of `names` that loads, kept by the caller; nullptr when none does.
inline void* Load(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (void* lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return lib;
    return nullptr;
}

// The function `F` of the library that `library` loads, looked up by its
// `name` once; nullptr when the library or the function is missing.
template <auto F>
auto Function(void* (*library)(), const char* name) {
    using Fn = decltype(F);
    static const Fn found = [library, name] {
        void* lib = library();
        return lib ? reinterpret_cast<Fn>(::dlsym(lib, name)) : Fn(nullptr);
    }();
    return found;
}

}  // namespace fluvanta::ondemand

// The body of a definition: the library's `name` with the arguments, or
// `fallback` without it.
#define FLUVANTA_ON_DEMAND(library, name, fallback, ...)                                   \
    if (const auto f = ::fluvanta::ondemand::Function<&name>(library, #name)) return f(__VA_ARGS__); \
    return fallback

// The same for a function that returns nothing.
#define FLUVANTA_ON_DEMAND_VOID(library, name, ...)                                        \
    if (const auto f = ::fluvanta::ondemand::Function<&name>(library, #name)) f(__VA_ARGS__)
