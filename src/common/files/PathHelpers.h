#pragma once
// Small free functions that join, split and test file paths and read a text
// file into lines. Used all over the program.
//
// Separators: paths here are Linux paths with "/"; paths stored by the
// Windows program ("C:\Jobs\Site1\NET.PVX") hold "\". Every function that
// splits a path treats both "\" and "/" as separators, and every function
// that looks at the disc first turns the text into a working path through
// ResolvePath (platform/runtime/TextFile.h), which finds each name whatever
// its letter case. Nothing here lower-cases a path.
//
// Apart from ReadFileLines nothing traps errors: a RuntimeError raised by the
// file system (deleting a file that may not be deleted, creating a folder
// under a missing parent) reaches the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// True for "\" and "/".
inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The text with "/" appended, unless it is empty or already ends in a
// separator ("/" or "\"). "" stays "".
std::string AddBackslash(std::string_view text);
// The same rule, the text cut at its first NUL character first.
std::string AddBackslashToPath(std::string_view path);

// The program's own settings folder: the folder of the profile layer's
// win.ini (WinIniPath()), with its final "/". No command line changes it.
std::string ProgramSettingsFolder();

// gSysPath with a final separator; without one, the default folder of the
// settings files ($XDG_CONFIG_HOME/fluvanta/, where the profile layer keeps
// its own files).
std::string SettingsFolder();

// True when the path names an existing folder (a stored Windows path is
// found through ResolvePath). A plain file of that name is not a folder.
// A path with wildcards ("*", "?") in its last part is true when any folder
// matches. Errors give false.
bool DirectoryExists(const std::string& path);

// Empty path: false without touching the disc. Otherwise, when the file
// exists and deleteIt is set it is deleted (raises 70 when it may not be);
// then answers whether the file exists. A folder is not a file.
bool CheckFileExists(const std::string& path, bool deleteIt);

// Empty path: false. An existing folder: true. A missing folder with create
// set: only its last part is created (a missing parent raises 76), then
// answers whether it exists; with create not set: false.
bool CheckFolderExists(const std::string& path, bool create);

// Whether a name is one plain folder name, so that joined to a folder it
// names a folder directly inside it: not empty or blank, not "." or "..",
// and holding no separator ("/" or "\\") and no NUL.
bool IsPlainFolderName(std::string_view name);

// The text after the last separator; the whole text when there is none; ""
// for a path ending in a separator.
std::string FileNameFromPath(std::string_view path);

// The text after the last "." of the whole text (case kept); "" when there is
// no dot. A dot only in a folder name gives the rest of the path after it.
std::string GetFileExtension(std::string_view text);

// Reads the file's non-empty lines into lines[1..count]; true when count > 0.
// A line ends at CR LF, LF or a lone CR (files written on Linux have LF
// only). The array keeps index 0 unused and grows in steps of 100: its size
// is always a multiple of 100 plus 1 and above count. A missing file gives
// false without a message. A read error goes to HandleError with the context
// "Reading File.": retry reads again, the other answers give false.
bool ReadFileLines(const std::string& path, std::vector<std::string>& lines, std::int32_t& count);

}  // namespace fluvanta
