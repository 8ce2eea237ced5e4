#pragma once
// The page list of the pipe details report: one page per pipe of the Pipes
// sheet, in sheet order, leaving out the pipe types the user excluded. A row
// carries what finds its pipe again: the key (down ID "~" up ID, as the cells
// hold them), the GUID and the Connects To GUID (a junction pipe's main
// pipe). A row's position in the list (1-based, in its current order) is
// the page the window passes around.
//
// Types are left out as whole names of the "|"-joined exclusion list
// (ListHoldsName), "(blank)" standing for an empty Type. Page texts are the
// page number with at least four digits ("0001", ..., "9999", "10000").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct PipePageRow {
    std::string text;         // "Pg"
    std::string key;          // "(Down Node~Up Node)"
    std::string guid;         // hidden
    std::string connectGuid;  // hidden
    std::int32_t sheetRow = 0;
    bool selected = false;
};

struct PipePageList {
    std::vector<PipePageRow> rows;
    std::int32_t current = 0;  // position of the current row, 0 when none
    std::string msg;           // the status panel "msg"
    std::size_t longestKey = 0;
    // Sorting: column 1 or 2, 0 while unsorted.
    int sortColumn = 0;
    bool descending = false;
};

// The page text of a page number.
std::string PageText(std::int32_t page);

// Rebuilds the list from the Pipes sheet: pages for every row with a node ID,
// not of an excluded type; the first row selected and current; the panel
// "msg" counts the sheet's data rows that got no page (excluded pipes and
// rows without node IDs alike).
//
// A run-time error while a row is read asks "Error loading pipe(s)
// information." (Abort, Retry, Ignore): Retry reads the row again, Ignore
// goes on with the next row, Abort keeps the pages added so far, unselected,
// and still sets "msg". `checkRow`, when given, runs before each row is read
// and may raise such an error.
void LoadPipePages(const Grid& grid, const std::string& exclPipeTypes, PipePageList& list,
                   const std::function<void(std::int32_t row)>& checkRow = {});

// A click on column 1 ("Pg") or 2 (the key): the same column flips the
// order, another sorts it ascending. Pages sort by their number ("10000"
// after "9999"), keys by their text. The current and selected rows keep
// their pipes.
void SortPageList(PipePageList& list, int column);

// The positions of the selected rows, "," between them (the panel "pages").
std::string SelectedPagesText(const PipePageList& list);

}  // namespace fluvanta::reports
