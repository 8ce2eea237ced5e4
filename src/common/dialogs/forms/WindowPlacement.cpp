#include "common/dialogs/forms/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace fluvanta::forms {
namespace {

// Room kept for the title bar and borders of a window not yet framed, when
// its owner shows no frame to go by.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 40;

QSize OwnFrame(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

bool Framed(QSize extra) { return extra.width() > 0 || extra.height() > 0; }

QRect OwnerArea(const QWidget* owner);

// The window sized and moved so that its frame, of `frame` extra, takes
// `outer` as nearly as the owner's screen allows.
void PlaceFrame(QWidget& window, const QWidget* owner, QRect outer, QSize frame) {
    const QRect area = OwnerArea(owner);
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    const QSize size = (outer.size() - frame).boundedTo(room).expandedTo(window.minimumSize()).boundedTo(room);
    if (size != window.size()) window.resize(size);
    const QSize whole = size + frame;
    const int left = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - whole.width()));
    const int top = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height()));
    if (QPoint(left, top) != window.pos()) window.move(left, top);
}

// What the window's frame adds to its size: its own once it has one; before
// that, its owner's.
QSize FrameExtra(const QWidget& window, const QWidget* owner) {
    if (window.windowFlags() & Qt::FramelessWindowHint) return QSize(0, 0);
    if (const QSize own = OwnFrame(window); Framed(own)) return own;
    if (owner) {
        if (const QSize theirs = OwnFrame(*owner->window()); Framed(theirs)) return theirs;
    }
    return QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
}

// The window manager frames a window after it is placed, and its frame may
// be larger than the one allowed for, or be added above a window placed by
// its client area. Once the window has its own frame, it is fitted (and
// centred, where it was centred) once more with that frame, so that it lies
// wholly on the screen; then the watch ends.
constexpr const char* kFramedCheckKey = "fluvantaFramedCheck";

class FramedCheck final : public QObject {
public:
    // `outer` is the frame's rectangle wanted; an empty one asks for the
    // window centred on its owner.
    FramedCheck(QWidget& window, const QWidget* owner, QRect outer)
        : QObject(&window), window_(&window), owner_(owner), outer_(outer) {
        window.installEventFilter(this);
        // A frame is added without an event to the window: it is looked for
        // now and then as well, for a few seconds at most.
        timer_.setInterval(25);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (++ticks_ > kMostTicks) Finish();
            else Check();
        });
        timer_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            Check();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kMostTicks = 200;
    static constexpr int kWatchTicks = 80;
    static constexpr int kMostCorrections = 3;

    // Once the window is framed and on the screen, it is put in its place,
    // and watched a little longer: a window manager may still move it once
    // as it maps it. A few corrections at most, so that a window manager
    // that insists is never fought.
    void Check() {
        if (done_ || !window_->isVisible() || !Framed(OwnFrame(*window_))) return;
        if (const QWindow* handle = window_->windowHandle(); !handle || !handle->isExposed()) return;
        if (framedAt_ < 0) framedAt_ = ticks_;
        if (Apply() && ++corrections_ >= kMostCorrections) Finish();
        else if (ticks_ - framedAt_ >= kWatchTicks) Finish();
    }

    bool Apply() {
        const QRect before = window_->frameGeometry();
        if (outer_.isEmpty())
            Recentre();
        else
            PlaceFrame(*window_, owner_.data(), outer_, OwnFrame(*window_));
        return window_->pos() != before.topLeft() || window_->size() + OwnFrame(*window_) != before.size();
    }

    void Finish() {
        done_ = true;
        timer_.stop();
        window_->removeEventFilter(this);
        window_->setProperty(kFramedCheckKey, false);
        deleteLater();
    }

    void Recentre() {
        const QWidget* owner = owner_.data();
        const QSize size = FitToOwnerScreen(*window_, owner, window_->size());
        if (size != window_->size()) window_->resize(size);
        const QRect ownerFrame = owner && owner->isVisible() ? owner->window()->frameGeometry() : QRect();
        const QRect frame = CentredFrame(ownerFrame, size + OwnFrame(*window_), OwnerScreenArea(owner));
        if (frame.topLeft() != window_->pos()) window_->move(frame.topLeft());
    }

    QWidget* window_;
    QPointer<const QWidget> owner_;
    QRect outer_;
    bool done_ = false;
    int ticks_ = 0;
    int framedAt_ = -1;
    int corrections_ = 0;
    QTimer timer_;
};

void CheckOnceFramed(QWidget& window, const QWidget* owner, QRect outer) {
    if (Framed(OwnFrame(window)) || (window.windowFlags() & Qt::FramelessWindowHint) ||
        window.property(kFramedCheckKey).toBool())
        return;
    window.setProperty(kFramedCheckKey, true);
    new FramedCheck(window, owner, outer);
}

}  // namespace

QScreen* OwnerScreen(const QWidget* owner) {
    if (owner) {
        if (QScreen* s = owner->screen()) return s;
    }
    return QGuiApplication::primaryScreen();
}

QRect OwnerScreenArea(const QWidget* owner) {
    const QScreen* screen = OwnerScreen(owner);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {
QRect OwnerArea(const QWidget* owner) { return OwnerScreenArea(owner); }
}  // namespace

QRect CentredFrame(QRect ownerFrame, QSize outer, QRect area) {
    QRect frame(QPoint(0, 0), outer.boundedTo(area.size()));
    frame.moveCenter(ownerFrame.isEmpty() ? area.center() : ownerFrame.center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

QSize FitToOwnerScreen(const QWidget& window, const QWidget* owner, QSize wanted) {
    const QSize room = OwnerScreenArea(owner).size() - FrameExtra(window, owner);
    QSize size = wanted.boundedTo(room).expandedTo(window.minimumSize());
    return size.boundedTo(room.expandedTo(QSize(1, 1)));
}

void PlaceOverOwner(QWidget& window, const QWidget* owner, QSize wanted) {
    const QSize size = FitToOwnerScreen(window, owner, wanted);
    window.resize(size);
    const QRect ownerFrame = owner && owner->isVisible() ? owner->window()->frameGeometry() : QRect();
    const QRect frame = CentredFrame(ownerFrame, size + FrameExtra(window, owner), OwnerScreenArea(owner));
    window.move(frame.topLeft());  // a window's position is its frame's
    CheckOnceFramed(window, owner, QRect());
}

void ShowOverOwner(QWidget& window) {
    if (!window.isVisible()) PlaceOverOwner(window, window.parentWidget(), window.size());
    window.show();
    window.raise();
}

void KeepOnOwnerScreen(QWidget& window, const QWidget* owner) {
    const QRect area = OwnerScreenArea(owner);
    const QSize size = FitToOwnerScreen(window, owner, window.size());
    if (size != window.size()) window.resize(size);
    const QSize outer = size + FrameExtra(window, owner);
    const QPoint at = window.pos();  // the frame's top left
    const int left = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != at.x() || top != at.y()) window.move(left, top);
}

void PlaceFrameOnOwnerScreen(QWidget& window, const QWidget* owner, QRect outer) {
    // Before the window manager frames the window its frame is taken as its
    // owner's; a window with no framed owner is taken as frameless until then.
    QSize frame = OwnFrame(window);
    if (!Framed(frame) && owner) frame = OwnFrame(*owner->window());
    if (window.windowFlags() & Qt::FramelessWindowHint) frame = QSize(0, 0);
    PlaceFrame(window, owner, outer, frame);
    CheckOnceFramed(window, owner, outer);
}

}  // namespace fluvanta::forms

