// A node's chamber type typed over, one node at a time or many in one batch
// (as Replace All makes them): the make-ups of the pipes at those nodes must
// follow at once, and the four sheets end as a whole recalculation (as on
// open) leaves them.
#include <gmock/gmock.h>

#include <array>
#include <cmath>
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

enum class EditWay { OneAtATime, Batch };
void PrintTo(EditWay w, std::ostream* os) { *os << (w == EditWay::Batch ? "in one batch" : "one at a time"); }

struct TypeCase {
    const char* name;
    int rule;                              // the pipe-length rule
    std::vector<std::pair<const char*, const char*>> edits;  // node ID, new type
    // Chain pipes MH1-MH2, MH2-MH3, MH3-MH4 (null: checked against the
    // whole recalculation alone), and how much shorter the junction pipe's
    // make-up is then.
    std::array<const char*, 3> makeUps;
    double junctionShorter;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class NodeTypeEditTest : public test::StreetTest,
                         public ::testing::WithParamInterface<std::tuple<TypeCase, EditWay>> {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                      test::Manhole("MH1500", 0, 1.5, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                      test::Manhole("BOX", 1.2, 0.9, 0.1)},
                                     {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15, 0.025)}, {}, {});
    }
};

TEST_P(NodeTypeEditTest, PipeMakeUpsFollowAndTheSheetsEndAsAWholeRecalculationLeavesThem) {
    const auto& [c, way] = GetParam();
    buildStreet(c.rule);
    const double junctionBefore = std::stod(makeUp(junction));
    {
        // In one batch when asked; one at a time, each edit runs on its own.
        std::optional<WorksheetEditHub::Batch> batch;
        if (way == EditWay::Batch) batch.emplace(*hub);
        for (const auto& [id, type] : c.edits) {
            const std::int32_t row = FindNodeRow(*g, id);
            ASSERT_GT(row, 0) << id;
            if (way == EditWay::Batch)
                ASSERT_TRUE(hub->commitEdit(kNodesSheet, gColNodeType, row, type));
            else
                ASSERT_TRUE(typeNode(gColNodeType, row, type));
            EXPECT_EQ(nodeText(gColNodeType, row), type);
        }
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (c.makeUps[i]) {
            EXPECT_EQ(makeUp(chain[i]), c.makeUps[i]) << "chain pipe " << i + 1;
        }
    }
    if (c.makeUps[0]) {
        EXPECT_NEAR(junctionBefore - std::stod(makeUp(junction)), c.junctionShorter, 0.0015);
    }
    const std::vector<std::string> edited = test::SheetCells(*g);
    RecalcAllSheets(*g);
    EXPECT_EQ(test::CellDifferences(edited, test::SheetCells(*g)), "");
}

// Chambers are circles: MH1200 radius 0.6, MH1500 radius 0.75. Inner walls:
// an end 0.6 or 0.75 from its node, 25 - 1.2 = 23.800, 25 - 0.6 - 0.75 =
// 23.650, 25 - 1.5 = 23.500. With the protrusion rule (protrusion 0) an end
// is where the pipe's outer wall, h off the axis, meets the chamber wall,
// sqrt(R^2 - h^2) from the centre: P300 h = 0.2 between MH1200s, 25 - 2
// sqrt(0.32) = 23.869; P150 h = 0.1 from MH1200 to MH1500, 25 - sqrt(0.35) -
// sqrt(0.5525) = 23.66509, and the fall of 0.04 in 25 m adds 0.00003:
// 23.665. The junction pipe's upper chamber SA growing from MH1200 to MH1500
// shortens it by 0.15 under inner walls.
const TypeCase kNodeTypeCases[] = {
    {"one chamber larger, inner walls", kLengthInnerWalls, {{"MH2", "MH1500"}}, {"23.650", "23.650", "23.800"}, 0},
    {"one chamber larger, protrusion", kLengthInnerWallsPelf, {{"MH4", "MH1500"}}, {"23.869", "23.869", "23.665"},
     0},
    {"the junction pipe's upper chamber, inner walls", kLengthInnerWalls, {{"SA", "MH1500"}},
     {"23.800", "23.800", "23.800"}, 0.15},
    {"every chamber, inner walls", kLengthInnerWalls,
     {{"MH1", "MH1500"}, {"MH2", "MH1500"}, {"MH3", "MH1500"}, {"MH4", "MH1500"}, {"SA", "MH1500"}},
     {"23.500", "23.500", "23.500"}, 0.15},
    {"larger and back again, inner walls", kLengthInnerWalls, {{"MH3", "MH1500"}, {"MH3", "MH1200"}},
     {"23.800", "23.800", "23.800"}, 0},
    {"a rectangular chamber, protrusion", kLengthInnerWallsPelf, {{"MH2", "BOX"}, {"SA", "BOX"}},
     {nullptr, nullptr, nullptr}, 0},
    {"type emptied, and a type the library lacks", kLengthInnerWalls, {{"MH2", ""}, {"MH3", "MH9999"}},
     {nullptr, nullptr, nullptr}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, NodeTypeEditTest,
                         ::testing::Combine(::testing::ValuesIn(kNodeTypeCases),
                                            ::testing::Values(EditWay::OneAtATime, EditWay::Batch)),
                         [](const ::testing::TestParamInfo<std::tuple<TypeCase, EditWay>>& info) {
                             return test::TestNameOf(std::string(std::get<0>(info.param).name) +
                                                     (std::get<1>(info.param) == EditWay::Batch ? " batch"
                                                                                                : " one at a time"));
                         });

}  // namespace
}  // namespace fluvanta
