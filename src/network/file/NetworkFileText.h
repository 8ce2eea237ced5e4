#pragma once
// The line grammar of the network file (.pvx): how cells and titles are
// written on a line and split again, and how a line is classed.
//
// A network file is line-oriented text (Windows-1252, CR LF) that is at the
// same time an INI file:
//
//   Pvx file version 1.85
//   [node_titles]=ID,Easting,Northing,...,
//   [nodes]
//   "MH1","400100.000","200050.000",...,
//   ...
//   [Library]
//   data file=...
//
// Cells. Every cell of a row is written in double quotes and followed by a
// comma. A double quote inside a cell is doubled ("" stands for one "), so a
// cell may hold commas, semicolons and quotes and still read back as written.
// A line break inside a cell cannot be kept on one line: it is written as one
// blank (the grid's editors never put one into a cell). Files written by the
// program before quotes were doubled read exactly as they always did, since
// none of them holds a doubled quote inside a cell.
//
// Groups. On the Node Components sheet a column group (the ring sizes, the
// Others, the Custom columns) is one field: the group's cells, each quoted,
// joined by ";" ("2";"";"1",). A group without columns is an empty field.
//
// Titles. Titles are written bare, each followed by a comma; a group's titles
// are joined by ";". A title that holds a comma, a semicolon or a double
// quote, begins or ends with a blank, or is empty, is quoted as a cell is,
// so that it reads back as one title (an empty group is written as "" to keep
// its place in the line). Older programs read every title this program
// writes for the default layouts.
//
// Markers. A line counts as a title line or a section line only when it
// begins with the marker (blanks before it allowed, letter case ignored); any
// other line beginning with "[" and holding a "]" starts a section of
// settings. A row never begins with "[" (it begins with a quote), so a cell
// holding "[pipes]" is just a cell.
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/CellView.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::netfile {

// Section markers and title markers, in the case the writer uses.
inline constexpr std::string_view kNodeTitles = "[node_titles]=";
inline constexpr std::string_view kPipeTitles = "[pipe_titles]=";
inline constexpr std::string_view kBuilderTitles = "[builder_titles]=";
inline constexpr std::string_view kBuilderTypes = "[builder_types]=";
inline constexpr std::string_view kBuildPipeTitles = "[buildpipe_titles]=";
inline constexpr std::string_view kNodesMarker = "[nodes]";
inline constexpr std::string_view kPipesMarker = "[pipes]";
inline constexpr std::string_view kBuilderMarker = "[builder]";
inline constexpr std::string_view kBuildPipeMarker = "[buildpipe]";

// A cell as written on a row line: quoted, quotes doubled, line breaks blanks.
std::string QuoteCell(std::string_view cell);
// The same, appended to `out`.
void AppendQuotedCell(std::string& out, std::string_view cell);
// The same written at p, which has room for 2 * cell.size() + 2 bytes; returns
// the end of what was written. The usual cell is short and plain: copied as
// it is checked, in place; any other the long way (WriteQuotedCellSlow).
char* WriteQuotedCellSlow(char* p, std::string_view cell);
inline char* WriteQuotedCell(char* p, std::string_view cell) {
    if (cell.size() > 40) return WriteQuotedCellSlow(p, cell);  // a GUID (38) is short
    char* q = p + 1;
    for (const char c : cell) {
        if (c == '"' || c == '\r' || c == '\n') return WriteQuotedCellSlow(p, cell);
        *q++ = c;
    }
    *p = '"';
    *q++ = '"';
    return q;
}
// The first double quote of the line at or after `from`, or the line's
// size. Cells are short: sixteen characters are compared at once where the
// processor can, else eight at a time in a word, rather than one by one or
// through a call.
inline std::size_t FindQuote(std::string_view line, std::size_t from) {
    std::size_t p = from;
#if defined(__SSE2__)
    const __m128i quotes = _mm_set1_epi8('"');
    for (; p + 16 <= line.size(); p += 16) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + p));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, quotes)));
        if (found != 0) return p + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    constexpr std::uint64_t kQuotes = kOnes * static_cast<unsigned char>('"');
    for (; p + 8 <= line.size(); p += 8) {
        std::uint64_t w;
        std::memcpy(&w, line.data() + p, 8);
        if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap64(w);
        const std::uint64_t x = w ^ kQuotes;  // a zero byte where a quote stands
        // The lowest marked byte is the first zero byte (a borrow marks only bytes above one).
        const std::uint64_t zeros = (x - kOnes) & ~x & kHighs;
        if (zeros != 0) return p + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
    while (p < line.size() && line[p] != '"') ++p;
    return p;
}

