#pragma once
// The file search (every file below a folder whose name matches a named set
// of wildcard masks) and the tests the file dialog makes on typed paths.
//
// Paths as in PathHelpers.h: "/" and "\" both separate, stored Windows paths
// are found through ResolvePath, and letter case is kept as found on the disc
// (the search reports names as listed, never lower-cased, so that a result
// can be opened on a case-sensitive file system).
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

// State of the search, set by Search_For_Files before each search.
struct FileSearchState {
    bool recurse = false;       // descend into sub-folders
    std::int32_t include = 1;   // 1: files matching the masks; 0: files not matching
    std::string masks;          // "; "-separated wildcard masks
    std::string root;           // the folder searched, ending in a separator
};
inline FileSearchState gFileSearch;
void ResetFileSearch();

// The mask list of a named set ("allkyr", "model", "kyr", "gif", "4backup",
// "kyrini", compared exactly); any other text t gives "*." + t.
std::string SearchMaskSet(std::string_view setName);

// Sets gFileSearch (root = EnsureTrailingBackslash(folder), the masks of the
// set, recurse, include 1 or 0) and returns SearchForFiles(root).
std::string Search_For_Files(const std::string& folder, const std::string& setName, bool recurse, bool include);

// Every file under root that passes MatchesSearchMask, each as root (plus
// sub-folder names and a separator each, depth first at the place the
// sub-folder was met) + the file's name, followed by one NUL character.
// Entries are taken in name order. Folders whose names begin with "." are
// never entered, nor a folder the search has entered before (a symbolic link
// to the folder itself or to one above it is passed over, so the search
// always ends). "" when nothing is found or the folder does not exist.
std::string SearchForFiles(const std::string& root);

// The name matches the masks ("; "-separated, without regard to case) and
// gFileSearch.include is 1, or it does not match and include is 0.
bool MatchesSearchMask(std::string_view name, std::string_view masks);

// Whether the name matches one of the "; "-separated masks, without regard
// to case; "*.*" matches every name, "*." only names without a dot.
bool PathMatchSpec(std::string_view name, std::string_view masks);

// The text with a separator ("/") appended when its last character is none;
// "" gives "/" (unlike AddBackslash).
std::string EnsureTrailingBackslash(std::string_view text);

// The text up to its first NUL character.
std::string TextBeforeNull(std::string_view text);

// The name (without folder) of the first entry, in name order, matching the
// pattern (a path whose last part may hold "*" and "?"); "" when none.
std::string FindFileName(const std::string& pattern);

// The project's geometry folder for a folder: "" for an empty path; the
// folder without one trailing separator when gGeodFolder is empty or the
// folder + gGeodFolder does not exist; else that joined path.
std::string Return_StringPath(const std::string& path);

// The path exists, or (with a root: "/", "\", a drive "C:\" or a UNC
// "\\server") its parts after the root are non-empty and hold no byte below
// 32 and none of * \ : > < | ? " /. UNC paths are tested for existence only
// when checkUNC is set. Enclosing double quotes are removed first.
bool IsValidFolderPath(const std::string& path, bool checkUNC);

// The path names an existing folder.
bool IsExistingDirectory(const std::string& path);

// The path has a root ("/", "\", "\\server", "C:\") and a clean form: none
// of : * ? < > | " after the root, no doubled separator after the first two
// characters, and no part "." or made of dots other than ".." (parts
// beginning with a dot such as ".config" are names on Linux and pass).
bool IsValidFullPath(const std::string& path);

// The path names an existing file or folder; a relative path is taken from
// the current folder. (The shell's path-exists test.)
bool PathFileExists(const std::string& path);

}  // namespace fluvanta
