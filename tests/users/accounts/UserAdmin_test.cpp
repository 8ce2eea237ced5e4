#include "users/accounts/UserAdmin.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/ScriptedDialogs.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/UsersDialogPresenters.h"
#include "users/accounts/LoginDialog.h"
#include "users/accounts/UserFile.h"
#include "users/projects/NewProjectWizard.h"
#include "users/projects/SampleProjects.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

struct Admin : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ScriptedUsersDialogs dialogs;
    UsersDialogsOverride dialogsGuard{dialogs};
    std::uint32_t iterations = gPasswordHashIterations;
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetModuleRights();
        ResetDialogResults();
        gPasswordHashIterations = 1000;
        gWinIniPath = dir.file("win.ini");  // the program's own settings folder
        gSysPath = dir.path().string() + "/";
        test::writeFileBytes(UserFilePath(), "[do not touch]\r\n");
        fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
    }
    void TearDown() override {
        gPasswordHashIterations = iterations;
        ResetModuleRights();
        ResetProjectSettings();
        ResetProfileState();
        ResetDialogResults();
    }
    static std::string rights(int level) {
        std::string r;
        for (int k = 0; k < 17; ++k) r += RightsCharacter(k, level);
        return r;
    }
    void scriptNewUser(const std::string& name, const std::string& password, int module5Level) {
        dialogs.push<CreateNewUserModel>([=](CreateNewUserModel& d) {
            d.NewUserNameBox = name;
            d.NewPasswordBox = d.VerifyPasswordBox = password;
            d.clickOK();
        });
        dialogs.push<NewUserAuthsModel>([=](NewUserAuthsModel& d) {
            d.clickModule(5);
            d.clickAuthority(module5Level / 3);
            d.clickOK();
        });
    }
};

}  // namespace

TEST_F(Admin, ASupervisorCreatesAUserWithoutAuthorisation) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    ASSERT_EQ(CheckUserPassword("Chief", "Manhole12", true), 0);  // the supervisor logged in
    scriptNewUser("Bob", "Culvert9", 9);
    ui.pushAnswer(vbOK);
    std::string name = "bob";
    EXPECT_EQ(CreateNewUser(name), 1);
    EXPECT_EQ(name, "Bob");
    EXPECT_EQ(dialogs.shown(), (std::vector<std::string>{"CreateNewUserDlg", "NewUserAuthsDlg"}));
    EXPECT_EQ(ui.boxes().back().text, "Bob has been added to the list of registered users.");
    // A whole record: Bob's first login reads it and has nothing to repair.
    const std::string written = test::readFileBytes(UserFilePath());
    EXPECT_EQ(CheckUserPassword("Bob", "Culvert9", true), 0);
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gModuleRights[16], 3);
    EXPECT_EQ(test::readFileBytes(UserFilePath()), written);
    EXPECT_FALSE(ProfileString(gSysPath + "kyr.ini", "registered users", "Bob", "").empty());
}

// Supervisor levels that no password check gave (as a command line once gave
// them) are no authority to create a user: a supervisor's password is asked.
TEST_F(Admin, LevelsNotFromALoginAskForASupervisorsPassword) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    ASSERT_EQ(LoadUserRights("Chief", true), 0);
    EXPECT_EQ(gModuleRights[0], 12);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) gModuleRights.fill(12);
        dialogs.push<SupervisorPasswordModel>([](SupervisorPasswordModel& d) { d.clickCancel(); });
        std::string name = "Mallory";
        EXPECT_EQ(CreateNewUser(name), 0) << round;
        EXPECT_EQ(dialogs.shown().back(), "GetSupervisorPasswordDlg") << round;
        EXPECT_EQ(CheckUserPassword("Mallory", "Takeover1", false), 2) << round;
    }
}

