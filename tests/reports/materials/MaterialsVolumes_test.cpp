#include "reports/materials/MaterialsVolumes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/geometry/GeometryConstants.h"
#include "exchange/terrain/TrenchExport.h"
#include "ground/SampleSurvey.h"
#include "network/calc/JunctionPositions.h"
#include "network/file/NetworkFileLoading.h"
#include "network/worksheets/Lookups.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/ui/RecordingUi.h"
#include "reports/materials/MaterialsTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::MaterialsNetwork;
using test::ReportWorksheets;
using test::TrenchPipe;

constexpr double kE = 412345.0, kN = 287654.0;  // survey coordinates of the down manhole

// A straight pipe along the easting from MH01 (down) to MH02 (up) whose
// length between centres, fall included, is `length`. Node types not in the
// library have no walls, so the outer-wall length is the centre length.
class VolumesTest : public ::testing::Test {
protected:
    void lay(double length, double downCover, double upCover, double downInvert, double upInvert,
             const PipeDetails& def) {
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1)}, {def}, {}, {});
        const double fall = upInvert - downInvert;
        const double plan = std::sqrt(length * length - fall * fall);
        net.node(1, "MH01", kE, kN, downCover, downInvert, "CHAMBER-X");
        net.node(2, "MH02", kE + plan, kN, upCover, upInvert, "CHAMBER-X");
        net.pipe(1, "MH01", "MH02", downInvert, upInvert, def.ID, kGuid);
    }
    MaterialsVolumes fromRow(std::int32_t row = 1) {
        MaterialsVolumes mv;
        mv.parentGrid(&net.grid);
        mv.pipeRowNumber(row);
        return mv;
    }
    static constexpr const char* kGuid = "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}";
    MaterialsNetwork net;
};

TEST(PipeSegmentArea, HalfAndWholeCircle) {
    EXPECT_NEAR(PipeSegmentArea(0.25, 0.25), 0.0982, 5e-5);
    EXPECT_NEAR(PipeSegmentArea(0.25, 0.5), 0.1963, 5e-5);
    EXPECT_EQ(PipeSegmentArea(0.25, 0), 0);
    // A chord a quarter of the way up: r^2 acos(1/2) - (r/2) sqrt(3/4 r^2)... by hand for r = 1:
    // acos(0.5) - 0.5 * sqrt(0.75) = 1.047198 - 0.433013 = 0.614185.
    EXPECT_NEAR(PipeSegmentArea(1.0, 0.5), 0.614185, 1e-6);
    // A height above the pipe's crown takes the whole circle: 0.25^2 pi.
    EXPECT_NEAR(PipeSegmentArea(0.25, 0.6), 0.1963495, 1e-7);
    EXPECT_NEAR(PipeSegmentArea(0.25, 0.74), 0.1963495, 1e-7);
    // No circle, or a chord below the bottom, holds no area.
    EXPECT_EQ(PipeSegmentArea(-0.25, 0.1), 0);
    EXPECT_EQ(PipeSegmentArea(0, 0.1), 0);
    EXPECT_EQ(PipeSegmentArea(0.25, -0.1), 0);
}

TEST_F(VolumesTest, WorkedExampleOfOneSection) {
    // Width 0.6 (deep: the trench is 1.61 deep at both ends), length 10,
    // wall 0.01, bore 0.1 (OD 0.12), bed 0.1, side fill 0.2, selected 0.3,
    // mean depth 1.5.
    lay(10.0, 101.5, 101.56, 100.0, 100.06, TrenchPipe("100", 0.1, 0.01, 0.1, 0.2, 0.3, 0.45, 0.6));
    // The length is right when it is the first thing read.
    EXPECT_NEAR(fromRow().pipeLength(), 10.0, 1e-6);
    EXPECT_NEAR(fromRow().planLength(), 10.0, 1e-6);
    MaterialsVolumes mv = fromRow();
    EXPECT_EQ(mv.trenchPattern(), 4);
    EXPECT_NEAR(mv.pipeLength(), 10.0, 1e-6);
    EXPECT_NEAR(mv.averageDepth(), 1.5, 1e-9);
    struct Case {
        std::int32_t layer;
        double volume;
    };
    const Case cases[] = {{1, 9.66}, {2, 0.6}, {3, 1.0869}, {4, 1.8}, {5, 6.06}, {6, 0.1131}};
    for (const auto& c : cases) EXPECT_NEAR(mv.CalcVolume(c.layer), c.volume, 5e-5) << "layer " << c.layer;
    for (std::int32_t other : {0, 7, -1}) EXPECT_EQ(mv.CalcVolume(other), 0) << other;
}

