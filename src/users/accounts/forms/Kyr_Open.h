#pragma once
// The login dialog's form: the logo at the left, the project and operator
// boxes, the password box (every character shown as "#") and OK; the version
// lines below. Its logic is LoginModel.
#include <QDialog>
#include <array>
#include <functional>

#include "users/accounts/LoginDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fluvanta::forms {

class Kyr_Open : public QDialog {
    Q_OBJECT
public:
    // `showMainWindow` is called when the login (or the command line, or the
    // auto-login) lets the operator in.
    Kyr_Open(LoginModel& model, std::function<void()> showMainWindow, QWidget* parent = nullptr);

    // Runs the dialog's load with the program's command line; false when the
    // dialog has nothing to show (the main window was opened, or the program
    // is to end).
    bool start(const std::string& commandLine);
    // Fills the dialog for the program's start (LoginModel::openAtStart).
    void openAtStart();

    QLabel* Logo = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ContractCombo = nullptr;
    QComboBox* OperatorBox = nullptr;
    QLineEdit* PasswordBox = nullptr;
    QPushButton* OKButton = nullptr;
    std::array<QLabel*, 6> About{};
    QLabel* Label8 = nullptr;

    // Escape: asks as the window's close box does, while the login is open.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A double click on "F1 = Help" opens the help.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showModel();
    void afterLogin();
    LoginModel& model_;
    std::function<void()> showMainWindow_;
};

// The program's start after its start-up sequence: when it starts at the
// login (StartsAtLogin), shows the login dialog modally over `parent` until
// the operator has logged in (true) or chosen to end the program (false).
// Otherwise true at once.
bool LogInAtStart(QWidget* parent = nullptr);

}  // namespace fluvanta::forms
