#pragma once
// Errors that reach the event loop.
//
// Code that runs for an event - a key, a click, a menu command, a timer, a
// paint, an edited cell - may meet an error that nothing below it handles.
// Such an error never ends the program: it goes to one handler, the program's
// error handler once the program has installed it, which tells the user, and
// the program goes on with its next event. The event's work stops where the
// error stood; what was done before it stays, so nothing the user has not
// saved is lost.
//
// The Qt layer reports from its event dispatch (platform/qt/ProgramApplication.h)
// and from the places where it calls the program's code outside an event of
// its own (a grid cell's edit committed by its editor).
#include <exception>
#include <functional>
#include <string_view>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

// The exception as a run-time error: a RuntimeError as it is, any other
// failure (a failed allocation, a file-system error of the standard library)
// as error 51 "Internal error: " followed by its own text.
RuntimeError AsRuntimeError(const std::exception_ptr& error);

// Receives each error with the context it was met in (a window's caption; ""
// when unknown).
using EventErrorHandler = std::function<void(const RuntimeError& error, std::string_view context)>;

// Installs the handler; an empty one puts back the default, which writes the
// error to the standard error stream. The previous handler is returned.
EventErrorHandler SetEventErrorHandler(EventErrorHandler handler);

// Hands the exception in flight to the handler: call it from a catch block.
// Never throws. An error met while the handler is still busy with another
// (an error in an event handled inside its message box) is written to the
// standard error stream instead of opening a second box over the first.
void ReportEventError(std::string_view context);

}  // namespace fluvanta
