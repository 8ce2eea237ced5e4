#include "exchange/geo/forms/KMLExportDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "common/TextHelpers.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

KMLExportDlg::KMLExportDlg(exchange::KmlExportOptions& options, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), options_(options) {
    setObjectName(QStringLiteral("KMLExportDlg"));
    setWindowTitle(QStringLiteral("KML Export Options"));
    setModal(true);

    elementsFrame = new QGroupBox(QStringLiteral("Elements To Export...."), this);
    elementsFrame->setGeometry(toPixels(120, 120, 3135, 1575));
    const struct {
        int index;
        const char* caption;
        int top;
    } boxes[] = {{0, exchange::kKmlNodesCaption, 480}, {1, exchange::kKmlPipesCaption, 840},
                 {4, exchange::kKmlGeotagsCaption, 1200}};
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(b.caption), elementsFrame);
        box->setObjectName(QStringLiteral("exportCheck%1").arg(b.index));
        box->setGeometry(toPixels(240, b.top, 2775, 285));
        exportCheck[b.index] = box;
    }

    placementFrame = new QGroupBox(QStringLiteral("Placement"), this);
    placementFrame->setGeometry(toPixels(120, 1800, 4875, 1515));
    const char* captions[] = {"Clamped To Ground", "Relative To Ground", "Absolute (sea level)"};
    for (int i = 0; i < 3; ++i) {
        optPlacement[i] = new QRadioButton(QString::fromUtf8(captions[i]), placementFrame);
        optPlacement[i]->setObjectName(QStringLiteral("optPlacement%1").arg(i));
        // The absolute option ends where its value box begins.
        optPlacement[i]->setGeometry(toPixels(180, 300 + 300 * i, i == 2 ? 2040 : 3000, 285));
        connect(optPlacement[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optPlacement_Click(i);
        });
    }
    // Where the absolute option's caption needs more room than designed, the
    // value box, its note, the frame and the dialog move over by as much.
    const int wider = std::max(0, optPlacement[2]->sizeHint().width() - optPlacement[2]->width());
    optPlacement[2]->resize(optPlacement[2]->width() + wider, optPlacement[2]->height());
    placementFrame->resize(placementFrame->width() + wider, placementFrame->height());
    txtPlacement = new QLineEdit(placementFrame);
    txtPlacement->setObjectName(QStringLiteral("txtPlacement"));
    txtPlacement->setGeometry(toPixels(2220, 900, 855, 285).translated(wider, 0));
    txtPlacement->setAlignment(Qt::AlignRight);
    txtPlacement->installEventFilter(this);
    selectAllOnFocus(txtPlacement);  // a click into the box selects it all too
    absLabel = new QLabel(QStringLiteral("* Add this value to each point's level"), placementFrame);
    absLabel->setObjectName(QStringLiteral("absLabel"));
    absLabel->setGeometry(toPixels(3180, 780, 1575, 585).translated(wider, 0));
    absLabel->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(toPixels(1320, 4080, 975, 375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(toPixels(3000, 4080, 975, 375));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // Room for the buttons below the frames (the outer size of the original
    // counted its title bar).
    setFixedSize(toPixels(5115) + wider, toPixels(4635));

    // Form_Load.
    options_.load();
    exportCheck[0]->setChecked(options_.points);
    exportCheck[1]->setChecked(options_.lines);
    exportCheck[4]->setChecked(options_.geotags);
    txtPlacement->setText(toQString(options_.placementText));
    optPlacement[options_.chc]->setChecked(true);
    optPlacement_Click(options_.chc);
}

void KMLExportDlg::optPlacement_Click(int index) {
    options_.chc = static_cast<std::int16_t>(index);
    txtPlacement->setVisible(options_.valueVisible());
    absLabel->setVisible(options_.valueVisible());
}

bool KMLExportDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPlacement) {
        if (event->type() == QEvent::FocusIn) {
            entryText_ = txtPlacement->text();
            txtPlacement->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            leaveValueBox();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KMLExportDlg::leaveValueBox() {
    if (!IsNumberBoxText(fromQString(txtPlacement->text()))) txtPlacement->setText(entryText_);
}

void KMLExportDlg::OKButton_Click() {
    // OK by Enter leaves the value box without a focus change: its rule
    // still holds for what is stored.
    if (txtPlacement->hasFocus()) leaveValueBox();
    options_.points = exportCheck[0]->isChecked();
    options_.lines = exportCheck[1]->isChecked();
    options_.geotags = exportCheck[4]->isChecked();
    options_.placementText = fromQString(txtPlacement->text());
    options_.accept();
    accept();
}

void KMLExportDlg::CancelButton_Click() {
    options_.cancel();
    reject();
}

}  // namespace fluvanta::forms
