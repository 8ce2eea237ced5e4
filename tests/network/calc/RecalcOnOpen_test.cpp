// The recalculation of all four sheets after a network is opened shares what
// one sheet's pass finds with the next; its cells must be those of the four
// sheets recalculated one at a time, byte for byte, on networks of every size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CalcTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"

namespace fluvanta {
namespace {

using test::CalcTest;

std::string Id(int i) { return "MH" + std::to_string(i); }
std::string Guid(int i) { return "{7C4D2E91-" + std::to_string(1000000 + i) + "-4A3B-8C5D-00AA11BB22CC}"; }

// n nodes 20 m apart on a grid 100 wide, inverts falling towards the first,
// a chain of pipes from node i (down) to node i + 1 (up), 3 in 100 of them
// junction pipes onto chain pipes further down, and the awkward rows a
// user's file holds: a node with no levels, a node typed twice, a node
// without an ID, a pipe to a node that does not exist, a chamber the
// library lacks. (Every pipe has its GUID: one made by the recalculation
// would differ from run to run.)
void FillNetwork(Grid& g, int n) {
    const int junctions = n * 3 / 100, chain = n - junctions;
    g.setMaxRows(kNodesSheet, n);
    for (int i = 1; i <= n; ++i) {
        const int s = kNodesSheet;
        g.setText(s, gColNodeId, i, i == n / 2 ? Id(i - 1) : i == n / 3 ? std::string() : Id(i));
        g.setText(s, gColNodeEasting, i, std::to_string(412000 + 20 * ((i - 1) % 100)) + ".000");
        g.setText(s, gColNodeNorthing, i, std::to_string(286000 + 20 * ((i - 1) / 100)) + ".000");
        if (i != n / 4) {
            g.setText(s, gColNodeCoverLevel, i, std::to_string(50.0 + i * 0.01));
            g.setText(s, gColNodeDepth, i, i % 11 == 0 ? "1.65" : "1.500");
        }
        g.setText(s, gColNodeType, i, i % 7 == 0 ? "BOX" : i == n / 5 ? "MH9000" : "MH1200");
    }
    g.setMaxRows(kPipesSheet, n);
    for (int i = 1; i <= chain; ++i) {
        const int s = kPipesSheet;
        g.setText(s, gColPipeDownId, i, Id(i));
        g.setText(s, gColPipeUpId, i, i == chain / 2 ? std::string("MH0") : Id(i + 1));
        g.setText(s, gColPipeType, i, i % 9 == 0 ? "P150" : "P300");
        g.setText(s, gColPipeGuid, i, Guid(i));
    }
    for (int k = 0; k < junctions; ++k) {
        const int s = kPipesSheet, row = chain + 1 + k, main = 2 + k * 30;
        g.setText(s, gColPipeDownId, row, "J(" + Id(main + 1) + ",10," + Id(main) + ")");
        g.setText(s, gColPipeUpId, row, Id((main + 300 - 1) % n + 1));
        g.setText(s, gColPipeType, row, "P150");
        g.setText(s, gColPipeGuid, row, Guid(row));
        g.setText(s, gColPipeConnectsTo, row, Guid(main));
    }
}

// A fingerprint of every row of the four sheets: its texts, back colours,
// cell types and alignments.
std::vector<std::uint64_t> RowPrints(const Grid& g) {
    std::vector<std::uint64_t> prints;
    for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) {
        prints.push_back(0xFFFF0000ULL + static_cast<std::uint64_t>(g.maxRows(s)));
        for (std::int32_t r = 1; r <= g.maxRows(s); ++r) {
            std::uint64_t h = 1469598103934665603ULL;
            const auto mix = [&](std::string_view t) {
                for (unsigned char c : t) h = (h ^ c) * 1099511628211ULL;
                h = (h ^ 0x1F) * 1099511628211ULL;
            };
            for (std::int32_t c = 1; c <= g.maxCols(s); ++c) {
                mix(g.text(s, c, r));
                mix(std::to_string(g.backColor(s, c, r)));
                mix(std::to_string(static_cast<int>(g.cellType(s, c, r))) + "," +
                    std::to_string(static_cast<int>(g.hAlign(s, c, r))));
            }
            prints.push_back(h);
        }
    }
    return prints;
}

class RecalcOnOpen : public CalcTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                      test::Manhole("BOX", 1.0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3)},
                                     {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {}, {});
    }
    // The network laid out afresh and filled.
    Grid& fresh(int n) {
        ResetWorksheets();
        Grid& g = st.layOut(20);
        FillNetwork(g, n);
        return g;
    }
};

