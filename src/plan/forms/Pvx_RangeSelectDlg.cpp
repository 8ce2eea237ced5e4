#include "plan/forms/Pvx_RangeSelectDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

using Box = RangeSelectDialog::Box;

QLineEdit* Pvx_RangeSelectDlg::box(Box b) const {
    switch (b) {
        case RangeSelectDialog::Min0: return Min[0];
        case RangeSelectDialog::Min1: return Min[1];
        case RangeSelectDialog::Min2: return Min[2];
        case RangeSelectDialog::Max0: return Max[0];
        case RangeSelectDialog::Max1: return Max[1];
        case RangeSelectDialog::Max2: return Max[2];
        case RangeSelectDialog::Ctr0: return Ctr[0];
        case RangeSelectDialog::Ctr1: return Ctr[1];
        default: return Radius;
    }
}

Pvx_RangeSelectDlg::Pvx_RangeSelectDlg(RangeSelectDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false), model_(model) {
    setObjectName(QStringLiteral("Pvx_RangeSelectDlg"));
    setWindowTitle(toQString(model.caption));
    RangeOpt[0] = MakeOption(this, "         Min                     Max", 360, 300, 3315, 195, "RangeOpt0");
    const char* axes[] = {"E", "N", "L"};
    for (int i = 0; i < 3; ++i) {
        MakeLabel(this, axes[i], 360, 600 + i * 360, 300, 255);
        Min[i] = MakeEdit(this, 720, 540 + i * 360, 1215, 285);
        Max[i] = MakeEdit(this, 2340, 540 + i * 360, 1215, 285);
        Min[i]->setObjectName(QStringLiteral("Min%1").arg(i));
        Max[i]->setObjectName(QStringLiteral("Max%1").arg(i));
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(toPixels(180, 1790, 3600, 20));
    RangeOpt[1] = MakeOption(this, "", 360, 1920, 3315, 195, "RangeOpt1");
    MakeLabel(this, "Centre Point ", 300, 2220, 1500, 255);
    MakeLabel(this, "E:", 2040, 2220, 300, 255);
    MakeLabel(this, "N:", 2040, 2520, 300, 255);
    Ctr[0] = MakeEdit(this, 2340, 2160, 1215, 285, "Ctr0");
    Ctr[1] = MakeEdit(this, 2340, 2460, 1215, 285, "Ctr1");
    MakeLabel(this, "Radius:", 1620, 2940, 700, 255);
    Radius = MakeEdit(this, 2340, 2880, 1215, 285, "Radius");
    SelectedCheck = MakeCheck(this, "Select only points currently selected", 240, 3300, 3700, 255, "SelectedCheck");
    MaxMinButton = MakeButton(this, "Reset Min/Max", 3840, 180, 1455, 495, "MaxMinButton");
    OkButton = MakeButton(this, "OK", 4320, 2700, 975, 375, "OkButton");
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, "Cancel", 4320, 3240, 975, 375, "CancelButton");
    for (int b = RangeSelectDialog::Min0; b <= RangeSelectDialog::RadiusBox; ++b) {
        const Box which = static_cast<Box>(b);
        QLineEdit* e = box(which);
        e->setAlignment(Qt::AlignRight);
        connect(e, &QLineEdit::textEdited, this, [this, which](const QString& t) { model_.setText(which, fromQString(t)); });
        WatchBox(e, CancelButton, [this, which](bool toCancel) { model_.leaveBox(which, toCancel); });
    }
    for (int k = 0; k < 2; ++k) connect(RangeOpt[k], &QRadioButton::clicked, this, [this, k] { model_.clickRangeOpt(k); });
    connect(SelectedCheck, &QCheckBox::toggled, this, [this](bool on) { model_.SelectedCheck = on; });
    connect(MaxMinButton, &QPushButton::clicked, this, [this] { model_.clickResetMinMax(); });
    ConnectOkAfterBoxes(OkButton, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(RangeSelectDialog::kWidth, RangeSelectDialog::kHeight));
    refresh();
}

void Pvx_RangeSelectDlg::sync() {
    for (int b = RangeSelectDialog::Min0; b <= RangeSelectDialog::RadiusBox; ++b) {
        const Box which = static_cast<Box>(b);
        ShowText(box(which), model_.text(which));
        const bool circle = which >= RangeSelectDialog::Ctr0;
        box(which)->setEnabled(circle ? model_.circleEnabled() : model_.boundsEnabled());
    }
    for (int k = 0; k < 2; ++k) ShowChecked(RangeOpt[k], model_.rangeOpt == k);
    ShowChecked(SelectedCheck, model_.SelectedCheck);
    if (model_.focusBox >= 0) {
        QLineEdit* e = box(static_cast<Box>(model_.focusBox));
        model_.focusBox = -1;
        e->setFocus();
        // The box that told of the text went over the main window: the
        // range's own window takes the keys back, for the text to be mended.
        if (!isActiveWindow()) activateWindow();
    }
}

}  // namespace fluvanta::forms
