#include "ground/sections/TakeSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>

#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/GroundTestModels.h"
#include "ground/sections/BoundaryWalks.h"
#include "ground/sections/SectionBetweenPoints.h"
#include "ground/sections/SectionErrorLog.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::RecordFromTriangles;
using test::TestPlane;

ModelView WithoutIndex(const ModelRecord& r) {
    ModelView v = ViewOf(r);
    v.indexes = nullptr;
    return v;
}

// The edges (pairs of points) that the open segment p-q crosses properly,
// worked out from the triangles alone; crossings within 0.0005 of one
// another (a line passing a vertex) count once, as the section's hand-over
// merges them.
int EdgesCrossed(const ModelRecord& r, double px, double py, double qx, double qy, bool flaggedOnly = false) {
    std::set<std::pair<std::int32_t, std::int32_t>> edges;
    std::vector<std::pair<double, double>> points;
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        if (flaggedOnly && r.Con[t] == 0) continue;
        for (int k = 0; k < 3; ++k) {
            std::int32_t a = r.Tri[t][k], b = r.Tri[t][(k + 1) % 3];
            if (a > b) std::swap(a, b);
            double x, y;
            if (INTERSECTTWOCOORDLINES(px, py, qx, qy, r.X[a], r.Y[a], r.X[b], r.Y[b], x, y) &&
                edges.insert({a, b}).second) {
                bool near = false;
                for (const auto& [u, v] : points) near = near || (std::fabs(u - x) <= 0.0005 && std::fabs(v - y) <= 0.0005);
                if (!near) points.emplace_back(x, y);
            }
        }
    }
    return static_cast<int>(points.size());
}

// Every point where the segment p-q meets the model's edges, worked out from
// the triangles alone: proper crossings, and the ends of every edge that lies
// along the segment (or that the segment passes through); points within
// 0.0005 of one another count once.
std::vector<std::pair<double, double>> PointsOnSegment(const ModelRecord& r, double px, double py, double qx,
                                                       double qy, bool flaggedOnly = false) {
    std::vector<std::pair<double, double>> out;
    auto add = [&](double x, double y) {
        for (const auto& [u, v] : out)
            if (std::fabs(u - x) <= 0.0005 && std::fabs(v - y) <= 0.0005) return;
        out.emplace_back(x, y);
    };
    const double dx = qx - px, dy = qy - py, len = std::hypot(dx, dy);
    auto onSegment = [&](double x, double y) {
        const double t = ((x - px) * dx + (y - py) * dy) / (len * len);
        const double off = std::fabs((x - px) * dy - (y - py) * dx) / len;
        return off < 1e-7 && t >= -1e-12 && t <= 1 + 1e-12;
    };
    for (std::int32_t t = 1; t <= r.NumTris; ++t)
        for (int k = 0; k < 3; ++k) {
            if (flaggedOnly && r.Con[t] == 0) continue;
            const std::int32_t a = r.Tri[t][k], b = r.Tri[t][(k + 1) % 3];
            const double ax = r.X[a], ay = r.Y[a], ex = r.X[b] - ax, ey = r.Y[b] - ay;
            if (onSegment(ax, ay)) add(ax, ay);
            if (onSegment(r.X[b], r.Y[b])) add(r.X[b], r.Y[b]);
            const double den = dx * ey - dy * ex;
            // An edge within a nanoradian of the line runs along it: its ends
            // (above) are its points on the line.
            if (std::fabs(den) < 1e-9 * len * std::hypot(ex, ey)) continue;
            const double s = ((ax - px) * ey - (ay - py) * ex) / den;  // along p-q
            const double u = ((ax - px) * dy - (ay - py) * dx) / den;  // along the edge
            if (s >= 0 && s <= 1 && u >= 0 && u <= 1) add(px + s * dx, py + s * dy);
        }
    return out;
}

struct Points {
    std::vector<double> X{0}, Y{0}, Z{0};
    std::int32_t count = 0;
};

Points Section32(const ModelView& v, double x1, double y1, double x2, double y2, bool reset = true) {
    Points p;
    std::int32_t T = 0;
    SectionBetweenPoints32(x1, y1, x2, y2, v, p.X, p.Y, p.Z, p.count, T, reset);
    return p;
}

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        gIgnoreDtmErrors = false;
        gLogSectionErrors = false;
        gGroundFileBoundary = {};
        gSec32BoundaryEdge = {};
    }
    void TearDown() override {
        gIgnoreDtmErrors = false;
        gLogSectionErrors = false;
        CloseSectionErrorLog();
    }
};

TEST_F(SectionTest, OnAPlanarModelEveryCrossingLiesOnThePlaneAndEachEdgeCrossedGivesOne) {
    const ModelRecord r = GridModel(30, 25, 4, 400000, 300000, TestPlane, true);
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> ux(400000.5, 400119.5), uy(300000.5, 300099.5);
    for (int i = 0; i < 200; ++i) {
        const double x1 = ux(rng), y1 = uy(rng), x2 = ux(rng), y2 = uy(rng);
        for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
            const Points p = Section32(v, x1, y1, x2, y2);
            ASSERT_EQ(p.count, EdgesCrossed(r, x1, y1, x2, y2)) << i;
            double last = -1;
            for (std::int32_t k = 1; k <= p.count; ++k) {
                EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9);
                // In order from the second point towards the first.
                const double fromSecond = Distance(x2, y2, p.X[k], p.Y[k]);
                EXPECT_GE(fromSecond, last - 1e-9);
                last = fromSecond;
            }
        }
        // The split arrays' section, taken from the first point to the second.
        std::vector<double> X{0}, Y{0}, Z{0};
        std::int32_t n = 0;
        const ModelView v = ViewOf(r);
        ModelSectionBetweenPoints(x1, y1, x2, y2, ModelSectionSourceOf(v), X, Y, Z, n);
        ASSERT_EQ(n, EdgesCrossed(r, x1, y1, x2, y2)) << i;
        for (std::int32_t k = 1; k + 1 <= n; ++k)
            EXPECT_LE(Distance(x1, y1, X[k], Y[k]), Distance(x1, y1, X[k + 1], Y[k + 1]) + 1e-9);
    }
}

// A 10 m square of two triangles at survey coordinates, levels on the plane
// z = 50 + 0.01 x + 0.02 y (x, y from its south-west corner), cut along
// either diagonal. Each section gives, from its second point towards its
// first, every point where it meets an edge, levelled on the plane: worked
// by hand.
TEST_F(SectionTest, ASquareOfTwoTrianglesGivesTheCrossingsWorkedByHand) {
    const double e = 412000, n = 305000;
    auto plane = [](double x, double y) { return 50 + 0.01 * x + 0.02 * y; };
    const std::vector<std::array<double, 3>> corners = {
        {e, n, plane(0, 0)}, {e + 10, n, plane(10, 0)}, {e + 10, n + 10, plane(10, 10)}, {e, n + 10, plane(0, 10)}};
    const ModelRecord southWestToNorthEast = RecordFromTriangles(corners, {{1, 2, 3}, {1, 3, 4}});
    const ModelRecord southEastToNorthWest = RecordFromTriangles(corners, {{1, 2, 4}, {2, 3, 4}});
    const ModelRecord southEastHalf = RecordFromTriangles({corners[0], corners[1], corners[3]}, {{1, 2, 3}});
    // The north-west half (triangle 2) without surface: its diagonal is
    // still the surface's edge, its west side is not.
    ModelRecord northWestBare = southWestToNorthEast;
    northWestBare.Con[2] = 0;
    struct Case {
        const char* what;
        const ModelRecord& model;
        double x1, y1, x2, y2;
        std::vector<std::pair<double, double>> points;  // from the second point towards the first
    } cases[] = {
        {"corner to corner across the other diagonal", southEastToNorthWest, 0, 0, 10, 10, {{10, 10}, {5, 5}, {0, 0}}},
        {"corner to corner along the diagonal edge", southWestToNorthEast, 0, 0, 10, 10, {{10, 10}, {0, 0}}},
        {"west to east across the middle", southWestToNorthEast, 0, 5, 10, 5, {{10, 5}, {5, 5}, {0, 5}}},
        {"east to west, the other diagonal", southEastToNorthWest, 10, 5, 0, 5, {{0, 5}, {5, 5}, {10, 5}}},
        {"from beyond both corners", southEastToNorthWest, -5, -5, 15, 15, {{10, 10}, {5, 5}, {0, 0}}},
        {"from the middle to beyond the north edge", southWestToNorthEast, 5, 2, 5, 14, {{5, 10}, {5, 5}}},
        {"across one triangle from off it", southEastHalf, -12, 3, 10, 3, {{7, 3}, {0, 3}}},
        {"from the surface into the half without it", northWestBare, 0, 3, 10, 3, {{10, 3}, {3, 3}}},
        {"from the half without surface onto it", northWestBare, 10, 3, 0, 3, {{3, 3}, {10, 3}}},
        {"from the middle of the half without surface", northWestBare, -2, 7, 8, 7, {{7, 7}}},
    };
    for (const Case& c : cases) {
        for (const ModelView& v : {ViewOf(c.model), WithoutIndex(c.model)}) {
            SCOPED_TRACE(::testing::Message() << c.what << (v.indexes ? "" : ", no index"));
            gSec32BoundaryEdge = {};
            const Points p = Section32(v, e + c.x1, n + c.y1, e + c.x2, n + c.y2);
            ASSERT_EQ(p.count, static_cast<std::int32_t>(c.points.size()));
            for (std::int32_t k = 1; k <= p.count; ++k) {
                const auto [x, y] = c.points[static_cast<std::size_t>(k - 1)];
                EXPECT_NEAR(p.X[k], e + x, 1e-6) << k;
                EXPECT_NEAR(p.Y[k], n + y, 1e-6) << k;
                EXPECT_NEAR(p.Z[k], plane(x, y), 1e-9) << k;
            }
        }
    }
}

