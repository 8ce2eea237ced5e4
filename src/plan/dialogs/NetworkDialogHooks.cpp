#include "plan/dialogs/NetworkDialogHooks.h"

#include "common/commands/CommandRegistry.h"
#include "network/support/CoverLevelFromModel.h"
#include "plan/dialogs/ColumnDialogs.h"
#include "plan/dialogs/ExportSelection.h"
#include "plan/dialogs/FindReplaceCommand.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "plan/dialogs/NodeRotation.h"
#include "plan/dialogs/PipeAddEdit.h"
#include "plan/dialogs/ShiftDialog.h"
#include "plan/dialogs/SwapPipeNodes.h"

namespace fluvanta {

void InstallNetworkDialogHooks() {
    CommandRegistry& h = gCommands;
    h.findReplace = [](MainWindowState& w) { RunFindReplace(w); };
    h.editJunction = [](MainWindowState& w) { ShowJuncEditForm2(w); };
    h.editNodeRotation = [](MainWindowState& w) { EditNodeRotation(w); };
    h.swapPipeNodes = [](MainWindowState& w) { SwapPipeNodes(w); };
    h.editPipe = [](MainWindowState& w) { ShowPipeEditForm(w); };
    h.editComponentsColumn = [](MainWindowState& w, int index) { EditComponentsColumn(w, index); };
    h.shiftDialog = [](MainWindowState& w) { return RunShiftDialog(w); };
    h.exportSelectionDialog = [](MainWindowState& w, bool deleting, const std::string& text, Grid& output) {
        return ShowExportSelectionDialog(w, deleting, text, output);
    };
    h.junctionWizardShowing = [] { return JunctionWizardShowing(); };
    h.closeJunctionWizard = [] { CloseJunctionWizard(); };
    SetCoverLevelAsker([](const CoverLevelQuestion& q) { return AskCoverLevelWithGeneralForm(q); });
}

void RemoveNetworkDialogHooks() {
    CommandRegistry& h = gCommands;
    h.findReplace = nullptr;
    h.editJunction = nullptr;
    h.editNodeRotation = nullptr;
    h.swapPipeNodes = nullptr;
    h.editPipe = nullptr;
    h.editComponentsColumn = nullptr;
    h.shiftDialog = nullptr;
    h.exportSelectionDialog = nullptr;
    h.junctionWizardShowing = nullptr;
    h.closeJunctionWizard = nullptr;
    SetCoverLevelAsker(nullptr);
}

}  // namespace fluvanta
