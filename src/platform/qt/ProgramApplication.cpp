#include "platform/qt/ProgramApplication.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/QtText.h"
#include "platform/runtime/EventErrors.h"

namespace fluvanta {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    const QPointer<QObject> still(receiver);  // the event may have ended its receiver
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEventError(fromQString(EventErrorContext(still.data())));
        // The event's work ended at the error: it is not offered to anyone else.
        return true;
    }
}

QString EventErrorContext(const QObject* receiver) {
    if (!receiver) return {};
    if (const auto* w = qobject_cast<const QWidget*>(receiver)) return w->window()->windowTitle();
    if (const auto* w = qobject_cast<const QWindow*>(receiver)) return w->title();
    return {};
}

}  // namespace fluvanta
