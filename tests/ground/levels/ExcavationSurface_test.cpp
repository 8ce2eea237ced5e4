#include "ground/levels/ExcavationSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/GroundTestModels.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/levels/SmallTriangulation.h"
#include "ground/levels/SurfaceVolume.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/TriangleWalk.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::RecordFromTriangles;

// ---- an independent measure: the outline clipped by each ground triangle ----

struct P {
    double x, y;
};
using Poly = std::vector<P>;

// The part of `poly` left of the directed line a -> b.
Poly ClipLeft(const Poly& poly, P a, P b) {
    Poly out;
    auto side = [&](P p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P p = poly[i], q = poly[(i + 1) % poly.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return out;
}

// The plane through three points, as z = a + b x + c y (relative to o).
struct Plane {
    double a, b, c, ox, oy;
    double at(double x, double y) const { return a + b * (x - ox) + c * (y - oy); }
};
Plane PlaneOf(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3) {
    const double ux = x2 - x1, uy = y2 - y1, uz = z2 - z1, vx = x3 - x1, vy = y3 - y1, vz = z3 - z1;
    const double det = ux * vy - uy * vx;
    return {z1, (uz * vy - uy * vz) / det, (ux * vz - uz * vx) / det, x1, y1};
}

// The integral over the polygon of max(sign * f, 0) for a linear f.
double PositivePart(const Poly& poly, const std::function<double(double, double)>& f, int sign) {
    if (poly.size() < 3) return 0;
    // Clip at f = 0 by its sign, along each edge.
    Poly kept;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P p = poly[i], q = poly[(i + 1) % poly.size()];
        const double fp = sign * f(p.x, p.y), fq = sign * f(q.x, q.y);
        if (fp >= 0) kept.push_back(p);
        if ((fp > 0 && fq < 0) || (fp < 0 && fq > 0)) {
            const double t = fp / (fp - fq);
            kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    double total = 0;
    for (std::size_t k = 1; k + 1 < kept.size(); ++k) {
        const P &a = kept[0], &b = kept[k], &c = kept[k + 1];
        const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        total += area * sign * (f(a.x, a.y) + f(b.x, b.y) + f(c.x, c.y)) / 3;
    }
    return total;
}

// Ground above the bottom plane (cut) and below it (fill) over the outline;
// with surface 0 or more, over that surface's ground triangles only.
std::pair<double, double> ExactVolumes(const ModelRecord& g, const OutlineCorners& o, int surface = -1) {
    const Plane bottom = PlaneOf(o.X[1], o.Y[1], o.Level[1], o.X[2], o.Y[2], o.Level[2], o.X[3], o.Y[3], o.Level[3]);
    double cut = 0, fill = 0;
    const bool ccw = (o.X[2] - o.X[1]) * (o.Y[3] - o.Y[1]) - (o.Y[2] - o.Y[1]) * (o.X[3] - o.X[1]) > 0;
    for (std::int32_t t = 1; t <= g.NumTris; ++t) {
        if (surface >= 0 && (static_cast<std::size_t>(t) < g.Layers.size() ? g.Layers[t] : 0) != surface) continue;
        const TriSlots& v = g.Tri[t];
        Poly poly = {{g.X[v[0]], g.Y[v[0]]}, {g.X[v[1]], g.Y[v[1]]}, {g.X[v[2]], g.Y[v[2]]}};
        for (int k = 1; k <= 3 && !poly.empty(); ++k) {
            const int i = ccw ? k : k % 3 + 1;
            const int j = ccw ? k % 3 + 1 : k;
            poly = ClipLeft(poly, {o.X[i], o.Y[i]}, {o.X[j], o.Y[j]});
        }
        const Plane ground = PlaneOf(g.X[v[0]], g.Y[v[0]], g.Z[v[0]], g.X[v[1]], g.Y[v[1]], g.Z[v[1]], g.X[v[2]],
                                     g.Y[v[2]], g.Z[v[2]]);
        auto diff = [&](double x, double y) { return ground.at(x, y) - bottom.at(x, y); };
        cut += PositivePart(poly, diff, 1);
        fill += PositivePart(poly, diff, -1);
    }
    return {cut, fill};
}

VolumeTotals Measure(const ModelRecord& e) {
    VolumeTotals t;
    for (std::int32_t k = 1; k <= e.NumTris; ++k) {
        std::array<SurfaceCorner, 3> c;
        for (int i = 0; i < 3; ++i) {
            const std::int32_t p = e.Tri[k][i];
            c[i] = {e.X[p], e.Y[p], e.Z[p], e.Z2[p]};
        }
        VolumeBetweenSurfaces(c, t);
    }
    return t;
}

OutlineCorners Outline(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                       double z3) {
    OutlineCorners o;
    o.X = {0, x1, x2, x3};
    o.Y = {0, y1, y2, y3};
    o.Level = {0, z1, z2, z3};
    return o;
}

// Rough ground: levels that change from point to point.
double Rough(double x, double y) {
    const double a = std::sin(x * 0.37 + y * 0.11) * 1.7 + std::cos(y * 0.53 - x * 0.07) * 1.1;
    return 50 + a + 0.002 * (x - 400000);
}

// The same ground with each triangle's corners (and the neighbours across
// its edges) listed from its corner `first` (0..2).
ModelRecord ListedFrom(ModelRecord g, int first) {
    for (std::int32_t t = 1; t <= g.NumTris; ++t) {
        const TriSlots v = g.Tri[t], a = g.Adj[t];
        for (int k = 0; k < 3; ++k) {
            g.Tri[t][k] = v[(k + first) % 3];
            g.Adj[t][k] = a[(k + first) % 3];
        }
    }
    g.RebuildLocator();
    return g;
}

class ExcavationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBeyondBoundaryState(); }
    void TearDown() override {
        ResetBeyondBoundaryState();
        SetBeyondBoundaryAsker(nullptr);
        gLogSectionErrors = false;
        CloseSectionErrorLog();
    }
    ModelRecord excavation;
    std::vector<std::int32_t> under;
};

TEST_F(ExcavationTest, AGroundWithoutTrianglesOrAFixedLevelGivesTheOutlineAlone) {
    ModelRecord empty;
    empty.X.assign(1, 0);
    empty.Y.assign(1, 0);
    empty.Z.assign(1, 0);
    const OutlineCorners o = Outline(0, 0, 10, 10, 0, 11, 0, 10, 12);
    ASSERT_EQ(BuildExcavationModel(o, ViewOf(empty), excavation, under), ExcavationStatus::Built);
    EXPECT_EQ(excavation.NumPts, 3);
    EXPECT_EQ(excavation.NumTris, 1);
    EXPECT_EQ(excavation.Tri[1], (TriSlots{1, 2, 3}));
    EXPECT_EQ(excavation.Con[1], -1);
    EXPECT_EQ(excavation.Layers[1], 1);
    EXPECT_EQ(under[1], 1);
    EXPECT_EQ(excavation.Z2[2], 11);
    const ModelRecord g = GridModel(2, 2, 10, 0, 0, [](double, double) { return 30; });
    ExcavationSettings fixed;
    fixed.fixedLevel = 7.5;
    ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under, fixed), ExcavationStatus::Built);
    EXPECT_EQ(excavation.NumTris, 1);
    EXPECT_EQ(excavation.Z2[1], 7.5);
    EXPECT_EQ(excavation.Z2[3], 7.5);
    // Corners not levelled on the ground take their own levels as ground.
    ExcavationSettings ownLevels;
    ownLevels.levelCorners = false;
    const OutlineCorners inside = Outline(1, 1, 10, 9, 1, 11, 1, 9, 12);
    ASSERT_EQ(BuildExcavationModel(inside, ViewOf(g), excavation, under, ownLevels), ExcavationStatus::Built);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(excavation.X[k], inside.X[k]) << k;
        EXPECT_EQ(excavation.Y[k], inside.Y[k]) << k;
        EXPECT_EQ(excavation.Z[k], inside.Level[k]) << k;
        EXPECT_EQ(excavation.Z2[k], inside.Level[k]) << k;
    }
}

TEST_F(ExcavationTest, MethodTwoMeasuresExactlyWhatLiesBetweenTheBottomAndTheGround) {
    const ModelRecord g = GridModel(12, 10, 5, 400000, 300000, Rough);
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> ux(400003, 400057), uy(300003, 300047), uz(46, 53);
    for (int i = 0; i < 60; ++i) {
        const OutlineCorners o = Outline(ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng));
        if (CALCTRIPLANAREA(o.X[1], o.Y[1], o.X[2], o.Y[2], o.X[3], o.Y[3]) < 1) continue;
        ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built) << i;
        const VolumeTotals t = Measure(excavation);
        const auto [cut, fill] = ExactVolumes(g, o);
        EXPECT_NEAR(t.volumeBelow, cut, 1e-6 * (1 + cut)) << i;
        EXPECT_NEAR(t.volumeAbove, fill, 1e-6 * (1 + fill)) << i;
        // Every excavation triangle lies on the ground triangle under it.
        for (std::int32_t k = 1; k <= excavation.NumTris; ++k) {
            const std::int32_t G = under[static_cast<std::size_t>(k)];
            ASSERT_GT(G, 0);
            for (int c = 0; c < 3; ++c) {
                const std::int32_t p = excavation.Tri[k][c];
                const TriSlots& v = g.Tri[G];
                EXPECT_TRUE(FNINTRIANGLE(g.X[v[0]], g.Y[v[0]], g.X[v[1]], g.Y[v[1]], g.X[v[2]], g.Y[v[2]],
                                         excavation.X[p], excavation.Y[p]) ||
                            FNONLINE3(g.X[v[0]], g.Y[v[0]], g.X[v[1]], g.Y[v[1]], excavation.X[p], excavation.Y[p], 1e-6) <= 0)
                    << i << " triangle " << k;
            }
        }
    }
}

