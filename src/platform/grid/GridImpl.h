#pragma once
// Inner structures of the grid model. Only the grid's own .cpp files include
// this header.
//
// Storage, chosen for sheets of tens of thousands of rows read cell by cell:
// - rows are a vector of Row; each Row holds its texts in a vector indexed by
//   column (0 = the row header), only as long as its last written column, so
//   an empty row costs a few dozen bytes;
// - formats are sparse: a sheet patch, a patch per column, per row and per
//   cell; every patch is interned in one pool and referred to by a 32-bit id,
//   so a format set on 20,000 rows costs 8 bytes a cell;
// - a row formatted by a row format (formatRow) refers to the cell patches
//   that format gives its columns, kept once for every such row (a row
//   template); the row's own cell patches then hold only its exceptions, and
//   a cell's patch is the template's with the exception's fields over it;
// - a per-column index (case-folded hash of the text -> ascending rows)
//   answers the whole-text, case-blind column search; it is built on first
//   use, kept up to date by single-cell writes, shifted by row inserts and
//   deletes, and dropped by other structural changes;
// - a row's cells are sized on its first text as wide as the widest row of
//   its sheet so far, so that a row filled left to right is not moved (a
//   row filled whole at once, setRowTexts, holds cells up to its last text
//   and room for the rest);
// - the cells of rows are blocks of a pool of the grid's own (below).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta::gridimpl {

// Bits of the format fields a patch sets.
enum FormatBit : std::uint32_t {
    fbType = 1u << 0,
    fbDecimals = 1u << 1,
    fbAlign = 1u << 2,
    fbLocked = 1u << 3,
    fbBold = 1u << 4,
    fbItalic = 1u << 5,
    fbWrap = 1u << 6,
    fbBack = 1u << 7,
    fbFore = 1u << 8,
    fbFont = 1u << 9,  // name and size together
    fbCombo = 1u << 10,
    fbMask = 1u << 11,
    fbButton = 1u << 12,
    fbComboEdit = 1u << 13,
};

// A partial format: only the fields named in `set` count.
struct FormatPatch {
    std::uint32_t set = 0;
    CellFormat f;
    bool operator==(const FormatPatch& o) const;
};

struct FormatPatchHash {
    std::size_t operator()(const FormatPatch& p) const;
};

// Interned patches; id 0 is the empty patch. Patches are never dropped, so
// an id stays valid (and means the same patch) for the pool's life; that lets
// merge and without remember their answers by id. A row formatter sets the
// same few patches on every row, so nearly every call is answered from those
// small caches without building, hashing or comparing a patch.
class FormatPool {
public:
    FormatPool();
    const FormatPatch& get(std::uint32_t id) const { return patches_[id]; }
    std::uint32_t intern(const FormatPatch& p);
    // The id of the patch that sets only the scalar field `bit` (type,
    // decimals, alignment, locked, bold, italic, wrap, back or fore colour) to
    // `value`, without building the patch when it is known.
    std::uint32_t scalar(std::uint32_t bit, std::int32_t value);
    // `id` with the fields of patch `deltaId` (its set bits) overwritten.
    std::uint32_t merge(std::uint32_t id, std::uint32_t deltaId) {
        if (deltaId == 0) return id;
        if (id == 0 || id == deltaId) return deltaId;
        const std::uint64_t key = (static_cast<std::uint64_t>(id) << 32) | deltaId;
        if (mergeCache_) {
            const CacheSlot& c = mergeCache_[slotOf(key)];
            if (c.key == key) return c.value;
        }
        return mergeMiss(id, deltaId, key);
    }
    // `id` without the fields in `bits`.
    std::uint32_t without(std::uint32_t id, std::uint32_t bits);

private:
    struct CacheSlot {
        std::uint64_t key = ~std::uint64_t{0};
        std::uint32_t value = 0;
    };
    static constexpr std::size_t kCacheSlots = 1024;  // a power of two
    static std::size_t slotOf(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 54) & (kCacheSlots - 1);
    }
    CacheSlot& slot(std::unique_ptr<CacheSlot[]>& cache, std::uint64_t key);
    std::uint32_t internSlow(const FormatPatch& p);
    std::uint32_t mergeMiss(std::uint32_t id, std::uint32_t deltaId, std::uint64_t key);
    std::uint32_t mergeSlow(std::uint32_t id, std::uint32_t deltaId);
    std::uint32_t withoutSlow(std::uint32_t id, std::uint32_t bits);

    std::vector<FormatPatch> patches_;
    std::unordered_map<FormatPatch, std::uint32_t, FormatPatchHash> ids_;
    std::array<std::uint32_t, 32> lastSingle_{};  // by the bit of a one-field patch
    // Direct-mapped caches of merge, without and scalar, made on first use.
    std::unique_ptr<CacheSlot[]> mergeCache_, withoutCache_, scalarCache_;
};