// Lines along the model's edges and through its vertices (rows, columns and
// diagonals of a 4 m grid, one at a slope that meets a vertex every second
// cell, one along the model's outline, some running off the model): every
// vertex on the line and every edge crossed gives one point, on the plane,
// in order, whether the middle of the line lies on an edge, a vertex or off
// the model.
TEST_F(SectionTest, LinesAlongEdgesAndThroughVerticesGiveEveryPointOnThem) {
    struct Case {
        double x1, y1, x2, y2;
    } cases[] = {
        {400010, 300048, 400090, 300048},  // along a row, the middle inside an edge
        {400012, 300048, 400092, 300048},  // along a row, the middle a vertex
        {400060, 300010, 400060, 300090},  // along a column
        {400060, 300090, 400060, 300010},  // the same, due south
        {400002, 300002, 400098, 300098},  // along the diagonals
        {400008, 300008, 400088, 300088},  // along the diagonals, the middle a vertex
        {400010, 300090, 400090, 300010},  // across the diagonals through vertices
        {400008, 300004, 400104, 300052},  // a vertex every second cell
        {400010, 300000, 400090, 300000},  // along the model's south edge
        {399990, 300000, 400050, 300000},  // along the south edge, from off the model
        {400060, 299980, 400060, 300120},  // a column from off the model to off it
        {399980, 300048, 400140, 300048},  // a row from off the model to off it
        {400060, 299950, 400060, 300030},  // a column, the middle off the model
        {400120, 300010, 400120, 300090},  // along the east edge
        {400000, 299996, 400008, 300012},  // through a vertex next to the outline, from off the model
        {400008, 300012, 400000, 299996},  // the same the other way
        {400000, 300002, 400008, 300006},  // from the west edge through a vertex next to it
        {400018, 299996, 400022, 300004},  // the middle a vertex of the outline, on into the model
        {400022, 300004, 400018, 299996},  // the same the other way
        {400012, 299996, 400028, 300004},  // the same, at a slope of a half
        {400028, 300004, 400012, 299996},
    };
    for (const bool alternate : {false, true}) {
        const ModelRecord r = GridModel(30, 25, 4, 400000, 300000, TestPlane, alternate);
        for (const Case& c : cases) {
            const auto expected = PointsOnSegment(r, c.x1, c.y1, c.x2, c.y2);
            auto check = [&](const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                             std::int32_t n, double fromX, double fromY, const char* what) {
                SCOPED_TRACE(::testing::Message() << what << " " << alternate << " " << c.x1 << "," << c.y1 << " - "
                                                  << c.x2 << "," << c.y2);
                EXPECT_EQ(n, static_cast<std::int32_t>(expected.size()));
                double last = -1;
                for (std::int32_t k = 1; k <= n; ++k) {
                    EXPECT_NEAR(Z[k], TestPlane(X[k], Y[k]), 1e-9) << k;
                    bool known = false;
                    for (const auto& [u, v] : expected) known = known || (std::fabs(u - X[k]) < 1e-6 && std::fabs(v - Y[k]) < 1e-6);
                    EXPECT_TRUE(known) << "point " << k << " at " << X[k] << ", " << Y[k];
                    const double along = Distance(fromX, fromY, X[k], Y[k]);
                    EXPECT_GT(along, last) << k;
                    last = along;
                }
            };
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
                // Each crossing's distance, before the hand-over, is its own
                // signed distance from the middle along the section.
                const double mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
                const double half = Distance(c.x1, c.y1, c.x2, c.y2) / 2;
                const double ux = (c.x1 - c.x2) / (2 * half), uy = (c.y1 - c.y2) / (2 * half);
                for (const bool flat : {true, false}) {
                    SectionList list;
                    list.reset();
                    list.halfLength = half;
                    std::int32_t tri = 0;
                    double b, len;
                    Join(c.x1, c.y1, c.x2, c.y2, b, len);
                    // Both run towards the first point: the flat one from the
                    // bearing to the second point plus a quarter turn, the
                    // split one from the bearing to the first.
                    if (flat) {
                        TakeSections32(mx, my, b + HALF_PI, v, tri, true, list);
                    } else {
                        double back = b + PI - HALF_PI;
                        if (back >= TWO_PI) back -= TWO_PI;
                        TakeSections(true, v, SectionTransform{}, mx, my, back, tri, true, list);
                    }
                    for (std::int32_t k = 1; k <= list.count; ++k) {
                        const auto i = static_cast<std::size_t>(k);
                        EXPECT_NEAR(list.dist[i], (list.x[i] - mx) * ux + (list.y[i] - my) * uy, 1e-6)
                            << (flat ? "flat " : "split ") << alternate << " " << c.x1 << "," << c.y1 << " point " << k;
                        EXPECT_LE(std::fabs(list.dist[i]), half + 1e-9);
                    }
                }
                gSec32BoundaryEdge = {};
                const Points p = Section32(v, c.x1, c.y1, c.x2, c.y2);
                check(p.X, p.Y, p.Z, p.count, c.x2, c.y2, v.indexes ? "flat" : "flat, no index");
                gGroundFileBoundary = {};
                std::vector<double> X{0}, Y{0}, Z{0};
                std::int32_t n = 0;
                ModelSectionBetweenPoints(c.x1, c.y1, c.x2, c.y2, ModelSectionSourceOf(v), X, Y, Z, n);
                check(X, Y, Z, n, c.x1, c.y1, v.indexes ? "split" : "split, no index");
            }
        }
    }
}

// A hole (triangles without surface, x 400040 .. 400080, y 300020 ..
// 300060) on the lines along rows, columns and diagonals: every point on a
// triangle with surface is recorded, the hole's edge among them, and none
// inside the hole.
TEST_F(SectionTest, LinesAlongEdgesThroughAHoleRecordOnlyItsEdge) {
    ModelRecord r = GridModel(30, 25, 4, 400000, 300000, TestPlane);
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        const double cx = (r.X[r.Tri[t][0]] + r.X[r.Tri[t][1]] + r.X[r.Tri[t][2]]) / 3;
        const double cy = (r.Y[r.Tri[t][0]] + r.Y[r.Tri[t][1]] + r.Y[r.Tri[t][2]]) / 3;
        if (cx > 400040 && cx < 400080 && cy > 300020 && cy < 300060) r.Con[t] = 0;
    }
    struct Case {
        double x1, y1, x2, y2;
    } cases[] = {
        {400010, 300048, 400110, 300048},  // along a row across the hole
        {400060, 300010, 400060, 300090},  // along a column across it
        {400020, 300040, 400100, 300040},  // the middle a vertex inside the hole
        {400040, 300010, 400040, 300090},  // along the hole's west edge
        {400030, 300010, 400090, 300070},  // along the diagonals across it
        {400044, 300024, 400076, 300056},  // along the diagonals, within the hole
    };
    for (const Case& c : cases) {
        const auto expected = PointsOnSegment(r, c.x1, c.y1, c.x2, c.y2, true);
        for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
            SCOPED_TRACE(::testing::Message() << (v.indexes ? "" : "no index ") << c.x1 << "," << c.y1 << " - " << c.x2
                                              << "," << c.y2);
            gSec32BoundaryEdge = {};
            const Points p = Section32(v, c.x1, c.y1, c.x2, c.y2);
            std::vector<double> X{0}, Y{0}, Z{0};
            std::int32_t n = 0;
            ModelSectionBetweenPoints(c.x1, c.y1, c.x2, c.y2, ModelSectionSourceOf(v), X, Y, Z, n);
            for (const auto& [px, py, pz, count] : {std::tuple{p.X, p.Y, p.Z, p.count}, std::tuple{X, Y, Z, n}}) {
                EXPECT_EQ(count, static_cast<std::int32_t>(expected.size()));
                for (std::int32_t k = 1; k <= count; ++k) {
                    EXPECT_NEAR(pz[k], TestPlane(px[k], py[k]), 1e-9) << k;
                    bool known = false;
                    for (const auto& [u, w] : expected) known = known || (std::fabs(u - px[k]) < 1e-6 && std::fabs(w - py[k]) < 1e-6);
                    EXPECT_TRUE(known) << "point " << k << " at " << px[k] << ", " << py[k];
                }
            }
        }
    }
}

// Surfaces that end on the grid's diagonal through its south-west corner:
// the triangles north-west of it without surface (on a 4 m grid and on a
// 0.5 m one), those south-east of it (sections centred on a vertex), or all
// but the strip of triangles along its south-east side. Sections along the
// diagonal, centred inside an edge or on a vertex, give every vertex on it.
TEST_F(SectionTest, LinesAlongADiagonalEdgeOfTheSurfaceGiveEveryPointOnIt) {
    struct Surface {
        const char* what;
        double step;
        // By a triangle's centroid, in grid steps from the corner.
        bool (*without)(double x, double y);
        bool onVerticesOnly = false;  // only the sections centred on a vertex
    } surfaces[] = {
        {"north-west without", 4, [](double x, double y) { return y > x; }},
        {"north-west without, 0.5 m grid", 0.5, [](double x, double y) { return y > x; }},
        {"south-east without", 4, [](double x, double y) { return y < x; }, true},
        {"a strip south-east with", 4, [](double x, double y) { return !(x - y > 0 && x - y < 0.5); }},
    };
    // The ends in grid steps from the corner.
    struct Case {
        double x1, y1, x2, y2;
        bool onVertex = false;
    } cases[] = {
        {0.5, 0.5, 24.5, 24.5},
        {24.5, 24.5, 0.5, 0.5},    // the other way
        {-4.5, -4.5, 15.5, 15.5},  // from beyond the south-west corner
        {2, 2, 22, 22, true},      // centred on the vertex (12, 12)
        {22, 22, 2, 2, true},      // the other way
        {-2.5, -2.5, 12.5, 12.5, true},  // centred on the vertex (5, 5), from beyond the south-west corner
    };
    for (const Surface& s : surfaces) {
        ModelRecord r = GridModel(30, 25, s.step, 400000, 300000, TestPlane);
        for (std::int32_t t = 1; t <= r.NumTris; ++t) {
            const double cx = (r.X[r.Tri[t][0]] + r.X[r.Tri[t][1]] + r.X[r.Tri[t][2]]) / 3 - 400000;
            const double cy = (r.Y[r.Tri[t][0]] + r.Y[r.Tri[t][1]] + r.Y[r.Tri[t][2]]) / 3 - 300000;
            if (s.without(cx / s.step, cy / s.step)) r.Con[t] = 0;
        }
        for (const Case& c : cases) {
            if (s.onVerticesOnly && !c.onVertex) continue;
            const double x1 = 400000 + c.x1 * s.step, y1 = 300000 + c.y1 * s.step;
            const double x2 = 400000 + c.x2 * s.step, y2 = 300000 + c.y2 * s.step;
            const auto expected = PointsOnSegment(r, x1, y1, x2, y2, true);
            ASSERT_GE(expected.size(), 10u);
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
                SCOPED_TRACE(::testing::Message() << s.what << (v.indexes ? "" : ", no index") << " " << c.x1 << ","
                                                  << c.y1 << " - " << c.x2 << "," << c.y2);
                gSec32BoundaryEdge = {};
                const Points p = Section32(v, x1, y1, x2, y2);
                EXPECT_EQ(p.count, static_cast<std::int32_t>(expected.size()));
                for (std::int32_t k = 1; k <= p.count; ++k) {
                    EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9) << k;
                    EXPECT_NEAR(p.X[k] - 400000, p.Y[k] - 300000, 1e-6) << "point " << k << " off the diagonal";
                }
            }
        }
    }
}

// The two places where a line whose middle lies off the model crosses the
// model's outline, nearer first, found by going round the outline from a
// boundary edge, and by trying every edge without neighbour when there is
// no edge to start from; a corner of the outline on the line is one
// crossing. On a 50 m square of 5 m cells.
TEST_F(SectionTest, TheBoundaryCrossingsOfALineFromOffTheModel) {
    const ModelRecord r = GridModel(10, 10, 5, 400000, 300000, TestPlane);
    const ModelView v = WithoutIndex(r);
    struct Case {
        double cE, cN, direction;
        bool missing;
        double aE, aN, aD, bE, bN, bD;
    } cases[] = {
        // Due east across the middle: the west side 10 on, the east side 60.
        {399990, 300021.7, HALF_PI, false, 400000, 300021.7, 10, 400050, 300021.7, 60},
        // Due west, the middle east of the model.
        {400070, 300021.7, 3 * HALF_PI, false, 400050, 300021.7, 20, 400000, 300021.7, 70},
        // Due north through the corners of the south and north sides' cells.
        {400025, 299990, 0, false, 400025, 300000, 10, 400025, 300050, 60},
        // North-east from south-west of the model, through its two corners.
        {399990, 299990, PI / 4, false, 400000, 300000, std::hypot(10, 10), 400050, 300050, std::hypot(60, 60)},
        // Due north and due south across the south side's first cell,
        // whose edge is the first triangle's.
        {400002.5, 299990, 0, false, 400002.5, 300000, 10, 400002.5, 300050, 60},
        {400002.5, 300060, PI, false, 400002.5, 300050, 10, 400002.5, 300000, 60},
        // North-west past the north-east corner, 4.2 mm inside it: the east
        // side 6 mm short of the corner, the north side 6 mm west of it, two
        // crossings 8.5 mm apart (10 and 10.006 m along each axis).
        {400060, 300039.994, 7 * PI / 4, false, 400050, 300049.994, 14.142135623730951, 400049.994, 300050,
         14.150620905105189},
        // North of the model: no crossing.
        {399990, 300080, HALF_PI, true, 0, 0, 0, 0, 0, 0},
        // North-east past the south-east corner, touching the model there
        // only: the south and east sides give the one crossing, no two.
        {400040, 299990, PI / 4, true, 0, 0, 0, 0, 0, 0},
    };
    std::int32_t t0 = 0;
    int s0 = 0;
    FindBoundaryTriangle32(v, t0, s0);
    ASSERT_GT(t0, 0);
    for (const Case& c : cases) {
        for (const bool fromEdge : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.cE << "," << c.cN << (fromEdge ? " round the outline" : " every edge"));
            SectionStart A, B;
            bool missing = !c.missing;
            FindBoundaryCrossings(v, SectionTransform{}, c.cE, c.cN, c.direction, fromEdge ? t0 : 0, fromEdge ? s0 : 0,
                                  A, B, missing);
            EXPECT_EQ(missing, c.missing);
            if (c.missing) continue;
            for (const auto& [s, e, n, d] : {std::tuple{A, c.aE, c.aN, c.aD}, std::tuple{B, c.bE, c.bN, c.bD}}) {
                EXPECT_NEAR(s.E, e, 1e-9);
                EXPECT_NEAR(s.N, n, 1e-9);
                EXPECT_NEAR(s.d, d, 1e-9);
                // Each lies on its triangle's edge without neighbour.
                ASSERT_GT(s.tri, 0);
                EXPECT_EQ(r.Adj[s.tri][s.edge - 1], 0);
                const std::int32_t p = r.Tri[s.tri][s.edge - 1], q = r.Tri[s.tri][s.edge % 3];
                EXPECT_NEAR(Distance(r.X[p], r.Y[p], s.E, s.N) + Distance(s.E, s.N, r.X[q], r.Y[q]),
                            Distance(r.X[p], r.Y[p], r.X[q], r.Y[q]), 1e-9);
            }
        }
    }
}

