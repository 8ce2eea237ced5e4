#include "network/calc/PipeCalc.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

// The text a gradient of a level pipe shows.
constexpr const char* kLevelGradient = "1:9999";

void MarkLength(Grid& g, std::int32_t row) { Paint(g, kPipesSheet, gColPipeLength, row, kCellOrange); }

// `changed` nullptr: the caller does not ask whether the text changed.
void CalcLength(Grid& g, std::int32_t row, bool* changed, const std::int32_t* downNodeRow,
                const std::int32_t* upNodeRow, std::optional<PipeEndLevels>* levelsRead = nullptr,
                NodeEndMemo* ends = nullptr, const PipeEndLevels* known = nullptr);
void CalcGradient(Grid& g, std::int32_t row, bool* changed, const PipeEndLevels* levels);

}  // namespace

void CalcPipeLength(Grid& g, std::int32_t row, bool& changed) { CalcLength(g, row, &changed, nullptr, nullptr); }

void CalcPipeLength(Grid& g, std::int32_t row, bool& changed, std::int32_t downNodeRow, std::int32_t upNodeRow) {
    CalcLength(g, row, &changed, &downNodeRow, &upNodeRow);
}

void CalcPipeLengthAndGradient(Grid& g, std::int32_t row, bool* changed, std::int32_t downNodeRow,
                               std::int32_t upNodeRow, NodeEndMemo* ends, const PipeEndLevels* levels) {
    // The length writes no level cell: the levels it read are the gradient's.
    std::optional<PipeEndLevels> read;
    CalcLength(g, row, changed, &downNodeRow, &upNodeRow, &read, ends, levels);
    CalcGradient(g, row, changed, levels ? levels : read ? &*read : nullptr);
}

namespace {
// The length; the node rows are looked up unless given. The pipe's end
// levels go to `levelsRead` when they are read; `known`, when given, holds
// them already.
void CalcLength(Grid& g, std::int32_t row, bool* changed, const std::int32_t* downNodeRow,
                const std::int32_t* upNodeRow, std::optional<PipeEndLevels>* levelsRead, NodeEndMemo* ends,
                const PipeEndLevels* known) {
    const int s = kPipesSheet;
    if (row < 1 || gColPipeLength < 1) return;
    const std::string before = changed ? std::string(Cell(g, s, gColPipeLength, row)) : std::string();
    Paint(g, s, gColPipeLength, row, gCellShadeColour);

    // The row's cells, read in place up to the first text written.
    const RowView cells(g, s, row);
    // Node IDs are looked up without regard to case.
    const CellView downId = cells.text(gColPipeDownId);
    if (downId.empty()) return;
    const CellView upId = cells.text(gColPipeUpId);
    if (upId.empty()) return;
    PipeEndLevels lv = known ? *known : ReadPipeEndLevels(g, row);
    if (levelsRead) *levelsRead = lv;
    const double radius = cells.number(gColPipeRadius);
    const double downOffset = cells.number(gColPipeDownOffset);
    const double upOffset = cells.number(gColPipeUpOffset);

    double ux = 0, uy = 0, dx = 0, dy = 0;
    const auto placed = [&](std::int32_t nodeRow, double& x, double& y) {
        return ends ? ends->position(g, nodeRow, x, y) : NodePlaceOfRow(g, nodeRow, x, y);
    };
    if (!placed(upNodeRow ? *upNodeRow : FindNodeRow(g, upId), ux, uy)) return MarkLength(g, row);
    if (IsJunctionID(downId)) {
        const CellView connectsTo = cells.text(gColPipeConnectsTo);
        if (connectsTo.empty()) return;
        double angle = 0;
        if (!JunctionPointOnMainPipe(g, cells.text(gColPipeGuid), connectsTo, dx, dy, angle, row, ends))
            return MarkLength(g, row);
        PutText(g, s, gColPipeJNode, row, FormatNumber(dx) + "," + FormatNumber(dy));
    } else if (!placed(downNodeRow ? *downNodeRow : FindNodeRow(g, downId), dx, dy)) {
        return MarkLength(g, row);
    }
    if (ends)
        ends->offsetLineEnds(row, dx, dy, downOffset, ux, uy, upOffset, dx, dy, ux, uy);
    else
        OffsetLineEnds(dx, dy, downOffset, ux, uy, upOffset, dx, dy, ux, uy);

    // While a level is missing the pipe is measured in plan.
    if (!lv.known()) lv.down = lv.up = 0;
    double length = 0;
    if (radius == 0) {
        length = FN3DDISTANCE(dx, dy, lv.down, ux, uy, lv.up);
    } else {
        double arc, sb, eb, cx, cy, chord, sweep;
        if (!ArcFromChord(ux, uy, dx, dy, radius, arc, sb, eb, cx, cy, chord, sweep)) return MarkLength(g, row);
        const double c = FN3DDISTANCE(ux, uy, lv.up, dx, dy, lv.down);
        const double r = std::fabs(radius);
        const double ratio = c / (2 * r);
        if (ratio <= 1.0)
            length = 2 * r * std::asin(ratio);
        else
            length = std::hypot(arc, lv.up - lv.down);
    }
    // Ends or levels so far apart, or a radius so large, that the length
    // cannot be held: no length can be computed.
    if (!std::isfinite(length)) return MarkLength(g, row);
    if (PutText(g, s, gColPipeLength, row, FormatNumber(length)) && changed &&
        Cell(g, s, gColPipeLength, row) != before)
        *changed = true;
}
}  // namespace

