// Which node or pipe is at a plan point: the Part's figures, tie-breaks, and
// a walk over every row (as the hit tests were first written) agreeing with
// the spatial index on random networks under random edits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/geometry/PointOnPipeLine.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "common/geometry/AlignmentGeometry.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/TrenchEdges.h"
#include "plan/PlanTestSupport.h"
#include "plan/drawing/HitTests.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::test {
namespace {

// ---- walks over every row ------------------------------------------------------

bool ScanNearestPoint(const Grid& g, double x, double y, std::vector<std::int32_t>& rows, std::int32_t& nearestRow,
                      double maxDist) {
    rows.assign(1, 0);
    double best = 1e38, bx = 0, by = 0;
    std::int32_t nearest = 0;
    for (std::int32_t i = 1; i <= g.dataRowCnt(kNodesSheet); ++i) {
        double X = 1e38, Y = 1e38;
        if (!g.text(kNodesSheet, gColNodeEasting, i).empty()) X = Val(g.text(kNodesSheet, gColNodeEasting, i));
        if (!g.text(kNodesSheet, gColNodeNorthing, i).empty()) Y = Val(g.text(kNodesSheet, gColNodeNorthing, i));
        if (X >= 1e38 || Y >= 1e38) continue;
        const double d = Distance(x, y, X, Y);
        if (maxDist > -1) {
            if (d > maxDist) continue;
        } else if (maxDist == -2) {
            const std::string type = UCase(g.text(kNodesSheet, gColNodeType, i));
            const double w = GetManholeWidth(type), l = GetManholeLength(type);
            if (d > SafeSqrt(w * w + l * l) * 0.5) continue;
        }
        if (d > best) continue;
        double sep = 0;
        if (best == 1e38)
            nearest = i;
        else
            sep = Distance(bx, by, X, Y);
        if (sep != 0) {
            rows.assign({0, i});
            nearest = i;
        } else {
            rows.push_back(i);
        }
        best = d;
        bx = X;
        by = Y;
    }
    nearestRow = nearest;
    return nearest > 0;
}

std::int32_t ScanNearestPipe(const Grid& g, double x, double y, std::int32_t& count) {
    struct N {
        std::string id;
        double x, y;
    };
    std::vector<N> table;
    for (std::int32_t i = 1; i <= g.dataRowCnt(kNodesSheet); ++i) {
        const CellView id = g.text(kNodesSheet, gColNodeId, i);
        const CellView e = g.text(kNodesSheet, gColNodeEasting, i);
        const CellView n = g.text(kNodesSheet, gColNodeNorthing, i);
        if (id.empty() || e.empty() || n.empty()) continue;
        try {
            table.push_back({UCase(id), CDbl(e), CDbl(n)});
        } catch (const RuntimeError&) {
        }
    }
    count = 0;
    std::int32_t found = 0;
    double best = 1e38;
    for (std::int32_t j = 1; j <= g.dataRowCnt(kPipesSheet); ++j) {
        const std::string upId = UCase(g.text(kPipesSheet, gColPipeUpId, j));
        const std::string downId = UCase(g.text(kPipesSheet, gColPipeDownId, j));
        const double dOff = Val(g.text(kPipesSheet, gColPipeDownOffset, j));
        const double uOff = Val(g.text(kPipesSheet, gColPipeUpOffset, j));
        const double radius = Val(g.text(kPipesSheet, gColPipeRadius, j));
        double ux = 1e38, uy = 1e38, dx = 1e38, dy = 1e38;
        if (IsJunctionID(downId)) {
            for (const N& n : table)
                if (n.id == upId) {
                    ux = n.x;
                    uy = n.y;
                    break;
                }
            ReadJunctionNodePoint(g.text(kPipesSheet, gColPipeJNode, j), dx, dy);
        } else {
            for (const N& n : table) {
                if (n.id == upId) ux = n.x, uy = n.y;
                if (n.id == downId) dx = n.x, dy = n.y;
            }
        }
        if (ux >= 1e38 || uy >= 1e38 || dx >= 1e38 || dy >= 1e38) continue;
        OffsetLineEnds(dx, dy, dOff, ux, uy, uOff, dx, dy, ux, uy);
        double along = 0, offset = 0;
        ChainageAndOffset(x, y, ux, uy, dx, dy, radius, along, offset);
        if (radius == 0) {
            const double len = Distance(ux, uy, dx, dy);
            if (along > 0 && along <= len && std::fabs(offset) < best && std::fabs(offset) <= 2) {
                best = std::fabs(offset);
                count = 1;
                found = j;
            }
        } else if (std::fabs(offset) < 1) {
            double a = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, c = 0, s = 0;
            if (ArcFromChord(ux, uy, dx, dy, radius, a, b1, b2, cx, cy, c, s) && along <= a) {
                count = 1;
                found = j;
            }
        }
    }
    return count > 0 ? found : 0;
}

class HitTestsTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ShowWindow(plan, -10, -10, 100);  // 10 pixels a unit
    }
};

