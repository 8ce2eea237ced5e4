// The Background Models window on the main window's side: its model list
// follows the window's primary model, removals and additions, and the live
// section is refreshed through the plan tools' hook.
#include "app/ModelsWindowHost.h"

#include <gtest/gtest.h>

#include "support/AppTestSupport.h"

using namespace fluvanta;

namespace {

// The window's face: only the selection matters here.
struct ModelsView : ground::BackgroundModelsView {
    int selected = 0;
    void showRows(const std::vector<ground::ModelListRow>&) override {}
    void selectRow(int row) override { selected = row; }
    int selectedRow() const override { return selected; }
    void showRecentMenu(const ground::RecentMenu&) override {}
    void enableSwap(bool) override {}
    void enableCommands(bool) override {}
    bool chooseColour(std::int32_t& colour) override {
        colour = 255;
        return true;
    }
    bool askFeaturesFile(std::string&) override { return false; }
};

class ModelsWindowHostTest : public test::AppTest {
protected:
    // Three loaded models; the second primary.
    void loadModels() {
        ground::gBackgroundModels.resize(6);
        for (const char* name : {"/survey/a.gpf", "/survey/b.gpf", "/survey/c.gpf"}) {
            auto model = std::make_shared<ground::KyrBackgroundModel>();
            model->setName(name);
            ground::gBackgroundModels[static_cast<std::size_t>(++ground::gModelCount)] = model;
        }
        ground::gPrimaryModel = 2;
    }
};

}  // namespace

TEST_F(ModelsWindowHostTest, TheListFollowsTheWindow) {
    loadModels();
    MainWindow& w = start();
    ASSERT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "a.gpf", "b.gpf", "c.gpf"}));
    ASSERT_EQ(view->modelList.listIndex, 2);
    MainWindowModelsHost host(w);
    ModelsView face;
    ground::BackgroundModelsWindow models(face, host);
    models.load();

    // A click on another model's name makes it primary in the main window too.
    models.clickCell(3, 0);
    EXPECT_EQ(ground::gPrimaryModel, 3);
    EXPECT_EQ(view->modelList.listIndex, 3);

    // The primary model removed: out of the list, the last model primary.
    face.selected = 3;
    ui->pushAnswer(vbYes);  // "Remove c.gpf from memory?"
    models.toolbar("remove");
    EXPECT_EQ(ground::gModelCount, 2);
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "a.gpf", "b.gpf"}));
    EXPECT_EQ(view->modelList.listIndex, 2);
    EXPECT_EQ(ground::gPrimaryModel, 2);

    // A model before the primary one removed: the primary moves down with it.
    face.selected = 1;
    ui->pushAnswer(vbYes);
    models.toolbar("remove");
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "b.gpf"}));
    EXPECT_EQ(view->modelList.listIndex, 1);
    EXPECT_EQ(ground::gPrimaryModel, 1);
}

TEST_F(ModelsWindowHostTest, TheLiveSectionIsRefreshedWhileItShows) {
    loadModels();
    MainWindow& w = start();
    MainWindowModelsHost host(w);
    EXPECT_FALSE(host.crossSectionVisible());
    host.refreshCrossSection();  // no section tool: nothing happens
    int refreshes = 0;
    gCommands.crossSectionShowing = [] { return true; };
    gCommands.refreshCrossSection = [&](MainWindowState&) { ++refreshes; };
    ModelsView face;
    ground::BackgroundModelsWindow models(face, host);
    models.load();
    models.clickCell(1, 5);  // model 1's section flag
    models.clickCell(1, 6);  // its colour
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(ground::gBackgroundModels[1]->Colour(), 255);
}
