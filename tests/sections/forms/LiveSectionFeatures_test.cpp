// The sample survey read without its triangles, with the survey feature
// coding: a model of points and feature lines only, whose line crossings
// the live section lists along the line.
#include <gtest/gtest.h>

#include "ground/features/forms/SampleSurvey.h"
#include "ground/models/BackgroundModelsWindow.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "sections/live/LiveSectionTestSupport.h"
#include "sections/live/LiveSectionWindow.h"

namespace fluvanta::test {
namespace {

struct LiveSectionFeatures : SampleSurveyFixture {};

TEST_F(LiveSectionFeatures, FeatureLinesOfAModelWithoutTriangles) {
    ground::ModelSections* before = ground::setModelSections(nullptr);
    ground::InstallModelSections();
    struct Link : ground::BackgroundModelsWindowLink {
        std::string file;
        std::string takeFileName() override { return std::exchange(file, std::string()); }
        void PopulateRecentMenu() override {}
    } link;
    link.file = dir.file("Coord/Survey.GPF");
    ground::gModelsWindow = &link;
    ui.pushAnswer(vbNo);  // do not model the survey
    ground::AddBackgroundModel();
    ground::gModelsWindow = nullptr;
    ASSERT_EQ(ground::gModelCount, 1);
    ASSERT_EQ(ground::gBackgroundModels[1]->NumberOfTrriangles(), 0);
    ASSERT_GT(ground::gBackgroundModels[1]->lineFeatureCount(), 0);

    sections::LiveSectionState state;
    sections::test::RecordingSectionView view;
    sections::LiveSectionWindow w(state);
    w.setView(&view);
    w.viewTicks[sections::LiveSectionWindow::kBackgroundModel] = true;
    w.viewTicks[sections::LiveSectionWindow::kLineIntersections] = true;
    // Across the kerbs and the fence beside the main run, from the south.
    w.CalcAndDrawSectionInfo(400030, 199970, 400030, 200040, 0x808080, 0);
    ASSERT_EQ(state.gSectionModelsCut, 1);
    EXPECT_EQ(state.gModelSec[1].count, 0);  // no ground line without triangles
    const sections::SectionModelLine& lines = state.gModelLine[1];
    ASSERT_GE(lines.count, 2);
    for (std::int32_t j = 2; j <= lines.count; ++j)
        EXPECT_GE(lines.chainage[static_cast<std::size_t>(j)], lines.chainage[static_cast<std::size_t>(j - 1)]);
    EXPECT_NEAR(state.gSectionFullMinX, lines.chainage[1], 1e-9);
    EXPECT_TRUE(state.hasContent());
    // Without "Line intersections" the feature lines are not cut.
    w.viewTicks[sections::LiveSectionWindow::kLineIntersections] = false;
    w.CalcAndDrawSectionInfo(400030, 199970, 400030, 200040, 0x808080, 0);
    EXPECT_EQ(state.gModelLine[1].count, 0);
    ground::setModelSections(before);
}

}  // namespace
}  // namespace fluvanta::test
