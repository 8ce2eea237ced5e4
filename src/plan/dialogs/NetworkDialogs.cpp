#include "plan/dialogs/NetworkDialogs.h"

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "app/support/CoverLevelFromModel.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/ColumnDialogs.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "plan/dialogs/NodeRotation.h"
#include "plan/dialogs/ShiftDialog.h"
#include "plan/dialogs/SwapPipeNodes.h"

namespace fluvanta {

NetworkDialogs::NetworkDialogs(MainWindow& w) : window(w) {}

NetworkDialogs::~NetworkDialogs() {
    // The modeless dialogs' forms go before their models.
    NetworkDialogHost& host = networkDialogs();
    if (addPipe.dialog) host.unload(*addPipe.dialog);
    if (junctionWizard) host.unload(*junctionWizard);
    if (retiredWizard) host.unload(*retiredWizard);
    if (findReplace) host.unload(*findReplace);
    if (findReplaceDriver) findReplaceDriver->onFinished = nullptr;
}

void InstallNetworkDialogHooks() {
    NeighbourHooks& h = gNeighbourHooks;
    h.findReplace = [](MainWindow& w) { RunFindReplace(w); };
    h.editJunction = [](MainWindow& w) { ShowJuncEditForm2(w); };
    h.editNodeRotation = [](MainWindow& w) { EditNodeRotation(w); };
    h.swapPipeNodes = [](MainWindow& w) { SwapPipeNodes(w); };
    h.editPipe = [](MainWindow& w) { ShowPipeEditForm(w); };
    h.editComponentsColumn = [](MainWindow& w, int index) { EditComponentsColumn(w, index); };
    h.shiftDialog = [](MainWindow& w) { return RunShiftDialog(w); };
    h.exportSelectionDialog = [](MainWindow& w, bool deleting, const std::string& text, Grid& output) {
        return ShowExportSelectionDialog(w, deleting, text, output);
    };
    h.junctionWizardShowing = [] { return JunctionWizardShowing(); };
    h.closeJunctionWizard = [] { CloseJunctionWizard(); };
    SetCoverLevelAsker([](const CoverLevelQuestion& q) { return AskCoverLevelWithGeneralForm(q); });
}

void RemoveNetworkDialogHooks() {
    NeighbourHooks& h = gNeighbourHooks;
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
