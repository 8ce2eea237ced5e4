// The chamber and pipe trench classes of the measure report, against planar
// models through the stand-in excavation surfaces.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "SurfacesStandIn.h"
#include "ground/GroundTestModels.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/schedules/Manhole.h"
#include "reports/schedules/PipeTrench.h"

namespace fluvanta::reports {
namespace {

using test::Plane;
using test::PlanarModel;

constexpr double kPiVolumeClasses = 3.14159265358979;

ManholeDetails ChamberVolumeClasses(double length, double width, double wall) {
    ManholeDetails d;
    d.ID = "MH";
    d.mhLength = length;
    d.mhWidth = width;
    d.mhWallWidth = wall;
    return d;
}

TEST(Manhole, InvertPositionsAtTheWallFaces) {
    const ManholeDetails def = ChamberVolumeClasses(1.2, 0, 0.1);
    Manhole m;
    EXPECT_FALSE(m.InvertPosition());  // not initialised
    m.initialise(100, 200, 50, -2, kPiVolumeClasses / 2, &def);
    const auto inner = m.InvertPosition();
    const auto outer = m.InvertPositionVol();
    ASSERT_TRUE(inner && outer);
    EXPECT_NEAR(inner->CoordEasting, 100.6, 1e-12);
    EXPECT_NEAR(inner->CoordNorthing, 200, 1e-12);
    EXPECT_DOUBLE_EQ(inner->CoordLevel, 48);
    EXPECT_NEAR(outer->CoordEasting, 100.7, 1e-12);
    EXPECT_DOUBLE_EQ(outer->CoordLevel, 48);
    EXPECT_DOUBLE_EQ(m.Length(), 1.2);
    EXPECT_DOUBLE_EQ(m.wallwidth(), 0.1);
    m.tearDown();
    EXPECT_FALSE(m.InvertPosition());
    // A position given by hand does not make the chamber initialised.
    Manhole placed;
    placed.position = std::make_shared<Coordinate>();
    placed.position->CoordEasting = 100;
    placed.position->CoordNorthing = 200;
    placed.position->CoordLevel = 50;
    EXPECT_FALSE(placed.InvertPosition());
    EXPECT_FALSE(placed.InvertPositionVol());
    EXPECT_DOUBLE_EQ(m.Length(), 1.2);  // the definition stays
    // Without a definition a chamber has no length and no wall: its faces are
    // at its centre.
    Manhole bare;
    bare.initialise(100, 200, 50, 2, kPiVolumeClasses / 2, nullptr);
    EXPECT_EQ(bare.Length(), 0);
    EXPECT_EQ(bare.wallwidth(), 0);
    ASSERT_TRUE(bare.InvertPositionVol());
    EXPECT_NEAR(bare.InvertPositionVol()->CoordEasting, 100, 1e-12);
}

TEST(Manhole, OutlinesOnTheGridAxes) {
    const ManholeDetails rect = ChamberVolumeClasses(1.2, 0.9, 0.1), round = ChamberVolumeClasses(1.2, 0, 0.1), none = ChamberVolumeClasses(0, 0.9, 0.1);
    Manhole m;
    m.initialise(0, 0, 10, 2, 1.0, &rect);  // the bearing does not turn it
    auto pts = m.OutlinePoints();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts[1].x - pts[0].x, 1.1, 1e-12);  // east-west: W + 2t
    EXPECT_NEAR(pts[1].y - pts[0].y, 1.4, 1e-12);  // north-south: L + 2t
    m.initialise(0, 0, 10, 2, 0, &round);
    pts = m.OutlinePoints();
    EXPECT_GE(pts.size(), 361u);  // the centre and a point a degree
    EXPECT_NEAR(std::hypot(pts[5].x, pts[5].y), 0.7, 1e-12);
    m.initialise(0, 0, 10, 2, 0, &none);
    EXPECT_TRUE(m.OutlinePoints().empty());
}

class VolumeTest : public ::testing::Test {
protected:
    test::PlanarSurfaces surfaces;
    ExcavationSurfacesOverride use{surfaces};
    ModelRecord none;
};

TEST_F(VolumeTest, ACircularChamberDigsPiR2D) {
    // Ground at 100 everywhere, formation 1.7 below: pi 0.7^2 1.7 = 2.61695.
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    const ManholeDetails def = ChamberVolumeClasses(1.2, 0, 0.1);
    Manhole m;
    m.initialise(0, 0, 100, 1.5, 0, &def);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    bool fill = true;
    const double v = m.ChamberVolume(ground, none, volumes, false, fill, 98.3);
    const double exact = kPiVolumeClasses * 0.7 * 0.7 * 1.7;
    EXPECT_NEAR(exact, 2.61695, 1e-5);
    EXPECT_NEAR(v / exact, 1, 1e-4);  // a polygon of 360 sides
    EXPECT_NEAR(volumes[1], v, 1e-9);  // no location model: surface 1
    EXPECT_FALSE(fill);
    // Twice without clearing adds twice.
    m.ChamberVolume(ground, none, volumes, false, fill, 98.3);
    EXPECT_NEAR(volumes[1], 2 * v, 1e-9);
}

TEST_F(VolumeTest, ARectangularChamberSplitByALocationSurface) {
    // Ground sloping down to the east 0.1 per metre; location surfaces split
    // at x = 0.3; chamber 1.1 x 1.4 outside, formation at 96.
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, -0.1, 0});
    const ModelRecord location = PlanarModel(-10, -10, 10, 10, {0, 0, 0}, 2, 1, 2, 0.3);
    const ModelRecord locationFine = PlanarModel(-9.7, -10, 10.3, 10, {0, 0, 0}, 20, 1, 2, 0.3);
    const ManholeDetails def = ChamberVolumeClasses(1.2, 0.9, 0.1);
    Manhole m;
    m.initialise(0, 0, 100, 4, 0, &def);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    bool fill = false;
    const double v = m.ChamberVolume(ground, locationFine, volumes, false, fill, 96);
    // Plan area 1.54 times the mean depth 4 (the slope is symmetric about x = 0).
    EXPECT_NEAR(v, 1.1 * 1.4 * 4, 1e-9);
    EXPECT_NEAR(volumes[1] + volumes[2], v, 1e-9);
    // West of x = 0.3: 0.85 wide, mean depth 4 + 0.1 * 0.125.
    const double west = 1.4 * 0.85 * (4 + 0.1 * (0.55 - 0.3) / 2);
    EXPECT_NEAR(volumes[1], west, 1e-9);
    (void)location;
}

