#include "users/forms/UsersForms.h"

#include "common/dialogs/forms/FormSupport.h"
#include "users/accounts/forms/AdminDialogs.h"
#include "users/projects/forms/NewProjectWizardForm.h"
#include "users/projects/forms/TemplateDialogForm.h"

namespace fluvanta::forms {

void QtUsersDialogs::showSupervisorPassword(SupervisorPasswordModel& dialog) {
    GetSupervisorPasswordDlg form(dialog, owner_);
    form.exec();
}

void QtUsersDialogs::showCreateNewUser(CreateNewUserModel& dialog) {
    CreateNewUserDlg form(dialog, owner_);
    form.exec();
}

void QtUsersDialogs::showNewUserAuths(NewUserAuthsModel& dialog) {
    NewUserAuthsDlg form(dialog, owner_);
    form.exec();
}

void QtUsersDialogs::showNewProjectWizard(NewProjectWizard& wizard) {
    NewProjectWizardForm form(wizard, owner_);
    form.exec();
}

void QtUsersDialogs::showTemplateDialog(TemplateDialogModel& dialog) {
    TemplateDialogForm form(dialog, owner_);
    form.exec();
}

}  // namespace fluvanta::forms
