#include "ground/models/BackgroundModelHooks.h"

#include <gtest/gtest.h>

#include "ground/SurfaceLevel.h"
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
    static void addModel(const std::string& path) {
        auto model = std::make_shared<KyrBackgroundModel>();
        model->setName(path);
        gBackgroundModels.resize(static_cast<std::size_t>(gModelCount) + 2);
        gBackgroundModels[static_cast<std::size_t>(++gModelCount)] = model;
    }
};

}  // namespace

TEST_F(ModelHooks, TheBackgroundModelsWindowDrivesTheMainWindowsModelList) {
    addModel("/jobs/site.GPF");
    addModel("/jobs/old.GPF");
    gPrimaryModel = 2;
    MainWindow& w = start();
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "site.GPF", "old.GPF"}));
    MainWindowModelsHost host(w);
    host.setPrimaryListIndex(1);
    EXPECT_EQ(gPrimaryModel, 1);
    EXPECT_EQ(view->modelList.listIndex, 1);
    host.removePrimaryListEntry(1);
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "old.GPF"}));
    host.removePrimaryListEntry(7);  // no such entry: nothing removed
    EXPECT_EQ(view->modelList.items.size(), 2u);
    gBackgroundModels[1] = gBackgroundModels[2];
    gModelCount = 1;
    gPrimaryModel = 2;
    host.fillPrimeModelList();
    EXPECT_EQ(gPrimaryModel, 0);  // 2 is no model any more
    EXPECT_EQ(view->modelList.listIndex, 0);
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "old.GPF"}));
    EXPECT_FALSE(host.crossSectionVisible());
    gNeighbourHooks.crossSectionShowing = [] { return true; };
    EXPECT_TRUE(host.crossSectionVisible());
}

TEST_F(ModelHooks, TheStartUpInstallsTheLevelSourceAndTheReleaseOfTheCadDictionaries) {
    start();
    EXPECT_NE(gSurfaceLevelProvider, nullptr);
    ASSERT_TRUE(gNeighbourHooks.releaseModelDictionaries);
    CadEntityData entities;
    entities.Add("LINE1", std::make_shared<CAD_Layer_Data>());
    CadLineTypesDictionary lineTypes;
    fluvanta::gCadEntities = &entities;
    fluvanta::gCadLineTypes = &lineTypes;
    gNeighbourHooks.releaseModelDictionaries();
    EXPECT_EQ(fluvanta::gCadEntities, nullptr);
    EXPECT_EQ(fluvanta::gCadLineTypes, nullptr);
    EXPECT_EQ(fluvanta::gCadBlocks, nullptr);
    EXPECT_EQ(entities.Count(), 0);  // emptied, not only dropped
    gNeighbourHooks.releaseModelDictionaries();  // none set: nothing to do
    RemoveBackgroundModelHooks();
    EXPECT_EQ(gSurfaceLevelProvider, nullptr);
    EXPECT_FALSE(gNeighbourHooks.releaseModelDictionaries);
}
