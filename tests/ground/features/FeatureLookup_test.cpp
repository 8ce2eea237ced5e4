#include "ground/features/FeatureLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct Def {
    const char* code;
    int hash = 0;
    int query = 0;
};

std::vector<LineFeatureDef> LineDefs(std::initializer_list<Def> defs, std::int16_t& count) {
    std::vector<LineFeatureDef> out(1);
    for (const Def& d : defs) {
        LineFeatureDef l;
        l.code = FixedText32(d.code);
        l.hashDigits = static_cast<std::int16_t>(d.hash);
        l.queryChars = static_cast<std::int16_t>(d.query);
        out.push_back(l);
    }
    count = static_cast<std::int16_t>(out.size() - 1);
    return out;
}

std::vector<PointFeatureDef> PointDefs(std::initializer_list<Def> defs, std::int16_t& count) {
    std::vector<PointFeatureDef> out(1);
    for (const Def& d : defs) {
        PointFeatureDef p;
        p.code = FixedText32(d.code);
        p.hashDigits = d.hash;
        p.queryChars = d.query;
        out.push_back(p);
    }
    count = static_cast<std::int16_t>(out.size() - 1);
    return out;
}

std::string TrimFeatureLookup(const std::string& s) {
    const auto b = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

FeatureCodeMatch Look(std::string_view code, std::vector<LineFeatureDef>& lines, std::int16_t lineCount,
                      const std::vector<PointFeatureDef>& points, std::int16_t pointCount) {
    FeatureCodeMatch m;
    LookUpFeatureCode(code, lines, lineCount, points, pointCount, m);
    return m;
}

}  // namespace

TEST(FeatureLookup, CompareIsOrdinalUpperCaseShorterFirst) {
    EXPECT_EQ(CompareFeatureCodes("fence", "FENCE  "), 0);
    EXPECT_LT(CompareFeatureCodes("FENCE", "FENCE1"), 0);
    EXPECT_LT(CompareFeatureCodes("CAD", "CAD_"), 0);
    // Ordinal: digits < letters < "_"; "-" before digits.
    EXPECT_LT(CompareFeatureCodes("A-B", "A1"), 0);
    EXPECT_LT(CompareFeatureCodes("A1", "AB"), 0);
    EXPECT_LT(CompareFeatureCodes("AZ", "A_"), 0);
    EXPECT_EQ(FeatureCodeKey("  tree1 "), "TREE1");
}

