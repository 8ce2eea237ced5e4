#include "users/accounts/forms/AdminDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {
namespace {

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Every character shows as "#"; the text never leaves the box but to the model.
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 35");
    return box;
}

QHBoxLayout* buttonRow(QPushButton*& ok, QPushButton*& cancel, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton("OK", parent);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", parent);
    cancel->setObjectName("CancelButton");
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

// ---- Enter Authorisation ------------------------------------------------------------

GetSupervisorPasswordDlg::GetSupervisorPasswordDlg(SupervisorPasswordModel& model, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName("GetSupervisorPasswordDlg");
    setWindowTitle(SupervisorPasswordModel::kCaption);
    auto* layout = new QVBoxLayout(this);
    Label3 = new QLabel(SupervisorPasswordModel::kPrompt, this);
    Label3->setWordWrap(true);
    layout->addWidget(Label3);
    auto* grid = new QGridLayout;
    SuperNameBox = new QLineEdit(this);
    SuperNameBox->setObjectName("SuperNameBox");
    SuperPasswordBox = passwordBox(this, "SuperPasswordBox");
    // Either box selects its whole text on getting the focus, so a wrong
    // name or password is typed over.
    selectAllOnFocus(SuperNameBox);
    selectAllOnFocus(SuperPasswordBox);
    auto* l1 = new QLabel("Enter supervisor &name:", this);
    l1->setBuddy(SuperNameBox);
    auto* l2 = new QLabel("Enter supervisor &password:", this);
    l2->setBuddy(SuperPasswordBox);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(SuperNameBox, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(SuperPasswordBox, 1, 1);
    layout->addLayout(grid);
    layout->addLayout(buttonRow(OKButton, CancelButton, this));
    setFixedWidth(toPixels(5400));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.SuperNameBox = fromQString(SuperNameBox->text());
        model_.SuperPasswordBox = fromQString(SuperPasswordBox->text());
        model_.clickOK();
        if (model_.hidden) return accept();
        QLineEdit* box = model_.focus == SupervisorPasswordModel::Focus::Name ? SuperNameBox : SuperPasswordBox;
        box->setFocus();
        box->selectAll();
    });
    connect(CancelButton, &QPushButton::clicked, this, &GetSupervisorPasswordDlg::reject);
}

void GetSupervisorPasswordDlg::reject() {
    model_.clickCancel();
    QDialog::reject();
}

// ---- Create New User ----------------------------------------------------------------

CreateNewUserDlg::CreateNewUserDlg(CreateNewUserModel& model, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName("CreateNewUserDlg");
    setWindowTitle(CreateNewUserModel::kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    NewUserNameBox = new QLineEdit(toQString(model.NewUserNameBox), this);
    NewUserNameBox->setObjectName("NewUserNameBox");
    auto* l1 = new QLabel("New &user:", this);
    l1->setBuddy(NewUserNameBox);
    top->addWidget(l1, 0, 0);
    top->addWidget(NewUserNameBox, 0, 1);
    layout->addLayout(top);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(new QLabel(CreateNewUserModel::kMinimum, this));
    auto* grid = new QGridLayout;
    NewPasswordBox = passwordBox(this, "NewPasswordBox");
    VerifyPasswordBox = passwordBox(this, "VerifyPasswordBox");
    auto* l2 = new QLabel("New user's &password:", this);
    l2->setBuddy(NewPasswordBox);
    auto* l3 = new QLabel("&Verify password:", this);
    l3->setBuddy(VerifyPasswordBox);
    grid->addWidget(l2, 0, 0);
    grid->addWidget(NewPasswordBox, 0, 1);
    grid->addWidget(l3, 1, 0);
    grid->addWidget(VerifyPasswordBox, 1, 1);
    layout->addLayout(grid);
    layout->addLayout(buttonRow(OKButton, CancelButton, this));
    setFixedWidth(toPixels(5400));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.NewUserNameBox = fromQString(NewUserNameBox->text());
        model_.NewPasswordBox = fromQString(NewPasswordBox->text());
        model_.VerifyPasswordBox = fromQString(VerifyPasswordBox->text());
        model_.clickOK();
        if (model_.hidden) return accept();
        NewPasswordBox->setFocus();
    });
    connect(CancelButton, &QPushButton::clicked, this, &CreateNewUserDlg::reject);
}

void CreateNewUserDlg::reject() {
    model_.clickCancel();
    QDialog::reject();
}

void CreateNewUserDlg::keyReleaseEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyReleaseEvent(event);
}

// ---- Set User Access Rights ------------------------------------------------------------

NewUserAuthsDlg::NewUserAuthsDlg(NewUserAuthsModel& model, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName("NewUserAuthsDlg");
    setWindowTitle(NewUserAuthsModel::kCaption);
    if (model_.ModuleList.empty()) model_.load();
    auto* layout = new QVBoxLayout(this);
    PromptLabel = new QLabel(NewUserAuthsModel::kPrompt, this);
    PromptLabel->setWordWrap(true);
    layout->addWidget(PromptLabel);
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* l1 = new QLabel("&Module:", this);
    ModuleList = new QListWidget(this);
    ModuleList->setObjectName("ModuleList");
    l1->setBuddy(ModuleList);
    for (const std::string& m : model_.ModuleList) ModuleList->addItem(toQString(m));
    left->addWidget(l1);
    left->addWidget(ModuleList);
    middle->addLayout(left, 3);
    UsernameFrame = new QGroupBox("Privileges", this);
    UsernameFrame->setObjectName("UsernameFrame");
    auto* options = new QVBoxLayout(UsernameFrame);
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(NewUserAuthsModel::kLevelCaptions[static_cast<std::size_t>(i)], UsernameFrame);
        option->setObjectName(QString("AuthorityOpt%1").arg(i));
        options->addWidget(option);
        AuthorityOpt.push_back(option);
        connect(option, &QRadioButton::clicked, this, [this, i] {
            model_.clickAuthority(i);
            showOptions();
        });
    }
    middle->addWidget(UsernameFrame, 2);
    layout->addLayout(middle);
    layout->addLayout(buttonRow(OKButton, CancelButton, this));
    resize(toPixels(6600), toPixels(4200));
    // A module chosen by the user's click (or keys), not the entry the list
    // makes current on taking the focus: until one is chosen the privileges
    // stay disabled, so that none is given to a module no one picked.
    connect(ModuleList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = ModuleList->selectedItems();
        if (chosen.isEmpty()) return;
        model_.clickModule(ModuleList->row(chosen.front()));
        showOptions();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.clickOK();
        if (model_.hidden) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &NewUserAuthsDlg::reject);
    showOptions();
}

void NewUserAuthsDlg::showOptions() {
    for (std::size_t i = 0; i < AuthorityOpt.size(); ++i) {
        const QSignalBlocker block(AuthorityOpt[i]);
        AuthorityOpt[i]->setEnabled(model_.optionsEnabled);
        AuthorityOpt[i]->setChecked(static_cast<int>(i) == model_.AuthorityOpt);
    }
}

void NewUserAuthsDlg::reject() {
    model_.clickCancel();
    QDialog::reject();
}

void NewUserAuthsDlg::keyReleaseEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyReleaseEvent(event);
}

}  // namespace fluvanta::forms
