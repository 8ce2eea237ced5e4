#pragma once
// Length, gradient and GUID of a Pipes row.
//
// Levels: the pipe's down level is its Inlet Level when that cell holds a
// level other than 0, else its down Outlet Level; its up level is the up
// Outlet Level (calc::ReadPipeEndLevels). The same rule serves the length,
// the gradient, the wall-to-wall length and the junction levels.
//
// Length ("Length", grey; orange when it cannot be computed, the old text
// then kept):
//  - both ends move sideways by their Hz Offsets (right of the direction from
//    the down end to the up end for a positive offset);
//  - straight pipe (Radius 0): the 3-D distance between the moved ends at
//    their levels;
//  - curved pipe: 2 |R| asin(c / 2|R|), c the 3-D chord; when the fall is so
//    large that c exceeds 2|R|, the length of the plan arc climbing evenly,
//    sqrt(arc^2 + fall^2);
//  - while a level is missing the length is the plan length (no fall);
//  - a junction pipe's down end is its junction point on the main pipe, also
//    written into "J Node".
// Orange (old text kept): a node that no Nodes row holds, a junction point
// that cannot be found, a curved pipe whose radius is below half its chord.
//
// Gradient ("Gradient 1:n"): "1:" + n, n = length / fall rounded half to
// even, grey, orange when the length or the fall is negative; "1:9999" grey
// for a level pipe (a fall of 0, or one so small that n passes the 32-bit
// range); "?" orange when the Length reads 0 or a level is missing.
//
// Both take a changed flag that they set when the cell's text changed and
// never clear (CalcPipeLengthAndGradient: when one is given). Nothing here moves the grid's pointers or traps errors.
#include <cstdint>
#include <string>

namespace fluvanta {

class Grid;
class NodeEndMemo;
namespace calc {
struct PipeEndLevels;
}

void CalcPipeLength(Grid& grid, std::int32_t row, bool& changed);
// The same with the Nodes rows of the pipe's down and up IDs known
// (FindNodeRow's answers; ignored for a junction pipe's down end).
void CalcPipeLength(Grid& grid, std::int32_t row, bool& changed, std::int32_t downNodeRow, std::int32_t upNodeRow);
void CalcPipeGradient(Grid& grid, std::int32_t row, bool& changed);

// The length and then the gradient of a row whose two nodes are found
// already (as CalcPipeLength with the node rows, then CalcPipeGradient): the
// pipe's end levels are read once for both. With `ends`, the nodes'
// positions are read through it (a pass over many pipes during which the
// Nodes sheet does not change). With `levels`, the caller knows the pipe's
// end levels (calc::ReadPipeEndLevels' answer for the row as it stands) and
// they are not read. `changed` nullptr: a recalculation that does not ask
// whether the texts changed, and they are not compared.
void CalcPipeLengthAndGradient(Grid& grid, std::int32_t row, bool* changed, std::int32_t downNodeRow,
                               std::int32_t upNodeRow, NodeEndMemo* ends = nullptr,
                               const calc::PipeEndLevels* levels = nullptr);

// The text and colour of "Gradient 1:n" for a length and a fall (both known).
struct GradientCell {
    std::string text;
    bool orange = false;
};
GradientCell GradientFor(double length, double fall);

// The row's GUID, after writing a new one into an empty GUID cell of `sheet`.
std::string EnsurePipeGUID(Grid& grid, std::int32_t row, int sheet = 2);
// The same without handing the GUID back.
void FillPipeGUID(Grid& grid, std::int32_t row, int sheet = 2);

// A new GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
std::string CreateGUID();

}  // namespace fluvanta
