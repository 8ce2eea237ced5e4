#include "reports/framework/PrintRange.h"

#include <gtest/gtest.h>

namespace fluvanta::reports {
namespace {

TEST(PrintRange, PagesTypedWithTwelvePages) {
    using V = std::vector<int>;
    struct Case {
        const char* text;
        std::optional<V> pages;
    } cases[] = {
        {"8-", V{8, 9, 10, 11, 12}},
        {"-3", V{1, 2, 3}},
        {"-", V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"5-2", V{2, 3, 4, 5}},
        {"9-10", V{9, 10}},
        {"1,1", V{1, 1}},
        {"3,1", V{3, 1}},
        {"1,,3", V{1, 3}},
        {"1 - 3", V{1, 2, 3}},
        {"1 2", V{12}},  // every blank goes, also within a number
        {"2.5", V{2}},
        {"3.5", V{4}},
        {"1-3-5", V{1, 2, 3}},
        {"1-3,5,8-", V{1, 2, 3, 5, 8, 9, 10, 11, 12}},
        {"", V{}},
        {"0", std::nullopt},
        {"13", std::nullopt},
        {"10-14", std::nullopt},
        {"abc", std::nullopt},
        {"2-x", std::nullopt},  // either end of a range that is no number
        {"y-3", std::nullopt},
        {"eg: 1-3,5,8-", std::nullopt},  // the untouched hint
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePrintPages(c.text, 12), c.pages) << c.text;
}

TEST(PrintRange, TheListAndThePageBox) {
    ListControl list;
    PrintPagesBox box;
    box.text = "old";
    FillPrintRangeList(list, box);
    EXPECT_EQ(list.items, (std::vector<std::string>{"All Pages", "Pages...", "Current Page", "Selected Pages"}));
    EXPECT_EQ(list.listIndex, kCurrentPage);
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.text, kPrintPagesHint);
    FillPrintRangeList(list, box);  // again: not doubled
    EXPECT_EQ(list.listCount(), 4);
    EXPECT_TRUE(box.hint);  // grey
    // "Pages..." shows the box in black, its text there to be typed over;
    // any other choice puts the grey hint back over the user's pages.
    list.listIndex = kTypedPages;
    PrintRangeClicked(list, box);
    EXPECT_TRUE(box.visible);
    EXPECT_TRUE(box.enabled);
    EXPECT_FALSE(box.hint);
    EXPECT_EQ(box.text, kPrintPagesHint);
    box.text = "2-4";
    list.listIndex = kAllPages;
    PrintRangeClicked(list, box);
    EXPECT_FALSE(box.visible);
    EXPECT_TRUE(box.hint);
    EXPECT_EQ(box.text, kPrintPagesHint);
}

TEST(PrintRange, PagesByTheChoice) {
    PrintPagesBox box;
    EXPECT_EQ(PagesToPrint(kAllPages, box, 3, 2, {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PagesToPrint(kCurrentPage, box, 3, 2, {}), (std::vector<int>{2}));
    EXPECT_EQ(PagesToPrint(kCurrentPage, box, 3, 1, {}), (std::vector<int>{1}));
    // 23 rows at 10 a page are 3 pages: the last is a page, a fourth is not.
    EXPECT_EQ(PagesToPrint(kCurrentPage, box, 3, 3, {}), (std::vector<int>{3}));
    EXPECT_EQ(PagesToPrint(kCurrentPage, box, 3, 4, {}), (std::vector<int>{}));
    EXPECT_EQ(PagesToPrint(kCurrentPage, box, 0, 0, {}), (std::vector<int>{}));
    EXPECT_EQ(PagesToPrint(kSelectedPages, box, 6, 2, {2, 5}), (std::vector<int>{2, 5}));
    // The first and the last page, and none that is not a page.
    EXPECT_EQ(PagesToPrint(kSelectedPages, box, 6, 2, {1, 7, 0, 6}), (std::vector<int>{1, 6}));
    EXPECT_EQ(PagesToPrint(kTypedPages, box, 6, 2, {}), std::nullopt);  // the hint is refused
    EXPECT_EQ(PagesToPrint(-1, box, 6, 2, {}), std::nullopt);          // a typed choice reads the box
    box.text = "2-3";
    EXPECT_EQ(PagesToPrint(kTypedPages, box, 6, 2, {}), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace fluvanta::reports