// The double quotes of a line in turn, found 64 characters at a time: one
// pass over the line marks them all in a word, and each next() takes the
// lowest mark, so that a line of many short quoted cells costs no search per
// cell.
class QuoteCursor {
public:
    // `readable`: where the memory holding the line may be read up to (the
    // end of the text the line lies in), so that its last characters are
    // read in place; null when only the line itself may be read.
    explicit QuoteCursor(std::string_view line, const char* readable = nullptr)
        : s_(line.data()), n_(line.size()), readable_(readable) {
        mark(0);
    }
    // The place of the next quote, or the line's size when none is left.
    [[gnu::always_inline]] std::size_t next() {
        while (marks_ == 0) {
            if (n_ - base_ <= 64) return n_;
            mark(base_ + 64);
        }
        const std::size_t at = base_ + static_cast<std::size_t>(std::countr_zero(marks_));
        marks_ &= marks_ - 1;
        return at;
    }

private:
    // The quotes of the 64 characters from `base` (fewer at the line's end).
    // In line, so that a reader's loop keeps the cursor in registers.
    [[gnu::always_inline]] void mark(std::size_t base) {
        base_ = base;
        const std::size_t have = n_ - base < 64 ? n_ - base : 64;
        const char* p = s_ + base;
        char tail[64];
        // Marks past the line's end are dropped (a quote of the next line).
        const std::uint64_t keep = have < 64 ? (std::uint64_t{1} << have) - 1 : ~std::uint64_t{0};
        if (have < 64 && !(readable_ && static_cast<std::size_t>(readable_ - p) >= 64)) {
            // The line's last characters, never read past the memory it lies in.
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, have);
            p = tail;
        }
#if defined(__SSE2__)
        const __m128i quotes = _mm_set1_epi8('"');
        std::uint64_t m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            m |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, quotes))))
                 << (16 * k);
        }
        marks_ = m & keep;
#else
        std::uint64_t m = 0;
        for (std::size_t k = 0; k < 64; ++k) m |= static_cast<std::uint64_t>(p[k] == '"') << k;
        marks_ = m & keep;
#endif
    }
    const char* s_;
    std::size_t n_;
    const char* readable_;
    std::size_t base_ = 0;
    std::uint64_t marks_ = 0;
};

// A title as written on a titles line: bare unless it needs quoting (above).
std::string TitleText(std::string_view title);

// One field of a line: its items (one for a plain cell; a group's cells when
// items were split at ";"). A field with nothing in it has no items.
struct LineField {
    std::vector<std::string> items;
    // The items joined by ";": the field's text.
    std::string text() const;
};

// Splits a line into fields at commas outside quotes; with `splitItems` each
// field is also split into items at semicolons outside quotes. A quoted item
// keeps its text exactly (blanks included); an unquoted item is trimmed of
// blanks. When the line ends with a comma the empty field after it is not
// returned, so a row line of n cells gives n fields, whether or not its last
// comma is there.
std::vector<LineField> SplitLine(std::string_view line, bool splitItems);

