#pragma once
// The error handling of the feature coding and drawing procedures: each
// runs its statements as steps under a context text of its own; a step that
// raises a run-time error is reported to HandleError, whose answer retries
// it, passes over it, or leaves the procedure (every later step then does
// nothing).
#include "common/ErrorHandler.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {

class ErrorSteps {
public:
    explicit ErrorSteps(const char* context) : context_(context) {}
    // Runs one step; false once the user has chosen to leave (also when
    // this step was left).
    template <class F>
    bool operator()(F&& body) {
        while (!left_) {
            try {
                body();
                return true;
            } catch (const RuntimeError& e) {
                if (passOver_ && passOver_(e)) return true;
                const ErrorAnswer a = toErrorAnswer(HandleError(e, context_));
                if (a == ErrorAnswer::Retry) continue;
                if (a == ErrorAnswer::Leave) left_ = true;
                return !left_;
            }
        }
        return false;
    }
    bool left() const { return left_; }
    void leave() { left_ = true; }
    // Errors this test accepts are passed over without a message (the
    // drawers pass over overflows).
    void passOver(bool (*test)(const RuntimeError&)) { passOver_ = test; }
    const char* context() const { return context_; }

private:
    const char* context_;
    bool left_ = false;
    bool (*passOver_)(const RuntimeError&) = nullptr;
};

}  // namespace fluvanta::ground
