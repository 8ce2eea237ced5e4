#include "common/dialogs/DialogState.h"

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
    ui().beep();
    ui().msgBox(error.description() + "\r\n\r\nError number " + std::to_string(error.number()), vbCritical,
                "Error in " + std::string(context));
    return static_cast<int>(ErrorAnswer::Leave);
}

void ResetDialogState() {
    gDialogOK = false;
    gDialogKeyHandler = nullptr;
    gDialogErrorHandler = nullptr;
}

}  // namespace fluvanta