// Sections whose middle is a model vertex, in 24 directions, over cells
// cut both ways: the walks start from the fan round the vertex, whichever
// of its triangles lies ahead, and still give each edge crossed once, the
// vertex among them.
TEST_F(SectionTest, ASectionCentredOnAVertexGivesEachEdgeCrossedOnce) {
    const ModelRecord r = GridModel(30, 25, 4, 400000, 300000, TestPlane, true);
    for (const double cx : {400060.0, 400064.0}) {
        const double cy = 300048;
        for (int k = 0; k < 24; ++k) {
            const double a = (7.5 + 15 * k) * PI / 180;
            const double x1 = cx - 30 * std::cos(a), y1 = cy - 30 * std::sin(a);
            const double x2 = cx + 30 * std::cos(a), y2 = cy + 30 * std::sin(a);
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
                const Points p = Section32(v, x1, y1, x2, y2);
                ASSERT_EQ(p.count, EdgesCrossed(r, x1, y1, x2, y2)) << cx << " " << k;
                int atCentre = 0;
                double last = -1;
                for (std::int32_t i = 1; i <= p.count; ++i) {
                    EXPECT_NEAR(p.Z[i], TestPlane(p.X[i], p.Y[i]), 1e-9) << cx << " " << k;
                    atCentre += std::fabs(p.X[i] - cx) < 1e-6 && std::fabs(p.Y[i] - cy) < 1e-6;
                    const double fromSecond = Distance(x2, y2, p.X[i], p.Y[i]);
                    EXPECT_GE(fromSecond, last - 1e-9) << cx << " " << k;
                    last = fromSecond;
                }
                EXPECT_EQ(atCentre, 1) << cx << " " << k;
            }
        }
    }
}

// The inner corner of an L-shaped plot: three 10 m squares, each cut into
// two triangles, the north-east square missing, the corner (400010, 300010)
// shared by four triangles and by the notch's two sides. A line centred on
// the corner runs into the model on both sides of it at most angles, and
// every edge it crosses, the corner itself included, is given once. (With
// the triangles numbered the other way round, a line from north-west to
// south-east used to lose its south-east half: the start beyond the corner
// was taken across the notch's side, where the model ends.)
TEST_F(SectionTest, ASectionCentredOnAnInnerCornerGivesBothSides) {
    const double E0 = 400000, N0 = 300000;
    std::vector<std::array<double, 3>> pts;
    for (const auto& q : std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10},
                                                           {0, 20}, {10, 20}})
        pts.push_back({E0 + q[0], N0 + q[1], TestPlane(E0 + q[0], N0 + q[1])});
    // Also with the triangles numbered the other way round, so that the one
    // holding a corner first lies at the other end of the fan round it.
    for (const bool reversed : {false, true}) {
    std::vector<TriSlots> tris{{1, 2, 5}, {1, 5, 4}, {2, 3, 6}, {2, 6, 5}, {8, 4, 5}, {4, 8, 7}};
    if (reversed) std::reverse(tris.begin(), tris.end());
    const ModelRecord r = RecordFromTriangles(pts, tris);
    // The inner corner, then a corner on the south side and one on the west
    // side: there the line has the model on one side of the centre only.
    const std::pair<double, double> centres[] = {{E0 + 10, N0 + 10}, {E0 + 10, N0}, {E0, N0 + 10}};
    for (const auto& [cx, cy] : centres) {
        for (int k = 0; k < 24; ++k) {
            const double a = (7.5 + 15 * k) * PI / 180;
            const double x1 = cx - 12 * std::cos(a), y1 = cy - 12 * std::sin(a);
            const double x2 = cx + 12 * std::cos(a), y2 = cy + 12 * std::sin(a);
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
                const Points p = Section32(v, x1, y1, x2, y2);
                EXPECT_EQ(p.count, static_cast<std::int32_t>(PointsOnSegment(r, x1, y1, x2, y2).size()))
                    << cx << " " << cy << " " << k;
                for (std::int32_t i = 1; i <= p.count; ++i)
                    EXPECT_NEAR(p.Z[i], TestPlane(p.X[i], p.Y[i]), 1e-9) << k;
            }
        }
    }
    }
}

// Sections centred on a vertex of a fan of triangles round it, some of the
// fan missing (the vertex on the model's edge, at a corner that turns
// either way) and some without surface: the fans of a survey's awkward
// corners. The line runs in 36 directions and along every edge that leaves
// the vertex, both ways; each section gives every point where the line
// meets an edge of a triangle with surface, once, in order, worked out
// from the triangles alone. The vertex takes each slot of its triangles in
// turn, and the triangles come in either order.
TEST_F(SectionTest, SectionsCentredOnTheVertexOfAFanGiveEveryPointOnTheSurface) {
    const double cx = 400050, cy = 300050;
    std::mt19937 rng(61);
    std::uniform_real_distribution<double> jitter(-0.25, 0.25), reach(4, 9);
    std::uniform_int_distribution<int> spokes(4, 8), coin(0, 3);
    for (int fan = 0; fan < 24; ++fan) {
        const int n = spokes(rng);
        std::vector<std::array<double, 3>> pts{{cx, cy, TestPlane(cx, cy)}};
        std::vector<double> angle;
        for (int i = 0; i < n; ++i) {
            const double a = (i + 0.5 + jitter(rng)) * TWO_PI / n, r = reach(rng);
            angle.push_back(a);
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a), TestPlane(cx + r * std::cos(a), cy + r * std::sin(a))});
        }
        // Missing: none, one or two neighbouring triangles of the fan.
        const int missing = fan % 3, firstMissing = fan % n;
        const int slot = fan % 3;
        std::vector<TriSlots> tris;
        std::vector<bool> bare;
        for (int i = 0; i < n; ++i) {
            if ((i - firstMissing + n) % n < missing) continue;
            std::array<std::int32_t, 3> v{1, i + 2, (i + 1) % n + 2};
            std::rotate(v.begin(), v.begin() + slot, v.end());
            tris.push_back({v[0], v[1], v[2]});
            bare.push_back(coin(rng) == 0);
        }
        if (fan % 2 == 1) {
            std::reverse(tris.begin(), tris.end());
            std::reverse(bare.begin(), bare.end());
        }
        ModelRecord r = RecordFromTriangles(pts, tris);
        for (std::size_t t = 0; t < bare.size(); ++t)
            if (bare[t]) r.Con[static_cast<std::int32_t>(t + 1)] = 0;
        r.RebuildLocator();
        std::vector<double> directions;
        for (int k = 0; k < 36; ++k) directions.push_back((5 + 10 * k) * PI / 180);
        for (int i = 0; i < n; ++i) {
            directions.push_back(std::atan2(pts[static_cast<std::size_t>(i + 1)][1] - cy, pts[static_cast<std::size_t>(i + 1)][0] - cx));
            directions.push_back(directions.back() + PI);
        }
        for (const double a : directions) {
            const double x1 = cx + 12 * std::cos(a), y1 = cy + 12 * std::sin(a);
            const double x2 = cx - 12 * std::cos(a), y2 = cy - 12 * std::sin(a);
            const auto expected = PointsOnSegment(r, x1, y1, x2, y2, true);
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
                SCOPED_TRACE(::testing::Message() << "fan " << fan << " at " << a * 180 / PI << " degrees"
                                                  << (v.indexes ? "" : ", no index"));
                // The flat arrays' section runs from the second point, the
                // split arrays' from the first.
                const Points p = Section32(v, x1, y1, x2, y2);
                Points splitPoints;
                ModelSectionBetweenPoints(x1, y1, x2, y2, ModelSectionSourceOf(v), splitPoints.X, splitPoints.Y, splitPoints.Z,
                                          splitPoints.count);
                const Points& q = splitPoints;
                for (const auto& [s, fromX, fromY] : {std::tuple{&p, x2, y2}, std::tuple{&q, x1, y1}}) {
                    ASSERT_EQ(s->count, static_cast<std::int32_t>(expected.size()));
                    double last = -1;
                    for (std::int32_t k = 1; k <= s->count; ++k) {
                        EXPECT_NEAR(s->Z[k], TestPlane(s->X[k], s->Y[k]), 1e-9) << k;
                        bool known = false;
                        for (const auto& [ex, ey] : expected)
                            known = known || (std::fabs(ex - s->X[k]) < 1e-6 && std::fabs(ey - s->Y[k]) < 1e-6);
                        EXPECT_TRUE(known) << "point " << k << " at " << s->X[k] << ", " << s->Y[k];
                        const double along = Distance(fromX, fromY, s->X[k], s->Y[k]);
                        EXPECT_GT(along, last) << k;
                        last = along;
                    }
                }
            }
        }
    }
}

// A line through a model corner, a few seconds of arc off the edge that runs
// on from it: the edge is taken as parallel to the line and, the centre
// lying farther than half a millimetre off it, as missed. Five triangles
// round the corner P (400040, 300010) of a survey patch: west of P one
// triangle (400000, 299990) - P - (400000, 300030) holds the centre, which
// the line leaves through P; east of P the edge P - (400060, 300010) runs
// 20 m along the line. The line, at `turn` radians north of east through
// P, crosses the west edge x = 400000 at y = 300010 - 40 tan(turn) and the
// east triangle's edge x = 400060 at y = 300010 + 20 tan(turn) (the centre
// `back` metres west of P, its half length `half`). The walk behind the
// centre used to start at P as well, and the west edge was lost. The same
// whatever the triangles' numbers: also with the centre's triangle second.
TEST_F(SectionTest, ALineThroughACornerNearlyAlongAnEdgeGivesTheCrossingsBothSides) {
    const double x0 = 400000, y0 = 300000;
    auto at = [&](double x, double y) { return std::array<double, 3>{x0 + x, y0 + y, TestPlane(x0 + x, y0 + y)}; };
    const std::vector<std::array<double, 3>> points{at(0, -10), at(0, 30), at(40, 10), at(60, 10), at(50, -10), at(60, 30)};
    for (const bool centreSecond : {false, true}) {
        std::vector<TriSlots> tris{{1, 3, 2}, {1, 5, 3}, {5, 4, 3}, {3, 4, 6}, {3, 6, 2}};
        if (centreSecond) std::swap(tris[0], tris[1]);
        ModelRecord r = RecordFromTriangles(points, tris);
        r.RebuildLocator();
        struct Case {
            double turn, back, half;
            bool reachesEast;  // the section reaches x = 400060
        } cases[] = {{4e-5, 25, 30, false}, {4e-5, 25, 70, true}, {-4e-5, 30, 45, false}, {4.9e-5, 38, 45, false}};
        for (const Case& k : cases) {
            const double ux = std::cos(k.turn), uy = std::sin(k.turn), t = std::tan(k.turn);
            const double cx = x0 + 40 - k.back * ux, cy = y0 + 10 - k.back * uy;
            const double wx = cx - k.half * ux, wy = cy - k.half * uy, ex = cx + k.half * ux, ey = cy + k.half * uy;
            // West to east.
            std::vector<std::array<double, 2>> expected{{x0, y0 + 10 - 40 * t}, {x0 + 40, y0 + 10}};
            if (k.reachesEast) expected.push_back({x0 + 60, y0 + 10 + 20 * t});
            for (const ModelView& v : {ViewOf(r), WithoutIndex(r)})
                for (const bool eastward : {true, false}) {
                    const Points p = eastward ? Section32(v, wx, wy, ex, ey) : Section32(v, ex, ey, wx, wy);
                    ASSERT_EQ(p.count, static_cast<std::int32_t>(expected.size()))
                        << k.turn << " " << k.half << " " << eastward << " " << centreSecond;
                    for (std::size_t i = 0; i < expected.size(); ++i) {
                        // From the second point towards the first.
                        const auto& e = eastward ? expected[expected.size() - 1 - i] : expected[i];
                        const auto q = static_cast<std::size_t>(i + 1);
                        EXPECT_NEAR(p.X[q], e[0], 1e-7) << k.turn << " " << k.half << " " << eastward << " point " << q;
                        EXPECT_NEAR(p.Y[q], e[1], 1e-7) << k.turn << " " << k.half << " " << eastward << " point " << q;
                        EXPECT_NEAR(p.Z[q], TestPlane(e[0], e[1]), 1e-8) << k.turn << " " << k.half << " point " << q;
                    }
                }
        }
    }
}

