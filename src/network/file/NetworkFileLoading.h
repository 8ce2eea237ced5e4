#pragma once
// Opening a network file: telling its version from the header line, handing
// it to the reader of that version, and for a current file applying the
// column widths and trench colour it carries.
//
// A file is read only when it can be read whole: an empty file, a file
// without the "Pvx file version" header and a file of a version that no
// reader knows (a newer program's, say 1.9) are refused with a message
// before anything is changed, and LoadNetworkFile answers false. The caller
// must then not treat the file as opened: a later Save would replace the
// user's file with whatever the worksheets hold.
//
// LoadNetworkFile never writes the file it reads.
#include <cstdint>
#include <string>

#include "network/file/NetworkFileReaders.h"

namespace fluvanta {

class Grid;
class IniDocument;

// What the header of a file says, before anything is read into the sheets.
struct NetworkFileProbe {
    bool readable = false;        // a reader exists for the file
    std::int16_t headerClass = 0;  // CheckFileVersion's class; 0 for an empty file
    double version = 0.0;
    NetworkFileVersion reader = NetworkFileVersion::V1_85;
    std::string title;            // why not, for a message box: its title and text
    std::string message;
};

// Reads the first line of the file. A missing file raises run-time error 53;
// an unreadable one 70 or 75.
NetworkFileProbe ProbeNetworkFile(const std::string& path);

// Reads the file into the four worksheets of `grid` (laid out beforehand).
// Empty path: "Missing filename." titled "Missing File Name". A file that
// ProbeNetworkFile finds unreadable: its message; nothing changes. Otherwise
// the reader of its version runs with the grid's drawing off and
// gGridLoading set (both put back on every way out, errors included), and a
// current file's column widths and trench colour are applied. Answers true
// when the file was read. A run-time error of the reader reaches the caller
// with the rows read so far in the sheets.
bool LoadNetworkFile(Grid& grid, const std::string& path);

// The column widths (section "ColWidths") and trench colour ("Trenches"
// "color") of a current file. Widths are listed per sheet from its first
// column; a missing or empty list gives 1000 to every Nodes and Pipes column
// and 1050 to every column of the component sheets; an entry that is 0 or no
// number gives a Nodes column 1000 and any other column 0 (hidden). A colour
// that is missing or no whole number leaves gTrenchColour as it is.
void LoadNetworkSettings(Grid& grid, const std::string& path);
// The same from settings already parsed (the whole file's, or those from
// where its settings begin: see ReadNetworkText).
void LoadNetworkSettings(Grid& grid, const IniDocument& settings);

}  // namespace fluvanta
