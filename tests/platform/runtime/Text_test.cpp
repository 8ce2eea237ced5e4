#include "platform/runtime/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;
using V = std::vector<std::string>;

TEST(Split, RunTimeSemantics) {
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("a", ","), V{"a"});
    EXPECT_EQ(Split("a,,b,", ","), (V{"a", "", "b", ""}));
    EXPECT_EQ(Split("a b", ""), V{"a b"});
    EXPECT_EQ(Split("a b  c"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("1|2|3|4", "|", 2), (V{"1", "2|3|4"}));
    EXPECT_EQ(Split("aXbxc", "x"), (V{"aXb", "c"}));
    EXPECT_EQ(Split("aXbxc", "x", -1, CompareMethod::Text), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a~~b", "~~"), (V{"a", "b"}));
    EXPECT_EQ(Join({"a", "", "b"}, "|"), "a||b");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("x;y;z", ";"), ";"), "x;y;z");
}

TEST(Replace, RunTimeSemantics) {
    EXPECT_EQ(Replace("a.b.c", ".", ","), "a,b,c");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("a.b.c", ".", "", 1, 1), "ab.c");
    EXPECT_EQ(Replace("a.b.c", ".", "-", 3), "b-c");  // the text before start is dropped
    EXPECT_EQ(Replace("MhmH", "mh", "x", 1, -1, CompareMethod::Text), "xx");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "b", "x", 9), "");
    EXPECT_THROW(Replace("abc", "b", "x", 0), RuntimeError);
}

TEST(Substrings, LeftRightMidInStrRev) {
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 4), "def");
    EXPECT_EQ(Mid("abc", 9, 2), "");
    EXPECT_THROW(Mid("abc", 0, 1), RuntimeError);
    EXPECT_THROW(Left("abc", -1), RuntimeError);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4u);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2u);
    EXPECT_EQ(InStrRev("abcABC", "abc", 0, CompareMethod::Text), 4u);
    EXPECT_EQ(InStrRev("abc", "x"), 0u);
}

// Case folds through the Windows-1252 letters: a-z, the accented Latin-1
// letters (but not the division sign), and the four pairs that code page
// puts in 0x80..0x9F. Sharp s and the multiplication sign have no pair.
TEST(TextCase, Windows1252LettersFoldAndOthersStay) {
    EXPECT_EQ(UCase("mh1 abcxyz \xe9\xe0\xfe\xf7\xff\x9a\x9c\x9e\xdf"),
              "MH1 ABCXYZ \xc9\xc0\xde\xf7\x9f\x8a\x8c\x8e\xdf");
    EXPECT_EQ(LCase("MH1 ABCXYZ \xc9\xc0\xde\xd7\x9f\x8a\x8c\x8e\xdf"),
              "mh1 abcxyz \xe9\xe0\xfe\xd7\xff\x9a\x9c\x9e\xdf");
    EXPECT_EQ(UCase("@[`{"), "@[`{");
    EXPECT_EQ(LCase("@[`{"), "@[`{");
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        // Folding twice changes nothing more.
        EXPECT_EQ(ToUpperAnsi(ToUpperAnsi(ch)), ToUpperAnsi(ch)) << c;
        EXPECT_EQ(ToLowerAnsi(ToLowerAnsi(ch)), ToLowerAnsi(ch)) << c;
    }
}

// Same bytes, or one byte apart at the first, a middle or the last place,
// at each length the comparison takes a different way for: 0, 1 to 3
// (single bytes), 4 to 7 and 8 to 16 (two overlapping words) and beyond
// 16 (the library's).
TEST(TextCase, SameBytesAtEveryLength) {
    const std::string text = "MH1 {0A1B2C3D-1000001-4E5F}";
    for (std::size_t n = 0; n <= 20; ++n) {
        const std::string a = text.substr(0, n);
        EXPECT_TRUE(SameBytes(a, std::string(a))) << n;
        EXPECT_FALSE(SameBytes(a, text.substr(0, n + 1))) << n;  // one byte longer
        for (std::size_t at : {std::size_t{0}, n / 2, n / 3, n - 1}) {
            if (n == 0) break;
            std::string b = a;
            b[at] = static_cast<char>(b[at] ^ 0x20);  // "M" against "m", "1" against 0x11
            EXPECT_FALSE(SameBytes(a, b)) << n << " at " << at;
            EXPECT_FALSE(SameBytes(b, a)) << n << " at " << at;
        }
    }
    // Texts taken from longer ones compare their own bytes only.
    const std::string_view wide = "MH12MH13";
    EXPECT_TRUE(SameBytes(wide.substr(0, 3), wide.substr(4, 3)));
    EXPECT_FALSE(SameBytes(wide.substr(0, 4), wide.substr(4, 4)));
}

