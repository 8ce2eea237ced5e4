#pragma once
// The suite's login dialog (Kyr_Open): the operator picks a project and a
// registered user name and types the password; the dialog sets the project
// and operator, loads the operator's rights and opens the main window. It
// can also log the last operator in without showing itself (kyr.ini
// [settings] "ByPassSplashScreen"), create a user the suite does not know,
// and have a missing or unregistered project made through the new project
// wizard. No command of this program opens it.
//
// The class is the dialog's logic; its members are the controls' state.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class LoginModel {
public:
    std::string ContractCombo;               // the project text
    std::vector<std::string> ContractList;   // kyr.ini [jobs] keys
    std::string OperatorBox;
    std::vector<std::string> OperatorList;   // kyr.ini [registered users] keys
    std::string PasswordBox;
    std::array<std::string, 6> About;
    bool okIsDefault = false;
    enum class Focus { None, Contract, Operator, Password };
    Focus focus = Focus::None;
    // What the dialog ends in.
    enum class Outcome { Showing, MainWindow, EndProgram };
    Outcome outcome = Outcome::Showing;

    // Set by the opener before load.
    std::string versionText;
    std::string compilationDate;

    static constexpr const char* kCaption = "Kyr Survey System for Windows";
    static constexpr const char* kTitle = "Kyr Engineering Surveying System for Windows";
    static constexpr const char* kTypeProject = "(Type project name now)";

    // Load: the program's start-up values, then either the main window at once
    // (a command line with fields, or the auto-login) or the filled dialog.
    void load(const std::string& commandLine);
    void clickOK();
    void changePassword(const std::string& text);
    void clickContract() {
        if (focus != Focus::None) focus = Focus::Operator;
    }
    // The window's close box: asks; true when the program is to end.
    bool closeByUser();

private:
    void prepare();
    bool autoLogin();
    void finishLogin();
    bool abortLogin();
};

}  // namespace fluvanta
