#include "platform/runtime/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace fluvanta {
namespace {

std::mt19937_64& engine() {
    thread_local std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    return gen;
}

}  // namespace

std::string NewGuidText() {
    std::array<unsigned char, 16> b{};
    std::uint64_t hi = engine()(), lo = engine()();
    for (int i = 0; i < 8; ++i) {
        b[static_cast<std::size_t>(i)] = static_cast<unsigned char>(hi >> (8 * i));
        b[static_cast<std::size_t>(8 + i)] = static_cast<unsigned char>(lo >> (8 * i));
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "{";
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 0x0F];
    }
    out += '}';
    return out;
}

}  // namespace fluvanta
