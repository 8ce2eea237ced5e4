// The sample project's survey, modelled as the editor models it, gives the
// sample network's nodes their levels: on the model from its triangles, and
// beyond its edge the Extend Tri level (the plane of the nearest edge
// triangle, worked out here by a scan of every edge), as Shift Selected asks
// for them; and it is sectioned along a line across it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "network/calc/SurfaceLevel.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/BackgroundModelHooks.h"
#include "ground/GroundTestModels.h"
#include "ground/SampleSurvey.h"
#include "ground/models/ModelArrays.h"
#include "ground/sections/SectionBetweenPoints.h"
#include "ground/sections/TriangleWalk.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::ground {
namespace {

struct SampleSurvey : ::testing::Test {
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    void SetUp() override {
        ResetBeyondBoundaryState();
        test::PrepareSampleSurvey(dir);
        test::OpenSampleSurvey(dir, ui);
        InstallBackgroundModelHooks();
    }
    void TearDown() override {
        RemoveBackgroundModelHooks();
        ResetBeyondBoundaryState();
        test::CloseSampleSurvey();
    }
};

// The plane of the flagged triangle with the surface edge nearest (px, py),
// by a scan of every edge.
double ExtendTriByScan(const ModelView& m, double px, double py) {
    double best = 1e300;
    std::int32_t bestT = 0;
    for (std::int32_t t = 1; t <= m.TriCount; ++t) {
        if (m.TriFlag[static_cast<std::size_t>(t)] == 0) continue;
        const TriSlots& v = m.Tri[static_cast<std::size_t>(t)];
        for (int k = 0; k < 3; ++k) {
            const std::int32_t n = m.Adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
            if (n != 0 && m.TriFlag[static_cast<std::size_t>(n)] != 0) continue;
            const auto a = static_cast<std::size_t>(v[static_cast<std::size_t>(k)]);
            const auto b = static_cast<std::size_t>(v[static_cast<std::size_t>((k + 1) % 3)]);
            const double dx = m.X[b] - m.X[a], dy = m.Y[b] - m.Y[a];
            double u = ((px - m.X[a]) * dx + (py - m.Y[a]) * dy) / (dx * dx + dy * dy);
            u = std::clamp(u, 0.0, 1.0);
            const double d = std::hypot(px - m.X[a] - u * dx, py - m.Y[a] - u * dy);
            if (d < best - 1e-12) {
                best = d;
                bestT = t;
            }
        }
    }
    if (bestT == 0) return kNoLevel;
    const TriSlots& v = m.Tri[static_cast<std::size_t>(bestT)];
    const auto i = static_cast<std::size_t>(v[0]), j = static_cast<std::size_t>(v[1]), k = static_cast<std::size_t>(v[2]);
    const double ax = m.X[j] - m.X[i], ay = m.Y[j] - m.Y[i], az = m.Z[j] - m.Z[i];
    const double bx = m.X[k] - m.X[i], by = m.Y[k] - m.Y[i], bz = m.Z[k] - m.Z[i];
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    return m.Z[i] - (nx * (px - m.X[i]) + ny * (py - m.Y[i])) / nz;
}

TEST_F(SampleSurvey, NodesOnAndBeyondTheModelGetTheirLevels) {
    ASSERT_EQ(gModelCount, 1);
    const KyrBackgroundModel& model = *gBackgroundModels[1];
    const ModelView v = ViewOfModel(model);
    ASSERT_GT(v.TriCount, 1000);
    // The sample network's nodes, and points 5 and 25 m beyond each side
    // of the model's extents.
    std::vector<std::pair<double, double>> points;
    std::ifstream pvx(test::SampleFile("projects/Sample/Sample.pvx"));
    std::string line, section;
    while (std::getline(pvx, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            section = line;
            continue;
        }
        if (section != "[nodes]") continue;
        std::stringstream ss(line);
        std::string id, e, n;
        std::getline(ss, id, ',');
        std::getline(ss, e, ',');
        std::getline(ss, n, ',');
        auto unquoted = [](std::string f) { return f.size() >= 2 && f.front() == '"' ? f.substr(1, f.size() - 2) : f; };
        points.emplace_back(std::stod(unquoted(e)), std::stod(unquoted(n)));
    }
    ASSERT_GE(points.size(), 12u);
    const double midX = (v.MinX + v.MaxX) / 2, midY = (v.MinY + v.MaxY) / 2;
    for (double off : {5.0, 25.0}) {
        points.emplace_back(v.MinX - off, midY);
        points.emplace_back(v.MaxX + off, midY);
        points.emplace_back(midX, v.MinY - off);
        points.emplace_back(midX, v.MaxY + off);
    }
    gExtendOptions[1] = kExtendTri;  // as Shift Selected's "extend model"
    int on = 0, beyond = 0;
    for (const auto& [x, y] : points) {
        const SurfaceLevel inside = LevelAtPoint(1, x, y, BeyondBoundary::Ignore);
        if (inside.found()) {
            ++on;
            std::int32_t t = 0;
            EXPECT_NEAR(inside.level, ModelLevelAtPoint(x, y, v, t), 1e-9);
            continue;
        }
        ++beyond;
        const SurfaceLevel extended = LevelAtPoint(1, x, y, BeyondBoundary::Extend);
        ASSERT_TRUE(extended.found()) << x << " " << y;
        EXPECT_NEAR(extended.level, ExtendTriByScan(v, x, y), 1e-6) << x << " " << y;
    }
    EXPECT_GT(on, 0);
    EXPECT_GE(beyond, 8);
    EXPECT_TRUE(ui.boxes().size() <= 1u);  // the modelling question only
}

TEST_F(SampleSurvey, TheSurveyAsMissingLevelModelLevelsAPointOffAnotherModel) {
    // A point in the middle of the survey, off a small model 100 m west of
    // it: the survey's own level there, whether the survey (model 1) was
    // chosen for missing levels before or in the question.
    const ModelView survey = ViewOfModel(*gBackgroundModels[1]);
    const double x = (survey.MinX + survey.MaxX) / 2, y = (survey.MinY + survey.MaxY) / 2;
    std::int32_t t = 0;
    const double expected = ModelLevelAtPoint(x, y, survey, t);
    ASSERT_NE(expected, kNoLevel);
    const ModelRecord other = test::GridModel(2, 2, 5, survey.MinX - 110, y, [](double, double) { return 10.0; });
    gMissingLevelModel = 1;
    gExtendOptions[1] = kExtendNearLevel;
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(other), x, y, 0, 0, 0, 0, 0, true), expected, 1e-6);
    gMissingLevelModel = 0;
    gExtendOptions[1] = kExtendAsk;
    SetBeyondBoundaryAsker([](const BeyondBoundaryQuestion&) {
        BeyondBoundaryAnswer a;
        a.choice = kExtendNearLevel;
        a.missingLevelModel = 1;
        return a;
    });
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(other), x, y, 0, 0, 0, 0, 0, true), expected, 1e-6);
    EXPECT_EQ(gMissingLevelModel, 1);
    SetBeyondBoundaryAsker(nullptr);
    // The question's list of models: None, then each model's file.
    EXPECT_EQ(MissingLevelModelList(), (std::vector<std::string>{"None", "Survey.GPF"}));
}

TEST_F(SampleSurvey, ASectionAcrossTheSurvey) {
    const ModelView v = ViewOfModel(*gBackgroundModels[1]);
    std::vector<double> X{0}, Y{0}, Z{0};
    std::int32_t count = 0, T = 0;
    // Corner to corner, starting and ending off the model.
    SectionBetweenPoints32(v.MinX - 10, v.MinY - 10, v.MaxX + 10, v.MaxY + 10, v, X, Y, Z, count, T, true);
    ASSERT_GT(count, 20);
    double last = -1;
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Along the line from its second point, in order, each on the
        // model's surface.
        const double along = std::hypot(X[k] - (v.MaxX + 10), Y[k] - (v.MaxY + 10));
        EXPECT_GE(along, last - 1e-6) << i;
        last = along;
        std::int32_t t = 0;
        const double z = ModelLevelAtPoint(X[k], Y[k], v, t);
        if (z != kNoLevel) { EXPECT_NEAR(Z[k], z, 1e-6) << i; }
    }
}

}  // namespace
}  // namespace fluvanta::ground
