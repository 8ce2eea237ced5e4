#pragma once
// Pipe sizes tried on the surface water design sheet carried back into the
// Pipes worksheet (File > Apply Pipe Changes and Pvx_SWDPipesDlg): every
// sheet row whose size differs from its pipe's present internal diameter is
// offered the library types of the same pipe class at least that large,
// smallest first; the designer drops rows, picks a type per row, and OK
// writes the types, keeps soffit-connected junction pipes in step and
// recalculates the changed rows.
//
// Sizes in whole millimetres; the library holds metres.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct SizeCandidate {
    std::string type;
    std::int32_t sizeMm = 0;
    // The drop-down text: ID " (" size ") ".
    std::string text() const { return type + " (" + std::to_string(sizeMm) + ") "; }
};

struct PipeSizeChange {
    std::int32_t reportRow = 0;
    std::string nodes;  // DOWN~UP
    std::int32_t newSize = 0, oldSize = 0;
    std::int32_t pipeRow = -1;  // -1: the pipe is no longer on the Pipes sheet
    std::string oldType;
    std::vector<SizeCandidate> candidates;  // smallest first, library order on ties
    int chosen = 0;                          // index into candidates
};

inline constexpr const char* kPipeChangesInfo =
    "Below are the report rows containing diameter changes and the suggested new pipe type(s) to use based on "
    "existing pipe class. Delete any rows from this table that you wish to ignore. \r\n\r\nClicking OK will "
    "over-write pipe type in main Pipes tab. Any connected junctions will be adjusted. \r\nClicking CANCEL will "
    "close this window without any changes made.";

// The changed rows of a design sheet (CollectPipeSizeChanges with AddRow).
std::vector<PipeSizeChange> CollectPipeSizeChanges(const Grid& designSheet, const Grid& worksheets);

// The candidates for a pipe of `oldType` at `newSize` mm.
std::vector<SizeCandidate> SizeCandidates(const std::string& oldType, std::int32_t newSize);

// Writes the chosen types (OK). A row without a Pipes row or without a
// candidate is passed over: there is no type to write. Junction pipes on a
// changed pipe move by the change of the bore actually laid (the chosen
// type's diameter less the present one). Answers the number of pipes
// changed; the network is marked modified when any was.
int ApplyPipeSizeChanges(Grid& worksheets, const std::vector<PipeSizeChange>& rows);

}  // namespace fluvanta::reports
