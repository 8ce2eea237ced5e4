#include "plan/forms/PlanPicture.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include "common/window/MainWindowState.h"
#include "plan/drawing/PlanView.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanToolState.h"

namespace fluvanta {

namespace {
int ButtonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return kLeftButton;
        case Qt::RightButton: return kRightButton;
        case Qt::MiddleButton: return kMiddleButton;
        default: return 0;
    }
}
// The buttons held, as one number (1 left, 2 right, 4 middle, added).
int HeldCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0) |
           (b & Qt::MiddleButton ? kMiddleButton : 0);
}
// How long the wheel must rest before the plan is drawn whole again.
constexpr int kWheelSettleMs = 200;
}  // namespace

PlanPicture::PlanPicture(std::function<MainWindowState&()> logic, QWidget* parent)
    : QWidget(parent), logic_(std::move(logic)), canvas_(800, 400) {
    setObjectName("picMain");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    canvas_.setOverlayEnabled(true);
    // The plan is drawn on white: its symbols and reversible figures are
    // chosen to show against it.
    canvas_.setBackColor(0xFFFFFF);
    wheelSettled_.setSingleShot(true);
    wheelSettled_.setInterval(kWheelSettleMs);
    connect(&wheelSettled_, &QTimer::timeout, this, [this] { PlanControllerFor(logic_()).FinishQuickRedraw(); });
}

double PlanPicture::planX(double px) const {
    return width() > 0 ? canvas_.ScaleLeft() + px * canvas_.ScaleWidth() / width() : 0;
}
double PlanPicture::planY(double py) const {
    return height() > 0 ? canvas_.ScaleTop() + py * canvas_.ScaleHeight() / height() : 0;
}

bool PlanPicture::restore(const PlanLayerKey& key) {
    if (!cachedKey_ || !(*cachedKey_ == key) || cachedSize_ != canvas_.imageSize()) return false;
    if (cachedBlank_) canvas_.clearToColour(*cachedBlank_);
    else canvas_.setImage(cached_);
    return true;
}

void PlanPicture::store(const PlanLayerKey& key) {
    // A picture of one colour (the layers drew nothing) is kept as its
    // colour: its pixels are not made for the snapshot.
    cachedBlank_ = canvas_.blankColour();
    // Shared with the picture until either is drawn on: the next drawing
    // on the canvas copies it first, so the snapshot keeps these pixels.
    cached_ = cachedBlank_ ? QImage() : canvas_.image();
    cachedSize_ = canvas_.imageSize();
    cachedKey_ = key;
}

void PlanPicture::clear() {
    cachedKey_.reset();
    cached_ = QImage();
    cachedBlank_.reset();
}

void PlanPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A picture of one colour is painted as that colour, without making
    // its pixels first.
    if (const std::optional<QColor> blank = canvas_.blankColour()) {
        p.fillRect(QRect(QPoint(0, 0), canvas_.imageSize()), *blank);
        return;
    }
    p.drawImage(0, 0, canvas_.composed());
}

void PlanPicture::resizeEvent(QResizeEvent*) {
    if (width() <= 0 || height() <= 0) return;
    // The view keeps its centre and scale; the picture is drawn again.
    const PlanWindow before = ViewWindowOf(canvas_);
    const int oldWidth = canvas_.pixelWidth(), oldHeight = canvas_.pixelHeight();
    const int mode = canvas_.ScaleMode();
    canvas_.resize(width(), height());
    clear();
    if (mode == vbUser) KeepViewOnResize(canvas_, before, oldWidth, oldHeight);
    logic_().picMain_Resize();
    update();
}

void PlanPicture::mousePressEvent(QMouseEvent* e) {
    const int button = ButtonCode(e->button());
    if (button == 0) return;
    // The second press of a double click is no press to the tools (Qt
    // sends one before the double click itself): the click before it has
    // picked, and its release only ends the gesture. It is told by the rule
    // Qt tells a double click by (the same button, sooner than the double
    // click time, no farther on either axis than its distance); a third
    // press is a new one.
    const QPoint at = e->position().toPoint();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool second = lastPress_ && lastPress_->button == button &&
                        e->timestamp() - lastPress_->time < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                        std::abs(at.x() - lastPress_->at.x()) <= hints->mouseDoubleClickDistance() &&
                        std::abs(at.y() - lastPress_->at.y()) <= hints->mouseDoubleClickDistance();
    if (second) {
        lastPress_.reset();
        pressed_ = false;
        return;
    }
    lastPress_ = Press{button, e->timestamp(), at};
    pressed_ = true;
    PlanControllerFor(logic_()).picMain_MouseDown(button, planX(e->position().x()),
                                                  planY(e->position().y()));
}

void PlanPicture::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void PlanPicture::mouseMoveEvent(QMouseEvent* e) {
    PlanControllerFor(logic_()).picMain_MouseMove(HeldCode(e->buttons()), planX(e->position().x()),
                                                  planY(e->position().y()));
}

void PlanPicture::mouseReleaseEvent(QMouseEvent* e) {
    const int button = ButtonCode(e->button());
    if (button == 0) return;
    PlanController& plan = PlanControllerFor(logic_());
    plan.picMain_MouseUp(button, planX(e->position().x()), planY(e->position().y()));
    // A press and release on the picture make a click.
    if (pressed_ && rect().contains(e->position().toPoint())) {
        pressed_ = false;
        PlanControllerFor(logic_()).picMain_Click();
    }
}

void PlanPicture::wheelEvent(QWheelEvent* e) {
    // The wheel zooms about the point under the pointer: the pointer is
    // there now, whether or not a move was reported before.
    PlanControllerFor(logic_()).picMain_MouseMove(HeldCode(e->buttons()), planX(e->position().x()),
                                                  planY(e->position().y()));
    // Each whole notch of the parts a touchpad or fine wheel sends zooms as
    // a plain wheel's notch does; a turn that completes none does nothing.
    int delta = TakeWholeWheelNotches(wheelParts_, e->angleDelta().y());
    if (delta == 0) {
        e->accept();
        return;
    }
    bool handled = false;
    PlanControllerFor(logic_()).MouseHelper1_Wheel(true, true, delta, handled);
    if (handled) {
        e->accept();
        wheelSettled_.start();
    }
}

}  // namespace fluvanta
