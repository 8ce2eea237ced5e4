#pragma once
// The make-up of nodes and pipes on the two component sheets.
//
// Node Components (sheet 3): one row per node. Rings, landings and shaft
// rings hold counts of units whose height is the number titling the column
// (second header row); Others hold heights. Make Up is the height left over
// once everything on the row is stacked from the invert to the cover: grey
// when 0 or more, orange when negative (the components do not fit), empty and
// orange when the node's depth (Cover) is not known.
//
// Pipe Components (sheet 4): one row per pipe, tied to it by the GUID in
// "Guid Ref". Item columns with no decimals hold counts of units whose length
// is the number titling the column; others hold lengths. Make Up is the
// length between the node walls (by the user's rule gUsersLengthChoice) less
// the items: grey when 0 or more, orange when negative, empty and orange when
// the wall-to-wall length cannot be computed.
//
// Node rules (Excavation, First ring, Base to First Ring) from the node's
// manhole definition (kind mhFeature, T = mhTopBaseDim, B = mhBaseDepth,
// F = mhFirstRingDim) and its outlet pipe (d = internal diameter, w = wall):
//
//   kind                          Excavation     First ring   Base to First Ring
//   CATCHPIT, GULLY, OTHER        T-|B|          F            |T|+F+adj
//   PRE-CAST BASE                 T-|B|          F            d-T+F+adj
//   INSPECTION                    T-|B|-|w|      F-|w|        |T|+F+adj
//   MANHOLE                       T-|B|-|w|      F+|d|+|w|    2|w|+|T|+|d|+F+adj
//   anything else                 0              0            0
//
// adj is the row's First Ring Adjust. The outlet pipe is the pipe leaving the
// node (its up node) with the lowest up Outlet Level, the first of equal
// levels; a node without one takes its widest inlet pipe.
//
// Nothing here moves the grid's pointers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;
class NodeEndMemo;
struct ManholeDetails;
namespace calc {
class RowTexts;
}

// Writes one Node Components cell and returns the row written.
//  - row < 1: with append, a new row after the last row holding data (the row
//    count grows to hold it), `value` written unchanged into `col`, the row
//    formatted, Outlet Dia., Taper Depth, Slab Depth and Cover Depth set to 0;
//    without append, -1 and nothing written.
//  - Type: a manhole definition ID writes it and its base depth into Base
//    Depth; an unknown ID empties Type and writes 0 into Base Depth.
//  - Cover, Excavation, First ring, Base to First Ring: the number in the
//    worksheet format; an empty value empties the cell (a depth not known).
//  - ID: unchanged.
//  - Outlet Dia.: "*...*" writes "[" + the widest inlet pipe's diameter + "]";
//    a pipe definition ID writes its diameter; an unknown ID writes nothing
//    and returns 0.
//  - Cover Depth (a cover ID), Slab Depth and Taper Depth (slab IDs): the
//    definition's depth (0 when none); the cell is read-only grey when the ID
//    is not empty, editable white when it is. With the ID empty, a number
//    typed into the cell while it was white is kept.
//  - any other column: nothing, 0.
// With recalc, the row's Make Up is recomputed after the write.
// `inletPipeRows`, when given: the rows of every pipe whose down ID is the
// row's node (ascending), for the "*...*" Outlet Dia. `texts`, when given
// (and row >= 1): the text is put there for the caller to write with the
// row's others, and the cell's formats gathered there to be shown with
// the row's others (WriteNodeMakeUp shows them).
std::int32_t SetNodeCompValue(Grid& grid, bool append, std::int32_t col, std::string_view value, std::int32_t row,
                              bool recalc, const std::span<const std::int32_t>* inletPipeRows = nullptr,
                              calc::RowTexts* texts = nullptr);

// The Type of Node Components row `row` (1 or more) and its Base Depth, as
// SetNodeCompValue writes a Type, for a caller that has found the Type's
// definition already: `def` is FindManholeDef(type) (nullptr for an empty
// or unknown Type). `texts`: as with SetNodeCompValue.
void PutNodeCompType(Grid& grid, std::int32_t row, std::string_view type, const ManholeDetails* def,
                     calc::RowTexts* texts = nullptr);

// The node rules for the node with the ID; 0 for an empty ID, a node not on
// the Nodes sheet, or a Type with no definition or kind.
double CalcNodeExcavation(const Grid& grid, std::string_view nodeId);
double CalcNodeFirstRing(const Grid& grid, std::string_view nodeId);
double CalcNodeBaseToFirstRing(const Grid& grid, std::int32_t nodeCompRow, std::string_view nodeId);

// Writes the three node rules of a Node Components row (Excavation, First
// ring, Base to First Ring, in that order) as SetNodeCompValue writes each
// computed value, for the node with the ID standing in Nodes row `nodeRow`
// (FindNodeRow's answer for the ID): its definition is looked up once and its
// outlet pipe read at most once.
void WriteNodeCompRules(Grid& grid, std::int32_t row, std::string_view nodeId, std::int32_t nodeRow);
// The same with the rows of every pipe whose up ID is the node known
// (ascending, as the Pipes sheet's column search lists them).
// With the rows of every pipe whose down ID is the node as well. `texts`:
// as with SetNodeCompValue. `levels`, when given: the outlet pipes' up
// Outlet Levels are taken from the end levels it knows (a pipe it knows
// none of is read). `nodeDef`, when given: the definition of the node's
// Type as the caller found it (nullptr: none), for an ID not empty and
// nodeRow 1 or more.
void WriteNodeCompRules(Grid& grid, std::int32_t row, std::string_view nodeId, std::int32_t nodeRow,
                        std::span<const std::int32_t> outletPipeRows, std::span<const std::int32_t> inletPipeRows,
                        calc::RowTexts* texts = nullptr, const NodeEndMemo* levels = nullptr,
                        std::optional<const ManholeDetails*> nodeDef = std::nullopt);

