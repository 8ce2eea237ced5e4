// The column index of the grid model: rows by the case-folded hash of their
// text, in an open-addressed table with linear probing.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/grid/GridImpl.h"
#include "platform/runtime/Text.h"

namespace fluvanta::gridimpl {

namespace {
// Eight bytes upper-cased as ToUpperAnsi does: ASCII letters all at once,
// any other byte (accented letters) through the one table.
[[gnu::always_inline]] inline std::uint64_t FoldWord(std::uint64_t w) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    if (w & kHigh) {
        std::uint64_t out = 0;
        for (int i = 0; i < 8; ++i) {
            const auto b = static_cast<unsigned char>(ToUpperAnsi(static_cast<char>((w >> (8 * i)) & 0xFF)));
            out |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        return out;
    }
    // Bytes below 0x80: a byte of a..z has its high bit set in w + 0x1F and
    // clear in w + 0x05 (no carry crosses a byte); those lose 0x20.
    const std::uint64_t lower = ((w + 0x1F1F1F1F1F1F1F1FULL) & ~(w + 0x0505050505050505ULL)) & kHigh;
    return w - (lower >> 2);
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}
}  // namespace

std::uint64_t FoldHash(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = Mix(h ^ FoldWord(w)) + 0x9E3779B97F4A7C15ULL;
    }
    if (const std::size_t rest = s.size() - i; rest > 0) {
        // The last bytes in the low places, zeros above them (zero bytes
        // fold to themselves), read without a call: the text's last eight
        // bytes shifted down when it has eight, else two overlapping words
        // of four, or three of its bytes, put together.
        std::uint64_t w = 0;
        const char* t = s.data() + i;
        if constexpr (std::endian::native == std::endian::little) {
            if (s.size() >= 8) {
                std::memcpy(&w, s.data() + s.size() - 8, 8);
                w >>= 8 * (8 - rest);
            } else if (rest >= 4) {
                std::uint32_t lo, hi;
                std::memcpy(&lo, t, 4);
                std::memcpy(&hi, t + rest - 4, 4);
                w = lo | (static_cast<std::uint64_t>(hi) << (8 * (rest - 4)));
            } else {
                const auto byte = [t](std::size_t k) { return static_cast<std::uint64_t>(static_cast<unsigned char>(t[k])); };
                w = byte(0) | (byte(rest / 2) << (8 * (rest / 2))) | (byte(rest - 1) << (8 * (rest - 1)));
            }
        } else {
            std::memcpy(&w, t, rest);
        }
        h = Mix(h ^ FoldWord(w)) + 0x9E3779B97F4A7C15ULL;
    }
    return Mix(h);
}

const ColumnIndex::Slot* ColumnIndex::find(std::uint32_t tag) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(tag);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.row == 0) return nullptr;
        if (s.tag == tag) return &s;
    }
}

std::span<const std::int32_t> ColumnIndex::rows(std::uint64_t h) const {
    const Slot* s = find(tagOf(h));
    if (!s) return {};
    if (s->row > 0) return {&s->row, 1};
    return lists_[static_cast<std::size_t>(-s->row - 1)];
}

void ColumnIndex::reserve(std::size_t keys) {
    std::size_t cap = 16;
    while (cap < keys * 2) cap *= 2;
    if (cap <= slots_.size()) return;
    std::vector<Slot> old(cap);
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(cap);
    const std::size_t mask = cap - 1;
    for (const Slot& s : old) {
        if (s.row == 0) continue;
        std::size_t i = home(s.tag);
        while (slots_[i].row != 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void ColumnIndex::grow() { reserve(std::max<std::size_t>(used_ + 1, slots_.size())); }

void ColumnIndex::insert(std::uint32_t tag, std::int32_t row) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(tag);
    while (slots_[i].row != 0) i = (i + 1) & mask;
    slots_[i] = Slot{tag, row};
    ++used_;
}

void ColumnIndex::addToKey(Slot& slot, std::int32_t row) {
    Slot* s = &slot;
    if (s->row > 0) {
        if (s->row == row) return;
        // A second row: the slot gets a list.
        std::int32_t li;
        if (!freeLists_.empty()) {
            li = freeLists_.back();
            freeLists_.pop_back();
        } else {
            li = static_cast<std::int32_t>(lists_.size());
            lists_.emplace_back();
        }
        auto& v = lists_[static_cast<std::size_t>(li)];
        v.clear();
        v.push_back(std::min(s->row, row));
        v.push_back(std::max(s->row, row));
        s->row = -li - 1;
        return;
    }
    auto& v = lists_[static_cast<std::size_t>(-s->row - 1)];
    if (v.back() < row) {
        v.push_back(row);
        return;
    }
    auto p = std::lower_bound(v.begin(), v.end(), row);
    if (p != v.end() && *p == row) return;
    v.insert(p, row);
}

void ColumnIndex::erase(Slot* s) {
    // Backward-shift deletion: later slots of the same probe run move up, so
    // that no search stops early at the hole.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = static_cast<std::size_t>(s - slots_.data());
    for (std::size_t i = (hole + 1) & mask; slots_[i].row != 0; i = (i + 1) & mask) {
        const std::size_t want = home(slots_[i].tag);
        // Moves when its home is not within (hole, i] (cyclically).
        const bool between = hole <= i ? (want > hole && want <= i) : (want > hole || want <= i);
        if (!between) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void ColumnIndex::remove(std::uint64_t h, std::int32_t row) {
    Slot* s = find(tagOf(h));
    if (!s) return;
    if (s->row > 0) {
        if (s->row == row) erase(s);
        return;
    }
    const std::int32_t li = -s->row - 1;
    auto& v = lists_[static_cast<std::size_t>(li)];
    auto p = std::lower_bound(v.begin(), v.end(), row);
    if (p == v.end() || *p != row) return;
    v.erase(p);
    if (v.size() == 1) {
        s->row = v.front();
        freeLists_.push_back(li);
    }
}

void ColumnIndex::shift(std::int32_t at, std::int32_t n, std::int32_t maxRows) {
    const std::int32_t goneEnd = n < 0 ? at - n : at;
    auto moved = [&](std::int32_t r) -> std::int32_t {
        if (r < at) return r <= maxRows ? r : 0;
        if (r < goneEnd) return 0;
        r += n;
        return r <= maxRows ? r : 0;
    };
    ColumnIndex out;
    out.reserve(used_);
    for (const Slot& s : slots_) {
        if (s.row == 0) continue;
        if (s.row > 0) {
            if (std::int32_t r = moved(s.row)) out.addTag(s.tag, r);
            continue;
        }
        for (std::int32_t r : lists_[static_cast<std::size_t>(-s.row - 1)])
            if (std::int32_t m = moved(r)) out.addTag(s.tag, m);
    }
    *this = std::move(out);
}

}  // namespace fluvanta::gridimpl
