#include "network/worksheets/CellLocks.h"

#include <cstdint>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

namespace {

struct ColumnStyle {
    CellType type;
    HAlign align;
    std::int32_t back;
};

// Styles the columns first..last (either order) over every row.
void StyleColumns(Grid& g, int sheet, std::int32_t first, std::int32_t last, const ColumnStyle& st) {
    if (first < 1 || last < 1) return;
    const CellRange r = CellRange::columns(first, last);
    g.setCellType(sheet, r, st.type);
    g.setHAlign(sheet, r, st.align);
    g.setBackColor(sheet, r, st.back);
}

void StyleList(Grid& g, int sheet, const ColumnList& cols, const ColumnStyle& st) {
    if (!cols.empty()) StyleColumns(g, sheet, cols.front(), cols.back(), st);
}

}  // namespace

void GridNoOp(Grid&) {}

void LockPipeCalcColumns(Grid& g) {
    g.setLockBackColor(kPipesSheet, gCellShadeColour);
    auto lock = [&](std::int32_t first, std::int32_t last) {
        if (first < 1 || last < 1) return;
        g.setLocked(kPipesSheet, CellRange::columns(first, last), true);
        g.setProtect(kPipesSheet, true);
    };
    lock(gColPipeDownOutlet, gColPipeDownOutlet);
    lock(gColPipeUpOutlet, gColPipeUpOutlet);
    lock(gColPipeGradient, gColPipeConnectsTo);
}

void SetNodeCompCellTypes(Grid& g) {
    const bool redraw = g.reDraw();
    g.setReDraw(false);
    const ColumnStyle readLeft{CellType::Static, HAlign::Left, gCellShadeColour};
    const ColumnStyle readRight{CellType::Static, HAlign::Right, gCellShadeColour};
    const ColumnStyle editRight{CellType::Edit, HAlign::Right, kCellWhite};
    StyleColumns(g, kNodeCompSheet, gColNodeCompId, gColNodeCompType, readLeft);
    StyleColumns(g, kNodeCompSheet, gColNodeCompOutletDia, gColNodeCompBaseToFirstRing, readRight);
    StyleColumns(g, kNodeCompSheet, gColNodeCompFirstRingAdjust, gColNodeCompCoverDepth, editRight);
    StyleColumns(g, kNodeCompSheet, gColNodeCompMakeUp, gColNodeCompMakeUp, readRight);
    StyleColumns(g, kNodeCompSheet, gColNodeCompRingLayout, gColNodeCompRingLayout, readRight);
    // Without Custom columns the list holds only its placeholder, column 0:
    // the row headers, which keep no cell formats here and are drawn as
    // headers whatever is set on them, so there is nothing to style.
    StyleList(g, kNodeCompSheet, gColsNodeCompCustom, editRight);
    g.setReDraw(redraw);
}

void SetPipeCompCellTypes(Grid& g) {
    const ColumnStyle readRight{CellType::Static, HAlign::Right, gCellShadeColour};
    StyleColumns(g, kPipeCompSheet, gColPipeCompDownUp, gColPipeCompType, readRight);
    StyleColumns(g, kPipeCompSheet, gColPipeCompMakeUp, gColPipeCompMakeUp, readRight);
    StyleList(g, kPipeCompSheet, gColsPipeCompItems, {CellType::Edit, HAlign::Right, kCellWhite});
    StyleList(g, kPipeCompSheet, gColsPipeCompOthers, {CellType::Edit, HAlign::Left, kCellWhite});
    for (std::int32_t c : gColsPipeCompOthers) g.setColHidden(kPipeCompSheet, c, false);
}

}  // namespace fluvanta
