#pragma once
// Numbers to text: the run time's Format with number patterns, and the plain
// conversions CStr and Str. Never through the locale: the decimal point is
// always ".", the thousands separator ",".
//
// How Format rounds: the value is first written as decimal text with 15
// significant digits (7 for a float), and that text is rounded half away from
// zero at the last place the pattern shows. So Format(2.5, "0") = "3",
// Format(0.0005, "0.000") = "0.001", Format(1.0005, "0.000") = "1.001" (the
// binary value is 1.000499999..., its 15-digit text 1.00050000000000), and
// Format(123456789012345678.0, "0") = "123456789012346000". Whole numbers of
// an integer type are written with all their digits.
//
// Negative values that round to zero print as zero, without a sign:
// Format(-0.0001, "0.000") = "0.000", not "-0.000" (which the classic Basic run
// time printed). A "-0.000" level in a worksheet means nothing to an engineer,
// and every reader of the text gets the same value either way. Such a value
// is formatted with the zero section of a pattern when it has one, else the
// first section.
//
// Patterns (sections separated by ";": positive; negative; zero):
//   0     a digit, or 0 when the number has none there
//   #     a digit, or nothing ("#####" of 0 is ""; "#.##" of 0.5 is ".5")
//   .     the decimal point; kept even when no decimals follow
//         ("0.###" of 500 is "500.")
//   ,     between whole-part digit places: thousands grouping ("#,##0.00");
//         right after the last whole-part place: divides by 1000 per comma
//   %     multiplies by 100 and shows "%"
//   E+ E- e+ e-   scientific notation; digit places after it give the exponent
//         ("0.00E+00" of 12345 is "1.23E+04")
//   \x    the character x;  "text"  the text as it stands
//   other characters stand for themselves ("-", "+", "(", ")", " ", ...)
// Whole-part digits beyond the places of the pattern all go into the leftmost
// place (Format(12345, "0") = "12345"). The negative section, when given,
// shows no minus sign of its own; with one section a "-" leads the text.
// Named patterns (any case): "General Number", "Fixed" (0.00), "Standard"
// (#,##0.00), "Percent" (0.00%), "Scientific" (0.00E+00), "Yes/No",
// "True/False", "On/Off". An empty pattern gives CStr's text.
//
// Text given to Format is formatted as a number when it is numeric by the
// strict rule (IsNumeric), and returned unchanged otherwise (an empty cell
// stays empty).
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fluvanta {

std::string Format(double value, std::string_view pattern = {});
std::string Format(float value, std::string_view pattern = {});
std::string FormatWhole(long long value, std::string_view pattern);
template <std::integral I>
    requires(!std::same_as<I, bool>)
std::string Format(I value, std::string_view pattern = {}) {
    return FormatWhole(static_cast<long long>(value), pattern);
}
std::string Format(std::string_view value, std::string_view pattern = {});
// True for a pattern of zeros with at most one point among them ("0",
// "0.000", "00.0", "0."): such a pattern gives back its own text when the
// number it shows is read (Val) and shown again.
bool IsFixedDecimalPattern(std::string_view pattern);
// True when the text is what such a pattern shows for the number the text
// reads as (Format(CDbl(text), pattern) == text): an optional "-" before a
// number that is not zero, the whole part as wide as the pattern's and
// without a leading zero beyond that, the pattern's decimals exactly, and at
// most 15 significant digits. False for any other pattern.
bool IsFixedDecimalText(std::string_view text, std::string_view pattern);
// The same pattern read once, for readers that check many texts against it:
// matches(text) is IsFixedDecimalText(text, pattern).
class FixedDecimalPattern {
public:
    explicit FixedDecimalPattern(std::string_view pattern);
    bool matches(std::string_view text) const {
        // The usual text, in line: no sign, a point, digits on either side
        // of it, four to sixteen characters, no more than 15 digits.
        const std::size_t n = text.size();
        const auto frac = static_cast<std::size_t>(fracPlaces_);
        if (std::endian::native != std::endian::little || !point_ || n > 16 || n < 4 ||
            n < frac + 1 + static_cast<std::size_t>(intMin_) || text[0] == '-')
            return matchesAny(text);
        const std::size_t pointAt = n - frac - 1;
        if (!valid_ || text[pointAt] != '.') return false;
        const bool digits = n >= 8 ? frac <= 7 && digitsAround<std::uint64_t>(text, pointAt)
                                   : frac <= 3 && digitsAround<std::uint32_t>(text, pointAt);
        if (!digits) return n >= 8 ? frac > 7 && matchesAny(text) : frac > 3 && matchesAny(text);
        if (pointAt > static_cast<std::size_t>(intMin_) && text[0] == '0') return false;  // a leading zero too many
        return n - 1 <= 15 || matchesAny(text);
    }

private:
    bool matchesAny(std::string_view text) const;
    // True when every character of the text but the point (at pointAt) is
    // a digit, for a text of sizeof(W) to 2 * sizeof(W) characters whose
    // point stands in its last sizeof(W): the first and the last sizeof(W)
    // characters (overlapping) are looked at as two words, the point made
    // a 0 in them. A byte that is no digit turns its high bit on when '0'
    // is taken from it (below '0'), when 0x46 is added to it (above '9'),
    // or has it on; a borrow or carry reaches the next byte only from a
    // byte already marked.
    template <class W>
    static bool digitsAround(std::string_view text, std::size_t pointAt) {
        constexpr W kOnes = static_cast<W>(0x0101010101010101ULL);
        constexpr std::size_t kBytes = sizeof(W);
        const auto nonDigits = [](W w) {
            return static_cast<W>(((w - kOnes * 0x30) | (w + kOnes * 0x46) | w) & (kOnes * 0x80));
        };
        const auto pointToZero = [](W w, std::size_t byte) {
            return static_cast<W>((w & ~(W{0xFF} << (8 * byte))) | (W{0x30} << (8 * byte)));
        };
        const std::size_t n = text.size();
        W head, tail;
        std::memcpy(&head, text.data(), kBytes);
        std::memcpy(&tail, text.data() + n - kBytes, kBytes);
        if (pointAt < kBytes) head = pointToZero(head, pointAt);
        tail = pointToZero(tail, pointAt - (n - kBytes));
        return (nonDigits(head) | nonDigits(tail)) == 0;
    }
    int intMin_ = 0;      // zero places before the point
    int fracPlaces_ = 0;  // zero places after it
    bool point_ = false;
    bool valid_ = false;  // a fixed-decimal pattern of at most 22 decimals
};
// A number pattern read once, for callers that format many numbers with the
// same pattern: format(value) is Format(value, pattern()).
class NumberPattern {
public:
    explicit NumberPattern(std::string_view pattern);
    std::string format(double value) const;
    const std::string& pattern() const { return pattern_; }

private:
    std::string pattern_;
    int intMin_ = 0;      // of a fixed-decimal pattern: zero places before the point
    int fracPlaces_ = 0;  // and after it
    bool point_ = false;
    bool fixed_ = false;  // a fixed-decimal pattern (IsFixedDecimalPattern)
};
namespace formatdetail {
// Format of a double the long way: the 15-digit text from the exact decimal
// expansion and the general pattern interpreter alone, without the fast paths
// (shortest text first, "0.000"-style patterns); for tests that hold the two
// ways equal.
std::string FormatGeneral(double value, std::string_view pattern);
}  // namespace formatdetail
inline std::string Format(const char* value, std::string_view pattern = {}) {
    return Format(std::string_view(value), pattern);
}
inline std::string Format(const std::string& value, std::string_view pattern = {}) {
    return Format(std::string_view(value), pattern);
}

// CStr of a number: whole numbers without a point; doubles with up to 15
// significant digits, floats with up to 7, trailing zeros dropped; E-notation
// when the decimal exponent is below -4 or at least the digit count:
// CStr(0.0001) = "0.0001", CStr(0.00001) = "1E-05", CStr(1E+15) = "1E+15",
// CStr(123456789012345) = "123456789012345", CStr(-1.5E-07) = "-1.5E-07".
// Negative zero gives "0".
std::string CStr(double value);
std::string CStr(float value);
std::string CStrWhole(long long value);
template <std::integral I>
    requires(!std::same_as<I, bool>)
std::string CStr(I value) {
    return CStrWhole(static_cast<long long>(value));
}
// "True" or "False".
std::string CStr(bool value);

// Str: CStr's digits with a leading blank for a value that is not negative,
// and no zero before the point of a fraction: Str(5) = " 5", Str(-0.5) =
// "-.5", Str(0.25) = " .25".
std::string Str(double value);
std::string Str(float value);
std::string StrWhole(long long value);
template <std::integral I>
    requires(!std::same_as<I, bool>)
std::string Str(I value) {
    return StrWhole(static_cast<long long>(value));
}

}  // namespace fluvanta
