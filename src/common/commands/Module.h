#pragma once
// A part of the program loaded for the lifetime of an object: making the
// object registers the part's commands, windows and services (its load
// function), and its end takes them back (its unload function). Each part
// names its module beside its load and unload functions; the program makes
// its modules in one list, in load order, and they go in the reverse order.
#include <utility>

namespace fluvanta {

template <auto Load, auto Unload>
class Module {
public:
    template <class... Args>
    explicit Module(Args&&... args) {
        Load(std::forward<Args>(args)...);
    }
    ~Module() { Unload(); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
};

}  // namespace fluvanta
