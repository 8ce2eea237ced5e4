// Interned format patches of the grid model.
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
    if (bits & fbMask) to.mask = from.mask;
    if (bits & fbButton) to.buttonText = from.buttonText;
}
}  // namespace

bool FormatPatch::operator==(const FormatPatch& o) const {
    if (set != o.set) return false;
    // Compare only the fields that are set: unset fields hold defaults anyway,
    // because patches are always built by copyFields onto a default format.
    return f == o.f;
}

std::size_t FormatPatchHash::operator()(const FormatPatch& p) const {
    std::size_t h = p.set;
    hashIn(h, static_cast<int>(p.f.type));
    hashIn(h, static_cast<int>(p.f.decimals));
    hashIn(h, static_cast<int>(p.f.hAlign));
    hashIn(h, (p.f.locked ? 1 : 0) | (p.f.bold ? 2 : 0) | (p.f.italic ? 4 : 0) | (p.f.wrap ? 8 : 0));
    hashIn(h, p.f.backColor);
    hashIn(h, p.f.foreColor);
    hashIn(h, p.f.fontSize);
    hashIn(h, p.f.fontName);
    hashIn(h, p.f.comboList);
    hashIn(h, p.f.mask);
    hashIn(h, p.f.buttonText);
    return h;
}

FormatPool::FormatPool() {
    patches_.emplace_back();
    ids_.emplace(patches_[0], 0);
}

std::uint32_t FormatPool::intern(const FormatPatch& p) {
    if (p.set == 0) return 0;
    auto it = ids_.find(p);
    if (it != ids_.end()) return it->second;
    auto id = static_cast<std::uint32_t>(patches_.size());
    patches_.push_back(p);
    ids_.emplace(p, id);
    return id;
}

std::uint32_t FormatPool::merge(std::uint32_t id, const FormatPatch& delta) {
    if (delta.set == 0) return id;
    FormatPatch p;
    const FormatPatch& old = patches_[id];
    p.set = old.set | delta.set;
    copyFields(p.f, old.f, old.set & ~delta.set);
    copyFields(p.f, delta.f, delta.set);
    return intern(p);
}

std::uint32_t FormatPool::without(std::uint32_t id, std::uint32_t bits) {
    if (id == 0) return 0;
    const FormatPatch& old = patches_[id];
    if ((old.set & bits) == 0) return id;
    FormatPatch p;
    p.set = old.set & ~bits;
    copyFields(p.f, old.f, p.set);
    return intern(p);
}

Row Row::clone() const {
    Row r;
    r.cells = cells;
    r.fmts = fmts;
    if (extra) r.extra = std::make_unique<RowExtras>(*extra);
    r.fmt = fmt;
    r.nonEmpty = nonEmpty;
    r.itemData = itemData;
    r.height = height;
    r.hidden = hidden;
    return r;
}

Sheet::Sheet() {
    rows.resize(static_cast<std::size_t>(maxRows));
    cols.resize(static_cast<std::size_t>(maxCols) + 1);
    index.resize(static_cast<std::size_t>(maxCols) + 1);
}

}  // namespace fluvanta::gridimpl
