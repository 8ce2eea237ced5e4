#include "users/projects/NewProjectWizard.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/UsersDialogPresenters.h"
#include "users/history/HistoryStore.h"
#include "users/projects/TemplateDialog.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

struct Wizard : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ScriptedUsersDialogs dialogs;
    UsersDialogsOverride dialogsGuard{dialogs};
    std::string sys, jobs;
    fs::path startFolder = fs::current_path();

    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetHistoryStore();
        ResetDialogResults();
        sys = dir.path().string() + "/Settings/";
        jobs = dir.path().string() + "/Jobs";
        fs::create_directories(sys);
        fs::create_directories(jobs);
        writeFileBytes(sys + "FEATDATA.DAT", "definitions");
        gSysPath = sys;
        gOperator = "Ann";
    }
    void TearDown() override {
        fs::current_path(startFolder);
        ResetHistoryStore();
        ResetProjectSettings();
        ResetProfileState();
        ResetDialogResults();
    }
    std::string kyr() const { return sys + "kyr.ini"; }
    // The texts of the message boxes shown (not the file or folder choices).
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes())
            if (b.kind == UiEvent::Kind::MessageBox) out.push_back(b.text);
        return out;
    }
    // A wizard loaded and filled as the user would on its first pages.
    void fill(NewProjectWizard& w, const std::string& number, const std::string& name, const std::string& path) {
        w.load();
        w.changeProNumber(number);
        w.changeContName(name);
        w.changeContractDir(path);
    }
    void tickTemplate(NewProjectWizard& w, const std::string& name) {
        for (std::size_t i = 0; i < w.List_Job.size(); ++i)
            if (w.List_Job[i] == name) w.clickListJob(static_cast<int>(i), true);
    }
    // Walks to the summary with Next.
    void toSummary(NewProjectWizard& w) {
        for (int guard = 0; guard < 12 && w.mCurrentStep < 8; ++guard) {
            if (w.mCurrentStep == 4 && !w.cmdNav[3].enabled) tickTemplate(w, "Topographic Survey");
            w.clickNav(3);
        }
    }
};

}  // namespace

TEST_F(Wizard, ProposedNumbers) {
    struct Case {
        const char* stored;
        const char* proposed;
    } cases[] = {{"041", "042"}, {"999", "1000"}, {"999999", "1000000"}, {"abc", ""}, {nullptr, "001"},
                 // A number beyond every whole number (a damaged file) proposes none.
                 {"1E+39", ""}, {"-1e300", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored) SetProfileValue(kyr(), "settings", "Project Number", c.stored);
        else DeleteProfileKey(kyr(), "settings", "Project Number");
        NewProjectWizard w;
        w.load();
        EXPECT_EQ(w.ProNumber, c.proposed);
        // The number pages write the proposal in the number format: it stays
        // whole, also past the six digits that can be typed.
        w.Chk_Unique = false;
        w.clickNav(3);
        w.clickNav(3);
        ASSERT_EQ(w.mCurrentStep, 2);
        EXPECT_EQ(w.ProNumber, c.proposed);
        w.changeContName("Mill Race");
        EXPECT_EQ(w.RouteName, *c.proposed ? std::string(c.proposed) + " Mill Race" : "Mill Race");
    }
    EXPECT_EQ(FormatProjectNumber(5), "005");
    EXPECT_EQ(FormatProjectNumber(998), "998");
    EXPECT_EQ(FormatProjectNumber(1234), "1234");
}

TEST_F(Wizard, BoxesCleanWhatTheUserTypes) {
    NewProjectWizard w;
    w.load();
    w.changeContName("A:B/C[1]");
    EXPECT_EQ(w.ContName, "ABC1");
    w.changeContName("say \"hi\" = x");
    EXPECT_EQ(w.ContName, "say hi = x");
    w.changeContractDir("D:\\Jobs,2020");
    EXPECT_EQ(w.ContractDir, "D:\\Jobs2020");
    w.changeContractDir("  D:\\Jobs  ");
    EXPECT_EQ(w.routeLabel, "D:\\Jobs/");
    w.changeProNumber("001");
    w.changeContName("(Untitled)");
    EXPECT_EQ(w.RouteName, "001");
    w.changeProNumber("");
    w.changeContName("Depot");
    EXPECT_EQ(w.RouteName, "Depot");
    w.changeProNumber("12a34567");
    EXPECT_EQ(w.ProNumber, "123456");
}

TEST_F(Wizard, StepsAndButtons) {
    NewProjectWizard w;
    w.load();
    EXPECT_EQ(w.mCurrentStep, 0);
    EXPECT_FALSE(w.cmdNav[2].enabled);
    w.changeProNumber("5");
    w.clickNav(3);
    EXPECT_EQ(w.mCurrentStep, 1);
    EXPECT_EQ(w.ProNumber, "005");
    w.Chk_Unique = false;
    w.clickNav(3);
    w.clickNav(3);
    w.clickNav(3);
    ASSERT_EQ(w.mCurrentStep, 4);
    EXPECT_FALSE(w.cmdNav[3].enabled);
    EXPECT_TRUE(w.cmdNav[5].visible);
    tickTemplate(w, "Setting Out");
    EXPECT_TRUE(w.Warning_LabelVisible);
    EXPECT_FALSE(w.cmdNav[3].enabled);
    tickTemplate(w, "Topographic Survey");
    EXPECT_FALSE(w.Warning_LabelVisible);
    EXPECT_TRUE(w.cmdNav[3].enabled);
    EXPECT_EQ(w.mDefaultSubFolders[0], "Raw Observations");
    EXPECT_EQ(w.mDefaultSubFolders[1], "Processed Surveys");
    EXPECT_EQ(gCoordFolder, "Processed Surveys");
    EXPECT_EQ(w.List_Template.node(1).text, "Alignment Strings");
    // Alignment Strings, the twelve of Topographic Survey, and the five of
    // Setting Out whose names are not in the tree yet (GPS and GPS Cards are).
    EXPECT_EQ(w.List_Template.count(), 18);
    w.clickNav(3);
    w.clickNav(3);
    w.clickNav(3);
    w.clickNav(3);
    ASSERT_EQ(w.mCurrentStep, 8);
    EXPECT_FALSE(w.cmdNav[3].visible);
    EXPECT_TRUE(w.cmdNav[4].visible);
    EXPECT_EQ(w.cmdNav[4].caption, "&Finish");
    EXPECT_EQ(w.Disp[0], "Degrees, &Minutes, Seconds");
    EXPECT_EQ(w.ProjectNo, "005");
    w.clickNav(2);
    EXPECT_EQ(w.mCurrentStep, 7);
    ui.pushAnswer(vbOK);
    w.clickNav(0);
    EXPECT_EQ(w.helpContextID, 10000008 + 7);
    EXPECT_NE(ui.boxes().back().text.find("10000015"), std::string::npos);
}

// A registered project whose name begins with a number beyond every whole
// number ("1E+39 Works") holds no project number: no number is taken by it.
TEST_F(Wizard, AProjectNamedWithANumberBeyondAnyTakesNoNumber) {
    for (const char* name : {"1E+39 Works", "1e300 Works", "-1e300 Works"}) {
        SCOPED_TRACE(name);
        fs::create_directories(jobs + "/" + name);
        writeFileBytes(jobs + "/" + name + "/" + name + ".ini", "[settings]\r\n");
        SetProfileValue(kyr(), "jobs", name, jobs + "/" + name);
        NewProjectWizard w;
        w.load();
        const std::size_t before = ui.boxes().size();
        for (const std::int32_t number : {1, 0, -1}) EXPECT_FALSE(w.CheckUniqueProjectNumber(number, false)) << number;
        EXPECT_EQ(ui.boxes().size(), before);
        DeleteProfileKey(kyr(), "jobs", name);
    }
}

TEST_F(Wizard, ProjectNumbersMustBeUniqueUnlessIgnored) {
    fs::create_directories(jobs + "/012 Bridge");
    writeFileBytes(jobs + "/012 Bridge/012 Bridge.ini", "[settings]\r\n");
    SetProfileValue(kyr(), "jobs", "Missing 12", jobs + "/gone");
    SetProfileValue(kyr(), "jobs", "012 Bridge", jobs + "/012 Bridge");
    NewProjectWizard w;
    w.load();
    EXPECT_FALSE(w.CheckUniqueProjectNumber(12, true));
    EXPECT_FALSE(w.CheckUniqueProjectNumber(0, false));
    EXPECT_FALSE(w.CheckUniqueProjectNumber(13, false));
    ui.pushAnswer(vbNo);
    EXPECT_TRUE(w.CheckUniqueProjectNumber(12, false));
    EXPECT_EQ(ui.boxes().back().text, "Project Number 012, is NOT Unique\r\n\r\nProject 012 Bridge (" + jobs +
                                          "/012 Bridge) Uses the same Project Number\r\n\r\nIgnore Project Number?");
    ui.pushAnswer(vbYes);
    EXPECT_FALSE(w.CheckUniqueProjectNumber(12, false));
    // Answering No keeps step 1.
    w.changeProNumber("12");
    w.clickNav(3);
    ui.pushAnswer(vbNo);
    w.clickNav(3);
    EXPECT_EQ(w.mCurrentStep, 1);
    EXPECT_TRUE(w.cmdNav[3].enabled);
}

