#pragma once
// The definitions library file (*.ndf): reading every version into the four
// library sheets and writing the sheets in the current version 2.1.
//
// Layout (Windows-1252 text, CR LF line ends):
//   Pvx definitions file version 2.1
//   [manholes]  header list=<titles>  <one row line per Nodes row>
//   [pipes]     header list=<titles>  <rows>
//   [covers]    header list=<titles>  <rows>
//   [slabs]     header list=<titles>  <rows>
//   <empty line>
//   [Library]   wide trench=<depth in metres>
//   [ColWidths] sheetNodes=... sheetPipes=... sheetCovers=... sheetSlabs=...
//   <two empty lines>
// The row sections are read line by line; "[Library]" and "[ColWidths]" are
// INI sections (read and edited through the profile engine), and the row
// reader stops at the first of them.
//
// Row lines hold each cell's shown text followed by a comma, some columns in
// double quotes, a colour cell as its background colour. Older files (1.0 to
// 2.0) differ only in where the fields of a manholes and a pipes row go; they
// are read by field position and always written back as 2.1.
//
// Values that the plain layout cannot carry are written so that they read
// back unchanged and no row is lost, moved or split, while every ordinary
// value keeps the bytes the earlier program wrote and read:
//  - a value holding a comma, a double quote, blanks at either end, or
//    beginning with "[" or "header list=" is written in double quotes even in
//    a column that is otherwise written bare;
//  - a double quote inside a quoted value is written twice ("");
//  - a line break inside a value is written as one blank (a row is one line);
//  - an empty column title is written as "" so that a last one is not taken
//    for the line's closing comma.
// The reader accepts both: a quoted field runs to a quote that is not
// doubled. A pipes title line with fewer titles than the 17 fixed pipe
// columns keeps every column (and reports the line); an empty Roughness of a
// pipe definition reads "0.600" in every version. Section, stop and title
// lines are recognised only at the start of a line, so no cell text can end
// a section or start another.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {

class IniDocument;
class LibraryTables;

inline constexpr double kCurrentLibraryVersion = 2.1;
inline constexpr std::string_view kLibraryVersionText = "Pvx definitions file version";

// The Feature given to every node read from a file older than 2.1, which has
// no Feature of its own: a valid item, so that an older library can be
// committed as it stands (the prompt "select..." would block every commit).
inline constexpr std::string_view kOlderLibraryFeature = "Manhole";

// The readers, one per range of file versions.
enum class LibraryLayout { ToVer1_6, ToVer1_8, ToVer1_96, Ver2_0, Ver2_1 };

// The version number of a first line: the leading number left after every
// "Pvx definitions file version" (any case) is removed and blanks trimmed.
double LibraryVersionNumber(std::string_view firstLine);
// Class of a first line: 1 no version line (empty, or no "PVX DEFINITION"
// in upper case), 2 older than 2.1, 3 2.1 or newer.
int LibraryFileAge(std::string_view firstLine);
// The reader of a version number (each range includes both ends: 1.0-1.6,
// 1.61-1.8, 1.81-1.96, 2.0, 2.1); nullopt for any other number.
std::optional<LibraryLayout> LibraryLayoutForVersion(double version);

// Reads the lines of a library file (line 1 the version line, skipped) into
// the sheets, which must be as ClearLibrarySheets leaves them. Never stops
// at a bad row: each run-time error while a row is placed adds CR LF and
// "Error reading <section> row: <n>" to the answer and the row goes on.
// Returns the collected error text, empty when none.
std::string LoadLibraryLines(Grid& g, const std::vector<std::string>& lines, LibraryLayout layout);
// The same reading into the plain tables, as a new LibraryTables holds them:
// the same texts, colours, counts and error text.
std::string LoadLibraryLines(LibraryTables& t, const std::vector<std::string>& lines, LibraryLayout layout);

// Whether the lines of a library file (line 1 the version line) hold a
// section line ("[manholes]", "[pipes]", "[covers]" or "[slabs]") before
// any stop line. Every writer writes all four, an empty library too; a file
// without any has been cut short within its first lines, or is no library.
bool LibraryLinesHoldASection(const std::vector<std::string>& lines);

