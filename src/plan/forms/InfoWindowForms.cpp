#include "plan/forms/InfoWindowForms.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "common/dialogs/forms/FormSupport.h"
#include "plan/tools/InfoWindows.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

using forms::toPixels;

namespace {
QTreeWidget* List(QWidget* parent, const char* name, const QStringList& columns) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(columns);
    l->setAlternatingRowColors(true);
    return l;
}
}  // namespace

InfoWindowForm::InfoWindowForm(InfoWindowState& state, int lists, const char* name, const char* caption,
                               std::function<void()> closing, QWidget* owner)
    : QWidget(owner, Qt::Tool), state_(state), closing_(std::move(closing)) {
    setObjectName(name);
    setWindowTitle(caption);
    if (lists == 2) {
        lvwNode = List(this, "lvwNode", {"Node Item ", "Value"});
        lvwPipe = List(this, "lvwPipe", {"Pipe Item", "Value"});
    } else {
        lvwNode = List(this, "lvwInfoDlg", {"Down ID", "Up ID", "Length (center)", "Length (inner)",
                                            "Length (effective)"});
    }
    // A column the user widens or narrows by its divider is kept as the
    // user left it: the next refill of the values puts the kept widths back.
    for (QTreeWidget* list : {lvwNode, lvwPipe})
        if (list) connect(list->header(), &QHeaderView::sectionResized, this, [this] { keepGeometry(); });
    state_.changed = [this] { follow(); };
    hide();
}

void InfoWindowForm::follow() {
    following_ = true;
    if (!state_.loaded || !state_.visible) {
        hide();
        following_ = false;
        return;
    }
    const QRect r = toPixels(state_.left, state_.top, state_.width, state_.height);
    if (geometry() != r) setGeometry(r);
    const auto fill = [](QTreeWidget* list, const std::vector<InfoItem>& items) {
        if (list->topLevelItemCount() != int(items.size())) {
            list->clear();
            for (const InfoItem& i : items) new QTreeWidgetItem(list, {toQString(i.caption), ""});
        }
        for (int k = 0; k < int(items.size()); ++k) list->topLevelItem(k)->setText(1, toQString(items[std::size_t(k)].value));
    };
    if (lvwPipe) {
        fill(lvwNode, state_.nodeItems);
        fill(lvwPipe, state_.pipeItems);
    } else {
        lvwNode->clear();
        for (const InfoWindowState::Row& row : state_.rows)
            new QTreeWidgetItem(lvwNode, {toQString(row.downId), toQString(row.upId), toQString(row.centre),
                                          toQString(row.inner), toQString(row.effective)});
    }
    QTreeWidget* lists[] = {lvwNode, lvwPipe};
    for (std::size_t l = 0; l < 2 && l < state_.columnWidths.size(); ++l) {
        if (!lists[l]) continue;
        for (std::size_t c = 0; c < state_.columnWidths[l].size(); ++c)
            lists[l]->setColumnWidth(int(c), forms::toPixels(state_.columnWidths[l][c]));
    }
    show();
    following_ = false;
}

void InfoWindowForm::keepGeometry() {
    if (following_) return;
    const double tpp = forms::twipsPerPixel();
    // The place of the window's inside, as follow() puts it back: the
    // outer corner (x(), y()) would move the window up and left by its
    // frame each time it is opened again.
    state_.left = geometry().x() * tpp;
    state_.top = geometry().y() * tpp;
    state_.width = width() * tpp;
    state_.height = height() * tpp;
    QTreeWidget* lists[] = {lvwNode, lvwPipe};
    for (std::size_t l = 0; l < 2 && l < state_.columnWidths.size(); ++l) {
        if (!lists[l]) continue;
        for (std::size_t c = 0; c < state_.columnWidths[l].size(); ++c)
            state_.columnWidths[l][c] = lists[l]->columnWidth(int(c)) * tpp;
    }
}

void InfoWindowForm::closeEvent(QCloseEvent* e) {
    keepGeometry();
    if (state_.loaded && closing_) closing_();
    e->accept();
}

void InfoWindowForm::resizeEvent(QResizeEvent*) {
    if (width() > 1 && height() > 1) {
        if (lvwPipe) {
            lvwNode->setGeometry(0, 0, width() / 2 - 1, height());
            lvwPipe->setGeometry(width() / 2, 0, width() / 2, height());
        } else {
            lvwNode->setGeometry(0, 0, width(), height());
        }
    }
    keepGeometry();
}

void InfoWindowForm::moveEvent(QMoveEvent*) { keepGeometry(); }

}  // namespace fluvanta