TEST_F(SectionTest, ADueNorthSectionIsSignedLikeAnyOther) {
    double E = 0, N = 0, d = 0;
    // Direction two pi (north), crossing ahead at bearing 0: positive.
    ASSERT_FALSE(SectionEdgeCrossing({}, -5, 10, 5, 10, 0, 0, TWO_PI, E, N, d));
    EXPECT_NEAR(d, 10, 1e-9);
    ASSERT_FALSE(SectionEdgeCrossing({}, -5, -10, 5, -10, 0, 0, TWO_PI, E, N, d));
    EXPECT_NEAR(d, -10, 1e-9);
    ASSERT_FALSE(SectionEdgeCrossing({}, -5, 10, 5, 10, 0, 0, 0, E, N, d));
    EXPECT_NEAR(d, 10, 1e-9);
    // Through a model transform (origin 1000, 2000, scale 2) the distance is
    // measured between the transformed points; the crossing stays in model
    // coordinates.
    const SectionTransform tf{1000, 2000, 2};
    ASSERT_FALSE(SectionEdgeCrossing(tf, -5, 10, 5, 10, 0, 0, 0, E, N, d));
    EXPECT_NEAR(d, 20, 1e-9);
    EXPECT_NEAR(E, 0, 1e-9);
    EXPECT_NEAR(N, 10, 1e-9);
    ASSERT_FALSE(SectionEdgeCrossing(tf, 5, -10, 25, -10, 10, 0, 0, E, N, d));
    EXPECT_NEAR(d, -20, 1e-9);
    // The full scan over one triangle (0, 0, 10), (10, 0, 20), (0, 10, 30):
    // the line x = 2 due north from (2, 1) crosses edge 1 at (2, 0), level
    // 12, 1 behind, and edge 2 at (2, 8), level 28, 7 ahead. A half length
    // of exactly 1 keeps the first only; 0 bounds nothing.
    const ModelRecord one = RecordFromTriangles({{0, 0, 10}, {10, 0, 20}, {0, 10, 30}}, {{1, 2, 3}});
    struct Case {
        double half;
        std::int32_t count;
    } cases[] = {{0, 2}, {1, 1}, {7.5, 2}};
    for (const Case& k : cases) {
        SectionList list;
        list.reset();
        list.halfLength = k.half;
        SectionByTriangleScan(list, true, ViewOf(one), {}, 2, 1, 0);
        ASSERT_EQ(list.count, k.count) << k.half;
        EXPECT_NEAR(list.dist[1], -1, 1e-9);
        EXPECT_NEAR(list.z[1], 12, 1e-9);
        EXPECT_NEAR(list.x[1], 2, 1e-9);
        EXPECT_NEAR(list.y[1], 0, 1e-9);
        if (k.count < 2) continue;
        EXPECT_NEAR(list.dist[2], 7, 1e-9);
        EXPECT_NEAR(list.z[2], 28, 1e-9);
    }
    // The same triangle without surface gives the scan nothing.
    ModelRecord none = one;
    none.Con[1] = 0;
    SectionList nothing;
    nothing.reset();
    SectionByTriangleScan(nothing, true, ViewOf(none), {}, 2, 1, 0);
    EXPECT_EQ(nothing.count, 0);
    // A section due north through a model: all its points, in order.
    const ModelRecord r = GridModel(10, 10, 5, 400000, 300000, TestPlane);
    const Points p = Section32(ViewOf(r), 400012.3, 300001, 400012.3, 300049);
    EXPECT_EQ(p.count, EdgesCrossed(r, 400012.3, 300001, 400012.3, 300049));
    for (std::int32_t k = 1; k < p.count; ++k) EXPECT_GT(p.Y[k], p.Y[k + 1]);
}

// The full scan tests each of a triangle's three edges: over the triangle
// (0, 0, 10), (10, 0, 20), (0, 10, 30) the line y = 2 due east from (2, 2)
// misses edge 1 (parallel), crosses edge 2 at (8, 2), level 22, 6 ahead, and
// edge 3 at (0, 2), level 14, 2 behind. A model transform of origin
// (100, 200) and scale 2 moves the recorded points there and doubles the
// distances; the levels stay.
TEST_F(SectionTest, TheFullScanTestsEveryEdgeAndMapsItsCrossings) {
    const ModelRecord one = RecordFromTriangles({{0, 0, 10}, {10, 0, 20}, {0, 10, 30}}, {{1, 2, 3}});
    struct Case {
        const char* name;
        SectionTransform tf;
        double scale;
    } cases[] = {{"as the model", {}, 1}, {"moved and scaled", {100, 200, 2}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionList list;
        list.reset();
        SectionByTriangleScan(list, true, ViewOf(one), c.tf, 2, 2, HALF_PI);
        ASSERT_EQ(list.count, 2);
        const double x[] = {0, 8, 0}, y[] = {0, 2, 2}, z[] = {0, 22, 14}, d[] = {0, 6, -2};
        for (int i = 1; i <= 2; ++i) {
            EXPECT_NEAR(list.x[i], x[i] * c.scale + c.tf.originE, 1e-9) << i;
            EXPECT_NEAR(list.y[i], y[i] * c.scale + c.tf.originN, 1e-9) << i;
            EXPECT_NEAR(list.z[i], z[i], 1e-9) << i;
            EXPECT_NEAR(list.dist[i], d[i] * c.scale, 1e-9) << i;
        }
    }
}

TEST_F(SectionTest, ACentreOffTheModelSectionsTheModelFromItsEdge) {
    const ModelRecord r = GridModel(10, 10, 5, 400000, 300000, TestPlane);
    // From far west to the middle of the model: the centre lies off it.
    for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
        const Points p = Section32(v, 399940, 300021.7, 400025, 300021.7);
        EXPECT_EQ(p.count, EdgesCrossed(r, 399940, 300021.7, 400025, 300021.7));
        EXPECT_NEAR(p.X[p.count], 400000, 1e-9);  // the edge, nearest the first point
        const Points miss = Section32(v, 399940, 300021.7, 399990, 300080);
        EXPECT_EQ(miss.count, 0);
        // From inside the south-west cell to far south: the line enters the
        // model through the south side of triangle 1, (400000, 300000),
        // (400005, 300000), (400005, 300005), at (400003, 300000), and ends
        // before the cell's diagonal (at y 300003).
        const Points first = Section32(v, 400003, 300002, 400003, 299900);
        ASSERT_EQ(first.count, 1);
        EXPECT_NEAR(first.X[1], 400003, 1e-9);
        EXPECT_NEAR(first.Y[1], 300000, 1e-9);
        EXPECT_NEAR(first.Z[1], TestPlane(400003, 300000), 1e-9);
    }
    // Without the index, from the model's outline: a line past the
    // south-east corner (400050, 300000) that touches the model there only
    // crosses its edge once, and nothing is taken.
    const Points corner = Section32(WithoutIndex(r), 400030, 299980, 400060, 300010);
    EXPECT_EQ(corner.count, 0);
}

TEST_F(SectionTest, ASectionRunningOffTheModelEndsOnItsEdgeWithTheEdgesLevel) {
    // Lines from inside a 50 m square model to beyond each of its sides; the
    // south one leaves through triangle 1 (the south-east half of the
    // south-west cell).
    const ModelRecord r = GridModel(10, 10, 5, 400000, 300000, TestPlane);
    struct Case {
        double x1, y1, x2, y2;  // the first point lies off the model
        double edgeX, edgeY;    // where the line crosses the model's edge
    } cases[] = {
        {400002.5, 299995, 400002.5, 300012, 400002.5, 300000},
        {399993, 300021.3, 400014, 300021.3, 400000, 300021.3},
        {400033.7, 300058, 400033.7, 300041, 400033.7, 300050},
        {400061, 300007.7, 400038, 300007.7, 400050, 300007.7},
    };
    // Nothing is put to the user on the way.
    ScriptedUi user;
    UiOverride over(user);
    for (const Case& c : cases) {
        for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
            const Points p = Section32(v, c.x1, c.y1, c.x2, c.y2);
            EXPECT_TRUE(user.boxes().empty()) << c.x1;
            ASSERT_EQ(p.count, EdgesCrossed(r, c.x1, c.y1, c.x2, c.y2)) << c.x1;
            for (std::int32_t k = 1; k <= p.count; ++k)
                EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9) << c.x1 << " point " << k;
            // The last point, nearest the first point, is the edge's.
            EXPECT_NEAR(p.X[p.count], c.edgeX, 1e-9) << c.x1;
            EXPECT_NEAR(p.Y[p.count], c.edgeY, 1e-9) << c.x1;
            EXPECT_NEAR(p.Z[p.count], TestPlane(c.edgeX, c.edgeY), 1e-9) << c.x1;
        }
    }
}

// A U of 10 m cells, `cells` wide and three high: two arms two cells high,
// joined by the bottom row, with a gap of columns gapFirst .. gapLast
// between them.
ModelRecord UShape(int cells = 3, int gapFirst = 1, int gapLast = 1, double size = 10.0) {
    std::vector<std::array<double, 3>> pts;
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= cells; ++i) pts.push_back({i * size, j * size, TestPlane(i * size, j * size)});
    auto id = [&](int i, int j) { return static_cast<std::int32_t>(j * (cells + 1) + i + 1); };
    std::vector<TriSlots> tris;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < cells; ++i) {
            if (i >= gapFirst && i <= gapLast && j > 0) continue;  // the gap between the arms
            tris.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            tris.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    ModelRecord r = RecordFromTriangles(pts, tris);
    r.RebuildLocator();
    return r;
}

TEST_F(SectionTest, ASectionAcrossAConcaveGapGoesOnBeyondIt) {
    const ModelRecord r = UShape();
    // Across both arms and the gap: centre in the gap (x 15, 17), in the
    // east arm (23, the gap behind it; 20.8, its edge 0.8 m behind), in the
    // west arm (7, the gap ahead; 9.5, the arm's edge half a metre on) and on
    // the west arm's edge (10:
    // the section used to stop there one way round); either way. The points
    // run from the second point back.
    struct Case {
        double x1, x2;
    } cases[] = {{1, 29}, {5, 29}, {1, 45}, {-15, 29}, {-10.5, 29.5}, {29.5, -10.5}, {-9, 29}, {29, -9}, {45, 1}, {-4.2, 45.8}, {45.8, -4.2},
                 // The middle in the east arm, two triangles from the gap, ahead and behind.
                 {-5, 55}, {55, -5}};
    for (const Case& c : cases) {
        const Points p = Section32(ViewOf(r), c.x1, 21.3, c.x2, 21.3);
        EXPECT_EQ(p.count, EdgesCrossed(r, c.x1, 21.3, c.x2, 21.3)) << c.x1;
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9);
            EXPECT_NEAR(p.Y[k], 21.3, 1e-9);
            if (k > 1) {
                EXPECT_GT(std::fabs(p.X[k] - c.x2), std::fabs(p.X[k - 1] - c.x2)) << c.x1 << " point " << k;
            }
        }
        // A line beyond the model ends on its edge: the east arm's east edge
        // or the west arm's west edge.
        ASSERT_GT(p.count, 2) << c.x1;
        for (const auto& [end, k] : {std::pair{c.x2, 1}, std::pair{c.x1, p.count}}) {
            if (end > 30) {
                EXPECT_NEAR(p.X[k], 30, 1e-9) << c.x1;
            }
            if (end < 0) {
                EXPECT_NEAR(p.X[k], 0, 1e-9) << c.x1;
            }
        }
    }
    // Arms two cells wide (x 0 .. 20 and 50 .. 70), the middle in the east
    // arm's inner cell: both walks from it cross a triangle before they reach
    // the model's edge, and the section goes on beyond the gap either way.
    const ModelRecord wide = UShape(7, 2, 4);
    for (const Case& c : {Case{17.5, 97.5}, Case{97.5, 17.5}, Case{-2.5, 117.5}, Case{117.5, -2.5}}) {
        const Points p = Section32(ViewOf(wide), c.x1, 21.3, c.x2, 21.3);
        EXPECT_EQ(p.count, EdgesCrossed(wide, c.x1, 21.3, c.x2, 21.3)) << c.x1;
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9);
            if (k > 1) {
                EXPECT_GT(std::fabs(p.X[k] - c.x2), std::fabs(p.X[k - 1] - c.x2)) << c.x1 << " point " << k;
            }
        }
    }
    // The same U at a twentieth of the size, cells of half a metre: the
    // line enters the east arm through a side shorter than a metre. Along
    // y = 1.065 it crosses the west arm's diagonal at x = 0.065 and its east
    // side at 0.5, then the east arm's west side at 1.0 and its diagonal at
    // 1.065 (and the west arm's west side, x = 0, from west of the model).
    const ModelRecord small = UShape(3, 1, 1, 0.5);
    for (const Case& c : {Case{0.05, 1.45}, Case{1.45, 0.05}, Case{-0.75, 1.45}, Case{1.45, -0.75}}) {
        const Points p = Section32(ViewOf(small), c.x1, 1.065, c.x2, 1.065);
        EXPECT_EQ(p.count, std::min(c.x1, c.x2) < 0 ? 5 : 4) << c.x1;
        EXPECT_EQ(p.count, EdgesCrossed(small, c.x1, 1.065, c.x2, 1.065)) << c.x1;
        bool reentered = false;
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.Z[k], TestPlane(p.X[k], p.Y[k]), 1e-9);
            reentered = reentered || std::fabs(p.X[k] - 1.0) < 1e-9;
        }
        EXPECT_TRUE(reentered) << c.x1;
    }
    // Without the boundary index the walk stops where the line leaves the
    // model, as the walk alone does.
    const Points walkOnly = Section32(WithoutIndex(r), 5, 21.3, 29, 21.3);
    EXPECT_LT(walkOnly.count, EdgesCrossed(r, 5, 21.3, 29, 21.3));
}

