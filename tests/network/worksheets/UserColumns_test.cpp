#include "network/worksheets/UserColumns.h"

#include <gtest/gtest.h>

#include "network/worksheets/GridSetup.h"
#include "platform/runtime/RuntimeError.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;

class UserColumnsTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    void SetUp() override { g = &st.layOut(2); }
};

TEST_F(UserColumnsTest, AddingARingInsertsItInOrderAndMovesEverythingRight) {
    g->setText(kNodeCompSheet, gColNodeCompTaperDepth, 1, "taper");
    g->setActiveSheet(1);
    EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Chamber", "0.3"), "");
    EXPECT_EQ(g->activeSheet(), 1);
    EXPECT_EQ(gColsNodeCompChamberRings, (ColumnList{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(g->text(3, 12, kHeaderRow2), "0.300");
    EXPECT_EQ(g->text(3, 11, kHeaderRow2), "0.250");
    EXPECT_EQ(g->text(3, 13, kHeaderRow2), "0.500");
    EXPECT_EQ(g->cellSpan(3, 10, kHeaderRow1)->cols, 6);
    EXPECT_EQ(gColsNodeCompLandings, (ColumnList{16, 17}));
    EXPECT_EQ(gColNodeCompTaperDepth, 18);
    EXPECT_EQ(g->text(3, 18, 1), "taper");  // cells move with their columns
    EXPECT_EQ(gColNodeCompSlabDepth, 24);
    EXPECT_EQ(gColNodeCompMakeUp, 27);
    EXPECT_EQ(gColNodeCompRingLayout, 29);
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{30}));
    EXPECT_EQ(g->maxCols(3), 30);

    // A new smallest size goes first, and the caption follows it.
    EXPECT_EQ(AddNodeCompColumn(*g, "Landings", "0.1"), "");
    EXPECT_EQ(g->text(3, 16, kHeaderRow2), "0.100");
    EXPECT_EQ(g->text(3, 16, kHeaderRow1), "Landings");
    EXPECT_EQ(gColsNodeCompLandings, (ColumnList{16, 17, 18}));
}

TEST_F(UserColumnsTest, ShaftRingsAppendAndRefuseDuplicates) {
    EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Shaft", "2"), "");
    EXPECT_EQ(g->text(3, gColsNodeCompShaftRings.back(), kHeaderRow2), "2.000");
    EXPECT_EQ(gColsNodeCompShaftRings.size(), 6u);
    const std::int32_t cols = g->maxCols(3);
    // A size the group shows already, typed as it shows or with decimals the
    // header does not keep.
    for (const char* typed : {"0.25", "0.2504", "0.2495", "2.0001"}) {
        EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Shaft", typed), std::string(kDuplicateColumnHeader)) << typed;
        EXPECT_EQ(g->maxCols(3), cols) << typed;
    }
    // One that rounds to a new size goes in its place: 0.3496 shows as 0.350.
    EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Shaft", "0.3496"), "");
    EXPECT_EQ(g->maxCols(3), cols + 1);
}

// A size typed with a thousands separator passes the command's numeric check
// as the whole number, and that is the size the column gets: "1,250" is
// 1250.000, after the largest shaft ring 1.000, not the 1 before the comma,
// which the group holds already.
TEST_F(UserColumnsTest, ASizeTypedWithAThousandsSeparatorIsTheWholeNumber) {
    const std::int32_t last = gColsNodeCompShaftRings.back();
    ASSERT_EQ(g->text(3, last, kHeaderRow2), "1.000");
    EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Shaft", "1,250"), "");
    ASSERT_EQ(gColsNodeCompShaftRings.size(), 6u);
    EXPECT_EQ(gColsNodeCompShaftRings.back(), last + 1);
    EXPECT_EQ(g->text(3, last + 1, kHeaderRow2), "1250.000");
    // Typed again with the separator, or without it, it is that size again.
    for (const char* typed : {"1,250.000", "1250"})
        EXPECT_EQ(AddNodeCompColumn(*g, "Rings in Shaft", typed), std::string(kDuplicateColumnHeader)) << typed;
}

TEST_F(UserColumnsTest, OthersAndCustomColumns) {
    EXPECT_EQ(AddNodeCompColumn(*g, "Others", "Step irons"), "");
    EXPECT_EQ(gColsNodeCompOthers, (ColumnList{24, 25, 26}));
    EXPECT_EQ(g->text(3, 26, kHeaderRow2), "Step irons");
    EXPECT_EQ(gColNodeCompMakeUp, 27);
    EXPECT_EQ(AddNodeCompColumn(*g, "Custom", "Notes"), "");
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{30, 31}));
    EXPECT_EQ(g->colWidth(3, 31), 800);
    EXPECT_EQ(g->cellSpan(3, 31, kHeaderRow1)->col, 30);
    EXPECT_EQ(g->cellSpan(3, 30, kHeaderRow1)->cols, 2);

    // Deleting the first Others column keeps the caption over the rest.
    DeleteNodeCompColumn(*g, "Others", 24);
    EXPECT_EQ(gColsNodeCompOthers, (ColumnList{24, 25}));
    EXPECT_EQ(g->text(3, 24, kHeaderRow1), "Others");
    EXPECT_EQ(g->text(3, 24, kHeaderRow2), "Brick Depth");
    EXPECT_EQ(gColNodeCompMakeUp, 26);
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{29, 30}));
    EXPECT_EQ(g->maxCols(3), 30);  // 29 laid out, two added, one deleted
    // The only column of a group, or one outside it, is not deleted.
    DeleteNodeCompColumn(*g, "Custom", 5);
    DeleteNodeCompColumn(*g, "Custom", 29);
    DeleteNodeCompColumn(*g, "Custom", 29);
    EXPECT_EQ(gColsNodeCompCustom, (ColumnList{29}));
    DeleteNodeCompColumn(*g, "Rings in Chamber", 10);
    EXPECT_EQ(gColsNodeCompChamberRings, (ColumnList{10, 11, 12, 13}));
    EXPECT_EQ(g->maxCols(3), 28);
    EXPECT_EQ(g->text(3, 10, kHeaderRow1), "Rings in Chamber");
    EXPECT_EQ(gColNodeCompTaperDepth, 16);
}

