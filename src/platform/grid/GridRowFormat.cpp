// Row formats of the grid model: a row format sets the same cell formats on
// many rows, and is kept once for all of them (a row template) with the
// rows' own cell formats as exceptions over it.
//
// What a row holds is always read as if the formats had been set cell by
// cell: a cell's patch is its template's patch with the row's own patch
// over it. formatRow gives the same cell patches as the block-by-block
// setting it describes (formatRowBlocks, run on the row written out whole),
// and takes the short ways only where they give the same:
//  - a row without formats of its own gets the template, which is what the
//    blocks give a row without formats of its own (worked out once per
//    format and column formats, on a scratch row);
//  - a row that has the template and no row patch is checked only at its
//    own cells (formatRowTemplated).
#include <algorithm>

#include "platform/grid/Grid.h"
#include "platform/grid/GridInternal.h"

namespace fluvanta {

using namespace gridimpl;

namespace {

// The patch of every field a block sets, through the setters' rules.
FormatPatch BlockDelta(const RowFormatBlock& b) {
    FormatPatch p;
    if (b.type) {
        p.set |= fbType;
        p.f.type = *b.type;
    }
    if (!b.mask.empty()) {
        p.set |= fbMask;
        p.f.mask = std::string(b.mask);
    }
    if (b.decimals) {
        p.set |= fbDecimals;
        p.f.decimals = static_cast<std::int8_t>(std::clamp(*b.decimals, 0, 15));
    }
    if (b.align) {
        p.set |= fbAlign;
        p.f.hAlign = *b.align;
    }
    if (b.backColor) {
        p.set |= fbBack;
        p.f.backColor = *b.backColor;
    }
    return p;
}

// Does a cell whose field values come from `get` show what the block sets?
// (The mask is not compared: a block with a mask is set on every call.)
template <class Get>
bool Shows(const RowFormatBlock& b, Get&& get) {
    static const CellFormat d;  // the fields no patch sets, made once
    if (b.type && (get(fbType) ? get(fbType)->f.type : d.type) != *b.type) return false;
    if (b.decimals && (get(fbDecimals) ? get(fbDecimals)->f.decimals : d.decimals) != *b.decimals) return false;
    if (b.align && (get(fbAlign) ? get(fbAlign)->f.hAlign : d.hAlign) != *b.align) return false;
    if (b.backColor && (get(fbBack) ? get(fbBack)->f.backColor : d.backColor) != *b.backColor) return false;
    return true;
}

// Does the patch set one of the block's fields to another value?
bool Contradicts(const FormatPatch& p, const RowFormatBlock& b) {
    return (b.type && (p.set & fbType) && p.f.type != *b.type) ||
           (b.decimals && (p.set & fbDecimals) && p.f.decimals != *b.decimals) ||
           (b.align && (p.set & fbAlign) && p.f.hAlign != *b.align) ||
           (b.backColor && (p.set & fbBack) && p.f.backColor != *b.backColor);
}

}  // namespace

bool Grid::Impl::formatRowBlocks(Sheet& sh, Row& r, std::int32_t row, const RowFormatPlan& plan) {
    // The block-by-block setting itself, on a row without a template.
    bool changed = false;
    for (const RowFormatPlan::Block& b : plan.blocks) {
        bool same = !b.always;
        for (std::int32_t c = b.given.first; c <= b.given.last && same; ++c)
            same = Shows(b.given, [&](std::uint32_t bit) { return fieldOf(sh, r, c, row, bit); });
        if (same) continue;
        const std::int32_t c2 = std::min(b.given.last, sh.maxCols);
        if (b.given.first <= c2 && setCellPatches(r, b.given.first, c2, b.delta)) changed = true;
    }
    return changed;
}

const RowFormatPlan& Grid::Impl::rowFormatPlan(Sheet& sh, std::size_t index) {
    Sheet::RowFormatCache& cache = sh.rowFormats[index];
    if (cache.version == sh.layerVersion) return cache.plan;
    RowFormatPlan plan;
    std::int32_t widest = 0;
    for (const RowFormatBlock& given : cache.blocks) {
        if (given.first < 1 || given.last < 1 || given.first > given.last) continue;
        const FormatPatch delta = BlockDelta(given);
        if (delta.set == 0) continue;  // sets nothing: always "the same"
        RowFormatPlan::Block b;
        b.given = given;
        b.delta = pool.intern(delta);
        b.always = !given.mask.empty();
        plan.blocks.push_back(std::move(b));
        widest = std::max(widest, given.last);
    }
    plan.blockOfCol.assign(static_cast<std::size_t>(widest) + 1, 0);
    for (std::size_t i = 0; i < plan.blocks.size(); ++i)
        for (std::int32_t c = plan.blocks[i].given.first; c <= plan.blocks[i].given.last; ++c) {
            auto& slot = plan.blockOfCol[static_cast<std::size_t>(c)];
            if (slot) plan.disjoint = false;
            slot = static_cast<std::int32_t>(i) + 1;
        }
    // What the blocks give a data row without formats of its own: the
    // setting run on a scratch row (only the column and sheet formats count).
    Row scratch;
    for (RowFormatPlan::Block& b : plan.blocks) {
        bool same = !b.always;
        for (std::int32_t c = b.given.first; c <= b.given.last && same; ++c)
            same = Shows(b.given, [&](std::uint32_t bit) { return fieldOf(sh, scratch, c, 1, bit); });
        b.inTemplate = !same;
        const std::int32_t c2 = std::min(b.given.last, sh.maxCols);
        if (!same && b.given.first <= c2) setCellPatches(scratch, b.given.first, c2, b.delta);
    }
    plan.tmpl = templates.intern(std::move(scratch.fmts), pool);
    cache.version = sh.layerVersion;
    cache.plan = std::move(plan);
    return cache.plan;
}

bool Grid::Impl::formatRowTemplated(Sheet& sh, Row& r, const RowFormatPlan& plan) {
    // The row holds the plan's template and no block overlaps another. A
    // block in the template shows its settings from the cells' own patches
    // (the template's, or the row's own over them), whatever the row patch
    // says; a block the template leaves alone (the column formats show it)
    // shows them wherever neither the row's own patches nor its row patch
    // say otherwise. So only the blocks holding own patches, and those the
    // row patch contradicts, are looked at.
    const FormatPatch* rowPatch = r.fmt ? &pool.get(r.fmt) : nullptr;
    std::vector<std::int32_t>& todo = plan.scratchBlocks;
    todo.clear();
    for (const auto& e : r.fmts) {
        const std::int32_t bi = e.first >= 0 && static_cast<std::size_t>(e.first) < plan.blockOfCol.size()
                                    ? plan.blockOfCol[static_cast<std::size_t>(e.first)]
                                    : 0;
        if (bi && (todo.empty() || todo.back() != bi)) todo.push_back(bi);
    }
    if (rowPatch)
        for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
            const RowFormatPlan::Block& b = plan.blocks[i];
            if (!b.inTemplate && Contradicts(*rowPatch, b.given)) todo.push_back(static_cast<std::int32_t>(i) + 1);
        }
    if (todo.empty()) return false;
    std::sort(todo.begin(), todo.end());
    todo.erase(std::unique(todo.begin(), todo.end()), todo.end());

