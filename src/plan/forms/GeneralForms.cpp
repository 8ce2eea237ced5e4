#include "plan/forms/GeneralForms.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

// ---- Pvx_GeneralDialog ---------------------------------------------------------------------

Pvx_GeneralDialog::Pvx_GeneralDialog(GeneralDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false), model_(model) {
    setObjectName(QStringLiteral("Pvx_GeneralDialog"));
    resize(clientSize(GeneralDialog::kWidth, GeneralDialog::kHeight));
    msg = new QPlainTextEdit(this);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setLineWrapMode(QPlainTextEdit::NoWrap);
    msg->setReadOnly(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(true);
    refresh();
}

void Pvx_GeneralDialog::sync() {
    setWindowTitle(toQString(model_.caption));
    QFont f(toQString(model_.fontName == "Courier" ? std::string("Liberation Mono") : model_.fontName));
    f.setPointSizeF(model_.fontSize);
    msg->setFont(f);
    if (msg->toPlainText() != toQString(model_.msg)) {
        QString t = toQString(model_.msg);
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        msg->setPlainText(t);
    }
}

void Pvx_GeneralDialog::resizeEvent(QResizeEvent* event) {
    NetworkForm::resizeEvent(event);
    if (isMinimized()) return;
    const double tpp = twipsPerPixel();
    const int bar = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - bar, width(), bar);
    const ControlPlace p = model_.resize(width() * tpp, (height() - bar) * tpp);
    msg->setGeometry(toPixels(p.left, p.top, p.width, p.height));
}

// ---- Pvx_GeneralOkCancel -------------------------------------------------------------------

Pvx_GeneralOkCancel::Pvx_GeneralOkCancel(GeneralOkCancelDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_GeneralOkCancel"));
    QFont large = font();
    large.setPointSizeF(9.75);
    lblQuestion = MakeLabel(this, "", 120, 120, 5655, 1095, "lblQuestion");
    lblQuestion->setWordWrap(true);
    lblQuestion->setFont(large);
    lblQuestion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < 3; ++i) {
        opt[i] = MakeOption(this, "Option1", 240, 1320 + i * 330, 2700, 300);
        opt[i]->setObjectName(QStringLiteral("opt%1").arg(i));
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { model_.clickOption(i); });
        chk[i] = MakeCheck(this, "Check1", 3120, 1320 + i * 330, 2700, 300);
        chk[i]->setObjectName(QStringLiteral("chk%1").arg(i));
        connect(chk[i], &QCheckBox::clicked, this, [this, i] { model_.clickCheck(i); });
    }
    OKButton = MakeButton(this, "OK", 3480, 2580, 1095, 375, "OKButton");
    CancelButton = MakeButton(this, "Cancel", 4680, 2580, 1095, 375, "CancelButton");
    CancelButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(GeneralOkCancelDialog::kWidth, GeneralOkCancelDialog::kHeight));
    refresh();
}

void Pvx_GeneralOkCancel::sync() {
    setWindowTitle(toQString(model_.caption));
    lblQuestion->setText(toQString(model_.lblQuestion));
    for (std::size_t i = 0; i < 3; ++i) {
        opt[i]->setText(toQString(model_.opt[i].caption));
        opt[i]->setVisible(model_.opt[i].visible);
        ShowChecked(opt[i], model_.opt[i].value);
        chk[i]->setText(toQString(model_.chk[i].caption));
        chk[i]->setVisible(model_.chk[i].visible);
        ShowChecked(chk[i], model_.chk[i].value);
    }
    // Extra labels; with any shown, the question moves below the lowest.
    QFont large = font();
    large.setPointSizeF(9.75);
    double bottom = 0;
    for (std::size_t i = 0; i < model_.lblArray.size(); ++i) {
        if (i >= lblArray.size()) {
            lblArray.push_back(new QLabel(this));
            lblArray.back()->setObjectName(QStringLiteral("lblArray%1").arg(i));
            lblArray.back()->setFont(large);
        }
        const GeneralLabel& l = model_.lblArray[i];
        QLabel* w = lblArray[i];
        QString text = toQString(l.caption);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        w->setText(text);
        w->setGeometry(toPixels(l.place.left, l.place.top, l.place.width, l.place.height));
        w->setAlignment((l.alignment == 1 ? Qt::AlignRight : l.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        w->setVisible(l.visible);
        if (l.visible) bottom = std::max(bottom, l.place.top + l.place.height);
    }
    if (bottom > 0) lblQuestion->setGeometry(toPixels(120, bottom + 120, 5655, std::max(600.0, 2460 - bottom - 120)));
}

}  // namespace fluvanta::forms
