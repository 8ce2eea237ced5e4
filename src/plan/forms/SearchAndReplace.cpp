#include "plan/forms/SearchAndReplace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

SearchAndReplace::SearchAndReplace(FindReplaceDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false), model_(model) {
    setObjectName(QStringLiteral("SearchAndReplace"));
    setHidesOnceActive(true);  // Ctrl+F then Escape at once
    FindLabel = MakeLabel(this, "&Find What:", 120, 150, 1260, 255, "FindLabel");
    FindBox = MakeEdit(this, 1440, 120, 2700, 315, "FindBox");
    FindLabel->setBuddy(FindBox);
    ReplaceLabel = MakeLabel(this, "&Replace With:", 120, 570, 1260, 255, "ReplaceLabel");
    ReplaceBox = MakeEdit(this, 1440, 540, 2700, 315, "ReplaceBox");
    ReplaceLabel->setBuddy(ReplaceBox);
    ThisCol = MakeCheck(this, "Current Column Only", 120, 1000, 3000, 255, "ThisCol");
    MatchWholeWord = MakeCheck(this, "Match &Whole Word Only", 120, 1330, 3000, 255, "MatchWholeWord");
    MatchCase = MakeCheck(this, "Match &Case", 120, 1660, 3000, 255, "MatchCase");
    OkButton = MakeButton(this, "Find", 4320, 120, 1335, 375, "OkButton");
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, "Cancel", 4320, 540, 1335, 375, "CancelButton");
    Replace = MakeButton(this, "Replace...", 4320, 960, 1335, 375, "Replace");
    Replace_All = MakeButton(this, "Replace &All", 4320, 1380, 1335, 375, "Replace_All");
    connect(FindBox, &QLineEdit::textEdited, this, [this](const QString& t) { model_.setFindText(fromQString(t)); });
    connect(ReplaceBox, &QLineEdit::textEdited, this, [this](const QString& t) { model_.ReplaceBox = fromQString(t); });
    WatchBox(FindBox, nullptr, nullptr);
    WatchBox(ReplaceBox, nullptr, nullptr);
    connect(ThisCol, &QCheckBox::toggled, this, [this](bool on) { model_.ThisCol = on; });
    connect(MatchWholeWord, &QCheckBox::toggled, this, [this](bool on) { model_.MatchWholeWord = on; });
    connect(MatchCase, &QCheckBox::toggled, this, [this](bool on) { model_.MatchCase = on; });
    connect(OkButton, &QPushButton::clicked, this, [this] { model_.clickFind(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    connect(Replace, &QPushButton::clicked, this, [this] { model_.clickReplace(); });
    connect(Replace_All, &QPushButton::clicked, this, [this] { model_.clickReplaceAll(); });
    fixClientSize(clientSize(FindReplaceDialog::kWidth, FindReplaceDialog::kHeight));
    refresh();
}

void SearchAndReplace::showEvent(QShowEvent* event) {
    NetworkForm::showEvent(event);
    FindBox->setFocus();
    model_.activate();
}

void SearchAndReplace::sync() {
    setWindowTitle(toQString(model_.caption));
    ShowText(FindBox, model_.FindBox);
    ShowText(ReplaceBox, model_.ReplaceBox);
    ReplaceLabel->setVisible(model_.replaceVisible);
    ReplaceBox->setVisible(model_.replaceVisible);
    OkButton->setText(toQString(model_.okCaption));
    OkButton->setEnabled(model_.okEnabled);
    Replace->setText(toQString(model_.replaceCaption));
    Replace->setVisible(model_.replaceButtonVisible);
    Replace->setEnabled(model_.replaceButtonEnabled);
    Replace_All->setVisible(model_.replaceAllVisible);
    Replace_All->setEnabled(model_.replaceAllEnabled);
    ThisCol->setVisible(model_.thisColVisible);
    ShowChecked(ThisCol, model_.ThisCol);
    ShowChecked(MatchWholeWord, model_.MatchWholeWord);
    ShowChecked(MatchCase, model_.MatchCase);
}

}  // namespace fluvanta::forms
