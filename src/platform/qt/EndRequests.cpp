#include "platform/qt/EndRequests.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace fluvanta {

namespace {

// The two ends of the line from the signal handler to the event loop: the
// handler may do next to nothing, so it writes the signal's number there and
// the loop does the rest.
int gLine[2] = {-1, -1};
// The process whose event loop reads the line: a child between its fork and
// the program it starts ends as the signal would end it.
pid_t gReader = 0;

extern "C" void noteEndRequest(int signal) {
    const int saved = errno;
    if (::getpid() != gReader) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        ::sigaction(signal, &action, nullptr);
        ::raise(signal);
        errno = saved;
        return;
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gLine[1], &number, 1);
    errno = saved;
}

constexpr int kSignalCount = static_cast<int>(std::size(EndRequests::kSignals));

int slotOf(int signal) {
    for (int i = 0; i < kSignalCount; ++i)
        if (EndRequests::kSignals[i] == signal) return i;
    return -1;
}

}  // namespace

EndRequests::EndRequests(QWidget* window) : window_(window) {
    // One at a time: a second one leaves the signals to the first.
    if (gLine[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gLine) != 0) {
        gLine[0] = gLine[1] = -1;
        return;  // the signals keep their own effect
    }
    owner_ = true;
    gReader = ::getpid();
    notifier_ = new QSocketNotifier(gLine[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { received(); });
    waitForModal_ = new QTimer(this);
    waitForModal_->setSingleShot(true);
    waitForModal_->setInterval(200);
    connect(waitForModal_, &QTimer::timeout, this, [this] { handle(); });
    for (int i = 0; i < kSignalCount; ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = noteEndRequest;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

EndRequests::~EndRequests() {
    if (!owner_) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    delete notifier_;
    ::close(gLine[0]);
    ::close(gLine[1]);
    gLine[0] = gLine[1] = -1;
}

void EndRequests::received() {
    unsigned char number = 0;
    int last = 0;
    while (::read(gLine[0], &number, 1) == 1) last = number;
    // One request at a time: those that come while it is answered are the
    // same request again.
    if (handling_ || last == 0) return;
    if (!window_ || !window_->isVisible()) {
        // Nothing is open that could be lost: the signal does what it did.
        const int slot = slotOf(last);
        if (slot >= 0) ::sigaction(last, &previous_[slot], nullptr);
        ::raise(last);
        return;
    }
    if (pending_ == 0) pending_ = last;
    handle();
}

void EndRequests::handle() {
    if (handling_ || pending_ == 0) return;
    // Closed meanwhile (by the user, or by the request itself): the program
    // is ending as asked.
    if (!window_ || !window_->isVisible()) {
        pending_ = 0;
        return;
    }
    if (QApplication::activeModalWidget()) {
        waitForModal_->start();
        return;
    }
    pending_ = 0;
    handling_ = true;
    window_->close();
    handling_ = false;
}

}  // namespace fluvanta
