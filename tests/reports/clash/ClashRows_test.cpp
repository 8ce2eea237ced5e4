// The cells of a clash row: a column the row does not hold, and the halves
// of a paired cell.
#include "reports/clash/ClashRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvanta::reports {
namespace {

// A pipe pair's row holds 15 cells; the model line columns 15 and 16 of the
// shared list, and any column outside, read as empty.
TEST(ClashRowCell, ColumnsOutsideTheRowReadEmpty) {
    ClashRow row;
    row.cells = {"1", "3~7", "MH3", "MH4", "MH1", "MH2", "412010.000~286000.000", "412010~285990",
                 "412010~286010", "412000~286000", "412020~286000", "0", "0", "255", "16711680"};
    ASSERT_EQ(row.cells.size(), static_cast<std::size_t>(kPipeClashColumns));
    const struct {
        int column;
        const char* expected;
    } cases[] = {{kClashNumber, "1"},    {kClashRows, "3~7"}, {kClashScolr, "16711680"}, {kClashSupLevel, ""},
                 {kClashSdnLevel, ""},   {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(row.cell(c.column), c.expected) << c.column;
    const ClashRow none;
    EXPECT_EQ(none.cell(kClashNumber), "");
    EXPECT_EQ(none.first(kClashIntersect), "");
    EXPECT_EQ(none.second(kClashIntersect), "");
}

// Halves split at the first "~"; a text without one is all first half, and
// halves left from an earlier split never stay behind.
TEST(ClashRowCell, PairedCellsSplitAtTheirTilde) {
    const struct {
        const char* text;
        const char* a;
        const char* b;
    } cases[] = {{"412010.5~286003.25", "412010.5", "286003.25"},
                 {"412010.5", "412010.5", ""},
                 {"~286003.25", "", "286003.25"},
                 {"1~2~3", "1", "2"},
                 {"", "", ""}};
    for (const auto& c : cases) {
        std::string a = "left over", b = "left over";
        SplitPair(c.text, a, b);
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
    }
    ClashRow row;
    row.cells = {"2", "5"};
    EXPECT_EQ(row.first(kClashRows), "5");
    EXPECT_EQ(row.second(kClashRows), "");
}

TEST(ClashRowCell, PairNumbersNeedBothHalvesNumeric) {
    const auto both = PairNumbers("412010.5~1E+38");
    ASSERT_TRUE(both);
    EXPECT_DOUBLE_EQ(both->first, 412010.5);
    EXPECT_DOUBLE_EQ(both->second, 1e38);
    EXPECT_FALSE(PairNumbers("412010.5"));
    EXPECT_FALSE(PairNumbers("412010.5~"));
    EXPECT_FALSE(PairNumbers("MH3~286000"));
}

}  // namespace
}  // namespace fluvanta::reports
