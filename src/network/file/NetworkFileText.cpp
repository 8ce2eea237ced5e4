#include "network/file/NetworkFileText.h"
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

std::string QuoteCell(std::string_view cell) {
    std::string out;
    out.reserve(cell.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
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

std::vector<LineField> SplitLine(std::string_view line, bool splitItems) {
    std::vector<LineField> fields;
    LineField field;
    std::string item;
    bool itemStarted = false;  // any character (or a quote) met in this item
    bool quoted = false;       // the item began with a quote
    bool inQuote = false;
    std::size_t keep = 0;      // length of the item that trimming must keep (quoted text)
    bool fieldStarted = false;

    auto endItem = [&] {
        if (!quoted) {
            item = Trim(item);
        } else if (item.size() > keep) {
            // Blanks after the closing quote go; the quoted text stays whole.
            std::size_t end = item.size();
            while (end > keep && (item[end - 1] == ' ' || item[end - 1] == '\t')) --end;
            item.resize(end);
        }
        field.items.push_back(std::move(item));
        item.clear();
        itemStarted = quoted = false;
        keep = 0;
    };
    auto endField = [&] {
        if (itemStarted || !field.items.empty()) endItem();
        fields.push_back(std::move(field));
        field = LineField{};
        fieldStarted = false;
    };

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuote) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    item += '"';
                    ++i;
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
            endField();
            continue;
        }
        fieldStarted = true;
        if (c == ';' && splitItems) {
            endItem();
            continue;
        }
        if (c == '"' && !quoted && Trim(item).empty()) {
            item.clear();
            quoted = inQuote = itemStarted = true;
            continue;
        }
        if (c != ' ' && c != '\t') itemStarted = true;
        item += c;
    }
    // The rest after the last comma: a field only when it holds something.
    if (fieldStarted || itemStarted || !field.items.empty()) {
        if (itemStarted || !field.items.empty() || !Trim(item).empty()) endField();
    }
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

bool IsBracketLine(std::string_view line) {
    const std::string_view s = SkipBlanks(line);
    return !s.empty() && s.front() == '[' && s.find(']', 1) != std::string_view::npos;
}

const std::string& Text(const Grid& g, int s, std::int32_t col, std::int32_t row) {
    static const std::string kEmpty;
    return col > 0 ? g.text(s, col, row) : kEmpty;
}

const std::string& HeaderTitle(const Grid& g, int s, std::int32_t col) {
    const std::string& second = Text(g, s, col, grid::kHeaderRow2);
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
