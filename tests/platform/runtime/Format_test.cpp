#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace fluvanta;

TEST(Format, NumberPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        // Half away from zero on the 15-digit decimal text.
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.0005, "0.000", "0.001"},
        {1.0005, "0.000", "1.001"},
        {2.675, "0.00", "2.68"},
        {0.4, "0", "0"},
        // Negative values that show as zero carry no sign.
        {-0.0001, "0.000", "0.000"},
        {-0.0, "0.000", "0.000"},
        {-0.0004, "0.000;(0.000)", "0.000"},
        {-0.0004, "0.000;(0.000);\"nil\"", "nil"},
        {-0.0006, "0.000", "-0.001"},
        // Large values: 15 significant digits, then zeros.
        {1e20, "0.000", "100000000000000000000.000"},
        {1e15, "0", "1000000000000000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {400123.4567, "0.000", "400123.457"},
        // The patterns the program uses.
        {10.5, "0.000", "10.500"},
        {-999, "0.000", "-999.000"},
        {3.14159265358979, "0.0000000", "3.1415927"},
        {0.5, "0.00000", "0.50000"},
        {59.95, "00.0", "60.0"},
        {9.9996, "0.000", "10.000"},
        {0.5, "#", "1"},
        {7, "000", "007"},
        {1234, "000", "1234"},
        {5, "00", "05"},
        {33000, "#####", "33000"},
        {0, "#####", ""},
        {0.5, "#.##", ".5"},
        {0.5, ".00", ".50"},     // a pattern that begins at its point
        {0.25, ".#", ".3"},
        {12.5, ".0", "12.5"},
        {500, "0.###", "500."},
        {0.25, "0.###", "0.25"},
        {5, "#0.##", "5."},
        {10.4, "##0", "10"},
        {-5, "##0.000", "-5.000"},
        {0.05, "#0.00", "0.05"},
        {1, "#0.000000######", "1.000000"},
        {0.9996, "#0.000000######", "0.999600"},
        {1.23456789012345, "#0.000000######", "1.234567890123"},
        {5.1, "00.000", "05.100"},
        {-999, "00.000", "-999.000"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {12.3, "#,##0.00", "12.30"},
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {1234567, "#,##0,", "1,235"},
        {12345, "0.00E+00", "1.23E+04"},
        {98765, "0.00E+00", "9.88E+04"},   // 9.8765 rounds up
        {99960, "0.00E+00", "1.00E+05"},   // 9.996 rounds up to 10: one more in the exponent
        {0.00012345, "0.00E-00", "1.23E-04"},
        {0, "0.00E+00", "0.00E+00"},
        {-5, "0.0;(0.0)", "(5.0)"},
        {0, "0.0;(0.0);\"zero\"", "zero"},
        {12.5, "\"Datum: \"0.00 m", "Datum: 12.50 m"},
        // A ";" inside quotes is text, not the start of another section.
        {12.5, "0.00\" m AOD; datum\"", "12.50 m AOD; datum"},
        {3, "\\[0\\]", "[3]"},
        // A backslash with nothing after it writes nothing; a quote left
        // open runs to the end of the pattern.
        {5, "0\\", "5"},
        {5, "0\" m", "5 m"},
        {-5, "0;(0\\", "(5"},
        {5, "0\\0", "50"},    // an escaped 0 is the character 0
        {5, "0\\;", "5;"},    // an escaped ";" parts no sections
        {123456, "00-00-00", "12-34-56"},
        {2.5, "", "2.5"},
        {1e20, "General Number", "1E+20"},
        {1234.5, "Standard", "1,234.50"},
        {0.5, "Fixed", "0.50"},
        {0, "Yes/No", "No"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << "Format(" << c.value << ", \"" << c.pattern << "\")";
}

TEST(Format, WholeNumbersFloatsAndText) {
    EXPECT_EQ(Format(33000, "#####"), "33000");
    EXPECT_EQ(Format(-7, "000"), "-007");
    EXPECT_EQ(Format(123456789012345678LL, "0"), "123456789012345678");
    EXPECT_EQ(Format(0.1f, "0.000000000"), "0.100000000");
    // A float's text has 7 significant digits: beyond them, E-notation.
    EXPECT_EQ(Format(12345678.0f, ""), "1.234568E+07");
    EXPECT_EQ(Format(1234567.0f, ""), "1234567");
    EXPECT_EQ(Format("10.5", "0.000"), "10.500");
    EXPECT_EQ(Format(" -3 ", "0.0"), "-3.0");
    EXPECT_EQ(Format("", "0.000"), "");
    EXPECT_EQ(Format("abc", "0.000"), "abc");
}

TEST(Format, IgnoresTheLocale) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // harmless when not installed
    EXPECT_EQ(Format(1234.5, "#,##0.000"), "1,234.500");
    EXPECT_EQ(CStr(0.5), "0.5");
    std::setlocale(LC_ALL, "C");
}

TEST(CStrAndStr, PlainNumberText) {
    struct Case {
        double value;
        const char* cstr;
        const char* str;
    } cases[] = {
        {0, "0", " 0"},
        {-0.0, "0", " 0"},
        {5, "5", " 5"},
        {-5, "-5", "-5"},
        {0.5, "0.5", " .5"},
        {-0.25, "-0.25", "-.25"},
        {1e20, "1E+20", " 1E+20"},
        {1e15, "1E+15", " 1E+15"},
        {123456789012345.0, "123456789012345", " 123456789012345"},
        {999999999999999.0, "999999999999999", " 999999999999999"},
        {-999999999999999.0, "-999999999999999", "-999999999999999"},
        {100, "100", " 100"},
        {-7, "-7", "-7"},
        {1e15 + 2, "1E+15", " 1E+15"},
        {999999999999999.5, "1E+15", " 1E+15"},
        {123456789012345678.0, "1.23456789012346E+17", " 1.23456789012346E+17"},
        {0.0001, "0.0001", " .0001"},
        {0.00012345, "0.00012345", " .00012345"},
        {0.00001, "1E-05", " 1E-05"},
        {-1.5e-7, "-1.5E-07", "-1.5E-07"},
        {1.0 / 3, "0.333333333333333", " .333333333333333"},
        {2.0 / 3, "0.666666666666667", " .666666666666667"},
        {1e-300, "1E-300", " 1E-300"},
        {10.5, "10.5", " 10.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStr(c.value), c.cstr) << c.value;
        EXPECT_EQ(Str(c.value), c.str) << c.value;
    }
    // Values no number text holds keep their names.
    EXPECT_EQ(CStr(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(CStr(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(CStr(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(1.0f / 3), "0.3333333");
    EXPECT_EQ(CStr(1234567.0f), "1234567");
    EXPECT_EQ(CStr(67108864.0f), "6.710886E+07");
    EXPECT_EQ(CStr(1e8f), "1E+08");
    EXPECT_EQ(CStr(42), "42");
    EXPECT_EQ(CStr(-7L), "-7");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(Str(42), " 42");
    EXPECT_EQ(Str(-42), "-42");
}

// Patterns of zero places with a point take a fast path, and most doubles
// get their 15 digits from the shortest text that reads back; both must give
// the text of the long way (exact decimal expansion, general interpreter)
// byte for byte. The last three patterns show all 15 digits.
TEST(Format, FastPathsMatchTheGeneralPath) {
    const char* patterns[] = {"0",    "0.",      "0.0",  "0.00",
                              "0.000", "0.0000", "00.0", "000",
                              "0000.00", "0.000000000000000", "0.00000000000000000000", "",
                              "0.00000000000000E+00", "#,##0.000", "0.000000000", "0.0000000000",
                              "00000000000000000000.0", "000000000000000000000.0", "0.00000", "0.000000",
                              "0.0000000", "0.00000000"};
    std::vector<double> values = {0.0,      -0.0,     0.5,      -0.5,     1.5,      2.5,      0.0005,
                                  -0.0005,  1.0005,   2.675,    9.9995,   -9.9995,  999.9995, 0.00049,
                                  -0.00049, 0.0004999, 0.05,    0.95,     99.95,    -0.04,    1e15,
                                  1e15 + 1, 123456789012345678.0, -1e22,  1e-300,   -1e-300,  5e-324,
                                  1.7976931348623157e308};
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 22);
    std::uniform_int_distribution<long long> whole(-2000000, 2000000);
    std::uniform_int_distribution<int> places(0, 6);
    std::uniform_int_distribution<int> digitCount(1, 17);
    for (int i = 0; i < 25000; ++i) {
        const double sign = (rng() & 1) ? -1.0 : 1.0;
        switch (i % 5) {
            case 4: {  // a decimal of 1 to 17 digits, read as a double: "123456e-7"
                std::string text = (rng() & 1) ? "-" : "";
                const int n = digitCount(rng);
                text += static_cast<char>('1' + rng() % 9);
                for (int k = 1; k < n; ++k) text += static_cast<char>('0' + rng() % 10);
                text += "e" + std::to_string(static_cast<int>(rng() % 640) - 330);
                const double v = std::strtod(text.c_str(), nullptr);
                values.push_back(std::isfinite(v) ? v : 1.0);
                break;
            }
            case 0: values.push_back(sign * unit(rng) * std::pow(10.0, exponent(rng))); break;
            case 1:  // halves at some decimal place: 12.3445, -0.5, 7.25 ...
                values.push_back((static_cast<double>(whole(rng)) + 0.5) / std::pow(10.0, places(rng)));
                break;
            case 2: values.push_back(static_cast<double>(whole(rng)) / 1000.0); break;
            default: {
                std::uint64_t bits = rng();
                double v;
                std::memcpy(&v, &bits, sizeof v);
                values.push_back(std::isfinite(v) ? v : 1.0);
            }
        }
    }
    // A pattern read once gives the same texts, and stays the same pattern
    // over many numbers.
    for (const char* p : patterns) {
        const NumberPattern once(p);
        for (double v : values) {
            const std::string general = formatdetail::FormatGeneral(v, p);
            ASSERT_EQ(Format(v, p), general) << p << " of " << v;
            ASSERT_EQ(once.format(v), general) << p << " of " << v;
        }
    }
    // Values no number text holds keep their names both ways.
    for (const char* p : patterns)
        for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()})
            ASSERT_EQ(formatdetail::FormatGeneral(v, p), CStr(v)) << p << " of " << v;
    // A fixed-decimal pattern's text reads back (Val) to a number that shows
    // as the same text: readers may keep such a text as it is.
    for (const char* p : patterns) {
        ASSERT_EQ(IsFixedDecimalPattern(p), std::string_view(p).find_first_not_of("0.") == std::string_view::npos &&
                                                std::string_view(p).find('0') == 0 &&
                                                std::count(p, p + std::strlen(p), '.') <= 1)
            << p;
        if (!IsFixedDecimalPattern(p)) continue;
        for (double v : values) {
            const std::string t = Format(v, p);
            ASSERT_EQ(Format(Val(t), p), t) << p << " of " << v;
            // Every such text is known for one without formatting it again.
            if (std::fabs(v) < 1e300) { ASSERT_TRUE(IsFixedDecimalText(t, p)) << p << " of " << v << ": " << t; }
        }
    }
    // A text taken for one the pattern shows is one: random texts of digits,
    // points, signs, leading and trailing zeros, long and short.
    std::mt19937 textRng(1616);
    const char* fixed[] = {"0", "0.", "0.0", "0.000", "00.0", "000", "0000.00"};
    const char pieces[] = "0000123456789.-";
    int taken = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        const int n = 1 + static_cast<int>(textRng() % 22);
        for (int k = 0; k < n; ++k) t += pieces[textRng() % (sizeof pieces - 1)];
        for (const char* p : fixed) {
            if (!IsFixedDecimalText(t, p)) continue;
            ++taken;
            ASSERT_EQ(Format(CDbl(t), p), t) << p << " of " << t;
        }
    }
    EXPECT_GT(taken, 1000);
    for (auto [text, pattern, shown] : {std::tuple{"-0.000", "0.000", false}, {"0.000", "0.000", true},
                                        {"01.500", "0.000", false}, {"01.5", "00.0", true}, {"1.5", "00.0", false},
                                        {"1234567890123.45", "0.00", true}, {"1234567890123.456", "0.000", false},
                                        {"1000000000000000000.000", "0.000", true}, {"5", "0.", false},
                                        {"5.", "0.", true}, {"2.5", "#,##0.0", false},
                                        // a character that is no digit, in either half of a long text
                                        {"12a4.500", "0.000", false}, {"400001.1x5", "0.000", false},
                                        {"4000/1.125", "0.000", false}, {"4000:1.125", "0.000", false},
                                        {"4\xb9" "0001.125", "0.000", false}, {"8.5\x80", "0.000", false},
                                        {"1:3.5", "0.0", false}, {"400001.125", "0.000", true},
                                        // the same in a negative or a long text, read the slow way
                                        {"-4000:1.125", "0.000", false}, {"40000000000:1.125", "0.000", false},
                                        {"-4000.125", "0.000", true},
                                        {"99999999.9999999", "0.0000000", true}, {"8.500", "0.000", true},
                                        {"00.000", "0.000", false}, {"1234.5670", "0.000", false},
                                        {"1234.567", "0.0000", false}, {"1234567.", "0.", true}})
        EXPECT_EQ(IsFixedDecimalText(text, pattern), shown) << text << " in " << pattern;
    EXPECT_EQ(Format(-0.0004, "0.000"), "0.000");
    EXPECT_EQ(Format(9.9995, "0.000"), "10.000");
    EXPECT_EQ(Format(500.0, "0."), "500.");
    EXPECT_EQ(Format(5.25, "00.0"), "05.3");
    EXPECT_EQ(Format(2.5f, "0"), "3");
    EXPECT_EQ(Format(12345, "0.00"), "12345.00");
}

// A pattern read once, over numbers of every kind: texts worked by hand from
// the value's 15-digit text, rounded half away from zero at the pattern's
// last place.
TEST(Format, PatternReadOnceShowsEachNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {"0.000", 1.2345, "1.235"},          // 1.23449999... in binary; its 15 digits end in a half
        {"0.000", -2.5, "-2.500"},
        {"0.000", 98765.4321, "98765.432"},
        {"0.000", -98765.4326, "-98765.433"},
        {"0.000", 0.0005, "0.001"},
        {"0.000", -0.0004, "0.000"},        // rounds to zero: no sign
        {"0.000", -0.0, "0.000"},
        {"0.000", 1e-10, "0.000"},
        {"0.000", 999.9995, "1000.000"},
        {"0.000", 123456789.0125, "123456789.013"},
        {"0.000", 1e16, "10000000000000000.000"},
        {"0.000", 12.0, "12.000"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.49, "0"},
        {"00.0", 3.14159, "03.1"},
        {"000", 7.0, "007"},
        {"0.", 500.0, "500."},
        {"0.00000", 63.6619772367581, "63.66198"},      // a radian in grads
        {"0.000000", 123.4567891, "123.456789"},
        {"0.000000", 0.0000005, "0.000001"},
        {"0.0000000", 1.5707963267949, "1.5707963"},   // a right angle in radians
        {"0.0000000", -4.71238898038469, "-4.7123890"},
        {"0.00000000", 400123.45678901, "400123.45678901"},
        {"0.000000000", 0.123456789, "0.123456789"},
        {"0.0000000000", 1.5, "1.5000000000"},
        {"000000000000000000000.0", 12.25, "000000000000000000012.3"},
        {"00000000000000000000.0", -12.25, "-00000000000000000012.3"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"0.00;(0.00)", -1.005, "(1.01)"},
        {"", 0.1, "0.1"},
        {"0.000", nan, "NaN"},
        {"0.000", -inf, "-Infinity"},
        {"0.000", inf, "Infinity"},
    };
    for (const auto& c : cases) {
        const NumberPattern once(c.pattern);
        EXPECT_EQ(once.pattern(), c.pattern);
        EXPECT_EQ(once.format(c.value), c.text) << c.pattern << " of " << c.value;
        EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.pattern << " of " << c.value;
    }
}