TEST_F(VolumeTest, DipsComeOffTheMeasuredLevelsAndFillIsFound) {
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, 0, 0}, 4, 1, 1, 1e300, 0.5);
    const ManholeDetails def = ChamberVolumeClasses(1, 1, 0);
    Manhole m;
    m.initialise(0, 0, 100, 2, 0, &def);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    bool fill = false;
    EXPECT_NEAR(m.ChamberVolume(ground, none, volumes, true, fill, 98), 1.5, 1e-9);
    EXPECT_NEAR(m.ChamberVolume(ground, none, volumes, false, fill, 98), 2, 1e-9);
    EXPECT_NEAR(m.ChamberVolume(ground, none, volumes, false, fill, 100.5), 0, 1e-12);
    EXPECT_TRUE(fill);  // the ground lies below the formation there
    const ManholeDetails empty = ChamberVolumeClasses(0, 0, 0);
    m.initialise(0, 0, 100, 2, 0, &empty);
    volumes = EmptySurfaceVolumes();
    EXPECT_EQ(m.ChamberVolume(ground, none, volumes, false, fill, 98), 0);
    EXPECT_EQ(volumes[1], 0);
    Manhole noDef;
    noDef.initialise(0, 0, 100, 2, 0, nullptr);
    EXPECT_THROW(noDef.ChamberVolume(ground, none, volumes, false, fill, 98), RuntimeError);
}

TEST_F(VolumeTest, LowestOutlineLevelIgnoresMissingLevels) {
    const ModelRecord low = PlanarModel(-10, -10, 10, 10, {90, 0, 0});
    const ModelRecord far = PlanarModel(100, 100, 110, 110, {80, 0, 0});  // nowhere near: -999
    const ManholeDetails def = ChamberVolumeClasses(1, 1, 0);
    Manhole m;
    m.initialise(0, 0, 100, 2, 0, &def);
    double e = 0, n = 0, level = 0;
    std::int32_t tri = 0;
    std::int16_t model = 0;
    m.LowestOutlineLevel(far, low, e, n, level, tri, model);
    EXPECT_DOUBLE_EQ(level, 90);
    EXPECT_EQ(model, 2);
}

TEST_F(VolumeTest, LowestOutlineLevelReadsTheModelsWithoutTheirDips) {
    // Ground falling 0.1 per metre to the east, its one surface dipped 0.5.
    // The 1 x 1 chamber at (0, 0) has its east corners at x = 0.5, level
    // 90 - 0.05 = 89.95, the dip not taken off; of the two east corners,
    // (east, north) comes first in the outline and keeps the tie.
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {90, -0.1, 0}, 4, 1, 1, 1e300, 0.5);
    const ManholeDetails def = ChamberVolumeClasses(1, 1, 0);
    Manhole m;
    m.initialise(0, 0, 100, 2, 0, &def);
    double e = 0, n = 0, level = 0;
    std::int32_t tri = 0;
    std::int16_t model = 0;
    m.LowestOutlineLevel(ground, ground, e, n, level, tri, model);
    EXPECT_NEAR(level, 89.95, 1e-9);
    EXPECT_DOUBLE_EQ(e, 0.5);
    EXPECT_DOUBLE_EQ(n, 0.5);
    EXPECT_EQ(model, 1);  // the second model's equal level does not replace it
    EXPECT_GT(tri, 0);
}

TEST(Manhole, AShortVolumesArrayIsWidenedToEverySurface) {
    // A caller's empty array gets a slot for each surface 0..255, all 0 but
    // surface 1 (no location model), which takes the whole 1 x 1 x 2 dig -
    // cut straight from the model and through the excavation surfaces alike.
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    const ModelRecord none;
    const ManholeDetails def = ChamberVolumeClasses(1, 1, 0);
    Manhole m;
    m.initialise(0, 0, 100, 2, 0, &def);
    test::PlanarSurfaces surfaces;
    for (const bool standIn : {false, true}) {
        std::optional<ExcavationSurfacesOverride> use;
        if (standIn) use.emplace(surfaces);
        SurfaceVolumes volumes;
        bool fill = false;
        EXPECT_NEAR(m.ChamberVolume(ground, none, volumes, false, fill, 98), 2, 1e-9) << standIn;
        ASSERT_EQ(volumes.size(), 256u) << standIn;
        for (std::size_t s = 0; s < volumes.size(); ++s)
            EXPECT_NEAR(volumes[s], s == 1 ? 2.0 : 0.0, 1e-9) << standIn << " surface " << s;
    }
}

