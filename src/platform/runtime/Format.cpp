#include "platform/runtime/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

// A number as decimal text: value = 0.digits x 10^point, digits without
// leading or trailing zeros; no digits means zero.
struct Decimal {
    std::string digits;
    int point = 0;
    bool negative = false;
    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Fills `d` from to_chars' scientific text ("d.ddde+XX").
void readScientific(std::string_view text, Decimal& d) {
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view x = text.substr(e + 1);
    if (!x.empty() && x.front() == '+') x.remove_prefix(1);
    std::from_chars(x.data(), x.data() + x.size(), exponent);
    d.point = exponent + 1;
    stripTrailingZeros(d);
}

// A whole number n below 10^15 with at most `places` decimals that reads
// back as m (m = n / 10^places), found for the few places the program's
// numbers mostly have; false when there is none.
bool fewDecimals(double m, std::uint64_t& n, int& places) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (m >= 1e15) return false;
    for (int k = 0; k < 7; ++k) {
        const double scaled = m * kPow10[k];
        if (scaled >= 1e15) return false;
        const auto whole = static_cast<std::uint64_t>(scaled + 0.5);
        // Both are exact doubles, so the quotient is the double nearest to
        // the decimal whole x 10^-k: equal to m, that decimal reads back as m.
        if (whole != 0 && static_cast<double>(whole) / kPow10[k] == m) {
            n = whole;
            places = k;
            return true;
        }
    }
    return false;
}

// The value with `significant` significant digits, correctly rounded from the
// binary value (locale-free).
//
// For 15 digits a shorter decimal that reads back as the value is looked for
// first (much quicker to make): when it has 15 digits or fewer it IS the
// value rounded to 15 digits. Two different decimals of 15 digits lie further
// apart than a few units in the last place of any normal double, so the
// correctly rounded 15-digit text and the short one, both within a unit of
// the value, cannot differ. (Not so for subnormal values, which have fewer
// bits: they take the long road.)
Decimal toDecimal(double v, int significant, bool shortestFirst = true) {
    Decimal d;
    d.negative = v < 0;
    if (v == 0 || !std::isfinite(v)) return d;
    const double m = std::fabs(v);
    char buf[64];
    if (shortestFirst && significant == 15 && m >= std::numeric_limits<double>::min()) {
        std::uint64_t n = 0;
        int places = 0;
        if (fewDecimals(m, n, places)) {
            auto res = std::to_chars(buf, buf + sizeof buf, n);  // below 10^15: 15 digits at most
            d.digits.assign(buf, res.ptr);
            d.point = static_cast<int>(d.digits.size()) - places;
            stripTrailingZeros(d);
            return d;
        }
        auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::scientific);
        std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        const std::size_t e = text.find('e');
        const std::size_t digits = e - (e > 1 ? 1 : 0);  // less the point
        if (digits <= 15) {
            readScientific(text, d);
            return d;
        }
    }
    auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::scientific, significant - 1);
    readScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), d);
    return d;
}

Decimal wholeToDecimal(long long v) {
    Decimal d;
    d.negative = v < 0;
    unsigned long long m = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (m == 0) return d;
    d.digits = std::to_string(m);
    d.point = static_cast<int>(d.digits.size());
    stripTrailingZeros(d);
    return d;
}

// Keeps `n` significant digits (n may be 0 or negative), rounding half away
// from zero on the decimal text.
void roundSignificant(Decimal& d, int n) {
    if (static_cast<int>(d.digits.size()) <= n) return;
    if (n < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(n)] >= '5';
    d.digits.resize(static_cast<std::size_t>(n));
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    stripTrailingZeros(d);
}

std::string wholePart(const Decimal& d) {
    if (d.point <= 0 || d.isZero()) return {};
    std::size_t n = static_cast<std::size_t>(d.point);
    if (n <= d.digits.size()) return d.digits.substr(0, n);
    return d.digits + std::string(n - d.digits.size(), '0');
}

