#include <cmath>
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluvanta;
using Fields = std::vector<std::string>;

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::string delimiter;
    bool keepEmpty;
    bool quotes;
    Fields expected;
};

}  // namespace

TEST(SplitFields, CasesByTable) {
    const std::string nul(1, '\0');
    const SplitCase cases[] = {
        {"plain", "a,b,c", ",", false, true, {"a", "b", "c"}},
        {"empty kept", "a,b,,c", ",", true, true, {"a", "b", "", "c"}},
        {"empty dropped", "a,b,,c", ",", false, true, {"a", "b", "c"}},
        {"leading empty kept", ",a", ",", true, true, {"", "a"}},
        {"leading empty dropped", ",a", ",", false, true, {"a"}},
        {"trailing delimiter kept", "a,b,", ",", true, true, {"a", "b", ""}},
        {"trailing delimiter dropped", "a,b,", ",", false, true, {"a", "b"}},
        {"blank field is not empty", "a, ,b", ",", false, true, {"a", "", "b"}},
        {"fields trimmed of blanks only", "  a ,\tb\t", ",", false, false, {"a", "\tb\t"}},
        {"embedded delimiter in quotes", "\"x, y\",z", ",", false, true, {"x, y", "z"}},
        {"quoted field trimmed", "\" x \",z", ",", false, true, {"x", "z"}},
        {"quoted last field", "a,\"b,c\"", ",", true, true, {"a", "b,c"}},
        {"quoted then trailing delimiter", "\"a\",", ",", true, true, {"a", ""}},
        {"char after closing quote is the delimiter, kept", "\"ab\"c,d", ",", true, true, {"ab", "", "d"}},
        {"char after closing quote is the delimiter, dropped", "\"ab\"c,d", ",", false, true, {"ab", "d"}},
        {"unbalanced quote stays in field", "\"ab,c", ",", false, true, {"\"ab", "c"}},
        {"quotes not honoured", "\"x,y\"", ",", false, false, {"\"x", "y\""}},
        {"empty quoted field dropped", "\"\",a", ",", false, true, {"a"}},
        {"empty quoted field kept", "\"\",a", ",", true, true, {"", "a"}},
        {"quote inside a field is plain", "a\"b,c", ",", false, true, {"a\"b", "c"}},
        {"blank text dropped", "   ", ",", false, true, {}},
        {"blank text kept", "   ", ",", true, true, {""}},
        {"empty text", "", ",", true, true, {}},
        {"text beginning with NUL", nul + "a,b", ",", true, true, {}},
        {"NUL in the middle ends the text", "a,b" + nul + ",c", ",", true, true, {"a", "b"}},
        {"semicolon lists", "R1;R2;;R3", ";", false, true, {"R1", "R2", "R3"}},
        {"CR LF delimiter skipped whole", "a\r\nb", "\r\n", true, false, {"a", "b"}},
        {"CR delimiter leaves the line feed", "a\r\nb", "\r", true, false, {"a", "\nb"}},
        {"multi-character delimiter after a quote", "\"a\"\r\nb", "\r\n", true, true, {"a", "b"}},
        // Any other character after the quote stands for a delimiter of one
        // character: the CR LF that follows it ends an empty field.
        {"one character after a quote, then CR LF", "\"a\"x\r\nb", "\r\n", true, true, {"a", "", "b"}},
        {"empty delimiter gives one field", "a,b", "", true, true, {"a,b"}},
        {"tab delimited, empty kept", "MH1\t101.25\t\tS1", "\t", true, true, {"MH1", "101.25", "", "S1"}},
        {"tab inside quotes stays", "\"Site\t1\"\tMH1\t", "\t", true, true, {"Site\t1", "MH1", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitFieldsList(c.text, c.delimiter, c.keepEmpty, c.quotes), c.expected) << c.name;
        // The same fields split into a caller's array: at 1..count, index 0
        // as the caller left it.
        Fields stored = {"index 0"};
        int count = -1;
        SplitFields(c.text, c.delimiter, c.keepEmpty, c.quotes, stored, count);
        ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.name;
        EXPECT_EQ(stored[0], "index 0") << c.name;
        EXPECT_EQ(Fields(stored.begin() + 1, stored.begin() + 1 + count), c.expected) << c.name;
    }
}

// The list of a text with no quote to honour is made straight from the
// text; it must hold what the field-by-field split stores, for every mix of
// blanks, empty fields and delimiters.
TEST(SplitFields, TheListOfAnUnquotedTextHoldsWhatTheSplitStores) {
    const std::string alphabet[] = {"a", "7", " ", ",", "|", "\r", "\n", "\r\n", ",,"};
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (unsigned k = next() % 9; k > 0; --k) text += alphabet[next() % std::size(alphabet)];
        for (const char* delimiter : {",", "|", "\r\n", ""})
            for (const bool keepEmpty : {true, false})
                for (const bool quotes : {true, false}) {
                    Fields stored(1);
                    int count = 0;
                    SplitFields(text, delimiter, keepEmpty, quotes, stored, count);
                    stored.resize(static_cast<std::size_t>(count) + 1);
                    stored.erase(stored.begin());
                    ASSERT_EQ(SplitFieldsList(text, delimiter, keepEmpty, quotes), stored)
                        << "[" << text << "] split at [" << delimiter << "]";
                    ++compared;
                }
    }
    EXPECT_EQ(compared, 4000 * 16);
}

