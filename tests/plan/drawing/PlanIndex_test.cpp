// The plan's spatial index: a node or a pipe that lies on the very edge of
// the box asked about is in it, whichever edge it lies on.
#include <gtest/gtest.h>

#include <vector>

#include "plan/PlanTestSupport.h"
#include "plan/drawing/PlanIndex.h"

namespace fluvanta::test {
namespace {

class PlanIndexTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // A small site: MH2 -> MH1 runs due south along Easting 400100,
        // MH3 -> MH2 due west along Northing 200100, and two manholes further
        // off give the index a spread of cells.
        node(1, "MH1", 400100, 200050);
        node(2, "MH2", 400100, 200100);
        node(3, "MH3", 400150, 200100);
        node(4, "MH4", 400300, 200300);
        node(5, "MH5", 399900, 199900);
        pipe(1, "MH1", "MH2");
        pipe(2, "MH2", "MH3");
        pipe(3, "MH5", "MH1");
    }
};

TEST_F(PlanIndexTest, APipeOnAnEdgeOfTheBoxIsInIt) {
    // Each box touches one pipe along one of its edges and holds no other.
    struct Case {
        double minX, minY, maxX, maxY;
        std::vector<std::int32_t> rows;
    };
    for (const Case& c : {
             Case{400090, 200060, 400100, 200070, {1}},  // the south-running pipe on the right edge
             Case{400100, 200060, 400110, 200070, {1}},  // ... on the left edge
             Case{400120, 200090, 400130, 200100, {2}},  // the west-running pipe on the top edge
             Case{400120, 200100, 400130, 200110, {2}},  // ... on the bottom edge
             Case{400101, 200060, 400110, 200070, {}},   // a metre clear of both
         }) {
        std::vector<std::int32_t> rows;
        PlanIndex::of(*g).pipesInBox(c.minX, c.minY, c.maxX, c.maxY, rows);
        EXPECT_EQ(rows, c.rows) << c.minX << " " << c.minY;
    }
}

TEST_F(PlanIndexTest, ANodeOnAnEdgeOfTheBoxIsInIt) {
    struct Case {
        double minX, minY, maxX, maxY;
        std::vector<std::int32_t> rows;
    };
    for (const Case& c : {
             Case{400150, 200095, 400160, 200105, {3}},  // MH3 on the left edge
             Case{400140, 200095, 400150, 200105, {3}},  // on the right edge
             Case{400145, 200100, 400155, 200110, {3}},  // on the bottom edge
             Case{400145, 200090, 400155, 200100, {3}},  // on the top edge
             Case{400100, 200050, 400150, 200100, {1, 2, 3}},  // three corners of the box
             Case{400100.001, 200050, 400150, 200099.999, {}},
         }) {
        std::vector<IndexedNode> nodes;
        PlanIndex::of(*g).nodesInBox(c.minX, c.minY, c.maxX, c.maxY, nodes);
        std::vector<std::int32_t> rows;
        for (const IndexedNode& n : nodes) rows.push_back(n.row);
        EXPECT_EQ(rows, c.rows) << c.minX << " " << c.minY;
    }
}

// MH2's Easting typed as 1e300 (a slip of the keyboard): the two pipes on it
// reach further than an int counts cells. The index is still made, and
// still finds each pipe where it runs and the manholes left on the site.
TEST_F(PlanIndexTest, AManholeTypedFarAwayLeavesThePipesFound) {
    for (const char* far : {"1e300", "1E+39"}) {
        SCOPED_TRACE(far);
        SetNode(*g, 2, "MH2", far, "200100");
        struct Case {
            double minX, minY, maxX, maxY;
            std::vector<std::int32_t> rows;
        };
        for (const Case& c : {
                 Case{400140, 200060, 400145, 200070, {1}},     // MH1 -> MH2 leaves MH1 eastwards
                 Case{400200, 200095, 400210, 200105, {1, 2}},  // both run east along the site's north
                 Case{399950, 199950, 399960, 199960, {3}},     // MH5 -> MH1 stays on the site
                 Case{399800, 200200, 399850, 200250, {}},
             }) {
            std::vector<std::int32_t> rows;
            PlanIndex::of(*g).pipesInBox(c.minX, c.minY, c.maxX, c.maxY, rows);
            EXPECT_EQ(rows, c.rows) << c.minX << " " << c.minY;
        }
        std::vector<IndexedNode> nodes;
        PlanIndex::of(*g).nodesInBox(399800, 199800, 400400, 200400, nodes);
        std::vector<std::int32_t> rows;
        for (const IndexedNode& n : nodes) rows.push_back(n.row);
        EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 3, 4, 5}));
    }
}

}  // namespace
}  // namespace fluvanta::test