// The number a known project's name gives: the part before its first blank
// when the name is longer than four characters and that part is a number,
// otherwise its first three characters (a number or nothing).
TEST_F(Wizard, TheNumberAKnownProjectsNameGives) {
    struct Case {
        const char* project;
        std::int32_t typed;
        bool conflict;
    } cases[] = {
        {"12 Bridge", 12, true},        // "12"
        {"012 Bridge", 12, true},       // "012" is 12
        {"12AB Road", 12, false},       // "12AB" no number, "12A" neither: 0
        {"007", 7, true},               // four characters or fewer: "007"
        {"4711", 471, true},            // no blank: the first three, "471"
        {"4711", 4711, false},
        {"12345", 123, true},           // longer, but no blank: "123"
        {"12345", 12345, false},
        {"1 Oak", 1, true},             // five characters, blank at 2: "1"
        {"1 Mill Lane", 1, true},
        {"12345 Long Name", 12345, true},
        {"12345 Long Name", 123, false},
        {"Depot 7", 7, false},          // "Depot" no number, "Dep" neither: 0
        {"Depot 7", 1, false},
        {"7 Ox", 7, false},             // four characters: "7 O", no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " / " + std::to_string(c.typed));
        fs::remove(kyr());
        const std::string folder = jobs + "/" + c.project;
        fs::create_directories(folder);
        writeFileBytes(folder + "/" + c.project + ".ini", "[settings]\r\nGrid=OSGB36\r\n");
        SetProfileValue(kyr(), "jobs", c.project, folder);
        NewProjectWizard w;
        w.load();
        ui.clearEvents();
        if (c.conflict) ui.pushAnswer(vbNo);
        EXPECT_EQ(w.CheckUniqueProjectNumber(c.typed, false), c.conflict);
        EXPECT_EQ(messages().size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            EXPECT_EQ(messages()[0], "Project Number " + FormatProjectNumber(c.typed) + ", is NOT Unique\r\n\r\nProject " +
                                         c.project + " (" + folder + ") Uses the same Project Number\r\n\r\nIgnore Project Number?");
        }
    }
}

TEST_F(Wizard, MainStreetIsMadeWithItsCaseKept) {
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    w.Notes_Text = "For the drainage of the new estate";
    toSummary(w);
    ASSERT_EQ(w.mCurrentStep, 8);
    // The history of the project open before: none of it goes into the new one.
    gHistoryRecords.assign(1, HistoryRecord{});
    gHistoryRecords[0].detail = "Depot levels checked";
    gHistoryCount = 1;
    gHistoryFiles = {"depot.pvx"};
    gHistoryFileCount = 1;
    gHistoryUsers = {"bob on survey-pc"};
    gHistoryUserCount = 1;
    ui.pushAnswer(vbOK);  // the confirmation
    w.clickNav(4);
    const std::string folder = jobs + "/007 Main Street";
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    ASSERT_TRUE(gDialogOK) << (ui.boxes().empty() ? "" : ui.boxes().back().text);
    EXPECT_EQ(messages()[0], "About to set up a project in the directory " + folder + " with the name 007 Main Street.");
    EXPECT_TRUE(w.hidden);
    EXPECT_EQ(w.vContract, folder);
    EXPECT_EQ(gProjectName, "007 Main Street");
    EXPECT_EQ(gProjectFolder, folder);
    EXPECT_EQ(gProjectTitle, "007 Main Street");
    EXPECT_EQ(ProfileString(kyr(), "jobs", "007 Main Street", "?"), folder);
    EXPECT_EQ(ProfileString(kyr(), "settings", "Project Number", "?"), "007");
    const std::string ini = folder + "/007 Main Street.ini";
    ASSERT_TRUE(fs::exists(ini));
    EXPECT_EQ(ProfileString(ini, "settings", "scale factor", "?"), "1.000000");
    EXPECT_EQ(ProfileString(ini, "settings", "bearing", "?"), "0");
    EXPECT_EQ(ProfileString(ini, "settings", "job template", "?"), "|Topographic Survey");
    EXPECT_EQ(ProfileString(ini, "settings", "Def Coord", "?"), "Processed Surveys");
    EXPECT_EQ(ProfileString(ini, "tracking", "operator", "?"), "Ann");
    EXPECT_EQ(ProfileString(ini, "settings", "Features File", "?"), folder + "/Processed Surveys/features.ini");
    for (const char* sub : {"Raw Observations/GPS", "Processed Surveys", "Pictures", "Alignment Strings", "Drawings"})
        EXPECT_TRUE(fs::is_directory(folder + "/" + sub)) << sub;
    EXPECT_TRUE(fs::exists(folder + "/Processed Surveys/Features.Dat"));
    // The creation is in the new project's history.
    EXPECT_EQ(gHistoryCount, 1);
    EXPECT_EQ(gHistoryRecords[0].eventGroup, 16);
    EXPECT_EQ(gHistoryRecords[0].eventNumber, 1);
    EXPECT_EQ(gHistoryRecords[0].detail, "For the drainage of the new estate");
    EXPECT_EQ(HistoryFileName(0), "007 main street");
    EXPECT_EQ(gHistoryFileCount, 1);
    EXPECT_EQ(gHistoryUserCount, 1);
    EXPECT_TRUE(fs::exists(folder + "/History.bin"));
    // The project's folders are the ones the program works in from now on;
    // its features list is in its coordinate folder only.
    EXPECT_EQ(gPsionFolder, "Raw Observations");
    EXPECT_EQ(gCoordFolder, "Processed Surveys");
    EXPECT_EQ(gGeodFolder, "Alignment Strings");
    EXPECT_FALSE(fs::exists(folder + "/Alignment Strings/Features.Dat"));
}

// The history of the project open before is dropped also when the new
// project's creation is not one of the events recorded: the new project starts
// with no record, file or user of the old one.
TEST_F(Wizard, TheOldProjectsHistoryGoesEvenWhenTheCreationIsNotRecorded) {
    HistoryEventSettings(16, 1).tracked = false;
    NewProjectWizard w;
    fill(w, "012", "Bridge Street", jobs);
    toSummary(w);
    ASSERT_EQ(w.mCurrentStep, 8);
    gHistoryRecords.assign(2, HistoryRecord{});
    gHistoryRecords[0].eventGroup = 14;
    gHistoryRecords[0].detail = "Depot levels checked";
    gHistoryRecords[1].eventGroup = 17;
    gHistoryRecords[1].fileIndex = 1;
    gHistoryCount = 2;
    gHistoryFiles = {"depot.pvx", "culverts.pvx"};
    gHistoryFileCount = 2;
    gHistoryUsers = {"bob on survey-pc"};
    gHistoryUserCount = 1;
    ui.pushAnswer(vbOK);  // the confirmation
    w.clickNav(4);
    ASSERT_TRUE(gDialogOK);
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_EQ(gHistoryFileCount, 0);
    EXPECT_EQ(gHistoryUserCount, 0);
    EXPECT_EQ(HistoryFileName(0), "");
    for (const HistoryRecord& r : gHistoryRecords) EXPECT_NE(r.detail, "Depot levels checked");
    EXPECT_FALSE(fs::exists(jobs + "/012 Bridge Street/History.bin"));
}

