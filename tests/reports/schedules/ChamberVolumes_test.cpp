// Chamber volumes on irregular surveyed ground split into surfaces and on
// planar ground; chambers the straight cut from the model triangles cannot
// answer measured through the excavation models as before.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ground/GroundTestModels.h"
#include "ground/levels/ConvexExcavation.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "reports/schedules/Manhole.h"
#include "reports/schedules/PipeTrench.h"

namespace fluvanta::reports {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kE0 = 412350, kN0 = 286140;  // the site's south-west corner

// A survey of about 40 x 30 m: points on a 1.5 m grid moved by up to 0.6 m,
// levels rolling gently down to the south-east, triangulated by Delaunay;
// the triangles west of `splitX` on surface `west`, the rest on `east`.
ModelRecord Survey(unsigned seed, double base, std::int16_t west, std::int16_t east, double splitX) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.6, 0.6);
    std::vector<std::array<double, 3>> points;
    std::vector<double> xy;
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 27; ++i) {
            const double x = kE0 + i * 1.5 + (i > 0 && i < 27 ? jitter(random) : 0);
            const double y = kN0 + j * 1.5 + (j > 0 && j < 20 ? jitter(random) : 0);
            const double dx = x - kE0, dy = y - kN0;
            points.push_back({x, y, base - 0.021 * dx + 0.013 * dy + 0.35 * std::sin(dx / 7) * std::cos(dy / 5)});
            xy.push_back(x);
            xy.push_back(y);
        }
    std::int32_t count = 0, extraNumber = 0;
    std::vector<double> extra;
    std::vector<std::int32_t> vertices, neighbours;
    ground::CreateTriangles(xy.data(), static_cast<std::int32_t>(points.size()), kE0 + 20, kN0 + 15, nullptr, 0,
                            count, extra, extraNumber, vertices, neighbours);
    std::vector<ground::TriSlots> triangles;
    for (std::int32_t t = 0; t < count; ++t)
        triangles.push_back({vertices[3 * t] + 1, vertices[3 * t + 1] + 1, vertices[3 * t + 2] + 1});
    ModelRecord m = ground::test::RecordFromTriangles(points, triangles);
    for (std::int32_t t = 1; t <= m.NumTris; ++t) {
        const auto& v = m.Tri[static_cast<std::size_t>(t)];
        const double cx = (m.X[v[0]] + m.X[v[1]] + m.X[v[2]]) / 3;
        m.Layers[static_cast<std::size_t>(t)] = cx < splitX ? west : east;
    }
    m.MaxLayer = std::max(west, east);
    m.SurfName[static_cast<std::size_t>(west)] = "Topsoil";
    m.SurfName[static_cast<std::size_t>(east)] = "Made Ground";
    m.Dip[static_cast<std::size_t>(west)] = 0.15;
    m.Dip[static_cast<std::size_t>(east)] = 0.3;
    m.RebuildLocator();
    return m;
}

ManholeDetails Chamber(const char* id, double length, double width, double wall) {
    ManholeDetails d;
    d.ID = id;
    d.mhLength = length;
    d.mhWidth = width;
    d.mhWallWidth = wall;
    return d;
}

struct Measured {
    double total = 0;
    SurfaceVolumes bySurface = EmptySurfaceVolumes();
    bool fill = false;
};

Measured Measure(const Manhole& m, const ModelRecord& ground, const ModelRecord& location, bool dips,
                 double formation) {
    Measured r;
    r.total = m.ChamberVolume(ground, location, r.bySurface, dips, r.fill, formation);
    return r;
}

// The same through the excavation model of each plan triangle.
Measured MeasureByExcavationModels(const Manhole& m, const ModelRecord& ground, const ModelRecord& location,
                                   bool dips, double formation) {
    GroundExcavationSurfaces models;
    ExcavationSurfacesOverride use(models);
    return Measure(m, ground, location, dips, formation);
}

void ExpectSame(const Measured& fast, const Measured& full, const std::string& what) {
    EXPECT_NEAR(fast.total, full.total, 1e-9 * std::fabs(full.total)) << what;
    for (std::size_t s = 0; s < full.bySurface.size(); ++s)
        EXPECT_NEAR(fast.bySurface[s], full.bySurface[s], 1e-9 * std::fabs(full.total)) << what << " surface " << s;
    EXPECT_EQ(fast.fill, full.fill) << what;
}

