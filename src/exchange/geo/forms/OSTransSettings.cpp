#include "exchange/geo/forms/OSTransSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "common/ProjectSettings.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta::forms {

namespace {

QLineEdit* Row(QWidget* page, int row, const char* caption, const QString& name) {
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    label->setGeometry(toPixels(120, 240 + 420 * row, 2280, 285));
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(toPixels(2460, 210 + 420 * row, 2040, 315));
    return box;
}

}  // namespace

OSTransSettings::OSTransSettings(bool useGlobalSettings, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()) {
    setObjectName(QStringLiteral("OSTransSettings"));
    setWindowTitle(QStringLiteral("National Grid Transformation Settings"));
    setModal(true);
    model_.useGlobalSettings = useGlobalSettings;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(toPixels(60, 60, 4815, 4335));

    auto* wgs = new QWidget;
    WGSBox[0] = Row(wgs, 0, "Semi Major Axis a", QStringLiteral("WGSBox0"));
    WGSBox[1] = Row(wgs, 1, "Semi-Minor Axis b", QStringLiteral("WGSBox1"));
    SSTab1->addTab(wgs, QStringLiteral("WGS84"));

    auto* grid = new QWidget;
    const char* natCaptions[5] = {"Semi Major Axis a", "Semi-Minor Axis b", "Scale Factor At Origin", "Origin East",
                                  "Origin North"};
    for (int i = 0; i < 5; ++i) natBox[i] = Row(grid, i, natCaptions[i], QStringLiteral("natBox%1").arg(i));
    latBox = Row(grid, 5, "Latitude Origin", QStringLiteral("latBox"));
    longBox = Row(grid, 6, "Longitude Origin", QStringLiteral("longBox"));
    for (auto* box : {latBox, longBox}) {
        box->setGeometry(toPixels(2460, box->y() * twipsPerPixel(), 1320, 315));
        if (gBearingMode == 0)
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9_ ]{0,3}('[0-9_ ]{0,2}('[0-9_ ]{0,2}(\\.[0-9_]?)?)?)?")), box));
    }
    latList = new QComboBox(grid);
    latList->setObjectName(QStringLiteral("latList"));
    latList->addItems({QStringLiteral("N"), QStringLiteral("S")});
    latList->setGeometry(toPixels(3840, 240 + 420 * 5 - 30, 660, 315));
    longList = new QComboBox(grid);
    longList->setObjectName(QStringLiteral("longList"));
    longList->addItems({QStringLiteral("E"), QStringLiteral("W")});
    longList->setGeometry(toPixels(3840, 240 + 420 * 6 - 30, 660, 315));
    SSTab1->addTab(grid, QStringLiteral("Local Grid"));

    auto* hel = new QWidget;
    const char* helCaptions[7] = {"Translation Parallel To X", "Translation Parallel To Y", "Translation Parallel To Z",
                                  "Scale Change (PPM)", "Rotation About X", "Rotation About Y", "Rotation About Z"};
    for (int i = 0; i < 7; ++i) helBox[i] = Row(hel, i, helCaptions[i], QStringLiteral("helBox%1").arg(i));
    SSTab1->addTab(hel, QStringLiteral("Helmert"));

    auto* site = new QWidget;
    const char* siteCaptions[3] = {"East Shift:", "North Shift:", "Scale Factor:"};
    for (int i = 0; i < 3; ++i) siteGrid[i] = Row(site, i, siteCaptions[i], QStringLiteral("siteGrid%1").arg(i));
    SSTab1->addTab(site, QStringLiteral("Site Shift"));
    SSTab1->setCurrentIndex(3);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(toPixels(2400, 4470, 1095, 375));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(toPixels(3660, 4470, 1095, 375));
    setFixedSize(toPixels(4935), toPixels(4950));
    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Click(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });

    // Form_Load.
    model_.load();
    for (int i = 0; i < 2; ++i) WGSBox[i]->setText(toQString(model_.WGSBox[i]));
    for (int i = 0; i < 5; ++i) natBox[i]->setText(toQString(model_.natBox[i]));
    for (int i = 0; i < 7; ++i) helBox[i]->setText(toQString(model_.helBox[i]));
    for (int i = 0; i < 3; ++i) siteGrid[i]->setText(toQString(model_.siteGrid[i]));
    latBox->setText(toQString(model_.latBox));
    longBox->setText(toQString(model_.longBox));
    latList->setCurrentIndex(model_.latList == "S" ? 1 : 0);
    longList->setCurrentIndex(model_.longList == "W" ? 1 : 0);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != latBox && box != longBox) {
            box->installEventFilter(this);
            selectAllOnFocus(box);  // a click into the box selects it all too
        }
}

bool OSTransSettings::isNumberBox(const QObject* watched) const {
    return watched && watched != latBox && watched != longBox && qobject_cast<const QLineEdit*>(watched) &&
           static_cast<const QWidget*>(watched)->window() == this;
}

void OSTransSettings::leaveNumberBox(QLineEdit* box) {
    const QString text = toQString(
        exchange::TransformationSettingsForm::leaveNumberBox(fromQString(box->text()), fromQString(entryText_)));
    if (text != box->text()) box->setText(text);
}

bool OSTransSettings::eventFilter(QObject* watched, QEvent* event) {
    if (isNumberBox(watched)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            entryText_ = box->text();
            box->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            leaveNumberBox(box);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OSTransSettings::okButton_Click() {
    // OK by Enter leaves the box that has the focus without a focus change:
    // its rule still holds, so a box holding no number gives back its entry.
    if (QWidget* focused = focusWidget(); isNumberBox(focused)) leaveNumberBox(static_cast<QLineEdit*>(focused));
    for (int i = 0; i < 2; ++i) model_.WGSBox[i] = fromQString(WGSBox[i]->text());
    for (int i = 0; i < 5; ++i) model_.natBox[i] = fromQString(natBox[i]->text());
    for (int i = 0; i < 7; ++i) model_.helBox[i] = fromQString(helBox[i]->text());
    for (int i = 0; i < 3; ++i) model_.siteGrid[i] = fromQString(siteGrid[i]->text());
    model_.latBox = fromQString(latBox->text());
    model_.longBox = fromQString(longBox->text());
    model_.latList = latList->currentIndex() == 1 ? "S" : "N";
    model_.longList = longList->currentIndex() == 1 ? "W" : "E";
    try {
        model_.ok();
    } catch (const RuntimeError& e) {
        ui().msgBox("The transformation settings could not be saved: " + e.description(), vbOKOnly + vbExclamation,
                    "National Grid Transformation Settings");
        return;
    }
    accept();
}

}  // namespace fluvanta::forms
