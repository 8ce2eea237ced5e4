#include "ground/models/BackgroundModelsWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <vector>

#include "ModelTestSupport.h"
#include "common/Folders.h"
#include "common/recent/RecentFiles.h"
#include "ground/models/ModelPlanDrawing.h"
#include "platform/profile/Profile.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct View : BackgroundModelsView {
    std::vector<ModelListRow> rows;
    int selected = 0;
    RecentMenu menu;
    bool swap = false, commands = true;
    std::vector<std::int32_t> colours;  // answers of the colour chooser; empty: cancel
    std::vector<std::string> files;     // answers of the features file dialog; empty: cancel
    int fills = 0;
    int failFills = 0;  // the next so many fills of the list fail as memory running out would
    void showRows(const std::vector<ModelListRow>& r) override {
        if (failFills > 0) {
            --failFills;
            throw std::bad_alloc();
        }
        rows = r;
        ++fills;
    }
    void selectRow(int row) override { selected = row; }
    int selectedRow() const override { return selected; }
    void showRecentMenu(const RecentMenu& m) override { menu = m; }
    void enableSwap(bool e) override { swap = e; }
    void enableCommands(bool e) override { commands = e; }
    bool chooseColour(std::int32_t& c) override {
        if (colours.empty()) return false;
        c = colours.front();
        colours.erase(colours.begin());
        return true;
    }
    bool askFeaturesFile(std::string& f) override {
        if (files.empty()) return false;
        f = files.front();
        files.erase(files.begin());
        return true;
    }
};

struct Host : BackgroundModelsHost {
    std::vector<int> removed;
    bool sectionShown = false;
    int sectionRefreshes = 0;
    int fills = 0;
    void removePrimaryListEntry(int i) override { removed.push_back(i); }
    std::vector<int> primaryEntries;  // the entries the main window's model list was set to
    void setPrimaryListIndex(int i) override {
        primaryEntries.push_back(i);
        BackgroundModelsHost::setPrimaryListIndex(i);
    }
    void fillPrimeModelList() override {
        ++fills;
        BackgroundModelsHost::fillPrimeModelList();
    }
    bool crossSectionVisible() const override { return sectionShown; }
    void refreshCrossSection() override { ++sectionRefreshes; }
    int planRedraws = 0;
    void redrawPlan() override { ++planRedraws; }
};

struct Window : ::testing::Test {
    ModelProject project;
    ScriptedUi ui;
    UiOverride guard{ui};
    View view;
    Host host;
    BackgroundModelsWindow window{view, host};

    void SetUp() override { window.load(); }
    std::string site(const std::string& name) {
        namespace fs = std::filesystem;
        fs::copy_file(fluvanta::test::fixturePath("ground/site.GPF"), project.dir.file("Coord/" + name + ".GPF"));
        fs::copy_file(fluvanta::test::fixturePath("ground/site.TRI"), project.dir.file("Coord/" + name + ".TRI"));
        return project.dir.file("Coord/" + name + ".GPF");
    }
    void add(const std::string& file) {
        ui.pushFile(file);
        window.toolbar("add");
    }
    std::string ini(const std::string& section, const std::string& key) {
        return ProfileString(project.dir.file("fluvanta.ini"), section, key, "<absent>");
    }
    void setReportChoices() {
        SetProfileValue(project.dir.file("fluvanta.ini"), "VOLUMES", "ground model", "m1.GPF");
        SetProfileValue(project.dir.file("fluvanta.ini"), "SCHEDULES", "measure by", "2");
    }
};

}  // namespace

TEST_F(Window, AnEmptyListDoesNothing) {
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(view.selected, 0);
    EXPECT_FALSE(view.menu.visible);
    window.toolbar("remove");
    window.toolbar("refresh");
    window.settingsMenu(4);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gModelsWindow, &window);
    window.unload();
    EXPECT_EQ(gModelsWindow, nullptr);
}

TEST_F(Window, AddingListsTheModelsAndTheRecentFiles) {
    add(site("m1"));
    add(site("m2"));
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].name, "m1.GPF");
    EXPECT_FALSE(view.rows[0].bold);
    EXPECT_TRUE(view.rows[1].bold);  // the last added is primary
    EXPECT_EQ(view.selected, 2);
    EXPECT_TRUE(view.rows[1].shown[0]);   // points
    EXPECT_FALSE(view.rows[1].shown[2]);  // triangles
    EXPECT_TRUE(view.menu.visible);
    EXPECT_EQ(view.menu.captions[0], "m2.GPF");
    EXPECT_EQ(view.menu.captions[1], "m1.GPF");
    EXPECT_EQ(host.fills, 2);
    EXPECT_TRUE(view.commands);
}

