#include "plan/worksheet/WorksheetEditHub.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/document/DocumentState.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "common/AngleText.h"
#include "network/calc/CalcCells.h"
#include "network/calc/CellChecks.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/MakeUp.h"
#include "network/calc/NodeShift.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/ChamberTest.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/worksheet/NodeRename.h"
#include "plan/worksheet/PlanUpdates.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using calc::FormatNumber;
using calc::Paint;
using calc::PutText;

namespace {

constexpr int kNWorksheetEditHub = kNodesSheet, kPWorksheetEditHub = kPipesSheet, kNCWorksheetEditHub = kNodeCompSheet, kPCWorksheetEditHub = kPipeCompSheet;
constexpr double kNoCoordinate = 1e38;

bool IsLevelColumn(std::int32_t col) {
    return col > 0 && (col == gColNodeCoverLevel || col == gColNodeInvertLevel || col == gColNodeDepth);
}

// A level cell as the levels step reads it.
struct LevelRead {
    enum Kind { Missing, Invalid, Known } kind = Missing;
    double value = 0;
};

// Empty or -999: missing; a whole number text: known; anything else is not
// a level.
LevelRead ReadLevel(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty()) return {};
    const auto v = worksheets::TypedCellNumber(t);
    if (!v) return {LevelRead::Invalid, 0};
    if (calc::IsMissingLevel(*v)) return {};
    return {LevelRead::Known, *v};
}

PlanPainter::Pen Inverting() { return PlanPainter::Pen::Highlight; }

}  // namespace

WorksheetEditHub::WorksheetEditHub(Grid& grid, MainWindowState* window) : grid_(grid), window_(window) {}

WorksheetEditHub::Batch::~Batch() {
    if (--hub_.batch_ == 0) hub_.flush();
}

void WorksheetEditHub::fpS_EditMode(std::int32_t col, std::int32_t row, int mode, bool changeMade) {
    if (mode == 1) {
        gridCol = col;
        gridRow = row;
        beginEdit();
        return;
    }
    if (mode != 0) return;
    leaveEdit(grid_.activeSheet(), col, row, changeMade);
}

bool WorksheetEditHub::commitEdit(int sheet, std::int32_t col, std::int32_t row, std::string_view text) {
    if (sheet < kNWorksheetEditHub || sheet > kPCWorksheetEditHub || col < 1 || row < 1 || col > grid_.maxCols(sheet) || row > grid_.maxRows(sheet))
        return false;
    if (!grid_.editable(sheet, col, row)) return false;
    textBeforeEdit = grid_.text(sheet, col, row);
    if (sheet == kNWorksheetEditHub && IsLevelColumn(col))
        invertBeforeEdit = LeadingNumber(grid_.text(kNWorksheetEditHub, gColNodeInvertLevel, row));
    const bool changeMade = textBeforeEdit != text;
    beginEdit();
    grid_.setText(sheet, col, row, text);
    leaveEdit(sheet, col, row, changeMade);
    return true;
}

void WorksheetEditHub::leaveEdit(int sheet, std::int32_t col, std::int32_t row, bool changeMade) {
    ++edits_;
    // Read in place: nothing is written before the two comparisons.
    const CellView newText = grid_.text(sheet, col, row);
    // A change of letter case alone is no change.
    const bool changed = !EqualsNoCase(textBeforeEdit, newText);
    const std::size_t levelsBefore = pending_.levelRows.size();
    const bool sameText = newText == textBeforeEdit;
    // Only a type edit can leave every length and gradient as it stood.
    lengthsHeld_ = begun_ && lengthsHeld_ && sheet == kPWorksheetEditHub && col == gColPipeType;
    if (changed) {
        gNetworkModified = true;
        ++changes_;
        if (sheet == kNWorksheetEditHub) nodeChange(col, row);
        if (sheet == kPWorksheetEditHub) pipeChange(col, row);
    }
    // The drop-down list offered while editing goes back to the cell's own type.
    if (comboReplacedType != 0) {
        grid_.setCellType(sheet, CellRange::cell(col, row), static_cast<CellType>(comboReplacedType));
        comboReplacedType = 0;
    }
    if (sheet == kNWorksheetEditHub) nodeEveryEdit(col, row, changeMade);
    if (changed && sheet == kNWorksheetEditHub && col == gColNodeType) nodeTypeChange(row);
    if (sheet == kPWorksheetEditHub) pipeEveryEdit(col, row, changeMade);
    if (sheet == kNCWorksheetEditHub) nodeCompEveryEdit(col, row);
    if (sheet == kPCWorksheetEditHub) pipeCompEveryEdit(col, row);
    textBeforeEdit.clear();
    invertBeforeEdit = 0;
    // A level edit changes only the node's own row and, through the pending
    // recalculation, the rows at the node; any other edit (a level that is
    // not a number among them: the pipes would read its text) may leave
    // rows elsewhere as a whole recalculation would not.
    const bool levelEdit = sheet == kNWorksheetEditHub && IsLevelColumn(col) &&
                           (pending_.levelRows.size() > levelsBefore || sameText);
    if (begun_ && levelEdit)
        settledAt_ = NetworkSheetStamps(grid_);
    else
        settled_ = false;
    // Still true after a type edit that changed no place, end or level of a
    // pipe (pipeChange says when it did).
    lengthsKept_ = lengthsHeld_;
    lengthsNodesAt_ = grid_.changeStamp(kNWorksheetEditHub);
    lengthsPipesAt_ = grid_.changeStamp(kPWorksheetEditHub);
    begun_ = false;
    if (batch_ == 0) flush();
}