// A chamber whose definition gives it no length has no outline: it digs
// nothing and leaves the caller's volumes as they were, round or
// rectangular, cut straight or through the excavation surfaces.
TEST(Manhole, AChamberWithoutLengthDigsNothing) {
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    const ModelRecord none;
    test::PlanarSurfaces surfaces;
    struct Case {
        const char* name;
        double width;
    } cases[] = {{"round", 0}, {"rectangular", 0.9}};
    for (const Case& c : cases) {
        const ManholeDetails def = ChamberVolumeClasses(0, c.width, 0.1);
        Manhole m;
        m.initialise(0, 0, 100, 2, 0, &def);
        for (const bool standIn : {false, true}) {
            std::optional<ExcavationSurfacesOverride> use;
            if (standIn) use.emplace(surfaces);
            SurfaceVolumes volumes = EmptySurfaceVolumes();
            volumes[1] = 0.25;  // an earlier chamber's
            bool fill = true;
            EXPECT_EQ(m.ChamberVolume(ground, none, volumes, false, fill, 98), 0) << c.name << standIn;
            EXPECT_FALSE(fill) << c.name << standIn;
            EXPECT_EQ(volumes[1], 0.25) << c.name << standIn;
        }
    }
}

// The same volumes through the ground models' own excavation surfaces (no
// stand-in): the excavation model of each plan triangle and the volume
// between the two planes over each of its pieces.
TEST(GroundServices, ChamberVolumesMatchTheWorkedFigures) {
    ModelRecord none;
    const ModelRecord ground = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    const ManholeDetails round = ChamberVolumeClasses(1.2, 0, 0.1);
    Manhole m;
    m.initialise(0, 0, 100, 1.5, 0, &round);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    bool fill = true;
    const double v = m.ChamberVolume(ground, none, volumes, false, fill, 98.3);
    EXPECT_NEAR(v / (kPiVolumeClasses * 0.7 * 0.7 * 1.7), 1, 1e-4);
    EXPECT_NEAR(volumes[1], v, 1e-9);
    EXPECT_FALSE(fill);

    // A rectangle on ground sloping east, its location split at x = 0.3:
    // each location surface gets the volume over its own plan area.
    const ModelRecord sloping = PlanarModel(-10, -10, 10, 10, {100, -0.1, 0});
    const ModelRecord location = PlanarModel(-9.7, -10, 10.3, 10, {0, 0, 0}, 20, 1, 2, 0.3);
    const ManholeDetails rect = ChamberVolumeClasses(1.2, 0.9, 0.1);
    m.initialise(0, 0, 100, 4, 0, &rect);
    volumes = EmptySurfaceVolumes();
    const double r = m.ChamberVolume(sloping, location, volumes, false, fill, 96);
    EXPECT_NEAR(r, 1.1 * 1.4 * 4, 1e-6);
    EXPECT_NEAR(volumes[1], 1.4 * 0.85 * (4 + 0.1 * (0.55 - 0.3) / 2), 1e-6);
    EXPECT_NEAR(volumes[1] + volumes[2], r, 1e-6);
}

TEST(GroundServices, AChamberOnADamagedModelIsAnErrorNotAShortVolume) {
    ModelRecord none;
    ModelRecord damaged = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    const ModelRecord sound = damaged;
    // A triangle that names a point the model does not have.
    for (auto& tri : damaged.Tri) tri[2] = 9999;
    const ManholeDetails round = ChamberVolumeClasses(1.2, 0, 0.1);
    Manhole m;
    m.initialise(0, 0, 100, 1.5, 0, &round);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    bool fill = false;
    EXPECT_THROW(m.ChamberVolume(damaged, none, volumes, false, fill, 98.3), RuntimeError);
    EXPECT_GT(m.ChamberVolume(sound, none, volumes, false, fill, 98.3), 2.6);
}

// A triangle whose excavation surface cannot be built on a damaged model is
// an error, whatever way round its corners are given; only three corners in
// one line (no area: |(x1 - x0)(y2 - y0) - (x2 - x0)(y1 - y0)| / 2 = 0)
// have no excavation and are passed over.
TEST(GroundServices, AnExcavationThatCannotBeBuiltIsAnErrorUnlessItsTriangleHasNoArea) {
    ModelRecord damaged = PlanarModel(-10, -10, 10, 10, {100, 0, 0});
    for (auto& tri : damaged.Tri) tri[2] = 9999;
    struct Case {
        std::array<PlanCorner, 3> corners;
        bool error;
        const char* what;
    };
    for (const Case& c : {
             // Half a square metre, its third corner on its first one's northing.
             Case{{{{0, 0, 98}, {0, 1, 98}, {1, 0, 98}}}, true, "third corner level with the first"},
             Case{{{{0, 0, 98}, {1, 0, 98}, {0, 1, 98}}}, true, "second corner level with the first"},
             Case{{{{0, 0, 98}, {2, 1, 98}, {1, 3, 98}}}, true, "2.5 square metres, no side on an axis"},
             Case{{{{0, 0, 98}, {1, 1, 98}, {2, 2, 98}}}, false, "three corners in one line"},
             Case{{{{1, 1, 98}, {2, 2, 98}, {3, 3, 98}}}, false, "in one line away from the origin"},
         }) {
        GroundExcavationSurfaces s;
        std::vector<ExcavationPiece> pieces;
        if (c.error) {
            EXPECT_THROW(s.excavationPieces(c.corners, damaged, pieces), RuntimeError) << c.what;
        } else {
            EXPECT_NO_THROW(s.excavationPieces(c.corners, damaged, pieces)) << c.what;
            EXPECT_TRUE(pieces.empty()) << c.what;
        }
    }
}

// A pipe between chambers at (0, 0) and (L, 0) measured to their centres.
struct PipeCase {
    ManholeDetails centre;
    Manhole down, up;
    PipeTrench trench;
    PipeDetails def;
    PipeCase(double L, double downInvert, double upInvert, double radius = 0, double chamber = 0.000001)
        : centre(ChamberVolumeClasses(chamber, chamber, chamber)) {
        def.ID = "P";
        def.pShallowDepth = 1;
        def.pDeepDepth = 1.5;
        def.pRadius = radius;
        down.initialise(0, 0, 100, 100 - downInvert, kPiVolumeClasses / 2, &centre);
        up.initialise(L, 0, 100, 100 - upInvert, 3 * kPiVolumeClasses / 2, &centre);
        trench.initialise(&down, &up, def);
    }
};