// A project folder on a network share (two separators at its start) is not
// made the current folder; any other project folder is.
TEST_F(Wizard, AProjectOnAShareIsNotMadeTheCurrentFolder) {
    struct Case {
        std::string path;
        bool madeCurrent;
    } cases[] = {{"/" + jobs + "/", false}, {jobs + "/", true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::current_path(startFolder);
        const std::string name = "Wharf " + std::to_string(++n);
        NewProjectWizard w;
        fill(w, "", name, c.path);
        w.Chk_Unique = false;
        toSummary(w);
        ui.pushAnswer(vbOK);  // the confirmation
        w.clickNav(4);
        ASSERT_TRUE(gDialogOK);
        EXPECT_EQ(gProjectFolder, c.path + name);
        EXPECT_TRUE(fs::is_directory(jobs + "/" + name));
        EXPECT_EQ(fs::equivalent(fs::current_path(), jobs + "/" + name), c.madeCurrent);
        EXPECT_EQ(fs::equivalent(fs::current_path(), startFolder), !c.madeCurrent);
    }
}

TEST_F(Wizard, AnEmptyNumberLeavesNoLeadingBlank) {
    NewProjectWizard w;
    fill(w, "", "Depot", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_TRUE(fs::is_directory(jobs + "/Depot"));
}

// The folder of the path box is made first when it is missing (one level),
// then the project's folder in it.
TEST_F(Wizard, AMissingPathFolderIsMadeFirst) {
    NewProjectWizard w;
    fill(w, "031", "Culvert Lane", jobs + "/North Area/");
    w.Chk_Unique = false;
    toSummary(w);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    const std::string folder = jobs + "/North Area/031 Culvert Lane";
    ASSERT_TRUE(gDialogOK) << (ui.boxes().empty() ? "" : ui.boxes().back().text);
    EXPECT_TRUE(fs::is_directory(folder + "/Pictures"));
    EXPECT_EQ(ProfileString(kyr(), "jobs", "031 Culvert Lane", "?"), folder);
    EXPECT_EQ(gProjectParentFolder, jobs + "/North Area/");
}

TEST_F(Wizard, RefusedFinishes) {
    NewProjectWizard w;
    fill(w, "007", "(Untitled)", jobs);
    toSummary(w);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_EQ(ui.boxes().back().text, "You must give the project a name.");
    EXPECT_EQ(w.mCurrentStep, 2);
    w.changeContName("a=b");
    toSummary(w);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_EQ(ui.boxes().back().text,
              "The project name cannot contain a semicolon, square bracket, quotation mark or equals sign.");
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(fs::exists(kyr()) && ProfileValue(kyr(), "jobs", "007 a=b").has_value());
}

// A project is made in a folder of its name under the projects folder, so its
// name must be one plain folder name: ".." would make it beside the projects
// folder and "." would turn the projects folder itself into the project.
TEST_F(Wizard, ANameThatIsNoPlainFolderNameIsRefused) {
    fs::create_directories(jobs + "/Depot");
    const std::vector<fs::path> parentBefore = {fs::directory_iterator(dir.path()), fs::directory_iterator()};
    for (const char* name : {"..", ".", " .. ", "  "}) {
        SCOPED_TRACE(std::string("[") + name + "]");
        NewProjectWizard w;
        fill(w, "", name, jobs);
        w.ContName = name;  // as typed, whatever the box's cleaning kept
        w.Chk_Unique = false;
        toSummary(w);
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        ASSERT_FALSE(ui.boxes().empty());
        const std::string told = ui.boxes().back().text;
        EXPECT_TRUE(told.find("one folder") != std::string::npos || told == "You must give the project a name.")
            << told;
        EXPECT_EQ(w.mCurrentStep, 2);
        EXPECT_FALSE(gDialogOK);
        EXPECT_FALSE(fs::exists(kyr()) && !ProfileKeyNames(kyr(), "jobs").empty());
        EXPECT_FALSE(fs::exists(jobs + "/" + Trim(std::string(name)) + ".ini"));
        EXPECT_FALSE(fs::exists(jobs + "/History.bin"));
        EXPECT_FALSE(fs::exists(dir.path() / "History.bin"));
        const std::vector<fs::path> parentAfter = {fs::directory_iterator(dir.path()), fs::directory_iterator()};
        EXPECT_EQ(parentAfter.size(), parentBefore.size());
    }
    // A name with dots inside is one folder name, and is made.
    NewProjectWizard w;
    fill(w, "", "Site 2.1", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_TRUE(gDialogOK);
    EXPECT_TRUE(fs::is_directory(jobs + "/Site 2.1"));
}

// Mended: blanks round the path box are not part of the folder. The project
// is made, under its own name, in the folder the summary shows; the box's
// folder is neither taken for an existing project (a blank before it) nor
// doubled by a folder whose name ends in a blank (a blank after it).
TEST_F(Wizard, BlanksRoundThePathBoxAreNotPartOfTheFolder) {
    int n = 0;
    for (const char* pattern : {" @", "@ ", "  @/  "}) {
        const std::string base = jobs + "/" + std::to_string(++n);
        fs::create_directories(base);
        const std::string typed = Replace(pattern, "@", base);
        SCOPED_TRACE("[" + typed + "]");
        ui.clearEvents();
        DeleteProfileKey(kyr(), "jobs", "007 Main Street");
        NewProjectWizard w;
        fill(w, "007", "Main Street", typed);
        w.Chk_Unique = false;
        toSummary(w);
        ASSERT_EQ(w.mCurrentStep, 8);
        ui.pushAnswer(vbOK);  // the confirmation, and nothing more is asked
        w.clickNav(4);
        const std::string folder = base + "/007 Main Street";
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages()[0], "About to set up a project in the directory " + folder + " with the name 007 Main Street.");
        EXPECT_EQ(messages().size(), 1u) << messages().back();
        EXPECT_TRUE(gDialogOK);
        EXPECT_EQ(gProjectFolder, folder);
        EXPECT_EQ(gProjectParentFolder, base + "/");
        EXPECT_EQ(ProfileString(kyr(), "jobs", "007 Main Street", "?"), folder);
        EXPECT_TRUE(fs::exists(folder + "/007 Main Street.ini"));
        EXPECT_EQ(ProfileString(folder + "/007 Main Street.ini", "settings", "Features File", "?"),
                  folder + "/Processed Surveys/features.ini");
        EXPECT_FALSE(fs::exists(base + "/007 Main Street.ini"));
        EXPECT_FALSE(fs::exists(base + "/Pictures"));
        EXPECT_FALSE(fs::exists(base + " "));
    }
}

TEST_F(Wizard, ANameInUseForAnExistingFolderAsksFirst) {
    fs::create_directories(jobs + "/Elsewhere");
    SetProfileValue(kyr(), "jobs", "007 Main Street", jobs + "/Elsewhere");
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbNo);
    w.clickNav(4);
    EXPECT_EQ(ui.boxes().back().text, "This project name is already being used to refer to the data held in the " +
                                          jobs + "/Elsewhere directory.  If you change the meaning of the name, you "
                                          "are likely to confuse yourself and other users.\r\n\r\nDo you wish to proceed?");
    EXPECT_EQ(ui.boxes().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w.mCurrentStep, 2);
    EXPECT_FALSE(fs::exists(jobs + "/007 Main Street"));
}

TEST_F(Wizard, AnExistingFolderAsksBeforeTakingIt) {
    fs::create_directories(jobs + "/007 Main Street");
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    toSummary(w);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_EQ(ui.boxes()[1].text, "A job already exists in this directory.  The system is going to give the name 007 "
                                  "Main Street to this job.  If this isn't what you intended, cancel the operation.");
    EXPECT_EQ(ui.boxes()[1].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Question);
    EXPECT_TRUE(gDialogOK);
}

// Mended: a path folder that cannot be made stops the finish; nothing is
// registered for a folder that does not exist.
TEST_F(Wizard, AProjectFolderThatCannotBeMadeIsNotRegistered) {
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs + "/missing/deeper/");
    toSummary(w);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(w.hidden);
    EXPECT_FALSE(ProfileValue(kyr(), "jobs", "007 Main Street").has_value());
    EXPECT_NE(ui.boxes().back().text.find("Can't create that directory."), std::string::npos);
}

// Mended: template folders naming ".." or an absolute place are refused and
// nothing is made outside the project; the finish reports it.
TEST_F(Wizard, TemplateFoldersOutsideTheProjectAreRefused) {
    SetProfileValue(kyr(), "Project_Templates", "Hostile", "");
    SetProfileValue(kyr(), "Hostile_Defaults", "Def_Obs", "Obs");
    SetProfileValue(kyr(), "Hostile_Defaults", "Def_Coord", "..\\..\\Escaped");
    SetProfileValue(kyr(), "Hostile_Template", "..\\..\\Outside", "");
    SetProfileValue(kyr(), "Hostile_Template", "C:\\Windows", "");
    SetProfileValue(kyr(), "Hostile_Template", "Inside", "");
    NewProjectWizard w;
    fill(w, "", "Site", jobs);
    w.Chk_Unique = false;
    for (int i = 0; i < 4; ++i) w.clickNav(3);
    ASSERT_EQ(w.mCurrentStep, 4);
    tickTemplate(w, "Hostile");
    ASSERT_TRUE(w.cmdNav[3].enabled);
    for (int i = 0; i < 4; ++i) w.clickNav(3);
    ASSERT_EQ(w.mCurrentStep, 8);
    for (int i = 0; i < 12; ++i) ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(fs::is_directory(jobs + "/Site/Inside"));
    EXPECT_TRUE(fs::is_directory(jobs + "/Site/Obs"));
    EXPECT_FALSE(fs::exists(dir.path() / "Outside"));
    EXPECT_FALSE(fs::exists(dir.path() / "Escaped"));
    EXPECT_FALSE(fs::exists(fs::path(jobs) / "Outside"));
    bool told = false;
    for (const auto& b : ui.boxes()) told = told || b.text.find("climbs out of the project folder") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_NE(ui.boxes().back().text.find("was not set up completely"), std::string::npos);
}

TEST_F(Wizard, DirectoryPathsAreMadeLevelByLevel) {
    CreateDirectoryPath(jobs, "\\A\\B\\C");
    EXPECT_TRUE(fs::is_directory(jobs + "/A/B/C"));
    CreateDirectoryPath(jobs, "A");
    fs::create_directories(jobs + "/P");
    NewProjectWizard w;
    w.load();
    tickTemplate(w, "Topographic Survey");
    tickTemplate(w, "Tunnel");
    EXPECT_EQ(w.CreateDirectories(jobs + "/P"), "|Topographic Survey|Tunnel");
}

TEST_F(Wizard, RegisteringAFolderWithItsSettingsFile) {
    const std::string folder = jobs + "/123 Depot";
    fs::create_directories(folder);
    writeFileBytes(folder + "/123 Depot.ini", "[settings]\r\nscale factor=0.9996\r\nbearing=1\r\nGrid=OSGB\r\n");
    writeFileBytes(folder + "/features.ini", "");
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    w.clickRegister();
    EXPECT_TRUE(w.mRegistered);
    EXPECT_EQ(w.ProNumber, "123");
    EXPECT_EQ(w.ContName, "Depot");
    EXPECT_EQ(w.routeLabel, folder + "/");
    EXPECT_EQ(w.ContractDir, jobs + "/");
    EXPECT_EQ(w.GridBox, "OSGB");
    EXPECT_EQ(w.BearingFmt, 1);
    EXPECT_EQ(w.scaleFactorBox[0], "0.999600");
    EXPECT_EQ(w.mDefaultSubFolders[1], "Coord");
    // Next from the path page goes to the notes.
    w.ShowStep(3);
    w.clickNav(3);
    EXPECT_EQ(w.mCurrentStep, 7);
    w.clickNav(2);
    EXPECT_EQ(w.mCurrentStep, 3);
    w.ShowStep(8);
    ui.pushAnswer(vbOK);  // confirmation
    ui.pushAnswer(vbOK);  // (no "already exists" question: a registration)
    w.clickNav(4);
    ASSERT_TRUE(gDialogOK);
    EXPECT_EQ(messages()[0], "About to Register a project in the directory " + folder + " with the name 123 Depot.");
    EXPECT_EQ(gHistoryRecords[0].eventNumber, 3);
    EXPECT_FALSE(ProfileValue(folder + "/123 Depot.ini", "settings", "job template").has_value());
    EXPECT_FALSE(fs::exists(folder + "/Pictures"));
}

