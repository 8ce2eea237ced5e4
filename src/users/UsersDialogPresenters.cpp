#include "users/UsersDialogPresenters.h"

#include "users/accounts/UserAdmin.h"
#include "users/projects/NewProjectWizard.h"
#include "users/projects/TemplateDialog.h"

namespace fluvanta {

UsersDialogPresenter& headlessUsersDialogs() {
    static HeadlessUsersDialogs headless;
    return headless;
}

void HeadlessUsersDialogs::showSupervisorPassword(SupervisorPasswordModel& d) { d.clickCancel(); }
void HeadlessUsersDialogs::showCreateNewUser(CreateNewUserModel& d) { d.clickCancel(); }
void HeadlessUsersDialogs::showNewUserAuths(NewUserAuthsModel& d) { d.clickCancel(); }
void HeadlessUsersDialogs::showNewProjectWizard(NewProjectWizard& w) { w.clickNav(1); }
void HeadlessUsersDialogs::showTemplateDialog(TemplateDialogModel& d) { d.clickCancel(); }

template <class Dialog>
void ScriptedUsersDialogs::run(Dialog& dialog, const char* name) {
    shown_.emplace_back(name);
    if (actions_.empty()) throw ScriptedUsersDialogsError(std::string("no scripted action for ") + name);
    auto act = std::move(actions_.front());
    actions_.pop_front();
    act(&dialog, typeid(Dialog));
}

void ScriptedUsersDialogs::showSupervisorPassword(SupervisorPasswordModel& d) { run(d, "GetSupervisorPasswordDlg"); }
void ScriptedUsersDialogs::showCreateNewUser(CreateNewUserModel& d) { run(d, "CreateNewUserDlg"); }
void ScriptedUsersDialogs::showNewUserAuths(NewUserAuthsModel& d) { run(d, "NewUserAuthsDlg"); }
void ScriptedUsersDialogs::showNewProjectWizard(NewProjectWizard& w) { run(w, "NewProjectWizard"); }
void ScriptedUsersDialogs::showTemplateDialog(TemplateDialogModel& d) { run(d, "TemplateDialog"); }

}  // namespace fluvanta
