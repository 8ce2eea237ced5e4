#include "common/dialogs/forms/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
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

// The margins the window's frame adds to each side, as the window system
// knows them now. The widget keeps a copy of its own, taken when it last
// moved or was resized; a window manager slow to take a new window over can
// leave that copy measured against the bare window before its size reached
// it (a "frame" smaller than the window), and nothing renews it while the
// window stays where it is. Margins that make no frame (a negative one)
// count as no frame yet.
QMargins FrameMargins(const QWidget& window) {
    QMargins m;
    if (const QWindow* handle = window.windowHandle(); handle && handle->handle()) {
        m = handle->frameMargins();
    } else {
        const QRect f = window.frameGeometry();
        const QRect g = window.geometry();
        m = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    }
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
    return m;
}

QSize OwnFrame(const QWidget& window) {
    const QMargins m = FrameMargins(window);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

bool Framed(QSize extra) { return extra.width() > 0 || extra.height() > 0; }

// Where the window's frame stands, and the window moved so that its frame
// stands at `at`: both by the frame as the window system knows it. A window
// not framed yet is moved by its position as Qt keeps it (its frame's).
QPoint FrameTopLeft(const QWidget& window) {
    const QMargins m = FrameMargins(window);
    return window.geometry().topLeft() - QPoint(m.left(), m.top());
}

QRect FrameRect(const QWidget& window) { return QRect(FrameTopLeft(window), window.size() + OwnFrame(window)); }

// The frame of a window's owner, to centre on: none when the owner is not shown.
QRect OwnerFrame(const QWidget* owner) {
    return owner && owner->isVisible() ? FrameRect(*owner->window()) : QRect();
}

void MoveFrameTo(QWidget& window, QPoint at) {
    const QMargins m = FrameMargins(window);
    if (m.isNull()) {
        window.move(at);  // also marks the place as the program's, not the window manager's to choose
        return;
    }
    const QPoint inside = at + QPoint(m.left(), m.top());
    if (inside != window.geometry().topLeft()) window.setGeometry(QRect(inside, window.size()));
}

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
    MoveFrameTo(window, QPoint(left, top));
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
        const QPoint before = FrameTopLeft(*window_);
        const QSize size = window_->size();
        if (outer_.isEmpty())
            Recentre();
        else
            PlaceFrame(*window_, owner_.data(), outer_, OwnFrame(*window_));
        return FrameTopLeft(*window_) != before || window_->size() != size;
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
        const QRect ownerFrame = OwnerFrame(owner);
        const QRect frame = CentredFrame(ownerFrame, size + OwnFrame(*window_), OwnerScreenArea(owner));
        MoveFrameTo(*window_, frame.topLeft());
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
    const QRect ownerFrame = OwnerFrame(owner);
    const QRect frame = CentredFrame(ownerFrame, size + FrameExtra(window, owner), OwnerScreenArea(owner));
    MoveFrameTo(window, frame.topLeft());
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
    const QPoint at = FrameTopLeft(window);
    const int left = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != at.x() || top != at.y()) MoveFrameTo(window, QPoint(left, top));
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