TEST_F(UserColumnsTest, PipeComponentOthers) {
    EXPECT_EQ(AddPipeCompColumn(*g, "Items", "x"), "");
    EXPECT_EQ(g->maxCols(4), 10);
    EXPECT_EQ(AddPipeCompColumn(*g, "Others", "Seal"), "");
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{10, 11}));
    EXPECT_EQ(g->colWidth(4, 11), 800);
    EXPECT_FALSE(g->colHidden(4, 11));
    DeletePipeCompColumn(*g, "Others", 10);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{10}));
    EXPECT_EQ(g->maxCols(4), 10);
    EXPECT_EQ(g->text(4, 10, kHeaderRow2), "Seal");
    EXPECT_EQ(g->text(4, 10, kHeaderRow1), "Others");
    EXPECT_EQ(g->text(4, gColPipeCompMakeUp, kHeaderRow1), "Make Up");
}

TEST_F(UserColumnsTest, LoadPipeCompTitles) {
    g->setText(4, 1, 2, "old row");
    g->setText(4, 2, 1, "old first row");
    LoadPipeCompTitles(*g, "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,2.5,Make Up;-1,...;-1,");
    EXPECT_EQ(g->text(4, 2, 1), "");  // the old rows go
    EXPECT_EQ(gColsPipeCompItems, (ColumnList{4, 5}));
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 0}));
    EXPECT_EQ(gColPipeCompMakeUp, 6);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{7}));
    EXPECT_EQ(g->maxCols(4), 7);
    EXPECT_EQ(g->maxRows(4), 1);
    EXPECT_EQ(g->text(4, 1, 1), "");
    EXPECT_EQ(g->colWidth(4, 6), 800);
    EXPECT_EQ(g->colWidth(4, 1), 900);
    for (std::int32_t c : {4, 5, 7}) EXPECT_EQ(g->colWidth(4, c), 700) << c;
    EXPECT_EQ(g->text(4, 4, kHeaderRow1), "Down Node to Up Node");
    // The columns' kinds: the keys read-only, the items and Others typed.
    EXPECT_EQ(g->cellType(4, 1, 1), CellType::Static);
    EXPECT_EQ(g->cellType(4, 4, 1), CellType::Edit);
    EXPECT_EQ(g->hAlign(4, 4, 1), HAlign::Right);

    // An empty item is titled "[]" with 3 decimals.
    LoadPipeCompTitles(*g, "[]=Down~Up;-1,Guid Ref;-1,Type;-1,,Make Up;-1,a;-1,");
    EXPECT_EQ(g->text(4, 4, kHeaderRow2), "[]");
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3}));
}

