#include "common/files/forms/PlacesBar.h"

#include <QListWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace fluvanta {

PlacesBar::PlacesBar(QWidget* parent) : QWidget(parent) {
    box_ = new QToolBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_);
}

void PlacesBar::setGroups(const std::vector<QString>& captions) {
    while (box_->count() > 0) {
        QWidget* page = box_->widget(0);
        box_->removeItem(0);
        delete page;
    }
    lists_.clear();
    for (const QString& caption : captions) {
        auto* list = new QListWidget;
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setIconSize(QSize(32, 32));
        list->setWordWrap(true);
        list->setUniformItemSizes(false);
        list->setGridSize(QSize(118, 66));
        list->setFrameShape(QFrame::NoFrame);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        const int group = static_cast<int>(lists_.size()) + 1;
        connect(list, &QListWidget::itemClicked, this,
                [this, list, group](QListWidgetItem* item) { emit MenuItemClick(group, list->row(item) + 1); });
        connect(list, &QListWidget::itemActivated, this, [this, list, group](QListWidgetItem* item) {
            // Enter on an entry acts as a click; a mouse click already did.
            if (list->hasFocus() && !list->underMouse()) emit MenuItemClick(group, list->row(item) + 1);
        });
        connect(list, &QListWidget::customContextMenuRequested, this, [this, list, group](const QPoint& pos) {
            QListWidgetItem* item = list->itemAt(pos);
            const QPoint global = list->viewport()->mapToGlobal(pos);
            if (item)
                emit MenuItemContext(group, list->row(item) + 1, global);
            else
                emit MenuContext(global);
        });
        lists_.push_back(list);
        box_->addItem(list, caption);
    }
}

int PlacesBar::MenuGroupCount() const { return static_cast<int>(lists_.size()); }

int PlacesBar::MenuGroup() const { return box_->currentIndex() + 1; }

void PlacesBar::setMenuGroup(int group) {
    if (group >= 1 && group <= MenuGroupCount()) box_->setCurrentIndex(group - 1);
}

QString PlacesBar::MenuGroupCaption(int group) const {
    return group >= 1 && group <= MenuGroupCount() ? box_->itemText(group - 1) : QString();
}

void PlacesBar::setEntries(int group, const std::vector<QString>& captions, const std::vector<QIcon>& icons,
                           const std::vector<QString>& tips) {
    QListWidget* list = groupList(group);
    if (!list) return;
    list->clear();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(i < icons.size() ? icons[i] : QIcon(), captions[i], list);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setToolTip(i < tips.size() ? tips[i] : captions[i]);
    }
}

int PlacesBar::MenuItemCount(int group) const {
    QListWidget* list = groupList(group);
    return list ? list->count() : 0;
}

QString PlacesBar::MenuItemCaption(int group, int entry) const {
    QListWidget* list = groupList(group);
    return list && entry >= 1 && entry <= list->count() ? list->item(entry - 1)->text() : QString();
}

QListWidget* PlacesBar::groupList(int group) const {
    return group >= 1 && group <= MenuGroupCount() ? lists_[group - 1] : nullptr;
}

}  // namespace fluvanta
