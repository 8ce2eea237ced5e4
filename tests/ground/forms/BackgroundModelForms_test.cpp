#include "ground/forms/BackgroundModelForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QWidget>

#include "ground/forms/bgModelDlg.h"
#include "ground/models/BackgroundModelHooks.h"
#include "ground/models/OpenBackgroundModel.h"
#include "support/AppTestSupport.h"

using namespace fluvanta;

namespace {

std::vector<bgModelDlg*> OpenModelWindows() {
    std::vector<bgModelDlg*> found;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* dlg = qobject_cast<bgModelDlg*>(w); dlg && dlg->isVisible()) found.push_back(dlg);
    return found;
}

class ModelForms : public fluvanta::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ground::ResetBackgroundModels();
        ground::InstallBackgroundModelHooks();
    }
    void TearDown() override {
        RemoveBackgroundModelForms();
        ground::RemoveBackgroundModelHooks();
        ground::ResetBackgroundModels();
        AppTest::TearDown();
    }
    QWidget owner;
};

}  // namespace

TEST_F(ModelForms, TheShowModelsButtonOpensTheWindowOverTheMainWindowsList) {
    auto model = std::make_shared<ground::KyrBackgroundModel>();
    model->setName("/jobs/site.GPF");
    ground::gBackgroundModels.resize(6);
    ground::gBackgroundModels[1] = model;
    ground::gModelCount = 1;
    MainWindow& w = start();
    InstallBackgroundModelForms(&owner);
    w.ShowModels_Click();
    auto open = OpenModelWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->modelList()->topLevelItemCount(), 1);
    // A click on the model's name makes it primary in the main window's list.
    open[0]->logic().clickCell(1, 0);
    EXPECT_EQ(ground::gPrimaryModel, 1);
    EXPECT_EQ(view->modelList.listIndex, 1);
    // Showing again raises the same window.
    w.ShowModels_Click();
    EXPECT_EQ(OpenModelWindows(), open);
    RemoveBackgroundModelForms();
    EXPECT_TRUE(OpenModelWindows().empty());
    EXPECT_FALSE(gNeighbourHooks.showBackgroundModels);
}
