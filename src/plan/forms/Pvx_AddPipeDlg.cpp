#include "plan/forms/Pvx_AddPipeDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {

// The run time's code of a key released in a level box (digits, keypad
// digits, Backspace, Insert, Delete, the keypad's point); 0 for others.
int LevelKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Insert) return 45;
    if (k == Qt::Key_Delete) return 46;
    if (k == Qt::Key_Period && keypad) return 110;
    return 0;
}

}  // namespace

Pvx_AddPipeDlg::Pvx_AddPipeDlg(AddPipeDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false), model_(model) {
    setObjectName(QStringLiteral("Pvx_AddPipeDlg"));
    auto* info = MakeFrame(this, "  Pipe Details     ", 60, 30, 4380, 5460, "frmPipeInfo");
    MakeLabel(info, "Pipe Type: ", 120, 300, 1020, 315, "CodeLabel");
    codeList = MakeCombo(info, 1140, 270, 3060, 315, "codeList");
    codeList->setEditable(true);
    auto* levels = MakeFrame(info, "Levels", 120, 690, 4140, 1920, "frmConnect");
    MakeLabel(levels, "Connect this pipe using:", 120, 240, 2280, 255);
    MakeLabel(levels, "Invert at:", 2880, 240, 1100, 255);
    const std::array<const char*, 4> captions{"soffit to soffit", "Backdrop:    OUTLET +", "outlet to invert",
                                              "Backdrop invert: "};
    const std::array<double, 4> tops{540, 1260, 1620, 900};  // listed 0, 3, 1, 2
    for (int k = 0; k < 4; ++k) {
        optConnect[k] = MakeOption(levels, captions[k], 120, tops[k], 2160, 285);
        optConnect[k]->setObjectName(QStringLiteral("optConnect%1").arg(k));
        lblWithOffset[k] = MakeLabel(levels, "", 3000, tops[k], 1020, 285);
        lblWithOffset[k]->setObjectName(QStringLiteral("lblWithOffset%1").arg(k));
        lblWithOffset[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(optConnect[k], &QRadioButton::clicked, this, [this, k] { model_.clickConnect(k); });
    }
    txtOffset = MakeEdit(levels, 2280, tops[1], 700, 285, "txtOffset");
    txtInvert = MakeEdit(levels, 2280, tops[3], 700, 285, "txtInvert");
    for (QLineEdit* e : {txtOffset, txtInvert}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(8);
        e->installEventFilter(this);
        WatchBox(e, nullptr, nullptr);
    }
    connect(txtOffset, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.editLevelBox(model_.txtOffset, fromQString(t)); });
    connect(txtInvert, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.editLevelBox(model_.txtInvert, fromQString(t)); });

    auto* offsets = MakeFrame(info, "Offsets ?", 120, 2700, 4140, 1020, "frameOffsets");
    MakeLabel(offsets, "Up Node: ", 120, 270, 1140, 285);
    txtUpOffset = MakeEdit(offsets, 1260, 270, 900, 285, "txtUpOffset");
    MakeLabel(offsets, "Down Node: ", 120, 630, 1140, 285);
    txtDownOffset = MakeEdit(offsets, 1260, 630, 900, 285, "txtDownOffset");
    QLabel* note = MakeLabel(offsets, "(direction is down-to-up; left side = negative offset)", 2220, 240, 1800, 690);
    note->setWordWrap(true);
    for (QLineEdit* e : {txtUpOffset, txtDownOffset}) {
        e->setAlignment(Qt::AlignRight);
        std::string& field = e == txtUpOffset ? model_.txtUpOffset : model_.txtDownOffset;
        connect(e, &QLineEdit::textEdited, this, [&field](const QString& t) { field = fromQString(t); });
        WatchBox(e, nullptr, [this, &field](bool) { model_.leaveOffsetOrRadius(field); });
    }

    auto* curve = MakeFrame(info, "Curved or Straight ?", 120, 3780, 4140, 1080, "frameRadius");
    chkStraight = MakeCheck(curve, "Straight", 120, 270, 1020, 285, "chkStraight");
    lblArc = MakeLabel(curve, "Arc radius:", 120, 630, 1020, 285, "lblArc");
    optRadius[0] = MakeOption(curve, "Manual entry", 2400, 270, 1680, 285, "optRadius0");
    optRadius[1] = MakeOption(curve, "Select third point ", 2400, 630, 1680, 285, "optRadius1");
    txtRadius = MakeEdit(curve, 1140, 270, 1140, 285, "txtRadius");
    txtRadius->setAlignment(Qt::AlignRight);
    // Only digits, the point and the minus sign are taken.
    txtRadius->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), txtRadius));
    connect(chkStraight, &QCheckBox::clicked, this, [this](bool on) { model_.clickStraight(on); });
    for (int k = 0; k < 2; ++k) connect(optRadius[k], &QRadioButton::clicked, this, [this, k] { model_.clickOptRadius(k); });
    connect(txtRadius, &QLineEdit::textEdited, this, [this](const QString& t) { model_.setRadiusText(fromQString(t)); });
    WatchBox(txtRadius, nullptr, [this](bool) { model_.leaveOffsetOrRadius(model_.txtRadius); });

    MakeLabel(info, "Center-Center length = ", 120, 4980, 2280, 285, "lblLengthTitle");
    lblLength = MakeLabel(info, "", 2400, 4980, 1800, 285, "lblLength");

    pic = new PictureBox(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(toPixels(4560, 120, 2925, 3885));
    pic->draw = [this](Canvas& c) { model_.drawPipePreview(c); };
    triangle = new PictureBox(this, 0xF0F0F0);
    triangle->setObjectName(QStringLiteral("frameTriangle"));
    triangle->setGeometry(toPixels(4560, 4140, 2925, 840));
    triangle->draw = [](Canvas& c) {
        c.setScaleMode(vbPixels);
        const double w = c.ScaleWidth(), h = c.ScaleHeight();
        c.Line(w * 0.15, h * 0.2, w * 0.85, h * 0.7, 0);
        c.Line(w * 0.85, h * 0.7, w * 0.15, h * 0.7, 0);
        c.Line(w * 0.15, h * 0.7, w * 0.15, h * 0.2, 0);
    };
    MakeLabel(this, "1", 4560 + 120, 4140 + 240, 300, 285);
    lblGradient = MakeLabel(this, "n", 4560 + 900, 4140 + 600, 1200, 240, "lblGradient");
    lblGradient->setAlignment(Qt::AlignCenter);

    repeatButton = MakeButton(this, "&Repeat", 4560, 5100, 915, 375, "repeatButton");
    OkButton = MakeButton(this, "OK", 5565, 5100, 915, 375, "OkButton");
    CancelButton = MakeButton(this, "Cancel", 6570, 5100, 915, 375, "CancelButton");
    connect(codeList, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.clickCodeList(i); });
    // A type typed into the box counts when the box is left (the combo box
    // takes its edit line's focus), and at OK or Repeat also when the button
    // was pressed by its key.
    codeList->installEventFilter(this);
    connect(repeatButton, &QPushButton::clicked, this, [this] {
        takeTypedCode();
        model_.clickRepeat();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        takeTypedCode();
        model_.clickOK();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(AddPipeDialog::kWidth, AddPipeDialog::kHeight));
    refresh();
}

