// Ring counts and standard pipe lengths filled into a selected range.
#include <algorithm>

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
        // Ending on the first landing: the landing is no chamber ring.
        {"ending on the first landing", "2.750", gColsNodeCompChamberRings.front(), gColsNodeCompLandings.front(),
         {"", "", "", "1", "2"}, {"", "", "", "", ""}, "0.000"},
        // One column alone: two of 1.000, 0.750 left over.
        {"the 1.000 ring alone", "2.750", gColsNodeCompChamberRings.back(), gColsNodeCompChamberRings.back(),
         {"", "", "", "", "2"}, {"", "", "", "", ""}, "0.750"},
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

// A height typed far beyond any chamber (1e300 of make-up, or 1e300 rings)
// has more hundredths than a count holds: its row is left as typed, as a
// row of no height is, and the rows after it are still filled. A ring height
// beyond any (1E+39 in the 1.000 column's header) divides nothing.
TEST_F(AutoCalcTest, AHeightTooLargeToCountLeavesItsRowAsTyped) {
    const int s = kNodeCompSheet;
    const ColumnList& rings = gColsNodeCompChamberRings;
    struct Case {
        const char* makeUp;
        std::vector<std::string> before;
    } cases[] = {
        {"1e300", {"", "", "", "", "1"}},
        {"1E+39", {"", "", "", "", ""}},
        {"0.500", {"", "", "", "", "1e300"}},
        {"-1e300", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makeUp);
        g->clearRange(s, CellRange::rows(1, 2));
        g->setText(s, gColNodeCompId, 1, "MH1");
        g->setText(s, gColNodeCompMakeUp, 1, c.makeUp);
        for (std::size_t k = 0; k < c.before.size(); ++k) g->setText(s, rings[k], 1, c.before[k]);
        g->setText(s, gColNodeCompId, 2, "MH2");
        g->setText(s, gColNodeCompMakeUp, 2, "2.750");
        g->setSelection(s, CellRange::block(rings.front(), 1, rings.back(), 2));
        AutoCalcNodeCompRange(*g);
        EXPECT_EQ(cells(s, rings, 1), c.before);
        EXPECT_EQ(text(s, gColNodeCompMakeUp, 1), c.makeUp);
        EXPECT_EQ(cells(s, rings, 2), (std::vector<std::string>{"", "", "", "1", "2"}));
        EXPECT_EQ(text(s, gColNodeCompMakeUp, 2), "0.000");
    }
    // 2.750 without the 1.000 rings: three of 0.750 and one of 0.500.
    g->setText(s, rings.back(), grid::kHeaderRow2, "1E+39");
    g->clearRange(s, CellRange::rows(1, 2));
    g->setText(s, gColNodeCompId, 1, "MH1");
    g->setText(s, gColNodeCompMakeUp, 1, "2.750");
    g->setSelection(s, CellRange::block(rings.front(), 1, rings.back(), 1));
    AutoCalcNodeCompRange(*g);
    EXPECT_EQ(cells(s, rings, 1), (std::vector<std::string>{"", "", "1", "3", ""}));
    EXPECT_EQ(text(s, gColNodeCompMakeUp, 1), "0.000");

    // The pipe items likewise: a make-up of 1e300 is left as typed.
    const int p = kPipeCompSheet;
    g->clearRange(p, CellRange::rows(1, 1));
    g->setText(p, gColPipeCompMakeUp, 1, "1e300");
    g->setSelection(p, CellRange::block(gColsPipeCompItems.front(), 1, gColsPipeCompItems.back(), 1));
    gNetworkModified = false;
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(p, gColsPipeCompItems, 1), (std::vector<std::string>{"", "", "", "", ""}));
    EXPECT_EQ(text(p, gColPipeCompMakeUp, 1), "1e300");
    EXPECT_FALSE(gNetworkModified);
    // A standard length of 1E+39 is never taken, as none of 9999 or more is:
    // the 2.5 m pieces take two of 6.200; m is 4, so 1.200 less 4 mm is
    // shared as 0.299 among the three items without a length, 0.299 left.
    g->setText(p, gColsPipeCompItems.front(), grid::kHeaderRow2, "1E+39");
    g->setText(p, gColPipeCompMakeUp, 1, "6.200");
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(p, gColsPipeCompItems, 1), (std::vector<std::string>{"", "0.299", "2", "0.299", "0.299"}));
    EXPECT_EQ(text(p, gColPipeCompMakeUp, 1), "0.299");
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

