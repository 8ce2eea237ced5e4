#pragma once
// The network worksheets: the four sheets of one grid that ARE the network.
//
//   sheet 1 "Nodes"            one row per node
//   sheet 2 "Pipes"            one row per pipe
//   sheet 3 "Node Components"  one row per node make-up
//   sheet 4 "Pipe Components"  one row per pipe make-up
//
// Who owns what:
//  - The grid model is owned here, for the life of the process:
//    WorksheetGrid() is the one grid every subsystem reads and writes the
//    network through (the main window's grid view `fpS` shows this model; the
//    main window lays it out with SetupGrids at start-up). Nothing else keeps
//    a copy of the network. Procedures still take the grid as an argument, as
//    callers pass it; pass WorksheetGrid() unless you work on a grid of your
//    own (a dialog's scratch grid, a test).
//  - The sheet numbers live in SheetNumbers.h, the column-number globals in
//    WorksheetColumns.h.
//  - ResetWorksheets() puts all of it back to the state before start-up (a
//    fresh grid of four empty sheets, every column global 0): for tests.
//    The sheets have no rows or columns until SetupGrids lays them out.
//
// Addressing: every cell is addressed explicitly (sheet, col, row), so the
// worksheet procedures leave the grid's pointers (current sheet, col, row)
// alone: "record the cursor and restore it" is satisfied by not moving it.
// The few that are documented to make a sheet current (FormatSheetRow, the
// sheet set-ups, SetupGrids) set pointers().sheet.
#include <cstdint>
#include <string>
#include <string_view>

#include "network/worksheets/SheetNumbers.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

// Cell colours: the colour of a cell is the only record of its state.
inline constexpr std::int32_t kCellWhite = Rgb(255, 255, 255);   // valid, editable
inline constexpr std::int32_t kCellOrange = Rgb(255, 128, 0);    // invalid or not computable

// ---- Start-up settings the worksheets read ----------------------------------
// Set by the main window's start-up from the suite settings; the values here
// are the defaults it uses when a setting is absent.

// Grey of calculated, read-only and locked cells: RGB(225,225,225).
inline std::int32_t gCellShadeColour = Rgb(225, 225, 225);
// Format of numbers written into the worksheets ("number format" of kyr.ini).
inline std::string gNumberFormat = "0.000";
// Initial row count of every sheet ("Table rows" of section COORDED of kyr.ini).
inline std::int32_t gTableRows = 75;

// True while SetupGrids lays the sheets out; the main window's handler of a
// change of the shown sheet returns at once while it is set.
inline bool gGridLoading = false;

// ---- The network's grid ------------------------------------------------------

// The one grid holding the network (created with four sheets on first use).
Grid& WorksheetGrid();

// Back to the state before start-up: a fresh grid, the column globals 0,
// gGridLoading false and the start-up settings above at their defaults.
void ResetWorksheets();

}  // namespace fluvanta
