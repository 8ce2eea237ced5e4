#pragma once
// What the materials schedule builds its columns from: the pipe, cover, slab
// and manhole types that the worksheets really use, the distinct slab and
// taper depths, the bedding and fill materials of the pipe types in use, the
// make-up items of the Pipe Components sheet; the outer volume of a chamber
// for the manhole rows; and the header block of each schedule sheet.
//
// Lists hold their entries in order (the first entry at index 0). Texts are
// compared without regard to case. No routine moves a grid pointer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

using ItemList = std::vector<std::string>;

// Which library collection ListUsedDefinitionIds reads.
enum class DefinitionKind { Manholes, Pipes, Covers, Slabs };

// Appends, in library order, the upper-cased IDs of the definitions whose ID
// stands (as a whole cell text) in `column` of `sheet`; manhole definitions
// whose class ("(blank)" when empty) is one of the `exclusions` ("|"-joined)
// are left out. A list still empty afterwards becomes the one entry "none".
void ListUsedDefinitionIds(const Grid& grid, int sheet, DefinitionKind kind, ItemList& list, std::int32_t column,
                           std::string_view exclusions);

// Appends the distinct depths of `column` (DepthListText, values told apart
// by their formatted text), then sorts the list ascending by number.
void ListDistinctColumnValues(const Grid& grid, int sheet, ItemList& list, std::int32_t column);

// The text by which a depth cell is listed and looked up: its leading number
// formatted with gNumberFormat, so that 0.3, 0.30 and 0.300 are one depth
// under "0.000"; empty for an empty cell or a depth of 0.
std::string DepthListText(std::string_view cell);

// Kinds of ListPipeFillTypes.
enum class FillKind { Bedding = 1, SideFill = 2, SelectedFill = 3 };

// Appends the distinct lower-cased materials of one kind of the listed pipe
// types (an empty material is kept once as the empty text).
void ListPipeFillTypes(const ItemList& pipeTypes, ItemList& list, FillKind kind);

// One Pipe Components row: its Down~Up key, Type, Make Up and item texts
// (one per title, merged titles summed into the first of them).
struct PipeCompRow {
    std::string key, type, makeUp;
    std::vector<std::string> items;
    std::string guidRef;              // the GUID of the pipe the row belongs to
    std::vector<std::string> others;  // the texts of its Others columns
};
inline constexpr const char* kMergedTitle = "~";

// Every Pipe Components row and the item titles: a title equal to an earlier
// one becomes "~" and its values are added into the earlier one's; trailing
// "~" titles are dropped with their items. rows[0] is worksheet row 1.
void ReadPipeComponentItems(const Grid& grid, std::vector<PipeCompRow>& rows, ItemList& titles);

// |depth| x the outer plan area of the chamber type that the Nodes sheet
// gives the node: (w + 2t)(l + 2t), or pi (l/2 + t)^2 for a circular one
// (width 0). 0 when the node or its type is not known.
double ChamberOuterVolume(const Grid& grid, std::string_view nodeId, double depth);

// The header block of materials sheet 1 to 4: named Nodes, Pipes, Node Types
// or Slab Types, 9 rows frozen (10 on Pipes), grid lines hidden, every cell
// static text, the logo, and the project, operator, date and title lines
// (on Pipes also the pipe length option). The sheet is left current and active.
void WriteMaterialsSheetHeader(Grid& report, int sheet);

// The text of a pipe length rule (gUsersLengthChoice) for the Pipes sheet.
std::string PipeLengthOptionText(int choice);

}  // namespace fluvanta::reports
