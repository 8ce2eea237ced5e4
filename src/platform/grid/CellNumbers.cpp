#include "platform/grid/CellNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <vector>

#include "platform/runtime/Format.h"

namespace fluvanta {

bool ReadCellNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;  // from_chars refuses a plus sign
    auto [p, ec] = std::from_chars(b, e, value, std::chars_format::general);
    return ec == std::errc() && p == e && std::isfinite(value);
}

std::string CellNumberText(double value, int decimals) {
    static const std::vector<NumberPattern> patterns = [] {
        std::vector<NumberPattern> all;
        all.emplace_back("0");
        for (int places = 1; places <= 15; ++places) all.emplace_back("0." + std::string(places, '0'));
        return all;
    }();
    return patterns[static_cast<std::size_t>(std::clamp(decimals, 0, 15))].format(value);
}

std::string EnteredCellNumber(std::string_view text, int decimals) {
    double v = 0;
    if (!ReadCellNumber(text, v)) return std::string(text);
    std::string s = CellNumberText(v, decimals);
    return s.empty() ? std::string(text) : s;
}

}  // namespace fluvanta
