#include "users/accounts/UserAdmin.h"

#include "common/DialogResult.h"
#include "common/Folders.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "users/UsersDialogs.h"
#include "users/accounts/UserFile.h"

namespace fluvanta {

const std::vector<std::string>& ModuleNames() {
    static const std::vector<std::string> names = {
        "System administration", "Survey observations", "Coordinate geometry", "Ground models",
        "Sections and volumes",  "Drainage design (this program)", "Setting out", "Road and rail strings",
        "Drawings and plotting", "Data exchange",        "Field data loggers"};
    return names;
}

// ---- Enter Authorisation --------------------------------------------------------

void SupervisorPasswordModel::clickOK() {
    const auto saved = gModuleRights;
    const bool savedFromPassword = gRightsFromPassword;
    int answer = 2;
    std::int16_t level = saved[0];
    try {
        answer = CheckUserPassword(SuperNameBox, SuperPasswordBox, true);
        level = gModuleRights[0];
    } catch (const RuntimeError&) {
        // suppressed: the operator's own levels decide below
    }
    gModuleRights = saved;
    gRightsFromPassword = savedFromPassword;
    if (answer == kUserFileUntrusted) {
        ui().msgBox(UserFileProblem(), vbOKOnly + vbExclamation, "Enter Supervisor Password");
        focus = Focus::Password;
        return;
    }
    if (answer != 0) {
        ui().msgBox("The password entered was incorrect.  Enter a new password, or press Cancel to abandon this "
                    "operation.",
                    vbOKOnly + vbExclamation, "Enter Supervisor Password");
        focus = Focus::Password;
        return;
    }
    if (level > 11) {
        okTag = "OK";
        hidden = true;
        return;
    }
    ui().msgBox("This is not a supervisor password.  You will need to find a user with supervisor privilege in order "
                "to complete this operation.",
                vbOKOnly + vbExclamation, "Enter Supervisor Password");
    focus = Focus::Name;
}

void SupervisorPasswordModel::clickCancel() {
    okTag = "Cancel";
    hidden = true;
}

// ---- Create New User ------------------------------------------------------------------

void CreateNewUserModel::clickOK() {
    auto refuse = [&](const char* text) {
        ui().msgBox(text, vbOKOnly + vbExclamation, kCaption);
        passwordFocus = true;
    };
    // The verification must repeat the password exactly.
    if (VerifyPasswordBox != NewPasswordBox) return refuse("Verification does not match password.  Please re-enter both.");
    if (NewPasswordBox.size() < 6) return refuse("Please make sure that password is 6 or more characters long.");
    if (LCase(NewPasswordBox) == LCase(NewUserNameBox))
        return refuse("Security relies on passwords which are not easily guessed.  Your username is the first "
                      "password that an unauthorised user will try as a password.  Please try to use a more secure "
                      "password.");
    okTag = "success";
    hidden = true;
}

void CreateNewUserModel::clickCancel() {
    okTag = "failure";
    hidden = true;
}

void CreateNewUserModel::keyUp(std::int16_t keyCode, std::int16_t shift) { LaunchHelperProgram(keyCode, shift); }

// ---- Set User Access Rights -----------------------------------------------------------

void NewUserAuthsModel::load() {
    ModuleList = ModuleNames();
    levels.assign(ModuleList.size(), 0);
    ModuleListIndex = -1;
    AuthorityOpt = 0;
    optionsEnabled = false;
}

void NewUserAuthsModel::clickModule(int index) {
    if (index < 0 || index >= static_cast<int>(ModuleList.size())) return;
    ModuleListIndex = index;
    // Showing the entry's level changes no level.
    AuthorityOpt = static_cast<int>(RoundHalfEven(levels[static_cast<std::size_t>(index)] / 3.0));
    optionsEnabled = true;
}

void NewUserAuthsModel::clickAuthority(int option) {
    if (ModuleListIndex < 0 || option < 0 || option > 4) return;
    AuthorityOpt = option;
    if (option == 4) {
        if (ui().msgBox("Create this user as a supervisor?", vbYesNo + vbQuestion, "Set Privileges") == vbYes)
            for (int& l : levels) l = kLevelSupervisor;
        else
            levels[static_cast<std::size_t>(ModuleListIndex)] = kLevelChangeData;
        return;
    }
    levels[static_cast<std::size_t>(ModuleListIndex)] = option * 3;
}

void NewUserAuthsModel::clickOK() {
    gDialogOK = true;
    bool any12 = false, all12 = true;
    for (int l : levels) {
        any12 = any12 || l == kLevelSupervisor;
        all12 = all12 && l == kLevelSupervisor;
    }
    if (any12 && !all12 &&
        ui().msgBox("This user has been given supervisory authority.  This extends across the whole system and is not "
                    "restricted to one module.  This user will therefore have supervisory privilege, including the "
                    "ability to change existing data in all modules.",
                    vbOKCancel + vbInformation, "Creating a Supervisor") != vbOK)
        return;
    // A whole record: the last slot, which no entry of the list sets, gets
    // the level a record without it reads as.
    std::string rights;
    for (int slot = 0; slot < kModuleSlots; ++slot) {
        int level = slot == kModuleSlots - 1 ? kLevelReadOnly : 0;
        if (any12) level = kLevelSupervisor;
        else if (slot <= 9 && slot < static_cast<int>(levels.size())) level = levels[static_cast<std::size_t>(slot)];
        rights += RightsCharacter(slot, level);
    }
    okTag = rights;
    hidden = true;
}

void NewUserAuthsModel::clickCancel() {
    gDialogOK = false;
    hidden = true;
}

void NewUserAuthsModel::keyUp(std::int16_t keyCode, std::int16_t shift) { LaunchHelperProgram(keyCode, shift); }

// ---- the procedures --------------------------------------------------------------------

bool RequireSupervisorAuthorisation() {
    SupervisorPasswordModel dialog;
    usersDialogs().showSupervisorPassword(dialog);
    const bool ok = EqualsNoCase(dialog.okTag, "OK");
    gDialogOK = false;
    return ok;
}

int CreateNewUser(std::string& name) {
    bool created = false;
    auto cannotHoldName = [] {
        ui().msgBox("The system could not create a user with this name.  There may be a problem encrypting "
                    "the username.  Please try again with a different username.",
                    vbOKOnly + vbCritical, "Create New User");
    };
    try {
        // Only a supervisor who logged in with a password is trusted here;
        // levels from anywhere else ask for the authorisation.
        const bool authorised = (gModuleRights[0] == kLevelSupervisor && gRightsFromPassword) ||
                                RequireSupervisorAuthorisation();
        if (!authorised) return 0;
        CreateNewUserModel user;
        user.NewUserNameBox = name;
        usersDialogs().showCreateNewUser(user);
        const bool going = EqualsNoCase(user.okTag, "success");
        gDialogOK = false;
        if (!going) return 0;
        name = user.NewUserNameBox;
        const std::string password = user.NewPasswordBox;

        NewUserAuthsModel rights;
        rights.load();
        usersDialogs().showNewUserAuths(rights);
        bool written = false;
        if (gDialogOK) {
            try {
                WriteUserRecord(name, password, rights.okTag);
            } catch (const RuntimeError& e) {
                // A name whose encrypted key the user file cannot hold (one
                // that would start a section, as "IRWIN" does) is the name's
                // fault, and said so.
                if (e.number() != err::InvalidProcedureCall || name.empty()) throw;
                gDialogOK = false;
                cannotHoldName();
                return 0;
            }
            written = true;
            created = WritePrivateProfileString("registered users", name.c_str(), FormatDate(Now(), "dddd").c_str(),
                                                SettingsFilePath("kyr.ini"));
        }
        gDialogOK = false;
        if (written) {
            const int check = CheckUserPassword(name, password, false);
            if (check == 1 || check == 2) {
                cannotHoldName();
                created = false;
            }
        }
        if (created) ui().msgBox(name + " has been added to the list of registered users.", vbOKOnly + vbInformation,
                                 "Create New User");
    } catch (const RuntimeError& e) {
        // Say why rather than fail without a word (the description never
        // holds the password).
        gDialogOK = false;
        ui().msgBox("The user could not be created: " + e.description() + ".", vbOKOnly + vbExclamation,
                    "Create New User");
        return 0;
    }
    return created ? 1 : 0;
}

}  // namespace fluvanta