std::string fractionPart(const Decimal& d, int places) {
    std::string out;
    for (int i = 0; i < places; ++i) {
        int idx = d.point + i;
        out += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    return out;
}

// CStr's text of a decimal with `significant` digits at most.
std::string generalText(const Decimal& d, int significant) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    int x = d.point - 1;  // decimal exponent
    if (x < -4 || x >= significant) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += x < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(x));
        if (e.size() < 2) e.insert(0, "0");
        return out + e;
    }
    std::string whole = wholePart(d);
    out += whole.empty() ? "0" : whole;
    int fracDigits = static_cast<int>(d.digits.size()) - d.point;
    if (fracDigits > 0) out += "." + fractionPart(d, fracDigits);
    return out;
}

// ---- Number patterns ---------------------------------------------------

enum class Tok { Zero, Hash, Point, Comma, Percent, Exp, Literal };

struct Token {
    Tok kind;
    std::string text;  // literal text, or the exponent letter
    bool expPlus = false;
};

bool isPlace(const Token& t) { return t.kind == Tok::Zero || t.kind == Tok::Hash; }

struct Section {
    std::vector<Token> toks;
    std::size_t intEnd = 0;     // tokens [0, intEnd) form the whole part
    int pointIdx = -1;          // index of the decimal point token
    int expIdx = -1;            // index of the exponent token
    int intPlaces = 0, intMin = 0;
    int fracPlaces = 0, fracMin = 0;
    int expMin = 1;
    bool grouping = false;
    int thousandsScale = 0;
    int percents = 0;
};

std::vector<std::string> splitSections(std::string_view pattern) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
        if (c == '\\' && i + 1 < pattern.size()) {
            out.back() += pattern[++i];
        } else if (c == '"') {
            while (++i < pattern.size()) {
                out.back() += pattern[i];
                if (pattern[i] == '"') break;
            }
        }
    }
    return out;
}

Section parseSection(std::string_view s) {
    Section sec;
    auto literal = [&](std::string text) {
        if (!sec.toks.empty() && sec.toks.back().kind == Tok::Literal)
            sec.toks.back().text += text;
        else
            sec.toks.push_back({Tok::Literal, std::move(text)});
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            if (i + 1 < s.size()) literal(std::string(1, s[++i]));
        } else if (c == '"') {
            std::string text;
            while (++i < s.size() && s[i] != '"') text += s[i];
            if (!text.empty()) literal(text);
        } else if (c == '0') {
            sec.toks.push_back({Tok::Zero, {}});
        } else if (c == '#') {
            sec.toks.push_back({Tok::Hash, {}});
        } else if (c == '.' && sec.pointIdx < 0 && sec.expIdx < 0) {
            sec.pointIdx = static_cast<int>(sec.toks.size());
            sec.toks.push_back({Tok::Point, {}});
        } else if (c == ',') {
            sec.toks.push_back({Tok::Comma, {}});
        } else if (c == '%') {
            sec.toks.push_back({Tok::Percent, "%"});
            ++sec.percents;
        } else if ((c == 'E' || c == 'e') && sec.expIdx < 0 && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            sec.expIdx = static_cast<int>(sec.toks.size());
            sec.toks.push_back({Tok::Exp, std::string(1, c), s[i + 1] == '+'});
            ++i;
        } else {
            literal(std::string(1, c));
        }
    }

    std::size_t n = sec.toks.size();
    std::size_t fracEnd = sec.expIdx >= 0 ? static_cast<std::size_t>(sec.expIdx) : n;
    sec.intEnd = sec.pointIdx >= 0 ? static_cast<std::size_t>(sec.pointIdx) : fracEnd;

    bool seenZero = false;
    for (std::size_t i = 0; i < sec.intEnd; ++i) {
        const Token& t = sec.toks[i];
        if (isPlace(t)) {
            ++sec.intPlaces;
            if (t.kind == Tok::Zero) seenZero = true;
            if (seenZero) ++sec.intMin;
        } else if (t.kind == Tok::Comma && sec.intPlaces > 0) {
            bool placeAfter = false;
            for (std::size_t j = i + 1; j < sec.intEnd; ++j)
                if (isPlace(sec.toks[j])) placeAfter = true;
            if (placeAfter)
                sec.grouping = true;
            else
                ++sec.thousandsScale;
        }
    }
    if (sec.pointIdx >= 0) {
        for (std::size_t i = static_cast<std::size_t>(sec.pointIdx) + 1; i < fracEnd; ++i) {
            if (!isPlace(sec.toks[i])) continue;
            ++sec.fracPlaces;
            if (sec.toks[i].kind == Tok::Zero) sec.fracMin = sec.fracPlaces;
        }
    }
    if (sec.expIdx >= 0) {
        int zeros = 0;
        for (std::size_t i = static_cast<std::size_t>(sec.expIdx) + 1; i < n; ++i)
            if (sec.toks[i].kind == Tok::Zero) ++zeros;
        sec.expMin = zeros > 0 ? zeros : 1;
    }
    return sec;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Formats the magnitude of `d` with one section. `roundedToZero` tells
