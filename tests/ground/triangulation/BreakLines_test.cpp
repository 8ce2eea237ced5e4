#include "ground/triangulation/BreakLines.h"

#include <gtest/gtest.h>

#include "NetworkChecks.h"
#include "ReferenceChecks.h"
#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"
#include "ground/triangulation/ContourBoundaries.h"
#include "ground/triangulation/TriangulationDriver.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

bool HasEdge(const TriTable& tri, std::int32_t count, std::int32_t a, std::int32_t b) {
    for (std::int32_t t = 1; t <= count; ++t)
        for (int k = 0; k < 3; ++k)
            if ((tri[t][k] == a && tri[t][(k + 1) % 3] == b) || (tri[t][k] == b && tri[t][(k + 1) % 3] == a))
                return true;
    return false;
}

// Line definitions: 1 a break line, 2 and 3 boundaries (left, right), 4 a
// line of the fourth kind, 5 an ordinary line, 6 a break line again (the
// last of the table).
struct Definitions {
    Definitions() {
        ResetFeatureDefinitions();
        gLineFeatureDefs.resize(7);
        const std::int16_t kinds[] = {0, 1, 2, 3, 4, 0, 1};
        for (int i = 1; i <= 6; ++i) {
            gLineFeatureDefs[i].code = FixedText32("LINE" + std::to_string(i));
            gLineFeatureDefs[i].breakline = kinds[i];
        }
        gLineFeatureCount = 6;
    }
    ~Definitions() { ResetFeatureDefinitions(); }
};

// The records of one line through the points, in order.
void AddLine(LineRecords& records, std::int32_t& count, std::int16_t definition, std::vector<std::int32_t> points,
             bool closed = false, std::int16_t number = 1) {
    for (std::size_t k = 0; k < points.size(); ++k) {
        ++count;
        records.ensureElement(count);
        LineFeatureRecord r;
        r.lineDefIndex = definition;
        r.breakline = gLineFeatureDefs[definition].breakline;
        r.pointNumber = points[k];
        r.joinPoint = k + 1 < points.size() ? points[k + 1] : 0;
        r.startsLine = k == 0;
        r.endLine = k + 1 == points.size();
        r.closeLine = closed && k + 1 == points.size();
        r.stringNumber = number;
        records[count] = r;
    }
}

struct Network {
    PointSet p;
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = 0;
    LineRecords records;
    std::int32_t recordCount = 0;
    bool build(bool breakLines, bool boundaries, double longest = 0) {
        std::string message = "x";
        return Triangulate(p.X, p.Y, p.Z, p.n(), records, recordCount, tri, adj, flags, layers, count, longest, false,
                           breakLines, boundaries, false, 0, 0, message, nullptr, nullptr, true);
    }
};

}  // namespace

TEST(BreakLines, ASegmentCrossingOneEdge) {
    // Two triangles (a, w1, w2) and (w2, w1, b): the segment a-b crosses w1-w2.
    Network net;
    net.p.add(0, 0);     // 1 a
    net.p.add(10, -2);   // 2 w1
    net.p.add(10, 2);    // 3 w2
    net.p.add(20, 0);    // 4 b
    ASSERT_TRUE(net.build(false, false));
    ASSERT_EQ(net.count, 2);
    ASSERT_TRUE(HasEdge(net.tri, net.count, 2, 3));
    // Which number each triangle has.
    std::int32_t first = 0, second = 0;
    for (std::int32_t t = 1; t <= 2; ++t) {
        bool hasA = false;
        for (int k = 0; k < 3; ++k) hasA |= net.tri[t][k] == 1;
        (hasA ? first : second) = t;
    }
    // An end whose level has become -999 (no level) is no break line: nothing
    // changes, whichever end it is.
    for (std::int32_t end : {1, 4}) {
        const TriTable tri = net.tri, adj = net.adj;
        net.p.Z[end] = -999;
        InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, 1, 4);
        EXPECT_EQ(net.tri, tri) << end;
        EXPECT_EQ(net.adj, adj) << end;
        net.p.Z[end] = 10;
    }
    InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, 1, 4);
    EXPECT_EQ(net.count, 2);
    auto corners = [&](std::int32_t t) { return TriangleSet(TriTable{TriSlots{}, net.tri[t]}, 1); };
    EXPECT_EQ(corners(first), TriangleSet(TriTable{TriSlots{}, TriSlots{4, 1, 2}}, 1));   // (b, a, w1)
    EXPECT_EQ(corners(second), TriangleSet(TriTable{TriSlots{}, TriSlots{1, 4, 3}}, 1));  // (a, b, w2)
    CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
    // Already an edge: nothing changes.
    const TriTable before = net.tri;
    InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, 4, 1);
    EXPECT_EQ(net.tri, before);
}

TEST(BreakLines, ASegmentCrossingThreeEdgesTakesEachChainsNearestVertex) {
    // a(1)-b(2) crosses R1-L1, R1-L2 and R2-L2 of a zig-zag of four
    // triangles; a fifth lies above them.
    std::vector<double> X{0, 0, 30, 10, 20, 8, 22}, Y{0, 0, 0, 4, 1, -3, -4}, Z(7, 10.0);
    TriTable tri{{}, {1, 5, 3}, {3, 5, 4}, {4, 5, 6}, {4, 6, 2}, {3, 4, 2}};
    TriTable adj{{}, {0, 2, 0}, {1, 3, 5}, {2, 0, 4}, {3, 0, 5}, {2, 4, 0}};
    std::int32_t count = 5;
    InsertBreakSegment32(X, Y, Z, tri, adj, count, 1, 2);
    // Left of the segment L2 (1 from its line) wins over L1 (4); right of it
    // R1 (3) over R2 (4). The crossed numbers are taken last crossed first,
    // the left chain first: (a, b, L2) is 4, (a, L2, L1) 3, (b, a, R1) 2 and
    // (b, R1, R2) 1.
    const TriTable wantTri{{}, {2, 5, 6}, {2, 1, 5}, {1, 4, 3}, {1, 2, 4}, {3, 4, 2}};
    const TriTable wantAdj{{}, {2, 0, 0}, {4, 0, 1}, {4, 5, 0}, {2, 5, 3}, {3, 4, 0}};
    EXPECT_EQ(count, 5);
    EXPECT_EQ(tri, wantTri);
    EXPECT_EQ(adj, wantAdj);
    CheckConventions(X, Y, tri, adj, count);

    // Two left vertices equally near the segment: the lower position wins.
    // a(1)-b(2) crosses R1-L1 and R1-L2 of (a, R1, L1), (L1, R1, L2) and
    // (L2, R1, b); L1 and L2 both lie 5 from the line a-b, so the left base
    // takes L1 (position 2) before L2 (3): (a, b, L1) takes 3, the last
    // crossed, then (L1, b, L2) takes 2 and (b, a, R1) on the right takes 1.
    // L2 first would have made the edge a-L2 instead of L1-b.
    std::vector<double> X2{0, 400000, 400040, 400013, 400027, 400020}, Y2{0, 300000, 300000, 300005, 300005, 299995};
    std::vector<double> Z2{0, 31.2, 31.0, 31.1, 31.1, 31.1};
    TriTable tri2{{}, {1, 5, 3}, {3, 5, 4}, {4, 5, 2}};
    TriTable adj2{{}, {0, 2, 0}, {1, 3, 0}, {2, 0, 0}};
    std::int32_t count2 = 3;
    InsertBreakSegment32(X2, Y2, Z2, tri2, adj2, count2, 1, 2);
    EXPECT_EQ(count2, 3);
    EXPECT_EQ(tri2, (TriTable{{}, {2, 1, 5}, {3, 2, 4}, {1, 2, 3}}));
    EXPECT_EQ(adj2, (TriTable{{}, {3, 0, 0}, {3, 0, 0}, {1, 2, 0}}));
    CheckConventions(X2, Y2, tri2, adj2, count2);
}

