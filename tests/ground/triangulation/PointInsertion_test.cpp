#include "ground/triangulation/PointInsertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "NetworkChecks.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct OneTriangle {
    std::vector<double> X{0, 0, 100, 0, 30}, Y{0, 0, 0, 100, 30};
    TriTable tri{{0, 0, 0}, {1, 2, 3}}, adj{{0, 0, 0}, {0, 0, 0}};
    FlagTable flags{0, -1}, layers{0, 7};
    std::int32_t count = 1;
};

}  // namespace

TEST(PointInsertion, APointInsideALoneTriangle) {
    OneTriangle n;
    InsertPointInTriangle32(0, 0, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 1, 4, false,
                            nullptr, true);
    ASSERT_EQ(n.count, 3);
    EXPECT_EQ(n.tri[1], (TriSlots{1, 2, 4}));
    EXPECT_EQ(n.tri[2], (TriSlots{2, 3, 4}));
    EXPECT_EQ(n.tri[3], (TriSlots{3, 1, 4}));
    EXPECT_EQ(n.adj[1], (TriSlots{0, 2, 3}));
    EXPECT_EQ(n.adj[2], (TriSlots{0, 3, 1}));
    EXPECT_EQ(n.adj[3], (TriSlots{0, 1, 2}));
    EXPECT_EQ(n.layers[2], 7);  // copied from the triangle split
    EXPECT_EQ(n.flags[3], -1);
    // The flat tables grow to the new count plus 100.
    EXPECT_EQ(n.tri.size(), 3u + 1 + 100);
}

TEST(PointInsertion, APointOnAHullEdge) {
    OneTriangle n;
    n.X[4] = 50;
    n.Y[4] = 0;
    InsertPointOnHullEdge32(0, 0, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 4, 1, 1, false,
                            nullptr, true);
    ASSERT_EQ(n.count, 2);
    CheckConventions(n.X, n.Y, n.tri, n.adj, n.count);
    EXPECT_EQ(n.adj[1][1], 0);  // both halves of the split edge lie on the hull
    EXPECT_EQ(n.adj[2][2], 0);
}

// Tables exactly full before a split that adds two triangles grow to the new
// count plus 100, every earlier entry kept: the lone triangle's hull edge
// (0, 0)-(100, 0) split at (50, 0), then the shared edge 3-4 at (40, 20)
// with the tables cut back to the two triangles: count 4, upper bound 104.
TEST(PointInsertion, ASharedEdgeSplitGrowsFullTablesToTheNewCountPlus100) {
    OneTriangle n;
    n.X[4] = 50;
    n.Y[4] = 0;
    n.X.push_back(40);
    n.Y.push_back(20);
    InsertPointOnHullEdge32(0, 0, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 4, 1, 1, false,
                            nullptr, false);
    ASSERT_EQ(n.count, 2);
    for (TriTable* t : {&n.tri, &n.adj}) t->resize(3);
    for (FlagTable* t : {&n.flags, &n.layers}) t->resize(3);
    const TriSlots second = n.tri[2];
    InsertPointOnSharedEdge32(0, 0, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 5, 1, 3, false,
                              nullptr, false);
    ASSERT_EQ(n.count, 4);
    EXPECT_EQ(n.tri.size(), 4u + 1 + 100);
    EXPECT_EQ(n.adj.size(), 4u + 1 + 100);
    EXPECT_EQ(n.flags.size(), 4u + 1 + 100);
    EXPECT_EQ(n.layers.size(), 4u + 1 + 100);
    EXPECT_EQ(n.layers[3], 7);  // copied from the halves split
    EXPECT_NE(n.tri[2], second);  // the neighbour reshaped, not lost
    CheckConventions(n.X, n.Y, n.tri, n.adj, n.count);
}