    bool changed = false;
    auto& own = r.fmts;
    const Row blank;
    for (std::int32_t bi : todo) {
        const RowFormatPlan::Block& b = plan.blocks[static_cast<std::size_t>(bi - 1)];
        auto byCol = [](const auto& e, std::int32_t c) { return e.first < c; };
        const auto first = std::lower_bound(own.begin(), own.end(), b.given.first, byCol);
        auto last = first;
        while (last != own.end() && last->first <= b.given.last) ++last;
        if (b.inTemplate) {
            // Set again over the template: the block's fields of the own
            // patches give way to the template's.
            const std::uint32_t bits = pool.get(b.delta).set;
            for (auto it = first; it != last; ++it) {
                const std::uint32_t id = pool.without(it->second, bits);
                if (id != it->second) {
                    it->second = id;
                    changed = true;
                }
            }
            continue;
        }
        // Set only when one of its cells shows something else, and then on
        // every cell, as own patches.
        bool same = true;
        auto k = first;
        for (std::int32_t c = b.given.first; c <= b.given.last && same; ++c) {
            const bool has = k != last && k->first == c;
            const FormatPatch* p = has ? &pool.get(k->second) : nullptr;
            if (has) ++k;
            same = Shows(b.given, [&](std::uint32_t bit) -> const FormatPatch* {
                if (p && (p->set & bit)) return p;
                if (c > sh.maxCols) return nullptr;
                if (rowPatch && (rowPatch->set & bit)) return rowPatch;
                return fieldOf(sh, blank, c, 1, bit);
            });
        }
        if (same) continue;
        const std::int32_t c2 = std::min(b.given.last, sh.maxCols);
        std::vector<std::pair<std::int32_t, std::uint32_t>> cells;
        k = first;
        for (std::int32_t c = b.given.first; c <= c2; ++c) {
            const bool has = k != last && k->first == c;
            cells.emplace_back(c, pool.merge(has ? k->second : 0, b.delta));
            if (has) ++k;
        }
        const auto at = own.erase(first, last);
        own.insert(at, cells.begin(), cells.end());
        changed = true;
    }
    own.erase(std::remove_if(own.begin(), own.end(), [](const auto& e) { return e.second == 0; }), own.end());
    return changed;
}

