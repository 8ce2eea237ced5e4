// The spreadsheet grid model: sheets, cells, formats, layout, cursor, events.
// Search, sort, clipboard text and formulas live in their own files.
#include "platform/grid/Grid.h"

#include <atomic>

#include <charconv>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/grid/GridInternal.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace gridimpl;

CellRange CellRange::normalised() const {
    CellRange r = *this;
    if (r.col != grid::kAll && r.col2 != grid::kAll && r.col > r.col2) std::swap(r.col, r.col2);
    if (r.row != grid::kAll && r.row2 != grid::kAll && r.row > r.row2) std::swap(r.row, r.row2);
    return r;
}

namespace {
const std::string kEmpty;

// The fields of a cell that no patch sets, made once (a CellFormat holds
// strings: one made for each look-up would cost more than the look-up).
const CellFormat& Defaults() {
    static const CellFormat defaults;
    return defaults;
}
}  // namespace

// ---------------------------------------------------------------------------
// Impl helpers

int Grid::Impl::headerIndex(const Sheet& sh, std::int32_t row) {
    if (row == grid::kTitleRow) return sh.headerRows - 1;
    if (row >= grid::kHeaderRow1 && row < grid::kHeaderRow1 + sh.headerRows) return row - grid::kHeaderRow1;
    return -1;
}

std::uint64_t NextChangeStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Grid::Impl::growStamps(std::size_t at) { changeStamps.resize(at + 1, 0); }

std::uint64_t Grid::Impl::stampOf(std::size_t at) {
    if (at >= changeStamps.size()) return 0;
    std::uint64_t& v = changeStamps[at];
    if (v == kStampDue) v = NextChangeStamp();
    return v;
}

void Grid::Impl::notifyListeners(unsigned what, int s, const CellRange& range) {
    if (!redraw) {
        if (pending.size() <= static_cast<std::size_t>(s)) pending.resize(static_cast<std::size_t>(s) + 1);
        GridChange& p = pending[static_cast<std::size_t>(s)];
        if (p.what == 0) {
            p.sheet = s;
            p.range = range;
        } else {
            p.range = unite(p.range, range);
        }
        p.what |= what;
        return;
    }
    GridChange c{what, s, range};
    auto copy = listeners;
    for (auto& l : copy) l.second(c);
}

CellRange Grid::Impl::unite(const CellRange& a0, const CellRange& b0) {
    CellRange a = a0.normalised(), b = b0.normalised();
    CellRange r;
    if (a.allCols() || b.allCols()) {
        r.col = r.col2 = grid::kAll;
    } else {
        r.col = std::min(a.col, b.col);
        r.col2 = std::max(a.col2, b.col2);
    }
    if (a.allRows() || b.allRows()) {
        r.row = r.row2 = grid::kAll;
    } else {
        r.row = std::min(a.row, b.row);
        r.row2 = std::max(a.row2, b.row2);
    }
    return r;
}

void Grid::Impl::countText(Sheet& sh, Row& r, std::int32_t row, std::int32_t col, int delta) {
    if (row < 1 || col < 1) return;
    sh.cols[static_cast<std::size_t>(col)].nonEmpty += delta;
    r.nonEmpty += delta;
    if (delta > 0 && r.nonEmpty == 1) {
        if (row > sh.dataRowBound) sh.dataRowBound = row;
        if (sh.dataRowValid && row > sh.dataRowCache) sh.dataRowCache = row;
    } else if (delta < 0 && r.nonEmpty == 0) {
        if (sh.dataRowValid && row == sh.dataRowCache) sh.dataRowValid = false;
    }
}

void Grid::Impl::writeText(Sheet& sh, std::int32_t col, std::int32_t row, std::string_view text) {
    Row* r = rowPtr(sh, row);
    if (!r || col < 0 || col > sh.maxCols) return;
    auto c = static_cast<std::size_t>(col);
    if (r->cells.size() <= c) {
        if (text.empty()) return;
        // A row's first text sizes it as wide as the widest row of the sheet
        // so far: the rows of a sheet mostly fill the same columns, and a row
        // grown one column at a time is moved as often.
        const std::size_t width =
            r->cells.empty() ? std::clamp(sh.rowWidth, c + 1, static_cast<std::size_t>(sh.maxCols) + 1) : c + 1;
        r->cells.resize(width);
        sh.rowWidth = std::max(sh.rowWidth, width);
    }
    StoredText& cell = r->cells[c];
    if (cell == text) return;
    if (row >= 1 && col >= 1) {
        if (auto& idx = sh.index[c]) indexMove(*idx, cell, text, row);
    }
    if (cell.empty() != text.empty()) countText(sh, *r, row, col, text.empty() ? -1 : 1);
    cell.assign(text);
}

void Grid::Impl::writeOtherText(Sheet& sh, Row& r, std::int32_t col, std::int32_t row, std::string_view text) {
    auto c = static_cast<std::size_t>(col);
    if (r.cells.size() <= c) {
        // The cell reads empty, so the text is not: sized as writeText sizes it.
        const std::size_t width =
            r.cells.empty() ? std::clamp(sh.rowWidth, c + 1, static_cast<std::size_t>(sh.maxCols) + 1) : c + 1;
        r.cells.resize(width);
        sh.rowWidth = std::max(sh.rowWidth, width);
    }
    StoredText& cell = r.cells[c];
    if (auto& idx = sh.index[c]) indexMove(*idx, cell, text, row);
    if (cell.empty() != text.empty()) countText(sh, r, row, col, text.empty() ? -1 : 1);
    cell.assign(text);
}

void Grid::Impl::indexMove(ColumnIndex& idx, std::string_view oldText, std::string_view newText, std::int32_t row) {
    if (!oldText.empty()) idx.remove(FoldHash(oldText), row);
    if (!newText.empty()) idx.add(FoldHash(newText), row);
}

void Grid::Impl::dropIndexes(Sheet& sh) {
    for (auto& i : sh.index) i.reset();
}

void Grid::Impl::shiftIndexes(Sheet& sh, std::int32_t at, std::int32_t n) {
    // Rows from `at` move by n; with n < 0 the rows at .. at-n-1 are gone.
    // Rows beyond the sheet's count are dropped.
    for (auto& slot : sh.index)
        if (slot) slot->shift(at, n, sh.maxRows);
}

void Grid::Impl::structureChanged(Sheet& sh) {
    dropIndexes(sh);
    sh.dataRowBound = sh.maxRows;
    sh.dataRowValid = false;
}

std::int32_t Grid::Impl::dataRowCnt(const Sheet& sh) {
    if (!sh.dataRowValid) {
        std::int32_t r = std::min(sh.dataRowBound, sh.maxRows);
        while (r > 0 && sh.rows[static_cast<std::size_t>(r - 1)].nonEmpty == 0) --r;
        sh.dataRowCache = r;
        sh.dataRowValid = true;
    }
    return sh.dataRowCache;
}

// Resize helpers ------------------------------------------------------------

void Grid::Impl::truncateRows(Sheet& sh, std::int32_t n) {
    if (n < 0) n = 0;
    auto un = static_cast<std::size_t>(n);
    if (un < sh.rows.size()) {
        for (std::size_t i = un; i < sh.rows.size(); ++i) {
            const Row& r = sh.rows[i];
            if (r.nonEmpty == 0) continue;
            for (std::size_t c = 1; c < r.cells.size(); ++c)
                if (!r.cells[c].empty()) --sh.cols[c].nonEmpty;
        }
        sh.rows.erase(sh.rows.begin() + static_cast<std::ptrdiff_t>(un), sh.rows.end());
    } else {
        sh.rows.resize(un);
    }
    sh.maxRows = n;
    clipSpans(sh);
    shiftIndexes(sh, n + 1, 0);  // drops index entries beyond the count
    sh.dataRowBound = std::min(sh.dataRowBound, n);
    sh.dataRowValid = false;
}

void Grid::Impl::truncateRowCols(Sheet& sh, Row& r, std::int32_t row, std::int32_t n, TemplateEdit& cutFormats) {
    auto keep = static_cast<std::size_t>(n) + 1;
    if (r.cells.size() > keep) {
        for (std::size_t c = keep; c < r.cells.size(); ++c)
            if (!r.cells[c].empty()) countText(sh, r, row, static_cast<std::int32_t>(c), -1);
        r.cells.resize(keep);
    }
    auto cut = [n](const auto& e) { return e.first > n; };
    cutFormats.apply(r);
    if (r.extra) {
        auto& t = r.extra->tags;
        t.erase(std::remove_if(t.begin(), t.end(), cut), t.end());
        auto& f = r.extra->formulas;
        f.erase(std::remove_if(f.begin(), f.end(), cut), f.end());
    }
}

void Grid::Impl::truncateCols(Sheet& sh, std::int32_t n) {
    if (n < 0) n = 0;
    if (n < sh.maxCols) {
        TemplateEdit cutFormats(*this, [n](TemplateEdit::Cells& v) {
            v.erase(std::remove_if(v.begin(), v.end(), [n](const auto& e) { return e.first > n; }), v.end());
        });
        for (std::size_t i = 0; i < sh.rows.size(); ++i)
            truncateRowCols(sh, sh.rows[i], static_cast<std::int32_t>(i) + 1, n, cutFormats);
        for (int h = 0; h < grid::kMaxHeaderRows; ++h)
            truncateRowCols(sh, sh.header[h], grid::kHeaderRow1 + h, n, cutFormats);
    }
    ++sh.layerVersion;
    sh.maxCols = n;
    sh.cols.resize(static_cast<std::size_t>(n) + 1);
    sh.index.clear();
    sh.index.resize(static_cast<std::size_t>(n) + 1);
    clipSpans(sh);
    sh.dataRowBound = sh.maxRows;
    sh.dataRowValid = false;
}

void Grid::Impl::clipSpans(Sheet& sh) {
    auto& v = sh.spans;
    std::vector<CellSpan> kept;
    for (CellSpan s : v) {
        if (s.col > sh.maxCols) continue;
        if (s.row >= 1 && s.row > sh.maxRows) continue;
        s.cols = std::min(s.cols, sh.maxCols - s.col + 1);
        if (s.row >= 1) s.rows = std::min(s.rows, sh.maxRows - s.row + 1);
        if (s.cols >= 1 && s.rows >= 1 && (s.cols > 1 || s.rows > 1)) kept.push_back(s);
    }
    v.swap(kept);
}

std::int32_t Grid::Impl::lastUsedCol(const Sheet& sh) {
    std::int32_t last = 0;
    for (std::int32_t c = sh.maxCols; c >= 1; --c)
        if (sh.cols[static_cast<std::size_t>(c)].nonEmpty > 0) {
            last = c;
            break;
        }
    for (const Row& h : sh.header)
        for (std::size_t c = h.cells.size(); c-- > 1;)
            if (!h.cells[c].empty()) {
                last = std::max(last, static_cast<std::int32_t>(c));
                break;
            }
    return last;
}