TEST(PointInsertion, ASquaresCentreOnItsDiagonalMakesFourTrianglesLinkedToTheirOuterNeighbours) {
    // A square plot 1-2-3-4 (10 m sides) cut by its diagonal 1-3, with a shot
    // beyond each side (6 south, 7 east, 8 north, 9 west), and the plot's
    // centre 10 on the diagonal. Splitting edge 3-1 of triangle 1 worked by
    // hand: 1 (2, 3, 10), 2 (3, 4, 10), 7 (4, 1, 10), 8 (1, 2, 10); the
    // triangles outside sides 4-1 and 1-2 now name 7 and 8.
    std::vector<double> X{0, 0, 10, 10, 0, 0, 5, 15, 5, -5, 5};
    std::vector<double> Y{0, 0, 0, 10, 10, 0, -5, 5, 15, 5, 5};
    TriTable tri{{}, {1, 2, 3}, {1, 3, 4}, {1, 6, 2}, {2, 7, 3}, {3, 8, 4}, {4, 9, 1}};
    TriTable adj{{}, {3, 4, 2}, {1, 5, 6}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}};
    FlagTable flags{0, 1, 2, 0, 0, 0, 0}, layers{0, 11, 12, 0, 0, 0, 0};
    std::int32_t count = 6;
    InsertPointOnSharedEdge32(0, 0, X.data(), Y.data(), tri, adj, flags, layers, count, 10, 1, 3, false, nullptr,
                              false);
    ASSERT_EQ(count, 8);
    tri.resize(9);
    adj.resize(9);
    EXPECT_EQ(tri, (TriTable{{}, {2, 3, 10}, {3, 4, 10}, {1, 6, 2}, {2, 7, 3}, {3, 8, 4}, {4, 9, 1}, {4, 1, 10},
                             {1, 2, 10}}));
    EXPECT_EQ(adj, (TriTable{{}, {4, 2, 8}, {5, 7, 1}, {0, 0, 8}, {0, 0, 1}, {0, 0, 2}, {0, 0, 7}, {6, 8, 2},
                             {3, 1, 7}}));
    // Each new triangle takes the flag and layer of the one it was cut from.
    EXPECT_EQ(flags[7], 2);
    EXPECT_EQ(layers[7], 12);
    EXPECT_EQ(flags[8], 1);
    EXPECT_EQ(layers[8], 11);
    CheckConventions(X, Y, tri, adj, count);

    // The triangle across the edge does not name triangle 1 back: no split,
    // a run-time error the caller's handling turns into a point left out.
    TriTable badTri{{}, {1, 2, 3}, {1, 3, 4}}, badAdj{{}, {0, 0, 2}, {0, 0, 0}};
    FlagTable badFlags{0, 0, 0}, badLayers{0, 0, 0};
    std::int32_t badCount = 2;
    EXPECT_THROW(InsertPointOnSharedEdge32(0, 0, X.data(), Y.data(), badTri, badAdj, badFlags, badLayers, badCount,
                                           10, 1, 3, false, nullptr, false),
                 RuntimeError);
    EXPECT_EQ(badCount, 2);
}

TEST(PointInsertion, FlipTestOnTheCircleAndOnALine) {
    // A square: the far corner lies exactly on the circle of the other three.
    EXPECT_FALSE(detail::FlipWanted(10, 0, 0, 10, 0, 0, 10, 10, true));
    EXPECT_TRUE(detail::FlipWanted(10, 0, 0, 10, 0, 0, 9, 9, true));
    // Four points on one vertical or horizontal line: never flipped by the
    // flat twin, whatever the two tests say.
    EXPECT_FALSE(detail::FlipWanted(5, 0, 5, 10, 5, 3, 5, 7, true));
    EXPECT_FALSE(detail::FlipWanted(0, 5, 10, 5, 3, 5, 7, 5, true));
    // A triangle of no area, P1 between P3 and P2 on one east-west line,
    // with P6 off the line beyond P1: it always gives way by the circle,
    // but the quadrilateral P3, P1, P6, P2 turns right at P1 (P6 south)
    // or at P2 (P6 north), so the diagonal P3-P6 would lie outside it.
    for (const bool guard : {true, false}) {
        EXPECT_FALSE(detail::FlipWanted(400010, 300000, 400020, 300000, 400000, 300000, 400015, 299995, guard));
        EXPECT_FALSE(detail::FlipWanted(400010, 300000, 400020, 300000, 400000, 300000, 400015, 300005, guard));
    }
}

