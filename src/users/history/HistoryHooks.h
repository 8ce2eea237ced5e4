#pragma once
// Hands the project history to the parts of the program that show or feed
// it without knowing this module: the reading of the project settings loads
// the history (gProjectHistoryLoader), and the file dialog's history panel
// lays out, fills, sorts and prints its grid and records the notes typed on
// save (common/files/HistoryPanel.h).
#include "common/commands/Module.h"

namespace fluvanta {

// Installs every function; the program calls it once at start-up.
void InstallHistoryHooks();
// Removes them again (for tests and shut-down).
void RemoveHistoryHooks();
// Loads them for its lifetime.
using HistoryModule = Module<InstallHistoryHooks, RemoveHistoryHooks>;

}  // namespace fluvanta
