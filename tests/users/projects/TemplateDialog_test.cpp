#include "users/projects/TemplateDialog.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/projects/SampleProjects.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

struct EditTemplate : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    TemplateDialogModel d;
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        gSysPath = dir.path().string() + "/";
    }
    void TearDown() override {
        ResetProjectSettings();
        ResetProfileState();
    }
    std::string kyr() const { return gSysPath + "kyr.ini"; }
    int select(const std::string& name) {
        for (std::size_t i = 0; i < d.TemplateCombo.size(); ++i)
            if (d.TemplateCombo[i] == name) {
                d.clickTemplateCombo(static_cast<int>(i));
                return static_cast<int>(i);
            }
        return -1;
    }
    int node(const std::string& path) const { return FindNodeByPath(d.TreeCtrl, path); }
};

}  // namespace

TEST_F(EditTemplate, TheBuiltInTemplatesAreShownWithTheirDefaultsMarked) {
    d.load();
    ASSERT_EQ(d.TemplateCombo.size(), 6u);
    EXPECT_EQ(d.selectedTemplate(), "Topographic Survey");
    EXPECT_EQ(d.TreeCtrl.count(), 12);
    EXPECT_EQ(d.TreeCtrl.node(node("Raw Observations")).image, "black");
    EXPECT_EQ(d.TreeCtrl.node(node("Processed Surveys")).image, "red");
    EXPECT_EQ(d.cboDefDirsImage[0], "tick");
    EXPECT_EQ(d.cboDefDirsImage[1], "tick");
    EXPECT_EQ(d.TreeCtrl.selected(), node("Processed Surveys"));
    EXPECT_EQ(d.defText[0].size(), 12u);
    // Each list of directories selects its default: in tree order "Raw
    // Observations" is the second directory, "Processed Surveys" the ninth.
    EXPECT_EQ(d.defTextIndex[0], 1);
    EXPECT_EQ(d.defTextIndex[1], 8);
    // Choosing "Drawings" (the eleventh) in the coordinate list makes it the
    // default coordinate directory, marked red.
    d.clickDefText(1, 10);
    EXPECT_EQ(d.templateDefaults[0][1], "Drawings");
    EXPECT_EQ(d.TreeCtrl.node(node("Drawings")).image, "red");
    EXPECT_EQ(d.TreeCtrl.node(node("Processed Surveys")).image, "norm");
    EXPECT_EQ(d.defTextIndex[1], 10);
    // And "Briefs" (the first) in the observation list the observation one.
    d.clickDefText(0, 0);
    EXPECT_EQ(d.templateDefaults[0][0], "Briefs");
    EXPECT_EQ(d.TreeCtrl.node(node("Briefs")).image, "black");
    EXPECT_EQ(d.TreeCtrl.node(node("Raw Observations")).image, "norm");
    select("Setting Out");
    EXPECT_EQ(d.cboDefDirsImage[0], "x");
    EXPECT_EQ(d.TreeCtrl.node(1).image, "norm");
}

TEST_F(EditTemplate, NewDeleteAndTheirRefusals) {
    d.load();
    ui.pushText("tunnel");
    ui.pushAnswer(vbOK);
    d.clickToolbar("new");
    EXPECT_EQ(ui.boxes().back().text, "tunnel already exists");
    EXPECT_EQ(ui.boxes().back().title, "Can Not Add Template");
    ui.pushText("  Marine  ");
    d.clickToolbar("new");
    EXPECT_EQ(d.TemplateCombo.back(), "Marine");
    EXPECT_EQ(d.selectedTemplate(), "Marine");
    EXPECT_EQ(d.TreeCtrl.count(), 0);
    // Deleting the second of three keeps the others' own defaults.
    select("Setting Out");
    ui.pushAnswer(vbYes);
    d.clickToolbar("delete");
    EXPECT_EQ(ui.boxes().back().text, "Delete Template - Setting Out ?");
    EXPECT_EQ(d.TemplateComboIndex, -1);
    EXPECT_EQ(d.TemplateComboText, "");
    ui.pushAnswer(vbNo);
    d.clickOK();
    EXPECT_EQ(ProfileKeyNames(kyr(), "Project_Templates").size(), 6u);
    EXPECT_EQ(ProfileString(kyr(), "Deformation Monitoring_Defaults", "Def_Obs", "?"), "Raw Observations");
    EXPECT_EQ(ProfileString(kyr(), "Earthworks Measure_Defaults", "Def_Obs", "?"), "");
}

