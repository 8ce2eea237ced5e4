#include "platform/grid/WorkbookSupport.h"

#include "platform/grid/Workbook.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fluvanta {
namespace workbook_detail {

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The Windows-1252 byte of a code point, or -1 when it has none.
int ansiOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char ch : ansi) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, kHigh1252[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string utf8ToAnsi(std::string_view s, std::size_t* lost) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto bad = [&] {
        out += '?';
        if (lost) ++*lost;
    };
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > n) {
            bad();
            ++i;
            continue;
        }
        char32_t cp = b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms and surrogates are malformed.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        if (!ok) {
            bad();
            ++i;
            continue;
        }
        i += len;
        int a = ansiOf(cp);
        if (a < 0)
            bad();
        else
            out += static_cast<char>(a);
    }
    return out;
}

// ---- ProblemLog ------------------------------------------------------------

ProblemLog::ProblemLog(std::string logPath, std::string heading)
    : path_(std::move(logPath)), heading_(std::move(heading)) {}

ProblemLog::~ProblemLog() {
    try {
        flush();
    } catch (...) {
    }
}

void ProblemLog::add(std::string line) {
    ++count_;
    if (static_cast<int>(lines_.size()) < kMaxLines) lines_.push_back(std::move(line));
}

void ProblemLog::flush() {
    if (path_.empty() || count_ == flushedCount_) return;
    std::ofstream f(path_, std::ios::binary | std::ios::app);
    if (!f) return;
    if (flushedCount_ == 0) f << heading_ << "\r\n";
    for (const auto& l : lines_) f << "  " << l << "\r\n";
    int unlisted = count_ - flushedCount_ - static_cast<int>(lines_.size());
    if (unlisted > 0) f << "  ... and " << unlisted << " more problem(s) not listed\r\n";
    flushedCount_ = count_;
    lines_.clear();
}

// ---- Numbers ---------------------------------------------------------------

std::string fixedDecimalText(double v, int decimals) {
    if (!std::isfinite(v)) return workbookNumberText(v);
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // 15 significant digits, as d.dddddddddddddde[+-]x
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string sci(buf, r.ptr);
    auto ePos = sci.find('e');
    int exp10 = std::atoi(sci.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t k = 0; k < ePos; ++k)
        if (sci[k] != '.') digits += sci[k];
    // digits d0 d1 ... stand for d0.d1d2... x 10^exp10. Position of the
    // decimal point counted in digits from the left: exp10 + 1.
    int point = exp10 + 1;
    // Pad so that every digit down to the last wanted place exists.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    int keep = point + decimals;  // digits to keep
    if (static_cast<int>(digits.size()) < keep) digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    bool roundUp = static_cast<int>(digits.size()) > keep && digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int k = keep - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0)
            ++digits[static_cast<std::size_t>(k)];
        else {
            digits.insert(0, 1, '1');
            ++point;
        }
    }
    const std::string_view all(digits);
    const std::size_t intLen = point > 0 ? static_cast<std::size_t>(point) : 0;
    std::size_t lead = 0;
    while (lead + 1 < intLen && all[lead] == '0') ++lead;
    const std::string_view intPart = intLen > 0 ? all.substr(lead, intLen - lead) : std::string_view("0");
    const std::string_view frac = all.substr(intLen);
    bool zero = intPart == "0" && frac.find_first_not_of('0') == std::string_view::npos;
    std::string out = (v < 0 && !zero) ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += '.';
        out += frac;
    }
    return out;
}

std::string columnLetters(int col) {
    std::string s;
    while (col > 0) {
        int m = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

}  // namespace workbook_detail

// ---- Public number helpers ---------------------------------------------------

bool textIsWorkbookNumber(std::string_view t, double& value) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    bool negative = false;
    if (i < n && t[i] == '-') {
        negative = true;
        ++i;
    }
    std::size_t intStart = i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
    std::size_t intLen = i - intStart;
    if (intLen == 0) return false;                     // ".5", "-", "" stay texts
    if (intLen > 1 && t[intStart] == '0') return false;  // "007" keeps its zeros
    std::size_t fracLen = 0;
    if (i < n && t[i] == '.') {
        ++i;
        std::size_t fracStart = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        fracLen = i - fracStart;
        if (fracLen == 0) return false;  // "5." stays a text
    }
    if (i != n) return false;
    std::size_t significant = (intLen == 1 && t[intStart] == '0') ? fracLen : intLen + fracLen;
    if (significant > 15) return false;
    double v = 0;
    auto r = std::from_chars(t.data() + (negative ? 1 : 0), t.data() + n, v);
    if (r.ec != std::errc() || r.ptr != t.data() + n) return false;
    if (negative && v == 0) return false;  // "-0" would lose its sign
    value = negative ? -v : v;
    return true;
}

std::string workbookNumberText(double v) {
    char buf[64];
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v)) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

}  // namespace fluvanta
