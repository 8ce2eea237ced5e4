#include "exchange/geotags/forms/ShowGeopinProperties.h"

#include "common/display/PlanDisplayState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <utility>

#include "common/files/PathHelpers.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PictureLoading.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/forms/GeopinMediaPlayer.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::forms {

ShowGeopinProperties::ShowGeopinProperties(QWidget* owner, std::function<Canvas*()> plan,
                                           std::function<void()> refreshPlan,
                                           std::unique_ptr<GeopinPlayer> player)
    : QWidget(owner, Qt::Window),
      plan_(std::move(plan)),
      refreshPlan_(std::move(refreshPlan)),
      player_(std::move(player)) {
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
    if (!player_) player_ = MakeGeopinMediaPlayer(this);
    player_->setVisible(false);
    player_->move(toPixels(5160), toPixels(5100), toPixels(555), toPixels(435));
    player_->onOpenStateChanged = [this] { videoStateChanged(); };
    openLimit_ = new QTimer(this);
    openLimit_->setSingleShot(true);
    connect(openLimit_, &QTimer::timeout, this, [this] {
        openTimedOut_ = true;
        videoStateChanged();
    });
    resize(toPixels(8985), toPixels(5640));
    connect(cboFiles, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseFile(i); });
    // Where the keys go from the message to another window, the next return
    // to this one is a real one.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && !askingUser_ && w != window()->windowHandle()) backFromOwnBox_ = false;
    });
}

ShowGeopinProperties::~ShowGeopinProperties() {
    player_->onOpenStateChanged = nullptr;
}

// Out of sight beyond the right edge, as small as it goes.
void ShowGeopinProperties::parkPlayer() {
    player_->setVisible(false);
    playerShown_ = false;
    player_->move(width() + toPixels(1000), 0, 1, 1);
}

// Forgets the video being opened: no note and no time limit for it.
void ShowGeopinProperties::endVideo() {
    videoFile_.clear();
    openTimedOut_ = false;
    openLimit_->stop();
}

void ShowGeopinProperties::videoStateChanged() {
    if (videoFile_.empty()) return;
    const GeopinPlayer::OpenState state = player_->openState();
    if (state == GeopinPlayer::OpenState::MediaOpen) openLimit_->stop();
    const std::string note = GeopinVideoNote(videoFile_, player_->available(), state, openTimedOut_);
    if (note.empty()) {
        videoNote->hide();
        return;
    }
    endVideo();
    player_->close();
    parkPlayer();
    videoNote->setText(toQString(note));
    videoNote->setGeometry(geopinPic->geometry());
    videoNote->show();
    videoNote->raise();
}

void ShowGeopinProperties::fillList() {
    const FlagScope filling(fillingList_);
    cboFiles->clear();
    for (const GeoRefPin2& pin : gGeotagPins().pins()) {
        const std::string file = GeotagPinFile(pin);
        cboFiles->addItem(toQString(file));
        if (file == fName) {
            cboFiles->setCurrentIndex(cboFiles->count() - 1);
            framedRect_ = GeotagIconRect(pin);
        }
    }
}

void ShowGeopinProperties::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (cboFiles->count() == 0) fillList();
    showFile();
}

void ShowGeopinProperties::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        backFromOwnBox_ = askingUser_;
        return;
    }
    // Clicking the message away is no return from another window: showing
    // the file again would only ask again, and again.
    if (std::exchange(backFromOwnBox_, false)) return;
    showFile();
}

void ShowGeopinProperties::showFile() {
    if (fName.empty()) return;
    lblFNAME->setText(toQString(fName));
    showPinFile();
}

void ShowGeopinProperties::chooseFile(int index) {
    if (fillingList_ || index < 0 || index >= cboFiles->count()) return;
    endVideo();
    player_->stop();
    parkPlayer();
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
        const FlagScope asking(askingUser_);
        ui().msgBox("File reference invalid or missing.", vbInformation, "Missing file");
        return;
    }
    endVideo();
    if (EqualsNoCase(GetFileExtension(file), "MP4")) {
        // Over the picture and the list, up to the right and bottom edges.
        // The window goes on while the player opens the file; a file it
        // cannot open, or does not open in time, leaves a note instead.
        videoFile_ = file;
        videoNote->hide();
        if (player_->available()) {
            const int left = toPixels(58), top = toPixels(478);
            player_->move(left, top, width() - left, height() - top);
            player_->setUrl(ResolvePath(file));
            player_->setVisible(true);
            playerShown_ = true;
            openLimit_->start(mediaOpenLimitMs);
        }
        videoStateChanged();
        return;
    }
    videoNote->hide();
    player_->close();
    parkPlayer();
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
    if (!playerShown_) parkPlayer();
}

void ShowGeopinProperties::closeEvent(QCloseEvent* e) {
    Canvas* plan = plan_ ? plan_() : nullptr;
    if (plan) DrawPinFrame(*plan, kPinUnframeColour, framedRect_);
    if (refreshPlan_) refreshPlan_();
    // The right click that chose the pin is spent.
    gRightClickX = gRightClickY = 1e38;
    if (onClosed) onClosed();
    endVideo();
    player_->close();
    parkPlayer();
    QWidget::closeEvent(e);
}

}  // namespace fluvanta::forms