// Mended: choosing another folder with "..." after registering an existing
// folder ends the registration. The project is then a new one under the
// chosen folder: the template, settings and features pages are shown again,
// its sub-folders are made, the other project's settings file is not copied
// into it, and its history records "Create New" (event 1), not "Register
// Existing" for a folder that was just made.
TEST_F(Wizard, ChoosingAnotherFolderAfterRegisteringMakesANewProject) {
    const std::string folder = jobs + "/123 Depot";
    fs::create_directories(folder);
    writeFileBytes(folder + "/123 Depot.ini", "[settings]\r\nscale factor=0.9996\r\nGrid=OSGB\r\n");
    const std::string other = dir.path().string() + "/Jobs 2025";
    fs::create_directories(other);
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    w.clickRegister();
    ASSERT_TRUE(w.mRegistered);
    w.ShowStep(3);
    ui.pushFile(other);
    w.clickDirectory();
    EXPECT_FALSE(w.mRegistered);
    EXPECT_TRUE(w.mRegisteredIni.empty());
    // The path page shows the path box again in place of the registered folder.
    EXPECT_TRUE(w.ContractDirVisible);
    EXPECT_FALSE(w.routeLabelVisible);
    EXPECT_EQ(w.routeLabel, other + "/");
    w.clickNav(3);
    EXPECT_EQ(w.mCurrentStep, 4);
    toSummary(w);
    ASSERT_EQ(w.mCurrentStep, 8);
    ui.pushAnswer(vbOK);  // the confirmation
    w.clickNav(4);
    const std::string made = other + "/123 Depot";
    ASSERT_TRUE(gDialogOK) << (ui.boxes().empty() ? "" : ui.boxes().back().text);
    EXPECT_EQ(gProjectFolder, made);
    EXPECT_TRUE(fs::is_directory(made + "/Pictures"));
    EXPECT_TRUE(fs::is_directory(made + "/Raw Observations"));
    EXPECT_EQ(ProfileString(made + "/123 Depot.ini", "settings", "job template", "?"), "|Topographic Survey");
    // The settings read from the registered folder stay in the boxes and are
    // the new project's own.
    EXPECT_EQ(ProfileString(made + "/123 Depot.ini", "settings", "Grid", "?"), "OSGB");
    EXPECT_EQ(ProfileString(made + "/123 Depot.ini", "settings", "scale factor", "?"), "0.999600");
    ASSERT_EQ(gHistoryCount, 1);
    EXPECT_EQ(gHistoryRecords[0].eventNumber, 1);
    // The registered folder is left as it was.
    EXPECT_FALSE(fs::exists(folder + "/Pictures"));
}

// Mended: registering skips the features page, so the features files that
// the project's settings name are kept; only where they name none do the
// wizard's files fill the gap.
TEST_F(Wizard, RegisteringKeepsTheFeaturesFilesTheProjectNames) {
    struct Case {
        bool named;  // the project's settings name its features files
    } cases[] = {{false}, {true}};  // (no project open at the first load)
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named ? "named" : "not named");
        const std::string folder = jobs + "/" + std::to_string(++n) + "/123 Depot";
        const std::string own = folder + "/Coord/depot codes.ini", defs = folder + "/depot symbols.dat";
        fs::create_directories(folder + "/Coord");
        writeFileBytes(own, "[Features]\r\n");
        writeFileBytes(defs, "symbols");
        writeFileBytes(folder + "/123 Depot.ini",
                       "[settings]\r\nGrid=OSGB\r\n" +
                           (c.named ? "Features File=" + own + "\r\nFeature Definitions=" + defs + "\r\n" : std::string()));
        ui.clearEvents();
        DeleteProfileKey(kyr(), "jobs", "123 Depot");
        NewProjectWizard w;
        w.load();
        ui.pushFile(folder);
        w.clickRegister();
        ASSERT_TRUE(w.mRegistered);
        w.ShowStep(8);
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        ASSERT_TRUE(gDialogOK);
        const std::string ini = folder + "/123 Depot.ini";
        EXPECT_EQ(ProfileString(ini, "settings", "Features File", "?"), c.named ? own : "");
        EXPECT_EQ(ProfileString(ini, "settings", "Feature Definitions", "?"), c.named ? defs : sys + "FEATDATA.DAT");
        EXPECT_EQ(ProfileString(ini, "settings", "Grid", "?"), "OSGB");
    }
}

// A registered project keeps the scale factors its settings file holds, a
// negative one as well (the settings page, where they could be typed, is
// skipped).
TEST_F(Wizard, RegisteringKeepsTheStoredScaleFactors) {
    const std::string folder = jobs + "/88 Marsh Lane";
    fs::create_directories(folder);
    writeFileBytes(folder + "/88 Marsh Lane.ini", "[settings]\r\nscale factor=-1\r\nstring scale factor=1.0004\r\n");
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    w.clickRegister();
    ASSERT_TRUE(w.mRegistered);
    w.ShowStep(8);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    ASSERT_TRUE(gDialogOK);
    const std::string ini = folder + "/88 Marsh Lane.ini";
    EXPECT_EQ(ProfileString(ini, "settings", "scale factor", "?"), "-1.000000");
    EXPECT_EQ(ProfileString(ini, "settings", "string scale factor", "?"), "1.000400");
}

TEST_F(Wizard, RegisteringCopiesAnOtherlyNamedSettingsFile) {
    const std::string folder = jobs + "/Quarry";
    fs::create_directories(folder);
    writeFileBytes(folder + "/old.ini", "[settings]\r\nGrid=Local\r\n");
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    w.clickRegister();
    EXPECT_EQ(w.ContName, "Quarry");
    EXPECT_EQ(w.ProNumber, "");
    w.ShowStep(8);
    ui.pushAnswer(vbOK);
    w.clickNav(4);
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(readFileBytes(folder + "/Quarry.ini").substr(0, 22), "[settings]\r\nGrid=Local");
}

// The folder already holds the project's own settings file beside the one
// picked: it is replaced by the copy only when the user says so. No keeps
// it, writes nothing and leaves the wizard on the summary.
TEST_F(Wizard, ASettingsFileInTheWayOfTheCopyIsReplacedOnlyWhenAsked) {
    struct Case {
        int answer;
        bool replaced;
    } cases[] = {{vbNo, false}, {vbYes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == vbYes ? "Yes" : "No");
        const std::string folder = jobs + (c.replaced ? "/Replaced" : "/Kept") + "/Quarry";
        fs::remove(kyr());
        fs::create_directories(folder);
        const std::string own = "[settings]\r\nGrid=OSGB36\r\nDatum=ODN\r\nscale factor=0.999600\r\n";
        writeFileBytes(folder + "/Quarry.ini", own);
        writeFileBytes(folder + "/old.ini", "[settings]\r\nGrid=Local\r\n");
        gFileDialogHooks.showFileDialog = [&](FileDialogModel& d) {
            d.setTxtFileName("old.ini");
            EXPECT_TRUE(d.okClick());
        };
        gDialogOK = false;
        gLastDialogFolder.clear();
        NewProjectWizard w;
        w.load();
        ui.pushFile(folder);
        ui.pushAnswer(vbOK);  // "There are Multiple INI files ..."
        w.clickRegister();
        ResetFileDialogHooks();
        ASSERT_TRUE(w.mRegistered);
        ASSERT_EQ(w.ContName, "Quarry");
        w.ShowStep(8);
        ui.pushAnswer(vbOK);      // "About to Register a project ..."
        ui.pushAnswer(c.answer);  // replace Quarry.ini?
        w.clickNav(4);
        EXPECT_EQ(ui.pending(), 0u);
        EXPECT_NE(messages().back().find(folder + "/Quarry.ini"), std::string::npos);
        EXPECT_NE(messages().back().find("old.ini"), std::string::npos);
        EXPECT_EQ(ui.boxes().back().buttons, MsgButtons::YesNo);
        EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Question);
        EXPECT_EQ(ui.boxes().back().title, "New Project");
        EXPECT_EQ(gDialogOK, c.replaced);
        const std::string now = readFileBytes(folder + "/Quarry.ini");
        if (c.replaced) {
            EXPECT_EQ(now.substr(0, 22), "[settings]\r\nGrid=Local");
            EXPECT_EQ(ProfileString(kyr(), "jobs", "Quarry", "?"), folder);
        } else {
            EXPECT_EQ(now, own);
            EXPECT_FALSE(w.hidden);
            EXPECT_EQ(w.mCurrentStep, 8);
            EXPECT_EQ(ProfileString(kyr(), "jobs", "Quarry", "?"), "?");
        }
    }
}

