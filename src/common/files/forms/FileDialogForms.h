#pragma once
// Puts the Qt forms of the file dialog and the file exists question behind
// the open and save wrappers (common/files/FileDialogWrappers.h): after
// this call every file chosen through them is chosen in Pvx_FileOpen, and an
// existing destination is asked about in FileExistsDlg, both modal over
// `owner` (the main window; null for none).
#include "common/commands/Module.h"

class QWidget;

namespace fluvanta {

void InstallFileDialogForms(QWidget* owner);
// Takes the forms out again (the wrappers fall back to ui()).
void RemoveFileDialogForms();
// Loads them for its lifetime.
using FileDialogFormsModule = Module<InstallFileDialogForms, RemoveFileDialogForms>;

}  // namespace fluvanta
