#pragma once
// Opening a network file: telling its version from the header line, looking
// the whole file over (NetworkFileScan.h), handing it to the reader of that
// version, and for a current file applying the column widths and trench
// colour it carries.
//
// A file is read without a question only when it can be read whole:
//  - an empty file, a file without the "Pvx file version" header and a file
//    of a version that no reader knows (a newer program's, say 1.9) are
//    refused with a message before anything is changed;
//  - so is a file beyond what a network holds (more rows than a worksheet
//    shows, a cell longer than a cell keeps): reading it would take memory
//    out of all proportion, and show nothing a user could work with;
//  - a file that is not whole (cut short, a section missing) or whose body is
//    not of the format is refused with a message that says so; when it holds
//    rows that can be read, the message asks whether to open them, and the
//    read goes on only on Yes. The caller then marks the network changed and
//    records that its file was not read whole, so that a save does not write
//    over that file unasked.
// A refused file must not be treated as opened: a later Save would replace
// the user's file with whatever the worksheets hold.
//
// LoadNetworkFile never writes the file it reads.
#include <cstdint>
#include <string>
#include <string_view>

#include "network/file/NetworkFileReaders.h"
#include "network/file/NetworkFileScan.h"
#include "platform/runtime/TextFile.h"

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

// A network file read into memory and looked over, before anything of it
// goes into the worksheets. Reading it raises as ReadFileBytes (53 for a
// missing file).
class OpenedNetworkFile {
public:
    explicit OpenedNetworkFile(const std::string& path);
    OpenedNetworkFile(const OpenedNetworkFile&) = delete;
    OpenedNetworkFile& operator=(const OpenedNetworkFile&) = delete;

    const std::string& path() const { return path_; }
    // The file as it stands on disc.
    std::string_view bytes() const { return bytes_.view(); }
    // Its text in the program's character set: the bytes, or for a file an
    // editor saved as UTF-8 (with the byte order mark) that text converted.
    std::string_view text() const { return fromUtf8_ ? std::string_view(utf8Text_) : bytes_.view(); }
    const NetworkFileProbe& probe() const { return probe_; }
    // Empty unless the probe found the file readable.
    const NetworkTextScan& scan() const { return scan_; }
    // Not whole either when a character of a UTF-8 file had to be read as "?".
    bool whole() const { return probe_.readable && scan_.whole() && lost_ == 0; }

private:
    std::string path_;
    FileBytes bytes_;
    bool fromUtf8_ = false;
    std::string utf8Text_;
    std::size_t lost_ = 0;
    NetworkFileProbe probe_;
    NetworkTextScan scan_;
};

// Whether the file may be read, telling the user what keeps it from being
// read whole (see above): true at once for a whole file; false, after a
// message, for a file no reader takes or one beyond what a network holds;
// for one that is not whole or not of the format, the answer to the question
// whether to open what could be read (false, after a message, when nothing
// could be read).
bool AcceptNetworkFile(const OpenedNetworkFile& file);

// Reads an opened file that AcceptNetworkFile took into the worksheets of
// `grid` (laid out beforehand), as LoadNetworkFile does.
void ReadOpenedNetworkFile(Grid& grid, const OpenedNetworkFile& file);

// Reads the file into the four worksheets of `grid` (laid out beforehand).
// Empty path: "Missing filename." titled "Missing File Name". A file that
// ProbeNetworkFile finds unreadable, or that AcceptNetworkFile does not
// take: its message (or question); nothing changes. Otherwise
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
