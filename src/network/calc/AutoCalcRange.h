#pragma once
// "Auto-calculate selected range": fills the make-up item columns of the
// selected rows of a component sheet with counts, so that the items use up
// as much as possible of each row's height (Node Components) or length (Pipe
// Components). Each column's measure is the number in its second header row:
// a ring height, or a standard pipe length counted in pieces; a Pipe
// Components column whose header is not a number (a stub, a rocker pipe)
// holds a length and gets an even share of what the pieces leave.
//
// Both work on the grid's selected block of their sheet (either pair may be
// reversed; whole rows or columns are taken as the sheet's data), rewrite the
// item cells and Make Up of each row whose Make Up and items add up to more
// than 0, recalculate that row, and set gNetworkModified. A selection outside
// the fillable columns changes nothing.
#include <cstdint>

namespace fluvanta {

class Grid;

// Node Components: the selection is clipped to one group of ring columns -
// the chamber rings (after First Ring Adjust, before the first landing) when
// it starts at or before them, else the shaft rings (after Taper Depth,
// before Slab Depth). Walking from the tallest ring (rightmost) down, each
// ring takes as many whole rings as fit in what is left. A column whose
// height is not a number of at least 0.01 gets no rings.
void AutoCalcNodeCompRange(Grid& grid);

// Pipe Components: the selection is clipped to the item columns between Guid
// Ref and Make Up (the Type column is never filled). The standard lengths
// are counted longest first (each length once; a second column of the same
// length gets none); the rest, less 0.001 per shared column when its whole
// metres do not divide evenly among them, is shared among the other columns.
void AutoCalcPipeCompRange(Grid& grid);

}  // namespace fluvanta