TEST(PointInsertion, AStraightAngleIsNeverConvexWhicheverWayTheSurveyIsTurned) {
    // A triangle of no area (P3, P1, P2 along one line) with its neighbour's
    // apex P6 on the same line: the angles at P1 and P2 are straight, and
    // flipping to the diagonal P3-P6 only makes triangles of no area again. At survey coordinates, turned through each
    // quarter about (400300, 300250) (the line stays exactly straight), the
    // answer is no every time, with and without the flat twin's guard.
    struct Quad {
        const char* name;
        double p[8];  // x1 y1 x2 y2 x3 y3 x6 y6
    } const quads[] = {
        {"fence line north", {400600, 300010, 400600, 300020, 400600, 300000, 400600, 300030}},
        {"diagonal kerb", {400510, 300110, 400520, 300120, 400500, 300100, 400530, 300130}},
        {"diagonal kerb, uneven", {400512, 300112, 400521, 300121, 400503, 300103, 400537, 300137}},
    };
    const double cx = 400300, cy = 300250;
    for (const Quad& q : quads) {
        double p[8];
        std::copy(std::begin(q.p), std::end(q.p), p);
        for (int quarter = 0; quarter < 4; ++quarter) {
            for (bool guard : {true, false})
                EXPECT_FALSE(detail::FlipWanted(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], guard))
                    << q.name << ", quarter " << quarter << (guard ? ", flat" : ", split");
            for (int k = 0; k < 8; k += 2) {
                const double dx = p[k] - cx, dy = p[k + 1] - cy;
                p[k] = cx - dy;
                p[k + 1] = cy + dx;
            }
        }
    }
}

TEST(PointInsertion, NeighbourSlotsAndReplacement) {
    TriTable adj{{0, 0, 0}, {0, 2, 3}, {5, 6, 7}};
    int slot = 9;
    bool notFound = true;
    FindNeighbourSlot(adj, 0, 2, slot, notFound);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(slot, 9);
    FindNeighbourSlot(adj, 1, 3, slot, notFound);
    EXPECT_EQ(slot, 3);
    EXPECT_FALSE(notFound);
    FindNeighbourSlot(adj, 1, 8, slot, notFound);
    EXPECT_EQ(slot, 3);
    EXPECT_TRUE(notFound);
    ReplaceNeighbour32(adj, 0, 2, 4);
    ReplaceNeighbour32(adj, 1, 8, 4);
    EXPECT_EQ(adj[1], (TriSlots{0, 2, 3}));
    ReplaceNeighbour32(adj, 1, 2, 4);
    EXPECT_EQ(adj[1], (TriSlots{0, 4, 3}));
}

TEST(PointInsertion, ACoincidentHigherPointTakesAHullVertexRoundBothWays) {
    // A fan of three triangles round hull vertex 1.
    std::vector<double> X{0, 0, 10, 10, 0, -10}, Y{0, 0, 0, 10, 10, 5}, Z{0, 5, 1, 1, 1, 1, 0};
    Z.resize(7);
    X.push_back(0);
    Y.push_back(0);
    Z[6] = 6;  // point 6 coincides with vertex 1 and is higher
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {1, 3, 4}, {1, 4, 5}};
    TriTable adj{{0, 0, 0}, {0, 0, 2}, {1, 0, 3}, {2, 0, 0}};
    ReplaceCoincidentVertex32(Z.data(), tri, adj, 6, 2, 1);
    for (std::int32_t t = 1; t <= 3; ++t) EXPECT_EQ(tri[t][0], 6) << t;
    // Both walks stop at the hull: element 0 is no triangle and stays empty.
    EXPECT_EQ(tri[0], (TriSlots{0, 0, 0}));
    EXPECT_EQ(adj[1], (TriSlots{0, 0, 2}));
    // Not higher: nothing changes.
    Z[6] = 5;
    ReplaceCoincidentVertex32(Z.data(), tri, adj, 1, 2, 1);
    EXPECT_EQ(tri[2][0], 6);
}

