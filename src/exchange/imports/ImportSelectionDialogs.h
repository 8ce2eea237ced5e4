#pragma once
// What the node import viewer's four selection dialogs do beyond holding
// their values: "Select Rows" cuts the end row to the rows there are,
// "Select Range" moves the box on the plan when an x or y value changes,
// "Select By Chainage And Offset" fills its chainage window from the string
// chosen. None keeps anything between uses.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

// Select Rows: the end row box left with a number above lastRow shows
// lastRow; any other text stays.
std::string ClampEndRowText(const std::string& text, std::int32_t lastRow);

// Select Range: whether leaving min or max box `index` (0 x, 1 y, 2 level)
// with `text`, after it had `textOnFocus` when it got the focus, moves the
// box on the plan.
bool RangeBoxMovesBox(int index, const std::string& textOnFocus, const std::string& text);

// The string lists of the viewer and of the chainage dialog: "<NONE>" and
// the names of the project's alignment strings.
std::vector<std::string> ImportStringList();

// Reads the alignment string `name` of the project into a slot (its own
// messages on failure). False for "<NONE>" or a failed read.
bool ReadImportString(const std::string& name, std::int16_t& slot);

// Select By Chainage And Offset.
struct ChainageOffsetChoice {
    std::int16_t StringNumber = 0;
    std::string startCh = "0.000", endCh = "0.000", fromOffs = "-1000", toOffs = "1000";
    bool ok = false;
    // Entry `index` of the string list (0 "<NONE>": nothing) chosen: the
    // string is read and the chainage boxes show its first and last
    // chainage in the number format; a failed read keeps the boxes.
    void chooseString(int index, const std::string& name);
};

}  // namespace fluvanta
