#pragma once
// Rebuilding the column layout of the two component sheets from the titles
// of a network file, before the file's rows are placed into them.
//
// The Node Components and Pipe Components sheets have no fixed set of
// columns after their leading ones: how many ring, landing, shaft ring,
// Others, Custom and make-up item columns they hold, and their titles, come
// with each file. Every loader here keeps the leading columns (Node
// Components: ID to First Ring Adjust; Pipe Components: Down~Up, Guid Ref,
// Type) where the sheets' set-up put them, renumbers everything after them
// group by group, writes the titles into the header rows, lets
// RecomputeWorksheetColumns set the column globals from those header rows,
// and leaves the sheet without data (Node Components with one empty row).
//
// A group may end up with no columns (an old file without Custom titles): it
// then has no caption and an empty column list, and the columns after it
// follow the group before it.
//
// Widths are in twips: ring, landing and shaft ring columns 500, Others 650,
// Custom 1000 (Node Components); make-up items 500, Others 1000 (Pipe
// Components); the fixed columns as BuildNodeComponentHeaders and
// BuildPipeCompHeader set them.
//
// Failures: a sheet that was never laid out (no First Ring Adjust, no Type
// column) raises run-time error 9; nothing is changed then.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "network/file/NetworkFileText.h"

namespace fluvanta {

class Grid;

// The titles of the Node Components groups, in column order.
struct NodeCompGroupTitles {
    std::vector<std::string> chamberRings, landings, shaftRings, others, custom;
};

// The group titles the sheet holds now (second header row).
NodeCompGroupTitles CurrentNodeCompGroups(const Grid& grid);

// Lays out the Node Components columns after First Ring Adjust: chamber
// rings, landings, Taper Depth, shaft rings, Slab Depth, Others, Make Up,
// Cover Depth, Ring Layout, Custom; then BuildNodeComponentHeaders.
void LayOutNodeComponents(Grid& grid, const NodeCompGroupTitles& groups);

// Lays out the header rows of Node Components from the column globals
// (captions over the groups, the fixed titles over both header rows, widths,
// Ring Layout hidden), empties the sheet to one row and sets its cell types.
void BuildNodeComponentHeaders(Grid& grid);

// Node Components from the titles of a current file (version 1.85): lists
// after the lead titles are the chamber rings and landings, the list after
// Taper Depth the shaft rings, the list after Slab Depth (before Make Up) the
// Others, the list after Ring Layout the Custom columns.
void LoadNodeComponents_ver1_85(Grid& grid, const netfile::FileTitles& titles);
// Version 1.8: the same without "Base to First Ring" among the lead titles.
//
// Titles exactly as the writer of version 1.85 lays them out are read by
// place, both for the layout and for the rows (HasCurrentNodeCompLayout):
// a list of one entry is written as a plain title, so a group whose entry
// is titled like a fixed column ("Make Up", "Base to First Ring") would
// otherwise be taken for that column and a saved network would not read
// back as saved.
void LoadNodeComponents_ver1_8(Grid& grid, const netfile::FileTitles& titles);
// The 1.85 layout: "" stands for a group's list.
inline constexpr std::array<std::string_view, 19> kCurrentNodeCompTitles = {
    "ID",          "Type",       "Outlet Dia.", "Base Depth", "Cover",      "Excavation", "First ring",
    "Base to First Ring", "First Ring Adjust", "", "", "Taper Depth", "", "Slab Depth", "", "Make Up",
    "Cover Depth", "Ring Layout", ""};
// Whether a 1.85 file's Node Components titles have exactly that layout.
bool HasCurrentNodeCompLayout(const netfile::FileTitles& titles);

// Versions 1.55 to 1.7: "Brickwork Depth" is passed over, the list after
// Slab Depth gives the Others and the list after "Cover Depth" the Custom
// columns.
void LoadNodeComponents_ver1_55(Grid& grid, const netfile::FileTitles& titles);

// Versions 1.3 to 1.5, one column per ring size titled with the size: the
// chamber rings, shaft rings and trailing group are the titles that
// ClassifyOldNodeCompTitles puts there. The landings keep the
// sheet's present columns. `trailingIsOthers` false (version 1.3): the
// trailing titles are the Custom columns and the Others keep the sheet's
// present ones; true (1.4, 1.5, whose rows fill the Others columns from
// them): the trailing titles are the Others and Custom keeps the present ones.
void ConvertNodeCompLayout(Grid& grid, const netfile::FileTitles& titles, bool trailingIsOthers);

// How the rows of versions 1.3 to 1.5 place a Node Components title, shared
// by ConvertNodeCompLayout and the readers so that the columns the layout
// makes and the cells the rows fill always agree. Walking the titles: a
// number title after "First ring" (or "First Ring Adjust") and before
// "Taper Depth" is a chamber ring; a number title after "Taper Depth" and
// before "Slab Depth" a shaft ring; any title after the cover column ("Cover
// Depth" or "COVER TYPE") is in the trailing group; other titles are none of
// these (the fixed titles are placed by name). `index` counts from 1 within
// the title's group.
struct OldNodeCompTitle {
    enum Kind { Other, ChamberRing, ShaftRing, Trailing } kind = Other;
    int index = 0;
};
std::vector<OldNodeCompTitle> ClassifyOldNodeCompTitles(const netfile::FileTitles& titles);

// Pipe Components from a titles line of version 1.4 or later: "Down~Up;-1",
// "Guid Ref;-1", "Type;-1" (the last of them ends the lead), the make-up
// items ("title;decimals"), "Make Up;-1" (or "length;-1"), then the Others.
// An item without decimals takes 0 when its title is a number, else 3; an
// item without any title is titled "[]". Without a Make Up title every title
// after the lead is an item.
void ConvertPipeCompLayout(Grid& grid, const netfile::FileTitles& titles);

// Where the lead of a Pipe Components titles line ends and where its Make Up
// title stands (1-based; 0 when it has none), shared by the layout and the
// rows. Titles as the writer lays them out - the three lead titles first,
// the items (none of them coded -1), then "Make Up;-1" - are read by place,
// so an Others column titled "Type" or "Make Up" is not taken for the
// column of that name; other titles as above, by name.
struct PipeCompTitleMarks {
    std::size_t lastLead = 0;
    std::size_t makeUp = 0;
    bool byPlace = false;
};
PipeCompTitleMarks MarkPipeCompTitles(const netfile::FileTitles& titles);

// Lays out the header rows of Pipe Components from the column globals,
// empties its rows and sets its cell types.
void BuildPipeCompHeader(Grid& grid);

}  // namespace fluvanta
