#include "reports/materials/PipeMaterials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "reports/materials/MaterialsTestSupport.h"

namespace fluvanta::reports {
namespace {

using test::MaterialsNetwork;
using test::TrenchPipe;

constexpr double kEPipeMaterials = 412345.0, kNPipeMaterials = 287654.0;
constexpr const char* kGuid = "{5C6D7E8F-1A2B-4C3D-8E9F-0A1B2C3D4E5F}";

class SlicesTest : public ::testing::Test {
protected:
    // A pipe of plan length `length` from MH01 (down) to MH02 (up), level
    // unless its invert rises by `rise` to the up end.
    void lay(double length, double downCover, double upCover, double invert = 99.0, double rise = 0) {
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1)},
                                     {TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0)}, {}, {});
        net.node(1, "MH01", kEPipeMaterials, kNPipeMaterials, downCover, invert);
        net.node(2, "MH02", kEPipeMaterials + length, kNPipeMaterials, upCover, invert + rise);
        net.pipe(1, "MH01", "MH02", invert, invert + rise, "S150", kGuid);
    }
    PipeMaterials calc(std::int32_t row = 1) {
        PipeMaterials pm;
        pm.parentGrid(&net.grid);
        pm.pipeRowNumber(row);
        pm.DoCalcs();
        return pm;
    }
    MaterialsNetwork net;
};

TEST_F(SlicesTest, SliceCounts) {
    struct Case {
        double length;
        int slices;
    };
    // 2.0 m: samples 0, 0.5, 1.0, 1.5 and 1.5 again (four slices); 2.2 m:
    // 0 to 2.0 and 2.0 again (five).
    const Case cases[] = {{2.0, 4}, {2.2, 5}, {0.4, 1}, {10.0, 20}};
    for (const auto& c : cases) {
        gWideTrenchDepth = 1.5;
        lay(c.length, 100.0, 100.1);  // shallow throughout: width 0.6
        const PipeMaterials pm = calc();
        EXPECT_EQ(pm.widthMode(), 1);
        EXPECT_NEAR(pm.bedVolume(), 0.1 * 0.6 * 0.5 * c.slices, 1e-9) << c.length;
    }
}

TEST_F(SlicesTest, RowZeroComputesNothing) {
    lay(20, 100.0, 100.1);
    const PipeMaterials pm = calc(0);
    EXPECT_EQ(pm.excavVolume(), 0);
    EXPECT_EQ(pm.bedVolume(), 0);
    EXPECT_EQ(pm.surroundVolume(), 0);
    EXPECT_EQ(pm.backfillVolume(), 0);
}

TEST_F(SlicesTest, WidthModes) {
    gWideTrenchDepth = 1.515;
    struct Case {
        double downCover, upCover;
        int mode;
        double change;
    };
    // Depths are cover - invert + bed (0.1): 99.9 gives 1.0, 100.9 gives 2.0.
    const Case cases[] = {{99.9, 100.2, 1, 0}, {100.9, 101.2, 2, 0}, {99.9, 100.9, 4, 15.5}, {100.9, 99.9, 3, 14.6}};
    for (const auto& c : cases) {
        lay(30, c.downCover, c.upCover);
        const PipeMaterials pm = calc();
        EXPECT_EQ(pm.widthMode(), c.mode) << c.downCover;
        EXPECT_NEAR(pm.changeDistance(), c.change, 1e-9) << c.downCover;
    }
}

TEST_F(SlicesTest, VolumesOfAWidthChange) {
    gWideTrenchDepth = 1.515;
    lay(30, 99.9, 100.9);
    const PipeMaterials pm = calc();
    ASSERT_EQ(pm.widthMode(), 4);
    // 60 slices: 31 shallow (0.6) up to 15.5 m, 29 deep (1.0) beyond.
    EXPECT_NEAR(pm.bedVolume(), 0.1 * 0.5 * (31 * 0.6 + 29 * 1.0), 1e-9);
    EXPECT_NEAR(pm.surroundVolume(), 0.3 * 0.5 * (31 * 0.6 + 29 * 1.0) - 60 * 0.085 * 0.085 * HALF_PI, 1e-9);
    // Excavation: bottom at the bed, top at the ground; the depth at slice i
    // is 1.0 + i x 0.5 / 30 (the last sample repeats 29.5 m).
    double excavation = 0;
    for (int i = 1; i <= 60; ++i) {
        const double m = std::min(i, 59) * 0.5;
        excavation += (1.0 + m / 30) * (i <= 31 ? 0.6 : 1.0) * 0.5 - 0.085 * 0.085 * HALF_PI;
    }
    EXPECT_NEAR(pm.excavVolume(), excavation, 1e-9);
}

