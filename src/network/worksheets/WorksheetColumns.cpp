#include "network/worksheets/WorksheetColumns.h"

#include <optional>
#include <string>

#include "network/worksheets/SheetNumbers.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;

bool IsWorksheetColumns(std::string_view title, std::string_view name) { return EqualsNoCase(title, name); }

// One column of a two-header-row sheet, as its header cells describe it.
struct HeaderInfo {
    std::string_view caption;  // the group caption above it; empty for a single column
    std::string_view title;
};

HeaderInfo ReadHeader(const Grid& g, int sheet, std::int32_t col) {
    const CellView t1 = g.text(sheet, col, kHeaderRow1);
    const CellView t2 = g.text(sheet, col, kHeaderRow2);
    if (auto sp = g.cellSpan(sheet, col, kHeaderRow1)) {
        const CellView anchor = g.text(sheet, sp->col, kHeaderRow1);
        if (sp->rows >= 2) return {{}, anchor};  // one title over both header rows
        return {anchor, t2};                      // a column under a caption
    }
    // No span: a one-column group shows its caption over its only column.
    if (!t1.empty() && !t2.empty()) return {t1, t2};
    return {{}, t2.empty() ? std::string_view(t1) : std::string_view(t2)};
}

void RecomputeNodes(const Grid& g) {
    struct Entry {
        std::string_view title;
        std::int32_t* global;
    };
    const Entry entries[] = {
        {"ID", &gColNodeId},
        {"Easting", &gColNodeEasting},
        {"Northing", &gColNodeNorthing},
        {"Cover Level", &gColNodeCoverLevel},
        {"Invert Level", &gColNodeInvertLevel},
        {"Depth", &gColNodeDepth},
        {"Type", &gColNodeType},
        {"Rotation", &gColNodeRotation},
        {"Cover Angle", &gColNodeCoverAngle},
        {"Cover Type", &gColNodeCoverType},
        {"CoverSlab", &gColNodeCoverSlab},
        {"ReduceSlab", &gColNodeReduceSlab},
    };
    for (const Entry& e : entries) *e.global = 0;
    if (g.sheetCount() < kNodesSheet) return;
    const std::int32_t n = g.maxCols(kNodesSheet);
    for (std::int32_t c = 1; c <= n; ++c) {
        const CellView t = g.text(kNodesSheet, c, kHeaderRow1);
        if (t.empty()) continue;
        for (const Entry& e : entries)
            if (IsWorksheetColumns(t, e.title)) *e.global = c;
    }
}

void RecomputePipes(const Grid& g) {
    for (std::int32_t* p : {&gColPipeDownId, &gColPipeDownOutlet, &gColPipeDownInlet, &gColPipeDownOffset,
                            &gColPipeUpId, &gColPipeUpOutlet, &gColPipeUpOffset, &gColPipeType, &gColPipeRadius,
                            &gColPipeGradient, &gColPipeLength, &gColPipeJNode, &gColPipeJunctionSio, &gColPipeGuid,
                            &gColPipeConnectsTo})
        *p = 0;
    if (g.sheetCount() < kPipesSheet) return;
    int ids = 0, outlets = 0, offsets = 0;
    const std::int32_t n = g.maxCols(kPipesSheet);
    for (std::int32_t c = 1; c <= n; ++c) {
        const CellView t = g.text(kPipesSheet, c, kHeaderRow2);
        if (t.empty()) continue;
        // The repeated titles: the first is the down end's, the second the up end's.
        auto pair = [c](int& count, std::int32_t& down, std::int32_t& up) {
            ++count;
            if (count == 1) down = c;
            else if (count == 2) up = c;
        };
        if (IsWorksheetColumns(t, "ID")) pair(ids, gColPipeDownId, gColPipeUpId);
        else if (IsWorksheetColumns(t, "Outlet Level")) pair(outlets, gColPipeDownOutlet, gColPipeUpOutlet);
        else if (IsWorksheetColumns(t, "Hz Offset") || IsWorksheetColumns(t, "offset")) pair(offsets, gColPipeDownOffset, gColPipeUpOffset);
        else if (IsWorksheetColumns(t, "Inlet Level")) gColPipeDownInlet = c;
        else if (IsWorksheetColumns(t, "Type")) gColPipeType = c;
        else if (IsWorksheetColumns(t, "Radius")) gColPipeRadius = c;
        else if (IsWorksheetColumns(t, "Gradient 1:n")) gColPipeGradient = c;
        else if (IsWorksheetColumns(t, "Length")) gColPipeLength = c;
        else if (IsWorksheetColumns(t, "J Node")) gColPipeJNode = c;
        else if (IsWorksheetColumns(t, "Junction SIO") || IsWorksheetColumns(t, "SIO")) gColPipeJunctionSio = c;
        else if (IsWorksheetColumns(t, "GUID")) gColPipeGuid = c;
        else if (IsWorksheetColumns(t, "Connects To")) gColPipeConnectsTo = c;
    }
}

