#include "plan/worksheet/WorksheetEvents.h"

#include <algorithm>
#include <string>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PlanPainter.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/worksheet/PlanUpdates.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kNWorksheetEvents = kNodesSheet, kPWorksheetEvents = kPipesSheet, kNCWorksheetEvents = kNodeCompSheet, kPCWorksheetEvents = kPipeCompSheet;
constexpr double kUnsetWorksheetEvents = 1e38;
constexpr int kKeyEnter = 13, kKeyRight = 39, kKeyDown = 40, kKeyDelete = 46;

inline constexpr const char* kCircularNode = "Node is circular - no rotation required.";

// The Easting and Northing of a Nodes row; 1e38 for an empty cell.
void RowPosition(const Grid& g, std::int32_t row, double& e, double& n) {
    e = n = kUnsetWorksheetEvents;
    const CellView et = calc::Cell(g, kNWorksheetEvents, gColNodeEasting, row);
    const CellView nt = calc::Cell(g, kNWorksheetEvents, gColNodeNorthing, row);
    if (!et.empty()) e = LeadingNumber(et);
    if (!nt.empty()) n = LeadingNumber(nt);
}

// Makes the cell a drop-down list of `items` while it is edited; the hub puts
// the cell's own type back when the edit ends. An ID may be typed as well as
// picked: the list completes it, and one the library lacks is kept as typed
// (the hub's library check marks it).
void OfferList(Grid& g, WorksheetEditHub& hub, int sheet, std::int32_t col, std::int32_t row,
               const std::string& items) {
    const CellRange cell = CellRange::cell(col, row);
    hub.comboReplacedType = static_cast<int>(g.cellType(sheet, col, row));
    g.setCellType(sheet, cell, CellType::ComboBox);
    g.setComboList(sheet, cell, items);
    g.setComboEditable(sheet, cell, true);
    g.setText(sheet, col, row, hub.textBeforeEdit);
}

}  // namespace

WorksheetEvents::WorksheetEvents(Grid& grid, WorksheetEditHub& hub, MainWindowState* window)
    : grid_(grid), hub_(hub), window_(window) {
    GridEvents& e = grid_.events();
    e.beforeEditMode = [this](std::int32_t col, std::int32_t row, int action, bool& cancel) {
        fpS_EditChange(col, row, action, cancel);
    };
    e.editMode = [this](std::int32_t col, std::int32_t row, int mode, bool changeMade) {
        hub_.fpS_EditMode(col, row, mode, changeMade);
    };
    e.click = [this](std::int32_t col, std::int32_t row) { fpS_Click(col, row); };
    e.keyDown = [this](int& keyCode, int shift) { fpS_KeyDown(keyCode, shift); };
    e.leaveCell = [this](std::int32_t col, std::int32_t row, std::int32_t newCol, std::int32_t newRow, bool& cancel) {
        fpS_LeaveCell(col, row, newCol, newRow, cancel);
    };
    e.rightClick = [this](int clickType, std::int32_t col, std::int32_t row, int, int) {
        fpS_RightClick(clickType, col, row);
    };
    e.sheetChanged = [this](int, int newSheet) { fpS_SheetChanged(newSheet); };
}

WorksheetEvents::~WorksheetEvents() {
    GridEvents& e = grid_.events();
    e.beforeEditMode = nullptr;
    e.editMode = nullptr;
    e.click = nullptr;
    e.keyDown = nullptr;
    e.leaveCell = nullptr;
    e.rightClick = nullptr;
    e.sheetChanged = nullptr;
    // The main window's own handlers of its share come back.
    if (window_) {
        MainWindowState* w = window_;
        e.rightClick = [w](int clickType, std::int32_t col, std::int32_t row, int, int) {
            w->fpS_RightClick(clickType, col, row);
        };
        e.click = [w](std::int32_t col, std::int32_t row) { w->fpS_Click(col, row); };
        e.sheetChanged = [w](int, int newSheet) { w->fpS_SheetChanged(newSheet); };
    }
}

// ---- before edit mode -------------------------------------------------------------