// The outline of a chamber as the straight cut takes it: a rectangle's four
// corners, or a circle's points without its centre.
std::vector<PlanXY> Outline(const Manhole& m) {
    const auto pts = m.OutlinePoints();
    if (m.definition()->mhWidth > 0)
        return {{pts[0].x, pts[0].y}, {pts[3].x, pts[3].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y}};
    std::vector<PlanXY> outline;
    for (std::size_t i = 1; i < pts.size(); ++i) outline.push_back({pts[i].x, pts[i].y});
    return outline;
}

// The volume of the chamber measured as separate triangles from its centre
// (or a rectangle's first corner) to each side, by surface: the same ground,
// cut along other lines.
Measured MeasureAsFan(const Manhole& m, const ModelRecord& ground, const ModelRecord& location, bool dips,
                      double formation) {
    const std::vector<PlanXY> outline = Outline(m);
    const PlanXY centre = m.definition()->mhWidth > 0 ? outline[0]
                                                      : PlanXY{m.position->CoordEasting, m.position->CoordNorthing};
    Measured r;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::vector<PlanXY> piece = {centre, outline[i], outline[(i + 1) % outline.size()]};
        if (std::fabs((piece[1].x - piece[0].x) * (piece[2].y - piece[0].y) -
                      (piece[2].x - piece[0].x) * (piece[1].y - piece[0].y)) < 1e-9)
            continue;  // a rectangle's sides through its first corner
        double total = 0;
        EXPECT_TRUE(ground::ConvexExcavationVolume(piece, formation, ground, location, dips, r.bySurface, total));
        r.total += total;
    }
    return r;
}

TEST(ChamberVolumes, AreTheGroundOverTheOutlineHoweverItIsCut) {
    // Chambers all over an irregular survey: each volume, and its share on
    // every location surface, is the one the same ground gives when the
    // outline is cut into triangles from its centre. (Measured through the
    // excavation model of each one-degree plan triangle, crossings closer
    // than 0.1 mm were merged and volumes came out up to 3 in 10,000 off.)
    const ModelRecord ground = Survey(7, 48.6, 1, 2, kE0 + 17.2);
    const ModelRecord location = Survey(11, 0, 3, 4, kE0 + 23.9);
    const ModelRecord none;
    const ManholeDetails defs[] = {Chamber("MH1200", 1.2, 0, 0.1), Chamber("MH1500", 1.5, 0, 0.15),
                                   Chamber("MH1050R", 1.05, 0.75, 0.1), Chamber("MH2400", 2.4, 0, 0.2)};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> east(kE0 + 3, kE0 + 37), north(kN0 + 3, kN0 + 27), depth(1.2, 3.5);
    for (int c = 0; c < 24; ++c) {
        const ManholeDetails& def = defs[c % 4];
        const double e = east(random), n = north(random);
        std::int32_t tri = 0;
        const double cover = ModelLevelAtPoint(e, n, ground, tri);
        ASSERT_NE(cover, kNoModelLevel);
        const double formation = cover - depth(random);
        Manhole m;
        m.initialise(e, n, cover, cover - formation, 0, &def);
        for (const bool dips : {false, true})
            for (const ModelRecord* loc : {&none, &location}) {
                const std::string what = "chamber " + std::to_string(c) + (dips ? " dips" : "") +
                                         (loc == &none ? "" : " location");
                const Measured fan = MeasureAsFan(m, ground, *loc, dips, formation);
                ASSERT_GT(fan.total, 1) << what;
                ExpectSame(Measure(m, ground, *loc, dips, formation), fan, what);
            }
    }
}

