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
    EXPECT_NE(ui.boxes()[ui.boxes().size() - 2].text.find((dir.path() / "Jobs" / "Gone").string()), std::string::npos);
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
    struct Case {
        const char* commandLine;
        const char* operatorName;
    } cases[] = {{"", "Ann"}, {"Boss,/jobs/Depot,Depot", "Boss"}, {"Ann,,Depot", "Ann"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ResetModuleRights();
        LoginModel login;
        login.load(c.commandLine);
        EXPECT_EQ(login.outcome, LoginModel::Outcome::Showing);
        EXPECT_EQ(login.OperatorBox, c.operatorName);
        EXPECT_EQ(login.ContractCombo, "Depot");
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