TEST_F(Window, ClicksInTheList) {
    add(site("m1"));
    add(site("m2"));
    window.clickCell(5, 0);  // beyond the models: nothing
    EXPECT_FALSE(view.swap);
    window.clickCell(0, 0);  // on no row: only swap
    EXPECT_TRUE(view.swap);
    window.clickCell(1, 0);  // another row's model column: primary
    EXPECT_EQ(gPrimaryModel, 1);
    ASSERT_FALSE(host.primaryEntries.empty());
    EXPECT_EQ(host.primaryEntries.back(), 1);  // the main window's list follows
    EXPECT_TRUE(view.rows[0].bold);
    EXPECT_EQ(view.selected, 1);
    const int fills = view.fills;
    window.clickCell(1, 0);  // the primary's own row: nothing
    EXPECT_EQ(view.fills, fills);
    window.clickCell(0, 0);  // on no row: the primary model stays
    window.clickCell(0, 3);
    window.clickCell(2, 7);  // the features file column: nothing
    EXPECT_EQ(gPrimaryModel, 1);
    EXPECT_EQ(view.fills, fills);
    EXPECT_FALSE(gBackgroundModels[1]->ShowTriangles());
    window.clickCell(2, 3);  // toggles Triangles of model 2
    EXPECT_TRUE(gBackgroundModels[2]->ShowTriangles());
    EXPECT_TRUE(view.rows[1].shown[2]);
    window.clickCell(2, 5);  // Sections: the live section only when shown
    EXPECT_EQ(host.sectionRefreshes, 0);
    host.sectionShown = true;
    window.clickCell(2, 5);
    EXPECT_EQ(host.sectionRefreshes, 1);
    view.colours = {0x00FF00};
    window.clickCell(2, 6);
    EXPECT_EQ(gBackgroundModels[2]->Colour(), 0x00FF00);
    window.clickCell(2, 6);  // cancelled: nothing changes
    EXPECT_EQ(gBackgroundModels[2]->Colour(), 0x00FF00);
}

TEST_F(Window, RemovingAModelKeepsThePrimaryModelNamed) {
    add(site("m1"));
    add(site("m2"));
    add(site("m3"));
    window.clickCell(3, 0);
    ASSERT_EQ(gPrimaryModel, 3);
    KyrBackgroundModel* third = gBackgroundModels[3].get();
    setReportChoices();
    // No: nothing is removed, and the reports' model choices stay.
    view.selected = 1;
    ui.pushAnswer(vbNo);
    window.toolbar("remove");
    EXPECT_EQ(gModelCount, 3);
    EXPECT_EQ(ini("VOLUMES", "ground model"), "m1.GPF");
    EXPECT_EQ(ui.boxes().back().text, "Remove m1.GPF from memory?");
    EXPECT_EQ(ui.boxes().back().title, "Remove Model");
    // Yes on a model below the primary: the primary stays the same model.
    view.selected = 1;
    ui.pushAnswer(vbYes);
    window.toolbar("remove");
    EXPECT_EQ(gModelCount, 2);
    EXPECT_EQ(host.removed, std::vector<int>{1});
    EXPECT_EQ(gBackgroundModels[static_cast<std::size_t>(gPrimaryModel)].get(), third);
    EXPECT_EQ(view.rows[0].name, "m2.GPF");
    EXPECT_EQ(ini("VOLUMES", "ground model"), "");
    EXPECT_EQ(ini("VOLUMES", "dip finished"), "False");
    EXPECT_EQ(ini("SCHEDULES", "measure by"), "0");
    // Removing the primary model makes the last one primary; the only one, none.
    view.selected = 2;
    ui.pushAnswer(vbYes);
    window.toolbar("remove");
    EXPECT_EQ(gPrimaryModel, 1);
    view.selected = 1;
    ui.pushAnswer(vbYes);
    window.toolbar("remove");
    EXPECT_EQ(gModelCount, 0);
    EXPECT_EQ(gPrimaryModel, 0);
}

TEST_F(Window, ACancelledOpenKeepsTheReportsChoices) {
    setReportChoices();
    ui.pushFile("");
    window.toolbar("add");
    EXPECT_EQ(gModelCount, 0);
    EXPECT_EQ(ini("VOLUMES", "ground model"), "m1.GPF");
}