TEST_F(Admin, OthersNeedASupervisorsPassword) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    WriteUserRecord("Clerk", "Gully4455", rights(3));
    gModuleRights.fill(3);
    dialogs.push<SupervisorPasswordModel>([&](SupervisorPasswordModel& d) {
        struct Try {
            const char* name;
            const char* password;
            const char* warning;
        } tries[] = {{"Chief", "wrong", "The password entered was incorrect."},
                     {"Nobody", "x", "The password entered was incorrect."},
                     {"", "", "The password entered was incorrect."},
                     {"Clerk", "Gully4455", "This is not a supervisor password."}};
        for (const Try& t : tries) {
            d.SuperNameBox = t.name;
            d.SuperPasswordBox = t.password;
            ui.pushAnswer(vbOK);
            d.clickOK();
            EXPECT_FALSE(d.hidden) << t.name;
            EXPECT_EQ(ui.boxes().back().text.rfind(t.warning, 0), 0u) << t.name;
        }
        EXPECT_EQ(gModuleRights[0], 3);  // the operator's own levels, whatever was checked
        d.SuperNameBox = "Chief";
        d.SuperPasswordBox = "Manhole12";
        d.clickOK();
        EXPECT_TRUE(d.hidden);
    });
    EXPECT_TRUE(RequireSupervisorAuthorisation());
    EXPECT_EQ(gModuleRights[0], 3);
    dialogs.push<SupervisorPasswordModel>([](SupervisorPasswordModel& d) { d.clickCancel(); });
    std::string name = "Dee";
    EXPECT_EQ(CreateNewUser(name), 0);
    EXPECT_EQ(dialogs.shown().back(), "GetSupervisorPasswordDlg");
}

TEST_F(Admin, TheNewPasswordIsChecked) {
    struct Case {
        const char* password;
        const char* verify;
        const char* refusal;
    } cases[] = {
        {"Culvert9", "culvert9", "Verification does not match password.  Please re-enter both."},  // mended: exact
        {"Short", "Short", "Please make sure that password is 6 or more characters long."},
        {"bobbie", "bobbie", "Security relies on passwords which are not easily guessed."},
        {"Sixsix", "Sixsix", nullptr},
    };
    for (const Case& c : cases) {
        CreateNewUserModel d;
        d.NewUserNameBox = "BOBBIE";
        d.NewPasswordBox = c.password;
        d.VerifyPasswordBox = c.verify;
        if (c.refusal) ui.pushAnswer(vbOK);
        d.clickOK();
        if (c.refusal) {
            EXPECT_FALSE(d.hidden) << c.password;
            EXPECT_EQ(ui.boxes().back().text.rfind(c.refusal, 0), 0u) << c.password;
            EXPECT_TRUE(d.passwordFocus);
        } else {
            EXPECT_EQ(d.okTag, "success");
        }
    }
}

TEST_F(Admin, SupervisorRightsAreAllOrNothing) {
    NewUserAuthsModel d;
    d.load();
    ASSERT_EQ(d.ModuleList.size(), 11u);
    d.clickAuthority(2);  // no module selected: nothing
    EXPECT_EQ(d.levels[0], 0);
    d.clickModule(3);
    ui.pushAnswer(vbYes);
    d.clickAuthority(4);
    for (int l : d.levels) EXPECT_EQ(l, 12);
    d.clickModule(1);
    EXPECT_EQ(d.AuthorityOpt, 4);
    d.clickAuthority(3);
    ui.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_EQ(ui.boxes().back().title, "Creating a Supervisor");
    ASSERT_EQ(d.okTag.size(), 17u);  // a whole record
    for (int k = 0; k < 17; ++k) EXPECT_EQ(RightsLevel(k, d.okTag[static_cast<std::size_t>(k)]), 12);
    NewUserAuthsModel plain;
    plain.load();
    plain.clickModule(5);
    plain.clickAuthority(3);
    plain.clickModule(10);
    plain.clickAuthority(2);
    plain.clickOK();
    ASSERT_EQ(plain.okTag.size(), 17u);
    // Slot by slot: the chosen level; demo for what the list does not set,
    // and the last slot read-only, as a record without it always read.
    const int want[17] = {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    for (int k = 0; k < 17; ++k) EXPECT_EQ(RightsLevel(k, plain.okTag[static_cast<std::size_t>(k)]), want[k]) << k;
    NewUserAuthsModel no;
    no.load();
    no.clickModule(0);
    ui.pushAnswer(vbNo);
    no.clickAuthority(4);
    EXPECT_EQ(no.levels[0], 9);
    EXPECT_EQ(no.levels[1], 0);
}

TEST_F(Admin, AnEmptyNameFailsWithAMessageAndWritesNothing) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    ASSERT_EQ(CheckUserPassword("Chief", "Manhole12", true), 0);
    scriptNewUser("", "Culvert9", 9);
    ui.pushAnswer(vbOK);
    std::string name = "x";
    EXPECT_EQ(CreateNewUser(name), 0);
    EXPECT_EQ(ui.boxes().back().title, "Create New User");
    EXPECT_EQ(ProfileKeyNames(UserFilePath(), kUserSection).size(), 3u);  // the supervisor's own
    EXPECT_FALSE(gDialogOK);  // no later dialog reads the failure as an OK
}