// The pairs of a build string read in place are those of its two splits,
// for every mix of blanks, empty entries, bars, quotes and NULs.
TEST(SplitFields, BarPairsAreThoseOfTheTwoSplits) {
    const std::string alphabet[] = {"0.3", "2", " ", ",", "|", "||", "\"", ",,", "x", std::string(1, '\0')};
    unsigned seed = 777;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 20000; ++i) {
        std::string list;
        for (unsigned k = next() % 10; k > 0; --k) list += alphabet[next() % std::size(alphabet)];
        std::vector<std::pair<std::string, std::string>> split, read;
        for (const std::string& field : SplitFieldsList(list, ",", true, true)) {
            const Fields parts = SplitFieldsList(field, "|", true, true);
            if (parts.size() >= 2) split.emplace_back(parts[0], parts[1]);
        }
        ForEachBarPair(list, [&](std::string_view a, std::string_view b) { read.emplace_back(a, b); });
        ASSERT_EQ(read, split) << "[" << list << "]";
    }
}

// The suite's command line: fields between quotes come back with their
// blanks and commas, the others trimmed; empty fields and a trailing comma
// give empty fields in their places.
TEST(CommandLine, FieldsComeBackAsWritten) {
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"ann,/jobs/Site 1,Lane", {"ann", "/jobs/Site 1", "Lane"}},
        {"ann,\" /jobs/A,B \",\"\",P,", {"ann", " /jobs/A,B ", "", "P", ""}},
        {" ann , Lane ,,", {"ann", "Lane", "", ""}},
        {"\tann", {"\tann"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLineFields(c.line), c.fields) << c.line;

    const struct {
        const char* field;
        bool always;
        const char* carried;
    } written[] = {
        {"Lane 2", false, "Lane 2"}, {"A,B", false, "\"A,B\""}, {"tail ", false, "\"tail \""},
        {"x", true, "\"x\""},      {"", false, ""},
        // A quote has no escape on the line: such a field goes as it is.
        {"say \"hi\"", true, "say \"hi\""},
    };
    for (const auto& w : written) EXPECT_EQ(CommandLineField(w.field, w.always), w.carried) << w.field;
}

