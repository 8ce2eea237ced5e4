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

// Each stretch of ground takes the surface of the triangle under its middle:
// 2 west of x = 10 from the model's corner, 3 east of it; the last point
// takes the stretch before it. The same for the dipped line. The series
// crosses the north of the site; a pipe along its south edge, 2 north of
// it, crosses the model's first triangle (the corner to 10 east and 10
// north-east) too.
TEST_F(GroundAlongSeriesTest, EachStretchTakesTheSurfaceUnderItsMiddle) {
    const auto surfaceOf = [](double x1, double x2) {
        const double mid = (x1 + x2) / 2;
        return std::fabs(mid - 400110) < 1e-6 ? -1 : mid < 400110 ? 2 : 3;
    };
    for (const bool southEdge : {false, true}) {
        SCOPED_TRACE(southEdge ? "along the south edge" : "the series");
        double lastNodeCh = ch[4];
        if (southEdge) {
            Node(1, "MH1", 400095, 300202, 25.00, 23.70, "MH1200");
            Node(2, "MH2", 400125, 300202, 25.55, 23.40, "MH1200");
            PipeRow(1, "MH2", "MH1", "S150", test::kRunGuids[0], 23.40, 23.70, 30, "1:100");
            std::int32_t rows = 0;
            PopulateStringArrays({test::kRunGuids[0]}, g, rows);
            lastNodeCh = 30;
        }
        const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, lastNodeCh);
        int checked = 0, inFirstTriangle = 0;
        for (std::int32_t i = 1; i < p.count(); ++i) {
            const int want = surfaceOf(p.X32[i], p.X32[i + 1]);
            if (want < 0) continue;
            EXPECT_EQ(p.layers32[i], want) << i;
            ++checked;
            const double mx = (p.X32[i] + p.X32[i + 1]) / 2 - 400100, my = (p.Y32[i] + p.Y32[i + 1]) / 2 - 300200;
            inFirstTriangle += my < mx && mx < 10;
        }
        EXPECT_EQ(p.layers32[p.count()], p.layers32[p.count() - 1]);
        for (std::int32_t i = 1; i < p.numDips; ++i) {
            const int want = surfaceOf(p.dipsX32[i], p.dipsX32[i + 1]);
            if (want < 0) continue;
            EXPECT_EQ(p.dipLayers[i], want) << "dip " << i;
            ++checked;
        }
        EXPECT_EQ(p.dipLayers[p.numDips], p.dipLayers[p.numDips - 1]);
        EXPECT_GT(checked, 100);
        // 2 to 10 east of the corner, a stretch every 0.25: 32 of them.
        EXPECT_EQ(inFirstTriangle, southEdge ? 32 : 0);
    }
}

// The surfaces the line crosses keep the names and colours the model's
// presentation file gives them, for the surface band and the layer colours:
// 2 "Verge, west" in green (65280), 3 "Carriageway" in blue (16711680).
TEST_F(GroundAlongSeriesTest, TheSurfacesMetKeepTheirNamesAndColours) {
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, ch[4]);
    EXPECT_EQ(p.layerName(2), "Verge, west");
    EXPECT_EQ(p.layerColour(2), 65280u);
    EXPECT_EQ(p.layerName(3), "Carriageway");
    EXPECT_EQ(p.layerColour(3), 16711680u);
    EXPECT_EQ(p.layerNames.size(), 2u);
}

// Points beyond the last node go from every array of the line alike.
TEST_F(GroundAlongSeriesTest, PointsBeyondTheLastNodeGoFromEveryArray) {
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, 20);
    ASSERT_GT(p.count(), 10);
    for (const std::vector<double>* v : {&p.X32, &p.Y32, &p.z32, &p.mdlCh32})
        EXPECT_EQ(v->size(), static_cast<std::size_t>(p.count()) + 1);
    // The dipped line is cut back at the same chainage, all four arrays alike.
    const GroundProfile whole = BuildGroundProfile(*LoadedModel(1), true, ch[4]);
    ASSERT_LT(p.numDips, whole.numDips);
    ASSERT_GT(p.numDips, 10);
    for (const std::vector<double>* v : {&p.dipsX32, &p.dipsY32, &p.dipsZ32, &p.dipsCh32})
        EXPECT_EQ(v->size(), static_cast<std::size_t>(p.numDips) + 1);
    EXPECT_LE(p.dipsCh32[static_cast<std::size_t>(p.numDips)], 20);
}

