#pragma once
// The worksheet editing and the network dialogs of the main window, put in
// place: the cell-edit hub and the worksheet events on the window's grid,
// and the window's commands that open the network dialogs (through
// common/commands/CommandRegistry.h). One exists per main window; the program makes it
// right after the window, tests make their own.
//
//   MainWindowState& window = ...;
//   NetworkEditing editing(window);   // installs; the destructor removes
#include <memory>

namespace fluvanta {

class Grid;
class MainWindowState;
class WorksheetEditHub;
class WorksheetEvents;
struct NetworkDialogs;

class NetworkEditing {
public:
    explicit NetworkEditing(MainWindowState& window);
    ~NetworkEditing();
    NetworkEditing(const NetworkEditing&) = delete;
    NetworkEditing& operator=(const NetworkEditing&) = delete;

    MainWindowState& window() { return window_; }
    Grid& grid();
    WorksheetEditHub& hub() { return *hub_; }
    WorksheetEvents& events() { return *events_; }
    // The state of the network dialogs (plan/dialogs/NetworkDialogs.h).
    NetworkDialogs& dialogs() { return *dialogs_; }

private:
    MainWindowState& window_;
    std::unique_ptr<WorksheetEditHub> hub_;
    std::unique_ptr<WorksheetEvents> events_;
    std::unique_ptr<NetworkDialogs> dialogs_;
};

// The one installed now; null while there is none.
NetworkEditing* networkEditing();

}  // namespace fluvanta