// Corners on ground vertices: a ground edge from a corner to a vertex
// inside the outline still holds the new surface to the ground.
TEST_F(ExcavationTest, MethodTwoIsExactWithCornersOnGroundVertices) {
    const ModelRecord g = GridModel(12, 10, 5, 400000, 300000, Rough);
    const OutlineCorners outlines[] = {
        Outline(400010, 300010, 47, 400040, 300015, 48, 400020, 300040, 46.5),
        Outline(400040, 300015, 48, 400020, 300040, 46.5, 400010, 300010, 47),
        Outline(400020, 300040, 46.5, 400010, 300010, 47, 400040, 300015, 48),
        // A corner on the ground edge from (400010, 300010) to (400015,
        // 300010), which runs on through the outline to the opposite side at
        // (400014, 300010), both its ends outside: that piece of edge holds
        // the surface to the ground, whichever corner it is and whichever
        // way round the outline runs.
        Outline(400014, 300008, 47, 400011, 300010, 48, 400014, 300012, 46.5),
        Outline(400011, 300010, 48, 400014, 300012, 46.5, 400014, 300008, 47),
        Outline(400014, 300012, 46.5, 400014, 300008, 47, 400011, 300010, 48),
        Outline(400014, 300012, 46.5, 400011, 300010, 48, 400014, 300008, 47),
        Outline(400011, 300010, 48, 400014, 300008, 47, 400014, 300012, 46.5),
        Outline(400014, 300008, 47, 400014, 300012, 46.5, 400011, 300010, 48),
    };
    for (const OutlineCorners& o : outlines) {
        ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built);
        const VolumeTotals t = Measure(excavation);
        const auto [cut, fill] = ExactVolumes(g, o);
        EXPECT_NEAR(t.volumeBelow, cut, 1e-6 * (1 + cut)) << o.X[1];
        EXPECT_NEAR(t.volumeAbove, fill, 1e-6 * (1 + fill)) << o.X[1];
    }
}

// A ground edge from a corner that the new surface's own triangulation
// would not take: the quad (0, 0), (6, 4), (10, 10), (4, 6) from (400000,
// 300000) is cut along its long diagonal, from the corner to the high point
// (10, 10) at 53 (the rest at 50). Taken across the short diagonal instead,
// the ground over the quad would hold 10 m3 less above a flat bottom: the
// two triangles on the long one (areas 10 and 10) rise 1 on average, those
// on the short one (areas 10 and 10) 0 and 1.
TEST_F(ExcavationTest, AGroundEdgeFromACornerTheSurfaceWouldNotTakeStillHoldsIt) {
    const double x0 = 400000, y0 = 300000;
    const ModelRecord g = [&] {
        ModelRecord r = RecordFromTriangles({{x0, y0, 50},            // 1 the corner
                                             {x0 + 6, y0 + 4, 50},    // 2
                                             {x0 + 10, y0 + 10, 53},  // 3 the high point
                                             {x0 + 4, y0 + 6, 50},    // 4
                                             {x0 - 20, y0 - 20, 50},  // 5 the ring
                                             {x0 + 60, y0 - 20, 50},
                                             {x0 + 60, y0 + 60, 50},
                                             {x0 - 20, y0 + 60, 50}},
                                            {{1, 2, 3}, {1, 3, 4}, {5, 6, 2}, {5, 2, 1}, {6, 7, 3},
                                             {6, 3, 2}, {7, 8, 4}, {7, 4, 3}, {8, 5, 1}, {8, 1, 4}});
        r.RebuildLocator();
        return r;
    }();
    const std::array<double, 2> corners[] = {{x0, y0}, {x0 + 30, y0}, {x0, y0 + 30}};
    for (int first = 0; first < 3; ++first)
        for (const bool reversed : {false, true}) {
            std::array<int, 3> k = {first, (first + 1) % 3, (first + 2) % 3};
            if (reversed) std::swap(k[1], k[2]);
            const OutlineCorners o = Outline(corners[k[0]][0], corners[k[0]][1], 47, corners[k[1]][0],
                                             corners[k[1]][1], 47, corners[k[2]][0], corners[k[2]][1], 47);
            ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built);
            const VolumeTotals t = Measure(excavation);
            const auto [cut, fill] = ExactVolumes(g, o);
            EXPECT_NEAR(t.volumeBelow, cut, 1e-6 * (1 + cut)) << first << reversed;
            EXPECT_NEAR(t.volumeAbove, fill, 1e-6) << first << reversed;
        }
}

TEST_F(ExcavationTest, ATrenchInPlaneGroundHoldsItsPlanAreaTimesItsMeanDepth) {
    // Plane ground; a straight trench 1.2 wide and 30 long, its bottom 1.5
    // below ground at one end and 2.4 at the other.
    auto ground = [](double x, double y) { return 48 + 0.01 * (x - 400000) - 0.02 * (y - 300000); };
    const ModelRecord g = GridModel(20, 20, 5, 400000, 300000, ground);
    const double x1 = 400020, y1 = 300030, x2 = 400044, y2 = 300048;  // 30 long
    double b, len;
    Join(x1, y1, x2, y2, b, len);
    ASSERT_NEAR(len, 30, 1e-9);
    const double side = b - HALF_PI < 0 ? b - HALF_PI + TWO_PI : b - HALF_PI;
    std::vector<double> X{0}, Y{0}, Z{0}, Z2{0};
    auto add = [&](double x, double y, double depth) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(ground(x, y) - depth);
        Z2.push_back(0);
    };
    double px, py;
    Polar(x1, y1, side, 0.6, px, py);
    add(px, py, 1.5);
    Polar(x1, y1, side, -0.6, px, py);
    add(px, py, 1.5);
    Polar(x2, y2, side, 0.6, px, py);
    add(px, py, 2.4);
    Polar(x2, y2, side, -0.6, px, py);
    add(px, py, 2.4);
    std::int32_t n = 4, tris = 0;
    TriTable tri;
    TriangulatePointSet32(X, Y, Z, Z2, false, n, tri, tris);
    ASSERT_EQ(tris, 2);
    double cut = 0;
    for (std::int32_t t = 1; t <= tris; ++t) {
        const TriSlots& v = tri[t];
        const OutlineCorners o = Outline(X[v[0]], Y[v[0]], Z[v[0]], X[v[1]], Y[v[1]], Z[v[1]], X[v[2]], Y[v[2]], Z[v[2]]);
        ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built);
        const VolumeTotals vt = Measure(excavation);
        EXPECT_EQ(vt.volumeAbove, 0);
        cut += vt.volumeBelow;
    }
    EXPECT_NEAR(cut, 1.2 * 30 * (1.5 + 2.4) / 2, 1e-6);
}

TEST_F(ExcavationTest, AChambersCircleOfTrianglesHoldsThePolygonAreaTimesItsDepth) {
    auto ground = [](double x, double y) { return 48 + 0.01 * (x - 400000) - 0.02 * (y - 300000); };
    const ModelRecord g = GridModel(10, 10, 4, 400000, 300000, ground);
    const double e = 400021.3, n = 300018.7, r = 0.7, formation = 44.0;
    std::vector<double> X{0, e}, Y{0, n}, Z{0, formation}, Z2{0, 0};
    for (int k = 0; k <= 360; ++k) {
        double x, y;
        Polar(e, n, k * PI / 180, r, x, y);
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(formation);
        Z2.push_back(0);
    }
    std::int32_t count = static_cast<std::int32_t>(X.size()) - 1, tris = 0;
    TriTable tri;
    TriangulatePointSet32(X, Y, Z, Z2, false, count, tri, tris);
    double cut = 0, area = 0;
    for (std::int32_t t = 1; t <= tris; ++t) {
        const TriSlots& v = tri[t];
        const OutlineCorners o = Outline(X[v[0]], Y[v[0]], Z[v[0]], X[v[1]], Y[v[1]], Z[v[1]], X[v[2]], Y[v[2]], Z[v[2]]);
        ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built);
        const VolumeTotals vt = Measure(excavation);
        cut += vt.volumeBelow;
        area += vt.planAreaBelow;
    }
    const double polygon = 0.5 * 360 * r * r * std::sin(2 * PI / 360);
    EXPECT_NEAR(area, polygon, 1e-9);
    // The ground is a plane: the mean depth is the depth at the centroid of
    // the polygon, its centre.
    EXPECT_NEAR(cut, polygon * (ground(e, n) - formation), 1e-8);
}

TEST_F(ExcavationTest, ACornerOffTheGroundIsLevelledBeyondItAndTheSettingsArePutBack) {
    const ModelRecord g = GridModel(4, 4, 10, 400000, 300000, [](double x, double) { return 50 + (x - 400000) / 10; });
    gExtendOptions[1] = kExtendManual;
    gManualLevel = 12;
    gLogSectionErrors = false;
    const OutlineCorners o = Outline(400030, 300010, 49, 400046, 300020, 49, 400030, 300030, 49);
    ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Built);
    EXPECT_EQ(excavation.Z2Mark[2], -999);
    EXPECT_EQ(excavation.Z2Mark[1], 0);
    // The points the cut added (ground vertices, crossings) are no corners:
    // none carries the mark.
    ASSERT_GT(excavation.NumPts, 3);
    ASSERT_GE(excavation.Z2Mark.size(), static_cast<std::size_t>(excavation.NumPts) + 1);
    for (std::int32_t k = 4; k <= excavation.NumPts; ++k) EXPECT_EQ(excavation.Z2Mark[k], 0) << k;
    EXPECT_NEAR(excavation.Z2[2], 54, 1e-9);  // Near Level: the edge at x = 40
    // Triangles whose centroid lies off the ground keep surface 0 (the
    // reports leave them out); the others take the ground's surface 1.
    int off = 0;
    for (std::int32_t k = 1; k <= excavation.NumTris; ++k) {
        const TriSlots& v = excavation.Tri[k];
        const double cx = (excavation.X[v[0]] + excavation.X[v[1]] + excavation.X[v[2]]) / 3;
        const bool beyond = cx > 400040;
        off += beyond;
        EXPECT_EQ(excavation.Layers[k], beyond ? 0 : 1) << k;
        EXPECT_EQ(under[static_cast<std::size_t>(k)] == 0, beyond) << k;
        // No side limit thins the surface: every triangle stays in it, on
        // the ground or off it (the sides here are metres long).
        EXPECT_EQ(excavation.Con[k], -1) << k;
    }
    EXPECT_GT(off, 0);
    EXPECT_EQ(gExtendOptions[1], kExtendManual);
    EXPECT_FALSE(gLogSectionErrors);
    // Without levels beyond the ground the corner has none.
    ExcavationSettings noSecond;
    noSecond.useSecondModelLevels = false;
    ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under, noSecond), ExcavationStatus::Built);
    EXPECT_EQ(excavation.Z2[2], -999);
    // Ignore for this build (option 0): the corner has none either, whatever
    // option is remembered, and the remembered one is put back.
    ExcavationSettings ignore;
    ignore.extendOption = kExtendIgnore;
    ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under, ignore), ExcavationStatus::Built);
    EXPECT_EQ(excavation.Z2[2], -999);
    EXPECT_EQ(excavation.Z2Mark[2], -999);
    EXPECT_EQ(gExtendOptions[1], kExtendManual);
}

