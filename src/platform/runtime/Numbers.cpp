#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// CStr's text of the largest Double (1.7976931348623157E+308 to 15 digits).
constexpr long double kLargestDoubleText = 1.79769313486232e308L;

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A hex or octal whole number, as the run time reads "&H..." / "&O...":
// values that fit in 16 bits are signed 16-bit, those that fit in 32 bits
// are signed 32-bit. `digits` holds only valid digits of the base.
double radixValue(std::string_view digits, int base) {
    std::uint64_t v = 0;
    for (char c : digits) {
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(hexValue(c));
        if (v > 0xFFFFFFFFull) raiseError(err::Overflow);
    }
    if (v <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

// The decimal exponent of the first significant digit of a plain decimal
// text (digits, optional ".", optional "e" exponent); the text holds one.
long long leadingExponent(const std::string& text) {
    const std::size_t e = text.find('e');
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    const long long exp = e == std::string::npos ? 0 : std::atoll(text.c_str() + e + 1);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const long long position = first < point ? static_cast<long long>(point - first) - 1
                                             : -static_cast<long long>(first - point);
    return position + exp;
}

// Converts a plain decimal text (digits, optional ".", optional "e" exponent,
// no sign) to a Double. A number too small for a Double reads 0, however it
// is written ("1E-330" and "0.000...0001" alike); one too large raises
// overflow, except the 15-digit text of the largest Double, which CStr writes
// for it and which reads back as that Double.
double decimalValue(const std::string& text) {
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (leadingExponent(text) < 0) return 0.0;
        long double wide = 0;
        auto w = std::from_chars(text.data(), text.data() + text.size(), wide, std::chars_format::general);
        if (w.ec == std::errc() && wide <= kLargestDoubleText) return std::numeric_limits<double>::max();
        raiseError(err::Overflow);
    }
    if (!std::isfinite(v)) raiseError(err::Overflow);
    return v;
}

// Reads digits[.digits][(E|D)[sign]digits] from s starting at i, appending the
// accepted characters (exponent letter as 'e') to out. Returns the number of
// mantissa digits read. `allowGrouping` accepts "," as a thousands separator
// in the whole part: one to three digits, the first not 0, then groups of
// exactly three. A comma anywhere else ends the number where it stands, so
// that a decimal comma ("1,5" or "0,250") is never read as 15 or 250.
int readDecimal(std::string_view s, std::size_t& i, std::string& out, bool allowGrouping) {
    int mantissaDigits = 0;
    int groupDigits = 0;  // digits since the last comma, or since the start
    const std::size_t start = i;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            out += s[i++];
            ++mantissaDigits;
            ++groupDigits;
        } else if (allowGrouping && s[i] == ',' && groupDigits >= 1 && groupDigits <= 3 && s[start] != '0' &&
                   i + 3 < s.size() && isDigit(s[i + 1]) && isDigit(s[i + 2]) && isDigit(s[i + 3]) &&
                   (i + 4 == s.size() || !isDigit(s[i + 4]))) {
            ++i;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        out += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            out += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        if (j < s.size() && isDigit(s[j])) {
            // Keep the exponent short enough for from_chars: leading zeros go,
            // and a huge exponent is clamped (it over- or underflows anyway).
            while (j < s.size() && s[j] == '0') ++j;
            std::string digits;
            while (j < s.size() && isDigit(s[j])) digits += s[j++];
            if (digits.size() > 6) digits = "999999";
            exp += digits.empty() ? "0" : digits;
            out += exp;
            i = j;
        }
    }
    return mantissaDigits;
}

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isEdgeBlank(char c) { return c == ' ' || c == '\t'; }

void checkRangeAfterRounding(double r, double lo, double hi) {
    if (!(r >= lo && r <= hi)) raiseError(err::Overflow);
}

}  // namespace

