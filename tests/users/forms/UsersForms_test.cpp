// The forms of the users and project administration and the history panel:
// built over their models, driven a little as a user would, and (when
// FLUVANTA_SCREENSHOT_DIR names a folder) grabbed to PNG files for a person
// to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/filedialog/FileDialogModel.h"
#include "app/filedialog/HistoryPanel.h"
#include "app/filedialog/forms/Pvx_FileOpen.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/accounts/forms/AdminDialogs.h"
#include "users/accounts/forms/Kyr_Open.h"
#include "users/history/HistoryHooks.h"
#include "users/history/HistoryStore.h"
#include "users/projects/forms/NewProjectWizardForm.h"
#include "users/projects/forms/TemplateDialogForm.h"

using namespace fluvanta;
using namespace fluvanta::forms;
namespace fs = std::filesystem;

namespace {

void shoot(QWidget& w, const std::string& name) {
    const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    w.show();
    QApplication::processEvents();
    if (folder && *folder) w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct UsersForms : testing::Test {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::string sys, jobs;
    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetHistoryStore();
        ResetDialogResults();
        sys = dir.path().string() + "/Settings/";
        jobs = dir.path().string() + "/Jobs";
        fs::create_directories(sys);
        fs::create_directories(jobs + "/Depot");
        test::writeFileBytes(sys + "FEATDATA.DAT", "definitions");
        gSysPath = sys;
        gProjectFolder = jobs + "/Depot";
        gProjectName = "Depot";
        gProjectParentFolder = jobs + "/";
        gOperator = "Ann";
    }
    void TearDown() override {
        RemoveHistoryHooks();
        ResetHistoryStore();
        ResetProjectSettings();
        ResetProfileState();
        ResetDialogResults();
    }
};

}  // namespace

TEST_F(UsersForms, TheHistoryPanelListsRecordsAndNotes) {
    InstallHistoryHooks();
    const char* notes[] = {"Levels checked against the topographic survey", "Outfall moved 2 m east", ""};
    const char* files[] = {"Drainage.pvx", "Outfall.pvx", "Coord\\Site.gpf"};
    for (int i = 0; i < 3; ++i) WriteTrackingToHistoryFile(files[i], "Ann", i == 2 ? 11 : 14, notes[i], 0);
    WriteTrackingToHistoryFile("Depot", "Bob", 16, "Project set up", 1);
    LoadProjectHistory();
    FileDialogModel model;
    model.setFilePath(gProjectFolder);
    Pvx_FileOpen form(model);
    form.resize(1000, 640);
    model.ShowFolderHistory("");
    const Grid& grid = model.historyGrid();
    ASSERT_EQ(grid.sheetCount(), 3);
    EXPECT_EQ(grid.maxRows(1), 4);
    EXPECT_EQ(grid.maxRows(2), 2);
    bool project = false;
    for (int r = 1; r <= 4; ++r) project = project || grid.text(1, 5, r) == "Project-Create New";
    EXPECT_TRUE(project);
    shoot(form, "history-panel");
    // A click on the User title sorts by it.
    form.ListHistory->grid().userClick(4, grid::kTitleRow);
    EXPECT_EQ(grid.text(1, 4, 1).rfind("ann on ", 0), 0u);
}

TEST_F(UsersForms, Login) {
    SetProfileValue(sys + "kyr.ini", "jobs", "Depot", jobs + "/Depot");
    SetProfileValue(sys + "kyr.ini", "registered users", "Ann", "Monday");
    SetProfileValue(sys + "kyr.ini", "when last seen", "contract", "Depot");
    SetProfileValue(sys + "kyr.ini", "when last seen", "operator", "Ann");
    LoginModel model;
    model.versionText = "0.1 Build 34";
    model.compilationDate = "17 December 2026";
    bool opened = false;
    Kyr_Open form(model, [&] { opened = true; });
    ASSERT_TRUE(form.start(""));
    EXPECT_EQ(form.ContractCombo->currentText(), "Depot");
    EXPECT_EQ(form.OperatorBox->currentText(), "Ann");
    EXPECT_EQ(form.About[3]->text(), "0.1 Build 34");
    form.PasswordBox->setText("secret");
    EXPECT_EQ(form.PasswordBox->displayText(), QString(6, QChar('#')));
    shoot(form, "login");
    EXPECT_FALSE(opened);
}

TEST_F(UsersForms, UserAdministration) {
    SupervisorPasswordModel supervisor;
    GetSupervisorPasswordDlg s(supervisor);
    shoot(s, "supervisor-authorisation");
    s.CancelButton->click();
    EXPECT_EQ(supervisor.okTag, "Cancel");

    CreateNewUserModel user;
    user.NewUserNameBox = "Bob";
    CreateNewUserDlg c(user);
    EXPECT_EQ(c.NewUserNameBox->text(), "Bob");
    c.NewPasswordBox->setText("Culvert9");
    c.VerifyPasswordBox->setText("Culvert9");
    shoot(c, "create-new-user");
    c.OKButton->click();
    EXPECT_EQ(user.okTag, "success");

    NewUserAuthsModel rights;
    rights.load();
    NewUserAuthsDlg r(rights);
    EXPECT_FALSE(r.AuthorityOpt[0]->isEnabled());
    r.ModuleList->setCurrentRow(5);
    EXPECT_TRUE(r.AuthorityOpt[3]->isEnabled());
    r.AuthorityOpt[3]->click();
    EXPECT_EQ(rights.levels[5], 9);
    shoot(r, "user-access-rights");
    r.OKButton->click();
    EXPECT_EQ(rights.okTag.size(), 16u);
}

TEST_F(UsersForms, TheWizardsPages) {
    NewProjectWizard model;
    model.load();
    NewProjectWizardForm form(model);
    model.changeProNumber("007");
    model.changeContName("Main Street");
    form.refresh();
    shoot(form, "wizard-0-introduction");
    EXPECT_FALSE(form.cmdNav[2]->isEnabled());
    const char* names[] = {"", "number", "name", "path", "templates", "settings", "features", "notes", "summary"};
    for (int step = 1; step <= 8; ++step) {
        if (step == 4) {
            form.cmdNav[3]->click();
            ASSERT_EQ(model.mCurrentStep, 4);
            form.List_Job->item(0)->setCheckState(Qt::Checked);
            EXPECT_GT(form.List_Template->topLevelItemCount(), 5);
            shoot(form, "wizard-4-templates");
            continue;
        }
        if (step == 7) model.Notes_Text = "Drainage of the new estate";
        form.cmdNav[3]->click();
        ASSERT_EQ(model.mCurrentStep, step);
        EXPECT_EQ(form.pages->currentIndex(), step);
        shoot(form, "wizard-" + std::to_string(step) + "-" + names[step]);
    }
    EXPECT_TRUE(form.cmdNav[4]->isVisible());
    EXPECT_EQ(form.cmdNav[4]->text(), "&Finish");
    EXPECT_EQ(form.ProjectNo->text(), "007");
    form.cmdNav[1]->click();
    EXPECT_TRUE(model.hidden);
}

TEST_F(UsersForms, EditTemplate) {
    TemplateDialogModel model;
    model.load();
    TemplateDialogForm form(model);
    EXPECT_EQ(form.TemplateCombo->count(), 6);
    EXPECT_EQ(form.TreeCtrl->topLevelItemCount(), 6);  // Raw Observations holds six of the twelve
    EXPECT_EQ(form.defText[1]->currentText(), "Processed Surveys");
    shoot(form, "edit-template");
    form.CancelButton->click();
    EXPECT_FALSE(model.OK_Pressed());
}
