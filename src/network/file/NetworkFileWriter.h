#pragma once
// Writing the network file (.pvx), version 1.85: the header, the four
// worksheets (a titles line, a section line and one line per row each) and
// the settings sections the writer owns:
//
//   Pvx file version 1.85
//   [node_titles]=ID,Easting,...,ReduceSlab,        12 fields
//   [nodes]
//   "MH1","400100.000",...,                          one line per node
//   [pipe_titles]=ID,Outlet Level,...,Connects To,   15 fields
//   [pipes]
//   [builder_titles]=ID,...,0.150;0.250;...,...,     19 fields, a group in one
//   [builder_types]=
//   [builder]
//   [buildpipe_titles]=Down~Up;-1,...,Stub;3,...,Make Up;-1,...;-1,
//   [buildpipe]
//   [Library]            data file=, wide trench=  (filled by Savefile)
//   [ColWidths]          sheetNode=, sheetPipe=, sheetBuilder=, sheetBuildPipe=
//   [Manhole_sizes]      coverWidth=, coverLength=, coverDiameter=, shaftDiameter=
//   [Trenches]           color=<gTrenchColour as a decimal integer>
//
// followed by every other settings section of the file being replaced (the
// reports' settings, "GEOTAG LIB", "STYLES", sections of a newer program),
// carried over unchanged, and by any key of the four sections above that
// this writer does not write itself. See NetworkFileText.h for how cells and
// titles are quoted.
//
// Rows: every row that holds something is written, from row 1 to the last
// row holding text, in row order; empty rows in between are left out (the
// reader gives the rows after them the next free rows). A node's Rotation or
// Cover Angle that reads as an angle of 0 in the project's bearing mode is
// written empty; one that reads as no angle is written as it stands.
//
// Widths are twips in their shortest form ("1000", "1050.5"); numbers are
// written with "." whatever the locale.
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;

// The text of the network file for the worksheets of `grid`. `previousFile`
// is the file being replaced (its bytes; empty when there is none), whose
// foreign settings sections are carried over.
std::string BuildNetworkFileText(const Grid& grid, std::string_view previousFile = {});

// Writes the network file at `path`: the text is written to a temporary file
// beside it and renamed over it only once it is complete, so a failed save
// leaves the last good file as it was. Empty path: "Missing filename." titled
// "Missing File Name", nothing written. Failures raise RuntimeError (70, 75,
// 76, 61) and leave the old file untouched. The grid is not changed.
void SaveNetworkFile(const Grid& grid, const std::string& path);

}  // namespace fluvanta