TEST(BreakLines, TheSearchForAVertexWalksTowardsItFromTheTriangleGiven) {
    // A square plot, 20 m sides, with its centre peg 1 and a shot 6 south
    // of it: triangles 1 (SW, SE, peg), 2 (SE, NE, peg), 3 (SW, 6, SE)
    // outside the south side, 4 (NE, NW, peg) and 5 (NW, SW, peg). From
    // triangle 3 the walk towards the peg crosses the south side into
    // triangle 1, which holds the peg in its third slot; looking through the
    // triangles downwards from 3 would have met triangle 2 first. From the
    // last triangle the peg is at hand.
    std::vector<double> X{0, 400010, 400000, 400020, 400020, 400000, 400010};
    std::vector<double> Y{0, 300010, 300000, 300000, 300020, 300020, 299990};
    const TriTable tri{{}, {2, 3, 1}, {3, 4, 1}, {2, 6, 3}, {4, 5, 1}, {5, 2, 1}};
    const TriTable adj{{}, {3, 2, 5}, {0, 4, 1}, {0, 0, 1}, {0, 5, 2}, {0, 1, 4}};
    CheckConventions(X, Y, tri, adj, 5);
    struct Case {
        std::int32_t from, t;
        int slot;
    } const cases[] = {{3, 1, 3}, {5, 5, 3}};
    for (const Case& c : cases) {
        std::int32_t t = -1;
        int slot = -1;
        FindTriangleAtVertex32(X.data(), Y.data(), tri, adj, 5, 1, c.from, t, slot);
        EXPECT_EQ(t, c.t) << "from " << c.from;
        EXPECT_EQ(slot, c.slot) << "from " << c.from;
    }
}

TEST(BreakLines, RecordsDecideWhichSegmentsAreForced) {
    Definitions defs;
    struct Case {
        const char* name;
        std::int16_t definition;
        double levelOfEnd;
        double stopValue;
        bool forced;
        bool backwards = false;  // the line runs from point 10 to point 1
    } const cases[] = {
        {"break line", 1, 10, 0, true},
        {"boundary is a break line too", 2, 10, 0, true},
        {"so is a boundary with the surface on its right", 3, 10, 0, true},
        {"fourth kind", 4, 10, 0, false},
        {"ordinary line", 5, 10, 0, false},
        {"the last definition of the table", 6, 10, 0, true},
        {"end without level", 1, -999, 0, false},
        {"stop value", 1, 10, 2.5, false},
        {"a line that ends on the survey's first point", 1, 10, 0, true, true},
        {"an end without level at its start", 1, -999, 0, false, true},
    };
    for (const auto& c : cases) {
        Network net;
        // A rectangle of points, the segment 1-6 runs across the middle.
        net.p.add(0, 0);  // 1
        for (int i = 1; i <= 4; ++i) {
            net.p.add(i * 10, (i % 2) ? -6 : 6);
            net.p.add(i * 10 + 1, (i % 2) ? 7 : -7);
        }
        net.p.add(50, 0);  // 10
        net.p.Z[10] = c.levelOfEnd;
        AddLine(net.records, net.recordCount, c.definition, c.backwards ? std::vector<std::int32_t>{10, 1}
                                                                         : std::vector<std::int32_t>{1, 10});
        net.records[1].arcRadius = c.stopValue;
        ASSERT_TRUE(net.build(false, false)) << c.name;
        const ExactPoints exact(net.p.X, net.p.Y);
        ASSERT_FALSE(HasEdge(net.tri, net.count, 1, 10)) << c.name;
        ASSERT_FALSE(SegmentIsHonoured(exact, net.tri, net.count, 1, 10)) << c.name;
        ASSERT_TRUE(net.build(true, false)) << c.name;
        EXPECT_EQ(HasEdge(net.tri, net.count, 1, 10), c.forced) << c.name;
        EXPECT_EQ(SegmentIsHonoured(exact, net.tri, net.count, 1, 10), c.forced) << c.name;
        CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
    }
}

TEST(BreakLines, ACadLineTakesItsKindFromItsEntity) {
    Definitions defs;
    struct Case {
        const char* name;
        bool dictionary;
        bool entity;
        std::int16_t kind;
        bool forced;
    } const cases[] = {
        {"no entities dictionary", false, false, 1, false},
        {"entity missing", true, false, 1, false},
        {"entity of a break line", true, true, 1, true},
        {"entity of no break line", true, true, 0, false},
    };
    for (const auto& c : cases) {
        CadEntityData entities;
        fluvanta::gCadEntities = c.dictionary ? &entities : nullptr;
        if (c.dictionary) {
            if (c.entity) {
                auto e = std::make_shared<CAD_Layer_Data>();
                e->Add_Entity("2F1", "LINE", "DASHED", "KERB", 0, 0, c.kind, 0, 0, 0, 0, false);
                e->Index = 1;  // the break line definition
                entities.Add("LINE2F1", e);
            }
        }
        Network net;
        net.p.add(0, 0);  // 1
        for (int i = 1; i <= 4; ++i) {
            net.p.add(i * 10, (i % 2) ? -6 : 6);
            net.p.add(i * 10 + 1, (i % 2) ? 7 : -7);
        }
        net.p.add(50, 0);  // 10
        AddLine(net.records, net.recordCount, 5, {1, 10});
        for (std::int32_t r = 1; r <= net.recordCount; ++r) {
            net.records[r].lineDefIndex = -999;
            net.records[r].undefinedCode = true;
            net.records[r].codeSuffix = "CAD_LINE_2F1";
            net.records[r].breakline = 0;
        }
        ASSERT_TRUE(net.build(true, false)) << c.name;
        EXPECT_EQ(HasEdge(net.tri, net.count, 1, 10), c.forced) << c.name;
        CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
        fluvanta::gCadEntities = nullptr;
    }
}

