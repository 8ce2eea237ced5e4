#pragma once
// The readers of the network file, one per layout the file has had since
// version 1.0. Each fills the four worksheets of the grid (laid out by
// SetupGrids beforehand) from the rows of a file, placing every cell by the
// title of its column, compared without regard to case, never by position
// alone; a title no rule takes loses its column, without a message. A title
// the Pipes sheet holds twice ("ID", "Outlet Level", "Hz Offset") is the down
// node's where it first stands in the row and the up node's after that, in
// whatever order the file's columns stand (the export of a selection writes
// them in the sheet's own order).
//
// The reading, common to all versions:
//  - line 1 (the header) and empty lines are skipped;
//  - a titles line ("[node_titles]=" ...) gives the titles that the following
//    section's rows are read against; at the Node Components and Pipe
//    Components titles the column layout of that sheet is rebuilt from the
//    file's titles (ComponentLayouts.h);
//  - a section line ("[nodes]" ...) starts that sheet's rows at row 1; each
//    row line becomes the next row of the sheet (the sheet's row count follows
//    the rows read) with its cell formats (FormatSheetRow);
//  - any other line beginning with "[" and holding "]" ends the section: the
//    settings sections after the rows are passed over.
// Markers count only at the start of a line (see NetworkFileText.h).
//
// Values are written as each version stores them (gNumberFormat of the
// worksheets; gRadFormat for the angles in radians of versions 1.3 to 1.65,
// shown as angle texts of the project's bearing mode). A Cover Level, Invert
// Level or Depth that the file leaves empty stays empty in every version: a
// missing level is never read as 0.000. Every reader leaves
// the grid with its four sheets and its pointers on the sheet last formatted;
// it never writes the file it reads.
//
// Errors: the readers trap nothing. A run-time error ends the read and
// reaches the caller with the rows read so far in the sheets (the caller,
// LoadNetworkFile, then reports the file as not loaded).
//
// Speed: the file's text is read in place, its lines and fields views into
// it (a cell is copied once, into its worksheet cell); rows are placed by a
// plan made once per titles line; each sheet's row count is set once per
// section and its rows formatted through one row format; a number already in
// the worksheet format is kept as it stands; nodes are found through the
// grid's column index.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "network/file/NetworkFileVersion.h"

namespace fluvanta {

class Grid;


// The reader of a header's version number, when there is one: 1.0, 1.1 and
// 1.2 give V1_0; 1.3 ... 1.85 their own. Compared as the program always did,
// by equality of the numbers (so 1.10 is 1.1 and 1.850 is 1.85).
bool ReaderForVersion(double version, NetworkFileVersion& reader);

// Reads the lines of a file (lines[0] is the header) into the worksheets.
void ReadNetworkLines(Grid& grid, const std::vector<std::string>& lines, NetworkFileVersion version);

// The same for a file's whole text (its first line the header), read in
// place (its lines as ScanNetworkText gives them: rows of the format, never
// a line that is not). Answers where the settings sections begin: the offset
// of the first line that heads a section other than the worksheets' by the
// settings files' rules (IniDocument), or the text's size when none does.
// Looked up there, a settings key reads as it reads in the whole file. A
// text beyond what a network holds (NetworkFileScan.h) raises run-time
// error 6 with nothing read.
std::size_t ReadNetworkText(Grid& grid, std::string_view text, NetworkFileVersion version);

// The lines of a scanned text (ScanNetworkText of `text`) into the worksheets.
struct NetworkTextScan;
void ReadScannedNetworkText(Grid& grid, const NetworkTextScan& scan, std::string_view text,
                            NetworkFileVersion version);

// Reads the file at `path` with the reader of `version`. An empty path shows
// "Missing filename." (titled "Missing File Name") and reads nothing. A file
// that does not exist raises run-time error 53.
void LoadNetworkVersion(Grid& grid, const std::string& path, NetworkFileVersion version);

// The readers by name.
void LoadNetwork_ver1_0(Grid& grid, const std::string& path);
void LoadNetwork_ver1_3(Grid& grid, const std::string& path);
void LoadNetwork_ver1_4(Grid& grid, const std::string& path);
void LoadNetwork_ver1_5(Grid& grid, const std::string& path);
void LoadNetwork_ver1_55(Grid& grid, const std::string& path);
void LoadNetwork_ver1_6(Grid& grid, const std::string& path);
void LoadNetwork_ver1_65(Grid& grid, const std::string& path);
void LoadNetwork_ver1_7(Grid& grid, const std::string& path);
void LoadNetwork_ver1_8(Grid& grid, const std::string& path);
void LoadNetwork_ver1_85(Grid& grid, const std::string& path);

}  // namespace fluvanta
