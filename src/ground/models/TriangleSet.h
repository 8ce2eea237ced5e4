#pragma once
// A set of triangle numbers (from 1) for the walks that must not take a
// triangle twice while cutting one outline: open addressing in a table kept
// at most half full, and the slots taken listed, so that emptying it costs
// what was put in, not the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fluvanta::ground {

class TriangleSet {
public:
    void clear() {
        for (std::size_t k = 0; k < count_; ++k) slots_[used_[k]] = 0;
        count_ = 0;
    }
    // False when t was in the set already.
    [[gnu::always_inline]] bool insert(std::int32_t t) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        std::size_t i = slotOf(t);
        while (slots_[i] != 0) {
            if (slots_[i] == t) return false;
            i = (i + 1) & (slots_.size() - 1);
        }
        slots_[i] = t;
        used_[count_++] = i;  // (room for half the slots: grow keeps it so)
        return true;
    }
    bool contains(std::int32_t t) const {
        if (slots_.empty()) return false;
        for (std::size_t i = slotOf(t); slots_[i] != 0; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i] == t) return true;
        return false;
    }

private:
    std::size_t slotOf(std::int32_t t) const {
        return (static_cast<std::size_t>(static_cast<std::uint32_t>(t)) * 2654435761u) & (slots_.size() - 1);
    }
    void grow() {
        std::vector<std::int32_t> kept;
        kept.reserve(count_);
        for (std::size_t k = 0; k < count_; ++k) kept.push_back(slots_[used_[k]]);
        slots_.assign(std::max<std::size_t>(256, slots_.size() * 2), 0);
        used_.assign(slots_.size() / 2, 0);
        count_ = 0;
        for (std::int32_t t : kept) insert(t);
    }
    std::vector<std::int32_t> slots_;  // triangle numbers; 0 free
    std::vector<std::size_t> used_;    // the slots taken, the first count_
    std::size_t count_ = 0;
};

}  // namespace fluvanta::ground