// SplitLine for readers of many lines, without a string per item: an item is
// a view into the line when it stands there as it reads (a quoted item
// without a doubled quote, ending at its delimiter), else a view into the
// splitter's own buffer. The views last until the next split; the line must
// outlive them.
class LineSplitter {
public:
    void split(std::string_view line, bool splitItems);
    std::size_t fieldCount() const { return fieldCount_; }
    std::size_t itemCount(std::size_t field) const { return fields_[field].count; }
    std::string_view item(std::size_t field, std::size_t k) const {
        const Item& it = items_[fields_[field].first + k];
        return {(it.owned ? buffer_.data() : line_.data()) + it.begin, it.length};
    }
    // The items joined by ";" (LineField::text).
    std::string_view text(std::size_t field) {
        return fields_[field].count == 1 ? item(field, 0) : joined(field);
    }

private:
    struct Item {
        std::uint32_t begin = 0, length = 0;
        bool owned = false;
    };
    struct Field {
        std::uint32_t first = 0, count = 0;
    };
    // One field from `p` (its first character) the long way; returns the
    // position of the comma that ends it, or the line's end.
    std::size_t slowField(std::size_t p, bool splitItems, bool& added);
    void addOwned(std::string_view text);
    void addItem(const Item& it);
    void addField(const Field& f);
    std::string_view joined(std::size_t field);

    std::string_view line_;
    // The items and fields of the line: the first itemCount_ (fieldCount_)
    // entries, the vectors only growing, so that a line costs no allocation.
    std::vector<Item> items_;
    std::vector<Field> fields_;
    std::size_t itemCount_ = 0, fieldCount_ = 0;
    std::string buffer_, item_, joined_, leftover_;
};

// One title of a titles line: its text (items joined by ";") and its items
// (the titles of a group, or a make-up item's title and code).
struct FileTitle {
    std::string text;
    std::vector<std::string> items;
};
using FileTitles = std::vector<FileTitle>;

// The titles of a titles line (the text after its first "]="). Fields with
// nothing in them are dropped; a quoted empty title ("") is kept, with no
// items.
FileTitles ParseTitles(std::string_view titlesLine);

// The text after the first "]=" of a title line ("" when it has none).
std::string_view AfterTitleMarker(std::string_view line);

// True when the line, leading blanks skipped, begins with `marker` (letter
// case ignored).
bool StartsWithMarker(std::string_view line, std::string_view marker);

// True when the line, leading blanks skipped, begins with "[" and holds a
// "]" after it: a section line of some kind. Nearly every line of a file is
// a row, which begins with something else: those are answered here.
bool IsBracketLineAfterBlanks(std::string_view line);
inline bool IsBracketLine(std::string_view line) {
    if (line.empty()) return false;
    const char c = line.front();
    if (c != '[' && c != ' ' && c != '\t') return false;
    return IsBracketLineAfterBlanks(line);
}

// True when the line, leading blanks (spaces and tabs) skipped, begins with a
// double quote: a row line, as every writer writes rows. Any other line under
// a worksheet's section line is not a row and is not read as one.
bool IsRowLineAfterBlanks(std::string_view line);
inline bool IsRowLine(std::string_view line) {
    if (!line.empty() && line.front() == '"') return true;
    return IsRowLineAfterBlanks(line);
}

// The length of the longest cell or title of a row or titles line, as it
// reads (a doubled quote inside quotes is one character; an item runs to the
// next comma or semicolon outside quotes, a quote left open to the line's
// end).
std::size_t LongestItem(std::string_view line);

// ---- Reading the sheets for writing --------------------------------------

// A cell's text; the empty text for a column number of 0 or less (a column
// the layout does not have).
CellView Text(const Grid& g, int sheet, std::int32_t col, std::int32_t row);
// The title of a single column of a two-header-row sheet: the second header
// row's text (Cover, Excavation, First ring stand there) or the first's.
CellView HeaderTitle(const Grid& g, int sheet, std::int32_t col);
// The widths of the columns first..last joined by commas ("" when first < 1).
std::string Widths(const Grid& g, int sheet, std::int32_t first, std::int32_t last);

}  // namespace fluvanta::netfile
