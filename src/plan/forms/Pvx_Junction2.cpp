#include "plan/forms/Pvx_Junction2.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/AngleText.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {

QLabel* Square(QWidget* parent, double l, double t, const char* colour) {
    QLabel* s = MakeLabel(parent, "", l, t, 180, 180);
    s->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(QLatin1String(colour)));
    return s;
}

QLabel* Field(QWidget* parent, double l, double t, double w, const char* name) {
    QLabel* f = MakeLabel(parent, "", l, t, w, 285, name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setAutoFillBackground(true);
    return f;
}

}  // namespace

Pvx_Junction2::Pvx_Junction2(JunctionWizardDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false), model_(model) {
    setObjectName(QStringLiteral("Pvx_Junction2"));
    const char* titles[] = {"", "1. Select main pipe: ", "2. Select upstream junction node: ",
                            "3. Set connection point:  ", "4. Set connection level: "};
    for (int k = 1; k <= 4; ++k) {
        Frame[k] = MakeFrame(this, titles[k], 60, 60 + (k - 1), 7455, 2175);
        Frame[k]->setObjectName(QStringLiteral("Frame%1").arg(k));
    }
    // Step 1.
    QWidget* f = Frame[1];
    Square(f, 240, 480, "red");
    MakeLabel(f, "Upstream Node", 480, 420, 1560, 285);
    mainUp = MakeEdit(f, 2100, 420, 1600, 285, "mainUp");
    Square(f, 240, 900, "blue");
    MakeLabel(f, "Downstream Node", 480, 840, 1560, 285);
    mainDown = MakeEdit(f, 2100, 840, 1600, 285, "mainDown");
    MakeLabel(f, "offsets", 3840, 150, 900, 255);
    txtUpOff = MakeEdit(f, 3840, 420, 900, 285, "txtUpOff");
    txtDownOff = MakeEdit(f, 3840, 840, 900, 285, "txtDownOff");
    for (QLineEdit* e : {mainUp, mainDown, txtUpOff, txtDownOff}) e->setReadOnly(true);
    btnUseLast = MakeButton(f, "use Last", 240, 1440, 975, 315, "btnUseLast");
    lblLastTitle = MakeLabel(f, "Last: ", 1320, 1455, 600, 285, "lblLastTitle");
    lblUseLast = MakeLabel(f, "", 1860, 1455, 5200, 285, "lblUseLast");
    // Step 2.
    f = Frame[2];
    Square(f, 240, 600, "yellow");
    MakeLabel(f, "Junction node", 480, 540, 1300, 285);
    cboNodeId = MakeCombo(f, 1860, 540, 2400, 315, "cboNodeId");
    cboNodeId->setEditable(true);
    // Step 3.
    f = Frame[3];
    Square(f, 240, 480, "lime");
    MakeLabel(f, "Angle from main downstream node", 480, 420, 2880, 285);
    angle = MakeEdit(f, 3480, 420, 1000, 285, "angle");
    angle->setMaxLength(7);
    std::string degree(1, kDegreeSign);
    btn45deg = MakeButton(f, "45 " + degree, 4680, 420, 660, 315, "btn45deg");
    btn60deg = MakeButton(f, "60 " + degree, 5400, 420, 660, 315, "btn60deg");
    btn90deg = MakeButton(f, "90 " + degree, 6120, 420, 660, 315, "btn90deg");
    MakeLabel(f, "OR", 1800, 900, 600, 285);
    MakeLabel(f, "Distance from main downstream node", 480, 1380, 2880, 285);
    Dist = MakeEdit(f, 3480, 1380, 1000, 285, "Dist");
    for (QLineEdit* e : {angle, Dist}) e->setAlignment(Qt::AlignRight);
    // Step 4.
    f = Frame[4];
    MakeLabel(f, "Junction Pipe Type", 240, 330, 1800, 285);
    cboJType = MakeCombo(f, 2040, 300, 1440, 315, "cboJType");
    MakeLabel(f, "Join Junction to Main Pipe at", 240, 720, 2700, 285);
    const char* joins[] = {"Invert to Invert", "Invert to Other ", "Center to Center", "Soffit to Soffit"};
    for (int k = 0; k < 4; ++k) {
        optJoinAt[k] = MakeOption(f, joins[k], 240, 1000 + k * 270, 1800, 255);
        optJoinAt[k]->setObjectName(QStringLiteral("optJoinAt%1").arg(k));
        connect(optJoinAt[k], &QRadioButton::clicked, this, [this, k] { model_.optJoinAt_Click(k); });
    }
    manualInvert = MakeLabel(f, "Height above Main Pipe invert", 2100, 1000, 2100, 285, "manualInvert");
    manualJuncInvert = MakeEdit(f, 2100, 1300, 900, 285, "manualJuncInvert");
    lblUnits = MakeLabel(f, "(m)", 3060, 1300, 400, 285, "lblUnits");
    MakeLabel(f, "main pipe top", 3600, 240, 1320, 255);
    mpTop = Field(f, 3600, 480, 1000, "mpTop");
    MakeLabel(f, "connection", 3600, 800, 1320, 255);
    juncInv = Field(f, 3600, 1040, 1000, "juncInv");
    MakeLabel(f, "main pipe invert", 3600, 1360, 1320, 255);
    mpInvert = Field(f, 3600, 1600, 1000, "mpInvert");
    MakeLabel(f, "1 :", 3600, 1920, 300, 255);
    lblGradient = MakeLabel(f, "n", 3900, 1920, 1000, 255, "lblGradient");
    picConnect = new PictureBox(f, 0xE0E0E0);
    picConnect->setObjectName(QStringLiteral("picConnect"));
    picConnect->setGeometry(toPixels(4920, 660, 2100, 1470));
    picConnect->draw = [this](Canvas& c) { model_.drawConnection(c); };
    // The checklist.
    frameCheck = MakeFrame(this, "Checklist", 7620, 60, 2715, 2175, "frameCheck");
    const char* checks[] = {"Down node", "Up node", "Junc node", "Junc distance", "Junc pipe", "Connection invert"};
    for (int i = 0; i < 6; ++i) {
        MakeLabel(frameCheck, checks[i], 90, 270 + i * 300, 1620, 255);
        lblValues[i] = MakeLabel(frameCheck, "", 1740, 270 + i * 300, 930, 255);
        lblValues[i]->setObjectName(QStringLiteral("lblValues%1").arg(i));
    }
    CancelButton = MakeButton(this, "Cancel", 360, 2600, 975, 415, "CancelButton");
    btnRepeat = MakeButton(this, "Next Junction", 3000, 2600, 1335, 415, "btnRepeat");
    btnBack = MakeButton(this, "Back", 5040, 2600, 975, 415, "btnBack");
    btnNext = MakeButton(this, "Next", 6240, 2600, 975, 415, "btnNext");
    btnNext->setDefault(true);
    btnHelp = MakeButton(this, "Help", 6720, 300, 615, 315, "btnHelp");
    btnHelp->raise();

    connect(btnUseLast, &QPushButton::clicked, this, [this] { model_.clickUseLast(); });
    connect(cboNodeId, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.clickNodeList(i); });
    connect(cboNodeId->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        typingNode_ = true;
        model_.typeNodeText(fromQString(t));
        typingNode_ = false;
    });
    WatchBox(cboNodeId->lineEdit(), nullptr, [this](bool) { model_.leaveNodeList(); });
    cboNodeId->installEventFilter(this);
    connect(angle, &QLineEdit::textEdited, this, [this](const QString& t) { model_.typeAngle(fromQString(t)); });
    connect(Dist, &QLineEdit::textEdited, this, [this](const QString& t) { model_.typeDist(fromQString(t)); });
    // Back and Cancel do not check the box being left.
    WatchBox(angle, CancelButton, [this](bool toCancel) {
        if (!toCancel && QApplication::focusWidget() != btnBack) model_.leaveAngle();
    });
    WatchBox(Dist, CancelButton, [this](bool toCancel) {
        if (!toCancel && QApplication::focusWidget() != btnBack) model_.leaveDist();
    });
    connect(btn45deg, &QPushButton::clicked, this, [this] { model_.clickAngleButton(45); });
    connect(btn60deg, &QPushButton::clicked, this, [this] { model_.clickAngleButton(60); });
    connect(btn90deg, &QPushButton::clicked, this, [this] { model_.clickAngleButton(90); });
    connect(cboJType, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.clickJType(i); });
    connect(manualJuncInvert, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.setManualJuncInvert(fromQString(t)); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    connect(btnRepeat, &QPushButton::clicked, this, [this] { model_.clickRepeat(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { model_.clickBack(); });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        takeTypedNode();
        model_.clickNext();
    });
    connect(btnHelp, &QPushButton::clicked, this, [this] { model_.clickHelp(); });
    fixClientSize(clientSize(JunctionWizardDialog::kShownWidth, JunctionWizardDialog::kShownHeight));
    refresh();
}