TEST_F(HitTestsTest, StraightPipeHoverReach) {
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 10, 0, "");
    pipe(1, "MH2", "MH1");  // up (0, 0), down (10, 0)
    struct Case {
        double x, y;
        bool hit;
    };
    for (const Case& c : {Case{5, 1.5, true}, Case{5, 2.5, false}, Case{-1, 1, false}, Case{9.5, 1, true},
                          Case{11, 0, false}, Case{0, 0, false}, Case{10, 0, true}}) {
        std::int32_t count = -1;
        const std::int32_t row = FindNearestPipe(*g, c.x, c.y, count);
        EXPECT_EQ(row, c.hit ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(count, c.hit ? 1 : 0);
    }
}

TEST_F(HitTestsTest, NearerOfTwoParallelPipesWhateverTheirOrder) {
    node(1, "A", 0, 1, "");
    node(2, "B", 10, 1, "");
    node(3, "C", 0, -1.5, "");
    node(4, "D", 10, -1.5, "");
    pipe(1, "D", "C");
    pipe(2, "B", "A");
    std::int32_t count = 0;
    EXPECT_EQ(FindNearestPipe(*g, 5, 0, count), 2);
    pipe(1, "B", "A");
    pipe(2, "D", "C");
    EXPECT_EQ(FindNearestPipe(*g, 5, 0, count), 1);
}

TEST_F(HitTestsTest, ACoordinateThatIsNoNumberLeavesItsNodeOutWithoutAnError) {
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 10, 0, "");
    pipe(1, "MH2", "MH1");
    g->setText(kNodesSheet, gColNodeEasting, 2, "ten");
    std::int32_t count = 5;
    EXPECT_EQ(FindNearestPipe(*g, 5, 0.5, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(HitTestsTest, JunctionPipeWithoutItsJNodeIsNeverHovered) {
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 10, 0, "");
    node(3, "MH3", 5, 5, "");
    pipe(1, "MH2", "MH1");
    pipe(2, "J(MH1,5.000,MH2)", "MH3");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, Guid(1));
    std::int32_t count = 0;
    EXPECT_EQ(FindNearestPipe(*g, 5, 3, count), 0);
    g->setText(kPipesSheet, gColPipeJNode, 2, "5.000,0.000");
    EXPECT_EQ(FindNearestPipe(*g, 5, 3, count), 2);
}

// A junction pipe whose up node is on no Nodes row has no up end: under the
// pointer lies the main pipe it joins, never the junction pipe drawn from
// some other node.
TEST_F(HitTestsTest, AJunctionPipeWithoutItsUpNodeIsNeverHovered) {
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 10, 0, "");
    node(3, "MH3", 5, 5, "");
    pipe(1, "J(MH1,5.000,MH2)", "MH3");
    g->setText(kPipesSheet, gColPipeConnectsTo, 1, Guid(2));
    g->setText(kPipesSheet, gColPipeJNode, 1, "5.000,0.000");
    pipe(2, "MH2", "MH1");
    struct Case {
        const char* up;
        std::int32_t row;  // under (5, 3), and under (2.5, 0.5)
        std::int32_t mainRow;
    };
    for (const Case c : {Case{"MH3", 1, 2}, Case{"NOSUCH", 0, 2}, Case{"", 0, 2}}) {
        g->setText(kPipesSheet, gColPipeUpId, 1, c.up);
        std::int32_t count = -1;
        EXPECT_EQ(FindNearestPipe(*g, 5, 3, count), c.row) << c.up;
        EXPECT_EQ(FindNearestPipe(*g, 2.5, 0.5, count), c.mainRow) << c.up;
        EXPECT_EQ(count, 1);
    }
}

TEST_F(HitTestsTest, NearestPointTieBreaks) {
    node(3, "A", 4, 4, "");
    node(7, "B", 4, 4, "");
    std::vector<std::int32_t> rows;
    std::int32_t row = 0;
    EXPECT_TRUE(FindTheNearestPoint(*g, 0, 0, rows, row, -1));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 3, 7}));
    g->setText(kNodesSheet, gColNodeId, 3, "");
    g->setText(kNodesSheet, gColNodeEasting, 3, "");
    g->setText(kNodesSheet, gColNodeNorthing, 3, "");
    g->setText(kNodesSheet, gColNodeId, 7, "");
    g->setText(kNodesSheet, gColNodeEasting, 7, "");
    g->setText(kNodesSheet, gColNodeNorthing, 7, "");
    node(2, "E", 10, 0, "");
    node(5, "W", -10, 0, "");
    EXPECT_TRUE(FindTheNearestPoint(*g, 0, 0, rows, row, -1));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 5}));
}

