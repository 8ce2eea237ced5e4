#include "users/forms/UsersFormSupport.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>
#include <map>

#include "common/dialogs/forms/FormSupport.h"
#include "common/printing/PictureLoading.h"
#include "common/resources/ProgramResources.h"
#include "platform/qt/QtText.h"
#include "users/projects/DirectoryTree.h"

namespace fluvanta::forms {
namespace {

// A folder icon with a coloured mark in its corner.
QIcon markedFolder(const QColor& mark) {
    QPixmap pixmap = QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QRect(8, 8, 7, 7));
    return QIcon(pixmap);
}

}  // namespace

QIcon usersImage(const QString& key) {
    QStyle* s = QApplication::style();
    if (key == "norm") return s->standardIcon(QStyle::SP_DirIcon);
    if (key == "tick") return s->standardIcon(QStyle::SP_DialogApplyButton);
    if (key == "x") return s->standardIcon(QStyle::SP_DialogCancelButton);
    if (key == "new") return s->standardIcon(QStyle::SP_FileDialogNewFolder);
    if (key == "refresh") return s->standardIcon(QStyle::SP_BrowserReload);
    if (key == "delete") return s->standardIcon(QStyle::SP_TrashIcon);
    if (key == "black") return markedFolder(Qt::black);
    if (key == "red") return markedFolder(Qt::red);
    if (key == "lt") return s->standardIcon(QStyle::SP_ArrowLeft);
    return {};
}

QPixmap kyrLogo() {
    const PicturePtr picture = LoadPictureFromBytes(LoadResData("KYR_LOGO", "CUSTOM"));
    if (!picture) return {};
    return QPixmap::fromImage(toQImage(*picture));
}

void showDirectoryTree(QTreeWidget* widget, const DirectoryTree& tree) {
    widget->clear();
    std::vector<QTreeWidgetItem*> items(static_cast<std::size_t>(tree.count()) + 1, nullptr);
    for (int i = 1; i <= tree.count(); ++i) {
        const TreeNode& n = tree.node(i);
        QTreeWidgetItem* item = n.parent == 0 ? new QTreeWidgetItem(widget)
                                              : new QTreeWidgetItem(items[static_cast<std::size_t>(n.parent)]);
        item->setText(0, toQString(n.text));
        item->setIcon(0, usersImage(toQString(n.image)));
        item->setData(0, Qt::UserRole, i);
        items[static_cast<std::size_t>(i)] = item;
    }
    widget->expandAll();
    if (tree.selected() > 0) widget->setCurrentItem(items[static_cast<std::size_t>(tree.selected())]);
}

}  // namespace fluvanta::forms