TEST(FeatureLookup, NumericText) {
    struct Case {
        const char* text;
        bool numeric;
        double value;
    } cases[] = {{"1", true, 1},      {"05", true, 5},       {" 12 ", true, 12}, {"2.5", true, 2.5},
                 {"-3", true, -3},    {"1E2", true, 100},    {"1D2", true, 100}, {"X", false, 0},
                 {"1X", false, 1},    {"", false, 0},        {".", false, 0},    {"2.5m", false, 2.5},
                 {"m2", false, 0},    {"1E", false, 1},
                 {"1E ", false, 1},   {"1E+ ", false, 1},    {"2E1 ", true, 20},  // an exponent letter needs its digits
                 // A signed exponent: 1 x 10^2, 2.5 x 10^-1.
                 {"1E+2", true, 100}, {"2.5e-1", true, 0.25},
                 // Digits on one side of the point are enough; a plus sign is
                 // a sign; a second point ends the number; a sign must touch
                 // its digits.
                 {".5", true, 0.5},   {"5.", true, 5},       {"+2", true, 2},    {"-.5", true, -0.5},
                 {"1.2.3", false, 1.2}, {"- 5", false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(ValOfText(c.text), c.value) << c.text;
    }
}

TEST(FeatureLookup, StringNumbersFollowTheHashCount) {
    std::int16_t nl = 0, np = 0;
    auto lines = LineDefs({{"FENCE", 1}, {"WALL"}}, nl);
    auto points = PointDefs({{"TREE", 2}}, np);
    SortFeatureDefs(lines, nl, points, np);
    const std::int16_t fence = TrimFeatureLookup(lines[1].code) == "FENCE" ? 1 : 2;

    auto m = Look("FENCE1", lines, nl, points, np);
    EXPECT_EQ(m.lineIndex, fence);
    EXPECT_EQ(m.stringNumber, 1);
    EXPECT_EQ(m.pointIndex, 0);
    EXPECT_EQ(Look("FENCE12", lines, nl, points, np).lineIndex, 0);
    EXPECT_EQ(Look("FENCEX", lines, nl, points, np).lineIndex, 0);

    m = Look("TREE05", lines, nl, points, np);
    EXPECT_EQ(m.pointIndex, 1);
    EXPECT_EQ(m.stringNumber, 5);
    EXPECT_EQ(Look("TREE5", lines, nl, points, np).pointIndex, 0);
    // Small letters and blanks around it.
    m = Look("  tree07 ", lines, nl, points, np);
    EXPECT_EQ(m.pointIndex, 1);
    EXPECT_EQ(m.stringNumber, 7);
}

TEST(FeatureLookup, SuffixTexts) {
    std::int16_t nl = 0, np = 0;
    auto any = LineDefs({{"KERB", 0, -1}}, nl);
    std::vector<PointFeatureDef> none(1);
    auto m = Look("KERBLEFT", any, nl, none, 0);
    EXPECT_EQ(m.lineIndex, 1);
    EXPECT_EQ(m.codeSuffix, "LEFT");

    auto two = LineDefs({{"KERB", 0, 2}}, nl);
    m = Look("KERBNS", two, nl, none, 0);
    EXPECT_EQ(m.lineIndex, 1);
    EXPECT_EQ(m.codeSuffix, "NS");
    EXPECT_EQ(Look("KERBLEFT", two, nl, none, 0).lineIndex, 0);
    (void)np;
}

// With FENCE# and FENCE both defined, the bare code is the plain FENCE,
// whichever of the two the sort puts first (an earlier search looked only
// below the one it landed on and found nothing).
TEST(FeatureLookup, BareCodeFindsThePlainDefinitionBesideTheNumberedOne) {
    std::vector<PointFeatureDef> none(1);
    for (bool numberedFirst : {true, false}) {
        std::int16_t nl = 0;
        auto lines = numberedFirst ? LineDefs({{"FENCE", 1}, {"FENCE", 0}, {"WALL"}}, nl)
                                   : LineDefs({{"FENCE", 0}, {"FENCE", 1}, {"WALL"}}, nl);
        SortFeatureDefs(lines, nl, none, 0);
        auto m = Look("FENCE", lines, nl, none, 0);
        ASSERT_GT(m.lineIndex, 0);
        EXPECT_EQ(lines[m.lineIndex].hashDigits, 0);
        m = Look("FENCE3", lines, nl, none, 0);
        ASSERT_GT(m.lineIndex, 0);
        EXPECT_EQ(lines[m.lineIndex].hashDigits, 1);
        EXPECT_EQ(m.stringNumber, 3);
    }
    // Only the numbered one: a bare FENCE names nothing.
    std::int16_t nl = 0;
    auto only = LineDefs({{"FENCE", 1}}, nl);
    EXPECT_EQ(Look("FENCE", only, nl, none, 0).lineIndex, 0);
}

TEST(FeatureLookup, SpecialCodes) {
    std::int16_t nl = 0, np = 0;
    auto lines = LineDefs({{"WALL"}}, nl);
    std::vector<LineFeatureDef> noLines(1);
    std::vector<PointFeatureDef> noPoints(1);
    EXPECT_EQ(Look("SQR", lines, nl, noPoints, 0).lineIndex, -2);
    EXPECT_EQ(Look("REC", lines, nl, noPoints, 0).lineIndex, -1);
    EXPECT_EQ(Look("SQR", noLines, 0, noPoints, 0).lineIndex, 0);
    EXPECT_EQ(Look("DUM", noLines, 0, noPoints, 0).pointIndex, -3);
    EXPECT_EQ(Look("CIRCLE", noLines, 0, noPoints, 0).pointIndex, -4);

    // A code that is exactly a point definition is a point code.
    auto both = LineDefs({{"TREE"}, {"WALL"}}, nl);
    auto points = PointDefs({{"TREE"}}, np);
    auto m = Look("TREE", both, nl, points, np);
    EXPECT_EQ(m.pointIndex, 1);
    EXPECT_EQ(m.lineIndex, 0);
    // Without point definitions the line code keeps its index.
    EXPECT_EQ(Look("WALL", both, nl, noPoints, 0).lineIndex, 2);
}

TEST(FeatureLookup, SortIsStableOnEqualKeys) {
    std::int16_t nl = 0, np = 0;
    auto lines = LineDefs({{"b"}, {"A"}, {"a"}}, nl);
    auto points = PointDefs({{"b"}, {"A"}, {"a"}}, np);
    lines[1].colour = 1, lines[2].colour = 2, lines[3].colour = 3;
    points[1].colour = 1, points[2].colour = 2, points[3].colour = 3;
    SortFeatureDefs(lines, nl, points, np);
    EXPECT_EQ(TrimFeatureLookup(lines[1].code), "A");
    EXPECT_EQ(TrimFeatureLookup(lines[2].code), "a");
    EXPECT_EQ(TrimFeatureLookup(lines[3].code), "b");
    EXPECT_EQ(lines[1].colour, 2);
    EXPECT_EQ(lines[3].colour, 1);
    EXPECT_EQ(points[2].colour, 3);
}

// The rules by brute force: the exact code (the first of equal codes without
// a number), else the longest code it begins with whose "#" count is the
// number of trailing digits, else the longest whose "?" count is the rest
// (or that takes any text).
namespace {
struct Brute {
    int index = 0;
    int number = 0;
    std::string suffix;
};
template <class D>
Brute BruteLine(const std::string& c, const std::vector<D>& defs, int count, bool isLine) {
    Brute b;
    for (int j = 1; j <= count; ++j)
        if (TrimFeatureLookup(defs[j].code) == c && (!isLine || defs[j].hashDigits == 0)) return {j, 0, ""};
    if (!isLine)
        for (int j = 1; j <= count; ++j)
            if (TrimFeatureLookup(defs[j].code) == c) return {j, 0, ""};
    if (c.size() < 2) return b;
    for (std::size_t len = c.size(); len-- > 0;) {
        for (int j = count; j >= 1; --j) {
            if (TrimFeatureLookup(defs[j].code) != c.substr(0, len)) continue;
            const std::string tail = c.substr(len);
            if (static_cast<int>(tail.size()) == defs[j].hashDigits && IsNumericText(tail))
                return {j, static_cast<int>(std::lround(ValOfText(tail))), ""};
        }
    }
    for (std::size_t len = c.size(); len-- > 0;) {
        for (int j = count; j >= 1; --j) {
            if (TrimFeatureLookup(defs[j].code) != c.substr(0, len)) continue;
            const std::string tail = c.substr(len);
            if (defs[j].queryChars == -1 || static_cast<int>(tail.size()) == defs[j].queryChars)
                return {j, 0, tail};
        }
    }
    return b;
}
}  // namespace

TEST(FeatureLookup, AgreesWithAScanOnRandomDefinitionSets) {
    std::mt19937 rng(22);
    const std::string alphabet = "AB_-12";
    auto randomCode = [&](int minLen, int maxLen) {
        std::uniform_int_distribution<int> len(minLen, maxLen), ch(0, static_cast<int>(alphabet.size()) - 1);
        std::string s;
        for (int n = len(rng); n > 0; --n) s += alphabet[ch(rng)];
        return s;
    };
    std::uniform_int_distribution<int> wild(0, 5);
    std::vector<PointFeatureDef> noPoints(1);
    for (int round = 0; round < 200; ++round) {
        std::vector<LineFeatureDef> lines(1);
        const int count = 1 + round % 30;
        for (int i = 0; i < count; ++i) {
            LineFeatureDef d;
            d.code = FixedText32(randomCode(1, 4));
            const int w = wild(rng);
            if (w == 1) d.hashDigits = 1;
            if (w == 2) d.hashDigits = 2;
            if (w == 3) d.queryChars = 1;
            if (w == 4) d.queryChars = -1;
            lines.push_back(d);
        }
        const auto n = static_cast<std::int16_t>(count);
        SortFeatureDefs(lines, n, noPoints, 0);
        for (int k = 0; k < 60; ++k) {
            const std::string c = randomCode(1, 6);
            const Brute want = BruteLine(c, lines, count, true);
            auto got = Look(c, lines, n, noPoints, 0);
            const int gotIndex = got.lineIndex > 0 ? got.lineIndex : 0;
            // Equal codes: any of them with the same wildcards is as good.
            if (want.index == 0) {
                EXPECT_EQ(gotIndex, 0) << c;
                continue;
            }
            ASSERT_GT(gotIndex, 0) << c;
            EXPECT_EQ(TrimFeatureLookup(lines[gotIndex].code), TrimFeatureLookup(lines[want.index].code)) << c;
            EXPECT_EQ(lines[gotIndex].hashDigits, lines[want.index].hashDigits) << c;
            EXPECT_EQ(got.stringNumber, want.number) << c;
            EXPECT_EQ(got.codeSuffix, want.suffix) << c;
        }
    }
}

// The same rules on the point definitions (an exact code names the first
// definition of it, numbered or not), with no line definitions.
TEST(FeatureLookup, AgreesWithAScanOnRandomPointDefinitionSets) {
    std::mt19937 rng(23);
    const std::string alphabet = "AB_-12";
    auto randomCode = [&](int minLen, int maxLen) {
        std::uniform_int_distribution<int> len(minLen, maxLen), ch(0, static_cast<int>(alphabet.size()) - 1);
        std::string s;
        for (int n = len(rng); n > 0; --n) s += alphabet[ch(rng)];
        return s;
    };
    std::uniform_int_distribution<int> wild(0, 5);
    std::vector<LineFeatureDef> noLines(1);
    for (int round = 0; round < 200; ++round) {
        std::vector<PointFeatureDef> points(1);
        const int count = 1 + round % 30;
        for (int i = 0; i < count; ++i) {
            PointFeatureDef d;
            d.code = FixedText32(randomCode(1, 4));
            const int w = wild(rng);
            if (w == 1) d.hashDigits = 1;
            if (w == 2) d.hashDigits = 2;
            if (w == 3) d.queryChars = 1;
            if (w == 4) d.queryChars = -1;
            points.push_back(d);
        }
        const auto n = static_cast<std::int16_t>(count);
        SortFeatureDefs(noLines, 0, points, n);
        for (int k = 0; k < 60; ++k) {
            const std::string c = randomCode(1, 6);
            const Brute want = BruteLine(c, points, count, false);
            auto got = Look(c, noLines, 0, points, n);
            const int gotIndex = got.pointIndex > 0 ? got.pointIndex : 0;
            if (want.index == 0) {
                EXPECT_EQ(gotIndex, 0) << c;
                continue;
            }
            ASSERT_GT(gotIndex, 0) << c;
            EXPECT_EQ(TrimFeatureLookup(points[gotIndex].code), TrimFeatureLookup(points[want.index].code)) << c;
            EXPECT_EQ(points[gotIndex].hashDigits, points[want.index].hashDigits) << c;
            EXPECT_EQ(points[gotIndex].queryChars, points[want.index].queryChars) << c;
            EXPECT_EQ(got.stringNumber, want.number) << c;
            EXPECT_EQ(got.codeSuffix, want.suffix) << c;
            EXPECT_EQ(got.lineIndex, 0) << c;
        }
    }
}

// A code that names a line and also a point: the point's match settles the
// number and the text after it; a point found by its number alone leaves
// the line's text, and with it the line.
TEST(FeatureLookup, ALineAndAPointMatchTogether) {
    std::int16_t nl = 0, np = 0;
    auto lines = LineDefs({{"KERB", 0, -1}, {"WALL", 1}, {"WALL", 0}}, nl);
    auto points = PointDefs({{"KER", 0, -1}, {"WALL", 0}, {"WAL", 2}, {"KERB", 2}}, np);
    SortFeatureDefs(lines, nl, points, np);
    const auto code = [](const auto& defs, std::int16_t j) {
        return j > 0 ? TrimFeatureLookup(defs[static_cast<std::size_t>(j)].code) : std::string();
    };
    struct Case {
        const char* code;
        const char* line;
        int lineHash;
        const char* point;
        int number;
        const char* suffix;
    } cases[] = {
        // The line KERB with LEFT, the point KER with BLEFT.
        {"KERBLEFT", "KERB", 0, "KER", 0, "BLEFT"},
        // The line KERB with the text 12, the point KERB with string 12.
        {"KERB12", "KERB", 0, "KERB", 12, "12"},
        // Exactly the point WALL: the plain line WALL is dropped.
        {"WALL", "", 0, "WALL", 0, ""},
        // The point WAL with string 12; no line wants two digits after WAL.
        {"WAL12", "", 0, "WAL", 12, ""},
        // The numbered line WALL, string 7; WAL wants two digits, "L7" is none.
        {"WALL7", "WALL", 1, "", 7, ""},
    };
    for (const Case& k : cases) {
        const FeatureCodeMatch m = Look(k.code, lines, nl, points, np);
        EXPECT_EQ(code(lines, m.lineIndex), k.line) << k.code;
        if (m.lineIndex > 0) {
            EXPECT_EQ(lines[static_cast<std::size_t>(m.lineIndex)].hashDigits, k.lineHash) << k.code;
        }
        EXPECT_EQ(code(points, m.pointIndex), k.point) << k.code;
        EXPECT_EQ(m.stringNumber, k.number) << k.code;
        EXPECT_EQ(m.codeSuffix, k.suffix) << k.code;
    }
}

// The one-pass comparison agrees with trimming both codes, upper-casing them
// and comparing the bytes, on codes with leading, inner and trailing blanks.
TEST(FeatureLookup, CompareAgreesWithTrimmedComparison) {
    std::mt19937 rng(15);
    const std::string alphabet = " aA_-1";
    std::uniform_int_distribution<int> len(0, 6), ch(0, static_cast<int>(alphabet.size()) - 1);
    auto code = [&] {
        std::string s;
        for (int n = len(rng); n > 0; --n) s += alphabet[ch(rng)];
        return s;
    };
    auto reference = [](std::string a, std::string b) {
        const auto trim = [](std::string s) {
            const auto f = s.find_first_not_of(' ');
            if (f == std::string::npos) return std::string();
            return s.substr(f, s.find_last_not_of(' ') - f + 1);
        };
        a = FeatureCodeKey(trim(a));
        b = FeatureCodeKey(trim(b));
        return a < b ? -1 : a == b ? 0 : 1;
    };
    for (int k = 0; k < 20000; ++k) {
        const std::string a = code(), b = code();
        const int want = reference(a, b);
        const int got = CompareFeatureCodes(a, b);
        EXPECT_EQ((got > 0) - (got < 0), want) << "[" << a << "] [" << b << "]";
        EXPECT_EQ(CompareFeatureCodes(FixedText32(a), b), CompareFeatureCodes(a, b)) << "[" << a << "]";
    }
}

// Definitions past the counts given are not looked at: with counts of 0 the
// codes of the tables name nothing, and SQR and REC need a line definition
// in the count.
TEST(FeatureLookup, OnlyTheCountedDefinitionsAreLookedAt) {
    std::int16_t nl = 0, np = 0;
    auto lines = LineDefs({{"KERB"}, {"WALL"}}, nl);
    auto points = PointDefs({{"TREE"}, {"MH"}}, np);
    for (const char* code : {"KERB", "WALL", "SQR", "REC"}) EXPECT_EQ(Look(code, lines, 0, points, 0).lineIndex, 0) << code;
    for (const char* code : {"TREE", "MH"}) EXPECT_EQ(Look(code, lines, 0, points, 0).pointIndex, 0) << code;
    // A count of one: the first definition only.
    EXPECT_EQ(Look("KERB", lines, 1, points, 1).lineIndex, 1);
    EXPECT_EQ(Look("WALL", lines, 1, points, 1).lineIndex, 0);
    EXPECT_EQ(Look("TREE", lines, 1, points, 1).pointIndex, 1);
    EXPECT_EQ(Look("MH", lines, 1, points, 1).pointIndex, 0);
}
