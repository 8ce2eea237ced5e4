#pragma once
// Runs one step of a trapping procedure of the main window so that any
// failure reaches the error handler as a run-time error: a RuntimeError as it
// is, any other exception (a failed allocation, a file-system error from the
// standard library) as error 51 "Internal error" with its text. The program
// never ends on a failure inside a menu command or the start-up.
#include <exception>
#include <string>
#include <utility>

#include "platform/runtime/EventErrors.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {

template <class F>
void Guarded(F&& step) {
    try {
        std::forward<F>(step)();
    } catch (const RuntimeError&) {
        throw;
    } catch (const ScriptedUiError&) {
        throw;  // a test's script ran out: the test must see it
    } catch (const std::exception&) {
        throw AsRuntimeError(std::current_exception());
    }
}

// Runs a step whose run-time errors are passed over (the routines it calls
// have told the user already); other failures are passed over likewise.
template <class F>
void PassingOverErrors(F&& step) {
    try {
        std::forward<F>(step)();
    } catch (const ScriptedUiError&) {
        throw;
    } catch (const std::exception&) {
    }
}

}  // namespace fluvanta
