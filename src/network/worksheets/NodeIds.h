#pragma once
// Node IDs: automatic IDs for node rows that have coordinates but no ID,
// resolution of an ID another row already holds, and the check of the node
// IDs typed into a pipe row.
//
// IDs compare without regard to case (the grid's whole-text column search).
// Automatic ID: "NODE_" + RowNumberText(row), and when that is taken the same
// text with a letter suffix: A..Z, then AA..ZZ, AAA... (so rows 5 and 1005,
// which share "NODE_005", still get different IDs). Every candidate is
// checked, so an automatic ID is always unique.
// A duplicate ID is made unique with "_" and a letter (MH1 -> MH1_A).
// Orange RGB(255,128,0) marks a pipe end whose node is not on the Nodes
// sheet, or a node row whose ID could not be made unique.
//
// These write cells but leave the grid's pointers alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fluvanta {

class Grid;

// The last three digits of the row number, zero-padded: 7 -> "007",
// 1234 -> "234".
std::string RowNumberText(std::int32_t row);

// The n-th letter suffix (0 -> "A", 25 -> "Z", 26 -> "AA", ...).
std::string NodeIdLetters(int n);

// Writes an automatic ID into the empty ID cell of a Nodes row that has both
// Easting and Northing, and returns it; otherwise returns "" and changes nothing.
std::string AutoNodeID(Grid& grid, std::int32_t row);

// Returns an ID for the Nodes row that no other row holds and writes it into
// the row's ID cell: the row's ID when it is unique, else the ID + "_" + the
// first free letter suffix (MH1_A, MH1_B, ...); an automatic ID for a row
// without one. Colours the ID cell white first; the row's other cells keep
// the marks of their own checks. Repaints the grid.
std::string UniqueNodeIdForRow(Grid& grid, std::int32_t row);

// Makes the Nodes row's ID unique in place: while another row holds it, "_"
// and the next letter are appended to the text the cell holds (MH1, MH1_A,
// MH1_A_B ...). After "_Z" the ID cell turns orange when the ID is still not
// unique. An empty ID gets an automatic one first (a row without both
// coordinates stays without an ID). Colours the ID cell white first; the
// row's other cells keep the marks of their own checks. False when the
// letters ran out (the ID is still held by another row), else true.
// `heldByNoOtherRow`: the caller knows that no other row holds the ID the
// row holds now (when it holds one), and it is not looked for.
bool MakeNodeIdUnique(Grid& grid, std::int32_t row, bool heldByNoOtherRow = false);

// The ID that a new node row holding `id` (upper-cased and trimmed, as a node
// is added) ends up with by MakeNodeIdUnique: `id` itself when no row holds
// it, else with "_" and the next letter appended while another row holds it.
std::string UniqueIdForNewNode(const Grid& grid, std::string_view id);

// Checks the node IDs of a Pipes row after an edit of `col`: only while the
// Pipes sheet is current (pointers().sheet). When col is an ID column, that
// end is checked first, then the other; any other column checks the down end
// only. A found node's ID is copied as the Nodes sheet writes it, and its
// Invert Level (in gNumberFormat) into the end's Outlet Level column (empty
// when the node has no Invert Level); an ID on no Nodes row and not a junction
// ID turns orange. Then the row gets a GUID when it has none.
// Run-time errors go to HandleError with the context "somewhere".
void CheckPipeNodeIds(Grid& grid, std::int32_t col, std::int32_t row);
// The same, each ID's Nodes row given by `findNode` (FindNodeRow's answer,
// from a caller that remembers the answers while the Nodes sheet stands).
void CheckPipeNodeIds(Grid& grid, std::int32_t col, std::int32_t row,
                      const std::function<std::int32_t(std::string_view)>& findNode);

}  // namespace fluvanta
