#pragma once
// The places bar of the file dialog beyond a click on a place: the captions
// of its filled groups "Recent Folders" and "Custom", the toolbar's
// "Customize" menu, and the context menus that set, edit and remove the
// custom folders. The dialog's state (the custom slots, the visited
// folders) is the FileDialogModel's; these functions read and change it.
//
// Popup menus are given as their entry texts, "" standing for a separator;
// the command of an entry is its position from 1, and 0 means nothing was
// chosen. Questions and the folder browser go through ui().
#include <string>
#include <vector>

namespace fluvanta {

class FileDialogModel;

// The places groups.
inline constexpr int kPlacesWindows = 1;
inline constexpr int kPlacesKyr = 2;
inline constexpr int kPlacesRecent = 3;
inline constexpr int kPlacesCustom = 4;
inline constexpr int kCustomizeMenuEntries = 17;

// Captions of the groups and of the fixed entries of groups 1 and 2 ("Last
// Directory" only when a last folder was stored).
std::vector<std::string> PlacesGroupCaptions();
std::vector<std::string> PlacesEntryCaptions(const FileDialogModel& dialog, int group);

// The custom slot that entry `entry` (from 1) of the "Custom" group opens:
// the entry-th non-empty slot; 0 when there is none.
int CustomMenuSlot(const FileDialogModel& dialog, int entry);

// The text of the "Customize" menu entry n (1..17): the slot's folder when
// n is 1..10 and the slot is set, else "Custom " + n.
std::string CustomizeMenuText(const FileDialogModel& dialog, int n);

// The "Customize" menu entry n chosen (the button itself is entry 1). Slots
// 1..6 only: a set slot whose folder no longer exists is emptied; the folder
// browser "Set Custom Folder " + n opens on the slot; a folder chosen fills
// the slot; a cancelled browser on a set slot asks "Remove Shortcut ?".
void CustomizeMenuClick(FileDialogModel& dialog, int n);

// The context menu of entry `entry` of the "Custom" group: "Edit Custom
// Folder s path", "Remove Custom Folder s path", "", "Cancel".
std::vector<std::string> CustomEntryMenu(const FileDialogModel& dialog, int entry);
void CustomEntryMenuCommand(FileDialogModel& dialog, int entry, int command);

// The context menu of the "Custom" group itself: "Custom Folder n path" for
// the ten slots, "", "Cancel". A command 1..10 browses for slot n; a
// cancelled browser asks whether to remove the slot, set or not.
std::vector<std::string> CustomGroupMenu(const FileDialogModel& dialog);
void CustomGroupMenuCommand(FileDialogModel& dialog, int command);

}  // namespace fluvanta
