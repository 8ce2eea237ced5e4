#include "network/worksheets/RowFormats.h"

#include <optional>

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

class RowFormatter {
public:
    RowFormatter(Grid& g, int sheet, std::int32_t row) : g_(g), sheet_(sheet), row_(row) {}

    void block(std::int32_t first, std::int32_t last, const CellStyle& st) {
        if (first < 1 || last < 1) return;
        const CellRange r = CellRange::block(first, row_, last, row_);
        // A recalculation formats every row it visits, and most already hold
        // their formats: reading them is far cheaper than setting them again.
        // (A masked cell always gets its mask again.)
        bool same = st.type != CellType::Masked;
        for (std::int32_t c = first; c <= last && same; ++c)
            same = (!st.type || g_.cellType(sheet_, c, row_) == *st.type) &&
                   (!st.decimals || g_.decimals(sheet_, c, row_) == *st.decimals) &&
                   (!st.align || g_.hAlign(sheet_, c, row_) == *st.align) &&
                   (!st.back || g_.backColor(sheet_, c, row_) == *st.back);
        if (same) {
            g_.pointers().col = last;
            return;
        }
        if (st.type) g_.setCellType(sheet_, r, *st.type);
        if (st.type == CellType::Masked) g_.setMask(sheet_, r, kAngleMask);
        if (st.decimals) g_.setDecimals(sheet_, r, *st.decimals);
        if (st.align) g_.setHAlign(sheet_, r, *st.align);
        if (st.back) g_.setBackColor(sheet_, r, *st.back);
        g_.pointers().col = last;
    }
    void col(std::int32_t c, const CellStyle& st) { block(c, c, st); }

private:
    Grid& g_;
    int sheet_;
    std::int32_t row_;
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

void FormatSheetRow(Grid& grid, int sheet, std::int32_t row) {
    if (sheet < kNodesSheet || sheet > kPipeCompSheet) return;
    grid.pointers().sheet = sheet;
    grid.pointers().row = row;
    RowFormatter f(grid, sheet, row);
    switch (sheet) {
        case kNodesSheet: FormatNodeRow(f); break;
        case kPipesSheet: FormatPipeRow(f); break;
        case kNodeCompSheet: FormatNodeCompRow(f); break;
        default: FormatPipeCompRow(f); break;
    }
}

}  // namespace fluvanta
