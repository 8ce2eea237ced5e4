#include "common/dialogs/forms/SelectionForms.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs/DialogState.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, OK (the default) while
    // none has it.
    b->setAutoDefault(true);
    return b;
}

void fillWidget(QListWidget* widget, const ItemList& items) {
    const QSignalBlocker block(widget);
    widget->clear();
    for (int i = 0; i < items.ListCount(); ++i) {
        widget->addItem(toQString(items.List(i)));
        widget->item(i)->setSelected(items.Selected(i));
    }
    if (items.ListIndex() >= 0) widget->setCurrentRow(items.ListIndex(), QItemSelectionModel::NoUpdate);
}

void readWidget(const QListWidget* widget, ItemList& items) {
    for (int i = 0; i < items.ListCount() && i < widget->count(); ++i)
        items.setSelected(i, widget->item(i)->isSelected());
}

}  // namespace

// ---------------------------------------------------------- Multiselector --

Pvx_Multiselector::Pvx_Multiselector(MultiselectorModel& model, const DialogMetrics& metrics, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model), metrics_(metrics) {
    using M = MultiselectorModel;
    setObjectName(QStringLiteral("Pvx_Multiselector"));
    Prompt = new QLabel(toQString(model.prompt), this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setGeometry(toPixels(180, 120, 3000, 375));
    ItemList = new QListWidget(this);
    ItemList->setObjectName(QStringLiteral("ItemList"));
    ItemList->setSelectionMode(QAbstractItemView::MultiSelection);
    Prompt->setBuddy(ItemList);

    OKButton = button(this, "OKButton", QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = button(this, "CancelButton", QStringLiteral("Cancel"));
    AllButton = button(this, "AllButton", QStringLiteral("&All"));
    NoneButton = button(this, "NoneButton", QStringLiteral("&None"));
    cmdOptions = button(this, "cmdOptions", QStringLiteral("String Graphics"));
    SelectedPtsCheck = new QCheckBox(QStringLiteral("Selected points only"), this);
    SelectedPtsCheck->setObjectName(QStringLiteral("SelectedPtsCheck"));
    SelectedPtsCheck->setGeometry(toPixels(M::kListLeft, M::kCheckTop, 3000, 255));

    connect(OKButton, &QPushButton::clicked, this, [this] {
        fromList();
        model_.selectedPtsCheck = SelectedPtsCheck->isChecked();
        model_.clickOK();
        done(QDialog::Accepted);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(AllButton, &QPushButton::clicked, this, [this] {
        model_.clickAll();
        toList();
    });
    connect(NoneButton, &QPushButton::clicked, this, [this] {
        model_.clickNone();
        toList();
    });
    connect(cmdOptions, &QPushButton::clicked, this, [this] {
        fromList();
        model_.clickOptions();
        if (model_.state() == DialogState::Hidden) done(QDialog::Accepted);
    });
    toList();
    Form_Activate();
}

void Pvx_Multiselector::toList() { fillWidget(ItemList, model_.itemList); }
void Pvx_Multiselector::fromList() { readWidget(ItemList, model_.itemList); }

void Pvx_Multiselector::Form_Activate() {
    using M = MultiselectorModel;
    setWindowTitle(toQString(model_.caption));
    const MultiselectorLayout L = model_.activate(metrics_);
    setFixedSize(clientSize(L.width, L.height));
    ItemList->setGeometry(toPixels(M::kListLeft, M::kListTop, L.listWidth, M::kListHeight));
    OKButton->setGeometry(toPixels(L.buttonsLeft, M::kOKTop, M::kButtonWidth, M::kButtonHeight));
    CancelButton->setGeometry(toPixels(L.buttonsLeft, M::kCancelTop, M::kButtonWidth, M::kButtonHeight));
    cmdOptions->setGeometry(toPixels(L.buttonsLeft, M::kOptionsTop, M::kButtonWidth, 495));
    AllButton->setGeometry(toPixels(L.buttonsLeft, M::kAllNoneTop, 555, 315));
    NoneButton->setGeometry(toPixels(L.noneLeft, M::kAllNoneTop, 615, 315));
    cmdOptions->setVisible(model_.cmdOptionsVisible);
    SelectedPtsCheck->setVisible(model_.selectedPtsCheckVisible);
    SelectedPtsCheck->setChecked(model_.selectedPtsCheck);
    while (opt.size() < model_.opt.size()) {
        auto* o = new QRadioButton(this);
        const int index = static_cast<int>(opt.size());
        o->setObjectName(QStringLiteral("opt%1").arg(index));
        connect(o, &QRadioButton::clicked, this, [this, index] { model_.clickOption(index); });
        opt.push_back(o);
    }
    for (std::size_t i = 0; i < model_.opt.size(); ++i) {
        const auto& s = model_.opt[i];
        opt[i]->setText(toQString(s.caption));
        opt[i]->setGeometry(toPixels(s.left, s.top, 1200, 255));
        opt[i]->setChecked(s.value);
        opt[i]->setVisible(s.visible);
    }
}

void Pvx_Multiselector::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

void Pvx_Multiselector::reject() {
    model_.clickCancel();
    QDialog::reject();
}

void Pvx_Multiselector::keyPressEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyPressEvent(event);
}

// ------------------------------------------------------------ SelectorDlg --

Pvx_SelectorDlg::Pvx_SelectorDlg(SelectorDlgModel& model, const DialogMetrics& metrics, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model), metrics_(metrics) {
    setObjectName(QStringLiteral("Pvx_SelectorDlg"));
    Prompt = new QLabel(toQString(model.prompt), this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ItemList = new QListWidget(this);
    ItemList->setObjectName(QStringLiteral("ItemList"));
    ItemList->setSelectionMode(QAbstractItemView::MultiSelection);
    ItemList->viewport()->installEventFilter(this);
    Prompt->setBuddy(ItemList);
    OKButton = button(this, "OKButton", QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = button(this, "CancelButton", QStringLiteral("Cancel"));

    connect(OKButton, &QPushButton::clicked, this, [this] {
        fromList();
        model_.clickOK();
        done(QDialog::Accepted);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(ItemList, &QListWidget::itemDoubleClicked, this, [this] {
        fromList();
        model_.doubleClickList();
        done(QDialog::Accepted);
    });
    toList();
    Form_Activate();
}

void Pvx_SelectorDlg::toList() { fillWidget(ItemList, model_.itemList); }
void Pvx_SelectorDlg::fromList() { readWidget(ItemList, model_.itemList); }

void Pvx_SelectorDlg::Form_Activate() {
    using S = SelectorDlgModel;
    setWindowTitle(toQString(model_.caption));
    const SelectorLayout L = model_.activate(metrics_);
    setFixedSize(clientSize(L.width, L.height));
    Prompt->setGeometry(toPixels(S::kPromptLeft, S::kPromptTop, L.promptWidth - 300, S::kPromptHeight));
    ItemList->setGeometry(toPixels(S::kListLeft, S::kListTop, L.listWidth, S::kListHeight));
    OKButton->setGeometry(toPixels(L.buttonsLeft, S::kOKTop, S::kButtonWidth, S::kButtonHeight));
    CancelButton->setGeometry(toPixels(L.buttonsLeft, S::kCancelTop, S::kButtonWidth, S::kButtonHeight));
}

bool Pvx_SelectorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ItemList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        std::int16_t shift = 0;
        if (mouse->modifiers() & Qt::ShiftModifier) shift |= kShiftMask;
        if (mouse->modifiers() & Qt::ControlModifier) shift |= kCtrlMask;
        if (mouse->modifiers() & Qt::AltModifier) shift |= kAltMask;
        if (shift) {
            fromList();
            model_.mouseDownOnList(shift);
            toList();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Pvx_SelectorDlg::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

void Pvx_SelectorDlg::reject() {
    model_.clickCancel();
    QDialog::reject();
}

void Pvx_SelectorDlg::keyPressEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyPressEvent(event);
}

}  // namespace fluvanta::forms