// Mended: a name whose encrypted key the user file cannot hold ("IRWIN": I
// and R make "[", which would start a section) failed with a bare "Invalid
// procedure call or argument"; it is now said to be the name's fault.
TEST_F(Admin, ANameTheUserFileCannotHoldIsSaidToNeedAnother) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    ASSERT_EQ(CheckUserPassword("Chief", "Manhole12", true), 0);
    ASSERT_EQ(ScrambleUserText("IRWIN").front(), '[');
    scriptNewUser("IRWIN", "Culvert9", 9);
    ui.pushAnswer(vbOK);
    std::string name = "IRWIN";
    EXPECT_EQ(CreateNewUser(name), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Create New User");
    EXPECT_EQ(ui.boxes()[0].text.rfind("The system could not create a user with this name.", 0), 0u) << ui.boxes()[0].text;
    EXPECT_EQ(ProfileKeyNames(UserFilePath(), kUserSection).size(), 3u);  // the supervisor's own
    EXPECT_EQ(ProfileString(gSysPath + "kyr.ini", "registered users", "IRWIN", ""), "");
    EXPECT_FALSE(gDialogOK);
}

// A supervisor's creation cancelled at the name or at the rights writes
// nothing and reports no user; the name keeps what was typed last.
TEST_F(Admin, ACreationCancelledAtTheNameOrTheRightsWritesNothing) {
    WriteUserRecord("Chief", "Manhole12", rights(12));
    ASSERT_EQ(CheckUserPassword("Chief", "Manhole12", true), 0);
    const std::string before = test::readFileBytes(UserFilePath());
    for (int atRights = 0; atRights < 2; ++atRights) {
        SCOPED_TRACE(atRights);
        dialogs.push<CreateNewUserModel>([&](CreateNewUserModel& d) {
            d.NewUserNameBox = "Bob";
            d.NewPasswordBox = d.VerifyPasswordBox = "Culvert9";
            if (atRights) d.clickOK();
            else d.clickCancel();
        });
        if (atRights) dialogs.push<NewUserAuthsModel>([](NewUserAuthsModel& d) {
            d.clickModule(5);
            d.clickAuthority(3);
            d.clickCancel();
        });
        std::string name = "Bob";
        EXPECT_EQ(CreateNewUser(name), 0);
        EXPECT_EQ(name, "Bob");
        EXPECT_EQ(test::readFileBytes(UserFilePath()), before);
        EXPECT_FALSE(ProfileValue(gSysPath + "kyr.ini", "registered users", "Bob").has_value());
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_FALSE(gDialogOK);
    }
}

