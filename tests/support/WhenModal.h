#pragma once
// For the Qt tests: acts on the next modal dialog once it is up.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fluvanta::test {

// Runs `act` on the modal dialog once it is up (looking every 10 ms for five
// seconds), and rejects whatever modal dialog is still open after five
// seconds, so that a failing test never hangs. The timers belong to the
// application: nothing outlives it, and nothing keeps itself alive.
inline void whenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), tries] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(w);
        } else if (++*tries >= 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);

    auto* guard = new QTimer(qApp);
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, guard, [guard] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(QDialog::Rejected);
        guard->deleteLater();
    });
    guard->start(5000);
}

}  // namespace fluvanta::test