// Format resolution --------------------------------------------------------

const FormatPatch* Grid::Impl::fieldOf(const Sheet& sh, const Row& r, std::int32_t col, std::int32_t row,
                                       std::uint32_t bit) const {
    if (col < 0 || col > sh.maxCols) return nullptr;
    if (std::uint32_t own = ownPatch(r, col)) {
        const FormatPatch& p = pool.get(own);
        if (p.set & bit) return &p;
    }
    if (std::uint32_t t = templates.patchAt(r.tmpl, col)) {
        const FormatPatch& p = pool.get(t);
        if (p.set & bit) return &p;
    }
    if (r.fmt) {
        const FormatPatch& p = pool.get(r.fmt);
        if (p.set & bit) return &p;
    }
    if (row < 1 || col < 1) return nullptr;  // headers and row headers: own settings only
    if (std::uint32_t cf = sh.cols[static_cast<std::size_t>(col)].fmt) {
        const FormatPatch& p = pool.get(cf);
        if (p.set & bit) return &p;
    }
    if (sh.sheetFmt) {
        const FormatPatch& p = pool.get(sh.sheetFmt);
        if (p.set & bit) return &p;
    }
    return nullptr;
}

CellFormat Grid::Impl::resolve(const Sheet& sh, std::int32_t col, std::int32_t row) const {
    CellFormat f;
    // Overwrites the fields the patch sets, coarse levels first.
    auto apply = [&](std::uint32_t id) {
        if (id == 0) return;
        const FormatPatch& p = pool.get(id);
        if (p.set & fbType) f.type = p.f.type;
        if (p.set & fbDecimals) f.decimals = p.f.decimals;
        if (p.set & fbAlign) f.hAlign = p.f.hAlign;
        if (p.set & fbLocked) f.locked = p.f.locked;
        if (p.set & fbBold) f.bold = p.f.bold;
        if (p.set & fbItalic) f.italic = p.f.italic;
        if (p.set & fbWrap) f.wrap = p.f.wrap;
        if (p.set & fbBack) f.backColor = p.f.backColor;
        if (p.set & fbFore) f.foreColor = p.f.foreColor;
        if (p.set & fbFont) {
            f.fontName = p.f.fontName;
            f.fontSize = p.f.fontSize;
        }
        if (p.set & fbCombo) f.comboList = p.f.comboList;
        if (p.set & fbComboEdit) f.comboEditable = p.f.comboEditable;
        if (p.set & fbMask) f.mask = p.f.mask;
        if (p.set & fbButton) f.buttonText = p.f.buttonText;
    };
    const Row* r = rowPtr(sh, row);
    if (!r || col < 0 || col > sh.maxCols) return f;
    if (row >= 1 && col >= 1) {
        apply(sh.sheetFmt);
        apply(sh.cols[static_cast<std::size_t>(col)].fmt);
    }
    apply(r->fmt);
    apply(templates.patchAt(r->tmpl, col));
    apply(ownPatch(*r, col));
    return f;
}

std::uint32_t Grid::Impl::ownPatch(const Row& r, std::int32_t col) {
    auto it = std::lower_bound(r.fmts.begin(), r.fmts.end(), col,
                               [](const auto& e, std::int32_t c) { return e.first < c; });
    return it != r.fmts.end() && it->first == col ? it->second : 0;
}

std::uint32_t Grid::Impl::cellPatch(const Row& r, std::int32_t col) {
    const std::uint32_t own = ownPatch(r, col);
    return r.tmpl ? pool.merge(templates.patchAt(r.tmpl, col), own) : own;
}

void Grid::Impl::materialize(Row& r) {
    if (!r.tmpl) return;
    const auto& t = templates.get(r.tmpl).cells;
    std::vector<std::pair<std::int32_t, std::uint32_t>> out;
    out.reserve(t.size() + r.fmts.size());
    auto a = t.begin();
    auto b = r.fmts.begin();
    while (a != t.end() || b != r.fmts.end()) {
        if (b == r.fmts.end() || (a != t.end() && a->first < b->first)) {
            out.push_back(*a++);
        } else if (a == t.end() || b->first < a->first) {
            out.push_back(*b++);
        } else {
            out.emplace_back(a->first, pool.merge(a->second, b->second));
            ++a;
            ++b;
        }
    }
    r.fmts.swap(out);
    r.tmpl = 0;
}

void Grid::Impl::retemplate(Row& r, std::uint32_t tmplId) {
    if (r.tmpl || !tmplId) return;
    const auto& t = templates.get(tmplId).cells;
    // Every cell of the template must hold at least the template's settings.
    auto own = r.fmts.begin();
    for (const auto& [col, id] : t) {
        own = std::lower_bound(own, r.fmts.end(), col, [](const auto& e, std::int32_t c) { return e.first < c; });
        if (own == r.fmts.end() || own->first != col || pool.merge(own->second, id) != own->second) return;
    }
    own = r.fmts.begin();
    for (const auto& [col, id] : t) {
        own = std::lower_bound(own, r.fmts.end(), col, [](const auto& e, std::int32_t c) { return e.first < c; });
        own->second = pool.without(own->second, pool.get(id).set);
    }
    r.fmts.erase(std::remove_if(r.fmts.begin(), r.fmts.end(), [](const auto& e) { return e.second == 0; }),
                 r.fmts.end());
    r.tmpl = tmplId;
}

bool Grid::Impl::setCellPatches(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t deltaId) {
    if (r.tmpl) return setTemplatedCellPatches(r, c1, c2, deltaId);
    auto& v = r.fmts;
    // The cells of c1..c2 that have a patch are one run [first, last) of the
    // sorted entries; merging never gives the empty patch, so no entry goes.
    auto first = !v.empty() && v.back().first < c1
                     ? v.end()
                     : std::lower_bound(v.begin(), v.end(), c1,
                                        [](const auto& e, std::int32_t c) { return e.first < c; });
    auto last = first;
    bool changed = false;
    for (; last != v.end() && last->first <= c2; ++last) {
        const std::uint32_t id = pool.merge(last->second, deltaId);
        if (id != last->second) {
            last->second = id;
            changed = true;
        }
    }
    if (last - first == c2 - c1 + 1) return changed;  // every cell had a patch
    addCellPatches(r, static_cast<std::size_t>(first - v.begin()), static_cast<std::size_t>(last - v.begin()), c1,
                   c2, deltaId);
    return true;
}

void Grid::Impl::addCellPatches(Row& r, std::size_t first, std::size_t last, std::int32_t c1, std::int32_t c2,
                                std::uint32_t deltaId) {
    // The cells of c1..c2 without a patch (those with one are the entries
    // [first, last), merged already) get the delta itself.
    auto& v = r.fmts;
    if (first == v.size()) {
        v.reserve(v.size() + static_cast<std::size_t>(c2 - c1 + 1));
        for (std::int32_t c = c1; c <= c2; ++c) v.emplace_back(c, deltaId);
        return;
    }
    std::vector<std::pair<std::int32_t, std::uint32_t>> out;
    out.reserve(v.size() + static_cast<std::size_t>(c2 - c1 + 1) - (last - first));
    out.insert(out.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(first));
    std::size_t it = first;
    for (std::int32_t c = c1; c <= c2; ++c) {
        if (it != last && v[it].first == c)
            out.push_back(v[it++]);
        else
            out.emplace_back(c, deltaId);
    }
    out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(last), v.end());
    v.swap(out);
}

bool Grid::Impl::setTemplatedCellPatches(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t deltaId) {
    // A cell's patch is the template's with its own over it, so the delta
    // goes into its own; a cell that shows the delta's settings already
    // stays as it is.
    bool changed = false;
    for (std::int32_t c = c1; c <= c2; ++c) {
        auto it = std::lower_bound(r.fmts.begin(), r.fmts.end(), c,
                                   [](const auto& e, std::int32_t k) { return e.first < k; });
        const bool has = it != r.fmts.end() && it->first == c;
        const std::uint32_t own = has ? it->second : 0;
        const std::uint32_t before = pool.merge(templates.patchAt(r.tmpl, c), own);
        if (pool.merge(before, deltaId) == before) continue;
        changed = true;
        if (has) {
            it->second = pool.merge(own, deltaId);
        } else if (r.fmts.size() < r.fmts.capacity()) {
            r.fmts.insert(it, {c, deltaId});
        } else {
            // A row's exceptions come a few at a time (a component row's
            // three depth cells): room for four at the first, so that they
            // do not move at each.
            const auto at = it - r.fmts.begin();
            r.fmts.reserve(std::max<std::size_t>(4, 2 * r.fmts.size()));
            r.fmts.insert(r.fmts.begin() + at, {c, deltaId});
        }
    }
    return changed;
}

std::uint32_t Grid::Impl::TemplateEdit::operator()(std::uint32_t id) {
    if (id == 0) return 0;
    if (id != from_) {
        std::vector<std::pair<std::int32_t, std::uint32_t>> cells = d_.templates.get(id).cells;
        edit_(cells);
        from_ = id;
        to_ = d_.templates.intern(std::move(cells), d_.pool);
    }
    return to_;
}

bool Grid::Impl::stripCellBits(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t bits) {
    bool changed = false;
    if (r.tmpl && (templates.get(r.tmpl).bits & bits)) {
        // Rows share templates: the answer for the last one is kept.
        StripMemo& m = stripMemo;
        if (!(m.from == r.tmpl && m.c1 == c1 && m.c2 == c2 && m.bits == bits)) {
            auto cells = templates.get(r.tmpl).cells;
            for (auto& e : cells)
                if (e.first >= c1 && e.first <= c2) e.second = pool.without(e.second, bits);
            cells.erase(std::remove_if(cells.begin(), cells.end(), [](const auto& e) { return e.second == 0; }),
                        cells.end());
            m = {r.tmpl, c1, c2, bits, templates.intern(std::move(cells), pool)};
        }
        changed = m.to != r.tmpl;
        r.tmpl = m.to;
    }
    return stripOwnBits(r, c1, c2, bits) || changed;
}

bool Grid::Impl::stripOwnBits(Row& r, std::int32_t c1, std::int32_t c2, std::uint32_t bits) {
    bool changed = false, any = false;
    for (auto& e : r.fmts)
        if (e.first >= c1 && e.first <= c2) {
            const std::uint32_t id = pool.without(e.second, bits);
            if (id == e.second) continue;
            changed = true;
            e.second = id;
            any = any || id == 0;
        }
    if (any) r.fmts.erase(std::remove_if(r.fmts.begin(), r.fmts.end(), [](const auto& e) { return e.second == 0; }),
                          r.fmts.end());
    return changed;
}