// The rights list: a click outside it changes nothing, every module starts at
// demo level, and a supervisor of every module is made without a further
// question.
TEST_F(Admin, TheRightsListStartsAtDemoAndIgnoresClicksOutsideIt) {
    NewUserAuthsModel d;
    d.load();
    EXPECT_EQ(d.AuthorityOpt, 0);
    for (int outside : {-1, 11}) {
        d.clickModule(outside);
        EXPECT_EQ(d.ModuleListIndex, -1) << outside;
        EXPECT_FALSE(d.optionsEnabled) << outside;
    }
    d.clickModule(5);
    EXPECT_EQ(d.ModuleListIndex, 5);
    EXPECT_TRUE(d.optionsEnabled);
    EXPECT_EQ(d.AuthorityOpt, 0);
    d.clickModule(-1);
    EXPECT_EQ(d.ModuleListIndex, 5);
    ui.pushAnswer(vbYes);
    d.clickAuthority(4);
    d.clickOK();  // every module 12: no "Creating a Supervisor" box
    EXPECT_EQ(ui.pending(), 0u);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Create this user as a supervisor?");
    EXPECT_TRUE(d.hidden);
    ASSERT_EQ(d.okTag.size(), 17u);
    for (int k = 0; k < 17; ++k) EXPECT_EQ(RightsLevel(k, d.okTag[static_cast<std::size_t>(k)]), 12) << k;
}

// Options 1 to 3 give levels 3, 6 and 9. The first ten modules keep their
// levels; the eleventh module's is not stored, and the slots after the ten
// get 0, the last one read-only.
TEST_F(Admin, OrdinaryLevelsAreStoredForTheFirstTenModules) {
    NewUserAuthsModel d;
    d.load();
    d.clickModule(0);
    d.clickAuthority(1);
    d.clickModule(5);
    d.clickAuthority(3);
    d.clickModule(9);
    d.clickAuthority(2);
    d.clickModule(10);
    d.clickAuthority(3);
    d.clickOK();
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_EQ(d.okTag.size(), 17u);
    std::vector<int> levels;
    for (int k = 0; k < 17; ++k) levels.push_back(RightsLevel(k, d.okTag[static_cast<std::size_t>(k)]));
    EXPECT_EQ(levels, (std::vector<int>{3, 0, 0, 0, 0, 9, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, kLevelReadOnly}));
}

// ---- the login ----------------------------------------------------------------------

namespace {

struct Login : Admin {
    ScriptedDialogs generalDialogs;
    DialogPresenterOverride generalGuard{generalDialogs};
    std::string kyr() const { return gSysPath + "kyr.ini"; }
    fs::path start = fs::current_path();
    void TearDown() override {
        fs::current_path(start);
        Admin::TearDown();
    }
};

}  // namespace

TEST_F(Login, ARegisteredUserLogsInToARegisteredProject) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    SetProfileValue(kyr(), "registered users", "Ann", "Monday");
    SetProfileValue(kyr(), "when last seen", "contract", "depot");
    WriteUserRecord("Ann", "Levels2020", rights(9));
    LoginModel login;
    login.load("");
    EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
    EXPECT_EQ(login.ContractCombo, "Depot");
    EXPECT_EQ(login.About[0], "Version");
    login.OperatorBox = "Ann";
    // A wrong password empties the box and loads no rights.
    gModuleRights.fill(0);
    login.changePassword("levels2020");
    ui.pushAnswer(vbOK);
    login.clickOK();
    EXPECT_EQ(ui.boxes().back().text, "Password incorrect for Ann.  Please try again.");
    EXPECT_EQ(login.PasswordBox, "");
    EXPECT_EQ(gModuleRights[5], 0);
    // The right one, with the project typed in other case and blanks.
    login.ContractCombo = "  DEPOT ";
    login.changePassword("Levels2020");
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::MainWindow);
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_EQ(gOperator, "Ann");
    EXPECT_EQ(gModuleRights[5], 9);
    EXPECT_EQ(gProjectTitle, "Depot");
    EXPECT_EQ(fs::current_path(), dir.path() / "Jobs" / "Depot");
}

