#include "users/accounts/forms/Kyr_Open.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "users/accounts/UserFile.h"
#include "common/Globals.h"
#include "common/dialogs/AboutBox.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"
#include "users/forms/UsersForms.h"

namespace fluvanta::forms {

Kyr_Open::Kyr_Open(LoginModel& model, std::function<void()> showMainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model),
      showMainWindow_(std::move(showMainWindow)) {
    setObjectName("Kyr_Open");
    setWindowTitle(LoginModel::kCaption);
    auto* outer = new QHBoxLayout(this);
    Logo = new QLabel(this);
    Logo->setObjectName("Logo");
    Logo->setPixmap(kyrLogo().scaled(toPixels(2200), toPixels(2600), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Logo->setAlignment(Qt::AlignCenter);
    outer->addWidget(Logo);

    auto* right = new QVBoxLayout;
    Label1 = new QLabel(LoginModel::kTitle, this);
    QFont bold = font();
    bold.setBold(true);
    Label1->setFont(bold);
    right->addWidget(Label1);
    ContractCombo = new QComboBox(this);
    ContractCombo->setObjectName("ContractCombo");
    ContractCombo->setEditable(true);
    ContractCombo->setFont(bold);
    // Drawn in the window-text colours turned round, so the box stands out.
    QPalette inverted = ContractCombo->palette();
    inverted.setColor(QPalette::Base, palette().color(QPalette::WindowText));
    inverted.setColor(QPalette::Text, palette().color(QPalette::Window));
    ContractCombo->setPalette(inverted);
    right->addWidget(ContractCombo);
    auto* grid = new QGridLayout;
    OperatorBox = new QComboBox(this);
    OperatorBox->setObjectName("OperatorBox");
    OperatorBox->setEditable(true);
    OperatorBox->setFont(bold);
    PasswordBox = new QLineEdit(this);
    PasswordBox->setObjectName("PasswordBox");
    PasswordBox->setEchoMode(QLineEdit::Password);
    PasswordBox->setStyleSheet("lineedit-password-character: 35");
    PasswordBox->setFont(bold);
    auto* l6 = new QLabel("&Operator:", this);
    l6->setBuddy(OperatorBox);
    auto* l2 = new QLabel("&Password:", this);
    l2->setBuddy(PasswordBox);
    grid->addWidget(l6, 0, 0);
    grid->addWidget(OperatorBox, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(PasswordBox, 1, 1);
    right->addLayout(grid);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    okRow->addWidget(OKButton);
    right->addLayout(okRow);
    auto* about = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        About[static_cast<std::size_t>(i)] = new QLabel(this);
        about->addWidget(About[static_cast<std::size_t>(i)], i % 3, i / 3);
    }
    right->addLayout(about);
    Label8 = new QLabel("F1 = Help", this);
    Label8->setStyleSheet("color: green");
    Label8->installEventFilter(this);
    right->addWidget(Label8);
    outer->addLayout(right, 1);
    setFixedSize(toPixels(7800), toPixels(3900));

    connect(PasswordBox, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_.changePassword(fromQString(t));
        OKButton->setDefault(model_.okIsDefault);
    });
    connect(ContractCombo, qOverload<int>(&QComboBox::activated), this, [this] {
        model_.clickContract();
        OperatorBox->setFocus();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.ContractCombo = fromQString(ContractCombo->currentText());
        model_.OperatorBox = fromQString(OperatorBox->currentText());
        model_.PasswordBox = fromQString(PasswordBox->text());
        model_.clickOK();
        afterLogin();
    });
}

bool Kyr_Open::start(const std::string& commandLine) {
    model_.load(commandLine);
    if (model_.outcome == LoginModel::Outcome::Showing) {
        showModel();
        return true;
    }
    afterLogin();
    return false;
}

void Kyr_Open::openAtStart() {
    model_.openAtStart();
    showModel();
}

bool LogInAtStart(QWidget* parent) {
    if (!StartsAtLogin()) return true;
    LoginModel model;
    model.versionText = gVersionText;
    model.compilationDate = ProgramBuildDate();
    Kyr_Open form(model, nullptr, parent);
    form.openAtStart();
    form.exec();
    return model.outcome == LoginModel::Outcome::MainWindow;
}

void Kyr_Open::showModel() {
    const QSignalBlocker b1(ContractCombo), b2(OperatorBox), b3(PasswordBox);
    ContractCombo->clear();
    for (const auto& p : model_.ContractList) ContractCombo->addItem(toQString(p));
    ContractCombo->setEditText(toQString(model_.ContractCombo));
    OperatorBox->clear();
    for (const auto& o : model_.OperatorList) OperatorBox->addItem(toQString(o));
    OperatorBox->setEditText(toQString(model_.OperatorBox));
    PasswordBox->setText(toQString(model_.PasswordBox));
    for (std::size_t i = 0; i < About.size(); ++i) About[i]->setText(toQString(model_.About[i]));
    switch (model_.focus) {
    case LoginModel::Focus::Contract: ContractCombo->setFocus(); break;
    case LoginModel::Focus::Operator: OperatorBox->setFocus(); break;
    case LoginModel::Focus::Password: PasswordBox->setFocus(); break;
    case LoginModel::Focus::None: break;
    }
}

void Kyr_Open::afterLogin() {
    switch (model_.outcome) {
    case LoginModel::Outcome::Showing:
        showModel();
        break;
    case LoginModel::Outcome::MainWindow:
        if (showMainWindow_) showMainWindow_();
        accept();
        break;
    case LoginModel::Outcome::EndProgram:
        reject();
        QApplication::exit(0);
        break;
    }
}

void Kyr_Open::reject() {
    // While the login is open, Escape is a way of closing the window as the
    // close box is: the same question, never a silent end of the session.
    if (model_.outcome == LoginModel::Outcome::Showing) {
        close();
        return;
    }
    QDialog::reject();
}

bool Kyr_Open::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label8 && event->type() == QEvent::MouseButtonDblClick) {
        ShowContextHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Kyr_Open::closeEvent(QCloseEvent* event) {
    if (model_.outcome != LoginModel::Outcome::Showing || model_.closeByUser()) {
        if (model_.outcome == LoginModel::Outcome::EndProgram) QApplication::exit(0);
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace fluvanta::forms
