#pragma once
// The suite's login dialog (Kyr_Open): the operator picks a project and a
// registered user name and types the password; the dialog sets the project
// and operator, loads the operator's rights and opens the main window. It
// can also create a user the suite does not know, and have a missing or
// unregistered project made through the new project wizard.
//
// The program starts at it when the user file holds users (StartsAtLogin):
// rights come only from the password checked here. A name given beforehand
// (the command line's operator, or the last one seen) only fills in the
// operator box; no one is let in without the password, whatever kyr.ini
// [settings] "ByPassSplashScreen" says.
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

    // Load: the program's start-up values, then the filled dialog - or the
    // main window at once for a command line with fields when the user file
    // holds no users (there is no one to log in). The command line's
    // operator and project (fields 1 and 3) fill in the boxes.
    void load(const std::string& commandLine);
    // The dialog at the program's start, after the main window's start-up
    // read the command line: gOperator and gProjectName (or, when not given,
    // the last ones seen in kyr.ini) fill in the boxes; no start-up value is
    // read again.
    void openAtStart();
    void clickOK();
    void changePassword(const std::string& text);
    void clickContract() {
        if (focus != Focus::None) focus = Focus::Operator;
    }
    // The window's close box: asks; true when the program is to end.
    bool closeByUser();

private:
    void prepare(const std::string& project, const std::string& operatorName);
    void finishLogin();
    bool abortLogin();
};

}  // namespace fluvanta
