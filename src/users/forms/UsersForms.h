#pragma once
// What the users and project forms share: the images of the tree and combo
// controls, the logo, and the Qt presenter of the administration dialogs.
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "users/UsersDialogs.h"

class QWidget;
class QTreeWidget;

namespace fluvanta {

class DirectoryTree;

namespace forms {

// The image of a key of the dialogs' image list: "norm", "tick", "new",
// "refresh", "black", "red", "delete", "lt", "x".
QIcon usersImage(const QString& key);
// The suite's logo ("KYR_LOGO").
QPixmap kyrLogo();
// Shows a DirectoryTree in a tree widget, every node expanded; the node's
// index is kept as the item's data (Qt::UserRole).
void showDirectoryTree(QTreeWidget* widget, const DirectoryTree& tree);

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
