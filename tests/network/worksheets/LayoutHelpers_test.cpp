// The header-row helpers the sheet set-ups and the user columns share, on a
// bare sheet of six columns and three rows.
#include "network/worksheets/LayoutHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;
using worksheets::ClearHeaderRows;
using worksheets::InsertColumn;
using worksheets::LayCaption;
using worksheets::RemoveColumn;
using worksheets::WriteBothRowsTitle;

class LayoutHelpersTest : public ::testing::Test {
protected:
    Grid g{1};
    void SetUp() override {
        g.setMaxCols(1, 6);
        g.setMaxRows(1, 3);
        for (std::int32_t c = 1; c <= 6; ++c) g.setText(1, c, 1, "c" + std::to_string(c));
    }
    std::vector<std::string> row1() const {
        std::vector<std::string> t;
        for (std::int32_t c = 1; c <= g.maxCols(1); ++c) t.push_back(g.text(1, c, 1).str());
        return t;
    }
};

// Both header rows lose their texts, formats and spans; a span among the
// data rows, and the data, stay.
TEST_F(LayoutHelpersTest, ClearingTheHeaderRowsLeavesTheDataRows) {
    const std::int32_t plain = g.backColor(1, 6, kHeaderRow2);
    WriteBothRowsTitle(g, 1, 1, "Type");
    LayCaption(g, 1, {2, 3, 4}, "Down Node");
    g.setText(1, 3, kHeaderRow2, "ID");
    g.setBackColor(1, CellRange::cell(3, kHeaderRow2), plain == 0xFF ? 0xFE : 0xFF);
    g.addCellSpan(1, 5, 1, 2, 1);
    ClearHeaderRows(g, 1);
    for (std::int32_t c = 1; c <= 6; ++c)
        for (std::int32_t h : {kHeaderRow1, kHeaderRow2}) EXPECT_EQ(g.text(1, c, h), "") << c << "," << h;
    EXPECT_EQ(g.backColor(1, 3, kHeaderRow2), plain);
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{5, 1, 2, 1}}));
    EXPECT_EQ(row1(), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6"}));
}

// A caption laid again over fewer columns takes the old caption's span off
// first: one span, over the new columns only.
TEST_F(LayoutHelpersTest, ACaptionLaidAgainSpansOnlyItsNewColumns) {
    WriteBothRowsTitle(g, 1, 1, "Type");
    LayCaption(g, 1, {2, 3, 4}, "Down Node");
    EXPECT_EQ(g.cellSpan(1, 2, kHeaderRow1), (CellSpan{2, kHeaderRow1, 3, 1}));
    LayCaption(g, 1, {3, 4}, "Up Node");
    EXPECT_EQ(g.text(1, 3, kHeaderRow1), "Up Node");
    EXPECT_EQ(g.text(1, 4, kHeaderRow1), "");
    EXPECT_EQ(g.spans(1), (std::vector<CellSpan>{{1, kHeaderRow1, 1, 2}, {3, kHeaderRow1, 2, 1}}));
}

// A column inserted inside the sheet moves the ones after it right; one
// past the last is appended; each adds exactly one column. Removing one
// takes exactly one off.
TEST_F(LayoutHelpersTest, InsertingAndRemovingAColumnChangesTheSheetByOne) {
    InsertColumn(g, 1, 3);
    EXPECT_EQ(row1(), (std::vector<std::string>{"c1", "c2", "", "c3", "c4", "c5", "c6"}));
    InsertColumn(g, 1, 8);
    EXPECT_EQ(row1(), (std::vector<std::string>{"c1", "c2", "", "c3", "c4", "c5", "c6", ""}));
    RemoveColumn(g, 1, 3);
    EXPECT_EQ(row1(), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6", ""}));
}

}  // namespace
}  // namespace fluvanta