// The fixed columns keep their own titles however the list spells them, the
// Guid Ref column is hidden, and an Others entry without a title is "[]".
TEST_F(UserColumnsTest, LoadPipeCompTitlesFixedColumnsAndUntitledOthers) {
    // Columns hidden before come back, but for Guid Ref.
    for (std::int32_t c : {1, 4, 7}) g->setColHidden(4, c, true);
    LoadPipeCompTitles(*g, "cols]=down~up;-1,GUID REF;-1,type;-1,Stub;3,MAKE UP;-1,,Notes;-1,");
    EXPECT_EQ(gColPipeCompDownUp, 1);
    EXPECT_EQ(gColPipeCompGuidRef, 2);
    EXPECT_EQ(gColPipeCompType, 3);
    EXPECT_EQ(gColsPipeCompItems, (ColumnList{4}));
    EXPECT_EQ(gColPipeCompMakeUp, 5);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{6, 7}));
    EXPECT_EQ(g->maxCols(4), 7);
    // The fixed columns are titled across both header rows.
    const struct {
        std::int32_t col, headerRow;
        std::string title;
    } titles[] = {{1, kHeaderRow1, "Down~Up"}, {2, kHeaderRow1, "Guid Ref"}, {3, kHeaderRow1, "Type"},
                  {5, kHeaderRow1, "Make Up"},  {6, kHeaderRow2, "[]"},       {7, kHeaderRow2, "Notes"}};
    for (const auto& t : titles) EXPECT_EQ(g->text(4, t.col, t.headerRow), t.title) << t.col;
    EXPECT_EQ(g->text(4, 6, kHeaderRow1), "Others");
    EXPECT_TRUE(g->colHidden(4, 2));
    for (std::int32_t c : {1, 3, 4, 5, 6, 7}) EXPECT_FALSE(g->colHidden(4, c)) << c;
    // Without a "]=" the whole text is the list.
    LoadPipeCompTitles(*g, "Down~Up;-1,Guid Ref;-1,Type;-1,A;3,B;0,Make Up;-1,N;-1,");
    EXPECT_EQ(gColsPipeCompItems, (ColumnList{4, 5}));
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 0}));
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{7}));
    // The "]=" may open the text.
    LoadPipeCompTitles(*g, "]=Down~Up;-1,Guid Ref;-1,Type;-1,A;3,Make Up;-1,N;-1,");
    EXPECT_EQ(gColPipeCompMakeUp, 5);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{6}));
    LoadPipeCompTitles(*g, "Down~Up;-1,Guid Ref;-1,Type;-1,A;3,B;0,Make Up;-1,N;-1,");
    // A list with no entries changes nothing.
    LoadPipeCompTitles(*g, "[]=");
    EXPECT_EQ(g->maxCols(4), 7);
    EXPECT_EQ(gColPipeCompMakeUp, 6);
}

