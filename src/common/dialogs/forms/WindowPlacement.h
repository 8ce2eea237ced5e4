#pragma once
// Where a window opens: centred on its owner, wholly on the screen its owner
// stands on, at a size that fits there. Every window that opens "centred on
// its owner" is placed here (the report windows, the import viewer); dialogs
// are placed so by Qt itself.
//
// Sizes are in pixels; a window's outer size counts its frame (title bar and
// borders). A window not yet framed by the window manager is counted with
// its owner's frame, which the same window manager drew, or a typical
// frame's allowance when the owner has none either.
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace fluvanta::forms {

// The screen a window of `owner` opens on: the owner's, else the primary.
QScreen* OwnerScreen(const QWidget* owner);

// The area of that screen a window may use (without panels and docks).
QRect OwnerScreenArea(const QWidget* owner);

// The outer rectangle of a window of outer size `outer` centred on
// `ownerFrame` (on `area` when the owner's frame is empty), made no larger
// than `area` and moved, where it must, to lie wholly inside it.
QRect CentredFrame(QRect ownerFrame, QSize outer, QRect area);

// The inside size `wanted` made no larger than the owner's screen allows
// with the window's frame.
QSize FitToOwnerScreen(const QWidget& window, const QWidget* owner, QSize wanted);

// Sizes the window to `wanted` (fitted as above) and centres it on its
// owner, or on the screen when it has none; the result lies wholly on the
// owner's screen.
void PlaceOverOwner(QWidget& window, const QWidget* owner, QSize wanted);

// Shows a window that opens centred on its owner (its parent): placed at its
// present size when it comes onto the screen, then raised; a window already
// shown keeps its place and is raised.
void ShowOverOwner(QWidget& window);

// Moves the window, and makes it smaller where it must, so that it lies
// wholly on the owner's screen; a window already on it stays as it is.
void KeepOnOwnerScreen(QWidget& window, const QWidget* owner);

// Places a window whose frame is to take the rectangle `outer` (a place of
// its own, not centred): sized and moved so, within the owner's screen, now
// and once more when the window manager has framed it and its frame is known.
void PlaceFrameOnOwnerScreen(QWidget& window, const QWidget* owner, QRect outer);

}  // namespace fluvanta::forms
