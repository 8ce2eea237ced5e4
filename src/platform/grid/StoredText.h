#pragma once
// A cell's text as a row of the grid holds it, in 16 bytes: a text of up to
// 15 characters in place, a longer one in a block of its own taken from the
// grid's cell pool. Most cells (node IDs, levels, types, counts) are short,
// so that a row of them takes half the memory a row of std::string would,
// and filling a sheet touches half as much.
//
// Bytes 0..14 hold a short text and byte 15 its length (0: the empty text).
// A long text keeps its block's address in bytes 0..7, its length in bytes
// 8..11 and kLong in byte 15; a long text is never shorter than 16.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/grid/CellView.h"

namespace fluvanta {

class StoredText {
public:
    StoredText() noexcept = default;
    explicit StoredText(std::string_view t) { assign(t); }
    StoredText(const StoredText& o) { assign(o.view()); }
    StoredText(StoredText&& o) noexcept {
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.bytes_[kTag] = 0;
    }
    StoredText& operator=(const StoredText& o) {
        if (this != &o) assign(o.view());
        return *this;
    }
    StoredText& operator=(StoredText&& o) noexcept {
        if (this != &o) {
            release();
            std::memcpy(bytes_, o.bytes_, sizeof bytes_);
            o.bytes_[kTag] = 0;
        }
        return *this;
    }
    ~StoredText() { release(); }

    bool empty() const noexcept { return bytes_[kTag] == 0; }
    std::size_t size() const noexcept { return isLong() ? longSize() : bytes_[kTag]; }
    CellView view() const noexcept {
        if (!isLong()) return CellView(std::string_view(reinterpret_cast<const char*>(bytes_), bytes_[kTag]));
        return CellView(std::string_view(longData(), longSize()));
    }
    operator std::string_view() const noexcept { return view(); }

    void assign(std::string_view t) {
        if (t.size() <= kShort && !isLong()) {
            copyShort(t.data(), t.size());
            return;
        }
        assignSlow(t);
    }
    void clear() noexcept {
        release();
        bytes_[kTag] = 0;
    }

    friend bool operator==(const StoredText& a, std::string_view b) noexcept { return a.view() == b; }

private:
    static constexpr std::size_t kShort = 15;
    static constexpr std::size_t kTag = 15;
    static constexpr unsigned char kLong = 0xFF;

    bool isLong() const noexcept { return bytes_[kTag] == kLong; }
    // A short text into place, read whole before it is written (it may be
    // this cell's own): two overlapping words, with no call.
    void copyShort(const char* s, std::size_t n) noexcept {
        if (n >= 8) {
            std::uint64_t a, b;
            std::memcpy(&a, s, 8);
            std::memcpy(&b, s + n - 8, 8);
            std::memcpy(bytes_, &a, 8);
            std::memcpy(bytes_ + n - 8, &b, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, s, 4);
            std::memcpy(&b, s + n - 4, 4);
            std::memcpy(bytes_, &a, 4);
            std::memcpy(bytes_ + n - 4, &b, 4);
        } else if (n > 0) {
            const char a = s[0], b = s[n / 2], c = s[n - 1];
            bytes_[0] = static_cast<unsigned char>(a);
            bytes_[n / 2] = static_cast<unsigned char>(b);
            bytes_[n - 1] = static_cast<unsigned char>(c);
        }
        bytes_[kTag] = static_cast<unsigned char>(n);
    }
    const char* longData() const noexcept {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::size_t longSize() const noexcept {
        std::uint32_t n;
        std::memcpy(&n, bytes_ + 8, sizeof n);
        return n;
    }
    void release() noexcept {
        if (isLong()) releaseLong();
    }
    void assignSlow(std::string_view t);
    void releaseLong() noexcept;

    alignas(8) unsigned char bytes_[16] = {};
};

static_assert(sizeof(StoredText) == 16);

}  // namespace fluvanta
