#include "common/AngleText.h"

#include "common/ProjectSettings.h"
#include "common/geometry/AngleFormat.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

#include <cmath>
#include <optional>

namespace fluvanta {

namespace {

// A run of digits as a 16-bit whole number; empty when there are none or it
// does not fit.
std::optional<int> wholeField(const std::string& digits) {
    if (digits.empty()) return std::nullopt;
    long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 32767) return std::nullopt;
    }
    return static_cast<int>(v);
}

// Whether the angle is written with a minus sign before it ("-12°30'",
// "-0'30'00"): the sign belongs to the whole angle, minutes and seconds too.
bool writtenNegative(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first != std::string_view::npos && text[first] == '-';
}

std::optional<double> parseMarkedDegrees(std::string_view text) {
    // Decimal degrees with the sign after them ("12.5°"): the walk below
    // would take the 12 for seconds and the 5 for degrees.
    const auto sign = text.rfind(kDegreeSign);
    if (Trim(text.substr(sign + 1)).empty()) {
        std::string_view number = text.substr(0, sign);
        if (IsNumeric(number)) {
            const double degrees = CDbl(number);
            if (std::fabs(degrees) > 32767) return std::nullopt;  // as for whole degrees
            return degrees * kDegreesToRadians;
        }
    }

    enum Field { None, Degrees, Minutes, Seconds };
    Field filled = None;
    int degrees = 0, minutes = 0, wholeSeconds = 0;
    bool point = false;
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == kDegreeSign) {
            // The degrees come first, once.
            auto v = wholeField(digits);
            if (!v || filled != None) return std::nullopt;
            degrees = *v;
            filled = Degrees;
            digits.clear();
        } else if (c == '\'') {
            auto v = wholeField(digits);
            if (!v || filled == Seconds) return std::nullopt;
            if (filled < Minutes) {
                minutes = *v;
                filled = Minutes;
            } else {
                wholeSeconds = *v;
                filled = Seconds;
            }
            digits.clear();
        } else if (c == '.') {
            if (point) return std::nullopt;
            auto v = digits.empty() ? std::optional<int>(0) : wholeField(digits);
            if (!v) return std::nullopt;
            wholeSeconds = *v;
            filled = Seconds;
            point = true;
            digits.clear();
        }
        // Anything else (blanks, the closing '"') is skipped.
    }
    double seconds = wholeSeconds;
    if (point) {
        seconds = Val(std::to_string(wholeSeconds) + "." + digits);
    } else if (!digits.empty()) {
        auto v = wholeField(digits);
        if (!v || filled == Seconds) return std::nullopt;
        if (filled == Minutes)
            seconds = *v;
        else
            minutes = *v;
    }
    // As in the masked form: 75 minutes or 60 seconds is a typing slip.
    if (minutes >= 60 || seconds >= 60) return std::nullopt;
    const double turn = writtenNegative(text) ? -1.0 : 1.0;
    return turn * (degrees + minutes / 60.0 + seconds / 3600.0) * kDegreesToRadians;
}

bool hasPoint(std::string_view s) { return s.find('.') != std::string_view::npos; }

std::optional<double> parseSeparatedDegrees(std::string_view text) {
    if (text == kEmptyAngleMask) return 0.0;
    std::size_t sep = text.find(',');
    if (sep == std::string_view::npos) sep = text.find('\'');
    if (sep == std::string_view::npos) {
        if (!IsNumeric(text)) return std::nullopt;
        return CDbl(text) * kDegreesToRadians;
    }
    std::string_view d = text.substr(0, sep);
    d = d.substr(0, d.find('_'));
    if (!IsNumeric(d) || hasPoint(d)) return std::nullopt;
    const double turn = writtenNegative(d) ? -1.0 : 1.0;
    double angle = std::fabs(CDbl(d));

    std::string_view rest = text.substr(sep + 1);
    std::size_t sep2 = rest.find(',');
    if (sep2 == std::string_view::npos) sep2 = rest.find('\'');
    if (sep2 == std::string_view::npos) return std::nullopt;
    std::string_view m = rest.substr(0, sep2);
    if (IsNumeric(m) && !hasPoint(m)) {
        double minutes = CDbl(m);
        if (minutes >= 60) return std::nullopt;
        angle += minutes / 60;
    } else if (m != "__") {
        return std::nullopt;
    }

    std::string_view s = rest.substr(sep2 + 1);
    double seconds;
    if (IsNumeric(s))
        seconds = CDbl(s);
    else if (s.find("._") != std::string_view::npos)
        seconds = Val(s);  // the mask's empty or partly filled seconds
    else
        return std::nullopt;
    if (seconds >= 60) return std::nullopt;
    return turn * (angle + seconds / 3600) * kDegreesToRadians;
}

}  // namespace

bool ParseAngleTextInMode(std::string_view text, int bearingMode, double& angle) {
    try {
        std::optional<double> result;
        switch (bearingMode) {
            case BEARING_MODE_RADIANS: result = Val(text); break;
            case BEARING_MODE_GRADS: result = Val(text) * kGradsToRadians; break;
            case BEARING_MODE_DMS:
                if (text.empty())
                    result = 0.0;
                else if (text.find(kDegreeSign) != std::string_view::npos)
                    result = parseMarkedDegrees(text);
                else
                    result = parseSeparatedDegrees(text);
                break;
            default: return true;
        }
        if (!result) return false;
        angle = *result;
        return true;
    } catch (const RuntimeError&) {
        return false;  // a number beyond the range of a double
    }
}

bool ParseAngleText(std::string_view text, double& angle) { return ParseAngleTextInMode(text, gBearingMode, angle); }

std::string FormatAngle(double angle, bool degreeSign, bool closingQuote, std::string_view secondsFormat) {
    return FormatAngleInMode(angle, gBearingMode, degreeSign, closingQuote, secondsFormat);
}

}  // namespace fluvanta