TEST_F(HitTestsTest, NearestPointLimits) {
    node(1, "MH1", 3, 0, "BOX");   // 1.2 x 0.9: half diagonal 0.75
    node(2, "MH2", 20, 0, "NONE");
    g->setText(kNodesSheet, gColNodeEasting, 3, "");
    g->setText(kNodesSheet, gColNodeId, 3, "NOPOS");
    g->setText(kNodesSheet, gColNodeNorthing, 3, "1");
    std::vector<std::int32_t> rows;
    std::int32_t row = 9;
    EXPECT_FALSE(FindTheNearestPoint(*g, 3.8, 0, rows, row, -2));
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(FindTheNearestPoint(*g, 3.7, 0, rows, row, -2));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(FindTheNearestPoint(*g, 20.01, 0, rows, row, -2));
    EXPECT_TRUE(FindTheNearestPoint(*g, 20, 0, rows, row, -2));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(FindTheNearestPoint(*g, 3.1, 0, rows, row, 0));
    EXPECT_TRUE(FindTheNearestPoint(*g, 3, 0, rows, row, 0));
    // Letters in the Easting count as 0.
    g->setText(kNodesSheet, gColNodeEasting, 3, "abc");
    EXPECT_EQ(NearestNode(*g, 0, 1), 3);
}

TEST_F(HitTestsTest, EmptySheetFindsNothing) {
    std::vector<std::int32_t> rows{4, 5};
    std::int32_t row = 9;
    EXPECT_FALSE(FindTheNearestPoint(*g, 0, 0, rows, row, -1));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(rows, std::vector<std::int32_t>{0});
    EXPECT_EQ(NearestNode(*g, 0, 0), 0);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 0, 0, -1), 0);
}

TEST_F(HitTestsTest, PipeAtPointBandIsTheOuterHalfWidthAndThreePixels) {
    ReplaceDefinitionCollections({}, {PlanPipe("P", 0.3, 0.05)}, {}, {});
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 10, 0, "");
    pipe(1, "MH2", "MH1", "P");
    // 10 pixels a unit: 3 pixels are 0.3; the band is 0.2 + 0.3.
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.49, -1), 1);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.51, -1), 0);
    g->setText(kPipesSheet, gColPipeType, 1, "");
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.29, -1), 1);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.31, -1), 0);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 1.2, 1), 1);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, -0.1, 0, 1), 0);
    // A Type the library lacks has no width: the band is the 3 pixels alone.
    g->setText(kPipesSheet, gColPipeType, 1, "PVC999");
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.29, -1), 1);
    EXPECT_EQ(FindPipeAtPoint(*g, plan, 5, 0.31, -1), 0);
    g->setText(kPipesSheet, gColPipeType, 1, "P");
    // A pipe running north is found beside it on either side, 0.2 + 0.3.
    node(3, "MH3", 20, 0, "");
    node(4, "MH4", 20, 10, "");
    pipe(2, "MH4", "MH3", "P");
    for (const double dx : {-0.49, 0.49}) EXPECT_EQ(FindPipeAtPoint(*g, plan, 20 + dx, 5, -1), 2) << dx;
    for (const double dx : {-0.51, 0.51}) EXPECT_EQ(FindPipeAtPoint(*g, plan, 20 + dx, 5, -1), 0) << dx;
    // Curved with radius 10: the centre lies right of the way down, at (5,
    // -8.660), the arc's crown at (5, 1.340). The band runs along the arc;
    // the same circle beyond either end, 3 degrees on at (10.446, -0.273) or
    // (-0.446, -0.273), is off the pipe; 3 degrees short of either end,
    // 0.52 along the arc, at (9.540, 0.250) and (0.460, 0.250), is on it.
    // With radius -10 the pipe bends the other way, centre (5, 8.660) and
    // crown (5, -1.340): the same figure mirrored in the pipe's chord. The
    // hover highlight reaches 1 unit off the arc, between its ends.
    g->setText(kPipesSheet, gColPipeType, 1, "P");
    const double crown = 10 - std::sqrt(75.0);
    struct Case {
        double x, y;
        std::int32_t atPoint, hovered;
    };
    for (const double side : {1.0, -1.0}) {
        g->setText(kPipesSheet, gColPipeRadius, 1, side > 0 ? "10" : "-10");
        for (const Case c : {Case{5, crown, 1, 1}, Case{5, crown + 0.4, 1, 1}, Case{5, crown + 0.6, 0, 1},
                             Case{5, crown - 0.4, 1, 1}, Case{5, crown + 0.9, 0, 1}, Case{5, crown - 1.1, 0, 0},
                             Case{10.446, -0.273, 0, 0}, Case{-0.446, -0.273, 0, 0}, Case{9.540, 0.250, 1, 1},
                             Case{0.460, 0.250, 1, 1}}) {
            const double y = side * c.y;
            EXPECT_EQ(FindPipeAtPoint(*g, plan, c.x, y, -1), c.atPoint) << side << ": " << c.x << ", " << y;
            std::int32_t count = -1;
            EXPECT_EQ(FindNearestPipe(*g, c.x, y, count), c.hovered) << side << ": " << c.x << ", " << y;
            EXPECT_EQ(count, c.hovered);
        }
    }
}