void Pvx_Junction2::takeTypedNode() {
    TakeTypedEntry(cboNodeId, model_.cboNodeId, [this](const std::string& t) { model_.chooseTypedNode(t); });
}

bool Pvx_Junction2::eventFilter(QObject* watched, QEvent* event) {
    // Not when its own list drops down: the choice is still being made.
    if (watched == cboNodeId && event->type() == QEvent::FocusOut &&
        static_cast<const QFocusEvent&>(*event).reason() != Qt::PopupFocusReason)
        takeTypedNode();
    return NetworkForm::eventFilter(watched, event);
}

void Pvx_Junction2::sync() {
    setWindowTitle(toQString(model_.caption));
    for (int k = 1; k <= 4; ++k) Frame[k]->setVisible(model_.step == k);
    ShowText(mainUp, model_.mainUp);
    ShowText(mainDown, model_.mainDown);
    ShowText(txtUpOff, model_.txtUpOff);
    ShowText(txtDownOff, model_.txtDownOff);
    for (QWidget* w : std::initializer_list<QWidget*>{btnUseLast, lblLastTitle, lblUseLast})
        w->setVisible(model_.useLastVisible);
    lblUseLast->setText(toQString(model_.lastMainPipe()));
    {
        // While a node is being typed the box keeps its text: it is taken
        // when the box is left or Next is pressed.
        const QString typed = cboNodeId->currentText();
        ShowList(cboNodeId, model_.cboNodeId);
        if (typingNode_ && cboNodeId->currentText() != typed) {
            const QSignalBlocker hold(cboNodeId);
            cboNodeId->setEditText(typed);
        }
    }
    ShowText(angle, model_.angle);
    ShowText(Dist, model_.Dist);
    Dist->setStyleSheet(model_.distRed ? QStringLiteral("background-color: #ff0000; font-weight: bold;") : QString());
    ShowList(cboJType, model_.cboJType);
    for (int k = 0; k < 4; ++k) ShowChecked(optJoinAt[k], model_.optJoinAt == k);
    for (QWidget* w : std::initializer_list<QWidget*>{manualJuncInvert, manualInvert, lblUnits})
        w->setVisible(model_.manualVisible);
    ShowText(manualJuncInvert, model_.manualJuncInvert);
    mpTop->setText(toQString(model_.mpTop));
    mpInvert->setText(toQString(model_.mpInvert));
    juncInv->setText(toQString(model_.juncInv));
    juncInv->setVisible(model_.juncInvVisible);
    ShowBackground(mpTop, JunctionWizardDialog::kPink, model_.mainLevelsPink);
    ShowBackground(mpInvert, JunctionWizardDialog::kPink, model_.mainLevelsPink);
    lblGradient->setText(toQString(model_.lblGradient));
    ShowBackground(lblGradient, JunctionWizardDialog::kRed, model_.gradientRed);
    for (std::size_t i = 0; i < 6; ++i) lblValues[i]->setText(toQString(model_.lblValues[i]));
    btnNext->setText(toQString(model_.nextCaption));
    btnNext->setEnabled(model_.nextEnabled || model_.step > 1);
    btnBack->setEnabled(model_.backEnabled);
    btnRepeat->setEnabled(model_.repeatEnabled);
    CancelButton->setEnabled(model_.cancelEnabled);
    picConnect->redraw();
    if (!model_.focus.empty()) {
        const std::string to = model_.focus;
        model_.focus.clear();
        QWidget* w = CancelButton;
        if (to == "Next") w = btnNext;
        if (to == "cboNodeId") w = cboNodeId;
        if (to == "angle") w = angle;
        if (to == "cboJType") w = cboJType;
        if (to == "manualJuncInvert") w = manualJuncInvert;
        if (w->isVisible()) w->setFocus();
    }
}

JuncHelpDlg::JuncHelpDlg(JunctionHelpDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false), model_(model) {
    setObjectName(QStringLiteral("JuncHelpDlg"));
    setWindowTitle(toQString(model.caption));
    setFixedSize(230, 230);
    picture = new PictureBox(this);
    picture->setGeometry(10, 10, 210, 210);
    picture->draw = [](Canvas& c) { JunctionHelpDialog::drawDiagram(c); };
}

}  // namespace fluvanta::forms
