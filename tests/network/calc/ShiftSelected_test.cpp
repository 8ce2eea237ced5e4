// Shift Selected, with cover levels from a ground model.
#include <map>

#include "EditTestSupport.h"
#include "ground/SurfaceLevel.h"
#include "network/calc/ShiftSelected.h"

namespace fluvanta {
namespace {

// A model 1 whose level is 50 + Easting / 100 inside 0..500 on both axes.
struct FakeModel : ground::SurfaceLevelProvider {
    bool triangulated = true;
    std::vector<ground::BeyondBoundary> asked;
    ground::LevelStatus modelStatus(int index) const override {
        if (index != 1) return ground::LevelStatus::NoModel;
        return triangulated ? ground::LevelStatus::Found : ground::LevelStatus::NotTriangulated;
    }
    ground::SurfaceLevel levelAt(int, double e, double n, ground::BeyondBoundary beyond) override {
        asked.push_back(beyond);
        if (e < 0 || e > 500 || n < 0 || n > 500) return {ground::LevelStatus::OffModel, 0};
        return {ground::LevelStatus::Found, 50 + e / 100};
    }
};

class ShiftSelectedTest : public test::EditTest {
protected:
    std::int32_t a = 0, b = 0, c = 0;
    void SetUp() override {
        EditTest::SetUp();
        a = addNode("A", 100, 100, 12, 10);
        b = addNode("B", 200, 100);  // no levels
        c = addNode("C", 900, 100, 13, 11);
        addPipe(a, b);
        gSelectedNodes.assign(*g, {a, b, c});
    }
    std::string row(std::int32_t r) const {
        return nodeText(gColNodeEasting, r) + "," + nodeText(gColNodeNorthing, r) + " " +
               nodeText(gColNodeCoverLevel, r) + "|" + nodeText(gColNodeInvertLevel, r) + "|" +
               nodeText(gColNodeDepth, r);
    }
    bool shift(double e, double n, double cover, double invert, int coverMode, int invertMode, int beyond = 0,
               int model = 1) {
        return ShiftSelectedNodes(*g, gSelectedNodes, e, n, cover, invert, coverMode, invertMode, beyond, model,
                                  gNetworkModified);
    }
};

TEST_F(ShiftSelectedTest, ShiftsAndSetsLeaveMissingLevelsMissing) {
    struct Case {
        const char* name;
        double e, n, cover, invert;
        int coverMode, invertMode;
        const char *a, *b;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, kCoverShift, kInvertShift, "100.000,100.000 12.000|10.000|2.000",
         "200.000,100.000 -999|-999|-999"},
        {"shift all", 1, -2, 0.5, 0.25, kCoverShift, kInvertShift, "101.000,98.000 12.500|10.250|2.250",
         "201.000,98.000 -999|-999|-999"},
        {"set invert 0 keeps it", 0, 0, 0, 0, kCoverSet, kInvertSet, "101.000,98.000 12.500|10.250|2.250",
         "201.000,98.000 -999|-999|-999"},
        {"set both", 0, 0, 14, 9, kCoverSet, kInvertSet, "101.000,98.000 14.000|9.000|5.000",
         "201.000,98.000 14.000|9.000|5.000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        gNetworkModified = false;
        EXPECT_TRUE(shift(k.e, k.n, k.cover, k.invert, k.coverMode, k.invertMode));
        EXPECT_EQ(row(a), k.a);
        EXPECT_EQ(row(b), k.b);
        EXPECT_TRUE(gNetworkModified);
    }
}

TEST_F(ShiftSelectedTest, CoverLevelsFromTheModel) {
    FakeModel model;
    ground::SurfaceLevelOverride scope(model);
    user.pushAnswer(vbOK);
    EXPECT_TRUE(shift(0, 0, 0, 0, kCoverFromModel, kInvertShift, kBeyondExtend));
    EXPECT_EQ(row(a), "100.000,100.000 51.000|10.000|41.000");
    EXPECT_EQ(row(b), "200.000,100.000 52.000|-999|-999");
    // C lies off the model: it keeps its cover level and the user is told.
    EXPECT_EQ(row(c), "900.000,100.000 13.000|11.000|2.000");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, kCoverFromModelTitle);
    EXPECT_NE(user.boxes()[0].text.find("(C)"), std::string::npos);
    EXPECT_EQ(model.asked.back(), ground::BeyondBoundary::Extend);

    // A cover value other than 0 is set without asking the model.
    model.asked.clear();
    EXPECT_TRUE(shift(0, 0, 15, 0, kCoverFromModel, kInvertShift));
    EXPECT_EQ(row(c), "900.000,100.000 15.000|11.000|4.000");
    EXPECT_TRUE(model.asked.empty());
}

TEST_F(ShiftSelectedTest, WithoutAUsableModelNothingChanges) {
    FakeModel model;
    model.triangulated = false;
    const std::string before = row(a);
    struct Case {
        const char* name;
        ground::SurfaceLevelProvider* provider;
        int modelIndex;
        const char* startOfMessage;
    } cases[] = {
        {"no provider", nullptr, 1, "No ground model"},
        {"no such model", &model, 2, "No ground model"},
        {"not triangulated", &model, 1, "The selected model has not been triangulated."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ground::gSurfaceLevelProvider = k.provider;
        user.clearEvents();
        user.pushAnswer(vbOK);
        gNetworkModified = false;
        EXPECT_FALSE(shift(5, 5, 0, 0, kCoverFromModel, kInvertShift, kBeyondExtend, k.modelIndex));
        EXPECT_EQ(row(a), before);
        EXPECT_FALSE(gNetworkModified);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].text.rfind(k.startOfMessage, 0), 0u);
    }
    ground::gSurfaceLevelProvider = nullptr;
}

TEST_F(ShiftSelectedTest, AnEmptySelectionOnlyRecalculatesThePipes) {
    gSelectedNodes.clear();
    g->setText(kPipesSheet, gColPipeLength, 1, "");
    gNetworkModified = false;
    EXPECT_TRUE(shift(5, 5, 1, 1, kCoverShift, kInvertShift));
    EXPECT_EQ(row(a), "100.000,100.000 12.000|10.000|2.000");
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(pipeText(gColPipeLength, 1), "100.000");
}

}  // namespace
}  // namespace fluvanta