TEST(TextCase, ComparisonsWithoutRegardToCase) {
    const struct {
        const char* a;
        const char* b;
        int order;  // of CompareNoCase: -1, 0, 1
    } cases[] = {
        {"Mh1", "MH1", 0},  {"MH1", "MH2", -1}, {"mh2", "MH1", 1},   {"ab", "abc", -1},
        {"abc", "AB", 1},   {"", "", 0},        {"", "a", -1},       {"b", "A", 1},
        {"a", "_", -1},  // as upper case: 'A' (0x41) before '_' (0x5F)
        {"\xe9t\xe9", "\xc9T\xc9", 0},          {"\xe9", "\xca", -1},
    };
    for (const auto& c : cases) {
        const int got = CompareNoCase(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.order) << c.a << " | " << c.b;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.order == 0) << c.a << " | " << c.b;
        EXPECT_EQ(-((CompareNoCase(c.b, c.a) > 0) - (CompareNoCase(c.b, c.a) < 0)), c.order) << c.b << " | " << c.a;
    }
    const NoCaseHash hash;
    EXPECT_EQ(hash("Mh1"), hash("MH1"));
    EXPECT_EQ(hash("\xe9t\xe9"), hash("\xc9T\xc9"));
    EXPECT_NE(hash("MH1"), hash("MH2"));
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> rows{{"MH1", 1}, {"MH2", 2}};
    const std::string_view typed = "mh2";
    ASSERT_NE(rows.find(typed), rows.end());
    EXPECT_EQ(rows.find(typed)->second, 2);
    EXPECT_EQ(rows.find(std::string_view("MH3")), rows.end());
}

TEST(Substrings, InStrAndTrims) {
    const struct {
        std::size_t start;
        const char* s;
        const char* what;
        bool noCase;
        std::size_t at;
    } cases[] = {
        {1, "MH1~MH2", "~", false, 4}, {5, "MH1~MH2~", "~", false, 8}, {4, "MH1~MH2", "~", false, 4},
        {5, "MH1~MH2", "~", false, 0}, {1, "abc", "B", false, 0},      {1, "abc", "B", true, 2},
        {2, "aXa", "a", false, 3},     {0, "abc", "a", false, 1},      {1, "ab", "abc", false, 0},
        {4, "abc", "", false, 4},      {5, "abc", "", false, 0},       {1, "xMhmh", "MH", true, 2},
        {3, "xMhmh", "MH", true, 4},   {1, "abcabc", "bc", false, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InStr(c.start, c.s, c.what, c.noCase), c.at) << c.start << " " << c.s << " " << c.what;
    // Spaces go; tabs stay, as the run time's Trim leaves them.
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(LTrim("   "), "");
    EXPECT_EQ(RTrim("   "), "");
    // Counts at the edges.
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Right("abc", 0), "");
    EXPECT_EQ(Right("abc", 3), "abc");
    EXPECT_EQ(Mid("abc", 3, 5), "c");
    EXPECT_EQ(Mid("abc", 4), "");
    EXPECT_EQ(Mid("abc", 1, 0), "");
    EXPECT_THROW(Mid("abc", 1, -2), RuntimeError);
    EXPECT_THROW(Right("abc", -1), RuntimeError);
    EXPECT_EQ(InStrRev("abcabc", "bc", 6), 5u);
    EXPECT_EQ(InStrRev("abcabc", "ab", 1), 0u);
    EXPECT_EQ(InStrRev("abc", "abcd"), 0u);
    EXPECT_EQ(InStrRev("abc", "", 2), 2u);
    EXPECT_EQ(InStrRev("abc", "a", 9), 0u);
}

TEST(Replace, CountsStartsAndCase) {
    EXPECT_EQ(Replace("a.b.c.d", ".", "", 1, 2), "abc.d");
    EXPECT_EQ(Replace("a.b.c.d", ".", "", 1, 0), "a.b.c.d");
    EXPECT_EQ(Replace("xAxa", "a", "-", 2, -1, CompareMethod::Text), "-x-");
    EXPECT_EQ(Replace("xAxa", "a", "-", 2), "Ax-");
    EXPECT_EQ(Replace("abc", "c", "x", 3), "x");  // from the last character
    EXPECT_THROW(Replace("abc", "b", "x", 1, -2), RuntimeError);
    EXPECT_EQ(Split("a,b,c,d", ",", 3), (V{"a", "b", "c,d"}));
    EXPECT_EQ(Split("a,b", ",", 0), V{});
    EXPECT_EQ(Split("a,b", ",", 1), V{"a,b"});
    EXPECT_EQ(Split(",", ","), (V{"", ""}));
}