void Grid::Impl::applyFormat(int s, const CellRange& range0, std::uint32_t deltaId) {
    Sheet* sh = sheet(s);
    if (!sh || deltaId == 0) return;
    // Setting what is already there changes nothing and is not reported.
    bool changed = false;
    if (range0.row == range0.row2 && range0.row >= 1 && range0.col >= 0 && range0.col <= range0.col2) {
        // Cells of one data row, as the row formatters set them.
        const std::int32_t c2 = std::min(range0.col2, sh->maxCols);
        if (range0.row <= sh->maxRows && range0.col <= c2)
            changed = setCellPatches(sh->rows[static_cast<std::size_t>(range0.row - 1)], range0.col, c2, deltaId);
        if (changed && !listeners.empty()) notify(GridChange::Format, s, range0);
        return;
    }
    CellRange r = range0.normalised();
    const std::uint32_t bits = pool.get(deltaId).set;
    auto set = [&changed](std::uint32_t& id, std::uint32_t to) {
        if (id == to) return;
        id = to;
        changed = true;
    };
    if (r.allCols() && r.allRows()) {
        ++sh->layerVersion;
        set(sh->sheetFmt, pool.merge(sh->sheetFmt, deltaId));
        for (std::size_t c = 1; c < sh->cols.size(); ++c) set(sh->cols[c].fmt, pool.without(sh->cols[c].fmt, bits));
        for (Row& row : sh->rows) {
            set(row.fmt, pool.without(row.fmt, bits));
            if (stripCellBits(row, 1, sh->maxCols, bits)) changed = true;
        }
    } else if (r.allRows()) {
        std::int32_t c1 = std::max(r.col, 1), c2 = std::min(r.col2, sh->maxCols);
        if (c1 > c2) return;
        ++sh->layerVersion;
        for (std::int32_t c = c1; c <= c2; ++c) {
            auto& col = sh->cols[static_cast<std::size_t>(c)];
            set(col.fmt, pool.merge(col.fmt, deltaId));
        }
        for (Row& row : sh->rows)
            if ((!row.fmts.empty() || row.tmpl) && stripCellBits(row, c1, c2, bits)) changed = true;
    } else if (r.allCols()) {
        if (r.row < 1) {
            // A header row as a whole.
            if (Row* hr = rowPtr(*sh, r.row)) {
                set(hr->fmt, pool.merge(hr->fmt, deltaId));
                if (stripCellBits(*hr, 0, sh->maxCols, bits)) changed = true;
            }
        } else {
            std::int32_t r1 = std::max(r.row, 1), r2 = std::min(r.row2, sh->maxRows);
            for (std::int32_t i = r1; i <= r2; ++i) {
                Row& row = sh->rows[static_cast<std::size_t>(i - 1)];
                set(row.fmt, pool.merge(row.fmt, deltaId));
                if (stripCellBits(row, 1, sh->maxCols, bits)) changed = true;
            }
        }
    } else {
        std::int32_t c1 = std::max(r.col, 0), c2 = std::min(r.col2, sh->maxCols);
        if (r.row < 1) {
            if (Row* hr = rowPtr(*sh, r.row))
                if (c1 <= c2 && setCellPatches(*hr, c1, c2, deltaId)) changed = true;
        } else {
            std::int32_t r1 = std::max(r.row, 1), r2 = std::min(r.row2, sh->maxRows);
            for (std::int32_t i = r1; i <= r2; ++i) {
                Row& row = sh->rows[static_cast<std::size_t>(i - 1)];
                if (c1 <= c2 && setCellPatches(row, c1, c2, deltaId)) changed = true;
            }
        }
    }
    if (changed && !listeners.empty()) notify(GridChange::Format, s, range0);
}

// ---------------------------------------------------------------------------
// Construction and sheets

Grid::Grid(int sheetCount) : d_(std::make_unique<Impl>()) {
    setSheetCount(std::max(sheetCount, 1));
}
Grid::Grid(int sheetCount, std::int32_t rows, std::int32_t cols) : d_(std::make_unique<Impl>()) {
    d_->addSheets(std::max(sheetCount, 1), rows, cols);
}
Grid::~Grid() = default;

int Grid::sheetCount() const { return static_cast<int>(d_->sheets.size()); }

void Grid::setSheetCount(int n) {
    if (n < 0) n = 0;
    auto& v = d_->sheets;
    if (static_cast<int>(v.size()) > n) v.resize(static_cast<std::size_t>(n));
    d_->addSheets(n, grid::kDefaultMaxRows, grid::kDefaultMaxCols);
}

void Grid::Impl::addSheets(int n, std::int32_t rows, std::int32_t cols) {
    while (static_cast<int>(sheets.size()) < n) {
        auto sh = std::make_unique<Sheet>(rows, cols);
        sh->name = "Sheet" + std::to_string(sheets.size() + 1);
        sheets.push_back(std::move(sh));
    }
    if (activeSheet > n) activeSheet = std::max(n, 1);
    if (ptr.sheet > n) ptr.sheet = std::max(n, 1);
    notify(GridChange::Sheets, 0, CellRange::all());
}

const std::string& Grid::sheetName(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->name : kEmpty;
}
void Grid::setSheetName(int s, std::string name) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->name = std::move(name);
        d_->notify(GridChange::Sheets, 0, CellRange::all());
    }
}
bool Grid::sheetVisible(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->visible;
}
void Grid::setSheetVisible(int s, bool visible) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->visible = visible;
        d_->notify(GridChange::Sheets, 0, CellRange::all());
    }
}

std::int32_t Grid::maxRows(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->maxRows : 0;
}
void Grid::setMaxRows(int s, std::int32_t rows) {
    Sheet* sh = d_->sheet(s);
    if (!sh || rows == sh->maxRows) return;
    if (rows > sh->maxRows) {
        sh->rows.resize(static_cast<std::size_t>(rows));
        sh->maxRows = rows;  // new rows are empty: indexes and data row stay right
    } else {
        d_->truncateRows(*sh, rows);
    }
    d_->notify(GridChange::Structure, s, CellRange::all());
}
std::int32_t Grid::maxCols(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->maxCols : 0;
}
void Grid::setMaxCols(int s, std::int32_t cols) {
    Sheet* sh = d_->sheet(s);
    if (!sh || cols == sh->maxCols) return;
    if (cols > sh->maxCols) {
        ++sh->layerVersion;
        sh->maxCols = cols;
        sh->cols.resize(static_cast<std::size_t>(cols) + 1);
        sh->index.resize(static_cast<std::size_t>(cols) + 1);
    } else {
        d_->truncateCols(*sh, cols);
    }
    d_->notify(GridChange::Structure, s, CellRange::all());
}

std::int32_t Grid::dataRowCnt(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? Impl::dataRowCnt(*sh) : 0;
}
std::int32_t Grid::dataColCnt(int s) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return 0;
    for (std::int32_t c = sh->maxCols; c >= 1; --c)
        if (sh->cols[static_cast<std::size_t>(c)].nonEmpty > 0) return c;
    return 0;
}

int Grid::colHeaderRows(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->headerRows : 0;
}
void Grid::setColHeaderRows(int s, int rows) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    rows = std::clamp(rows, 1, grid::kMaxHeaderRows);
    for (int h = rows; h < grid::kMaxHeaderRows; ++h) sh->header[h] = Row();
    sh->spans.erase(std::remove_if(sh->spans.begin(), sh->spans.end(),
                                   [rows](const CellSpan& sp) {
                                       return sp.row < 1 && sp.row >= grid::kHeaderRow1 + rows;
                                   }),
                    sh->spans.end());
    sh->headerRows = rows;
    d_->notify(GridChange::Structure, s, CellRange::all());
}
bool Grid::colHeadersShown(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->colHeadersShown;
}
void Grid::setColHeadersShown(int s, bool shown) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->colHeadersShown = shown;
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}
bool Grid::rowHeadersShown(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->rowHeadersShown;
}
void Grid::setRowHeadersShown(int s, bool shown) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->rowHeadersShown = shown;
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}

// ---------------------------------------------------------------------------
// Cell text

CellView Grid::text(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 0) return {};
    const Row* r = Impl::rowPtr(*sh, row);
    if (!r) return {};
    auto c = static_cast<std::size_t>(col);
    return c < r->cells.size() ? r->cells[c].view() : CellView();
}

std::span<const StoredText> Grid::rowTexts(int s, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    const Row* r = sh ? Impl::rowPtr(*sh, row) : nullptr;
    return r ? std::span<const StoredText>(r->cells) : std::span<const StoredText>();
}

void Grid::prefetchRow(int s, std::int32_t row, std::int32_t ahead) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || row < 1) return;
    // The row's texts are reached through the row: the row itself is asked
    // for earlier, its texts once it is likely there.
    const std::int64_t next = static_cast<std::int64_t>(row) + std::max(ahead, 0);
    if (next <= sh->maxRows) __builtin_prefetch(&sh->rows[static_cast<std::size_t>(next - 1)]);
    if (row > sh->maxRows) return;
    const Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    const char* p = reinterpret_cast<const char*>(r.cells.data());
    const std::size_t bytes = r.cells.size() * sizeof(StoredText);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

void Grid::reserveRowWidth(int s, std::int32_t col) {
    Sheet* sh = d_->sheet(s);
    if (!sh || col < 1) return;
    // Rows take their first room as wide as the widest row so far.
    const auto width = static_cast<std::size_t>(std::min(col, sh->maxCols)) + 1;
    sh->rowWidth = std::max(sh->rowWidth, width);
}

void Grid::setText(int s, std::int32_t col, std::int32_t row, std::string_view text) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (col == grid::kAll || row == grid::kAll) {
        CellRange r = CellRange::block(col, row, col, row);
        std::int32_t c1 = col == grid::kAll ? 1 : col, c2 = col == grid::kAll ? sh->maxCols : col;
        std::int32_t r1 = row == grid::kAll ? 1 : row, r2 = row == grid::kAll ? sh->maxRows : row;
        for (std::int32_t i = r1; i <= r2; ++i)
            for (std::int32_t c = c1; c <= c2; ++c) d_->writeText(*sh, c, i, text);
        d_->notify(GridChange::Text, s, r);
        return;
    }
    d_->writeText(*sh, col, row, text);
    d_->notify(GridChange::Text, s, CellRange::cell(col, row));
}

Grid::Put Grid::replaceInsideText(int s, std::int32_t col, std::int32_t row, std::string_view text) {
    Sheet* sh = d_->sheet(s);
    if (!sh || row < 1 || row > sh->maxRows || col < 1 || col > sh->maxCols) return Put::Outside;
    Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    const auto c = static_cast<std::size_t>(col);
    if (c < r.cells.size() ? SameBytes(r.cells[c].view(), text) : text.empty()) return Put::Same;
    d_->writeOtherText(*sh, r, col, row, text);
    d_->notify(GridChange::Text, s, CellRange::cell(col, row));
    return Put::Written;
}

