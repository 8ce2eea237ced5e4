#pragma once
// Creating a user of the suite: a supervisor's authorisation (unless the
// operator is one), the new user's name and password, the module rights;
// the record is written to the user file, the name registered in kyr.ini
// [registered users], and the record read back.
//
// The three dialogs are models here (their controls' state and events); the
// forms in forms/ show them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

// "Enter Authorisation".
class SupervisorPasswordModel {
public:
    std::string SuperNameBox, SuperPasswordBox;
    std::string okTag;  // "OK" when a supervisor was accepted, "Cancel" when cancelled
    bool hidden = false;
    enum class Focus { None, Name, Password };
    Focus focus = Focus::None;

    static constexpr const char* kCaption = "Enter Authorisation";
    static constexpr const char* kPrompt =
        "Supervisor privilege is required for this operation.  Since you do not have this privilege yourself, "
        "please enter the name and password of someone who does.";

    void clickOK();
    void clickCancel();
};

// "Create New User".
class CreateNewUserModel {
public:
    std::string NewUserNameBox, NewPasswordBox, VerifyPasswordBox;
    std::string okTag;  // "success" or "failure"
    bool hidden = false;
    bool passwordFocus = false;

    static constexpr const char* kCaption = "Create New User";
    static constexpr const char* kMinimum = "Enter and confirm password (at least 6 characters).";

    void clickOK();
    void clickCancel();
    void keyUp(std::int16_t keyCode, std::int16_t shift);
};

// "Set User Access Rights": eleven modules, each with a level (0, 3, 6, 9, 12).
class NewUserAuthsModel {
public:
    std::vector<std::string> ModuleList;
    std::vector<int> levels;     // the item data of each entry
    int ModuleListIndex = -1;    // the selected entry
    int AuthorityOpt = 0;        // the option shown (level / 3)
    bool optionsEnabled = false;
    // The rights text after OK: a whole record's 17 rights characters (slots
    // 10 to 15 at demo level, slot 16 read-only; all 12 for a supervisor).
    std::string okTag;
    bool hidden = false;

    static constexpr const char* kCaption = "Set User Access Rights";
    static constexpr const char* kPrompt =
        "For each module in which the user is to have more than demo access, select the module and click the "
        "privilege to be granted.";
    static constexpr std::array<const char*, 5> kLevelCaptions = {
        "&Demo access only", "&Read-only access", "&Add new data", "&Change existing data", "&Supervisor privilege"};

    void load();
    void clickModule(int index);
    void clickAuthority(int option);
    void clickOK();
    void clickCancel();
    void keyUp(std::int16_t keyCode, std::int16_t shift);
};

// The suite's modules of slots 0 to 9 and the one further module.
const std::vector<std::string>& ModuleNames();

// Non-zero when the user was created; `name` comes back as finally given.
int CreateNewUser(std::string& name);

// Shows "Enter Authorisation"; true when a supervisor was accepted.
bool RequireSupervisorAuthorisation();

}  // namespace fluvanta