TEST(BreakLines, TheClosingRecordRunsBackToTheFirstPoint) {
    Definitions defs;
    Network net;
    net.p = RandomPoints(150, 3);
    AddLine(net.records, net.recordCount, 1, {5, 17, 40, 77}, true);
    ASSERT_TRUE(net.build(true, false));
    // Each segment is an edge, or split at points lying on it.
    for (auto [a, b] : {std::pair{5, 17}, {17, 40}, {40, 77}, {77, 5}})
        EXPECT_TRUE(HasEdge(net.tri, net.count, a, b)) << a << "-" << b;
    CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
}

// The step takes one record a call and is done with the last one; the
// percentage is the share of the records handled.
TEST(BreakLines, TheStepIsDoneWithItsLastRecord) {
    Definitions defs;
    Network net;
    net.p = RandomPoints(80, 5);
    AddLine(net.records, net.recordCount, 1, {3, 41, 17, 60});
    ASSERT_TRUE(net.build(false, false));
    gTriangulationRun.breakLineCounter = 0;
    gTriangulationRun.abort = false;
    const int want[] = {25, 50, 75, 100};
    for (int call = 1; call <= 4; ++call) {
        int percentage = -1;
        bool done = false;
        AddBreaklines(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, net.records, net.recordCount,
                      percentage, done);
        EXPECT_EQ(percentage, want[call - 1]) << call;
        EXPECT_EQ(done, call == 4) << call;
    }
    // A call with no records (the driver never makes one) is done at once,
    // at the whole of nothing.
    gTriangulationRun.breakLineCounter = 0;
    int percentage = -1;
    bool done = false;
    AddBreaklines(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, net.records, 0, percentage, done);
    EXPECT_EQ(percentage, 100);
    EXPECT_TRUE(done);
    const ExactPoints exact(net.p.X, net.p.Y);
    for (auto [a, b] : {std::pair{3, 41}, {41, 17}, {17, 60}})
        EXPECT_TRUE(SegmentIsHonoured(exact, net.tri, net.count, a, b)) << a << "-" << b;
    CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
}

// A shot that took no part in the network (it coincides with another one)
// has no triangle to start from: a segment from it or to it is passed over
// and the network is left exactly as it was.
TEST(BreakLines, ASegmentFromAPointLeftOutOfTheNetworkChangesNothing) {
    Network net;
    net.p = RandomPoints(120, 9);
    net.p.add(net.p.X[30], net.p.Y[30], 12);  // 121, on top of point 30
    ASSERT_TRUE(net.build(false, false));
    // One of the two is a corner, the other none.
    std::set<std::int32_t> corners;
    for (std::int32_t t = 1; t <= net.count; ++t)
        for (int k = 0; k < 3; ++k) corners.insert(net.tri[t][k]);
    ASSERT_NE(corners.count(30), corners.count(121));
    const std::int32_t out = corners.count(30) ? 121 : 30;
    const TriTable tri = net.tri, adj = net.adj;
    const std::int32_t count = net.count;
    for (std::int32_t other : {1, 7, 64, 119}) {
        InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, out, other);
        InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, other, out);
        EXPECT_EQ(net.count, count) << other;
        EXPECT_TRUE(net.tri == tri && net.adj == adj) << other;
    }
}

// A kerb line shot to a point that was shot twice: the copy left out of the
// network has no triangle, so its segment is not forced at all, not even as
// far as a shot lying on the segment before it (point 2 here, whose edge
// 1-2 the network does not hold: 3-4 crosses it).
TEST(BreakLines, ALineRecordToAPointLeftOutOfTheNetworkForcesNoPartOfItsSegment) {
    Definitions defs;
    Network net;
    net.p.add(400000, 300000);     // 1, the line's first point
    net.p.add(400020, 300000);     // 2, on the segment from 1 to the twin shots
    net.p.add(400010, 300001);     // 3
    net.p.add(400010, 299999);     // 4
    net.p.add(400030, 300001);
    net.p.add(400030, 299999);
    net.p.add(400040, 300000);     // 7
    net.p.add(400040, 300000, 11);  // 8, on top of point 7
    for (double x : {399990.0, 400050.0})
        for (double y : {299990.0, 300010.0}) net.p.add(x, y);
    ASSERT_TRUE(net.build(false, false));
    ASSERT_FALSE(HasEdge(net.tri, net.count, 1, 2));
    ASSERT_TRUE(HasEdge(net.tri, net.count, 3, 4));
    std::set<std::int32_t> corners;
    for (std::int32_t t = 1; t <= net.count; ++t)
        for (int k = 0; k < 3; ++k) corners.insert(net.tri[t][k]);
    ASSERT_NE(corners.count(7), corners.count(8));
    const std::int32_t out = corners.count(7) ? 8 : 7;
    const TriTable tri = net.tri, adj = net.adj;
    const std::int32_t count = net.count;

    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        net.records = LineRecords{};
        net.recordCount = 0;
        AddLine(net.records, net.recordCount, 1,
                backwards ? std::vector<std::int32_t>{out, 1} : std::vector<std::int32_t>{1, out});
        ASSERT_TRUE(net.build(true, false));
        EXPECT_FALSE(HasEdge(net.tri, net.count, 1, 2));
        EXPECT_EQ(net.count, count);
        EXPECT_TRUE(net.tri == tri && net.adj == adj);
    }
}

// A line record naming a point the model does not hold (a damaged file):
// nothing is forced, and nothing beyond the points is read.
TEST(BreakLines, ASegmentToAPointNumberBeyondThePointsChangesNothing) {
    Network net;
    net.p = RandomPoints(60, 4);
    ASSERT_TRUE(net.build(false, false));
    const TriTable tri = net.tri, adj = net.adj;
    const std::int32_t count = net.count;
    const auto beyond = static_cast<std::int32_t>(net.p.X.size());  // points are 1 .. size - 1
    for (const auto& [a, b] : {std::pair{beyond, 7}, std::pair{7, beyond}, std::pair{beyond + 5, 12},
                               std::pair{0, 12}, std::pair{12, -3}, std::pair{12, 12}}) {
        InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, a, b);
        EXPECT_EQ(net.count, count) << a << "-" << b;
        EXPECT_TRUE(net.tri == tri && net.adj == adj) << a << "-" << b;
    }
}

