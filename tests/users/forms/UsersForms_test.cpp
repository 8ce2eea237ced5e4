// The forms of the users and project administration and the history panel:
// built over their models, driven a little as a user would, and (when
// FLUVANTA_SCREENSHOT_DIR names a folder) grabbed to PNG files for a person
// to look at.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "common/files/FileDialogModel.h"
#include "common/files/HistoryPanel.h"
#include "common/files/forms/Pvx_FileOpen.h"
#include "app/startup/CommandLine.h"
#include "app/startup/Startup.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/AboutBox.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/accounts/forms/AdminDialogs.h"
#include "users/accounts/UserFile.h"
#include "users/accounts/forms/Kyr_Open.h"
#include "users/forms/UsersForms.h"
#include "users/history/HistoryHooks.h"
#include "users/history/HistoryStore.h"
#include "users/history/ProjectHistory.h"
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

// Runs `act` once a modal dialog of type T is up (looking every 10 ms for five
// seconds), so that it can wait for a dialog opened over another modal one.
template <class T>
void whenModalIs(std::function<void(T*)> act) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), tries] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(w);
        } else if (++*tries >= 500) {
            poll->stop();
            poll->deleteLater();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
        }
    });
    poll->start(10);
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

// A command line with fields, with no users in the user file to log in:
// the main window opens at once and the login is never shown.
TEST_F(UsersForms, ACommandLineWithFieldsAndNoUsersOpensTheMainWindowAtOnce) {
    SetProfileValue(sys + "kyr.ini", "jobs", "Depot", jobs + "/Depot");
    ASSERT_FALSE(UserFileHoldsUsers());
    LoginModel model;
    bool opened = false;
    Kyr_Open form(model, [&] { opened = true; });
    EXPECT_FALSE(form.start("Ann," + jobs + "/Depot,Depot,,1," + sys));
    EXPECT_TRUE(opened);
    EXPECT_EQ(model.outcome, LoginModel::Outcome::MainWindow);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The login closes only on its question, whether by the title bar's close
// box or by Escape; No keeps it open. A double click on "F1 = Help" opens
// the help (none is installed: the box says so).
TEST_F(UsersForms, TheLoginClosesOnlyOnItsQuestion) {
    SetProfileValue(sys + "kyr.ini", "jobs", "Depot", jobs + "/Depot");
    LoginModel model;
    Kyr_Open form(model, nullptr);
    ASSERT_TRUE(form.start(""));
    form.show();
    QApplication::processEvents();
    const std::size_t before = ui.boxes().size();
    for (int way = 0; way < 2; ++way) {
        ui.pushAnswer(vbNo);
        if (way == 0)
            EXPECT_FALSE(form.close());  // the close box
        else
            QTest::keyClick(&form, Qt::Key_Escape);
        ASSERT_EQ(ui.boxes().size(), before + way + 1) << way;
        EXPECT_EQ(ui.boxes().back().text, "This will end your Kyr session.  Do you wish to abandon this login?");
        EXPECT_EQ(ui.boxes().back().title, LoginModel::kCaption);
        EXPECT_TRUE(form.isVisible()) << way;
        EXPECT_EQ(model.outcome, LoginModel::Outcome::Showing);
    }
    ui.pushAnswer(vbOK);
    QTest::mouseDClick(form.Label8, Qt::LeftButton);
    ASSERT_EQ(ui.boxes().size(), before + 3);
    EXPECT_EQ(ui.boxes().back().text.rfind("No help file is installed", 0), 0u) << ui.boxes().back().text;
    EXPECT_TRUE(form.isVisible());
    // Yes ends the session.
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(model.closeByUser());
    EXPECT_EQ(model.outcome, LoginModel::Outcome::EndProgram);
}

// Each box of "Enter Authorisation" selects its whole text on getting the
// focus, so that a refused name or password is typed over.
TEST_F(UsersForms, TheAuthorisationBoxesSelectTheirTextOnGettingTheFocus) {
    SupervisorPasswordModel supervisor;
    GetSupervisorPasswordDlg s(supervisor);
    s.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    // Clicked into, not tabbed into (a tab selects a box's text anyway).
    QTest::mouseClick(s.SuperNameBox, Qt::LeftButton);
    QTest::keyClicks(s.SuperNameBox, "Boss");
    QTest::mouseClick(s.SuperPasswordBox, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s.SuperPasswordBox);
    QTest::keyClicks(s.SuperPasswordBox, "wrong1");
    QTest::mouseClick(s.SuperNameBox, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s.SuperNameBox);
    EXPECT_EQ(s.SuperNameBox->selectedText(), "Boss");
    QTest::mouseClick(s.SuperPasswordBox, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.SuperPasswordBox->selectionStart(), 0);
    EXPECT_EQ(s.SuperPasswordBox->selectionLength(), 6);
    // Typing replaces the whole of it.
    QTest::keyClicks(s.SuperPasswordBox, "Chief12345");
    EXPECT_EQ(s.SuperPasswordBox->text(), "Chief12345");
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_EQ(supervisor.okTag, "Cancel");
    EXPECT_FALSE(s.isVisible());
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
    EXPECT_TRUE(r.AuthorityOpt[0]->isChecked());  // "Demo access only" until a module is given more
    r.ModuleList->setCurrentRow(5);
    EXPECT_TRUE(r.AuthorityOpt[3]->isEnabled());
    r.AuthorityOpt[3]->click();
    EXPECT_EQ(rights.levels[5], 9);
    shoot(r, "user-access-rights");
    QTest::mouseClick(r.OKButton, Qt::LeftButton);
    // A whole record: every slot, the last one read-only.
    ASSERT_EQ(rights.okTag.size(), 17u);
    EXPECT_EQ(RightsLevel(5, rights.okTag[5]), 9);
    EXPECT_EQ(RightsLevel(16, rights.okTag[16]), 3);
}

// The two dialogs of a new user as a user meets them: what is typed into the
// password boxes shows as "#"; a refused password keeps "Create New User"
// open with the focus on the password; a module's privilege is clicked; and
// each dialog closed by Escape, by the title bar's close or by its Cancel
// gives up the creation.
namespace {
// Whether `box` stands to the right of the caption `text` of `dialog`, on
// its line, and takes the focus on Alt and the caption's underlined letter.
void expectCaptioned(QWidget& dialog, QWidget* box, const QString& text, Qt::Key letter) {
    const QLabel* caption = nullptr;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (l->text() == text) caption = l;
    ASSERT_NE(caption, nullptr) << text.toStdString();
    const QRect c = caption->geometry(), b = box->geometry();
    EXPECT_LT(c.right(), b.left()) << text.toStdString();
    EXPECT_TRUE(b.top() <= c.center().y() && c.center().y() <= b.bottom()) << text.toStdString();
    QTest::keyClick(&dialog, letter, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box) << text.toStdString();
}
}  // namespace

TEST_F(UsersForms, TheNewUserDialogsAsAUserMeetsThem) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "Escape" : way == 1 ? "close" : "Cancel");
        CreateNewUserModel user;
        user.NewUserNameBox = "Bob Turner";
        CreateNewUserDlg c(user);
        c.show();
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        EXPECT_EQ(c.windowTitle(), "Create New User");
        EXPECT_EQ(c.NewUserNameBox->text(), "Bob Turner");
        expectCaptioned(c, c.NewUserNameBox, "New &user:", Qt::Key_U);
        expectCaptioned(c, c.NewPasswordBox, "New user's &password:", Qt::Key_P);
        expectCaptioned(c, c.VerifyPasswordBox, "&Verify password:", Qt::Key_V);
        QTest::mouseClick(c.NewPasswordBox, Qt::LeftButton);
        QTest::keyClicks(c.NewPasswordBox, "Sump5");
        QTest::mouseClick(c.VerifyPasswordBox, Qt::LeftButton);
        QTest::keyClicks(c.VerifyPasswordBox, "Sump5");
        EXPECT_EQ(c.NewPasswordBox->displayText(), QString(5, QChar('#')));
        EXPECT_EQ(c.VerifyPasswordBox->displayText(), QString(5, QChar('#')));
        // Five characters are one too few.
        ui.pushAnswer(vbOK);
        QTest::mouseClick(c.OKButton, Qt::LeftButton);
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().text, "Please make sure that password is 6 or more characters long.");
        EXPECT_EQ(ui.boxes().back().title, "Create New User");
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.NewPasswordBox);
        EXPECT_EQ(user.okTag, "");
        if (way == 0)
            QTest::keyClick(&c, Qt::Key_Escape);
        else if (way == 1)
            c.close();
        else
            QTest::mouseClick(c.CancelButton, Qt::LeftButton);
        EXPECT_EQ(user.okTag, "failure");
        EXPECT_FALSE(c.isVisible());

        NewUserAuthsModel rights;
        rights.load();
        NewUserAuthsDlg r(rights);
        r.show();
        r.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
        EXPECT_EQ(r.windowTitle(), "Set User Access Rights");
        ASSERT_EQ(r.ModuleList->count(), 11);
        ASSERT_EQ(r.AuthorityOpt.size(), 5u);
        EXPECT_EQ(r.AuthorityOpt[2]->text(), "&Add new data");
        for (QRadioButton* o : r.AuthorityOpt) EXPECT_FALSE(o->isEnabled());
        // A privilege clicked before any module is chosen gives nothing.
        QTest::mouseClick(r.AuthorityOpt[3], Qt::LeftButton);
        EXPECT_EQ(rights.levels, std::vector<int>(11, 0));
        // This program's module (the sixth) given "Add new data" (level 6).
        const auto clickModule = [&](int row) {
            QTest::mouseClick(r.ModuleList->viewport(), Qt::LeftButton, {},
                              r.ModuleList->visualItemRect(r.ModuleList->item(row)).center());
        };
        clickModule(5);
        for (QRadioButton* o : r.AuthorityOpt) EXPECT_TRUE(o->isEnabled());
        EXPECT_TRUE(r.AuthorityOpt[0]->isChecked());
        QTest::mouseClick(r.AuthorityOpt[2], Qt::LeftButton);
        EXPECT_EQ(rights.levels[5], 6);
        // Another module shows its own level, and changes none.
        clickModule(1);
        EXPECT_TRUE(r.AuthorityOpt[0]->isChecked());
        clickModule(5);
        EXPECT_TRUE(r.AuthorityOpt[2]->isChecked());
        EXPECT_EQ(rights.levels[1], 0);
        EXPECT_EQ(rights.levels[5], 6);
        gDialogOK = true;
        if (way == 0)
            QTest::keyClick(&r, Qt::Key_Escape);
        else if (way == 1)
            r.close();
        else
            QTest::mouseClick(r.CancelButton, Qt::LeftButton);
        EXPECT_FALSE(gDialogOK);
        EXPECT_FALSE(r.isVisible());
        EXPECT_EQ(rights.okTag, "");

        SupervisorPasswordModel supervisor;
        GetSupervisorPasswordDlg s(supervisor);
        s.show();
        QApplication::processEvents();
        EXPECT_EQ(s.SuperPasswordBox->echoMode(), QLineEdit::Password);
        s.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
        expectCaptioned(s, s.SuperNameBox, "Enter supervisor &name:", Qt::Key_N);
        expectCaptioned(s, s.SuperPasswordBox, "Enter supervisor &password:", Qt::Key_P);
        if (way == 0)
            QTest::keyClick(&s, Qt::Key_Escape);
        else if (way == 1)
            s.close();
        else
            QTest::mouseClick(s.CancelButton, Qt::LeftButton);
        EXPECT_EQ(supervisor.okTag, "Cancel");
        EXPECT_FALSE(s.isVisible());
    }
    EXPECT_EQ(ui.pending(), 0u);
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

    // Enter on Cancel, reached from the keyboard, cancels: it does not go on
    // to the next page as Enter elsewhere does.
    NewProjectWizard again;
    again.load();
    NewProjectWizardForm second(again);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    second.cmdNav[1]->setFocus();
    QTest::keyClick(second.cmdNav[1], Qt::Key_Return);
    EXPECT_TRUE(again.hidden);
    EXPECT_EQ(again.mCurrentStep, 0);
}