TEST_F(EditTemplate, TheTreeMenuEditsAndEditsComeBackAfterSaving) {
    d.load();
    d.TreeCtrl.select(node("Briefs"));
    const auto menu = d.treeMenu();
    ASSERT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu[0], "Edit Briefs");
    EXPECT_EQ(menu[8], "Set Default Coordinate Directory to Briefs");
    // A name another node has, in other case, changes nothing.
    ui.pushText("DRAWINGS");
    d.treeCommand(1);
    EXPECT_EQ(d.TreeCtrl.node(node("Briefs")).text, "Briefs");
    ui.pushText("Client Briefs");
    d.treeCommand(1);
    EXPECT_TRUE(node("Client Briefs"));
    // A sub-directory under it.
    d.TreeCtrl.select(node("Client Briefs"));
    ui.pushText("2025");
    d.treeCommand(6);
    EXPECT_TRUE(node("Client Briefs\\2025"));
    // Delete one directory.
    d.TreeCtrl.select(node("Drawings"));
    ui.pushAnswer(vbYes);
    d.treeCommand(3);
    EXPECT_FALSE(node("Drawings"));
    // Default coordinate directory to the new folder.
    d.TreeCtrl.select(node("Client Briefs\\2025"));
    d.treeCommand(9);
    EXPECT_EQ(d.templateDefaults[0][1], "Client Briefs\\2025");
    // Switching away and back shows the edited tree.
    select("Tunnel");
    select("Topographic Survey");
    EXPECT_FALSE(node("Drawings"));
    EXPECT_TRUE(node("Client Briefs\\2025"));
    ui.pushAnswer(vbYes);
    d.clickOK();
    EXPECT_TRUE(d.OK_Pressed());
    EXPECT_TRUE(d.hidden);
    // Mended: the saved tree is read back by the dialog and the wizard.
    TemplateDialogModel again;
    again.load();
    EXPECT_EQ(FindNodeByPath(again.TreeCtrl, "Drawings"), 0);
    EXPECT_NE(FindNodeByPath(again.TreeCtrl, "Client Briefs\\2025"), 0);
    EXPECT_EQ(again.templateDefaults[0][1], "Client Briefs\\2025");
}

// Mended: a name the settings file cannot hold is refused with a message
// when it is typed, instead of being left out without a word when the
// templates are saved; a name it can hold is kept and read back.
TEST_F(EditTemplate, NamesTheTemplatesCannotKeepAreRefusedWhenTyped) {
    d.load();
    const std::string templateRule =
        "\" cannot be kept: a template's name cannot begin with \"[\" or \";\", nor hold \"=\" or \"]\".";
    const std::string directoryRule = "\" cannot be kept in the template: a directory's name cannot hold \"=\", nor a "
                                      "top directory's name begin with \"[\" or \";\".";
    struct Case {
        int command;  // 0: a new template, else the tree menu's entry
        const char* typed;
        std::string told;
    } cases[] = {
        {0, "Cost=Final", "The template \"Cost=Final" + templateRule},
        {0, "[Old]", "The template \"[Old]" + templateRule},
        {0, "Site]2", "The template \"Site]2" + templateRule},
        // A key line starting with ";" is a comment, which no listing names:
        // such a template would be gone the next time the list is read.
        {0, ";Old", "The template \";Old" + templateRule},
        {0, "  ;Old", "The template \";Old" + templateRule},  // blanks trimmed as typed
        {1, "Briefs=Old", "The directory \"Briefs=Old" + directoryRule},
        {1, "[Briefs]", "The directory \"[Briefs]" + directoryRule},
        {1, ";Briefs", "The directory \";Briefs" + directoryRule},
        {5, "[Archive]", "The directory \"[Archive]" + directoryRule},
        {6, "Levels = Final", "The directory \"Levels = Final" + directoryRule},
    };
    auto paths = [&] {
        std::vector<std::string> out;
        for (int n = 1; n <= d.TreeCtrl.count(); ++n) out.push_back(d.TreeCtrl.fullPath(n));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<std::string> templates = d.TemplateCombo, before = paths();
        d.TreeCtrl.select(node("Briefs"));
        ui.clearEvents();
        ui.pushText(c.typed);
        ui.pushAnswer(vbOK);
        if (c.command == 0) d.clickToolbar("new");
        else d.treeCommand(c.command);
        ASSERT_EQ(ui.boxes().size(), 2u);  // the question and the refusal
        EXPECT_EQ(ui.boxes()[1].text, c.told);
        EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Exclamation);
        EXPECT_EQ(d.TemplateCombo, templates);
        EXPECT_EQ(paths(), before);
    }
    // Below a directory a "[" may begin a name: its path is kept whole.
    d.TreeCtrl.select(node("Briefs"));
    ui.pushText("[2025]");
    d.treeCommand(6);
    EXPECT_TRUE(node("Briefs\\[2025]"));
    ui.pushText("Cost Final");
    d.clickToolbar("new");
    ui.pushText("Levels");
    d.treeCommand(5);
    ui.pushAnswer(vbYes);
    d.clickOK();
    TemplateDialogModel again;
    again.load();
    EXPECT_EQ(again.TemplateCombo.back(), "Cost Final");
    EXPECT_NE(FindNodeByPath(again.TreeCtrl, "Briefs\\[2025]"), 0);
    again.clickTemplateCombo(static_cast<int>(again.TemplateCombo.size()) - 1);
    EXPECT_NE(FindNodeByPath(again.TreeCtrl, "Levels"), 0);
}

