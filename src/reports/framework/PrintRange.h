#pragma once
// The print range of a report window: the choice "All Pages", "Pages...",
// "Current Page" or "Selected Pages", the page text typed for "Pages..."
// ("1-3,5,8-"), and the list of page positions a print run prints.
//
// Page positions are 1-based positions in the window's page list as it
// stands (the first row is 1).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/framework/ReportControls.h"

namespace fluvanta::reports {

enum PrintRangeChoice : int {
    kAllPages = 0,
    kTypedPages = 1,     // "Pages..."
    kCurrentPage = 2,
    kSelectedPages = 3,
};

// The hint the page text box shows while "Pages..." is not chosen.
inline constexpr const char* kPrintPagesHint = "eg: 1-3,5,8-";
// The message for a page text that cannot be printed, and its title.
inline constexpr const char* kPrintRangeErrorText =
    "A page value entered is not accecpatble or not within the available page range.";
inline constexpr const char* kPrintRangeErrorTitle = "Print Range Error";

// The page text box below the print range list.
struct PrintPagesBox {
    std::string text = kPrintPagesHint;
    bool visible = false;
    bool enabled = false;
    bool hint = true;  // grey: the hint, shown while "Pages..." is not chosen
};

// Fills the list: "All Pages", "Pages...", "Current Page", "Selected Pages",
// and chooses "Current Page" (FillPrintRangeList); the page box goes back to
// its hint.
void FillPrintRangeList(ListControl& cboPrintRange, PrintPagesBox& txtPrintPages);

// The list's click handler: "Pages..." shows the page box for typing (its
// text selected); any other choice hides it and puts the hint back.
void PrintRangeClicked(const ListControl& cboPrintRange, PrintPagesBox& txtPrintPages);

// The page positions of a "Pages..." text with `pageCount` pages, in the
// order written, ranges expanded in ascending order, duplicates kept; an
// empty result for a text without fields. nullopt when the text is refused:
// a field that is not a number, or a position outside 1..pageCount.
//  - blanks anywhere are removed; fields are split at ",", empty ones dropped;
//  - "a-b": from a to b whichever is larger; an empty a is 1, an empty b the
//    page count; a further "-" and what follows it are ignored ("1-3-5" is
//    1 to 3);
//  - numbers are rounded to whole pages, halves to even ("2.5" is 2, "3.5" 4).
std::optional<std::vector<int>> ParsePrintPages(std::string_view text, int pageCount);

// What a print run prints: the positions by the choice.
//  - "All Pages": 1..pageCount;
//  - "Pages..." (and no choice at all, which a typed print range list
//    leaves): ParsePrintPages of the page box's text (the hint included,
//    which is refused);
//  - "Current Page": the current page's position alone (none when 0);
//  - "Selected Pages": the selected positions, top to bottom.
// nullopt when a typed text is refused (the caller shows the Print Range
// Error message and prints nothing).
std::optional<std::vector<int>> PagesToPrint(int choice, const PrintPagesBox& txtPrintPages, int pageCount,
                                             int currentPage, const std::vector<int>& selectedPages);

}  // namespace fluvanta::reports