TEST(PointInsertion, AHigherPointTakesTheVertexInEveryTriangleRoundItWhereverItIsFound) {
    // A survey's network; each corner in turn, found from each triangle round
    // it, taken by a higher second shot at its place: every triangle that had
    // the corner has the new point in that slot, hull corners and inner ones
    // alike, and nothing else changes.
    PointSet p = RandomPoints(40, 3, 400000, 300000, 60);
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    TriTable tri, adj;
    FlagTable flags, layers;
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    std::int32_t count = 0;
    bool done = false, ok = false;
    int progress = 0;
    while (!done)
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                             done, ok);
    ASSERT_TRUE(ok);
    std::vector<double> Z = p.Z;
    const auto q = static_cast<std::int32_t>(Z.size());
    Z.push_back(100);
    for (std::int32_t t = 1; t <= count; ++t)
        for (int s = 1; s <= 3; ++s) {
            const std::int32_t v = tri[t][s - 1];
            TriTable after = tri, adjAfter = adj;
            ReplaceCoincidentVertex32(Z.data(), after, adjAfter, q, t, s);
            SCOPED_TRACE(::testing::Message() << "corner " << v << " found from triangle " << t);
            for (std::int32_t u = 1; u <= count; ++u)
                for (int k = 0; k < 3; ++k) EXPECT_EQ(after[u][k], tri[u][k] == v ? q : tri[u][k]) << u;
            EXPECT_EQ(adjAfter, adj);
        }
}

TEST(PointInsertion, AWalkRoundAVertexThatNeverComesBackEndsInEitherDirection) {
    // Tables broken so that the walk round vertex 1 of triangle 1 runs into
    // triangles 2 and 3, which lead to each other for ever and never back:
    // the walk gives up after as many steps as the table has entries, each
    // way round, and the point takes the corner where it went.
    std::vector<double> Z{0, 10, 10, 10, 10, 10, 11};
    for (const bool anticlockwise : {true, false}) {
        SCOPED_TRACE(anticlockwise ? "walk from the third edge" : "walk from the first edge");
        TriTable tri{{}, {1, 2, 3}, {1, 3, 4}, {1, 4, 5}};
        TriTable adj = anticlockwise ? TriTable{{}, {0, 0, 2}, {3, 1, 3}, {2, 2, 2}}
                                     : TriTable{{}, {2, 0, 0}, {1, 3, 3}, {2, 2, 2}};
        ReplaceCoincidentVertex32(Z.data(), tri, adj, 6, 1, 1);
        EXPECT_EQ(tri[1][0], 6);
    }
}

TEST(PointInsertion, ABrokenNeighbourLinkIsLeftAloneWithABeep) {
    ScriptedUi ui;
    UiOverride guard(ui);
    // Two triangles whose shared edge fails the Delaunay test, but triangle 2
    // does not name triangle 1 back.
    std::vector<double> X{0, 0, 10, 5, 5}, Y{0, 0, 0, 1, -1};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 1, 4}};
    TriTable adj{{0, 0, 0}, {2, 0, 0}, {0, 0, 0}};
    const TriTable before = tri;
    CheckEdgeFlip32(X.data(), Y.data(), tri, adj, 1, 1);
    EXPECT_EQ(tri, before);
    EXPECT_EQ(ui.beeps(), 1);
    // Linked properly, the edge is flipped.
    adj[2] = {1, 0, 0};
    CheckEdgeFlip32(X.data(), Y.data(), tri, adj, 1, 1);
    EXPECT_NE(tri, before);
}

TEST(PointInsertion, LongFlipCascadesNeedNoDeepStack) {
    // Points on a parabola inserted so that every insertion flips across the
    // whole network: thousands of flips in one cascade.
    PointSet p;
    const int n = 3000;
    for (int i = 0; i < n; ++i) p.add(i, 0.001 * i * i);
    p.add(n / 2.0, -1e6);
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    TriTable tri, adj;
    FlagTable flags, layers;
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    std::int32_t count = 0;
    bool done = false, ok = false;
    int progress = 0;
    while (!done)
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                             done, ok);
    EXPECT_TRUE(ok);
    CheckConventions(p.X, p.Y, tri, adj, count);
}

