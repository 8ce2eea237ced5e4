// The clash checks on the sample project: its storm sewer crosses the foul
// main, and its pipes cross coded lines of its survey.
#include <gtest/gtest.h>

#include "ClashTestSupport.h"
#include "ground/SampleSurvey.h"
#include "ground/features/forms/SampleSurvey.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/ui/RecordingUi.h"
#include "reports/clash/BackgroundClashes.h"

namespace fluvanta::reports {
namespace {

class SampleProjectTest : public ::testing::Test {
protected:
    test::ReportWorksheets sheets;
    Grid* g = nullptr;
    ScriptedUi quiet;
    UiOverride q{quiet};
    void SetUp() override {
        g = &sheets.layOut();
        const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
        ASSERT_TRUE(LoadNetworkFile(*g, ground::test::SampleFile("projects/Sample/Sample.pvx")));
        ResetClashArea();
    }
    void TearDown() override {
        ResetClashArea();
        ResetDefinitionCollections();
    }
};

TEST_F(SampleProjectTest, TheStormSewerCrossesTheFoulMain) {
    const auto pipes = BuildClashPipes(*g);
    SetClashAreaToNetwork(*g, pipes);
    const auto r = FindPipeClashes(*g, pipes);
    ASSERT_EQ(r.rows.size(), 1u);
    // The wider foul pipe MH04~MH03 (225) over the storm pipe of the same
    // size: the longer storm pipe is primary.
    EXPECT_EQ(r.rows[0].cell(kClashPrimaryUp), "SW02");
    EXPECT_EQ(r.rows[0].cell(kClashSecondUp), "MH03");
    EXPECT_EQ(r.rows[0].cell(kClashIntersect), "400099.196~200015.839");
}

// The survey read with the project's feature coding: its kerb lines run
// along the road that the storm sewer and the foul branch cross.
class SampleSurveyClashTest : public test::SampleSurveyFixture {};

TEST_F(SampleSurveyClashTest, PipesCrossTheSurveysKerbLines) {
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut();
    const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
    ASSERT_TRUE(LoadNetworkFile(g, ground::test::SampleFile("projects/Sample/Sample.pvx")));
    ground::KyrBackgroundModel& model = openSurvey();
    EXPECT_EQ(ModelFeatureCodes(model), (std::vector<std::string>{"FENCE", "KERB"}));
    std::vector<ground::SingleBGSegment> segments;
    model.GetLineSegs32(segments);
    const auto pipes = BuildClashPipes(g);
    SetClashAreaToNetwork(g, pipes);
    const auto rows = FindBackgroundClashes(g, pipes, segments);
    std::vector<std::string> found;
    for (const auto& row : rows) found.push_back(row.cell(kClashRows) + " " + row.cell(kClashPrimaryUp));
    EXPECT_NE(std::find(found.begin(), found.end(), "12~KERB SW02"), found.end()) << ::testing::PrintToString(found);
    ResetClashArea();
    ResetDefinitionCollections();
}

}  // namespace
}  // namespace fluvanta::reports
