#pragma once
// The boxes and text tables a composed report page is laid out with, shared
// by every page composer (pipe details, clash, manhole pages).
//
// Page units: the page's user scale (twips of the printable page, origin at
// its top left, y down). A composer gives each item a box; the item, when
// measured, writes the edges its own size decides and the composer reads
// them back to place what follows.
//
// Text tables are two columns of texts: a label written at the text column
// and a value right-aligned to end at the value edge, one line of the font
// per row, with no extra spacing. The table's width is that of its widest
// row (label, a gap of blanks and value written together), the row with the
// most characters in label and value.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvanta {
class Canvas;
}

namespace fluvanta::reports {

// A box of the page. midY is its vertical centre and leaderX the x its
// composer gives as the horizontal centre (a quarter in from the left for a
// graphic with leaders, whose midX is then half way); midX is the box's own
// centre where the item writes one. The four end points place a plan
// between two chambers: the page positions of the upper and lower chamber
// centres.
struct PageBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double midX = 0, midY = 0;
    double leaderX = 0;
    double upperEndX = 0, upperEndY = 0, lowerEndX = 0, lowerEndY = 0;
};

using TableRows = std::vector<std::pair<std::string, std::string>>;

// After adding row `added`: a longer label raises `longestLabel` (bytes); the
// row becomes the widest when its label and value joined with "|" have
// strictly more characters than the widest row's (a tie keeps the earlier).
void FindWidestTableRow(std::size_t& longestLabel, std::size_t& widestRow, std::size_t added,
                        const TableRows& rows);

// A text row to a table, offered for the width or not.
void AddTableRow(TableRows& rows, std::size_t& widestRow, std::string label, std::string value,
                 bool offered = true);

// The target's font from a report text style (rsTitle .. rsFooter): name,
// size times `zoomY`, bold and italic as the style says, underline off. A
// setting the target refuses is skipped; an empty style leaves name or size.
void SetStyleFont(Canvas& target, int style, double zoomY);

// Width of the widest row's label, `gap` and value written together, in the
// target's current font; 0 for a table without that row.
double TableRowWidth(const Canvas& target, const TableRows& rows, std::size_t widestRow, std::string_view gap);

// Writes rows [first, end) from the current vertical position: each label at
// `textX`, its value ending at `valueRight`, a line each. With `firstBold`
// the first row written is bold and the others not.
void DrawTableRows(Canvas& target, const TableRows& rows, std::size_t first, double textX, double valueRight,
                   bool firstBold = false);

// The outline of a box in black with the target's line width, not filled.
void DrawBoxOutline(Canvas& target, double left, double top, double right, double bottom);

// A text with its centre at x and its top at y; the current position moves
// to the next line.
void PrintCentred(Canvas& target, double x, double y, std::string_view text);

}  // namespace fluvanta::reports
