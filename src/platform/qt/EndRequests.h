#pragma once
// Requests from outside the program to end it: the signals that a desktop
// logging out, a system shutting down, a closed terminal or a Ctrl+C send
// (SIGTERM, SIGHUP, SIGINT). Left to themselves they end the process at
// once, and with it any work the user has not saved.
//
// While an EndRequests lives, each of them is taken on the user-interface
// thread as a close of `window`, the way its close box closes it: a window
// that asks about unsaved changes asks, and a Cancel keeps the program
// running. A request that comes while a modal window is up waits until it
// has gone (as a close box cannot close a window that a modal one blocks);
// one that comes while the last is being handled is dropped. While `window`
// is not shown (no document open in it yet) a request ends the process as
// it would without this object.
//
// One at a time (a second one made meanwhile does nothing); the handlers in
// place before it are put back when it goes.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <csignal>

class QSocketNotifier;
class QTimer;

namespace fluvanta {

class EndRequests : public QObject {
public:
    explicit EndRequests(QWidget* window);
    ~EndRequests() override;
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

    // The signals taken.
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    void received();
    void handle();

    QPointer<QWidget> window_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* waitForModal_ = nullptr;
    int pending_ = 0;  // the signal waiting to be handled, 0 when none
    bool handling_ = false;
    bool owner_ = false;  // the signals are this object's
    struct sigaction previous_[3]{};
};

}  // namespace fluvanta