TEST(ChamberVolumes, OnPlanarGroundArePlanAreaTimesDepthAtTheCentre) {
    // Ground falling 1 in 40 to the east and rising 1 in 125 to the north,
    // surveyed on a 0.8 m grid; location surfaces split west and east of the
    // chamber's centre line. A plane over a symmetric outline: the volume is
    // its area times the depth at its centre, half of it on each side.
    const double a = 52.4, b = -1.0 / 40, c = 1.0 / 125;
    std::vector<std::array<double, 3>> points;
    std::vector<ground::TriSlots> triangles;
    const int n = 50;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = kE0 + 0.8 * i, y = kN0 + 0.8 * j;
            points.push_back({x, y, a + b * (x - kE0) + c * (y - kN0)});
        }
    const auto id = [&](int i, int j) { return j * (n + 1) + i + 1; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            triangles.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            triangles.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    ModelRecord plane = ground::test::RecordFromTriangles(points, triangles);
    plane.RebuildLocator();
    const double e = kE0 + 19.37, north = kN0 + 21.05;
    ModelRecord location = plane;
    for (std::int32_t t = 1; t <= location.NumTris; ++t) {
        const auto& v = location.Tri[static_cast<std::size_t>(t)];
        location.Layers[static_cast<std::size_t>(t)] =
            (location.X[v[0]] + location.X[v[1]] + location.X[v[2]]) / 3 < kE0 + 19.6 ? 1 : 2;
    }
    location.RebuildLocator();
    const double cover = a + b * (e - kE0) + c * (north - kN0), formation = cover - 2.35;
    for (const ManholeDetails& def : {Chamber("MH1200", 1.2, 0, 0.1), Chamber("MH1050R", 1.05, 0.75, 0.1)}) {
        Manhole m;
        m.initialise(e, north, cover, 2.35, 0, &def);
        const std::vector<PlanXY> outline = Outline(m);
        double area = 0;
        for (std::size_t k = 1; k + 1 < outline.size(); ++k)
            area += std::fabs((outline[k].x - outline[0].x) * (outline[k + 1].y - outline[0].y) -
                              (outline[k + 1].x - outline[0].x) * (outline[k].y - outline[0].y)) / 2;
        const Measured r = Measure(m, plane, ModelRecord{}, false, formation);
        EXPECT_NEAR(r.total, area * 2.35, 1e-9 * area * 2.35) << def.ID;
        EXPECT_NEAR(r.bySurface[1], r.total, 1e-12) << def.ID;
        EXPECT_FALSE(r.fill);
        const Measured split = Measure(m, plane, location, false, formation);
        EXPECT_NEAR(split.total, area * 2.35, 1e-9 * area * 2.35) << def.ID;
        EXPECT_GT(split.bySurface[1], 0.1) << def.ID;
        EXPECT_GT(split.bySurface[2], 0.1) << def.ID;
        EXPECT_NEAR(split.bySurface[1] + split.bySurface[2], split.total, 1e-9 * split.total) << def.ID;
    }
}

TEST(ChamberVolumes, AStraightTrenchIsTheGroundOverItsRectangle) {
    // A 1 m trench between chambers 14 m apart, its formation falling from
    // 46.9 to 46.6. On planar ground: plan area times the depth at its middle.
    // On the irregular survey: the rectangle measured as two triangles.
    std::vector<std::array<double, 3>> points;
    std::vector<ground::TriSlots> triangles;
    const int n = 50;
    const auto planar = [](double x, double y) { return 49.8 - (x - kE0) / 60 + (y - kN0) / 90; };
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) points.push_back({kE0 + 0.8 * i, kN0 + 0.8 * j, planar(kE0 + 0.8 * i, kN0 + 0.8 * j)});
    const auto id = [&](int i, int j) { return j * (n + 1) + i + 1; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            triangles.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            triangles.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    ModelRecord plane = ground::test::RecordFromTriangles(points, triangles);
    plane.RebuildLocator();
    const ModelRecord survey = Survey(7, 48.6, 1, 2, kE0 + 17.2);
    const ModelRecord none;
    const ManholeDetails point = Chamber("POINT", 0.000001, 0.000001, 0.000001);
    const double e1 = kE0 + 12.3, e2 = e1 + 14, n0 = kN0 + 17.45;
    Manhole down, up;
    down.initialise(e1, n0, 50, 50 - 46.9, kPi / 2, &point);
    up.initialise(e2, n0, 50, 50 - 46.6, 3 * kPi / 2, &point);
    PipeDetails def;
    def.ID = "S225";
    def.pShallowDepth = 1;
    def.pDeepDepth = 1;
    PipeTrench trench;
    trench.initialise(&down, &up, def);
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    const double v = trench.TrenchVolume(plane, none, volumes, out, 1.0, false, bands, lengths, false);
    // The trench runs between the chambers' inner faces, half a micron inside.
    const double a = e1 + 0.5e-6, b = e2 - 0.5e-6;
    const double middle = planar((e1 + e2) / 2, n0) - (46.9 + 46.6) / 2;
    EXPECT_NEAR(v, (b - a) * middle, 1e-9 * 14 * middle);
    EXPECT_NEAR(volumes[1], v, 1e-12);
    volumes = EmptySurfaceVolumes();
    const double w = trench.TrenchVolume(survey, none, volumes, out, 1.0, true, bands, lengths, false);
    const ground::BottomPlane bottom{a, n0, 46.9, -0.3 / (b - a), 0};
    double halves = 0;
    SurfaceVolumes byHalves = EmptySurfaceVolumes();
    for (const std::vector<PlanXY>& half : {std::vector<PlanXY>{{a, n0 - 0.5}, {b, n0 - 0.5}, {b, n0 + 0.5}},
                                            std::vector<PlanXY>{{a, n0 - 0.5}, {b, n0 + 0.5}, {a, n0 + 0.5}}}) {
        double t = 0;
        ASSERT_TRUE(ground::ConvexExcavationVolume(half, bottom, survey, none, true, byHalves, t));
        halves += t;
    }
    EXPECT_NEAR(w, halves, 1e-9 * halves);
    EXPECT_NEAR(volumes[1], byHalves[1], 1e-9 * halves);
    EXPECT_NEAR(volumes[2], byHalves[2], 1e-9 * halves);
}