// The cell patches a row format gives the columns of a row, shared by every
// row formatted with it. Interned like patches: an id means the same cells for
// the pool's life; id 0 is the empty template.
struct RowTemplate {
    std::vector<std::pair<std::int32_t, std::uint32_t>> cells;  // sorted by column
    std::vector<std::uint32_t> byCol;                           // patch by column; 0 beyond
    std::uint32_t bits = 0;                                     // every field any cell sets
};

class TemplatePool {
public:
    TemplatePool();
    const RowTemplate& get(std::uint32_t id) const { return templates_[id]; }
    std::uint32_t patchAt(std::uint32_t id, std::int32_t col) const {
        const auto& v = templates_[id].byCol;
        return col >= 0 && static_cast<std::size_t>(col) < v.size() ? v[static_cast<std::size_t>(col)] : 0;
    }
    std::uint32_t intern(std::vector<std::pair<std::int32_t, std::uint32_t>> cells, const FormatPool& pool);

private:
    struct CellsHash {
        std::size_t operator()(const std::vector<std::pair<std::int32_t, std::uint32_t>>& v) const;
    };
    std::vector<RowTemplate> templates_;
    std::unordered_map<std::vector<std::pair<std::int32_t, std::uint32_t>>, std::uint32_t, CellsHash> ids_;
};

// A row format as the grid applies it (see Grid::formatRow), worked out for
// a sheet's present column and sheet formats.
struct RowFormatPlan {
    struct Block {
        RowFormatBlock given;
        std::uint32_t delta = 0;  // every field the block sets, as one patch
        bool always = false;      // set on every call (a block with a mask)
        bool inTemplate = false;  // a row without formats of its own gets it
    };
    std::vector<Block> blocks;
    std::uint32_t tmpl = 0;        // what the format gives a row without formats of its own
    bool disjoint = true;          // no column in two blocks
    std::vector<std::int32_t> blockOfCol;  // 1-based block index by column, 0 none
    mutable std::vector<std::int32_t> scratchBlocks;  // blocks to look at, for one row at a time
};

// Things few cells have: tags and formulas, by column.
struct RowExtras {
    std::vector<std::pair<std::int32_t, std::string>> tags;
    std::vector<std::pair<std::int32_t, std::string>> formulas;
    bool empty() const { return tags.empty() && formulas.empty(); }
};

// The cell texts of rows are held in blocks of a pool of the grid's own
// (GridCellPool.cpp): a sheet of tens of thousands of rows takes and gives
// back a block per row, of a few sizes only, which the pool serves from
// lists of free blocks by size instead of the general heap. Blocks of
// every grid share the pool; it keeps the memory it has handed out once.
void* TakeCellBlock(std::size_t bytes);
void GiveCellBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct CellAllocator {
    using value_type = T;
    CellAllocator() noexcept = default;
    template <class U>
    CellAllocator(const CellAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeCellBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveCellBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const CellAllocator<U>&) const noexcept {
        return true;
    }
};

// A row's texts by column (0 = the row header).
using CellTexts = std::vector<StoredText, CellAllocator<StoredText>>;

