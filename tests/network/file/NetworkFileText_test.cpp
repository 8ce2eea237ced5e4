#include <gtest/gtest.h>

#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "network/file/NetworkFileText.h"

namespace fluvanta::netfile {
namespace {

std::vector<std::vector<std::string>> Items(std::string_view line, bool split) {
    std::vector<std::vector<std::string>> out;
    for (const LineField& f : SplitLine(line, split)) out.push_back(f.items);
    return out;
}

TEST(NetworkFileText, SplitsRowLines) {
    using V = std::vector<std::vector<std::string>>;
    EXPECT_EQ(Items("\"a\",\"b\",", false), (V{{"a"}, {"b"}}));
    EXPECT_EQ(Items("\"a\",\"b\"", false), (V{{"a"}, {"b"}}));  // no final comma: nothing lost
    EXPECT_EQ(Items("\"a,b\",\"\",\"c\"\"d\",", false), (V{{"a,b"}, {""}, {"c\"d"}}));
    EXPECT_EQ(Items("\" x \", y ,", false), (V{{" x "}, {"y"}}));
    EXPECT_EQ(Items(",,", false), (V{{}, {}}));
    EXPECT_EQ(Items("\"2\";\"\";\"1\",,\"a;b\";\"c\",", true), (V{{"2", "", "1"}, {}, {"a;b", "c"}}));
    EXPECT_EQ(Items("0.150;;0.250,Taper Depth,", true), (V{{"0.150", "", "0.250"}, {"Taper Depth"}}));
    EXPECT_EQ(Items("\"a\";\"b\",", false), (V{{"a;\"b\""}}));
    // A line is split within its own end: a quote that follows it in the
    // text it lies in does not double its closing quote.
    const std::string text = "\"x\"\"y\"\"z\",";
    EXPECT_EQ(Items(std::string_view(text.data(), 6), false), (V{{"x\"y"}}));
}

// The rule of SplitLine as it was first written, character by character with
// a string per item: the splitter that reads items in place must split every
// line as this does.
std::vector<std::vector<std::string>> SplitCharByChar(std::string_view line, bool splitItems) {
    std::vector<std::vector<std::string>> fields;
    std::vector<std::string> field;
    std::string item;
    bool itemStarted = false, quoted = false, inQuote = false, fieldStarted = false;
    std::size_t keep = 0;
    auto trim = [](const std::string& t) {
        std::size_t b = 0, e = t.size();
        while (b < e && t[b] == ' ') ++b;
        while (e > b && t[e - 1] == ' ') --e;
        return t.substr(b, e - b);
    };
    auto endItem = [&] {
        if (!quoted) {
            item = trim(item);
        } else if (item.size() > keep) {
            std::size_t end = item.size();
            while (end > keep && (item[end - 1] == ' ' || item[end - 1] == '\t')) --end;
            item.resize(end);
        }
        field.push_back(item);
        item.clear();
        itemStarted = quoted = false;
        keep = 0;
    };
    auto endField = [&] {
        if (itemStarted || !field.empty()) endItem();
        fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuote) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    item += '"';
                    ++i;
                } else {
                    inQuote = false;
                    keep = item.size();
                }
            } else {
                item += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
            continue;
        }
        fieldStarted = true;
        if (c == ';' && splitItems) {
            endItem();
            continue;
        }
        if (c == '"' && !quoted && trim(item).empty()) {
            item.clear();
            quoted = inQuote = itemStarted = true;
            continue;
        }
        if (c != ' ' && c != '\t') itemStarted = true;
        item += c;
    }
    if (fieldStarted || itemStarted || !field.empty())
        if (itemStarted || !field.empty() || !trim(item).empty()) endField();
    return fields;
}