// Flat ground at 50 over one 10 m square cut along its south-west to
// north-east diagonal, each triangle on the surface given (0: on none).
ModelRecord FlatSquare(std::int16_t southEast, std::int16_t northWest) {
    ModelRecord m = ground::test::GridModel(1, 1, 10, kE0, kN0, [](double, double) { return 50.0; });
    m.Layers[1] = southEast;
    m.Layers[2] = northWest;
    m.RebuildLocator();
    return m;
}

TEST(ChamberVolumes, ARoundChamberDigsNoGroundOnSurfaceZeroARectangularOneDigsAll) {
    // Dug from 50 to 48 at the square's centre, on its diagonal. A round
    // chamber 1.2 + 2 x 0.1 across is the 360-gon of radius 0.7: area
    // 180 x 0.49 x sin(1 degree) = 1.539302, each half of it on one side
    // of the diagonal. A rectangle 0.75 + 0.2 by 1.05 + 0.2: 1.1875.
    const double circle = 180 * 0.49 * std::sin(kPi / 180) * 2, rectangle = 0.95 * 1.25 * 2;
    const ManholeDetails round = Chamber("MH1200", 1.2, 0, 0.1), box = Chamber("MH1050R", 1.05, 0.75, 0.1);
    struct Case {
        const char* what;
        const ManholeDetails* def;
        std::int16_t southEast, northWest;
        double volume;
    };
    const Case cases[] = {
        {"round, all on surface 0", &round, 0, 0, 0},
        {"round, half on surface 0", &round, 0, 1, circle / 2},
        {"round, none on surface 0", &round, 1, 1, circle},
        {"round, on surfaces 2 and 3", &round, 2, 3, circle},
        {"rectangular, all on surface 0", &box, 0, 0, rectangle},
        {"rectangular, half on surface 0", &box, 0, 1, rectangle},
    };
    const ModelRecord none;
    for (const Case& c : cases) {
        const ModelRecord ground = FlatSquare(c.southEast, c.northWest);
        Manhole m;
        m.initialise(kE0 + 5, kN0 + 5, 50, 2, 0, c.def);
        for (const bool full : {false, true}) {
            const Measured r = full ? MeasureByExcavationModels(m, ground, none, false, 48)
                                    : Measure(m, ground, none, false, 48);
            EXPECT_NEAR(r.total, c.volume, 1e-6) << c.what << (full ? " (excavation models)" : "");
            EXPECT_NEAR(r.bySurface[1], c.volume, 1e-6) << c.what;  // no location model: all on surface 1
        }
    }
}

