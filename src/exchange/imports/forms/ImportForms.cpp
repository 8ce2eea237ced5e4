#include "exchange/imports/forms/ImportForms.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "network/support/ImportedNodes.h"
#include "common/dialogs/forms/FormSupport.h"
#include "exchange/imports/forms/ImportViewerForm.h"
#include "exchange/imports/forms/ImportWizardForms.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

Pvx_ImportComponents::Pvx_ImportComponents(QWidget* owner, Grid& parentGrid, int builderSection)
    : QDialog(owner), grid_(parentGrid), logic_(builderSection) {
    setObjectName(QStringLiteral("Pvx_ImportComponents"));
    setWindowTitle(QStringLiteral("Import Node Components Titles"));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    auto* frameLocate = new QGroupBox(QStringLiteral("Locate File to Import"), this);
    auto* frameLayout = new QVBoxLayout(frameLocate);
    auto* top = new QHBoxLayout;
    btnFileOpen = new QPushButton(QStringLiteral("..."), frameLocate);
    btnFileOpen->setToolTip(QStringLiteral("Choose the network file whose titles to import"));
    btnFileOpen->setFixedWidth(toPixels(500));
    lblSrcFile = new QLabel(frameLocate);
    lblSrcFile->setWordWrap(true);
    top->addWidget(btnFileOpen);
    top->addWidget(lblSrcFile, 1);
    txtSrcSample = new QPlainTextEdit(frameLocate);
    txtSrcSample->setReadOnly(true);  // the summary is what Finish acts on
    txtSrcSample->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSrcSample->setFont(QFont(QStringLiteral("Liberation Sans"), 10));
    frameLayout->addLayout(top);
    frameLayout->addWidget(txtSrcSample);
    layout->addWidget(frameLocate, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton = new QPushButton(QStringLiteral("Finish"), this);
    OKButton->setEnabled(false);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    connect(btnFileOpen, &QPushButton::clicked, this, [this] {
        logic_.pickAndRead();
        showRead();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        logic_.finish(grid_);
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    resize(toPixels(6945), toPixels(4425));
}

void Pvx_ImportComponents::showRead() {
    lblSrcFile->setText(toQString(logic_.sourcePath()));
    txtSrcSample->setPlainText(toQString(logic_.sampleText()));
    OKButton->setEnabled(logic_.finishEnabled());
}

void InstallImportForms(QWidget* owner) {
    gCommands.importComponentTitles = [owner](MainWindowState& w, int section) {
        Pvx_ImportComponents dialog(owner, w.fpS(), section);
        dialog.exec();
    };
    gCommands.runNodeImportViewer = [owner](MainWindowState&) { return RunNodeImportViewer(owner); };
    InstallImportWizardForms(owner);
}

void RemoveImportForms() {
    gCommands.importComponentTitles = nullptr;
    gCommands.runNodeImportViewer = nullptr;
    RemoveImportWizardForms();
}

}  // namespace fluvanta::forms