TEST(BreakLines, APointOnTheSegmentSplitsItInsteadOfMakingAFlatTriangle) {
    Network net;
    net.p.add(0, 0);    // 1
    net.p.add(20, 0);   // 2 on the segment 1-3
    net.p.add(40, 0);   // 3
    net.p.add(10, 8);
    net.p.add(30, 9);
    net.p.add(10, -8);
    net.p.add(30, -9);
    net.p.add(20, 0.0005);  // 8: within 0.001 of the line, off point 2
    ASSERT_TRUE(net.build(false, false));
    InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, 1, 3);
    CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
    EXPECT_EQ(net.count, 2 * 8 - 6 - 2);

    // A shot on the segment anywhere between its ends, also a few
    // centimetres from either end: the segment runs through it as two
    // edges, and no triangle is flat.
    for (double x : {20.0, 0.02, 39.98}) {
        SCOPED_TRACE(x);
        Network on;
        on.p.add(0, 0);   // 1
        on.p.add(x, 0);   // 2
        on.p.add(40, 0);  // 3
        on.p.add(10, 8);
        on.p.add(30, 9);
        on.p.add(10, -8);
        on.p.add(30, -9);
        on.p.add(20, 12);
        ASSERT_TRUE(on.build(false, false));
        InsertBreakSegment32(on.p.X, on.p.Y, on.p.Z, on.tri, on.adj, on.count, 1, 3);
        CheckConventions(on.p.X, on.p.Y, on.tri, on.adj, on.count);
        EXPECT_TRUE(HasEdge(on.tri, on.count, 1, 2));
        EXPECT_TRUE(HasEdge(on.tri, on.count, 2, 3));
        EXPECT_TRUE(SegmentIsHonoured(ExactPoints(on.p.X, on.p.Y), on.tri, on.count, 1, 3));
        EXPECT_EQ(on.count, 2 * 8 - 7 - 2);  // all but point 2 on the hull
    }
}

TEST(BreakLines, ALaterSegmentCrossingAnEarlierOneTakesItOut) {
    Definitions defs;
    Network net;
    net.p.add(0, 0);
    net.p.add(20, 20);
    net.p.add(0, 20);
    net.p.add(20, 0);
    net.p.add(10, -5);
    net.p.add(10, 25);
    net.p.add(-5, 10);
    net.p.add(25, 10);
    AddLine(net.records, net.recordCount, 1, {1, 2});
    AddLine(net.records, net.recordCount, 1, {3, 4}, false, 2);
    ASSERT_TRUE(net.build(true, false));
    EXPECT_FALSE(HasEdge(net.tri, net.count, 1, 2));
    EXPECT_TRUE(HasEdge(net.tri, net.count, 3, 4));
}

TEST(BreakLines, RandomSegmentsKeepTheNetworkSound) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Network net;
        net.p = RandomPoints(400, seed * 3, seed % 2 ? 400000 : 0, seed % 2 ? 300000 : 0);
        ASSERT_TRUE(net.build(false, false));
        const long double area = CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
        const std::int32_t triangles = net.count;
        const ExactPoints exact(net.p.X, net.p.Y);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pick(1, net.p.n());
        for (int s = 0; s < 40; ++s) {
            const int a = pick(rng), b = pick(rng);
            InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, a, b);
            if (a != b) {
                // No edge crosses it, by exact signs, but where a shot within
                // the tolerance of its line took the place of the line there.
                std::pair<std::int32_t, std::int32_t> crossing;
                if (!SegmentIsHonoured(exact, net.tri, net.count, a, b, &crossing)) {
                    EXPECT_TRUE(exact.nearSegment(a, b, crossing.first, 0.001) ||
                                exact.nearSegment(a, b, crossing.second, 0.001))
                        << seed << ": " << a << "-" << b << " crossed by " << crossing.first << "-"
                        << crossing.second;
                }
                // Forced, unless a network point lies right on its line.
                if (!HasEdge(net.tri, net.count, a, b)) {
                    bool splitAtAPoint = false;
                    for (std::int32_t i = 1; i <= net.p.n() && !splitAtAPoint; ++i)
                        if (i != a && i != b && HasEdge(net.tri, net.count, a, i) &&
                            std::fabs((long double)orient(net.p.X, net.p.Y, a, b, i)) <
                                1e-3 * std::hypot(net.p.X[b] - net.p.X[a], net.p.Y[b] - net.p.Y[a]))
                            splitAtAPoint = true;
                    EXPECT_TRUE(splitAtAPoint) << seed << ": " << a << "-" << b;
                }
            }
        }
        EXPECT_EQ(net.count, triangles);
        const long double after = CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
        EXPECT_NEAR((double)after, (double)area, 1e-6 * (double)area);
    }
}