TEST(NetworkFileText, SplitsEveryLineAsTheCharacterByCharacterRule) {
    std::vector<std::string> lines = {"\"MH1\",\"400100.000\",\"\",\"MH1200\",", "\"2\";\"\";\"1\",\"x\";", "\t,\"a\"",
                                      " ,\"a\"", "\"a\"\t,b", "\"a\" ;\"b\",", ";", "\"\"\"\",", "\"a\"b\"c\","};
    const char alphabet[] = "\"\"\",,;; \tab1.";
    std::mt19937 rng(16);
    for (int i = 0; i < 60000; ++i) {
        std::string line;
        const int n = static_cast<int>(rng() % 24);
        for (int k = 0; k < n; ++k) line += alphabet[rng() % (sizeof alphabet - 1)];
        lines.push_back(line);
    }
    LineSplitter splitter;
    for (const std::string& line : lines)
        for (bool split : {false, true}) {
            ASSERT_EQ(Items(line, split), SplitCharByChar(line, split)) << "[" << line << "] " << split;
            // One splitter for many lines, as the readers use it.
            splitter.split(line, split);
            std::vector<std::vector<std::string>> again(splitter.fieldCount());
            for (std::size_t f = 0; f < again.size(); ++f)
                for (std::size_t k = 0; k < splitter.itemCount(f); ++k) again[f].emplace_back(splitter.item(f, k));
            ASSERT_EQ(again, SplitCharByChar(line, split)) << "[" << line << "] " << split;
            // A field's text is its items joined by ";", however many it has.
            for (std::size_t f = 0; f < again.size(); ++f) {
                std::string joined;
                for (std::size_t k = 0; k < again[f].size(); ++k) joined += (k ? ";" : "") + again[f][k];
                ASSERT_EQ(splitter.text(f), joined) << "[" << line << "] " << split << " field " << f;
            }
        }
}

TEST(NetworkFileText, QuotedTextsReadBackAsWritten) {
    for (std::string_view t : {"", "plain", "a,b", "say \"hi\"", " lead", "trail ", "x;y", "\"\"", "\xB0", "[pipes]"}) {
        const auto f = SplitLine(QuoteCell(t) + ",", false);
        ASSERT_EQ(f.size(), 1u) << t;
        EXPECT_EQ(f[0].text(), t);
        const auto titles = ParseTitles("[x]=" + TitleText(t) + ",");
        if (t.empty()) {
            ASSERT_EQ(titles.size(), 1u);  // kept: an empty group keeps its place
            EXPECT_TRUE(titles[0].items.empty());
        } else {
            ASSERT_EQ(titles.size(), 1u) << t;
            EXPECT_EQ(titles[0].text, t);
        }
    }
    EXPECT_EQ(QuoteCell("two\r\nlines"), "\"two lines\"");
    EXPECT_EQ(TitleText("Cover Level"), "Cover Level");
}

// Short and long cells, a quote or a line break first, last or in the
// middle, next to the length up to which cells are copied as they are checked.
TEST(NetworkFileText, CellsAreQuotedAlikeAtEveryLength) {
    struct Case {
        std::string cell, written;
    };
    std::vector<Case> cases;
    for (std::size_t n : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 38u, 40u, 41u, 90u}) {
        const std::string plain(n, 'a');
        cases.push_back({plain, "\"" + plain + "\""});
        // Every place of the short cells (each side of an eight-character word).
        std::vector<std::size_t> places = {0, n / 2, n - 1};
        if (n <= 17)
            for (std::size_t at = 0; at < n; ++at) places.push_back(at);
        for (std::size_t at : places) {
            std::string q = plain, r = plain, crlf = plain;
            q[at] = '"';
            r[at] = '\r';
            crlf.replace(at, 1, "\r\n");
            std::string qw = plain, rw = plain;
            qw.replace(at, 1, "\"\"");
            rw[at] = ' ';
            cases.push_back({q, "\"" + qw + "\""});
            cases.push_back({r, "\"" + rw + "\""});
            cases.push_back({crlf, "\"" + rw + "\""});
        }
    }
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteCell(c.cell), c.written) << "[" << c.cell << "]";
        std::string buffer(2 * c.cell.size() + 2, '#');
        const char* end = WriteQuotedCell(buffer.data(), c.cell);
        const char* begin = buffer.data();
        EXPECT_EQ(std::string(begin, end), c.written) << "[" << c.cell << "]";
    }
}