bool Grid::replaceText(int s, std::int32_t col, std::int32_t row, std::string_view text) {
    // Mostly a data cell: looked up once.
    if (const Put put = replaceInsideText(s, col, row, text); put != Put::Outside) return put == Put::Written;
    Sheet* sh = d_->sheet(s);
    if (!sh || col < 0 || col > sh->maxCols) return false;
    if (col == grid::kAll || row == grid::kAll) return false;
    const Row* r = Impl::rowPtr(*sh, row);
    if (!r) return false;
    const auto c = static_cast<std::size_t>(col);
    const CellView old = c < r->cells.size() ? r->cells[c].view() : CellView();
    if (old == text) return false;
    d_->writeText(*sh, col, row, text);
    d_->notify(GridChange::Text, s, CellRange::cell(col, row));
    return true;
}

int Grid::replaceRowTexts(int s, std::int32_t row, std::span<const CellText> cells) {
    Sheet* sh = d_->sheet(s);
    if (!sh || row < 1 || row > sh->maxRows) return 0;
    Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    int written = 0;
    std::int32_t lo = 0, hi = 0;
    for (const CellText& c : cells) {
        if (c.col < 1 || c.col > sh->maxCols) continue;
        const auto col = static_cast<std::size_t>(c.col);
        const CellView old = col < r.cells.size() ? r.cells[col].view() : CellView();
        if (SameBytes(old, c.text)) continue;
        d_->writeOtherText(*sh, r, c.col, row, c.text);
        lo = written == 0 ? c.col : std::min(lo, c.col);
        hi = written == 0 ? c.col : std::max(hi, c.col);
        ++written;
    }
    if (written > 0) d_->notify(GridChange::Text, s, CellRange::block(lo, row, hi, row));
    return written;
}

bool Grid::Impl::fillEmptyRow(Sheet& sh, Row& r, std::int32_t row, std::span<const CellText> cells, std::int32_t& lo,
                              std::int32_t& hi) {
    // Only a data row without texts: what each write would find is known
    // (an empty cell), so the row is sized once and filled in place.
    if (row < 1 || !r.cells.empty()) return false;
    std::int32_t last = -1;  // the last column given a text
    std::int32_t first = cells.front().col, end = first;
    for (const CellText& c : cells) {
        if (c.col == grid::kAll) return false;
        first = std::min(first, c.col);
        end = std::max(end, c.col);
        if (!c.text.empty() && c.col >= 0 && c.col <= sh.maxCols) last = std::max(last, c.col);
    }
    lo = first;
    hi = end;
    if (last < 0) return true;  // empty texts into empty cells change nothing
    // Room as writeText makes it on a row's first text (as wide as the
    // widest row of the sheet so far), so that later texts to the right are
    // written in place; cells up to the last text only.
    const std::size_t width =
        std::clamp(sh.rowWidth, static_cast<std::size_t>(last) + 1, static_cast<std::size_t>(sh.maxCols) + 1);
    sh.rowWidth = std::max(sh.rowWidth, width);
    r.cells.reserve(width);
    r.cells.resize(static_cast<std::size_t>(last) + 1);
    StoredText* out = r.cells.data();
    std::int32_t added = 0;
    for (const CellText& c : cells) {
        // Columns below 0 or past the last one given a text stay empty.
        if (static_cast<std::uint32_t>(c.col) > static_cast<std::uint32_t>(last)) continue;
        const auto col = static_cast<std::size_t>(c.col);
        StoredText& cell = out[col];
        if (cell.empty()) {
            if (c.text.empty()) continue;
            // The usual write: a text into a cell not written before.
            cell.assign(c.text);
            if (col >= 1) {
                if (auto& idx = sh.index[col]) idx->add(FoldHash(c.text), row);
                ++sh.cols[col].nonEmpty;
                ++added;
            }
            continue;
        }
        // A column given twice: the later text wins, as with writeText.
        if (cell == c.text) continue;
        if (col >= 1) {
            if (auto& idx = sh.index[col]) indexMove(*idx, cell, c.text, row);
            if (c.text.empty()) {
                --sh.cols[col].nonEmpty;
                --added;
            }
        }
        cell.assign(c.text);
    }
    r.nonEmpty = added;
    if (added > 0) {
        if (row > sh.dataRowBound) sh.dataRowBound = row;
        if (sh.dataRowValid && row > sh.dataRowCache) sh.dataRowCache = row;
    }
    return true;
}

void Grid::setRowTexts(int s, std::int32_t row, std::span<const CellText> cells) {
    Sheet* sh = d_->sheet(s);
    if (!sh || cells.empty() || row == grid::kAll) return;
    std::int32_t lo = cells.front().col, hi = lo;
    Row* r = Impl::rowPtr(*sh, row);
    if (r && d_->fillEmptyRow(*sh, *r, row, cells, lo, hi)) {
        d_->notify(GridChange::Text, s, CellRange::block(lo, row, hi, row));
        return;
    }
    for (const CellText& c : cells) {
        if (c.col == grid::kAll) {
            setText(s, c.col, row, c.text);
            continue;
        }
        d_->writeText(*sh, c.col, row, c.text);
        lo = std::min(lo, c.col);
        hi = std::max(hi, c.col);
    }
    d_->notify(GridChange::Text, s, CellRange::block(lo, row, hi, row));
}

double Grid::value(int s, std::int32_t col, std::int32_t row) const {
    return leadingNumber(text(s, col, row));
}

void Grid::clearRange(int s, const CellRange& range0, bool dataOnly) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    CellRange r = range0.normalised();
    std::int32_t c1 = r.allCols() ? 1 : std::max(r.col, 0);
    std::int32_t c2 = r.allCols() ? sh->maxCols : std::min(r.col2, sh->maxCols);
    std::vector<std::int32_t> rowList;
    Impl::TemplateEdit clearFormats(*d_, [c1, c2](Impl::TemplateEdit::Cells& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.first >= c1 && e.first <= c2; }),
                v.end());
    });
    if (r.allRows()) {
        std::int32_t last = Impl::dataRowCnt(*sh);
        if (!dataOnly) last = sh->maxRows;
        for (std::int32_t i = 1; i <= last; ++i) rowList.push_back(i);
    } else if (r.row < 1) {
        rowList.push_back(r.row);
    } else {
        for (std::int32_t i = std::max(r.row, 1); i <= std::min(r.row2, sh->maxRows); ++i) rowList.push_back(i);
    }
    for (std::int32_t i : rowList) {
        Row* row = Impl::rowPtr(*sh, i);
        if (!row) continue;
        std::int32_t hi = std::min<std::int32_t>(c2, static_cast<std::int32_t>(row->cells.size()) - 1);
        for (std::int32_t c = c1; c <= hi; ++c)
            if (!row->cells[static_cast<std::size_t>(c)].empty()) d_->writeText(*sh, c, i, {});
        if (!dataOnly) {
            auto in = [c1, c2](const auto& e) { return e.first >= c1 && e.first <= c2; };
            clearFormats.apply(*row);
            if (row->extra) {
                auto& t = row->extra->tags;
                t.erase(std::remove_if(t.begin(), t.end(), in), t.end());
                auto& f = row->extra->formulas;
                f.erase(std::remove_if(f.begin(), f.end(), in), f.end());
            }
            if (r.allCols()) row->fmt = 0;
        }
    }
    if (!dataOnly) {
        if (r.allRows()) {
            ++sh->layerVersion;
            for (std::int32_t c = std::max(c1, 1); c <= c2; ++c) sh->cols[static_cast<std::size_t>(c)].fmt = 0;
        }
        if (r.allRows() && r.allCols()) sh->sheetFmt = 0;
        auto& sp = sh->spans;
        sp.erase(std::remove_if(sp.begin(), sp.end(),
                                [&](const CellSpan& x) {
                                    bool inCols = x.col >= c1 && x.col <= c2;
                                    bool inRows = r.allRows() ? x.row >= 1 : (x.row >= r.row && x.row <= r.row2);
                                    return inCols && inRows;
                                }),
                 sp.end());
    }
    d_->notify(dataOnly ? GridChange::Text : (GridChange::Text | GridChange::Format), s, range0);
}

// ---------------------------------------------------------------------------
// Formats

CellFormat Grid::format(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? d_->resolve(*sh, col, row) : CellFormat{};
}

#define FLUVANTA_GRID_FIELD_GETTER(Type, name, bit, field)                     \
    Type Grid::name(int s, std::int32_t col, std::int32_t row) const {          \
        const Sheet* sh = d_->sheet(s);                                          \
        if (!sh) return Defaults().field;                                        \
        const FormatPatch* p = d_->findPatch(*sh, col, row, bit);               \
        return p ? p->f.field : Defaults().field;                                \
    }

FLUVANTA_GRID_FIELD_GETTER(CellType, cellType, fbType, type)
FLUVANTA_GRID_FIELD_GETTER(HAlign, hAlign, fbAlign, hAlign)
FLUVANTA_GRID_FIELD_GETTER(bool, locked, fbLocked, locked)
FLUVANTA_GRID_FIELD_GETTER(std::int32_t, backColor, fbBack, backColor)
FLUVANTA_GRID_FIELD_GETTER(std::int32_t, foreColor, fbFore, foreColor)
FLUVANTA_GRID_FIELD_GETTER(bool, fontBold, fbBold, bold)
FLUVANTA_GRID_FIELD_GETTER(std::string, comboList, fbCombo, comboList)
#undef FLUVANTA_GRID_FIELD_GETTER

bool Grid::anyLocked(int s, std::int32_t row, std::span<const std::int32_t> cols) const {
    const Sheet* sh = d_->sheet(s);
    const Row* r = sh ? Impl::rowPtr(*sh, row) : nullptr;
    if (!r) return Defaults().locked && !cols.empty();
    for (std::int32_t col : cols) {
        const FormatPatch* p = d_->fieldOf(*sh, *r, col, row, fbLocked);
        if (p ? p->f.locked : Defaults().locked) return true;
    }
    return false;
}

int Grid::decimals(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return Defaults().decimals;
    const FormatPatch* p = d_->findPatch(*sh, col, row, fbDecimals);
    return p ? p->f.decimals : Defaults().decimals;
}

