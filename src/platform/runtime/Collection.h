#pragma once
// An ordered collection with optional keys, as the run time's Collection:
//  - items are numbered from 1 in their order; Add appends, or inserts
//    before or after a given item;
//  - an item may carry a key; keys are compared without regard to case
//    ("mh1" finds "MH1") and must be unique: adding a key already present
//    raises error 457 and leaves the collection unchanged;
//  - asking for an index outside 1..Count raises error 9 (subscript out of
//    range); asking for a key not present raises error 5 (invalid procedure
//    call or argument). Both hold for Item, Remove and the before/after
//    positions of Add.
// Lookups by index and by key take constant time; inserting or removing
// anywhere but the end moves the later items, as a vector does.
// Iterating with a range-for visits the items in order.
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

// An item of a collection named by its 1-based index or by its key.
class CollectionRef {
public:
    CollectionRef(long index) : ref_(index) {}
    CollectionRef(int index) : ref_(static_cast<long>(index)) {}
    CollectionRef(std::string_view key) : ref_(std::string(key)) {}
    CollectionRef(const char* key) : ref_(std::string(key)) {}
    CollectionRef(const std::string& key) : ref_(key) {}
    bool isIndex() const { return std::holds_alternative<long>(ref_); }
    long index() const { return std::get<long>(ref_); }
    const std::string& key() const { return std::get<std::string>(ref_); }

private:
    std::variant<long, std::string> ref_;
};

template <class T>
class Collection {
    struct Entry {
        T item;
        std::optional<std::string> key;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

public:
    Collection() = default;
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;
    Collection(const Collection& other) { *this = other; }
    Collection& operator=(const Collection& other) {
        if (this == &other) return *this;
        Clear();
        for (const auto& e : other.entries_) insertAt(entries_.size(), e->item, e->key);
        return *this;
    }

    long Count() const { return static_cast<long>(entries_.size()); }

    // Appends the item, with or without a key.
    void Add(T item) { insertAt(entries_.size(), std::move(item), std::nullopt); }
    void Add(T item, std::string_view key) { insertAt(entries_.size(), std::move(item), std::string(key)); }
    // Inserts the item before / after the item named by `where`.
    void AddBefore(T item, const CollectionRef& where) { insertAt(position(where), std::move(item), std::nullopt); }
    void AddBefore(T item, const CollectionRef& where, std::string_view key) {
        insertAt(position(where), std::move(item), std::string(key));
    }
    void AddAfter(T item, const CollectionRef& where) { insertAt(position(where) + 1, std::move(item), std::nullopt); }
    void AddAfter(T item, const CollectionRef& where, std::string_view key) {
        insertAt(position(where) + 1, std::move(item), std::string(key));
    }

    T& Item(const CollectionRef& which) { return entry(which).item; }
    const T& Item(const CollectionRef& which) const { return entry(which).item; }
    T& operator()(const CollectionRef& which) { return Item(which); }
    const T& operator()(const CollectionRef& which) const { return Item(which); }

    void Remove(const CollectionRef& which) {
        std::size_t pos = position(which);
        if (entries_[pos]->key) byKey_.erase(*entries_[pos]->key);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    void Clear() {
        byKey_.clear();
        entries_.clear();
    }

    // Conveniences for what callers otherwise learn by trapping error 5.
    bool Contains(std::string_view key) const { return byKey_.find(key) != byKey_.end(); }
    T* Find(std::string_view key) {
        auto it = byKey_.find(key);
        return it == byKey_.end() ? nullptr : &it->second->item;
    }
    const T* Find(std::string_view key) const {
        auto it = byKey_.find(key);
        return it == byKey_.end() ? nullptr : &it->second->item;
    }

    template <class E, class V>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;
        Iter() = default;
        explicit Iter(E it) : it_(it) {}
        V& operator*() const { return (*it_)->item; }
        V* operator->() const { return &(*it_)->item; }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++it_;
            return old;
        }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

    private:
        E it_{};
    };
    using iterator = Iter<typename Entries::iterator, T>;
    using const_iterator = Iter<typename Entries::const_iterator, const T>;
    iterator begin() { return iterator(entries_.begin()); }
    iterator end() { return iterator(entries_.end()); }
    const_iterator begin() const { return const_iterator(entries_.begin()); }
    const_iterator end() const { return const_iterator(entries_.end()); }

private:
    // The item named, in constant time; raises 9 or 5 as described above.
    Entry& entry(const CollectionRef& which) const {
        if (which.isIndex()) {
            long i = which.index();
            if (i < 1 || i > Count()) raiseError(err::SubscriptOutOfRange);
            return *entries_[static_cast<std::size_t>(i - 1)];
        }
        auto it = byKey_.find(std::string_view(which.key()));
        if (it == byKey_.end()) raiseError(err::InvalidProcedureCall);
        return *it->second;
    }

    // 0-based position of the item named (a scan when named by key).
    std::size_t position(const CollectionRef& which) const {
        if (which.isIndex()) {
            long i = which.index();
            if (i < 1 || i > Count()) raiseError(err::SubscriptOutOfRange);
            return static_cast<std::size_t>(i - 1);
        }
        const Entry* target = &entry(which);
        std::size_t i = 0;
        while (entries_[i].get() != target) ++i;
        return i;
    }

    void insertAt(std::size_t pos, T item, std::optional<std::string> key) {
        if (key && byKey_.find(std::string_view(*key)) != byKey_.end()) raiseError(err::DuplicateKey);
        auto entry = std::make_unique<Entry>(Entry{std::move(item), std::move(key)});
        Entry* raw = entry.get();
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
        if (raw->key) byKey_.emplace(*raw->key, raw);
    }

    Entries entries_;
    std::unordered_map<std::string, Entry*, NoCaseHash, NoCaseEqual> byKey_;
};

}  // namespace fluvanta
