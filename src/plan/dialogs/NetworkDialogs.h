#pragma once
// The network dialogs' state kept while the main window lives: the dialogs
// that stay loaded between uses (the add-pipe dialog and its tool, the
// junction wizard, find and replace, the range selection) and the values
// remembered for the next use. Owned by NetworkEditing.
namespace fluvanta {

class MainWindow;

struct NetworkDialogs {
    explicit NetworkDialogs(MainWindow& w) : window(w) {}
    MainWindow& window;
};

// Puts the window's commands of the network dialogs in its hooks, and takes
// them out again.
void InstallNetworkDialogHooks();
void RemoveNetworkDialogHooks();

}  // namespace fluvanta