void WorksheetEvents::fpS_EditChange(std::int32_t col, std::int32_t row, int /*action*/, bool& cancel) {
    const int sheet = grid_.activeSheet();
    hub_.textBeforeEdit = grid_.text(sheet, col, row);
    hub_.comboReplacedType = 0;
    // (A typed character replacing the text is the view's: the cell keeps its
    // text until the edit is committed, so an edit given up loses nothing.)
    const GridPointers keep = grid_.pointers();
    calc::RedrawPause pause(grid_);
    if (sheet == kNWorksheetEvents) {
        if (col == gColNodeType)
            OfferList(grid_, hub_, kNWorksheetEvents, col, row, GetManholeIDList());
        else if (col == gColNodeCoverType)
            OfferList(grid_, hub_, kNWorksheetEvents, col, row, GetCoverIDList());
        else if (col == gColNodeCoverSlab || col == gColNodeReduceSlab)
            OfferList(grid_, hub_, kNWorksheetEvents, col, row, GetSlabIDList());
        else if (col == gColNodeCoverLevel || col == gColNodeInvertLevel || col == gColNodeDepth)
            hub_.invertBeforeEdit = LeadingNumber(grid_.text(kNWorksheetEvents, gColNodeInvertLevel, row));
        else if (col == gColNodeRotation && !(GetManholeWidth(grid_.text(kNWorksheetEvents, gColNodeType, row)) > 0)) {
            ui().msgBox(kCircularNode, vbOKOnly + vbInformation, "Node Rotation");
            cancel = true;
            // A rotation left on a circular chamber goes, as an edit would
            // take it (checked, and the network marked modified).
            const std::string old = hub_.textBeforeEdit;
            if (!old.empty()) hub_.commitEdit(kNWorksheetEvents, col, row, "");
        }
    } else if (sheet == kPWorksheetEvents && col == gColPipeType) {
        OfferList(grid_, hub_, kPWorksheetEvents, col, row, GetPipeIDList());
    }
    grid_.setPointers(keep);
}

// ---- click and header sort ----------------------------------------------------------

void WorksheetEvents::fpS_Click(std::int32_t col, std::int32_t row) {
    if (row >= 1) {
        lastSheet = grid_.activeSheet();
        lastRow = grid_.activeRow();
        lastCol = grid_.activeCol();
        if (window_) window_->fpS_Click(col, row);
        grid_.pointers().col = col;
        grid_.pointers().row = row;
        return;
    }
    if (col >= 1) headerSort(col);
}

void WorksheetEvents::headerSort(std::int32_t col) {
    const int sheet = grid_.activeSheet();
    // Each header click, on any column, reverses the direction of the one before.
    const SortKey old = grid_.sortKey(sheet, 1);
    const SortOrder order = old.order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    grid_.setSortKey(sheet, 1, {col, order});
    // The rows that hold data, whole; the empty rows below stay below.
    const std::int32_t last = grid_.dataRowCnt(sheet);
    if (last >= 2) {
        grid_.sortRows(sheet, CellRange::rows(1, last), {{col, order}});
        // The order of the rows is part of the network as it is saved.
        gNetworkModified = true;
    }
    grid_.pointers().col = col;
    grid_.pointers().row = 1;
}

// ---- keys ---------------------------------------------------------------------------

