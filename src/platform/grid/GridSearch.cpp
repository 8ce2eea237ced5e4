// Column and row search, and the sort of rows.
#include <algorithm>
#include <numeric>

#include "platform/grid/Grid.h"
#include "platform/grid/GridInternal.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace gridimpl;

const ColumnIndex& Grid::Impl::indexOf(const Sheet& sh, std::int32_t col) const {
    auto& slot = sh.index[static_cast<std::size_t>(col)];
    if (!slot) {
        auto idx = std::make_unique<ColumnIndex>();
        auto c = static_cast<std::size_t>(col);
        idx->reserve(static_cast<std::size_t>(sh.cols[c].nonEmpty));
        // The rows are added in ascending order, each a few texts after its
        // hash is known and its slot asked for; the texts themselves are
        // asked for a few rows ahead of their hashes.
        constexpr std::size_t kAhead = 48;
        struct Pending {
            std::uint64_t h;
            std::int32_t row;
        } pending[kAhead]{};
        std::size_t n = 0;
        const std::size_t rows = sh.rows.size();
        for (std::size_t i = 0; i < rows; ++i) {
            if (i + 16 < rows) {
                const Row& ahead = sh.rows[i + 16];
                if (c < ahead.cells.size()) __builtin_prefetch(ahead.cells.data() + c);
            }
            if (i + 8 < rows) {
                // A long text is held apart from its cell.
                const Row& ahead = sh.rows[i + 8];
                if (c < ahead.cells.size()) __builtin_prefetch(ahead.cells[c].view().data());
            }
            const Row& r = sh.rows[i];
            if (c >= r.cells.size() || r.cells[c].empty()) continue;
            const std::uint64_t h = FoldHash(r.cells[c]);
            idx->prefetch(h);
            Pending& p = pending[n % kAhead];
            if (n >= kAhead) idx->add(p.h, p.row);
            p = {h, static_cast<std::int32_t>(i) + 1};
            ++n;
        }
        for (std::size_t k = n > kAhead ? n - kAhead : 0; k < n; ++k) {
            const Pending& p = pending[k % kAhead];
            idx->add(p.h, p.row);
        }
        slot = std::move(idx);
    }
    return *slot;
}

std::int32_t Grid::colTextCount(int s, std::int32_t col) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 1 || col > sh->maxCols) return 0;
    return sh->cols[static_cast<std::size_t>(col)].nonEmpty;
}

bool Grid::colTextsDistinct(int s, std::int32_t col) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 1 || col > sh->maxCols) return true;
    const ColumnIndex& idx = d_->indexOf(*sh, col);
    if (idx.keysAlone()) return true;
    // Rows that share a key hold texts of one hash, or of hashes alike in
    // the bits a key keeps: their texts tell which.
    const auto c = static_cast<std::size_t>(col);
    const auto textOf = [&](std::int32_t r) {
        const Row& row = sh->rows[static_cast<std::size_t>(r - 1)];
        return c < row.cells.size() ? row.cells[c].view() : CellView();
    };
    return idx.sharedKeysAll([&](std::span<const std::int32_t> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                if (EqualsNoCase(textOf(rows[i]), textOf(rows[j]))) return false;
        return true;
    });
}

namespace {

// Does `cell` match `key` under `flags`? `upperKey` is UCase(key).
bool matches(std::string_view cell, std::string_view key, std::string_view upperKey, unsigned flags) {
    const bool partial = flags & kSearchPartial;
    if (flags & kSearchCaseSensitive) return partial ? cell.find(key) != std::string_view::npos : cell == key;
    if (!partial) return EqualsNoCase(cell, key);
    if (key.empty()) return true;
    return UCase(cell).find(upperKey) != std::string::npos;
}

}  // namespace

