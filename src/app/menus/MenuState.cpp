#include "app/menus/MenuState.h"

#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

ComponentColumns CurrentComponentColumns() {
    ComponentColumns c;
    c.nodeFirstRingAdjust = gColNodeCompFirstRingAdjust;
    c.nodeFirstLanding = gColsNodeCompLandings.empty() ? 0 : gColsNodeCompLandings.front();
    c.nodeTaperDepth = gColNodeCompTaperDepth;
    c.nodeSlabDepth = gColNodeCompSlabDepth;
    c.nodeFirstOther = gColsNodeCompOthers.empty() ? 0 : gColsNodeCompOthers.front();
    c.nodeMakeUp = gColNodeCompMakeUp;
    c.nodeCoverDepth = gColNodeCompCoverDepth;
    c.nodeRingLayout = gColNodeCompRingLayout;
    c.pipeGuidRef = gColPipeCompGuidRef;
    c.pipeType = gColPipeCompType;
    c.pipeMakeUp = gColPipeCompMakeUp;
    return c;
}

namespace {

class Decisions {
public:
    void set(Menu m, std::int16_t index, bool on) { out.push_back({m, index, on}); }
    std::vector<MenuEnable> out;
};

// The six column items (Add, Delete, Rename Column of the pop-up and Edit).
void ColumnItems(Decisions& d, bool addDelete, bool rename) {
    d.set(Menu::Grid, gMnuGridAddColumn, addDelete);
    d.set(Menu::Grid, gMnuGridDeleteColumn, addDelete);
    d.set(Menu::Edit, gMnuEditAddColumn, addDelete);
    d.set(Menu::Edit, gMnuEditDeleteColumn, addDelete);
    d.set(Menu::Grid, gMnuGridRenameColumn, rename);
    d.set(Menu::Edit, gMnuEditRenameColumn, rename);
}

void NodeComponentColumnRules(Decisions& d, const MenuStateInput& in) {
    const ComponentColumns& c = in.columns;
    const std::int32_t col = in.col;
    const bool noAutoCalc = col <= c.nodeFirstRingAdjust || (col >= c.nodeFirstLanding && col < c.nodeTaperDepth) ||
                            col >= c.nodeFirstOther;
    if (noAutoCalc) d.set(Menu::Edit, gMnuEditAutoCalcRange, false);
    const bool allowed = (col > c.nodeCoverDepth && col <= in.maxCol) ||
                         (col > c.nodeFirstRingAdjust && col < c.nodeTaperDepth) ||
                         (col > c.nodeSlabDepth && col < c.nodeMakeUp) ||
                         (col > c.nodeTaperDepth && col < c.nodeSlabDepth);
    if (!allowed) {
        ColumnItems(d, false, false);
        return;
    }
    const bool rename = (col > c.nodeSlabDepth && col < c.nodeMakeUp) || col > c.nodeRingLayout;
    ColumnItems(d, true, rename);
}

void PipeComponentColumnRules(Decisions& d, const MenuStateInput& in) {
    const ComponentColumns& c = in.columns;
    const std::int32_t col = in.col;
    if (col >= c.pipeMakeUp || col <= c.pipeGuidRef) d.set(Menu::Edit, gMnuEditAutoCalcRange, false);
    const bool allowed = (col > c.pipeMakeUp && col <= in.maxCol) || (col > c.pipeType && col < c.pipeMakeUp);
    ColumnItems(d, allowed, false);
}

}  // namespace

