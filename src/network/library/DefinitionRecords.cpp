#include "network/library/DefinitionRecords.h"

#include <charconv>
#include <cmath>

namespace fluvanta {
namespace {

// The number a text begins with: blanks, tabs and line feeds are skipped
// wherever they stand, "." is the decimal point whatever the locale, and a
// text that does not begin with a number gives 0.
// switch to runtime Val()
double LeadingNumber(std::string_view s) {
    std::string digits;
    bool seenDigit = false, seenPoint = false, inExponent = false, expDigits = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (c >= '0' && c <= '9') {
            digits += c;
            (inExponent ? expDigits : seenDigit) = true;
        } else if ((c == '+' || c == '-') &&
                   (digits.empty() || (inExponent && (digits.back() == 'e')))) {
            digits += c;
        } else if (c == '.' && !seenPoint && !inExponent) {
            digits += c;
            seenPoint = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && seenDigit && !inExponent) {
            digits += 'e';
            inExponent = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0;
    // An exponent marker without digits after it does not count.
    if (inExponent && !expDigits) {
        while (!digits.empty() && digits.back() != 'e') digits.pop_back();
        digits.pop_back();
    }
    const char* first = digits.data();
    if (*first == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) return 0;
    return value;
}

// Splits at `delim` keeping empty fields and honouring double quotes; the
// text and every unquoted field are trimmed of blanks.
// switch to SplitFields()
std::vector<std::string> SplitQuoted(std::string_view text, char delim) {
    std::vector<std::string> fields;
    auto trim = [](std::string_view v) {
        std::size_t b = v.find_first_not_of(' ');
        if (b == std::string_view::npos) return std::string();
        std::size_t e = v.find_last_not_of(' ');
        return std::string(v.substr(b, e - b + 1));
    };
    std::string whole = trim(text);
    std::string_view t = whole;
    if (t.empty()) return fields;
    std::size_t s = 0;
    while (true) {
        if (t[s] == '"') {
            std::size_t q = t.find('"', s + 1);
            if (q != std::string_view::npos) {
                fields.emplace_back(t.substr(s + 1, q - s - 1));
                // The character after the closing quote is taken as the delimiter.
                s = q + 2;
                if (s > t.size()) break;
                if (s == t.size()) {
                    fields.emplace_back();
                    break;
                }
                continue;
            }
        }
        std::size_t p = t.find(delim, s);
        if (p == std::string_view::npos) {
            fields.push_back(trim(t.substr(s)));
            break;
        }
        fields.push_back(trim(t.substr(s, p - s)));
        s = p + 1;
        if (s >= t.size()) {
            // A trailing delimiter leaves one empty field after it.
            fields.emplace_back();
            break;
        }
    }
    return fields;
}

}  // namespace

double ManholeDetails::CalcBuildHeight() const {
    double sum = std::fabs(bld_baseDepth) + bld_baseFirstRing + std::fabs(bld_taperDepth) +
                 std::fabs(bld_slabDepth) + std::fabs(bld_coverDepth);
    if (bld_makeup > 0) sum += bld_makeup;
    // Rings count height x number; an item of one field names no count and
    // adds nothing.
    for (const std::string* rings : {&bld_chamberString, &bld_landString, &bld_shaftString}) {
        for (const std::string& item : SplitQuoted(*rings, ',')) {
            std::vector<std::string> f = SplitQuoted(item, '|');
            if (f.size() >= 2) sum += LeadingNumber(f[0]) * LeadingNumber(f[1]);
        }
    }
    for (const std::string& item : SplitQuoted(bld_othersString, ',')) {
        std::vector<std::string> f = SplitQuoted(item, '|');
        if (f.size() >= 2) sum += LeadingNumber(f[1]);
    }
    return sum;
}

std::string_view BuildBoxItem::itemLayer() const {
    switch (itemType) {
        case 0: return "unknown";
        case 1: return "cover";
        case 2: return "brick";
        case 3: return "coverslab";
        case 4: return "shaftring";
        case 5: return "reducerslab";
        case 6: return "chamberring";
        case 7: return "landingslab";
        case 8: return "dai";
        case 10: return "dbi";
        case 11: return "base";
        default: return {};
    }
}

}  // namespace fluvanta
