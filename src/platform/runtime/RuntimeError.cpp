#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

std::string errorDescription(int number) {
    switch (number) {
        case 3: return "Return without GoSub";
        case err::InvalidProcedureCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case 7: return "Out of memory";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case 10: return "This array is fixed or temporarily locked";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case 14: return "Out of string space";
        case 16: return "Expression too complex";
        case 17: return "Can't perform requested operation";
        case 18: return "User interrupt occurred";
        case 20: return "Resume without error";
        case 28: return "Out of stack space";
        case 35: return "Sub or Function not defined";
        case 48: return "Error in loading DLL";
        case 51: return "Internal error";
        case 52: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case 54: return "Bad file mode";
        case err::FileAlreadyOpen: return "File already open";
        case err::DeviceIO: return "Device I/O error";
        case err::FileAlreadyExists: return "File already exists";
        case 59: return "Bad record length";
        case err::DiskFull: return "Disk full";
        case err::InputPastEnd: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case err::PermissionDenied: return "Permission denied";
        case 71: return "Disk not ready";
        case 74: return "Can't rename with different drive";
        case err::PathFileAccess: return "Path/File access error";
        case err::PathNotFound: return "Path not found";
        case 91: return "Object variable or With block variable not set";
        case 92: return "For loop not initialized";
        case 94: return "Invalid use of Null";
        case 380: return "Invalid property value";
        case 381: return "Invalid property array index";
        case err::ObjectRequired: return "Object required";
        case 429: return "ActiveX component can't create object";
        case 438: return "Object doesn't support this property or method";
        case err::DuplicateKey: return "This key is already associated with an element of this collection";
        case 480: return "Can't create AutoRedraw image";
        case 481: return "Invalid picture";
        case 482: return "Printer error";
        case err::ElementNotFound: return "Element not found";
        default: return "Application-defined or object-defined error";
    }
}

void raiseError(int number, const std::string& source) {
    throw RuntimeError(number, errorDescription(number), source);
}

ErrorAnswer toErrorAnswer(int handlerAnswer) {
    if (handlerAnswer == 0) return ErrorAnswer::Retry;
    if (handlerAnswer == 1) return ErrorAnswer::Next;
    return ErrorAnswer::Leave;
}

bool ErrorTrap::step(const std::function<void()>& body) {
    if (left_) return false;
    for (;;) {
        try {
            body();
            return true;
        } catch (const RuntimeError& e) {
            lastError_ = e.number();
            switch (toErrorAnswer(handler_(e))) {
                case ErrorAnswer::Retry: continue;
                case ErrorAnswer::Next: skipped_ = true; return true;
                case ErrorAnswer::Leave: left_ = true; return false;
            }
        }
    }
}

}  // namespace fluvanta