void WorksheetEditHub::beginEdit() {
    begun_ = true;
    const SheetStamps now = NetworkSheetStamps(grid_);
    if (now != settledAt_) {
        // Changed since: settled only when whole recalculations of the two
        // sheets have just left them (nothing of the hub's is pending then).
        // (The pending work is asked first: in a Batch it mostly answers.)
        settled_ = pending_.levelRows.empty() && pending_.pipeCompCount == 0 && pending_.nodeCompRows.empty() &&
                   !pending_.junctionNodes && PipeSheetsAsRecalculated(grid_);
        settledAt_ = now;
    }
    lengthsHeld_ = lengthsStand(now);
}

bool WorksheetEditHub::lengthsStand(const SheetStamps& now) const {
    // As the hub's last edit left them (the Nodes and the Pipes sheet come
    // first among the stamps).
    if (lengthsKept_ && now[0] == lengthsNodesAt_ && now[1] == lengthsPipesAt_) return true;
    // As whole recalculations leave them, no level edit waiting.
    return settled_ && pending_.levelRows.empty();
}

bool WorksheetEditHub::lengthCellsStand(std::int32_t row) const {
    // A whole recalculation measures an ordinary pipe whose two ends are
    // different nodes that the Nodes sheet holds (others it leaves as they
    // stood). A straight one (no radius) is then always measured, and
    // painted grey; a curved pipe or a junction pipe may not be (its length
    // then turns orange, its old text kept), and a row formatted again since
    // shows a colour the measure would not leave: they are measured again.
    // The row's texts, read in place: nothing here writes the grid.
    const worksheets::RowView cells(grid_, kPWorksheetEditHub, row);
    const CellView radius = cells.text(gColPipeRadius);
    const CellView length = cells.text(gColPipeLength);
    if (!radius.empty() || length.empty() ||
        grid_.backColor(kPWorksheetEditHub, gColPipeLength, row) != gCellShadeColour)
        return false;
    // A gradient measured is orange when it reads "?" or is negative. The
    // plan's drawing and the row's formats paint a gradient cell from its
    // text or its column alone: the colour must be the measure's, and "1:0"
    // (a fall larger than twice the length, which the measure paints by its
    // sign) is measured again.
    const CellView gradient = cells.text(gColPipeGradient);
    if (gradient.empty() || gradient == "1:0") return false;
    const bool orange = gradient == "?" || gradient.find('-') != std::string_view::npos;
    if (grid_.backColor(kPWorksheetEditHub, gColPipeGradient, row) != (orange ? kCellOrange : gCellShadeColour))
        return false;
    // These checks, as the look-ups, ignore the case of letters.
    const CellView down = cells.text(gColPipeDownId);
    const CellView up = cells.text(gColPipeUpId);
    if (down.empty() || up.empty() || IsJunctionID(down) || EqualsNoCase(up, down)) return false;
    return nodeRowOf(down) > 0 && nodeRowOf(up) > 0;
}

template <class Find>
std::int32_t WorksheetEditHub::RowMemo::row(const Grid& grid, int sheet, std::int32_t col, std::string_view id,
                                            std::string_view key, Find find) {
    const std::uint64_t now = grid.changeStamp(sheet);
    if (now != stamp_) {
        stamp_ = now;
        held_ = 0;
        distinct_ = -1;
    }
    // Only the IDs asked since the sheet last changed, the latest first (an
    // edit mostly asks again for what it asked last): the room before holds
    // the rows IDs had then.
    for (std::size_t k = 1; k <= held_; ++k) {
        const std::size_t i = (next_ + kKept - k) % kKept;
        if (ids_[i] == id) return rows_[i];
    }
    // A row holding the key is the first that does when no two rows of the
    // column hold the same text.
    std::int32_t found = 0;
    const std::int32_t guess = last_ + 1;
    if (!key.empty() && col >= 1 && last_ >= 1 && guess <= grid.maxRows(sheet)) {
        if (distinct_ < 0) distinct_ = grid.colTextsDistinct(sheet, col) ? 1 : 0;
        if (distinct_ == 1 && EqualsNoCase(grid.text(sheet, col, guess), key)) found = guess;
    }
    if (found == 0) found = find(id);
    if (found > 0) {
        last_ = found;
        // The row the next look-up tries first, brought nearer meanwhile.
        if (distinct_ == 1) grid.prefetchRow(sheet, found + 1);
    }
    ids_[next_].assign(id);
    rows_[next_] = found;
    next_ = (next_ + 1) % kKept;
    held_ = std::min(held_ + 1, kKept);
    return found;
}

