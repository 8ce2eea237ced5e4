#pragma once
// The loading of a project's history into the store (HistoryStore.h): its
// History.bin, or the conversion of an older Tracking.bin
// (TrackingConversion.h).

namespace fluvanta {

class ProgressScope;

// Empties the store, then loads the current project's history: History.bin
// when the project folder holds one, else the conversion of an older
// Tracking.bin (TrackingConversion.h), else nothing. Without a project folder
// the store stays empty. `progress` is handed to the conversion.
void LoadProjectHistory(ProgressScope* progress = nullptr);

}  // namespace fluvanta
