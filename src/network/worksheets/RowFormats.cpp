#include "network/worksheets/RowFormats.h"

#include <optional>
#include <vector>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

namespace {

// What one column (or block of columns) of a row gets; unset fields are left alone.
struct CellStyle {
    std::optional<CellType> type;
    std::optional<HAlign> align;
    std::optional<int> decimals;
    std::optional<std::int32_t> back;
};

// Collects a sheet's blocks in order; the grid sets them on the row (a block
// whose cells already show its settings is left alone, a masked block always
// gets its mask again) and keeps them once for every row formatted alike.
class RowFormatter {
public:
    explicit RowFormatter(std::vector<RowFormatBlock>& blocks) : blocks_(blocks) { blocks_.clear(); }

    void block(std::int32_t first, std::int32_t last, const CellStyle& st) {
        if (first < 1 || last < 1) return;
        RowFormatBlock b;
        b.first = first;
        b.last = last;
        b.type = st.type;
        b.align = st.align;
        b.decimals = st.decimals;
        b.backColor = st.back;
        if (st.type == CellType::Masked) b.mask = kAngleMask;
        blocks_.push_back(b);
        lastCol_ = last;
    }
    void col(std::int32_t c, const CellStyle& st) { block(c, c, st); }
    // The column the pointers are left at: the last block's last column.
    std::int32_t lastCol() const { return lastCol_; }

private:
    std::vector<RowFormatBlock>& blocks_;
    std::int32_t lastCol_ = 0;
};

const CellStyle kEditRight{CellType::Edit, HAlign::Right, {}, {}};
const CellStyle kEditWhite{CellType::Edit, {}, {}, kCellWhite};
const CellStyle kEditRightWhite{CellType::Edit, HAlign::Right, {}, kCellWhite};
const CellStyle kAngle{CellType::Masked, HAlign::Right, {}, {}};

CellStyle ReadOnly(HAlign a) { return {CellType::Static, a, {}, gCellShadeColour}; }
CellStyle Number3(std::optional<std::int32_t> back) { return {CellType::Number, HAlign::Right, 3, back}; }

void FormatNodeRow(RowFormatter& f) {
    f.col(gColNodeEasting, kEditRight);
    f.col(gColNodeNorthing, kEditRight);
    f.col(gColNodeCoverLevel, kEditRight);
    f.col(gColNodeInvertLevel, kEditRight);
    f.col(gColNodeDepth, kEditRight);
    f.col(gColNodeType, kEditWhite);
    f.col(gColNodeRotation, kAngle);
    f.col(gColNodeCoverAngle, kAngle);
    f.col(gColNodeCoverType, kEditWhite);
    f.col(gColNodeCoverSlab, kEditWhite);
    f.col(gColNodeReduceSlab, kEditWhite);
}

void FormatPipeRow(RowFormatter& f) {
    f.col(gColPipeDownId, kEditWhite);
    f.col(gColPipeDownOutlet, ReadOnly(HAlign::Right));
    f.col(gColPipeDownInlet, kEditRightWhite);
    f.col(gColPipeDownOffset, kEditRightWhite);
    f.col(gColPipeUpId, kEditWhite);
    f.col(gColPipeUpOutlet, ReadOnly(HAlign::Right));
    f.col(gColPipeUpOffset, kEditRightWhite);
    f.col(gColPipeType, kEditWhite);
    f.col(gColPipeRadius, kEditRightWhite);
    f.col(gColPipeGradient, ReadOnly(HAlign::Centre));
    f.col(gColPipeLength, ReadOnly(HAlign::Right));
    f.col(gColPipeJNode, ReadOnly(HAlign::Right));
    f.col(gColPipeJunctionSio, ReadOnly(HAlign::Centre));
    f.col(gColPipeGuid, ReadOnly(HAlign::Right));
    f.col(gColPipeConnectsTo, ReadOnly(HAlign::Right));
}

void FormatNodeCompRow(RowFormatter& f) {
    f.col(gColNodeCompId, ReadOnly(HAlign::Left));
    f.col(gColNodeCompType, ReadOnly(HAlign::Left));
    f.col(gColNodeCompFirstRingAdjust, Number3(kCellWhite));
    f.col(gColNodeCompTaperDepth, Number3({}));
    f.col(gColNodeCompSlabDepth, Number3({}));
    f.col(gColNodeCompMakeUp, Number3({}));
    f.col(gColNodeCompCoverDepth, Number3({}));
    f.col(gColNodeCompRingLayout, ReadOnly(HAlign::Right));
    f.block(gColNodeCompOutletDia, gColNodeCompBaseToFirstRing, ReadOnly(HAlign::Right));
    for (const ColumnList* group : {&gColsNodeCompChamberRings, &gColsNodeCompLandings, &gColsNodeCompShaftRings,
                                    &gColsNodeCompOthers})
        if (!group->empty()) f.block(group->front(), group->back(), {CellType::Edit, HAlign::Right, {}, {}});
    if (!gColsNodeCompCustom.empty())
        f.block(gColsNodeCompCustom.front(), gColsNodeCompCustom.back(), {CellType::Edit, HAlign::Left, {}, {}});
}

void FormatPipeCompRow(RowFormatter& f) {
    f.col(gColPipeCompDownUp, ReadOnly(HAlign::Left));
    f.col(gColPipeCompGuidRef, ReadOnly(HAlign::Right));
    f.col(gColPipeCompType, ReadOnly(HAlign::Left));
    f.col(gColPipeCompMakeUp, ReadOnly(HAlign::Right));
    for (std::size_t k = 0; k < gPipeCompItemCodes.size() && k < gColsPipeCompItems.size(); ++k)
        f.col(gColsPipeCompItems[k], {CellType::Number, HAlign::Right, gPipeCompItemCodes[k], {}});
    for (std::int32_t c : gColsPipeCompOthers) f.col(c, {CellType::Edit, HAlign::Left, {}, {}});
}

}  // namespace

SheetRowFormatter::SheetRowFormatter(Grid& grid, int sheet) : grid_(grid), sheet_(sheet) {
    if (sheet < kNodesSheet || sheet > kPipeCompSheet) return;
    // Gathered afresh for each formatter (the column globals and the shade
    // colour may have changed since the last); the grid knows blocks it has
    // seen and works anything out again only when they or its column
    // formats have changed.
    static thread_local std::vector<RowFormatBlock> blocks;
    RowFormatter f(blocks);
    switch (sheet) {
        case kNodesSheet: FormatNodeRow(f); break;
        case kPipesSheet: FormatPipeRow(f); break;
        case kNodeCompSheet: FormatNodeCompRow(f); break;
        default: FormatPipeCompRow(f); break;
    }
    id_ = grid.rowFormatId(sheet, blocks);
    lastCol_ = f.lastCol();
}

void SheetRowFormatter::format(std::int32_t row) { formatRows(row, row); }

void SheetRowFormatter::formatRows(std::int32_t first, std::int32_t last) {
    if (id_ == 0 || last < first) return;
    grid_.pointers().sheet = sheet_;
    grid_.pointers().row = last;
    grid_.formatRows(sheet_, first, last, id_);
    if (lastCol_ > 0) grid_.pointers().col = lastCol_;
}

void FormatSheetRow(Grid& grid, int sheet, std::int32_t row) { SheetRowFormatter(grid, sheet).format(row); }

}  // namespace fluvanta