TEST_F(ExcavationTest, CancelRunInTheQuestionCancelsTheBuild) {
    const ModelRecord g = GridModel(4, 4, 10, 400000, 300000, [](double, double) { return 50; });
    gExtendOptions[1] = kExtendAsk;
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(5);
    user.pushAnswer(vbYes);
    ExcavationSettings asking;
    asking.extendOption = -1;
    const OutlineCorners o = Outline(400030, 300010, 49, 400046, 300020, 49, 400030, 300030, 49);
    EXPECT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under, asking), ExcavationStatus::Cancelled);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ExcavationTest, AnOutlineInALineBuildsNoSurfaceAndTellsNobody) {
    // The failed triangulation is the caller's to report: no message box in
    // the middle of a volume run.
    ScriptedUi user;
    UiOverride over(user);
    const ModelRecord g = GridModel(4, 4, 10, 400000, 300000, [](double, double) { return 50; });
    const OutlineCorners o = Outline(400005, 300005, 49, 400015, 300015, 49, 400025, 300025, 49);
    EXPECT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under), ExcavationStatus::Failed);
    EXPECT_EQ(Measure(excavation).volumeBelow, 0);
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(ExcavationTest, ACornerOnATriangleWithoutSurfaceTakesTheGroundAcrossItsEdgeOrAtItsVertex) {
    // The square (0, 0) - (10, 10) from 400000, 300000, cut along its
    // south-west to north-east diagonal: triangle 1 (0, 0), (10, 0), (10, 10)
    // has no surface, triangle 2 (0, 0), (10, 10), (0, 10) has, on the plane
    // through the levels 40, 42 and 47 of its corners. The outline's
    // centroid lies in triangle 1. Corner 1 at (0, 0), triangle 1's first
    // vertex, is carried across the diagonal into triangle 2 and takes the
    // level 40 there; corner 2 on triangle 1's south edge, and corner 3
    // inside it, lie on no surface and take the Manual level 12.
    ModelRecord g = RecordFromTriangles({{400000, 300000, 40}, {400010, 300000, 41}, {400010, 300010, 42},
                                         {400000, 300010, 47}},
                                        {{1, 2, 3}, {1, 3, 4}});
    g.Con[1] = 0;
    g.RebuildLocator();
    gExtendOptions[1] = kExtendManual;
    gManualLevel = 12;
    const OutlineCorners o = Outline(400000, 300000, 45, 400009, 300000, 45, 400009, 300008, 45);
    excavation.X.assign(4, 0);
    excavation.Y.assign(4, 0);
    excavation.Z.assign(4, 0);
    excavation.Z2.assign(4, 0);
    excavation.Z2Mark.assign(4, 0);
    bool allKnown = false;
    std::array<std::int32_t, 4> triangles{};
    ASSERT_TRUE(LevelOutlineCorners32(o, ViewOf(g), excavation, allKnown, true, triangles));
    const double level[4] = {0, 40, 12, 12}, mark[4] = {0, 0, -999, -999};
    const std::int32_t triangle[4] = {0, 2, 0, 0};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(excavation.Z2[k], level[k], 1e-9) << k;
        EXPECT_EQ(excavation.Z2Mark[k], mark[k]) << k;
        EXPECT_EQ(triangles[static_cast<std::size_t>(k)], triangle[k]) << k;
        EXPECT_EQ(excavation.Z[k], 45) << k;
    }
    EXPECT_TRUE(allKnown);
}

TEST_F(ExcavationTest, MethodsZeroAndOneMeasurePlaneGroundExactlyAndSizeTheirFlags) {
    auto ground = [](double x, double y) { return 48 + 0.01 * (x - 400000) - 0.02 * (y - 300000); };
    const ModelRecord g = GridModel(40, 40, 1, 400000, 300000, ground);
    const OutlineCorners o = Outline(400002.5, 300003.1, 44, 400037.2, 300005.4, 45, 400019.9, 300036.8, 43.5);
    const auto [cut, fill] = ExactVolumes(g, o);
    for (int method : {0, 1}) {
        ExcavationSettings s;
        s.method = method;
        ASSERT_EQ(BuildExcavationModel(o, ViewOf(g), excavation, under, s), ExcavationStatus::Built) << method;
        const VolumeTotals t = Measure(excavation);
        EXPECT_NEAR(t.volumeBelow, cut, 1e-6 * cut) << method;
        EXPECT_NEAR(t.volumeAbove, fill, 1e-6) << method;
        EXPECT_EQ(excavation.Con.size(), static_cast<std::size_t>(excavation.NumTris) + 1);
        if (method == 1) EXPECT_GT(excavation.NumTris, 101);
        else EXPECT_EQ(excavation.NumTris, 1);
        // Method 1 takes the ground's section along each side: side 1 runs
        // from easting 400002.5 to 400037.2 across the 35 whole eastings
        // 400003 .. 400037, each a grid line of the 1 m ground, so at least
        // 35 of the model's points lie on it.
        if (method == 1) {
            const double dx = o.X[2] - o.X[1], dy = o.Y[2] - o.Y[1], len = std::hypot(dx, dy);
            int onSide = 0;
            for (std::int32_t k = 4; k <= excavation.NumPts; ++k)
                if (std::fabs(dx * (excavation.Y[k] - o.Y[1]) - dy * (excavation.X[k] - o.X[1])) / len < 1e-6) ++onSide;
            EXPECT_GE(onSide, 35);
        }
    }
}

// ---- the surface cut straight from the ground against the built model ----

struct SurfaceVolumes {
    std::map<int, double> cut, fill;
};

SurfaceVolumes BySurface(const std::vector<ExcavationTriangle>& triangles) {
    std::map<int, VolumeTotals> totals;
    for (const ExcavationTriangle& t : triangles) VolumeBetweenSurfaces(t.corners, totals[t.surface]);
    SurfaceVolumes v;
    for (const auto& [surface, t] : totals) {
        v.cut[surface] = t.volumeBelow;
        v.fill[surface] = t.volumeAbove;
    }
    return v;
}

SurfaceVolumes BuiltBySurface(const OutlineCorners& o, const ModelRecord& g) {
    ModelRecord e;
    std::vector<std::int32_t> under;
    EXPECT_EQ(BuildExcavationModel(o, ViewOf(g), e, under), ExcavationStatus::Built);
    std::vector<ExcavationTriangle> triangles;
    for (std::int32_t k = 1; k <= e.NumTris; ++k) {
        ExcavationTriangle t;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::int32_t p = e.Tri[k][i];
            t.corners[i] = {e.X[p], e.Y[p], e.Z[p], e.Z2[p]};
        }
        t.surface = e.Layers[k];
        triangles.push_back(t);
    }
    return BySurface(triangles);
}

void ExpectSameVolumes(const SurfaceVolumes& clipped, const SurfaceVolumes& built, const std::string& what) {
    const auto same = [&](const std::map<int, double>& a, const std::map<int, double>& b, const char* kind) {
        std::map<int, double> all = a;
        for (const auto& [s, v] : b) all.emplace(s, 0);
        for (const auto& [s, unused] : all) {
            const double x = a.count(s) ? a.at(s) : 0, y = b.count(s) ? b.at(s) : 0;
            EXPECT_NEAR(x, y, 1e-9 * (1 + std::fabs(y))) << what << ": " << kind << " of surface " << s;
        }
    };
    same(clipped.cut, built.cut, "cut");
    same(clipped.fill, built.fill, "fill");
}

// A surveyed hillside at 2.5 m, two surfaces: the road (2) east of
// x = 400030, the field (1) west of it.
ModelRecord Hillside() {
    ModelRecord g = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    for (std::int32_t t = 1; t <= g.NumTris; ++t) {
        const TriSlots& v = g.Tri[t];
        const double cx = (g.X[v[0]] + g.X[v[1]] + g.X[v[2]]) / 3;
        g.Layers[t] = cx > 400030 ? 2 : 1;
    }
    g.MaxLayer = 2;
    return g;
}