void Pvx_AddPipeDlg::takeTypedCode() {
    // A text that chose nothing gives way to the entry chosen: the box shows
    // the type that will be written.
    TakeTypedEntry(codeList, model_.codeList, [this](const std::string& t) { model_.typeCodeText(t); });
}

bool Pvx_AddPipeDlg::eventFilter(QObject* watched, QEvent* event) {
    // Not when its own list drops down: the choice is still being made.
    if (watched == codeList && event->type() == QEvent::FocusOut &&
        static_cast<const QFocusEvent&>(*event).reason() != Qt::PopupFocusReason)
        takeTypedCode();
    if (event->type() == QEvent::KeyRelease) {
        const int code = LevelKeyCode(static_cast<const QKeyEvent&>(*event));
        if (watched == txtOffset) model_.offsetKeyUp(code);
        if (watched == txtInvert) model_.invertKeyUp(code);
    }
    return NetworkForm::eventFilter(watched, event);
}

void Pvx_AddPipeDlg::changeEvent(QEvent* event) {
    NetworkForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && attached()) model_.activate();
}

void Pvx_AddPipeDlg::sync() {
    setWindowTitle(toQString(model_.caption));
    ShowList(codeList, model_.codeList);
    for (int k = 0; k < 4; ++k) {
        ShowChecked(optConnect[k], model_.optConnect == k);
        optConnect[k]->setEnabled(model_.optEnabled[static_cast<std::size_t>(k)]);
        lblWithOffset[k]->setText(toQString(model_.lblWithOffset[static_cast<std::size_t>(k)]));
        lblWithOffset[k]->setVisible(model_.optConnect == k);
    }
    ShowText(txtOffset, model_.txtOffset);
    ShowText(txtInvert, model_.txtInvert);
    txtOffset->setVisible(model_.optConnect == AddPipeDialog::kBackdropOutlet);
    txtInvert->setVisible(model_.optConnect == AddPipeDialog::kBackdropInvert);
    ShowText(txtUpOffset, model_.txtUpOffset);
    ShowText(txtDownOffset, model_.txtDownOffset);
    ShowChecked(chkStraight, model_.chkStraight);
    lblArc->setVisible(model_.radiusVisible);
    txtRadius->setVisible(model_.radiusVisible);
    for (int k = 0; k < 2; ++k) {
        optRadius[k]->setVisible(model_.radiusVisible);
        ShowChecked(optRadius[k], model_.optRadius == k);
    }
    // The radius box stands on the row of the chosen way of giving it.
    txtRadius->move(txtRadius->x(), optRadius[model_.optRadius == 1 ? 1 : 0]->y());
    ShowText(txtRadius, model_.txtRadius);
    lblLength->setText(toQString(model_.lblLength));
    lblGradient->setText(toQString(model_.lblGradient));
    pic->redraw();
    if (model_.focusCodeList) {
        model_.focusCodeList = false;
        codeList->setFocus();
    }
}

}  // namespace fluvanta::forms