// The number, name, path and settings boxes select their whole text when
// clicked into, so that what the wizard proposes is typed over.
TEST_F(UsersForms, TheWizardsBoxesSelectTheirTextOnGettingTheFocus) {
    NewProjectWizard model;
    model.load();
    model.GridBox = "OSGB";
    model.DatumBox = "ODN";
    model.GaugeBox = "1.435";
    NewProjectWizardForm form(model);
    model.changeProNumber("007");
    model.changeContName("Main Street");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const std::pair<int, QLineEdit*> boxes[] = {{1, form.ProNumber},       {2, form.ContName},
                                                 {3, form.ContractDir},    {5, form.scaleFactorBox[0]},
                                                 {5, form.scaleFactorBox[1]}, {5, form.GridBox},
                                                 {5, form.DatumBox},       {5, form.GaugeBox}};
    for (const auto& [step, box] : boxes) {
        model.ShowStep(step);
        form.refresh();
        QApplication::processEvents();
        ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString();
        form.cmdNav[3]->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
        EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
    form.cmdNav[1]->click();
}

// A features file name the box corrects takes the focus back, so that a name
// with a bad base and a bad extension is corrected in two rounds; a good name
// lets the focus move on.
TEST_F(UsersForms, TheFeaturesBoxTakesTheFocusBackWhenItCorrectsAName) {
    NewProjectWizard model;
    model.load();
    NewProjectWizardForm form(model);
    model.changeProNumber("007");
    model.changeContName("Main Street");
    model.ShowStep(6);
    form.refresh();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = form.FeaturesFileName[0];
    auto leaveWith = [&](const char* typed) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        ui.pushAnswer(vbOK);
        QTest::keyClick(box, Qt::Key_Tab);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    leaveWith("/data/My Features.configure");
    EXPECT_EQ(box->text(), "/data/myfeatur.configure");
    EXPECT_EQ(ui.boxes().back().text, "My Features is not a valid file name.");
    EXPECT_TRUE(box->hasFocus());
    ui.pushAnswer(vbOK);
    QTest::keyClick(box, Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(box->text(), "/data/myfeatur.configur");
    EXPECT_EQ(ui.boxes().back().text, "configure is not a valid file extension.");
    EXPECT_TRUE(box->hasFocus());
    const std::size_t shown = ui.boxes().size();
    QTest::keyClick(box, Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(box->text(), "/data/myfeatur.configur");
    EXPECT_EQ(ui.boxes().size(), shown);
    EXPECT_FALSE(box->hasFocus());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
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

// A user types the whole project in, goes back and forth between the pages
// with Back and Next (and Tab between boxes), and each typed value stays; the
// Finish makes the project from what was typed. Escape and the title bar's
// close make nothing.
TEST_F(UsersForms, TheWizardKeepsWhatIsTypedAcrossThePagesAndFinishesWithIt) {
    // The finish makes the project's folder the current folder.
    struct CurrentFolderBack {
        fs::path folder = fs::current_path();
        ~CurrentFolderBack() { fs::current_path(folder); }
    } currentFolderBack;
    auto typeInto = [](QLineEdit* box, const char* text) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
    NewProjectWizard model;
    model.load();
    model.Chk_Unique = false;
    NewProjectWizardForm form(model);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto next = [&] { QTest::mouseClick(form.cmdNav[3], Qt::LeftButton); };
    auto back = [&] { QTest::mouseClick(form.cmdNav[2], Qt::LeftButton); };
    next();
    typeInto(form.ProNumber, "12");
    next();
    ASSERT_EQ(form.pages->currentIndex(), 2);
    EXPECT_EQ(form.ProNumber->text(), "012");  // the number format on leaving the page
    typeInto(form.ContName, "North Road");
    next();
    typeInto(form.ContractDir, (jobs + "/").c_str());
    EXPECT_EQ(form.RouteName->text(), "012 North Road");
    back();
    back();
    EXPECT_EQ(form.ProNumber->text(), "012");
    next();
    EXPECT_EQ(form.ContName->text(), "North Road");
    next();
    EXPECT_EQ(form.ContractDir->text(), QString::fromStdString(jobs + "/"));
    next();
    ASSERT_EQ(form.pages->currentIndex(), 4);
    form.List_Job->setFocus();
    form.List_Job->setCurrentRow(0);
    QTest::keyClick(form.List_Job->viewport(), Qt::Key_Space);
    ASSERT_EQ(form.List_Job->item(0)->checkState(), Qt::Checked);
    ASSERT_TRUE(form.cmdNav[3]->isEnabled());
    next();
    ASSERT_EQ(form.pages->currentIndex(), 5);
    typeInto(form.scaleFactorBox[0], "0.9996");
    typeInto(form.GridBox, "OSGB36");
    typeInto(form.DatumBox, "ODN");
    typeInto(form.GaugeBox, "1.435");
    QTest::mouseClick(form.BearingFmt[2], Qt::LeftButton, {}, QPoint(6, form.BearingFmt[2]->height() / 2));
    next();
    next();
    form.Notes_Text->setFocus();
    QTest::keyClicks(form.Notes_Text, "Drainage of the new estate");
    back();
    back();
    EXPECT_EQ(form.scaleFactorBox[0]->text(), "0.9996");
    EXPECT_EQ(form.GridBox->text(), "OSGB36");
    EXPECT_TRUE(form.BearingFmt[2]->isChecked());
    next();
    next();
    EXPECT_EQ(form.Notes_Text->toPlainText(), "Drainage of the new estate");
    next();
    ASSERT_EQ(form.pages->currentIndex(), 8);
    EXPECT_EQ(form.ProjectNo->text(), "012");
    EXPECT_EQ(form.ProjectName->text(), "North Road");
    EXPECT_EQ(form.Disp[0]->text(), "Grads");
    EXPECT_EQ(form.Disp[2]->text(), "0.9996");
    EXPECT_EQ(form.Disp[4]->text(), "OSGB36");
    ASSERT_TRUE(form.cmdNav[4]->isVisible());
    ui.pushAnswer(vbOK);  // the confirmation
    QTest::mouseClick(form.cmdNav[4], Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::string folder = jobs + "/012 North Road";
    const std::string ini = folder + "/012 North Road.ini";
    EXPECT_EQ(model.vContract, folder);
    EXPECT_EQ(ProfileString(ini, "settings", "scale factor", "?"), "0.999600");
    EXPECT_EQ(ProfileString(ini, "settings", "bearing", "?"), "2");
    EXPECT_EQ(ProfileString(ini, "settings", "Grid", "?"), "OSGB36");
    EXPECT_EQ(ProfileString(ini, "settings", "Datum", "?"), "ODN");
    EXPECT_EQ(ProfileString(ini, "rail", "gauge", "?"), "1.435");
    EXPECT_EQ(ProfileString(sys + "kyr.ini", "jobs", "012 North Road", "?"), folder);
    ASSERT_FALSE(gHistoryRecords.empty());
    EXPECT_EQ(gHistoryRecords.back().detail, "Drainage of the new estate");

    // Escape on a page, and the title bar's close, make nothing.
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close");
        NewProjectWizard other;
        other.load();
        other.Chk_Unique = false;
        NewProjectWizardForm second(other);
        second.show();
        second.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
        QTest::mouseClick(second.cmdNav[3], Qt::LeftButton);
        QTest::mouseClick(second.cmdNav[3], Qt::LeftButton);
        typeInto(second.ContName, "West Yard");
        if (byEscape) QTest::keyClick(second.ContName, Qt::Key_Escape);
        else second.close();
        EXPECT_FALSE(second.isVisible());
        EXPECT_EQ(second.result(), QDialog::Rejected);
        EXPECT_TRUE(other.hidden);
        EXPECT_TRUE(other.vContract.empty());
        EXPECT_FALSE(ProfileValue(sys + "kyr.ini", "jobs", "013 West Yard").has_value());
        EXPECT_FALSE(fs::exists(jobs + "/013 West Yard"));
    }
}

// Mended: after project 999999 the wizard proposes 1000000, and the number
// box shows it whole (six digits can be typed, not shown); the project is
// made under the number the box showed. A negative scale factor typed on the
// settings page is refused on Finish with the settings page shown again and
// nothing made; put right, the Finish makes the project with it.
TEST_F(UsersForms, TheWizardShowsTheNumberItProposesAndRefusesANegativeScaleFactor) {
    struct CurrentFolderBack {
        fs::path folder = fs::current_path();
        ~CurrentFolderBack() { fs::current_path(folder); }
    } currentFolderBack;
    auto typeInto = [](QLineEdit* box, const char* text) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
    SetProfileValue(sys + "kyr.ini", "settings", "Project Number", "999999");
    NewProjectWizard model;
    model.load();
    model.Chk_Unique = false;
    NewProjectWizardForm form(model);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto next = [&] { QTest::mouseClick(form.cmdNav[3], Qt::LeftButton); };
    next();
    ASSERT_EQ(form.pages->currentIndex(), 1);
    EXPECT_EQ(form.ProNumber->text(), "1000000");
    next();
    ASSERT_EQ(form.pages->currentIndex(), 2);
    typeInto(form.ContName, "Mill Race");
    next();
    typeInto(form.ContractDir, (jobs + "/").c_str());
    EXPECT_EQ(form.RouteName->text(), "1000000 Mill Race");
    next();
    ASSERT_EQ(form.pages->currentIndex(), 4);
    form.List_Job->setFocus();
    form.List_Job->setCurrentRow(0);
    QTest::keyClick(form.List_Job->viewport(), Qt::Key_Space);
    next();
    ASSERT_EQ(form.pages->currentIndex(), 5);
    typeInto(form.scaleFactorBox[1], "-1.0004");
    for (int i = 0; i < 3; ++i) next();
    ASSERT_EQ(form.pages->currentIndex(), 8);
    EXPECT_EQ(form.ProjectNo->text(), "1000000");
    EXPECT_EQ(form.Disp[3]->text(), "-1.0004");
    ui.clearEvents();
    ui.pushAnswer(vbOK);  // the refusal
    QTest::mouseClick(form.cmdNav[4], Qt::LeftButton);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text,
              "A scale factor cannot be negative. Enter a positive scale factor for observations and for design (an "
              "empty or zero box takes the default).");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pages->currentIndex(), 5);
    EXPECT_FALSE(fs::exists(jobs + "/1000000 Mill Race"));
    EXPECT_FALSE(ProfileValue(sys + "kyr.ini", "jobs", "1000000 Mill Race").has_value());

    typeInto(form.scaleFactorBox[1], "1.0004");
    for (int i = 0; i < 3; ++i) next();
    ASSERT_EQ(form.pages->currentIndex(), 8);
    ui.pushAnswer(vbOK);  // the confirmation
    QTest::mouseClick(form.cmdNav[4], Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const std::string folder = jobs + "/1000000 Mill Race";
    EXPECT_EQ(model.vContract, folder);
    EXPECT_EQ(ProfileString(folder + "/1000000 Mill Race.ini", "settings", "string scale factor", "?"), "1.000400");
    EXPECT_EQ(ProfileString(sys + "kyr.ini", "settings", "Project Number", "?"), "1000000");

    // The next wizard proposes 1000001; what is typed over it is six digits
    // at most, and the box shows what the wizard holds.
    NewProjectWizard other;
    other.load();
    NewProjectWizardForm second(other);
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    QTest::mouseClick(second.cmdNav[3], Qt::LeftButton);
    ASSERT_EQ(second.pages->currentIndex(), 1);
    EXPECT_EQ(second.ProNumber->text(), "1000001");
    second.ProNumber->setFocus();
    QApplication::processEvents();
    QTest::keyClick(second.ProNumber, Qt::Key_End);
    QTest::keyClick(second.ProNumber, Qt::Key_Backspace);
    QTest::keyClicks(second.ProNumber, "78");
    EXPECT_EQ(second.ProNumber->text(), "100000");
    EXPECT_EQ(other.ProNumber, "100000");
    QTest::keyClick(second.ProNumber, Qt::Key_Escape);
    EXPECT_FALSE(second.isVisible());
}

// Mended: OK over a settings file that cannot be written reports it and the
// window stays open with the new template; OK once the file takes it closes
// the window with the template saved.
TEST_F(UsersForms, EditTemplatesOKKeepsTheWindowWhenTheSaveFails) {
    const std::string kyr = sys + "kyr.ini";
    SetProfileValue(kyr, "Project_Templates", "Topographic Survey", "");
    fs::permissions(kyr, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TemplateDialogModel model;
    model.load();
    TemplateDialogForm form(model);
    form.show();
    ui.pushText("Marine");
    form.findChild<QAction*>("new")->trigger();
    ASSERT_EQ(form.TemplateCombo->currentText(), "Marine");
    ui.pushAnswer(vbCancel);  // the error report
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_EQ(ui.boxes().back().title, "Error in Save Templates");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.TemplateCombo->currentText(), "Marine");
    EXPECT_FALSE(model.OK_Pressed());

    fs::permissions(kyr, fs::perms::owner_read | fs::perms::owner_write);
    ui.pushAnswer(vbNo);  // "Save Templates ?"
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(model.OK_Pressed());
    EXPECT_EQ(ProfileKeyNames(kyr, "Project_Templates"), (std::vector<std::string>{"Topographic Survey", "Marine"}));
}

namespace {

// The program's start on a machine with users: the user file in the
// program's own settings folder, writable by its owner alone; Ann may change
// data in this program, Boss is a supervisor.
struct StartAtLogin : UsersForms {
    std::uint32_t iterations = gPasswordHashIterations;
    fs::path startFolder = fs::current_path();
    void SetUp() override {
        UsersForms::SetUp();
        gPasswordHashIterations = 1000;
        const std::string config = dir.path().string() + "/Config/";
        fs::create_directories(config);
        gWinIniPath = config + "win.ini";
        test::writeFileBytes(UserFilePath(), "[do not touch]\r\n");
        fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
        std::string ann, boss;
        for (int k = 0; k < kModuleSlots; ++k) {
            ann += RightsCharacter(k, k == kThisModuleSlot ? kLevelChangeData : kLevelReadOnly);
            boss += RightsCharacter(k, kLevelSupervisor);
        }
        WriteUserRecord("Ann", "Levels2020", ann);
        WriteUserRecord("Boss", "Chief1234", boss);
        SetProfileValue(sys + "kyr.ini", "jobs", "Depot", jobs + "/Depot");
        SetProfileValue(sys + "kyr.ini", "registered users", "Ann", "Monday");
        SetProfileValue(sys + "kyr.ini", "registered users", "Boss", "Monday");
        gOperator.clear();
        gProjectName.clear();
        gProjectFolder.clear();
        gProjectParentFolder.clear();
        ResetModuleRights();
    }
    void TearDown() override {
        fs::current_path(startFolder);
        gPasswordHashIterations = iterations;
        ResetModuleRights();
        UsersForms::TearDown();
    }
};

}  // namespace

// The command line names Boss, a supervisor: that fills in the name and
// gives no rights. At the login a wrong password is refused and loads
// nothing; Ann's name and password, ended with Enter, let her in with her
// own rights.
TEST_F(StartAtLogin, OnlyThePasswordAtTheLoginGivesRights) {
    ParseCommandLine("Boss," + jobs + "/Depot,Depot,,1," + sys);
    EXPECT_EQ(gOperator, "Boss");
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    ASSERT_TRUE(StartsAtLogin());

    bool shown = false;
    whenModalIs<Kyr_Open>([&](Kyr_Open* login) {
        shown = true;
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(login->OperatorBox->currentText(), "Boss");
        EXPECT_EQ(login->ContractCombo->currentText(), "Depot");
        EXPECT_EQ(login->focusWidget(), login->PasswordBox);
        // The build's date, as the About box shows it.
        EXPECT_EQ(login->About[1]->text(), "Compilation Date");
        EXPECT_EQ(login->About[4]->text().toStdString(), ProgramBuildDate());
        QTest::keyClicks(login->PasswordBox, "Chief12345");
        EXPECT_EQ(login->PasswordBox->displayText(), QString(10, QChar('#')));
        ui.pushAnswer(vbOK);
        QTest::mouseClick(login->OKButton, Qt::LeftButton);
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().text, "Password incorrect for Boss.  Please try again.");
        EXPECT_TRUE(login->isVisible());
        EXPECT_TRUE(login->PasswordBox->text().isEmpty());
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});

        QLineEdit* name = login->OperatorBox->lineEdit();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Ann");
        QTest::keyClicks(login->PasswordBox, "Levels2020");
        QTest::keyClick(login->PasswordBox, Qt::Key_Return);
    });
    EXPECT_TRUE(LogInAtStart());
    EXPECT_TRUE(shown);
    EXPECT_EQ(gOperator, "Ann");
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_EQ(gModuleRights[kThisModuleSlot], kLevelChangeData);
    EXPECT_EQ(gModuleRights[0], kLevelReadOnly);
    EXPECT_TRUE(gRightsFromPassword);
}

