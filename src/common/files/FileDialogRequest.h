#pragma once
// How the open and save wrappers show the file dialog and the file exists
// question: through two functions the Qt forms install at start-up.
//
//   gFileDialogHooks.showFileDialog = [](FileDialogModel& dialog) {
//       Pvx_FileOpen form(dialog, mainWindow);  // shows dialog's state
//       form.exec();                            // returns when hidden/closed
//   };
//   gFileDialogHooks.showFileExists = [](FileExistsDialog& question) { ... };
//
// showFileDialog shows the dialog modally over `dialog` and returns when the
// form has hidden itself after dialog.okClick() answered true (or
// onDblClick() did), after dialog.cancelClick(), or when the window's close
// box was used (dialog.closeBox()). The form reports the window's geometry,
// open places group and preview button to the model before okClick and
// cancelClick, so that they are stored.
//
// showFileExists shows the question modally over `question` and returns
// after question.okClick() or question.cancelClick().
//
// When a function is not installed (tests, a program without forms), the
// defaults below ask through ui() (platform/ui/UiService.h), so a test can
// script both with a ScriptedUi or install fakes here.
#include <functional>

namespace fluvanta {

class FileDialogModel;
class FileExistsDialog;

using ShowFileDialogFn = std::function<void(FileDialogModel& dialog)>;
using ShowFileExistsFn = std::function<void(FileExistsDialog& question)>;

struct FileDialogHooks {
    ShowFileDialogFn showFileDialog;
    ShowFileExistsFn showFileExists;
};
inline FileDialogHooks gFileDialogHooks;
inline void ResetFileDialogHooks() { gFileDialogHooks = {}; }

// Shows the file dialog modally: the installed hook, or the default. The
// default asks ui().chooseFile with the dialog's caption, types, folder and
// name; a chosen path is put into the name box and the dialog's own
// acceptance runs (so its rules apply); a cancelled choice is a Cancel. An
// acceptance that leaves the dialog open (a folder typed) asks again.
void ShowFileDialogModal(FileDialogModel& dialog);

// Shows the file exists question modally: the installed hook, or the
// default, a ui().buttonBox titled "File Exists" with the visible options
// and "Cancel".
void ShowFileExistsModal(FileExistsDialog& question);

}  // namespace fluvanta
