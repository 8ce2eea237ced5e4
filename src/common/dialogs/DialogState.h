#pragma once
// State shared by the program's small modal dialogs, and the hooks through
// which they reach services that live elsewhere.
//
// gDialogOK: the result of the last small modal dialog: true when it closed
// with OK, false when it closed with Cancel. Loading a dialog clears it; OK
// sets it and only hides the dialog (the caller reads the dialog, then
// unloads it); Cancel clears it and unloads the dialog.
//
// Key events: every dialog hands its keys to the suite's function keys
// (LaunchHelperProgram: F8 starts Varnel and so on). A test may install its
// own handler in place of that.
//
// Errors: the dialogs that trap errors hand them, with a context text, to
// the installed error handler, whose answer is 0 retry, 1 next step, 2 leave.
// With none installed, the program's error handler (HandleError) answers.
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/DialogResult.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

// gDialogOK itself lives with the other dialog results (common/DialogResult.h).

// Key codes are the run time's (vbKeyF1 = 112 ...); shift is a mask of
// 1 Shift, 2 Ctrl, 4 Alt.
using DialogKeyHandler = std::function<void(std::int16_t keyCode, std::int16_t shift)>;
inline DialogKeyHandler gDialogKeyHandler;

using DialogErrorHandler = std::function<int(const RuntimeError& error, std::string_view context)>;
inline DialogErrorHandler gDialogErrorHandler;

inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

// Passes a released key of a dialog to the function key handler.
void DialogKeyUp(std::int16_t keyCode, std::int16_t shift);

// Hands a trapped error to the error handler; returns its answer.
int DialogHandleError(const RuntimeError& error, std::string_view context);

// Clears gDialogOK and removes the installed handlers (for tests).
void ResetDialogState();

}  // namespace fluvanta
