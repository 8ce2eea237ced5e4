// Ring counts and standard pipe lengths filled into a selected range.
#include "EditTestSupport.h"
#include "network/calc/AutoCalcRange.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

class AutoCalcTest : public test::EditTest {
protected:
    std::vector<std::string> cells(int sheet, const ColumnList& cols, std::int32_t row) const {
        std::vector<std::string> out;
        for (std::int32_t c : cols) out.push_back(text(sheet, c, row));
        return out;
    }
    std::vector<std::string> titles(int sheet, const ColumnList& cols) const {
        return cells(sheet, cols, grid::kHeaderRow2);
    }
};

// The figures below rest on the default layout: ring heights 0.150 to 1.000
// in the chamber and in the shaft, and the pipe items Stub, Rocker, 2.5 m
// pieces, Rocker, Stub (only the pieces counted, with no decimals).
TEST_F(AutoCalcTest, DefaultLayoutOfTheItemColumns) {
    const std::vector<std::string> rings{"0.150", "0.250", "0.500", "0.750", "1.000"};
    EXPECT_EQ(titles(kNodeCompSheet, gColsNodeCompChamberRings), rings);
    EXPECT_EQ(titles(kNodeCompSheet, gColsNodeCompShaftRings), rings);
    EXPECT_EQ(titles(kPipeCompSheet, gColsPipeCompItems),
              (std::vector<std::string>{"Stub", "Rocker", "2.5", "Rocker", "Stub"}));
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(g->decimals(kPipeCompSheet, gColsPipeCompItems[k], 1), k == 2 ? 0 : 3) << k;
}

TEST_F(AutoCalcTest, RingCountsFillOneRingGroup) {
    ASSERT_EQ(gColsNodeCompChamberRings.size(), 5u);
    ASSERT_FALSE(gColsNodeCompShaftRings.empty());
    const int s = kNodeCompSheet;
    const std::int32_t last = g->maxCols(s);
    struct Case {
        const char* name;
        const char* makeUp;
        std::int32_t c1, c2;
        std::vector<std::string> chamber, shaft;
        const char* makeUpAfter;  // MH1 is on no Nodes row: the recalculation keeps it
    } cases[] = {
        // 2.750 of make-up: two of 1.000 and one of 0.750.
        {"chamber rings", "2.750", gColsNodeCompChamberRings.front(), gColsNodeCompChamberRings.back(),
         {"", "", "", "1", "2"}, {"", "", "", "", ""}, "0.000"},
        {"from ID to the last column", "2.750", last, gColNodeCompId, {"", "", "", "1", "2"}, {"", "", "", "", ""},
         "0.000"},
        {"from a landing on", "2.750", gColsNodeCompLandings.front(), last, {"", "", "", "", ""},
         {"", "", "", "1", "2"}, "0.000"},
        {"ending before the shaft rings", "2.750", gColsNodeCompLandings.front(), gColNodeCompTaperDepth,
         {"", "", "", "", ""}, {"", "", "", "", ""}, "2.750"},
        // 2.900: two of 1.000, one of 0.750 and one of 0.150, to the last
        // millimetre, in either group.
        {"every ring height used", "2.900", gColNodeCompFirstRingAdjust, gColsNodeCompChamberRings.back(),
         {"1", "", "", "1", "2"}, {"", "", "", "", ""}, "0.000"},
        {"every shaft ring height used", "2.900", gColNodeCompTaperDepth, gColNodeCompSlabDepth,
         {"", "", "", "", ""}, {"1", "", "", "1", "2"}, "0.000"},
    };
    // The cells either side of each ring group keep what the user typed:
    // Base to First Ring and First Ring Adjust before the chamber rings, the
    // landings (ring heights of their own) and Taper Depth before the shaft.
    // Slab Depth after the shaft rings is no ring either, however far the
    // selection runs.
    const ColumnList kept{gColNodeCompBaseToFirstRing, gColNodeCompFirstRingAdjust, gColsNodeCompLandings.front(),
                          gColsNodeCompLandings.back(), gColNodeCompTaperDepth, gColNodeCompSlabDepth};
    const std::vector<std::string> typed{"0.850", "0.100", "1", "1", "0.300", "0.150"};
    ASSERT_EQ(gColsNodeCompShaftRings.back() + 1, gColNodeCompSlabDepth);
    ASSERT_EQ(gColsNodeCompLandings.back() + 1, gColNodeCompTaperDepth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->clearRange(s, CellRange::rows(1, 1));
        g->setText(s, gColNodeCompId, 1, "MH1");
        g->setText(s, gColNodeCompMakeUp, 1, c.makeUp);
        for (std::size_t k = 0; k < kept.size(); ++k) g->setText(s, kept[k], 1, typed[k]);
        g->setSelection(s, CellRange::block(c.c1, 1, c.c2, 1));
        gNetworkModified = false;
        AutoCalcNodeCompRange(*g);
        EXPECT_EQ(cells(s, gColsNodeCompChamberRings, 1), c.chamber);
        EXPECT_EQ(cells(s, gColsNodeCompShaftRings, 1), c.shaft);
        EXPECT_EQ(text(s, gColNodeCompMakeUp, 1), c.makeUpAfter);
        EXPECT_EQ(cells(s, kept, 1), typed);
        EXPECT_EQ(gNetworkModified, c.chamber[4] == "2" || c.shaft[4] == "2");
    }
    // Rings already counted go back into the height first, from every ring
    // column of the selection.
    struct Counted {
        const char* name;
        const char* makeUp;
        std::vector<std::string> before, after;
    } counted[] = {
        // 0.350 of make-up and one 0.150 ring are 0.500: one ring of 0.500.
        {"first column", "0.350", {"1", "", "", "", ""}, {"", "", "1", "", ""}},
        // 0.250 + 0.500 + 1.000 = 1.750: one of 1.000 and one of 0.750.
        {"further columns", "0.250", {"", "", "1", "", "1"}, {"", "", "", "1", "1"}},
    };
    for (const Counted& c : counted) {
        SCOPED_TRACE(c.name);
        g->clearRange(s, CellRange::rows(1, 1));
        g->setText(s, gColNodeCompId, 1, "MH1");
        g->setText(s, gColNodeCompMakeUp, 1, c.makeUp);
        for (std::size_t k = 0; k < c.before.size(); ++k)
            g->setText(s, gColsNodeCompChamberRings[k], 1, c.before[k]);
        g->setSelection(s, CellRange::block(gColsNodeCompChamberRings.front(), 1, gColsNodeCompChamberRings.back(), 1));
        AutoCalcNodeCompRange(*g);
        EXPECT_EQ(cells(s, gColsNodeCompChamberRings, 1), c.after);
        EXPECT_EQ(text(s, gColNodeCompMakeUp, 1), "0.000");
    }
}