TEST(BreakLines, KerbsAndAPondForcedIntoASurveyAreEdgesOfANetworkThatStillTilesTheHull) {
    // A survey at national-grid coordinates with a straight kerb across it
    // (its shots 2.5 m apart, exactly on one line), a bent ditch, and a pond
    // whose edge is a closed octagon; the other shots keep at least 0.2 m
    // clear of every line. Each line's every segment becomes an edge, and
    // the network keeps every point, an area in every triangle, and the
    // hull's area and triangle count.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Definitions defs;
        Network net;
        std::vector<std::int32_t> kerb, ditch, pond;
        for (int k = 0; k <= 24; ++k) {
            net.p.add(400010 + 2.5 * k, 300010 + 1.25 * k, 20 + 0.01 * k);
            kerb.push_back(net.p.n());
        }
        for (auto [x, y] : {std::pair{400020.0, 300070.0}, {400035.5, 300061.25}, {400047.75, 300066.5},
                            {400071.0, 300052.0}}) {
            net.p.add(x, y, 19.5);
            ditch.push_back(net.p.n());
        }
        for (int k = 0; k < 8; ++k) {
            const double a = k * 3.14159265358979 / 4;
            net.p.add(std::round((400030 + 8 * std::cos(a)) * 1000) / 1000,
                      std::round((300040 + 8 * std::sin(a)) * 1000) / 1000, 18);
            pond.push_back(net.p.n());
        }
        std::vector<std::pair<std::int32_t, std::int32_t>> segments;
        for (const auto* line : {&kerb, &ditch})
            for (std::size_t k = 0; k + 1 < line->size(); ++k) segments.emplace_back((*line)[k], (*line)[k + 1]);
        for (std::size_t k = 0; k < pond.size(); ++k) segments.emplace_back(pond[k], pond[(k + 1) % pond.size()]);
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> mm(0, 80000);
        while (net.p.n() < 300) {
            const double x = 400000 + mm(rng) / 1000.0, y = 300000 + mm(rng) / 1000.0;
            bool clear = true;
            for (const auto& [a, b] : segments) {
                const double ux = net.p.X[b] - net.p.X[a], uy = net.p.Y[b] - net.p.Y[a];
                const double s = std::clamp(((x - net.p.X[a]) * ux + (y - net.p.Y[a]) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
                if (std::hypot(x - net.p.X[a] - s * ux, y - net.p.Y[a] - s * uy) < 0.2) clear = false;
            }
            if (clear) net.p.add(x, y, 20 + std::fmod(x + y, 1.0));
        }
        AddLine(net.records, net.recordCount, 1, kerb, false, 1);
        AddLine(net.records, net.recordCount, 1, ditch, false, 2);
        AddLine(net.records, net.recordCount, 1, pond, true, 3);
        ASSERT_TRUE(net.build(true, false));
        const ExactPoints exact(net.p.X, net.p.Y);
        for (const auto& [a, b] : segments) {
            EXPECT_TRUE(HasEdge(net.tri, net.count, a, b)) << a << "-" << b;
            EXPECT_TRUE(SegmentIsHonoured(exact, net.tri, net.count, a, b)) << a << "-" << b;
        }
        std::vector<std::int32_t> all;
        for (std::int32_t i = 1; i <= net.p.n(); ++i) all.push_back(i);
        CheckAgainstReference(net.p.X, net.p.Y, net.tri, net.adj, net.count, all, false);
    }
}

// The survey with rows of points along straight lines, and a random one.
PointSet RowsOrRandom(unsigned seed) {
    if (seed % 2) return RandomPoints(300, seed, 400000, 300000);
    PointSet p;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 14; ++c)
            p.add(400000 + c * 2.5 + (r % 3 == 0 ? 0 : 0.3 * u(rng)), 300000 + r * 1.75, 10 + r);
    return p;
}

// A settled start search is what the turning towards b gives from every
// triangle at a, whichever the walk meets; where the triangles answer
// differently (b in line with an edge at a, along a row) it is not settled.
// Most searches are settled.
TEST(BreakLines, ASettledStartSearchIsTheTurningsAnswerFromEveryTriangleAtTheStart) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Network net;
        net.p = RowsOrRandom(seed);
        ASSERT_TRUE(net.build(false, false));
        const std::int32_t n = net.p.n();
        long settled = 0, searches = 0, unsettledRows = 0;
        for (std::int32_t a = 1; a <= n; a += 3)
            for (std::int32_t b = 1; b <= n; b += 5) {
                if (a == b) continue;
                std::vector<std::pair<std::int32_t, int>> star;
                for (std::int32_t t = 1; t <= net.count; ++t)
                    for (int k = 1; k <= 3; ++k)
                        if (net.tri[t][k - 1] == a) star.emplace_back(t, k);
                ASSERT_FALSE(star.empty());
                ++searches;
                for (const auto& [t0, s0] : star) {
                    const SegmentStart got =
                        SettledSegmentStart32(net.p.X.data(), net.p.Y.data(), net.tri, net.adj, net.count, a, b, t0, s0);
                    if (got.kind == SegmentStart::Unsettled) {
                        if (seed % 2 == 0 && (a - 1) / 14 == (b - 1) / 14 && (a - 1) / 14 % 3 == 0) ++unsettledRows;
                        continue;
                    }
                    if (t0 == star.front().first) ++settled;
                    for (const auto& [t, s] : star) {
                        std::int32_t tt = t;
                        int ss = s;
                        TurnTowardsSegmentEnd32(net.p.X.data(), net.p.Y.data(), net.tri, net.adj, net.count, a, b, tt,
                                                ss);
                        ASSERT_NE(tt, 0) << seed << ": " << a << "-" << b;
                        if (got.kind == SegmentStart::Edge) {
                            EXPECT_TRUE(net.tri[tt][0] == b || net.tri[tt][1] == b || net.tri[tt][2] == b)
                                << seed << ": " << a << "-" << b;
                        } else {
                            EXPECT_EQ(std::make_pair(tt, ss), std::make_pair(got.t, got.slot))
                                << seed << ": " << a << "-" << b << " from " << t;
                        }
                    }
                }
            }
        EXPECT_GT(settled, searches * 9 / 10) << seed;
        if (seed % 2 == 0) {
            EXPECT_GT(unsettledRows, 0) << seed;
        }
    }
}

// The segments of a run forced with a hint (kept from one to the next) and
// without: the same network after every one. The networks: a survey with
// rows of points along straight lines (segments along a row meet points on
// them, segments beside a row tie with its edges), and a random one; the
// runs: chains along the rows, segments already edges, and random pairs.
TEST(BreakLines, AHintedRunForcesTheSameNetworkAsTheSearchFromTheLastTriangle) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Network net;
        net.p = RowsOrRandom(seed);
        ASSERT_TRUE(net.build(false, false));
        const std::int32_t n = net.p.n();
        std::vector<std::array<std::int32_t, 2>> run;
        for (std::int32_t i = 1; i + 1 <= n; ++i) run.push_back({i, i + 1});  // along the rows
        std::mt19937 rng(seed * 7);
        std::uniform_int_distribution<int> pick(1, n);
        for (int k = 0; k < 60; ++k) {
            const int a = pick(rng);
            run.push_back({a, a + 14 <= n ? a + 14 : a});  // across the rows
            run.push_back({a, pick(rng)});
        }
        Network hinted = net;
        std::int32_t hint = hinted.count;
        for (const auto& [a, b] : run) {
            InsertBreakSegment32(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.count, a, b);
            InsertBreakSegment32(hinted.p.X, hinted.p.Y, hinted.p.Z, hinted.tri, hinted.adj, hinted.count, a, b,
                                 &hint);
            ASSERT_EQ(hinted.count, net.count) << seed << ": " << a << "-" << b;
            ASSERT_TRUE(hinted.tri == net.tri && hinted.adj == net.adj) << seed << ": " << a << "-" << b;
            ASSERT_GE(hint, 1);
            ASSERT_LE(hint, net.count);
        }
        CheckConventions(net.p.X, net.p.Y, net.tri, net.adj, net.count);
    }
}

