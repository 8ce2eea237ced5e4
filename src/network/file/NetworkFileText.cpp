#include "network/file/NetworkFileText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include "platform/runtime/Format.h"
#include "platform/grid/Grid.h"

#include "platform/runtime/Text.h"

namespace fluvanta::netfile {

namespace {

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

bool NeedsQuotes(std::string_view t) {
    if (t.empty()) return true;
    if (t.front() == ' ' || t.back() == ' ' || t.front() == '\t' || t.back() == '\t') return true;
    return t.find_first_of(",;\"\r\n") != std::string_view::npos;
}

}  // namespace

char* WriteQuotedCellSlow(char* p, std::string_view cell) {
    *p++ = '"';
    bool plain = true;
    for (char c : cell) plain &= c != '"' && c != '\r' && c != '\n';
    if (plain) {
        // A cell with nothing to double or replace. An empty view may hold
        // no address at all, which memcpy must not be given.
        if (!cell.empty()) std::memcpy(p, cell.data(), cell.size());
        p += cell.size();
    } else {
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const char c = cell[i];
            if (c == '"') {
                *p++ = '"';
                *p++ = '"';
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
                *p++ = ' ';
            } else {
                *p++ = c;
            }
        }
    }
    *p++ = '"';
    return p;
}

void AppendQuotedCell(std::string& out, std::string_view cell) {
    const std::size_t at = out.size();
    out.resize(at + 2 * cell.size() + 2);
    const char* end = WriteQuotedCell(out.data() + at, cell);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string QuoteCell(std::string_view cell) {
    std::string out;
    out.reserve(cell.size() + 2);
    AppendQuotedCell(out, cell);
    return out;
}

std::string TitleText(std::string_view title) {
    return NeedsQuotes(title) ? QuoteCell(title) : std::string(title);
}

std::string LineField::text() const {
    if (items.size() == 1) return items.front();
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) s += ';';
        s += items[i];
    }
    return s;
}

void LineSplitter::addItem(const Item& it) {
    if (itemCount_ == items_.size()) items_.resize(2 * items_.size() + 16);
    items_[itemCount_++] = it;
}

void LineSplitter::addField(const Field& f) {
    if (fieldCount_ == fields_.size()) fields_.resize(2 * fields_.size() + 16);
    fields_[fieldCount_++] = f;
}

void LineSplitter::addOwned(std::string_view text) {
    Item it;
    it.begin = static_cast<std::uint32_t>(buffer_.size());
    it.length = static_cast<std::uint32_t>(text.size());
    it.owned = true;
    buffer_.append(text);
    addItem(it);
}

std::size_t LineSplitter::slowField(std::size_t p, bool splitItems, bool& added) {
    // Character by character: quotes open only as an item's first
    // non-blank character, a doubled quote inside quotes is one quote,
    // text after the closing quote is kept, blanks after it go; an
    // unquoted item is trimmed.
    const std::string_view line = line_;
    // Blanks of a field that ended without an item stay in front of the
    // next field's text, as they always did: a tab there keeps a quote from
    // opening the item and stays in an unquoted one.
    std::string& item = item_;
    item = leftover_;
    leftover_.clear();
    bool itemStarted = false;  // any character (or a quote) met in this item
    bool quoted = false;       // the item began with a quote
    bool inQuote = false;
    std::size_t keep = 0;      // length of the item that trimming must keep (quoted text)
    bool fieldStarted = false;
    std::uint32_t count = 0;

    auto endItem = [&] {
        if (!quoted) {
            std::size_t b = 0, e = item.size();
            while (b < e && item[b] == ' ') ++b;
            while (e > b && item[e - 1] == ' ') --e;
            addOwned(std::string_view(item).substr(b, e - b));
        } else {
            // Blanks after the closing quote go; the quoted text stays whole.
            std::size_t e = item.size();
            while (e > keep && (item[e - 1] == ' ' || item[e - 1] == '\t')) --e;
            addOwned(std::string_view(item).substr(0, e));
        }
        ++count;
        item.clear();
        itemStarted = quoted = false;
        keep = 0;
    };
    auto blankOnly = [&] {
        for (char ch : item)
            if (ch != ' ') return false;
        return true;
    };

    for (; p < line.size(); ++p) {
        const char c = line[p];
        if (inQuote) {
            if (c == '"') {
                if (p + 1 < line.size() && line[p + 1] == '"') {
                    item += '"';
                    ++p;
                } else {
                    inQuote = false;
                    keep = item.size();
                }
            } else {
                item += c;
            }
            continue;
        }
        if (c == ',') {
            if (itemStarted || count > 0)
                endItem();
            else
                leftover_ = item;
            added = true;
            return p;
        }
        fieldStarted = true;
        if (c == ';' && splitItems) {
            endItem();
            continue;
        }
        if (c == '"' && !quoted && blankOnly()) {
            item.clear();
            quoted = inQuote = itemStarted = true;
            continue;
        }
        if (c != ' ' && c != '\t') itemStarted = true;
        item += c;
    }
    // The rest after the last comma: a field only when it holds something.
    added = false;
    if (fieldStarted || itemStarted || count > 0) {
        if (itemStarted || count > 0 || !blankOnly()) {
            if (itemStarted || count > 0) endItem();
            added = true;
        }
    }
    return p;
}

