// A node's cover level from the chosen background model.
#include "SupportTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/support/CoverLevelFromModel.h"
#include "network/calc/SurfaceLevel.h"
#include "network/worksheets/Lookups.h"
#include "network/calc/Recalc.h"

namespace fluvanta {
namespace {

// A plane model falling 1 in 100 to the south over the site, with no level
// north of N0 + 100; beyond it only the nearest edge level gives one.
struct PlaneModel : ground::SurfaceLevelProvider {
    ground::LevelStatus status = ground::LevelStatus::Found;
    bool edgeLevelGives = false;
    std::vector<ground::BeyondBoundary> asked;
    ground::LevelStatus modelStatus(int) const override { return status; }
    ground::SurfaceLevel levelAt(int, double, double n, ground::BeyondBoundary beyond) override {
        asked.push_back(beyond);
        const double level = 53.0 + (n - 286300) / 100;
        if (n <= 286400) return {ground::LevelStatus::Found, level};
        if (beyond == ground::BeyondBoundary::NearLevel && edgeLevelGives)
            return {ground::LevelStatus::Found, 54.25};
        return {ground::LevelStatus::OffModel, 0};
    }
};

class CoverLevelTest : public test::SupportNetworkTest {
protected:
    PlaneModel model;
    ground::SurfaceLevelOverride modelScope{model};
    std::vector<CoverLevelQuestion> asked;
    bool answer = true;
    void SetUp() override {
        SupportNetworkTest::SetUp();
        SetCoverLevelAsker([this](const CoverLevelQuestion& q) {
            asked.push_back(q);
            return answer;
        });
    }
    void TearDown() override {
        SetCoverLevelAsker({});
        SupportNetworkTest::TearDown();
    }
    bool run(std::int32_t row, bool northFirst = false) {
        return CoverLevelFromBackground(*g, row, 1, "Site survey", northFirst);
    }
};

TEST_F(CoverLevelTest, OkWritesTheModelLevelAndRecalculatesTheNode) {
    int repaints = 0;
    const int listener = g->addListener([&](const GridChange& c) { repaints += (c.what & GridChange::Repaint) != 0; });
    EXPECT_TRUE(run(mh2));  // N0 + 50: 53.5
    g->removeListener(listener);
    EXPECT_GE(repaints, 1);  // the new cover level shows at once
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Cover Level from background");
    EXPECT_EQ(asked[0].captions, "Model selected: \r\nEasting: \r\nNorthing: \r\nCover level: \r\n\r\nModel level: ");
    EXPECT_EQ(asked[0].values, "Site survey\r\n412500\r\n286350\r\n52.9\r\n\r\n53.500");
    EXPECT_EQ(asked[0].question, "Do you want to use this level as the cover level?");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh2), "53.500");
    EXPECT_EQ(nodeText(gColNodeDepth, mh2), "2.350");  // the Nodes row recalculated
    const std::int32_t nc = FindNodeCompRow(*g, "MH2");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, nc), "2.350");
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(model.asked, (std::vector<ground::BeyondBoundary>{ground::BeyondBoundary::Ignore}));
    // Every sheet as a recalculation of all of them leaves it.
    test::ExpectSheetsAsWholeRecalculation(*g);
}

TEST_F(CoverLevelTest, TheFirstNodeRowAndItsFirstComponentRowToo) {
    ASSERT_EQ(mh1, 1);
    const std::int32_t nc = FindNodeCompRow(*g, "MH1");
    ASSERT_EQ(nc, 1);
    EXPECT_TRUE(run(mh1));  // N0: 53.0
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh1), "53.000");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, nc), "2.100");
}

TEST_F(CoverLevelTest, CancelChangesNothing) {
    answer = false;
    EXPECT_FALSE(run(mh2));
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh2), "52.900");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(CoverLevelTest, NorthingFirstInBothColumns) {
    answer = false;
    run(mh2, true);
    EXPECT_EQ(asked[0].captions, "Model selected: \r\nNorthing: \r\nEasting: \r\nCover level: \r\n\r\nModel level: ");
    EXPECT_EQ(asked[0].values, "Site survey\r\n286350\r\n412500\r\n52.9\r\n\r\n53.500");
}

TEST_F(CoverLevelTest, AnEmptyCoverLevelShowsZero) {
    answer = false;
    g->setText(kNodesSheet, gColNodeCoverLevel, mh2, "");
    run(mh2);
    EXPECT_EQ(asked[0].values, "Site survey\r\n412500\r\n286350\r\n0\r\n\r\n53.500");
}

TEST_F(CoverLevelTest, BeyondTheModelTheNearestEdgeLevelIsAsked) {
    // MH4 lies at N0 + 130, beyond the model.
    model.edgeLevelGives = true;
    EXPECT_TRUE(run(mh4));
    EXPECT_EQ(model.asked, (std::vector<ground::BeyondBoundary>{ground::BeyondBoundary::Ignore,
                                                                ground::BeyondBoundary::NearLevel}));
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh4), "54.250");
}

TEST_F(CoverLevelTest, NoLevelAnywhereIsSaid) {
    user.pushAnswer(vbOK);
    EXPECT_FALSE(run(mh4));
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "No acceptable level could be determined from this position.");
    EXPECT_EQ(user.boxes()[0].title, "Cover Level from background");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh4), "53.750");
}

TEST_F(CoverLevelTest, AModelWithoutTrianglesIsRefusedFirst) {
    model.status = ground::LevelStatus::NotTriangulated;
    user.pushAnswer(vbOK);
    EXPECT_FALSE(run(mh2));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text,
              "The selected model has not been triangulated. Please triangulate the model and re-try this "
              "operation.");
    EXPECT_TRUE(model.asked.empty());
    EXPECT_TRUE(asked.empty());
}

TEST_F(CoverLevelTest, NoNodeRowWritesNothing) {
    const auto before = pipesSheet();
    EXPECT_FALSE(run(0));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(model.asked.empty());
    EXPECT_EQ(pipesSheet(), before);
    EXPECT_EQ(nodeText(gColNodeCoverLevel, mh1), "52.400");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(CoverLevelTest, WithoutAModelNothingIsAsked) {
    ground::gSurfaceLevelProvider = nullptr;
    user.pushAnswer(vbOK);
    EXPECT_FALSE(run(mh2));
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_TRUE(asked.empty());
    ground::gSurfaceLevelProvider = &model;
}

TEST_F(CoverLevelTest, WithoutADialogTheQuestionGoesThroughTheUserInterface) {
    SetCoverLevelAsker({});
    user.pushAnswer(vbOK);
    EXPECT_TRUE(run(mh2));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text,
              "Model selected: Site survey\r\nEasting: 412500\r\nNorthing: 286350\r\nCover level: 52.9\r\n\r\n"
              "Model level: 53.500\r\n\r\nDo you want to use this level as the cover level?");
    EXPECT_EQ(user.boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(user.boxes()[0].icon, MsgIcon::Question);
}

}  // namespace
}  // namespace fluvanta
