#pragma once
// The first pass over a network file's text, before anything of it goes into
// the worksheets: its lines for the readers, where its settings begin, and
// whether the file is whole, of the format and within what a network holds.
//
// Whole: the last line ends with a line end, as every writer ends every line
// (a file cut short ends inside a line, often inside a number that would
// read as another number); and the file holds the titles line and the
// section line of every worksheet of its version (Nodes and Pipes from 1.0,
// Node Components from 1.3, Pipe Components from 1.4) and, in a current
// file, every key of the settings its writers always write after the
// worksheets ("Library", "ColWidths", "Manhole_sizes" and "Trenches"), and
// every key of "STYLES" and "Pipe_lengths" where the file holds that section
// (the save writes each of them whole), and both where it holds either (the
// save and the export of a selection write them together). A file cut short
// at a line end among its settings so lacks a key; only a cut just before
// "STYLES", at a line end of "GEOTAG LIB" (whole without its "lib": a
// network without pins has none, and the geotag manager keeps a pin colour
// there all the same) or of a section another part of the program keeps in
// the file (a report's options), cannot be told from a file saved without
// what it lost.
//
// Of the format: no byte is NUL, and every line after the header is blank
// (spaces and tabs only), a bracket line (a marker or a settings section),
// a row (IsRowLine) below a worksheet's section line, or a setting below a
// settings section (a line holding "=", or a ";" comment).
//
// Within what a network holds: no worksheet section has more rows than a
// worksheet shows (workbook_limits::kMaxRows) and no row or titles line has
// a cell or title longer than a cell keeps (workbook_limits::kMaxCellText).
// The pass stops at the first line beyond them.
//
// The readers are given the header and every line of the format that is not
// blank: a file that is not whole gives the rows it holds whole (the last
// line of a file cut short is not given: a cell cut in two would read as
// another value), and lines not of the format are never read as rows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/file/NetworkFileVersion.h"

namespace fluvanta {

struct NetworkTextScan {
    // The lines for the readers (lines[0] the header) and the index of each
    // of them that does not begin with a double quote, ascending.
    std::vector<std::string_view> lines;
    std::vector<std::size_t> marks;
    // Where the settings sections begin (ReadNetworkText).
    std::size_t settings = 0;

    // Beyond what a network holds: why ("" when within). Nothing is read.
    std::string tooLarge;
    // The first line (from 1) that is not of the format; 0 when every line is.
    std::size_t notFormatLine = 0;
    bool nul = false;  // that line holds a NUL byte
    // Why the file is not whole: "it ends in the middle of line 12",
    // "it has no Pipes section", ... ("" when whole).
    std::vector<std::string> missing;
    // The rows each worksheet gets from the file (Nodes, Pipes, Node
    // Components, Pipe Components).
    std::array<std::int64_t, 4> rows{};

    bool whole() const { return tooLarge.empty() && notFormatLine == 0 && missing.empty(); }
    bool anyRows() const { return rows[0] + rows[1] + rows[2] + rows[3] > 0; }
};

// Scans a file's whole text (its first line the header) for the reader of
// `version`. The views point into `text`.
NetworkTextScan ScanNetworkText(std::string_view text, NetworkFileVersion version);

// Whether the reader of `version` reads the worksheet (1 Nodes ... 4 Pipe
// Components).
bool VersionHoldsSheet(NetworkFileVersion version, int sheet);

}  // namespace fluvanta
