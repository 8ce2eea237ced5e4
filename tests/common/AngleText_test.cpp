#include "common/AngleText.h"

#include "common/ProjectSettings.h"
#include "common/geometry/AngleFormat.h"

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
        // Seconds without minutes: the minutes are 0.
        {"12" + DEG + " 15.5\"", true, (12 + 15.5 / 3600) * D},
        // Seconds written from their point: no whole seconds.
        {"12" + DEG + "30'.5", true, (12 + 30 / 60.0 + 0.5 / 3600) * D},
        {DEG, false, 0},
        {"12" + DEG + "'", false, 0},
        {"40000" + DEG, false, 0},
        // Decimal degrees before the sign stop where whole degrees do.
        {"32767" + DEG, true, 32767 * D},
        {"32767.5" + DEG, false, 0},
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

// An angle shown in the project's mode and typed back is the same direction:
// in degrees to the tenth of a second shown, in radians and grads to the last
// place shown. Angles are shown within one turn (a negative one a turn up),
// and one that rounds up to a whole turn shows, and reads, as 360 degrees.
TEST(ParseAngleText, AnAngleShownReadsBackAsTheSameAngle) {
    const double turn = 6.28318530717958;
    const struct {
        int mode;
        double angle;
        std::string shown;
        double readBack;
    } cases[] = {
        {BEARING_MODE_DMS, 0.0, "000'00'00.0", 0.0},
        {BEARING_MODE_DMS, (123 + 45 / 60.0 + 6.7 / 3600) * D, "123'45'06.7", (123 + 45 / 60.0 + 6.7 / 3600) * D},
        {BEARING_MODE_DMS, -turn / 4, "270'00'00.0", 270 * D},
        {BEARING_MODE_DMS, turn, "360'00'00.0", 360 * D},
        // 359 degrees 59 minutes 59.96 seconds is within a tenth of a second
        // of the whole degree: it carries into the degrees.
        {BEARING_MODE_DMS, (359 + 59 / 60.0 + 59.96 / 3600) * D, "360'00'00.0", 360 * D},
        // 30 minutes 59.96 seconds: the seconds carry into the minutes.
        {BEARING_MODE_DMS, (12 + 30 / 60.0 + 59.96 / 3600) * D, "012'31'00.0", (12 + 31 / 60.0) * D},
        // 59.84 seconds are 0.16 seconds short of a degree: no carry.
        {BEARING_MODE_DMS, (12 + 59 / 60.0 + 59.84 / 3600) * D, "012'59'59.8", (12 + 59 / 60.0 + 59.8 / 3600) * D},
        {BEARING_MODE_RADIANS, 7.0, "7.0000000", 7.0},
        {BEARING_MODE_RADIANS, -1.23456789, "-1.2345679", -1.2345679},
        // 50 grads is an eighth of a turn: 50 x 0.01570796326794895.
        {BEARING_MODE_GRADS, turn / 8, "50.00000", 50 * 0.01570796326794895},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string text = FormatAngleInMode(c.angle, c.mode, false, false, "00.0");
        EXPECT_EQ(text, c.shown);
        double angle = -7.0;
        ASSERT_TRUE(ParseAngleTextInMode(text, c.mode, angle));
        EXPECT_NEAR(angle, c.readBack, 1e-12);
    }
}

}  // namespace
}  // namespace fluvanta