TEST(ContourBoundaries, AClosedBoundaryDecidesInsideAndOutside) {
    Definitions defs;
    for (std::int16_t mode : {2, 3}) {
        Network net;
        // A ring of outer points and an anticlockwise square boundary inside.
        for (int k = 0; k < 12; ++k) net.p.add(50 + 45 * std::cos(k * 0.5236), 50 + 45 * std::sin(k * 0.5236));
        const std::int32_t first = net.p.n() + 1;
        net.p.add(35, 35);
        net.p.add(65, 35);
        net.p.add(65, 65);
        net.p.add(35, 65);
        net.p.add(50, 50);  // inside
        net.p.add(47, 55);  // inside
        AddLine(net.records, net.recordCount, mode, {first, first + 1, first + 2, first + 3}, true);
        ASSERT_TRUE(net.build(true, true));
        for (std::int32_t t = 1; t <= net.count; ++t) {
            double cx = 0, cy = 0;
            for (int k = 0; k < 3; ++k) {
                EXPECT_GT(net.tri[t][k], 0);  // no mark is left
                cx += net.p.X[net.tri[t][k]] / 3;
                cy += net.p.Y[net.tri[t][k]] / 3;
            }
            const bool inside = cx > 35 && cx < 65 && cy > 35 && cy < 65;
            const std::int16_t want = (inside == (mode == 2)) ? -1 : 0;
            EXPECT_EQ(net.flags[t], want) << "mode " << mode << " triangle " << t;
        }
    }
}

TEST(ContourBoundaries, WithoutBoundaryRecordsTheSideLimitDecides) {
    Definitions defs;
    Network net;
    net.p.add(0, 0);
    net.p.add(9, 0);
    net.p.add(4.5, std::sqrt(100 - 4.5 * 4.5));  // sides 9, 10, 10
    net.p.add(9 + 10.5, 0.5);
    AddLine(net.records, net.recordCount, 1, {1, 2});  // a break line, no boundary
    ASSERT_TRUE(net.build(true, true, 10));
    int within = 0;
    for (std::int32_t t = 1; t <= net.count; ++t) within += net.flags[t] == -1;
    EXPECT_EQ(within, 1);
    EXPECT_EQ(SidesWithinLimit(10, 0, 0, 9, 0, 4.5, std::sqrt(100 - 4.5 * 4.5)), true);
    EXPECT_EQ(SidesWithinLimit(10, 0, 0, 9, 0, 0, 10.5), false);
    // Sides 9, 10 and 10.5 with each of the three sides the long one in turn:
    // the third corner lies where the circles of the two other sides about
    // the first two corners meet (x from subtracting the two equations).
    struct Sides {
        double d12, d23, d13;
    };
    for (const Sides s : {Sides{9, 10, 10.5}, Sides{10.5, 10, 9}, Sides{9, 10.5, 10}}) {
        const double x = (s.d13 * s.d13 - s.d23 * s.d23 + s.d12 * s.d12) / (2 * s.d12);
        const double y = std::sqrt(s.d13 * s.d13 - x * x);
        EXPECT_FALSE(SidesWithinLimit(10, 0, 0, s.d12, 0, x, y)) << s.d12 << " " << s.d23 << " " << s.d13;
        EXPECT_TRUE(SidesWithinLimit(10.6, 0, 0, s.d12, 0, x, y)) << s.d12 << " " << s.d23 << " " << s.d13;
    }
}

TEST(ContourBoundaries, ASegmentThatIsNoEdgeMarksNothing) {
    Network net;
    net.p = RandomPoints(60, 4);
    ASSERT_TRUE(net.build(false, false));
    net.flags.assign(net.count + 1, 2);
    // Find two points that are not joined by an edge.
    std::int32_t a = 1, b = 2;
    while (HasEdge(net.tri, net.count, a, b)) ++b;
    bool notFound = false;
    ScriptedUi ui;
    UiOverride guard(ui);
    MarkBoundarySegment(net.p.X, net.p.Y, net.p.Z, net.tri, net.adj, net.flags, net.count, a, b, -1, notFound);
    EXPECT_TRUE(notFound);
    EXPECT_TRUE(ui.boxes().empty());
    for (std::int32_t t = 1; t <= net.count; ++t) EXPECT_EQ(net.flags[t], 2);
}

TEST(ContourBoundaries, TheEdgeFromPToQIsFoundByTurningAboutP) {
    // A fan of six anticlockwise triangles about point 1, the corners 2..7
    // of a hexagon of radius 10 counted anticlockwise from the east:
    // triangle k = (1, k + 1, k + 2), edge 1 shared with triangle k - 1,
    // edge 2 on the hull, edge 3 shared with triangle k + 1.
    PointSet p;
    const double s = 8.660254037844386;  // 10 sin 60
    p.add(0, 0);
    for (const auto& [x, y] : {std::pair{10.0, 0.0}, {5, s}, {-5, s}, {-10, 0}, {-5, -s}, {5, -s}}) p.add(x, y);
    TriTable tri(7), adj(7);
    for (std::int32_t k = 1; k <= 6; ++k) {
        tri[k] = {1, k + 1, k % 6 + 2};
        adj[k] = {(k + 4) % 6 + 1, 0, k % 6 + 1};
    }
    ASSERT_NEAR((double)CheckConventions(p.X, p.Y, tri, adj, 6), 6 * 0.5 * 10 * s, 1e-9);
    // Marked edges carry their start vertex negative while the step runs.
    tri[2][1] = -tri[2][1];
    tri[3][0] = -tri[3][0];
    struct Case {
        std::int32_t p, q, start;  // the search starts in the triangle of the last edge found
        std::int32_t t;
        int slotP, slotQ;
    } cases[] = {
        {1, 2, 1, 1, 1, 2},  // q at the first corner after p
        {1, 3, 1, 1, 1, 3},  // q at the second
        {1, 4, 1, 2, 1, 3},  // q beyond edge 3: one triangle anticlockwise
        {1, 7, 1, 6, 1, 2},  // q beyond edge 1: one triangle clockwise
        {1, 6, 1, 5, 1, 2},  // two triangles clockwise
        {1, 5, 1, 3, 1, 3},  // q straight behind edge 1: anticlockwise
        {1, 4, 5, 3, 1, 2},  // from triangle 5 clockwise to a marked vertex
        {1, 3, 6, 1, 1, 3},  // from triangle 6 anticlockwise
        {5, 1, 1, 3, 3, 1},  // a walk to p, then q on a marked corner
        {2, 7, 1, 6, 3, 2},  // p on the hull: across edge 1 to q
        {2, 4, 1, 0, 0, 0},  // no edge: q inside the angle at p
        {2, 6, 1, 0, 0, 0},  // no edge, after a turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("p " + std::to_string(c.p) + " q " + std::to_string(c.q) + " from " + std::to_string(c.start));
        // Finding the start triangle's hull edge makes it the last one found.
        std::int32_t t = -1;
        int sp = -1, sq = -1;
        FindTriBoundary(p.X.data(), p.Y.data(), tri, adj, 6, c.start + 1, c.start % 6 + 2, t, sp, sq);
        ASSERT_EQ(t, c.start);
        ASSERT_EQ(sp, 2);
        ASSERT_EQ(sq, 3);
        t = -1;
        sp = sq = 0;
        FindTriBoundary(p.X.data(), p.Y.data(), tri, adj, 6, c.p, c.q, t, sp, sq);
        EXPECT_EQ(t, c.t);
        if (c.t == 0) continue;
        EXPECT_EQ(sp, c.slotP);
        EXPECT_EQ(sq, c.slotQ);
    }
}

