#pragma once
// The worksheet pop-up's "Find && Replace" command over the dialog and driver
// of plan/dialogs/FindReplace.h, kept in the main window's network dialogs
// (NetworkDialogs.h), which hold them: the dialog and driver know nothing of
// them.
namespace fluvanta {

class MainWindowState;

// The worksheet pop-up's "Find && Replace": prepares the dialog, shows it
// modeless over the main window and lets it run; returns at once.
void RunFindReplace(MainWindowState& window);

}  // namespace fluvanta
