#pragma once
// What the forms of the network dialogs share: the binding of a form to its
// dialog model (the form shows the model again whenever logic changes it,
// and hides when the model does), a picture box drawn through the program's
// canvas, and small builders of controls placed in twips.
#include <QDialog>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "common/dialogs/ItemList.h"
#include "plan/dialogs/NetworkDialogHost.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluvanta {
class Canvas;
class QtCanvas;
}  // namespace fluvanta

namespace fluvanta::forms {

// A form bound to a dialog model.
class NetworkForm : public QDialog {
public:
    NetworkForm(DialogModelBase& model, QWidget* parent, Qt::WindowFlags flags, bool modal);
    ~NetworkForm() override;

    // The model goes (it is unloaded): the form no longer touches it.
    void detach();
    bool attached() const { return base_ != nullptr; }
    // Shows the model's state; hides the form when the model is hidden.
    void refresh();
    // Places the form where the model says, or centres it on its owner.
    void place();
    // A fixed size: the designed client size, grown where the controls
    // (laid out in the design's twips) reach beyond it on this screen.
    void fixClientSize(QSize designed);

protected:
    virtual void sync() = 0;
    // The window's close box and Escape: Cancel, unless a form says otherwise.
    virtual void onCloseBox() = 0;
    bool syncing() const { return syncing_; }
    // A modeless form the user may put away the moment it appears (Escape
    // after its shortcut) hides only once the window system has made it
    // active, or a moment after it was shown: hidden before, it would be
    // made active hidden, and the keyboard would reach no window.
    void setHidesOnceActive(bool on) { hidesOnceActive_ = on; }
    // On showing: where the form has a default button, Enter presses the
    // button that has the focus (Cancel cancels), the default one while none
    // has it.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void moveEvent(QMoveEvent* event) override;
    // Hidden while it, or no window, is the active one (put away before the
    // window system had made it active, say): its owner becomes the active
    // window, so that the keyboard goes back to where the user was.
    void hideEvent(QHideEvent* event) override;

private:
    void hideOnceActive();
    void hidePending();
    DialogModelBase* base_;
    bool modal_;
    bool syncing_ = false;
    QElapsedTimer shownAt_;
    bool hidesOnceActive_ = false;
    bool hidePending_ = false;
};

// A picture box: shows what `draw` draws on a canvas of its size.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent, std::uint32_t background = 0xFFFFFF);
    ~PictureBox() override;
    std::function<void(Canvas&)> draw;
    void redraw();
    const QtCanvas* canvas() const { return canvas_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QtCanvas> canvas_;
    std::uint32_t background_;
};

// Controls placed in twips (left, top, width, height) on a parent.
QLabel* MakeLabel(QWidget* parent, const std::string& text, double l, double t, double w, double h,
                  const char* name = nullptr);
QPushButton* MakeButton(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                        const char* name = nullptr);
QLineEdit* MakeEdit(QWidget* parent, double l, double t, double w, double h, const char* name = nullptr);
QRadioButton* MakeOption(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                         const char* name = nullptr);
QCheckBox* MakeCheck(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                     const char* name = nullptr);
QComboBox* MakeCombo(QWidget* parent, double l, double t, double w, double h, const char* name = nullptr);
QGroupBox* MakeFrame(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                     const char* name = nullptr);

// The combo's items and current item from a list (signals held back).
void ShowList(QComboBox* combo, const ItemList& list);
// The text typed into an editable combo box over `list`, taken when the box
// is left or its dialog's button pressed: `choose` is handed the text when it
// is not the chosen entry's; should it choose nothing, the box shows the
// chosen entry again.
void TakeTypedEntry(QComboBox* combo, const ItemList& list, const std::function<void(const std::string&)>& choose);
// A line edit's text, written only when it differs (the caret stays).
void ShowText(QLineEdit* edit, const std::string& text);
// The checked state of an option or check box (signals held back).
void ShowChecked(QRadioButton* option, bool checked);
void ShowChecked(QCheckBox* check, bool checked);
// A background colour (RGB, red in the low byte) on a widget.
void ShowBackground(QWidget* widget, std::int32_t colour, bool on);

std::string TextOf(const QLineEdit* edit);

}  // namespace fluvanta::forms

namespace fluvanta::forms {

// Watches a box's focus: its whole text selected when it gains it, and
// `leave` called when it loses it, told whether the focus went to `cancel`
// (a move to Cancel is never blocked).
void WatchBox(QLineEdit* box, QWidget* cancel, std::function<void(bool toCancel)> leave);

// Connects the OK of a dialog whose OK checks its watched boxes again (for
// OK by Enter, from within a box). A click on OK takes the focus from the
// box first, and the box is checked as it goes: when it refused its text it
// has told of it and has the focus back, and that click does not go on to
// `click` (which would tell of it again).
void ConnectOkAfterBoxes(QPushButton* ok, std::function<void()> click);

}  // namespace fluvanta::forms
