// Linked into a program that starts a Qt application (the editor's own
// main, or the bare Qt window of the anchor) for bench/startup_bench: when
// the first top-level window has been exposed and painted, the program
// writes one byte to the file descriptor named by FLUVANTA_STARTUP_FD and
// ends at once, so that the starter reads the time to the first window on
// the screen, and the program's processor time and peak memory up to it.
// Without that variable the program runs as it always does.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <unistd.h>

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
                    const char shown = '1';
                    if (::write(fd, &shown, 1) != 1) std::_Exit(3);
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