GradientCell GradientFor(double length, double fall) {
    if (length == 0) return {"?", true};
    if (fall == 0) return {kLevelGradient, false};
    const double n = RoundHalfEven(length / fall);
    // A fall too small to give a 32-bit n is a level pipe at any precision
    // the sheets show.
    if (!(std::fabs(n) <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return {kLevelGradient, false};
    // "1:" and n, made in place and taken as a whole (short enough to be
    // held without an allocation).
    char text[24] = {'1', ':'};
    const auto end = std::to_chars(text + 2, text + sizeof text, static_cast<long long>(n)).ptr;
    return {std::string(text, end), length < 0 || fall < 0};
}

void CalcPipeGradient(Grid& g, std::int32_t row, bool& changed) { CalcGradient(g, row, &changed, nullptr); }

namespace {
// The gradient; the pipe's end levels are read unless given.
void CalcGradient(Grid& g, std::int32_t row, bool* changed, const PipeEndLevels* levels) {
    const int s = kPipesSheet;
    if (row < 1 || gColPipeGradient < 1) return;
    const std::string before = changed ? std::string(Cell(g, s, gColPipeGradient, row)) : std::string();
    Paint(g, s, gColPipeGradient, row, gCellShadeColour);
    const RowView cells(g, s, row);
    if (cells.text(gColPipeDownId).empty() || cells.text(gColPipeUpId).empty()) return;
    const CellView lengthText = cells.text(gColPipeLength);
    if (lengthText.empty()) return;
    const double length = Val(lengthText);
    const PipeEndLevels lv = levels ? *levels : ReadPipeEndLevels(g, row);
    const GradientCell cell = lv.known() ? GradientFor(length, lv.up - lv.down) : GradientCell{"?", true};
    PutText(g, s, gColPipeGradient, row, cell.text);
    if (cell.orange) Paint(g, s, gColPipeGradient, row, kCellOrange);
    if (changed && Cell(g, s, gColPipeGradient, row) != before) *changed = true;
}
}  // namespace

std::string EnsurePipeGUID(Grid& g, std::int32_t row, int sheet) {
    if (row < 1 || gColPipeGuid < 1) return {};
    FillPipeGUID(g, row, sheet);
    return Cell(g, sheet, gColPipeGuid, row);
}

void FillPipeGUID(Grid& g, std::int32_t row, int sheet) {
    if (row < 1 || gColPipeGuid < 1) return;
    if (Cell(g, sheet, gColPipeGuid, row).empty()) g.setText(sheet, gColPipeGuid, row, CreateGUID());
}

std::string CreateGUID() { return NewGuidText(); }

}  // namespace fluvanta