std::int32_t WorksheetEditHub::nodeRowOf(std::string_view id) const {
    return nodeRows_.row(grid_, kNWorksheetEditHub, gColNodeId, id, id,
                         [this](std::string_view key) { return FindNodeRow(grid_, key); });
}

std::int32_t WorksheetEditHub::nodeCompRowOf(std::string_view id) {
    // FindNodeCompRow searches for the ID in capitals: the same search, as
    // the search ignores case.
    return nodeCompRows_.row(grid_, kNCWorksheetEditHub, gColNodeCompId, id, id,
                             [this](std::string_view key) { return FindNodeCompRow(grid_, key); });
}

std::int32_t WorksheetEditHub::pipeCompRowOf(std::string_view guid) {
    return pipeCompRows_.row(grid_, kPCWorksheetEditHub, gColPipeCompGuidRef, guid, guid,
                             [this](std::string_view key) { return FindPipeCompRow(grid_, key); });
}

void WorksheetEditHub::flush() {
    const Pending p = std::move(pending_);
    pending_ = {};
    // The component rows first: the hub's row-by-row order made them before
    // the batch's junction points and levels.
    // Each row once, from the top (the rows were marked by row).
    std::vector<std::int32_t> pipeComps, nodeComps;
    pipeComps.reserve(p.pipeCompCount);
    for (std::size_t r = 1; r < p.pipeCompRows.size(); ++r)
        if (p.pipeCompRows[r]) pipeComps.push_back(static_cast<std::int32_t>(r));
    for (std::size_t r = 1; r < p.nodeCompRows.size(); ++r)
        if (p.nodeCompRows[r].recalc) nodeComps.push_back(static_cast<std::int32_t>(r));
    RecalcComponentRows(grid_, pipeComps, nodeComps);
    if (!p.nodeCompRows.empty()) {
        for (std::size_t r = 1; r < p.nodeCompRows.size(); ++r)
            if (p.nodeCompRows[r].outlet)
                SetNodeCompValue(grid_, false, gColNodeCompOutletDia, p.nodeCompRows[r].outletType,
                                 static_cast<std::int32_t>(r), true);
    }
    if (p.levelRows.empty()) {
        if (p.junctionNodes) UpdateJunctionNodes(grid_);
    } else if (settled_) {
        if (p.junctionNodes) UpdateJunctionNodes(grid_);
        RecalcRowsAtNodes(grid_, p.levelRows, p.levelIds);
    } else {
        // The pipes take the nodes' inverts and the junction pipes on them
        // are levelled again (the junction points with them); the make-up
        // lengths follow.
        RecalcSheet(grid_, kPWorksheetEditHub);
        RecalcSheet(grid_, kPCWorksheetEditHub);
    }
    if (!p.levelRows.empty()) {
        settled_ = true;
        settledAt_ = NetworkSheetStamps(grid_);
    }
    if (p.plan) RedrawPlanView(window_);
}

bool WorksheetEditHub::checkNumberCell(int sheet, std::int32_t col, std::int32_t row, bool missingMarkerAllowed) {
    if (col < 1) return true;
    const std::string t = Trim(grid_.text(sheet, col, row));
    if (t.empty()) {
        Paint(grid_, sheet, col, row, kCellWhite);
        return true;
    }
    const auto v = worksheets::TypedCellNumber(t);
    if (!v) {
        // Kept as typed, and shown for what it is.
        Paint(grid_, sheet, col, row, kCellOrange);
        return false;
    }
    if (!(missingMarkerAllowed && calc::IsMissingLevel(*v))) PutText(grid_, sheet, col, row, FormatNumber(*v));
    Paint(grid_, sheet, col, row, kCellWhite);
    return true;
}

// ---- Nodes ------------------------------------------------------------------------

void WorksheetEditHub::nodeChange(std::int32_t col, std::int32_t row) {
    if (col == gColNodeId)
        nodeIdChange(row);
    else if (col == gColNodeEasting || col == gColNodeNorthing)
        nodePositionChange(col, row);
    if (IsLevelColumn(col)) nodeLevelsChange(col, row);
    if (col == gColNodeRotation)
        nodeRotationChange(row);
    else if (col == gColNodeCoverAngle)
        nodeCoverAngleChange(row);
}

void WorksheetEditHub::nodeIdChange(std::int32_t row) {
    const std::string oldId = textBeforeEdit;
    MakeNodeIdUnique(grid_, row);
    const std::string newId = GetNodeID(grid_, row);
    // The pipes and junction IDs that named the node follow it, unless
    // another node still holds the old ID (they name that one now).
    if (!oldId.empty() && !newId.empty() && !NodeIdExists(grid_, oldId)) RenameNodeInPipes(grid_, oldId, newId);
    // Pipes that name the new ID (renamed, or typed before the node had it)
    // now find their node.
    if (!newId.empty()) {
        for (std::int32_t col : {gColPipeDownId, gColPipeUpId})
            for (std::int32_t r = calc::SearchColumn(grid_, kPWorksheetEditHub, col, newId); r > 0;
                 r = calc::SearchColumn(grid_, kPWorksheetEditHub, col, newId, r))
                RecalcRow(grid_, kPWorksheetEditHub, r);
    }
    pending_.plan = true;  // the node's label
}

