#include "users/accounts/LoginDialog.h"

#include <unistd.h>

#include "common/files/PathHelpers.h"
#include "common/TextHelpers.h"
#include "common/ControlHelpers.h"
#include "common/Folders.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/GeneralDialogs.h"
#include "ground/alignment/StringSlots.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "users/accounts/UserAdmin.h"
#include "users/accounts/UserFile.h"
#include "users/projects/NewProjectWizard.h"
#include "users/projects/SampleProjects.h"

namespace fluvanta {
namespace {

std::string kyr() { return SettingsFilePath("kyr.ini"); }

int box(const std::string& text, int style) { return ui().msgBox(text, style, LoginModel::kCaption); }

bool networkPath(const std::string& p) { return p.size() >= 2 && IsPathSeparator(p[0]) && IsPathSeparator(p[1]); }

void makeCurrent(const std::string& folder) {
    if (folder.empty() || networkPath(folder)) return;
    (void)::chdir(ResolvePath(folder).c_str());
}

std::string withoutSeparator(std::string s) {
    if (s.size() > 1 && IsPathSeparator(s.back())) s.pop_back();
    return s;
}

}  // namespace

void LoginModel::load(const std::string& commandLine) {
    outcome = Outcome::Showing;
    DimensionGlobalArrays();
    InitGlobalConstants();
    ReadLastSeen();
    std::string operatorName = gOperator, project = gProjectName;
    if (!commandLine.empty() && commandLine.find(',') != std::string::npos) {
        // The main window reads the command line's fields itself. With no
        // users to check there is nothing to log in to; otherwise the
        // operator and project it names only fill in the boxes.
        if (!UserFileHoldsUsers()) {
            outcome = Outcome::MainWindow;
            return;
        }
        const std::vector<std::string> fields = CommandLineFields(commandLine);
        if (!fields.empty() && !fields[0].empty()) operatorName = fields[0];
        if (fields.size() >= 3 && !fields[2].empty()) project = fields[2];
    }
    prepare(project, operatorName);
}

void LoginModel::openAtStart() {
    outcome = Outcome::Showing;
    const auto given = [](const std::string& v) { return !v.empty() && v != kAbsent; };
    std::string operatorName = gOperator, project = gProjectName;
    if (!given(operatorName)) operatorName = ReadIniString("when last seen", "operator", kyr(), kAbsent, kIniSize);
    if (!given(project)) project = ReadIniString("when last seen", "contract", kyr(), kAbsent, kIniSize);
    prepare(given(project) ? project : std::string(), given(operatorName) ? operatorName : std::string());
}

void LoginModel::prepare(const std::string& project, const std::string& operatorName) {
    About = {"Version", "Compilation Date", "", versionText, compilationDate, ""};
    ContractList.clear();
    FillListFromIniKeys(ContractList, "jobs", kyr());
    if (ContractList.empty()) {
        RegisterSampleProjects();
        FillListFromIniKeys(ContractList, "jobs", kyr());
    }
    if (ContractList.empty()) {
        ui().msgBox("In order to use the system, you need to set up a project.  The system will do this automatically "
                    "if you tell it the project name.  \r\n\r\nAt the moment there are no projects set up, so the "
                    "first thing that you must do is tell the system the name which you want to give your job.  "
                    "\r\n\r\nJust type the name of the project into the highlighted box on the login screen before you "
                    "enter your name and password.",
                    vbOKOnly + vbInformation, "No Projects");
        ContractCombo = kTypeProject;
    } else {
        const int at = SelectListItemByText(ContractList, project);
        ContractCombo = at >= 0 ? ContractList[static_cast<std::size_t>(at)] : std::string();
    }
    OperatorList.clear();
    FillListFromIniKeys(OperatorList, "registered users", kyr());
    const int op = SelectListItemByText(OperatorList, operatorName);
    // A name the list does not hold is filled in as given all the same.
    OperatorBox = op >= 0 ? OperatorList[static_cast<std::size_t>(op)]
                          : (IsAbsent(operatorName) ? std::string() : operatorName);
    focus = !ContractCombo.empty() && ContractCombo != kTypeProject && !OperatorBox.empty() ? Focus::Password
                                                                                            : Focus::Contract;
}

void LoginModel::changePassword(const std::string& text) {
    PasswordBox = text;
    okIsDefault = true;
}

bool LoginModel::abortLogin() {
    if (box("Abort login?", vbYesNo + vbQuestion) == vbYes) {
        outcome = Outcome::EndProgram;
        return true;
    }
    return false;
}

bool LoginModel::closeByUser() {
    const bool end = ui().msgBox("This will end your Kyr session.  Do you wish to abandon this login?",
                                 vbYesNo + vbInformation, kCaption) == vbYes;
    if (end) outcome = Outcome::EndProgram;
    return end;
}

void LoginModel::clickOK() {
    if (ContractCombo.empty()) {
        box("You need to specify which project to work on.  Type the name of a new or existing project into the drop "
            "box, or select an existing project from the list.",
            vbOKOnly + vbExclamation);
        focus = Focus::Contract;
        return;
    }
    if (OperatorBox.empty()) {
        box("You must enter an operator name and password.", vbOKOnly + vbExclamation);
        focus = Focus::Operator;
        return;
    }
    if (PasswordBox.empty()) {
        box("You must enter an operator name and password.", vbOKOnly + vbExclamation);
        focus = Focus::Password;
        return;
    }

    // The password.
    int check = CheckUserPassword(OperatorBox, PasswordBox, true);
    if (check == kUserFileUntrusted) {
        box(UserFileProblem(), vbOKOnly + vbExclamation);
        PasswordBox.clear();
        focus = Focus::Password;
        return;
    }
    if (check == 1) {
        if (box("Password incorrect for " + OperatorBox + ".  Please try again.", vbOKCancel + vbExclamation) ==
                vbCancel &&
            abortLogin())
            return;
        PasswordBox.clear();
        focus = Focus::Password;
        return;
    }
    if (check == 2) {
        const std::int16_t choice =
            ChooseOption("'" + OperatorBox + "' Not Known", "The system doesn't know your username.  What do you want to do?", 1,
                         {"Create " + OperatorBox + " as a new user.", "Try logging in again."}, 1);
        if (choice == 0) {
            std::string name = OperatorBox;
            if (!CreateNewUser(name)) {
                focus = Focus::Password;
                return;
            }
            OperatorBox = name;
            check = CheckUserPassword(name, PasswordBox, true);
            if (check != 0) {
                // The password typed here is not the one just given (or the
                // record went meanwhile): try again.
                if (check == 2)
                    box("The record of " + name + " could not be read back.  Please try again.", vbOKOnly + vbExclamation);
                PasswordBox.clear();
                focus = Focus::Password;
                return;
            }
        } else if (choice == -1) {
            if (abortLogin()) return;
            focus = Focus::Password;
            return;
        } else {
            PasswordBox.clear();
            focus = Focus::Operator;
            return;
        }
    }

    // The project.
    int found = -1;
    const std::string wanted = LCase(Trim(ContractCombo));
    for (std::size_t i = 0; i < ContractList.size() && found < 0; ++i)
        if (LCase(Trim(ContractList[i])) == wanted) found = static_cast<int>(i);
    if (found >= 0) {
        ContractCombo = ContractList[static_cast<std::size_t>(found)];
        gProjectName = ContractCombo;
        gProjectFolder = withoutSeparator(ReadIniString("jobs", gProjectName, kyr(), "", kIniSize));
        while (!DirectoryExists(gProjectFolder)) {
            const int reply = box("The " + gProjectName + " project is specified as being stored in the directory " +
                                      gProjectFolder +
                                      ".\r\n\r\nThis directory cannot be found.  The project may have been moved or "
                                      "deleted, or something may have happened to the network.  Do you want to "
                                      "recreate the project?",
                                  vbYesNo + vbQuestion);
            if (reply != vbYes) {
                box("You will need to choose a different project, replace this one in " + gProjectFolder +
                        ", or re-establish the network connection.",
                    vbOKOnly + vbInformation);
                focus = Focus::Contract;
                return;
            }
            const bool made = ShowNewProjectWizard(gProjectName);
            focus = Focus::Contract;
            if (!made) {
                box("The attempt to create this project failed or was cancelled.  You will need to choose a different "
                    "project or attempt to create this one again.",
                    vbOKOnly + vbExclamation);
                return;
            }
        }
        SplitParentFolder(gProjectFolder, gProjectParentFolder, gProjectTitle);
    } else {
        if (!ContractList.empty() &&
            box("Project '" + ContractCombo + "' is not registered on the system.  Do you wish to create or register "
                                              "this project?",
                vbYesNo + vbQuestion) != vbYes)
            return;
        focus = Focus::Contract;
        if (!ShowNewProjectWizard(ContractCombo)) return;
    }
    finishLogin();
}

void LoginModel::finishLogin() {
    ReadProjectSettings(kyr());
    gOperator = OperatorBox;
    makeCurrent(gProjectFolder);
    outcome = Outcome::MainWindow;
}

}  // namespace fluvanta
