#pragma once
// The program-wide handler of run-time errors.
//
// Every procedure of weight runs its statements as steps of an ErrorTrap
// (platform/runtime/RuntimeError.h) and hands each RuntimeError it meets,
// with a context text (its own name or the activity: "Selecting Range",
// "Read Banner File"), to HandleError. The handler beeps, shows one box
// through the user-interface service and answers:
//   0  run the failing step again,
//   1  go on with the next step (the failed step's work is not done),
//   2  leave the procedure through its normal exit.
// Readers and writers of files ask FileErrorMessage instead, which puts a
// short question per file error number and falls back to HandleError.
//
//   ErrorTrap trap(HandlerFor("Read Banner File"));
//   trap.step([&] { openFile(); });
//   ...
//   if (!trap.completed()) return false;   // a step was skipped or left
//
// Line numbers: our procedures do not number their statements, so the
// pending error's line is 0 unless a caller passes one, and a line of 0 is
// never shown (no " on line number " part in the box).
//
// Expected errors: a caller that expects error 33000 sets gExpectError just
// before the operation; HandleError then records it silently (a beep, no
// box), answers 1 and clears the flag. See the globals below.
#include "platform/runtime/RuntimeError.h"

#include <string>
#include <string_view>

namespace fluvanta {

// ---- the expected-error record (owned here; ResetErrorHandlerState) -------

// Set by a caller just before an operation that is expected to raise 33000.
inline bool gExpectError = false;
// The line of the last expected error recorded; 0 when none or no line.
// Every error HandleError sees resets it to 0 before anything else.
inline long gExpectedErrorLine = 0;
// The context text passed with the last expected error recorded.
inline std::string gExpectedErrorRoutine;

// Clears the three globals above (for tests).
void ResetErrorHandlerState();

// The error number that the expected-error record is about.
inline constexpr int kExpectedErrorNumber = 33000;

// HandleError's answer when no error is pending (error number 0): no beep and
// no box. Any trap treats it as "leave": nothing is there to retry.
inline constexpr int kNoPendingError = -1;

// Reports `error` and returns the answer 0, 1 or 2 (kNoPendingError when the
// error's number is 0). `line` is the failing statement's number, 0 for none.
//
// Box: title "Error in <context>" ("Error in unidentified routine." for an
// empty context); text from the error's description (with "[number]  " in
// front when it mentions "Unexpected" or "User-defined"), the line part, and
// advice chosen by the number; buttons and icon by the number. OK answers as
// the number's row says (0 or 2), Retry 0, Ignore 1, Cancel and Abort 2.
int HandleError(const RuntimeError& error, std::string_view context, long line = 0);

// The question for a file error: a message per number (question icon,
// OK/Cancel or Retry/Cancel), titled "<context>: File Error in <fileName>"
// ("Unidentified File Error" without a file name; no "<context>: " without a
// context). A file name beginning "a:" adds a hint about the disc. No beep.
// Answers OK 0, Retry 0, Ignore 1, Cancel 2, Abort 2, anything else 3.
// A number without a question of its own goes to HandleError(error, context)
// and its answer comes back unchanged.
int FileErrorMessage(const RuntimeError& error, std::string_view fileName, std::string_view context);

// The text of a communications-port error (8000 to 8020); "" for any other
// number, 8017 included.
std::string CommErrorText(int number);

// Handlers for an ErrorTrap that ask HandleError / FileErrorMessage with a
// fixed context (and file name).
ErrorTrap::Handler HandlerFor(std::string context);
ErrorTrap::Handler FileHandlerFor(std::string fileName, std::string context);

}  // namespace fluvanta