// whether nothing but zeros is shown.
std::string formatSection(const Section& sec, Decimal d, bool& roundedToZero) {
    if (!d.isZero()) d.point += 2 * sec.percents - 3 * sec.thousandsScale;

    int exponent = 0;
    if (sec.expIdx >= 0) {
        int wholeDigits = sec.intPlaces > 0 ? sec.intPlaces : 1;
        if (!d.isZero()) {
            roundSignificant(d, wholeDigits + sec.fracPlaces);
            exponent = d.point - wholeDigits;
            d.point = wholeDigits;
        }
    } else {
        roundSignificant(d, d.point + sec.fracPlaces);
    }
    roundedToZero = d.isZero();

    std::string whole = wholePart(d);
    if (static_cast<int>(whole.size()) < sec.intMin) whole.insert(0, static_cast<std::size_t>(sec.intMin) - whole.size(), '0');
    if (sec.grouping) whole = groupThousands(whole);

    std::string frac = fractionPart(d, sec.fracPlaces);
    while (static_cast<int>(frac.size()) > sec.fracMin && frac.back() == '0') frac.pop_back();

    // Whole part, right to left: each digit place takes one digit (and the
    // group comma to its left), the leftmost place takes all that remain.
    std::string left;
    std::size_t j = whole.size();
    int placesLeft = sec.intPlaces;
    for (std::size_t i = sec.intEnd; i-- > 0;) {
        const Token& t = sec.toks[i];
        if (isPlace(t)) {
            if (--placesLeft == 0) {
                left.insert(0, whole, 0, j);
                j = 0;
            } else if (j > 0) {
                std::string piece(1, whole[--j]);
                if (j > 0 && whole[j - 1] == ',') {
                    piece.insert(piece.begin(), ',');
                    --j;
                }
                left.insert(0, piece);
            }
        } else if (t.kind == Tok::Literal || t.kind == Tok::Percent) {
            left.insert(0, t.text);
        }
    }
    if (sec.intPlaces == 0) left += whole;

    std::string out = left;
    std::size_t fi = 0;
    bool expDigitsDone = false;
    std::string expDigits = std::to_string(std::abs(exponent));
    if (static_cast<int>(expDigits.size()) < sec.expMin) expDigits.insert(0, static_cast<std::size_t>(sec.expMin) - expDigits.size(), '0');
    for (std::size_t i = sec.intEnd; i < sec.toks.size(); ++i) {
        const Token& t = sec.toks[i];
        bool inExp = sec.expIdx >= 0 && static_cast<int>(i) > sec.expIdx;
        switch (t.kind) {
            case Tok::Point: out += '.'; break;
            case Tok::Zero:
            case Tok::Hash:
                if (inExp) {
                    if (!expDigitsDone) out += expDigits;
                    expDigitsDone = true;
                } else if (fi < frac.size()) {
                    out += frac[fi++];
                } else {
                    ++fi;
                }
                break;
            case Tok::Exp:
                out += t.text;
                if (exponent < 0)
                    out += '-';
                else if (t.expPlus)
                    out += '+';
                break;
            case Tok::Literal:
            case Tok::Percent: out += t.text; break;
            case Tok::Comma: break;
        }
    }
    if (sec.expIdx >= 0 && !expDigitsDone) out += expDigits;
    return out;
}

