#include "common/TextHelpers.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// Stores one field at index `count` (1-based), growing the vector as needed.
void storeField(std::vector<std::string>& fields, int count, std::string value) {
    const auto index = static_cast<std::size_t>(count);
    if (fields.size() <= index) fields.resize(index + 1);
    fields[index] = std::move(value);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The split itself; stops, setting `cut`, before the field that would be
// field maxFields + 1 (no limit when maxFields is 0).
void splitFields(std::string_view text, std::string_view delimiter, bool keepEmpty, bool honourQuotes,
                 std::vector<std::string>& fields, int& count, std::string_view quoteChar, int maxFields, bool& cut,
                 bool trimQuoted = true) {
    count = 0;
    cut = false;
    // False (and `cut` set) when the field to come is one too many.
    auto room = [&] {
        if (maxFields > 0 && count >= maxFields) cut = true;
        return !cut;
    };
    if (text.empty()) return;
    const auto nul = text.find('\0');
    if (nul == 0) return;
    if (nul != std::string_view::npos) text = text.substr(0, nul);

    const std::string line = Trim(text);
    const std::string_view t = line;
    const std::size_t length = t.size();
    // A quote "character" of any other length never matches one character.
    const bool quoting = honourQuotes && quoteChar.size() == 1;
    const char quote = quoting ? quoteChar[0] : '\0';

    std::size_t start = 0;  // 0-based start of the current field
    for (;;) {
        if (quoting && start < length && t[start] == quote) {
            const auto close = t.find(quote, start + 1);
            if (close != std::string_view::npos) {
                const std::size_t fieldLength = close - (start + 1);
                if (keepEmpty || fieldLength != 0) {
                    if (!room()) return;
                    ++count;
                    const std::string_view inside = t.substr(start + 1, fieldLength);
                    storeField(fields, count, trimQuoted ? Trim(inside) : std::string(inside));
                }
                // The character after the closing quote stands for the
                // delimiter, whatever it is.
                const std::size_t after = close + 1;
                if (after >= length) return;
                start = (!delimiter.empty() && t.compare(after, delimiter.size(), delimiter) == 0)
                            ? after + delimiter.size()
                            : after + 1;
                continue;
            }
            // Unclosed: an ordinary field that keeps its opening quote.
        }

        const auto at = delimiter.empty() ? std::string_view::npos : t.find(delimiter, start);
        if (at == std::string_view::npos) {
            // The last field: the rest of the line.
            std::string rest = Trim(t.substr(start));
            if (!(rest.empty() && !keepEmpty) && !room()) return;
            ++count;
            const bool dropped = rest.empty() && !keepEmpty;
            storeField(fields, count, std::move(rest));
            if (dropped) --count;
            return;
        }
        const std::size_t fieldLength = at - start;
        if (keepEmpty || fieldLength != 0) {
            if (!room()) return;
            ++count;
            storeField(fields, count, fieldLength > 0 ? Trim(t.substr(start, fieldLength)) : std::string());
        }
        start = at + delimiter.size();
    }
}

}  // namespace

void SplitFields(std::string_view text, std::string_view delimiter, bool keepEmpty, bool honourQuotes,
                 std::vector<std::string>& fields, int& count, std::string_view quoteChar) {
    bool cut = false;
    splitFields(text, delimiter, keepEmpty, honourQuotes, fields, count, quoteChar, 0, cut);
}

namespace {

// The text trimmed of spaces at both ends, as Trim, without a copy.
std::string_view TrimmedView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

std::vector<std::string> SplitFieldsList(std::string_view text, std::string_view delimiter, bool keepEmpty,
                                         bool honourQuotes, std::string_view quoteChar) {
    // A text with no NUL and no quote to honour splits as splitFields does,
    // field by field straight into the list.
    const bool quoting = honourQuotes && quoteChar.size() == 1;
    if (text.find('\0') == std::string_view::npos &&
        (!quoting || text.find(quoteChar[0]) == std::string_view::npos)) {
        std::vector<std::string> out;
        if (text.empty()) return out;
        const std::string_view t = TrimmedView(text);
        for (std::size_t start = 0;;) {
            const auto at = delimiter.empty() ? std::string_view::npos : t.find(delimiter, start);
            if (at == std::string_view::npos) {
                const std::string_view rest = TrimmedView(t.substr(start));
                if (!rest.empty() || keepEmpty) out.emplace_back(rest);
                return out;
            }
            if (keepEmpty || at != start) out.emplace_back(TrimmedView(t.substr(start, at - start)));
            start = at + delimiter.size();
        }
    }
    std::vector<std::string> fields(1);
    int count = 0;
    SplitFields(text, delimiter, keepEmpty, honourQuotes, fields, count, quoteChar);
    fields.resize(static_cast<std::size_t>(count) + 1);
    fields.erase(fields.begin());
    return fields;
}

std::vector<std::string> SplitFieldsList(std::string_view text, std::string_view delimiter, bool keepEmpty,
                                         bool honourQuotes, std::string_view quoteChar, int maxFields, bool& cut) {
    std::vector<std::string> fields(1);
    int count = 0;
    splitFields(text, delimiter, keepEmpty, honourQuotes, fields, count, quoteChar, maxFields, cut);
    fields.resize(static_cast<std::size_t>(count) + 1);
    fields.erase(fields.begin());
    return fields;
}

std::string CutAtNull(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

std::string CutAtNullAndTrim(std::string_view text) {
    return Trim(text.substr(0, text.find('\0')));
}

int CountOccurrences(std::string_view text, std::string_view what) {
    if (what.empty()) return 0;
    int n = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool IsValidNumberEntry(std::string_view value) {
    if (value.empty() || value == " ") return true;
    std::size_t i = 0;
    const std::size_t n = value.size();
    while (i < n && value[i] == ' ') ++i;
    if (i < n && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(value[i])) ++i, ++digits;
    if (i < n && value[i] == '.') {
        ++i;
        while (i < n && isDigit(value[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (value[i] == 'e' || value[i] == 'E')) {
        ++i;
        if (i < n && (value[i] == '+' || value[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(value[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    while (i < n && value[i] == ' ') ++i;
    // Written as a number, it must also be one a Double holds: "1e400" is no
    // more a number than "abc" is (read, it would overflow or give 0).
    return i == n && TryParseNumber(value).has_value();
}

bool IsNumberBoxText(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos && IsValidNumberEntry(text);
}

std::string InvalidNumberMessage(std::string_view value) {
    return std::string(value) + " is not a valid number.";
}

std::vector<std::string> CommandLineFields(const std::string& commandLine) {
    std::vector<std::string> fields;
    int count = 0;
    bool cut = false;
    splitFields(commandLine, ",", true, true, fields, count, "\"", 0, cut, false);
    if (count <= 0) return {};
    return std::vector<std::string>(fields.begin() + 1, fields.begin() + 1 + count);
}

std::string CommandLineField(std::string_view field, bool always) {
    if (field.find('"') != std::string_view::npos) return std::string(field);
    const bool needed = always || field.find(',') != std::string_view::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    return needed ? "\"" + std::string(field) + "\"" : std::string(field);
}

double RingCount(double count) {
    const double n = std::nearbyint(count);
    if (std::isnan(n)) return 0;
    return std::min(n, kMostRings);
}

}  // namespace fluvanta