TEST_F(VolumeTest, ATrenchOnPlanarGroundIsPlanAreaTimesMeanDepth) {
    // Width 1, length 10, ground 100, formation 98 -> 97: 25 cubic metres.
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(10, 98, 97);
    p.def.pDeepDepth = 1;
    p.trench.initialise(&p.down, &p.up, p.def);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    out.fillFound = true;  // left over from a pipe before
    const double v = p.trench.TrenchVolume(ground, none, volumes, out, 1.0, false, bands, lengths, false);
    // (The chambers measured to their centres are a millionth long.)
    EXPECT_NEAR(v, 25, 1e-5);
    EXPECT_FALSE(out.fillFound);  // the ground lies above the bottom all along
    EXPECT_NEAR(out.avgDepth, 2.5, 1e-6);
    EXPECT_NEAR(out.planLength, 10, 1e-5);
    EXPECT_NEAR(out.gradient, 0.1, 1e-6);
    EXPECT_EQ(out.trenchWidth, 1);
    // Every figure is marked as measured, so a report writes each of them.
    EXPECT_TRUE(out.depthWritten && out.widthWritten && out.lengthWritten && out.gradientWritten);
    // The two-model measure of the same trench agrees.
    TrenchMeasure two;
    volumes = EmptySurfaceVolumes();
    const double v2 =
        p.trench.TrenchVolumeTwoModels(ground, ModelRecord{}, none, volumes, two, 1.0, false, false, bands, lengths, false);
    EXPECT_NEAR(v2, 25, 1e-5);
    EXPECT_NEAR(two.avgDepth, 2.5, 1e-6);
}

// The trench bottom is the invert less the pipe wall less the bed, in every
// measure: a straight pipe measured against one model digs as deep as the
// same pipe measured against two, and as a curved one.
// An average depth equal to the wide trench depth keeps the shallow width,
// as does one beyond it by no more than the last binary digits of its sums;
// a millimetre deeper takes the deep width (1 and 1.5 wide here).
TEST_F(VolumeTest, TheWideTrenchDepthItselfIsShallow) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(10, 98, 97);
    BandSet bands(1);
    std::vector<double> lengths(1);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    TrenchMeasure first;
    p.trench.TrenchVolume(ground, none, volumes, first, 1.0, false, bands, lengths, false);
    const double depth = first.avgDepth;  // 2.5
    for (const auto& [wide, width] :
         {std::pair{depth, 1.0}, std::pair{std::nextafter(depth, 0.0), 1.0}, std::pair{depth - 0.001, 1.5}}) {
        volumes = EmptySurfaceVolumes();
        TrenchMeasure out;
        p.trench.TrenchVolume(ground, none, volumes, out, wide, false, bands, lengths, false);
        EXPECT_EQ(out.trenchWidth, width) << wide;
    }
}

TEST_F(VolumeTest, TheTrenchBottomIsBelowThePipeWallAndItsBed) {
    // Ground 100, inverts 98 -> 97, wall 0.05, bed 0.1: formation 97.85 ->
    // 96.85, mean depth 2.65; width 1 by 10 long: 26.5 cubic metres.
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(10, 98, 97);
    p.def.pDeepDepth = 1;
    p.def.pWallWidth = 0.05;
    p.def.pBedDepth = 0.1;
    p.trench.initialise(&p.down, &p.up, p.def);
    BandSet bands(1);
    std::vector<double> lengths(1);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    TrenchMeasure one;
    EXPECT_NEAR(p.trench.TrenchVolume(ground, none, volumes, one, 1.0, false, bands, lengths, false), 26.5, 1e-5);
    EXPECT_NEAR(one.avgDepth, 2.65, 1e-6);
    volumes = EmptySurfaceVolumes();
    TrenchMeasure two;
    EXPECT_NEAR(p.trench.TrenchVolumeTwoModels(ground, ModelRecord{}, none, volumes, two, 1.0, false, false, bands,
                                               lengths, false),
                26.5, 1e-5);
    EXPECT_NEAR(two.avgDepth, 2.65, 1e-6);
}

TEST_F(VolumeTest, BandLengthsOfAStraightTrench) {
    const ModelRecord ground = PlanarModel(-20, -20, 40, 20, {100, 0, 0});
    const BandSet bands = {{}, {0, 2}, {2, 2.55}, {2.55, 9}};
    struct Case {
        double L;
        std::vector<double> expected;  // bands 1..3
    } cases[] = {
        // Formation 98 -> 97.5: depths 2.2, 2.4, 2.5 at 10, 20, 25.
        {25, {0, 25, 0}},
        {20, {0, 20, 0}},
    };
    for (const auto& c : cases) {
        PipeCase p(c.L, 98, 98 - 0.02 * c.L);
        std::vector<double> lengths(4, 0.0);
        SurfaceVolumes volumes = EmptySurfaceVolumes();
        TrenchMeasure out;
        p.trench.TrenchVolume(ground, none, volumes, out, 1, false, bands, lengths, false);
        for (std::size_t j = 1; j <= 3; ++j) EXPECT_NEAR(lengths[j], c.expected[j - 1], 1e-6) << c.L << " band " << j;
    }
    // Chambers of no length: the pipe runs exactly 20 m, samples at 10 and
    // 20 (depths 2.2 and 2.4), and the up end's piece counts once.
    {
        PipeCase exact(20, 98, 97.6, 0, 0);
        std::vector<double> lengths(4, 0.0);
        SurfaceVolumes volumes = EmptySurfaceVolumes();
        TrenchMeasure out;
        exact.trench.TrenchVolume(ground, none, volumes, out, 1, false, bands, lengths, false);
        // The average of the samples at 0, 10 and 20 (2.0, 2.2, 2.4): the up
        // end, at a whole multiple of 10, is sampled once.
        EXPECT_NEAR(out.avgDepth, 2.2, 1e-9);
        EXPECT_NEAR(lengths[1], 0, 1e-9);
        EXPECT_NEAR(lengths[2], 20, 1e-9);
        EXPECT_NEAR(lengths[3], 0, 1e-9);
    }
    // Pieces of 10, 10 and 5 to the bands of the depths at their far ends.
    PipeCase p(25, 98, 96);  // depths 2.8 at 10, 3.6 at 20, 4.0 at 25
    const BandSet split = {{}, {0, 3}, {3, 3.8}, {3.8, 9}};
    std::vector<double> lengths(4, 0.0);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    TrenchMeasure out;
    p.trench.TrenchVolume(ground, none, volumes, out, 1, false, split, lengths, false);
    EXPECT_NEAR(lengths[1], 10, 1e-6);
    EXPECT_NEAR(lengths[2], 10, 1e-6);
    EXPECT_NEAR(lengths[3], 5, 1e-6);
}