TEST_F(Wizard, AFolderWithoutSettingsAsksToRegister) {
    const std::string folder = jobs + "/42 Yard";
    fs::create_directories(folder);
    writeFileBytes(folder + "/plotmanager.ini", "");
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    ui.pushAnswer(vbYes);
    w.clickRegister();
    EXPECT_NE(ui.boxes().back().text.find("This directory does not appear to be a project directory."),
              std::string::npos);
    EXPECT_FALSE(w.mRegistered);
    EXPECT_EQ(w.ProNumber, "42");
    EXPECT_EQ(w.ContName, "Yard");
    EXPECT_EQ(w.routeLabel, folder + "/");
}

// A folder taken for the project, with its settings file or without one,
// keeps the number its name gives: another project of that number does not
// hold the user back on the number page.
TEST_F(Wizard, ATakenFolderKeepsItsNumberWithoutAsking) {
    fs::create_directories(jobs + "/042 Bridge");
    writeFileBytes(jobs + "/042 Bridge/042 Bridge.ini", "[settings]\r\n");
    SetProfileValue(kyr(), "jobs", "042 Bridge", jobs + "/042 Bridge");
    for (const bool withSettings : {false, true}) {
        SCOPED_TRACE(withSettings ? "with its settings file" : "without a settings file");
        const std::string folder = jobs + (withSettings ? "/042 Yard" : "/042 Quay");
        fs::create_directories(folder);
        if (withSettings) writeFileBytes(folder + "/042 Yard.ini", "[settings]\r\nGrid=OSGB\r\n");
        NewProjectWizard w;
        w.load();
        ui.pushFile(folder);
        if (!withSettings) ui.pushAnswer(vbYes);  // register it as a project?
        w.clickRegister();
        ASSERT_EQ(w.ProNumber, "042");
        w.ShowStep(1);
        ui.clearEvents();
        w.clickNav(3);
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(w.mCurrentStep, 2);
    }
}
// Several settings files in the folder: the program's own open dialog asks
// which one names the project, starting in that folder.
TEST_F(Wizard, SeveralSettingsFilesAreChosenAmongInTheProgramsOwnDialog) {
    const std::string folder = jobs + "/77 Mill";
    fs::create_directories(folder);
    writeFileBytes(folder + "/77 Mill.ini", "[settings]\r\nGrid=OSGB\r\n");
    writeFileBytes(folder + "/old settings.ini", "[settings]\r\nGrid=Local\r\n");
    struct Seen {
        std::string caption, folder;
        std::vector<std::string> types;
        bool saving = true;
    } seen;
    int shown = 0;
    gFileDialogHooks.showFileDialog = [&](FileDialogModel& d) {
        ++shown;
        seen = {d.caption(), d.filePath(), d.typeNames(), d.Set_Mode_As_Save_File()};
        d.setTxtFileName("77 Mill.ini");
        EXPECT_TRUE(d.okClick());
    };
    gLastDialogFolder.clear();  // nothing chosen before in this run
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    ui.pushAnswer(vbOK);  // "There are Multiple INI files ..."
    w.clickRegister();
    ResetFileDialogHooks();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen.caption, "Select Project INI File");
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.types, std::vector<std::string>{"Project INI File (*.ini)"});
    EXPECT_FALSE(seen.saving);
    EXPECT_TRUE(w.mRegistered);
    EXPECT_EQ(w.mRegisteredIni, folder + "/77 Mill.ini");
    EXPECT_EQ(w.ProNumber, "77");
    EXPECT_EQ(w.ContName, "Mill");
}

TEST_F(Wizard, NameSplits) {
    struct Case {
        const char* text;
        const char* number;
        const char* name;
    } cases[] = {{"12345 Long Name", "12345", "Long Name"}, {"Depot 7", "", "Depot 7"}, {"123 Depot", "123", "Depot"},
                 {"2024Job", "2024", "Job"},        {"1234", "1234", ""},      {"A12 Road", "", "A12 Road"}};
    for (const Case& c : cases) {
        // The number box held the proposed number before.
        std::string n = "001", m;
        SplitProjectNumber(c.text, n, m);
        EXPECT_EQ(n, c.number) << c.text;
        EXPECT_EQ(m, c.name) << c.text;
    }
}

TEST_F(Wizard, RegistrationNameTexts) {
    struct Case {
        const char* folder;
        const char* number;
        const char* name;
    } cases[] = {{"12345 Long Name", "12345", "Long Name"}, {"123abc Road", "123", "abc Road"},
                 {"12ab Road", "", "12ab Road"},           {"Depot 7", "", "Depot 7"},
                 {"042 Yard", "042", "Yard"},                {"0420Yard", "0420", "Yard"},
                 {"7 Dock", "7", "Dock"},                    {"199Quay", "199", "Quay"},
                 {"9 Elm Row", "9", "Elm Row"}};
    for (const Case& c : cases) {
        const std::string folder = jobs + "/" + c.folder;
        fs::create_directories(folder);
        writeFileBytes(folder + "/" + c.folder + ".ini", "[settings]\r\n");
        NewProjectWizard w;
        w.load();
        w.changeContName("Yard Extension");  // typed before the folder was picked
        ASSERT_EQ(w.RouteName, "001 Yard Extension");
        ui.pushFile(folder);
        w.clickRegister();
        EXPECT_EQ(w.ProNumber, c.number) << c.folder;
        EXPECT_EQ(w.ContName, c.name) << c.folder;
        // Registered: the number is not checked again, and later edits of the
        // boxes leave the path line on the chosen folder.
        EXPECT_FALSE(w.Chk_Unique) << c.folder;
        EXPECT_TRUE(w.routeLabelVisible) << c.folder;
        EXPECT_FALSE(w.ContractDirVisible) << c.folder;
        EXPECT_EQ(w.RouteName, "") << c.folder;
        w.changeContName(std::string(c.name) + " North");
        EXPECT_EQ(w.routeLabel, folder + "/") << c.folder;
        EXPECT_TRUE(w.mRegisterRoute) << c.folder;
    }
}

// The bearing and cross-fall options a registered project's settings tick:
// 0 to 2 and 0 to 1 tick their option, any other value none.
TEST_F(Wizard, RegistrationTicksTheStoredOptions) {
    struct Case {
        const char* bearing;
        const char* xfall;
        int bearingFmt, xFallOpt;
    } cases[] = {{"0", "0", 0, 0}, {"1", "1", 1, 1}, {"2", "1", 2, 1},  {"3", "2", -1, -1},
                 {"-1", "-1", -1, -1}, {"2.4", "0.6", 2, 1}, {"1E+39", "1e300", -1, -1}, {"-1e300", "-1E+39", -1, -1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bearing) + " / " + c.xfall);
        const std::string name = "50" + std::to_string(++n) + " Canal Basin";
        const std::string folder = jobs + "/" + name;
        fs::create_directories(folder);
        writeFileBytes(folder + "/" + name + ".ini", std::string("[settings]\r\nbearing=") + c.bearing +
                                                         "\r\nxfall interpollate=" + c.xfall + "\r\n");
        gBearingMode = 1;
        gXfallInterpolate = 1;
        NewProjectWizard w;
        w.load();
        ui.pushFile(folder);
        w.clickRegister();
        ASSERT_TRUE(w.mRegistered);
        EXPECT_EQ(w.BearingFmt, c.bearingFmt);
        EXPECT_EQ(w.XFallOpt, c.xFallOpt);
    }
}

