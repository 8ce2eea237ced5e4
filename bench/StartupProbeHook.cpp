// Linked into a program that starts a Qt application (the editor's own
// main, or the bare Qt window of the anchor) for bench/startup_bench: when
// the first top-level window has been exposed and painted, the program
// writes to the file descriptor named by FLUVANTA_STARTUP_FD the moment it
// did so on the monotonic clock, its processor time and its peak memory up
// to then (StartupReport), and ends at once. The starter takes the figures
// as the program tells them, not as it sees them when it is next scheduled:
// on one core that can be after the program's exit is under way. Without
// that variable the program runs as it always does.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "StartupReport.h"

namespace {

class FirstWindowShown : public QObject {
public:
    explicit FirstWindowShown(int fd) : fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !seen_) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed() && !window->parent()) {
                seen_ = true;
                // After the window's own handling of the exposure, which paints it.
                QTimer::singleShot(0, [fd = fd_] {
                    fluvanta::bench::StartupReport report;
                    timespec now{};
                    ::clock_gettime(CLOCK_MONOTONIC, &now);
                    report.shownNs = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
                    rusage usage{};
                    ::getrusage(RUSAGE_SELF, &usage);
                    report.cpuUs = (std::int64_t(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1'000'000 +
                                   usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
                    report.peakKiB = usage.ru_maxrss;
                    if (::write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) std::_Exit(3);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    int fd_;
    bool seen_ = false;
};

void InstallFirstWindowProbe() {
    const char* fd = std::getenv("FLUVANTA_STARTUP_FD");
    if (!fd || !*fd) return;
    QCoreApplication::instance()->installEventFilter(new FirstWindowShown(std::atoi(fd)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstWindowProbe)
