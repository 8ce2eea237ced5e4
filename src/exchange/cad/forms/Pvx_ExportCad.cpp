#include "exchange/cad/forms/Pvx_ExportCad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {
QLabel* Label(QWidget* parent, const char* text, int left, int top, int width, const char* name, bool bold = false) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->setGeometry(toPixels(left, top, width, 285));
    return l;
}
QLineEdit* Box(QWidget* parent, int left, int top, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(toPixels(left, top - 30, 1200, 315));
    return b;
}
}  // namespace

Pvx_ExportCad::Pvx_ExportCad(exchange::CadExportOptions& options, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), options_(options) {
    const bool threeD = options_.threeD;
    setObjectName(threeD ? QStringLiteral("Pvx_ExportCad3D") : QStringLiteral("Pvx_ExportCad2D"));
    setWindowTitle(QString::fromUtf8(options_.caption()));
    setModal(true);
    lblItems = Label(this, "Items to export:", 120, 120, 2000, "lblItems", true);
    for (int i = 1; i <= 6; ++i) {
        chkItems[i] = new QCheckBox(QString::fromUtf8(exchange::kCadItemCaptions[i]), this);
        chkItems[i]->setObjectName(QStringLiteral("chkItems%1").arg(i));
        chkItems[i]->setGeometry(toPixels(120, 480 + 360 * (i - 1), 2160, 285));
    }
    const int left = 2520, boxLeft = 4080;
    int top = 480;
    lblTextHt = Label(this, "Text Height:", left, top, 1500, "lblTextHt");
    txtTextHt = Box(this, boxLeft, top, "txtTextHt");
    if (threeD) {
        top += 480;
        lblInterval = Label(this, "Section Interval:", left, top, 1500, "lblInterval");
        txtInterval = Box(this, boxLeft, top, "txtInterval");
        lblInterval2 = Label(this, "(for curved pipes)", boxLeft + 1320, top, 1600, "lblInterval2");
    }
    top += 480;
    Label7 = Label(this, "&Version", left, top, 1500, "Label7");
    AutoVer = new QComboBox(this);
    AutoVer->setObjectName(QStringLiteral("AutoVer"));
    for (const char* v : exchange::kCadVersions) AutoVer->addItem(QString::fromUtf8(v));
    AutoVer->setGeometry(toPixels(boxLeft, top - 30, 1800, 315));
    Label7->setBuddy(AutoVer);
    top += 480;
    lblFileType = Label(this, "File Type:", left, top, 1500, "lblFileType");
    CADVersion = new QComboBox(this);
    CADVersion->setObjectName(QStringLiteral("CADVersion"));
    for (const char* t : exchange::kCadFileTypes) CADVersion->addItem(QString::fromUtf8(t));
    CADVersion->setGeometry(toPixels(boxLeft, top - 30, 1800, 315));
    const int width = threeD ? 7200 : 6120;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(toPixels(width - 2520, 2760, 1095, 375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(toPixels(width - 1320, 2760, 1095, 375));
    setFixedSize(toPixels(width), toPixels(3300));

    for (int i = 1; i <= 6; ++i) {
        chkItems[i]->setChecked(options_.chkItems[i]);
        chkItems[i]->setEnabled(options_.chkEnabled[i]);
    }
    txtTextHt->setText(toQString(options_.txtTextHt));
    if (txtInterval) txtInterval->setText(toQString(options_.txtInterval));
    for (QLineEdit* box : {txtTextHt, txtInterval})
        if (box) {
            selectAllOnFocus(box);
            box->installEventFilter(this);
        }
    AutoVer->setCurrentIndex(options_.AutoVer);
    CADVersion->setCurrentIndex(options_.CADVersion);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

double Pvx_ExportCad::fallbackOf(const QLineEdit* box) const {
    return box == txtInterval ? exchange::CadExportOptions::kIntervalFallback : options_.textHeightFallback();
}

void Pvx_ExportCad::leaveNumberBox(QLineEdit* box) {
    const QString text = toQString(exchange::LeaveCadNumberBox(fromQString(box->text()), fallbackOf(box)));
    if (text != box->text()) box->setText(text);
}

bool Pvx_ExportCad::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == txtTextHt || box == txtInterval)) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keys that type nothing, and those that move on or close the
            // dialog, are the dialog's; a typed character must pass the box.
            const int k = key->key();
            const bool moves = k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return ||
                               k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Delete;
            if (!moves && !key->text().isEmpty() && !exchange::CadNumberBoxKeeps(key->text().at(0).unicode()))
                return true;
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            leaveNumberBox(box);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Pvx_ExportCad::OKButton_Click() {
    // OK by Enter leaves the box without its focus going: the box's rule
    // still holds for what is kept.
    for (QLineEdit* box : {txtTextHt, txtInterval})
        if (box) leaveNumberBox(box);
    for (int i = 1; i <= 6; ++i) options_.chkItems[i] = chkItems[i]->isChecked();
    options_.txtTextHt = fromQString(txtTextHt->text());
    if (txtInterval) options_.txtInterval = fromQString(txtInterval->text());
    options_.AutoVer = AutoVer->currentIndex();
    options_.CADVersion = CADVersion->currentIndex();
    options_.accept();
    accept();
}

void Pvx_ExportCad::CancelButton_Click() {
    options_.cancel();
    reject();
}

}  // namespace fluvanta::forms
