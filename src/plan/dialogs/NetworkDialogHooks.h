#pragma once
// The network dialogs' commands in the main window's hooks; NetworkEditing
// puts them in and takes them out.
namespace fluvanta {

// Puts the window's commands of the network dialogs in its hooks
// (common/commands/CommandRegistry.h), and takes them out again.
void InstallNetworkDialogHooks();
void RemoveNetworkDialogHooks();

}  // namespace fluvanta
