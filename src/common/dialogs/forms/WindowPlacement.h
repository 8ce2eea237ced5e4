#pragma once
// Where a window opens: wholly on the screen its owner stands on, at a size
// that fits there. Sizes are in pixels; a window's outer size counts its
// frame (title bar and borders) once the window manager has given it one,
// and a typical frame's allowance before.
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace fluvanta::forms {

// The screen a window of `owner` opens on: the owner's, else the primary.
QScreen* OwnerScreen(const QWidget* owner);

// The area of that screen a window may use (without panels and docks).
QRect OwnerScreenArea(const QWidget* owner);

// The inside size `wanted` made no larger than the owner's screen allows
// with the window's frame.
QSize FitToOwnerScreen(const QWidget& window, const QWidget* owner, QSize wanted);

// Sizes the window to `wanted` (fitted as above) and centres it on its
// owner, or on the screen when it has none; the result lies wholly on the
// owner's screen.
void PlaceOverOwner(QWidget& window, const QWidget* owner, QSize wanted);

// Moves the window, and makes it smaller where it must, so that it lies
// wholly on the owner's screen; a window already on it stays as it is.
void KeepOnOwnerScreen(QWidget& window, const QWidget* owner);

}  // namespace fluvanta::forms
