#include "reports/forms/DepthBandForms.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace fluvanta::forms {

Pvx_DepthBandDlg::Pvx_DepthBandDlg(reports::DepthBandEditor& editor, QWidget* owner) : QDialog(owner), e_(editor) {
    setObjectName(QStringLiteral("Pvx_DepthBandDlg"));
    setWindowTitle(QString::fromLatin1(reports::DepthBandEditor::kCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("Exit")), &QAction::triggered, this, [this] { act([this] { e_.mnuExit(); }); });
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    connect(edit->addAction(QStringLiteral("New table")), &QAction::triggered, this,
            [this] { act([this] { e_.mnuNewTable(); }); });
    connect(edit->addAction(QStringLiteral("Edit table")), &QAction::triggered, this,
            [this] { act([this] { e_.mnuEditTable(); }); });
    connect(edit->addAction(QStringLiteral("Delete table")), &QAction::triggered, this,
            [this] { act([this] { e_.mnuDeleteTable(); }); });
    layout->setMenuBar(bar);
    hidGrid = new QMenu(this);
    connect(hidGrid->addAction(QStringLiteral("Clear row")), &QAction::triggered, this,
            [this] { act([this] { e_.mnuClearRow(); }); });
    connect(hidGrid->addAction(QStringLiteral("Delete row")), &QAction::triggered, this,
            [this] { act([this] { e_.mnuDeleteRow(); }); });

    auto* row = new QHBoxLayout;
    lvwAvail = new QTreeWidget(this);
    lvwAvail->setMinimumWidth(200);
    lvwAvail->setColumnCount(1);
    lvwAvail->setHeaderLabels({QStringLiteral("Band Table")});
    lvwAvail->setRootIsDecorated(false);
    connect(lvwAvail, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        act([this, item] { e_.lvwAvail_Click(lvwAvail->indexOfTopLevelItem(item)); });
    });
    row->addWidget(lvwAvail);
    auto* right = new QVBoxLayout;
    txtNewName = new QLineEdit(this);
    right->addWidget(txtNewName);
    fpRange = new QTableWidget(0, 2, this);
    fpRange->setHorizontalHeaderLabels({QStringLiteral("From"), QStringLiteral(" To ")});
    fpRange->verticalHeader()->setVisible(true);
    fpRange->installEventFilter(this);
    fpRange->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fpRange, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (e_.tableMode == reports::DepthBandEditor::kBrowsing) return;
        const QModelIndex index = fpRange->indexAt(at);
        if (!index.isValid()) return;
        takeCells();
        e_.activeRow = index.row() + 1;
        e_.activeCol = index.column() + 1;
        hidGrid->popup(fpRange->viewport()->mapToGlobal(at));
    });
    right->addWidget(fpRange, 1);
    row->addLayout(right, 1);
    layout->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { act([this] { e_.btnOK_Click(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { act([this] { e_.btnCancel_Click(); }); });
    resize(520, 420);
    sync();
}

void Pvx_DepthBandDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    e_.Form_Activate();
    sync();
}

// The cells and the name as typed, into the logic.
void Pvx_DepthBandDlg::takeCells() {
    if (syncing_) return;
    // A depth still in the cell's editor (Down or Enter pressed before the
    // cell was left) is the cell's text.
    const QModelIndex editing = fpRange->currentIndex();
    if (QWidget* editor = editing.isValid() ? fpRange->indexWidget(editing) : nullptr)
        fpRange->itemDelegateForIndex(editing)->setModelData(editor, fpRange->model(), editing);
    e_.txtNewName = fromQString(txtNewName->text());
    for (int r = 0; r < fpRange->rowCount() && r < static_cast<int>(e_.fpRange.size()); ++r)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = fpRange->item(r, c))
                e_.fpRange[static_cast<std::size_t>(r)].text[static_cast<std::size_t>(c)] = fromQString(item->text());
    if (fpRange->currentRow() >= 0) {
        e_.activeRow = fpRange->currentRow() + 1;
        e_.activeCol = fpRange->currentColumn() + 1;
    }
}

void Pvx_DepthBandDlg::act(const std::function<void()>& step) {
    takeCells();
    step();
    if (e_.closed) {
        accept();
        return;
    }
    sync();
}

void Pvx_DepthBandDlg::sync() {
    syncing_ = true;
    lvwAvail->clear();
    for (const reports::DepthBandSet& s : e_.lvwAvail)
        lvwAvail->addTopLevelItem(new QTreeWidgetItem(QStringList{toQString(s.name)}));
    lvwAvail->setCurrentItem(lvwAvail->topLevelItem(e_.selected));
    lvwAvail->setEnabled(e_.listEnabled);
    fpRange->setRowCount(static_cast<int>(e_.fpRange.size()));
    for (int r = 0; r < static_cast<int>(e_.fpRange.size()); ++r)
        for (int c = 0; c < 2; ++c) {
            const auto& row = e_.fpRange[static_cast<std::size_t>(r)];
            auto* item = new QTableWidgetItem(toQString(row.text[static_cast<std::size_t>(c)]));
            item->setTextAlignment(Qt::AlignCenter);
            if (!row.editable[static_cast<std::size_t>(c)]) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            fpRange->setItem(r, c, item);
        }
    if (e_.activeRow >= 1) fpRange->setCurrentCell(e_.activeRow - 1, e_.activeCol - 1);
    txtNewName->setVisible(e_.nameVisible);
    txtNewName->setText(toQString(e_.txtNewName));
    btnOK->setText(toQString(e_.btnOKCaption));
    syncing_ = false;
    // The keys go where the step put the user, its whole name selected in
    // the name box so that typing replaces it.
    if (e_.focus == reports::DepthBandEditor::Focus::NameBox) {
        txtNewName->setFocus(Qt::OtherFocusReason);
        txtNewName->selectAll();
    } else if (e_.focus == reports::DepthBandEditor::Focus::Grid) {
        fpRange->setFocus(Qt::OtherFocusReason);
    }
    e_.focus = reports::DepthBandEditor::Focus::None;
}

void Pvx_DepthBandDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier &&
        e_.tableMode != reports::DepthBandEditor::kBrowsing) {
        act([this] { e_.btnCancel_Click(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Pvx_DepthBandDlg::eventFilter(QObject* watched, QEvent* e) {
    if (watched == fpRange && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Delete) {
            bool placed = false;
            act([this, key, &placed] { placed = e_.fpRange_KeyDown(key == Qt::Key_Down ? 40 : 46); });
            // Down then moves to the next row as in any grid, unless the
            // editor has just put the user in a cell of its choosing.
            return key == Qt::Key_Delete || placed;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace fluvanta::forms
