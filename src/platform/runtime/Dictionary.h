#pragma once
// A keyed dictionary as the scripting run time's Dictionary, with text keys:
//  - CompareMode Binary (the default) matches keys byte for byte; Text
//    matches them without regard to case. The mode can change only while
//    the dictionary is empty (error 5 otherwise).
//  - Add raises error 457 when the key is present, and changes nothing.
//  - Item(key) gives the item; reading an absent key ADDS it with a default
//    item, as the scripting run time does. Use Exists or Find to look
//    without adding. Assigning through Item adds or replaces.
//  - Remove of an absent key raises error 32811 (element not found).
//  - Keys() and Items() come in the order the keys were first added; a
//    key keeps the spelling it was added with.
// Lookups take constant time; Remove too.
#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

template <class V>
class Dictionary {
    using Node = std::pair<std::string, V>;
    using List = std::list<Node>;

    // Hash and equality that follow the compare mode.
    struct KeyHash {
        CompareMethod mode = CompareMethod::Binary;
        std::size_t operator()(std::string_view s) const {
            return mode == CompareMethod::Text ? NoCaseHash{}(s) : std::hash<std::string_view>{}(s);
        }
    };
    struct KeyEqual {
        CompareMethod mode = CompareMethod::Binary;
        bool operator()(std::string_view a, std::string_view b) const {
            return mode == CompareMethod::Text ? EqualsNoCase(a, b) : a == b;
        }
    };
    using Index = std::unordered_map<std::string_view, typename List::iterator, KeyHash, KeyEqual>;

public:
    explicit Dictionary(CompareMethod mode = CompareMethod::Binary) : index_(0, KeyHash{mode}, KeyEqual{mode}) {}
    Dictionary(const Dictionary& other) : Dictionary(other.CompareMode()) {
        for (const Node& n : other.nodes_) Add(n.first, n.second);
    }
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Dictionary copy(other);
            swap(copy);
        }
        return *this;
    }
    // Moving keeps the nodes (and so the views the index holds into them).
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(Dictionary&&) noexcept = default;
    void swap(Dictionary& other) noexcept {
        nodes_.swap(other.nodes_);
        index_.swap(other.index_);
    }

    CompareMethod CompareMode() const { return index_.key_eq().mode; }
    void SetCompareMode(CompareMethod mode) {
        if (!nodes_.empty()) raiseError(err::InvalidProcedureCall);
        index_ = Index(0, KeyHash{mode}, KeyEqual{mode});
    }

    long Count() const { return static_cast<long>(nodes_.size()); }
    bool Exists(std::string_view key) const { return index_.find(key) != index_.end(); }

    void Add(std::string_view key, V item) {
        if (Exists(key)) raiseError(err::DuplicateKey);
        append(key, std::move(item));
    }

    // The item of the key, added with a default item when absent.
    V& Item(std::string_view key) {
        auto it = index_.find(key);
        if (it != index_.end()) return it->second->second;
        return append(key, V{});
    }
    // Adds or replaces.
    void Set(std::string_view key, V item) { Item(key) = std::move(item); }

    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    void Remove(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) raiseError(err::ElementNotFound);
        auto node = it->second;
        index_.erase(it);
        nodes_.erase(node);
    }
    void RemoveAll() {
        index_.clear();
        nodes_.clear();
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        out.reserve(nodes_.size());
        for (const Node& n : nodes_) out.push_back(n.first);
        return out;
    }
    std::vector<V> Items() const {
        std::vector<V> out;
        out.reserve(nodes_.size());
        for (const Node& n : nodes_) out.push_back(n.second);
        return out;
    }

    // Range-for visits (key, item) pairs in insertion order; keys are read-only
    // in spirit: change them only through Remove and Add.
    typename List::const_iterator begin() const { return nodes_.begin(); }
    typename List::const_iterator end() const { return nodes_.end(); }
    typename List::iterator begin() { return nodes_.begin(); }
    typename List::iterator end() { return nodes_.end(); }

private:
    V& append(std::string_view key, V item) {
        nodes_.emplace_back(std::string(key), std::move(item));
        auto node = std::prev(nodes_.end());
        index_.emplace(std::string_view(node->first), node);
        return node->second;
    }

    List nodes_;
    Index index_;
};

}  // namespace fluvanta
