#include "users/projects/ProjectTemplates.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"
#include "users/projects/DirectoryTree.h"
#include "users/projects/ProjectPaths.h"

using namespace fluvanta;

namespace {

struct Templates : testing::Test {
    test::TempDir dir;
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
};

}  // namespace

TEST_F(Templates, TheSixBuiltInTemplatesAndTheirDefaults) {
    std::vector<std::string> list;
    TemplateDefaults table;
    ASSERT_EQ(LoadTemplateList(list, table), 6);
    EXPECT_EQ(list, (std::vector<std::string>{"Topographic Survey", "Setting Out", "Earthworks Measure", "Fluvanta",
                                              "Deformation Monitoring", "Tunnel"}));
    for (int i : {0, 4, 5}) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)][0], "Raw Observations");
        EXPECT_EQ(table[static_cast<std::size_t>(i)][1], "Processed Surveys");
    }
    for (int i : {1, 2, 3}) EXPECT_EQ(table[static_cast<std::size_t>(i)][0], "");
    struct Case {
        const char* name;
        int count;
        const char* last;
    } cases[] = {{"Topographic Survey", 12, "Risk Assessments"},
                 {"Setting Out", 10, "Risk Assessments"},
                 {"Earthworks Measure", 21, "TQs"},
                 {"Fluvanta", 2, "Drains"},
                 {"Deformation Monitoring", 5, "Risk Assessments"},
                 {"Tunnel", 5, "Risk Assessments"},
                 {"topographic survey", 0, ""}};
    for (const Case& c : cases) {
        std::vector<std::string> dirs;
        std::string obs, coord;
        EXPECT_EQ(LoadTemplateTree(c.name, dirs, obs, coord), c.count) << c.name;
        if (c.count) { EXPECT_EQ(dirs.back(), c.last); }
    }
    std::vector<std::string> dirs;
    std::string obs, coord;
    LoadTemplateTree("Topographic Survey", dirs, obs, coord);
    EXPECT_EQ(dirs[10], "Drawings");
    EXPECT_EQ(obs, "Raw Observations");
    EXPECT_EQ(BuiltInDefaultDirectory(6, 0), "");
}

TEST_F(Templates, StoredTemplatesFallBackByPositionOnlyInTheList) {
    for (const char* n : {"A", "B", "C", "D", "E", "F"}) SetProfileValue(kyr(), "Project_Templates", n, "");
    std::vector<std::string> list;
    TemplateDefaults table, combo;
    LoadTemplateList(list, table);
    EXPECT_EQ(table[0][1], "Processed Surveys");
    EXPECT_EQ(table[4][0], "Raw Observations");
    EXPECT_EQ(table[1][0], "");
    LoadTemplateCombo(list, combo);
    EXPECT_EQ(combo[0][0], "");
    EXPECT_EQ(combo[5][1], "");
}

TEST_F(Templates, AStoredTreeWinsUnlessTheBuiltInIsForced) {
    SetProfileValue(kyr(), "Topographic Survey_Template", "Mine", "");
    SetProfileValue(kyr(), "Topographic Survey_Template", "Mine\\Sub", "");
    std::vector<std::string> dirs;
    std::string obs, coord;
    EXPECT_EQ(LoadTemplateTree("Topographic Survey", dirs, obs, coord), 2);
    EXPECT_EQ(obs, "");
    EXPECT_EQ(LoadTemplateTree("Topographic Survey", dirs, obs, coord, true), 12);
    EXPECT_EQ(coord, "Processed Surveys");
}

TEST_F(Templates, SavedListsAndTreesReadBack) {
    TemplateDefaults table{{"Obs", "Coord"}, {"", ""}, {"X", "Y"}};
    SaveTemplateList({"Tunnel", "   ", "Setting Out"}, table);
    EXPECT_EQ(ProfileKeyNames(kyr(), "Project_Templates"), (std::vector<std::string>{"Tunnel", "Setting Out"}));
    EXPECT_EQ(ProfileString(kyr(), "Setting Out_Defaults", "Def_Obs", "?"), "X");
    SaveTemplateTree("Tunnel", {"Portal", "Portal\\East", ""});
    std::vector<std::string> dirs;
    std::string obs, coord;
    EXPECT_EQ(LoadTemplateTree("Tunnel", dirs, obs, coord), 2);
    EXPECT_EQ(obs, "Obs");
    // A tree saved again replaces the one before: a directory taken out of it
    // does not come back.
    SaveTemplateTree("Tunnel", {"Portal", "Shafts"});
    EXPECT_EQ(LoadTemplateTree("Tunnel", dirs, obs, coord), 2);
    EXPECT_EQ(dirs, (std::vector<std::string>{"Portal", "Shafts"}));
    // A list saved again replaces the one before; the defaults of a template
    // no longer listed stay in the file.
    SaveTemplateList({"Setting Out"}, {{"X", "Y"}});
    EXPECT_EQ(ProfileKeyNames(kyr(), "Project_Templates"), (std::vector<std::string>{"Setting Out"}));
    EXPECT_EQ(ProfileString(kyr(), "Tunnel_Defaults", "Def_Obs", "?"), "Obs");
}