// The login window as a user meets it: the lists offer what kyr.ini
// registers, the project box stands out in the window's colours turned
// round, each box stands beside its caption between the project and OK, the
// version stands beside its caption, and a click on OK with Ann's password
// lets her in and closes the window.
TEST_F(StartAtLogin, TheLoginWindowAsAUserMeetsIt) {
    LoginModel model;
    model.versionText = "0.1 Build 34";
    bool opened = false;
    Kyr_Open form(model, [&] { opened = true; });
    ASSERT_TRUE(form.start(""));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(form.ContractCombo->count(), 1);
    EXPECT_EQ(form.ContractCombo->itemText(0), "Depot");
    ASSERT_EQ(form.OperatorBox->count(), 2);
    EXPECT_EQ(form.OperatorBox->itemText(0), "Ann");
    EXPECT_EQ(form.OperatorBox->itemText(1), "Boss");
    EXPECT_EQ(form.ContractCombo->palette().color(QPalette::Base), form.palette().color(QPalette::WindowText));
    EXPECT_EQ(form.ContractCombo->palette().color(QPalette::Text), form.palette().color(QPalette::Window));
    EXPECT_EQ(form.Label8->text(), "F1 = Help");
    const QRect project = form.ContractCombo->geometry(), ok = form.OKButton->geometry();
    for (QWidget* box : {static_cast<QWidget*>(form.OperatorBox), static_cast<QWidget*>(form.PasswordBox)}) {
        EXPECT_LT(project.bottom(), box->geometry().top());
        EXPECT_LT(box->geometry().bottom(), ok.top());
    }
    EXPECT_LT(form.OperatorBox->geometry().bottom(), form.PasswordBox->geometry().top());
    expectCaptioned(form, form.PasswordBox, "&Password:", Qt::Key_P);
    {
        const QLabel* caption = nullptr;
        for (const QLabel* l : form.findChildren<QLabel*>())
            if (l->text() == "&Operator:") caption = l;
        ASSERT_NE(caption, nullptr);
        const QRect c = caption->geometry(), b = form.OperatorBox->geometry();
        EXPECT_LT(c.right(), b.left());
        EXPECT_TRUE(b.top() <= c.center().y() && c.center().y() <= b.bottom());
        QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(form.OperatorBox->hasFocus());
    }
    // "Version" with the version beside it; "Compilation Date" under it.
    EXPECT_EQ(form.About[0]->text(), "Version");
    EXPECT_EQ(form.About[3]->text(), "0.1 Build 34");
    EXPECT_LT(form.About[0]->geometry().right(), form.About[3]->geometry().left());
    EXPECT_EQ(form.About[0]->geometry().center().y(), form.About[3]->geometry().center().y());
    EXPECT_LT(form.About[0]->geometry().bottom(), form.About[1]->geometry().top());

    QTest::keyClicks(form.ContractCombo->lineEdit(), "depot");  // the registered "Depot"
    QLineEdit* name = form.OperatorBox->lineEdit();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "Ann");
    QTest::keyClicks(form.PasswordBox, "Levels2020");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(gOperator, "Ann");
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_EQ(gModuleRights[kThisModuleSlot], kLevelChangeData);
}

