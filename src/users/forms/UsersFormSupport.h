#pragma once
// What the users and project forms share: the images of the tree and combo
// controls, the logo, and the showing of a directory tree.
#include <QIcon>
#include <QPixmap>
#include <QString>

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

}  // namespace forms
}  // namespace fluvanta
