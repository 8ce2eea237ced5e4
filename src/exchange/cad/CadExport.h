#pragma once
// Export > AutoCAD > 2D and 3D: the open network written as a DXF drawing,
// in plan or with levels.
//
// The command asks for its options and a file, sets the drawing up (line
// types, layers, text style), runs the writers of the ticked items, sets the
// limits and writes the file whole through a temporary file, so a failed
// export leaves no half drawing. Failures of single rows are collected one
// line each and shown in the closing message; they never stop the export.
//
// The chosen file's name decides the kind; the dialog's file type only
// preselects the save dialog's type. DWG cannot be written here: a name not
// ending in ".dxf" is refused with a message before anything is written, and
// so is a drawing with texts whose text height is not above 0.
#include <string>

#include "exchange/cad/CadExportOptions.h"

namespace fluvanta {
class Grid;
class MenuBarState;
}  // namespace fluvanta

namespace fluvanta::exchange {

struct CadExportResult {
    bool written = false;
    std::string problems;  // the writers' lines, CR LF after each
    std::string refused;   // why nothing was written ("" when written)
    bool cancelled = false;  // the user cancelled the progress display
};

// The export after the dialog and the file choice.
CadExportResult WriteCadDrawing(const Grid& grid, const CadExportOptions& options, const std::string& path);

// The commands: dialog, file choice, drawing and one closing message.
void ExportTo2D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName);
void ExportTo3D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName);

// The message shown when the chosen file is not a DXF.
inline constexpr const char* kCadDwgRefused =
    "Drawings can be written as DXF only: this program cannot write DWG files.\r\n"
    "Choose a file name ending in \".dxf\".";

}  // namespace fluvanta::exchange