// The ring heights the division works with: a ring 4 mm too tall for what
// is left is not taken, though the make-up is that ring in whole
// centimetres; a ring of a centimetre divides; a height under half a
// centimetre divides nothing. The first chamber ring's height is set for
// each case. MH1 is on no Nodes row: the recalculation keeps the Make Up.
TEST_F(AutoCalcTest, RingHeightsThatTheDivisionTakes) {
    const int s = kNodeCompSheet;
    const std::int32_t first = gColsNodeCompChamberRings.front();
    const std::string title = std::string(text(s, first, grid::kHeaderRow2));
    ASSERT_EQ(title, "0.150");
    struct Case {
        const char* height;  // of the first chamber ring
        const char* makeUp;
        std::vector<std::string> chamber;
        const char* makeUpAfter;
    } const cases[] = {
        // 0.996: no 1.000 ring; 0.750 leaves 0.246, then one 0.150.
        {"0.150", "0.996", {"1", "", "", "1", ""}, "0.096"},
        // 2.760: two 1.000, one 0.750; the 0.010 left takes one 0.010 ring.
        {"0.010", "2.760", {"1", "", "", "1", "2"}, "0.000"},
        // A 0.004 ring is no divisor: the 0.010 stays.
        {"0.004", "2.760", {"", "", "", "1", "2"}, "0.010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " " + c.makeUp);
        g->setText(s, first, grid::kHeaderRow2, c.height);
        g->clearRange(s, CellRange::rows(1, 1));
        g->setText(s, gColNodeCompId, 1, "MH1");
        g->setText(s, gColNodeCompMakeUp, 1, c.makeUp);
        g->setSelection(s, CellRange::block(first, 1, gColsNodeCompChamberRings.back(), 1));
        AutoCalcNodeCompRange(*g);
        EXPECT_EQ(cells(s, gColsNodeCompChamberRings, 1), c.chamber);
        EXPECT_EQ(text(s, gColNodeCompMakeUp, 1), c.makeUpAfter);
    }
    g->setText(s, first, grid::kHeaderRow2, title);
}

// Several rows at once, selected either way: each row filled from its own
// Make Up; a row whose Make Up and rings come to nothing (an over-full
// chamber, -0.500 with one 0.500 ring) is left as it is, and selected alone
// it does not mark the network changed.
TEST_F(AutoCalcTest, EveryRowOfTheSelectionIsFilledAndOneWithNothingLeftAlone) {
    const int s = kNodeCompSheet;
    const std::int32_t c1 = gColsNodeCompChamberRings.front(), c2 = gColsNodeCompChamberRings.back();
    const std::vector<std::string> none{"", "", "", "", ""};
    struct Row {
        const char *id, *makeUp;
        std::vector<std::string> before, after;
        const char* makeUpAfter;
    } const rows[] = {
        // 2.750: two 1.000 and one 0.750.
        {"MH1", "2.750", none, {"", "", "", "1", "2"}, "0.000"},
        // 1.250: one 1.000 and one 0.250.
        {"MH2", "1.250", none, {"", "1", "", "", "1"}, "0.000"},
        {"MH3", "-0.500", {"", "", "1", "", ""}, {"", "", "1", "", ""}, "-0.500"},
    };
    struct Selection {
        std::int32_t r1, r2;
        bool modified;
    } const selections[] = {{1, 3, true}, {3, 1, true}, {3, 3, false}};
    for (const Selection& sel : selections) {
        SCOPED_TRACE(std::to_string(sel.r1) + " to " + std::to_string(sel.r2));
        for (std::int32_t r = 1; r <= 3; ++r) {
            const Row& row = rows[r - 1];
            g->clearRange(s, CellRange::rows(r, r));
            g->setText(s, gColNodeCompId, r, row.id);
            g->setText(s, gColNodeCompMakeUp, r, row.makeUp);
            for (std::size_t k = 0; k < row.before.size(); ++k)
                g->setText(s, gColsNodeCompChamberRings[k], r, row.before[k]);
        }
        g->setSelection(s, CellRange::block(c1, sel.r1, c2, sel.r2));
        gNetworkModified = false;
        AutoCalcNodeCompRange(*g);
        const std::int32_t lo = std::min(sel.r1, sel.r2), hi = std::max(sel.r1, sel.r2);
        for (std::int32_t r = 1; r <= 3; ++r) {
            SCOPED_TRACE(rows[r - 1].id);
            const bool selected = r >= lo && r <= hi;
            EXPECT_EQ(cells(s, gColsNodeCompChamberRings, r), selected ? rows[r - 1].after : rows[r - 1].before);
            EXPECT_EQ(text(s, gColNodeCompMakeUp, r), selected ? rows[r - 1].makeUpAfter : rows[r - 1].makeUp);
        }
        EXPECT_EQ(gNetworkModified, sel.modified);
    }
}

// The filled row is recalculated from its node: MH1, 2.000 deep with no
// chamber parts, has three 1.000 rings counted and shows -1.000 in orange;
// filling its chamber rings gives two 1.000 rings, and the recalculation
// shows the 0.000 left in grey.
TEST_F(AutoCalcTest, TheFilledRowIsRecalculatedFromItsNode) {
    const int s = kNodeCompSheet;
    addNode("MH1", 100, 100, 12, 10, "");
    RecalcSheet(*g, s);
    const std::int32_t r = FindNodeCompRow(*g, "MH1");
    ASSERT_GE(r, 1);
    g->setText(s, gColsNodeCompChamberRings.back(), r, "3");
    RecalcRow(*g, s, r);
    ASSERT_EQ(text(s, gColNodeCompMakeUp, r), "-1.000");
    ASSERT_TRUE(orange(s, gColNodeCompMakeUp, r));
    g->setSelection(s, CellRange::block(gColsNodeCompChamberRings.front(), r, gColsNodeCompChamberRings.back(), r));
    AutoCalcNodeCompRange(*g);
    EXPECT_EQ(cells(s, gColsNodeCompChamberRings, r), (std::vector<std::string>{"", "", "", "", "2"}));
    EXPECT_EQ(text(s, gColNodeCompMakeUp, r), "0.000");
    EXPECT_TRUE(grey(s, gColNodeCompMakeUp, r));
}

// Pipe rows with under a metre to fill, or nothing: 0.800 takes no 2.5 m
// piece, and one whole metre does not share among the four other items, so
// 0.796 is shared, 0.199 each. A row whose Make Up and items come to
// nothing (a 0.600 stub on a Make Up of -0.600, or 0.000 and no items) is
// left as it is and does not mark the network changed.
TEST_F(AutoCalcTest, PipeRowsWithUnderAMetreOrNothingToFill) {
    const int s = kPipeCompSheet;
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);  // Stub, Rocker, 2.5, Rocker, Stub
    const std::vector<std::string> none{"", "", "", "", ""};
    struct Case {
        const char* makeUp;
        std::vector<std::string> before, after;
        const char* makeUpAfter;
        bool modified;
    } const cases[] = {
        {"0.800", none, {"0.199", "0.199", "", "0.199", "0.199"}, "0.000", true},
        {"-0.600", {"0.600", "", "", "", ""}, {"0.600", "", "", "", ""}, "-0.600", false},
        {"0.000", none, none, "0.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makeUp);
        g->clearRange(s, CellRange::rows(1, 1));
        g->setText(s, gColPipeCompMakeUp, 1, c.makeUp);
        for (std::size_t k = 0; k < c.before.size(); ++k) g->setText(s, gColsPipeCompItems[k], 1, c.before[k]);
        g->setSelection(s, CellRange::block(gColsPipeCompItems.front(), 1, gColsPipeCompItems.back(), 1));
        gNetworkModified = false;
        AutoCalcPipeCompRange(*g);
        EXPECT_EQ(cells(s, gColsPipeCompItems, 1), c.after);
        EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), c.makeUpAfter);
        EXPECT_EQ(gNetworkModified, c.modified);
    }
}

// A standard length of one centimetre still divides: 6.200 is two 2.5 m
// pieces and 120 of the first item, leaving nothing to share.
TEST_F(AutoCalcTest, AStandardLengthOfOneCentimetreDivides) {
    const int s = kPipeCompSheet;
    const std::int32_t first = gColsPipeCompItems.front();
    const std::string title = std::string(text(s, first, grid::kHeaderRow2));
    g->setText(s, first, grid::kHeaderRow2, "0.010");
    g->clearRange(s, CellRange::rows(1, 1));
    g->setText(s, gColPipeCompMakeUp, 1, "6.200");
    g->setSelection(s, CellRange::block(first, 1, gColsPipeCompItems.back(), 1));
    AutoCalcPipeCompRange(*g);
    EXPECT_EQ(cells(s, gColsPipeCompItems, 1), (std::vector<std::string>{"120", "", "2", "", ""}));
    EXPECT_EQ(text(s, gColPipeCompMakeUp, 1), "0.000");
    g->setText(s, first, grid::kHeaderRow2, title);
}

}  // namespace
}  // namespace fluvanta
