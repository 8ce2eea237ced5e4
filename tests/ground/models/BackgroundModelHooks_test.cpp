#include "ground/models/BackgroundModelHooks.h"

#include <gtest/gtest.h>

#include "network/calc/SurfaceLevel.h"
#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"
#include "ground/models/OpenBackgroundModel.h"
#include "support/AppTestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

class ModelHooks : public fluvanta::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ResetBackgroundModels();
    }
    void TearDown() override {
        RemoveBackgroundModelHooks();
        ResetBackgroundModels();
        fluvanta::gCadEntities = nullptr;
        fluvanta::gCadLineTypes = nullptr;
        fluvanta::gCadBlocks = nullptr;
        AppTest::TearDown();
    }
};

}  // namespace

TEST_F(ModelHooks, TheStartUpInstallsTheLevelSourceAndTheReleaseOfTheCadDictionaries) {
    start();
    EXPECT_NE(gSurfaceLevelProvider, nullptr);
    ASSERT_TRUE(gCommands.releaseModelDictionaries);
    CadEntityData entities;
    entities.Add("LINE1", std::make_shared<CAD_Layer_Data>());
    CadLineTypesDictionary lineTypes;
    fluvanta::gCadEntities = &entities;
    fluvanta::gCadLineTypes = &lineTypes;
    gCommands.releaseModelDictionaries();
    EXPECT_EQ(fluvanta::gCadEntities, nullptr);
    EXPECT_EQ(fluvanta::gCadLineTypes, nullptr);
    EXPECT_EQ(fluvanta::gCadBlocks, nullptr);
    EXPECT_EQ(entities.Count(), 0);  // emptied, not only dropped
    gCommands.releaseModelDictionaries();  // none set: nothing to do
    RemoveBackgroundModelHooks();
    EXPECT_EQ(gSurfaceLevelProvider, nullptr);
    EXPECT_FALSE(gCommands.releaseModelDictionaries);
}