// A section whose end lies on the model's edge keeps the point there,
// whichever way the rounding of its distance from the centre goes. On the U
// (arms x 0..10 and 20..30 above y = 10, levels 5050 - 0.02 x + 0.01 y)
// along y = 21.3: ending on the east arm's west side beyond the gap, on the
// west arm's east side, and on the east arm's east side. Worked by hand; the
// points run from the second point towards the first.
TEST_F(SectionTest, ASectionEndingOnTheModelsEdgeKeepsThePointThere) {
    const ModelRecord r = UShape();
    const struct {
        double x1, x2;
        std::vector<double> x, z;
    } cases[] = {
        {-2, 20, {20, 10, 1.3, 0}, {5049.813, 5050.013, 5050.187, 5050.213}},
        {20, -2, {0, 1.3, 10, 20}, {5050.213, 5050.187, 5050.013, 5049.813}},
        {2.7, 10, {10}, {5050.013}},
        {10, 2.7, {10}, {5050.013}},
        {11.1, 30, {30, 21.3, 20}, {5049.613, 5049.787, 5049.813}},
        {30, 11.1, {20, 21.3, 30}, {5049.813, 5049.787, 5049.613}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << " to " << c.x2);
        const Points p = Section32(ViewOf(r), c.x1, 21.3, c.x2, 21.3);
        EXPECT_EQ(p.count, static_cast<std::int32_t>(c.x.size()));
        for (std::int32_t k = 1; k <= std::min<std::int32_t>(p.count, c.x.size()); ++k) {
            EXPECT_NEAR(p.X[k], c.x[k - 1], 1e-9) << k;
            EXPECT_NEAR(p.Y[k], 21.3, 1e-9) << k;
            EXPECT_NEAR(p.Z[k], c.z[k - 1], 1e-9) << k;
        }
    }
}

// A comb of 10 m cells five wide and three high: arms at x 0..10, 20..30
// and 40..50 joined by the bottom row, gaps between them above y = 10; its
// triangles numbered from the south-west, or from the north-east.
ModelRecord CombShape(bool fromNorthEast) {
    const int cells = 5;
    std::vector<std::array<double, 3>> pts;
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= cells; ++i) pts.push_back({i * 10.0, j * 10.0, TestPlane(i * 10.0, j * 10.0)});
    auto id = [&](int i, int j) { return static_cast<std::int32_t>(j * (cells + 1) + i + 1); };
    std::vector<TriSlots> tris;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < cells; ++i) {
            if (i % 2 == 1 && j > 0) continue;
            tris.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            tris.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    if (fromNorthEast) std::reverse(tris.begin(), tris.end());
    ModelRecord r = RecordFromTriangles(pts, tris);
    r.RebuildLocator();
    return r;
}

// Along y = 21.3, 96 m long, the middle in the west arm (x = 5) or in the
// middle arm (x = 25), eastward and westward: the section goes on into each
// arm beyond a gap, ahead of the middle and behind it. The arms' sides lie
// at x = 0, 10, 20, 30, 40 and 50, their diagonals at 1.3, 21.3 and 41.3;
// levels 5050 - 0.02 x + 0.01 y, worked by hand. Numbered from the
// north-east, the east arm is entered through triangle 1.
TEST_F(SectionTest, ASectionAcrossTwoGapsGoesOnBeyondEach) {
    const std::vector<double> west{0, 1.3, 10, 20, 21.3, 30, 40, 41.3, 50};
    for (const bool fromNorthEast : {false, true}) {
        const ModelRecord r = CombShape(fromNorthEast);
        for (const double middle : {5.0, 25.0}) {
            for (const bool eastward : {true, false}) {
                SCOPED_TRACE(::testing::Message() << (fromNorthEast ? "from the north-east, " : "from the south-west, ")
                                                  << "middle " << middle << (eastward ? ", eastward" : ", westward"));
                const double x1 = eastward ? middle - 48 : middle + 48, x2 = eastward ? middle + 48 : middle - 48;
                const Points p = Section32(ViewOf(r), x1, 21.3, x2, 21.3);
                ASSERT_EQ(p.count, 9);
                for (std::int32_t k = 1; k <= p.count; ++k) {
                    const double x = eastward ? west[9 - k] : west[k - 1];
                    EXPECT_NEAR(p.X[k], x, 1e-9) << k;
                    EXPECT_NEAR(p.Y[k], 21.3, 1e-9) << k;
                    EXPECT_NEAR(p.Z[k], 5050.213 - 0.02 * x, 1e-9) << k;
                }
            }
        }
    }
}

// Two surveys of one 10 m cell each that touch at a corner, (10, 10): the
// south-west one x 0..10, y 0..10, the north-east one x 10..20, y 10..20,
// each cut along its north-west to south-east diagonal. The line through
// (5.5, 1) and (14, 18), x = 5 + t, y = 2 t, leaves the first survey
// through the corner and enters the second there: it crosses the first
// diagonal, x + y = 10, at t = 5/3, the corner at t = 5, and the second
// diagonal, x + y = 30, at t = 25/3. The middle (9.75, 9.5) lies in the
// first survey, and the section goes on into the second either way.
// Levels 5050 - 0.02 x + 0.01 y, worked by hand.
TEST_F(SectionTest, ASectionThroughTheCornerWhereTwoSurveysTouchGoesOnIntoTheSecond) {
    std::vector<std::array<double, 3>> pts;
    for (const auto& q : std::vector<std::array<double, 2>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 10}, {20, 20}, {10, 20}})
        pts.push_back({q[0], q[1], TestPlane(q[0], q[1])});
    ModelRecord r = RecordFromTriangles(pts, {{1, 2, 4}, {2, 3, 4}, {3, 5, 7}, {5, 6, 7}});
    r.RebuildLocator();
    const double t[] = {5.0 / 3, 5, 25.0 / 3};
    for (const bool outward : {true, false}) {
        SCOPED_TRACE(outward ? "towards the second survey" : "from it");
        const Points p = outward ? Section32(ViewOf(r), 5.5, 1, 14, 18) : Section32(ViewOf(r), 14, 18, 5.5, 1);
        ASSERT_EQ(p.count, 3);
        for (std::int32_t k = 1; k <= 3; ++k) {
            const double tk = t[outward ? 3 - k : k - 1], x = 5 + tk, y = 2 * tk;
            EXPECT_NEAR(p.X[k], x, 1e-9) << k;
            EXPECT_NEAR(p.Y[k], y, 1e-9) << k;
            EXPECT_NEAR(p.Z[k], 5050 - 0.02 * x + 0.01 * y, 1e-9) << k;
        }
    }
}

// The boundary edge from which a centre off the model is sectioned is
// remembered for the next section, but only for its own model: a second
// model of as many triangles (the same three by two 10 m cells, numbered
// from the other end) is sectioned from its own edge. Along y = 300003.7
// from 50 m west of the models to x = 400025: the cell sides x = 400000,
// 400010 and 400020 and the diagonals (south-west to north-east) at
// 400003.7, 400013.7 and 400023.7, from the second point back; the first
// model's line stops short of it.
TEST_F(SectionTest, AnEdgeRememberedFromAnotherModelOfTheSameSizeIsNoStart) {
    const ModelRecord first = GridModel(3, 2, 10, 400000, 300000, TestPlane);
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= first.NumPts; ++i) pts.push_back({first.X[i], first.Y[i], first.Z[i]});
    std::vector<TriSlots> tris;
    for (std::int32_t t = first.NumTris; t >= 1; --t) tris.push_back({first.Tri[t][1], first.Tri[t][2], first.Tri[t][0]});
    ModelRecord second = RecordFromTriangles(pts, tris);
    second.RebuildLocator();
    ASSERT_EQ(second.NumTris, first.NumTris);
    const Points none = Section32(WithoutIndex(first), 399950, 300003.7, 399990, 300003.7, true);
    EXPECT_EQ(none.count, 0);
    const Points p = Section32(WithoutIndex(second), 399950, 300003.7, 400025, 300003.7, false);
    const double x[] = {400023.7, 400020, 400013.7, 400010, 400003.7, 400000};
    ASSERT_EQ(p.count, 6);
    for (std::int32_t k = 1; k <= 6; ++k) {
        EXPECT_NEAR(p.X[k], x[k - 1], 1e-9) << k;
        EXPECT_NEAR(p.Y[k], 300003.7, 1e-9) << k;
        EXPECT_NEAR(p.Z[k], TestPlane(x[k - 1], 300003.7), 1e-9) << k;
    }
}

// The model mirrored east for west about x = `about`, its triangles kept
// anticlockwise.
ModelRecord MirroredEastWest(const ModelRecord& r, double about) {
    std::vector<std::array<double, 3>> pts;
    for (std::int32_t i = 1; i <= r.NumPts; ++i) pts.push_back({2 * about - r.X[i], r.Y[i], r.Z[i]});
    std::vector<TriSlots> tris;
    for (std::int32_t t = 1; t <= r.NumTris; ++t) tris.push_back({r.Tri[t][0], r.Tri[t][2], r.Tri[t][1]});
    ModelRecord m = RecordFromTriangles(pts, tris);
    m.RebuildLocator();
    return m;
}

// Without the boundary index a walk ends where the line leaves the model:
// across the U of 10 m cells (arms x 0..10 and 20..30 above y = 10), along
// y = 21.3, where the arms' diagonals lie at x = 1.3 and 21.3 (at 8.7 and
// 28.7 in the U mirrored east for west, ground and all, whose walks leave
// the arms by other edges of their triangles), the side of the arm holding
// the middle is taken up to the gap and no further. Levels on the plane
// 5050 - 0.02 x + 0.01 y (5050 - 0.02 (30 - x) + 0.01 y mirrored), worked
// by hand; the points run from the second point towards the first.
TEST_F(SectionTest, WithoutTheIndexTheWalkStopsAtTheGap) {
    const ModelRecord u = UShape();
    const ModelRecord mirrored = MirroredEastWest(u, 15);
    const struct {
        const ModelRecord& model;
        double x1, x2;
        std::vector<double> x, z;
    } cases[] = {
        {u, -3, 21.5, {10, 1.3, 0}, {5050.013, 5050.187, 5050.213}},
        {u, 21.5, -3, {0, 1.3, 10}, {5050.213, 5050.187, 5050.013}},
        {u, 8.5, 33, {30, 21.3, 20}, {5049.613, 5049.787, 5049.813}},
        {u, 33, 8.5, {20, 21.3, 30}, {5049.813, 5049.787, 5049.613}},
        {mirrored, 33, 8.5, {20, 28.7, 30}, {5050.013, 5050.187, 5050.213}},
        {mirrored, 8.5, 33, {30, 28.7, 20}, {5050.213, 5050.187, 5050.013}},
        {mirrored, 21.5, -3, {0, 8.7, 10}, {5049.613, 5049.787, 5049.813}},
        {mirrored, -3, 21.5, {10, 8.7, 0}, {5049.813, 5049.787, 5049.613}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (&c.model == &u ? "U " : "mirrored U ") << c.x1 << " to " << c.x2);
        const Points p = Section32(WithoutIndex(c.model), c.x1, 21.3, c.x2, 21.3);
        ASSERT_EQ(p.count, static_cast<std::int32_t>(c.x.size()));
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.X[k], c.x[k - 1], 1e-9) << k;
            EXPECT_NEAR(p.Y[k], 21.3, 1e-9) << k;
            EXPECT_NEAR(p.Z[k], c.z[k - 1], 1e-9) << k;
        }
    }
}

