#pragma once
// What the dialog forms share: twips to pixels, text measures in a widget's
// font, the run time's key codes for Qt key events, and pictures as images.
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

#include "common/dialogs/DialogMetrics.h"
#include "common/dialogs/GeneralDialogs.h"
#include "platform/canvas/Canvas.h"

class QKeyEvent;
class QWidget;

class QLineEdit;

namespace fluvanta::forms {

// Twips per screen pixel (15 at 96 dots per inch).
double twipsPerPixel();
int toPixels(double twips);
QRect toPixels(double left, double top, double width, double height);
inline QRect toPixels(const ControlPlace& p) { return toPixels(p.left, p.top, p.width, p.height); }
// The client size of a window whose outer size is given in twips.
QSize clientSize(double outerWidth, double outerHeight);

// Measures in a font, on the primary screen.
class QtDialogMetrics : public DialogMetrics {
public:
    explicit QtDialogMetrics(const QFont& font = QFont());
    double textWidth(std::string_view text) const override;
    double textHeight(std::string_view text) const override;
    double wrappedHeight(std::string_view text, double width) const override;
    double screenWidth() const override;
    double screenHeight() const override;

private:
    QFont font_;
};

// The run time's key code of a key event (vbKeyF1 = 112, letters and digits
// their upper-case character code), 0 for keys it had no code for; and the
// shift mask (1 Shift, 2 Ctrl, 4 Alt).
std::int16_t runtimeKeyCode(const QKeyEvent& event);
std::int16_t runtimeShift(const QKeyEvent& event);

// A picture as an image (a deep copy).
QImage toQImage(const Picture& picture);

// The window flags of the program's fixed dialogs: a caption, no control box.
Qt::WindowFlags fixedDialogFlags();

// A text box that selects its whole text whenever it gets the focus.
void selectAllOnFocus(QLineEdit* box);

// For a box whose text is taken when a key typed into it is released: runs
// `take` after each change of its text that no such key follows (a paste, a
// cut, a drop or an undo, by a shortcut or the box's own menu), so that the
// text the box shows is always the one taken. Connect what keeps the box's
// text before calling this.
void takeEditsNotTyped(QLineEdit* box, std::function<void()> take);

// Deletes the window's child widgets at once. A form that keeps its logic
// (with the models its views show) as a member calls this first in its
// destructor: members are destroyed before the QWidget base deletes the
// children, and a view still speaks to its model while it goes (a grid view
// leaves the grid's listeners), which would then be freed memory.
void deleteChildWidgets(QWidget& form);

}  // namespace fluvanta::forms