// The project's name text comes from the folder unless the settings file's
// base name is the folder's name in lower case; the base name keeps its letter
// case, whether the file is the only one or picked among several.
TEST_F(Wizard, RegistrationNameTextFollowsTheFolderOrTheSettingsFile) {
    struct Case {
        const char* folder;
        std::vector<std::string> files;
        const char* picked;  // the file chosen when several are listed
        const char* number;
        const char* name;
    } cases[] = {
        {"Quarry", {"QUARRY.ini"}, "", "", "Quarry"},
        {"Quarry", {"quarry.ini"}, "", "", "quarry"},
        {"123 Depot", {"123 depot.ini"}, "", "123", "depot"},
        {"123 Depot", {"123 Depot.ini"}, "", "123", "Depot"},
        {"Quarry", {"quarry.ini", "other.ini"}, "quarry.ini", "", "quarry"},
        {"Quarry", {"QUARRY.ini", "other.ini"}, "QUARRY.ini", "", "Quarry"},
        {"Quarry", {"OLD.ini", "other.ini"}, "OLD.ini", "", "Quarry"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = jobs + "/" + std::to_string(++n) + "/" + c.folder;
        fs::create_directories(folder);
        for (const std::string& f : c.files) writeFileBytes(folder + "/" + f, "[settings]\r\n");
        NewProjectWizard w;
        w.load();
        ui.pushFile(folder);
        if (*c.picked) {
            ui.pushAnswer(vbOK);
            ui.pushFile(folder + "/" + c.picked);
        }
        w.clickRegister();
        EXPECT_TRUE(w.mRegistered) << c.folder << " " << c.files[0];
        EXPECT_EQ(w.ProNumber, c.number) << c.folder << " " << c.files[0];
        EXPECT_EQ(w.ContName, c.name) << c.folder << " " << c.files[0];
    }
}

TEST_F(Wizard, TheFeaturesPageCompletesAndChecksNames) {
    gProjectFolder = jobs + "/Open";
    fs::create_directories(gProjectFolder);
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs + "/");
    gCoordFolder = "Models";
    w.ShowStep(6);
    EXPECT_EQ(w.FeaturesFileName[0], jobs + "/007 Main Street/Models/features.ini");
    w.FeaturesFileName[0].clear();
    w.lostFocusFeaturesFileName(0);
    EXPECT_EQ(w.FeaturesFileName[0], jobs + "/007 Main Street/Models/features.ini");
    w.FeaturesFileName[0] = "Features";
    w.lostFocusFeaturesFileName(0);
    EXPECT_EQ(w.FeaturesFileName[0], jobs + "/Open/Features.ini");
    w.FeaturesFileName[1] = "featdata";
    EXPECT_FALSE(w.lostFocusFeaturesFileName(1));
    EXPECT_EQ(w.FeaturesFileName[1], sys + "featdata.dat");
    // An emptied definitions box stays empty, and keeps no focus.
    w.FeaturesFileName[1].clear();
    EXPECT_FALSE(w.lostFocusFeaturesFileName(1));
    EXPECT_EQ(w.FeaturesFileName[1], "");
    struct Case {
        const char* typed;
        const char* result;
        const char* warning;
    } cases[] = {
        {"c:\\data\\My Features.ini", "c:\\data\\myfeatur.ini", "My Features is not a valid file name."},
        {"c:\\data\\codes.inifile", "c:\\data\\codes.inifile", nullptr},
        {"c:\\data\\codes.configure", "c:\\data\\codes.configur", "configure is not a valid file extension."},
        {"c:\\data\\site.old.ini", "c:\\data\\site.oldini", "old.ini is not a valid file extension."},
        {"x\\codes.ini", "x\\codes.ini", nullptr},  // a folder of one letter is a folder
    };
    for (const Case& c : cases) {
        ui.clearEvents();
        w.FeaturesFileName[0] = c.typed;
        if (c.warning) ui.pushAnswer(vbOK);
        // A corrected name takes the focus back to its box.
        EXPECT_EQ(w.lostFocusFeaturesFileName(0), c.warning != nullptr) << c.typed;
        EXPECT_EQ(w.FeaturesFileName[0], c.result) << c.typed;
        if (c.warning) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, c.warning);
            EXPECT_EQ(ui.boxes()[0].title, "Project Settings");
        }
    }
}

TEST_F(Wizard, OpeningForANameFillsNumberAndName) {
    struct Case {
        const char* name;
        const char* number;
        const char* contName;
    } cases[] = {{"123 Name", "123", "Name"}, {"Name 123", "001", "Name 123"}, {"123", "001", "123"}, {"", "001", ""}};
    for (const Case& c : cases) {
        std::string number, contName;
        dialogs.push<NewProjectWizard>([&](NewProjectWizard& w) {
            number = w.ProNumber;
            contName = w.ContName;
            w.clickNav(1);
        });
        EXPECT_FALSE(ShowNewProjectWizard(c.name));
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(contName, c.contName) << c.name;
        EXPECT_FALSE(gDialogOK);
    }
    gProjectParentFolder = jobs + "/";
    dialogs.push<NewProjectWizard>([&](NewProjectWizard& w) {
        EXPECT_EQ(w.ContractDir, jobs + "/");
        w.Chk_Unique = false;
        toSummary(w);
        EXPECT_EQ(w.mCurrentStep, 8);
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        EXPECT_TRUE(w.hidden);
    });
    const bool made = ShowNewProjectWizard("77 Bridge");
    EXPECT_TRUE(made) << (messages().empty() ? "" : messages().back());
    EXPECT_TRUE(fs::is_directory(jobs + "/077 Bridge"));  // the number in its three-digit form
}

TEST_F(Wizard, CancelWritesNothing) {
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    w.clickNav(1);
    EXPECT_TRUE(w.hidden);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(fs::exists(jobs + "/007 Main Street"));
    EXPECT_FALSE(ProfileValue(kyr(), "jobs", "007 Main Street").has_value());
}

TEST_F(Wizard, EditTemplateReloadsTheListKeepingTicks) {
    NewProjectWizard w;
    fill(w, "", "Depot", jobs);
    w.Chk_Unique = false;
    for (int i = 0; i < 4; ++i) w.clickNav(3);
    tickTemplate(w, "Tunnel");
    dialogs.push<TemplateDialogModel>([&](TemplateDialogModel& d) {
        EXPECT_EQ(d.selectedTemplate(), "Tunnel");
        ui.pushText("Marine");
        d.clickToolbar("new");
        ui.pushAnswer(vbYes);
        d.clickOK();
    });
    w.clickNav(5);
    EXPECT_EQ(w.List_Job.size(), 7u);
    EXPECT_EQ(w.List_Job.back(), "Marine");
    EXPECT_TRUE(w.List_JobSelected[5]);
}

constexpr const char* kNegativeScale =
    "A scale factor cannot be negative. Enter a positive scale factor for observations and for design (an empty or "
    "zero box takes the default).";

// Each refused finish says why, with its icon, and shows the page to put it
// right on; nothing is made or registered.
TEST_F(Wizard, EachRefusedFinishSaysWhyAndShowsItsPage) {
    struct Case {
        const char* name;
        const char* path;  // below the projects folder; null: the projects folder
        const char* told;
        MsgIcon icon;
        int page;
        const char* observationFactor = "1.000000";
        const char* designFactor = "1.000000";
    } cases[] = {
        {"(Untitled)", nullptr, "You must give the project a name.", MsgIcon::Exclamation, 2},
        {"a=b", nullptr, "The project name cannot contain a semicolon, square bracket, quotation mark or equals sign.",
         MsgIcon::Exclamation, 2},
        {"..", nullptr,
         "The project name must be the name of one folder inside the projects folder: it cannot be \".\" or \"..\", "
         "nor hold \"/\" or \"\\\".",
         MsgIcon::Exclamation, 2},
        {"Depot", "Old;Jobs/",
         "The project directory name is illegal.  Either it uses special characters.  Please enter a legal directory "
         "name.",
         MsgIcon::None, 3},
        // A negative scale factor, typed or left to the design box's default.
        {"Depot", nullptr, kNegativeScale, MsgIcon::Exclamation, 5, "-0.9996", ""},
        {"Depot", nullptr, kNegativeScale, MsgIcon::Exclamation, 5, "1.000000", "-1.25"},
        {"Depot", nullptr, kNegativeScale, MsgIcon::Exclamation, 5, " -2", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.observationFactor + "/" + c.designFactor);
        NewProjectWizard w;
        fill(w, "007", "Depot", jobs);
        w.Chk_Unique = false;
        toSummary(w);
        ASSERT_EQ(w.mCurrentStep, 8);
        w.ProNumber.clear();
        w.ContName = c.name;  // as typed, whatever the box's cleaning kept
        if (c.path) w.ContractDir = jobs + "/" + c.path;
        w.scaleFactorBox = {c.observationFactor, c.designFactor};
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, c.told);
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
        EXPECT_EQ(ui.boxes()[0].icon, c.icon);
        EXPECT_EQ(w.mCurrentStep, c.page);
        EXPECT_FALSE(w.hidden);
        EXPECT_FALSE(gDialogOK);
        EXPECT_TRUE(ProfileKeyNames(kyr(), "jobs").empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(jobs), fs::directory_iterator()), 0);
    }
}

// What the boxes of the settings page hold is what the project's settings
// file gets: a scale factor that is no number or zero is 1, an empty design
// factor repeats the observation factor, and no ticked option writes the
// number past the options. The program then stands in the new project.
TEST_F(Wizard, TheSettingsFileHoldsTheSettingsPage) {
    struct Case {
        const char* obs;
        const char* design;
        int bearing, xfall;  // -1: nothing ticked
        const char* scale;
        const char* stringScale;
        const char* bearingText;
        const char* xfallText;
    } cases[] = {
        {"0.9996", "", 1, 0, "0.999600", "0.999600", "1", "0"},
        {"abc", "1.25", -1, -1, "1.000000", "1.250000", "3", "2"},
        {"0", "0", 2, 1, "1.000000", "1.000000", "2", "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Site " + std::to_string(++n);
        SCOPED_TRACE(name);
        NewProjectWizard w;
        fill(w, "", name, jobs);
        w.Chk_Unique = false;
        toSummary(w);
        w.scaleFactorBox = {c.obs, c.design};
        w.BearingFmt = c.bearing;
        w.XFallOpt = c.xfall;
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        ASSERT_TRUE(gDialogOK);
        const std::string folder = jobs + "/" + name, ini = folder + "/" + name + ".ini";
        const char* rows[][3] = {{"settings", "scale factor", c.scale},
                                 {"settings", "string scale factor", c.stringScale},
                                 {"settings", "bearing", c.bearingText},
                                 {"settings", "xfall interpollate", c.xfallText},
                                 {"settings", "Def Psion", "Raw Observations"},
                                 {"settings", "Def Coord", "Processed Surveys"},
                                 {"settings", "Def Geod", "Alignment Strings"}};
        for (const auto& r : rows) EXPECT_EQ(ProfileString(ini, r[0], r[1], "?"), r[2]) << r[1];
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    }
}

// Mended test gap: a folder taken as a project without a settings file is
// the project itself, under the number and name read from its own name; it
// gets the sub-folders of a new project.
TEST_F(Wizard, AFolderTakenWithoutSettingsBecomesTheProjectItself) {
    const std::string folder = jobs + "/042Yard";
    fs::create_directories(folder);
    NewProjectWizard w;
    w.load();
    ui.pushFile(folder);
    ui.pushAnswer(vbYes);
    w.clickRegister();
    ASSERT_EQ(w.ProNumber, "042");
    ASSERT_EQ(w.ContName, "Yard");
    w.ShowStep(8);
    ui.clearEvents();
    ui.pushAnswer(vbOK);  // the confirmation
    ui.pushAnswer(vbOK);  // "A job already exists in this directory ..."
    w.clickNav(4);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "About to Register a project in the directory " + folder + " with the name 042 Yard.");
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_NE(messages()[1].find("A job already exists in this directory."), std::string::npos);
    ASSERT_TRUE(gDialogOK);
    EXPECT_EQ(gProjectFolder, folder);
    EXPECT_EQ(ProfileString(kyr(), "jobs", "042 Yard", "?"), folder);
    EXPECT_TRUE(fs::exists(folder + "/042 Yard.ini"));
    EXPECT_TRUE(fs::is_directory(folder + "/Pictures"));
    EXPECT_FALSE(fs::exists(jobs + "/042 Yard"));
    EXPECT_EQ(gHistoryRecords[0].eventNumber, 1);
}

