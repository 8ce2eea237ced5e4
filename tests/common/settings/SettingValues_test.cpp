// The rules by which the start-up's readers turn settings texts into values.
#include "common/settings/SettingValues.h"

#include <gtest/gtest.h>

#include <optional>

using namespace fluvanta::settings;

TEST(SettingValues, PresenceOfAValue) {
    const struct {
        const char* text;
        bool present, presentTrimmed;
    } cases[] = {
        {"", false, false},          {"Not Found", false, false}, {"not found", true, true},
        {"  Not Found ", true, false}, {"   ", true, false},       {" C:\\Jobs ", true, true},
        {"0", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Present(c.text), c.present) << '[' << c.text << ']';
        EXPECT_EQ(PresentTrimmed(c.text), c.presentTrimmed) << '[' << c.text << ']';
    }
}

// Lenient: the leading number, rounded half to even, 0 beyond the range.
TEST(SettingValues, LenientWholeNumbersKeepToTheirRange) {
    const struct {
        const char* text;
        std::int16_t int16;
        std::int32_t int32;
    } cases[] = {
        {"2.5", 2, 2},
        {"3.5 mm", 4, 4},
        {"-2.5", -2, -2},
        {"abc", 0, 0},
        {"32767", 32767, 32767},
        {"32767.4", 32767, 32767},
        {"32768", 0, 32768},
        {"-32768", -32768, -32768},
        {"-32768.6", 0, -32769},
        {"2147483647", 0, 2147483647},
        {"2147483648", 0, 0},
        {"-2147483648", 0, -2147483647 - 1},
        {"-2147483649", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LenientInt16(c.text), c.int16) << c.text;
        EXPECT_EQ(LenientInt32(c.text), c.int32) << c.text;
    }
    EXPECT_DOUBLE_EQ(Lenient(" 12.5m"), 12.5);
    EXPECT_DOUBLE_EQ(Lenient("-0.9996"), -0.9996);
    EXPECT_DOUBLE_EQ(Lenient("Not Found"), 0);
}

// A lenient Single: none beyond 3.4028235E+38 (the largest Single) either
// way; the largest itself is one.
TEST(SettingValues, LenientSinglesKeepToTheirRange) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"12.5 pt", 12.5f},
        {"-0.25", -0.25f},
        {"abc", 0.0f},
        {"3.4028234663852886E+38", 3.4028234663852886E+38f},
        {"-3.4028234663852886E+38", -3.4028234663852886E+38f},
        {"3.5E+38", std::nullopt},
        {"-1E+39", std::nullopt},
        {"1E+400", 0.0f},  // beyond a Double: no number at all
    };
    for (const auto& c : cases) EXPECT_EQ(LenientSingle(c.text), c.value) << c.text;
}

// Strict: the whole text a number; a whole number that does not fit is no
// value at all.
TEST(SettingValues, StrictNumbersAreWholeTextsThatFit) {
    EXPECT_EQ(Strict(" 1.5 "), std::optional<double>(1.5));
    EXPECT_EQ(Strict("1.5m"), std::nullopt);
    EXPECT_EQ(Strict("abc"), std::nullopt);
    const struct {
        const char* text;
        std::optional<std::int16_t> int16;
        std::optional<std::int32_t> int32;
    } cases[] = {
        {"2.5", 2, 2},
        {"x", std::nullopt, std::nullopt},
        {"32767", 32767, 32767},
        {"32768", std::nullopt, 32768},
        {"-32768", -32768, -32768},
        {"-32769", std::nullopt, -32769},
        {"2147483647", std::nullopt, 2147483647},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", std::nullopt, -2147483647 - 1},
        {"-2147483649", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrictInt16(c.text), c.int16) << c.text;
        EXPECT_EQ(StrictInt32(c.text), c.int32) << c.text;
    }
}

TEST(SettingValues, ListFieldsAreTrimmedAndEmptyOnesKeptOnRequest) {
    EXPECT_EQ(ListFields("Arial, 10 ,,Bold ", true), (std::vector<std::string>{"Arial", "10", "", "Bold"}));
    EXPECT_EQ(ListFields("Arial, 10 ,,Bold ", false), (std::vector<std::string>{"Arial", "10", "Bold"}));
}
