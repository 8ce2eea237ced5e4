#pragma once
// The file types of the file dialog and the small name rules around them.
//
// A filter text, as callers hand it to the dialog, alternates type names and
// masks separated by "|": "Network Files (*.pvx)|*.pvx|All Files (*.*)|*.*".
// Only the names are shown; each name carries its own mask in its last pair
// of parentheses, and that mask is what the file list uses.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

inline constexpr const char* kAllFilesType = "All Files (*.*)";

// The type names of a filter text (its entries 0, 2, 4 ...); the single
// "All Files (*.*)" when there are none.
std::vector<std::string> FilterTypeNames(std::string_view filter);

// The mask of a type name: the text between its last "(" and last ")", every
// " *." turned into "; *.", in upper case ("Drawings (*.dxf *.dwg)" gives
// "*.DXF; *.DWG"); "*.*" for a name without "(".
std::string TypeMaskOf(std::string_view typeName);

// The default extension of a type name: ".pvx" from "... (*.pvx)", in lower
// case; "" when the name holds no "(".
std::string DefaultExtensionOf(std::string_view typeName);

// The name with the extension added, unless the extension occurs in it
// (letter case counts) or is ".*".
std::string AppendDefaultExtension(std::string_view name, std::string_view extension);

// The path up to and including its last separator ("/" or "\"); the whole
// path when it holds none.
std::string FolderPart(std::string_view path);

// The project sub-folder that a survey file type opens on, or "" for any
// other type (names compared without regard to case):
//   coordinate files (*.gpf) and its variants   project + gCoordFolder
//   psion data / observation files (*.pdf)      project + gPsionFolder
//   section (*.sec, *.ogl) and string (*.nst)   Return_StringPath(project)
std::string SurveyTypeFolder(std::string_view typeName);

// The status line: "Path: " + the display name for a shell location (a
// folder text holding "::{"), else "Path: " + the folder.
std::string StatusPathText(std::string_view currentFolder, std::string_view displayName);

// The caption of a places entry: the last two parts of a folder path
// ("/jobs/A12/Coord" gives "A12/Coord", with the path's own separator); the
// whole path when it ends in a separator; the one part when there is one.
std::string LastTwoPathParts(std::string_view path);

}  // namespace fluvanta