// A features file named inside the new project is made where it is named;
// one named outside it is not made, and the finish says so.
TEST_F(Wizard, AFeaturesFileIsMadeOnlyInsideTheProject) {
    struct Case {
        const char* named;  // below the projects folder
        bool made;
    } cases[] = {{"Depot 1/Codes/site.ini", true}, {"Shared/site.ini", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string name = "Depot " + std::to_string(++n);
        NewProjectWizard w;
        fill(w, "", name, jobs);
        w.Chk_Unique = false;
        toSummary(w);
        const std::string named = jobs + "/" + c.named;
        w.FeaturesFileName[0] = named;
        ui.clearEvents();
        for (int i = 0; i < (c.made ? 1 : 3); ++i) ui.pushAnswer(vbOK);
        w.clickNav(4);
        const std::string folder = named.substr(0, named.find_last_of('/') + 1);
        EXPECT_EQ(gDialogOK, c.made);
        EXPECT_EQ(fs::exists(folder + "Features.Dat"), c.made);
        EXPECT_EQ(ProfileString(jobs + "/" + name + "/" + name + ".ini", "settings", "Features File", "?"), named);
        if (!c.made) {
            EXPECT_FALSE(fs::exists(jobs + "/Shared"));
            EXPECT_NE(messages()[1].find("is outside the project folder"), std::string::npos);
            EXPECT_NE(messages().back().find("was not set up completely"), std::string::npos);
            EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Exclamation);
        }
    }
}

// Mended: a features file named two folders below one that exists cannot be
// made (the features folder is made one level only). The user is told so by
// the error box, and the finish then says the project was not set up whole:
// it is not registered, and gDialogOK stays false.
TEST_F(Wizard, AFeaturesFileThatCannotBeMadeLeavesTheProjectUnfinished) {
    NewProjectWizard w;
    fill(w, "", "Depot", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    const std::string folder = jobs + "/Depot";
    w.FeaturesFileName[0] = folder + "/Codes/Site 4/site.ini";
    ui.pushAnswer(vbOK);      // the confirmation
    ui.pushAnswer(vbCancel);  // the error writing Features.Dat in the missing folder
    ui.pushAnswer(vbOK);      // "... was not set up completely"
    w.clickNav(4);
    EXPECT_FALSE(fs::exists(folder + "/Codes/Site 4/Features.Dat"));
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(w.hidden);
    EXPECT_FALSE(ProfileValue(kyr(), "jobs", "Depot").has_value());
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find("was not set up completely"), std::string::npos) << messages().back();
    EXPECT_NE(messages().back().find(folder + "/Codes/Site 4/"), std::string::npos) << messages().back();
}

// A file where the project's folder would be is reported as an error; the
// wizard closes without registering anything and the file is left alone.
TEST_F(Wizard, AFileInTheWayOfTheProjectFolderIsReported) {
    writeFileBytes(jobs + "/007 Main Street", "not a folder");
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    ui.pushAnswer(vbOK);      // the confirmation
    ui.pushAnswer(vbCancel);  // the error report
    w.clickNav(4);
    EXPECT_EQ(ui.boxes().back().title, "Error in New Project");
    EXPECT_TRUE(w.hidden);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(ProfileValue(kyr(), "jobs", "007 Main Street").has_value());
    EXPECT_EQ(readFileBytes(jobs + "/007 Main Street"), "not a folder");
}

// The tree's folders are made below the project, a leading backslash
// standing for the project folder, and "Alignment Strings" always among them.
TEST_F(Wizard, TheTreesFoldersAreMadeBelowTheProject) {
    SetProfileValue(kyr(), "Project_Templates", "Site", "");
    SetProfileValue(kyr(), "Site_Defaults", "Def_Obs", "Obs");
    SetProfileValue(kyr(), "Site_Defaults", "Def_Coord", "Coord");
    SetProfileValue(kyr(), "Site_Template", "\\Briefs", "");
    SetProfileValue(kyr(), "Site_Template", "\\Surveys\\Original Ground", "");
    fs::create_directories(jobs + "/P");
    NewProjectWizard w;
    w.load();
    w.mDefaultSubFolders = {"Obs", "Coord", "Strings"};
    w.ShowStep(4);
    tickTemplate(w, "Site");
    EXPECT_EQ(w.CreateDirectories(jobs + "/P"), "|Site");
    for (const char* sub :
         {"Obs", "Coord", "Strings", "Alignment Strings", "Briefs", "Surveys/Original Ground", "Pictures"})
        EXPECT_TRUE(fs::is_directory(jobs + "/P/" + sub)) << sub;
    EXPECT_EQ(std::distance(fs::directory_iterator(jobs + "/P"), fs::directory_iterator()), 7);
}

// Mended: kyr.ini lists a project only once it was made whole. A finish with
// a step that failed leaves the project out of the list (and the last project
// number as it was); the Finish that completes it registers it.
TEST_F(Wizard, AProjectIsListedOnlyOnceItIsMadeWhole) {
    SetProfileValue(kyr(), "settings", "Project Number", "006");
    NewProjectWizard w;
    fill(w, "007", "Main Street", jobs);
    w.Chk_Unique = false;
    toSummary(w);
    const std::string folder = jobs + "/007 Main Street";
    w.FeaturesFileName[0] = jobs + "/Shared/site.ini";  // outside the project: refused
    for (int i = 0; i < 3; ++i) ui.pushAnswer(vbOK);
    w.clickNav(4);
    ASSERT_NE(messages().back().find("was not set up completely"), std::string::npos);
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(w.hidden);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(ProfileValue(kyr(), "jobs", "007 Main Street").has_value());
    EXPECT_EQ(ProfileString(kyr(), "settings", "Project Number", "?"), "006");
    // Nor does the history record it yet.
    EXPECT_FALSE(fs::exists(folder + "/History.bin"));
    EXPECT_EQ(gHistoryCount, 0);

    // The cause put right, Finish again: the folder made before is taken.
    w.FeaturesFileName[0] = folder + "/Codes/site.ini";
    ui.clearEvents();
    ui.pushAnswer(vbOK);  // the confirmation
    ui.pushAnswer(vbOK);  // "A job already exists in this directory ..."
    w.clickNav(4);
    EXPECT_EQ(messages().size(), 2u) << messages().back();
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(ProfileString(kyr(), "jobs", "007 Main Street", "?"), folder);
    EXPECT_EQ(ProfileString(kyr(), "settings", "Project Number", "?"), "007");
    EXPECT_EQ(ProfileString(kyr(), "route", "datapath", "?"), jobs + "/");
    // The history holds the one creation, by the Finish that completed it.
    std::vector<HistoryRecord> records;
    ASSERT_EQ(ReadHistoryFile(folder + "/History.bin", records), 1);
    EXPECT_EQ(records[0].eventGroup, 16);
    EXPECT_EQ(records[0].eventNumber, 1);
}

// Mended: the project's settings file is "<number> <name>.ini" in its folder,
// and a file name holds at most 255 bytes: a longer project name is refused on
// the name page before anything is made, instead of making the folders and
// then failing to write the settings file.
TEST_F(Wizard, AProjectNameTooLongForItsSettingsFileIsRefused) {
    struct Case {
        const char* number;
        std::size_t nameLength;  // 'a's after the number and its blank
        bool made;               // "<number> <name>.ini" has at most 255 bytes
    } cases[] = {{"", 251, true}, {"", 252, false}, {"007", 247, true}, {"007", 248, false}, {"", 400, false}};
    auto exists = [](const std::string& path) {
        std::error_code ec;  // a name too long for the folder is no file there
        return fs::exists(path, ec);
    };
    for (const Case& c : cases) {
        const std::string name(c.nameLength, 'a');
        const std::string fullName = *c.number ? std::string(c.number) + " " + name : name;
        SCOPED_TRACE(std::to_string(fullName.size()));
        ui.clearEvents();
        ResetDialogResults();
        NewProjectWizard w;
        fill(w, c.number, name, jobs);
        w.Chk_Unique = false;
        toSummary(w);
        ASSERT_EQ(w.mCurrentStep, 8);
        ui.pushAnswer(vbOK);
        w.clickNav(4);
        EXPECT_EQ(gDialogOK, c.made);
        EXPECT_EQ(exists(jobs + "/" + fullName + "/" + fullName + ".ini"), c.made);
        EXPECT_EQ(ProfileValue(kyr(), "jobs", fullName).has_value(), c.made);
        if (!c.made) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0], "The project name is too long: with its number and the blank after it, it can "
                                     "have at most 251 characters.");
            EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Exclamation);
            EXPECT_EQ(w.mCurrentStep, 2);
            EXPECT_FALSE(exists(jobs + "/" + fullName));
        }
    }
}