TEST_F(Window, EveryChangeOfWhatTheModelsDrawRedrawsThePlan) {
    // What the user does, and whether the plan is drawn again after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool redraws;
    };
    const std::vector<Step> steps{
        {"add a model", [&] { add(site("m1")); }, true},
        {"add a second", [&] { add(site("m2")); }, true},
        {"cancel an add", [&] { add(""); }, false},
        {"make model 1 primary", [&] { window.clickCell(1, 0); }, false},
        {"show points", [&] { window.clickCell(2, 1); }, true},
        {"show lines", [&] { window.clickCell(2, 2); }, true},
        {"show triangles", [&] { window.clickCell(2, 3); }, true},
        {"show surfaces", [&] { window.clickCell(2, 4); }, true},
        {"show sections", [&] { window.clickCell(2, 5); }, true},
        {"choose a colour", [&] { view.colours = {0x00FF00}; window.clickCell(2, 6); }, true},
        {"cancel the colour", [&] { window.clickCell(2, 6); }, false},
        {"refresh", [&] { view.selected = 1; window.toolbar("refresh"); }, true},
        {"answer No to remove", [&] { view.selected = 1; ui.pushAnswer(vbNo); window.toolbar("remove"); }, false},
        {"remove", [&] { view.selected = 1; ui.pushAnswer(vbYes); window.toolbar("remove"); }, true},
    };
    for (const Step& step : steps) {
        const int before = host.planRedraws;
        step.act();
        EXPECT_EQ(host.planRedraws - before, step.redraws ? 1 : 0) << step.what;
    }
}

TEST_F(Window, RefreshReadsTheModelAgainWithItsFeatures) {
    add(site("m1"));
    add(site("m2"));
    KyrBackgroundModel& m1 = *gBackgroundModels[1];
    view.selected = 1;
    std::filesystem::remove(project.dir.file("Coord/m1.GPF"));
    ui.pushAnswer(vbOK);  // the missing file is reported
    const std::size_t boxes = ui.boxes().size();
    window.toolbar("refresh");
    EXPECT_EQ(ui.boxes().size(), boxes + 1);  // the file was read again, and found missing
    EXPECT_EQ(gPrimaryModel, 1);
    EXPECT_EQ(m1.NumberOfPoints(), 16);  // a failed read leaves the model
}

TEST_F(Window, ChangeFeaturesFileOpensTheModelAgain) {
    add(site("m1"));
    view.selected = 1;
    view.files = {project.dir.file("Coord/other.ini")};
    const int redraws = host.planRedraws;
    const std::uint64_t revision = BackgroundModelsRevision();
    window.settingsMenu(4);
    EXPECT_NE(BackgroundModelsRevision(), revision);  // the model's file is opened again
    EXPECT_EQ(host.planRedraws, redraws + 1);  // the model as its new features draw it
    EXPECT_EQ(gBackgroundModels[1]->FeatFile(), project.dir.file("Coord/other.ini"));
    EXPECT_EQ(gModelCount, 1);
    EXPECT_EQ(view.rows[0].featureFile, project.dir.file("Coord/other.ini"));
}

