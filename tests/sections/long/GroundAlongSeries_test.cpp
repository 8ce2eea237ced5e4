#include "sections/long/GroundAlongSeries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/RecordingCanvas.h"
#include "sections/long/GroundRun.h"
#include "sections/long/LongSectionLine.h"

namespace fluvanta::sections {
namespace {

class GroundAlongSeriesTest : public ::testing::Test, public test::GroundRun {
protected:
    LsBandArrays a;
    std::vector<double> ch;
    void SetUp() override {
        std::int32_t rows = 0;
        PopulateStringArrays(test::kRunGuids, g, rows);
        BuildArrays(test::kRunGuids, g, a);
        ch = NodeChainages(a.lsX, a.lsY, a.lsRadi, a.szArray);
    }
};

TEST_F(GroundAlongSeriesTest, EveryGroundLevelLiesOnThePlaneAndChainagesRegisterWithTheNodes) {
    const double arc = 2 * 10 * std::asin(std::hypot(10.0, 10.0) / 20);  // 2R asin(c / 2R)
    ASSERT_NEAR(ch[3], 15 + arc, 1e-9);
    ASSERT_NE(LoadedModel(1), nullptr);
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), false, ch[4]);
    ASSERT_GT(p.count(), 50);
    // The run enters the model 5 along its first pipe: the ground starts there.
    EXPECT_NEAR(p.mdlCh32[1], 5, 1e-6);
    EXPECT_NEAR(p.X32[1], 400100, 1e-6);
    int atNodes = 0;
    for (std::int32_t i = 1; i <= p.count(); ++i) {
        EXPECT_NEAR(p.z32[i], ground::test::SiteLevel(p.X32[i], p.Y32[i]), 1e-9) << i;
        if (std::hypot(p.X32[i] - 400110, p.Y32[i] - 300225) < 1e-6) {
            EXPECT_NEAR(p.mdlCh32[i], ch[2], 1e-9);
            ++atNodes;
        }
        if (std::hypot(p.X32[i] - 400120, p.Y32[i] - 300215) < 1e-6) {
            EXPECT_NEAR(p.mdlCh32[i], ch[3], 1e-3);
            ++atNodes;
        }
    }
    EXPECT_EQ(atNodes, 2);
    EXPECT_NEAR(p.mdlCh32[p.count()], ch[4], 1e-3);
    // Surfaces: 2 west of x = 10 from the corner, 3 east of it.
    EXPECT_EQ(p.layers32[1], 2);
    EXPECT_EQ(p.layers32[p.count()], 3);
    EXPECT_EQ(p.layerName(3), "Carriageway");
    EXPECT_EQ(p.layerColour(2), 65280);
}

TEST_F(GroundAlongSeriesTest, TheProgramsSectionServiceKeepsTheGroundInRegisterToo) {
    // The ground sections along strings the program installs, in place of the
    // test's sampling: their points lie where the run crosses triangle edges.
    ground::setModelSections(nullptr);
    ground::InstallModelSections();
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), false, ch[4]);
    ground::setModelSections(&cutter);
    ASSERT_GE(p.count(), 4);  // the site's few large triangles
    EXPECT_NEAR(p.mdlCh32[1], 5, 1e-6);  // the run enters the model 5 along its first pipe
    for (std::int32_t i = 1; i <= p.count(); ++i) {
        EXPECT_NEAR(p.z32[i], ground::test::SiteLevel(p.X32[i], p.Y32[i]), 1e-6) << i;
        // Each point's chainage along the run, from its plan position.
        double c = 0, off = 0;
        std::int32_t el = 0;
        if (!StringChainageAndOffset(0, p.X32[i], p.Y32[i], 0.01, c, off, el)) {
            // The string's last row is no element of its own: the run's end.
            EXPECT_NEAR(std::hypot(p.X32[i] - 400125, p.Y32[i] - 300203), 0, 1e-6) << i;
            c = ch[4];
        }
        EXPECT_NEAR(p.mdlCh32[i], c, 1e-6) << i;
        EXPECT_NEAR(off, 0, 1e-6) << i;
    }
}

TEST_F(GroundAlongSeriesTest, PointsBeyondTheLastNodeAreDropped) {
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), false, 20);
    EXPECT_LE(p.mdlCh32[p.count()], 20);
    EXPECT_GT(p.mdlCh32[p.count()], 19.7);
}

TEST_F(GroundAlongSeriesTest, DippedLineStepsDownByTheSurfaceDips) {
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, ch[4]);
    ASSERT_GT(p.numDips, p.count());  // steps add points
    EXPECT_NEAR(p.dipsZ32[1], ground::test::SiteLevel(p.dipsX32[1], p.dipsY32[1]), 1e-9);  // starts undipped
    bool dip015 = false, dip030 = false;
    for (std::int32_t i = 2; i <= p.numDips; ++i) {
        const double d = ground::test::SiteLevel(p.dipsX32[i], p.dipsY32[i]) - p.dipsZ32[i];
        dip015 = dip015 || std::fabs(d - 0.15) < 1e-9;
        dip030 = dip030 || std::fabs(d - 0.3) < 1e-9;
    }
    EXPECT_TRUE(dip015);
    EXPECT_TRUE(dip030);
    EXPECT_NEAR(p.dipsCh32[1], 5, 1e-6);
}

TEST_F(GroundAlongSeriesTest, ARunThatMissesTheModelGivesNoGround) {
    Node(1, "MH1", 399000, 300000, 30, 28, "MH1200");
    Node(2, "MH2", 399050, 300000, 30, 28, "MH1200");
    std::int32_t rows = 0;
    PopulateStringArrays({test::kRunGuids[0]}, g, rows);
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, 50);
    EXPECT_EQ(p.count(), 0);
    EXPECT_EQ(p.numDips, 0);
    RecordingCanvas pic;
    DrawGroundProfile(pic, p, 0, true);
    EXPECT_TRUE(pic.primitives().empty());
    EXPECT_EQ(LoadedModel(0), nullptr);
    EXPECT_EQ(LoadedModel(2), nullptr);
}

}  // namespace
}  // namespace fluvanta::sections