// The tree menu falls on the first directory when none is selected; a name
// already in the tree (in any case) or an empty one adds nothing; the shown
// name follows the chosen template; Cancel closes without OK.
TEST_F(EditTemplate, TheMenuFallsOnTheFirstDirectoryAndRefusesNamesInUse) {
    d.load();
    select("Setting Out");
    EXPECT_EQ(d.TemplateComboText, "Setting Out");
    select("Topographic Survey");
    EXPECT_EQ(d.TemplateComboText, "Topographic Survey");
    select("Setting Out");
    ASSERT_EQ(d.TreeCtrl.selected(), 0);  // no default directory to select
    const auto menu = d.treeMenu();
    EXPECT_EQ(d.TreeCtrl.selected(), 1);
    ASSERT_EQ(menu.size(), 9u);
    EXPECT_EQ(menu[0], "Edit Briefs");
    const int before = d.TreeCtrl.count();
    for (int command : {5, 6}) {
        for (const char* typed : {"documents", "  "}) {
            ui.pushText(typed);
            d.treeCommand(command);
            EXPECT_EQ(d.TreeCtrl.count(), before) << command << " [" << typed << "]";
        }
    }
    EXPECT_FALSE(d.treeModified);
    d.clickCancel();
    EXPECT_TRUE(d.hidden);
    EXPECT_FALSE(d.OK_Pressed());
}

TEST_F(EditTemplate, AnEmptyTreeOffersOnlyAddDirectory) {
    d.load();
    ui.pushText("Marine");
    d.clickToolbar("new");
    EXPECT_EQ(d.treeMenu(), std::vector<std::string>{"Add Directory"});
    ui.pushText("Charts");
    d.treeCommand(1);
    EXPECT_EQ(d.TreeCtrl.count(), 1);
    EXPECT_TRUE(d.TreeCtrl.isRoot(1));
}

TEST_F(EditTemplate, ResetBringsBackTheStoredTreeAndCancelWritesNothing) {
    d.load();
    d.TreeCtrl.select(1);
    ui.pushAnswer(vbYes);
    d.treeCommand(3);
    d.clickToolbar("reset");
    EXPECT_EQ(d.TreeCtrl.count(), 12);
    d.clickCancel();
    EXPECT_FALSE(d.OK_Pressed());
    EXPECT_FALSE(fs::exists(kyr()));
}

TEST_F(EditTemplate, SelectedTemplateFollowsTheCaller) {
    d.load();
    d.setSelectedTemplate("TUNNEL");
    EXPECT_EQ(d.selectedTemplate(), "Tunnel");
    d.setSelectedTemplate("nothing");
    EXPECT_EQ(d.selectedTemplate(), "Topographic Survey");
}

