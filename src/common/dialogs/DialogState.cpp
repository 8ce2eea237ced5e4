#include "common/dialogs/DialogState.h"

#include "common/ErrorHandler.h"

#include <string>

#include "common/Globals.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

void DialogKeyUp(std::int16_t keyCode, std::int16_t shift) {
    if (gDialogKeyHandler) gDialogKeyHandler(keyCode, shift);
    else LaunchHelperProgram(keyCode, shift);
}

int DialogHandleError(const RuntimeError& error, std::string_view context) {
    if (gDialogErrorHandler) return gDialogErrorHandler(error, context);
    return HandleError(error, context);
}

void ResetDialogState() {
    gDialogOK = false;
    gDialogKeyHandler = nullptr;
    gDialogErrorHandler = nullptr;
}

}  // namespace fluvanta
