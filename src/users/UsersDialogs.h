#pragma once
// Who shows the dialogs of the users and project administration: the
// supervisor authorisation, the new user's name and password, the new user's
// access rights, the new project wizard and the Edit Template dialog.
//
// Each dialog is a model in logic (its controls' state and its event
// handlers); showing it modally is the presenter's job. The program installs
// the Qt presenter (QtUsersDialogs, users/forms/UsersForms.h). Until then the
// headless presenter cancels every dialog. Tests script the dialogs with
// ScriptedUsersDialogs, acting on each model as the user would; both come
// with the dialog models they act on (UsersDialogPresenters.h).

namespace fluvanta {

class SupervisorPasswordModel;
class CreateNewUserModel;
class NewUserAuthsModel;
class NewProjectWizard;
class TemplateDialogModel;

class UsersDialogPresenter {
public:
    virtual ~UsersDialogPresenter() = default;
    virtual void showSupervisorPassword(SupervisorPasswordModel& dialog) = 0;
    virtual void showCreateNewUser(CreateNewUserModel& dialog) = 0;
    virtual void showNewUserAuths(NewUserAuthsModel& dialog) = 0;
    virtual void showNewProjectWizard(NewProjectWizard& wizard) = 0;
    virtual void showTemplateDialog(TemplateDialogModel& dialog) = 0;
};

UsersDialogPresenter& usersDialogs();
// Installs a presenter (not owned; null returns to the headless one); returns
// the one installed before.
UsersDialogPresenter* setUsersDialogs(UsersDialogPresenter* presenter);

class UsersDialogsOverride {
public:
    explicit UsersDialogsOverride(UsersDialogPresenter& p) : previous_(setUsersDialogs(&p)) {}
    ~UsersDialogsOverride() { setUsersDialogs(previous_); }
    UsersDialogsOverride(const UsersDialogsOverride&) = delete;
    UsersDialogsOverride& operator=(const UsersDialogsOverride&) = delete;

private:
    UsersDialogPresenter* previous_;
};

// The presenter answering while none is installed: it cancels every dialog
// (HeadlessUsersDialogs of UsersDialogPresenters.h).
UsersDialogPresenter& headlessUsersDialogs();

}  // namespace fluvanta
