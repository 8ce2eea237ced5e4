#pragma once
// Small helpers that reports, imports and dialogs share: spreadsheet column
// names, sorting row numbers, the pipes of a network by type, a colour's
// bytes, the scale list of the report windows and the question about a
// missing file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// The largest column number GetColumnLetters names (26^3, "YYZ").
inline constexpr int kMaxColumnLetters = 17576;

// The spreadsheet name of column `column`: one to three letters A to Z in
// bijective base 26 (1 A, 26 Z, 27 AA, 702 ZZ, 703 AAA, 17576 YYZ). 0 or less
// gives "". Above 17576 the user is told "Too many columns to handle from
// data file." (title "Import ASCII Error") and the answer is "".
std::string GetColumnLetters(int column);

// Sorts values[first..last] (indexes into the vector, inclusive) into
// ascending order in place; nothing when first >= last. Quicksort on the
// middle element; the recursion goes into the smaller part only, so its
// depth stays logarithmic whatever the input (many equal values included).
void QuickSortLongs(std::vector<std::int32_t>& values, std::int32_t first, std::int32_t last);

// The GUIDs of the Pipes rows (1 to the last row holding data, in order) that
// the pipe series builder may use: every pipe except
//  - a junction pipe (its down ID a junction ID),
//  - a pipe without a Type,
//  - a pipe whose Type is one of the excluded pipe types,
//  - a pipe whose up or down node has a Type that is one of the excluded
//    node types, or is not on the Nodes sheet.
// The lists are items joined by "|" ("SW|FW"); an item matches a whole type
// without regard to case ("AB" excludes AB, not B); empty items match
// nothing (an empty node Type is never excluded by the lists). `guids` is
// replaced by the result; when a row cannot be read it is left as it was and
// false is returned.
bool CollectPipesByTypes(const Grid& grid, std::vector<std::string>& guids, std::string_view excludedPipeTypes,
                         std::string_view excludedNodeTypes);

// The blue, green and red bytes of a colour (red in bits 0-7, green 8-15,
// blue 16-23). A colour of 0 or less (black, or a system colour) leaves the
// three outputs as they were.
void ColorToRGB(std::int32_t colour, std::int16_t& blue, std::int16_t& green, std::int16_t& red);

// The fixed scales of the report windows.
inline constexpr int kFixedScales[] = {1, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};

// Fills a scale list: "auto", "nearest..." and "1:n" for each fixed scale n
// not below `smallest` rounded to a whole number (halves to even): -1 gives
// all eleven, 200 gives "1:200" to "1:5000". A null list is left alone.
void FillScaleList(std::vector<std::string>* entries, double smallest);

// Asks "File cannot be found." with the path, whether to locate it (title
// "Missing File", Yes and No); Yes shows the file dialog ("File Open - logos",
// starting in the project folder) and answers the path chosen; No, or
// cancelling the dialog, answers "" (the caller drops the file).
std::string LocateMissingFile(std::string_view path);

}  // namespace fluvanta
