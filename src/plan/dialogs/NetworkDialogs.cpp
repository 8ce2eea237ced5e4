#include "plan/dialogs/NetworkDialogs.h"

#include "app/NeighbourHooks.h"

namespace fluvanta {

void InstallNetworkDialogHooks() {}

void RemoveNetworkDialogHooks() {}

}  // namespace fluvanta