TEST_F(ExcavationTest, TheSurfaceCutFromTheGroundMeasuresWhatTheBuiltModelMeasures) {
    const ModelRecord g = Hillside();
    // Rough ground lies between about 47.2 and 52.8.
    // Each case against an exact measure of its own (the outline clipped by
    // every ground triangle) and, but for the sliver, the built model: on a
    // long thin outline the built model loses crossings on its sides.
    const struct {
        const char* what;
        OutlineCorners outline;
        bool againstBuilt = true;
    } cases[] = {
        {"wholly inside one ground triangle", Outline(400006.2, 300003.3, 47, 400007.3, 300003.4, 46.8, 400007.2, 300004.6, 46.9)},
        {"across many, deep", Outline(400001.3, 300002.1, 44.1, 400028.7, 300004.4, 45.2, 400011.9, 300036.6, 43.8)},
        {"across many on the road", Outline(400032.1, 300001.7, 44.1, 400058.7, 300012.4, 45.2, 400040.9, 300038.2, 43.8)},
        // Its third corner in the ground triangle of the last point, the
        // north-east corner (400060, 300040).
        {"up to the ground's last point", Outline(400041.3, 300027.2, 44.6, 400059.2, 300031.7, 45.1, 400058.4, 300039.6, 44.9)},
        {"a corner on a ground vertex", Outline(400010, 300010, 45, 400021.3, 300012.9, 45.5, 400013.1, 300024.4, 44.8)},
        {"corners on ground vertices", Outline(400005, 300005, 45, 400025, 300007.5, 45.5, 400010, 300030, 44.8)},
        // The corner on the edge between x = 400007.5 and 400012.5 lies on
        // the outline's part of one ground triangle only: the west end of
        // the first, the east end of the second.
        {"a corner on a ground edge, the outline east of it", Outline(400021.3, 300012.9, 45.5, 400010, 300011.17, 45, 400013.1, 300024.4, 44.8)},
        {"a corner on a ground edge, the outline west of it", Outline(400001.2, 300009.6, 45.5, 400010, 300011.17, 45, 400003.1, 300021.4, 44.8)},
        {"a side along a ground edge", Outline(400002.5, 300012.5, 45, 400027.5, 300012.5, 45.3, 400014.3, 300021.8, 44.6)},
        {"a side along a diagonal", Outline(400005, 300005, 45, 400020, 300020, 45.3, 400016.6, 300004.1, 44.6)},
        {"a sliver", Outline(400003.1, 300020.2, 45.5, 400027.9, 300031.3, 45.1, 400003.14, 300020.27, 45.5), false},
        {"bottom above the ground", Outline(400004.1, 300004.2, 56, 400018.8, 300006.3, 57, 400009.7, 300019.9, 55.5)},
        {"bottom crossing the ground", Outline(400004.1, 300004.2, 48.2, 400026.8, 300006.3, 51.9, 400009.7, 300029.9, 49.6)},
        {"clockwise corners", Outline(400009.7, 300029.9, 49.6, 400026.8, 300006.3, 51.9, 400004.1, 300004.2, 48.2)},
    };
    for (const auto& c : cases) {
        std::vector<ExcavationTriangle> clipped;
        ASSERT_TRUE(ClipExcavationTriangles(c.outline, ViewOf(g), g.Dip, clipped)) << c.what;
        const SurfaceVolumes v = BySurface(clipped);
        if (c.againstBuilt) ExpectSameVolumes(v, BuiltBySurface(c.outline, g), c.what);
        double cut = 0, fill = 0;
        for (const auto& [surface, volume] : v.cut) cut += volume;
        for (const auto& [surface, volume] : v.fill) fill += volume;
        const auto [exactCut, exactFill] = ExactVolumes(g, c.outline);
        EXPECT_NEAR(cut, exactCut, 1e-9 * (1 + exactCut)) << c.what;
        EXPECT_NEAR(fill, exactFill, 1e-9 * (1 + exactFill)) << c.what;
        // Each triangle carries the surface of the ground under it.
        for (const ExcavationTriangle& t : clipped) {
            const double cx = (t.corners[0].x + t.corners[1].x + t.corners[2].x) / 3;
            const double cy = (t.corners[0].y + t.corners[1].y + t.corners[2].y) / 3;
            std::int32_t under = 0;
            int edge = 0;
            FindTriangleByWalk32(cx, cy, ViewOf(g), under, edge);
            EXPECT_EQ(t.surface, g.Layers[under]) << c.what;
        }
        // A corner keeps its own bottom level and the ground level the
        // built model gives it.
        ModelRecord e;
        ASSERT_EQ(BuildExcavationModel(c.outline, ViewOf(g), e, under), ExcavationStatus::Built);
        for (int k = 1; k <= 3; ++k) {
            int seen = 0;
            for (const ExcavationTriangle& t : clipped)
                for (const SurfaceCorner& q : t.corners)
                    if (q.x == c.outline.X[k] && q.y == c.outline.Y[k]) {
                        ++seen;
                        EXPECT_EQ(q.z, c.outline.Level[k]) << c.what << " corner " << k;
                        EXPECT_EQ(q.z2, e.Z2[k]) << c.what << " corner " << k;
                    }
            EXPECT_GT(seen, 0) << c.what << " corner " << k;
        }
    }
}

TEST_F(ExcavationTest, AnOutlineInsideOneGroundTriangleIsThatTriangleWhicheverCornerTheGroundListsFirst) {
    // Plane ground (TestPlane) at 2 m, its cells cut from south-west to
    // north-east; each ground triangle listed from its first, second or
    // third corner. An outline inside one ground triangle of the cell from
    // (400002, 300002) is cut as itself: one triangle, the outline's
    // corners with their own bottom levels and the plane's level there.
    // The first two: area (0.9 * 0.9 - 0.1 * 0.8) / 2 = 0.365, 2 deep
    // throughout: 0.73. The last two have two corners on the edges of their
    // ground triangle, one on each side of its box (west and north above
    // the diagonal, south and east below it): areas (1.1 * 0.9 - 1.1 * 0.3)
    // / 2 = 0.33 and (0.8 * 1.1 - 0.4 * 1.1) / 2 = 0.22.
    const struct {
        const char* what;
        OutlineCorners outline;
        double cut;
    } cases[] = {
        {"below the cell's diagonal",
         Outline(400002.9, 300002.2, 0, 400003.8, 300002.3, 0, 400003.7, 300003.1, 0), 0.73},
        {"above the cell's diagonal",
         Outline(400002.2, 300002.9, 0, 400003.1, 300003.7, 0, 400002.3, 300003.8, 0), 0.73},
        {"above the diagonal, corners on its west and north edges",
         Outline(400002, 300002.9, 0, 400003.1, 300004, 0, 400002.3, 300003.8, 0), 0.66},
        {"below the diagonal, corners on its south and east edges",
         Outline(400002.9, 300002, 0, 400003.7, 300002.4, 0, 400004, 300003.1, 0), 0.44},
    };
    for (int first = 0; first < 3; ++first) {
        std::vector<std::array<double, 3>> points;
        for (int j = 0; j <= 3; ++j)
            for (int i = 0; i <= 3; ++i) {
                const double x = 400000 + 2 * i, y = 300000 + 2 * j;
                points.push_back({x, y, TestPlane(x, y)});
            }
        const auto id = [](int i, int j) { return static_cast<std::int32_t>(4 * j + i + 1); };
        std::vector<TriSlots> triangles;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                for (const TriSlots& t : {TriSlots{id(i, j), id(i + 1, j), id(i + 1, j + 1)},
                                          TriSlots{id(i, j), id(i + 1, j + 1), id(i, j + 1)}})
                    triangles.push_back({t[first], t[(first + 1) % 3], t[(first + 2) % 3]});
        ModelRecord g = RecordFromTriangles(points, triangles);
        g.RebuildLocator();
        for (const auto& c : cases) {
            OutlineCorners o = c.outline;
            for (int k = 1; k <= 3; ++k) o.Level[k] = TestPlane(o.X[k], o.Y[k]) - 2;
            const std::string what = std::string(c.what) + ", listed from corner " + std::to_string(first + 1);
            std::vector<ExcavationTriangle> clipped;
            ASSERT_TRUE(ClipExcavationTriangles(o, ViewOf(g), g.Dip, clipped)) << what;
            ASSERT_EQ(clipped.size(), 1u) << what;
            for (int k = 1; k <= 3; ++k) {
                int seen = 0;
                for (const SurfaceCorner& q : clipped[0].corners)
                    if (q.x == o.X[k] && q.y == o.Y[k]) {
                        ++seen;
                        EXPECT_EQ(q.z, o.Level[k]) << what << " corner " << k;
                        EXPECT_NEAR(q.z2, TestPlane(o.X[k], o.Y[k]), 1e-9) << what << " corner " << k;
                    }
                EXPECT_EQ(seen, 1) << what << " corner " << k;
            }
            EXPECT_NEAR(BySurface(clipped).cut.at(1), c.cut, 1e-9) << what;
        }
        // The ground triangle under the first outline without a level at its
        // south-east corner (400004, 300002), listed in a different place
        // each time: the builder's rules decide.
        ModelRecord unlevelled = g;
        unlevelled.Z[4 * 1 + 2 + 1] = kNoLevel;
        OutlineCorners o = cases[0].outline;
        for (int k = 1; k <= 3; ++k) o.Level[k] = TestPlane(o.X[k], o.Y[k]) - 2;
        std::vector<ExcavationTriangle> clipped;
        EXPECT_FALSE(ClipExcavationTriangles(o, ViewOf(unlevelled), unlevelled.Dip, clipped)) << "listed from corner " << first + 1;
        EXPECT_TRUE(clipped.empty());
    }
}