void Grid::setCellType(int s, const CellRange& r, CellType type) {
    d_->applyFormat(s, r, d_->pool.scalar(fbType, static_cast<std::int32_t>(type)));
}
void Grid::setDecimals(int s, const CellRange& r, int places) {
    d_->applyFormat(s, r, d_->pool.scalar(fbDecimals, std::clamp(places, 0, 15)));
}
void Grid::setComboList(int s, const CellRange& r, std::string_view items) {
    FormatPatch p;
    p.set = fbCombo;
    p.f.comboList = std::string(items);
    d_->applyFormat(s, r, d_->pool.intern(p));
}
void Grid::setComboEditable(int s, const CellRange& r, bool editable) {
    d_->applyFormat(s, r, d_->pool.scalar(fbComboEdit, editable ? 1 : 0));
}
void Grid::setMask(int s, const CellRange& r, std::string_view mask) {
    FormatPatch p;
    p.set = fbMask;
    p.f.mask = std::string(mask);
    d_->applyFormat(s, r, d_->pool.intern(p));
}
void Grid::setButtonText(int s, const CellRange& r, std::string_view caption) {
    FormatPatch p;
    p.set = fbButton;
    p.f.buttonText = std::string(caption);
    d_->applyFormat(s, r, d_->pool.intern(p));
}
void Grid::setHAlign(int s, const CellRange& r, HAlign align) {
    d_->applyFormat(s, r, d_->pool.scalar(fbAlign, static_cast<std::int32_t>(align)));
}
void Grid::setLocked(int s, const CellRange& r, bool on) {
    d_->applyFormat(s, r, d_->pool.scalar(fbLocked, on ? 1 : 0));
}
void Grid::setBackColor(int s, const CellRange& r, std::int32_t colour) {
    d_->applyFormat(s, r, d_->pool.scalar(fbBack, colour));
}
void Grid::showCellFormats(int s, std::int32_t col, std::int32_t row, std::optional<CellType> type,
                           std::optional<HAlign> align, std::optional<std::int32_t> backColor) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (row < 1 || row > sh->maxRows || col < 1 || col > sh->maxCols) {
        // Header rows, row headers and cells beyond the counts: one by one.
        const CellRange cell = CellRange::cell(col, row);
        if (type && cellType(s, col, row) != *type) setCellType(s, cell, *type);
        if (align && hAlign(s, col, row) != *align) setHAlign(s, cell, *align);
        if (backColor && this->backColor(s, col, row) != *backColor) setBackColor(s, cell, *backColor);
        return;
    }
    d_->showCell(*sh, sh->rows[static_cast<std::size_t>(row - 1)], s, col, row, type, align, backColor);
}
bool Grid::Impl::showCell(Sheet& sh, Row& r, int s, std::int32_t col, std::int32_t row, std::optional<CellType> type,
                          std::optional<HAlign> align, std::optional<std::int32_t> backColor) {
    // The layers of the cell, looked up once for the three fields (as
    // fieldOf goes through them: its own patch, its row template's, the
    // row's, the column's, the sheet's).
    const std::uint32_t layers[] = {Impl::ownPatch(r, col), templates.patchAt(r.tmpl, col), r.fmt,
                                    sh.cols[static_cast<std::size_t>(col)].fmt, sh.sheetFmt};
    const auto field = [&](std::uint32_t bit) -> const FormatPatch* {
        for (std::uint32_t id : layers)
            if (id) {
                const FormatPatch& p = pool.get(id);
                if (p.set & bit) return &p;
            }
        return nullptr;
    };
    // Each field the cell does not show goes into one patch.
    std::uint32_t delta = 0;
    const auto differs = [&](std::uint32_t bit, auto shown, auto wanted, std::int32_t value) {
        if (shown == wanted) return;
        delta = pool.merge(delta, pool.scalar(bit, value));
    };
    static const CellFormat none;
    if (type) {
        const FormatPatch* p = field(fbType);
        differs(fbType, p ? p->f.type : none.type, *type, static_cast<std::int32_t>(*type));
    }
    if (align) {
        const FormatPatch* p = field(fbAlign);
        differs(fbAlign, p ? p->f.hAlign : none.hAlign, *align, static_cast<std::int32_t>(*align));
    }
    if (backColor) {
        const FormatPatch* p = field(fbBack);
        differs(fbBack, p ? p->f.backColor : none.backColor, *backColor, *backColor);
    }
    // As applyFormat sets the cells of one data row.
    if (delta == 0 || !setCellPatches(r, col, col, delta)) return false;
    if (!listeners.empty()) notify(GridChange::Format, s, CellRange::cell(col, row));
    return true;
}
void Grid::showRowCellFormats(int s, std::int32_t row, std::span<const CellShow> cells) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    constexpr std::size_t kMost = 32;  // bits of ShownRow::changed
    bool inside = row >= 1 && row <= sh->maxRows && cells.size() <= kMost;
    for (const CellShow& c : cells) inside = inside && c.col >= 1 && c.col <= sh->maxCols;
    if (!inside) {
        for (const CellShow& c : cells) showCellFormats(s, c.col, row, c.type, c.align, c.backColor);
        return;
    }
    Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    // The row's kind: everything the showing of its cells reads.
    const auto cellKey = [&](const CellShow& c) {
        Sheet::ShownRow::Cell k;
        k.col = c.col;
        k.colFmt = sh->cols[static_cast<std::size_t>(c.col)].fmt;
        if (c.type) k.type = static_cast<std::int32_t>(*c.type), k.given |= 1;
        if (c.align) k.align = static_cast<std::int32_t>(*c.align), k.given |= 2;
        if (c.backColor) k.back = *c.backColor, k.given |= 4;
        return k;
    };
    const auto holds = [&](const Sheet::ShownRow& m) {
        if (m.tmpl != r.tmpl || m.fmt != r.fmt || m.sheetFmt != sh->sheetFmt || m.cells.size() != cells.size() ||
            m.before != r.fmts)
            return false;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (!(m.cells[i] == cellKey(cells[i]))) return false;
        return true;
    };
    // Rows of one kind mostly follow one another: the kind met last is
    // looked at first.
    const std::size_t kinds = sh->shownRows.size();
    for (std::size_t k = 0; k < kinds; ++k) {
        const std::size_t at = (sh->lastShownRow + k) % kinds;
        const Sheet::ShownRow& m = sh->shownRows[at];
        if (!holds(m)) continue;
        sh->lastShownRow = at;
        if (m.changed) r.fmts = m.after;
        if (!d_->listeners.empty())
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (m.changed & (1u << i)) d_->notify(GridChange::Format, s, CellRange::cell(cells[i].col, row));
        return;
    }
    Sheet::ShownRow key;
    key.tmpl = r.tmpl;
    key.fmt = r.fmt;
    key.sheetFmt = sh->sheetFmt;
    for (const CellShow& c : cells) key.cells.push_back(cellKey(c));
    key.before = r.fmts;
    key.changed = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CellShow& c = cells[i];
        if (d_->showCell(*sh, r, s, c.col, row, c.type, c.align, c.backColor)) key.changed |= 1u << i;
    }
    key.after = r.fmts;
    constexpr std::size_t kKinds = 8;
    if (sh->shownRows.size() < kKinds) {
        sh->lastShownRow = sh->shownRows.size();
        sh->shownRows.push_back(std::move(key));
    } else {
        sh->lastShownRow = sh->nextShownRow;
        sh->shownRows[sh->nextShownRow] = std::move(key);
        sh->nextShownRow = (sh->nextShownRow + 1) % kKinds;
    }
}
void Grid::setForeColor(int s, const CellRange& r, std::int32_t colour) {
    d_->applyFormat(s, r, d_->pool.scalar(fbFore, colour));
}
void Grid::setFontBold(int s, const CellRange& r, bool bold) {
    d_->applyFormat(s, r, d_->pool.scalar(fbBold, bold ? 1 : 0));
}
void Grid::setFontItalic(int s, const CellRange& r, bool italic) {
    d_->applyFormat(s, r, d_->pool.scalar(fbItalic, italic ? 1 : 0));
}
void Grid::setFont(int s, const CellRange& r, std::string_view name, float size) {
    FormatPatch p;
    p.set = fbFont;
    p.f.fontName = std::string(name);
    p.f.fontSize = size;
    d_->applyFormat(s, r, d_->pool.intern(p));
}
void Grid::setWrap(int s, const CellRange& r, bool wrap) {
    d_->applyFormat(s, r, d_->pool.scalar(fbWrap, wrap ? 1 : 0));
}

std::int32_t Grid::lockBackColor(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->lockBackColorSet ? sh->lockBackColor : Rgb(255, 255, 255);
}
void Grid::setLockBackColor(int s, std::int32_t colour) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->lockBackColor = colour;
        sh->lockBackColorSet = true;
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}
bool Grid::protect(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->protect;
}
void Grid::setProtect(int s, bool on) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->protect = on;
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}
bool Grid::editable(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 1 || row < 1 || col > sh->maxCols || row > sh->maxRows) return false;
    if (cellType(s, col, row) == CellType::Static) return false;
    return !(sh->protect && locked(s, col, row));
}
std::int32_t Grid::shownBackColor(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return Defaults().backColor;
    const std::int32_t own = backColor(s, col, row);
    // The lock colour stands in for a locked cell's plain background. A colour
    // the cell was given of its own shows through it: a mark such as the
    // orange of a length that cannot be worked out must be seen.
    if (sh->protect && sh->lockBackColorSet && row >= 1 && col >= 1 && own == Defaults().backColor &&
        locked(s, col, row))
        return sh->lockBackColor;
    return own;
}

namespace {
const std::string* findExtra(const std::vector<std::pair<std::int32_t, std::string>>& v, std::int32_t col) {
    for (const auto& e : v)
        if (e.first == col) return &e.second;
    return nullptr;
}
void setExtra(std::vector<std::pair<std::int32_t, std::string>>& v, std::int32_t col, std::string_view text) {
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == col) {
            if (text.empty())
                v.erase(it);
            else
                it->second.assign(text);
            return;
        }
    if (!text.empty()) v.emplace_back(col, std::string(text));
}
}  // namespace

const std::string& Grid::cellTag(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return kEmpty;
    const Row* r = Impl::rowPtr(*sh, row);
    if (!r || !r->extra) return kEmpty;
    const std::string* t = findExtra(r->extra->tags, col);
    return t ? *t : kEmpty;
}
void Grid::setCellTag(int s, std::int32_t col, std::int32_t row, std::string_view tag) {
    Sheet* sh = d_->sheet(s);
    if (!sh || col < 0 || col > sh->maxCols) return;
    Row* r = Impl::rowPtr(*sh, row);
    if (!r) return;
    if (!r->extra) {
        if (tag.empty()) return;
        r->extra = std::make_unique<RowExtras>();
    }
    setExtra(r->extra->tags, col, tag);
    if (r->extra->empty()) r->extra.reset();
}
std::int32_t Grid::rowItemData(int s, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    const Row* r = sh ? Impl::rowPtr(*sh, row) : nullptr;
    return r ? r->itemData : 0;
}
void Grid::setRowItemData(int s, std::int32_t row, std::int32_t data) {
    Sheet* sh = d_->sheet(s);
    if (Row* r = sh ? Impl::rowPtr(*sh, row) : nullptr) r->itemData = data;
}

// ---------------------------------------------------------------------------
// Spans