// The quotes of a line taken in turn are those a search from each one on
// finds, at every length around the 64-character steps of the cursor.
TEST(NetworkFileText, QuoteCursorGivesEveryQuoteInTurn) {
    std::mt19937 random(20261217);
    for (std::size_t length = 0; length <= 200; ++length)
        for (int round = 0; round < 4; ++round) {
            std::string line(length, 'x');
            for (char& c : line)
                if (random() % 5 == 0) c = '"';
            // Quotes right after the line must not be seen, whether the
            // cursor may read the text beyond the line's end or not.
            const std::string withMore = line + std::string(70, '"');
            const std::string_view view(withMore.data(), length);
            std::vector<std::size_t> expected;
            for (std::size_t p = FindQuote(view, 0); p < length; p = FindQuote(view, p + 1)) expected.push_back(p);
            for (const char* readable : {static_cast<const char*>(nullptr), withMore.data() + withMore.size()}) {
                std::vector<std::size_t> got;
                QuoteCursor quotes(view, readable);
                for (std::size_t p = quotes.next(); p < length; p = quotes.next()) got.push_back(p);
                EXPECT_EQ(got, expected) << length;
                EXPECT_EQ(quotes.next(), length);
            }
        }
}

TEST(NetworkFileText, Markers) {
    EXPECT_TRUE(StartsWithMarker("  [NODES]", kNodesMarker));
    EXPECT_FALSE(StartsWithMarker("\"[nodes]\",", kNodesMarker));
    EXPECT_FALSE(StartsWithMarker("[builder_types]=", kBuilderMarker));
    EXPECT_TRUE(IsBracketLine("[Library]"));
    EXPECT_FALSE(IsBracketLine("[no end"));
    EXPECT_FALSE(IsBracketLine("\"[x]\","));
    EXPECT_TRUE(IsBracketLine(" \t[Trenches]"));
    EXPECT_TRUE(IsBracketLine("\t[a]b"));
    EXPECT_FALSE(IsBracketLine(""));
    EXPECT_FALSE(IsBracketLine("   "));
    EXPECT_FALSE(IsBracketLine("x[a]"));
}

TEST(NetworkFileText, RowLinesAndTheLongestItem) {
    struct Case {
        const char* line;
        bool row;
        std::size_t longest;
    } cases[] = {
        {"\"MH1\",\"51.189\",", true, 6},
        {"  \t\"MH1\",", true, 3},
        {"\"a\"\"b\",\"\",", true, 3},          // a doubled quote is one character
        {"\"2\";\"\";\"10\",", true, 2},         // a group's cells one by one
        {"\"open to the end", true, 15},         // a quote left open runs to the end
        {"ID,Easting,Northing,", false, 8},     // titles: bare
        {"x", false, 1},
        {"[nodes]", false, 7},
        {"", false, 0},
        {" \t ", false, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRowLine(c.line), c.row) << c.line;
        EXPECT_EQ(LongestItem(c.line), c.longest) << c.line;
    }
}

// Splitting a line takes memory in proportion to its fields, not to its
// length: a line of megabytes that holds one cell takes about the cell.
TEST(NetworkFileText, ALongLineTakesMemoryInProportionToItsFields) {
    for (const std::string& line : {"\"" + std::string(8 << 20, 'a') + "\",", "\"" + std::string(8 << 20, 'a')}) {
        LineSplitter splitter;
        const std::size_t before = mallinfo2().uordblks;
        splitter.split(line, false);
        const std::size_t grown = mallinfo2().uordblks - before;
        ASSERT_EQ(splitter.fieldCount(), 1u);
        EXPECT_EQ(splitter.item(0, 0).size(), std::size_t{8} << 20);
        EXPECT_LT(grown, 3 * line.size()) << "the line's own size is " << line.size();
    }
    // One splitter over the many lines of a file, as a reader uses it, holds
    // no more than the line in hand: 300 unquoted cells of 64 KB each, read
    // line by line, leave it about one cell larger, not all 19 MB of them.
    const std::string cell(64 << 10, 'a');
    const std::string line = cell + ",";
    LineSplitter splitter;
    splitter.split(line, false);
    const std::size_t before = mallinfo2().uordblks;
    for (int k = 0; k < 300; ++k) splitter.split(line, false);
    const std::size_t grown = mallinfo2().uordblks - before;
    ASSERT_EQ(splitter.fieldCount(), 1u);
    EXPECT_EQ(splitter.item(0, 0), cell);
    EXPECT_LT(grown, 4 * line.size());
}

}  // namespace
}  // namespace fluvanta::netfile