// Whether a library file's text ends in the middle of a row: its last line
// has no line end, and is a row of a section by the rules of the reader
// above (not a section, stop or title line, nor blanks) that lacks the comma
// every written row ends with. Such a file has been cut short, and the
// definition it ends with has lost the values after the cut (a length of
// 1.2 for 1.250, a pipe without its roughness). In a current (2.1) file a
// last row cut right after a comma is told too: it holds fewer values than
// the titles of its section (a Nodes row fewer than its 13 fixed columns),
// where the writer gives every row one for each; and in a file of any
// version a last row cut right after a comma inside a quoted value, which
// leaves that quote unclosed. A file cut right at a line end, or after a
// comma between values in an older file, cannot be told from a whole one.
bool LibraryTextEndsInsideARow(std::string_view text);

// Whether a current (2.1) library file's text ends before its "[slabs]"
// section: it holds a section line, and its lines run out before a "[slabs]"
// line or a stop line ("[Library]") comes. Both writers of the format (the
// editor's save and the built-in library) write all four sections, slabs
// last, an empty library too; such a file has been cut short at a line end
// and has lost every definition after the cut. A file of an older version
// is never told so; nor is a cut within the slabs section, where the
// built-in library ends.
bool LibraryTextEndsBeforeItsSlabs(std::string_view text);

// Whether a current (2.1) library file's text ends inside its "[Library]"
// section before a "wide trench" line of it has ended: the editor's save
// writes that line, with its line end, right after the section line, so
// such a file has been cut short and its wide trench depth is missing or may
// have lost figures (1.2 of 1.25). A cut after that line (in the column
// widths, which fall back to their defaults) is not told.
bool LibraryTextEndsInsideItsDepth(std::string_view text);

// Why a library file's text cannot be taken as a whole library, in the order
// they are looked for (the first found is the one told).
enum class LibraryFileFault {
    None,
    Empty,               // no line at all
    Headerless,          // the first line is no version line (LibraryFileAge 1)
    UnknownVersion,      // a version no reader reads
    NoSection,           // LibraryLinesHoldASection is false
    EndsInsideARow,      // LibraryTextEndsInsideARow
    HoldsNul,            // NUL bytes, which no text library holds: data that never reached the disc
    EndsBeforeItsSlabs,  // LibraryTextEndsBeforeItsSlabs
    EndsInsideItsDepth,  // LibraryTextEndsInsideItsDepth
};

// The first reason why a library file is not whole; None for a file that
// its reader takes whole. `lines` are the file's lines (SplitLines of
// `text`). Rows that the reader cannot read are not looked for here (see
// LoadLibraryLines).
LibraryFileFault FirstLibraryFileFault(std::string_view text, const std::vector<std::string>& lines);

// Whether the reader of its version still reads a file with that fault
// (each fault from EndsInsideARow on: the file has a known version and a
// section), so that what it holds can be shown.
bool LibraryFileFaultLeavesRowsToRead(LibraryFileFault fault);

// Applies the "[ColWidths]" widths of a library (defaults for a missing
// key); reports nothing.
void LoadLibraryColumnWidths(Grid& g, const IniDocument& ini);

// The whole text of a current library file for the sheets, with `depthText`
// as the "wide trench" value.
std::string LibraryFileText(const Grid& g, std::string_view depthText);

// One value as written into a row or title line; `quoted` when the column
// is written in quotes. See the header comment for the escapes.
std::string EncodeLibraryValue(std::string_view value, bool quoted);
// Splits one row line into its fields (a line ending with a comma gives a
// last empty field; a line of blanks one empty field).
std::vector<std::string> SplitLibraryRow(std::string_view line);
// Whether a quote opens a field of the line that no quote closes (the
// reader then takes the quote as part of an ordinary field).
bool LibraryRowHasUnclosedQuote(std::string_view line);
// Splits the titles after "header list=" (an empty title between commas
// keeps its place; one trailing comma adds nothing).
std::vector<std::string> SplitLibraryTitles(std::string_view text);

}  // namespace fluvanta