struct Row {
    CellTexts cells;                                         // by column, 0 = row header
    std::vector<std::pair<std::int32_t, std::uint32_t>> fmts;  // cell patches, sorted by column
    std::unique_ptr<RowExtras> extra;
    std::uint32_t fmt = 0;       // row patch
    std::uint32_t tmpl = 0;      // row template under the cell patches (0: none)
    std::int32_t nonEmpty = 0;   // non-empty texts in columns >= 1
    std::int32_t itemData = 0;
    float height = -1.0f;        // twips; < 0: the sheet's default
    bool hidden = false;

    Row() = default;
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;
    Row clone() const;
};

struct Column {
    double width = -1.0;        // twips; < 0: the sheet's default
    std::uint32_t fmt = 0;      // column patch
    std::int32_t nonEmpty = 0;  // non-empty texts in data rows
    bool hidden = false;
};

// A hash of the text upper-cased as ToUpperAnsi does (texts equal without
// regard to case hash alike), eight bytes at a time.
std::uint64_t FoldHash(std::string_view s);

// The rows of a column by the case-folded hash of their text (FoldHash),
// ascending; empty texts are not kept. Texts that fold alike share a hash,
// and so do (rarely) texts that do not: a search checks each row's text.
// An open-addressed table of one slot per hash, a row held in the slot
// itself and only a hash of several rows given a list, so that building the
// index of 100,000 rows allocates next to nothing. A slot keeps 32 bits of
// the hash: two texts whose hashes share those bits share a slot and its
// list, as texts of one hash do. Eight bytes a slot keep the table of a
// 10,000-row column within 256 KiB, so that look-ups mostly hit the cache.
class ColumnIndex {
public:
    // The rows of hash h (ascending), empty when none.
    std::span<const std::int32_t> rows(std::uint64_t h) const;
    void add(std::uint64_t h, std::int32_t row) { addTag(tagOf(h), row); }
    void remove(std::uint64_t h, std::int32_t row);
    // Rows from `at` move by n; with n < 0 the rows at .. at-n-1 go. Rows
    // beyond maxRows go.
    void shift(std::int32_t at, std::int32_t n, std::int32_t maxRows);
    void reserve(std::size_t keys);
    // Asks for the slot where a search for hash h starts, ahead of an add or
    // a search of it (a table of many keys is reached at random).
    void prefetch(std::uint64_t h) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[home(tagOf(h))]);
    }
    // No two rows share a hash's key (every key on one row).
    bool keysAlone() const { return lists_.size() == freeLists_.size(); }
    // Whether `apart(rows)` holds for the rows (ascending) of every key that
    // more than one row shares; it is asked until it answers false.
    template <class Apart>
    bool sharedKeysAll(Apart&& apart) const {
        for (const auto& rows : lists_)
            if (rows.size() > 1 && !apart(std::span<const std::int32_t>(rows))) return false;
        return true;
    }

