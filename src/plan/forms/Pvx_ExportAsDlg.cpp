#include "plan/forms/Pvx_ExportAsDlg.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

Pvx_ExportAsDlg::Pvx_ExportAsDlg(ExportAsDialog& model, QWidget* parent)
    : NetworkForm(model, parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, true), model_(model) {
    setObjectName(QStringLiteral("Pvx_ExportAsDlg"));
    resize(clientSize(ExportAsDialog::kWidth, ExportAsDialog::kHeight));
    picPreview = new PictureBox(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setGeometry(toPixels(120, 120, 7515, 2715));
    picPreview->draw = [this](Canvas& c) { model_.drawPreview(c); };
    lblFiletype = MakeLabel(this, "Export As...", 120, 3060, 1000, 315, "lblFiletype");
    cboFiletype = MakeCombo(this, 1140, 3060, 2895, 315, "cboFiletype");
    connect(cboFiletype, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.clickFiletype(i); });
    if (model.fpOutput) {
        fpOutput = new GridView(*model.fpOutput, this);
        fpOutput->setObjectName(QStringLiteral("fpOutput"));
        fpOutput->setGeometry(toPixels(120, 3660, 7515, 3315));
        fpOutput->setTabsShown(true);
    }
    rtbOutput = new QPlainTextEdit(this);
    rtbOutput->setObjectName(QStringLiteral("rtbOutput"));
    rtbOutput->setReadOnly(true);
    rtbOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtbOutput->setGeometry(toPixels(120, 3660, 7515, 3315));
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPointSize(8);
    rtbOutput->setFont(mono);
    lblDelete = MakeLabel(this, ExportAsDialog::kDeletePrompt, 1380, 7260, 3435, 435, "lblDelete");
    lblDelete->setWordWrap(true);
    lblDelete->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OKButton = MakeButton(this, "OK", 5280, 7260, 975, 375, "OKButton");
    CancelButton = MakeButton(this, "Cancel", 6420, 7260, 975, 375, "CancelButton");
    connect(OKButton, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    refresh();
}

void Pvx_ExportAsDlg::showEvent(QShowEvent* event) {
    NetworkForm::showEvent(event);
    model_.activate();
    picPreview->redraw();
}

void Pvx_ExportAsDlg::resizeEvent(QResizeEvent* event) {
    NetworkForm::resizeEvent(event);
    const double tpp = twipsPerPixel();
    const auto L = model_.resize(width() * tpp, height() * tpp, isMinimized());
    if (!L) return;
    CancelButton->setGeometry(toPixels(L->cancel));
    OKButton->setGeometry(toPixels(L->ok));
    lblDelete->setGeometry(toPixels(L->lblDelete));
    if (fpOutput) fpOutput->setGeometry(toPixels(L->output));
    rtbOutput->setGeometry(toPixels(L->output));
}

void Pvx_ExportAsDlg::sync() {
    setWindowTitle(toQString(model_.caption));
    lblFiletype->setVisible(model_.lblFiletypeVisible);
    cboFiletype->setVisible(model_.cboFiletypeVisible);
    ShowList(cboFiletype, model_.cboFiletype);
    if (rtbOutput->toPlainText().isEmpty() && !model_.rtbOutput.empty()) {
        QString t = toQString(model_.rtbOutput);
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        rtbOutput->setPlainText(t);
    }
    rtbOutput->setVisible(model_.rtbOutputVisible);
    if (fpOutput) fpOutput->setVisible(model_.fpOutputVisible);
    lblDelete->setVisible(model_.lblDeleteVisible);
    OKButton->setEnabled(model_.okEnabled);
    OKButton->setText(toQString(model_.okCaption));
}

}  // namespace fluvanta::forms
