// Pipe types emptied with the Delete key (a block of them in one batch) or
// one at a time, and typed back: the four sheets must end as a whole
// recalculation (as on open) leaves them, and the Pipe Components make-ups
// must be the wall-to-wall lengths. A pipe's chambers come from its nodes'
// types alone; its own type counts only under the "node inner walls + PEL
// protrusion" rule, where its outer walls meet the chamber wall.
#include <gmock/gmock.h>

#include <array>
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

enum class Way { OneAtATime, DeleteKey };
void PrintTo(Way w, std::ostream* os) { *os << (w == Way::DeleteKey ? "Delete key" : "one at a time"); }

struct DeleteCase {
    const char* name;
    int rule;                   // the pipe-length rule
    std::int32_t first, last;   // Pipes rows whose types are emptied
    bool typedBack;             // then each typed back as it stood
    std::array<const char*, 3> makeUps;  // chain pipes MH1-MH2, MH2-MH3, MH3-MH4
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class PipeTypeDeleteTest : public test::StreetTest,
                           public ::testing::WithParamInterface<std::tuple<DeleteCase, Way>> {
protected:
    std::vector<std::string> typesBefore;

    void build(int rule) {
        buildStreet(rule);
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
            typesBefore.emplace_back(g->text(kPipesSheet, gColPipeType, r));
    }
};

TEST_P(PipeTypeDeleteTest, TheSheetsEndAsAWholeRecalculationLeavesThem) {
    const auto& [c, way] = GetParam();
    build(c.rule);
    ASSERT_EQ(g->dataRowCnt(kPipesSheet), 4);
    if (way == Way::DeleteKey) {
        g->setActiveSheet(kPipesSheet);
        g->setActiveCell(gColPipeType, c.first);
        g->setSelection(kPipesSheet, CellRange::block(gColPipeType, c.first, gColPipeType, c.last));
        g->userKeyDown(46);
        g->clearSelection(kPipesSheet);
    } else {
        for (std::int32_t r = c.first; r <= c.last; ++r) {
            ASSERT_TRUE(typePipe(gColPipeType, r, ""));
        }
    }
    for (std::int32_t r = c.first; r <= c.last; ++r) {
        EXPECT_EQ(pipeText(gColPipeType, r), "") << r;
    }
    if (c.typedBack) {
        for (std::int32_t r = c.first; r <= c.last; ++r) {
            ASSERT_TRUE(typePipe(gColPipeType, r, typesBefore[static_cast<std::size_t>(r - 1)]));
        }
    }

    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(makeUp(chain[i]), c.makeUps[i]) << "chain pipe " << i + 1;
    }
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

// Chambers MH1200: circles of 1.2 m inner diameter (radius R = 0.6). Inner
// walls: each end 0.6 from its centre, 25 - 1.2 = 23.800 whatever the type.
// With the protrusion rule (protrusion 0) an end is where an outer wall, h
// off the axis, meets the wall: sqrt(R^2 - h^2) from the centre. P300 h =
// 0.15 + 0.05 = 0.2: 25 - 2 sqrt(0.32) = 23.869; P150 h = 0.075 + 0.025 =
// 0.1: 25 - 2 sqrt(0.35) = 23.817; no type, h = 0: 23.800. (The falls of
// 0.04 in 25 m add less than 0.0001.)
const DeleteCase kCases[] = {
    {"one type, inner walls", kLengthInnerWalls, 2, 2, false, {"23.800", "23.800", "23.800"}},
    {"one type, protrusion", kLengthInnerWallsPelf, 2, 2, false, {"23.869", "23.800", "23.817"}},
    {"block with the junction pipe, protrusion", kLengthInnerWallsPelf, 2, 4, false,
     {"23.869", "23.800", "23.800"}},
    {"whole chain, protrusion", kLengthInnerWallsPelf, 1, 3, false, {"23.800", "23.800", "23.800"}},
    {"one type typed back, protrusion", kLengthInnerWallsPelf, 2, 2, true, {"23.869", "23.869", "23.817"}},
    {"block typed back, protrusion", kLengthInnerWallsPelf, 2, 4, true, {"23.869", "23.869", "23.817"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PipeTypeDeleteTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Way::OneAtATime, Way::DeleteKey)),
                         [](const ::testing::TestParamInfo<std::tuple<DeleteCase, Way>>& info) {
                             return test::TestNameOf(std::string(std::get<0>(info.param).name) +
                                                     (std::get<1>(info.param) == Way::DeleteKey ? " delete key"
                                                                                                : " one at a time"));
                         });

}  // namespace
}  // namespace fluvanta