// A ring count rounds to the even neighbour at a half and holds at most
// 32,767 pieces; a count that is no number is none.
TEST(RingCounts, RoundHalvesToEvenAndStopAtTheMostALayoutHolds) {
    const struct {
        double count, pieces;
    } cases[] = {{0, 0},         {2.5, 2},     {3.5, 4},     {2.4, 2},           {-1, -1},
                 {32767, 32767}, {32767.4, 32767}, {32768, 32767}, {1e9, 32767}, {HUGE_VAL, 32767},
                 {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(RingCount(c.count), c.pieces) << c.count;
}

TEST(SplitFields, StoresFromIndexOneAndLeavesTheRestOfTheArray) {
    Fields fields = {"zero", "old1", "old2", "old3", "old4"};
    int count = -1;
    SplitFields("a,b", ",", true, true, fields, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(fields, (Fields{"zero", "a", "b", "old3", "old4"}));

    // An empty text leaves everything, count included, at nothing.
    SplitFields("", ",", true, true, fields, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fields[1], "a");

    // Grows a short array.
    Fields small;
    SplitFields("1,2,3,4,5,6", ",", true, true, small, count);
    EXPECT_EQ(count, 6);
    ASSERT_EQ(small.size(), 7u);
    EXPECT_EQ(small[6], "6");
}

TEST(SplitFields, LongLinesAreSplitWhole) {
    // Far beyond what a 16-bit position could hold.
    std::string line;
    for (int i = 0; i < 20000; ++i) line += "field" + std::to_string(i) + ",";
    const auto fields = SplitFieldsList(line, ",", false, true);
    ASSERT_EQ(fields.size(), 20000u);
    EXPECT_EQ(fields.back(), "field19999");
}

TEST(SplitFields, TheLimitedSplitStopsAtItsFieldCount) {
    struct Case {
        const char* text;
        int limit;
        std::vector<std::string> fields;
        bool cut;
        bool keepEmpty = true;
    } const cases[] = {
        {"a,b,c,d", 2, {"a", "b"}, true},
        {"a,b,c", 3, {"a", "b", "c"}, false},
        {"a,b,", 2, {"a", "b"}, true},         // the trailing empty field is one more
        {"\"x,y\",b,c", 1, {"x,y"}, true},     // a quoted field counts once
        {"a,,b", 2, {"a", ""}, true},
        {"a,b,c", 0, {"a", "b", "c"}, false},  // no limit
        {"", 1, {}, false},
        {"a,b,", 3, {"a", "b"}, false, false},  // the trailing empty field dropped, within the limit
        {"a,,b,", 2, {"a", "b"}, false, false},
    };
    for (const Case& c : cases) {
        bool cut = !c.cut;
        EXPECT_EQ(SplitFieldsList(c.text, ",", c.keepEmpty, true, "\"", c.limit, cut), c.fields) << c.text;
        EXPECT_EQ(cut, c.cut) << c.text;
    }
}

TEST(TextHelpers, CutAtNullAndCountOccurrences) {
    const std::string withNul = std::string("  ab  ") + '\0' + "junk";
    EXPECT_EQ(CutAtNullAndTrim(withNul), "ab");
    EXPECT_EQ(CutAtNull(withNul), "  ab  ");
    EXPECT_EQ(CutAtNull("  no nul  "), "  no nul  ");
    EXPECT_EQ(CutAtNullAndTrim(std::string(1, '\0')), "");

    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 3);
    EXPECT_EQ(CountOccurrences("", "x"), 0);
    EXPECT_EQ(CountOccurrences("a,b,c", ","), 2);
    EXPECT_EQ(CountOccurrences("ABab", "a"), 1);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
}

// A number box left empty or blank holds no number: it takes its text back.
TEST(TextHelpers, NumberBoxTexts) {
    for (const char* yes : {"0", " 4 ", "-3", "12.5", "1e308"}) EXPECT_TRUE(IsNumberBoxText(yes)) << yes;
    for (const char* no : {"", " ", "   ", "abc", "12 m", "1e400"}) EXPECT_FALSE(IsNumberBoxText(no)) << no;
}

TEST(TextHelpers, ValidNumberEntries) {
    for (const char* ok : {"12.5", "-3", "", " ", " 4 ", "+7", ".5", "5.", "1e3", "2.5E-2"}) {
        EXPECT_TRUE(IsValidNumberEntry(ok)) << '"' << ok << '"';
    }
    // Written as numbers but beyond a Double (the largest is about 1.8e308):
    // no numbers, as "abc" is none. One too small reads as 0 and stands.
    for (const char* ok : {"1e308", "-1e308", "1.79769313486232E+308", "1e-400", " 1e308 "}) {
        EXPECT_TRUE(IsValidNumberEntry(ok)) << '"' << ok << '"';
    }
    const std::string fourHundredDigits(400, '9');
    for (const std::string& bad : {std::string("1e400"), std::string("-1e400"), std::string("1e309"),
                                   std::string(" 2e308 "), fourHundredDigits}) {
        EXPECT_FALSE(IsValidNumberEntry(bad)) << '"' << bad << '"';
    }
    // Other ways the strict conversions take a number are no entry here.
    for (const char* bad : {"12a", "a12", "  ", "-", ".", "1,000", "1e", "1.2.3", "12,5", "1D2", "2.5D2", "&H10",
                            "\t4", "1.5e"}) {
        EXPECT_FALSE(IsValidNumberEntry(bad)) << '"' << bad << '"';
    }
    EXPECT_EQ(InvalidNumberMessage("12a"), "12a is not a valid number.");
}
