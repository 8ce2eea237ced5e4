// GNU MP on demand: the exact signs of CgalDelaunay.cpp reach it only where
// a sign is too close to call in floating point, never to show the first
// window (platform/runtime/OnDemandLibrary.h). These are the functions of it
// that CGAL's exact numbers call. A sign cannot be made without them: where
// the library cannot be loaded, each call is run-time error 53 naming it.
#include <gmp.h>

#include "platform/runtime/OnDemandLibrary.h"
#include "platform/runtime/RuntimeError.h"

namespace {

void* LibGmp() {
    static void* const library = fluvanta::ondemand::Load({"libgmp.so.10", "libgmp.so"});
    return library;
}

[[noreturn]] void Missing() {
    throw fluvanta::RuntimeError(fluvanta::err::FileNotFound, "The GNU MP library (libgmp.so.10) cannot be loaded");
}

}  // namespace

extern "C" {

mp_limb_t mpn_add_n(mp_ptr rp, mp_srcptr up, mp_srcptr vp, mp_size_t n) {
    if (const auto f = fluvanta::ondemand::Function<&mpn_add_n>(LibGmp, "__gmpn_add_n")) return f(rp, up, vp, n);
    Missing();
}
mp_limb_t mpn_sub_n(mp_ptr rp, mp_srcptr up, mp_srcptr vp, mp_size_t n) {
    if (const auto f = fluvanta::ondemand::Function<&mpn_sub_n>(LibGmp, "__gmpn_sub_n")) return f(rp, up, vp, n);
    Missing();
}
mp_limb_t mpn_mul(mp_ptr rp, mp_srcptr up, mp_size_t un, mp_srcptr vp, mp_size_t vn) {
    if (const auto f = fluvanta::ondemand::Function<&mpn_mul>(LibGmp, "__gmpn_mul")) return f(rp, up, un, vp, vn);
    Missing();
}
void mpn_com(mp_ptr rp, mp_srcptr up, mp_size_t n) {
    if (const auto f = fluvanta::ondemand::Function<&mpn_com>(LibGmp, "__gmpn_com")) return f(rp, up, n);
    Missing();
}
void mpn_copyi(mp_ptr rp, mp_srcptr up, mp_size_t n) {
    if (const auto f = fluvanta::ondemand::Function<&mpn_copyi>(LibGmp, "__gmpn_copyi")) return f(rp, up, n);
    Missing();
}

}  // extern "C"
