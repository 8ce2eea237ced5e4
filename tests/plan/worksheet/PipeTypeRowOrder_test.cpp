// Pipe types changed on the street network whose component sheets do not
// follow the Nodes and Pipes sheets row for row: rows in reverse order, a
// node with two Node Components rows, rows moved between two edits. Each
// edit must reach the component rows of its own pipe and nodes (a node's
// first Node Components row, as FindNodeCompRow finds it), and the four
// sheets end as a whole recalculation (as on open) leaves them. (A whole
// recalculation also brings a node's second row up to date; an edit leaves
// it.)
#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {
namespace {

enum class Order { AsBuilt, Reversed };

struct RowOrderCase {
    const char* name;
    Order order;
    // MH3 gets a second Node Components row, at the end, and MH2's row
    // changes places with SA's: rows MH1, SA, MH3, MH4, MH2, MH3.
    bool secondNodeRow;
    // After the first edit the component rows of MH1 and MH2, and of the
    // first two pipes, change places, and the first pipe is typed back to
    // P300 (MH1, the outfall, takes its bore from that pipe, its inlet).
    bool movedBetween;
    bool batch;  // the edits made in one batch, as Replace All makes them
    std::array<const char*, 3> makeUps;  // chain pipes MH1-MH2, MH2-MH3, MH3-MH4
    const char* outletMH2;               // the bore of MH2's outlet, MH1-MH2
};

void PrintTo(const RowOrderCase& c, std::ostream* os) { *os << c.name; }

class PipeTypeRowOrderTest : public test::StreetTest, public ::testing::WithParamInterface<RowOrderCase> {
protected:
    // The texts of two rows of a sheet change places.
    void swapRows(int sheet, std::int32_t a, std::int32_t b) {
        for (std::int32_t c = 1; c <= g->maxCols(sheet); ++c) {
            const std::string ta(g->text(sheet, c, a)), tb(g->text(sheet, c, b));
            g->setText(sheet, c, a, tb);
            g->setText(sheet, c, b, ta);
        }
    }
    void reverseRows(int sheet) {
        const std::int32_t n = g->dataRowCnt(sheet);
        for (std::int32_t a = 1, b = n; a < b; ++a, --b) swapRows(sheet, a, b);
    }
    std::string outletOf(const std::string& node) const {
        const std::int32_t row = FindNodeCompRow(*g, node);
        return row > 0 ? std::string(g->text(kNodeCompSheet, gColNodeCompOutletDia, row)) : "no row";
    }
};

TEST_P(PipeTypeRowOrderTest, EachEditReachesItsOwnComponentRows) {
    const RowOrderCase& c = GetParam();
    buildStreet(kLengthInnerWallsPelf);
    if (c.order == Order::Reversed) {
        reverseRows(kNodeCompSheet);
        reverseRows(kPipeCompSheet);
    }
    if (c.secondNodeRow) {
        const std::int32_t row = g->dataRowCnt(kNodeCompSheet) + 1;
        if (row > g->maxRows(kNodeCompSheet)) g->setMaxRows(kNodeCompSheet, row);
        g->setText(kNodeCompSheet, gColNodeCompId, row, "MH3");
        swapRows(kNodeCompSheet, 2, 5);
    }
    RecalcAllSheets(*g);
    const auto edit = [&](std::int32_t pipe, const char* type) {
        ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, pipe, type));
    };
    const auto second = [&] {
        if (!c.movedBetween) {
            edit(chain[1], "P150");
            return;
        }
        swapRows(kNodeCompSheet, 1, 2);
        swapRows(kPipeCompSheet, 1, 2);
        edit(chain[0], "P300");
    };
    if (c.batch) {
        WorksheetEditHub::Batch batch(*hub);
        edit(chain[0], "P150");
        second();
    } else {
        edit(chain[0], "P150");
        second();
    }

    // Chambers of radius R = 0.6; a pipe's outer wall h off its axis meets
    // the chamber wall sqrt(R^2 - h^2) from the centre: P300 (h = 0.15 +
    // 0.05 = 0.2) 25 - 2 sqrt(0.32) = 23.869, P150 (h = 0.075 + 0.025 = 0.1)
    // 25 - 2 sqrt(0.35) = 23.817.
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(makeUp(chain[i]), c.makeUps[i]) << "chain pipe " << i + 1;
    // MH2's outlet is the first pipe, MH3's the second.
    EXPECT_EQ(outletOf("MH2"), c.outletMH2);
    EXPECT_EQ(outletOf("MH3"), c.movedBetween ? "0.300" : "0.150");
    if (c.secondNodeRow) return;
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