void WorksheetEditHub::nodePositionChange(std::int32_t col, std::int32_t row) {
    const CellView eText = grid_.text(kNWorksheetEditHub, gColNodeEasting, row);
    const CellView nText = grid_.text(kNWorksheetEditHub, gColNodeNorthing, row);
    const CellView edited = grid_.text(kNWorksheetEditHub, col, row);
    if (!Trim(edited).empty() && !worksheets::TypedCellNumber(edited)) return;  // marked orange by the formatting step
    // A coordinate that is not a number is no coordinate.
    const double e = worksheets::TypedCellNumber(eText).value_or(kNoCoordinate);
    const double n = worksheets::TypedCellNumber(nText).value_or(kNoCoordinate);
    if (e < kNoCoordinate && n < kNoCoordinate) {
        HighlightPlanNode(window_, grid_, kNWorksheetEditHub, -1, e, n);
        if (PlanPainter* plan = PlanPainterOf(window_)) plan->drawNode(e, n, "default", 0, Inverting());
    }
    // The pipes at the node follow it: lengths, gradients and junction
    // points. A node with junctions upstream asks the Node Shift question,
    // as a move on the plan or a paste does; Cancel puts the old value back.
    const std::string id = GetNodeID(grid_, row);
    const std::optional<double> before = worksheets::TypedCellNumber(textBeforeEdit);
    if (!id.empty() && e < kNoCoordinate && n < kNoCoordinate && before && NodeHasJunctionPipes(id, grid_)) {
        const double oldE = col == gColNodeEasting ? *before : e;
        const double oldN = col == gColNodeNorthing ? *before : n;
        const NodeShiftOutcome outcome = ShiftNodeWithJunctions(grid_, row, oldE, oldN, e, n);
        if (outcome == NodeShiftOutcome::Cancelled || outcome == NodeShiftOutcome::Refused) {
            grid_.setText(kNWorksheetEditHub, col, row, textBeforeEdit);
            return;
        }
    } else if (!id.empty()) {
        RefreshPipesAtNodes(grid_, {row});
    }
    pending_.plan = true;
}

void WorksheetEditHub::nodeLevelsChange(std::int32_t col, std::int32_t row) {
    const LevelRead edited = ReadLevel(grid_.text(kNWorksheetEditHub, col, row));
    // A text that is not a level is kept and marked by the formatting step;
    // nothing is derived from it.
    if (edited.kind == LevelRead::Invalid) return;
    LevelRead c = ReadLevel(grid_.text(kNWorksheetEditHub, gColNodeCoverLevel, row));
    LevelRead i = ReadLevel(grid_.text(kNWorksheetEditHub, gColNodeInvertLevel, row));
    LevelRead d = ReadLevel(grid_.text(kNWorksheetEditHub, gColNodeDepth, row));
    const auto known = [](const LevelRead& l) { return l.kind == LevelRead::Known; };
    const auto put = [&](std::int32_t column, double v) {
        calc::PutWorkedOutLevel(grid_, kNWorksheetEditHub, column, row, v);
    };
    // Known levels are written back in the number format; a missing level
    // stays missing (never 0.000).
    for (auto [column, level] : {std::pair{gColNodeCoverLevel, c}, {gColNodeInvertLevel, i}, {gColNodeDepth, d}})
        if (known(level)) put(column, level.value);
    // One level from the other two: the edited one and the first other that
    // is known. A level of 0 is a real level.
    if (known(edited)) {
        if (col == gColNodeInvertLevel) {
            if (known(c))
                put(gColNodeDepth, c.value - i.value);
            else if (known(d))
                put(gColNodeCoverLevel, i.value + d.value);
        } else if (col == gColNodeDepth) {
            if (known(c))
                put(gColNodeInvertLevel, c.value - d.value);
            else if (known(i))
                put(gColNodeCoverLevel, i.value + d.value);
        } else {
            if (known(i))
                put(gColNodeDepth, c.value - i.value);
            else if (known(d))
                put(gColNodeInvertLevel, c.value - d.value);
        }
    }
    // The pipes take the node's invert as their outlet level and the junction
    // pipes on them are levelled again; the make-up lengths follow.
    pending_.levelRows.push_back(row);
    pending_.levelIds.push_back(UCase(GetNodeID(grid_, row)));
}

