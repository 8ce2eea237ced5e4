#pragma once
// Run-time errors and the way a trapping procedure acts on the error
// handler's answer.
//
// A procedure "of weight" runs its statements as steps. When a step raises a
// RuntimeError the handler is asked, and its answer decides:
//   0  retry the step that failed,
//   1  go on with the next step,
//   2 (or anything else)  leave the procedure through its normal exit.
#include <functional>
#include <stdexcept>
#include <string>

namespace fluvanta {

// Error numbers the program raises or tests for.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIO = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectRequired = 424;
constexpr int DuplicateKey = 457;
// A dictionary asked to remove a key it does not hold.
constexpr int ElementNotFound = 32811;
// vbObjectError: the base of errors raised by classes.
constexpr int ObjectErrorBase = -2147221504;
}  // namespace err

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::string description, std::string source = {})
        : std::runtime_error(description),
          number_(number),
          description_(std::move(description)),
          source_(std::move(source)) {}

    int number() const { return number_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }

private:
    int number_;
    std::string description_;
    std::string source_;
};

// The standard description of a run-time error number ("Type mismatch",
// "File not found", ...); "Application-defined or object-defined error" for
// numbers the run time does not name.
std::string errorDescription(int number);

// Throws RuntimeError(number, errorDescription(number), source).
[[noreturn]] void raiseError(int number, const std::string& source = {});

// What a trapping procedure does after the handler has answered.
enum class ErrorAnswer { Retry = 0, Next = 1, Leave = 2 };
ErrorAnswer toErrorAnswer(int handlerAnswer);

// Runs the steps of one trapping procedure.
//
//   ErrorTrap trap([&](const RuntimeError& e) { return HandleError("Saving"); });
//   trap.step([&] { openFile(); });
//   trap.step([&] { writeRows(); });
//   if (trap.left()) return;
//
// Once the handler has answered "leave", later steps do nothing.
//
// A step that was skipped on the answer "next", or a procedure left early,
// has not done its work: whatever the procedure built may be partial.
// completed() tells the caller, so an operation can report failure instead of
// presenting a broken result as a success.
class ErrorTrap {
public:
    using Handler = std::function<int(const RuntimeError&)>;
    explicit ErrorTrap(Handler handler) : handler_(std::move(handler)) {}

    // Runs one step; returns false when the procedure is (now) leaving.
    bool step(const std::function<void()>& body);
    bool left() const { return left_; }
    // A step failed and was skipped on the answer "next".
    bool skipped() const { return skipped_; }
    // Every step so far ran to its end (retries included).
    bool completed() const { return !left_ && !skipped_; }
    // Number of the last error met, 0 when none.
    int lastError() const { return lastError_; }

private:
    Handler handler_;
    bool left_ = false;
    bool skipped_ = false;
    int lastError_ = 0;
};

}  // namespace fluvanta