void LineSplitter::split(std::string_view line, bool splitItems) {
    line_ = line;
    itemCount_ = fieldCount_ = 0;
    buffer_.clear();
    leftover_.clear();
    const std::size_t n = line.size();
    // A quoted item takes two characters at least, and a field ends at a
    // comma: room for them up front, so that the fields of the usual line
    // are stored without growing anything. A long line's grow as they come:
    // room for every character of a line of millions would take many times
    // the memory of the line.
    constexpr std::size_t kRoomUpFront = 4096;
    const std::size_t room = std::min(n / 2 + 2, kRoomUpFront);
    if (items_.size() < room) items_.resize(room);
    if (fields_.size() < room) fields_.resize(room);
    const char* text = line.data();
    std::size_t p = 0;
    while (p < n) {
        // The usual field: quoted items ending at their delimiter, read in
        // place; anything else the long way, from the field's start.
        // Blanks left by the field before change nothing before a quote; a
        // tab does.
        const std::size_t fieldStart = p;
        const std::size_t firstItem = itemCount_;
        Item* items = items_.data();
        std::size_t count = firstItem;
        std::size_t q = p;
        bool fast = leftover_.empty() || leftover_.find('\t') == std::string::npos;
        while (fast) {
            if (q >= n || text[q] != '"') {
                fast = false;
                break;
            }
            if (count == items_.size()) [[unlikely]] {
                items_.resize(2 * items_.size() + 16);
                items = items_.data();
            }
            const std::size_t close = FindQuote(line, q + 1);
            const std::size_t after = close + 1;
            const char next = after < n ? text[after] : ',';
            if (close >= n || !(next == ',' || (splitItems && next == ';'))) {
                fast = false;
                break;
            }
            items[count++] = Item{static_cast<std::uint32_t>(q + 1), static_cast<std::uint32_t>(close - q - 1), false};
            q = after + 1;  // past the delimiter (or beyond the end)
            if (next != ';') break;
        }
        if (fast) {
            leftover_.clear();
            itemCount_ = count;
            addField(Field{static_cast<std::uint32_t>(firstItem), static_cast<std::uint32_t>(count - firstItem)});
            p = q;
            continue;
        }
        bool added = false;
        p = slowField(fieldStart, splitItems, added);
        if (added)
            addField(Field{static_cast<std::uint32_t>(firstItem), static_cast<std::uint32_t>(itemCount_ - firstItem)});
        ++p;  // past the comma
    }
}

std::string_view LineSplitter::joined(std::size_t field) {
    const Field& f = fields_[field];
    joined_.clear();
    for (std::uint32_t k = 0; k < f.count; ++k) {
        if (k) joined_ += ';';
        joined_.append(item(field, k));
    }
    return joined_;
}

std::vector<LineField> SplitLine(std::string_view line, bool splitItems) {
    LineSplitter s;
    s.split(line, splitItems);
    std::vector<LineField> fields(s.fieldCount());
    for (std::size_t f = 0; f < fields.size(); ++f)
        for (std::size_t k = 0; k < s.itemCount(f); ++k) fields[f].items.emplace_back(s.item(f, k));
    return fields;
}

FileTitles ParseTitles(std::string_view titlesLine) {
    FileTitles titles;
    for (LineField& f : SplitLine(AfterTitleMarker(titlesLine), true)) {
        if (f.items.empty()) continue;
        FileTitle t;
        t.text = f.text();
        if (!(f.items.size() == 1 && f.items.front().empty())) t.items = std::move(f.items);
        titles.push_back(std::move(t));
    }
    return titles;
}

std::string_view AfterTitleMarker(std::string_view line) {
    const std::size_t at = line.find("]=");
    return at == std::string_view::npos ? std::string_view() : line.substr(at + 2);
}

bool StartsWithMarker(std::string_view line, std::string_view marker) {
    const std::string_view s = SkipBlanks(line);
    return s.size() >= marker.size() && EqualsNoCase(s.substr(0, marker.size()), marker);
}

bool IsBracketLineAfterBlanks(std::string_view line) {
    const std::string_view s = SkipBlanks(line);
    return !s.empty() && s.front() == '[' && s.find(']', 1) != std::string_view::npos;
}

bool IsRowLineAfterBlanks(std::string_view line) {
    const std::string_view s = SkipBlanks(line);
    return !s.empty() && s.front() == '"';
}

std::size_t LongestItem(std::string_view line) {
    std::size_t longest = 0, length = 0;
    bool inQuote = false, blanksOnly = true;  // the item so far holds blanks only
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuote) {
            if (c != '"') {
                ++length;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                ++length;
                ++i;
            } else {
                inQuote = false;
            }
        } else if (c == ',' || c == ';') {
            longest = std::max(longest, length);
            length = 0;
            blanksOnly = true;
        } else if (c == '"') {
            // Blanks before an item's opening quote are not the item's.
            if (blanksOnly) length = 0;
            inQuote = true;
            blanksOnly = false;
        } else {
            ++length;
            blanksOnly = blanksOnly && (c == ' ' || c == '\t');
        }
    }
    return std::max(longest, length);
}

CellView Text(const Grid& g, int s, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(s, col, row) : CellView();
}

CellView HeaderTitle(const Grid& g, int s, std::int32_t col) {
    const CellView second = Text(g, s, col, grid::kHeaderRow2);
    return second.empty() ? Text(g, s, col, grid::kHeaderRow1) : second;
}

std::string Widths(const Grid& g, int s, std::int32_t first, std::int32_t last) {
    std::string w;
    for (std::int32_t c = first; first > 0 && c <= last; ++c) {
        if (c > first) w += ',';
        w += CStr(g.colWidth(s, c));
    }
    return w;
}

}  // namespace fluvanta::netfile
