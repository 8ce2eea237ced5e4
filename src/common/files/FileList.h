#pragma once
// The file list of the file dialog: the folder shown, the mask of the files
// listed, the entries, and the shell's special places.
//
// FileList is the contract the dialog's logic works through; DirectoryFileList
// is the implementation over the disc that the dialog uses (the Qt form shows
// its entries and reports the user's clicks to the dialog's logic).
//
// Special places and what they are on Linux:
//   "Home"          (40)  the home folder
//   "Desktop"        (0)  the XDG desktop folder ($XDG_DESKTOP_DIR, else
//                         ~/Desktop) when it exists, else the home folder
//   "Documents"      (5)  the documents folder of Folders.h when it exists,
//                         else the home folder
//   "Recently Used"  (8)  the program's own folder of shortcuts to recently
//                         chosen files (RecentDocsFolder), written by
//                         AddToRecentDocs (ShellLink.h) as .lnk files
//   "Computer"      (17)  a shell location (kComputerFolder) listing the root
//                         folder "/", the home folder and the mounted file
//                         systems under /media, /mnt and /run/media
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvanta {

inline constexpr std::int32_t CSIDL_RECENT = 8;
inline constexpr std::int32_t CSIDL_PROFILE = 40;
inline constexpr std::int32_t CSIDL_DRIVES = 17;

// The folder text of the "Computer" location. Folder texts holding "::{"
// are shell locations, not folders on the disc.
inline constexpr const char* kComputerFolder = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
inline constexpr const char* kComputerName = "Computer";
inline constexpr const char* kDesktopName = "Desktop";

// Tests set their own folder of recent-document shortcuts; empty means
// $XDG_DATA_HOME/fluvanta/Recent (else ~/.local/share/fluvanta/Recent).
inline std::string gRecentDocsFolder;
std::string RecentDocsFolder();

// The folder of a special place number (0, 5, 8, 40); "" for others.
std::string SpecialPlaceFolder(std::int32_t csidl);
// The places "Computer" lists: "/", the home folder, and the mount points
// under /media, /mnt and /run/media that exist.
std::vector<std::string> ComputerPlaces();

// File names and the program's text. Names on the disc are bytes (UTF-8 on
// Linux); the program's text is Windows-1252. One rule, applied where the
// list reads names from the disc:
//  - an item's `path` is always the bytes the disc gave, so the file the
//    dialog returns opens again;
//  - its `name` (what the list shows, what typed text is matched with, what
//    goes into the name box) is the Windows-1252 form of a UTF-8 name when
//    every character has one and converting back gives the same bytes
//    ("caf\xC3\xA9.pvx" is listed as "caf\xE9.pvx"); any other name keeps its
//    disc bytes (characters outside Windows-1252, or bytes that are not
//    UTF-8, such as a Windows-1252 name the program itself created).
// The forms show a text holding UTF-8 as UTF-8 and any other text as
// Windows-1252; text typed that has no Windows-1252 form comes back as UTF-8.
std::string DiscNameToText(std::string_view discName);
// Valid UTF-8 holding at least one character beyond ASCII.
bool HoldsUtf8(std::string_view text);

struct FileListItem {
    std::string name;      // as listed (see DiscNameToText)
    std::string path;      // full path, the disc's bytes
    bool isFolder = false;
};

class FileList {
public:
    virtual ~FileList() = default;

    // The folder shown: a folder path without a final separator ("/" for the
    // root), or a shell location text holding "::{".
    virtual std::string CurrentFolder() const = 0;
    // Moves the list. A stored Windows path is found through ResolvePath; a
    // relative text is taken from the folder shown. A folder that does not
    // exist is shown empty.
    virtual void setCurrentFolder(const std::string& folder) = 0;
    // "; "-separated masks; only files matching one are listed, folders always.
    virtual std::string FileMask() const = 0;
    virtual void setFileMask(const std::string& mask) = 0;
    // The folder's display name: "Computer", "Desktop", or its own name.
    virtual std::string FolderDisplayName() const = 0;
    virtual void UpOneLevel() = 0;
    virtual void GoToSpecialFolder(std::int32_t csidl) = 0;
    // Creates a sub-folder of the folder shown; false when it could not or
    // when the name is no plain folder name (IsPlainFolderName).
    virtual bool CreateFolder(const std::string& name) = 0;
    // The entries in order: folders first, then files, each by name.
    virtual std::vector<FileListItem> Items() const = 0;
    virtual void BeginUpdate() {}
    virtual void EndUpdate(bool /*redraw*/) {}
};

class DirectoryFileList : public FileList {
public:
    DirectoryFileList();
    std::string CurrentFolder() const override { return folder_; }
    void setCurrentFolder(const std::string& folder) override;
    std::string FileMask() const override { return mask_; }
    void setFileMask(const std::string& mask) override { mask_ = mask; }
    std::string FolderDisplayName() const override;
    void UpOneLevel() override;
    void GoToSpecialFolder(std::int32_t csidl) override;
    bool CreateFolder(const std::string& name) override;
    std::vector<FileListItem> Items() const override;

private:
    std::string folder_;
    std::string mask_ = "*.*";
    std::string displayName_;  // set for special places, else ""
};

}  // namespace fluvanta