std::int32_t Grid::searchCol(int s, std::int32_t col, std::int32_t afterRow, std::int32_t toRow, std::string_view key,
                             unsigned flags) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 0 || col > sh->maxCols) return -1;
    if (toRow < 0 || toRow > sh->maxRows) toRow = sh->maxRows;
    const std::int32_t first = std::max(afterRow, 0) + 1;
    if (first > toRow) return -1;
    if (flags == kSearchNone && !key.empty() && col >= 1) {
        const auto rows = d_->indexOf(*sh, col).rows(FoldHash(key));
        const auto c = static_cast<std::size_t>(col);
        for (auto p = std::lower_bound(rows.begin(), rows.end(), first); p != rows.end() && *p <= toRow; ++p) {
            const Row& row = sh->rows[static_cast<std::size_t>(*p - 1)];
            if (c < row.cells.size() && EqualsNoCase(row.cells[c], key)) return *p;  // a text that only shares the hash is not it
        }
        return -1;
    }
    const std::string upperKey = UCase(key);
    const auto c = static_cast<std::size_t>(col);
    for (std::int32_t r = first; r <= toRow; ++r) {
        const Row& row = sh->rows[static_cast<std::size_t>(r - 1)];
        std::string_view cell = c < row.cells.size() ? std::string_view(row.cells[c]) : std::string_view();
        if (matches(cell, key, upperKey, flags)) return r;
    }
    return -1;
}

void Grid::searchColAll(int s, std::int32_t col, std::string_view key, std::vector<std::int32_t>& rows) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 1 || col > sh->maxCols || key.empty()) return;
    const auto c = static_cast<std::size_t>(col);
    for (std::int32_t r : d_->indexOf(*sh, col).rows(FoldHash(key))) {
        const Row& row = sh->rows[static_cast<std::size_t>(r - 1)];
        if (c < row.cells.size() && EqualsNoCase(row.cells[c], key)) rows.push_back(r);
    }
}

std::int32_t Grid::searchRow(int s, std::int32_t row, std::int32_t afterCol, std::int32_t toCol, std::string_view key,
                             unsigned flags) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh) return -1;
    const Row* r = Impl::rowPtr(*sh, row);
    if (!r) return -1;
    if (toCol < 0 || toCol > sh->maxCols) toCol = sh->maxCols;
    const std::string upperKey = UCase(key);
    for (std::int32_t c = std::max(afterCol, -1) + 1; c <= toCol; ++c) {
        auto uc = static_cast<std::size_t>(c);
        std::string_view cell = uc < r->cells.size() ? std::string_view(r->cells[uc]) : std::string_view();
        if (matches(cell, key, upperKey, flags)) return c;
    }
    return -1;
}

std::int32_t Grid::firstEmptyRow(int s, std::int32_t col, std::int32_t fromRow, std::int32_t toRow) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || col < 0 || col > sh->maxCols) return -1;
    if (toRow < 0 || toRow > sh->maxRows) toRow = sh->maxRows;
    const auto c = static_cast<std::size_t>(col);
    for (std::int32_t r = std::max(fromRow, 1); r <= toRow; ++r) {
        const Row& row = sh->rows[static_cast<std::size_t>(r - 1)];
        if (c >= row.cells.size() || row.cells[c].empty()) return r;
    }
    return -1;
}

// Sorting ---------------------------------------------------------------------

namespace {

struct KeyValue {
    int kind = 2;  // 0 number, 1 text, 2 empty
    double number = 0;
    std::string_view text;
};

KeyValue keyValue(std::string_view t) {
    KeyValue k;
    if (t.empty()) return k;
    k.text = t;
    double v = 0;
    if (wholeNumber(t, v)) {
        k.kind = 0;
        k.number = v;
    } else {
        k.kind = 1;
    }
    return k;
}

// <0, 0, >0 in ascending order: numbers by value before texts without case.
int compareAscending(const KeyValue& a, const KeyValue& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == 0) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.kind == 1) return CompareNoCase(a.text, b.text);
    return 0;
}

}  // namespace

