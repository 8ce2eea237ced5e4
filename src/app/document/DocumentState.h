#pragma once
// The state of the open network document that every subsystem may touch.
//
// gNetworkModified: the network changed since it was last saved or opened.
// Edits anywhere (row adders, dialogs, plan tools, range calculations) set it,
// directly or through a by-reference "changed" flag their callers fill with
// it; only the main window's new, open and save clear it. Recalculating
// derived cells after a file is opened does not set it.
namespace fluvanta {

inline bool gNetworkModified = false;

// Back to the state of a fresh process (for tests).
inline void ResetDocumentState() { gNetworkModified = false; }

}  // namespace fluvanta