TEST_F(Login, NoProjectsRegistersTheSamplesThenAsksForAName) {
    ui.pushAnswer(vbOK);
    LoginModel login;
    login.load("");
    EXPECT_EQ(ui.boxes().back().title, "No Projects");
    EXPECT_EQ(login.ContractCombo, "(Type project name now)");
    fs::create_directories(dir.path() / "Sample" / "Estate");
    LoginModel again;
    again.load("");
    EXPECT_EQ(again.ContractList, std::vector<std::string>{"Estate"});
}

TEST_F(Login, AnUnknownUserCanBeCreatedAndLoggedIn) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    LoginModel login;
    login.load("");
    login.ContractCombo = "Depot";
    login.OperatorBox = "Bob";
    login.changePassword("Culvert9");
    generalDialogs.push<OptionDlgModel>([](OptionDlgModel& d) {
        d.clickOption(0);
        d.clickOK();
    });
    // The failed check leaves no rights, so a supervisor authorises the creation.
    WriteUserRecord("Chief", "Manhole12", rights(12));
    dialogs.push<SupervisorPasswordModel>([](SupervisorPasswordModel& d) {
        d.SuperNameBox = "Chief";
        d.SuperPasswordBox = "Manhole12";
        d.clickOK();
    });
    scriptNewUser("Bob", "Culvert9", 6);
    ui.pushAnswer(vbOK);  // "Bob has been added ..."
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::MainWindow);
    EXPECT_EQ(gOperator, "Bob");
    EXPECT_EQ(gModuleRights[5], 6);
}

TEST_F(Login, AnUnregisteredProjectIsOfferedToTheWizard) {
    SetProfileValue(kyr(), "jobs", "Other", dir.path().string());
    WriteUserRecord("Ann", "Levels2020", rights(9));
    LoginModel login;
    login.load("");
    login.ContractCombo = "New Site";
    login.OperatorBox = "Ann";
    login.changePassword("Levels2020");
    ui.pushAnswer(vbYes);
    dialogs.push<NewProjectWizard>([](NewProjectWizard& w) { w.clickNav(1); });
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
    EXPECT_EQ(dialogs.shown().back(), "NewProjectWizard");
    const auto asked = ui.boxes().back();  // a copy: the list is handed out by value
    EXPECT_EQ(asked.text, "Project 'New Site' is not registered on the system.  Do you wish to create or register "
                          "this project?");
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::Question);
}

TEST_F(Login, AMovedProjectFolderIsNamedAndKeptOpen) {
    SetProfileValue(kyr(), "jobs", "Gone", (dir.path() / "Jobs" / "Gone").string());
    WriteUserRecord("Ann", "Levels2020", rights(9));
    LoginModel login;
    login.load("");
    login.ContractCombo = "Gone";
    login.OperatorBox = "Ann";
    login.changePassword("Levels2020");
    ui.pushAnswer(vbNo);
    ui.pushAnswer(vbOK);
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
    EXPECT_EQ(login.focus, LoginModel::Focus::Contract);
    const auto asked = ui.boxes()[ui.boxes().size() - 2];
    EXPECT_NE(asked.text.find((dir.path() / "Jobs" / "Gone").string()), std::string::npos);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.icon, MsgIcon::Question);
}

