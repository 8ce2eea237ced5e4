#pragma once
// The export and delete dialog of a selection as the main window shows it
// (plan/dialogs/ExportAsDialog.h is the dialog), with what it was last shown
// for kept in the window's network dialogs (NetworkDialogs.h), which hold
// the dialog: the dialog itself knows nothing of them.
#include <string>

namespace fluvanta {

class Grid;
class MainWindowState;

// The window's export and delete dialog (its exportSelectionDialog hook):
// shows the selection in `text` and `output`; answers the file type chosen
// (1 network file, 2 workbook) or 0 for Cancel, and for a deletion 1 or 0.
// Shown again for the same selection after a cancelled file dialog, it keeps
// the user's choice of file type.
int ShowExportSelectionDialog(MainWindowState& window, bool deleting, const std::string& text, Grid& output);

}  // namespace fluvanta
