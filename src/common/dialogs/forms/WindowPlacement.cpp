#include "common/dialogs/forms/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fluvanta::forms {
namespace {

// Room kept for the title bar and borders of a window not yet framed.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 40;

QSize FrameExtra(const QWidget& window) {
    const QSize extra = window.frameGeometry().size() - window.geometry().size();
    if (extra.width() > 0 || extra.height() > 0) return extra;
    return window.isVisible() ? QSize(0, 0) : QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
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

QSize FitToOwnerScreen(const QWidget& window, const QWidget* owner, QSize wanted) {
    const QSize room = OwnerScreenArea(owner).size() - FrameExtra(window);
    QSize size = wanted.boundedTo(room).expandedTo(window.minimumSize());
    return size.boundedTo(room.expandedTo(QSize(1, 1)));
}

void PlaceOverOwner(QWidget& window, const QWidget* owner, QSize wanted) {
    const QRect area = OwnerScreenArea(owner);
    const QSize size = FitToOwnerScreen(window, owner, wanted);
    window.resize(size);
    const QSize outer = size + FrameExtra(window);
    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
    QRect frame(QPoint(0, 0), outer);
    frame.moveCenter(centre);
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    window.move(frame.topLeft());
}

void KeepOnOwnerScreen(QWidget& window, const QWidget* owner) {
    const QRect area = OwnerScreenArea(owner);
    const QSize size = FitToOwnerScreen(window, owner, window.size());
    if (size != window.size()) window.resize(size);
    const QSize outer = size + FrameExtra(window);
    const QPoint at = window.pos();  // the frame's top left
    const int left = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != at.x() || top != at.y()) window.move(left, top);
}

}  // namespace fluvanta::forms