TEST(SampleProjects, EverySubFolderIsRegistered) {
    test::TempDir dir;
    ResetProfileState();
    ResetProjectSettings();
    gSysPath = dir.path().string() + "/";
    RegisterSampleProjects();
    EXPECT_FALSE(fs::exists(dir.path() / "kyr.ini"));
    fs::create_directories(dir.path() / "Sample");
    RegisterSampleProjects();
    EXPECT_FALSE(fs::exists(dir.path() / "kyr.ini"));
    for (const char* s : {"Bridge", "Depot", "Estate"}) fs::create_directories(dir.path() / "Sample" / s);
    test::writeFileBytes((dir.path() / "Sample" / "readme.txt").string(), "x");
    SetProfileValue(gSysPath + "kyr.ini", "jobs", "Depot", "/elsewhere");
    SetProfileValue(gSysPath + "kyr.ini", "jobs", "Other", "/other");
    RegisterSampleProjects();
    const std::string kyr = gSysPath + "kyr.ini";
    EXPECT_EQ(ProfileKeyNames(kyr, "jobs"), (std::vector<std::string>{"Depot", "Other", "Bridge", "Estate"}));
    EXPECT_EQ(ProfileString(kyr, "Jobs", "Depot", "?"), gSysPath + "Sample/Depot");
    EXPECT_EQ(ProfileString(kyr, "Jobs", "Other", "?"), "/other");
    ResetProjectSettings();
}

// The list holds the sample folders alone, whatever the caller's vector held;
// a Sample folder that is missing is an error, not an empty list.
TEST(SampleProjects, TheListHoldsTheSampleFoldersAloneAndAMissingFolderIsAnError) {
    test::TempDir dir;
    ResetProfileState();
    ResetProjectSettings();
    gSysPath = dir.path().string() + "/";
    std::vector<std::string> names = {"Old Depot"};
    try {
        ListSampleFolders(names);
        ADD_FAILURE() << "a missing Sample folder was listed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);  // "Path not found", not a failed listing
    }
    for (const char* s : {"estate", "Bridge", "Depot"}) fs::create_directories(dir.path() / "Sample" / s);
    names = {"Old Depot"};
    EXPECT_EQ(ListSampleFolders(names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"Bridge", "Depot", "estate"}));  // by name, letter case aside
    ResetProjectSettings();
}

// With no settings folder known yet, the samples are those of the folder the
// settings files are looked for in, not of the working folder, and they are
// registered with their full paths in that folder's kyr.ini.
TEST(SampleProjects, WithNoSettingsFolderKnownTheSupportFolderIsUsed) {
    ResetProfileState();
    ResetProjectSettings();
    ASSERT_TRUE(gSysPath.empty());
    const std::string support = Return_SysPath();
    ASSERT_FALSE(support.empty());
    ASSERT_EQ(support.back(), '/');
    fs::create_directories(support + "Sample/Bridge");
    RegisterSampleProjects();
    EXPECT_EQ(ProfileString(support + "kyr.ini", "Jobs", "Bridge", "?"), support + "Sample/Bridge");
    EXPECT_FALSE(fs::exists("kyr.ini"));
    fs::remove_all(support + "Sample");
    fs::remove(support + "kyr.ini");
    ResetProjectSettings();
}

