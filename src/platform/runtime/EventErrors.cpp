#include "platform/runtime/EventErrors.h"

#include <cstdio>
#include <string>
#include <utility>

namespace fluvanta {

namespace {

constexpr int kInternalError = 51;

EventErrorHandler& Handler() {
    static EventErrorHandler handler;
    return handler;
}

int gReporting = 0;

void WriteToStandardError(const RuntimeError& error, std::string_view context) noexcept {
    std::fprintf(stderr, "Error %d in %.*s: %s\n", error.number(), static_cast<int>(context.size()), context.data(),
                 error.description().c_str());
}

}  // namespace

RuntimeError AsRuntimeError(const std::exception_ptr& error) {
    if (!error) return RuntimeError(kInternalError, errorDescription(kInternalError));
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        return e;
    } catch (const std::exception& e) {
        return RuntimeError(kInternalError, errorDescription(kInternalError) + ": " + e.what());
    } catch (...) {
        return RuntimeError(kInternalError, errorDescription(kInternalError));
    }
}

EventErrorHandler SetEventErrorHandler(EventErrorHandler handler) { return std::exchange(Handler(), std::move(handler)); }

void ReportEventError(std::string_view context) {
    try {
        const RuntimeError error = AsRuntimeError(std::current_exception());
        if (gReporting > 0 || !Handler()) {
            WriteToStandardError(error, context);
            return;
        }
        ++gReporting;
        struct Done {
            ~Done() { --gReporting; }
        } done;
        try {
            Handler()(error, context);
        } catch (...) {
            WriteToStandardError(AsRuntimeError(std::current_exception()), context);
        }
    } catch (...) {
        std::fputs("An error could not be reported.\n", stderr);
    }
}

}  // namespace fluvanta