// The bands of the two-model measure take the lower model at each sample.
// Ground level at 100; a finished model at 100.5 - 0.05 x, lower from x = 10
// on. Formation 98 -> 96 over 25 m: depths 2.0, 2.8 (the two models equal
// at 10), 3.1 (finished 99.5 at 20) and 3.25 (finished 99.25 at 25); on the
// ground alone 2.0, 2.8, 3.6 and 4.0.
TEST_F(VolumeTest, BandLengthsFromTheLowerOfTwoModels) {
    const ModelRecord ground = PlanarModel(-20, -20, 40, 20, {100, 0, 0});
    const ModelRecord finished = PlanarModel(-20, -20, 40, 20, {100.5, -0.05, 0});
    const BandSet split = {{}, {0, 3}, {3, 3.8}, {3.8, 9}};
    const struct {
        const char* name;
        const ModelRecord* finished;
        std::vector<double> bands;  // 1..3
        double avgDepth;
        std::size_t given;  // the length of the caller's array
    } cases[] = {
        {"finished lower upstream", &finished, {10, 15, 0}, (2.0 + 2.8 + 3.1 + 3.25) / 4, 4},
        {"no finished model", &none, {10, 10, 5}, (2.0 + 2.8 + 3.6 + 4.0) / 4, 4},
        // An empty array is widened to every band, each starting at 0.
        {"the caller's array empty", &none, {10, 10, 5}, (2.0 + 2.8 + 3.6 + 4.0) / 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PipeCase p(25, 98, 96);
        std::vector<double> lengths(c.given, 0.0);
        SurfaceVolumes volumes = EmptySurfaceVolumes();
        TrenchMeasure out;
        p.trench.TrenchVolumeTwoModels(ground, *c.finished, none, volumes, out, 5.0, false, false, split, lengths,
                                       false);
        ASSERT_EQ(lengths.size(), 4u);
        for (std::size_t j = 1; j <= 3; ++j) EXPECT_NEAR(lengths[j], c.bands[j - 1], 1e-5) << "band " << j;
        EXPECT_NEAR(out.avgDepth, c.avgDepth, 1e-5);
        EXPECT_NEAR(out.planLength, 25, 1e-5);
    }
}

// Which pipe types have a trench to measure: against one model, a type with
// a shallow or a deep width above 0; against two, a type with either width
// not below 0. Ground 100, formation 98 -> 97 over 10 m: mean depth 2.5,
// below the wide trench depth of 5, so the shallow width digs 25 per metre
// of it.
TEST_F(VolumeTest, TheTrenchWidthsSayWhetherAPipeIsMeasured) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    struct Case {
        double shallow, deep;
        bool oneMeasured;
        double oneVolume;
        bool twoMeasured;
        double twoVolume;
    } cases[] = {
        {1, 0, true, 25, true, 25},     // a shallow width alone
        {0, 1.5, true, 0, true, 0},     // a deep width alone: the shallow one (0) digs
        {0, 0.9, true, 0, true, 0},     // the same with a deep width under a metre
        {0, 0, false, 0, true, 0},      // no widths: measured against two models only
        {1, -1, true, 25, true, 25},    // a deep width below 0 beside a shallow one
        {0.5, -1, true, 12.5, true, 12.5},  // the same with a shallow width under a metre
        // A shallow width below 0 beside a deep width of 0: not measured
        // against one model; against two the deep width makes it measured,
        // and the shallow trench's sides at -w / 2 and +w / 2 dig 1 m wide.
        {-1, 0, false, 0, true, 25},
    };
    for (const Case& c : cases) {
        PipeCase p(10, 98, 97);
        p.def.pShallowDepth = c.shallow;
        p.def.pDeepDepth = c.deep;
        p.trench.initialise(&p.down, &p.up, p.def);
        BandSet bands(1);
        std::vector<double> lengths(1);
        SurfaceVolumes volumes = EmptySurfaceVolumes();
        TrenchMeasure one;
        EXPECT_NEAR(p.trench.TrenchVolume(ground, none, volumes, one, 5.0, false, bands, lengths, false), c.oneVolume,
                    1e-5)
            << c.shallow << "/" << c.deep;
        EXPECT_EQ(one.lengthWritten, c.oneMeasured) << c.shallow << "/" << c.deep;
        volumes = EmptySurfaceVolumes();
        TrenchMeasure two;
        EXPECT_NEAR(p.trench.TrenchVolumeTwoModels(ground, ModelRecord{}, none, volumes, two, 5.0, false, false, bands,
                                                   lengths, false),
                    c.twoVolume, 1e-5)
            << c.shallow << "/" << c.deep;
        EXPECT_EQ(two.lengthWritten, c.twoMeasured) << c.shallow << "/" << c.deep;
        if (c.twoMeasured) {
            EXPECT_NEAR(two.planLength, 10, 1e-5);
        }
    }
}

