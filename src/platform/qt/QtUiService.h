#pragma once
// The user-interface service on Qt widgets: QMessageBox with the exact
// buttons, icon and default of a MsgBox style, QInputDialog, Qt's own file
// dialog (the same on every desktop; patterns match without regard to case),
// QApplication::beep, the override cursor for the hourglass, the main
// window's status bar and a window-modal QProgressDialog.
//
// The hourglass goes up only once a window of the program has been on the
// screen (with no window set, at once): work done before, while the window
// is being built and laid out, shows none, and work still going on when a
// window comes shows it from its next progress step.
//
// While the hourglass is up, a box shows the arrow pointer and puts the
// hourglass back when it closes. The progress dialog appears only for work
// that lasts longer than half a second, and it is the one place where events
// are processed during long work (at most every 50 ms): being modal, it lets
// nothing but its Cancel button through. A box or file dialog asked for while
// it runs puts it aside first (modal to the same window, it would stand over
// the box and take its clicks); the work's next step shows it again.
#include "platform/ui/UiService.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QDialog;
class QProgressDialog;
class QStatusBar;
class QWidget;

namespace fluvanta {

class QtUiService : public UiService {
public:
    explicit QtUiService(QWidget* window = nullptr);
    ~QtUiService() override;

    // The window that owns the boxes, and the status bar that shows status text.
    void setWindow(QWidget* window) { window_ = window; }
    void setStatusBar(QStatusBar* bar) { statusBar_ = bar; }

    int messageBox(const MessageBoxRequest& request) override;
    int buttonBox(const ButtonBoxRequest& request) override;
    std::string inputBox(const InputBoxRequest& request) override;
    using UiService::inputBox;
    std::string chooseFile(const FileDialogRequest& request) override;
    std::string chooseFolder(const FolderDialogRequest& request) override;
    void beep() override;
    void setStatusText(const std::string& text, const std::string& panel = {}) override;
    void beginProgress(const std::string& text, bool cancellable) override;
    bool updateProgress(const std::string& text, int percent) override;
    void endProgress() override;

    // Qt's name filters for a Windows filter text: "Text (*.txt)|*.txt" gives
    // "Text (*.txt)"; "Networks|*.pvx;*.PVX" gives "Networks (*.pvx *.PVX)".
    static QStringList nameFilters(std::string_view windowsFilter);

protected:
    void showBusy(bool busy) override;

private:
    QString title(const std::string& t) const;
    // The progress dialog out of the way of a box about to be shown.
    void setProgressAside();
    // The window a box stands over: the one the user is working in (a
    // dialog, a report window), else the program's window.
    QWidget* boxOwner() const;
    // Shows the box modally over `owner`, the progress put aside; the
    // box's result.
    int showBoxOver(QDialog& box, QWidget* owner);
    // Whether a window of the program has been on the screen (always, with
    // no window set): until then the hourglass is not put up.
    bool onScreen();
    // The hourglass of work begun before any window was on the screen, put
    // up once one is.
    void showWaitingBusy();

    QPointer<QWidget> window_;
    QPointer<QStatusBar> statusBar_;
    std::map<std::string, QPointer<QLabel>> panels_;
    std::unique_ptr<QProgressDialog> progress_;
    QString progressText_;
    bool progressCancelled_ = false;  // kept while the dialog is put aside
    bool progressAside_ = false;
    bool seenOnScreen_ = false;
    bool busyShown_ = false;    // the override cursor is ours to restore
    bool busyWaiting_ = false;  // busy, with no window on the screen yet
    QElapsedTimer sincePump_;
};

}  // namespace fluvanta
