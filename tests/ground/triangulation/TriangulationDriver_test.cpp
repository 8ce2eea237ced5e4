#include "ground/triangulation/TriangulationDriver.h"

#include <gtest/gtest.h>

#include "NetworkChecks.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Driver : ::testing::Test {
    ScriptedUi ui;
    UiOverride guard{ui};
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = -1;
    LineRecords records;
    std::string message = "before";
    void TearDown() override { gLogSectionErrors = false; }
    bool run(const PointSet& p, bool inHouse, double longest = 0, TriangulationProgress* progress = nullptr,
             StepTextSink* text = nullptr) {
        return Triangulate(p.X, p.Y, p.Z, p.n(), records, 0, tri, adj, flags, layers, count, longest, false, true,
                           false, false, 0, 0, message, progress, text, inHouse);
    }
};

struct RecordingProgress : TriangulationProgress, StepTextSink {
    std::vector<int> percentages;
    std::vector<std::string> texts;
    int begins = 0, ends = 0;
    int cancelAfter = -1;  // cancel when this many percentages were written
    bool status = true;
    void setStatus(bool s) override { status = s; }
    bool cancelRequested() override {
        return cancelAfter >= 0 && static_cast<int>(percentages.size()) >= cancelAfter;
    }
    void setPercentage(int p) override { percentages.push_back(p); }
    void beginStep() override { ++begins; }
    void endStep() override { ++ends; }
    void showStepText(const std::string& t) override { texts.push_back(t); }
};

}  // namespace

TEST_F(Driver, TooFewPointsOrAllAtOnePlaceFailSilently) {
    PointSet two;
    two.add(0, 0);
    two.add(1, 1);
    EXPECT_FALSE(run(two, true));
    EXPECT_EQ(count, 0);
    PointSet same;
    for (int i = 0; i < 5; ++i) same.add(400000, 300000);
    count = 7;
    EXPECT_FALSE(run(same, false));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Driver, ASurveyAlongAStraightFenceMakesNoFlatTriangles) {
    // A survey of 264 points whose east side runs along a fence at exactly
    // x = 400600: two site corners and nine levels between them lie on it,
    // and about a tenth of the other points were taken within 2 m inside it,
    // where the circles of thin triangles against the fence are huge. Read
    // as the program reads the file, turned through each quarter about
    // (400300, 300250) (which keeps the fence on one grid line) and numbered
    // in file order, reversed and shuffled: each time every triangle has an
    // area, and 264 points with 15 on the outline give 2n - h - 2 triangles.
    SplitTextArray labels;
    SplitArray<double> FX, FY, FZ;
    ModelPointRecords recs;
    std::int32_t read = 0;
    bool readOk = false;
    ReadCoordinateFile(fluvanta::test::fixturePath("ground/fence.GPF"), labels, FX, FY, FZ, read, recs, readOk);
    ASSERT_TRUE(readOk);
    ASSERT_EQ(read, 264);
    std::vector<std::array<double, 3>> survey;
    int onFence = 0;
    for (std::int32_t i = 1; i <= read; ++i) {
        survey.push_back({FX[i], FY[i], FZ[i]});
        if (FX[i] == 400600) ++onFence;
    }
    ASSERT_EQ(onFence, 11);
    const std::int32_t onOutline = onFence + 4;  // and the site's four other corners

    const double cx = 400300, cy = 300250;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int order = 0; order < 5; ++order) {
            std::vector<std::array<double, 3>> pts = survey;
            if (order == 1) std::reverse(pts.begin(), pts.end());
            if (order > 1) std::shuffle(pts.begin(), pts.end(), std::mt19937(order - 1));
            PointSet p;
            for (auto [x, y, z] : pts) {
                for (int k = 0; k < quarter; ++k) {
                    const double dx = x - cx, dy = y - cy;
                    x = cx - dy;
                    y = cy + dx;
                }
                p.add(x, y, z);
            }
            SCOPED_TRACE(::testing::Message() << "quarter " << quarter << " order " << order);
            ASSERT_TRUE(run(p, true));
            CheckConventions(p.X, p.Y, tri, adj, count);
            EXPECT_EQ(count, 2 * p.n() - onOutline - 2);
            CheckEmptyCircles(p.X, p.Y, tri, adj, count);
        }
    }
}

TEST_F(Driver, PointsOnALineAreReported) {
    PointSet line;
    for (int i = 0; i < 6; ++i) line.add(400000 + i, 300000 + 2 * i);
    for (bool inHouse : {true, false}) {
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(run(line, inHouse));
        EXPECT_EQ(count, 0);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, "Couldn't triangulate these points\r\nAll the points lie on a line.");
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    }
    // Three points on a line do not pass for a triangle either.
    PointSet three;
    three.add(0, 0);
    three.add(5, 5);
    three.add(10, 10);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(run(three, false));
}

TEST_F(Driver, TooFewLevelsAndTheLogSwitch) {
    PointSet p;
    p.add(0, 0);
    p.add(10, 0);
    p.add(5, 5, -999);
    p.add(0, 9, -999);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(run(p, false));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Couldn't triangulate these points\r\nRequire at least three points with valid levels.");
    gLogSectionErrors = true;
    EXPECT_FALSE(run(p, true));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(count, 0);
}

TEST_F(Driver, BothRoutesGiveFlagsAndLayers) {
    auto p = RandomPoints(300, 9, 400000, 300000);
    for (bool inHouse : {true, false}) {
        ASSERT_TRUE(run(p, inHouse));
        EXPECT_EQ(message, "");
        CheckConventions(p.X, p.Y, tri, adj, count);
        for (std::int32_t t = 1; t <= count; ++t) {
            EXPECT_EQ(flags[t], -1);
            EXPECT_EQ(layers[t], inHouse ? 0 : 1);
        }
    }
}

TEST_F(Driver, ProgressStepsAndCancel) {
    auto p = RandomPoints(400, 2);
    RecordingProgress progress;
    ASSERT_TRUE(run(p, true, 0, &progress, &progress));
    EXPECT_FALSE(progress.status);
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"Triangulating - Working out Convex Hull",
                                                        "Triangulating - Working out Triangles"}));
    EXPECT_EQ(progress.begins, 1);
    EXPECT_EQ(progress.ends, 1);
    ASSERT_FALSE(progress.percentages.empty());
    EXPECT_EQ(progress.percentages.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.percentages.begin(), progress.percentages.end()));

    RecordingProgress cancel;
    cancel.cancelAfter = 10;
    EXPECT_FALSE(run(p, true, 0, &cancel, &cancel));
    EXPECT_EQ(cancel.percentages.size(), 10u);
}

TEST_F(Driver, CancelThroughTheProgressDisplay) {
    auto p = RandomPoints(2000, 5);
    ui.cancelProgressAt(20);
    ProgressScope scope("Triangulating", true);
    ProgressScopeTriangulation progress(scope);
    EXPECT_FALSE(run(p, true, 0, &progress, &progress));
}