TEST_F(VolumeTest, ATrenchWithoutItsChambersMeasuresNothing) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeTrench unset;
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    EXPECT_EQ(unset.TrenchVolume(ground, none, volumes, out, 1.0, false, bands, lengths, false), 0);
    EXPECT_FALSE(out.lengthWritten);
    EXPECT_FALSE(out.depthWritten);
    // A pipe initialised with one chamber that never was (its up node not
    // placed): nothing measured against either model, and the band
    // lengths and surface volumes carried in stay as they were.
    PipeCase p(10, 98, 97);
    Manhole unplaced;
    p.trench.initialise(&p.down, &unplaced, p.def);
    BandSet split = {{}, {0, 9}};
    for (const bool two : {false, true}) {
        std::vector<double> carried = {0, 4};
        volumes = EmptySurfaceVolumes();
        volumes[1] = 7;
        TrenchMeasure half;
        const double v = two ? p.trench.TrenchVolumeTwoModels(ground, ModelRecord{}, none, volumes, half, 1.0, false,
                                                               false, split, carried, false)
                             : p.trench.TrenchVolume(ground, none, volumes, half, 1.0, false, split, carried, false);
        EXPECT_EQ(v, 0) << two;
        EXPECT_EQ(carried[1], 4) << two;
        EXPECT_EQ(volumes[1], 7) << two;
        EXPECT_FALSE(half.lengthWritten || half.depthWritten || half.widthWritten || half.gradientWritten) << two;
    }
}

TEST_F(VolumeTest, ATrenchOffBothModelsHasNoAverageDepth) {
    const ModelRecord far = PlanarModel(500, 500, 600, 600, {100, 0, 0});
    PipeCase p(10, 98, 97);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    p.trench.TrenchVolumeTwoModels(far, ModelRecord{}, none, volumes, out, 1.0, false, false, bands, lengths, false);
    EXPECT_EQ(out.avgDepth, kNoAverageDepth);
    EXPECT_EQ(out.trenchWidth, p.def.pShallowDepth);
    TrenchMeasure alone;
    volumes = EmptySurfaceVolumes();
    p.trench.TrenchVolume(far, none, volumes, alone, 1.0, false, bands, lengths, false);
    EXPECT_FALSE(alone.depthWritten);
    // A model under the down end only: the one sample with a level (ground
    // 100 over the formation 98 at chainage 0) is the average, 2.0; the
    // sample at 10 m, off the model, is not counted.
    const ModelRecord downEnd = PlanarModel(-5, -5, 5, 5, {100, 0, 0});
    volumes = EmptySurfaceVolumes();
    TrenchMeasure one;
    p.trench.TrenchVolumeTwoModels(downEnd, ModelRecord{}, none, volumes, one, 1.0, false, false, bands, lengths,
                                   false);
    EXPECT_NEAR(one.avgDepth, 2.0, 1e-5);
    // Against the one model alike.
    volumes = EmptySurfaceVolumes();
    TrenchMeasure single;
    p.trench.TrenchVolume(downEnd, none, volumes, single, 1.0, false, bands, lengths, false);
    EXPECT_TRUE(single.depthWritten);
    EXPECT_NEAR(single.avgDepth, 2.0, 1e-5);
}

TEST_F(VolumeTest, TheLowerModelGivesTheDepthAndTheGroundTheVolume) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    const ModelRecord finished = PlanarModel(-20, -20, 30, 20, {99.5, 0, 0});
    PipeCase p(10, 98, 97);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    const double v =
        p.trench.TrenchVolumeTwoModels(ground, finished, none, volumes, out, 5.0, false, false, bands, lengths, false);
    EXPECT_NEAR(out.avgDepth, 2.0, 1e-6);  // from the finished model, 0.5 lower
    EXPECT_NEAR(v, 25, 1e-5);              // from the ground
}

// A caller may hand in empty band and surface arrays: they are widened to
// every band and every surface, the new slots starting at 0, whether the
// trench is cut straight from the model or through the excavation surfaces.
// Ground 100, inverts 98 -> 96 over 25 m: depths 2.0, 2.8, 3.6 and 4.0 at
// 0, 10, 20 and 25, mean 3.1 beyond the wide trench depth 1, so 1.5 wide:
// 1.5 x 25 x (2 + 4) / 2 = 112.5 cubic metres, all on surface 1 (no
// location model); pieces of 10, 10 and 5 to the three bands.
TEST(PipeTrench, EmptyBandAndSurfaceArraysAreWidened) {
    const ModelRecord ground = PlanarModel(-20, -20, 40, 20, {100, 0, 0});
    const ModelRecord none;
    const BandSet split = {{}, {0, 3}, {3, 3.8}, {3.8, 9}};
    test::PlanarSurfaces surfaces;
    for (const bool standIn : {false, true}) {
        std::optional<ExcavationSurfacesOverride> use;
        if (standIn) use.emplace(surfaces);
        PipeCase p(25, 98, 96);
        SurfaceVolumes volumes;
        std::vector<double> lengths;
        TrenchMeasure out;
        const double v = p.trench.TrenchVolume(ground, none, volumes, out, 1, false, split, lengths, false);
        EXPECT_NEAR(v, 112.5, 1e-4) << standIn;
        EXPECT_EQ(out.trenchWidth, 1.5) << standIn;
        ASSERT_EQ(lengths.size(), 4u) << standIn;
        const double expected[] = {0, 10, 10, 5};
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(lengths[j], expected[j], 1e-6) << standIn << " band " << j;
        ASSERT_GE(volumes.size(), 256u) << standIn;
        for (std::size_t s = 0; s < volumes.size(); ++s)
            EXPECT_NEAR(volumes[s], s == 1 ? v : 0.0, 1e-9) << standIn << " surface " << s;
    }
}

