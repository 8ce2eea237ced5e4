#pragma once
// The add-pipe dialog turned into Pipes rows: the add road of the plan's
// add-pipe tool (two node picks, the dialog, the pipe row, and the tool going
// on from pipe to pipe) and the edit road of a Pipes row ("Edit Pipe
// Details"). The plan tools call the pick routines; the dialog's buttons
// call the closing routines.
//
// The edit road keeps the GUID of the row it was opened for: the edit is
// applied to that pipe when the (modeless) dialog closes, wherever the
// worksheet cursor stands by then, and not at all when the pipe has gone.
#include <cstdint>

#include "plan/dialogs/AddPipeTool.h"

namespace fluvanta {

class MainWindowState;

// The main window's add-pipe tool (null without NetworkEditing).
AddPipeTool* addPipeTool();

// ---- the add road (the plan's add-pipe tool, tool mode 105) -------------------------------

// The first node picked: the tool remembers it and loads the dialog afresh
// for it (not shown yet); the remembered level rule becomes "outlet to invert".
void AddPipeFirstPick(MainWindowState& window, std::int32_t nodeRow);
// The second node picked: the dialog is filled from the remembered choices,
// placed at the main window's lower right and shown modeless.
void AddPipeSecondPick(MainWindowState& window, std::int32_t nodeRow);
// Escape in the tool, or the right button released after a first pick: the
// rubber line goes and the dialog is unloaded.
void CancelAddPipe(MainWindowState& window);

// The add road's closing routine (OK and Repeat with the pipe; Cancel keeps
// the first node for another second pick).
void PipeAdd_CloseHelper(MainWindowState& window, bool repeat);

// ---- the edit road ---------------------------------------------------------------------------

// Opens the dialog on the Pipes row under the worksheet cursor.
void ShowPipeEditForm(MainWindowState& window);
// The edit road's closing routine (OK and Repeat).
void PipeEdit_CloseHelper(MainWindowState& window);

}  // namespace fluvanta