namespace {

// A plain decimal at the start of the text: an optional sign, digits with at
// most one ".", nothing else read. Its value and where it stops; false when
// it holds no digit or its value needs the long way (more digits than the
// conversion reads exactly, beyond a Double).
bool readPlainDecimal(std::string_view text, std::size_t& end, double& value) {
    const char* const begin = text.data();
    const char* const stop = begin + text.size();
    const char* p = begin;
    const bool negative = p != stop && *p == '-';
    if (p != stop && (*p == '+' || *p == '-')) ++p;
    const char* const first = p;
    // The digits are summed whatever their number: the sum is used only
    // for up to 15 of them (a longer one wraps harmlessly).
    std::uint64_t mantissa = 0;
    const auto digitsFrom = [&](const char* q) {
        for (unsigned d; q != stop && (d = static_cast<unsigned char>(*q) - static_cast<unsigned>('0')) < 10; ++q)
            mantissa = mantissa * 10 + d;
        return q;
    };
    p = digitsFrom(p);
    int digits = static_cast<int>(p - first), decimals = 0;
    if (p != stop && *p == '.') {
        const char* const point = ++p;
        p = digitsFrom(p);
        decimals = static_cast<int>(p - point);
        digits += decimals;
    }
    const std::size_t i = static_cast<std::size_t>(p - begin);
    if (digits == 0) return false;
    end = i;
    // Up to 15 digits and 22 decimals: the digits and the power of ten are
    // both exact doubles, so one division gives the correctly rounded value,
    // as the full conversion does.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double v = 0;
    if (digits <= 15 && decimals <= 22) {
        v = static_cast<double>(mantissa) / kPow10[decimals];
    } else {
        const auto res = std::from_chars(first, p, v, std::chars_format::general);
        if (res.ec != std::errc() || !std::isfinite(v)) return false;
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool WholePlainDecimal(std::string_view text, double& value) {
    std::size_t end = 0;
    return readPlainDecimal(text, end, value) && end == text.size();
}

double Val(std::string_view text) {
    // Most cells hold a plain decimal, ending at the end of the text or at a
    // character that ends the number anyway: read in place. Anything else
    // (blanks to drop, an exponent, "&", a number beyond a Double) takes the
    // long way.
    if (text.empty()) return 0.0;
    std::size_t end = 0;
    double v = 0;
    if (readPlainDecimal(text, end, v)) {
        const char next = end < text.size() ? text[end] : '\0';
        if (!isValBlank(next) && next != 'e' && next != 'E' && next != 'd' && next != 'D') return v;
    }
    return numbersdetail::ValGeneral(text);
}

double numbersdetail::ValGeneral(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isValBlank(c)) s += c;

    std::size_t i = 0;
    if (i < s.size() && s[i] == '&') {
        ++i;
        int base = 8;
        if (i < s.size() && (s[i] == 'h' || s[i] == 'H')) {
            base = 16;
            ++i;
        } else if (i < s.size() && (s[i] == 'o' || s[i] == 'O')) {
            ++i;
        }
        std::size_t b = i;
        while (i < s.size() && (base == 16 ? isHexDigit(s[i]) : (s[i] >= '0' && s[i] <= '7'))) ++i;
        return radixValue(std::string_view(s).substr(b, i - b), base);
    }

    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string number;
    if (readDecimal(s, i, number, false) == 0) return 0.0;
    double v = decimalValue(number);
    return negative ? -v : v;
}

std::optional<double> ParseNumberStrict(std::string_view text) {
    // A plain decimal, blanks around it apart, is read in place; anything
    // else the long way.
    std::size_t b = 0, e = text.size();
    while (b < e && isEdgeBlank(text[b])) ++b;
    while (e > b && isEdgeBlank(text[e - 1])) --e;
    std::size_t end = 0;
    double v = 0;
    if (readPlainDecimal(text.substr(b, e - b), end, v) && end == e - b) return v;
    return numbersdetail::ParseNumberStrictGeneral(text);
}

std::optional<double> numbersdetail::ParseNumberStrictGeneral(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isEdgeBlank(text[b])) ++b;
    while (e > b && isEdgeBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return std::nullopt;

    std::size_t i = 0;
    if (s[0] == '&') {
        ++i;
        int base = 8;
        if (i < s.size() && (s[i] == 'h' || s[i] == 'H')) {
            base = 16;
            ++i;
        } else if (i < s.size() && (s[i] == 'o' || s[i] == 'O')) {
            ++i;
        }
        std::size_t d = i;
        while (i < s.size() && (base == 16 ? isHexDigit(s[i]) : (s[i] >= '0' && s[i] <= '7'))) ++i;
        if (i == d || i != s.size()) return std::nullopt;
        return radixValue(s.substr(d), base);
    }

    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i++] == '-';
        while (i < s.size() && isEdgeBlank(s[i])) ++i;
    }
    std::string number;
    if (readDecimal(s, i, number, true) == 0 || i != s.size()) return std::nullopt;
    double v = decimalValue(number);
    return negative ? -v : v;
}

std::optional<double> TryParseNumber(std::string_view text) {
    try {
        return ParseNumberStrict(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

double BoxNumberAsChecked(std::string_view text) {
    const auto v = TryParseNumber(Trim(text));
    return v ? *v : LeadingNumber(text);
}

std::optional<double> TryVal(std::string_view text) {
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

bool IsNumeric(std::string_view text) { return TryParseNumber(text).has_value(); }

double CDbl(std::string_view text) {
    auto v = ParseNumberStrict(text);
    if (!v) raiseError(err::TypeMismatch);
    return *v;
}

float CSng(std::string_view text) { return CSng(CDbl(text)); }
std::int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }
std::int16_t CInt(std::string_view text) { return CInt(CDbl(text)); }
std::uint8_t CByte(std::string_view text) { return CByte(CDbl(text)); }

bool CBool(std::string_view text) {
    std::string t = Trim(text);
    if (EqualsNoCase(t, "True")) return true;
    if (EqualsNoCase(t, "False")) return false;
    return CDbl(text) != 0.0;
}

float CSng(double value) {
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        raiseError(err::Overflow);
    return static_cast<float>(value);
}

std::optional<std::int32_t> TryCLng(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int16_t> TryCInt(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
    if (const auto v = TryCLng(value)) return *v;
    raiseError(err::Overflow);
}

std::int16_t CInt(double value) {
    if (const auto v = TryCInt(value)) return *v;
    raiseError(err::Overflow);
}

std::uint8_t CByte(double value) {
    double r = RoundHalfEven(value);
    checkRangeAfterRounding(r, 0.0, 255.0);
    return static_cast<std::uint8_t>(r);
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double f = std::floor(value);
    double diff = value - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

std::int32_t RoundHalfEvenInt32Held(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(RoundHalfEven(value), -2147483648.0, 2147483647.0));
}

double Round(double value, int decimals) {
    if (decimals < 0 || decimals > 22) raiseError(err::InvalidProcedureCall);
    if (decimals == 0) return RoundHalfEven(value);
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;  // too large to carry decimals anyway
    return RoundHalfEven(scaled) / scale;
}

double Int(double value) { return std::floor(value); }

double Fix(double value) { return std::trunc(value); }

int Sgn(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

}  // namespace fluvanta
