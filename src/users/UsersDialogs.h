#pragma once
// Who shows the dialogs of the users and project administration: the
// supervisor authorisation, the new user's name and password, the new user's
// access rights, the new project wizard and the Edit Template dialog.
//
// Each dialog is a model in logic (its controls' state and its event
// handlers); showing it modally is the presenter's job. The program installs
// the Qt presenter (users/forms/QtUsersDialogs.h). Until then the headless
// presenter cancels every dialog. Tests script the dialogs with
// ScriptedUsersDialogs, acting on each model as the user would.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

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

// Cancels every dialog, as a user pressing Cancel (or Escape) would.
class HeadlessUsersDialogs : public UsersDialogPresenter {
public:
    void showSupervisorPassword(SupervisorPasswordModel& dialog) override;
    void showCreateNewUser(CreateNewUserModel& dialog) override;
    void showNewUserAuths(NewUserAuthsModel& dialog) override;
    void showNewProjectWizard(NewProjectWizard& wizard) override;
    void showTemplateDialog(TemplateDialogModel& dialog) override;
};

class ScriptedUsersDialogsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// For tests: each dialog shown takes the next scripted action; a dialog with
// no action, or with one for another kind, throws.
class ScriptedUsersDialogs : public UsersDialogPresenter {
public:
    template <class Dialog>
    void push(std::function<void(Dialog&)> act) {
        actions_.push_back([act](void* d, const std::type_info& type) {
            if (type != typeid(Dialog))
                throw ScriptedUsersDialogsError(std::string("a scripted action for ") + typeid(Dialog).name() +
                                                " met " + type.name());
            act(*static_cast<Dialog*>(d));
        });
    }
    std::size_t pending() const { return actions_.size(); }
    const std::vector<std::string>& shown() const { return shown_; }

    void showSupervisorPassword(SupervisorPasswordModel& dialog) override;
    void showCreateNewUser(CreateNewUserModel& dialog) override;
    void showNewUserAuths(NewUserAuthsModel& dialog) override;
    void showNewProjectWizard(NewProjectWizard& wizard) override;
    void showTemplateDialog(TemplateDialogModel& dialog) override;

private:
    template <class Dialog>
    void run(Dialog& dialog, const char* name);
    std::deque<std::function<void(void*, const std::type_info&)>> actions_;
    std::vector<std::string> shown_;
};

}  // namespace fluvanta
