#pragma once
// A split array of short texts (the labels and point numbers of a model's
// points), element n at index n like SplitArray.
//
// A survey's texts are short and a model holds millions of them, so each
// element takes 8 bytes: a text of up to 7 bytes is kept in them; a longer
// one is kept once in a pool shared by the elements that hold it (feature
// codes repeat), and the element holds its place there. Any bytes may
// appear in a text, a zero byte included.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

class SplitTextArray {
public:
    SplitTextArray() : cells_(kSplitBlockSize) {}
    explicit SplitTextArray(std::int32_t lastBlock) { redim(lastBlock); }
    SplitTextArray(const SplitTextArray& other);
    SplitTextArray& operator=(const SplitTextArray& other);
    SplitTextArray(SplitTextArray&&) noexcept = default;
    SplitTextArray& operator=(SplitTextArray&&) noexcept = default;

    std::int32_t lastBlock() const { return static_cast<std::int32_t>(cells_.size()) / kSplitBlockSize - 1; }
    std::int32_t size() const { return static_cast<std::int32_t>(cells_.size()); }

    // Blocks 0..lastBlock, every text empty.
    void redim(std::int32_t lastBlock);
    // Blocks 0..lastBlock keeping the texts of the blocks that stay.
    void redimPreserve(std::int32_t lastBlock);
    void ensureElement(std::int32_t n) {
        if (n >= size()) redimPreserve(BlockOf(n));
    }
    // Storage for blocks 0..lastBlock set aside, the texts unchanged.
    void reserve(std::int32_t lastBlock);
    // Back to one block of empty texts, the storage released.
    void reset();
    // The storage down to about blocks 0..lastBlock, texts kept.
    void shrinkTo(std::int32_t lastBlock);
    void swap(SplitTextArray& other) noexcept;

    // Text n (valid until the array next changes). Out of the array:
    // run-time error 9.
    std::string_view operator[](std::int32_t n) const;
    std::string str(std::int32_t n) const { return std::string((*this)[n]); }
    void set(std::int32_t n, std::string_view text);

private:
    // Bytes 0..6 hold a short text and byte 7 its length; a pooled text has
    // 0xFF in byte 7 and its number in bytes 0..3.
    struct Cell {
        char bytes[8]{};
    };
    static constexpr unsigned char kPooled = 0xFF;
    static constexpr std::size_t kInline = 7;
    Cell& cell(std::int32_t n);
    const Cell& cell(std::int32_t n) const;
    void rebuildIndex();

    std::vector<Cell> cells_;
    // The long texts, each once, addressed by the number a cell holds; a
    // deque keeps their places while it grows.
    std::deque<std::string> pool_;
    std::unordered_map<std::string_view, std::uint32_t> pooled_;
};

}  // namespace fluvanta::ground
