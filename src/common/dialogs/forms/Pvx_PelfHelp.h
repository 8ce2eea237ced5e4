#pragma once
// The pipe effective length diagram window: a sizable tool window, redrawn
// at its new size whenever it is resized (the diagram is common/dialogs/
// PelfHelp).
#include <QDialog>

class QLabel;
class QStatusBar;

namespace fluvanta::forms {

class Pvx_PelfHelp : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_PelfHelp(QWidget* owner = nullptr);
    QLabel* pic = nullptr;
    QStatusBar* Sbar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void redraw();
};

}  // namespace fluvanta::forms