std::vector<MenuEnable> UpdateMenusForSheet(const MenuStateInput& in) {
    const int s = in.sheet;
    if (s < 1 || s > 4) return {};
    const bool nodes = s == 1, pipes = s == 2, components = s >= 3;
    const bool rows = in.rows;
    Decisions d;

    // Edit menu.
    for (std::int16_t i : {gMnuEditCut, gMnuEditCopy, gMnuEditPaste, gMnuEditClear, gMnuEditAddRow,
                           gMnuEditInsertRow, gMnuEditFindReplace, gMnuEditFillDown, gMnuEditRecalcSheet})
        d.set(Menu::Edit, i, true);
    d.set(Menu::Edit, gMnuEditDeleteRow, rows);
    d.set(Menu::Edit, gMnuEditAddColumn, false);
    d.set(Menu::Edit, gMnuEditDeleteColumn, false);
    d.set(Menu::Edit, gMnuEditRenameColumn, false);
    d.set(Menu::Edit, gMnuEditShiftSelected, (nodes || pipes) && rows);
    d.set(Menu::Edit, gMnuEditNodeRotation, nodes && rows);
    d.set(Menu::Edit, gMnuEditCoverPosition, nodes && rows);
    d.set(Menu::Edit, gMnuEditCoverLevel, nodes && rows && in.model);
    d.set(Menu::Edit, gMnuEditPipeJunction, pipes && rows);
    d.set(Menu::Edit, gMnuEditPipeDetails, pipes && rows);
    d.set(Menu::Edit, gMnuEditSwapPipeNodes, pipes && rows);
    d.set(Menu::Edit, gMnuEditAutoCalcRange, components);

    // Show menu (Node \ Pipe Info and Shift Node Info are never changed).
    for (std::int16_t i : {gMnuShowRedraw, gMnuShowNodes, gMnuShowPipes, gMnuShowTrenches, gMnuShowText,
                           gMnuShowArrows})
        d.set(Menu::Show, i, true);
    d.set(Menu::Show, gMnuShowGeotagPins, in.pins);
    d.set(Menu::Show, gMnuShowClosestGeoPin, in.pins);
    d.set(Menu::Show, gMnuShowNodeRotation, nodes && rows);
    d.set(Menu::Show, gMnuShowEditJunction, pipes && rows);
    d.set(Menu::Show, gMnuShowSwapPipeNodes, pipes && rows);
    d.set(Menu::Show, gMnuShowPipeDetails, pipes && rows);

    // Draw menu: "rows" are the active sheet's rows on every sheet.
    for (std::int16_t i : {gMnuDrawRedraw, gMnuDrawAddNode, gMnuDrawAddPipe, gMnuDrawZoomWindow,
                           gMnuDrawZoomRealtime, gMnuDrawZoomExtents})
        d.set(Menu::Draw, i, true);
    d.set(Menu::Draw, gMnuDrawDeletePipe, nodes || rows);
    for (std::int16_t i : {gMnuDrawAddJunction, gMnuDrawShiftNode, gMnuDrawDeleteNode, gMnuDrawCentreOnNode})
        d.set(Menu::Draw, i, rows);

    // Worksheet pop-up.
    for (std::int16_t i : {gMnuGridCut, gMnuGridCopy, gMnuGridPaste, gMnuGridClear, gMnuGridAddRow,
                           gMnuGridInsertRow, gMnuGridFindReplace, gMnuGridFillDown})
        d.set(Menu::Grid, i, true);
    d.set(Menu::Grid, gMnuGridDeleteRow, rows);
    d.set(Menu::Grid, gMnuGridAddColumn, false);
    d.set(Menu::Grid, gMnuGridDeleteColumn, false);
    d.set(Menu::Grid, gMnuGridRenameColumn, false);
    d.set(Menu::Grid, gMnuGridCentreOnNode, s != 4 && rows);
    d.set(Menu::Grid, gMnuGridNodeRotation, nodes && rows);
    d.set(Menu::Grid, gMnuGridCoverPosition, nodes && rows);
    d.set(Menu::Grid, gMnuGridCoverLevel, nodes && rows && in.model);
    d.set(Menu::Grid, gMnuGridEditJunction, pipes && rows);
    d.set(Menu::Grid, gMnuGridPipeDetails, pipes && rows);
    d.set(Menu::Grid, gMnuGridSwapPipeNodes, pipes && rows);

    // A clicked Pipes row decides between the junction and the pipe items.
    if (pipes && in.clickRow != 0) {
        const bool j = in.clickedRowIsJunction;
        d.set(Menu::Grid, gMnuGridEditJunction, j);
        d.set(Menu::Edit, gMnuEditPipeJunction, j);
        d.set(Menu::Grid, gMnuGridSwapPipeNodes, !j);
        d.set(Menu::Edit, gMnuEditSwapPipeNodes, !j);
        d.set(Menu::Grid, gMnuGridPipeDetails, !j);
        d.set(Menu::Edit, gMnuEditPipeDetails, !j);
    }

    if (s == 3) NodeComponentColumnRules(d, in);
    if (s == 4) PipeComponentColumnRules(d, in);
    return d.out;
}

void ApplyMenuEnables(MenuBarState& menus, const std::vector<MenuEnable>& enables) {
    for (const MenuEnable& e : enables) menus.setEnabled(e.menu, e.index, e.enabled);
}

MenuStateInput MenuStateFromGrid(const Grid& grid, std::int32_t clickRow) {
    MenuStateInput in;
    in.sheet = grid.activeSheet();
    if (in.sheet < 1 || in.sheet > 4) return in;
    in.rows = grid.dataRowCnt(in.sheet) > 0;
    in.clickRow = clickRow;
    if (in.sheet == 2 && clickRow != 0) in.clickedRowIsJunction = IsJunctionID(grid.text(2, gColPipeDownId, clickRow));
    in.col = grid.activeCol();
    in.maxCol = grid.maxCols(in.sheet);
    in.columns = CurrentComponentColumns();
    return in;
}

void DisableItemsForSectionTool(MenuBarState& menus) {
    menus.setEnabled(Menu::Grid, gMnuGridEditJunction, false);
    menus.setEnabled(Menu::Edit, gMnuEditPipeJunction, false);
    menus.setEnabled(Menu::Show, gMnuShowEditJunction, false);
    menus.setEnabled(Menu::Grid, gMnuGridSwapPipeNodes, false);
    menus.setEnabled(Menu::Edit, gMnuEditSwapPipeNodes, false);
    menus.setEnabled(Menu::Show, gMnuShowSwapPipeNodes, false);
    menus.setEnabled(Menu::Show, gMnuShowClosestGeoPin, false);
    menus.setEnabled(Menu::Show, gMnuShowNodeRotation, false);
    menus.setEnabled(Menu::Show, gMnuShowGeotagPins, false);
}

}  // namespace fluvanta
