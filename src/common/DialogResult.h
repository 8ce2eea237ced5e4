#pragma once
// The shared results of the small modal dialogs and of the last save dialog.
//
// A small question dialog (the file exists question, ...) sets gDialogOK as
// it closes; its caller tests it right after the modal showing and sets it
// back to false once read.
#include <string>

namespace fluvanta {

// True when the last small modal dialog closed with its confirming button.
inline bool gDialogOK = false;
// The name chosen in the last save dialog; empty when it was cancelled.
inline std::string gSaveAsFileName;
// The main window's close question cancels closing while this is false; the
// typed save wrapper sets it false when its file dialog is cancelled.
inline bool gSaveCompleted = true;

// Puts the three back to their start values (for tests).
inline void ResetDialogResults() {
    gDialogOK = false;
    gSaveAsFileName.clear();
    gSaveCompleted = true;
}

}  // namespace fluvanta