TEST_P(RecalcOnOpen, AllSheetsAtOnceGiveTheCellsOfEachSheetInTurn) {
    const int n = GetParam();
    // Opened, then recalculated again over its own results (as F11 does).
    std::vector<std::uint64_t> inTurn[2], atOnce[2];
    Grid& one = fresh(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(one, s);
        inTurn[pass] = RowPrints(one);
    }
    // Sanity: the sheets were computed (a pipe length, a component row).
    ASSERT_FALSE(one.text(kPipesSheet, gColPipeLength, 1).empty());
    ASSERT_EQ(one.text(kPipeCompSheet, gColPipeCompGuidRef, 1), Guid(1));

    Grid& all = fresh(n);
    for (int pass = 0; pass < 2; ++pass) {
        RecalcAllSheets(all);
        atOnce[pass] = RowPrints(all);
        ASSERT_EQ(atOnce[pass].size(), inTurn[pass].size());
        for (std::size_t i = 0; i < atOnce[pass].size(); ++i)
            ASSERT_EQ(atOnce[pass][i], inTurn[pass][i]) << "pass " << pass << ", fingerprint " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecalcOnOpen, ::testing::Values(200, 1000, 10000));

// The component rows rebuilt on opening are formatted as one block: the
// first row as every other, each column keeping the cell kind and alignment
// of its column, its lock and decimals (the rows differ only in their texts
// and colours).
TEST_F(RecalcOnOpen, TheFirstComponentRowsAreFormattedAsTheRest) {
    // Also with every node given its ID, so that the rows rebuilt are in
    // step and formatted only as they are written.
    for (const bool everyId : {false, true}) {
        SCOPED_TRACE(everyId ? "every node with its ID" : "a node without an ID");
        Grid& g = fresh(200);
        if (everyId) g.setText(kNodesSheet, gColNodeId, 200 / 3, "MH9999");
        RecalcAllSheets(g);
        for (int s : {kNodeCompSheet, kPipeCompSheet}) {
            ASSERT_GT(g.maxRows(s), 3);
            for (std::int32_t r : {2, g.maxRows(s)})
                for (std::int32_t c = 1; c <= g.maxCols(s); ++c) {
                    SCOPED_TRACE("sheet " + std::to_string(s) + ", column " + std::to_string(c) + ", row " +
                                 std::to_string(r));
                    CellFormat first = g.format(s, c, 1), other = g.format(s, c, r);
                    first.backColor = other.backColor = 0;  // orange marks are the rows' own
                    EXPECT_TRUE(first == other);
                }
        }
    }
}

// `text` into the cell of every `every`th chain pipe.
void PutEvery(Grid& g, int chain, int every, std::int32_t col, const char* text) {
    for (int r = every; r <= chain; r += every) g.setText(kPipesSheet, col, r, text);
}

// The pass over all sheets takes each pipe's end levels once, from the
// nodes' inverts it copies and the inlet, and hands them on to the make-up
// lengths: the level cells a user's file holds, each kind in its own
// network, end as the sheets recalculated one at a time leave them.
TEST_F(RecalcOnOpen, EveryKindOfEndLevelEndsAsEachSheetInTurn) {
    const int n = 200, chain = n - n * 3 / 100;
    struct Case {
        const char* what;
        void (*edit)(Grid& g, int n, int chain);
    };
    const Case cases[] = {
        {"inlet levels above the outlet", [](Grid& g, int, int chain) { PutEvery(g, chain, 5, gColPipeDownInlet, "50.125"); }},
        {"inlet levels of 0 (the outlet governs)", [](Grid& g, int, int chain) { PutEvery(g, chain, 4, gColPipeDownInlet, "0"); }},
        {"inlet levels of 0.000", [](Grid& g, int, int chain) { PutEvery(g, chain, 3, gColPipeDownInlet, "0.000"); }},
        {"inlet levels of -999", [](Grid& g, int, int chain) { PutEvery(g, chain, 6, gColPipeDownInlet, "-999"); }},
        {"inlet levels that are text", [](Grid& g, int, int chain) { PutEvery(g, chain, 7, gColPipeDownInlet, "49.2m"); }},
        {"node inverts typed, no depths",
         [](Grid& g, int n, int) {
             for (int r = 2; r <= n; r += 3) {
                 g.setText(kNodesSheet, gColNodeDepth, r, "");
                 g.setText(kNodesSheet, gColNodeInvertLevel, r, std::to_string(48.0 + r * 0.01));
             }
         }},
        {"node inverts of -999 beside known covers",
         [](Grid& g, int n, int) {
             for (int r = 3; r <= n; r += 8) {
                 g.setText(kNodesSheet, gColNodeCoverLevel, r, "");
                 g.setText(kNodesSheet, gColNodeDepth, r, "");
                 g.setText(kNodesSheet, gColNodeInvertLevel, r, "-999");
             }
         }},
        {"junctions soffit, offset and invert to their mains",
         [](Grid& g, int n, int chain) {
             const char* sio[] = {"S", "O:0.25", "I", ""};
             for (int r = chain + 1; r <= n; ++r) g.setText(kPipesSheet, gColPipeJunctionSio, r, sio[r % 4]);
         }},
        {"junctions with typed inlets onto mains with inlets",
         [](Grid& g, int n, int chain) {
             for (int r = chain + 1; r <= n; ++r) g.setText(kPipesSheet, gColPipeDownInlet, r, "49.900");
             PutEvery(g, chain, 2, gColPipeDownInlet, "50.050");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint64_t> inTurn[2];
        Grid& one = fresh(n);
        c.edit(one, n, chain);
        for (int pass = 0; pass < 2; ++pass) {
            for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(one, s);
            inTurn[pass] = RowPrints(one);
        }
        Grid& all = fresh(n);
        c.edit(all, n, chain);
        for (int pass = 0; pass < 2; ++pass) {
            RecalcAllSheets(all);
            const std::vector<std::uint64_t> atOnce = RowPrints(all);
            ASSERT_EQ(atOnce.size(), inTurn[pass].size());
            for (std::size_t i = 0; i < atOnce.size(); ++i)
                ASSERT_EQ(atOnce[i], inTurn[pass][i]) << "pass " << pass << ", fingerprint " << i;
        }
    }
}

// On opening, the Pipe Components rows built afresh get their Type and Make
// Up with their keys; a sheet with a row that cannot (a pipe lacking an ID,
// a Down~Up whose first "~" leads it) is recalculated row by row instead,
// and pipes sharing a GUID take the first pipe's Make Up: each ends as the
// sheets recalculated one at a time leave it.
TEST_F(RecalcOnOpen, PipeComponentRowsBuiltOnOpeningEndAsEachSheetInTurn) {
    const int n = 200;
    struct Case {
        const char* what;
        void (*edit)(Grid& g);
    };
    const Case cases[] = {
        {"turned chambers and offset pipe ends",
         [](Grid& g) {
             for (int r = 5; r <= n; r += 5) g.setText(kNodesSheet, gColNodeRotation, r, std::to_string(r % 90));
             for (int r = 3; r <= n; r += 6) g.setText(kPipesSheet, gColPipeDownOffset, r, "0.150");
             for (int r = 4; r <= n; r += 6) g.setText(kPipesSheet, gColPipeUpOffset, r, "-0.100");
             // The first and the last pipe 0.8 m off the centre of their
             // 1.2 m round up chambers: they meet no wall, their Make Up
             // orange.
             g.setText(kPipesSheet, gColPipeUpOffset, 1, "0.800");
             g.setText(kPipesSheet, gColPipeUpOffset, n, "0.800");
         }},
        {"a pipe without its up ID", [](Grid& g) { g.setText(kPipesSheet, gColPipeUpId, 7, ""); }},
        {"a down ID led by a ~", [](Grid& g) { g.setText(kPipesSheet, gColPipeDownId, 9, "~" + Id(9)); }},
        {"two pipes sharing a GUID",
         [](Grid& g) {
             g.setText(kPipesSheet, gColPipeUpOffset, 11, "0.200");
             g.setText(kPipesSheet, gColPipeGuid, 12, Guid(11));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint64_t> inTurn[2];
        Grid& one = fresh(n);
        c.edit(one);
        for (int pass = 0; pass < 2; ++pass) {
            for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(one, s);
            inTurn[pass] = RowPrints(one);
        }
        Grid& all = fresh(n);
        c.edit(all);
        for (int pass = 0; pass < 2; ++pass) {
            RecalcAllSheets(all);
            const std::vector<std::uint64_t> atOnce = RowPrints(all);
            ASSERT_EQ(atOnce.size(), inTurn[pass].size());
            for (std::size_t i = 0; i < atOnce.size(); ++i)
                ASSERT_EQ(atOnce[i], inTurn[pass][i]) << "pass " << pass << ", fingerprint " << i;
        }
    }
}

// A batch's many Pipe Components rows, recalculated together, read each node
// once for all the pipes that end at it: they end as each row recalculated
// alone leaves it, over turned chambers, offset pipe ends and the awkward
// rows of the network.
TEST_F(RecalcOnOpen, ManyPipeComponentRowsTogetherEndAsEachAlone) {
    const int n = 200;
    const auto network = [&]() -> Grid& {
        Grid& g = fresh(n);
        for (int r = 5; r <= n; r += 5) g.setText(kNodesSheet, gColNodeRotation, r, std::to_string(r % 90));
        for (int r = 3; r <= n; r += 6) g.setText(kPipesSheet, gColPipeDownOffset, r, "0.150");
        for (int r = 4; r <= n; r += 6) g.setText(kPipesSheet, gColPipeUpOffset, r, "-0.100");
        RecalcAllSheets(g);
        // The component rows then stand as a batch of edits leaves them.
        for (std::int32_t r = 1; r <= g.maxRows(kPipeCompSheet); ++r) {
            g.setText(kPipeCompSheet, gColPipeCompType, r, "");
            g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "");
        }
        return g;
    };
    Grid& alone = network();
    const std::int32_t rows = alone.maxRows(kPipeCompSheet);
    ASSERT_GT(rows, n / 2);
    for (std::int32_t r = 1; r <= rows; ++r) RecalcRow(alone, kPipeCompSheet, r);
    const std::vector<std::uint64_t> eachAlone = RowPrints(alone);
    // Sanity: the make-ups were computed again.
    ASSERT_FALSE(alone.text(kPipeCompSheet, gColPipeCompMakeUp, 1).empty());

    Grid& together = network();
    std::vector<std::int32_t> all;
    for (std::int32_t r = 1; r <= rows; ++r) all.push_back(r);
    RecalcRows(together, kPipeCompSheet, all);
    const std::vector<std::uint64_t> atOnce = RowPrints(together);
    ASSERT_EQ(atOnce.size(), eachAlone.size());
    for (std::size_t i = 0; i < atOnce.size(); ++i) ASSERT_EQ(atOnce[i], eachAlone[i]) << "fingerprint " << i;
}

}  // namespace
}  // namespace fluvanta