// Short trenches: the bottom runs from the down formation to the up one
// however short the pipe. Walls 0.8 m apart, inverts 98 -> 97.96: depths
// 2.0 and 2.04 under ground at 100, mean 2.02.
TEST_F(VolumeTest, AShortTrenchSlopesFromEndToEnd) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(0.8, 98, 97.96, 0, 0);
    BandSet bands(1);
    std::vector<double> lengths(1);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    TrenchMeasure out;
    p.trench.TrenchVolume(ground, none, volumes, out, 5.0, false, bands, lengths, false);
    EXPECT_NEAR(out.avgDepth, 2.02, 1e-9);
    EXPECT_NEAR(out.planLength, 0.8, 1e-9);
    EXPECT_NEAR(out.gradient, 0.05, 1e-9);
}

TEST_F(VolumeTest, ACurvedPipeRunsAlongItsArc) {
    const ModelRecord ground = PlanarModel(-40, -40, 40, 40, {100, 0, 0});
    // Radius 20 between centres 20 apart: the arc is 2 20 asin(0.5) = 20.944.
    PipeCase p(20, 98, 97, 20);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    const double v = p.trench.TrenchVolume(ground, none, volumes, out, 5.0, false, bands, lengths, false);
    EXPECT_NEAR(out.planLength, 20.944, 5e-4);
    EXPECT_NEAR(out.gradient, 1 / 20.944, 1e-4);
    // The strip between the two edges only, laid out by chords every 5 m:
    // 51.864 worked over its quadrilaterals with the depth running from 2 to
    // 3 along the arc (width x arc x mean depth, 52.36, less the chords' cut;
    // a bottom run by the chord's grade, overshooting the far end, gave 52.35).
    EXPECT_NEAR(v, 51.864, 0.1);
    // Depths along the arc (formation 98 -> 97 over the arc of 20.944, ground
    // 100): 2, 2 + 10 / 20.944, 2 + 20 / 20.944 and 3 at 0, 10, 20 and the end.
    const double arc = 40 * std::asin(0.5);
    EXPECT_NEAR(out.avgDepth, (2 + (2 + 10 / arc) + (2 + 20 / arc) + 3) / 4, 1e-6);
    // The samples lie on the arc itself. A positive radius turns clockwise,
    // so the arc bows north about the centre (10, -sqrt(300)); at 10 and 20
    // along it (turned 0.5 and 1 radian from the start's 120 degrees) it
    // stands at y = 20 sin(120 deg - 0.5 rad) - sqrt(300) = 2.673923 and
    // 20 sin(120 deg - 1 rad) - sqrt(300) = 0.452512. On ground rising 0.1
    // per metre north the depths there are 2.744857 and 3.000181.
    {
        const ModelRecord northward = PlanarModel(-40, -40, 40, 40, {100, 0, 0.1});
        PipeCase q(20, 98, 97, 20);
        SurfaceVolumes dug = EmptySurfaceVolumes();
        TrenchMeasure onSlope;
        q.trench.TrenchVolume(northward, none, dug, onSlope, 5.0, false, bands, lengths, false);
        const double y10 = 20 * std::sin(2 * kPiVolumeClasses / 3 - 0.5) - std::sqrt(300.0);
        const double y20 = 20 * std::sin(2 * kPiVolumeClasses / 3 - 1.0) - std::sqrt(300.0);
        EXPECT_NEAR(y10, 2.673923, 1e-6);
        EXPECT_NEAR(onSlope.avgDepth,
                    (2 + (2 + 0.1 * y10 + 10 / arc) + (2 + 0.1 * y20 + 20 / arc) + 3) / 4, 1e-6);
    }
    // Each piece goes to the band of the depth at its far end: 10 m at 2.477
    // to the first band, 10 m at 2.955 and the last 0.944 m at 3 to the third
    // (the trench bottom ends at the far end's formation, never beyond it).
    const BandSet split = {{}, {0, 2.5}, {2.5, 2.9}, {2.9, 9}};
    std::vector<double> byBand(4, 0.0);
    PipeCase banded(20, 98, 97, 20);
    SurfaceVolumes again = EmptySurfaceVolumes();
    TrenchMeasure measured;
    banded.trench.TrenchVolume(ground, none, again, measured, 5.0, false, split, byBand, false);
    EXPECT_NEAR(byBand[1], 10, 1e-6);
    EXPECT_NEAR(byBand[2], 0, 1e-9);
    EXPECT_NEAR(byBand[3], arc - 10, 1e-6);
    // Measured to the wall faces the plan length is the arc less each
    // chamber's half length (0.1) and its wall (0.2).
    PipeCase walled(20, 98, 97, 20, 0.2);
    SurfaceVolumes faces = EmptySurfaceVolumes();
    TrenchMeasure toFaces;
    walled.trench.TrenchVolume(ground, none, faces, toFaces, 5.0, false, bands, lengths, true);
    EXPECT_NEAR(toFaces.planLength, arc - 2 * (0.1 + 0.2), 1e-6);
    TrenchMeasure toCentres;  // less the half lengths only
    faces = EmptySurfaceVolumes();
    walled.trench.TrenchVolume(ground, none, faces, toCentres, 5.0, false, bands, lengths, false);
    EXPECT_NEAR(toCentres.planLength, arc - 2 * 0.1, 1e-6);
    // A chamber taken down (at either end) leaves the curve nothing to run
    // between: no volume and nothing written.
    for (const bool downGone : {true, false}) {
        PipeCase q(20, 98, 97, 20);
        (downGone ? q.down : q.up).tearDown();
        TrenchMeasure none2;
        EXPECT_EQ(q.trench.TrenchVolume(ground, none, volumes, none2, 5.0, false, bands, lengths, false), 0);
        EXPECT_FALSE(none2.lengthWritten || none2.depthWritten) << downGone;
    }
}

