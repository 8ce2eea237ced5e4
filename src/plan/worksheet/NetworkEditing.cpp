#include "plan/worksheet/NetworkEditing.h"

#include "common/window/MainWindowState.h"
#include "plan/dialogs/NetworkDialogHooks.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "plan/worksheet/WorksheetEvents.h"

namespace fluvanta {

namespace {
NetworkEditing* gInstalled = nullptr;
}  // namespace

NetworkEditing* networkEditing() { return gInstalled; }

NetworkEditing::NetworkEditing(MainWindowState& window)
    : window_(window),
      hub_(std::make_unique<WorksheetEditHub>(window.fpS(), &window)),
      events_(std::make_unique<WorksheetEvents>(window.fpS(), *hub_, &window)),
      dialogs_(std::make_unique<NetworkDialogs>(window)) {
    gInstalled = this;
    InstallNetworkDialogHooks();
}

NetworkEditing::~NetworkEditing() {
    RemoveNetworkDialogHooks();
    if (gInstalled == this) gInstalled = nullptr;
}

Grid& NetworkEditing::grid() { return window_.fpS(); }

}  // namespace fluvanta