int Grid::rowFormatId(int s, const std::vector<RowFormatBlock>& blocks) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return 0;
    auto& v = sh->rowFormats;
    if (sh->lastRowFormat < v.size() && v[sh->lastRowFormat].blocks == blocks)
        return static_cast<int>(sh->lastRowFormat) + 1;
    std::size_t i = 0;
    while (i < v.size() && v[i].blocks != blocks) ++i;
    if (i == v.size()) {
        v.emplace_back();
        v.back().blocks = blocks;
    }
    sh->lastRowFormat = i;
    return static_cast<int>(i) + 1;
}

void Grid::formatRow(int s, std::int32_t row, const std::vector<RowFormatBlock>& blocks) {
    formatRow(s, row, rowFormatId(s, blocks));
}

void Grid::formatRow(int s, std::int32_t row, int id) { formatRows(s, row, row, id); }

void Grid::formatRows(int s, std::int32_t first, std::int32_t last, int id) {
    Sheet* sh = d_->sheet(s);
    if (!sh || id < 1 || static_cast<std::size_t>(id) > sh->rowFormats.size()) return;
    const RowFormatPlan& plan = d_->rowFormatPlan(*sh, static_cast<std::size_t>(id - 1));
    std::int32_t lo = 0, hi = -1;  // the rows that changed
    for (std::int32_t row = first; row <= last; ++row) {
        Row* r = Impl::rowPtr(*sh, row);
        if (!r) continue;
        bool changed = false;
        if (row < 1) {
            changed = d_->formatRowBlocks(*sh, *r, row, plan);  // a header row: set as it stands
        } else if (r->tmpl == plan.tmpl && plan.disjoint) {
            changed = d_->formatRowTemplated(*sh, *r, plan);
        } else if (r->fmt == 0 && r->fmts.empty() && r->tmpl == 0) {
            changed = true;
            r->tmpl = plan.tmpl;
        } else {
            d_->materialize(*r);
            changed = d_->formatRowBlocks(*sh, *r, row, plan);
            d_->retemplate(*r, plan.tmpl);
        }
        if (!changed) continue;
        if (hi < lo) lo = row;
        hi = row;
    }
    if (hi >= lo && !d_->listeners.empty()) d_->notify(GridChange::Format, s, CellRange::rows(lo, hi));
}

}  // namespace fluvanta
