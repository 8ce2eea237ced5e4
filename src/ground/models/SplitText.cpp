#include "ground/models/SplitText.h"

#include <cstring>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {

SplitTextArray::SplitTextArray(const SplitTextArray& other) : cells_(other.cells_), pool_(other.pool_) {
    rebuildIndex();
}

SplitTextArray& SplitTextArray::operator=(const SplitTextArray& other) {
    if (this != &other) {
        SplitTextArray copy(other);
        swap(copy);
    }
    return *this;
}

void SplitTextArray::rebuildIndex() {
    pooled_.clear();
    for (std::size_t i = 0; i < pool_.size(); ++i) pooled_.emplace(pool_[i], static_cast<std::uint32_t>(i));
}

void SplitTextArray::redim(std::int32_t lastBlock) {
    if (lastBlock < 0) raiseError(err::SubscriptOutOfRange);
    if (lastBlock > kMaxSplitBlock) raiseError(err::Overflow);
    std::vector<Cell> cells(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize);
    cells_.swap(cells);
    pooled_.clear();
    pool_.clear();
}

void SplitTextArray::redimPreserve(std::int32_t lastBlock) {
    if (lastBlock < 0) raiseError(err::SubscriptOutOfRange);
    if (lastBlock > kMaxSplitBlock) raiseError(err::Overflow);
    cells_.resize(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize);
}

void SplitTextArray::reserve(std::int32_t lastBlock) {
    if (lastBlock < 0) raiseError(err::SubscriptOutOfRange);
    if (lastBlock > kMaxSplitBlock) raiseError(err::Overflow);
    cells_.reserve(static_cast<std::size_t>(lastBlock + 1) * kSplitBlockSize);
}

void SplitTextArray::shrinkTo(std::int32_t lastBlock) {
    redimPreserve(lastBlock);
    // A little room is kept rather than copying every text to lose it.
    if (cells_.capacity() - cells_.size() > cells_.size() / 8) cells_.shrink_to_fit();
}

void SplitTextArray::reset() {
    std::vector<Cell>(kSplitBlockSize).swap(cells_);
    pooled_.clear();
    std::deque<std::string>().swap(pool_);
}

void SplitTextArray::swap(SplitTextArray& other) noexcept {
    cells_.swap(other.cells_);
    pool_.swap(other.pool_);
    pooled_.swap(other.pooled_);
}

SplitTextArray::Cell& SplitTextArray::cell(std::int32_t n) {
    if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
    return cells_[static_cast<std::size_t>(n)];
}

const SplitTextArray::Cell& SplitTextArray::cell(std::int32_t n) const {
    if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
    return cells_[static_cast<std::size_t>(n)];
}

std::string_view SplitTextArray::operator[](std::int32_t n) const {
    const Cell& c = cell(n);
    const auto length = static_cast<unsigned char>(c.bytes[7]);
    if (length != kPooled) return std::string_view(c.bytes, length);
    std::uint32_t id = 0;
    std::memcpy(&id, c.bytes, sizeof id);
    return pool_[id];
}

void SplitTextArray::set(std::int32_t n, std::string_view text) {
    Cell& c = cell(n);
    Cell made;
    if (text.size() <= kInline) {
        std::memcpy(made.bytes, text.data(), text.size());
        made.bytes[7] = static_cast<char>(text.size());
    } else {
        auto found = pooled_.find(text);
        std::uint32_t id;
        if (found != pooled_.end()) {
            id = found->second;
        } else {
            id = static_cast<std::uint32_t>(pool_.size());
            pool_.emplace_back(text);
            pooled_.emplace(pool_.back(), id);
        }
        std::memcpy(made.bytes, &id, sizeof id);
        made.bytes[7] = static_cast<char>(kPooled);
    }
    c = made;
}

}  // namespace fluvanta::ground