// The hexagon fan of the test above: triangle k = (1, k + 1, k + 2), edge 1
// shared with triangle k - 1, edge 3 with triangle k + 1 (cyclic).
struct HexagonFan {
    PointSet p;
    TriTable tri{7}, adj{7};
    FlagTable flags;
    HexagonFan() {
        const double s = 8.660254037844386;  // 10 sin 60
        p.add(0, 0);
        for (const auto& [x, y] : {std::pair{10.0, 0.0}, {5, s}, {-5, s}, {-10, 0}, {-5, -s}, {5, -s}}) p.add(x, y);
        for (std::int32_t k = 1; k <= 6; ++k) {
            tri[k] = {1, k + 1, k % 6 + 2};
            adj[k] = {(k + 4) % 6 + 1, 0, k % 6 + 1};
        }
        flags.assign(7, 2);
    }
};

TEST(ContourBoundaries, EveryDecidedTriangleSeedsTheSpreadingTheLastOneToo) {
    // Marked edges between triangles 3 and 4 and between 6 and 1 cut the fan
    // in two halves; triangle 3 decided -1 and triangle 6, the last, 0: each
    // half takes the flag of its own decided triangle.
    HexagonFan fan;
    fan.tri[3][2] = -fan.tri[3][2];
    fan.tri[4][0] = -fan.tri[4][0];
    fan.tri[6][2] = -fan.tri[6][2];
    fan.tri[1][0] = -fan.tri[1][0];
    fan.flags[3] = -1;
    fan.flags[6] = 0;
    bool abort = false;
    SetContourableTriangles(fan.tri, fan.adj, fan.flags, 6, abort);
    EXPECT_FALSE(abort);
    EXPECT_EQ(fan.flags, (FlagTable{2, -1, -1, -1, 0, 0, 0}));
}

