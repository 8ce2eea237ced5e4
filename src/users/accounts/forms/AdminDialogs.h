#pragma once
// The forms of the user administration: "Enter Authorisation", "Create New
// User" and "Set User Access Rights". Each shows its model (UserAdmin.h) and
// forwards every event to it; the model decides, the form closes when the
// model has hidden itself.
#include <QDialog>
#include <vector>

#include "users/accounts/UserAdmin.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace fluvanta::forms {

class GetSupervisorPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit GetSupervisorPasswordDlg(SupervisorPasswordModel& model, QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;
    QLineEdit* SuperNameBox = nullptr;
    QLineEdit* SuperPasswordBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;

private:
    SupervisorPasswordModel& model_;
};

class CreateNewUserDlg : public QDialog {
    Q_OBJECT
public:
    explicit CreateNewUserDlg(CreateNewUserModel& model, QWidget* parent = nullptr);
    QLineEdit* NewUserNameBox = nullptr;
    QLineEdit* NewPasswordBox = nullptr;
    QLineEdit* VerifyPasswordBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    CreateNewUserModel& model_;
};

class NewUserAuthsDlg : public QDialog {
    Q_OBJECT
public:
    explicit NewUserAuthsDlg(NewUserAuthsModel& model, QWidget* parent = nullptr);
    QLabel* PromptLabel = nullptr;
    QListWidget* ModuleList = nullptr;
    QGroupBox* UsernameFrame = nullptr;
    std::vector<QRadioButton*> AuthorityOpt;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showOptions();
    NewUserAuthsModel& model_;
};

}  // namespace fluvanta::forms
