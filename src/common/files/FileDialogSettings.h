#pragma once
// The file dialog's remembered state, kept as text values in the current
// user's part of the registry store, key
//   HKEY_CURRENT_USER\SOFTWARE\Kyr Surveys\KyrV2010\kyr\File Open Dialog
// through Ini2Registry (common/RegistryProfile.h):
//   "FolderVisited 1".."FolderVisited 10"  visited folders, 1 the newest (OK only)
//   "Custom 1".."Custom 10"                custom folders, "" for an empty slot
//   "LastDirUsed"                          the folder shown, ending in a separator
//   "Last Tab"                             the open places group 1..4
//   "Left", "Top", "Height", "Width"       the window, in twips
//   "Show Thumbs"                          "1"/"0": the preview button pressed
// A value is absent when missing, empty, or "not found" in any letter case.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

inline constexpr const char* kFileDialogSection = "File Open Dialog";
inline constexpr const char* kFileDialogProfile = "kyr";
inline constexpr int kVisitedFolderCount = 10;
inline constexpr int kCustomFolderCount = 10;
// The places group opened when none is stored ("Kyr").
inline constexpr int kDefaultPlacesGroup = 2;

// The window's designed size in twips.
inline constexpr double kFileDialogDesignWidth = 11280;
inline constexpr double kFileDialogDesignHeight = 7515;

struct FileDialogStoredState {
    // Visited folders, newest first ("K1" is element 0). A stored list with
    // gaps closes up.
    std::vector<std::string> visitedFolders;
    // Custom folder slots 1..10 (slot 0 is never used); "" = empty slot.
    std::array<std::string, kCustomFolderCount + 1> customFolders{};
    std::string lastFolderUsed;  // "" when none
    // Present values only; the numbers are read by their leading number, and
    // "Last Tab" and "Show Thumbs" rounded half to even.
    std::optional<int> lastTab;
    std::optional<double> left, top, height, width;
    std::optional<int> showThumbs;
};

// Reads the stored state. Nothing fails: an unreadable value is absent.
FileDialogStoredState LoadFileDialogSettings();

}  // namespace fluvanta