TEST(ContourBoundaries, TheStepReadsOnlyTheRecordsCountedAndIsDoneAtTheLastTriangle) {
    Definitions defs;
    HexagonFan fan;
    // A boundary with the surface on its left along the hull edge 3 to 2,
    // clockwise round the fan: the fan lies on its right, outside.
    LineRecords records;
    std::int32_t count = 0;
    AddLine(records, count, 2, {3, 2});
    ASSERT_EQ(count, 2);
    // Counted as none, the records held beyond the count are not read: the
    // fan keeps its surface.
    bool abort = false;
    WorkOutBoundaries(fan.p.X, fan.p.Y, fan.p.Z, fan.tri, fan.adj, fan.flags, 6, records, 0, abort);
    EXPECT_EQ(fan.flags, (FlagTable(7, 2)));
    // Counted, the boundary decides triangle 1 and the spreading the rest;
    // the step reports done on finishing triangle 6, not one call later.
    gTriangulationRun = TriangulationRunState{};
    int percentage = -1;
    std::int32_t triangles = 6;
    for (int call = 1; call <= 6; ++call) {
        bool done = false;
        ApplyBoundaries(fan.p.X, fan.p.Y, fan.p.Z, fan.tri, fan.adj, fan.flags, 0, triangles, records, count,
                        percentage, done);
        EXPECT_EQ(done, call == 6) << call;
        EXPECT_EQ(percentage, call * 100 / 6) << call;
    }
    EXPECT_EQ(fan.flags, (FlagTable{2, 0, 0, 0, 0, 0, 0}));
    for (std::int32_t t = 1; t <= 6; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_GT(fan.tri[t][k], 0) << t;  // no mark is left
}

TEST(ContourBoundaries, ABoundaryEdgeDecidesBothTrianglesWhicheverIsFoundFirst) {
    // Two triangles over the square (0, 0) - (10, 10): 1 (1, 2, 3) and 2
    // (3, 2, 4), sharing the diagonal from (10, 0) to (0, 10). The diagonal
    // marked as a boundary from point 3 to point 2 with the surface on its
    // left: triangle 2, left of it, has surface (-1), triangle 1 none (0),
    // and each marks the edge by its start vertex. Found from triangle 2 (the
    // hull edge 4-2 marked first), triangle 1 is the neighbour decided.
    const std::vector<double> X{0, 0, 10, 0, 10}, Y{0, 0, 0, 10, 10}, Z{0, 5, 5, 5, 5};
    TriTable tri{{0, 0, 0}, {1, 2, 3}, {3, 2, 4}}, adj{{0, 0, 0}, {0, 2, 0}, {1, 0, 0}};
    FlagTable flags{0, 2, 2};
    bool notFound = true;
    MarkBoundarySegment(X, Y, Z, tri, adj, flags, 2, 4, 2, -1, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(flags[2], 0);  // 4 to 2 runs clockwise round triangle 2: the surface left of it is outside
    flags = {0, 2, 2};
    tri = {{0, 0, 0}, {1, 2, 3}, {3, 2, 4}};
    MarkBoundarySegment(X, Y, Z, tri, adj, flags, 2, 3, 2, -1, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(flags[2], -1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(tri[2], (TriSlots{-3, 2, 4}));
    EXPECT_EQ(tri[1], (TriSlots{1, -2, 3}));
}

TEST(ContourBoundaries, AClosedBoundaryAcrossASurveyDecidesEveryTriangleByItsSide) {
    // A survey on a 5 m grid (shots a few millimetres off it) and an L-shaped
    // boundary of its own shots, anticlockwise, surface inside (mode 2):
    // every triangle whose middle lies inside the L has surface, every other
    // none, however far from the boundary, checked by a plain
    // point-in-polygon test. Without a boundary every triangle has surface
    // with no side limit, and none with a limit shorter than every side.
    Definitions defs;
    // The L's corners lie 1.25 m off the grid's lines.
    const std::vector<std::array<double, 2>> ell = {{400021.25, 300021.25}, {400061.25, 300021.25},
                                                    {400061.25, 300036.25}, {400041.25, 300036.25},
                                                    {400041.25, 300051.25}, {400021.25, 300051.25}};
    const auto inside = [&](double x, double y) {
        bool in = false;
        for (std::size_t k = 0, j = ell.size() - 1; k < ell.size(); j = k++)
            if ((ell[k][1] > y) != (ell[j][1] > y) &&
                x < ell[j][0] + (y - ell[j][1]) * (ell[k][0] - ell[j][0]) / (ell[k][1] - ell[j][1]))
                in = !in;
        return in;
    };
    const auto survey = [&](Network& net) {
        for (int r = 0; r <= 14; ++r)
            for (int c = 0; c <= 16; ++c) {
                const double x = 400000 + 5.0 * c + ((r * 7 + c * 3) % 5) * 0.003;
                const double y = 300000 + 5.0 * r + ((r * 3 + c * 5) % 5) * 0.002;
                net.p.add(x, y, 30 + 0.01 * r);
            }
    };
    {
        Network net;
        survey(net);
        std::vector<std::int32_t> loop;
        for (const auto& [x, y] : ell) {
            net.p.add(x, y, 29);
            loop.push_back(net.p.n());
        }
        AddLine(net.records, net.recordCount, 2, loop, true);
        ASSERT_TRUE(net.build(true, true));
        int in = 0, out = 0;
        for (std::int32_t t = 1; t <= net.count; ++t) {
            double cx = 0, cy = 0;
            for (int k = 0; k < 3; ++k) {
                cx += net.p.X[net.tri[t][k]] / 3;
                cy += net.p.Y[net.tri[t][k]] / 3;
            }
            const bool surface = inside(cx, cy);
            (surface ? in : out)++;
            EXPECT_EQ(net.flags[t], surface ? -1 : 0) << "triangle " << t << " at " << cx << ", " << cy;
        }
        EXPECT_GT(in, 40);
        EXPECT_GT(out, 200);
    }
    // The grid's diagonals are 7.071 m long give or take the shots'
    // millimetres: a limit of 7.0711 m keeps some of their triangles and not
    // others.
    for (double limit : {0.0, 0.5, 7.0711}) {
        SCOPED_TRACE(limit);
        Network net;
        survey(net);
        AddLine(net.records, net.recordCount, 1, {1, 2, 3});  // a break line, no boundary
        ASSERT_TRUE(net.build(true, true, limit));
        int kept = 0;
        for (std::int32_t t = 1; t <= net.count; ++t) {
            double longest = 0;
            for (int k = 0; k < 3; ++k) {
                const std::int32_t a = net.tri[t][k], b = net.tri[t][(k + 1) % 3];
                longest = std::max(longest, std::hypot(net.p.X[a] - net.p.X[b], net.p.Y[a] - net.p.Y[b]));
            }
            const bool within = limit <= 0 || longest <= limit;
            kept += within;
            EXPECT_EQ(net.flags[t], within ? -1 : 0) << t;
        }
        if (limit > 1) {
            EXPECT_GT(kept, 50);
            EXPECT_LT(kept, net.count - 50);
        }
    }
}

TEST(ContourBoundaries, ABoundaryOnTheSurveysFirstShotsDecidesInsideAndOutside) {
    // A car park's kerb shot first (points 1 to 4, anticlockwise, closed),
    // then two levels inside it and a ring of ground shots about it: the
    // kerb from shot 1 counts like every other segment.
    Definitions defs;
    for (std::int16_t mode : {2, 3}) {
        SCOPED_TRACE(mode);
        Network net;
        net.p.add(400035, 300035, 41.20);
        net.p.add(400065, 300035, 41.05);
        net.p.add(400065, 300065, 40.90);
        net.p.add(400035, 300065, 41.05);
        net.p.add(400050, 300050, 41.10);
        net.p.add(400047, 300055, 41.08);
        for (int k = 0; k < 12; ++k)
            net.p.add(400050 + 45 * std::cos(k * 0.5236), 300050 + 45 * std::sin(k * 0.5236), 40.5);
        AddLine(net.records, net.recordCount, mode, {1, 2, 3, 4}, true);
        ASSERT_TRUE(net.build(true, true));
        int in = 0;
        for (std::int32_t t = 1; t <= net.count; ++t) {
            double cx = 0, cy = 0;
            for (int k = 0; k < 3; ++k) {
                cx += net.p.X[net.tri[t][k]] / 3;
                cy += net.p.Y[net.tri[t][k]] / 3;
            }
            const bool inside = cx > 400035 && cx < 400065 && cy > 300035 && cy < 300065;
            in += inside;
            EXPECT_EQ(net.flags[t], (inside == (mode == 2)) ? -1 : 0) << "triangle " << t;
        }
        EXPECT_GE(in, 4);
    }
}

TEST(ContourBoundaries, TheStepSizesTheFlagsAndEndsAtOnceWithoutTriangles) {
    Definitions defs;
    HexagonFan fan;
    LineRecords records;
    gTriangulationRun = TriangulationRunState{};
    // No triangles: done at the first call, all the way through.
    int percentage = -1;
    bool done = false;
    std::int32_t none = 0;
    ApplyBoundaries(fan.p.X, fan.p.Y, fan.p.Z, fan.tri, fan.adj, fan.flags, 0, none, records, 0, percentage, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(percentage, 100);
    // A network handed over without a flags table gets one, every triangle
    // on the surface when no boundary decides.
    FlagTable flags;
    std::int32_t triangles = 6;
    done = false;
    for (int call = 1; call <= 6 && !done; ++call)
        ApplyBoundaries(fan.p.X, fan.p.Y, fan.p.Z, fan.tri, fan.adj, flags, 0, triangles, records, 0, percentage,
                        done);
    EXPECT_TRUE(done);
    EXPECT_EQ(flags, (FlagTable{0, -1, -1, -1, -1, -1, -1}));
}
