#include "common/dialogs/forms/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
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

}  // namespace fluvanta::forms