void Grid::addCellSpan(int s, std::int32_t col, std::int32_t row, std::int32_t cols, std::int32_t rows) {
    Sheet* sh = d_->sheet(s);
    if (!sh || cols < 1 || rows < 1 || col < 0) return;
    CellSpan n{col, row, cols, rows};
    auto overlaps = [&](const CellSpan& o) {
        bool c = o.col < n.col + n.cols && n.col < o.col + o.cols;
        bool r = o.row < n.row + n.rows && n.row < o.row + o.rows;
        return c && r;
    };
    auto& v = sh->spans;
    v.erase(std::remove_if(v.begin(), v.end(), overlaps), v.end());
    if (cols > 1 || rows > 1) v.push_back(n);
    d_->notify(GridChange::Format, s, CellRange::all());
}
void Grid::removeCellSpan(int s, std::int32_t col, std::int32_t row) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    auto& v = sh->spans;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const CellSpan& o) {
                               return col >= o.col && col < o.col + o.cols && row >= o.row && row < o.row + o.rows;
                           }),
            v.end());
    d_->notify(GridChange::Format, s, CellRange::all());
}
std::optional<CellSpan> Grid::cellSpan(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return std::nullopt;
    if (row == grid::kTitleRow) row = grid::kHeaderRow1 + sh->headerRows - 1;
    for (const CellSpan& o : sh->spans)
        if (col >= o.col && col < o.col + o.cols && row >= o.row && row < o.row + o.rows) return o;
    return std::nullopt;
}
std::vector<CellSpan> Grid::spans(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->spans : std::vector<CellSpan>{};
}

// ---------------------------------------------------------------------------
// Columns and rows

double Grid::colWidth(int s, std::int32_t col) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return 0;
    if (col < 0 || col > sh->maxCols) return sh->defaultColWidth;
    double w = sh->cols[static_cast<std::size_t>(col)].width;
    return w < 0 ? sh->defaultColWidth : w;
}
void Grid::setColWidth(int s, std::int32_t col, double twips) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (twips < 0) twips = 0;
    if (col == grid::kAll) {
        sh->defaultColWidth = twips;
        for (auto& c : sh->cols) c.width = -1;
    } else if (col >= 0 && col <= sh->maxCols) {
        sh->cols[static_cast<std::size_t>(col)].width = twips;
    } else {
        return;
    }
    d_->notify(GridChange::Format, s, CellRange::column(col));
}
double Grid::maxTextColWidth(int s, std::int32_t col) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 0 || col > sh->maxCols) return 0;
    double best = 0;
    auto measure = [&](const std::string& t, std::int32_t row) {
        if (t.empty()) return;
        CellFormat f = d_->resolve(*sh, col, row);
        double w = d_->measure ? d_->measure(t, f) : 100.0 * static_cast<double>(t.size());
        best = std::max(best, w);
    };
    for (int h = 0; h < sh->headerRows; ++h) measure(text(s, col, grid::kHeaderRow1 + h), grid::kHeaderRow1 + h);
    std::int32_t last = Impl::dataRowCnt(*sh);
    for (std::int32_t r = 1; r <= last; ++r) measure(text(s, col, r), r);
    return best;
}
void Grid::setTextMeasure(TextMeasure m) { d_->measure = std::move(m); }
double Grid::measureText(std::string_view text, const CellFormat& fmt) const {
    if (text.empty()) return 0;
    return d_->measure ? d_->measure(text, fmt) : 100.0 * static_cast<double>(text.size());
}

bool Grid::colHidden(int s, std::int32_t col) const {
    const Sheet* sh = d_->sheet(s);
    return sh && col >= 0 && col <= sh->maxCols && sh->cols[static_cast<std::size_t>(col)].hidden;
}
void Grid::setColHidden(int s, std::int32_t col, bool hidden) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (col == grid::kAll) {
        for (std::size_t c = 1; c < sh->cols.size(); ++c) sh->cols[c].hidden = hidden;
    } else if (col >= 0 && col <= sh->maxCols) {
        sh->cols[static_cast<std::size_t>(col)].hidden = hidden;
    } else {
        return;
    }
    d_->notify(GridChange::Format, s, CellRange::column(col));
}
std::int32_t Grid::colsFrozen(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->colsFrozen : 0;
}
void Grid::setColsFrozen(int s, std::int32_t n) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->colsFrozen = std::max(n, 0);
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}
std::int32_t Grid::rowsFrozen(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->rowsFrozen : 0;
}
void Grid::setRowsFrozen(int s, std::int32_t n) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->rowsFrozen = std::max(n, 0);
        d_->notify(GridChange::Format, s, CellRange::all());
    }
}
double Grid::rowHeight(int s, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return 0;
    const Row* r = Impl::rowPtr(*sh, row);
    return r && r->height >= 0 ? r->height : sh->defaultRowHeight;
}
void Grid::setRowHeight(int s, std::int32_t row, double twips) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (twips < 0) twips = 0;
    if (row == grid::kAll) {
        sh->defaultRowHeight = twips;
        for (Row& r : sh->rows) r.height = -1.0f;
    } else if (Row* r = Impl::rowPtr(*sh, row)) {
        r->height = static_cast<float>(twips);
    } else {
        return;
    }
    d_->notify(GridChange::Format, s, CellRange::rowOf(row));
}
bool Grid::rowHidden(int s, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    const Row* r = sh ? Impl::rowPtr(*sh, row) : nullptr;
    return r && r->hidden;
}
void Grid::setRowHidden(int s, std::int32_t row, bool hidden) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (row == grid::kAll) {
        for (Row& r : sh->rows) r.hidden = hidden;
    } else if (Row* r = Impl::rowPtr(*sh, row)) {
        r->hidden = hidden;
    } else {
        return;
    }
    d_->notify(GridChange::Format, s, CellRange::rowOf(row));
}

// Column structure ---------------------------------------------------------

namespace {
// Shifts the column keys of a row's sparse entries: keys >= at move by n;
// with n < 0, keys in [at, at - n) are dropped.
template <class V>
void shiftKeys(V& v, std::int32_t at, std::int32_t n) {
    if (n < 0) {
        std::int32_t end = at - n;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.first >= at && e.first < end; }),
                v.end());
    }
    for (auto& e : v)
        if (e.first >= at) e.first += n;
}
}  // namespace

void Grid::Impl::insertColsRow(Row& r, std::int32_t at, std::int32_t n, TemplateEdit& shiftFormats) {
    auto a = static_cast<std::size_t>(at);
    if (r.cells.size() > a) r.cells.insert(r.cells.begin() + static_cast<std::ptrdiff_t>(a), static_cast<std::size_t>(n), StoredText());
    shiftFormats.apply(r);
    if (r.extra) {
        shiftKeys(r.extra->tags, at, n);
        shiftKeys(r.extra->formulas, at, n);
    }
}

void Grid::insertCols(int s, std::int32_t at, std::int32_t n) {
    Sheet* sh = d_->sheet(s);
    if (!sh || n < 1 || at < 1 || at > sh->maxCols) return;
    std::int32_t used = Impl::lastUsedCol(*sh);
    std::int32_t finalMax = sh->maxCols;
    if (used >= at && used + n > finalMax) finalMax = used + n;  // never push text off the sheet
    Impl::TemplateEdit shiftFormats(*d_, [at, n](Impl::TemplateEdit::Cells& v) { shiftKeys(v, at, n); });
    for (Row& r : sh->rows) d_->insertColsRow(r, at, n, shiftFormats);
    for (Row& r : sh->header) d_->insertColsRow(r, at, n, shiftFormats);
    ++sh->layerVersion;
    sh->cols.insert(sh->cols.begin() + at, static_cast<std::size_t>(n), Column());
    sh->maxCols += n;
    sh->index.clear();
    sh->index.resize(sh->cols.size());
    for (CellSpan& sp : sh->spans) {
        if (sp.col >= at)
            sp.col += n;
        else if (sp.col + sp.cols > at)
            sp.cols += n;  // the span straddles the insertion point and grows
    }
    d_->truncateCols(*sh, finalMax);
    d_->notify(GridChange::Structure, s, CellRange::all());
}

void Grid::deleteCols(int s, std::int32_t at, std::int32_t n) {
    Sheet* sh = d_->sheet(s);
    if (!sh || n < 1 || at < 1 || at > sh->maxCols) return;
    n = std::min(n, sh->maxCols - at + 1);
    Impl::TemplateEdit shiftFormats(*d_, [at, n](Impl::TemplateEdit::Cells& v) { shiftKeys(v, at, -n); });
    auto eraseRow = [&](Row& r, std::int32_t row) {
        auto a = static_cast<std::size_t>(at);
        if (r.cells.size() > a) {
            auto e = std::min(r.cells.size(), a + static_cast<std::size_t>(n));
            for (std::size_t c = a; c < e; ++c)
                if (!r.cells[c].empty()) d_->countText(*sh, r, row, static_cast<std::int32_t>(c), -1);
            r.cells.erase(r.cells.begin() + static_cast<std::ptrdiff_t>(a), r.cells.begin() + static_cast<std::ptrdiff_t>(e));
        }
        shiftFormats.apply(r);
        if (r.extra) {
            shiftKeys(r.extra->tags, at, -n);
            shiftKeys(r.extra->formulas, at, -n);
        }
    };
    for (std::size_t i = 0; i < sh->rows.size(); ++i) eraseRow(sh->rows[i], static_cast<std::int32_t>(i) + 1);
    for (int h = 0; h < grid::kMaxHeaderRows; ++h) eraseRow(sh->header[h], grid::kHeaderRow1 + h);
    ++sh->layerVersion;
    sh->cols.erase(sh->cols.begin() + at, sh->cols.begin() + at + n);
    sh->cols.resize(static_cast<std::size_t>(sh->maxCols) + 1);  // empty columns at the end
    sh->index.clear();
    sh->index.resize(sh->cols.size());
    std::vector<CellSpan> kept;
    const std::int32_t end = at + n;  // first column after the deleted ones
    for (CellSpan sp : sh->spans) {
        std::int32_t spEnd = sp.col + sp.cols;
        if (sp.col >= at && sp.col < end) continue;  // its anchor is gone
        if (sp.col >= end) {
            sp.col -= n;
        } else if (spEnd > at) {
            sp.cols -= std::min(spEnd, end) - at;
        }
        if (sp.cols > 1 || sp.rows > 1) kept.push_back(sp);
    }
    sh->spans.swap(kept);
    sh->dataRowBound = sh->maxRows;
    sh->dataRowValid = false;
    d_->notify(GridChange::Structure, s, CellRange::all());
}

