#pragma once
// The checks that a library in the four library sheets must pass before it
// is put in use, and the conversion of the sheets into definition records.
//
// Conversions by cell type: a text cell gives its text unchanged; a number
// cell the leading number of its text (0 when none); a colour cell its
// BACKGROUND colour (its text plays no part); a check box true when its text
// reads as true ("1"), false for "0", empty or anything else.
#include <string>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

class LibraryTables;

// The name check of one sheet: every used row needs a Name, and no two rows
// may share one (without regard to case). Paints the Name column white, then
// each offending Name cell orange. Returns whether the sheet passes; on
// failure `message` holds "Problems encountered with following rows: ", two
// CR LF and one line per problem, each ended by CR LF.
bool CheckSheetNames(Grid& g, int sheet, std::string& message);
// Whether one of the plain tables passes that check (nothing is painted).
bool LibrarySheetNamesPass(const LibraryTables& t, int sheet);

// The lines of the content check of the Nodes, Pipes and Covers sheets
// (a blank Name beside a value in column 3; a combo still at "select..."),
// each ended by CR LF; empty when the sheets pass.
std::string LibraryDataProblems(const Grid& g);
std::string LibraryDataProblems(const LibraryTables& t);

// LibraryDataProblems, and when there are any, shows them in a box titled
// "Nodes & Pipes Library Errors". True when the sheets pass.
bool CheckLibraryData(const Grid& g);

// The records of the used rows with a Name, in row order.
struct LibraryRecords {
    std::vector<ManholeDetails> manholes;
    std::vector<PipeDetails> pipes;
    std::vector<CoverDetails> covers;
    std::vector<SlabDetails> slabs;
};
LibraryRecords LibraryRecordsFromSheets(const Grid& g);
// The same records of the plain tables a library file was read into.
LibraryRecords LibraryRecordsFromSheets(const LibraryTables& t);

}  // namespace fluvanta
