#pragma once
// Auto-complete for edit boxes that take a path: as the user types, the
// matching files or folders are offered in a list under the box.
//
// EnableAutoComplete takes the flags the shell's auto-complete switch takes
// (the SHACF_ values below); those that mean something here are honoured:
//  - 0 (the default), SHACF_FILESYSTEM, SHACF_FILESYS_ONLY: files and folders;
//  - SHACF_FILESYS_DIRS: folders only;
//  - SHACF_AUTOSUGGEST_FORCE_OFF: no list; any completer on the box is
//    removed (with SHACF_AUTOAPPEND_FORCE_ON the rest of the first match is
//    filled in instead, without a list);
//  - only the web-address sources (SHACF_URLHISTORY, SHACF_URLMRU) and no
//    file-system flag: the program keeps no web history, so nothing is
//    offered and any completer is removed.
// SHACF_USETAB and the forcing of suggest or append on change nothing: the
// list is always offered unless forced off.
//
// The folder chooser of the shell needed a callback (and a helper giving a
// procedure's address to store in the chooser's record) to open at its start
// folder and to show the selected path on its status line. The program's
// folder chooser (BrowseForFolder, common/Folders.h) takes its start folder
// directly and shows the selected path itself, so neither has a counterpart.
#include <cstdint>

class QLineEdit;

namespace fluvanta {

inline constexpr std::uint32_t SHACF_DEFAULT = 0x0;
inline constexpr std::uint32_t SHACF_FILESYSTEM = 0x1;
inline constexpr std::uint32_t SHACF_URLHISTORY = 0x2;
inline constexpr std::uint32_t SHACF_URLMRU = 0x4;
inline constexpr std::uint32_t SHACF_USETAB = 0x8;
inline constexpr std::uint32_t SHACF_FILESYS_ONLY = 0x10;
inline constexpr std::uint32_t SHACF_FILESYS_DIRS = 0x20;
inline constexpr std::uint32_t SHACF_AUTOSUGGEST_FORCE_ON = 0x10000000;
inline constexpr std::uint32_t SHACF_AUTOSUGGEST_FORCE_OFF = 0x20000000;
inline constexpr std::uint32_t SHACF_AUTOAPPEND_FORCE_ON = 0x40000000;
inline constexpr std::uint32_t SHACF_AUTOAPPEND_FORCE_OFF = 0x80000000;

// Results, as the shell gives them.
inline constexpr int S_OK_RESULT = 0;
inline constexpr int E_INVALIDARG_RESULT = static_cast<int>(0x80070057u);

// Installs (or replaces, or removes) the file-system completer of `box` as
// `flags` ask. 0 on success; E_INVALIDARG_RESULT for a null box. The
// completer belongs to the box and goes with it.
int EnableAutoComplete(QLineEdit* box, std::uint32_t flags = SHACF_DEFAULT);

}  // namespace fluvanta
