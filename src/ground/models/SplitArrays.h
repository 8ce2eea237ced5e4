#pragma once
// Element numbering of ground-model arrays, and the split-array index view.
//
// Every per-point and per-triangle quantity of a ground model is numbered from
// 1; element 0 is never a point or a triangle. Two layouts are in use:
//
//  * The split layout keeps elements in blocks of 100: element n lives at row
//    n mod 100 of block n div 100. Element numbers are 32-bit, so a split
//    array holds at most 2,147,483,599 elements (blocks 0..21,474,835); a
//    survey of millions of points and its triangles fit with room to spare.
//    An array that must hold elements 1..count has blocks 0..count div 100;
//    a count of 0 still gives one block.
//  * The flat layout keeps elements 0..count in one run.
//
// Row r of block b is element b * 100 + r, so both layouts store element n at
// the same place of one contiguous run. SplitArray therefore keeps its data
// flat, with element n at index n, and only remembers its block bound; the
// split procedures address it by (row, block) or by element number and see
// exactly the numbering they expect, while the flat procedures and the
// spatial indexes read the very same storage through data() without a copy.
// Element numbers are 32-bit throughout.
#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {

inline constexpr std::int32_t kSplitBlockSize = 100;
// The largest block whose elements all have 32-bit numbers.
inline constexpr std::int32_t kMaxSplitBlock = (INT32_MAX - (kSplitBlockSize - 1)) / kSplitBlockSize;
// Elements 1..kMaxSplitElement fit a split array.
inline constexpr std::int32_t kMaxSplitElement = kMaxSplitBlock * kSplitBlockSize + 99;

// Row and block of element n: row = n mod blockSize, block = n div blockSize
// (every caller passes 100). For n from 0 up, each n has its own pair, the row
// stays 0..blockSize-1 and the block never falls as n grows. A block beyond
// kMaxSplitBlock (with a block size below 100) raises run-time error 6
// (overflow).
void CONVERTLONGARRAYINDEX(std::int32_t n, std::int32_t blockSize, std::int32_t& row, std::int32_t& block);

// The block of element n (n div 100).
constexpr std::int32_t BlockOf(std::int32_t n) { return n / kSplitBlockSize; }
// The last block an array for elements 1..count needs (count div 100).
constexpr std::int32_t LastBlockFor(std::int32_t count) { return count < 0 ? 0 : count / kSplitBlockSize; }

// Three 32-bit values per triangle: vertex or neighbour slots 1, 2, 3 at
// indexes 0, 1, 2.
using TriSlots = std::array<std::int32_t, 3>;

// A split array (rows 0..99 by blocks 0..lastBlock()) with element n at
// index n of one contiguous run of (lastBlock() + 1) * 100 elements.
template <class T>
class SplitArray {
public:
    SplitArray() : data_(kSplitBlockSize) {}
    explicit SplitArray(std::int32_t lastBlock) { redim(lastBlock); }

    std::int32_t lastBlock() const { return static_cast<std::int32_t>(data_.size()) / kSplitBlockSize - 1; }
    // Number of elements the storage holds (elements 0..size()-1).
    std::int32_t size() const { return static_cast<std::int32_t>(data_.size()); }

    // Re-dimensions to blocks 0..lastBlock, all elements reset (ReDim).
    void redim(std::int32_t lastBlock) {
        checkBlock(lastBlock);
        data_.assign(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize, T{});
    }
    // Re-dimensions to blocks 0..lastBlock keeping the contents of the blocks
    // that stay (ReDim Preserve on the last dimension).
    void redimPreserve(std::int32_t lastBlock) {
        checkBlock(lastBlock);
        data_.resize(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize);
    }
    // Grows (never shrinks) so that element n exists.
    void ensureElement(std::int32_t n) {
        if (n >= size()) redimPreserve(BlockOf(n));
    }
    // Storage for blocks 0..lastBlock set aside, the array unchanged: growing
    // up to them later moves nothing. Memory is taken up only as the array
    // grows into it.
    void reserve(std::int32_t lastBlock) {
        checkBlock(lastBlock);
        data_.reserve(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize);
    }
    // Back to one empty block, its storage released.
    void reset() {
        std::vector<T>().swap(data_);
        data_.resize(kSplitBlockSize);
    }

    // Element n. Out of the array: run-time error 9.
    T& operator[](std::int32_t n) {
        if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
        return data_[static_cast<std::size_t>(n)];
    }
    const T& operator[](std::int32_t n) const {
        if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
        return data_[static_cast<std::size_t>(n)];
    }
    // Element at (row, block), as the split procedures address it.
    T& at(std::int32_t row, std::int32_t block) {
        if (row < 0 || row >= kSplitBlockSize) raiseError(err::SubscriptOutOfRange);
        return (*this)[block * kSplitBlockSize + row];
    }
    const T& at(std::int32_t row, std::int32_t block) const {
        if (row < 0 || row >= kSplitBlockSize) raiseError(err::SubscriptOutOfRange);
        return (*this)[block * kSplitBlockSize + row];
    }

    // The flat view: element n at index n (hot loops index it directly).
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    std::span<T> span() { return data_; }
    std::span<const T> span() const { return data_; }
    std::vector<T>& storage() { return data_; }
    const std::vector<T>& storage() const { return data_; }

    void swap(SplitArray& other) noexcept { data_.swap(other.data_); }

private:
    static void checkBlock(std::int32_t lastBlock) {
        if (lastBlock < 0) raiseError(err::SubscriptOutOfRange);
        if (lastBlock > kMaxSplitBlock) raiseError(err::Overflow);
    }
    std::vector<T> data_;
};

}  // namespace fluvanta::ground