// A section point that lies behind the one before it along the run (two
// points handed over in the wrong order) stands at the chainage already
// reached: the ground never runs backwards. Also when the first two points
// are the ones exchanged: the second then stands at the first's chainage.
TEST_F(GroundAlongSeriesTest, APointBehindTheOneBeforeItStandsWhereTheRunHasGot) {
    const GroundProfile straight = BuildGroundProfile(*LoadedModel(1), false, ch[4]);
    struct Swapped : test::StringCutter {
        int at = 0;
        void SectionAlongString(std::int16_t stringNum, const ground::ModelView& model,
                                ground::SplitArray<double>& secX, ground::SplitArray<double>& secY,
                                ground::SplitArray<double>& secZ, std::int32_t& count, std::int16_t& stop) override {
            test::StringCutter::SectionAlongString(stringNum, model, secX, secY, secZ, count, stop);
            for (auto* a : {&secX, &secY, &secZ}) std::swap((*a)[at], (*a)[at + 1]);
        }
    };
    for (const int at : {11, 1}) {
        SCOPED_TRACE(at);
        Swapped swapped;
        swapped.at = at;
        swapped.level = cutter.level;
        ground::setModelSections(&swapped);
        const GroundProfile p = BuildGroundProfile(*LoadedModel(1), false, ch[4]);
        ground::setModelSections(&cutter);
        ASSERT_EQ(p.count(), straight.count());
        EXPECT_LT(straight.mdlCh32[at], straight.mdlCh32[at + 1]);
        EXPECT_NEAR(p.mdlCh32[at], straight.mdlCh32[at + 1], 1e-9);
        EXPECT_NEAR(p.mdlCh32[at + 1], straight.mdlCh32[at + 1], 1e-9);
        EXPECT_NEAR(p.mdlCh32[at + 2], straight.mdlCh32[at + 2], 1e-9);
    }
}

// The ground is one line through every point at its chainage and its level
// times the exaggeration (none given: 1), a pixel wide in the ground's
// colour; the dipped line a second one through its own points.
TEST_F(GroundAlongSeriesTest, TheGroundIsOneLineThroughEveryPoint) {
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, ch[4]);
    for (const double vertE : {2.0, 0.0}) {
        SCOPED_TRACE(vertE);
        const double ve = vertE == 0 ? 1 : vertE;
        for (const bool dips : {false, true}) {
            RecordingCanvas pic;
            pic.setDrawWidth(3);
            DrawGroundProfile(pic, p, vertE, dips);
            ASSERT_EQ(pic.primitives().size(), dips ? 2u : 1u);
            const Primitive& ground = pic.primitives()[0];
            ASSERT_EQ(ground.kind, Primitive::Polyline);
            ASSERT_EQ(ground.world.size(), static_cast<std::size_t>(p.count()));
            for (std::int32_t i = 1; i <= p.count(); ++i) {
                EXPECT_NEAR(ground.world[std::size_t(i - 1)].x, p.mdlCh32[i], 1e-9) << i;
                EXPECT_NEAR(ground.world[std::size_t(i - 1)].y, p.z32[i] * ve, 1e-9) << i;
            }
            EXPECT_EQ(ground.pen.width, 1);
            EXPECT_EQ(ground.pen.colour, static_cast<std::uint32_t>(p.colour));
            if (!dips) continue;
            const Primitive& dipped = pic.primitives()[1];
            ASSERT_EQ(dipped.world.size(), static_cast<std::size_t>(p.numDips));
            for (std::int32_t i = 1; i <= p.numDips; ++i) {
                EXPECT_NEAR(dipped.world[std::size_t(i - 1)].x, p.dipsCh32[i], 1e-9) << i;
                EXPECT_NEAR(dipped.world[std::size_t(i - 1)].y, p.dipsZ32[i] * ve, 1e-9) << i;
            }
        }
    }
}

// Two points already make a ground line; one does not.
TEST(GroundProfileDrawing, TwoPointsMakeALine) {
    GroundProfile p;
    p.present = true;
    p.colour = RGB(0, 128, 0);
    p.mdlCh32 = {0, 12.5, 14};
    p.z32 = {0, 30.25, 30.4};
    RecordingCanvas pic;
    DrawGroundProfile(pic, p, 1, false);
    ASSERT_EQ(pic.primitives().size(), 1u);
    ASSERT_EQ(pic.primitives()[0].world.size(), 2u);
    EXPECT_EQ(pic.primitives()[0].world[1].x, 14);
    EXPECT_EQ(pic.primitives()[0].world[1].y, 30.4);
    p.mdlCh32.pop_back();
    p.z32.pop_back();
    pic.clearRecord();
    DrawGroundProfile(pic, p, 1, false);
    EXPECT_TRUE(pic.primitives().empty());
}