TEST(IncrementalTriangulation, AnErrorPartWayThroughFailsTheRun) {
    // A square with two points on its diagonal: the second goes onto an edge
    // shared by two triangles, whose link is broken before its call.
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(10, 10);
    p.add(0, 10);
    p.add(2, 2);
    p.add(7, 7);
    const HullList hull = ConvexHullOf(p.X.data(), p.Y.data(), p.Z.data(), p.n());
    TriTable tri, adj;
    FlagTable flags, layers;
    std::vector<std::int16_t> insert(p.X.size());
    DroppedFlags dropped(p.X.size(), 0);
    std::int32_t count = 0;
    bool done = false, ok = false;
    int progress = 0;
    int calls = 0;
    while (!done) {
        CalculateTriangles32(p.X, p.Y, p.Z, insert, dropped, p.n(), nullptr, 0, 0, false, 0, hull,
                             static_cast<std::int32_t>(hull.size()) - 1, tri, adj, flags, layers, count, progress,
                             done, ok);
        if (++calls == 1) {
            // The diagonal point still to come lies on an edge shared by two
            // triangles: the second no longer names the first back.
            std::int32_t remaining = 5;
            for (std::int32_t t = 1; t <= count; ++t)
                for (int k = 0; k < 3; ++k)
                    if (tri[t][k] == 5) remaining = 6;
            for (std::int32_t t = 1; t <= count; ++t)
                for (int k = 0; k < 3; ++k) {
                    const auto a = tri[t][k], b = tri[t][(k + 1) % 3];
                    const std::int32_t t2 = adj[t][k];
                    if (t2 <= 0 || !FNONLINE2(p.X[a], p.Y[a], p.X[b], p.Y[b], p.X[remaining], p.Y[remaining], 1e-4, false))
                        continue;
                    for (int j = 0; j < 3; ++j)
                        if (adj[t2][j] == t) adj[t2][j] = t2 == 1 || t == 1 ? (t2 == 2 || t == 2 ? 3 : 2) : 1;
                }
        }
    }
    EXPECT_FALSE(ok);
}

TEST(PointInsertion, ProgressDrawingShowsTheSplitAndRubsOutAFlippedPair) {
    // Two triangles over the square (0, 0) - (100, 100), split along the
    // diagonal from (100, 0) to (0, 100). A point at (30, 30) goes into the
    // lower one; the circle through (100, 0), (0, 100) and (30, 30) has its
    // centre at (102.5, 102.5) and a radius of 102.53, so (100, 100), 3.54
    // from that centre, lies inside it: the new triangle on the diagonal is
    // flipped once, and no other.
    std::vector<double> X{0, 0, 100, 0, 100, 30, 40}, Y{0, 0, 0, 100, 100, 30, 10};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {2, 4, 3}}, adj{{0, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    FlagTable flags{0, -1, -1}, layers{0, 1, 1};
    std::int32_t count = 2;
    RecordingCanvas canvas;
    const Colour fore = 0x0000FF, back = 0xFFFFFF;
    canvas.setForeColor(fore);
    canvas.setBackColor(back);
    canvas.clearRecord();
    gTriProgressPicture = &canvas;
    InsertPointInTriangle32(1000, 500, X.data(), Y.data(), tri, adj, flags, layers, count, 1, 5, true, &canvas, true);
    gTriProgressPicture = nullptr;
    gTriDrawProgress = false;
    ASSERT_EQ(count, 4);
    // The split made triangles 3 (2, 3, 5) and 4 (3, 1, 5); 3 and its
    // neighbour across the diagonal, 2, are the flipped pair.
    EXPECT_EQ(tri[3], (TriSlots{5, 2, 4}));
    EXPECT_EQ(tri[2], (TriSlots{5, 4, 3}));

    // Each triangle drawn is three lines, corner 1 to 2, 2 to 3, 3 to 1: the
    // split at the insertion's offset in the pen colour, then the flip at the
    // points' own places, the old pair in the background colour, the new
    // pair in the pen colour.
    struct Drawn {
        std::int32_t a, b, c;
        double dx, dy;
        Colour colour;
    } const expected[] = {
        {1, 2, 5, 1000, 500, fore}, {2, 3, 5, 1000, 500, fore}, {3, 1, 5, 1000, 500, fore},
        {2, 3, 5, 0, 0, back},      {2, 4, 3, 0, 0, back},      {5, 2, 4, 0, 0, fore},
        {5, 4, 3, 0, 0, fore},
    };
    const auto& lines = canvas.primitives();
    ASSERT_EQ(lines.size(), 3 * std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const Drawn& d = expected[k];
        const std::int32_t corner[] = {d.a, d.b, d.c, d.a};
        for (int e = 0; e < 3; ++e) {
            const Primitive& l = lines[3 * k + static_cast<std::size_t>(e)];
            SCOPED_TRACE(::testing::Message() << "triangle " << k + 1 << " side " << e + 1);
            ASSERT_EQ(l.kind, Primitive::Line);
            ASSERT_EQ(l.world.size(), 2u);
            EXPECT_EQ(l.world[0].x, X[corner[e]] - d.dx);
            EXPECT_EQ(l.world[0].y, Y[corner[e]] - d.dy);
            EXPECT_EQ(l.world[1].x, X[corner[e + 1]] - d.dx);
            EXPECT_EQ(l.world[1].y, Y[corner[e + 1]] - d.dy);
            EXPECT_EQ(l.pen.colour, d.colour);
        }
    }

    // Without the draw switch nothing is drawn, a picture given or not.
    canvas.clearRecord();
    gTriProgressPicture = &canvas;
    InsertPointInTriangle32(1000, 500, X.data(), Y.data(), tri, adj, flags, layers, count, 1, 6, false, &canvas, true);
    gTriProgressPicture = nullptr;
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(canvas.primitives().empty());

    // A flip tested on its own draws only while the switch is on, whatever
    // picture is set: two triangles over (0, 0) - (10, 0) whose apexes (5, 1)
    // and (5, -1) lie inside each other's circles.
    std::vector<double> FX{0, 0, 10, 5, 5}, FY{0, 0, 0, 1, -1};
    TriTable ftri{{0, 0, 0}, {1, 2, 3}, {2, 1, 4}}, fadj{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}};
    canvas.clearRecord();
    gTriDrawProgress = false;
    gTriProgressPicture = &canvas;
    CheckEdgeFlip32(FX.data(), FY.data(), ftri, fadj, 1, 1);
    gTriProgressPicture = nullptr;
    EXPECT_EQ(ftri[1], (TriSlots{3, 1, 4}));
    EXPECT_TRUE(canvas.primitives().empty());
}

