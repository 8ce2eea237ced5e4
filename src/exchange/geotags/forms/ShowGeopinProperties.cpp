#include "exchange/geotags/forms/ShowGeopinProperties.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "app/filedialog/PathHelpers.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PictureLoading.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::forms {

ShowGeopinProperties::ShowGeopinProperties(QWidget* owner, std::function<Canvas*()> plan,
                                           std::function<void()> refreshPlan)
    : QWidget(owner, Qt::Window), plan_(std::move(plan)), refreshPlan_(std::move(refreshPlan)) {
    setObjectName(QStringLiteral("ShowGeopinProperties"));
    setWindowTitle(QStringLiteral("GeoPin Properties"));
    if (owner) setWindowIcon(owner->windowIcon());
    cboFiles = new QComboBox(this);
    cboFiles->setGeometry(toPixels(30, 120, 8895, 315));
    geopinPic = new QLabel(this);
    geopinPic->setGeometry(toPixels(60, 480, 4215, 3135));
    geopinPic->setScaledContents(true);
    geopinProp = new QTreeWidget(this);
    geopinProp->setGeometry(toPixels(4320, 480, 4605, 4575));
    geopinProp->setRootIsDecorated(false);
    geopinProp->setHeaderLabels({QStringLiteral("Tag Name"), QStringLiteral("Value")});
    geopinProp->setColumnWidth(0, int(geopinProp->width() * 0.52));
    geopinProp->setColumnWidth(1, int(geopinProp->width() * 0.38));
    lblFNAME = new QLabel(this);
    lblFNAME->hide();
    videoNote = new QLabel(this);
    videoNote->setWordWrap(true);
    videoNote->hide();
    resize(toPixels(8985), toPixels(5640));
    connect(cboFiles, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseFile(i); });
}

ShowGeopinProperties::~ShowGeopinProperties() = default;

void ShowGeopinProperties::fillList() {
    fillingList_ = true;
    cboFiles->clear();
    for (const GeoRefPin2& pin : gGeotagPins().pins()) {
        const std::string file = GeotagPinFile(pin);
        cboFiles->addItem(toQString(file));
        if (file == fName) {
            cboFiles->setCurrentIndex(cboFiles->count() - 1);
            framedRect_ = GeotagIconRect(pin);
        }
    }
    fillingList_ = false;
}

void ShowGeopinProperties::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cboFiles->count() == 0) fillList();
    showFile();
}

void ShowGeopinProperties::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) showFile();
}

void ShowGeopinProperties::showFile() {
    if (fName.empty()) return;
    lblFNAME->setText(toQString(fName));
    showPinFile();
}

void ShowGeopinProperties::chooseFile(int index) {
    if (fillingList_ || index < 0 || index >= cboFiles->count()) return;
    videoNote->hide();
    const std::string file = fromQString(cboFiles->itemText(index));
    lblFNAME->setText(toQString(file));
    Canvas* plan = plan_ ? plan_() : nullptr;
    if (plan) DrawPinFrame(*plan, kPinUnframeColour, framedRect_);
    for (const GeoRefPin2& pin : gGeotagPins().pins()) {
        if (GeotagPinFile(pin) != file) continue;
        framedRect_ = GeotagIconRect(pin);
        if (plan && FNINBOX(plan->ScaleLeft(), plan->ScaleTop() + plan->ScaleHeight(),
                            plan->ScaleLeft() + plan->ScaleWidth(), plan->ScaleTop(), pin.east, pin.north))
            DrawPinFrame(*plan, kPinFrameColour, framedRect_);
        break;
    }
    showPinFile();
    if (refreshPlan_) refreshPlan_();
}

void ShowGeopinProperties::showPinFile() {
    geopinProp->hide();
    geopinProp->clear();
    const std::string file = GeotagFileOnDisc(fromQString(lblFNAME->text()));
    if (!CheckFileExists(file, false)) {
        ui().msgBox("File reference invalid or missing.", vbInformation, "Missing file");
        return;
    }
    if (EqualsNoCase(GetFileExtension(file), "MP4")) {
        videoNote->setText(toQString("Video: " + file));
        videoNote->setGeometry(geopinPic->geometry());
        videoNote->show();
        videoNote->raise();
        return;
    }
    videoNote->hide();
    try {
        const PicturePtr pic = LoadPictureFile(ResolvePath(file));
        geopinPic->setPixmap(pic ? QPixmap::fromImage(toQImage(*pic)) : QPixmap());
    } catch (...) {
        geopinPic->setPixmap(QPixmap());  // not a picture the loader reads
    }
    const auto rows = GeopinPropertyRows(file);
    if (rows.empty()) return;
    for (const auto& r : rows)
        geopinProp->addTopLevelItem(new QTreeWidgetItem({toQString(r.name), toQString(r.value)}));
    geopinProp->show();
}

void ShowGeopinProperties::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (width() < toPixels(8985) || height() < toPixels(3630)) return;
    const int gap = toPixels(60);
    QRect list = geopinProp->geometry();
    list.moveLeft(width() - list.width() - gap);
    list.setHeight(height() - list.top() - gap);
    geopinProp->setGeometry(list);
    QRect pic = geopinPic->geometry();
    pic.setWidth(list.left() - gap - pic.left());
    pic.setHeight(int(pic.width() * 0.75));
    geopinPic->setGeometry(pic);
}

void ShowGeopinProperties::closeEvent(QCloseEvent* e) {
    Canvas* plan = plan_ ? plan_() : nullptr;
    if (plan) DrawPinFrame(*plan, kPinUnframeColour, framedRect_);
    if (refreshPlan_) refreshPlan_();
    if (onClosed) onClosed();
    QWidget::closeEvent(e);
}

}  // namespace fluvanta::forms
