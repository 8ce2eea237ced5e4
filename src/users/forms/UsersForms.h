#pragma once
// The Qt presenter of the administration dialogs, and (UsersFormSupport.h)
// what the users and project forms share.
#include <QPointer>

#include "users/UsersDialogs.h"
#include "users/forms/UsersFormSupport.h"

class QWidget;

namespace fluvanta {
namespace forms {

// Shows the administration dialogs as their forms, modally over `owner`.
class QtUsersDialogs : public UsersDialogPresenter {
public:
    explicit QtUsersDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void showSupervisorPassword(SupervisorPasswordModel& dialog) override;
    void showCreateNewUser(CreateNewUserModel& dialog) override;
    void showNewUserAuths(NewUserAuthsModel& dialog) override;
    void showNewProjectWizard(NewProjectWizard& wizard) override;
    void showTemplateDialog(TemplateDialogModel& dialog) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace forms
}  // namespace fluvanta