// The shared set-up: the operator may read the user file but not write it.
// Ann's record is of the kind the access-rights dialog used to write (sixteen
// rights slots), which her first login would bring up to date; the login
// goes on all the same with her password checked and her rights, and the file
// stays as it was.
TEST_F(StartAtLogin, AUserFileTheOperatorMayNotWriteStillLetsTheOperatorIn) {
    std::string sixteen;
    for (int k = 0; k < 16; ++k)
        sixteen += RightsCharacter(k, k == kThisModuleSlot ? kLevelChangeData : kLevelReadOnly);
    WriteUserRecord("Ann", "Levels2020", sixteen);
    // Read-only to everyone: not written even by root.
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = test::readFileBytes(UserFilePath());
    ASSERT_TRUE(StartsAtLogin());
    bool shown = false;
    whenModalIs<Kyr_Open>([&](Kyr_Open* login) {
        shown = true;
        QLineEdit* project = login->ContractCombo->lineEdit();
        QTest::keyClick(project, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(project, "Depot");
        QLineEdit* name = login->OperatorBox->lineEdit();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Ann");
        QTest::keyClicks(login->PasswordBox, "Levels2020");
        QTest::mouseClick(login->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(LogInAtStart());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gOperator, "Ann");
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_EQ(gModuleRights[kThisModuleSlot], kLevelChangeData);
    EXPECT_EQ(gModuleRights[16], kLevelReadOnly);
    EXPECT_TRUE(gRightsFromPassword);
    EXPECT_EQ(test::readFileBytes(UserFilePath()), before);
    fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
}

// A project the login does not know is offered to the new project wizard,
// which opens with the name typed; cancelled, the login stays, and a known
// project then lets the operator in.
TEST_F(StartAtLogin, TheLoginOpensTheNewProjectWizard) {
    QtUsersDialogs presenter;
    UsersDialogsOverride presenterGuard{presenter};
    bool wizardShown = false;
    whenModalIs<Kyr_Open>([&](Kyr_Open* login) {
        QLineEdit* project = login->ContractCombo->lineEdit();
        QTest::keyClick(project, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(project, "Outfall Works");
        QLineEdit* name = login->OperatorBox->lineEdit();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Ann");
        QTest::keyClicks(login->PasswordBox, "Levels2020");
        ui.pushAnswer(vbYes);  // create or register the project
        whenModalIs<NewProjectWizardForm>([&](NewProjectWizardForm* wizard) {
            wizardShown = true;
            EXPECT_EQ(wizard->ContName->text(), "Outfall Works");
            QTest::mouseClick(wizard->cmdNav[1], Qt::LeftButton);  // Cancel
        });
        QTest::mouseClick(login->OKButton, Qt::LeftButton);
        EXPECT_TRUE(wizardShown);
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(ui.boxes().back().text.rfind("Project 'Outfall Works' is not registered", 0), 0u);

        QTest::keyClick(project, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(project, "Depot");
        QTest::keyClick(login->PasswordBox, Qt::Key_Return);
    });
    EXPECT_TRUE(LogInAtStart());
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(gProjectName, "Depot");
    EXPECT_EQ(gModuleRights[kThisModuleSlot], kLevelChangeData);
}

// Without users in the user file the program opens at once, with no rights.
TEST_F(StartAtLogin, WithoutUsersTheProgramOpensWithNoRights) {
    test::writeFileBytes(UserFilePath(), "[do not touch]\r\n");
    ParseCommandLine("Boss," + jobs + "/Depot,Depot");
    EXPECT_FALSE(StartsAtLogin());
    EXPECT_TRUE(LogInAtStart());
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
    EXPECT_TRUE(ui.boxes().empty());
    // A user file others may write is not used, and the user is told.
    WriteUserRecord("Ann", "Levels2020", "");
    fs::permissions(UserFilePath(), fs::perms::others_write, fs::perm_options::add);
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(LogInAtStart());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, UserFileProblem());
    EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
}
