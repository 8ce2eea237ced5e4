#pragma once
// The table of the pipes at a manhole page's node: one column per pipe (the
// main outlet first, "T"; the others numbered 1, 2, ... as the plan labels
// them), one row per property, in the Report text style with a grey grid,
// centred on the band between the elevation and the plan.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
class Canvas;
}

namespace fluvanta::reports {

struct ManholePage;
struct ManholePipeInfo;

// The angle of a pipe at the page node in degrees clockwise from the main
// outlet's direction (0 <= a < 360), an incoming pipe's end moved sideways
// by its Hz Offset at this node. nullopt when the far end lies on the node:
// the pipe has no direction to show. The table and the supplier order both
// use it.
std::optional<double> PipeAngleAtNode(const ManholePage& page, const ManholePipeInfo& pipe);

// PipeAngleAtNode as the page and the supplier order print it, in the number
// format: an angle that rounds to a whole turn reads as 0, never 360. ""
// when the pipe has no direction.
std::string PipeAngleText(const ManholePage& page, const ManholePipeInfo& pipe);

// "1:150" gives "1:150  (0.667%)"; "1:0" gives "1:0  ( %)"; a text without
// exactly one ":" is followed by the two blanks alone.
std::string GradientCellText(std::string_view gradient);

// The text of a cell split over two lines of width `width` by `measure`
// (characters join a line while the line, the character and an "X" fit).
std::pair<std::string, std::string> TwoLineSplit(std::string_view text, double width,
                                                 const std::function<double(std::string_view)>& measure);

// One pipe column: its table column (2 the main outlet, 3... the others) and
// its cell texts (reference, angle, diameter, type, description, invert,
// length, gradient).
struct PipeTableColumn {
    int column = 0;
    std::string reference, angle, diameter, type, description, invert, length, gradient;
};
// The columns of the page's pipes, placeholder outlet skipped.
std::vector<PipeTableColumn> PipeTableColumns(const ManholePage& page);

// The row labels (row 1 is the heading row; rows 6 and 8 have none).
inline constexpr std::array<const char*, 12> kPipeTableLabels{
    "", "", "Reference", "Angle", "Pipe Dia.", "Pipe Type", "", "Type Descr.", "", "Pipe Invert", "Pipe Length",
    "Gradient"};

// Draws the table with its top at `top`, centred between `left` and `right`;
// returns the table's left edge. Nothing when the page has no node.
double DrawPipeTable(Canvas& target, const ManholePage& page, double left, double right, double top, bool toPrinter,
                     double previewScaleY);

}  // namespace fluvanta::reports