TEST_F(VolumeTest, EndsInOnePlaceCannotHaveAGradient) {
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(0, 98, 97, 0, 0);  // measured to the very centres
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    EXPECT_THROW(p.trench.TrenchVolume(ground, none, volumes, out, 1, false, bands, lengths, false), RuntimeError);
    // The two-model measure has no trench outline to dig: no volume, and no
    // gradient written (never a made-up one).
    TrenchMeasure two;
    EXPECT_EQ(p.trench.TrenchVolumeTwoModels(ground, ModelRecord{}, none, volumes, two, 1, false, false, bands,
                                             lengths, false),
              0);
    EXPECT_FALSE(two.gradientWritten);
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

TEST(GroundServices, ATrenchOnPlanarGroundIsPlanAreaTimesMeanDepth) {
    ModelRecord none;
    const ModelRecord ground = PlanarModel(-20, -20, 30, 20, {100, 0, 0});
    PipeCase p(10, 98, 97);
    p.def.pDeepDepth = 1;
    p.trench.initialise(&p.down, &p.up, p.def);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    EXPECT_NEAR(p.trench.TrenchVolume(ground, none, volumes, out, 1.0, false, bands, lengths, false), 25, 1e-5);
    EXPECT_NEAR(volumes[1], 25, 1e-5);
    // A model of one triangle, (-40, -20), (30, -20), (30, 50) at 100, is a
    // model: the sampled outline inside it digs the same 25.
    ModelRecord one = PlanarModel(-40, -20, 30, 50, {100, 0, 0}, 1);
    ASSERT_EQ(one.NumTris, 2);
    one.Tri.pop_back();
    one.Adj.pop_back();
    one.Con.pop_back();
    one.Layers.pop_back();
    one.NumTris = 1;
    one.Adj[1] = {0, 0, 0};
    one.RebuildLocator();
    volumes = EmptySurfaceVolumes();
    TrenchMeasure two;
    EXPECT_NEAR(p.trench.TrenchVolumeTwoModels(one, ModelRecord{}, none, volumes, two, 1.0, false, false, bands,
                                               lengths, false),
                25, 1e-5);
    // A curved trench: the strip along the arc.
    PipeCase c(20, 98, 97, 20);
    const ModelRecord wide = PlanarModel(-40, -40, 40, 40, {100, 0, 0});
    volumes = EmptySurfaceVolumes();
    const double v = c.trench.TrenchVolume(wide, none, volumes, out, 5.0, false, bands, lengths, false);
    EXPECT_NEAR(out.planLength, 20.944, 5e-4);
    EXPECT_NEAR(v, 51.864, 0.1);  // the strip along the arc, as above
}

// A straight trench whose up end lies beyond the model's east edge (x = 8):
// the level there is the model's extended, less the dip of the edge
// triangle's surface as inside. Ground 100 dipped 0.2 everywhere, formation
// 98 -> 97: depths 99.8 - 98 at 0 and 99.8 - 97 at the up end, mean 2.3.
TEST(GroundServices, ALevelBeyondTheEdgeTakesTheDipOff) {
    ModelRecord none;
    const ModelRecord ground = PlanarModel(-20, -20, 8, 20, {100, 0, 0}, 4, 1, 1, 1e300, 0.2, 0.2);
    PipeCase p(10, 98, 97);
    SurfaceVolumes volumes = EmptySurfaceVolumes();
    BandSet bands(1);
    std::vector<double> lengths(1);
    TrenchMeasure out;
    p.trench.TrenchVolume(ground, none, volumes, out, 5.0, false, bands, lengths, false);
    EXPECT_NEAR(out.avgDepth, 2.3, 1e-6);
}

// A trench's outline triangle 1.2 m across and 20 long over rolling ground
// surveyed at 2.5 m: its pieces make up the ground over it exactly. (The
// triangulated excavation model lost a crossing on a long side of such a
// triangle, and with it 0.8 % of the cut.) The exact volumes are the
// outline clipped by every survey triangle, each part's linear depth
// integrated on its own.
TEST(GroundServices, TheExcavationOfAThinTrenchTriangleIsTheGroundOverIt) {
    const auto rolling = [](double x, double y) {
        return 50 + std::sin(x * 0.37 + y * 0.11) * 1.7 + std::cos(y * 0.53 - x * 0.07) * 1.1 + 0.002 * (x - 400000);
    };
    const ModelRecord ground = ground::test::GridModel(24, 16, 2.5, 400000, 300000, rolling);
    const std::array<PlanCorner, 3> triangle = {PlanCorner{400033.5901606425, 300025.6491348490, 50.1358618460},
                                                PlanCorner{400032.6818860821, 300024.8648916960, 50.1358618460},
                                                PlanCorner{400047.5015001502, 300009.5376575261, 46.6747433329}};
    GroundExcavationSurfaces surfaces;
    std::vector<ExcavationPiece> pieces;
    surfaces.excavationPieces(triangle, ground, pieces);
    double cut = 0, fill = 0;
    for (const ExcavationPiece& piece : pieces) {
        double f = 0, c = 0;
        surfaces.volumeBetween(piece, f, c);
        cut += c;
        fill += f;
        EXPECT_EQ(piece.surface, 1);
    }
    EXPECT_NEAR(cut, 9.402566174, 1e-6);
    EXPECT_NEAR(fill, 3.111789749, 1e-6);
}

}  // namespace
}  // namespace fluvanta::reports
