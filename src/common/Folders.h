#pragma once
// Folders of the suite: the support folder that holds the settings files
// (kyr.ini, fluvanta.ini, Zentora.ini), the suite's common folder, the
// desktop's standard folders, and small file and folder tests and listings.
//
// Paths: results use "/" and keep the case found on the disc or given by
// the user; nothing here lower-cases a path. Folder results end with "/".
// A stored Windows path ("C:\Kyr\Data") is found through ResolvePath.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

class IniFile;

// ---- The program's own folder ---------------------------------------------

// Set by tests (and by nothing else); empty means the folder of the running
// executable.
inline std::string gAppPath;
// The program's folder, without a final "/".
std::string AppPath();

// ---- Standard folders -------------------------------------------------------

// The folder numbers by which the program asks for the desktop's folders.
inline constexpr std::int32_t CSIDL_DESKTOP = 0;
inline constexpr std::int32_t CSIDL_PERSONAL = 5;              // documents
inline constexpr std::int32_t CSIDL_FONTS = 20;
inline constexpr std::int32_t CSIDL_COMMON_APPDATA = 35;       // data shared by all users
inline constexpr std::int32_t CSIDL_PROGRAM_FILES_COMMON = 43; // the suite's shared files

// Their places on this machine (without a final "/"; "" when unknown).
struct ShellFolderPaths {
    std::string desktop;             // $XDG_DESKTOP_DIR, else ~/Desktop
    std::string personal;            // $XDG_DOCUMENTS_DIR, else ~/Documents
    std::string fonts;               // /usr/share/fonts
    std::string commonAppData;       // /var/lib
    std::string programFilesCommon;  // $XDG_DATA_HOME, else ~/.local/share
};
// Tests install their own places here; empty means DefaultShellFolders().
inline std::optional<ShellFolderPaths> gShellFolders;
ShellFolderPaths DefaultShellFolders();

// The folder of a folder number; "" for an unknown number or an unknown
// place. `owner` and `flags` (0 current, 1 default path) make no difference here.
std::string GetFolderPathByCsidl(std::int32_t owner, std::int32_t csidl, std::int32_t flags);
std::string GetSpecialFolderPath(std::int32_t csidl);

// ---- The support folder -----------------------------------------------------

// The maker's key in the machine part of the registry store, and the name of
// the suite's folder under the standard folders.
inline constexpr const char* kMakerKey = "SOFTWARE\\Kyr Surveys";
inline constexpr const char* kSuiteFolderName = "Kyr Surveys";

struct SupportFolders {
    std::string support;    // the support folder, ending in "/"; never empty
    std::string common;     // the suite's common folder (no final "/"); "" when none
    bool fellBack = false;  // the support folder is a fallback the user was told about
    std::string note;       // what the user was told ("" when nothing)
};

// Finds the support and common folders from the machine registry file
// (HKEY_LOCAL_MACHINE\SOFTWARE\Kyr Surveys):
//  - "Support Path", when set and the folder exists, is the support folder.
//  - When it is not set: the settings folder the program was started with
//    (gSysPath) when there is one; else, with "ALLUSERS" true, the shared
//    data folder + "/Kyr Surveys/", otherwise the documents folder +
//    "/Kyr Surveys/". The support folder is never created.
//  - "Common Path", when set and existing, is the common folder (a missing
//    one is left alone); when not set, the suite's shared-files folder +
//    "/Kyr Surveys", created (with its parents) when missing.
// Run-time errors (an "ALLUSERS" text that is no Boolean raises 13; a common
// folder that cannot be created) go to `handler` with retry, next or leave;
// without one the user is told and the search goes on. When a named support
// folder is missing, no default can be found, or the handler answers leave,
// the support folder falls back to the settings folder (gSysPath, else the
// documents default, else the program's folder) and the user is told once
// why: the result is never empty.
SupportFolders FindSupportFolders(const ErrorTrap::Handler& handler = {});
// FindSupportFolders().support.
std::string Return_SysPath(const ErrorTrap::Handler& handler = {});
// The lighter twin: the "Support Path" folder + "/" when set and existing,
// else the documents folder + "/Kyr Surveys" (no final "/"), else "".
std::string GetSupportFolder();

// The path of a file in the settings folder: gSysPath + name, with
// Return_SysPath() standing in while gSysPath is empty.
std::string SettingsFilePath(std::string_view name);

// Tells the user that the settings file `file` could not be written and why
// (`why`, the error's description): the settings stay in use for this run,
// and whatever the folder already holds is left as it was. Told once a run
// for each folder, so that a folder that cannot be written to (a file
// standing in its place, a full disc) is not reported at every save.
// Every writer of a settings file that goes on after a failed write tells
// the user through this one rule.
void TellSettingsNotWritten(const std::string& file, const std::string& why);

// Writes the edits of a settings file the user's choices were put in; when it
// cannot be written the user is told (TellSettingsNotWritten) and false is
// returned, the file keeping what it held.
bool SaveSettingsFile(IniFile& ini);

// One key of a settings file written by WriteSettingsTogether.
using SettingsKeyWriter = std::function<void(std::string_view section, std::string_view key, std::string_view value)>;

// Writes the keys `writes` puts (through the writer it is handed) into the
// settings file `file`, all in one write of the file. A key that is refused
// does not stop the others. When a key is refused or the file cannot be
// written, the user is told (TellSettingsNotWritten, with the first error
// met) and false is returned; a file that cannot be written keeps what it
// held.
bool WriteSettingsTogether(const std::string& file, const std::function<void(const SettingsKeyWriter&)>& writes);

// Forgets which fallbacks and which unwritable settings folders the user has
// been told about (for tests).
void ResetFolderState();

// ---- File and folder tests and listings ------------------------------------

// Whether a file name matches a pattern with "*" and "?" (without regard to
// case; "*.*" matches every name, as on Windows).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// At least one file (not a folder) matches the pattern (folder + wildcards).
bool AnyFileMatches(const std::string& pattern);
// The path names a folder; one trailing separator is ignored; "" is false.
bool FolderExists(const std::string& path);
// The files of a folder that match `mask` ("*.ban"), names only, sorted
// without regard to case, at indexes 0..count-1 of `names` (which is sized
// to at least 51 elements); returns count.
std::int16_t ListFilesInFolder(const std::string& folder, const std::string& mask, std::vector<std::string>& names);
// The files of one extension ("" means "bmp") in a folder and its immediate
// sub-folders, as full paths at indexes 0..count-1 of `paths` (sized to at
// least 1501 elements); returns count. In the folder itself a file matches
// when its name holds "." + extension anywhere (x.bmp.old counts); in the
// sub-folders when it matches "*." + extension. Case is kept throughout.
std::int16_t FindFilesByExtension(const std::string& folder, std::vector<std::string>& paths,
                                  std::string extension = {});

// The folder chooser, starting at `startFolder` (a stored Windows path is
// resolved; a missing folder starts at its nearest existing parent); the
// folder chosen without a final separator, "" when cancelled. The chooser
// takes its start folder directly and shows the full path of the folder
// selected itself, so no callback is needed for either.
std::string BrowseForFolder(const std::string& title, const std::string& startFolder);

// The program always takes the NT road (its own printer dialog).
inline bool IsPlatformNT() { return true; }

}  // namespace fluvanta