// Writes a number into a Cover, Excavation, First ring or Base to First Ring
// cell as SetNodeCompValue writes the number's shortest text.
void PutNodeCompNumber(Grid& grid, std::int32_t col, std::int32_t row, double value,
                       calc::RowTexts* texts = nullptr);

// A number cell's decimal places as a format ("0" ... "0.000"); empty for
// any other count.
std::string DecimalsFormat(int decimals);

// Leaves the text of Node Components cell (col, row) as a value typed or
// pasted into it is kept, read by its leading number (empty reads 0):
//  - a count of rings in the chamber or shaft, or of landings: a whole
//    number (format "0"), emptied when 0 (a word reads 0);
//  - an Others length or the First Ring Adjust: the number format, emptied
//    when 0; for the First Ring Adjust the row's Base to First Ring is then
//    worked out again;
//  - Cover, Taper and Slab Depth and the Make Up: the number format, an
//    empty cell the formatted zero;
//  - any other column but ID and Type, when not empty: a plain edit cell is
//    aligned left, a number cell takes its decimal places (0 to 3).
// The row's Make Up is not recomputed.
void NormaliseNodeCompCell(Grid& grid, std::int32_t col, std::int32_t row);

// The Make Up of a Node Components row: 0 for an empty ID or a Cover of 0;
// kMakeUpNotComputed when the Cover cell is empty.
double CalcNodeMakeUp(const Grid& grid, std::int32_t nodeCompRow);
// The same, the row's number texts read through `reads` (nullptr: directly).
double CalcNodeMakeUp(const Grid& grid, std::int32_t nodeCompRow, calc::RowTexts* reads);

// Recomputes and writes the Make Up of a Node Components row with its colour.
// `numbers`, when given: its number texts are used, and the cell formats
// gathered there (the Make Up's colour last) are shown.
void WriteNodeMakeUp(Grid& grid, std::int32_t nodeCompRow, calc::RowTexts* numbers = nullptr);

// The largest internal diameter among the pipes entering the node (those
// whose down node it is); the winning definition's ID and the pipe's row go
// to the outputs. 0, outputs untouched, when none has a known type.
double GetLargestInletPipe(const Grid& grid, std::string_view nodeId, std::string& pipeType, std::int32_t& pipeRow);
// The same over the pipes of the given rows (those entering the node, ascending).
double GetLargestInletPipe(const Grid& grid, std::span<const std::int32_t> inletPipeRows, std::string& pipeType,
                           std::int32_t& pipeRow);

// The Make Up length of a Pipe Components row of the pipe with the GUID.
// The wall-to-wall length when that is 0 or less; kMakeUpNotComputed when it
// cannot be computed (a node missing, an arc that cannot be laid, an offset
// outside a round chamber).
double CalcPipeMakeUpLength(const Grid& grid, std::int32_t pipeCompRow, std::string_view guid);
// The same with the pipe's Pipes row known (FindPipeRowByGuid's answer).
double CalcPipeMakeUpLength(const Grid& grid, std::int32_t pipeCompRow, std::string_view guid, std::int32_t pipeRow);
// The same with the Nodes rows of the pipe's two IDs known as well
// (PipeLineBetweenWalls' downNodeRow and upNodeRow; below 0: looked up).
// With `memo`, the pipe's ends at its nodes are read through it.
double CalcPipeMakeUpLength(const Grid& grid, std::int32_t pipeCompRow, std::string_view guid, std::int32_t pipeRow,
                            std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo = nullptr);

// Writes the Make Up of the pipe's Pipe Components row (found by its GUID
// without regard to case); nothing when it has none.
void UpdatePipeCompMakeUp(Grid& grid, std::string_view guid);
// The same for a known Pipe Components row.
void WritePipeMakeUp(Grid& grid, std::int32_t pipeCompRow, std::string_view guid);
void WritePipeMakeUp(Grid& grid, std::int32_t pipeCompRow, std::string_view guid, std::int32_t pipeRow);
void WritePipeMakeUp(Grid& grid, std::int32_t pipeCompRow, std::string_view guid, std::int32_t pipeRow,
                     std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo = nullptr);

// The Make Up of a Pipe Components row as WritePipeMakeUp writes it: its
// text (empty when it cannot be computed) and its colour.
struct PipeMakeUpCell {
    std::string text;
    std::int32_t colour = 0;
};
PipeMakeUpCell PipeMakeUpOf(const Grid& grid, std::int32_t pipeCompRow, std::string_view guid, std::int32_t pipeRow,
                            std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo = nullptr);

// The Type of a Pipe Components row (the text given) and its Make Up,
// written as PutText of the Type followed by WritePipeMakeUp leaves them.
void WritePipeCompRow(Grid& grid, std::int32_t pipeCompRow, std::string_view type, std::string_view guid,
                      std::int32_t pipeRow, std::int32_t downNodeRow, std::int32_t upNodeRow,
                      NodeEndMemo* memo = nullptr);

// A make-up that cannot be computed.
inline constexpr double kMakeUpNotComputed = -999.0;

}  // namespace fluvanta
