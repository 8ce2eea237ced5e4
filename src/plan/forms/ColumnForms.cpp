#include "plan/forms/ColumnForms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

// ---- Pvx_AddColumn ---------------------------------------------------------------------------

Pvx_AddColumn::Pvx_AddColumn(AddColumnDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_AddColumn"));
    setWindowTitle(toQString(model.caption));
    QLabel* q = MakeLabel(this, "Will this column be used for storing lengths or quantites?", 120, 120, 3150, 495, "Label1");
    q->setWordWrap(true);
    opt[0] = MakeOption(this, "Lengths", 360, 720, 1335, 255, "opt0");
    opt[1] = MakeOption(this, "Quantities", 1800, 720, 1335, 255, "opt1");
    Label2 = MakeLabel(this, "", 120, 1140, 3150, 495, "Label2");
    Label2->setWordWrap(true);
    Text1 = MakeEdit(this, 360, 1740, 2655, 315, "Text1");
    Text1->setAlignment(Qt::AlignCenter);
    btnOK = MakeButton(this, "OK", 480, 2280, 1095, 375, "btnOK");
    btnOK->setDefault(true);
    btnCancel = MakeButton(this, "Cancel", 1800, 2280, 1095, 375, "btnCancel");
    for (int k = 0; k < 2; ++k) connect(opt[k], &QRadioButton::clicked, this, [this, k] { model_.clickOpt(k); });
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { model_.Text1 = fromQString(t); });
    WatchBox(Text1, nullptr, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(AddColumnDialog::kWidth, AddColumnDialog::kHeight));
    refresh();
}

void Pvx_AddColumn::showEvent(QShowEvent* event) {
    NetworkForm::showEvent(event);
    model_.activate();
}

void Pvx_AddColumn::sync() {
    for (int k = 0; k < 2; ++k) ShowChecked(opt[k], model_.opt == k);
    Label2->setText(toQString(model_.Label2));
    Text1->setVisible(model_.text1Visible);
    ShowText(Text1, model_.Text1);
    if (model_.focusText1 && model_.text1Visible) {
        model_.focusText1 = false;
        Text1->setFocus();
    }
}

// ---- Pvx_ColumnEditor ------------------------------------------------------------------------

Pvx_ColumnEditor::Pvx_ColumnEditor(ColumnEditorDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_ColumnEditor"));
    setWindowTitle(toQString(model.caption));
    QLabel* l5 = MakeLabel(this, "Click column header to select column.", 120, 60, 6000, 315, "Label5");
    QFont f = l5->font();
    f.setPointSizeF(9.75);
    l5->setFont(f);
    fpEdit = new GridView(model.fpEdit, this);
    fpEdit->setObjectName(QStringLiteral("fpEdit"));
    fpEdit->setGeometry(toPixels(120, 420, 9330, 2100));
    fpEdit->setTabsShown(false);
    // A header click selects the column (within the item columns).
    model.fpEdit.events().click = [this](std::int32_t col, std::int32_t row) {
        if (row < 1) model_.clickHeader(col);
    };
    QFont arrows = font();
    arrows.setPointSize(12);
    arrows.setBold(true);
    btnLeft = MakeButton(this, "<", 120, 2640, 495, 375, "btnLeft");
    btnRight = MakeButton(this, ">", 660, 2640, 495, 375, "btnRight");
    btnLeft->setFont(arrows);
    btnRight->setFont(arrows);
    MakeLabel(this, "The selected column will be shifted.", 1260, 2670, 3300, 315, "Label1");
    btnAdd = MakeButton(this, "Add Column", 120, 3090, 1455, 375, "btnAdd");
    MakeLabel(this, "Column will be added to end of list.", 1680, 3120, 5400, 315, "Label2");
    btnDel = MakeButton(this, "Delete Column", 120, 3540, 1455, 375, "btnDel");
    MakeLabel(this, "The selected column will be deleted.", 1680, 3570, 5400, 315, "Label3");
    btnEdit = MakeButton(this, "Rename Column", 4560, 2640, 1635, 375, "btnEdit");
    QLabel* l4 = MakeLabel(this, "The selected column label will be modified, but the column data will remain unchanged.",
                           6300, 2580, 3150, 660, "Label4");
    l4->setWordWrap(true);
    btnOK = MakeButton(this, "OK", 7260, 3540, 975, 375, "btnOK");
    btnCancel = MakeButton(this, "Cancel", 8400, 3540, 975, 375, "btnCancel");
    connect(btnLeft, &QPushButton::clicked, this, [this] { model_.clickLeft(); });
    connect(btnRight, &QPushButton::clicked, this, [this] { model_.clickRight(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { model_.clickAdd(); });
    connect(btnDel, &QPushButton::clicked, this, [this] {
        model_.clickDelete();
        btnCancel->setFocus();
    });
    connect(btnEdit, &QPushButton::clicked, this, [this] { model_.clickRename(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(ColumnEditorDialog::kWidth, ColumnEditorDialog::kHeight));
    refresh();
}

Pvx_ColumnEditor::~Pvx_ColumnEditor() { model_.fpEdit.events().click = nullptr; }

void Pvx_ColumnEditor::showEvent(QShowEvent* event) {
    NetworkForm::showEvent(event);
    model_.activate();
    btnCancel->setFocus();
}

void Pvx_ColumnEditor::sync() { btnDel->setEnabled(model_.delEnabled); }

}  // namespace fluvanta::forms