TEST(ChamberVolumes, GroundOnLocationSurfaceZeroIsKeptApart) {
    // The rectangular chamber on ground of surface 1, its location split by
    // the diagonal through its centre: half its volume on location surface
    // 0, half on 1 (a line through the centre halves a rectangle).
    const ManholeDetails box = Chamber("MH1050R", 1.05, 0.75, 0.1);
    const double rectangle = 0.95 * 1.25 * 2;
    Manhole m;
    m.initialise(kE0 + 5, kN0 + 5, 50, 2, 0, &box);
    for (const bool full : {false, true}) {
        const Measured r = full ? MeasureByExcavationModels(m, FlatSquare(1, 1), FlatSquare(0, 1), false, 48)
                                : Measure(m, FlatSquare(1, 1), FlatSquare(0, 1), false, 48);
        EXPECT_NEAR(r.total, rectangle, 1e-6) << full;
        EXPECT_NEAR(r.bySurface[0], rectangle / 2, 1e-6) << full;
        EXPECT_NEAR(r.bySurface[1], rectangle / 2, 1e-6) << full;
    }
}

TEST(ChamberVolumes, GroundLevelWithTheCoverIsNoLowerPoint) {
    // Flat ground at the cover level: no outline point lies lower, so the
    // caller's lowest point is left as it was.
    const ManholeDetails round = Chamber("MH1200", 1.2, 0, 0.1);
    Manhole m;
    m.initialise(kE0 + 5, kN0 + 5, 50, 2, 0, &round);
    double e = -1, n = -1, level = 0;
    std::int32_t triangle = -1;
    std::int16_t model = -1;
    m.LowestOutlineLevel(FlatSquare(1, 1), FlatSquare(1, 1), e, n, level, triangle, model);
    EXPECT_EQ(level, 50);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(triangle, -1);
    EXPECT_EQ(model, -1);
}

TEST(ChamberVolumes, AStraightTrenchDigsNoGroundOnSurfaceZeroACurvedOneDigsAll) {
    // A 1 m trench between point chambers 14 m apart on flat ground at 50,
    // its formation falling from 46.9 to 46.6: 3.25 deep on average.
    const double e1 = kE0 + 13, e2 = e1 + 14, n0 = kN0 + 20;
    const ManholeDetails point = Chamber("POINT", 0.000001, 0.000001, 0.000001);
    Manhole down, up;
    down.initialise(e1, n0, 50, 50 - 46.9, kPi / 2, &point);
    up.initialise(e2, n0, 50, 50 - 46.6, 3 * kPi / 2, &point);
    const ModelRecord none;
    for (const std::int16_t surface : {0, 1}) {
        ModelRecord flat = ground::test::GridModel(4, 4, 10, kE0, kN0, [](double, double) { return 50.0; });
        for (std::int32_t t = 1; t <= flat.NumTris; ++t) flat.Layers[static_cast<std::size_t>(t)] = surface;
        flat.RebuildLocator();
        for (const double radius : {0.0, 30.0}) {
            PipeDetails def;
            def.ID = "S225";
            def.pShallowDepth = def.pDeepDepth = 1;
            def.pRadius = radius;
            PipeTrench trench;
            trench.initialise(&down, &up, def);
            BandSet bands(1);
            std::vector<double> lengths(1);
            TrenchMeasure out;
            SurfaceVolumes volumes = EmptySurfaceVolumes();
            const double v = trench.TrenchVolume(flat, none, volumes, out, 1.0, false, bands, lengths, false);
            // Straight: the rectangle between the inner faces, half a micron
            // inside the centres. Curved: the strip along the arc of 30 over
            // the 14 m chord, 60 asin(7 / 30) = 14.1327 long, sampled by chords.
            const double expected = surface == 0 && radius == 0 ? 0
                                    : radius == 0               ? (14 - 1e-6) * 3.25
                                                                : 60 * std::asin(7.0 / 30) * 3.25;
            EXPECT_NEAR(v, expected, radius == 0 ? 1e-6 : 0.01 * expected) << surface << " " << radius;
        }
    }
}

