#include "network/worksheets/PipeSegments.h"

#include <optional>

#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

using namespace worksheets;

namespace {

std::shared_ptr<PipeDetails> PipeDefCopy(std::string_view type) {
    const PipeDetails* d = type.empty() ? nullptr : FindPipeDef(type);
    return std::make_shared<PipeDetails>(d ? *d : PipeDetails{});
}

// The cell converted as a whole number text; `value` untouched otherwise.
void ReadStrict(const Grid& g, std::int32_t col, std::int32_t row, double& value) {
    if (const std::optional<double> v = TryParseNumber(Cell(g, kPipesSheet, col, row))) value = *v;
}

}  // namespace

bool FillPipeSegment(const Grid& g, std::int32_t row, SinglePipeSegment& seg) {
    if (row < 1) return false;
    PipeValues v;
    GetPipeRowValues(g, row, v);
    seg.let_pipeID(v.downId, v.upId);
    seg.pipeSection = PipeDefCopy(v.type);
    seg.pipeRadius = v.radius;
    seg.pipeLength = v.length;
    seg.pipeGradient = v.gradient;
    seg.pipeDownInlet = v.downInlet;
    seg.pipeUpOutlet = v.upOutlet;
    seg.pipeDownOffset = v.downOffset;
    seg.pipeUpOffset = v.upOffset;
    seg.pipeGuid = v.guid;
    return true;
}

bool FillJunctionSegment(const Grid& g, std::int32_t mainRow, std::int32_t junctionRow, SingleJunctionSegment& seg) {
    if (mainRow < 1 || junctionRow < 1) return false;
    const int s = kPipesSheet;
    const CellView mainDown = Cell(g, s, gColPipeDownId, mainRow);
    const CellView mainUp = Cell(g, s, gColPipeUpId, mainRow);
    PipeValues j;
    GetPipeRowValues(g, junctionRow, j);

    auto node = std::make_shared<JunctionDetails>();
    node->juncGridRow = junctionRow;
    node->mainPipeDownId = mainDown;
    node->mainPipeUpId = mainUp;
    node->juncNodeType = j.type;
    if (const PipeDetails* d = j.type.empty() ? nullptr : FindPipeDef(j.type)) {
        node->juncPipeDia = d->pInternalDia;
        node->juncPipeColour = d->pColor;
    }
    JunctionDistance(j.downId, node->juncNodeVDnDist);
    node->juncNodeUpId = Cell(g, s, gColPipeUpId, junctionRow);
    ReadJunctionNodePoint(j.jNode, node->juncNodeVX, node->juncNodeVY);
    ReadStrict(g, gColPipeDownInlet, junctionRow, node->juncNodeVinlet);
    ReadStrict(g, gColPipeLength, junctionRow, node->juncNodeVDist);

    auto top = std::make_shared<ManholeDetails>();
    double invert = kMissingValue;
    std::string upType;
    if (GetNodeInvertAndType(node->juncNodeUpId, g, invert, upType) && !upType.empty()) {
        if (const ManholeDetails* m = FindManholeDef(upType)) {
            *top = *m;
            node->juncNodeOutlet = invert;
            FindNodeXY(node->juncNodeUpId, g, node->juncNodeUpX, node->juncNodeUpY);
        }
    }

    seg.juncRow = junctionRow;
    seg.parentRow = mainRow;
    seg.let_parentPipe(mainDown, mainUp);
    seg.pipeSection = PipeDefCopy(j.type);
    seg.topNode = std::move(top);
    seg.virtualNode = std::move(node);
    return true;
}

void FillJunctionSegments(const Grid& g, std::int32_t mainRow, std::vector<SingleJunctionSegment>& segments,
                          SinglePipeSegment* mainSegment) {
    if (mainRow < 1) return;
    std::vector<std::int32_t> rows;
    FindJunctionPipeRows(g, Cell(g, kPipesSheet, gColPipeGuid, mainRow), rows);
    for (std::int32_t r : rows) {
        SingleJunctionSegment seg;
        FillJunctionSegment(g, mainRow, r, seg);
        segments.push_back(std::move(seg));
        if (mainSegment)
            mainSegment->AddJunc(Cell(g, kPipesSheet, gColPipeDownId, r), Cell(g, kPipesSheet, gColPipeGuid, r));
    }
}

}  // namespace fluvanta