TEST(PointInsertion, TheEdgeCasesDrawOnlyWithTheDrawSwitch) {
    // A point on the hull edge (0, 0) - (100, 0) of a lone triangle, then a
    // point on the edge the two halves share: drawn in the pen colour at the
    // offset with the switch on (two triangles, then four), nothing without.
    for (bool draw : {true, false}) {
        SCOPED_TRACE(draw ? "drawn" : "not drawn");
        OneTriangle n;
        n.X[4] = 50;
        n.Y[4] = 0;
        n.X.push_back(40);
        n.Y.push_back(20);
        RecordingCanvas canvas;
        canvas.setForeColor(0x00FF00);
        canvas.clearRecord();
        InsertPointOnHullEdge32(10, 20, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 4, 1, 1,
                                draw, &canvas, false);
        EXPECT_EQ(canvas.primitives().size(), draw ? 6u : 0u);
        // The halves (3, 1, 4) and (2, 3, 4) share the edge 3-4, which holds
        // (40, 20).
        ASSERT_EQ(n.tri[1], (TriSlots{3, 1, 4}));
        canvas.clearRecord();
        InsertPointOnSharedEdge32(10, 20, n.X.data(), n.Y.data(), n.tri, n.adj, n.flags, n.layers, n.count, 5, 1, 3,
                                  draw, &canvas, false);
        ASSERT_EQ(n.count, 4);
        CheckConventions(n.X, n.Y, n.tri, n.adj, n.count);
        const auto& lines = canvas.primitives();
        ASSERT_EQ(lines.size(), draw ? 12u : 0u);
        if (draw) {
            // The first drawn is the reshaped triangle 1, (1, 4, 5) less the offset.
            EXPECT_EQ(lines[0].world[0].x, n.X[n.tri[1][0]] - 10);
            EXPECT_EQ(lines[0].world[0].y, n.Y[n.tri[1][0]] - 20);
            EXPECT_EQ(lines[0].pen.colour, 0x00FF00);
        }
    }
}
