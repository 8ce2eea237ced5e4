#include <gtest/gtest.h>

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

TEST(NetworkFileText, Markers) {
    EXPECT_TRUE(StartsWithMarker("  [NODES]", kNodesMarker));
    EXPECT_FALSE(StartsWithMarker("\"[nodes]\",", kNodesMarker));
    EXPECT_FALSE(StartsWithMarker("[builder_types]=", kBuilderMarker));
    EXPECT_TRUE(IsBracketLine("[Library]"));
    EXPECT_FALSE(IsBracketLine("[no end"));
    EXPECT_FALSE(IsBracketLine("\"[x]\","));
}

}  // namespace
}  // namespace fluvanta::netfile
