#include "common/geometry/AngleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/geometry/GeometryConstants.h"
#include "platform/runtime/Format.h"

namespace fluvanta {

namespace {

std::string formatByZeros(double v, std::string_view pattern) { return Format(v, pattern); }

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