// Starts that need care, on the U of arms two cells wide (x 0..20 and
// 30..50 above y = 10; 10 m cells cut from south-west to north-east, so
// that the cell x 0..10, y 0..10 holds triangles 1, south-east of its
// diagonal, and 2, north-west of it). Levels on the plane
// 5050 - 0.02 x + 0.01 y. The middle a metre short of the vertex through
// which the line leaves its triangle, or on either side of it; the middle
// in a triangle without surface on the model's edge (it lies outside the
// survey's boundary), whose crossing of that edge is no point of the
// ground. Without the boundary index the walk ends where the line leaves
// the model; with it the line goes on into the east arm. Worked by hand;
// the points run from the second point towards the first.
TEST_F(SectionTest, StartsNearAVertexOrInABareTriangleGiveThePointsWorkedByHand) {
    const ModelRecord u = UShape(5, 2, 2);
    ModelRecord bareNorthWest = u, bareSouthEast = u;
    bareNorthWest.Con[2] = 0;
    bareSouthEast.Con[1] = 0;
    bareNorthWest.RebuildLocator();
    bareSouthEast.RebuildLocator();
    struct Point {
        double x, y, z;
    };
    const std::vector<Point> fromSouthWest{{0, 2.5, 5050.025}, {10, 10, 5049.9}, {20, 17.5, 5049.775}};
    const std::vector<Point> fromNorthEast{{20, 17.5, 5049.775}, {10, 10, 5049.9}, {0, 2.5, 5050.025}};
    const Point eastArm{30, 25, 5049.65};
    auto with = [](std::vector<Point> p, Point extra, bool atEnd) {
        p.insert(atEnd ? p.end() : p.begin(), extra);
        return p;
    };
    const struct {
        const char* what;
        const ModelRecord& model;
        double x1, y1, x2, y2;
        std::vector<Point> walkOnly, withIndex;
    } cases[] = {
        // Along (0.8, 0.6) through the vertex (10, 10): the west edge at
        // (0, 2.5), the vertex, the west arm's east edge at (20, 17.5) and
        // the east arm's west edge at (30, 25). The middle (9.2, 9.4) lies
        // north-west of the diagonal, a metre before the vertex; (10.8,
        // 10.6) south-east of the next cell's diagonal, a metre beyond it.
        {"a metre before the vertex, towards the first point", u, 33.2, 27.4, -14.8, -8.6, fromSouthWest,
         with(fromSouthWest, eastArm, true)},
        {"a metre before the vertex, towards the second point", u, -14.8, -8.6, 33.2, 27.4, fromNorthEast,
         with(fromNorthEast, eastArm, false)},
        {"a metre beyond the vertex, towards the first point", u, 34.8, 28.6, -13.2, -7.4, fromSouthWest,
         with(fromSouthWest, eastArm, true)},
        {"a metre beyond the vertex, towards the second point", u, -13.2, -7.4, 34.8, 28.6, fromNorthEast,
         with(fromNorthEast, eastArm, false)},
        // The middle (3, 6) in bare triangle 2: its west edge at (0, 6) is
        // left out; the diagonal at (6, 6) and the cell's east side at
        // (10, 6) are kept, the next diagonal at (16, 6) lies beyond the
        // half length.
        {"from a bare triangle, east", bareNorthWest, 12, 6, -6, 6, {{6, 6, 5049.94}, {10, 6, 5049.86}},
         {{6, 6, 5049.94}, {10, 6, 5049.86}}},
        {"from a bare triangle, west", bareNorthWest, -6, 6, 12, 6, {{10, 6, 5049.86}, {6, 6, 5049.94}},
         {{10, 6, 5049.86}, {6, 6, 5049.94}}},
        // The middle (7, 3) in bare triangle 1: its south edge at (7, 0) is
        // left out; the diagonal at (7, 7) and the cell's north side at
        // (7, 10) are kept.
        {"from a bare triangle, north", bareSouthEast, 7, 12, 7, -6, {{7, 7, 5049.93}, {7, 10, 5049.96}},
         {{7, 7, 5049.93}, {7, 10, 5049.96}}},
        {"from a bare triangle, south", bareSouthEast, 7, -6, 7, 12, {{7, 10, 5049.96}, {7, 7, 5049.93}},
         {{7, 10, 5049.96}, {7, 7, 5049.93}}},
        // Along the diagonal of the first cell, the middle (5, 5) on the
        // edge between bare triangle 2 and triangle 1: the cell's corners.
        {"along the edge of a bare triangle", bareNorthWest, 13, 13, -3, -3, {{0, 0, 5050}, {10, 10, 5049.9}},
         {{0, 0, 5050}, {10, 10, 5049.9}}},
        // Along y = 8 from the middle (14, 8) in triangle 4, north-west of
        // the second cell's diagonal: its diagonal at (18, 8) and the cell's
        // east side at (20, 8) one way; its west side at (10, 8), across
        // which lies triangle 1, and the first cell's diagonal at (8, 8) the
        // other.
        {"into triangle 1 behind", u, 26, 8, 2, 8,
         {{8, 8, 5049.92}, {10, 8, 5049.88}, {18, 8, 5049.72}, {20, 8, 5049.68}},
         {{8, 8, 5049.92}, {10, 8, 5049.88}, {18, 8, 5049.72}, {20, 8, 5049.68}}},
        {"into triangle 1 ahead", u, 2, 8, 26, 8,
         {{20, 8, 5049.68}, {18, 8, 5049.72}, {10, 8, 5049.88}, {8, 8, 5049.92}},
         {{20, 8, 5049.68}, {18, 8, 5049.72}, {10, 8, 5049.88}, {8, 8, 5049.92}}},
        // The middle on the west arm's north-west corner (0, 30), a vertex
        // of one triangle only, the line south-east into it: the corner and
        // the triangle's diagonal at (5, 25).
        {"from the model's corner into it", u, -6, 36, 6, 24, {{5, 25, 5050.15}, {0, 30, 5050.3}},
         {{5, 25, 5050.15}, {0, 30, 5050.3}}},
        {"from the model's corner, the other way", u, 6, 24, -6, 36, {{0, 30, 5050.3}, {5, 25, 5050.15}},
         {{0, 30, 5050.3}, {5, 25, 5050.15}}},
    };
    for (const auto& c : cases) {
        for (const ModelView& v : {WithoutIndex(c.model), ViewOf(c.model)}) {
            SCOPED_TRACE(::testing::Message() << c.what << (v.indexes ? "" : ", no index"));
            const std::vector<Point>& expected = v.indexes ? c.withIndex : c.walkOnly;
            const Points p = Section32(v, c.x1, c.y1, c.x2, c.y2);
            ASSERT_EQ(p.count, static_cast<std::int32_t>(expected.size()));
            for (std::int32_t k = 1; k <= p.count; ++k) {
                const Point& e = expected[static_cast<std::size_t>(k - 1)];
                EXPECT_NEAR(p.X[k], e.x, 1e-9) << k;
                EXPECT_NEAR(p.Y[k], e.y, 1e-9) << k;
                EXPECT_NEAR(p.Z[k], e.z, 1e-9) << k;
            }
        }
    }
}

TEST_F(SectionTest, AHoleIsCrossedWithoutRecordingInsideIt) {
    ModelRecord r = GridModel(6, 1, 10, 0, 0, TestPlane);
    // Cells 2 and 3 (x 20..40) have no surface.
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        const double cx = (r.X[r.Tri[t][0]] + r.X[r.Tri[t][1]] + r.X[r.Tri[t][2]]) / 3;
        if (cx > 20 && cx < 40) r.Con[t] = 0;
    }
    const Points p = Section32(ViewOf(r), 1, 3.7, 59, 3.7);
    // Recorded: the edges of surface triangles, the hole's two edges included.
    EXPECT_EQ(p.count, EdgesCrossed(r, 1, 3.7, 59, 3.7, true));
    for (std::int32_t k = 1; k <= p.count; ++k) EXPECT_FALSE(p.X[k] > 20.001 && p.X[k] < 39.999) << p.X[k];
}

TEST_F(SectionTest, AZeroLengthLineGivesOnlyPointsAtItsCentre) {
    const ModelRecord r = GridModel(4, 4, 10, 0, 0, TestPlane);
    const Points p = Section32(ViewOf(r), 15, 15, 15, 15);
    for (std::int32_t k = 1; k <= p.count; ++k) {
        EXPECT_NEAR(p.X[k], 15, 1e-9);
        EXPECT_NEAR(p.Y[k], 15, 1e-9);
    }
    // Off the model it crosses nothing.
    for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
        EXPECT_EQ(Section32(v, 55, 15, 55, 15).count, 0);
        EXPECT_EQ(Section32(v, -5, 15, -5, 15).count, 0);
    }
}

