#include "common/AngleText.h"

#include "common/ProjectSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvanta {
namespace {

constexpr double D = kDegreesToRadians;
const std::string DEG(1, kDegreeSign);

struct Case {
    std::string text;
    bool ok;
    double radians;  // when ok
};

void check(int mode, const Case& c) {
    SCOPED_TRACE("mode " + std::to_string(mode) + ": " + c.text);
    double angle = -7.0;
    EXPECT_EQ(ParseAngleTextInMode(c.text, mode, angle), c.ok);
    // A text that is not an angle leaves the caller's value alone.
    EXPECT_NEAR(angle, c.ok ? c.radians : -7.0, 1e-12);
}

TEST(ParseAngleText, DegreesWithTheDegreeSign) {
    const Case cases[] = {
        {"123" + DEG + "45'30.5", true, (123 + 45 / 60.0 + 30.5 / 3600) * D},
        {"90" + DEG, true, 90 * D},
        {" 12" + DEG + " 30' 15.0\"", true, (12 + 30 / 60.0 + 15 / 3600.0) * D},
        // Whole seconds without a point are seconds, not hundredths.
        {"12" + DEG + "30'15", true, (12 + 30 / 60.0 + 15 / 3600.0) * D},
        {"12" + DEG + "30'15'", true, (12 + 30 / 60.0 + 15 / 3600.0) * D},
        {"12" + DEG + "30", true, (12 + 30 / 60.0) * D},
        {DEG, false, 0},
        {"12" + DEG + "'", false, 0},
        {"40000" + DEG, false, 0},
        {"12" + DEG + "30.5'", false, 0},
        {"12" + DEG + "30'15.5.5", false, 0},
        {"12" + DEG + "30'15'7", false, 0},
        // Decimal degrees before the sign are degrees, not seconds.
        {"12.5" + DEG, true, 12.5 * D},
        {" 12.5 " + DEG + " ", true, 12.5 * D},
        {"-3" + DEG, true, -3 * D},
        // Marks out of order and out-of-range fields are not angles.
        {"12'30" + DEG, false, 0},
        {"12" + DEG + "30" + DEG, false, 0},
        {"12" + DEG + "75'", false, 0},
        {"12" + DEG + "60'", false, 0},
        {"12" + DEG + "59'", true, (12 + 59 / 60.0) * D},
        // Whole degrees, minutes and seconds are 16-bit numbers.
        {"32767" + DEG + "30'", true, (32767 + 30 / 60.0) * D},
        {"32768" + DEG + "30'", false, 0},
        {"12" + DEG + "30'60.0", false, 0},
        {"12" + DEG + "59'59.9", true, (12 + 59 / 60.0 + 59.9 / 3600) * D},
        // A minus sign before the angle turns the whole of it.
        {"-12" + DEG + "30'", true, -(12 + 30 / 60.0) * D},
        {" -12" + DEG + " 30' 15.0\"", true, -(12 + 30 / 60.0 + 15 / 3600.0) * D},
        {"-0" + DEG + "30'", true, -(30 / 60.0) * D},
    };
    for (const Case& c : cases) check(BEARING_MODE_DMS, c);
}

TEST(ParseAngleText, DegreesAsTheMaskedBoxGivesThem) {
    const double full = (123 + 45 / 60.0 + 30.5 / 3600) * D;
    const Case cases[] = {
        {"", true, 0},
        {"___'__'__._", true, 0},
        {"123'45'30.5", true, full},
        {"123,45,30.5", true, full},
        {"12.5", true, 12.5 * D},
        {"123'__'__._", true, 123 * D},
        {"12_'__'__._", true, 12 * D},
        {"123'45'__._", true, (123 + 45 / 60.0) * D},
        {"123'45'30._", true, (123 + 45 / 60.0 + 30 / 3600.0) * D},
        {"123'59'59.9", true, (123 + 59 / 60.0 + 59.9 / 3600) * D},
        {"-12'30'00", true, -(12 + 30 / 60.0) * D},
        {"-12,30,15.5", true, -(12 + 30 / 60.0 + 15.5 / 3600) * D},
        {"-0'30'__._", true, -(30 / 60.0) * D},
        {"-12.5", true, -12.5 * D},
        {"123'60'00.0", false, 0},
        {"123'45'60", false, 0},
        {"123'4_'__._", false, 0},
        {"12.5'30'00", false, 0},
        {"123'45", false, 0},
        {"abc", false, 0},
        {" ", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) check(BEARING_MODE_DMS, c);
}

TEST(ParseAngleText, RadiansGradsAndOtherModes) {
    for (const Case& c : {Case{"1.5708", true, 1.5708}, Case{" 1 .5 rad", true, 1.5}, Case{"abc", true, 0.0},
                          Case{"1e999", false, 0}})
        check(BEARING_MODE_RADIANS, c);
    for (const Case& c : {Case{"100", true, 1.570796326794895}, Case{"", true, 0.0}}) check(BEARING_MODE_GRADS, c);
    check(7, Case{"123", true, -7.0});  // an unknown mode reads nothing
}

TEST(ParseAngleText, FollowsTheProjectBearingModeAndFormatsBack) {
    double angle = 0;
    gBearingMode = BEARING_MODE_GRADS;
    EXPECT_TRUE(ParseAngleText("200", angle));
    EXPECT_NEAR(angle, 3.14159265358979, 1e-12);
    EXPECT_EQ(FormatAngle(angle, false, false, "00.0"), "200.00000");
    ResetProjectSettings();
    EXPECT_EQ(gBearingMode, BEARING_MODE_DMS);
    EXPECT_TRUE(ParseAngleText("123'45'06.7", angle));
    EXPECT_EQ(FormatAngle(angle, false, false, "00.0"), "123'45'06.7");
    EXPECT_EQ(FormatAngle(angle, true, true, "00.0"), "123" + DEG + "45'06.7\"");
}

}  // namespace
}  // namespace fluvanta