TEST_F(Window, TheRecentMenu) {
    for (int i = 1; i <= 11; ++i) add(site("r" + std::to_string(i)));
    EXPECT_EQ(view.menu.captions[0], "r11.GPF");
    EXPECT_EQ(view.menu.captions[9], "r2.GPF");
    // A recent file that is open already is read again in its place.
    window.recentClicked(3);
    EXPECT_EQ(gModelCount, 11);
    window.recentClicked(12);  // beyond the list: nothing
    // The last file of the list, another straight after it, and the first:
    // each read again, the plan drawn again with it.
    for (const int item : {gRecentModelFiles->NumberOfFiles(), 2, 1}) {
        const std::uint64_t revision = BackgroundModelsRevision();
        const int redraws = host.planRedraws;
        window.recentClicked(item);
        EXPECT_NE(BackgroundModelsRevision(), revision) << item;
        EXPECT_EQ(host.planRedraws, redraws + 1) << item;
    }
    // A recent file gone from the disk: the user is asked for the file and
    // cancels; nothing changes and the plan is not drawn again.
    {
        const std::string gone = project.dir.file("Coord/r5.GPF");
        int item = 0;
        for (int i = 1; i <= gRecentModelFiles->NumberOfFiles(); ++i)
            if (gRecentModelFiles->GetFilename(i) == gone) item = i;
        ASSERT_GT(item, 0);
        std::filesystem::remove(gone);
        std::filesystem::remove(project.dir.file("Coord/r5.TRI"));
        ui.pushFile("");
        const std::uint64_t revision = BackgroundModelsRevision();
        const int redraws = host.planRedraws;
        window.recentClicked(item);
        EXPECT_EQ(BackgroundModelsRevision(), revision);
        EXPECT_EQ(host.planRedraws, redraws);
        EXPECT_EQ(gModelCount, 11);
    }
    // A read that fails on something other than a run-time error does not
    // leave the menu refusing: the same file is read again on the next click.
    view.failFills = 1;
    EXPECT_THROW(window.recentClicked(2), std::bad_alloc);
    {
        const std::uint64_t revision = BackgroundModelsRevision();
        const int fills = host.fills;
        window.recentClicked(2);
        EXPECT_NE(BackgroundModelsRevision(), revision);
        EXPECT_EQ(host.fills, fills + 1);
        EXPECT_EQ(gModelCount, 11);
    }
    window.settingsMenu(5);
    EXPECT_TRUE(view.menu.visible);
    EXPECT_EQ(view.menu.captions[0], "");
    EXPECT_TRUE(view.menu.itemVisible[0]);
    window.recentClicked(1);  // an emptied list: nothing
    EXPECT_EQ(gModelCount, 11);
    // Built again from the emptied list, the Recent menu is hidden.
    window.PopulateRecentMenu();
    EXPECT_FALSE(view.menu.visible);
    // The window's file name is handed out once, and only for a file that exists.
    window.setFileName(project.dir.file("Coord/r1.GPF"));
    EXPECT_EQ(window.takeFileName(), project.dir.file("Coord/r1.GPF"));
    EXPECT_EQ(window.takeFileName(), "");
    window.setFileName(project.dir.file("Coord/gone.GPF"));
    EXPECT_EQ(window.takeFileName(), "");
}

TEST(CurrentFeaturesFile, PromptModesAndLayout) {
    CurrentFeaturesFileDialog d;
    EXPECT_EQ(d.mode(), 0);
    d.setFileName("");
    EXPECT_EQ(d.mode(), 1);
    EXPECT_EQ(d.prompt(), CurrentFeaturesFileDialog::kText1 + "\r\n");
    d.changed("");
    EXPECT_EQ(d.mode(), 1);
    d.changed("/p/Coord/F.ini");
    EXPECT_EQ(d.mode(), 2);
    EXPECT_EQ(d.prompt(), CurrentFeaturesFileDialog::kText2 + "\r\n/p/Coord/F.ini");
    const auto l = CurrentFeaturesFileDialog::layoutFor(4000);
    EXPECT_EQ(l.changeLeft, 4220);
    EXPECT_EQ(l.width, 5495);
    EXPECT_EQ(l.cancelLeft, 5495 / 2.0 + 52);
    EXPECT_EQ(l.okLeft, 5495 / 2.0 - 1027);
}

// Removing a model where the settings folder cannot be written (a file stands
// where it should be): the model goes, the plan is drawn again without it and
// the toolbar comes back, and the user is told once that the reports' model
// choices could not be cleared; the file standing there keeps its bytes.
TEST_F(Window, RemovingWhereTheSettingsCannotBeWrittenStillEndsTheCommand) {
    add(site("m1"));
    add(site("m2"));
    const std::string kept = gSysPath;
    const std::string blocker = project.dir.file("Blocked settings");
    fluvanta::test::writeFileBytes(blocker, "site log\r\n");
    gSysPath = blocker + "/";
    ResetFolderState();
    ui.clearEvents();
    const int redraws = host.planRedraws;
    view.selected = 1;
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    ASSERT_NO_THROW(window.toolbar("remove"));
    EXPECT_EQ(gModelCount, 1);
    EXPECT_TRUE(view.commands);
    EXPECT_EQ(host.planRedraws, redraws + 1);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Settings Not Saved");
    EXPECT_NE(ui.boxes()[1].text.find(blocker + "/fluvanta.ini"), std::string::npos) << ui.boxes()[1].text;
    EXPECT_EQ(fluvanta::test::readFileBytes(blocker), "site log\r\n");
    gSysPath = kept;
    ResetFolderState();
}