// A half-circle bend of radius 1 from its up node (0, 0) to its down node
// (2, 0) stands a whole radius off its chord: bending clockwise (radius 1)
// it runs over (1, 1), anticlockwise (radius -1) under it through (1, -1).
// The pointer on that crown finds the pipe; on the other half of the circle
// it does not.
TEST_F(HitTestsTest, AHalfCircleBendIsFoundOnItsCrown) {
    node(1, "MH1", 0, 0, "");
    node(2, "MH2", 2, 0, "");
    for (const double side : {1.0, -1.0}) {
        pipe(1, "MH2", "MH1", "", side > 0 ? "1" : "-1");
        EXPECT_EQ(FindPipeAtPoint(*g, plan, 1, side, -1), 1) << side;
        EXPECT_EQ(FindPipeAtPoint(*g, plan, 1, -side, -1), 0) << side;
        std::int32_t count = -1;
        EXPECT_EQ(FindNearestPipe(*g, 1, side * 1.5, count), 1) << side;
        EXPECT_EQ(FindNearestPipe(*g, 1, -side * 1.5, count), 0) << side;
    }
}

TEST_F(HitTestsTest, IndexAgreesWithAWalkOverTheRows) {
    std::mt19937 rng(20240518);
    std::uniform_real_distribution<double> pos(400000, 400200), off(-0.5, 0.5), q(399990, 400210);
    std::uniform_int_distribution<int> pick(1, 60), kind(0, 9);
    const auto id = [](int i) { return "MH" + std::to_string(i); };
    const std::int32_t kRows = 40;
    for (std::int32_t r = 1; r <= kRows; ++r) node(r, id(r), pos(rng), pos(rng), r % 3 ? "BOX" : "MH1200");
    for (std::int32_t r = 1; r <= kRows; ++r) {
        pipe(r, id(pick(rng) % kRows + 1), id(pick(rng) % kRows + 1), "PVC150", r % 5 == 0 ? "80" : "");
        g->setText(kPipesSheet, gColPipeDownOffset, r, Num(off(rng)));
    }
    for (int step = 0; step < 1500; ++step) {
        // An edit of the kind users make, then the questions.
        const std::int32_t r = pick(rng) % kRows + 1;
        switch (kind(rng)) {
            case 0: g->setText(kNodesSheet, gColNodeEasting, r, Num(pos(rng))); break;
            case 1: g->setText(kNodesSheet, gColNodeNorthing, r, kind(rng) == 0 ? "" : Num(pos(rng))); break;
            case 2: g->setText(kNodesSheet, gColNodeId, r, kind(rng) == 0 ? "" : id(pick(rng))); break;
            case 3: g->setText(kPipesSheet, gColPipeUpId, r, id(pick(rng))); break;
            case 4: g->setText(kNodesSheet, gColNodeEasting, r, "x1"); break;
            case 5: g->deleteRows(kNodesSheet, r, 1); g->insertRows(kNodesSheet, kRows, 1);
                    node(kRows, id(pick(rng) + 60), pos(rng), pos(rng)); break;
            case 6: g->setText(kPipesSheet, gColPipeRadius, r, kind(rng) < 5 ? "" : "-30"); break;
            default: break;
        }
        const double x = q(rng), y = q(rng);
        std::vector<std::int32_t> a, b;
        std::int32_t ra = 0, rb = 0;
        for (double limit : {-1.0, -2.0, 5.0}) {
            EXPECT_EQ(FindTheNearestPoint(*g, x, y, a, ra, limit), ScanNearestPoint(*g, x, y, b, rb, limit));
            ASSERT_EQ(ra, rb) << step << " " << limit;
            ASSERT_EQ(a, b) << step;
        }
        // Points near the pipes as well as anywhere.
        double px = x, py = y;
        const std::int32_t pr = pick(rng) % kRows + 1;
        double ex = 0, ey = 0;
        if (FindNodeXY(UCase(g->text(kPipesSheet, gColPipeUpId, pr)), *g, ex, ey)) {
            px = ex + off(rng) * 4;
            py = ey + off(rng) * 4;
        }
        std::int32_t ca = 0, cb = 0;
        ASSERT_EQ(FindNearestPipe(*g, px, py, ca), ScanNearestPipe(*g, px, py, cb)) << step;
        ASSERT_EQ(ca, cb);
    }
}

}  // namespace
}  // namespace fluvanta::test
