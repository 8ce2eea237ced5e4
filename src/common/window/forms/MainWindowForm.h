#pragma once
// The main window's form as the other parts' forms see it: the Qt window
// their windows open over, its client area, status bar and plan picture,
// and the main window's state. The form itself (app/forms/FluvantaMain.h)
// is the one class that implements it.
#include <QMainWindow>

#include "common/window/MainWindowView.h"

class QStatusBar;

namespace fluvanta {

class MainWindowState;

class MainWindowForm : public QMainWindow, public MainWindowView {
public:
    using QMainWindow::QMainWindow;

    // The main window's state and commands.
    virtual MainWindowState& state() = 0;
    // The client area, the status bar and the plan picture (picMain).
    virtual QWidget* clientArea() = 0;
    virtual QStatusBar* statusBarWidget() = 0;
    virtual QWidget* planWidget() = 0;
};

}  // namespace fluvanta
