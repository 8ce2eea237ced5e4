// Interned format patches of the grid model.
#include <algorithm>
#include <bit>
#include <functional>

#include "platform/grid/GridImpl.h"

namespace fluvanta::gridimpl {

namespace {
template <class T>
void hashIn(std::size_t& h, const T& v) {
    h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Copies the fields of `bits` from `from` into `to`.
void copyFields(CellFormat& to, const CellFormat& from, std::uint32_t bits) {
    if (bits & fbType) to.type = from.type;
    if (bits & fbDecimals) to.decimals = from.decimals;
    if (bits & fbAlign) to.hAlign = from.hAlign;
    if (bits & fbLocked) to.locked = from.locked;
    if (bits & fbBold) to.bold = from.bold;
    if (bits & fbItalic) to.italic = from.italic;
    if (bits & fbWrap) to.wrap = from.wrap;
    if (bits & fbBack) to.backColor = from.backColor;
    if (bits & fbFore) to.foreColor = from.foreColor;
    if (bits & fbFont) {
        to.fontName = from.fontName;
        to.fontSize = from.fontSize;
    }
    if (bits & fbCombo) to.comboList = from.comboList;
    if (bits & fbComboEdit) to.comboEditable = from.comboEditable;
    if (bits & fbMask) to.mask = from.mask;
    if (bits & fbButton) to.buttonText = from.buttonText;
}
}  // namespace

bool FormatPatch::operator==(const FormatPatch& o) const {
    if (set != o.set) return false;
    // Only the fields that are set count (the rest hold defaults anyway).
    const CellFormat &a = f, &b = o.f;
    return (!(set & fbType) || a.type == b.type) && (!(set & fbDecimals) || a.decimals == b.decimals) &&
           (!(set & fbAlign) || a.hAlign == b.hAlign) && (!(set & fbLocked) || a.locked == b.locked) &&
           (!(set & fbBold) || a.bold == b.bold) && (!(set & fbItalic) || a.italic == b.italic) &&
           (!(set & fbWrap) || a.wrap == b.wrap) && (!(set & fbComboEdit) || a.comboEditable == b.comboEditable) && (!(set & fbBack) || a.backColor == b.backColor) &&
           (!(set & fbFore) || a.foreColor == b.foreColor) &&
           (!(set & fbFont) || (a.fontSize == b.fontSize && a.fontName == b.fontName)) &&
           (!(set & fbCombo) || a.comboList == b.comboList) && (!(set & fbMask) || a.mask == b.mask) &&
           (!(set & fbButton) || a.buttonText == b.buttonText);
}

std::size_t FormatPatchHash::operator()(const FormatPatch& p) const {
    // Only the fields a patch sets can differ between patches of the same set
    // bits (the rest hold defaults), so only those are hashed.
    const std::uint32_t s = p.set;
    std::size_t h = s;
    if (s & fbType) hashIn(h, static_cast<int>(p.f.type));
    if (s & fbDecimals) hashIn(h, static_cast<int>(p.f.decimals));
    if (s & fbAlign) hashIn(h, static_cast<int>(p.f.hAlign));
    if (s & (fbLocked | fbBold | fbItalic | fbWrap | fbComboEdit))
        hashIn(h, (p.f.locked ? 1 : 0) | (p.f.bold ? 2 : 0) | (p.f.italic ? 4 : 0) | (p.f.wrap ? 8 : 0) |
                      (p.f.comboEditable ? 16 : 0));
    if (s & fbBack) hashIn(h, p.f.backColor);
    if (s & fbFore) hashIn(h, p.f.foreColor);
    if (s & fbFont) {
        hashIn(h, p.f.fontSize);
        hashIn(h, p.f.fontName);
    }
    if (s & fbCombo) hashIn(h, p.f.comboList);
    if (s & fbMask) hashIn(h, p.f.mask);
    if (s & fbButton) hashIn(h, p.f.buttonText);
    return h;
}

FormatPool::FormatPool() {
    patches_.emplace_back();
    ids_.emplace(patches_[0], 0);
}

std::uint32_t FormatPool::intern(const FormatPatch& p) {
    if (p.set == 0) return 0;
    // The setters intern one-field patches, mostly the same few over and
    // over: the last one of each field answers without a hash look-up.
    std::uint32_t* last = nullptr;
    if (std::has_single_bit(p.set)) {
        last = &lastSingle_[static_cast<std::size_t>(std::countr_zero(p.set))];
        if (*last != 0 && patches_[*last] == p) return *last;
    }
    const std::uint32_t id = internSlow(p);
    if (last) *last = id;
    return id;
}

std::uint32_t FormatPool::internSlow(const FormatPatch& p) {
    auto it = ids_.find(p);
    if (it != ids_.end()) return it->second;
    auto id = static_cast<std::uint32_t>(patches_.size());
    patches_.push_back(p);
    ids_.emplace(p, id);
    return id;
}

std::uint32_t FormatPool::scalar(std::uint32_t bit, std::int32_t value) {
    const std::uint64_t key = (static_cast<std::uint64_t>(bit) << 32) | static_cast<std::uint32_t>(value);
    CacheSlot& c = slot(scalarCache_, key);
    if (c.key == key) return c.value;
    FormatPatch p;
    p.set = bit;
    switch (bit) {
        case fbType: p.f.type = static_cast<CellType>(value); break;
        case fbDecimals: p.f.decimals = static_cast<std::int8_t>(value); break;
        case fbAlign: p.f.hAlign = static_cast<HAlign>(value); break;
        case fbLocked: p.f.locked = value != 0; break;
        case fbBold: p.f.bold = value != 0; break;
        case fbItalic: p.f.italic = value != 0; break;
        case fbWrap: p.f.wrap = value != 0; break;
        case fbComboEdit: p.f.comboEditable = value != 0; break;
        case fbBack: p.f.backColor = value; break;
        case fbFore: p.f.foreColor = value; break;
        default: return 0;  // not a scalar field
    }
    c.value = intern(p);
    c.key = key;
    return c.value;
}

FormatPool::CacheSlot& FormatPool::slot(std::unique_ptr<CacheSlot[]>& cache, std::uint64_t key) {
    if (!cache) cache = std::make_unique<CacheSlot[]>(kCacheSlots);
    return cache[slotOf(key)];
}

std::uint32_t FormatPool::mergeMiss(std::uint32_t id, std::uint32_t deltaId, std::uint64_t key) {
    CacheSlot& c = slot(mergeCache_, key);
    c.value = mergeSlow(id, deltaId);
    c.key = key;
    return c.value;
}

std::uint32_t FormatPool::mergeSlow(std::uint32_t id, std::uint32_t deltaId) {
    FormatPatch p;
    const FormatPatch& old = patches_[id];
    const FormatPatch& delta = patches_[deltaId];
    p.set = old.set | delta.set;
    copyFields(p.f, old.f, old.set & ~delta.set);
    copyFields(p.f, delta.f, delta.set);
    return intern(p);
}

std::uint32_t FormatPool::without(std::uint32_t id, std::uint32_t bits) {
    if (id == 0) return 0;
    const std::uint32_t set = patches_[id].set;
    if ((set & bits) == 0) return id;
    if ((set & ~bits) == 0) return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(id) << 32) | bits;
    CacheSlot& c = slot(withoutCache_, key);
    if (c.key != key) {
        c.value = withoutSlow(id, bits);
        c.key = key;
    }
    return c.value;
}

std::uint32_t FormatPool::withoutSlow(std::uint32_t id, std::uint32_t bits) {
    const FormatPatch& old = patches_[id];
    FormatPatch p;
    p.set = old.set & ~bits;
    copyFields(p.f, old.f, p.set);
    return intern(p);
}

std::size_t TemplatePool::CellsHash::operator()(const std::vector<std::pair<std::int32_t, std::uint32_t>>& v) const {
    std::size_t h = v.size();
    for (const auto& [c, id] : v) hashIn(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32) | id);
    return h;
}