TEST_F(VolumesTest, ProfileSamples) {
    struct Case {
        double length;
        std::vector<double> distances;
    };
    // A length that is a whole multiple of 10 has its up end once, not twice.
    const Case cases[] = {{25, {0, 10, 20, 25}}, {20, {0, 10, 20}}, {9.99, {0, 9.99}}, {10, {0, 10}},
                          {30.5, {0, 10, 20, 30, 30.5}}, {0.8, {0, 0.8}}};
    for (const auto& c : cases) {
        lay(c.length, 101.0, 101.5, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
        MaterialsVolumes mv = fromRow();
        const auto p = mv.arrayInvertCover();
        ASSERT_EQ(p.size(), c.distances.size()) << c.length;
        for (std::size_t k = 0; k < p.size(); ++k) EXPECT_NEAR(p[k].distance, c.distances[k], 1e-6) << c.length;
        EXPECT_DOUBLE_EQ(p.front().invert, 99.0);
        EXPECT_DOUBLE_EQ(p.back().invert, 99.4);
        EXPECT_DOUBLE_EQ(p.back().cover, 101.5);
        EXPECT_GT(mv.CalcVolume(kLayerExcavation), 0) << c.length;  // a short pipe is dug too
    }
}

TEST_F(VolumesTest, AverageDepthWeighsEverySampleOnce) {
    // 25 m, the ground rising 1.0 over a level invert: depths 2.0 at 0, 2.4
    // at 10, 2.8 at 20 and 3.0 at 25.
    lay(25, 101.0, 102.0, 99.0, 99.0, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    EXPECT_NEAR(fromRow().averageDepth(), (2.0 + 2.4 + 2.8 + 3.0) / 4, 1e-9);
    // 20 m, the ground rising 1.0: depths 2.0, 2.5 and 3.0, the up end once.
    lay(20, 101.0, 102.0, 99.0, 99.0, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    EXPECT_NEAR(fromRow().averageDepth(), 2.5, 1e-9);
}

TEST_F(VolumesTest, TrenchPatterns) {
    struct Case {
        const char* what;
        double length, downCover, upCover, downInvert, upInvert, wide;
        std::int32_t pattern;
        double chainage;
    };
    // Bed 0.1 and wall 0.01: the trench depth is cover - invert + 0.11.
    const Case cases[] = {
        {"both deep (2.11, 2.61)", 30, 101.0, 102.0, 99.0, 99.5, 1.5, 4, 0},
        {"both shallow", 30, 100.0, 100.3, 99.0, 99.2, 1.5, 3, 0},
        {"shallow down, deep up (1.0, 2.0)", 30, 99.89, 101.09, 99.0, 99.2, 1.5, 1, 15},
        {"deep down, shallow up (2.0, 1.0)", 30, 100.89, 100.09, 99.0, 99.2, 1.5, 2, 15},
        {"shallow down, deep up (1.2, 1.6) at 3/4", 20, 100.09, 100.69, 99.0, 99.2, 1.5, 1, 15},
    };
    for (const auto& c : cases) {
        gWideTrenchDepth = c.wide;
        lay(c.length, c.downCover, c.upCover, c.downInvert, c.upInvert,
            TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
        MaterialsVolumes mv = fromRow();
        EXPECT_EQ(mv.trenchPattern(), c.pattern) << c.what;
        // The chainage of an ordinary pipe is measured along its length.
        EXPECT_NEAR(mv.trenchChainage(), c.chainage, 1e-5) << c.what;
    }
}

TEST_F(VolumesTest, WidthChangesAtTheChainage) {
    // Down end 1.0 deep, up end 2.0 deep over 30 m with a wide depth of 1.5:
    // the first 15 m shallow (0.6), the rest deep (1.0). Level pipe, so plan = length.
    gWideTrenchDepth = 1.5;
    lay(30, 99.89, 100.89, 99.0, 99.0, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    MaterialsVolumes mv = fromRow();
    ASSERT_EQ(mv.trenchPattern(), 1);
    ASSERT_NEAR(mv.trenchChainage(), 15, 1e-9);
    EXPECT_NEAR(mv.CalcVolume(kLayerBedding), 0.1 * (0.6 * 15 + 1.0 * 15), 1e-9);
    // Worked by hand: samples at 0, 10, 20, 30 with depths (cover - invert)
    // 0.89, 1.2233, 1.5567, 1.89: mean 1.39. Excavation (0.01 + 1.39 + 0.1) x
    // (0.6 x 15 + 1.0 x 15) = 1.5 x 24 = 36.
    EXPECT_NEAR(mv.averageDepth(), 1.39, 1e-9);
    EXPECT_NEAR(mv.CalcVolume(kLayerExcavation), 36.0, 1e-9);
    // Pipe: (0.075 + 0.01)^2 x pi x 30 = 0.680942...
    EXPECT_NEAR(mv.CalcVolume(kLayerPipe), 0.085 * 0.085 * PI * 30, 1e-12);
}

TEST_F(VolumesTest, WidthsOfEachPattern) {
    // 30 m, inverts 99.0 to 99.3, bed 0.1 and wall 0.01, wide depth 1.5:
    // the trench depth is cover - invert + 0.11. A depth of 2.5 at one end
    // and 1.0 at the other changes width 1.0 / 1.5 of the way from the deep end.
    struct Case {
        const char* what;
        double downCover, upCover;
        std::int32_t pattern;
        double chainage, bedding;
    };
    const Case cases[] = {
        {"deep (2.5, 2.5)", 101.39, 101.69, 4, 0, 0.1 * 1.0 * 30},
        {"shallow (1.0, 1.0)", 99.89, 100.19, 3, 0, 0.1 * 0.6 * 30},
        {"shallow then deep (1.0, 2.5)", 99.89, 101.69, 1, 10, 0.1 * (0.6 * 10 + 1.0 * 20)},
        {"deep then shallow (2.5, 1.0)", 101.39, 100.19, 2, 20, 0.1 * (1.0 * 20 + 0.6 * 10)},
    };
    gWideTrenchDepth = 1.5;
    for (const auto& c : cases) {
        lay(30, c.downCover, c.upCover, 99.0, 99.3, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
        // Each value is right at the first read of a fresh calculator too
        // (positions are kept to the micrometre).
        EXPECT_NEAR(fromRow().trenchChainage(), c.chainage, 1e-6) << c.what;
        EXPECT_NEAR(fromRow().planLength(), 30, 1e-6) << c.what;
        MaterialsVolumes mv = fromRow();
        EXPECT_EQ(mv.trenchPattern(), c.pattern) << c.what;
        EXPECT_NEAR(mv.CalcVolume(kLayerBedding), c.bedding, 1e-6) << c.what;
    }
}

// Bed 0.1 and wall 0.01 with a wide depth of 1.2: an end whose cover
// stands 1.09 above its invert is 1.2 deep, at the wide depth and so
// shallow, although the sums of its levels come out a few units of the
// last binary digit beyond 1.2. Both ends there are shallow throughout; one
// there and the other 2.0 deep changes width at the end that is at it.
TEST_F(VolumesTest, EndsAtTheWideDepthByTheirLevelsAreShallow) {
    struct Case {
        const char* what;
        double downCover, upCover;
        std::int32_t pattern;
        double chainage;
    };
    const Case cases[] = {
        {"both at 1.2", 100.09, 100.29, 3, 0},
        {"down at 1.2, up 2.0 deep", 100.09, 101.09, 1, 0},
        {"down 2.0 deep, up at 1.2", 100.89, 100.29, 2, 30},
    };
    gWideTrenchDepth = 1.2;
    for (const auto& c : cases) {
        lay(30, c.downCover, c.upCover, 99.0, 99.2, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
        MaterialsVolumes mv = fromRow();
        EXPECT_EQ(mv.trenchPattern(), c.pattern) << c.what;
        EXPECT_NEAR(mv.trenchChainage(), c.chainage, 1e-6) << c.what;
    }
}

TEST_F(VolumesTest, EndAtTheWideDepthIsShallow) {
    // Bed 0.25 and wall 0.25 keep the depths exact: 100.5 - (99.5 - 0.5) = 1.5.
    gWideTrenchDepth = 1.5;
    lay(30, 100.5, 100.75, 99.5, 99.75, TrenchPipe("150", 0.15, 0.25, 0.25, 0.2, 0.3, 0.6, 1.0));
    EXPECT_EQ(fromRow().trenchPattern(), 3);
}

TEST_F(VolumesTest, ChangeAtTheDownEndIsTheSecondWidthThroughout) {
    // The down end exactly at the wide depth (shallow), the up end deep
    // (2.5): the change point is the down end itself, so the whole trench is deep.
    gWideTrenchDepth = 1.5;
    lay(30, 100.5, 101.75, 99.5, 99.75, TrenchPipe("150", 0.15, 0.25, 0.25, 0.2, 0.3, 0.6, 1.0));
    MaterialsVolumes mv = fromRow();
    ASSERT_EQ(mv.trenchPattern(), 1);
    ASSERT_EQ(mv.trenchChainage(), 0);
    EXPECT_NEAR(mv.CalcVolume(kLayerBedding), 0.25 * 1.0 * 30, 1e-6);
}

// Every layer 0 or more and the layers adding up to the excavation, over a
// sweep of fill depths below, across and above a pipe of outside diameter 0.5.
TEST_F(VolumesTest, LayersNeverNegativeOverASweepOfFills) {
    const double fills[] = {0, 0.05, 0.1, 0.2, 0.25, 0.3, 0.45, 0.5, 0.6};
    for (double s : fills)
        for (double f : fills) {
            lay(12, 102.5, 102.7, 100.0, 100.2, TrenchPipe("450", 0.46, 0.02, 0.1, s, f, 0.6, 1.2));
            MaterialsVolumes mv = fromRow();
            double sum = 0;
            for (std::int32_t layer = 2; layer <= 6; ++layer) {
                const double v = mv.CalcVolume(layer);
                EXPECT_GE(v, -1e-12) << "s " << s << " f " << f << " layer " << layer;
                sum += v;
            }
            EXPECT_NEAR(sum, mv.CalcVolume(kLayerExcavation), 1e-9) << "s " << s << " f " << f;
        }
}

TEST_F(VolumesTest, ShallowFillsTakeOnlyThePipeInsideThem) {
    // OD 0.5, side fill 0.1, selected fill 0.05, width 0.6: the selected fill
    // holds the band of pipe from 0.1 to 0.15, the backfill the rest above.
    gWideTrenchDepth = 5;  // shallow throughout: width 0.6
    lay(10, 102.5, 102.5, 100.0, 100.0, TrenchPipe("450", 0.46, 0.02, 0.1, 0.1, 0.05, 0.6, 1.2));
    MaterialsVolumes mv = fromRow();
    const double r = 0.25, L = 10, h = 2.5, t = 0.02;
    const double band = PipeSegmentArea(r, 0.15) - PipeSegmentArea(r, 0.1);
    EXPECT_NEAR(mv.CalcVolume(kLayerSelectedFill), (0.05 * 0.6 - band) * L, 1e-9);
    EXPECT_GT(mv.CalcVolume(kLayerSelectedFill), 0);
    EXPECT_NEAR(mv.CalcVolume(kLayerBackfill), ((t + h - 0.15) * 0.6 - (PI * r * r - PipeSegmentArea(r, 0.15))) * L,
                1e-9);
    EXPECT_NEAR(mv.CalcVolume(kLayerSideFill), (0.1 * 0.6 - PipeSegmentArea(r, 0.1)) * L, 1e-9);
}

TEST_F(VolumesTest, FillCasesOfTheFormulas) {
    gWideTrenchDepth = 5;
    const double r = 0.25, L = 10, h = 2.5, t = 0.02, W = 0.6, P = PI * r * r * L;
    struct Case {
        double s, f;
        double side, selected, back;
    };
    const Case cases[] = {
        // No fills: the backfill is the trench above the bedding less the pipe.
        {0, 0, 0, 0, (t + h) * W * L - P},
        // Side fill 0.3, no selected fill: the backfill loses the cap above 0.3.
        {0.3, 0, (0.3 * W - PipeSegmentArea(r, 0.3)) * L, 0, ((t + h - 0.3) * W - PipeSegmentArea(r, 0.2)) * L},
        // Selected fill only, over the pipe.
        {0, 0.6, 0, 0.6 * W * L - P, (t + h - 0.6) * W * L},
        // Selected fill only, below the crown.
        {0, 0.2, 0, (0.2 * W - PipeSegmentArea(r, 0.2)) * L, ((t + h - 0.2) * W - PipeSegmentArea(r, 0.3)) * L},
        // Side fill over the pipe: the selected fill holds no pipe.
        {0.6, 0.3, 0.6 * W * L - P, 0.3 * W * L, (t + h - 0.9) * W * L},
        // Side fill part-way, selected fill over the crown.
        {0.2, 0.4, (0.2 * W - PipeSegmentArea(r, 0.2)) * L, (0.4 * W - PipeSegmentArea(r, 0.3)) * L,
         (t + h - 0.6) * W * L},
        // A side fill of 5 mm holds only the sliver of pipe below 5 mm.
        {0.005, 0.2, (0.005 * W - PipeSegmentArea(r, 0.005)) * L,
         (0.2 * W - PipeSegmentArea(r, 0.205) + PipeSegmentArea(r, 0.005)) * L,
         ((t + h - 0.205) * W - PI * r * r + PipeSegmentArea(r, 0.205)) * L},
        // A metre of selected fill over a thin side fill: it holds the rest of the pipe.
        {0.1, 1.0, (0.1 * W - PipeSegmentArea(r, 0.1)) * L, (1.0 * W - PI * r * r + PipeSegmentArea(r, 0.1)) * L,
         (t + h - 1.1) * W * L},
    };
    for (const auto& c : cases) {
        lay(10, 102.5, 102.5, 100.0, 100.0, TrenchPipe("450", 0.46, 0.02, 0.1, c.s, c.f, W, 1.2));
        MaterialsVolumes mv = fromRow();
        EXPECT_NEAR(mv.CalcVolume(kLayerSideFill), c.side, 1e-9) << c.s << " " << c.f;
        EXPECT_NEAR(mv.CalcVolume(kLayerSelectedFill), c.selected, 1e-9) << c.s << " " << c.f;
        EXPECT_NEAR(mv.CalcVolume(kLayerBackfill), c.back, 1e-9) << c.s << " " << c.f;
    }
}

TEST_F(VolumesTest, LoadingFromTheRow) {
    lay(20, 101.0, 101.5, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    // The Inlet Level counts over the down Outlet Level when it is set.
    net.grid.setText(kPipesSheet, gColPipeDownInlet, 1, "99.050");
    net.grid.setText(kPipesSheet, gColPipeType, 1, "150");
    MaterialsVolumes mv = fromRow();
    EXPECT_TRUE(mv.hasPipeSeg());
    EXPECT_DOUBLE_EQ(mv.lowerInletLevel(), 99.05);
    EXPECT_DOUBLE_EQ(mv.upperOutletLevel(), 99.4);
    EXPECT_EQ(mv.guid(), kGuid);
    EXPECT_FALSE(mv.junctionPipe());
    EXPECT_DOUBLE_EQ(mv.arrayInvertCover().front().invert, 99.05);
}

TEST_F(VolumesTest, TypeLookedUpWithoutRegardToCase) {
    lay(20, 101.0, 101.5, 99.0, 99.4, TrenchPipe("Storm150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    net.grid.setText(kPipesSheet, gColPipeType, 1, "storm150");
    MaterialsVolumes mv = fromRow();
    EXPECT_TRUE(mv.hasPipeSeg());
    EXPECT_GT(mv.CalcVolume(kLayerExcavation), 0);
}

TEST_F(VolumesTest, UnknownTypeGivesNothing) {
    lay(20, 101.0, 101.5, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    for (const char* type : {"", "225"}) {
        net.grid.setText(kPipesSheet, gColPipeType, 1, type);
        MaterialsVolumes mv = fromRow();
        EXPECT_FALSE(mv.hasPipeSeg()) << type;
        EXPECT_EQ(mv.trenchPattern(), 4);
        EXPECT_EQ(mv.trenchChainage(), 0);
        EXPECT_EQ(mv.averageDepth(), 0);
        for (std::int32_t layer = 1; layer <= 6; ++layer) EXPECT_EQ(mv.CalcVolume(layer), 0);
        int pattern = 0;
        double chainage = -1;
        EXPECT_FALSE(TrenchPatternOfRow(net.grid, 1, pattern, chainage));
    }
}

TEST_F(VolumesTest, RowZeroIsNoPipe) {
    // Row 0 holds the sheet's headings, not a pipe: asking for it finds
    // nothing, and a calculator given its values by hand keeps them.
    lay(20, 101.0, 101.5, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    int pattern = 0;
    double chainage = -1;
    EXPECT_FALSE(TrenchPatternOfRow(net.grid, 0, pattern, chainage));
    MaterialsVolumes mv;
    mv.lowerInlet(99.0);
    mv.upperOutlet(99.4);
    mv.parentGrid(&net.grid);
    mv.pipeRowNumber(0);
    EXPECT_DOUBLE_EQ(mv.lowerInletLevel(), 99.0);
    EXPECT_DOUBLE_EQ(mv.upperOutletLevel(), 99.4);
}

TEST_F(VolumesTest, PipeWhoseEndsCannotBePlacedHasNoVolume) {
    lay(20, 101.0, 101.5, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    net.grid.setText(kPipesSheet, gColPipeUpId, 1, "MH99");  // no such manhole
    MaterialsVolumes mv = fromRow();
    ASSERT_TRUE(mv.hasPipeSeg());
    EXPECT_EQ(mv.pipeLength(), 0);
    for (std::int32_t layer = 1; layer <= 6; ++layer) {
        const double v = mv.CalcVolume(layer);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(v, 0) << layer;
    }
    EXPECT_TRUE(std::isfinite(mv.averageDepth()));
}

TEST_F(VolumesTest, SetByPropertiesAndBuiltAtTheFirstReadWithEverything) {
    lay(10.0, 101.5, 101.56, 100.0, 100.06, TrenchPipe("100", 0.1, 0.01, 0.1, 0.2, 0.3, 0.45, 0.6));
    MaterialsVolumes mv;
    ManholeDetails down, up;
    down.ID = "MH01";
    down.coverLevel = 101.5;
    up.ID = "MH02";
    up.coverLevel = 101.56;
    mv.BottomNode(down);
    mv.topNode(up);
    mv.parentGrid(&net.grid);
    mv.lowerInlet(100.0);
    mv.upperOutlet(100.06);
    mv.pipeGuid(kGuid);
    // Without its definition the pipe reads pattern 4 and builds nothing...
    EXPECT_EQ(mv.trenchPattern(), 4);
    EXPECT_EQ(mv.CalcVolume(kLayerExcavation), 0);
    // ...and builds at the next read once the definition is given.
    mv.PipeSeg(*FindPipeDef("100"));
    EXPECT_NEAR(mv.CalcVolume(kLayerExcavation), 9.66, 5e-5);
    EXPECT_EQ(mv.trenchPattern(), 4);
    // Without the worksheets the pipe's length cannot be measured: no volume.
    MaterialsVolumes unplaced;
    unplaced.BottomNode(down);
    unplaced.topNode(up);
    unplaced.PipeSeg(*FindPipeDef("100"));
    unplaced.lowerInlet(100.0);
    unplaced.upperOutlet(100.06);
    unplaced.pipeGuid(kGuid);
    EXPECT_EQ(unplaced.pipeLength(), 0);
    for (std::int32_t layer = 1; layer <= 6; ++layer) EXPECT_EQ(unplaced.CalcVolume(layer), 0) << layer;
}

// The sample project's branch joins its main run at a junction 20 m up the
// main pipe MH06~MH05 from MH06: the junction pipe's down end has no
// manhole, and its cover is the main pipe's ground line there.
TEST(SampleProjectVolumes, TheJunctionPipeDigsFromTheMainPipesGroundLine) {
    ReportWorksheets sheets;
    Grid& g = sheets.layOut();
    ScriptedUi quiet;
    UiOverride q{quiet};
    const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
    ASSERT_TRUE(LoadNetworkFile(g, ground::test::SampleFile("projects/Sample/Sample.pvx")));
    std::int32_t junction = 0;
    for (std::int32_t r = 1; r <= g.dataRowCnt(kPipesSheet); ++r)
        if (g.text(kPipesSheet, gColPipeDownId, r).rfind("J(", 0) == 0) junction = r;
    ASSERT_GT(junction, 0);
    MaterialsVolumes mv;
    mv.parentGrid(&g);
    mv.pipeRowNumber(junction);
    ASSERT_TRUE(mv.junctionPipe());
    const auto profile = mv.arrayInvertCover();
    ASSERT_GE(profile.size(), 2u);
    // 20 m from MH06 (cover 11.60) towards MH05 (cover 11.80), 42.72 m away.
    EXPECT_NEAR(profile.front().cover, 11.60 + 0.20 * 20 / std::hypot(40.0, 15.0), 0.0005);
    EXPECT_NEAR(mv.CalcVolume(kLayerExcavation), 18.01, 0.005);
    // No volume of any pipe of the sample is below 0.
    for (std::int32_t r = 1; r <= g.dataRowCnt(kPipesSheet); ++r) {
        MaterialsVolumes each;
        each.parentGrid(&g);
        each.pipeRowNumber(r);
        for (std::int32_t layer = kLayerExcavation; layer <= kLayerPipe; ++layer)
            EXPECT_GE(each.CalcVolume(layer), 0) << "row " << r << " layer " << layer;
    }
    ResetDefinitionCollections();
}

// A branch added to the sample's junction pipe, 2 m up from where that one
// joins its main pipe: its down end's cover lies on the junction pipe's
// cover line, from the junction's 11.60 + 0.20 x 20 / hypot(40, 15) to the
// cover of the junction pipe's up node, over that pipe's length in plan.
TEST(SampleProjectVolumes, AJunctionPipeOnTheJunctionPipeDigsFromThatPipesCoverLine) {
    ReportWorksheets sheets;
    Grid& g = sheets.layOut();
    ScriptedUi quiet;
    UiOverride q{quiet};
    const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
    ASSERT_TRUE(LoadNetworkFile(g, ground::test::SampleFile("projects/Sample/Sample.pvx")));
    std::int32_t junction = 0;
    for (std::int32_t r = 1; r <= g.dataRowCnt(kPipesSheet); ++r)
        if (g.text(kPipesSheet, gColPipeDownId, r).rfind("J(", 0) == 0) junction = r;
    ASSERT_GT(junction, 0);
    const std::string upId(g.text(kPipesSheet, gColPipeUpId, junction));
    const std::int32_t upRow = FindNodeRow(g, upId);
    ASSERT_GT(upRow, 0);
    double jx = 0, jy = 0;
    ASSERT_TRUE(ReadJunctionNodePoint(g.text(kPipesSheet, gColPipeJNode, junction), jx, jy));
    const double ux = Val(g.text(kNodesSheet, gColNodeEasting, upRow));
    const double uy = Val(g.text(kNodesSheet, gColNodeNorthing, upRow));
    const double upCover = Val(g.text(kNodesSheet, gColNodeCoverLevel, upRow));
    const double inlet = Val(g.text(kPipesSheet, gColPipeDownInlet, junction));
    // The new branch from a gully 6 m off the junction pipe, entering 0.1
    // above the junction pipe's invert there.
    const std::int32_t node = g.dataRowCnt(kNodesSheet) + 1;
    if (g.maxRows(kNodesSheet) < node) g.setMaxRows(kNodesSheet, node);
    const double along = std::hypot(ux - jx, uy - jy);
    const double px = jx + (ux - jx) * 2 / along, py = jy + (uy - jy) * 2 / along;
    g.setText(kNodesSheet, gColNodeId, node, "GY9");
    g.setText(kNodesSheet, gColNodeEasting, node, Format(px + 6 * (uy - jy) / along, "0.000"));
    g.setText(kNodesSheet, gColNodeNorthing, node, Format(py - 6 * (ux - jx) / along, "0.000"));
    g.setText(kNodesSheet, gColNodeCoverLevel, node, Format(upCover, "0.000"));
    g.setText(kNodesSheet, gColNodeInvertLevel, node, Format(upCover - 0.9, "0.000"));
    g.setText(kNodesSheet, gColNodeDepth, node, "0.900");
    const std::int32_t row = g.dataRowCnt(kPipesSheet) + 1;
    if (g.maxRows(kPipesSheet) < row) g.setMaxRows(kPipesSheet, row);
    test::SetPipeType(g, row, "J(" + upId + ",2.000,\"" + std::string(g.text(kPipesSheet, gColPipeDownId, junction)) +
                                  "\")", "GY9", std::string(g.text(kPipesSheet, gColPipeType, junction)));
    g.setText(kPipesSheet, gColPipeGuid, row, "{C0FFEE00-0000-4000-8000-000000000099}");
    g.setText(kPipesSheet, gColPipeConnectsTo, row, std::string(g.text(kPipesSheet, gColPipeGuid, junction)));
    g.setText(kPipesSheet, gColPipeDownInlet, row, Format(inlet + 0.1, "0.000"));
    g.setText(kPipesSheet, gColPipeUpOutlet, row, Format(upCover - 0.9, "0.000"));
    g.setText(kPipesSheet, gColPipeJNode, row, Format(px, "0.000") + "," + Format(py, "0.000"));
    MaterialsVolumes mv;
    mv.parentGrid(&g);
    mv.pipeRowNumber(row);
    ASSERT_TRUE(mv.junctionPipe());
    const auto profile = mv.arrayInvertCover();
    ASSERT_GE(profile.size(), 2u);
    const double first = 11.60 + 0.20 * 20 / std::hypot(40.0, 15.0);
    EXPECT_NEAR(profile.front().cover, first + (upCover - first) * 2 / along, 0.0005);
    for (std::int32_t layer = kLayerExcavation; layer <= kLayerPipe; ++layer) {
        EXPECT_GE(mv.CalcVolume(layer), 0) << layer;
        EXPECT_LT(mv.CalcVolume(layer), 100) << layer;
    }
    EXPECT_GT(mv.CalcVolume(kLayerExcavation), 0);
    ResetDefinitionCollections();
}

TEST_F(VolumesTest, APipeAboveItsCoverDigsNothing) {
    // Cover levels typed a metre low: the pipe lies above the ground line.
    lay(20, 98.0, 98.4, 99.0, 99.4, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    MaterialsVolumes mv = fromRow();
    ASSERT_LT(mv.averageDepth(), 0);
    EXPECT_EQ(mv.CalcVolume(kLayerExcavation), 0);
    EXPECT_EQ(mv.CalcVolume(kLayerBackfill), 0);
    for (std::int32_t layer = kLayerExcavation; layer <= kLayerPipe; ++layer)
        EXPECT_GE(mv.CalcVolume(layer), 0) << layer;
}

TEST_F(VolumesTest, ATrenchOfTheRowForTheExports) {
    gWideTrenchDepth = 1.5;
    lay(30, 99.89, 100.89, 99.0, 99.0, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    int pattern = 0;
    double chainage = 0;
    ASSERT_TRUE(TrenchPatternOfRow(net.grid, 1, pattern, chainage));
    EXPECT_EQ(pattern, 1);
    EXPECT_NEAR(chainage, 15, 1e-9);
}

TEST_F(VolumesTest, TerrainExportWritesTrenchesOnceInstalled) {
    lay(30, 101.0, 101.6, 99.0, 99.3, TrenchPipe("150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0));
    InstallMaterialsHooks();
    std::string gpf, problems;
    exchange::ExportTrenches(gpf, net.grid, problems, "TRENCH");
    RemoveMaterialsHooks();
    EXPECT_EQ(problems, "");
    EXPECT_NE(gpf.find("TRENCH"), std::string::npos);
    // Both outlines, two edges each, of two points (no width change).
    std::size_t lines = 0;
    for (char c : gpf) lines += c == '\n';
    EXPECT_GE(lines, 8u);
    EXPECT_FALSE(exchange::gTrenchPattern);
}

}  // namespace
}  // namespace fluvanta::reports