// The 10 m square at the site's corner on the plane 50 + 0.1 east - 0.05
// north, as the triangles listed: points 1 to 4 its corners (south-west,
// south-east, north-west, north-east), 5 to 7 on its diagonal.
ModelRecord PlaneSquare(const std::vector<ground::TriSlots>& triangles) {
    std::vector<std::array<double, 3>> points;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}, {2.0, 2.0}, {5.0, 5.0}, {8.0, 8.0}})
        points.push_back({kE0 + x, kN0 + y, 50 + 0.1 * x - 0.05 * y});
    ModelRecord m = ground::test::RecordFromTriangles(points, triangles);
    m.RebuildLocator();
    return m;
}

TEST(ChamberVolumes, TheStraightCutTakesTrianglesEitherWayRoundAndDeclinesWhatItCannotMeasure) {
    // Dug to 40 under the rectangle 2..8 east by 3..6 north: 18 m2 times
    // the depth at its centre (5, 4.5), 50.275 - 40, is 184.95. The sliver
    // outline 6..9 by 2..6.05 reaches 5 cm over the diagonal into the
    // north-west half; where that half's corner (0, 10) has no level, the
    // plane through it still lies 5 m above the bottom at the sliver's
    // corners, yet the missing level declines the cut.
    const std::vector<PlanXY> box = {{kE0 + 2, kN0 + 3}, {kE0 + 8, kN0 + 3}, {kE0 + 8, kN0 + 6}, {kE0 + 2, kN0 + 6}};
    const std::vector<PlanXY> sliver = {{kE0 + 6, kN0 + 2}, {kE0 + 9, kN0 + 2}, {kE0 + 9, kN0 + 6.05}, {kE0 + 6, kN0 + 6.05}};
    const ModelRecord square = PlaneSquare({{1, 2, 4}, {1, 4, 3}});
    ModelRecord noLevel[3];
    const std::vector<ground::TriSlots> rotations[3] = {{{1, 2, 4}, {3, 1, 4}}, {{1, 2, 4}, {4, 3, 1}}, {{1, 2, 4}, {1, 4, 3}}};
    for (int k = 0; k < 3; ++k) {
        noLevel[k] = PlaneSquare(rotations[k]);
        noLevel[k].Z[3] = kNoModelLevel;
    }
    ModelRecord surfaceZero = square;
    surfaceZero.Layers.assign(surfaceZero.Layers.size(), 0);
    surfaceZero.Dip[0] = 0.5;
    surfaceZero.RebuildLocator();
    ModelRecord oneLocation = ground::test::RecordFromTriangles(
        {{kE0 - 20, kN0 - 20, 0}, {kE0 + 40, kN0 - 20, 0}, {kE0 - 20, kN0 + 40, 0}}, {{1, 2, 3}});
    oneLocation.Layers[1] = 5;
    oneLocation.RebuildLocator();
    // A location triangle whose long side, east + north = 13.95, misses the
    // outline's north-east corner (14) by a triangle of 0.00125 m2.
    ModelRecord shortOfCorner = ground::test::RecordFromTriangles(
        {{kE0 - 20, kN0 - 20, 0}, {kE0 + 33.95, kN0 - 20, 0}, {kE0 - 20, kN0 + 33.95, 0}}, {{1, 2, 3}});
    shortOfCorner.RebuildLocator();
    const ModelRecord none;
    const ModelRecord withFlat = PlaneSquare({{1, 2, 4}, {1, 4, 3}, {5, 6, 7}});
    const ModelRecord southEastClockwise = PlaneSquare({{1, 4, 2}, {1, 4, 3}});
    const ModelRecord northWestClockwise = PlaneSquare({{1, 2, 4}, {1, 3, 4}});
    const ModelRecord unindexed = square;  // a copy has no triangle index until it builds one
    ModelRecord holedLocation = square;
    holedLocation.Con[2] = 0;
    holedLocation.RebuildLocator();
    ModelRecord partLocation = ground::test::RecordFromTriangles(
        {{kE0, kN0, 0}, {kE0 + 10, kN0, 0}, {kE0, kN0 + 10, 0}}, {{1, 2, 3}});  // only east + north <= 10
    partLocation.RebuildLocator();
    struct Case {
        const char* what;
        const std::vector<PlanXY>* outline;
        const ModelRecord* measured;
        const ModelRecord* location;
        bool dips;
        bool measures;
        double volume;
        int surface;
    } cases[] = {
        {"anticlockwise", &box, &square, &none, false, true, 184.95, 1},
        {"south-east half clockwise", &box, &southEastClockwise, &none, false, true, 184.95, 1},
        {"north-west half clockwise", &box, &northWestClockwise, &none, false, true, 184.95, 1},
        {"sliver on a corner without level, listed first", &sliver, &noLevel[0], &none, false, false, 0, 0},
        {"listed second", &sliver, &noLevel[1], &none, false, false, 0, 0},
        {"listed third", &sliver, &noLevel[2], &none, false, false, 0, 0},
        {"a triangle without area among the ground's", &box, &withFlat, &none, false, false, 0, 0},
        {"a triangle without area among the location's", &box, &square, &withFlat, false, false, 0, 0},
        {"ground without its triangle index", &box, &unindexed, &none, false, false, 0, 0},
        {"a location model without its triangle index", &box, &square, &unindexed, false, false, 0, 0},
        {"a location triangle without surface under the outline", &box, &square, &holedLocation, false, false, 0, 0},
        {"a location model under part of the outline", &box, &square, &partLocation, false, false, 0, 0},
        {"a location model short of the outline's corner by 0.00125 m2", &box, &square, &shortOfCorner, false, false, 0, 0},
        {"a location model of one triangle", &box, &square, &oneLocation, false, true, 184.95, 5},
        {"ground on surface 0, its dip taken off", &box, &surfaceZero, &none, true, true, 18 * (10.275 - 0.5), 1},
    };
    for (const Case& c : cases) {
        std::vector<double> volumes(256, 0.0);
        double total = -1;
        EXPECT_EQ(ground::ConvexExcavationVolume(*c.outline, 40, *c.measured, *c.location, c.dips, volumes, total),
                  c.measures)
            << c.what;
        EXPECT_NEAR(total, c.volume, 1e-9) << c.what;
        for (std::size_t s = 0; s < volumes.size(); ++s)
            EXPECT_NEAR(volumes[s], s == static_cast<std::size_t>(c.surface) ? c.volume : 0, 1e-9) << c.what << " " << s;
    }
}

