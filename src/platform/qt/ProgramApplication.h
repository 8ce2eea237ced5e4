#pragma once
// The program's QApplication: every event is delivered inside a guard, so that
// an error the program's code raises while handling it goes to the program's
// error handler (platform/runtime/EventErrors.h) and the program runs on.
// Without it such an error would leave through Qt's event loop and end the
// process, and with it the user's unsaved work.
//
// main() and anything that runs the real program (the scenario tests) make
// this application instead of a plain QApplication.
#include <QApplication>

namespace fluvanta {

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The context an error met while `receiver` handled an event is reported in:
// the caption of the window it belongs to ("" when it belongs to none).
QString EventErrorContext(const QObject* receiver);

}  // namespace fluvanta