void Grid::moveCols(int s, std::int32_t from, std::int32_t n, std::int32_t to) {
    Sheet* sh = d_->sheet(s);
    if (!sh || n < 1 || from < 1 || from + n - 1 > sh->maxCols || to < 1 || to > sh->maxCols + 1) return;
    if (to >= from && to <= from + n) return;  // no move
    // A permutation of columns: newCol[old] for old in 1..maxCols.
    std::vector<std::int32_t> order;  // order[k] = old column standing at new position k+1
    order.reserve(static_cast<std::size_t>(sh->maxCols));
    for (std::int32_t c = 1; c <= sh->maxCols + 1; ++c) {
        if (c == to)
            for (std::int32_t k = 0; k < n; ++k) order.push_back(from + k);
        if (c <= sh->maxCols && (c < from || c >= from + n)) order.push_back(c);
    }
    std::vector<std::int32_t> newPos(static_cast<std::size_t>(sh->maxCols) + 1, 0);
    for (std::size_t k = 0; k < order.size(); ++k) newPos[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k) + 1;
    Impl::TemplateEdit moveFormats(*d_, [&newPos](Impl::TemplateEdit::Cells& v) {
        for (auto& e : v)
            if (e.first >= 1) e.first = newPos[static_cast<std::size_t>(e.first)];
        std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    });
    auto permuteRow = [&](Row& r) {
        if (r.cells.size() > 1) {
            gridimpl::CellTexts cells(std::max(r.cells.size(), static_cast<std::size_t>(sh->maxCols) + 1));
            cells[0] = std::move(r.cells[0]);
            for (std::size_t c = 1; c < r.cells.size(); ++c) cells[static_cast<std::size_t>(newPos[c])] = std::move(r.cells[c]);
            while (cells.size() > 1 && cells.back().empty()) cells.pop_back();
            r.cells = std::move(cells);
        }
        auto remap = [&](auto& v) {
            for (auto& e : v)
                if (e.first >= 1) e.first = newPos[static_cast<std::size_t>(e.first)];
            std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        };
        moveFormats.apply(r);
        if (r.extra) {
            remap(r.extra->tags);
            remap(r.extra->formulas);
        }
    };
    for (Row& r : sh->rows) permuteRow(r);
    for (Row& r : sh->header) permuteRow(r);
    ++sh->layerVersion;
    std::vector<Column> cols(sh->cols.size());
    cols[0] = sh->cols[0];
    for (std::size_t c = 1; c < sh->cols.size(); ++c) cols[static_cast<std::size_t>(newPos[c])] = sh->cols[c];
    sh->cols.swap(cols);
    for (CellSpan& sp : sh->spans)
        if (sp.col >= 1) sp.col = newPos[static_cast<std::size_t>(sp.col)];
    d_->dropIndexes(*sh);
    d_->notify(GridChange::Structure, s, CellRange::all());
}

// Row structure -------------------------------------------------------------

void Grid::insertRows(int s, std::int32_t at, std::int32_t n) {
    Sheet* sh = d_->sheet(s);
    if (!sh || n < 1 || at < 1 || at > sh->maxRows) return;
    std::int32_t used = Impl::dataRowCnt(*sh);
    std::int32_t finalMax = sh->maxRows;
    if (used >= at && used + n > finalMax) finalMax = used + n;  // never push data off the sheet
    std::vector<Row> fresh(static_cast<std::size_t>(n));
    sh->rows.insert(sh->rows.begin() + (at - 1), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    sh->maxRows += n;
    for (CellSpan& sp : sh->spans) {
        if (sp.row < 1) continue;
        if (sp.row >= at)
            sp.row += n;
        else if (sp.row + sp.rows > at)
            sp.rows += n;
    }
    Impl::shiftIndexes(*sh, at, n);
    sh->dataRowBound = sh->maxRows;
    sh->dataRowValid = false;
    if (finalMax < sh->maxRows) d_->truncateRows(*sh, finalMax);
    d_->notify(GridChange::Structure, s, CellRange::all());
}

void Grid::deleteRows(int s, std::int32_t at, std::int32_t n) {
    Sheet* sh = d_->sheet(s);
    if (!sh || n < 1 || at < 1 || at > sh->maxRows) return;
    n = std::min(n, sh->maxRows - at + 1);
    auto first = sh->rows.begin() + (at - 1);
    for (auto it = first; it != first + n; ++it) {
        if (it->nonEmpty == 0) continue;
        for (std::size_t c = 1; c < it->cells.size(); ++c)
            if (!it->cells[c].empty()) --sh->cols[c].nonEmpty;
    }
    sh->rows.erase(first, first + n);
    sh->rows.resize(static_cast<std::size_t>(sh->maxRows));  // empty rows at the end
    std::vector<CellSpan> kept;
    const std::int32_t end = at + n;
    for (CellSpan sp : sh->spans) {
        if (sp.row >= 1) {
            std::int32_t spEnd = sp.row + sp.rows;
            if (sp.row >= at && sp.row < end) continue;
            if (sp.row >= end)
                sp.row -= n;
            else if (spEnd > at)
                sp.rows -= std::min(spEnd, end) - at;
        }
        if (sp.cols > 1 || sp.rows > 1) kept.push_back(sp);
    }
    sh->spans.swap(kept);
    Impl::shiftIndexes(*sh, at, -n);
    sh->dataRowBound = sh->maxRows;
    sh->dataRowValid = false;
    d_->notify(GridChange::Structure, s, CellRange::all());
}

void Grid::deleteRowSet(int s, std::vector<std::int32_t> rows) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(rows.begin(), std::lower_bound(rows.begin(), rows.end(), 1));
    rows.erase(std::upper_bound(rows.begin(), rows.end(), sh->maxRows), rows.end());
    if (rows.empty()) return;
    if (rows.back() - rows.front() + 1 == static_cast<std::int32_t>(rows.size())) {
        deleteRows(s, rows.front(), static_cast<std::int32_t>(rows.size()));
        return;
    }
    // The rows kept move up over the ones deleted, in one sweep.
    std::size_t k = 0, to = 0;
    for (std::size_t from = 0; from < sh->rows.size(); ++from) {
        const auto row = static_cast<std::int32_t>(from) + 1;
        if (k < rows.size() && rows[k] == row) {
            ++k;
            Row& gone = sh->rows[from];
            if (gone.nonEmpty == 0) continue;
            for (std::size_t c = 1; c < gone.cells.size(); ++c)
                if (!gone.cells[c].empty()) --sh->cols[c].nonEmpty;
            continue;
        }
        if (to != from) sh->rows[to] = std::move(sh->rows[from]);
        ++to;
    }
    sh->rows.resize(to);
    sh->rows.resize(static_cast<std::size_t>(sh->maxRows));  // empty rows at the end
    // How many deleted rows lie before row r, and whether r is one of them.
    auto before = [&](std::int32_t r) {
        return static_cast<std::int32_t>(std::lower_bound(rows.begin(), rows.end(), r) - rows.begin());
    };
    std::vector<CellSpan> kept;
    for (CellSpan sp : sh->spans) {
        if (sp.row >= 1) {
            if (std::binary_search(rows.begin(), rows.end(), sp.row)) continue;
            const std::int32_t inside = before(sp.row + sp.rows) - before(sp.row);
            sp.row -= before(sp.row);
            sp.rows -= inside;
        }
        if (sp.cols > 1 || sp.rows > 1) kept.push_back(sp);
    }
    sh->spans.swap(kept);
    // The indexes are rebuilt from the rows on their next use.
    Impl::dropIndexes(*sh);
    sh->dataRowBound = sh->maxRows;
    sh->dataRowValid = false;
    d_->notify(GridChange::Structure, s, CellRange::all());
}

// Block copy and move ---------------------------------------------------------

void Grid::Impl::copyBlock(int s, const CellRange& src0, std::int32_t dc, std::int32_t dr, bool move) {
    Sheet* sh = sheet(s);
    if (!sh) return;
    CellRange src = src0.normalised();
    std::int32_t c1 = src.allCols() ? 1 : src.col, c2 = src.allCols() ? sh->maxCols : src.col2;
    std::int32_t r1 = src.allRows() ? 1 : src.row, r2 = src.allRows() ? sh->maxRows : src.row2;
    c1 = std::max(c1, 1);
    r1 = std::max(r1, 1);
    c2 = std::min(c2, sh->maxCols);
    r2 = std::min(r2, sh->maxRows);
    if (c1 > c2 || r1 > r2) return;
    // Take the block out first, so overlapping source and target work.
    struct Cell {
        std::string text;
        std::uint32_t fmt = 0;
    };
    const std::int32_t w = c2 - c1 + 1, h = r2 - r1 + 1;
    std::vector<Cell> block(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t r = r1; r <= r2; ++r) {
        Row& row = sh->rows[static_cast<std::size_t>(r - 1)];
        materialize(row);
        for (std::int32_t c = c1; c <= c2; ++c) {
            Cell& cell = block[static_cast<std::size_t>((r - r1) * w + (c - c1))];
            if (static_cast<std::size_t>(c) < row.cells.size()) cell.text = row.cells[static_cast<std::size_t>(c)].view();
            for (const auto& e : row.fmts)
                if (e.first == c) cell.fmt = e.second;
        }
        if (move) {
            for (std::int32_t c = c1; c <= c2; ++c) writeText(*sh, c, r, {});
            row.fmts.erase(std::remove_if(row.fmts.begin(), row.fmts.end(),
                                          [&](const auto& e) { return e.first >= c1 && e.first <= c2; }),
                           row.fmts.end());
        }
    }
    for (std::int32_t r = 0; r < h; ++r) {
        std::int32_t tr = dr + r;
        if (tr < 1 || tr > sh->maxRows) continue;
        Row& row = sh->rows[static_cast<std::size_t>(tr - 1)];
        materialize(row);
        for (std::int32_t c = 0; c < w; ++c) {
            std::int32_t tc = dc + c;
            if (tc < 1 || tc > sh->maxCols) continue;
            const Cell& cell = block[static_cast<std::size_t>(r * w + c)];
            writeText(*sh, tc, tr, cell.text);
            auto it = std::lower_bound(row.fmts.begin(), row.fmts.end(), tc,
                                       [](const auto& e, std::int32_t k) { return e.first < k; });
            if (it != row.fmts.end() && it->first == tc) {
                if (cell.fmt)
                    it->second = cell.fmt;
                else
                    row.fmts.erase(it);
            } else if (cell.fmt) {
                row.fmts.insert(it, {tc, cell.fmt});
            }
        }
    }
    notify(GridChange::Text | GridChange::Format, s, CellRange::all());
}

void Grid::copyRange(int s, const CellRange& src, std::int32_t destCol, std::int32_t destRow) {
    d_->copyBlock(s, src, destCol, destRow, false);
}
void Grid::moveRange(int s, const CellRange& src, std::int32_t destCol, std::int32_t destRow) {
    d_->copyBlock(s, src, destCol, destRow, true);
}

// ---------------------------------------------------------------------------
// Cursor, selection, view state

GridPointers& Grid::pointers() { return d_->ptr; }
const GridPointers& Grid::pointers() const { return d_->ptr; }

