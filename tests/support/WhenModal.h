#pragma once
// For the Qt tests: acts on the next modal dialog once it is up.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fluvanta::test {

// Runs `act` on the modal dialog once it is up (looking every 10 ms for five
// seconds). After five seconds the dialog `act` was given is rejected if it is
// still open, or, where no dialog came up, whatever modal dialog is open then,
// so that a failing test never hangs; a dialog of a later test is left alone
// once this one's dialog was found and closed. The timers belong to the
// application: nothing outlives it, and nothing keeps itself alive.
inline void whenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    auto found = std::make_shared<bool>(false);
    auto given = std::make_shared<QPointer<QWidget>>();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act), tries, found, given] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            *found = true;
            *given = w;
            act(w);
        } else if (++*tries >= 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);

    auto* guard = new QTimer(qApp);
    guard->setSingleShot(true);
    QObject::connect(guard, &QTimer::timeout, guard, [guard, found, given] {
        QWidget* open = *found ? given->data() : QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QDialog*>(open); d && d->isVisible()) d->done(QDialog::Rejected);
        guard->deleteLater();
    });
    guard->start(5000);
}

}  // namespace fluvanta::test