TEST_F(AutoCalcTest, StandardLengthsThenSharedItems) {
    const int s = kPipeCompSheet;
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);  // Stub, Rocker, 2.5, Rocker, Stub
    // Top-down, bottom-up, and whole columns (every row holding data).
    const CellRange selections[] = {CellRange::block(gColPipeCompGuidRef, 1, gColPipeCompMakeUp, 2),
                                    CellRange::block(gColPipeCompMakeUp, 2, gColPipeCompGuidRef, 1),
                                    CellRange::columns(gColPipeCompGuidRef, gColPipeCompMakeUp)};
    for (const CellRange& selection : selections) {
        SCOPED_TRACE(selection.row);
        for (std::int32_t r : {1, 2}) {
            g->clearRange(s, CellRange::rows(r, r));
            g->setText(s, gColPipeCompMakeUp, r, "6.200");
        }
        // Items counted already go back into the length first: 1.100 of
        // make-up, a 0.100 stub and two 2.5 m pieces are 6.200 too.
        g->setText(s, gColPipeCompMakeUp, 2, "1.100");
        g->setText(s, gColsPipeCompItems[0], 2, "0.100");
        g->setText(s, gColsPipeCompItems[2], 2, "2");
        // Starting at Guid Ref: the Type column is never filled.
        g->setSelection(s, selection);
        AutoCalcPipeCompRange(*g);
        for (std::int32_t r : {1, 2}) {
            // 2.5 x 2 leaves 1.2; 1 whole metre does not share among 4, so
            // 1.196 is shared: 0.299 each.
            EXPECT_EQ(cells(s, gColsPipeCompItems, r),
                      (std::vector<std::string>{"0.299", "0.299", "2", "0.299", "0.299"}));
            EXPECT_EQ(text(s, gColPipeCompType, r), "");
        }
    }
    // The first item a standard 3 m length: two of them leave 0.200 for the
    // 2.5 m pieces (none) and the three items without a length, 0.067 each,
    // which use it all up.
    g->setText(s, gColsPipeCompItems.front(), grid::kHeaderRow2, "3");
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "6.200");
    g->setSelection(s, CellRange::block(gColPipeCompGuidRef, 1, gColPipeCompMakeUp, 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"2", "0.067", "", "0.067", "0.067"}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "0.000");
    // A standard length shorter than a hundredth divides nothing: no count
    // of it, and the other three items share 1.200 less 3 mm (0.399 each).
    g->setText(s, gColsPipeCompItems.front(), grid::kHeaderRow2, "0.004");
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "6.200");
    g->setSelection(s, CellRange::block(gColPipeCompGuidRef, 1, gColPipeCompMakeUp, 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"", "0.399", "2", "0.399", "0.399"}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "0.000");
    // A centimetre short of two pieces takes one: 2.490 left over.
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "4.990");
    g->setSelection(s, CellRange::cell(gColsPipeCompItems[2], 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"", "", "1", "", ""}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "2.490");
    // The 2.5 m column alone: two pieces, 1.200 left over.
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "6.200");
    g->setSelection(s, CellRange::cell(gColsPipeCompItems[2], 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"", "", "2", "", ""}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "1.200");
    g->setText(s, gColsPipeCompItems.front(), grid::kHeaderRow2, "Stub");
    // Shares of whole metres and of nothing: the first stub and rocker alone
    // share 2.000 (2 modulo 2 is 0, so 1.000 each); over all five items 5.000
    // is two 2.5 m pieces and a share of 0, which leaves the cells empty.
    const struct {
        const char* makeUp;
        std::int32_t c1, c2;
        std::vector<std::string> items;
    } shares[] = {
        {"2.000", gColsPipeCompItems[0], gColsPipeCompItems[1], {"1.000", "1.000", "", "", ""}},
        {"5.000", gColsPipeCompItems[0], gColsPipeCompItems[4], {"", "", "2", "", ""}},
    };
    for (const auto& c : shares) {
        SCOPED_TRACE(c.makeUp);
        g->clearRange(s, CellRange::rows(1, 1));
        g->setText(s, gColPipeCompMakeUp, 1, c.makeUp);
        g->setSelection(s, CellRange::block(c.c1, 1, c.c2, 1));
        AutoCalcPipeCompRange(*g);
        EXPECT_EQ(cells(s, gColsPipeCompItems, 1), c.items);
        EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "0.000");
    }
    // A second column of the same standard length is not counted, nor
    // shared: the last stub titled 2.5 too, 6.200 is two pieces in the first
    // 2.5 m column and 1.196 shared by the three items without a length
    // (1.200 less 4 x 1 mm, m being 4), which leaves 1.196 - 3 x 0.299.
    const std::string title = std::string(text(s, gColsPipeCompItems[4], grid::kHeaderRow2));
    g->setText(s, gColsPipeCompItems[4], grid::kHeaderRow2, "2.5");
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "6.200");
    g->setSelection(s, CellRange::block(gColsPipeCompItems[0], 1, gColsPipeCompItems[4], 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"0.299", "0.299", "2", "0.299", ""}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "0.299");
    g->setText(s, gColsPipeCompItems[4], grid::kHeaderRow2, title);
}

