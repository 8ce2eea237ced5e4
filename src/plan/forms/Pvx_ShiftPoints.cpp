#include "plan/forms/Pvx_ShiftPoints.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

QLineEdit* Pvx_ShiftPoints::box(ShiftDialog::Box b) const {
    switch (b) {
        case ShiftDialog::East: return east;
        case ShiftDialog::North: return north;
        case ShiftDialog::Cover: return levelCover;
        default: return levelInvert;
    }
}

Pvx_ShiftPoints::Pvx_ShiftPoints(ShiftDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_ShiftPoints"));
    setWindowTitle(toQString(model.caption));
    auto* plan = MakeFrame(this, "", 120, 60, 4395, 960);
    plan->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    Label1 = MakeLabel(plan, "Shift Eastings by:", 120, 180, 2280, 285, "Label1");
    east = MakeEdit(plan, 2520, 180, 1695, 285, "east");
    Label2 = MakeLabel(plan, "Shift Northings by:", 120, 540, 2280, 285, "Label2");
    north = MakeEdit(plan, 2520, 540, 1695, 285, "north");
    auto* inv = MakeFrame(this, "", 120, 1080, 4395, 780);
    optInvert[1] = MakeOption(inv, "Set Invert levels to:", 120, 150, 2280, 285, "optInvert1");
    levelInvert = MakeEdit(inv, 2520, 150, 1695, 285, "levelInvert");
    optInvert[0] = MakeOption(inv, "Shift Invert levels by:", 120, 450, 2280, 285, "optInvert0");
    auto* cov = MakeFrame(this, "", 120, 1920, 4395, 2400);
    optCover[1] = MakeOption(cov, "Set Cover levels to:", 120, 150, 2280, 285, "optCover1");
    levelCover = MakeEdit(cov, 2520, 150, 1695, 285, "levelCover");
    optCover[0] = MakeOption(cov, "Shift Cover levels by:", 120, 450, 2280, 285, "optCover0");
    optCover[2] = MakeOption(cov, "Set Cover levels to selected model:", 120, 750, 4000, 285, "optCover2");
    lblModel = MakeLabel(cov, "", 120, 1050, 4155, 255, "lblModel");
    lblModel->setAlignment(Qt::AlignCenter);
    lblModel->setWordWrap(true);
    lblModel->setAutoFillBackground(true);
    lblModel->setBackgroundRole(QPalette::Base);
    frmModel = MakeFrame(cov, "If a point falls outside the other model then... ", 120, 1350, 4155, 990, "frmModel");
    const char* others[] = {"Ignore point", "Extend model", "Use nearest level"};
    for (int k = 0; k < 3; ++k) {
        optOtherModel[k] = MakeOption(frmModel, others[k], 240, 270 + k * 240, 3000, 240);
        optOtherModel[k]->setObjectName(QStringLiteral("optOtherModel%1").arg(k));
        connect(optOtherModel[k], &QRadioButton::clicked, this, [this, k] { model_.clickOtherModel(k); });
    }
    OKButton = MakeButton(this, "OK", 2340, 4440, 975, 375, "OKButton");
    OKButton->setDefault(true);
    CancelButton = MakeButton(this, "Cancel", 3480, 4440, 975, 375, "CancelButton");
    for (int k = 0; k < 2; ++k)
        connect(optInvert[k], &QRadioButton::clicked, this, [this, k] { model_.clickInvert(k); });
    for (int k = 0; k < 3; ++k) connect(optCover[k], &QRadioButton::clicked, this, [this, k] { model_.clickCover(k); });
    for (ShiftDialog::Box b : {ShiftDialog::East, ShiftDialog::North, ShiftDialog::Cover, ShiftDialog::Invert}) {
        QLineEdit* e = box(b);
        e->setAlignment(Qt::AlignRight);
        connect(e, &QLineEdit::textEdited, this, [this, b](const QString& t) { model_.text(b) = fromQString(t); });
        WatchBox(e, CancelButton, [this, b](bool toCancel) { model_.leaveBox(b, toCancel); });
    }
    ConnectOkAfterBoxes(OKButton, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    if (model_.northFirst) {
        const QRect l1 = Label1->geometry(), e = east->geometry();
        Label1->setGeometry(Label2->geometry());
        east->setGeometry(north->geometry());
        Label2->setGeometry(l1);
        north->setGeometry(e);
    }
    fixClientSize(clientSize(ShiftDialog::kWidth, ShiftDialog::kHeight));
    refresh();
}

void Pvx_ShiftPoints::sync() {
    for (ShiftDialog::Box b : {ShiftDialog::East, ShiftDialog::North, ShiftDialog::Cover, ShiftDialog::Invert})
        ShowText(box(b), model_.text(b));
    for (int k = 0; k < 2; ++k) ShowChecked(optInvert[k], model_.optInvert == k);
    for (int k = 0; k < 3; ++k) ShowChecked(optCover[k], model_.optCover == k);
    for (int k = 0; k < 3; ++k) ShowChecked(optOtherModel[k], model_.optOtherModel == k);
    lblModel->setText(toQString(model_.lblModel));
    lblModel->setVisible(model_.modelVisible);
    frmModel->setVisible(model_.modelVisible);
    OKButton->setEnabled(model_.okEnabled);
    if (model_.focusBox >= 0) {
        QLineEdit* e = box(static_cast<ShiftDialog::Box>(model_.focusBox));
        model_.focusBox = -1;
        e->setFocus();
    }
}

}  // namespace fluvanta::forms
