#include "plan/forms/Pvx_DisplayOrder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "plan/drawing/DisplayOrderDialog.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

Pvx_DisplayOrder::Pvx_DisplayOrder(DisplayOrderDialog& model, QWidget* owner) : QDialog(owner), model_(model) {
    setObjectName("Pvx_DisplayOrder");
    setWindowTitle("Display Drawing Order");
    setWindowFlags(forms::fixedDialogFlags());
    resize(forms::toPixels(4080), forms::toPixels(4815));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(forms::toPixels(360), forms::toPixels(180), forms::toPixels(180), forms::toPixels(180));
    outer->addWidget(new QLabel("Last to be drawn..."));
    auto* middle = new QHBoxLayout;
    orderGrid = new QTableWidget(0, 1);
    orderGrid->setObjectName("orderGrid");
    orderGrid->horizontalHeader()->hide();
    orderGrid->verticalHeader()->hide();
    orderGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    orderGrid->setSelectionMode(QAbstractItemView::NoSelection);
    orderGrid->horizontalHeader()->setStretchLastSection(true);
    middle->addWidget(orderGrid, 1);
    auto* moves = new QVBoxLayout;
    moveUp = new QPushButton;
    moveUp->setObjectName("moveUp");
    moveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    moveDown = new QPushButton;
    moveDown->setObjectName("moveDown");
    moveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    auto* moveLabel = new QLabel("Move selected item...");
    moveLabel->setAlignment(Qt::AlignCenter);
    moveLabel->setWordWrap(true);
    moves->addWidget(moveUp);
    moves->addWidget(moveLabel);
    moves->addWidget(moveDown);
    moves->addStretch();
    middle->addLayout(moves);
    outer->addLayout(middle);
    outer->addWidget(new QLabel("First to be drawn..."));
    auto* buttons = new QHBoxLayout;
    FinishButton = new QPushButton("OK");
    cancelButton = new QPushButton("&Cancel");
    buttons->addWidget(FinishButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    outer->addLayout(buttons);

    connect(orderGrid, &QTableWidget::cellClicked, this, [this](int row, int) { model_.orderGrid_Click(row + 1); });
    connect(moveUp, &QPushButton::clicked, this, [this] { model_.moveUp_Click(); });
    connect(moveDown, &QPushButton::clicked, this, [this] { model_.moveDown_Click(); });
    connect(FinishButton, &QPushButton::clicked, this, [this] {
        model_.FinishButton_Click();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        model_.CancelButton_Click();
        reject();
    });
    model_.changed = [this] { follow(); };
    follow();
}

Pvx_DisplayOrder::~Pvx_DisplayOrder() { model_.changed = nullptr; }

void Pvx_DisplayOrder::follow() {
    following_ = true;
    const int n = model_.rowCount();
    orderGrid->setRowCount(n);
    for (int r = 1; r <= n; ++r) {
        auto* item = new QTableWidgetItem(toQString(model_.rows[std::size_t(r)]));
        if (std::size_t(r) < model_.highlighted.size() && model_.highlighted[std::size_t(r)])
            item->setBackground(QColor(0, 255, 255));
        orderGrid->setItem(r - 1, 0, item);
    }
    following_ = false;
    update();
}

void Pvx_DisplayOrder::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    model_.Form_Activate();
    cancelButton->setFocus();
}

void Pvx_DisplayOrder::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    // The grey arrow beside the list, pointing up.
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 3));
    const QRect g = orderGrid->geometry();
    const int x = forms::toPixels(180);
    p.drawLine(x, g.top(), x, g.bottom());
    p.drawLine(x, g.top(), x + forms::toPixels(60), g.top() + forms::toPixels(200));
    p.drawLine(x, g.top(), x - forms::toPixels(60), g.top() + forms::toPixels(200));
}

}  // namespace fluvanta
