#include "plan/forms/Pvx_AddPointDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

Pvx_AddPointDlg::Pvx_AddPointDlg(AddPointDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_AddPointDlg"));
    setWindowTitle(toQString(model.caption));
    MakeLabel(this, "Add Point at", 120, 60, 2000, 255, "Label1")->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* frame = MakeFrame(this, "", 120, 300, 6420, 435, "levelOptFrame");
    const char* captions[] = {"Level from &model", "&Null level", "Enter level", "Level from l&ine"};
    const double lefts[] = {3240, 1680, 120, 4800};
    for (int k = 0; k < 4; ++k) {
        levelOpt[k] = MakeOption(frame, captions[k], lefts[k], 90, 1500, 255);
        levelOpt[k]->setObjectName(QStringLiteral("levelOpt%1").arg(k));
        connect(levelOpt[k], &QRadioButton::clicked, this, [this, k] { model_.clickLevelOpt(k); });
    }
    const char* left[] = {"East: ", "North: ", "Cover Level: ", "Invert Level: "};
    for (int i = 0; i < 4; ++i) {
        Label2[i + 1] = MakeLabel(this, left[i], 120, 900 + i * 420, 1200, 315);
        Label2[i + 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < 3; ++i) {
        NewPt[i] = MakeEdit(this, 1380, 900 + i * 420, 1700, 315);
        NewPt[i]->setObjectName(QStringLiteral("NewPt%1").arg(i));
        NewPt[i]->setAlignment(Qt::AlignRight);
        connect(NewPt[i], &QLineEdit::textEdited, this, [this, i](const QString& t) { model_.NewPt[i] = fromQString(t); });
        WatchBox(NewPt[i], nullptr, nullptr);
    }
    Invert = MakeEdit(this, 1380, 900 + 3 * 420, 1700, 315, "Invert");
    Invert->setAlignment(Qt::AlignRight);
    connect(Invert, &QLineEdit::textEdited, this, [this](const QString& t) { model_.Invert = fromQString(t); });
    WatchBox(Invert, nullptr, nullptr);
    const char* right[] = {"Node ID: ", "Node Type: ", "Cover Type: ", "Slab Type: ", "Reducer Type: "};
    for (int i = 0; i < 5; ++i) {
        QLabel* l = MakeLabel(this, right[i], 3120, 900 + i * 420, 1380, 315);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 0) Label2[0] = l;
        if (i >= 2) Label2[i + 3] = l;
    }
    NodeID = MakeEdit(this, 4560, 900, 2040, 315, "NodeID");
    NodeID->setMaxLength(100);
    connect(NodeID, &QLineEdit::textEdited, this, [this](const QString& t) { model_.NodeID = fromQString(t); });
    QComboBox** lists[] = {&codeList, &cboCovers, &cboSlabs, &cboReducers};
    ItemList* items[] = {&model_.codeList, &model_.cboCovers, &model_.cboSlabs, &model_.cboReducers};
    const char* names[] = {"codeList", "cboCovers", "cboSlabs", "cboReducers"};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = MakeCombo(this, 4560, 900 + (i + 1) * 420, 2040, 315, names[i]);
        ItemList* list = items[i];
        connect(*lists[i], qOverload<int>(&QComboBox::activated), this, [list](int index) { list->setListIndex(index); });
    }
    OkButton = MakeButton(this, "OK", 240, 3000, 1095, 375, "OkButton");
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, "Cancel", 1500, 3000, 1095, 375, "CancelButton");
    connect(OkButton, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    // North above East: the two rows change places, the boxes keep their meaning.
    if (model_.northFirst) {
        const QRect e = NewPt[0]->geometry(), le = Label2[1]->geometry();
        NewPt[0]->setGeometry(NewPt[1]->geometry());
        Label2[1]->setGeometry(Label2[2]->geometry());
        NewPt[1]->setGeometry(e);
        Label2[2]->setGeometry(le);
    }
    fixClientSize(clientSize(AddPointDialog::kWidth, AddPointDialog::kHeight));
    refresh();
}

void Pvx_AddPointDlg::sync() {
    setWindowTitle(toQString(model_.caption));
    for (int k = 0; k < 4; ++k) {
        levelOpt[k]->setVisible(model_.levelOptVisible[static_cast<std::size_t>(k)]);
        ShowChecked(levelOpt[k], model_.levelOpt == k);
    }
    for (int i = 0; i < 3; ++i) ShowText(NewPt[i], model_.NewPt[static_cast<std::size_t>(i)]);
    NewPt[2]->setEnabled(model_.coverEnabled);
    ShowText(Invert, model_.Invert);
    ShowText(NodeID, model_.NodeID);
    ShowList(codeList, model_.codeList);
    ShowList(cboCovers, model_.cboCovers);
    ShowList(cboSlabs, model_.cboSlabs);
    ShowList(cboReducers, model_.cboReducers);
    if (model_.focusNodeId) {
        model_.focusNodeId = false;
        NodeID->setFocus();
        NodeID->selectAll();
    }
}

}  // namespace fluvanta::forms
