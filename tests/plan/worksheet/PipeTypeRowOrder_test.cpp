// Pipe types changed on the street network whose component sheets do not
// follow the Nodes and Pipes sheets row for row: rows in reverse order, a
// node with two Node Components rows, rows moved between two edits. Each
// edit must reach the component rows of its own pipe and nodes (a node's
// first Node Components row, as FindNodeCompRow finds it), and the four
// sheets end as a whole recalculation (as on open) leaves them. (A whole
// recalculation also brings a node's second row up to date; an edit leaves
// it.)
#include <gmock/gmock.h>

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
    // After the first edit, the component rows of MH2 and MH3, and of the
    // second and third pipes, change places.
    bool movedBetween;
    bool batch;  // the edits made in one batch, as Replace All makes them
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
    const auto edit = [&](std::int32_t pipe) { ASSERT_TRUE(hub->commitEdit(kPipesSheet, gColPipeType, pipe, "P150")); };
    const auto second = [&] {
        if (c.movedBetween) {
            swapRows(kNodeCompSheet, 2, 3);
            swapRows(kPipeCompSheet, 2, 3);
        }
        edit(chain[1]);
    };
    if (c.batch) {
        WorksheetEditHub::Batch batch(*hub);
        edit(chain[0]);
        second();
    } else {
        edit(chain[0]);
        second();
    }

    // Every chain pipe now P150 (h = 0.075 + 0.025 = 0.1 off its axis) in
    // chambers of radius 0.6: 25 - 2 sqrt(0.6^2 - 0.1^2) = 23.817.
    for (std::int32_t pipe : chain) EXPECT_EQ(makeUp(pipe), "23.817") << "chain pipe row " << pipe;
    // The outlets of MH2 and MH3 are the pipes edited: P150 of 0.150 bore.
    EXPECT_EQ(outletOf("MH2"), "0.150");
    EXPECT_EQ(outletOf("MH3"), "0.150");
    if (c.secondNodeRow) return;
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

const RowOrderCase kRowOrderCases[] = {
    {"as built, one at a time", Order::AsBuilt, false, false, false},
    {"as built, batch", Order::AsBuilt, false, false, true},
    {"reversed, one at a time", Order::Reversed, false, false, false},
    {"reversed, batch", Order::Reversed, false, false, true},
    {"second node row, one at a time", Order::AsBuilt, true, false, false},
    {"second node row, batch", Order::AsBuilt, true, false, true},
    {"rows moved between the edits", Order::AsBuilt, false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PipeTypeRowOrderTest, ::testing::ValuesIn(kRowOrderCases),
                         [](const ::testing::TestParamInfo<RowOrderCase>& info) {
                             return test::TestNameOf(info.param.name);
                         });

}  // namespace
}  // namespace fluvanta
