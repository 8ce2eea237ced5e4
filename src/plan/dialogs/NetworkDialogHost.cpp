#include "plan/dialogs/NetworkDialogHost.h"

namespace fluvanta {

namespace {
NetworkDialogHost* gHost = nullptr;
}  // namespace

NetworkDialogHost& networkDialogs() { return gHost ? *gHost : headlessNetworkDialogs(); }

NetworkDialogHost* setNetworkDialogs(NetworkDialogHost* host) {
    NetworkDialogHost* previous = gHost;
    gHost = host;
    return previous;
}

}  // namespace fluvanta