void WorksheetEditHub::nodeRotationChange(std::int32_t row) {
    const std::int32_t col = gColNodeRotation;
    const std::string type = grid_.text(kNWorksheetEditHub, gColNodeType, row);
    // A circular chamber (or a type the library lacks) has no rotation.
    if (!(GetManholeWidth(type) > 0)) {
        grid_.setText(kNWorksheetEditHub, col, row, "");
        Paint(grid_, kNWorksheetEditHub, col, row, kCellWhite);
        return;
    }
    double rotation = 0;
    if (!ParseAngleText(grid_.text(kNWorksheetEditHub, col, row), rotation)) {
        Paint(grid_, kNWorksheetEditHub, col, row, kCellOrange);  // kept as typed
        return;
    }
    Paint(grid_, kNWorksheetEditHub, col, row, kCellWhite);
    grid_.setText(kNWorksheetEditHub, col, row, rotation != 0 ? FormatAngle(rotation, true, false, "00.0") : "");
    double oldRotation = 0;
    ParseAngleText(textBeforeEdit, oldRotation);
    const std::string id = GetNodeID(grid_, row);
    if (id.empty()) return;
    NodeValues v;
    GetNodeValues(grid_, id, v);
    if (PlanPainter* plan = PlanPainterOf(window_)) {
        plan->drawNodeCover(v.easting, v.northing, id, v.type, oldRotation, v.coverAngle, v.coverType, Inverting());
        plan->drawNode(v.easting, v.northing, v.type, oldRotation, Inverting());
        plan->drawNode(v.easting, v.northing, v.type, rotation, PlanPainter::Pen::Copy);
        plan->drawNodeCover(v.easting, v.northing, id, v.type, rotation, v.coverAngle, v.coverType,
                            PlanPainter::Pen::Copy);
    }
    // A turned chamber changes where its pipes meet its walls.
    std::vector<std::int32_t> pipes;
    GetNodePipeRows(grid_, row, pipes);
    for (std::int32_t p : pipes) UpdatePipeCompMakeUp(grid_, grid_.text(kPWorksheetEditHub, gColPipeGuid, p));
}

void WorksheetEditHub::nodeTypeChange(std::int32_t row) {
    // Another chamber moves the walls the node's pipes meet: their make-up
    // lengths follow (in a Batch, once for all of its edits, at its end).
    std::vector<std::int32_t> pipes;
    GetNodePipeRows(grid_, row, pipes);
    for (std::int32_t p : pipes) {
        const std::int32_t compRow = FindPipeCompRow(grid_, grid_.text(kPWorksheetEditHub, gColPipeGuid, p));
        if (compRow > 0) recalcPipeCompRow(compRow);
    }
}

void WorksheetEditHub::nodeCoverAngleChange(std::int32_t row) {
    const std::int32_t col = gColNodeCoverAngle;
    double angle = 0;
    if (!ParseAngleText(grid_.text(kNWorksheetEditHub, col, row), angle)) {
        Paint(grid_, kNWorksheetEditHub, col, row, kCellOrange);
        return;
    }
    Paint(grid_, kNWorksheetEditHub, col, row, kCellWhite);
    if (angle == 0) grid_.setText(kNWorksheetEditHub, col, row, "");
    double oldAngle = 0;
    ParseAngleText(textBeforeEdit, oldAngle);
    const std::string id = GetNodeID(grid_, row);
    if (id.empty()) return;
    NodeValues v;
    GetNodeValues(grid_, id, v);
    if (PlanPainter* plan = PlanPainterOf(window_)) {
        plan->drawNodeCover(v.easting, v.northing, id, v.type, v.rotation, oldAngle, v.coverType, Inverting());
        plan->drawNodeCover(v.easting, v.northing, id, v.type, v.rotation, angle, v.coverType,
                            PlanPainter::Pen::Copy);
    }
}

void WorksheetEditHub::nodeEveryEdit(std::int32_t col, std::int32_t row, bool changeMade) {
    // Numbers in the number format; text that is not a number is marked.
    if (col == gColNodeEasting || col == gColNodeNorthing) checkNumberCell(kNWorksheetEditHub, col, row, false);
    if (IsLevelColumn(col)) checkNumberCell(kNWorksheetEditHub, col, row, true);
    // Library cells.
    if (!grid_.text(kNWorksheetEditHub, gColNodeId, row).empty())
        for (std::int32_t c : {gColNodeType, gColNodeCoverType, gColNodeCoverSlab, gColNodeReduceSlab})
            CheckNodeLibraryCells(grid_, c, row);
    if (!changeMade) return;
    // The node's Node Components row follows the node.
    const std::string id = GetNodeID(grid_, row);
    std::int32_t compRow = 0;
    if (col == gColNodeId) {
        const std::string oldId = textBeforeEdit;
        // The old ID's row is renamed, unless another node still holds that ID.
        if (!oldId.empty() && !NodeIdExists(grid_, oldId)) compRow = FindNodeCompRow(grid_, oldId);
        if (compRow > 0 && !id.empty())
            SetNodeCompValue(grid_, false, gColNodeCompId, UCase(id), compRow, false);
        if (id.empty()) compRow = 0;
    }
    if (compRow < 1 && !id.empty()) compRow = FindNodeCompRow(grid_, id);
    if (compRow < 1 && !id.empty()) compRow = SetNodeCompValue(grid_, true, gColNodeCompId, UCase(id), 0, false);
    if (compRow > 0) RecalcRow(grid_, kNCWorksheetEditHub, compRow);
}

