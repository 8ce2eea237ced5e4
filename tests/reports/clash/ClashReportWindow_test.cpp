// The clash report window's lists, scales and page.
#include "reports/clash/ClashReportWindow.h"

#include <gtest/gtest.h>

#include "ClashTestSupport.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/clash/ClashDetection.h"
#include "reports/pipedetails/PipePageFigures.h"

namespace fluvanta::reports {
namespace {

using test::ClashNetwork;

TEST(ClashScales, NearestStepMovesToTheNextMultipleAbove) {
    struct Case { double scale, step, expected; };
    const Case cases[] = {{37.4, 5, 40}, {40, 5, 45}, {33.65, 10, 40}, {99.6, 25, 125}, {37.4, 0, 37.4}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NearestPlotScale(c.scale, c.step), c.expected) << c.scale;
}

TEST(ClashScales, TextsAndFixedEntries) {
    EXPECT_EQ(SectionScaleText(33.65), "Plot Scale  1 : 34");
    EXPECT_EQ(SectionScaleText(50), "Plot Scale  1 : 50");
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:100"), 100);
    EXPECT_DOUBLE_EQ(FixedPlotScale("1:1250"), 1250);
    EXPECT_DOUBLE_EQ(FixedPlotScale("auto"), 0);
    EXPECT_EQ(LevelText(-999), "n/a");
    EXPECT_EQ(LevelText(51.25), "51.250");
}

class ClashWindowTest : public ::testing::Test {
protected:
    ClashNetwork net;
    ClashReportWindow w;
    void SetUp() override {
        // Two crossings: a storm pipe over a foul pipe at (10,0), a second
        // storm pipe crossing the same foul pipe at (30,0) from a VORTEX node.
        net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
                   {"MH6", 30, 10}});
        net.g->setText(kNodesSheet, gColNodeType, 6, "XMH1200");
        net.pipes({{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}, {"MH6", "MH5", "P225"}});
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
        RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
        WriteDefaultPage();
    }
};

TEST_F(ClashWindowTest, ACheckFillsBothListsAndARepeatedCheckReplacesThem) {
    ASSERT_EQ(w.seriesLVhid.size(), 2u);
    ASSERT_EQ(w.seriesLV.size(), 2u);
    EXPECT_EQ(w.currentRow, 1);
    EXPECT_EQ(w.PageCount(), 2);
    net.g->setText(kPipesSheet, gColPipeUpId, 3, "");
    RunPipeClashCheck(*net.g, "", kClashAllPipes, 0, 0, 0, 0, w);
    EXPECT_EQ(w.seriesLVhid.size(), 1u);
    EXPECT_EQ(w.seriesLV.size(), 1u);  // the visible list shows this run, not the last
}

TEST_F(ClashWindowTest, ExcludedTypesMatchWholeNamesAndRenumber) {
    w.exclNodeTypes = "MH1200X|XMH";  // neither is a whole type of the network
    w.FillClashList();
    EXPECT_EQ(w.seriesLV.size(), 2u);
    w.exclNodeTypes = "XMH1200";
    w.FillClashList();
    ASSERT_EQ(w.seriesLV.size(), 1u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashNumber), "1");
    EXPECT_EQ(w.seriesLV[0].cell(kClashIntersect), "412010.000~286000.000");
    w.exclNodeTypes.clear();
    w.exclPipeTypes = "P225";
    w.FillClashList();
    EXPECT_TRUE(w.seriesLV.empty());
    EXPECT_EQ(w.currentRow, 0);
}

TEST_F(ClashWindowTest, ThePageCarriesTitleTablesSectionAndDatum) {
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.BeginPage(page);
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    w.ComposePage(page, 1);
    std::string all;
    for (const auto& p : page.primitives()) all += p.text + "\n";
    EXPECT_NE(all.find("Clash Details: MH2~MH1 with MH4~MH3"), std::string::npos) << all;
    EXPECT_NE(all.find("Datum: "), std::string::npos);
    EXPECT_NE(all.find("Plot Scale  1 : "), std::string::npos);
    EXPECT_NE(all.find("Invert at crossing:"), std::string::npos);
    EXPECT_NE(all.find("50.100"), std::string::npos);  // 50.0 .. 50.4 at a quarter of the way from MH1
    EXPECT_NE(all.find("n/a"), std::string::npos);     // the storm pipe has no levels
    EXPECT_GT(w.plotScale, 0);
}

TEST_F(ClashWindowTest, AFixedScaleIsKeptWhateverTheBox) {
    w.cboScale.clear();
    for (const char* s : {"auto", "nearest...", "1:20", "1:100"}) w.cboScale.addItem(s);
    w.cboScale.listIndex = 3;
    RecordingCanvas page;
    page.Scale(0, 0, 11906, 16838);
    w.ComposePage(page, 1);
    EXPECT_DOUBLE_EQ(w.plotScale, 100);
}

}  // namespace
}  // namespace fluvanta::reports