void RecomputeNodeComp(const Grid& g) {
    struct Entry {
        std::string_view title;
        std::int32_t* global;
    };
    const Entry singles[] = {
        {"ID", &gColNodeCompId},
        {"Type", &gColNodeCompType},
        {"Outlet Dia.", &gColNodeCompOutletDia},
        {"Base Depth", &gColNodeCompBaseDepth},
        {"Cover", &gColNodeCompCover},
        {"Excavation", &gColNodeCompExcavation},
        {"First ring", &gColNodeCompFirstRing},
        {"Base to First Ring", &gColNodeCompBaseToFirstRing},
        {"First Ring Adjust", &gColNodeCompFirstRingAdjust},
        {"Taper Depth", &gColNodeCompTaperDepth},
        {"Slab Depth", &gColNodeCompSlabDepth},
        {"Make Up", &gColNodeCompMakeUp},
        {"Cover Depth", &gColNodeCompCoverDepth},
        {"Ring Layout", &gColNodeCompRingLayout},
    };
    struct Group {
        std::string_view caption;
        ColumnList* list;
    };
    const Group groups[] = {
        {kCaptionChamberRings, &gColsNodeCompChamberRings},
        {kCaptionLandings, &gColsNodeCompLandings},
        {kCaptionShaftRings, &gColsNodeCompShaftRings},
        {kCaptionOthers, &gColsNodeCompOthers},
        {kCaptionCustom, &gColsNodeCompCustom},
    };
    for (const Entry& e : singles) *e.global = 0;
    for (const Group& gr : groups) gr.list->clear();
    if (g.sheetCount() < kNodeCompSheet) return;
    const std::int32_t n = g.maxCols(kNodeCompSheet);
    for (std::int32_t c = 1; c <= n; ++c) {
        HeaderInfo h = ReadHeader(g, kNodeCompSheet, c);
        bool grouped = false;
        if (!h.caption.empty())
            for (const Group& gr : groups)
                if (IsWorksheetColumns(h.caption, gr.caption)) {
                    gr.list->push_back(c);
                    grouped = true;
                    break;
                }
        if (grouped || h.title.empty()) continue;
        for (const Entry& e : singles)
            if (IsWorksheetColumns(h.title, e.title)) *e.global = c;
    }
}

void RecomputePipeComp(Grid const& g) {
    gColPipeCompDownUp = gColPipeCompGuidRef = gColPipeCompType = gColPipeCompMakeUp = 0;
    gColsPipeCompItems.clear();
    gPipeCompItemCodes.clear();
    gColsPipeCompOthers.clear();
    if (g.sheetCount() < kPipeCompSheet) return;
    const std::int32_t n = g.maxCols(kPipeCompSheet);
    for (std::int32_t c = 1; c <= n; ++c) {
        HeaderInfo h = ReadHeader(g, kPipeCompSheet, c);
        if (IsWorksheetColumns(h.caption, kCaptionPipeItems)) {
            gColsPipeCompItems.push_back(c);
            const std::string& tag = g.cellTag(kPipeCompSheet, c, kHeaderRow2);
            int code = 0;
            if (!tag.empty() && IsNumeric(tag)) code = static_cast<int>(Val(tag));
            else code = IsNumeric(h.title) ? 0 : 3;
            gPipeCompItemCodes.push_back(code);
            continue;
        }
        if (IsWorksheetColumns(h.caption, kCaptionOthers)) {
            gColsPipeCompOthers.push_back(c);
            continue;
        }
        if (h.title.empty()) continue;
        if (IsWorksheetColumns(h.title, "Down~Up")) gColPipeCompDownUp = c;
        else if (IsWorksheetColumns(h.title, "Guid Ref")) gColPipeCompGuidRef = c;
        else if (IsWorksheetColumns(h.title, "Type")) gColPipeCompType = c;
        else if (IsWorksheetColumns(h.title, "Make Up") || IsWorksheetColumns(h.title, "Length")) gColPipeCompMakeUp = c;
    }
}

}  // namespace

void RecomputeWorksheetColumns(const Grid& grid) {
    RecomputeNodes(grid);
    RecomputePipes(grid);
    RecomputeNodeComp(grid);
    RecomputePipeComp(grid);
}

void ResetWorksheetColumns() {
    Grid empty(1);
    empty.setSheetCount(0);
    RecomputeWorksheetColumns(empty);
}

void SetPipeCompItemCode(Grid& grid, std::int32_t col, int decimals) {
    grid.setCellTag(kPipeCompSheet, col, kHeaderRow2, CStr(decimals));
}

}  // namespace fluvanta
