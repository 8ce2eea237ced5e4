#include "plan/dialogs/NetworkDialogs.h"

#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/NetworkDialogHost.h"

namespace fluvanta {

NetworkDialogs::NetworkDialogs(MainWindowState& w) : window(w) {}

NetworkDialogs::~NetworkDialogs() {
    // The modeless dialogs' forms go before their models.
    NetworkDialogHost& host = networkDialogs();
    if (addPipe.dialog) host.unload(*addPipe.dialog);
    if (junctionWizard) host.unload(*junctionWizard);
    if (retiredWizard) host.unload(*retiredWizard);
    if (findReplace) host.unload(*findReplace);
    if (findReplaceDriver) findReplaceDriver->onFinished = nullptr;
}

}  // namespace fluvanta