// Rights come from the password alone: neither the suite's switch that let
// the last operator in, nor an operator named on a command line, lets anyone
// in without it; the name is only filled in.
TEST_F(Login, NoOneIsLetInWithoutThePassword) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    SetProfileValue(kyr(), "registered users", "Ann", "Monday");
    SetProfileValue(kyr(), "when last seen", "contract", "Depot");
    SetProfileValue(kyr(), "when last seen", "operator", "Ann");
    SetProfileValue(kyr(), "settings", "ByPassSplashScreen", "-1");
    WriteUserRecord("Ann", "Levels2020", rights(6));
    WriteUserRecord("Boss", "Chief1234", rights(12));
    fs::create_directories(dir.path() / "Jobs" / "Outfall");
    SetProfileValue(kyr(), "jobs", "Outfall", (dir.path() / "Jobs" / "Outfall").string());
    struct Case {
        const char* commandLine;
        const char* operatorName;
        const char* project = "Depot";
    } cases[] = {{"", "Ann"},
                 {"Boss,/jobs/Depot,Depot", "Boss"},
                 {"Ann,,Depot", "Ann"},
                 {"Boss,/jobs/Outfall,Outfall", "Boss", "Outfall"},
                 {"Boss,/jobs/Outfall,outfall,,1", "Boss", "Outfall"},
                 {"Boss,/jobs/Outfall", "Boss"},
                 {",,Outfall", "Ann", "Outfall"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ResetModuleRights();
        LoginModel login;
        login.load(c.commandLine);
        EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
        EXPECT_EQ(login.OperatorBox, c.operatorName);
        EXPECT_EQ(login.ContractCombo, c.project);
        EXPECT_EQ(login.focus, LoginModel::Focus::Password);
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    }
    // With no users to check, a command line goes to the main window at once,
    // with no rights.
    test::writeFileBytes(UserFilePath(), "[do not touch]\r\n");
    LoginModel noUsers;
    noUsers.load("Boss,/jobs/Depot,Depot");
    EXPECT_EQ(noUsers.outcome, LoginModel::Outcome::MainWindow);
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
}

TEST_F(Login, AUserFileOthersMayWriteIsToldAndLetsNoOneIn) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    WriteUserRecord("Ann", "Levels2020", rights(9));
    fs::permissions(UserFilePath(), fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
    LoginModel login;
    login.load("");
    login.ContractCombo = "Depot";
    login.OperatorBox = "Ann";
    login.changePassword("Levels2020");
    ui.pushAnswer(vbOK);
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().text, UserFileProblem());
    EXPECT_EQ(login.PasswordBox, "");
    EXPECT_EQ(gModuleRights[5], 0);
}

TEST_F(Login, EmptyBoxesAreRefused) {
    LoginModel login;
    ui.pushAnswer(vbOK);
    login.load("");
    login.ContractCombo = "";
    ui.pushAnswer(vbOK);
    login.clickOK();
    EXPECT_EQ(login.focus, LoginModel::Focus::Contract);
    login.ContractCombo = "Depot";
    ui.pushAnswer(vbOK);
    login.clickOK();
    EXPECT_EQ(ui.boxes().back().text, "You must enter an operator name and password.");
    EXPECT_EQ(login.focus, LoginModel::Focus::Operator);
}