void Grid::sortRows(int s, const CellRange& range0, const std::vector<SortKey>& keys) {
    Sheet* sh = d_->sheet(s);
    if (!sh || keys.empty()) return;
    CellRange range = range0.normalised();
    std::int32_t r1 = range.allRows() ? 1 : std::max(range.row, 1);
    std::int32_t r2 = range.allRows() ? sh->maxRows : std::min(range.row2, sh->maxRows);
    if (r1 >= r2) return;
    const bool wholeRows = range.allCols() || (range.col <= 1 && range.col2 >= sh->maxCols);
    std::int32_t c1 = wholeRows ? 0 : std::max(range.col, 1);
    std::int32_t c2 = wholeRows ? sh->maxCols : std::min(range.col2, sh->maxCols);

    const std::size_t n = static_cast<std::size_t>(r2 - r1 + 1);
    std::vector<SortKey> used;
    for (const SortKey& k : keys)
        if (k.order != SortOrder::None && k.col >= 1 && k.col <= sh->maxCols) used.push_back(k);
    if (used.empty()) return;
    // Key values per row, read once.
    std::vector<KeyValue> values(n * used.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Row& row = sh->rows[static_cast<std::size_t>(r1 - 1) + i];
        for (std::size_t k = 0; k < used.size(); ++k) {
            auto c = static_cast<std::size_t>(used[k].col);
            values[i * used.size() + k] = keyValue(c < row.cells.size() ? row.cells[c].view() : CellView());
        }
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < used.size(); ++k) {
            const KeyValue& x = values[a * used.size() + k];
            const KeyValue& y = values[b * used.size() + k];
            if (x.kind == 2 || y.kind == 2) {  // empty cells last in either order
                if (x.kind != y.kind) return y.kind == 2;
                continue;
            }
            int c = compareAscending(x, y);
            if (used[k].order == SortOrder::Descending) c = -c;
            if (c != 0) return c < 0;
        }
        return false;
    });

    auto base = sh->rows.begin() + (r1 - 1);
    if (wholeRows) {
        std::vector<Row> moved;
        moved.reserve(n);
        for (std::size_t i : order) moved.push_back(std::move(*(base + static_cast<std::ptrdiff_t>(i))));
        std::move(moved.begin(), moved.end(), base);
    } else {
        // Only the cells of columns c1..c2 move: texts and cell formats.
        struct Slice {
            std::vector<StoredText> texts;
            std::vector<std::pair<std::int32_t, std::uint32_t>> fmts;
        };
        std::vector<Slice> slices(n);
        for (std::size_t i = 0; i < n; ++i) {
            Row& row = *(base + static_cast<std::ptrdiff_t>(i));
            d_->materialize(row);  // the cell formats of the slice leave the row
            Slice& sl = slices[i];
            sl.texts.resize(static_cast<std::size_t>(c2 - c1 + 1));
            for (std::int32_t c = c1; c <= c2; ++c)
                if (static_cast<std::size_t>(c) < row.cells.size())
                    sl.texts[static_cast<std::size_t>(c - c1)] = std::move(row.cells[static_cast<std::size_t>(c)]);
            for (const auto& e : row.fmts)
                if (e.first >= c1 && e.first <= c2) sl.fmts.push_back(e);
            row.fmts.erase(std::remove_if(row.fmts.begin(), row.fmts.end(),
                                          [&](const auto& e) { return e.first >= c1 && e.first <= c2; }),
                           row.fmts.end());
        }
        for (std::size_t i = 0; i < n; ++i) {
            Row& row = *(base + static_cast<std::ptrdiff_t>(i));
            Slice& sl = slices[order[i]];
            if (row.cells.size() < static_cast<std::size_t>(c2) + 1) row.cells.resize(static_cast<std::size_t>(c2) + 1);
            for (std::int32_t c = c1; c <= c2; ++c)
                row.cells[static_cast<std::size_t>(c)] = std::move(sl.texts[static_cast<std::size_t>(c - c1)]);
            row.fmts.insert(row.fmts.end(), sl.fmts.begin(), sl.fmts.end());
            std::sort(row.fmts.begin(), row.fmts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::int32_t count = 0;
            for (std::size_t c = 1; c < row.cells.size(); ++c) count += row.cells[c].empty() ? 0 : 1;
            row.nonEmpty = count;
        }
    }
    Impl::structureChanged(*sh);
    d_->notify(GridChange::Structure, s, CellRange::all());
}

SortKey Grid::sortKey(int s, int index) const {
    const Sheet* sh = d_->sheet(s);
    if (!sh || index < 1 || index > static_cast<int>(sh->sortKeys.size())) return SortKey{1, SortOrder::None};
    return sh->sortKeys[static_cast<std::size_t>(index - 1)];
}
void Grid::setSortKey(int s, int index, SortKey key) {
    Sheet* sh = d_->sheet(s);
    if (!sh || index < 1) return;
    if (static_cast<int>(sh->sortKeys.size()) < index)
        sh->sortKeys.resize(static_cast<std::size_t>(index), SortKey{1, SortOrder::None});
    sh->sortKeys[static_cast<std::size_t>(index - 1)] = key;
}

}  // namespace fluvanta
