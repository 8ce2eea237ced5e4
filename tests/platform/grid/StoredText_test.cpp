#include "platform/grid/StoredText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

// Texts either side of the 15 characters a cell holds in place, and of the
// word sizes a short text is copied by, each written over each: a cell reads
// back exactly what was last written, through the grid and on its own.
TEST(StoredText, EveryLengthOverEveryOtherReadsBackAsWritten) {
    const std::vector<std::string> texts = {"",
                                            "7",
                                            "MH",
                                            "1:n",
                                            "8.50",
                                            "MH1200",
                                            "10.125",
                                            "400001.1",
                                            "200001.500",
                                            "MH12~MH13",
                                            "ABCDEFGHIJKLMNO",   // 15: the most held in place
                                            "ABCDEFGHIJKLMNOP",  // 16: the least held apart
                                            "{00000000-0000-4000-8000-100000000001}",
                                            std::string(5000, 'x')};
    Grid g(1);
    for (const std::string& first : texts)
        for (const std::string& second : texts) {
            SCOPED_TRACE(first.size() * 100000 + second.size());
            StoredText t(first);
            EXPECT_EQ(t.view(), first);
            EXPECT_EQ(t.empty(), first.empty());
            t.assign(second);
            EXPECT_EQ(t.view(), second);
            EXPECT_EQ(t.size(), second.size());
            EXPECT_EQ(t.empty(), second.empty());
            g.setText(1, 3, 2, first);
            g.setText(1, 3, 2, second);
            EXPECT_EQ(g.text(1, 3, 2), second);
        }
}

// A cell given its own text, or a part of it, takes it whole; copies and
// moves keep the text and leave the source empty or unchanged.
TEST(StoredText, OwnTextCopiesAndMoves) {
    for (const std::string s : {"MH1200", "ABCDEFGHIJKLMNO", "{00000000-0000-4000-8000-100000000001}"}) {
        SCOPED_TRACE(s);
        StoredText t(s);
        t.assign(t.view());
        EXPECT_EQ(t.view(), s);
        t.assign(t.view().substr(1));
        EXPECT_EQ(t.view(), s.substr(1));
        t.assign(s);
        StoredText copy(t);
        EXPECT_EQ(copy.view(), s);
        EXPECT_EQ(t.view(), s);
        StoredText moved(std::move(copy));
        EXPECT_EQ(moved.view(), s);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from cell is empty
        StoredText other("old text that is long enough");
        other = std::move(moved);
        EXPECT_EQ(other.view(), s);
        other = t;
        EXPECT_EQ(other.view(), s);
        other.clear();
        EXPECT_TRUE(other.empty());
        EXPECT_EQ(other.view(), "");
    }
}

}  // namespace
}  // namespace fluvanta
