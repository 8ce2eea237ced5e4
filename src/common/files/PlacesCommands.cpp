#include "common/files/PlacesCommands.h"

#include "common/files/FileDialogModel.h"
#include "common/files/FileSearch.h"
#include "common/files/FileTypes.h"
#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kSetCustomFolder = "Set Custom Folder";

bool AskRemoveShortcut() {
    return ui().msgBox("Remove Shortcut ?", vbYesNo + vbExclamation, kSetCustomFolder) == vbYes;
}

std::string Browse(const FileDialogModel& dialog, int slot) {
    return BrowseForFolder(std::string(kSetCustomFolder) + " " + std::to_string(slot),
                           dialog.customFolders()[slot]);
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kCustomFolderCount; }

}  // namespace

std::vector<std::string> PlacesGroupCaptions() { return {"Places", "Kyr", "Recent Folders", "Custom"}; }

std::vector<std::string> PlacesEntryCaptions(const FileDialogModel& dialog, int group) {
    std::vector<std::string> out;
    switch (group) {
    case kPlacesWindows:
        out = {"Home", "Desktop", "Documents", "File System", "Recently Used", "Initial Directory"};
        if (!dialog.lastFolderUsed().empty()) out.push_back("Last Directory");
        break;
    case kPlacesKyr:
        out = {"Project Directory", "Coordinate Directory", "Observation Directory", "Geometry Directory"};
        break;
    case kPlacesRecent:
        for (const std::string& folder : dialog.visitedFolders())
            if (!folder.empty()) out.push_back(LastTwoPathParts(folder));
        break;
    case kPlacesCustom:
        for (int n = 1; n <= kCustomFolderCount; ++n)
            if (!dialog.customFolders()[n].empty()) out.push_back(LastTwoPathParts(dialog.customFolders()[n]));
        break;
    default:
        break;
    }
    return out;
}

int CustomMenuSlot(const FileDialogModel& dialog, int entry) {
    int count = 0;
    for (int n = 1; n <= kCustomFolderCount; ++n) {
        if (dialog.customFolders()[n].empty()) continue;
        if (++count == entry) return n;
    }
    return 0;
}

std::string CustomizeMenuText(const FileDialogModel& dialog, int n) {
    if (ValidSlot(n) && !dialog.customFolders()[n].empty()) return dialog.customFolders()[n];
    return "Custom " + std::to_string(n);
}

void CustomizeMenuClick(FileDialogModel& dialog, int n) {
    if (n < 1 || n > 6) return;
    ErrorTrap trap(HandlerFor("File Open "));
    trap.step([&] {
        const std::string& slot = dialog.customFolders()[n];
        if (!slot.empty() && !PathFileExists(slot)) dialog.setCustomFolder(n, "");
    });
    std::string folder;
    trap.step([&] { folder = Browse(dialog, n); });
    if (trap.left()) return;
    if (!folder.empty()) {
        dialog.setCustomFolder(n, folder);
    } else if (!dialog.customFolders()[n].empty()) {
        if (AskRemoveShortcut()) dialog.setCustomFolder(n, "");
    }
}

std::vector<std::string> CustomEntryMenu(const FileDialogModel& dialog, int entry) {
    const int s = CustomMenuSlot(dialog, entry);
    if (s == 0) return {};
    const std::string tail = std::to_string(s) + " " + dialog.customFolders()[s];
    return {"Edit Custom Folder " + tail, "Remove Custom Folder " + tail, "", "Cancel"};
}

void CustomEntryMenuCommand(FileDialogModel& dialog, int entry, int command) {
    const int s = CustomMenuSlot(dialog, entry);
    if (s == 0) return;
    if (command == 1) {
        const std::string folder = Browse(dialog, s);
        if (!folder.empty()) dialog.setCustomFolder(s, folder);
    } else if (command == 2) {
        if (AskRemoveShortcut()) dialog.setCustomFolder(s, "");
    }
}

std::vector<std::string> CustomGroupMenu(const FileDialogModel& dialog) {
    std::vector<std::string> out;
    for (int n = 1; n <= kCustomFolderCount; ++n)
        out.push_back("Custom Folder " + std::to_string(n) + " " + dialog.customFolders()[n]);
    out.push_back("");
    out.push_back("Cancel");
    return out;
}

void CustomGroupMenuCommand(FileDialogModel& dialog, int command) {
    if (!ValidSlot(command)) return;
    const std::string folder = Browse(dialog, command);
    if (!folder.empty()) {
        dialog.setCustomFolder(command, folder);
    } else if (AskRemoveShortcut()) {
        dialog.setCustomFolder(command, "");
    }
}

}  // namespace fluvanta
