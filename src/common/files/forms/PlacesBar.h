#pragma once
// VerticalMenu1: the places bar of the file dialog, a column of groups of
// which one is open at a time, each a list of entries with a picture. It
// only shows what the dialog gives it and reports clicks; groups and entries
// are numbered from 1.
#include <QIcon>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class QListWidget;
class QToolBox;

namespace fluvanta {

class PlacesBar : public QWidget {
    Q_OBJECT
public:
    explicit PlacesBar(QWidget* parent = nullptr);

    // Replaces the groups (captions), each with no entries.
    void setGroups(const std::vector<QString>& captions);
    int MenuGroupCount() const;
    // The open group (1-based); setting opens it.
    int MenuGroup() const;
    void setMenuGroup(int group);
    QString MenuGroupCaption(int group) const;
    // Replaces the entries of a group; an entry's tool tip is its caption
    // unless `tips` gives one (a folder's full path).
    void setEntries(int group, const std::vector<QString>& captions, const std::vector<QIcon>& icons,
                    const std::vector<QString>& tips = {});
    int MenuItemCount(int group) const;
    QString MenuItemCaption(int group, int entry) const;

    // The list of a group (for tests and key handling).
    QListWidget* groupList(int group) const;

signals:
    void MenuItemClick(int group, int entry);
    void MenuItemContext(int group, int entry, QPoint globalPos);
    void MenuContext(QPoint globalPos);

private:
    QToolBox* box_;
    std::vector<QListWidget*> lists_;
};

}  // namespace fluvanta
