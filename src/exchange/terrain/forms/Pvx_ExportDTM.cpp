#include "exchange/terrain/forms/Pvx_ExportDTM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {
// Rows of the items on screen (Nodes, Pipes, Trenches, Direction Arrows,
// Text, Geotag Pins), by item number.
constexpr int kRowOfItem[7] = {0, 0, 1, 2, 4, 3, 5};
constexpr int kTop = 480, kRowStep = 360;
int RowTop(int item) { return kTop + kRowStep * kRowOfItem[item]; }

QLabel* BoldLabel(QWidget* parent, const char* text, int left, int top, const char* name) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(toPixels(left, top, 2000, 285));
    return l;
}
}  // namespace

Pvx_ExportDTM::Pvx_ExportDTM(exchange::TerrainExportOptions& options, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), options_(options) {
    setObjectName(QStringLiteral("Pvx_ExportDTM"));
    setWindowTitle(QStringLiteral("Export to Zentora"));
    setModal(true);
    lblItems = BoldLabel(this, "Items to export:", 120, 120, "lblItems");
    lblLabels = BoldLabel(this, "Features label:", 2400, 120, "lblLabels");
    lblExample = BoldLabel(this, "Example:", 4440, 120, "lblExample");
    for (int i = 1; i <= 6; ++i) {
        chkItems[i] = new QCheckBox(QString::fromUtf8(exchange::kItemCaptions[i]), this);
        chkItems[i]->setObjectName(QStringLiteral("chkItems%1").arg(i));
        chkItems[i]->setGeometry(toPixels(120, RowTop(i), 2160, 285));
    }
    auto makeCombo = [this](int item, const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(name));
        for (const char* entry : exchange::kLabelChoices) c->addItem(QString::fromUtf8(entry));
        c->setGeometry(toPixels(2400, RowTop(item) - 30, 1920, 315));
        return c;
    };
    cboLabelNodes = makeCombo(1, "cboLabelNodes");
    cboLabelPipes = makeCombo(2, "cboLabelPipes");
    txtLabelTrenches = new QLineEdit(this);
    txtLabelTrenches->setObjectName(QStringLiteral("txtLabelTrenches"));
    txtLabelTrenches->setGeometry(toPixels(2400, RowTop(3) - 30, 1920, 315));
    txtLabelArrows = new QLineEdit(this);
    txtLabelArrows->setObjectName(QStringLiteral("txtLabelArrows"));
    txtLabelArrows->setGeometry(toPixels(2400, RowTop(5) - 30, 1920, 315));
    lblNodeExample = new QLabel(this);
    lblNodeExample->setObjectName(QStringLiteral("lblNodeExample"));
    lblNodeExample->setGeometry(toPixels(4440, RowTop(1), 2400, 285));
    lblPipeExample = new QLabel(this);
    lblPipeExample->setObjectName(QStringLiteral("lblPipeExample"));
    lblPipeExample->setGeometry(toPixels(4440, RowTop(2), 2400, 285));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(toPixels(4440, 2760, 1095, 375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(toPixels(5640, 2760, 1095, 375));
    setFixedSize(toPixels(6960), toPixels(3300));

    // Loading: the Show menu's ticks (set by the command), then the stored
    // choices.
    options_.LoadExportSettings();
    showOptions();
    connect(cboLabelNodes, &QComboBox::currentIndexChanged, this, [this](int i) {
        options_.cboLabelNodes = i;
        lblNodeExample->setText(toQString(options_.nodeExample()));
    });
    connect(cboLabelPipes, &QComboBox::currentIndexChanged, this, [this](int i) {
        options_.cboLabelPipes = i;
        lblPipeExample->setText(toQString(options_.pipeExample()));
    });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void Pvx_ExportDTM::showOptions() {
    for (int i = 1; i <= 6; ++i) {
        chkItems[i]->setChecked(options_.chkItems[i]);
        chkItems[i]->setEnabled(options_.itemEnabled[i]);
    }
    cboLabelNodes->setCurrentIndex(options_.cboLabelNodes);
    cboLabelPipes->setCurrentIndex(options_.cboLabelPipes);
    txtLabelTrenches->setText(toQString(options_.txtLabelTrenches));
    txtLabelArrows->setText(toQString(options_.txtLabelArrows));
    lblNodeExample->setText(toQString(options_.nodeExample()));
    lblPipeExample->setText(toQString(options_.pipeExample()));
}

void Pvx_ExportDTM::OKButton_Click() {
    for (int i = 1; i <= 6; ++i) options_.chkItems[i] = chkItems[i]->isChecked();
    options_.cboLabelNodes = cboLabelNodes->currentIndex();
    options_.cboLabelPipes = cboLabelPipes->currentIndex();
    options_.txtLabelTrenches = fromQString(txtLabelTrenches->text());
    options_.txtLabelArrows = fromQString(txtLabelArrows->text());
    options_.accept();
    accept();
}

void Pvx_ExportDTM::CancelButton_Click() {
    options_.cancel();
    reject();
}

}  // namespace fluvanta::forms
