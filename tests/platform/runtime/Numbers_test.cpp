#include "platform/runtime/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {
int errorOfNumbers(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"Not Found", 0},  {"-", 0},          {".", 0},         {"12.5", 12.5},
        {" 1 2.5 ", 12.5}, {"1\t0\n0", 100}, {"-.5", -0.5},     {"+7", 7},        {"- 5", -5},
        {"+-5", 0},       {"12.3.4", 12.3},  {"1,000", 1},      {"10.500m", 10.5}, {"1e5x", 1e5},
        {"1E-3", 0.001},  {"1e", 1},         {"1e+", 1},        {"2d2", 200},     {"5.", 5},
        {"&HFFFF", -1},   {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&h1f", 31},
        {"&O17", 15},     {"&17", 15},       {"&", 0},          {"1e-400", 0},    {"C5X", 0},
        // Octal digits run from 0 to 7: "&O10" is eight, and an 8 ends it.
        {"&O10", 8},      {"&100", 64},      {"&O0", 0},        {"&O78", 7},
        // Leading zeros of an exponent count for nothing, however many.
        {"1e0000001", 10}, {"2.5E-0000002", 0.025}, {"7d000000000000", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "Val(\"" << c.text << "\")";
}

// The plain decimals read in place, whole: the same value Val gives them;
// anything else (blanks, an exponent, a comma, a unit, a value beyond a
// Double) is left to the long way.
TEST(WholePlainDecimal, TakesOnlyAPlainDecimalWhole) {
    struct Case {
        const char* text;
        bool plain;
        double value;
    } const cases[] = {
        {"412030.000", true, 412030}, {"-1.5", true, -1.5}, {"+2", true, 2},       {".5", true, 0.5},
        {"5.", true, 5},              {"0", true, 0},       {"1.5 m", false, 0},  {"", false, 0},
        {"1e5", false, 0},            {"12,5", false, 0},   {" 7", false, 0},     {"7 ", false, 0},
        {"-", false, 0},              {"1.2.3", false, 0},  {"1234567890123456", true, 1234567890123456.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -1;
        EXPECT_EQ(WholePlainDecimal(c.text, v), c.plain);
        if (c.plain) {
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(v, Val(c.text));
        }
    }
}

TEST(Val, IgnoresTheLocale) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // harmless when not installed
    EXPECT_DOUBLE_EQ(Val("3.25"), 3.25);
    EXPECT_DOUBLE_EQ(CDbl("3.25"), 3.25);
    std::setlocale(LC_ALL, "C");
}

TEST(Val, OverflowIsAnError) {
    EXPECT_EQ(errorOfNumbers([] { Val("1e400"); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { Val("&H100000000"); }), err::Overflow);
    // Just above the 15-digit text of the largest Double.
    EXPECT_EQ(errorOfNumbers([] { Val("1.79769313486233E+308"); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { Val("1797693134862330000" + std::string(290, '0')); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CDbl("-1.7977E+308"); }), err::Overflow);
}

// A number too small for a Double reads 0 whichever way it is written; only
// too large a number is an error.
TEST(Val, UnderflowReadsZeroInEveryNotation) {
    const std::string tiny = "0." + std::string(330, '0') + "1";
    const std::vector<std::string> cases = {tiny, "-" + tiny, "1E-330", "0.001E-325", tiny + "E5",
                                            "100E-400", "0." + std::string(400, '0') + "9E+70"};
    for (const auto& text : cases) {
        EXPECT_EQ(errorOfNumbers([&] { EXPECT_EQ(Val(text), 0.0) << text; }), 0) << text;
        EXPECT_EQ(errorOfNumbers([&] { EXPECT_EQ(CDbl(text), 0.0) << text; }), 0) << text;
    }
    // Small but within range: read as the number.
    EXPECT_DOUBLE_EQ(Val("0." + std::string(300, '0') + "1"), 1e-301);
    EXPECT_EQ(Val("4.9E-324"), 4.9406564584124654e-324);
}

// CStr's texts of the largest Doubles read back: the round trip through
// text never fails.
TEST(Val, ReadsBackTheTextOfTheLargestDouble) {
    const double max = std::numeric_limits<double>::max();
    for (const std::string& text : std::vector<std::string>{"1.79769313486232E+308", "1.79769313486232e308",
                                                          "179769313486232" + std::string(294, '0')}) {
        EXPECT_EQ(Val(text), max) << text;
        EXPECT_EQ(Val("-" + text), -max) << text;
        EXPECT_EQ(CDbl(text), max) << text;
    }
}

// Val reads plain decimals in place; every text must read exactly as the
// long way reads it (value, sign of zero, error). The texts mix what cells
// hold with what ends or interrupts a number.
TEST(Val, TheShortWayReadsAsTheLongWay) {
    auto outcome = [](const std::function<double()>& f, double& v) {
        try {
            v = f();
            return 0;
        } catch (const RuntimeError& e) {
            return e.number();
        }
    };
    std::vector<std::string> texts = {"0",     "-0",    "+0",   "-0.000", "0.5",  "-.5",  "5.",  "12.500",
                                      "-999",  "1:100", "2,1",  "1.5e3",  "1.5E", "1d2",  "1 2", " 1", "1\t",
                                      "007",   "1.2.3", "&H10", "-&H1",   "9",    "x1",   ".",   "-.",  "+-1",
                                      "0." + std::string(330, '0') + "1", std::string(400, '9'),
                                      std::string(400, '9') + ".5", "1" + std::string(20, '0') + ".25",
                                      "999999999999999",  "9999999999999999", "0.000000000000000000000001",
                                      "123456789012345.6", "0.1234567890123456789012", "-0.3", "400123.125"};
    // Up to 18 digits with a point anywhere: the short way's edge of 15
    // digits and 22 decimals, on both sides.
    std::mt19937 rng(16);
    for (int i = 0; i < 40000; ++i) {
        std::string t = (rng() & 1) ? "-" : "";
        const int n = 1 + static_cast<int>(rng() % 18);
        const int point = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
        for (int k = 0; k < n; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        if (rng() % 4 == 0) t = "0." + std::string(rng() % 24, '0') + t.substr(t[0] == '-');
        texts.push_back(t);
    }
    const char alphabet[] = "0123456789..--+ eEdDx,&H\t";
    for (int i = 0; i < 40000; ++i) {
        std::string t;
        const int n = static_cast<int>(rng() % 14);
        for (int k = 0; k < n; ++k) {
            // Mostly digits, so that many texts are numbers.
            const bool digit = rng() % 3 != 0;
            t += digit ? static_cast<char>('0' + rng() % 10) : alphabet[rng() % (sizeof alphabet - 1)];
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        double fast = 0, slow = 0;
        const int fastError = outcome([&] { return Val(t); }, fast);
        const int slowError = outcome([&] { return numbersdetail::ValGeneral(t); }, slow);
        ASSERT_EQ(fastError, slowError) << "Val(\"" << t << "\")";
        ASSERT_EQ(std::signbit(fast), std::signbit(slow)) << "Val(\"" << t << "\")";
        ASSERT_TRUE(fast == slow) << "Val(\"" << t << "\")";
        // The strict reading too, with blanks around the text.
        for (const std::string& u : {t, " " + t + "\t"}) {
            std::optional<double> strictFast, strictSlow;
            const int strictFastError = outcome([&] { strictFast = ParseNumberStrict(u); return 0.0; }, fast);
            const int strictSlowError =
                outcome([&] { strictSlow = numbersdetail::ParseNumberStrictGeneral(u); return 0.0; }, slow);
            ASSERT_EQ(strictFastError, strictSlowError) << "ParseNumberStrict(\"" << u << "\")";
            ASSERT_EQ(strictFast.has_value(), strictSlow.has_value()) << "ParseNumberStrict(\"" << u << "\")";
            if (strictFast) {
                ASSERT_EQ(std::signbit(*strictFast), std::signbit(*strictSlow)) << u;
                ASSERT_TRUE(*strictFast == *strictSlow) << "ParseNumberStrict(\"" << u << "\")";
            }
        }
    }
}

TEST(StrictConversion, AcceptsWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool numeric;
        double value;
    } cases[] = {
        {"12.5", true, 12.5},  {"  -3 ", true, -3},   {"1,234.5", true, 1234.5}, {"1e3", true, 1000},
        {".5", true, 0.5},     {"5.", true, 5},       {"&H10", true, 16},        {"- 2", true, -2},
        {"", false, 0},        {" ", false, 0},       {"12a", false, 0},         {"1.2.3", false, 0},
        {"abc", false, 0},     {",5", false, 0},      {"1e", false, 0},          {"&H", false, 0},
        {"1 2", false, 0},     {"True", false, 0},
        // Blanks and tabs around a number read the long way (grouping, an
        // exponent, hex or octal) are dropped as around any other.
        {" 1,234 ", true, 1234}, {"\t2e3\t", true, 2000}, {" &H1F  ", true, 31},
        {"&O17", true, 15},    {"&O10", true, 8},     {"&O0", true, 0},          {"&O8", false, 0},
        {"&O17 5", false, 0},  {" 1e0000001 ", true, 10},
        // An exponent ends at its last digit: a unit after it makes no number.
        {"2e3m", false, 0},    {"1.5E+02 m", false, 0},
        // A comma is a thousands separator only between full groups of three
        // after one to three leading digits: a decimal comma makes no number
        // rather than one a thousand times too large.
        {"400,050.000", true, 400050}, {"1,250", true, 1250}, {"-12,345,678.5", true, -12345678.5},
        {"999,999", true, 999999},     {"1,5", false, 0},     {"45,25", false, 0},
        {"0,250", false, 0},           {"1,2345", false, 0},  {"1234,567", false, 0},
        {"1,23,456", false, 0},        {"1,234,56", false, 0}, {"1,,234", false, 0},
        {"1,234,", false, 0},          {"1.5,000", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(CDbl(c.text), c.value) << c.text;
        else
            EXPECT_EQ(errorOfNumbers([&] { CDbl(c.text); }), err::TypeMismatch) << c.text;
    }
    EXPECT_FALSE(IsNumeric("1e400"));
    EXPECT_EQ(errorOfNumbers([] { CDbl("1e400"); }), err::Overflow);
    // A field cut from a longer line is read within the field alone: one of
    // blanks followed by more blanks is no number, and the digits beyond a
    // field are not its digits.
    const std::string line = "       7  12  34";
    for (std::size_t n = 0; n <= 6; ++n) {
        const std::string_view field = std::string_view(line).substr(0, n);
        EXPECT_FALSE(IsNumeric(field)) << n;
        EXPECT_FALSE(numbersdetail::ParseNumberStrictGeneral(field).has_value()) << n;
        EXPECT_EQ(Val(field), 0.0) << n;
    }
    EXPECT_EQ(TryParseNumber(std::string_view(line).substr(9, 4)), 12.0);
    EXPECT_EQ(numbersdetail::ParseNumberStrictGeneral(std::string_view(line).substr(8, 4)), 12.0);
    EXPECT_EQ(Val(std::string_view(line).substr(11, 3)), 2.0);  // "2  ", not "2  34"
    // Fields that abut: the exponent of "1e2" stops at the field's end.
    EXPECT_EQ(TryParseNumber(std::string_view("1e234").substr(0, 3)), 100.0);
}

// The readings of typed and pasted numbers and of cells never raise: a
// number beyond the range of a Double is no number there, however it is
// written; everything else reads as Val and ParseNumberStrict read it.
TEST(ReadingsThatNeverRaise, ANumberTooLargeToHoldIsNoNumber) {
    const double largest = std::numeric_limits<double>::max();
    struct Case {
        std::string text;
        std::optional<double> strict;   // TryParseNumber
        std::optional<double> leading;  // TryVal
    } cases[] = {
        {"1e400", std::nullopt, std::nullopt},
        {" -1E+309 ", std::nullopt, std::nullopt},
        {"2d999", std::nullopt, std::nullopt},
        {"1.79769313486233E+308", std::nullopt, std::nullopt},
        {"&H100000000", std::nullopt, std::nullopt},
        {"1e400abc", std::nullopt, std::nullopt},
        {"1797693134862330000" + std::string(290, '0'), std::nullopt, std::nullopt},
        // Within the range they read as ever.
        {"1.79769313486232E+308", largest, largest},
        {"1e-400", 0.0, 0.0},
        {"12.5", 12.5, 12.5},
        {" -3 ", -3.0, -3.0},
        {"1,234.5", 1234.5, 1.0},
        {"12.5m", std::nullopt, 12.5},
        {"abc", std::nullopt, 0.0},
        {"", std::nullopt, 0.0},
        {"&HFFFF", -1.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        std::optional<double> strict, leading;
        double number = -1;
        ASSERT_NO_THROW(strict = TryParseNumber(c.text));
        ASSERT_NO_THROW(leading = TryVal(c.text));
        ASSERT_NO_THROW(number = LeadingNumber(c.text));
        EXPECT_EQ(strict, c.strict);
        EXPECT_EQ(leading, c.leading);
        EXPECT_EQ(number, c.leading.value_or(0.0));
        EXPECT_EQ(IsNumeric(c.text), c.strict.has_value());
    }
}

TEST(StrictConversion, IntegersRoundHalvesToEvenAndOverflow) {
    struct Case {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.5, 0},
                 {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(CInt("2.5"), 2);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(CByte(255.4), 255);

    EXPECT_EQ(errorOfNumbers([] { CInt(32767.5); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CInt(-32769); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CLng(2147483647.5); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CLng(std::nan("")); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CByte(-1); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CSng(1e39); }), err::Overflow);
    EXPECT_EQ(errorOfNumbers([] { CInt("x"); }), err::TypeMismatch);
    EXPECT_FLOAT_EQ(CSng("0.1"), 0.1f);
    // The largest Single and its negative fit; a NaN fits no range.
    const double largestSingle = static_cast<double>(std::numeric_limits<float>::max());
    EXPECT_EQ(CSng(largestSingle), std::numeric_limits<float>::max());
    EXPECT_EQ(CSng(-largestSingle), -std::numeric_limits<float>::max());
    EXPECT_EQ(errorOfNumbers([] { CSng(std::nan("")); }), err::Overflow);
}

TEST(StrictConversion, Booleans) {
    EXPECT_TRUE(CBool("True"));
    EXPECT_TRUE(CBool(" true "));
    EXPECT_FALSE(CBool("FALSE"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_EQ(errorOfNumbers([] { CBool("yes"); }), err::TypeMismatch);
}

TEST(Rounding, BankersRoundIntAndFix) {
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(Round(1.23456, 3), 1.235);
    EXPECT_DOUBLE_EQ(Round(2.25, 1), 2.2);  // 22.5 tenths, to the even 22
    EXPECT_DOUBLE_EQ(Round(3.14159, 1), 3.1);
    EXPECT_EQ(errorOfNumbers([] { Round(1, -1); }), err::InvalidProcedureCall);
    // Up to 22 decimals; 23 is no number of decimals.
    EXPECT_EQ(errorOfNumbers([] { EXPECT_DOUBLE_EQ(Round(2.5, 22), 2.5); }), 0);
    EXPECT_EQ(errorOfNumbers([] { Round(2.5, 23); }), err::InvalidProcedureCall);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(2.5), 1);
    EXPECT_EQ(Sgn(1e-300), 1);  // the smallest rise is a rise
}

// Every number CStr and Str write reads back through Val to the same text.
TEST(Val, CStrTextsReadBackAsTheSameNumber) {
    const double cases[] = {std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            std::nextafter(std::numeric_limits<double>::max(), 0.0),
                            1.797693134862315e308,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            1e-310,
                            400123.456,
                            0.1,
                            -2.5e-7,
                            static_cast<double>(std::numeric_limits<float>::max())};
    for (double v : cases) {
        const std::string text = CStr(v);
        double back = 0;
        ASSERT_EQ(errorOfNumbers([&] { back = Val(text); }), 0) << text;
        EXPECT_EQ(CStr(back), text);
        EXPECT_EQ(errorOfNumbers([&] { back = Val(Str(v)); }), 0) << Str(v);
        EXPECT_EQ(CStr(back), text);
    }
    EXPECT_EQ(errorOfNumbers([] { Val(CStr(std::numeric_limits<float>::max())); }), 0);
}

TEST(RoundHalfEvenInt32Held, RoundsHalvesToEvenAndHoldsTheRange) {
    const struct {
        double value;
        std::int32_t whole;
    } cases[] = {{2.5, 2},       {3.5, 4},          {-2.5, -2},          {299.6, 300},
                 {1e300, 2147483647}, {-1e300, -2147483647 - 1}, {2147483647.4, 2147483647},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEvenInt32Held(c.value), c.whole) << c.value;
}

// CLng and CInt that never raise: the whole number they give, halves to the
// even neighbour, and none where they raise error 6 (the range is that of
// the rounded value: 2147483647.5 rounds to 2147483648, beyond it).
TEST(TryCLngAndTryCInt, TheWholeNumberOrNoneWhereTheConversionRaises) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        std::optional<std::int32_t> whole;
    } longs[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-7.6, -8},
                 {2147483647.4, 2147483647},
                 {2147483646.5, 2147483646},
                 {2147483647.5, std::nullopt},
                 {-2147483648.5, -2147483647 - 1},
                 {-2147483649.0, std::nullopt},
                 {1e300, std::nullopt},
                 {-inf, std::nullopt},
                 {nan, std::nullopt}};
    for (const auto& c : longs) {
        EXPECT_EQ(TryCLng(c.value), c.whole) << c.value;
        if (c.whole) EXPECT_EQ(CLng(c.value), *c.whole) << c.value;
        else EXPECT_EQ(errorOfNumbers([&] { CLng(c.value); }), 6) << c.value;
    }
    const struct {
        double value;
        std::optional<std::int16_t> whole;
    } ints[] = {{0.5, 0},
                {1.5, 2},
                {-1.5, -2},
                {32767.4, 32767},
                {32766.5, 32766},
                {32767.5, std::nullopt},
                {-32768.5, -32768},
                {-32769.0, std::nullopt},
                {65536.0, std::nullopt},
                {inf, std::nullopt},
                {nan, std::nullopt}};
    for (const auto& c : ints) {
        EXPECT_EQ(TryCInt(c.value), c.whole) << c.value;
        if (c.whole) EXPECT_EQ(CInt(c.value), *c.whole) << c.value;
        else EXPECT_EQ(errorOfNumbers([&] { CInt(c.value); }), 6) << c.value;
    }
}
