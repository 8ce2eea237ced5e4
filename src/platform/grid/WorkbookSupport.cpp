#include "platform/grid/WorkbookSupport.h"

#include "platform/grid/Workbook.h"
#include "platform/runtime/Encoding.h"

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

std::string ansiToUtf8(std::string_view ansi) { return AnsiToUtf8(ansi); }

std::string utf8ToAnsi(std::string_view s, std::size_t* lost) { return Utf8ToAnsi(s, lost); }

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
