#include "printing/plot_settings/forms/StyleDialogForms.h"

#include <QFontDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs/DialogState.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/canvas/Fonts.h"
#include "platform/qt/QtText.h"
#include "printing/plot_settings/MarginsDialog.h"
#include "printing/plot_settings/TextStylesDialog.h"

namespace fluvanta {

FontsDlg::FontsDlg(TextStylesDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("FontsDlg");
    setWindowTitle("Text Styles");
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* styleLabel = new QLabel("&Style:");
    StylesList = new QListWidget;
    styleLabel->setBuddy(StylesList);
    for (const char* n : TextStylesDialog::StyleNames()) StylesList->addItem(n);
    left->addWidget(styleLabel);
    left->addWidget(StylesList);
    top->addLayout(left);
    auto* mid = new QVBoxLayout;
    StyleFrame = new QGroupBox;
    auto* fg = new QVBoxLayout(StyleFrame);
    PurposeLabel = new QLabel;
    PurposeLabel->setWordWrap(true);
    FontLabel = new QLabel;
    ChangeButton = new QPushButton("&Change...");
    fg->addWidget(PurposeLabel);
    fg->addWidget(FontLabel);
    fg->addWidget(ChangeButton);
    mid->addWidget(StyleFrame);
    auto* sampleLabel = new QLabel("Sa&mple:");
    SampleText = new QLineEdit("Kyr Survey System");
    sampleLabel->setBuddy(SampleText);
    mid->addWidget(sampleLabel);
    mid->addWidget(SampleText);
    top->addLayout(mid, 1);
    auto* buttons = new QVBoxLayout;
    OKButton = new QPushButton("OK");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel");
    auto* help = new QPushButton("&Help");
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(help);
    buttons->addStretch(1);
    top->addLayout(buttons);

    connect(StylesList, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.StylesList_Click(row);
        showStyle();
    });
    connect(ChangeButton, &QPushButton::clicked, this, [this] {
        model_.ChangeButton_Click([this](TextStyle& s) {
            QFont f(toQString(MapFontFamily(s.name)));
            if (s.size > 0) f.setPointSizeF(s.size);
            f.setBold(s.bold);
            f.setItalic(s.italic);
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, f, this, "Font");
            if (!ok) return false;
            s.name = fromQString(chosen.family());
            s.size = static_cast<float>(chosen.pointSizeF());
            s.bold = chosen.bold();
            s.italic = chosen.italic();
            return true;
        });
        showStyle();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.OKButton_Click();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    StylesList->setCurrentRow(0);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

namespace {
// A key released in either dialog goes to the suite's function keys, once.
void PassReleasedKey(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return;
    if (const std::int16_t code = forms::runtimeKeyCode(event)) DialogKeyUp(code, forms::runtimeShift(event));
}
}  // namespace

void FontsDlg::keyUp(const QKeyEvent& event) { PassReleasedKey(event); }

bool FontsDlg::eventFilter(QObject* watched, QEvent* event) {
    // A control's keys are seen here before the control has them.
    if (event->type() == QEvent::KeyRelease && watched != this && watched == focusWidget())
        keyUp(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void FontsDlg::keyReleaseEvent(QKeyEvent* event) {
    // A key a control passes on was taken when the control had it.
    if (!focusWidget() || focusWidget() == this) keyUp(*event);
    QDialog::keyReleaseEvent(event);
}

void FontsDlg::reject() {
    if (model_.CancelButton_Click()) QDialog::reject();
}

void FontsDlg::showStyle() {
    const int i = model_.selected;
    StyleFrame->setTitle(TextStylesDialog::StyleNames()[i]);
    PurposeLabel->setText(TextStylesDialog::StylePurposes()[i]);
    FontLabel->setText(toQString(model_.FontLabel()).trimmed());
    const TextStyle& s = model_.styles[i];
    QFont f(toQString(MapFontFamily(s.name)));
    if (s.size > 0) f.setPointSizeF(s.size);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    SampleText->setFont(f);
}

MarginsDlg::MarginsDlg(MarginsDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("MarginsDlg");
    setWindowTitle("Margins");
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* top = new QVBoxLayout(this);
    const QString u = toQString(model_.unit);
    top->addWidget(new QLabel("Paper size:  Width: " + toQString(model_.WidthValue) + " " + u + " ;  length: " +
                              toQString(model_.LengthValue) + " " + (u == "mm" ? QString("mm.") : u)));
    auto* grid = new QGridLayout;
    const char* labels[] = {"&Top:", "&Left:", "&Right:", "&Bottom:"};
    const int rows[] = {0, 1, 1, 2};
    const int cols[] = {2, 0, 4, 2};
    for (int i = 0; i < 4; ++i) {
        NumberBox[i] = new QLineEdit(toQString(model_.NumberBox[i]));
        NumberBox[i]->setMaximumWidth(70);
        auto* l = new QLabel(labels[i]);
        l->setBuddy(NumberBox[i]);
        auto* box = new QHBoxLayout;
        box->addWidget(l);
        box->addWidget(NumberBox[i]);
        box->addWidget(new QLabel(u));
        grid->addLayout(box, rows[i], cols[i]);
    }
    auto* page = new QFrame;
    page->setFrameShape(QFrame::Box);
    page->setMinimumSize(90, 60);
    grid->addWidget(page, 1, 2);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    footerButton = new QPushButton("Set &Footer >>");
    OKButton = new QPushButton("OK");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel");
    buttons->addWidget(footerButton);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    top->addLayout(buttons);
    footer_ = new QFrame;
    auto* fl = new QVBoxLayout(footer_);
    const char* options[] = {"Use &default footer (Kyr)", "&No footer", "&Specify footer:"};
    for (int i = 0; i < 3; ++i) {
        footerOption[i] = new QRadioButton(options[i]);
        fl->addWidget(footerOption[i]);
        connect(footerOption[i], &QRadioButton::toggled, this, [this] {
            FooterBox->setEnabled(footerOption[2]->isChecked());
        });
    }
    FooterBox = new QLineEdit(toQString(model_.FooterBox));
    fl->addWidget(FooterBox);
    footerOption[model_.footerOption]->setChecked(true);
    FooterBox->setEnabled(model_.footerOption == 2);
    footer_->setVisible(false);
    top->addWidget(footer_);
    connect(footerButton, &QPushButton::clicked, this, [this] { footer_->setVisible(true); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 4; ++i) model_.NumberBox[i] = fromQString(NumberBox[i]->text());
        for (int i = 0; i < 3; ++i)
            if (footerOption[i]->isChecked()) model_.footerOption = i;
        model_.FooterBox = fromQString(FooterBox->text());
        if (model_.OKButton_Click()) accept();
        else if (model_.focus >= 0) NumberBox[model_.focus]->setFocus(), NumberBox[model_.focus]->selectAll();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        model_.CancelButton_Click();
        QDialog::reject();
    });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool MarginsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched != this && watched == focusWidget())
        PassReleasedKey(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void MarginsDlg::keyReleaseEvent(QKeyEvent* event) {
    if (!focusWidget() || focusWidget() == this) PassReleasedKey(*event);
    QDialog::keyReleaseEvent(event);
}

namespace {
QPointer<QWidget> gStylesOwner;
}

void InstallStyleDialogForms(QWidget* owner) {
    gStylesOwner = owner;
    gShowTextStyles = [](TextStylesDialog& model) {
        FontsDlg dialog(model, gStylesOwner);
        dialog.exec();
    };
}

void RemoveStyleDialogForms() {
    gShowTextStyles = nullptr;
    gStylesOwner = nullptr;
}

}  // namespace fluvanta