// ---- Pipes ------------------------------------------------------------------------

namespace {

// The cells of a Pipes row that the length of a pipe, or of a junction pipe
// on it, reads from the row (levels aside).
std::array<std::int32_t, 8> PipePlaceColumns() {
    return {gColPipeDownId, gColPipeUpId,   gColPipeJNode,      gColPipeDownOffset,
            gColPipeUpOffset, gColPipeRadius, gColPipeConnectsTo, gColPipeGuid};
}

}  // namespace

void WorksheetEditHub::pipeRecalcGroup(std::int32_t row, bool measure) {
    // The length, then the gradient from the same end levels (the length
    // writes no level cell), the pipe's nodes found once for both.
    if (measure)
        CalcPipeLengthAndGradient(grid_, row, &gNetworkModified,
                                  FindNodeRow(grid_, grid_.text(kPWorksheetEditHub, gColPipeDownId, row)),
                                  FindNodeRow(grid_, grid_.text(kPWorksheetEditHub, gColPipeUpId, row)));
    std::string& guid = groupGuid_;
    guid.assign(grid_.text(kPWorksheetEditHub, gColPipeGuid, row));
    // The pipe's Pipe Components row: its type and make-up length.
    const std::int32_t compRow = pipeCompRowOf(guid);
    if (compRow > 0) recalcPipeCompRow(compRow);
    // The junction pipes on this pipe take its new geometry and levels, and
    // the make-up of both end nodes its new length and type.
    // The rows into room kept from edit to edit, taken for the loop below.
    std::vector<std::int32_t> junctions = std::move(junctionRows_);
    junctions.clear();
    FindJunctionPipeRows(grid_, guid, junctions);
    // Each is measured after the pipe it joins, and those joined to it
    // after it: a junction pipe on a junction pipe takes its place along
    // that pipe's new line (rare, so each found once by a look along).
    for (std::size_t i = 0; i < junctions.size(); ++i) {
        const std::int32_t r = junctions[i];
        // A junction pipe measured again whose place changed can leave the
        // junction pipes on it measured from its old place.
        if (!lengthsHeld_) {
            RecalcRow(grid_, kPWorksheetEditHub, r);
        } else {
            // Its place texts copied into room kept from edit to edit.
            const std::array<std::int32_t, 8> cols = PipePlaceColumns();
            for (std::size_t i = 0; i < cols.size(); ++i)
                placeTexts_[i].assign(grid_.text(kPWorksheetEditHub, cols[i], r));
            RecalcRow(grid_, kPWorksheetEditHub, r);
            for (std::size_t i = 0; lengthsHeld_ && i < cols.size(); ++i)
                if (grid_.text(kPWorksheetEditHub, cols[i], r) != placeTexts_[i]) lengthsHeld_ = false;
        }
        // Its make-up length follows its new length and its main pipe.
        const std::int32_t junctionComp = FindPipeCompRow(grid_, grid_.text(kPWorksheetEditHub, gColPipeGuid, r));
        if (junctionComp > 0) recalcPipeCompRow(junctionComp);
        const std::size_t known = junctions.size();
        FindJunctionPipeRows(grid_, grid_.text(kPWorksheetEditHub, gColPipeGuid, r), junctions);
        for (std::size_t k = known; k < junctions.size();) {
            const std::int32_t j = junctions[k];
            if (j == row || std::find(junctions.begin(), junctions.begin() + static_cast<std::ptrdiff_t>(k), j) !=
                                junctions.begin() + static_cast<std::ptrdiff_t>(k))
                junctions.erase(junctions.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++k;
        }
    }
    junctionRows_ = std::move(junctions);
    for (std::int32_t c : {gColPipeDownId, gColPipeUpId}) {
        const std::int32_t compRow = nodeCompRowOf(grid_.text(kPWorksheetEditHub, c, row));
        if (compRow > 0) recalcNodeCompRow(compRow);
    }
}

void WorksheetEditHub::recalcPipeCompRow(std::int32_t row) {
    if (batch_ == 0)
        RecalcRow(grid_, kPCWorksheetEditHub, row);
    else if (row >= 1) {
        auto& rows = pending_.pipeCompRows;
        const auto at = static_cast<std::size_t>(row);
        if (rows.size() <= at)
            rows.resize(std::max(at, static_cast<std::size_t>(grid_.maxRows(kPCWorksheetEditHub))) + 1, 0);
        if (!rows[at]) ++pending_.pipeCompCount;
        rows[at] = 1;
    }
}

WorksheetEditHub::Pending::NodeCompRow& WorksheetEditHub::pendingNodeCompRow(std::int32_t row) {
    auto& rows = pending_.nodeCompRows;
    const auto at = static_cast<std::size_t>(row);
    if (rows.size() <= at)
        rows.resize(std::max(at, static_cast<std::size_t>(grid_.maxRows(kNCWorksheetEditHub))) + 1);
    return rows[at];
}

void WorksheetEditHub::recalcNodeCompRow(std::int32_t row) {
    if (batch_ == 0) {
        RecalcRow(grid_, kNCWorksheetEditHub, row);
    } else if (row >= 1) {
        // A recalculation rewrites the outlet size an earlier edit wrote.
        Pending::NodeCompRow& p = pendingNodeCompRow(row);
        p.recalc = true;
        p.outlet = false;
    }
}

void WorksheetEditHub::putOutletType(std::int32_t row, std::string type) {
    if (batch_ == 0) {
        SetNodeCompValue(grid_, false, gColNodeCompOutletDia, type, row, true);
    } else if (row >= 1) {
        Pending::NodeCompRow& p = pendingNodeCompRow(row);
        p.outlet = true;
        p.outletType = std::move(type);
    }
}

void WorksheetEditHub::pipePlanRefresh() {
    // The junction points move with their main pipes; once per batch.
    pending_.junctionNodes = true;
    pending_.plan = true;
}

void WorksheetEditHub::pipeChange(std::int32_t col, std::int32_t row) {
    // Whether the checks below write what a length reads. After a type edit
    // they write the down end's ID and Outlet Level and the GUID, each only
    // where it shows another text: the Pipes sheet's stamp moves exactly
    // when one of them changed.
    const std::uint64_t pipesBefore = lengthsHeld_ ? grid_.changeStamp(kPWorksheetEditHub) : 0;
    {
        const GridPointers keep = grid_.pointers();
        grid_.pointers().sheet = kPWorksheetEditHub;
        CheckPipeNodeIds(grid_, col, row, [this](std::string_view id) { return nodeRowOf(id); });
        grid_.setPointers(keep);
    }
    FillPipeGUID(grid_, row, kPWorksheetEditHub);
    if (lengthsHeld_ && grid_.changeStamp(kPWorksheetEditHub) != pipesBefore) lengthsHeld_ = false;
    // The edited cell as a number, read by the columns that want one.
    const auto typed = [&] { return worksheets::TypedCellNumber(grid_.text(kPWorksheetEditHub, col, row)); };
    const auto number = [&] { return Trim(grid_.text(kPWorksheetEditHub, col, row)).empty() || typed().has_value(); };
    if (col == gColPipeDownId || col == gColPipeUpId) {
        // The node the end named before has lost the pipe from its outlets
        // or its inlets: its chamber's outlet size and rules follow.
        if (!textBeforeEdit.empty())
            if (const std::int32_t was = nodeCompRowOf(textBeforeEdit); was > 0) recalcNodeCompRow(was);
        const CellView down = grid_.text(kPWorksheetEditHub, gColPipeDownId, row);
        const CellView up = grid_.text(kPWorksheetEditHub, gColPipeUpId, row);
        if (down.empty() || up.empty() || EqualsNoCase(down, up)) return;
        // The junction pipes on this pipe name it by its two ends: they
        // follow the end retyped, as they do when its ends are swapped, so
        // that they still name the pipe they join.
        if (!textBeforeEdit.empty()) {
            std::vector<std::int32_t> renamed;
            if (col == gColPipeDownId) RenameJunctionPipesOn(grid_, row, textBeforeEdit, renamed);
            else RenameJunctionPipesOnUpEnd(grid_, row, textBeforeEdit, renamed);
            for (std::int32_t j : renamed) EnsurePipeCompRow(grid_, j);
        }
        EnsurePipeCompRow(grid_, row);
        // A junction pipe whose junction point moved along its main pipe is
        // levelled there again before it is measured, as the type edit does.
        if (col == gColPipeDownId && IsJunctionID(grid_.text(kPWorksheetEditHub, gColPipeDownId, row)))
            CalcJunctionInletLevel(grid_, row, grid_.text(kPWorksheetEditHub, gColPipeConnectsTo, row));
        pipeRecalcGroup(row);
        // The pipe may have left its old place: the plan is drawn again.
        pending_.plan = true;
    } else if (col == gColPipeDownInlet) {
        if (!number()) return;
        // Recalculated as the cell shows it, in the number format, as a
        // whole recalculation reads it: not with the decimals typed.
        checkNumberCell(kPWorksheetEditHub, col, row, true);
        pipeRecalcGroup(row);
    } else if (col == gColPipeRadius) {
        if (!number()) return;
        // The radius as the cell shows it (12.4996 is shown 12.500, half a
        // 25 m chord: a half circle, not a radius too small for its chord),
        // read before the group is recalculated, which writes no radius.
        checkNumberCell(kPWorksheetEditHub, col, row, true);
        const std::optional<double> radius = typed();
        pipeRecalcGroup(row);
        pipePlanRefresh();
        if (radius.value_or(0) == 0) grid_.setText(kPWorksheetEditHub, col, row, "");
    } else if (col == gColPipeDownOffset || col == gColPipeUpOffset) {
        pipeOffsetCheck(col, row);
    } else if (col == gColPipeType) {
        // A junction pipe joined soffit to soffit sits by its own size: it is
        // levelled on its main pipe again, as the whole recalculation levels
        // it, before it is measured.
        // (A junction ID is known without regard to case.)
        if (IsJunctionID(grid_.text(kPWorksheetEditHub, gColPipeDownId, row)))
            CalcJunctionInletLevel(grid_, row, grid_.text(kPWorksheetEditHub, gColPipeConnectsTo, row));
        // Measured again unless the checks above wrote nothing and the row
        // holds what measuring it gives.
        const bool stands = lengthsHeld_ && lengthCellsStand(row);
        if (stands) ++lengthsLeft_;
        pipeRecalcGroup(row, !stands);
        pipePlanRefresh();
    }
}

void WorksheetEditHub::pipeOffsetCheck(std::int32_t col, std::int32_t row) {
    const std::string typed = Trim(grid_.text(kPWorksheetEditHub, col, row));
    const std::optional<double> number = worksheets::TypedCellNumber(typed);
    if (!typed.empty() && !number) {
        Paint(grid_, kPWorksheetEditHub, col, row, kCellOrange);
        return;
    }
    double v = number.value_or(0);
    grid_.setText(kPWorksheetEditHub, col, row, v == 0 ? std::string() : FormatNumber(v));
    v = LeadingNumber(grid_.text(kPWorksheetEditHub, col, row));
    if (!IsOffsetInsideChamber(grid_, row, v, col == gColPipeDownOffset)) {
        ui().msgBox("New offset exceeds acceptable manhole dimensions.", vbOKOnly + vbExclamation, "Error with value");
        grid_.setText(kPWorksheetEditHub, col, row, Format(std::string_view(textBeforeEdit), gNumberFormat));
        Paint(grid_, kPWorksheetEditHub, col, row, kCellWhite);
        return;
    }
    pipeRecalcGroup(row);
    pipePlanRefresh();
}

void WorksheetEditHub::pipeEveryEdit(std::int32_t col, std::int32_t row, bool changeMade) {
    if (col == gColPipeDownOutlet || col == gColPipeUpOutlet || col == gColPipeLength) {
        const CellView t = grid_.text(kPWorksheetEditHub, col, row);
        PutText(grid_, kPWorksheetEditHub, col, row, Format(std::string_view(t), gNumberFormat));
    }
    if (col == gColPipeDownInlet || col == gColPipeRadius || col == gColPipeDownOffset || col == gColPipeUpOffset)
        checkNumberCell(kPWorksheetEditHub, col, row, true);
    const worksheets::RowView cells(grid_, kPWorksheetEditHub, row);
    const std::string down(cells.text(gColPipeDownId));
    const std::string up(cells.text(gColPipeUpId));
    if (!down.empty()) CheckPipeTypeCell(grid_, row);
    if (!down.empty() && !up.empty()) FillPipeGUID(grid_, row, kPWorksheetEditHub);
    if (changeMade && col == gColPipeType) {
        // The up node's outlet is its first outlet pipe, as the whole
        // recalculation takes it: the edited pipe for a node with one, the
        // first of them where a node has two.
        const std::int32_t compRow = nodeCompRowOf(up);
        const std::int32_t outlet = compRow > 0 ? FindOutletPipeRow(grid_, up) : 0;
        if (compRow > 0)
            putOutletType(compRow, UCase(grid_.text(kPWorksheetEditHub, gColPipeType, outlet > 0 ? outlet : row)));
    }
}

// ---- Component sheets -----------------------------------------------------------------

void WorksheetEditHub::nodeCompEveryEdit(std::int32_t col, std::int32_t row) {
    NormaliseNodeCompCell(grid_, col, row);
    WriteNodeMakeUp(grid_, row);
    FormatSheetRow(grid_, kNCWorksheetEditHub, row);
}

void WorksheetEditHub::pipeCompEveryEdit(std::int32_t col, std::int32_t row) {
    const std::string text = grid_.text(kPCWorksheetEditHub, col, row);
    if (grid_.cellType(kPCWorksheetEditHub, col, row) == CellType::Number) {
        const std::string t = Trim(text);
        const std::optional<double> number = worksheets::TypedCellNumber(t);
        if (!t.empty() && !number) {
            // An item count or length that is not a number is kept and shown.
            Paint(grid_, kPCWorksheetEditHub, col, row, kCellOrange);
        } else {
            Paint(grid_, kPCWorksheetEditHub, col, row, kCellWhite);
            const double v = number.value_or(0);
            const std::string format = DecimalsFormat(grid_.decimals(kPCWorksheetEditHub, col, row));
            // An item of 0 is no item.
            grid_.setText(kPCWorksheetEditHub, col, row, v == 0 ? std::string() : (format.empty() ? text : Format(v, format)));
        }
    }
    const std::string guid = grid_.text(kPCWorksheetEditHub, gColPipeCompGuidRef, row);
    if (!guid.empty()) WritePipeMakeUp(grid_, row, guid);
}

}  // namespace fluvanta