// ---- Fast path: "0", "0.000", "00.0", "0." -------------------------------
//
// Most numbers the program shows go through a pattern of zero places with a
// point and zero places after it. Such a pattern needs no parsing: the
// result is the magnitude rounded at the last place, the whole part padded
// with zeros to the places before the point, every place after it shown, and
// a "-" before a negative value that does not round to zero. This gives the
// same text as the general interpreter below, without building a section.

struct FixedPattern {
    int intMin = 0;      // zero places before the point (at least one)
    int fracPlaces = 0;  // zero places after it
    bool point = false;
};

bool parseFixedPattern(std::string_view pattern, FixedPattern& fp) {
    std::size_t i = 0;
    while (i < pattern.size() && pattern[i] == '0') ++i;
    if (i == 0) return false;
    fp.intMin = static_cast<int>(i);
    if (i == pattern.size()) return true;
    if (pattern[i] != '.') return false;
    const std::size_t first = ++i;
    while (i < pattern.size() && pattern[i] == '0') ++i;
    if (i != pattern.size()) return false;
    fp.point = true;
    fp.fracPlaces = static_cast<int>(i - first);
    return true;
}

std::string formatFixed(Decimal d, const FixedPattern& fp) {
    if (!d.isZero()) roundSignificant(d, d.point + fp.fracPlaces);
    const bool negative = d.negative && !d.isZero();  // one that rounds to zero shows no sign
    const int digitCount = static_cast<int>(d.digits.size());
    const int wholeDigits = d.isZero() ? 0 : std::max(d.point, 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(wholeDigits, fp.intMin) + fp.fracPlaces + 2));
    if (negative) out += '-';
    if (wholeDigits < fp.intMin) out.append(static_cast<std::size_t>(fp.intMin - wholeDigits), '0');
    for (int k = 0; k < wholeDigits; ++k) out += k < digitCount ? d.digits[static_cast<std::size_t>(k)] : '0';
    if (fp.point) out += '.';
    for (int i = 0; i < fp.fracPlaces; ++i) {
        const int idx = d.point + i;
        out += idx >= 0 && idx < digitCount ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    return out;
}