TEST_F(ExcavationTest, ASidePassingAHairFromAGroundVertexIsCutStraightFromTheGround) {
    // Plane ground (TestPlane) at 2 m; a side running a fraction of a
    // nanometre past the ground vertex at (400002, 300002), so that the
    // ground edges round it are crossed twice where they meet. The bottom
    // 2, 2.1 and 1.9 below the ground at the corners.
    const ModelRecord grid = GridModel(6, 6, 2.0, 400000, 300000, TestPlane);
    const auto below = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return Outline(x1, y1, TestPlane(x1, y1) - 2, x2, y2, TestPlane(x2, y2) - 2.1, x3, y3, TestPlane(x3, y3) - 1.9);
    };
    const struct {
        const char* what;
        OutlineCorners outline;
    } cases[] = {
        {"across the cells' diagonals, 0.3 nm south-west of it",
         below(400000.5, 300003.5 - 3e-10, 400003.5, 300000.5 - 3e-10, 400000.5, 300000.5)},
        {"along a row of ground edges, 0.1 nm south of it",
         below(400000.5, 300002 - 1e-10, 400005.5, 300002 - 1e-10, 400003, 300000.3)},
    };
    // The ground's triangles listed from their first, second or third corner:
    // the vertex the side passes may start or end a ground triangle's points.
    for (int first = 0; first < 3; ++first) {
        const ModelRecord g = ListedFrom(grid, first);
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + ", listed from corner " + std::to_string(first + 1);
            std::vector<ExcavationTriangle> clipped;
            ASSERT_TRUE(ClipExcavationTriangles(c.outline, ViewOf(g), g.Dip, clipped)) << what;
            const SurfaceVolumes v = BySurface(clipped);
            const auto [cut, fill] = ExactVolumes(g, c.outline);
            EXPECT_NEAR(v.cut.at(1), cut, 1e-9 * (1 + cut)) << what;
            EXPECT_EQ(fill, 0) << what;
        }
    }
}

TEST_F(ExcavationTest, TheSurfaceCutFromTheGroundIsExactOnScatteredOutlines) {
    const ModelRecord g = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> ux(400001, 400059), uy(300001, 300039), uz(44, 55);
    int answered = 0, tried = 0;
    for (int i = 0; i < 150; ++i) {
        const OutlineCorners o = Outline(ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng));
        if (CALCTRIPLANAREA(o.X[1], o.Y[1], o.X[2], o.Y[2], o.X[3], o.Y[3]) < 1) continue;
        ++tried;
        std::vector<ExcavationTriangle> clipped;
        if (!ClipExcavationTriangles(o, ViewOf(g), g.Dip, clipped)) continue;
        ++answered;
        const SurfaceVolumes v = BySurface(clipped);
        const auto [cut, fill] = ExactVolumes(g, o);
        EXPECT_NEAR(v.cut.count(1) ? v.cut.at(1) : 0, cut, 1e-9 * (1 + cut)) << i;
        EXPECT_NEAR(v.fill.count(1) ? v.fill.at(1) : 0, fill, 1e-9 * (1 + fill)) << i;
    }
    // Outlines with the bottom near the ground at a point of the cut are left
    // to the builder.
    EXPECT_GT(answered, tried * 3 / 4);
}

TEST_F(ExcavationTest, AVolumeWorkedByHandFromTheSurfaceCutFromTheGround) {
    // Ground rising 0.1 in 1 eastwards from 50 at x = 400000, at 4 m; a
    // level bottom at 50.55, met by the ground at x = 400005.5. The outline
    // (0, 0), (10, 0), (0, 10) from (400000, 300000): east of the meeting
    // line the triangle (5.5, 0), (10, 0), (5.5, 4.5), area 10.125, 0.45
    // deep at its east corner: cut 10.125 * 0.45 / 3 = 1.51875. West of it
    // the bottom lies above the ground: the integral of 0.55 - 0.1 x times
    // the height 10 - x from 0 to 5.5: 30.25 - 23.44375 + 5.5458333...
    const ModelRecord g = GridModel(5, 5, 4, 400000, 300000, [](double x, double) { return 50 + 0.1 * (x - 400000); });
    const OutlineCorners o = Outline(400000, 300000, 50.55, 400010, 300000, 50.55, 400000, 300010, 50.55);
    std::vector<ExcavationTriangle> clipped;
    ASSERT_TRUE(ClipExcavationTriangles(o, ViewOf(g), g.Dip, clipped));
    const SurfaceVolumes v = BySurface(clipped);
    ASSERT_EQ(v.cut.size(), 1u);
    EXPECT_NEAR(v.cut.at(1), 1.51875, 1e-9);
    EXPECT_NEAR(v.fill.at(1), 30.25 - 23.44375 + 0.1 * 5.5 * 5.5 * 5.5 / 3, 1e-9);
    // A model without surface numbers puts it all on surface 0; without dips
    // a point 1 deep (the corner on the vertex at x = 400004, ground 50.4) is
    // no nearer the bottom than any other.
    ModelRecord plain = g;
    plain.Layers.clear();
    const OutlineCorners deep = Outline(400004, 300000, 49.4, 400010, 300000, 49.4, 400004, 300006, 49.4);
    clipped.clear();
    ASSERT_TRUE(ClipExcavationTriangles(deep, ViewOf(plain), {}, clipped));
    const SurfaceVolumes flat = BySurface(clipped);
    ASSERT_EQ(flat.cut.size(), 1u);
    // 18 square metres, 1 deep at x = 400004 and 1.6 at x = 400010: 1.2 on average.
    EXPECT_NEAR(flat.cut.at(0), 18 * (1 + 1.6 + 1) / 3, 1e-9);
}

// A cut that gives up part way through the ground (a triangle without
// surface, a point without level under the outline) leaves nothing of its
// walk to the next outline: the same outline over whole ground, cut before
// and after it, gives the same triangles.
TEST_F(ExcavationTest, ACutThatGivesUpPartWayLeavesNothingToTheNextOutline) {
    const ModelRecord whole = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    ModelRecord holed = whole;
    {
        std::int32_t t = 0;
        int edge = 0;
        FindTriangleByWalk32(400011.1, 300006.2, ViewOf(holed), t, edge);
        holed.Con[static_cast<std::size_t>(t)] = 0;
    }
    ModelRecord unlevelled = whole;
    unlevelled.Z[2 * 25 + 4 + 1] = kNoLevel;  // the vertex at (400010, 300005)
    const OutlineCorners o = Outline(400004.1, 300001.2, 44, 400026.8, 300004.3, 45, 400009.7, 300019.9, 44.5);
    std::vector<ExcavationTriangle> alone;
    ASSERT_TRUE(ClipExcavationTriangles(o, ViewOf(whole), whole.Dip, alone));
    for (const ModelRecord* broken : {&holed, &unlevelled}) {
        std::vector<ExcavationTriangle> none, after;
        ASSERT_FALSE(ClipExcavationTriangles(o, ViewOf(*broken), broken->Dip, none));
        ASSERT_TRUE(ClipExcavationTriangles(o, ViewOf(whole), whole.Dip, after));
        ASSERT_EQ(after.size(), alone.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(after[i].corners[k].x, alone[i].corners[k].x) << i;
                EXPECT_EQ(after[i].corners[k].y, alone[i].corners[k].y) << i;
                EXPECT_EQ(after[i].corners[k].z2, alone[i].corners[k].z2) << i;
            }
    }
}