void WorksheetEvents::fpS_KeyDown(int& keyCode, int /*shift*/) {
    grid_.setEditModeReplace(keyCode != kKeyEnter);
    const int sheet = grid_.activeSheet();
    if (keyCode == kKeyDown) {
        if ((sheet == kNWorksheetEvents || sheet == kPWorksheetEvents) && grid_.activeRow() == grid_.maxRows(sheet)) {
            const std::int32_t added = grid_.maxRows(sheet) + 1;
            grid_.setMaxRows(sheet, added);
            const GridPointers keep = grid_.pointers();
            FormatSheetRow(grid_, sheet, added);  // formatted as the rows above it
            grid_.setPointers(keep);
            grid_.pointers().row = added;
            if (sheet == kPWorksheetEvents) LockPipeCalcColumns(grid_);
        }
    } else if (keyCode == kKeyRight) {
        const std::int32_t col = grid_.activeCol();
        if (col >= grid_.maxCols(sheet)) {
            grid_.setEditMode(false);
        } else if (grid_.editMode() &&
                   grid_.editCaret() >= static_cast<std::int32_t>(grid_.editText().size())) {
            grid_.setEditMode(false);  // the hub takes the typed text
            std::int32_t next = col + 1;
            if (grid_.colHidden(sheet, next) && next < grid_.maxCols(sheet)) ++next;  // one hidden column is skipped
            hub_.gridCol = next;
            grid_.pointers().col = next;
            grid_.setActiveCell(next, grid_.activeRow());
            keyCode = 0;  // the move is made
        }
    } else if (keyCode == kKeyDelete && !grid_.editMode()) {
        // The active cell (or the selected block) emptied, each cell as an
        // edit that empties it: checked and marked; the recalculation runs
        // once for all of them.
        CellRange b = CellRange::cell(grid_.activeCol(), grid_.activeRow());
        if (grid_.isBlockSelected(sheet)) {
            b = grid_.selection(sheet).normalised();
            if (b.allCols()) b.col = 1, b.col2 = grid_.maxCols(sheet);
            if (b.allRows()) b.row = 1, b.row2 = std::max<std::int32_t>(1, grid_.dataRowCnt(sheet));
        }
        {
            WorksheetEditHub::Batch batch(hub_);
            for (std::int32_t r = b.row; r <= b.row2; ++r)
                for (std::int32_t c = b.col; c <= b.col2; ++c)
                    if (!grid_.text(sheet, c, r).empty()) hub_.commitEdit(sheet, c, r, "");
        }
        keyCode = 0;
    }
}

// ---- leaving a cell: the plan's row marker ------------------------------------------

bool WorksheetEvents::pipeEndPosition(std::int32_t col, std::int32_t row, double& e, double& n) const {
    e = n = kUnsetWorksheetEvents;
    const bool downHalf = col >= gColPipeDownId && col < gColPipeUpId;
    if (downHalf) {
        const std::string down = UCase(grid_.text(kPWorksheetEvents, gColPipeDownId, row));
        if (IsJunctionID(down)) {
            double cover = 0, length = 0;
            return GetJunctionNodePoint(grid_, e, n, row, cover, length);
        }
        return FindNodeXY(down, grid_, e, n);
    }
    return FindNodeXY(UCase(grid_.text(kPWorksheetEvents, gColPipeUpId, row)), grid_, e, n);
}

void WorksheetEvents::fpS_LeaveCell(std::int32_t col, std::int32_t row, std::int32_t newCol, std::int32_t newRow,
                                    bool& /*cancel*/) {
    const int sheet = grid_.activeSheet();
    lastSheet = sheet;
    lastRow = grid_.activeRow();
    lastCol = grid_.activeCol();
    calc::RedrawPause pause(grid_);
    double e = kUnsetWorksheetEvents, n = kUnsetWorksheetEvents;
    if (row != newRow && newCol != -1 && newRow != -1) {
        if (sheet == kNWorksheetEvents) {
            RowPosition(grid_, row, e, n);
            if (e < kUnsetWorksheetEvents && n < kUnsetWorksheetEvents)
                if (PlanPainter* plan = PlanPainterOf(window_))
                    plan->drawNode(e, n, "default", 0, PlanPainter::Pen::Copy);
            HighlightPlanNode(window_, grid_, kNWorksheetEvents, row, e, n);
            RowPosition(grid_, newRow, e, n);
            HighlightPlanNode(window_, grid_, kNWorksheetEvents, newRow, e, n);
        } else if (sheet == kPWorksheetEvents) {
            // The half of the column being left decides which end is marked.
            pipeEndPosition(col, newRow, e, n);
            HighlightPlanNode(window_, grid_, kPWorksheetEvents, newRow, e, n);
        } else if (sheet == kNCWorksheetEvents) {
            const std::string id = UCase(grid_.text(kNCWorksheetEvents, gColNodeCompId, newRow));
            if (!id.empty()) FindNodeXY(id, grid_, e, n);
            HighlightPlanNode(window_, grid_, kNCWorksheetEvents, newRow, e, n);
        }
    } else if (sheet == kPWorksheetEvents && col != newCol && newCol >= 1) {
        // Along a row: the column being entered decides.
        if (pipeEndPosition(newCol, row, e, n)) HighlightPlanNode(window_, grid_, kPWorksheetEvents, row, e, n);
    }
}

// ---- right click ----------------------------------------------------------------------

void WorksheetEvents::fpS_RightClick(int clickType, std::int32_t col, std::int32_t row) {
    if (clickType != 0) return;
    hub_.gridRow = row;
    hub_.gridCol = col;
    if (window_) window_->fpS_RightClick(clickType, col, row);
}