// The same text straight from the binary value, when its rounding at the
// last place cannot be in doubt: the 15-digit text lies within 5e-15 of the
// value (relatively), so unless the scaled value is that close to a half, both
// round the same way. Written at the end of `room` (kFixedRoom characters),
// right to left: the text, or an empty one when in doubt (or beyond 10^15
// once scaled, more than nine places, or more zero places before the point
// than the room holds): the caller then takes the decimal road.
constexpr std::size_t kFixedRoom = 48;
std::string_view formatFixedDirect(double value, const FixedPattern& fp, char* room) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (fp.fracPlaces > 9 || fp.intMin > 20) return {};
    const double scaled = std::fabs(value) * kPow10[fp.fracPlaces];
    if (!(scaled < 1e15)) return {};
    const double whole = std::floor(scaled);
    const double frac = scaled - whole;
    if (std::fabs(frac - 0.5) <= scaled * 1e-13 + 1e-300) return {};
    const std::uint64_t n = static_cast<std::uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
    // The places after the point, the point, the whole part's digits and
    // zeros up to its places, and the sign (one that rounds to zero shows
    // none): at most 9 + 1 + 20 + 1 characters.
    char* const end = room + kFixedRoom;
    char* at = end;
    std::uint64_t m = n;
    for (int i = 0; i < fp.fracPlaces; ++i) {
        *--at = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    if (fp.point) *--at = '.';
    int places = 0;
    for (; m != 0; ++places) {
        *--at = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    for (; places < fp.intMin; ++places) *--at = '0';
    if (value < 0 && n != 0) *--at = '-';
    return std::string_view(at, static_cast<std::size_t>(end - at));
}

std::string formatDecimal(const Decimal& value, std::string_view pattern, int significant, bool fastPath = true) {
    if (FixedPattern fp; fastPath && parseFixedPattern(pattern, fp)) return formatFixed(value, fp);
    if (pattern.empty() || EqualsNoCase(pattern, "General Number")) return generalText(value, significant);
    if (EqualsNoCase(pattern, "Fixed")) return formatDecimal(value, "0.00", significant, fastPath);
    if (EqualsNoCase(pattern, "Standard")) return formatDecimal(value, "#,##0.00", significant, fastPath);
    if (EqualsNoCase(pattern, "Percent")) return formatDecimal(value, "0.00%", significant, fastPath);
    if (EqualsNoCase(pattern, "Scientific")) return formatDecimal(value, "0.00E+00", significant, fastPath);
    if (EqualsNoCase(pattern, "Currency")) return formatDecimal(value, "\xA3#,##0.00", significant, fastPath);
    if (EqualsNoCase(pattern, "Yes/No")) return value.isZero() ? "No" : "Yes";
    if (EqualsNoCase(pattern, "True/False")) return value.isZero() ? "False" : "True";
    if (EqualsNoCase(pattern, "On/Off")) return value.isZero() ? "Off" : "On";

    std::vector<std::string> sections = splitSections(pattern);
    auto has = [&](std::size_t i) { return sections.size() > i && !sections[i].empty(); };
    Decimal magnitude = value;
    magnitude.negative = false;
    bool roundedToZero = false;

    auto formatZero = [&] {
        bool ignored = false;
        return formatSection(parseSection(has(2) ? sections[2] : sections[0]), Decimal{}, ignored);
    };
    if (value.isZero()) return formatZero();
    if (value.negative && has(1)) {
        std::string text = formatSection(parseSection(sections[1]), magnitude, roundedToZero);
        return roundedToZero ? formatZero() : text;
    }
    std::string text = formatSection(parseSection(sections[0]), magnitude, roundedToZero);
    if (!value.negative) return text;
    // A negative value that shows as zero is zero: no sign.
    return roundedToZero ? formatZero() : "-" + text;
}

std::string specialText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Format of a double with the pattern read already: `fp` when it is a
// fixed-decimal one.
std::string formatDouble(double value, std::string_view pattern, const FixedPattern* fp) {
    if (!std::isfinite(value)) return specialText(value);
    if (fp) {
        char room[kFixedRoom];
        if (const std::string_view text = formatFixedDirect(value, *fp, room); !text.empty()) return std::string(text);
    }
    return formatDecimal(toDecimal(value, 15), pattern, 15);
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    FixedPattern fp;
    return formatDouble(value, pattern, parseFixedPattern(pattern, fp) ? &fp : nullptr);
}

NumberPattern::NumberPattern(std::string_view pattern) : pattern_(pattern) {
    FixedPattern fp;
    fixed_ = parseFixedPattern(pattern, fp);
    intMin_ = fp.intMin;
    fracPlaces_ = fp.fracPlaces;
    point_ = fp.point;
}

std::string NumberPattern::format(double value) const {
    if (!fixed_) return formatDouble(value, pattern_, nullptr);
    const FixedPattern fp{intMin_, fracPlaces_, point_};
    return formatDouble(value, pattern_, &fp);
}

namespace formatdetail {
std::string FormatGeneral(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return specialText(value);
    return formatDecimal(toDecimal(value, 15, false), pattern, 15, false);
}
}  // namespace formatdetail

std::string Format(float value, std::string_view pattern) {
    if (!std::isfinite(value)) return specialText(value);
    return formatDecimal(toDecimal(value, 7), pattern, 7);
}

std::string FormatWhole(long long value, std::string_view pattern) {
    return formatDecimal(wholeToDecimal(value), pattern, 20);
}

bool IsFixedDecimalPattern(std::string_view pattern) {
    FixedPattern fp;
    return parseFixedPattern(pattern, fp);
}

FixedDecimalPattern::FixedDecimalPattern(std::string_view pattern) {
    FixedPattern fp;
    valid_ = parseFixedPattern(pattern, fp) && fp.fracPlaces <= 22;
    intMin_ = fp.intMin;
    fracPlaces_ = fp.fracPlaces;
    point_ = fp.point;
}

bool FixedDecimalPattern::matchesAny(std::string_view t) const {
    if (!valid_) return false;
    // The pattern fixes the layout from the end: the point stands
    // fracPlaces from the last character, digits on either side of it.
    const std::size_t n = t.size();
    const bool negative = n > 0 && t[0] == '-';
    const std::size_t whole = negative ? 1 : 0;
    const auto fracDigits = static_cast<std::size_t>(fracPlaces_);
    const std::size_t tail = point_ ? fracDigits + 1 : 0;
    if (n < whole + tail) return false;
    const std::size_t wholeDigits = n - whole - tail;
    if (wholeDigits < static_cast<std::size_t>(intMin_) || wholeDigits > 300) return false;
    if (point_ && t[n - tail] != '.') return false;
    bool digits = true;
    const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
    for (std::size_t i = whole; i < whole + wholeDigits; ++i) digits &= digit(t[i]);
    for (std::size_t i = n - fracDigits; i < n; ++i) digits &= digit(t[i]);
    if (!digits) return false;
    if (wholeDigits > static_cast<std::size_t>(intMin_) && t[whole] == '0') return false;
    // Significant digits: from the first digit that is not 0 to the last;
    // no more than 15 when there are no more digits than that.
    if (!negative && wholeDigits + fracDigits <= 15) return true;
    const std::size_t frac = n - fracDigits;
    int first = -1, last = -1, k = 0;
    auto count = [&](std::size_t from, std::size_t count) {
        for (std::size_t j = from; j < from + count; ++j, ++k)
            if (t[j] != '0') {
                if (first < 0) first = k;
                last = k;
            }
    };
    count(whole, wholeDigits);
    count(frac, fracDigits);
    if (first < 0) return !negative;  // zero shows without a sign
    return last - first + 1 <= 15;
}

bool IsFixedDecimalText(std::string_view t, std::string_view pattern) { return FixedDecimalPattern(pattern).matches(t); }

std::string Format(std::string_view value, std::string_view pattern) {
    // IsNumeric, then CDbl: one reading of the text (a number beyond a Double
    // is no number).
    const std::optional<double> v = TryParseNumber(value);
    if (!v) return std::string(value);
    return Format(*v, pattern);
}

std::string CStr(double value) {
    if (!std::isfinite(value)) return specialText(value);
    // A whole number of up to 15 digits is its digits (no exponent, no
    // point; minus zero is 0), as the general text gives it.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return value == 0 ? std::string("0") : std::to_string(static_cast<long long>(value));
    return generalText(toDecimal(value, 15), 15);
}

std::string CStr(float value) {
    if (!std::isfinite(value)) return specialText(value);
    return generalText(toDecimal(value, 7), 7);
}

std::string CStrWhole(long long value) { return std::to_string(value); }

std::string CStr(bool value) { return value ? "True" : "False"; }

namespace {
std::string strFromCStr(std::string text) {
    bool negative = !text.empty() && text[0] == '-';
    std::size_t digits = negative ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return negative ? text : " " + text;
}
}  // namespace

std::string Str(double value) { return strFromCStr(CStr(value)); }
std::string Str(float value) { return strFromCStr(CStr(value)); }
std::string StrWhole(long long value) { return strFromCStr(CStrWhole(value)); }

}  // namespace fluvanta