int Grid::activeSheet() const { return d_->activeSheet; }
void Grid::setActiveSheet(int s) {
    if (!d_->sheet(s) || s == d_->activeSheet) return;
    if (d_->editing) d_->endEdit(*this, true);
    d_->activeSheet = s;
    d_->notify(GridChange::Cursor, s, CellRange::all());
}
std::int32_t Grid::activeCol() const { return activeCol(d_->activeSheet); }
std::int32_t Grid::activeRow() const { return activeRow(d_->activeSheet); }
std::int32_t Grid::activeCol(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->activeCol : 0;
}
std::int32_t Grid::activeRow(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->activeRow : 0;
}
void Grid::setActiveCell(std::int32_t col, std::int32_t row) { setActiveCell(d_->activeSheet, col, row); }
void Grid::setActiveCell(int s, std::int32_t col, std::int32_t row) {
    Sheet* sh = d_->sheet(s);
    if (!sh) return;
    if (d_->editing && s == d_->activeSheet && (col != sh->activeCol || row != sh->activeRow)) d_->endEdit(*this, true);
    sh->activeCol = col;
    sh->activeRow = row;
    sh->selection = CellRange::cell(col, row);
    sh->blockSelected = false;
    d_->notify(GridChange::Cursor, s, CellRange::all());
}

CellRange Grid::selection(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->selection : CellRange::cell(1, 1);
}
void Grid::setSelection(int s, const CellRange& block) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->selection = block;
        sh->blockSelected = true;
        d_->notify(GridChange::Cursor, s, CellRange::all());
    }
}
void Grid::clearSelection(int s) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->selection = CellRange::cell(sh->activeCol, sh->activeRow);
        sh->blockSelected = false;
        d_->notify(GridChange::Cursor, s, CellRange::all());
    }
}
bool Grid::isBlockSelected(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh && sh->blockSelected;
}
std::int32_t Grid::topRow(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->topRow : 1;
}
void Grid::setTopRow(int s, std::int32_t row) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->topRow = std::max(row, 1);
        d_->notify(GridChange::Cursor, s, CellRange::all());
    }
}
std::int32_t Grid::leftCol(int s) const {
    const Sheet* sh = d_->sheet(s);
    return sh ? sh->leftCol : 1;
}
void Grid::setLeftCol(int s, std::int32_t col) {
    if (Sheet* sh = d_->sheet(s)) {
        sh->leftCol = std::max(col, 1);
        d_->notify(GridChange::Cursor, s, CellRange::all());
    }
}

bool Grid::editMode() const { return d_->editing; }
void Grid::setEditMode(bool on) {
    if (d_->inBeforeEdit) {
        // A before-edit handler that switches edit mode off refuses the edit.
        if (!on) d_->refuseEdit = true;
        return;
    }
    if (on == d_->editing) return;
    if (on)
        userBeginEdit(activeCol(), activeRow(), 0);
    else
        d_->endEdit(*this, true);
}
std::int32_t Grid::editCaret() const { return d_->caret; }
void Grid::setEditCaret(std::int32_t pos) {
    d_->caret = std::clamp<std::int32_t>(pos, 0, static_cast<std::int32_t>(d_->editText.size()));
}
const std::string& Grid::editText() const { return d_->editText; }
void Grid::setEditText(std::string_view t) {
    d_->editText.assign(t);
    d_->caret = static_cast<std::int32_t>(d_->editText.size());
}
bool Grid::editModeReplace() const { return d_->editReplace; }
void Grid::setEditModeReplace(bool on) { d_->editReplace = on; }
bool Grid::arrowsExitEditMode() const { return d_->arrowsExit; }
void Grid::setArrowsExitEditMode(bool on) { d_->arrowsExit = on; }

// ---------------------------------------------------------------------------
// Drawing and listeners

bool Grid::reDraw() const { return d_->redraw; }
void Grid::setReDraw(bool on) {
    if (on == d_->redraw) return;
    d_->redraw = on;
    if (!on) return;
    auto pending = std::move(d_->pending);
    d_->pending.clear();
    auto copy = d_->listeners;
    for (const GridChange& c : pending)
        if (c.what)
            for (auto& l : copy) l.second(c);
}
void Grid::refresh() { d_->notify(GridChange::Repaint, d_->activeSheet, CellRange::all()); }
int Grid::addListener(Listener l) {
    int id = ++d_->nextListener;
    d_->listeners.emplace_back(id, std::move(l));
    return id;
}
std::uint64_t Grid::changeStamp(int sheet) const {
    // Changes of the whole workbook (sheet 0: the sheets themselves) count
    // for every sheet.
    const std::uint64_t own = sheet > 0 ? d_->stampOf(static_cast<std::size_t>(sheet)) : 0;
    return std::max({d_->createdStamp, d_->stampOf(0), own});
}

void Grid::removeListener(int id) {
    auto& v = d_->listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& e) { return e.first == id; }), v.end());
}

// ---------------------------------------------------------------------------
// User actions

GridEvents& Grid::events() { return d_->events; }

bool Grid::userBeginEdit(std::int32_t col, std::int32_t row, int action) {
    if (d_->editing) d_->endEdit(*this, true);
    const int s = d_->activeSheet;
    Sheet* sh = d_->sheet(s);
    if (!sh || !editable(s, col, row)) return false;
    if (sh->activeCol != col || sh->activeRow != row) setActiveCell(s, col, row);
    const std::string before = text(s, col, row);
    bool cancel = false;
    d_->refuseEdit = false;
    if (d_->events.beforeEditMode) {
        d_->inBeforeEdit = true;
        try {
            d_->events.beforeEditMode(col, row, action, cancel);
        } catch (...) {
            d_->inBeforeEdit = false;
            throw;
        }
        d_->inBeforeEdit = false;
    }
    if (cancel || d_->refuseEdit) return false;
    d_->editing = true;
    d_->editSheet = s;
    d_->editCol = col;
    d_->editRow = row;
    d_->textAtStart = before;
    d_->editText = text(s, col, row);
    d_->caret = static_cast<std::int32_t>(d_->editText.size());
    d_->notify(GridChange::Cursor, s, CellRange::cell(col, row));
    if (d_->events.editMode) d_->events.editMode(col, row, 1, false);
    return true;
}

void Grid::Impl::endEdit(Grid& g, bool commit) {
    if (!editing) return;
    editing = false;
    const int s = editSheet;
    const std::int32_t col = editCol, row = editRow;
    if (commit && g.text(s, col, row) != editText) g.setText(s, col, row, editText);
    const bool changed = commit && g.text(s, col, row) != textAtStart;
    if (changed && hasFormulas) {
        // A value typed over a formula replaces it; then the sheet follows.
        g.setFormula(s, col, row, {});
        g.recalc();
    }
    notify(GridChange::Cursor, s, CellRange::cell(col, row));
    if (events.editMode) events.editMode(col, row, 0, changed);
    if (changed && events.change) events.change(col, row);
}

void Grid::userEndEdit(bool commit) { d_->endEdit(*this, commit); }

bool Grid::userEditCell(std::int32_t col, std::int32_t row, std::string_view newText, int action) {
    if (!userBeginEdit(col, row, action)) return false;
    setEditText(newText);
    userEndEdit(true);
    return true;
}

bool Grid::userMoveTo(std::int32_t col, std::int32_t row) {
    const int s = d_->activeSheet;
    Sheet* sh = d_->sheet(s);
    if (!sh) return false;
    if (d_->editing) d_->endEdit(*this, true);
    bool cancel = false;
    if (d_->events.leaveCell) d_->events.leaveCell(sh->activeCol, sh->activeRow, col, row, cancel);
    if (cancel) return false;
    if (col >= 0 && row >= 0) setActiveCell(s, col, row);
    return true;
}
void Grid::userClick(std::int32_t col, std::int32_t row) {
    if (d_->events.click) d_->events.click(col, row);
}
void Grid::userDblClick(std::int32_t col, std::int32_t row) {
    if (d_->events.dblClick) d_->events.dblClick(col, row);
}
void Grid::userRightClick(int clickType, std::int32_t col, std::int32_t row, int x, int y) {
    if (d_->events.rightClick) d_->events.rightClick(clickType, col, row, x, y);
}
int Grid::userKeyDown(int keyCode, int shift) {
    if (d_->events.keyDown) d_->events.keyDown(keyCode, shift);
    return keyCode;
}
int Grid::userKeyPress(int keyAscii) {
    if (d_->events.keyPress) d_->events.keyPress(keyAscii);
    return keyAscii;
}
void Grid::userSelectSheet(int s) {
    if (!d_->sheet(s) || s == d_->activeSheet) return;
    const int old = d_->activeSheet;
    setActiveSheet(s);
    if (d_->events.sheetChanged) d_->events.sheetChanged(old, s);
}
void Grid::userComboSelChange(std::int32_t col, std::int32_t row) {
    if (d_->events.comboSelChange) d_->events.comboSelChange(col, row);
}
void Grid::userButtonClick(std::int32_t col, std::int32_t row) {
    if (d_->events.buttonClicked) d_->events.buttonClicked(col, row);
}

// ---------------------------------------------------------------------------
// Formulas (storage; evaluation in GridFormula.cpp)

void Grid::setFormula(int s, std::int32_t col, std::int32_t row, std::string_view f) {
    Sheet* sh = d_->sheet(s);
    if (!sh || col < 1 || col > sh->maxCols || row < 1 || row > sh->maxRows) return;
    Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    if (!r.extra) {
        if (f.empty()) return;
        r.extra = std::make_unique<RowExtras>();
    }
    setExtra(r.extra->formulas, col, f);
    if (r.extra->empty()) r.extra.reset();
    if (!f.empty()) d_->hasFormulas = true;
}
const std::string& Grid::formula(int s, std::int32_t col, std::int32_t row) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || row < 1 || row > sh->maxRows) return kEmpty;
    const Row& r = sh->rows[static_cast<std::size_t>(row - 1)];
    if (!r.extra) return kEmpty;
    const std::string* f = findExtra(r.extra->formulas, col);
    return f ? *f : kEmpty;
}

// ---------------------------------------------------------------------------

namespace gridimpl {

double leadingNumber(std::string_view t) { return LeadingNumber(t); }

bool wholeNumber(std::string_view t, double& v) {
    std::size_t b = 0, e = t.size();
    while (b < e && t[b] == ' ') ++b;
    while (e > b && t[e - 1] == ' ') --e;
    if (b == e) return false;
    std::string s(t.substr(b, e - b));
    const char* p = s.c_str();
    char* end = nullptr;
    // Only plain decimal forms: no hex, inf or nan.
    for (char ch : s)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            return false;
    const char* last = p + s.size();
    if (*p == '+') ++p;  // from_chars takes no leading plus
    auto [ptr, ec] = std::from_chars(p, last, v);
    end = const_cast<char*>(ptr);
    return ec == std::errc() && end == last;
}

}  // namespace gridimpl
}  // namespace fluvanta
