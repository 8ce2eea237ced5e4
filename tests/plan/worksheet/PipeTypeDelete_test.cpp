// Pipe types emptied with the Delete key (a block of them in one batch) or
// one at a time, and typed back: the four sheets must end as a whole
// recalculation (as on open) leaves them, and the Pipe Components make-ups
// must be the wall-to-wall lengths. A pipe's chambers come from its nodes'
// types alone; its own type counts only under the "node inner walls + PEL
// protrusion" rule, where its outer walls meet the chamber wall.
#include <gmock/gmock.h>

#include <array>
#include <cctype>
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

class PipeTypeDeleteTest : public test::HubTest, public ::testing::WithParamInterface<std::tuple<DeleteCase, Way>> {
protected:
    std::array<std::int32_t, 3> chain{};
    std::vector<std::string> typesBefore;

    // MH1..MH4 along a street 25 m apart, inverts falling towards MH1; P300
    // from MH2 and MH3 down, P150 from MH4; a side manhole SA north of the
    // street with a P150 junction pipe onto the MH2-MH3 pipe, 10 m from MH3.
    void build(int rule) {
        gUsersLengthChoice = static_cast<std::int16_t>(rule);
        std::array<std::int32_t, 4> mh{};
        for (int i = 0; i < 4; ++i)
            mh[static_cast<std::size_t>(i)] = addNode("MH" + std::to_string(i + 1), 451225 + 25.0 * i, 286400,
                                                      52.05 + 0.05 * i, 50.04 + 0.04 * i);
        chain[0] = addPipe(mh[0], mh[1], "P300");
        chain[1] = addPipe(mh[1], mh[2], "P300");
        chain[2] = addPipe(mh[2], mh[3], "P150");
        for (int i = 0; i < 3; ++i)
            g->setText(kPipesSheet, gColPipeGuid, chain[static_cast<std::size_t>(i)],
                       "{7A41C3E2-" + std::to_string(5100 + i) + "-4C2B-8E19-3D5F0B6A9C17}");
        addNode("SA", 451262.5, 286418, 52.60, 50.70);
        const std::int32_t j = addJunction("J(MH3,10,MH2)", "SA", chain[1]);
        g->setText(kPipesSheet, gColPipeType, j, "P150");
        RecalcAllSheets(*g);
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
            typesBefore.emplace_back(g->text(kPipesSheet, gColPipeType, r));
    }

    std::string makeUp(std::int32_t pipeRow) const {
        const std::int32_t row = FindPipeCompRow(*g, pipeText(gColPipeGuid, pipeRow));
        return row > 0 ? std::string(g->text(kPipeCompSheet, gColPipeCompMakeUp, row)) : "no row";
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
                             std::string n = std::get<0>(info.param).name;
                             n += std::get<1>(info.param) == Way::DeleteKey ? " delete key" : " one at a time";
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace fluvanta