constexpr std::array<const char*, 3> kAllP150{"23.817", "23.817", "23.817"};
const RowOrderCase kRowOrderCases[] = {
    {"as built, one at a time", Order::AsBuilt, false, false, false, kAllP150, "0.150"},
    {"as built, batch", Order::AsBuilt, false, false, true, kAllP150, "0.150"},
    {"reversed, one at a time", Order::Reversed, false, false, false, kAllP150, "0.150"},
    {"reversed, batch", Order::Reversed, false, false, true, kAllP150, "0.150"},
    {"second node row, one at a time", Order::AsBuilt, true, false, false, kAllP150, "0.150"},
    {"second node row, batch", Order::AsBuilt, true, false, true, kAllP150, "0.150"},
    {"rows moved between the edits", Order::AsBuilt, false, true, false, {"23.869", "23.869", "23.817"}, "0.300"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PipeTypeRowOrderTest, ::testing::ValuesIn(kRowOrderCases),
                         [](const ::testing::TestParamInfo<RowOrderCase>& info) {
                             return test::TestNameOf(info.param.name);
                         });

// MH2 with a second outlet, a P150 branch MH2-MH5 on a later row: the
// node's outlet is its first outlet pipe, as a whole recalculation takes it.
// Adding the branch, and typing it over, leave MH2's Outlet Dia. at the first
// pipe's bore (0.300, not the branch's 0.150); typing the first pipe over
// gives its bore.
class PipeTypeSecondOutletTest : public test::StreetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PipeTypeSecondOutletTest, TheNodesOutletIsItsFirstOutletPipe) {
    buildStreet(kLengthInnerWallsPelf);
    const std::int32_t mh2 = FindNodeRow(*g, "MH2");
    const std::int32_t mh5 = addNode("MH5", 451250, 286375, 51.95, 50.00);
    const auto outletOfMH2 = [&] {
        return std::string(g->text(kNodeCompSheet, gColNodeCompOutletDia, FindNodeCompRow(*g, "MH2")));
    };
    const std::int32_t branch = addPipe(mh5, mh2, "P150");
    EXPECT_EQ(outletOfMH2(), "0.300");
    g->setText(kPipesSheet, gColPipeGuid, branch, "{7A41C3E2-5104-4C2B-8E19-3D5F0B6A9C17}");
    RecalcAllSheets(*g);
    ASSERT_EQ(outletOfMH2(), "0.300");
    const auto edit = [&](std::int32_t pipe, const char* type) {
        std::optional<WorksheetEditHub::Batch> together;
        if (GetParam()) together.emplace(*hub);
        ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, pipe, type));
    };
    edit(branch, "P300");
    edit(branch, "P150");
    EXPECT_EQ(outletOfMH2(), "0.300");
    std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
    edit(chain[0], "P150");
    EXPECT_EQ(outletOfMH2(), "0.150");
    edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

INSTANTIATE_TEST_SUITE_P(OneAtATimeAndBatch, PipeTypeSecondOutletTest, ::testing::Bool());

// The junction pipes an edit measures again are those on its own pipe: after
// the MH2-MH3 pipe (the junction pipe's main) is typed over, a Type edit of
// the MH3-MH4 pipe leaves the junction pipe's row as it stands, here a
// Length that another program left (one at a time, and in one batch).
class PipeTypeJunctionTest : public test::StreetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PipeTypeJunctionTest, AnotherPipesEditLeavesTheJunctionPipe) {
    buildStreet(kLengthInnerWallsPelf);
    const bool batch = GetParam();
    {
        std::optional<WorksheetEditHub::Batch> together;
        if (batch) together.emplace(*hub);
        ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, chain[1], "P150"));
        g->setText(kPipesSheet, gColPipeLength, junction, "99.999");
        ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, chain[2], "P300"));
    }
    EXPECT_EQ(g->text(kPipesSheet, gColPipeLength, junction), "99.999");
}

INSTANTIATE_TEST_SUITE_P(OneAtATimeAndBatch, PipeTypeJunctionTest, ::testing::Bool());

}  // namespace
}  // namespace fluvanta