TEST(ChamberVolumes, ChambersTheStraightCutCannotAnswerAreMeasuredInFull) {
    const ModelRecord ground = Survey(7, 48.6, 1, 2, kE0 + 17.2);
    ModelRecord holed = ground;
    holed.RebuildLocator();
    const ManholeDetails round = Chamber("MH1200", 1.2, 0, 0.1);
    std::int32_t hole = 0;
    ModelLevelAtPoint(kE0 + 20.3, kN0 + 14.1, holed, hole);
    ASSERT_GT(hole, 0);
    holed.Con[static_cast<std::size_t>(hole)] = 0;
    const ModelRecord none;
    struct Case {
        const char* what;
        const ModelRecord* model;
        double east, north, below;  // formation below the cover level
    };
    const Case cases[] = {
        {"across the survey's west edge", &ground, kE0 + 0.2, kN0 + 12, 1.8},
        {"over a triangle left out of the surface", &holed, kE0 + 20.3, kN0 + 14.1, 1.8},
        {"formation at the cover level: fill on the lower side", &ground, kE0 + 9.4, kN0 + 8.8, 0},
        {"formation all but at the ground", &ground, kE0 + 30.1, kN0 + 21.7, 0.0005},
    };
    for (const Case& c : cases) {
        std::int32_t tri = 0;
        const double cover = ModelLevelAtPoint(c.east, c.north, ground, tri);
        ASSERT_NE(cover, kNoModelLevel) << c.what;
        Manhole m;
        m.initialise(c.east, c.north, cover, c.below, 0, &round);
        const std::vector<PlanXY> outline = Outline(m);
        std::vector<double> volumes(256, 0.0);
        double total = 0;
        EXPECT_FALSE(ground::ConvexExcavationVolume(outline, cover - c.below, *c.model, none, false, volumes, total))
            << c.what;
        for (double v : volumes) EXPECT_EQ(v, 0) << c.what;  // declined: nothing added
        ExpectSame(Measure(m, *c.model, none, false, cover - c.below),
                   MeasureByExcavationModels(m, *c.model, none, false, cover - c.below), c.what);
    }
}

}  // namespace
}  // namespace fluvanta::reports
