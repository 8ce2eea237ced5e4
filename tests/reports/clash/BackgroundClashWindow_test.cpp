// The background clash window: the model choice, its feature codes, the
// clash list filtered by ticked codes, and a clash loaded with the line as
// a pseudo pipe.
#include <gtest/gtest.h>

#include "ClashTestSupport.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "reports/clash/ClashReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::kE0;
using test::kN0;

class BackgroundWindowTest : public ::testing::Test {
protected:
    test::ClashNetwork net;
    BackgroundClashWindow w;
    std::unique_ptr<test::LineModel> lines;

    void SetUp() override {
        net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
        net.pipes({{"MH2", "MH1", "P300"}});
        // A kerb line across the pipe at x = 5 and a wall line at x = 15.
        lines = std::make_unique<test::LineModel>(
            net.sheets.dir.file("Survey.gpf"),
            std::vector<test::ModelLine>{{"KERB", {{{5, -5, 51.2}}, {{5, 5, 51.6}}}},
                                         {"WALL", {{{15, -5, 51.0}}, {{15, 5, 51.1}}}}});
        w.parentGrid = net.g;
        net.allPipesArea();
    }
    void TearDown() override { lines.reset(); }
};

TEST_F(BackgroundWindowTest, AModelChoiceListsItsCodesAndCrossings) {
    w.FillModelList();
    ASSERT_EQ(w.cboBGModels.items, (std::vector<std::string>{"(none)", "Survey.gpf"}));
    w.cboBGModels.listIndex = 0;
    w.cboBGModels_Click();
    EXPECT_TRUE(w.seriesLVhid.empty());
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_EQ(w.lvwFeatures.size(), 2u);
    EXPECT_EQ(w.lvwFeatures[0].text, "KERB");
    EXPECT_TRUE(w.lvwFeatures[1].checked);
    ASSERT_EQ(w.seriesLV.size(), 2u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashRows), "1~KERB");
    w.FeatureChecked(0, false);
    ASSERT_EQ(w.seriesLV.size(), 1u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashRows), "1~WALL");
    EXPECT_EQ(w.seriesLV[0].cell(kClashNumber), "1");
}

TEST_F(BackgroundWindowTest, TheLineLoadsAsAPseudoPipeAtItsLevels) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    const auto& m = w.members;
    EXPECT_EQ(m.secondPipe.get_pipeID(), "KERBA(1)~KERBA(2)");
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeDownInlet, 51.2);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeUpOutlet, 51.6);
    EXPECT_DOUBLE_EQ(m.secondDownChamber.coverLevel, 51.2);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.mhLength, kUndefinedChamberLength);
    ASSERT_TRUE(m.secondPipe.pipeSection);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pInternalDia, 0.05);
    EXPECT_EQ(m.secondPipe.pipeSection->pColor, 1);
    EXPECT_EQ(m.primaryPipe.get_pipeID(), "MH2~MH1");
    EXPECT_EQ(w.PageTitle(), "Clash Details: MH2~MH1 with KERBA(1)~KERBA(2)");
}

TEST_F(BackgroundWindowTest, AModelRemovedSinceListsNothing) {
    w.FillModelList();
    ground::gModelCount = 0;
    ground::gBackgroundModels.clear();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    EXPECT_TRUE(w.seriesLV.empty());
    EXPECT_TRUE(w.lvwFeatures.empty());
}

}  // namespace
}  // namespace fluvanta::reports