TEST_F(ExcavationTest, TheSurfaceCutFromTheGroundLeavesToTheBuilderWhatItsRulesDecide) {
    const ModelRecord hillside = Hillside();
    const auto triangleAt = [](const ModelRecord& m, double x, double y) {
        std::int32_t t = 0;
        int edge = 0;
        FindTriangleByWalk32(x, y, ViewOf(m), t, edge);
        return t;
    };
    ModelRecord holed = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    holed.Con[triangleAt(holed, 400011.1, 300006.2)] = 0;
    ModelRecord unlevelled = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    unlevelled.Z[2 * 25 + 4 + 1] = kNoLevel;  // the vertex at (400010, 300005)
    ModelRecord dipped = hillside;
    dipped.Dip[1] = 0.4;
    ModelRecord dippedPlain = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    dippedPlain.Layers.assign(dippedPlain.Layers.size(), 0);
    dippedPlain.Dip[0] = 0.4;
    ModelRecord wound = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    {
        const std::int32_t t = triangleAt(wound, 400012.1, 300006.2);  // inside the outline below, as a clockwise triangle
        std::swap(wound.Tri[t][1], wound.Tri[t][2]);
    }
    ModelRecord misnumbered = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    // Inside the outline below, away from the walks to its corners: a vertex
    // number past the ground's points (beyond them, a spare slot holding the
    // point it stood for).
    {
        TriSlots& v = misnumbered.Tri[triangleAt(misnumbered, 400014.2, 300003.3)];
        const auto was = static_cast<std::size_t>(v[0]);
        misnumbered.X.push_back(misnumbered.X[was]);
        misnumbered.Y.push_back(misnumbered.Y[was]);
        misnumbered.Z.push_back(misnumbered.Z[was]);
        v[0] = misnumbered.NumPts + 1;
    }
    const OutlineCorners inside = Outline(400004.1, 300001.2, 44, 400026.8, 300004.3, 45, 400009.7, 300019.9, 44.5);
    const auto vertex = [&](int i, int j) { return std::array<double, 2>{400000 + 2.5 * i, 300000 + 2.5 * j}; };
    const auto near = vertex(4, 4);
    const struct {
        const char* what;
        const ModelRecord* ground;
        OutlineCorners outline;
    } cases[] = {
        {"a corner beyond the ground", &hillside, Outline(400050.3, 300030.1, 44, 400063.2, 300035.4, 44, 400052.1, 300038.9, 44)},
        {"across the edge between surfaces", &hillside, Outline(400021.3, 300003.1, 44, 400041.2, 300005.4, 44, 400032.1, 300018.9, 44)},
        {"over a triangle without surface", &holed, inside},
        {"over a point without level", &unlevelled, inside},
        {"corners in one line", &hillside, Outline(400003, 300003, 44, 400013, 300013, 44, 400023, 300023, 44)},
        {"a ground vertex just inside a side", &hillside,
         Outline(near[0] - 5, near[1] - 0.0000015, 44, near[0] + 5, near[1] - 0.0000015, 44, near[0], near[1] + 6, 44)},
        {"a ground vertex just off a corner", &hillside,
         Outline(near[0] + 0.0000015, near[1] + 0.0000005, 44, near[0] + 7, near[1] + 1, 44, near[0] + 2, near[1] + 8, 44)},
        {"bottom meeting the ground at a corner", &hillside,
         Outline(near[0], near[1], Rough(near[0], near[1]) - 0.0005, near[0] + 7, near[1] + 1, 44, near[0] + 2,
                 near[1] + 8, 44)},
        {"bottom meeting the ground less its dip at a corner", &dipped,
         Outline(near[0], near[1], Rough(near[0], near[1]) - 0.4005, near[0] + 7, near[1] + 1, 44, near[0] + 2,
                 near[1] + 8, 44)},
        {"bottom meeting the ground less the dip of surface 0", &dippedPlain,
         Outline(near[0], near[1], Rough(near[0], near[1]) - 0.4005, near[0] + 7, near[1] + 1, 44, near[0] + 2,
                 near[1] + 8, 44)},
        {"a ground triangle wound clockwise", &wound, inside},
        {"a sliver narrower than the triangulation tells apart", &hillside,
         Outline(400003.1, 300020.2, 45.5, 400027.9, 300031.3, 45.1, 400003.1001, 300020.2, 45.5)},
        {"a ground triangle with a vertex the ground does not have", &misnumbered, inside},
        // The same sliver with its corners given from the second and the
        // third: the part's narrow point comes at each place in its turn.
        {"a sliver from its second corner", &hillside,
         Outline(400027.9, 300031.3, 45.1, 400003.1001, 300020.2, 45.5, 400003.1, 300020.2, 45.5)},
        {"a sliver from its third corner", &hillside,
         Outline(400003.1001, 300020.2, 45.5, 400003.1, 300020.2, 45.5, 400027.9, 300031.3, 45.1)},
        // A sliver 1 m long whose middle corner stands 1.5 micrometres off
        // the long side (inside one ground triangle): only the long side is
        // narrower than the triangulation tells apart (twice its area over
        // each shorter side, about 0.5 m, is 3 micrometres). Given from each
        // corner in turn.
        {"a sliver narrow only across its long side", &hillside,
         Outline(400000.6, 300000.3, 44, 400001.6, 300000.3, 44, 400001.1, 300000.3000015, 44)},
        {"a sliver narrow only across its long side, from its second corner", &hillside,
         Outline(400001.6, 300000.3, 44, 400001.1, 300000.3000015, 44, 400000.6, 300000.3, 44)},
        {"a sliver narrow only across its long side, from its third corner", &hillside,
         Outline(400001.1, 300000.3000015, 44, 400000.6, 300000.3, 44, 400001.6, 300000.3, 44)},
        // A corner without a bottom level gives the bottom no plane.
        {"the first corner without a level", &hillside,
         Outline(400004.1, 300001.2, kNoLevel, 400026.8, 300004.3, 45, 400009.7, 300019.9, 44.5)},
        {"the second corner without a level", &hillside,
         Outline(400004.1, 300001.2, 44, 400026.8, 300004.3, kNoLevel, 400009.7, 300019.9, 44.5)},
        {"the third corner without a level", &hillside,
         Outline(400004.1, 300001.2, 44, 400026.8, 300004.3, 45, 400009.7, 300019.9, kNoLevel)},
    };
    // Nothing is asked: a corner off the ground is the builder's to level.
    gExtendOptions[1] = kExtendAsk;
    ScriptedUi user;
    UiOverride over(user);
    for (const auto& c : cases) {
        std::vector<ExcavationTriangle> out(1);
        out[0].surface = 77;
        EXPECT_FALSE(ClipExcavationTriangles(c.outline, ViewOf(*c.ground), c.ground->Dip, out)) << c.what;
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].surface, 77) << c.what;
    }
    EXPECT_TRUE(user.boxes().empty());
    gExtendOptions[1] = kExtendNearLevel;
    // The same outlines measured through the built model, triangle for
    // triangle: a corner off the ground levelled beyond it, corners across
    // surfaces, over a hole, over a point without level.
    std::vector<ExcavationTriangle> out;
    for (std::size_t c = 0; c < 4; ++c) {
        const ModelRecord& ground = *cases[c].ground;
        out.clear();
        ASSERT_EQ(ExcavationTriangles(cases[c].outline, ViewOf(ground), ground.Dip, out), ExcavationStatus::Built)
            << cases[c].what;
        ModelRecord e;
        ASSERT_EQ(BuildExcavationModel(cases[c].outline, ViewOf(ground), e, under), ExcavationStatus::Built)
            << cases[c].what;
        ASSERT_EQ(out.size(), static_cast<std::size_t>(e.NumTris)) << cases[c].what;
        for (std::int32_t k = 1; k <= e.NumTris; ++k) {
            for (std::size_t i = 0; i < 3; ++i) {
                const std::int32_t p = e.Tri[k][i];
                EXPECT_EQ(out[k - 1].corners[i].x, e.X[p]) << cases[c].what;
                EXPECT_EQ(out[k - 1].corners[i].y, e.Y[p]) << cases[c].what;
                EXPECT_EQ(out[k - 1].corners[i].z, e.Z[p]) << cases[c].what;
                EXPECT_EQ(out[k - 1].corners[i].z2, e.Z2[p]) << cases[c].what;
            }
            EXPECT_EQ(out[k - 1].surface, e.Layers[k]) << cases[c].what;
        }
        if (c == 0) {
            // The corner beyond the east edge (x 400060) takes the level at
            // the nearest point of that edge, (400060, 300035.4): 0.4 of the
            // way from the vertex at northing 300035 to the one at 300037.5.
            const double nearLevel = Rough(400060, 300035) + 0.4 / 2.5 * (Rough(400060, 300037.5) - Rough(400060, 300035));
            int found = 0;
            for (const ExcavationTriangle& t : out)
                for (const SurfaceCorner& q : t.corners)
                    if (q.x == 400063.2 && q.y == 300035.4) {
                        EXPECT_NEAR(q.z2, nearLevel, 1e-9);
                        ++found;
                    }
            EXPECT_GT(found, 0);
        }
    }
    out.clear();
    EXPECT_EQ(ExcavationTriangles(cases[4].outline, ViewOf(hillside), hillside.Dip, out), ExcavationStatus::Failed);
    EXPECT_TRUE(out.empty());
}


// ---- long thin outlines: every crossing on a side is a point of the model ----

// The two triangles of a straight trench from (x1, y1) to (x2, y2), `width`
// wide, its bottom `depth1` below the ground at the start and `depth2` at the
// end: (left start, right start, right end) and (left start, right end, left
// end).
std::array<OutlineCorners, 2> TrenchTriangles(const std::function<double(double, double)>& ground, double x1, double y1,
                                              double x2, double y2, double width, double depth1, double depth2) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    const double lsx = x1 + nx, lsy = y1 + ny, rsx = x1 - nx, rsy = y1 - ny;
    const double lex = x2 + nx, ley = y2 + ny, rex = x2 - nx, rey = y2 - ny;
    const auto bottom = [&](double x, double y, double depth) { return ground(x, y) - depth; };
    return {Outline(lsx, lsy, bottom(lsx, lsy, depth1), rsx, rsy, bottom(rsx, rsy, depth1), rex, rey,
                    bottom(rex, rey, depth2)),
            Outline(lsx, lsy, bottom(lsx, lsy, depth1), rex, rey, bottom(rex, rey, depth2), lex, ley,
                    bottom(lex, ley, depth2))};
}

// Whether the built model measures each surface's cut and fill as the exact
// clipping does (to 1e-9 of the volume); what differs goes to `why`.
bool BuiltIsExact(const OutlineCorners& o, const ModelRecord& g, std::string& why) {
    const SurfaceVolumes built = BuiltBySurface(o, g);
    // Every surface number the ground's triangles carry (a grid without
    // surfaces set carries 1 on every triangle, above its MaxLayer of 0).
    int highest = g.MaxLayer;
    for (const std::int16_t layer : g.Layers) highest = std::max<int>(highest, layer);
    for (int surface = 0; surface <= highest; ++surface) {
        const auto [cut, fill] = ExactVolumes(g, o, surface);
        const double c = built.cut.count(surface) ? built.cut.at(surface) : 0;
        const double f = built.fill.count(surface) ? built.fill.at(surface) : 0;
        if (std::fabs(c - cut) > 1e-9 * (1 + cut) || std::fabs(f - fill) > 1e-9 * (1 + fill)) {
            char text[160];
            std::snprintf(text, sizeof text, "surface %d: cut %.9f against %.9f, fill %.9f against %.9f", surface, c,
                          cut, f, fill);
            why = text;
            return false;
        }
    }
    return true;
}

// Every point of the model is a corner of one of its triangles.
int PointsLeftOut(const ModelRecord& e) {
    std::vector<char> used(static_cast<std::size_t>(e.NumPts) + 1, 0);
    for (std::int32_t k = 1; k <= e.NumTris; ++k)
        for (int c = 0; c < 3; ++c) used[static_cast<std::size_t>(e.Tri[k][c])] = 1;
    int left = 0;
    for (std::int32_t i = 1; i <= e.NumPts; ++i) left += !used[static_cast<std::size_t>(i)];
    return left;
}