// The navigation buttons and the templates warning of every step, forward
// to the summary and back: Back off on the introduction, Next off on the
// summary where Finish stands in its place, Edit Template only on the
// templates page and enabled there once a template is ticked.
TEST_F(Wizard, TheButtonsOfEveryStep) {
    NewProjectWizard w;
    w.load();
    w.Chk_Unique = false;
    // Help and Cancel stand on every page, enabled.
    const char* captions[6] = {"Help", "Cancel", "< &Back", "&Next >", "&Next >", "Edit Template"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.cmdNav[static_cast<std::size_t>(i)].caption, captions[i]) << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(w.cmdNav[static_cast<std::size_t>(i)].enabled) << i;
        EXPECT_TRUE(w.cmdNav[static_cast<std::size_t>(i)].visible) << i;
    }
    struct Want {
        int step;
        bool back, next, nextShown, finishShown, editShown, editOn, warning;
    };
    auto check = [&](const Want& c, const char* when) {
        SCOPED_TRACE(std::string(when) + " step " + std::to_string(c.step));
        ASSERT_EQ(w.mCurrentStep, c.step);
        EXPECT_EQ(w.cmdNav[2].enabled, c.back);
        EXPECT_EQ(w.cmdNav[3].enabled, c.next);
        EXPECT_EQ(w.cmdNav[3].visible, c.nextShown);
        EXPECT_EQ(w.cmdNav[4].visible, c.finishShown);
        EXPECT_EQ(w.cmdNav[4].enabled, c.finishShown);
        EXPECT_EQ(w.cmdNav[5].visible, c.editShown);
        if (c.editShown) {
            EXPECT_EQ(w.cmdNav[5].enabled, c.editOn);
        }
        EXPECT_EQ(w.Warning_LabelVisible, c.warning);
    };
    const Want forward[] = {{0, false, true, true, false, false, false, false},
                            {1, true, true, true, false, false, false, false},
                            {2, true, true, true, false, false, false, false},
                            {3, true, true, true, false, false, false, false},
                            {4, true, false, true, false, true, false, false}};
    for (const Want& c : forward) {
        check(c, "forward");
        if (c.step < 4) w.clickNav(3);  // on the templates page Next is off until a template is ticked
    }
    tickTemplate(w, "Topographic Survey");
    check({4, true, true, true, false, true, true, false}, "ticked");
    const Want rest[] = {{5, true, true, true, false, false, false, false},
                         {6, true, true, true, false, false, false, false},
                         {7, true, true, true, false, false, false, false},
                         {8, true, false, false, true, false, false, false}};
    for (const Want& c : rest) {
        w.clickNav(3);
        check(c, "forward");
    }
    EXPECT_EQ(w.cmdNav[4].caption, "&Finish");
    w.clickNav(2);
    check({7, true, true, true, false, false, false, false}, "back");
}

// The features page proposes the feature definitions of the project open
// when the wizard starts, or without one those of the settings folder.
TEST_F(Wizard, TheLoadProposesTheOpenProjectsFeatureDefinitions) {
    {
        NewProjectWizard w;
        w.load();
        EXPECT_EQ(w.FeaturesFileName[0], "");
        ASSERT_FALSE(w.FeaturesFileName[1].empty());
        EXPECT_TRUE(fs::equivalent(w.FeaturesFileName[1], sys + "FEATDATA.DAT")) << w.FeaturesFileName[1];
    }
    const std::string folder = jobs + "/007 Main Street";
    fs::create_directories(folder + "/Models");
    const std::string codes = folder + "/Models/Survey Codes.dat";
    writeFileBytes(codes, "definitions of the survey");
    writeFileBytes(folder + "/007 Main Street.ini", "[settings]\r\nFeature Definitions=" + codes + "\r\n");
    gProjectFolder = folder;
    gProjectName = "007 Main Street";
    gCoordFolder = "Models";
    NewProjectWizard w;
    w.load();
    EXPECT_EQ(w.FeaturesFileName[0], "");
    ASSERT_FALSE(w.FeaturesFileName[1].empty());
    EXPECT_TRUE(fs::equivalent(w.FeaturesFileName[1], codes)) << w.FeaturesFileName[1];
}

// The scale factors at load: a program factor of 0 is 1, a design factor of
// 0 is the program's; the observations box always shows 1.
TEST_F(Wizard, TheLoadTakesTheProgramsScaleFactors) {
    struct Case {
        double scale, stringScale;
        double scaleAfter, stringAfter;
        const char* designBox;
    } cases[] = {{0, 0, 1, 1, "1.000000"},
                 {0.9996, 0, 0.9996, 0.9996, "0.999600"},
                 {1.0004, 0.9996, 1.0004, 0.9996, "0.999600"},
                 {0.9996, 1, 0.9996, 1, "1.000000"},
                 {0, 1.23456789, 1, 1.23456789, "1.23456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " / " + std::to_string(c.stringScale));
        gScaleFactor = c.scale;
        gStringScaleFactor = c.stringScale;
        NewProjectWizard w;
        w.load();
        EXPECT_EQ(gScaleFactor, c.scaleAfter);
        EXPECT_EQ(gStringScaleFactor, c.stringAfter);
        EXPECT_EQ(w.scaleFactorBox[0], "1.000000");
        EXPECT_EQ(w.scaleFactorBox[1], c.designBox);
    }
}

// The options ticked at load follow the program's modes; a mode outside the
// options ticks none.
TEST_F(Wizard, TheLoadTicksTheProgramsModes) {
    struct Case {
        int bearing, xfall, bearingFmt, xFallOpt;
    } cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 2, 0}, {3, 2, -1, -1}, {-1, -1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bearing) + " / " + std::to_string(c.xfall));
        gBearingMode = c.bearing;
        gXfallInterpolate = c.xfall;
        NewProjectWizard w;
        w.load();
        EXPECT_EQ(w.BearingFmt, c.bearingFmt);
        EXPECT_EQ(w.XFallOpt, c.xFallOpt);
    }
}

// The load: the name box empty, the design scale factor from the program's,
// and the default sub-folders (no project open) are the working folders at
// once. A summary with no bearing option ticked leaves its field as it was.
TEST_F(Wizard, TheLoadAndASummaryWithoutABearing) {
    gStringScaleFactor = 0.9996;
    NewProjectWizard w;
    w.load();
    EXPECT_EQ(w.ContName, "");
    EXPECT_EQ(w.scaleFactorBox[0], "1.000000");
    EXPECT_EQ(w.scaleFactorBox[1], "0.999600");
    EXPECT_EQ(gPsionFolder, "Raw Observations");
    EXPECT_EQ(gCoordFolder, "Models");
    EXPECT_EQ(gGeodFolder, "Alignment Strings");
    w.BearingFmt = -1;
    w.XFallOpt = 1;
    w.ShowStep(8);
    EXPECT_EQ(w.Disp[0], "");
    EXPECT_EQ(w.Disp[1], "&Cubic");
    EXPECT_EQ(w.Disp[3], "0.999600");
}

// A template naming only one default sub-folder does not let the wizard on:
// the warning shows and Next stays off. A built-in template's name with a
// tree and defaults stored for it in kyr.ini brings those, not the built-in
// tree.
TEST_F(Wizard, TemplatesNeedBothDefaultsAndBringTheirStoredTree) {
    SetProfileValue(kyr(), "Project_Templates", "Topographic Survey", "");
    SetProfileValue(kyr(), "Project_Templates", "Half", "");
    SetProfileValue(kyr(), "Half_Defaults", "Def_Obs", "Obs");
    SetProfileValue(kyr(), "Half_Template", "Obs", "");
    SetProfileValue(kyr(), "Topographic Survey_Template", "Levels", "");
    SetProfileValue(kyr(), "Topographic Survey_Template", "Photos", "");
    SetProfileValue(kyr(), "Topographic Survey_Defaults", "Def_Obs", "Levels");
    SetProfileValue(kyr(), "Topographic Survey_Defaults", "Def_Coord", "Photos");
    NewProjectWizard w;
    w.load();
    w.Chk_Unique = false;
    for (int i = 0; i < 4; ++i) w.clickNav(3);
    ASSERT_EQ(w.mCurrentStep, 4);
    tickTemplate(w, "Half");
    EXPECT_TRUE(w.Warning_LabelVisible);
    EXPECT_FALSE(w.cmdNav[3].enabled);
    tickTemplate(w, "Topographic Survey");
    EXPECT_FALSE(w.Warning_LabelVisible);
    EXPECT_TRUE(w.cmdNav[3].enabled);
    std::vector<std::string> shown;
    for (int n = 1; n <= w.List_Template.count(); ++n) shown.push_back(w.List_Template.fullPath(n));
    EXPECT_EQ(shown, (std::vector<std::string>{"Alignment Strings", "Levels", "Photos", "Obs"}));
    EXPECT_EQ(w.mDefaultSubFolders[0], "Levels");
    EXPECT_EQ(w.mDefaultSubFolders[1], "Photos");
}