// Mended: templates that cannot be written are reported and the dialog stays
// open with its edits; OK again, once the settings file takes them, saves the
// same edits and closes.
TEST_F(EditTemplate, ASaveThatFailsKeepsTheDialogAndItsEdits) {
    SetProfileValue(kyr(), "Project_Templates", "Topographic Survey", "");
    const std::string before = test::readFileBytes(kyr());
    fs::permissions(kyr(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    d.load();
    ui.pushText("Marine");
    d.clickToolbar("new");
    ASSERT_EQ(d.selectedTemplate(), "Marine");
    ui.pushAnswer(vbCancel);  // the error report
    d.clickOK();
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().title, "Error in Save Templates");
    EXPECT_FALSE(d.hidden);
    EXPECT_FALSE(d.OK_Pressed());
    EXPECT_EQ(d.selectedTemplate(), "Marine");
    EXPECT_EQ(test::readFileBytes(kyr()), before);

    fs::permissions(kyr(), fs::perms::owner_read | fs::perms::owner_write);
    ui.pushAnswer(vbNo);  // "Save Templates ?"
    d.clickOK();
    EXPECT_TRUE(d.hidden);
    EXPECT_TRUE(d.OK_Pressed());
    const std::vector<std::string> listed = ProfileKeyNames(kyr(), "Project_Templates");
    EXPECT_EQ(listed, (std::vector<std::string>{"Topographic Survey", "Marine"}));
}

// A template's default observation and coordinate directories may be one
// directory: both defaults show as found. A choice past the end of a default
// list changes nothing. Reset brings back the tree the settings file holds for
// a built-in name, not the built-in tree.
// Only the template whose tree was edited is stored again: a template that
// was merely looked at keeps its own list, "Survey\Levels" alone, rather than
// gaining its parent "Survey" as a directory of its own.
TEST_F(EditTemplate, ATemplateOnlyLookedAtKeepsItsOwnList) {
    SetProfileValue(kyr(), "Project_Templates", "Tunnel", "");
    SetProfileValue(kyr(), "Project_Templates", "Culverts", "");
    SetProfileValue(kyr(), "Project_Templates", "Outfalls", "");
    SetProfileValue(kyr(), "Culverts_Template", "Survey\\Levels", "");
    d.load();
    ASSERT_EQ(d.selectedTemplate(), "Tunnel");
    d.TreeCtrl.select(node("Briefs"));
    ui.pushAnswer(vbYes);
    d.treeCommand(3);  // delete "Briefs" from Tunnel
    select("Culverts");
    EXPECT_EQ(d.TreeCtrl.count(), 2);  // "Survey" and "Survey\Levels"
    select("Outfalls");
    EXPECT_EQ(d.templateDirs[1], (std::vector<std::string>{"Survey\\Levels"}));
    EXPECT_EQ(d.templateDirCount[1], 1);
    EXPECT_EQ(d.templateDirCount[0], 4);
    ui.pushAnswer(vbYes);
    d.clickOK();
    EXPECT_EQ(ProfileKeyNames(kyr(), "Culverts_Template"), (std::vector<std::string>{"Survey\\Levels"}));
}

TEST_F(EditTemplate, DefaultsSharedResetAndChoicesPastTheList) {
    SetProfileValue(kyr(), "Project_Templates", "Culverts", "");
    SetProfileValue(kyr(), "Project_Templates", "Topographic Survey", "");
    SetProfileValue(kyr(), "Culverts_Defaults", "Def_Obs", "Survey");
    SetProfileValue(kyr(), "Culverts_Defaults", "Def_Coord", "Survey");
    SetProfileValue(kyr(), "Culverts_Template", "Survey", "");
    SetProfileValue(kyr(), "Culverts_Template", "Drawings", "");
    SetProfileValue(kyr(), "Topographic Survey_Template", "Levels", "");
    SetProfileValue(kyr(), "Topographic Survey_Template", "Photos", "");
    d.load();
    ASSERT_EQ(d.selectedTemplate(), "Culverts");
    EXPECT_EQ(d.TreeCtrl.node(node("Survey")).image, "black");
    EXPECT_EQ(d.cboDefDirsImage[0], "tick");
    EXPECT_EQ(d.cboDefDirsImage[1], "tick");

    for (int k = 0; k < 2; ++k) {
        const int size = static_cast<int>(d.defText[static_cast<std::size_t>(k)].size());
        ASSERT_EQ(size, 2);
        for (int past : {size, size + 1, -1}) {
            d.clickDefText(k, past);
            EXPECT_EQ(d.templateDefaults[0][static_cast<std::size_t>(k)], "Survey") << k << " " << past;
        }
    }

    select("Topographic Survey");
    ASSERT_EQ(d.TreeCtrl.count(), 2);
    d.TreeCtrl.select(node("Photos"));
    ui.pushAnswer(vbYes);
    d.treeCommand(3);
    ASSERT_EQ(d.TreeCtrl.count(), 1);
    d.clickToolbar("reset");
    EXPECT_EQ(d.TreeCtrl.count(), 2);
    EXPECT_NE(node("Levels"), 0);
    EXPECT_NE(node("Photos"), 0);
}