TEST_F(ExcavationTest, ALongThinOutlineKeepsEveryCrossingOnItsSides) {
    const ModelRecord g = Hillside();
    // Trenches 1.2 wide and 20 long, 1.4 deep at their start and 2.1 at
    // their end.
    const auto trench = [](double x1, double y1, double x2, double y2, int half) {
        return TrenchTriangles(Rough, x1, y1, x2, y2, 1.2, 1.4, 2.1)[static_cast<std::size_t>(half)];
    };
    const struct {
        const char* what;
        OutlineCorners outline;
    } cases[] = {
        // 0.07 wide, 27 long, its long sides crossing 19 ground edges each;
        // a ground edge crosses it 0.8 mm across near its point.
        {"a sliver", Outline(400003.1, 300020.2, 45.5, 400027.9, 300031.3, 45.1, 400003.14, 300020.27, 45.5)},
        {"a trench on the road, south-east", trench(400038.4, 300022.1, 400052.0, 300007.4, 0)},
        {"a trench in the field, south-west", trench(400021.9, 300023.8, 400003.4, 300016.1, 0)},
        {"a trench in the field, west", trench(400037.2, 300036.9, 400017.3, 300034.8, 1)},
        {"a trench in the field, west-south-west", trench(400029.8, 300011.8, 400011.1, 300004.8, 1)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(BuildExcavationModel(c.outline, ViewOf(g), excavation, under), ExcavationStatus::Built) << c.what;
        EXPECT_EQ(PointsLeftOut(excavation), 0) << c.what;
        std::string why;
        EXPECT_TRUE(BuiltIsExact(c.outline, g, why)) << c.what << ": " << why;
    }
}


// The walk across the ground's edges reaches the same triangles however the
// ground lists their corners: a field at 2.5 m listed from each triangle's
// first, second or third corner, or each from a different one, answers the
// same outlines with the same volumes. Scattered outlines and the halves of
// trenches 1.2 wide and 20 long on any bearing.
TEST_F(ExcavationTest, TheSurfaceCutFromTheGroundIsTheSameHoweverTheGroundListsItsTriangles) {
    const ModelRecord g = GridModel(24, 16, 2.5, 400000, 300000, Rough);
    ModelRecord mixed = g;
    for (std::int32_t t = 1; t <= mixed.NumTris; ++t) {
        const int first = (t * 7 / 3) % 3;
        const TriSlots v = g.Tri[t], a = g.Adj[t];
        for (int k = 0; k < 3; ++k) {
            mixed.Tri[t][k] = v[(k + first) % 3];
            mixed.Adj[t][k] = a[(k + first) % 3];
        }
    }
    mixed.RebuildLocator();
    const ModelRecord listings[] = {ListedFrom(g, 1), ListedFrom(g, 2), mixed};
    std::vector<OutlineCorners> outlines;
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> ux(400001, 400059), uy(300001, 300039), uz(44, 46), bearing(0, TWO_PI);
    for (int i = 0; i < 60; ++i)
        outlines.push_back(Outline(ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng), ux(rng), uy(rng), uz(rng)));
    std::uniform_real_distribution<double> sx(400012, 400048), sy(300012, 300028);
    for (int i = 0; i < 40; ++i) {
        const double x = sx(rng), y = sy(rng), b = bearing(rng);
        for (const OutlineCorners& half : TrenchTriangles(Rough, x, y, x + 20 * std::cos(b), y + 20 * std::sin(b), 1.2, 1.6, 2.3))
            outlines.push_back(half);
    }
    int answered = 0;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        std::vector<ExcavationTriangle> first;
        const bool answers = ClipExcavationTriangles(outlines[i], ViewOf(g), g.Dip, first);
        answered += answers;
        const SurfaceVolumes v = BySurface(first);
        for (const ModelRecord& listed : listings) {
            std::vector<ExcavationTriangle> other;
            ASSERT_EQ(ClipExcavationTriangles(outlines[i], ViewOf(listed), listed.Dip, other), answers) << i;
            if (answers) ExpectSameVolumes(BySurface(other), v, "outline " + std::to_string(i));
        }
    }
    EXPECT_GT(answered, 100);
}


// ---- trenches over a survey at 1 m whose sides pass a hair from its points ----

// Gently rolling ground surveyed at a metre.
double Rolling(double x, double y) {
    const double u = x - 400000, v = y - 300000;
    return 50 + 0.01 * u - 0.004 * v + 2 * std::sin(u / 90) * std::cos(v / 70);
}

// The rolling ground at 1 m over the outline's box and 2 m beyond it, its
// points at whole metres.
ModelRecord RollingUnder(const OutlineCorners& o) {
    const double minX = std::floor(std::min({o.X[1], o.X[2], o.X[3]})) - 2;
    const double minY = std::floor(std::min({o.Y[1], o.Y[2], o.Y[3]})) - 2;
    const double maxX = std::ceil(std::max({o.X[1], o.X[2], o.X[3]})) + 2;
    const double maxY = std::ceil(std::max({o.Y[1], o.Y[2], o.Y[3]})) + 2;
    return GridModel(static_cast<int>(maxX - minX), static_cast<int>(maxY - minY), 1.0, minX, minY, Rolling);
}

// An outline triangle given east and north of (400000, 300000).
OutlineCorners Beside(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                      double z3) {
    return Outline(400000 + x1, 300000 + y1, z1, 400000 + x2, 300000 + y2, z2, 400000 + x3, 300000 + y3, z3);
}

TEST_F(ExcavationTest, ATrenchWhoseSidesPassAHairFromGroundPointsIsMeasuredExactly) {
    // Halves of trenches 1.2 m wide and 20 to 60 m long, 1.5 to 3 m deep; on
    // each a side crosses the ground edges round a survey point within a
    // fraction of a millimetre of it.
    const struct {
        const char* what;
        OutlineCorners outline;
    } cases[] = {
        {"three crossings within 0.2 mm of a point inside, one of them 0.1 mm from it",
         Beside(357.08896957954857, 9.0794614342157729, 49.299905114292351, 338.82811148714973, 47.465559264237527,
                50.145695114526326, 337.74447911506286, 46.950058650982101, 50.146937801070351)},
        {"a corner beyond a crossing a hair off the side",
         Beside(786.70674074272392, 984.74480652302736, 52.464505477767283, 786.77265537268249, 985.94299484771909,
                52.438731224519934, 753.99573779618368, 987.74611573189031, 51.344043393331631)},
        {"the other half of that trench",
         Beside(786.70674074272392, 984.74480652302736, 52.464505477767283, 753.99573779618368, 987.74611573189031,
                51.344043393331631, 753.92982316622511, 986.54792740719859, 51.377835246254868)},
        {"two crossings within 0.1 mm of a point inside the side",
         Beside(476.82995842321543, 692.81189595506294, 51.136264232308356, 439.65070542646572, 717.52785380574642,
                50.810199794082116, 438.98637226759456, 716.52852330281166, 50.829799036512988)},
        {"a crossing beside a higher point, heading north-north-east",
         Beside(877.23478305496974, 270.99839446390979, 55.410852188821963, 893.37774313567206, 306.77944427647162,
                55.608364251759724, 892.28391245484818, 307.27293636533432, 55.582246945830001)},
        {"crossings 0.02 m apart that turn a hair either way, heading east-north-east",
         Beside(228.95792902488029, 14.831222719862126, 51.196488165750736, 256.59057624201523, 30.817153274605516,
                50.787539388375563, 255.9896682757535, 31.855859015427995, 50.785174951145393)},
        {"crossings that turn a hair either way, heading west-south-west",
         Beside(279.91968430369161, 718.93968700914411, 47.180178814040339, 225.54687012475915, 710.95515219628578,
                46.641309405774727, 225.74710101867095, 709.77197529101977, 46.637470289047812)},
        {"crossings that turn a hair either way, heading west",
         Beside(998.60871200484689, 51.779288264340721, 55.959256310033943, 951.54733977012802, 44.05441609362606,
                55.547149959408209, 951.77144622046035, 42.875528355594724, 55.534568983852758)},
        {"three crossings within 0.1 mm of a point on a fan chord, heading east",
         Beside(417.69956176896812, 452.78693297493737, 48.527075782127902, 449.59262054780265, 458.67295833030948,
                48.965677436050498, 417.52558645041427, 453.9742545777699, 48.527372789377985)},
        {"a point 0.06 mm from a crossing, heading east",
         Beside(938.67030595004326, 8.314749140816275, 56.130217853133999, 977.82079935108777, 17.360801665345207,
                56.237311095995267, 938.43519098375691, 9.4914908086066134, 56.129540931193397)},
        {"a long side 0.018 mm from a point, heading south",
         Beside(859.64765818300657, 90.142267003422603, 56.665235684465976, 858.46112485451158, 90.321539590251632,
                56.665235684465976, 851.21741187031148, 34.345848855213262, 55.316246904373273)},
        {"sides 0.007 mm and 0.04 mm from two points, heading west",
         Beside(769.63621119590243, 101.2192260643933, 55.982301139587193, 769.58957938436652, 102.41831966966856,
                55.982301139587193, 737.70561107515823, 99.977470023615751, 54.244748831396102)},
        {"a long side 0.06 mm from a point, heading west-north-west",
         Beside(725.0832806872786, 47.155459335772321, 57.093372550356271, 676.24580944073386, 78.729034295654856,
                54.281398789529725, 675.61523570341524, 77.708065754559357, 54.281398789529725)},
        {"a long side 0.07 mm from a point, heading north-east",
         Beside(308.47098430333426, 333.06931337236892, 50.226643278947577, 348.00185946380952, 361.41963011684129,
                48.434568284749126, 347.27867099037394, 362.37723046768224, 48.434568284749126)},
    };
    for (const auto& c : cases) {
        const ModelRecord g = RollingUnder(c.outline);
        ASSERT_EQ(BuildExcavationModel(c.outline, ViewOf(g), excavation, under), ExcavationStatus::Built) << c.what;
        // Every triangle anticlockwise, and together they cover the outline.
        int clockwise = 0;
        double area = 0;
        for (std::int32_t k = 1; k <= excavation.NumTris; ++k) {
            const TriSlots& v = excavation.Tri[k];
            const double a2 = (excavation.X[v[1]] - excavation.X[v[0]]) * (excavation.Y[v[2]] - excavation.Y[v[0]]) -
                              (excavation.X[v[2]] - excavation.X[v[0]]) * (excavation.Y[v[1]] - excavation.Y[v[0]]);
            clockwise += a2 <= 0;
            area += a2 / 2;
        }
        const OutlineCorners& o = c.outline;
        const double outline = std::fabs((o.X[2] - o.X[1]) * (o.Y[3] - o.Y[1]) - (o.X[3] - o.X[1]) * (o.Y[2] - o.Y[1])) / 2;
        EXPECT_EQ(clockwise, 0) << c.what;
        EXPECT_NEAR(area, outline, 1e-9 * outline) << c.what;
        std::string why;
        EXPECT_TRUE(BuiltIsExact(c.outline, g, why)) << c.what << ": " << why;
    }
}