TEST_F(SectionTest, ABadNeighbourIsPutToTheUserOrScannedUnderIgnore) {
    ModelRecord r = GridModel(6, 1, 10, 0, 0, TestPlane);
    // Triangle 6 names triangle 2 where triangle 3 lies (a model whose
    // links disagree).
    for (auto& n : r.Adj[6])
        if (n == 3) n = 2;
    const int expected = EdgesCrossed(r, 1, 3.7, 59, 3.7);
    gIgnoreDtmErrors = true;
    const Points ignored = Section32(ViewOf(r), 1, 3.7, 59, 3.7);
    EXPECT_EQ(ignored.count, expected);
    // In order from the second point back, every point where it lies.
    for (std::int32_t k = 1; k <= ignored.count; ++k) {
        EXPECT_NEAR(ignored.Z[k], TestPlane(ignored.X[k], ignored.Y[k]), 1e-9) << k;
        if (k > 1) {
            EXPECT_LT(ignored.X[k], ignored.X[k - 1]) << k;
        }
    }
    gIgnoreDtmErrors = false;
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbYes);
    EXPECT_EQ(Section32(ViewOf(r), 1, 3.7, 59, 3.7).count, expected);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("There is an error in this Digital Terrain Model !"), std::string::npos);
    // After a No the walk that met the bad link ends there, at the side of
    // the triangle it was leaving (x = 20), and the walk the other way still
    // runs to the end of the section.
    user.pushAnswer(vbNo);
    const Points declined = Section32(ViewOf(r), 1, 3.7, 59, 3.7);
    const double declinedX[] = {53.7, 50, 43.7, 40, 33.7, 30, 23.7, 20};
    ASSERT_EQ(declined.count, 8);
    for (std::int32_t k = 1; k <= declined.count; ++k) EXPECT_NEAR(declined.X[k], declinedX[k - 1], 1e-9) << k;
    // Taken the other way, the walk behind the centre meets the bad link;
    // the box names the corners of both triangles, and after a Yes the
    // scan finishes the section without the walk ahead adding to it.
    user.pushAnswer(vbYes);
    const Points p = Section32(ViewOf(r), 59, 3.7, 1, 3.7);
    EXPECT_EQ(p.count, expected);
    for (std::int32_t k = 2; k <= p.count; ++k) EXPECT_GT(p.X[k], p.X[k - 1]) << k;
    ASSERT_EQ(user.boxes().size(), 3u);
    EXPECT_EQ(user.boxes()[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(user.boxes()[2].icon, MsgIcon::Question);
    // Triangle 2 (0,0)-(10,10)-(0,10) entered from triangle 6
    // (20,0)-(30,10)-(20,10): the failed look-up ends on slot 3, and each
    // is listed from its third corner round.
    EXPECT_NE(user.boxes()[2].text.find("The triangles concerned are at:\r\n"
                                        "( 0.000, 10.000),  ( 0.000, 0.000),  ( 10.000, 10.000)\r\n"
                                        "( 20.000, 10.000),  ( 20.000, 0.000),  ( 30.000, 10.000)"),
              std::string::npos)
        << user.boxes()[2].text;
    // A section that ends two triangles short of the bad link never meets
    // it: across the fourth cell of the same strip laid out at survey
    // coordinates, from (400031, 300003.7) to (400039, 300003.7), it crosses
    // only that cell's diagonal, at x = 400033.7, level
    // 50 - 0.02 x 33.7 + 0.01 x 3.7 = 49.363, and puts nothing to the user.
    ModelRecord strip = GridModel(6, 1, 10, 400000, 300000, TestPlane);
    for (auto& n : strip.Adj[6])
        if (n == 3) n = 2;
    const Points inCell = Section32(ViewOf(strip), 400031, 300003.7, 400039, 300003.7);
    EXPECT_EQ(user.boxes().size(), 3u);
    ASSERT_EQ(inCell.count, 1);
    EXPECT_NEAR(inCell.X[1], 400033.7, 1e-9);
    EXPECT_NEAR(inCell.Y[1], 300003.7, 1e-9);
    EXPECT_NEAR(inCell.Z[1], 49.363, 1e-9);
}

// A section whose middle lies on the surface and whose walk ahead starts
// straight into a hole: the crossing where it leaves the surface for the
// hole is recorded, by the surface triangle it leaves. The strip of 10 m
// cells from (400000, 300000) with cells 2 and 3 (x 20..40) without
// surface, cut along y = 3.7 from x = 1 to x = 29 (middle x = 15, on the
// surface of cell 1): the diagonals at x = 3.7 and 13.7, the side x = 10
// and the hole's side x = 20; the hole's diagonal at 23.7 is not recorded.
// Levels on the plane 50 - 0.02 x + 0.01 y; the points run from the second
// point towards the first.
TEST_F(SectionTest, AWalkStartingIntoAHoleRecordsTheHolesSide) {
    ModelRecord r = GridModel(6, 1, 10, 400000, 300000, TestPlane);
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        const double cx = (r.X[r.Tri[t][0]] + r.X[r.Tri[t][1]] + r.X[r.Tri[t][2]]) / 3 - 400000;
        if (cx > 20 && cx < 40) r.Con[t] = 0;
    }
    const struct {
        double x1, x2;
        std::vector<double> x, z;
    } cases[] = {
        {1, 29, {20, 13.7, 10, 3.7}, {49.637, 49.763, 49.837, 49.963}},
        {29, 1, {3.7, 10, 13.7, 20}, {49.963, 49.837, 49.763, 49.637}},
    };
    for (const auto& c : cases) {
        const Points p = Section32(ViewOf(r), 400000 + c.x1, 300003.7, 400000 + c.x2, 300003.7);
        ASSERT_EQ(p.count, static_cast<std::int32_t>(c.x.size())) << c.x1;
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.X[k], 400000 + c.x[k - 1], 1e-9) << c.x1 << " " << k;
            EXPECT_NEAR(p.Y[k], 300003.7, 1e-9) << c.x1 << " " << k;
            EXPECT_NEAR(p.Z[k], c.z[k - 1], 1e-9) << c.x1 << " " << k;
        }
    }
}

// A bad link met where the walk leaves a triangle by the first edge it
// tests: a strip of eight 10 m cells, each cut by its diagonal from the
// south-west corner, where triangle 6 (the upper half of the cell x 20..30)
// names triangle 4 across its diagonal instead of triangle 5. Cut along
// y = 3.7 from x = 1 to x = 79 (middle x = 40), the walk west from the
// middle crosses the lower half of that cell and leaves it by the diagonal,
// at x = 23.7. The question is put without the list of triangles; after a
// No that walk ends there, the crossing at the bad link not taken and the
// points before it kept, and the walk east runs to the end; the points come
// from the second point back.
TEST_F(SectionTest, ABadLinkAcrossADiagonalIsAskedWithoutTheListAndTakesNoPointThere) {
    ModelRecord r = GridModel(8, 1, 10, 0, 0, TestPlane);
    for (auto& n : r.Adj[6])
        if (n == 5) n = 4;
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbNo);
    const Points p = Section32(ViewOf(r), 1, 3.7, 79, 3.7);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("There is an error in this Digital Terrain Model !"), std::string::npos);
    EXPECT_EQ(user.boxes()[0].text.find("The triangles concerned"), std::string::npos) << user.boxes()[0].text;
    const double x[] = {73.7, 70, 63.7, 60, 53.7, 50, 43.7, 40, 33.7, 30};
    ASSERT_EQ(p.count, 10);
    for (std::int32_t k = 1; k <= p.count; ++k) {
        EXPECT_NEAR(p.X[k], x[k - 1], 1e-9) << k;
        EXPECT_NEAR(p.Z[k], TestPlane(x[k - 1], 3.7), 1e-9) << k;
    }
}

// A section whose middle lies in a triangle next to a link that does not
// name it back cannot start a walk across that link: that is a run-time
// error, reported under "Taking Sections", not a walk from a guessed edge.
// Triangle 6 of the strip, (20, 0) - (30, 10) - (20, 10), names triangle 2
// across its west side x = 20, which does not name it back. The start
// search takes the triangle's sides in turn: the diagonal, the top (the
// model's edge), then the west side.
TEST_F(SectionTest, ABadLinkWhereTheSectionStartsIsReportedAsAnError) {
    ModelRecord r = GridModel(6, 1, 10, 0, 0, TestPlane);
    for (auto& n : r.Adj[6])
        if (n == 3) n = 2;
    const struct {
        const char* what;
        double x1, y1, x2, y2;
        std::size_t reports;
    } cases[] = {
        // y = 7, its middle (22, 7): the diagonal first, then the bad side;
        // the start across that side has no edge and the first start's edge
        // is cleared with it, so each of the two walks stops on its error.
        {"across the diagonal and the bad side", 14, 7, 30, 7, 2},
        {"the same east to west", 30, 7, 14, 7, 2},
        // At 45 degrees through (20.5, 9.8), parallel to the diagonal: the
        // top, where the model ends, then the bad side as the one start.
        {"across the top and the bad side", 19.5, 8.8, 21.5, 10.8, 1},
        {"the same the other way", 21.5, 10.8, 19.5, 8.8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi user;
        UiOverride over(user);
        for (int k = 0; k < 3; ++k) user.pushAnswer(vbOK);
        Section32(ViewOf(r), c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(user.boxes().size(), c.reports);
        for (const auto& box : user.boxes()) {
            EXPECT_EQ(box.title, "Error in Taking Sections");
            EXPECT_NE(box.text.find("Subscript out of range"), std::string::npos) << box.text;
        }
    }
}

// A link to a triangle the model does not have, met while the section's
// middle is located (the walk from the last triangle, without an index), is
// a subscript error: reported once (its box offers OK alone, which leaves),
// and the section ends with nothing taken.
TEST_F(SectionTest, AnErrorLocatingTheMiddleIsReportedOnceAndEndsTheSection) {
    ModelRecord r = GridModel(4, 1, 10, 400000, 300000, TestPlane);
    for (auto& n : r.Adj[8]) n = n == 0 ? 0 : 999;
    ModelView v = ViewOf(r);
    v.locator = nullptr;
    v.indexes = nullptr;
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbOK);
    const Points p = Section32(v, 400001, 300003, 400019, 300003);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Error in Taking Sections");
    EXPECT_EQ(p.count, 0);
}

// A strip of four 10 m cells whose two end triangles name each other as
// neighbours across the model's west and east edges (links that look
// consistent but go round in circles): the walks come round again and
// again until their guard ends them, and the section still gives each edge
// it crosses once - along y = 300003.7 the cell sides x = 400000 + 10 i
// (i = 0 .. 4) and the diagonals x = 400003.7 + 10 i (i = 0 .. 3) - in order,
// with nothing put to the user.
TEST_F(SectionTest, LinksThatGoRoundInCirclesStillEndTheSection) {
    ModelRecord r = GridModel(4, 1, 10, 400000, 300000, TestPlane);
    ASSERT_EQ(r.Adj[2][2], 0);  // triangle 2's west edge
    ASSERT_EQ(r.Adj[7][1], 0);  // triangle 7's east edge
    r.Adj[2][2] = 7;
    r.Adj[7][1] = 2;
    ScriptedUi user;
    UiOverride over(user);
    const double expected[] = {400040, 400033.7, 400030, 400023.7, 400020, 400013.7, 400010, 400003.7, 400000};
    for (const ModelView& v : {ViewOf(r), WithoutIndex(r)}) {
        const Points p = Section32(v, 399990, 300003.7, 400050, 300003.7);
        ASSERT_EQ(p.count, 9);
        for (std::int32_t k = 1; k <= p.count; ++k) {
            EXPECT_NEAR(p.X[k], expected[k - 1], 1e-9) << k;
            EXPECT_NEAR(p.Z[k], TestPlane(expected[k - 1], 300003.7), 1e-9) << k;
        }
    }
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(SectionTest, ASectionOfMoreThanThirtyTwoThousandPointsIsKeptWhole) {
    const ModelRecord r = GridModel(20000, 1, 1, 0, 0, [](double x, double) { return x / 1000; });
    const Points p = Section32(ViewOf(r), 0.3, 0.41, 19999.7, 0.41);
    EXPECT_EQ(p.count, EdgesCrossed(r, 0.3, 0.41, 19999.7, 0.41));
    EXPECT_GT(p.count, 32767);
}

TEST_F(SectionTest, RunTimeErrorsGoToTheLogWhileLoggingIsOn) {
    fluvanta::test::TempDir dir;
    const std::string keptFolder = gProjectFolder, keptCoord = gCoordFolder;
    gProjectFolder = dir.path().string();
    gCoordFolder = "Coord";
    std::filesystem::create_directories(dir.file("Coord"));
    ModelRecord r = GridModel(4, 1, 10, 400000, 300000, TestPlane);
    r.Tri[3][1] = 999;  // a vertex number beyond the points
    gLogSectionErrors = true;
    ScriptedUi user;
    UiOverride over(user);
    Section32(ViewOf(r), 400001, 300003, 400039, 300003);
    Section32(ViewOf(r), 400001, 300004, 400039, 300004);
    EXPECT_TRUE(user.boxes().empty());
    const std::string log = fluvanta::test::readFileBytes(dir.file("Coord/TRIERR.LOG"));
    EXPECT_NE(log.find("Error:  9 Subscript out of range\r\n taking section.\r\n  from ( 400020.000, 300003.000)\r\n"),
              std::string::npos)
        << log;
    // The second error adds its three lines to the same log.
    EXPECT_NE(log.find("Error:  9 Subscript out of range\r\n taking section.\r\n  from ( 400020.000, 300004.000)\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(SectionErrorLines(RuntimeError(-5, "Odd"), 1, 2), "Error: -5 Odd\r\n taking section.\r\n  from ( 1.000, 2.000)");
    // Logging off: the error is reported instead.
    CloseSectionErrorLog();
    gLogSectionErrors = false;
    user.pushAnswer(vbOK);
    Section32(ViewOf(r), 400001, 300003, 400039, 300003);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Error in Taking Sections");
    gProjectFolder = keptFolder;
    gCoordFolder = keptCoord;
}

// A log that cannot be made (the project has no coordinate folder) is told
// as a file error; Cancel switches logging off and the section's own error
// is reported in its place. Nothing is written, and the section goes on.
TEST_F(SectionTest, ALogThatCannotBeOpenedIsToldAndLoggingStops) {
    fluvanta::test::TempDir dir;
    const std::string keptFolder = gProjectFolder, keptCoord = gCoordFolder;
    gProjectFolder = dir.path().string();
    gCoordFolder = "Coord";  // never made
    ModelRecord r = GridModel(4, 1, 10, 400000, 300000, TestPlane);
    r.Tri[3][1] = 999;  // a vertex number beyond the points
    gLogSectionErrors = true;
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbCancel);  // the file error
    user.pushAnswer(vbOK);      // the section's error
    Section32(ViewOf(r), 400001, 300003, 400039, 300003);
    ASSERT_EQ(user.boxes().size(), 2u);
    EXPECT_EQ(user.boxes()[0].text, "Path does not exist.");
    EXPECT_EQ(user.boxes()[1].title, "Error in Taking Sections");
    EXPECT_FALSE(gLogSectionErrors);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Coord")));
    gProjectFolder = keptFolder;
    gCoordFolder = keptCoord;
}

// A user who makes the missing coordinate folder when the log cannot be
// opened, and answers OK (try again): the log is then opened and written,
// nothing else is put to the user, and logging stays on. Answering OK
// without making it asks again; Cancel then ends the logging.
class FolderMakingUi : public ScriptedUi {
public:
    FolderMakingUi(std::filesystem::path folder, int makeOnBox) : folder_(std::move(folder)), makeOn_(makeOnBox) {}
    int messageBox(const MessageBoxRequest& request) override {
        titles.push_back(request.title);
        if (static_cast<int>(titles.size()) == makeOn_) std::filesystem::create_directories(folder_);
        return static_cast<int>(titles.size()) < 3 ? vbOK : vbCancel;
    }
    std::vector<std::string> titles;

private:
    std::filesystem::path folder_;
    int makeOn_;
};

TEST_F(SectionTest, ALogWhoseFolderIsMadeWhenAskedIsWrittenAfterOK) {
    ModelRecord r = GridModel(4, 1, 10, 400000, 300000, TestPlane);
    r.Tri[3][1] = 999;  // a vertex number beyond the points
    const std::string keptFolder = gProjectFolder, keptCoord = gCoordFolder;
    const std::string logTitle = "Logging Error: File Error in ";
    for (const int makeOn : {1, 2}) {
        fluvanta::test::TempDir dir;
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        CloseSectionErrorLog();
        gLogSectionErrors = true;
        FolderMakingUi user(dir.file("Coord"), makeOn);
        UiOverride over(user);
        Section32(ViewOf(r), 400001, 300003, 400039, 300003);
        ASSERT_EQ(user.titles.size(), static_cast<std::size_t>(makeOn)) << makeOn;
        for (const std::string& t : user.titles) EXPECT_EQ(t.rfind(logTitle, 0), 0u) << t;
        EXPECT_TRUE(gLogSectionErrors) << makeOn;
        CloseSectionErrorLog();
        EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("Coord/TRIERR.LOG")),
                  "Error:  9 Subscript out of range\r\n taking section.\r\n  from ( 400020.000, 300003.000)\r\n")
            << makeOn;
    }
    // Never made: asked twice, then Cancel switches logging off and the
    // error is put to the user under "Taking Sections".
    fluvanta::test::TempDir dir;
    gProjectFolder = dir.path().string();
    gCoordFolder = "Coord";
    CloseSectionErrorLog();
    gLogSectionErrors = true;
    FolderMakingUi user(dir.file("Coord"), 0);
    UiOverride over(user);
    Section32(ViewOf(r), 400001, 300003, 400039, 300003);
    ASSERT_EQ(user.titles.size(), 4u);
    EXPECT_EQ(user.titles[2].rfind(logTitle, 0), 0u) << user.titles[2];
    EXPECT_EQ(user.titles[3], "Error in Taking Sections");
    EXPECT_FALSE(gLogSectionErrors);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Coord")));
    gProjectFolder = keptFolder;
    gCoordFolder = keptCoord;
}

// A line whose middle lies on the diagonal of a cell on the model's south
// side, halfway along it at (400012.5, 300002.5), and which runs 1 east for
// 3 north through the model vertex (400015, 300010): x = 400012.5 + t,
// y = 300002.5 + 3t, from t = -6.5 (south of the model) to 6.5. The
// triangle that holds the middle is left across the model's edge south of
// it, so the one walk starts at the middle and runs north, through the
// vertex and on: the south side at t = -5/6, the middle, the cell's north
// side at t = 5/6, the vertex, the next row at t = 25/6, the diagonal of
// the cell beyond at t = 5, and its north side at t = 35/6, whichever way
// round the line is taken (the walk from the middle used to go the way of
// the line's bearing and leave the line at the vertex when that was
// north).
TEST_F(SectionTest, ASectionFromAnInnerEdgeBesideTheModelsEdgeGoesOnThroughAVertex) {
    const ModelRecord r = GridModel(10, 10, 5, 400000, 300000, TestPlane);
    const double t[] = {-5.0 / 6, 0, 5.0 / 6, 2.5, 25.0 / 6, 5, 35.0 / 6};
    const double sx = 400012.5 - 6.5, sy = 300002.5 - 19.5, nx = 400012.5 + 6.5, ny = 300002.5 + 19.5;
    for (const ModelView& v : {ViewOf(r), WithoutIndex(r)})
        for (const bool northFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (v.indexes ? "index" : "no index")
                                              << (northFirst ? ", north end first" : ", south end first"));
            const Points p = northFirst ? Section32(v, nx, ny, sx, sy) : Section32(v, sx, sy, nx, ny);
            ASSERT_EQ(p.count, 7);
            // From the second point towards the first.
            for (std::int32_t k = 1; k <= 7; ++k) {
                const double tk = t[northFirst ? k - 1 : 7 - k];
                const double x = 400012.5 + tk, y = 300002.5 + 3 * tk;
                EXPECT_NEAR(p.X[k], x, 1e-9) << k;
                EXPECT_NEAR(p.Y[k], y, 1e-9) << k;
                EXPECT_NEAR(p.Z[k], TestPlane(x, y), 1e-9) << k;
            }
        }
    // The middle anywhere along that diagonal, the line through it and the
    // vertex, 22 m either way: every point where it meets an edge (worked
    // out from the triangles alone), either way round.
    for (int i = 1; i < 40; ++i) {
        const double f = i * 0.9 / 40, cx = 400010 + 5 * f, cy = 300000 + 5 * f;
        const double dx = 400015 - cx, dy = 300010 - cy, k = 22 / std::hypot(dx, dy);
        const double ax = cx - k * dx, ay = cy - k * dy, bx = cx + k * dx, by = cy + k * dy;
        const std::size_t expected = PointsOnSegment(r, ax, ay, bx, by).size();
        for (const bool northFirst : {false, true}) {
            const Points p = northFirst ? Section32(ViewOf(r), bx, by, ax, ay) : Section32(ViewOf(r), ax, ay, bx, by);
            EXPECT_EQ(p.count, static_cast<std::int32_t>(expected)) << f << (northFirst ? " north end first" : "");
        }
    }
}

}  // namespace