// A run that ends a quarter metre onto the model (MH1 10.25 west of its west
// edge, MH2 0.25 east of it) gives a ground line of two points: the edge at
// chainage 10.25 and the run's end at 10.5 (the end lies on no element of
// the string of its own: it follows the point before it by the plan
// distance). Both take the surface under the stretch between them, 2.
TEST_F(GroundAlongSeriesTest, ARunEndingJustOnTheModelGivesTwoPointsOnOneSurface) {
    Node(1, "MH1", 400089.75, 300225, 27.70, 26.30, "MH1200");
    Node(2, "MH2", 400100.25, 300225, 27.45, 26.20, "MH1200");
    std::int32_t rows = 0;
    PopulateStringArrays({test::kRunGuids[0]}, g, rows);
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), false, 10.5);
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.mdlCh32[0], 0);  // element 0 is no point
    EXPECT_NEAR(p.mdlCh32[1], 10.25, 1e-9);
    EXPECT_NEAR(p.mdlCh32[2], 10.5, 1e-9);
    EXPECT_NEAR(p.X32[1], 400100, 1e-9);
    EXPECT_NEAR(p.X32[2], 400100.25, 1e-9);
    EXPECT_NEAR(p.z32[2], ground::test::SiteLevel(400100.25, 300225), 1e-9);
    EXPECT_EQ(p.layers32[1], 2);
    EXPECT_EQ(p.layers32[2], 2);
}

// A run that ends a quarter metre past the line between surface 2 (dip
// 0.15) and surface 3 (dip 0.30), 10 east of the model's west edge: the
// ground's last stretch lies on 3 and the run's end takes it. The dipped
// line steps down 0.15 more on that line (two points at chainage 20.25) and
// ends on surface 3 too, 0.30 under the ground at 20.5: its end takes the
// stretch before it, not the step before that.
TEST_F(GroundAlongSeriesTest, ARunEndingJustPastASurfaceLineEndsOnTheNewSurface) {
    Node(1, "MH1", 400089.75, 300225, 27.70, 26.30, "MH1200");
    Node(2, "MH2", 400110.25, 300225, 27.45, 26.10, "MH1200");
    std::int32_t rows = 0;
    PopulateStringArrays({test::kRunGuids[0]}, g, rows);
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, 20.5);
    ASSERT_GE(p.count(), 2);
    EXPECT_NEAR(p.mdlCh32[p.count()], 20.5, 1e-9);
    EXPECT_EQ(p.layers32[p.count() - 1], 3);
    EXPECT_EQ(p.layers32[p.count()], 3);
    const std::int32_t n = p.numDips;
    ASSERT_GE(n, 3);
    EXPECT_NEAR(p.dipsCh32[n], 20.5, 1e-9);
    EXPECT_NEAR(p.dipsZ32[n], ground::test::SiteLevel(400110.25, 300225) - 0.30, 1e-9);
    EXPECT_NEAR(p.dipsCh32[n - 1], 20.25, 1e-9);
    EXPECT_NEAR(p.dipsCh32[n - 2], 20.25, 1e-9);
    EXPECT_NEAR(p.dipsZ32[n - 2] - p.dipsZ32[n - 1], 0.15, 1e-9);
    EXPECT_EQ(p.dipLayers[n - 1], 3);
    EXPECT_EQ(p.dipLayers[n], 3);
}

// Where the surface under the run has no dip the dipped line takes no step:
// the run ending a quarter metre onto the model over surface 2, undipped,
// gives a dipped line of the same two points as the ground, the end on
// surface 2 as the stretch before it.
TEST_F(GroundAlongSeriesTest, AnUndippedTwoPointLineEndsOnItsSurface) {
    const std::string gpf = project.site(true, true);
    ScriptedUi quiet;
    UiOverride q(quiet);
    ASSERT_TRUE(ground::ReadModelFile(gpf));
    const double dip = ground::gSurfaces.dip[2];
    ground::gSurfaces.dip[2] = 0;
    auto undipped = std::make_shared<ground::KyrBackgroundModel>();
    undipped->setName(gpf);
    undipped->LoadModelData(ground::gSurfaces);
    ground::gSurfaces.dip[2] = dip;  // the model keeps its own copy
    ground::gBackgroundModels = {nullptr, undipped};
    Node(1, "MH1", 400089.75, 300225, 27.70, 26.30, "MH1200");
    Node(2, "MH2", 400100.25, 300225, 27.45, 26.20, "MH1200");
    std::int32_t rows = 0;
    PopulateStringArrays({test::kRunGuids[0]}, g, rows);
    const GroundProfile p = BuildGroundProfile(*LoadedModel(1), true, 10.5);
    ASSERT_EQ(p.numDips, 2);
    EXPECT_NEAR(p.dipsCh32[2], 10.5, 1e-9);
    EXPECT_NEAR(p.dipsZ32[2], ground::test::SiteLevel(400100.25, 300225), 1e-9);
    EXPECT_EQ(p.dipLayers[1], 2);
    EXPECT_EQ(p.dipLayers[2], 2);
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