private:
    struct Slot {
        std::uint32_t tag = 0;  // the hash's top 32 bits
        std::int32_t row = 0;   // 0: an empty slot; > 0: the one row; < 0: list -row - 1 of lists_
    };
    static std::uint32_t tagOf(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32); }
    std::size_t home(std::uint32_t tag) const {
        return static_cast<std::size_t>((tag * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    const Slot* find(std::uint32_t tag) const;
    Slot* find(std::uint32_t tag) { return const_cast<Slot*>(std::as_const(*this).find(tag)); }
    void insert(std::uint32_t tag, std::int32_t row);
    // Inline, and a few instructions only up to the empty slot it fills (a
    // new key, nearly every add), so that the adds of an index being built
    // overlap their trips to memory.
    void addTag(std::uint32_t tag, std::int32_t row) {
        if (!slots_.empty()) {
            const std::size_t mask = slots_.size() - 1;
            for (std::size_t i = home(tag);; i = (i + 1) & mask) {
                Slot& s = slots_[i];
                if (s.row == 0) {
                    if ((used_ + 1) * 2 > slots_.size()) break;  // the table grows first
                    s = Slot{tag, row};
                    ++used_;
                    return;
                }
                if (s.tag == tag) return addToKey(s, row);
            }
        }
        insert(tag, row);
    }
    // A row for the key of slot s, which holds one row or a list.
    void addToKey(Slot& s, std::int32_t row);
    void erase(Slot* s);
    void grow();

    std::vector<Slot> slots_;  // a power of two, at most half full
    std::size_t used_ = 0;
    int shift_ = 64;
    std::vector<std::vector<std::int32_t>> lists_;
    std::vector<std::int32_t> freeLists_;
};

struct Sheet {
    std::string name;
    bool visible = true;
    std::int32_t maxRows = grid::kDefaultMaxRows;
    std::int32_t maxCols = grid::kDefaultMaxCols;
    int headerRows = 1;
    bool colHeadersShown = true;
    bool rowHeadersShown = true;

    std::vector<Row> rows;  // rows[r - 1] is data row r
    Row header[grid::kMaxHeaderRows];
    std::vector<Column> cols;  // cols[c], c = 0 .. maxCols
    std::uint32_t sheetFmt = 0;
    double defaultColWidth = grid::kDefaultColWidth;
    double defaultRowHeight = grid::kDefaultRowHeight;

    std::int32_t lockBackColor = 0;
    bool lockBackColorSet = false;
    bool protect = true;
    std::int32_t colsFrozen = 0, rowsFrozen = 0;
    std::int32_t activeCol = 1, activeRow = 1;
    CellRange selection = CellRange::cell(1, 1);
    bool blockSelected = false;
    std::int32_t topRow = 1, leftCol = 1;
    std::vector<SortKey> sortKeys;  // [0] is key 1
    std::vector<CellSpan> spans;
    bool gridLines = true;
    std::vector<CellOutline> outlines;
    std::vector<CellPicture> pictures;

    // Counts changes of the column and sheet patches and of the column count:
    // a row format's plan made under another count is made again.
    std::uint64_t layerVersion = 0;
    struct RowFormatCache {
        std::vector<RowFormatBlock> blocks;
        std::uint64_t version = ~std::uint64_t{0};
        RowFormatPlan plan;
    };
    std::vector<RowFormatCache> rowFormats;  // by row format id - 1
    std::size_t lastRowFormat = 0;

    // The most cells any row of the sheet has held (a row's first text sizes it so).
    std::size_t rowWidth = 0;

    // No data row above this one holds text (dataRowCnt <= dataRowBound).
    std::int32_t dataRowBound = 0;
    mutable std::int32_t dataRowCache = 0;
    mutable bool dataRowValid = true;

    mutable std::vector<std::unique_ptr<ColumnIndex>> index;  // by column

    // What showRowCellFormats did to rows of one kind: a row holding
    // `tmpl`, `fmt` and the cell patches `before`, with column and sheet
    // patches as they were, shown `cells`, ends with the cell patches
    // `after`; bit i of `changed` says whether cell i changed. Patch and
    // template ids mean the same for the grid's life, so an answer holds
    // while its key does.
    struct ShownRow {
        struct Cell {
            std::int32_t col = 0;
            std::uint32_t colFmt = 0;
            std::int32_t type = 0, align = 0, back = 0;
            std::uint8_t given = 0;  // 1 type, 2 align, 4 back colour
            bool operator==(const Cell&) const = default;
        };
        std::uint32_t tmpl = 0, fmt = 0, sheetFmt = 0;
        std::vector<Cell> cells;
        std::vector<std::pair<std::int32_t, std::uint32_t>> before, after;
        std::uint32_t changed = 0;
    };
    std::vector<ShownRow> shownRows;  // a few kinds, the oldest replaced
    std::size_t nextShownRow = 0, lastShownRow = 0;

    Sheet(std::int32_t rowCount, std::int32_t colCount);
};

}  // namespace fluvanta::gridimpl