TEST_F(SlicesTest, DeepThenShallowChangesAfterTheSliceAtTheChange) {
    // Depth 2.0 at the down end falling to 1.0 at the up end; with a wide
    // depth of 1.485 it is 1.4867 at 15.4 m and 1.4833 at 15.5 m, so the
    // width changes at 15.5 m: slices 1 to 31 (up to 15.5 m) deep, 29 shallow.
    gWideTrenchDepth = 1.485;
    lay(30, 100.9, 99.9);
    const PipeMaterials pm = calc();
    ASSERT_EQ(pm.widthMode(), 3);
    ASSERT_NEAR(pm.changeDistance(), 15.5, 1e-9);
    EXPECT_NEAR(pm.bedVolume(), 0.1 * 0.5 * (31 * 1.0 + 29 * 0.6), 1e-9);
}

// A pipe laid to a fall: 30 m in plan, the invert rising 0.6 from 99.0 and
// the ground 1.6 from 99.9, so the trench depth (bed 0.1) grows from 1.0 to
// 2.0 and passes the wide depth 1.515 at 15.45 m: the width changes at the
// next 0.1 m step, 15.5 m. The pipe is sqrt(30^2 + 0.6^2) = 30.006 long:
// samples 0 to 30.0 and 30.0 again, 61 slices, 31 shallow and 30 deep.
TEST_F(SlicesTest, APipeLaidToAFallFollowsItsInvert) {
    gWideTrenchDepth = 1.515;
    lay(30, 99.9, 101.5, 99.0, 0.6);
    const PipeMaterials pm = calc();
    ASSERT_EQ(pm.widthMode(), 4);
    EXPECT_NEAR(pm.changeDistance(), 15.5, 1e-9);
    const double L = std::sqrt(30.0 * 30.0 + 0.6 * 0.6);
    ASSERT_NEAR(pm.length(), L, 1e-6);
    const double widths = 31 * 0.6 + 30 * 1.0;
    // The bed and the surround keep their depths whatever the fall.
    EXPECT_NEAR(pm.bedVolume(), 0.1 * 0.5 * widths, 1e-9);
    EXPECT_NEAR(pm.surroundVolume(), 0.3 * 0.5 * widths - 61 * 0.085 * 0.085 * HALF_PI, 1e-9);
    // The backfill from the surround top to the ground: 0.6 deep at the
    // down end, 1.0 / L deeper each metre along the pipe.
    double backfill = 0;
    for (int i = 1; i <= 61; ++i) {
        const double m = std::min(i, 60) * 0.5;
        backfill += (0.6 + m * 1.0 / L) * (i <= 31 ? 0.6 : 1.0) * 0.5;
    }
    EXPECT_NEAR(pm.backfillVolume(), backfill, 1e-9);
    // The excavation from the bed's bottom to the ground, less the pipe:
    // 1.0 deep at the down end, 1.0 / L deeper each metre.
    double excavation = 0;
    for (int i = 1; i <= 61; ++i) {
        const double m = std::min(i, 60) * 0.5;
        excavation += (1.0 + m * 1.0 / L) * (i <= 31 ? 0.6 : 1.0) * 0.5 - 0.085 * 0.085 * HALF_PI;
    }
    EXPECT_NEAR(pm.excavVolume(), excavation, 1e-9);
}

TEST_F(SlicesTest, BackfillRunsUpToTheGroundLine) {
    // Ground rising 1.0 over 30 m from 99.9; the backfill stands on the
    // surround top, invert 99.0 + 0.3: its depth at slice i is 0.6 + m / 30
    // (m the slice's sample, the last repeating 29.5 m).
    gWideTrenchDepth = 1.515;
    lay(30, 99.9, 100.9);
    const PipeMaterials pm = calc();
    ASSERT_EQ(pm.widthMode(), 4);
    double backfill = 0;
    for (int i = 1; i <= 60; ++i) {
        const double m = std::min(i, 59) * 0.5;
        backfill += (0.6 + m / 30) * (i <= 31 ? 0.6 : 1.0) * 0.5;
    }
    EXPECT_NEAR(pm.backfillVolume(), backfill, 1e-9);
}