// The folder a project is registered with is the project folder without a
// closing separator; it becomes the current folder unless it is a network
// path (two separators first), which is left as it is.
TEST_F(Login, TheRegisteredFolderIsTakenWithoutItsSeparatorAndANetworkOneIsNotMadeCurrent) {
    const fs::path jobs = dir.path() / "Jobs";
    fs::create_directories(jobs / "Depot");
    WriteUserRecord("Ann", "Levels2020", rights(9));
    const std::string plain = (jobs / "Depot").string();  // an absolute path inside the test's own folder
    struct Case {
        std::string stored, folder, parent;
        bool madeCurrent;
    } cases[] = {
        {plain, plain, jobs.string() + "/", true},
        {plain + "/", plain, jobs.string() + "/", true},
        {"/" + plain, "/" + plain, "/" + jobs.string() + "/", false},
        {"/" + plain + "/", "/" + plain, "/" + jobs.string() + "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fs::current_path(start);
        SetProfileValue(kyr(), "jobs", "Depot", c.stored);
        LoginModel login;
        login.load("");
        login.ContractCombo = "Depot";
        login.OperatorBox = "Ann";
        login.changePassword("Levels2020");
        login.clickOK();
        EXPECT_EQ(login.outcome, LoginModel::Outcome::MainWindow);
        EXPECT_EQ(gProjectFolder, c.folder);
        EXPECT_EQ(gProjectParentFolder, c.parent);
        EXPECT_EQ(gProjectTitle, "Depot");
        EXPECT_EQ(fs::current_path(), c.madeCurrent ? jobs / "Depot" : start);
    }
}

// At the program's start the login fills in the operator and project the
// start-up set, and where it set none (or the "Not Found" of a missing
// setting) the ones last seen.
TEST_F(Login, AtTheStartTheBoxesTakeTheStartUpNamesOrTheLastSeen) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    fs::create_directories(dir.path() / "Jobs" / "Outfall");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    SetProfileValue(kyr(), "jobs", "Outfall", (dir.path() / "Jobs" / "Outfall").string());
    SetProfileValue(kyr(), "registered users", "Ann", "Monday");
    SetProfileValue(kyr(), "registered users", "Boss", "Monday");
    SetProfileValue(kyr(), "when last seen", "contract", "Depot");
    SetProfileValue(kyr(), "when last seen", "operator", "Ann");
    struct Case {
        const char *startOperator, *startProject, *operatorBox, *projectBox;
    } cases[] = {
        {"", "", "Ann", "Depot"},
        {"Not Found", "Not Found", "Ann", "Depot"},
        {"Boss", "Outfall", "Boss", "Outfall"},
        {"boss", "outfall", "Boss", "Outfall"},
        {"", "Outfall", "Ann", "Outfall"},
        {"Boss", "", "Boss", "Depot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startOperator) + "/" + c.startProject);
        gOperator = c.startOperator;
        gProjectName = c.startProject;
        LoginModel login;
        login.openAtStart();
        EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
        EXPECT_EQ(login.OperatorBox, c.operatorBox);
        EXPECT_EQ(login.ContractCombo, c.projectBox);
        EXPECT_EQ(login.focus, LoginModel::Focus::Password);
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    }
}

// A wrong password, or a name the system does not know, never closes the
// login: Cancel or a closed option box asks whether to abort, and only Yes
// ends the session; otherwise the password (or the name) is to be typed again.
TEST_F(Login, OnlyAYesToAbortLoginEndsTheSession) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    WriteUserRecord("Ann", "Levels2020", rights(9));
    enum class Way { WrongPassword, UnknownClosed, UnknownTryAgain };
    struct Case {
        Way way;
        int cancelOrOK, abort;  // the answers to the two boxes (0: not asked)
        LoginModel::Outcome outcome;
        LoginModel::Focus focus;
        const char* passwordLeft;
    } cases[] = {
        {Way::WrongPassword, vbOK, 0, LoginModel::Outcome::Showing, LoginModel::Focus::Password, ""},
        {Way::WrongPassword, vbCancel, vbNo, LoginModel::Outcome::Showing, LoginModel::Focus::Password, ""},
        {Way::WrongPassword, vbCancel, vbYes, LoginModel::Outcome::EndProgram, LoginModel::Focus::None, nullptr},
        {Way::UnknownClosed, 0, vbNo, LoginModel::Outcome::Showing, LoginModel::Focus::Password, "Culvert9"},
        {Way::UnknownClosed, 0, vbYes, LoginModel::Outcome::EndProgram, LoginModel::Focus::None, nullptr},
        {Way::UnknownTryAgain, 0, 0, LoginModel::Outcome::Showing, LoginModel::Focus::Operator, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        LoginModel login;
        login.load("");
        login.ContractCombo = "Depot";
        login.focus = LoginModel::Focus::None;
        if (c.way == Way::WrongPassword) {
            login.OperatorBox = "Ann";
            login.changePassword("levels2020");
        } else {
            login.OperatorBox = "Bob";
            login.changePassword("Culvert9");
            generalDialogs.push<OptionDlgModel>([&](OptionDlgModel& d) {
                if (c.way == Way::UnknownClosed) return d.clickCancel();
                d.clickOption(1);
                d.clickOK();
            });
        }
        const std::size_t before = ui.boxes().size();
        const std::string operatorBefore = gOperator;  // the start-up's, not Ann's nor Bob's
        if (c.cancelOrOK) ui.pushAnswer(c.cancelOrOK);
        if (c.abort) ui.pushAnswer(c.abort);
        login.clickOK();
        EXPECT_EQ(ui.pending(), 0u);
        EXPECT_EQ(ui.boxes().size() - before, (c.cancelOrOK ? 1u : 0u) + (c.abort ? 1u : 0u));
        if (c.abort) {
            EXPECT_EQ(ui.boxes().back().text, "Abort login?");
            EXPECT_EQ(ui.boxes().back().buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Question);
        }
        EXPECT_EQ(login.outcome, c.outcome);
        if (c.passwordLeft) {
            EXPECT_EQ(login.focus, c.focus);
            EXPECT_EQ(login.PasswordBox, c.passwordLeft);
        }
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
        EXPECT_EQ(gOperator, operatorBefore);
    }
}

// A user just created logs in only with the password given to the new
// record: another one typed at the login is to be typed again, without a
// word about the record, which was read back.
TEST_F(Login, ANewUserWhosePasswordDiffersFromTheTypedOneTypesItAgain) {
    fs::create_directories(dir.path() / "Jobs" / "Depot");
    SetProfileValue(kyr(), "jobs", "Depot", (dir.path() / "Jobs" / "Depot").string());
    WriteUserRecord("Chief", "Manhole12", rights(12));
    LoginModel login;
    login.load("");
    login.ContractCombo = "Depot";
    login.OperatorBox = "Bob";
    login.changePassword("Culvert9");
    generalDialogs.push<OptionDlgModel>([](OptionDlgModel& d) {
        d.clickOption(0);
        d.clickOK();
    });
    dialogs.push<SupervisorPasswordModel>([](SupervisorPasswordModel& d) {
        d.SuperNameBox = "Chief";
        d.SuperPasswordBox = "Manhole12";
        d.clickOK();
    });
    scriptNewUser("Bob", "Gully2024", 6);
    ui.pushAnswer(vbOK);  // "Bob has been added ..."
    const std::string operatorBefore = gOperator;
    login.clickOK();
    EXPECT_EQ(ui.pending(), 0u);
    EXPECT_EQ(ui.boxes().back().text, "Bob has been added to the list of registered users.");
    EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
    EXPECT_EQ(login.PasswordBox, "");
    EXPECT_EQ(login.focus, LoginModel::Focus::Password);
    EXPECT_EQ(gOperator, operatorBefore);
    EXPECT_NE(gOperator, "Bob");
    EXPECT_EQ(gModuleRights[5], 0);
    // With the new password the login goes on.
    login.changePassword("Gully2024");
    login.clickOK();
    EXPECT_EQ(login.outcome, LoginModel::Outcome::MainWindow);
    EXPECT_EQ(gOperator, "Bob");
    EXPECT_EQ(gModuleRights[5], 6);
}

// With no projects registered, every folder of the sample folder becomes a
// project under its own name, listed by name whatever its letter case; a
// file there is no project, and a name already registered is pointed at its
// sample folder.
TEST_F(Login, TheSampleFoldersBecomeProjectsListedByName) {
    for (const char* name : {"Outfall", "depot", "Borehole"}) fs::create_directories(dir.path() / "Sample" / name);
    test::writeFileBytes((dir.path() / "Sample" / "readme.txt").string(), "samples\r\n");
    RegisterSampleProjects();
    EXPECT_EQ(ProfileKeyNames(kyr(), "jobs"), (std::vector<std::string>{"Borehole", "depot", "Outfall"}));
    for (const char* name : {"Outfall", "depot", "Borehole"})
        EXPECT_EQ(ProfileValue(kyr(), "jobs", name).value_or(""), gSysPath + "Sample/" + name) << name;
    SetProfileValue(kyr(), "jobs", "depot", (dir.path() / "elsewhere").string());
    RegisterSampleProjects();
    EXPECT_EQ(ProfileValue(kyr(), "jobs", "depot").value_or(""), gSysPath + "Sample/depot");
    LoginModel login;  // no "No Projects" box: the list is not empty
    login.load("");
    EXPECT_EQ(login.ContractList, (std::vector<std::string>{"Borehole", "depot", "Outfall"}));
    EXPECT_TRUE(ui.boxes().empty());
}
