#pragma once
// The plan tools' dialog hooks (PlanDialogs.h) served by the network
// dialogs of the worksheet editing (plan/dialogs/): the Add Point dialog,
// the add-pipe dialog and its add road, the junction wizard and the Range
// Selection dialog, shown through the installed NetworkDialogHost.
//
// The add-pipe dialog's closing routine keeps its own copy of the tool's
// state (the picked nodes, the rubber line, the first and second pick);
// after it ran, the plan tool takes that state back, so that the tool goes
// on from the end node of the pipe just added (OK), waits for another end
// node (Cancel) or starts again (Repeat). The rubber line it erases is the
// one the plan drew.
//
// Needs NetworkEditing on the main window for the add-pipe dialog (without
// it the add-pipe tool says the dialog is not available).
#include "common/commands/Module.h"

namespace fluvanta {

void InstallPlanDialogBridge();
void RemovePlanDialogBridge();
// Loads them for its lifetime.
using PlanDialogBridgeModule = Module<InstallPlanDialogBridge, RemovePlanDialogBridge>;

}  // namespace fluvanta
