#include "common/geometry/AngleFormat.h"

#include <gtest/gtest.h>

#include "common/geometry/GeometryConstants.h"

using namespace fluvanta;

namespace {
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * DEG_TO_RAD; }
}  // namespace

TEST(FormatAngleInMode, Table) {
    struct Case {
        const char* name;
        double angle;
        int mode;
        bool degreeSign, secondsMark;
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        {"dms", dms(123, 45, 6.7), 0, true, false, "00.0", "123\xB0" "45'06.7"},
        {"apostrophe for degrees", dms(123, 45, 6.7), 0, false, false, "00.0", "123'45'06.7"},
        {"seconds mark", dms(123, 45, 6.7), 0, true, true, "00.0", "123\xB0" "45'06.7\""},
        {"half a degree", 0.5 * DEG_TO_RAD, 0, true, false, "00.0", "000\xB0" "30'00.0"},
        {"north is nought, not a full turn", 0.0, 0, true, false, "00.0", "000\xB0" "00'00.0"},
        {"negative wraps", -HALF_PI, 0, true, false, "00.0", "270\xB0" "00'00.0"},
        {"full turn stays 360", TWO_PI, 0, true, false, "00.0", "360\xB0" "00'00.0"},
        {"above a turn", TWO_PI + dms(1, 2, 3), 0, true, false, "00.0", "001\xB0" "02'03.0"},
        {"seconds carry to minutes", dms(10, 20, 59.96), 0, true, false, "00.0", "010\xB0" "21'00.0"},
        {"seconds carry to degrees", dms(10, 59, 59.96), 0, true, false, "00.0", "011\xB0" "00'00.0"},
        {"carry never wraps degrees", dms(359, 59, 59.96), 0, true, false, "00.0", "360\xB0" "00'00.0"},
        // 59.8999999 s: the minutes (59.998333332) are more than 1/600 short
        // of 60, so only the seconds can carry; single precision rounds them
        // to 59.9000015 (floats there lie 2^-18 apart), within 0.1 of 60, so
        // they carry into minute 60 and on into the degrees.
        {"single-precision seconds carry to degrees", dms(10, 59, 59.8999999), 0, true, false, "00.0",
         "011\xB0" "00'00.0"},
        // 59.8999 s is 59.8998985 in single precision, more than 0.1 short of
        // 60: no carry, and "00.0" shows 59.9.
        {"seconds just short of the carry", dms(10, 59, 59.8999), 0, true, false, "00.0", "010\xB0" "59'59.9"},
        // Bearings far beyond a turn are reduced by the remainder of a
        // division, not by turns taken off one at a time (1e20 less a turn
        // is 1e20 again): 1e20 rad leaves 4.883462422368 rad, -1e20 rad
        // 1.399722884811 rad.
        {"a bearing of 1e20 rad", 1e20, 0, true, false, "00.0", "279\xB0" "48'06.4"},
        {"a bearing of -1e20 rad", -1e20, 0, true, false, "00.0", "080\xB0" "11'53.6"},
        {"two decimals of seconds", dms(5, 6, 7.25), 0, true, false, "00.00", "005\xB0" "06'07.25"},
        {"radians unreduced", 7.0, 1, true, false, "00.0", "7.0000000"},
        {"radians negative", -0.5, 1, true, false, "00.0", "-0.5000000"},
        {"radians rounding", 1.23456785, 1, true, false, "00.0", "1.2345679"},
        {"grads", PI, 2, true, false, "00.0", "200.00000"},
        {"grads unreduced", 3 * PI, 2, true, false, "00.0", "600.00000"},
        {"unknown mode", 1.0, 3, true, false, "00.0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatAngleInMode(c.angle, c.mode, c.degreeSign, c.secondsMark, c.format),
                  c.expected)
            << c.name;
    }
}