// ---- a ground edge between two slivers, from a point a hair outside a side ----

TEST_F(ExcavationTest, AGroundEdgeWhoseCrossingTheTriangulationMergedIsStillHeldToTheGround) {
    // Ground on the plane 50 + 0.01 e - 0.02 n (from 400000, 300000) but for
    // two points 0.05 either side of the middle of the edge from W (10,
    // -0.00003) to B (14, 8): 0.4 above the plane east of it, 0.4 below west
    // of it, each the third corner of a sliver of ground on that edge. W lies
    // 0.03 mm south of the outline's south side: the edges from W to B and to
    // the two sliver points cross the side within 0.001 mm of one another,
    // and the triangulation keeps one of those crossings for all three. The
    // slivers keep the edge from B to that crossing out of its triangles, so
    // it is forced in, and every triangle of the model lies on one ground
    // triangle: the volume is the exact one over the ground triangles but
    // for the thousandth of a millimetre the merged crossings move (3e-5 m3
    // of the 366.7).
    const double e0 = 400000, n0 = 300000;
    const auto plane = [&](double x, double y) { return 50 + 0.01 * (x - e0) - 0.02 * (y - n0); };
    const double off = 0.05 / std::sqrt(80.0);  // 0.05 along (8, -4) / sqrt(80)
    const double ex = 12 + 8 * off, ey = 4 - 4 * off, wx = 12 - 8 * off, wy = 4 + 4 * off;
    const auto at = [&](double x, double y, double rise) {
        return std::array<double, 3>{e0 + x, n0 + y, plane(e0 + x, n0 + y) + rise};
    };
    const ModelRecord g = RecordFromTriangles(
        {at(-5, -5, 0), at(25, -5, 0), at(25, 20, 0), at(-5, 20, 0), at(10, -0.00003, 0), at(14, 8, 0),
         at(ex, ey, 0.4), at(wx, wy, -0.4)},
        {{5, 7, 6}, {5, 6, 8}, {5, 2, 7}, {7, 2, 6}, {6, 2, 3}, {6, 3, 4}, {1, 5, 8}, {1, 8, 4}, {8, 6, 4}, {1, 2, 5}});
    const double b1 = 47.5, b2 = 47.7, b3 = 47.2;
    const OutlineCorners outlines[] = {
        Outline(e0, n0, b1, e0 + 20, n0, b2, e0 + 10, n0 + 15, b3),
        Outline(e0 + 20, n0, b2, e0 + 10, n0 + 15, b3, e0, n0, b1),
        Outline(e0 + 10, n0 + 15, b3, e0, n0, b1, e0 + 20, n0, b2),
        Outline(e0, n0, b1, e0 + 10, n0 + 15, b3, e0 + 20, n0, b2),
    };
    for (const OutlineCorners& o : outlines) {
        const SurfaceVolumes built = BuiltBySurface(o, g);
        const auto [cut, fill] = ExactVolumes(g, o);
        ASSERT_EQ(built.cut.count(1), 1u) << o.X[1];
        EXPECT_NEAR(built.cut.at(1), cut, 1e-6 * cut) << o.X[1];
        EXPECT_EQ(fill, 0) << o.X[1];
        EXPECT_EQ(built.fill.at(1), 0) << o.X[1];
    }
}


// ---- a triangle without surface that parts the ground under the outline ----

// The area (twice, signed) and centroid of a polygon by the shoelace sums.
struct AreaAndCentroid {
    double area, x, y;
};
AreaAndCentroid Shoelace(const Poly& p) {
    double a2 = 0, sx = 0, sy = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const P u = p[i], v = p[(i + 1) % p.size()];
        const double c = u.x * v.y - v.x * u.y;
        a2 += c;
        sx += (u.x + v.x) * c;
        sy += (u.y + v.y) * c;
    }
    return {std::fabs(a2) / 2, sx / (3 * a2), sy / (3 * a2)};
}

// The volumes the reports take (ExcavationTriangles: the straight cut
// declines over a hole, so the built model's), the hole left out by its
// surface number 0.
SurfaceVolumes ReportedBySurface(const OutlineCorners& o, const ModelRecord& g) {
    std::vector<ExcavationTriangle> out;
    EXPECT_FALSE(ClipExcavationTriangles(o, ViewOf(g), g.Dip, out));
    out.clear();
    EXPECT_EQ(ExcavationTriangles(o, ViewOf(g), g.Dip, out), ExcavationStatus::Built);
    return BySurface(out);
}

// A 10 m grid with the south-west cell's lower triangle (0, 0), (10, 0),
// (10, 10) without surface (and on surface 0), under the outline A (1, 6),
// B (12, 3), C (2, 29.5) from (400000, 300000), 1.5, 2 and 2.5 below plane
// ground at its corners. The outline's piece east of x = 10, (10, 39/11),
// B, (10, 8.3), meets the rest of the ground only across that triangle; it
// is measured with the rest. The outline's area is 130.75 (11 * 23.5 + 3,
// halved); the hole takes from it the piece (69/14, 69/14) where side AB
// meets the diagonal, (10, 39/11) on AB, (10, 8.3) on BC and (696/73,
// 696/73) where BC meets the diagonal. The depth below ground is linear,
// so the cut is the area left times the depth at its centroid: 114.779 m2,
// 230.941 m3.
TEST_F(ExcavationTest, AHoleThatPartsTheGroundUnderTheOutlineLeavesNoneOfItUnmeasured) {
    const auto plane = [](double x, double y) { return 40 + 0.02 * (x - 400000) - 0.01 * (y - 300000); };
    const auto holed = [](const std::function<double(double, double)>& level, std::initializer_list<int> holes) {
        ModelRecord g = GridModel(10, 10, 10, 400000, 300000, level);
        for (const int t : holes) {
            g.Con[static_cast<std::size_t>(t)] = 0;
            g.Layers[static_cast<std::size_t>(t)] = 0;
        }
        return g;
    };
    const auto outline = [](const std::function<double(double, double)>& level, const double (&c)[6]) {
        const double x1 = 400000 + c[0], y1 = 300000 + c[1], x2 = 400000 + c[2], y2 = 300000 + c[3];
        const double x3 = 400000 + c[4], y3 = 300000 + c[5];
        return Outline(x1, y1, level(x1, y1) - 1.5, x2, y2, level(x2, y2) - 2, x3, y3, level(x3, y3) - 2.5);
    };
    const double split[6] = {1, 6, 12, 3, 2, 29.5};

    // By hand on plane ground.
    {
        const ModelRecord g = holed(plane, {1});
        const OutlineCorners o = outline(plane, split);
        const AreaAndCentroid all = Shoelace({{1, 6}, {12, 3}, {2, 29.5}});
        const AreaAndCentroid hole = Shoelace({{69.0 / 14, 69.0 / 14}, {10, 39.0 / 11}, {10, 8.3}, {696.0 / 73, 696.0 / 73}});
        ASSERT_NEAR(all.area, 130.75, 1e-12);
        const double area = all.area - hole.area;
        const double cx = (all.area * all.x - hole.area * hole.x) / area, cy = (all.area * all.y - hole.area * hole.y) / area;
        // The depth: 1.5 at A, 2 at B, 2.5 at C.
        const Plane depth = PlaneOf(1, 6, 1.5, 12, 3, 2, 2, 29.5, 2.5);
        const double cut = area * depth.at(cx, cy);
        EXPECT_NEAR(area, 114.779007294, 1e-8);
        EXPECT_NEAR(cut, 230.941281231, 1e-8);
        const SurfaceVolumes v = ReportedBySurface(o, g);
        ASSERT_EQ(v.cut.count(1), 1u);
        EXPECT_NEAR(v.cut.at(1), cut, 1e-9 * cut);
        EXPECT_NEAR(v.fill.at(1), 0, 1e-9);
    }

    // Rough ground, against the outline clipped by each ground triangle with
    // surface: the same outline, the same from another corner, a hole at
    // the cell's upper triangle (parting triangles 1 and 4 from the cells
    // north), two holes (the second and fourth cells' lower triangles) under
    // a thin outline along the first row in three parts, and the whole
    // south-west cell without surface, which leaves the ground in one part.
    const struct {
        const char* what;
        std::initializer_list<int> holes;
        double c[6];
    } cases[] = {
        {"one hole parting two", {1}, {1, 6, 12, 3, 2, 29.5}},
        {"listed from another corner", {1}, {2, 29.5, 1, 6, 12, 3}},
        {"the cell's upper half", {2}, {1, 6, 12, 3, 2, 29.5}},
        {"two holes parting three", {3, 7}, {1, 2, 45, 5, 1, 8}},
        {"a hole parting none", {1, 2}, {1, 6, 22, 3, 3, 39.5}},
    };
    for (const auto& k : cases) {
        const ModelRecord g = holed(Rough, k.holes);
        const OutlineCorners o = outline(Rough, k.c);
        const auto [cut, fill] = ExactVolumes(g, o, 1);
        ASSERT_GT(cut, 10) << k.what;
        const SurfaceVolumes v = ReportedBySurface(o, g);
        ASSERT_EQ(v.cut.count(1), 1u) << k.what;
        EXPECT_NEAR(v.cut.at(1), cut, 1e-9 * cut) << k.what;
        EXPECT_NEAR(v.fill.at(1), fill, 1e-9 * (1 + fill)) << k.what;
    }
}

}  // namespace
}  // namespace fluvanta::ground