TEST_F(UserColumnsTest, PipeComponentListsWithoutItemsOrOthersAreRefused) {
    g->setText(4, 1, 1, "A~B");
    for (const char* bad : {"[]=Down~Up;-1,Guid Ref;-1,Type;-1,Make Up;-1,a;-1,",
                            "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Make Up;-1,",
                            "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Make Up;-1"}) {
        EXPECT_THROW(LoadPipeCompTitles(*g, bad), RuntimeError) << bad;
        EXPECT_EQ(g->text(4, 1, 1), "A~B") << bad;
        EXPECT_EQ(g->maxCols(4), 10) << bad;
    }
}

TEST_F(UserColumnsTest, UnknownOrEmptyGroupsChangeNothing) {
    const std::int32_t nodeCols = g->maxCols(3), pipeCols = g->maxCols(4);
    EXPECT_NE(AddNodeCompColumn(*g, "Rings", "0.3"), "");
    EXPECT_NE(AddNodeCompColumn(*g, "others", "x"), "");  // the group's name as given
    DeleteNodeCompColumn(*g, "Landings ", gColsNodeCompLandings.front());
    gColsNodeCompLandings.clear();
    EXPECT_NE(AddNodeCompColumn(*g, "Landings", "0.3"), "");
    EXPECT_EQ(g->maxCols(3), nodeCols);
    DeletePipeCompColumn(*g, "Items", gColsPipeCompOthers.front());
    DeletePipeCompColumn(*g, "Others", gColsPipeCompOthers.front());  // its only column
    DeletePipeCompColumn(*g, "Others", 1);                            // not one of the group
    EXPECT_EQ(g->maxCols(4), pipeCols);
    EXPECT_EQ(gColsPipeCompOthers, (ColumnList{10}));
}

TEST_F(UserColumnsTest, LoadPipeCompTitlesWithRowsNeverLeavesTheSheetEmpty) {
    g->setText(4, 1, 1, "A~B");
    // A bad list changes nothing.
    EXPECT_THROW(LoadPipeCompTitles(*g, "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;x,Make Up;-1,a;-1,", {{"C~D"}}),
                 RuntimeError);
    for (const char* lacking : {"[]=Guid Ref;-1,Type;-1,Stub;3,Make Up;-1,a;-1,",
                                "[]=Down~Up;-1,Type;-1,Stub;3,Make Up;-1,a;-1,",
                                "[]=Down~Up;-1,Guid Ref;-1,Stub;3,Make Up;-1,a;-1,",
                                "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,a;-1,"})
        EXPECT_THROW(LoadPipeCompTitles(*g, lacking, {{"C~D"}}), RuntimeError) << lacking;
    EXPECT_EQ(g->text(4, 1, 1), "A~B");
    EXPECT_EQ(g->maxCols(4), 10);

    LoadPipeCompTitles(*g, "[]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;2,Make Up;-1,Notes;-1,",
                       {{"C~D", "{G}", "PVC", "0.5", "1.2", "n"}, {"E~F"}});
    EXPECT_EQ(g->maxRows(4), 2);
    EXPECT_EQ(g->text(4, 1, 1), "C~D");
    EXPECT_EQ(g->text(4, 6, 1), "n");
    EXPECT_EQ(g->text(4, 1, 2), "E~F");
    EXPECT_EQ(g->decimals(4, 4, 2), 2);
    EXPECT_EQ(g->cellType(4, gColPipeCompMakeUp, 1), CellType::Static);
    // Each row copied back gets the sheet's row formats: Down~Up and Type
    // read left, a make-up item is a number cell.
    for (std::int32_t r : {1, 2}) {
        EXPECT_EQ(g->hAlign(4, gColPipeCompDownUp, r), HAlign::Left) << r;
        EXPECT_EQ(g->hAlign(4, gColPipeCompType, r), HAlign::Left) << r;
        EXPECT_EQ(g->cellType(4, 4, r), CellType::Number) << r;
    }
}

}  // namespace
}  // namespace fluvanta