TEST_F(Templates, ANameNoSectionCanHoldIsLeftOutAndTheRestSaved) {
    const std::string nul("Topographic\0Survey", 18);
    SaveTemplateList({"Tunnel", nul, "]Drainage", "Setting Out"}, {{"Obs", "Coord"}, {"A", "B"}, {"C", "D"}, {"X", "Y"}});
    EXPECT_EQ(ProfileKeyNames(kyr(), "Project_Templates"),
              (std::vector<std::string>{"Tunnel", "]Drainage", "Setting Out"}));
    EXPECT_EQ(ProfileString(kyr(), "Tunnel_Defaults", "Def_Obs", "?"), "Obs");
    EXPECT_EQ(ProfileString(kyr(), "Setting Out_Defaults", "Def_Coord", "?"), "Y");
    SaveTemplateTree("Tunnel", {"Portal", nul, "Portal\\East"});
    SaveTemplateTree("]Drainage", {"Outfalls"});
    std::vector<std::string> dirs;
    std::string obs, coord;
    EXPECT_EQ(LoadTemplateTree("Tunnel", dirs, obs, coord), 2);
    EXPECT_EQ(dirs, (std::vector<std::string>{"Portal", "Portal\\East"}));
}

TEST_F(Templates, ANameListedTwiceKeepsItsFirstPlaceAndRow) {
    SaveTemplateList({"Drainage", "Tunnel", "drainage"}, {{"Raw", "Coord"}, {"", ""}, {"", ""}});
    EXPECT_EQ(ProfileKeyNames(kyr(), "Project_Templates"), (std::vector<std::string>{"Drainage", "Tunnel"}));
    std::vector<std::string> list;
    TemplateDefaults table;
    ASSERT_EQ(LoadTemplateList(list, table), 2);
    EXPECT_EQ(table[0], (std::array<std::string, 2>{"Raw", "Coord"}));
}

TEST(DirectoryTree, PathsAddOneNodePerLevel) {
    DirectoryTree tree;
    EXPECT_EQ(AddPathToTree(tree, "Raw Observations\\Psion", "norm"), "\\Raw Observations\\Psion");
    ASSERT_EQ(tree.count(), 2);
    EXPECT_EQ(tree.node(1).key, "\\Raw Observations");
    EXPECT_EQ(tree.node(2).parent, 1);
    EXPECT_EQ(AddPathToTree(tree, "Raw Observations\\Psion", "norm"), "\\Raw Observations\\Psion");
    EXPECT_EQ(tree.count(), 2);
    AddPathToTree(tree, "Raw Observations\\GPS", "norm");
    EXPECT_EQ(tree.count(), 3);
    EXPECT_EQ(tree.fullPath(3), "Raw Observations\\GPS");
    AddPathToTree(tree, "pre/Briefs", "norm");
    EXPECT_EQ(tree.node(4).text, "Briefs");
    EXPECT_EQ(tree.node(4).key, "\\pre/Briefs");
    EXPECT_EQ(AddPathToTree(tree, "", "norm"), "");
    DirectoryTree t2;
    AddPathToTree(t2, "\\Top", "norm");
    EXPECT_EQ(t2.node(1).text, "");
    EXPECT_EQ(t2.node(1).key, "\\");
    EXPECT_EQ(FindNodeByPath(tree, "raw observations\\psion "), 2);
    EXPECT_EQ(FindNodeByPath(tree, "nothing"), 0);
    EXPECT_EQ(FindTreeNodeByText(tree, " GPS "), 3);
    tree.remove(1);
    EXPECT_EQ(tree.count(), 1);
    EXPECT_EQ(tree.node(1).text, "Briefs");
}

TEST(ProjectPaths, PathsOutsideTheProjectAreRefused) {
    struct Case {
        const char* sub;
        const char* result;
    } cases[] = {
        {"Raw Observations", "/jobs/P/Raw Observations"},
        {"\\A\\B\\C", "/jobs/P/A/B/C"},
        {"A/./B", "/jobs/P/A/B"},
        {"..\\..", ""},
        {"A\\..\\..\\etc", ""},
        {"C:\\Windows", ""},
        {"\\\\server\\share", ""},
        {"//server/share", ""},
        {"", "/jobs/P"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathInsideFolder("/jobs/P/", c.sub), c.result) << c.sub;
    std::string why;
    PathInsideFolder("/jobs/P", "..", &why);
    EXPECT_EQ(why, "climbs out of the project folder");
    // A path that is made clears a refusal left from an earlier call.
    why = "an earlier refusal";
    EXPECT_EQ(PathInsideFolder("/jobs/P", "Models", &why), "/jobs/P/Models");
    EXPECT_EQ(why, "");
    struct Inside {
        const char* path;
        bool inside;
    } inside[] = {
        {"/jobs/P/Models/", true},  {"/jobs/P/", true},          {"/jobs/P/./Models", true},
        {"/jobs/Q/Models/", false}, {"/jobs/P/../Q/", false},    {"jobs/P/x", false},
        {"/jobs/", false},          {"/other/P/Models", false}, {"/jobs/PX/Models", false},
    };
    for (const Inside& c : inside) EXPECT_EQ(IsInsideFolder("/jobs/P", c.path), c.inside) << c.path;
}
