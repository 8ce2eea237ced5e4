#pragma once
// The presenters of the users and project administration dialogs that come
// with the logic (UsersDialogs.h): the headless one, which cancels every
// dialog, and the scripted one of the tests.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "users/UsersDialogs.h"

namespace fluvanta {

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
