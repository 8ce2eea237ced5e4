#include "common/geometry/AngleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/geometry/GeometryConstants.h"

namespace fluvanta {

namespace {

// switch to Format()
// Formats v by a pattern of '0' placeholders with an optional '.': at least
// as many integer digits as zeros before the point, exactly as many decimals as
// zeros after it, "." as the decimal point whatever the locale. Like the run
// time's Format, the number is first taken to 15 significant digits and then
// rounded half away from zero, so 1.005 with "0.00" gives "1.01".
std::string formatByZeros(double v, std::string_view pattern) {
    int intDigits = 0, decimals = 0;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') afterPoint = true;
        else if (c == '0') (afterPoint ? decimals : intDigits)++;
    }
    if (!std::isfinite(v)) return {};
    const bool negative = v < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]XX
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exp10 = std::atoi(buf + 17);
    // Value = 0.digits * 10^(exp10 + 1). Keep the digits down to 10^-decimals.
    int keep = exp10 + 1 + decimals;
    if (keep < 0) {
        digits = "0";
        exp10 = 0;
        keep = 1 + decimals;
        digits.assign(static_cast<size_t>(keep), '0');
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
        if (digits.empty()) digits = "0";
    }
    // Pad to the full number of kept digits.
    const int total = exp10 + 1 + decimals;
    if (total > static_cast<int>(digits.size())) digits.append(static_cast<size_t>(total - static_cast<int>(digits.size())), '0');
    std::string intPart, fracPart;
    const int nInt = static_cast<int>(digits.size()) - decimals;
    if (nInt > 0) intPart = digits.substr(0, static_cast<size_t>(nInt));
    fracPart = digits.substr(static_cast<size_t>(std::max(nInt, 0)));
    if (nInt < 0) fracPart.insert(0, static_cast<size_t>(-nInt), '0');
    // Leading zeros of the integer part beyond the pattern's minimum go.
    size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    if (static_cast<int>(intPart.size()) < intDigits)
        intPart.insert(0, static_cast<size_t>(intDigits - static_cast<int>(intPart.size())), '0');
    std::string out = intPart;
    if (decimals > 0) out += "." + fracPart;
    const bool allZero = out.find_first_of("123456789") == std::string::npos;
    if (negative && !allZero) out.insert(0, "-");
    return out;
}

}  // namespace

std::string FormatAngleInMode(double angle, int bearingMode, bool degreeSign, bool secondsMark,
                              std::string_view secondsFormat) {
    if (bearingMode == BEARING_MODE_RADIANS) return formatByZeros(angle, "0.0000000");
    if (bearingMode == BEARING_MODE_GRADS) return formatByZeros(angle * RAD_TO_GRAD, "0.00000");
    if (bearingMode != BEARING_MODE_DMS) return {};

    if (!std::isfinite(angle)) return {};
    // Whole turns only; an angle of exactly 2*PI stays and shows as 360.
    if (std::fabs(angle) > 1e4 * TWO_PI) angle = std::fmod(angle, TWO_PI);
    while (angle < 0) angle += TWO_PI;
    while (angle > TWO_PI) angle -= TWO_PI;

    const double deg = angle * RAD_TO_DEG;
    auto D = static_cast<int16_t>(deg);
    double m = (deg - D) * 60.0;
    int M;
    if (std::fabs(m - 60.0) < 1.0 / 600.0) {
        M = 0;
        m = 0.0;
        D = static_cast<int16_t>(D + 1);
    } else {
        M = static_cast<int>(m);
    }
    float S = static_cast<float>((m - M) * 60.0);
    if (std::fabs(S - 60.0f) < 0.1f) {
        S = 0.0f;
        ++M;
        if (M == 60) {
            M = 0;
            D = static_cast<int16_t>(D + 1);
        }
    }
    std::string text = formatByZeros(D, "000");
    text += degreeSign ? '\xB0' : '\'';
    text += formatByZeros(M, "00");
    text += '\'';
    text += formatByZeros(static_cast<double>(S), secondsFormat);
    if (secondsMark) text += '"';
    return text;
}

}  // namespace fluvanta