namespace {

// The triangles of r that the segment p-q passes through or touches: those
// that hold, inside or on their outline, one of its points a quarter of a
// metre apart.
std::set<std::int32_t> TrianglesAlong(const ModelRecord& r, double px, double py, double qx, double qy) {
    std::set<std::int32_t> out;
    const int steps = static_cast<int>(std::ceil(Distance(px, py, qx, qy) / 0.25));
    for (int i = 0; i <= steps; ++i) {
        const double x = px + (qx - px) * i / steps, y = py + (qy - py) * i / steps;
        for (std::int32_t t = 1; t <= r.NumTris; ++t) {
            const TriSlots& v = r.Tri[t];
            if (FNINTRIANGLE(r.X[v[0]], r.Y[v[0]], r.X[v[1]], r.Y[v[1]], r.X[v[2]], r.Y[v[2]], x, y)) out.insert(t);
        }
    }
    return out;
}

// A cross section from (x1, y1) to (x2, y2) as the flat or the split twin
// hands it over, its points as (easting, northing, level) in order. The
// flat twin's walk to the middle starts from triangle `from` when that is
// not 0, as a series of sections carries it on from one to the next (a
// middle on an edge is then reached from either side).
std::vector<std::array<double, 3>> CrossSection(const ModelView& v, bool flat, double x1, double y1, double x2,
                                                double y2, std::int32_t from = 0) {
    gSec32BoundaryEdge = {};
    gGroundFileBoundary = {};
    std::vector<double> X{0}, Y{0}, Z{0};
    std::int32_t n = 0;
    if (flat) {
        std::int32_t T = from;
        SectionBetweenPoints32(x1, y1, x2, y2, v, X, Y, Z, n, T, from == 0);
    } else {
        ModelSectionBetweenPoints(x1, y1, x2, y2, ModelSectionSourceOf(v), X, Y, Z, n);
    }
    std::vector<std::array<double, 3>> out;
    for (std::int32_t k = 1; k <= n; ++k) out.push_back({X[k], Y[k], Z[k]});
    return out;
}

}  // namespace

// A survey of 4 m cells cut both ways round a building without surface
// (x 400040 .. 400080, y 300020 .. 300060), sectioned across a road, 30 m
// wide: the same ground with its triangles numbered from another start
// gives the same sections. Every triangle a section passes through or
// touches is made the first in turn: no triangle is special for its number.
// The flat twin's walk to the middle also starts from the first triangle
// and from the last, as in a series of sections along the road.
TEST_F(SectionTest, TheSameGroundNumberedFromAnotherStartGivesTheSameSections) {
    ModelRecord r = GridModel(30, 25, 4, 400000, 300000, TestPlane, true);
    for (std::int32_t t = 1; t <= r.NumTris; ++t) {
        const double cx = (r.X[r.Tri[t][0]] + r.X[r.Tri[t][1]] + r.X[r.Tri[t][2]]) / 3;
        const double cy = (r.Y[r.Tri[t][0]] + r.Y[r.Tri[t][1]] + r.Y[r.Tri[t][2]]) / 3;
        if (cx > 400040 && cx < 400080 && cy > 300020 && cy < 300060) r.Con[t] = 0;
    }
    r.RebuildLocator();
    struct Case {
        const char* what;
        double cE, cN, angleDeg;
    } const cases[] = {
        {"the middle inside a triangle", 400021.3, 300067.9, 37},
        {"the middle inside a triangle, the other way", 400021.3, 300067.9, 217},
        {"the middle on a vertex", 400024, 300068, 60},
        {"the middle on an edge, along a row", 400022, 300072, 90},
        {"the middle inside the first cell, running off the model", 400002.5, 300001.5, 120},
        {"the middle on the south-west corner", 400000, 300000, 45},
        {"the middle on a diagonal of the first cell, off the south side", 400002, 300002, 30},
        {"the middle on a diagonal of the first cell, off the west side", 400002, 300002, 120},
        {"the middle on a diagonal by the north side, off it", 400058, 300098, 150},
        // 1 east for 3 north through the vertex (400012, 300008).
        {"the middle on a diagonal by the south side, through a vertex", 400010, 300002,
         std::atan2(1.0, 3.0) * 180 / PI},
        {"the same the other way", 400010, 300002, 180 + std::atan2(1.0, 3.0) * 180 / PI},
        {"across the building", 400036.4, 300041.1, 80},
        {"the middle on the building's corner", 400040, 300020, 30},
        {"the middle off the model", 399990, 300021.7, 90},
    };
    const double half = 15;
    for (const Case& c : cases) {
        const double a = c.angleDeg * PI / 180;
        const double x1 = c.cE - half * std::sin(a), y1 = c.cN - half * std::cos(a);
        const double x2 = c.cE + half * std::sin(a), y2 = c.cN + half * std::cos(a);
        const std::set<std::int32_t> along = TrianglesAlong(r, x1, y1, x2, y2);
        ASSERT_GE(along.size(), 3u) << c.what;
        for (const bool flat : {true, false})
            for (const bool index : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.what << (flat ? ", flat" : ", split")
                                                  << (index ? "" : ", no index"));
                const auto viewOf = [&](const ModelRecord& m) { return index ? ViewOf(m) : WithoutIndex(m); };
                const auto expected = CrossSection(viewOf(r), flat, x1, y1, x2, y2);
                ASSERT_EQ(expected.size(), PointsOnSegment(r, x1, y1, x2, y2, true).size());
                for (const std::int32_t first : along) {
                    const ModelRecord renumbered = test::RenumberedFrom(r, first);
                    for (const std::int32_t from : {0, 1, renumbered.NumTris}) {
                        if (from != 0 && !flat) continue;
                        SCOPED_TRACE(::testing::Message() << "triangle " << first << " first"
                                                          << ", walked from " << from);
                        const auto got = CrossSection(viewOf(renumbered), flat, x1, y1, x2, y2, from);
                        ASSERT_EQ(got.size(), expected.size());
                        for (std::size_t k = 0; k < got.size(); ++k)
                            for (int q = 0; q < 3; ++q) EXPECT_NEAR(got[k][q], expected[k][q], 1e-9) << "point " << k;
                    }
                }
            }
    }
}

}  // namespace fluvanta::ground