// ---- sheet changed ------------------------------------------------------------------------

void WorksheetEvents::RefreshNodeCompSheet() {
    calc::RedrawPause pause(grid_);
    const std::int32_t last = grid_.maxRows(kNCWorksheetEvents);
    for (std::int32_t r = 1; r <= last; ++r) {
        FormatSheetRow(grid_, kNCWorksheetEvents, r);
        if (gColNodeCompMakeUp > 0) {
            const double makeUp = LeadingNumber(grid_.text(kNCWorksheetEvents, gColNodeCompMakeUp, r));
            calc::Paint(grid_, kNCWorksheetEvents, gColNodeCompMakeUp, r, makeUp >= 0 ? gCellShadeColour : kCellOrange);
        }
        const std::int32_t nodeRow = FindNodeRow(grid_, grid_.text(kNCWorksheetEvents, gColNodeCompId, r));
        std::string coverType, slab, reducer;
        if (nodeRow > 0) {
            coverType = grid_.text(kNWorksheetEvents, gColNodeCoverType, nodeRow);
            slab = grid_.text(kNWorksheetEvents, gColNodeCoverSlab, nodeRow);
            reducer = grid_.text(kNWorksheetEvents, gColNodeReduceSlab, nodeRow);
        }
        SetNodeCompValue(grid_, false, gColNodeCompCoverDepth, coverType, r, true);
        SetNodeCompValue(grid_, false, gColNodeCompSlabDepth, slab, r, true);
        SetNodeCompValue(grid_, false, gColNodeCompTaperDepth, reducer, r, true);
    }
    grid_.pointers().sheet = kNCWorksheetEvents;
}

void WorksheetEvents::fpS_SheetChanged(int newSheet) {
    if (gGridLoading) return;
    // The node to follow, from the cell left on the sheet being left.
    std::string id;
    if (lastRow >= 1) {
        if (lastSheet == kPWorksheetEvents) {
            const std::string down = UCase(grid_.text(kPWorksheetEvents, gColPipeDownId, lastRow));
            const bool downHalf = lastCol >= gColPipeDownId && lastCol < gColPipeUpId;
            id = downHalf && !down.empty() && !IsJunctionID(down) ? down
                                                                   : UCase(grid_.text(kPWorksheetEvents, gColPipeUpId, lastRow));
        } else if (lastSheet == kNWorksheetEvents) {
            id = UCase(grid_.text(kNWorksheetEvents, gColNodeId, lastRow));
        } else if (lastSheet == kNCWorksheetEvents) {
            id = UCase(grid_.text(kNCWorksheetEvents, gColNodeCompId, lastRow));
        }
    }
    grid_.pointers().sheet = newSheet;
    std::int32_t col = 0, row = -1;
    if (newSheet == kNWorksheetEvents) {
        col = gColNodeId;
        row = calc::SearchColumn(grid_, kNWorksheetEvents, col, id);
    } else if (newSheet == kPWorksheetEvents) {
        col = gColPipeUpId;
        row = calc::SearchColumn(grid_, kPWorksheetEvents, col, id);
        if (row < 1) {
            // A node is followed to the pipe leaving it, or failing that to
            // the first pipe entering it.
            col = gColPipeDownId;
            row = calc::SearchColumn(grid_, kPWorksheetEvents, col, id);
        }
    } else if (newSheet == kNCWorksheetEvents) {
        RefreshNodeCompSheet();
        col = gColNodeCompId;
        row = calc::SearchColumn(grid_, kNCWorksheetEvents, col, id);
    } else if (newSheet == kPCWorksheetEvents) {
        col = gColPipeCompDownUp;
        row = 1;
    }
    // With no row for the node the cursor stays where it stood on that sheet.
    if (col >= 1 && row >= 1) grid_.setActiveCell(newSheet, col, row);
    lastSheet = newSheet;
    lastRow = grid_.activeRow();
    lastCol = grid_.activeCol();
    hub_.gridRow = lastRow;
    hub_.gridCol = lastCol;
    grid_.refresh();
    if (window_) {
        window_->view().planChanged();
        window_->fpS_SheetChanged(newSheet);
    }
}

}  // namespace fluvanta