// The filled row is recalculated from its pipe: its Type comes back and its
// Make Up is worked again between the walls. Nodes without chambers 6.2
// apart at one level: two 2.5 m pieces leave 1.2, shared as 1.196 (0.299
// each, Make Up 0.000 as filled), and the recalculation finds
// 6.2 - 2 x 2.5 - 4 x 0.299 = 0.004 left.
TEST_F(AutoCalcTest, TheFilledRowIsRecalculatedFromItsPipe) {
    const int s = kPipeCompSheet;
    const std::int32_t a = addNode("A", 100, 100, 12, 10, "");
    const std::int32_t b = addNode("B", 106.2, 100, 12, 10, "");
    const std::int32_t p = addPipe(a, b, "P150");
    const std::int32_t r = FindPipeCompRow(*g, guidOf(p));
    ASSERT_GE(r, 1);
    RecalcRow(*g, s, r);
    ASSERT_EQ(text(s, gColPipeCompMakeUp, r), "6.200");
    g->setText(s, gColPipeCompType, r, "");
    g->setSelection(s, CellRange::block(gColsPipeCompItems.front(), r, gColsPipeCompItems.back(), r));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, r), (std::vector<std::string>{"0.299", "0.299", "2", "0.299", "0.299"}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, r), "0.004");
    EXPECT_EQ(text(s, gColPipeCompType, r), "P150");
}

}  // namespace
}  // namespace fluvanta