TemplatePool::TemplatePool() {
    templates_.emplace_back();
    ids_.emplace(templates_[0].cells, 0);
}

std::uint32_t TemplatePool::intern(std::vector<std::pair<std::int32_t, std::uint32_t>> cells, const FormatPool& pool) {
    if (cells.empty()) return 0;
    auto it = ids_.find(cells);
    if (it != ids_.end()) return it->second;
    RowTemplate t;
    t.byCol.assign(static_cast<std::size_t>(cells.back().first) + 1, 0);
    for (const auto& [c, id] : cells) {
        t.byCol[static_cast<std::size_t>(c)] = id;
        t.bits |= pool.get(id).set;
    }
    t.cells = std::move(cells);
    const auto id = static_cast<std::uint32_t>(templates_.size());
    ids_.emplace(t.cells, id);
    templates_.push_back(std::move(t));
    return id;
}

Row Row::clone() const {
    Row r;
    r.cells = cells;
    r.fmts = fmts;
    if (extra) r.extra = std::make_unique<RowExtras>(*extra);
    r.fmt = fmt;
    r.tmpl = tmpl;
    r.nonEmpty = nonEmpty;
    r.itemData = itemData;
    r.height = height;
    r.hidden = hidden;
    return r;
}

Sheet::Sheet(std::int32_t rowCount, std::int32_t colCount)
    : maxRows(std::max(rowCount, 0)), maxCols(std::max(colCount, 0)) {
    rows.resize(static_cast<std::size_t>(maxRows));
    cols.resize(static_cast<std::size_t>(maxCols) + 1);
    index.resize(static_cast<std::size_t>(maxCols) + 1);
}

}  // namespace fluvanta::gridimpl