TEST_F(SlicesTest, WidthChangeOfACurvedPipeIsFoundAlongItsArc) {
    // The depth rises from 1.0 to 2.0 along the pipe's plan length and passes
    // 1.515 at 0.515 of it; the change is the first 0.1 m step beyond.
    struct Case {
        const char* radius;
        double change;
        double chord = 30;
    };
    const Case cases[] = {
        // Chord 30 on a 20 m radius: arc 40 asin(0.75) = 33.9225; 0.515 x 33.9225 = 17.470.
        {"20", 17.5},
        {"-20", 17.5},  // curving the other way: the same arc
        // A half circle: 15 pi = 47.1239; 0.515 x 47.1239 = 24.269.
        {"15", 24.3},
        // A radius too small for its chord: walked as the straight 30 m.
        {"12", 15.5},
        // A tight bend of 1 m radius on a 1.6 m chord: arc 2 asin(0.8) = 1.85459;
        // 0.515 x 1.85459 = 0.955, so 1.0 (straight it would be 0.824, so 0.9).
        {"1", 1.0, 1.6},
        // A short bend under a metre: 0.9 chord on 0.5 radius, arc asin(0.9) = 1.11977;
        // 0.515 x 1.11977 = 0.577, so 0.6 (straight 0.464, so 0.5).
        {"0.5", 0.6, 0.9},
    };
    gWideTrenchDepth = 1.515;
    for (const auto& c : cases) {
        lay(c.chord, 99.9, 100.9);
        net.grid.setText(kPipesSheet, gColPipeRadius, 1, c.radius);
        const PipeMaterials pm = calc();
        EXPECT_EQ(pm.widthMode(), 4) << c.radius;
        EXPECT_NEAR(pm.changeDistance(), c.change, 1e-9) << c.radius;
    }
}

TEST_F(SlicesTest, EndsAtTheWideDepthAreShallow) {
    struct Case {
        const char* what;
        double length, downCover, upCover;
        int mode;
        double change;
    };
    const Case cases[] = {
        // The down end exactly at the wide depth, the up end shallower: shallow throughout.
        {"down end at the wide depth", 30, 100.4, 100.2, 1, 0},
        // The down end at the wide depth, the up end deep (2.5): shallow at
        // the down end, deep from the first 0.1 m step.
        {"down end at the wide depth, up end deep", 30, 100.4, 101.4, 4, 0.1},
        // Both ends on one spot, the down end deep: deep then shallow from the start.
        {"ends on one spot", 0, 101.4, 99.9, 3, 0},
    };
    for (const auto& c : cases) {
        gWideTrenchDepth = 100.4 - (99.0 - 0.1);  // the down depth of the first case, to the last bit
        lay(c.length, c.downCover, c.upCover);
        const PipeMaterials pm = calc();
        EXPECT_EQ(pm.widthMode(), c.mode) << c.what;
        EXPECT_EQ(pm.changeDistance(), c.change) << c.what;
    }
    lay(30, 100.4, 100.2);
    EXPECT_NEAR(calc().bedVolume(), 0.1 * 0.6 * 0.5 * 60, 1e-9);
    // A wide depth typed as 1.5, and both ends 1.5 deep by their levels
    // (cover 45.2, invert 43.8, bed 0.1) though the sums come out
    // 1.500000000000007: shallow throughout, not deep.
    gWideTrenchDepth = 1.5;
    lay(30, 45.2, 45.2, 43.8);
    EXPECT_EQ(calc().widthMode(), 1);
}

TEST_F(SlicesTest, PipeWhoseEndsCannotBePlacedHasNoVolume) {
    lay(20, 100.0, 100.1);
    net.grid.setText(kPipesSheet, gColPipeUpId, 1, "MH99");
    const PipeMaterials pm = calc();
    EXPECT_EQ(pm.excavVolume(), 0);
    EXPECT_TRUE(std::isfinite(pm.backfillVolume()));
    EXPECT_EQ(pm.backfillVolume(), 0);
}

TEST_F(SlicesTest, APipeBeyondAnySlicesReachHasNoVolumeAndEnds) {
    // MH02's Easting pasted in millimetres: 412,365,000 m, a pipe of some
    // 412,000 km; and one of 1e12 m. Half-metre slices counted in Singles
    // stop moving at 2^23 m: such a pipe gives no volume, and the report
    // goes on.
    for (const double length : {412365000.0 - kEPipeMaterials, 1e12}) {
        gWideTrenchDepth = 1.5;
        lay(length, 100.0, 100.1);
        const PipeMaterials pm = calc();
        EXPECT_EQ(pm.excavVolume(), 0) << length;
        EXPECT_EQ(pm.bedVolume(), 0) << length;
        EXPECT_EQ(pm.surroundVolume(), 0) << length;
        EXPECT_EQ(pm.backfillVolume(), 0) << length;
    }
}

}  // namespace
}  // namespace fluvanta::reports
