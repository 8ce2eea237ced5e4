#pragma once
// The clash rows the two clash checks list and the clash windows show: one
// row per place where a pipe crosses another pipe (or a line of a ground
// model) in plan. A row is a list item: the item text (its number) and its
// sub-items, every one a text, as the windows' lists hold them, and the
// pipes' GUIDs beside them, so that a row still names the same pipes after
// rows of the Pipes sheet have been inserted, deleted or sorted.
//
// Cells (index = sub-item, 0 = the item text):
//   0 number        1 "Rows" (primary row "~" second row, or row "~" code)
//   2..5 node IDs   6 crossing (gNumberFormat "~" gNumberFormat)
//   7..10 end positions "E~N" (general number form, 1E+38 for an unset end)
//   11, 12 radii    13, 14 colours (decimal 0x00BBGGRR)
//   15, 16 a model line's end and start levels (model line rows only)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::reports {

enum ClashColumn : int {
    kClashNumber = 0,
    kClashRows = 1,
    kClashPrimaryUp = 2,
    kClashPrimaryDown = 3,
    kClashSecondUp = 4,
    kClashSecondDown = 5,
    kClashIntersect = 6,
    kClashPupCoords = 7,
    kClashPdnCoords = 8,
    kClashSupCoords = 9,
    kClashSdnCoords = 10,
    kClashPrad = 11,
    kClashSrad = 12,
    kClashPcolr = 13,
    kClashScolr = 14,
    kClashSupLevel = 15,
    kClashSdnLevel = 16,
};

inline constexpr int kPipeClashColumns = 15;
inline constexpr int kBackgroundClashColumns = 17;

// Column titles of the pipe clash lists and of the model line clash lists.
const std::vector<std::string>& PipeClashColumnTitles();
const std::vector<std::string>& BackgroundClashColumnTitles();

struct ClashRow {
    std::vector<std::string> cells;
    std::string primaryGuid;  // the primary pipe's GUID
    std::string secondGuid;   // the second pipe's GUID; empty for a model line
    std::int32_t segment = 0; // the model line segment (1-based), 0 for a pipe pair
    double east = 0, north = 0;  // the crossing as computed

    const std::string& cell(int column) const;
    // The two halves of a paired cell split at "~" ("" for a missing half).
    std::string first(int column) const;
    std::string second(int column) const;
};

// The two halves of "a~b"; a text without "~" is all first half.
void SplitPair(std::string_view text, std::string& a, std::string& b);

// The two numbers of a paired cell. A half that is not a number (a cell
// damaged or cut short) gives nullopt; "1E+38" reads as 1e38.
std::optional<std::pair<double, double>> PairNumbers(std::string_view text);

}  // namespace fluvanta::reports
