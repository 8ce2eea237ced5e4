#include "reports/manholes/MakeUpBuild.h"

#include <cmath>

#include "common/TextHelpers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/MakeUp.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "reports/manholes/RingLayout.h"

namespace fluvanta::reports {

namespace {

// The turn is worked with the value of pi the page frames were always drawn with.

double CellNumber(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    if (col < 1) return 0;
    return LeadingNumber(g.text(sheet, col, row));
}

// Stub and rocker lengths from the pipe's Pipe Components row: an item
// column whose title is a number holds no stub or rocker.
void StubAndRocker(const Grid& g, ManholePipeInfo& info, std::int32_t stubCol, std::int32_t rockerCol) {
    info.stubLength = 0;
    info.rockerLength = 0;
    if (info.pipeGuid.empty() || gColPipeCompGuidRef < 1) return;
    const std::int32_t compRow = g.searchCol(kPipeCompSheet, gColPipeCompGuidRef, 0, -1, info.pipeGuid);
    if (compRow < 1) return;
    auto item = [&](std::int32_t col) {
        if (col < 1) return 0.0;
        if (IsNumeric(g.text(kPipeCompSheet, col, grid::kHeaderRow2))) return 0.0;
        return LeadingNumber(g.text(kPipeCompSheet, col, compRow));
    };
    info.stubLength = item(stubCol);
    info.rockerLength = item(rockerCol);
}

// The far node's position; a node missing from the Nodes sheet has no known
// position, so the pipe's far end stands on the page's node: the pipe then
// has no direction and turns nothing, rather than pointing at the origin.
void FarEndOrNode(const Grid& g, std::string_view farId, const ManholeDetails& node, double& e, double& n) {
    if (FindNodeXY(farId, g, e, n)) return;
    e = node.Easting;
    n = node.Northing;
}

void CopyPipeCells(const PipeValues& v, ManholePipeInfo& info) {
    info.pipeType = v.type;
    info.upOutletLevel = v.upOutlet;
    info.pipeLength = v.length;
    info.gradientText = v.gradient;
    info.downOffset = v.downOffset;
    info.upOffset = v.upOffset;
    info.pipeGuid = v.guid;
    info.connectsTo = v.connectsTo;
}

void BuildPipeList(const Grid& g, ManholePage& page) {
    ManholeDetails& node = *page.pageNode;
    const std::string& id = node.chamberName;
    const std::int32_t lastItem = gColsPipeCompItems.empty() ? 0 : gColsPipeCompItems.back();
    const std::int32_t beforeLast = gColsPipeCompItems.size() >= 2 ? gColsPipeCompItems[gColsPipeCompItems.size() - 2] : 0;
    const std::int32_t firstItem = gColsPipeCompItems.empty() ? 0 : gColsPipeCompItems.front();
    const std::int32_t secondItem = gColsPipeCompItems.size() >= 2 ? gColsPipeCompItems[1] : 0;

    std::vector<std::int32_t> rows;
    g.searchColAll(kPipesSheet, gColPipeUpId, id, rows);
    for (std::int32_t r : rows) {
        PipeValues v;
        GetPipeRowValues(g, r, v);
        ManholePipeInfo info;
        info.direction = "down";
        info.farNodeId = v.downId;
        CopyPipeCells(v, info);
        double e = 0, n = 0;
        if (IsJunctionID(v.downId)) {
            double angle = 0;
            JunctionPointOnMainPipe(g, v.guid, v.connectsTo, e, n, angle, r);
        } else {
            FarEndOrNode(g, v.downId, node, e, n);
        }
        info.farEasting = e;
        info.farNorthing = n;
        info.wallWidth = GetPipeWallWidth(info.pipeType);
        info.internalDia = GetPipeInternalDia(info.pipeType);
        StubAndRocker(g, info, lastItem, beforeLast);
        page.pagePipes.push_back(std::move(info));
    }

    if (rows.size() > 1) {
        // The first of the widest outgoing pipes is the main outlet.
        double largest = 0;
        std::size_t largestAt = 0;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k) {
            ManholePipeInfo& p = page.pagePipes[k];
            if (p.internalDia > largest) {
                p.direction = "down";
                if (largestAt != 0) page.pagePipes[largestAt].direction = "down" + CStrWhole(static_cast<long long>(largestAt));
                largest = p.internalDia;
                largestAt = k;
            } else {
                p.direction = "down" + CStrWhole(static_cast<long long>(k));
            }
        }
    }
    // The page frame: the whole chamber turned about the node so that the
    // main outlet leaves due south (a node without a main outlet: its last
    // outgoing pipe of some length). Every pipe turns with it, so a second
    // outlet keeps its angle to the main one, as the inlets do; turned each
    // by its own bearing, every outlet would point south.
    bool turned = false;
    double frameBearing = 0;
    {
        const auto planBearing = [&](const ManholePipeInfo& p, double& b) {
            double d = 0;
            Join(node.Easting, node.Northing, p.farEasting, p.farNorthing, b, d);
            return d != 0;
        };
        std::size_t frame = 0;
        double b = 0;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k)
            if (page.pagePipes[k].direction == "down" && planBearing(page.pagePipes[k], b)) frame = k;
        if (frame == 0)
            for (std::size_t k = 1; k < page.pagePipes.size(); ++k)
                if (planBearing(page.pagePipes[k], b)) frame = k;
        if (frame != 0) {
            planBearing(page.pagePipes[frame], frameBearing);
            page.outletAngle = -frameBearing;
            turned = true;
            for (std::size_t k = 1; k < page.pagePipes.size(); ++k) {
                ManholePipeInfo& p = page.pagePipes[k];
                double pb = 0;
                if (planBearing(p, pb))
                    ROTATEXYCLOCKWISEAROUNDAB(p.farEasting, p.farNorthing, kPi15Digits - frameBearing, node.Easting,
                                              node.Northing, p.farEasting, p.farNorthing);
            }
        }
    }
    if (rows.empty()) {
        ManholePipeInfo info;
        info.direction = "down~";
        std::string type;
        std::int32_t inletRow = 0;
        GetLargestInletPipe(g, id, type, inletRow);
        info.pipeType = type;
        info.wallWidth = GetPipeWallWidth(type);
        page.pagePipes.push_back(std::move(info));
    }

    rows.clear();
    g.searchColAll(kPipesSheet, gColPipeDownId, id, rows);
    for (std::int32_t r : rows) {
        PipeValues v;
        GetPipeRowValues(g, r, v);
        ManholePipeInfo info;
        info.direction = "up";
        info.farNodeId = v.upId;
        CopyPipeCells(v, info);
        info.downInletLevel = v.downInlet;
        double e = 0, n = 0;
        FarEndOrNode(g, v.upId, node, e, n);
        if (turned) {
            double bearing = 0, dist = 0;
            Join(node.Easting, node.Northing, e, n, bearing, dist);
            if (dist != 0)
                ROTATEXYCLOCKWISEAROUNDAB(e, n, kPi15Digits - frameBearing, node.Easting, node.Northing, e, n);
        }
        info.farEasting = e;
        info.farNorthing = n;
        StubAndRocker(g, info, firstItem, secondItem);
        page.pagePipes.push_back(std::move(info));
    }
}

// The build depths, the ring strings, the build height and, when the row
// names none, the ring layout of the page's node: they read the node's Node
// Components row and the node's own fields, and nothing else of the page
// reads them while it is built.
void BuildRingFields(const Grid& g, std::int32_t row, ManholePage& page) {
    ManholeDetails& node = *page.pageNode;
    const int s = kNodeCompSheet;
    node.bld_outletDia = gColNodeCompOutletDia > 0 ? g.text(s, gColNodeCompOutletDia, row) : std::string();
    node.bld_baseDepth = CellNumber(g, s, gColNodeCompBaseDepth, row);
    node.outletLevel = CellNumber(g, s, gColNodeCompCover, row);
    node.bld_distExcav = CellNumber(g, s, gColNodeCompExcavation, row);
    node.bld_firstRing = CellNumber(g, s, gColNodeCompFirstRing, row);
    node.bld_baseFirstRing = CellNumber(g, s, gColNodeCompBaseToFirstRing, row);
    node.bld_firstRingAdj = CellNumber(g, s, gColNodeCompFirstRingAdjust, row);
    node.bld_taperDepth = CellNumber(g, s, gColNodeCompTaperDepth, row);
    node.bld_slabDepth = CellNumber(g, s, gColNodeCompSlabDepth, row);
    node.bld_makeup = CellNumber(g, s, gColNodeCompMakeUp, row);
    node.bld_coverDepth = CellNumber(g, s, gColNodeCompCoverDepth, row);
    node.bld_ringLayoutString = gColNodeCompRingLayout > 0 ? g.text(s, gColNodeCompRingLayout, row) : std::string();

    node.bld_chamberString = NodeCompBuildString(g, gColsNodeCompChamberRings, row, node.bld_numRingsCh);
    node.bld_shaftString = NodeCompBuildString(g, gColsNodeCompShaftRings, row, node.bld_numRingsSh);
    node.bld_landString = NodeCompBuildString(g, gColsNodeCompLandings, row, node.bld_numRingsLand);
    node.bld_othersString = NodeCompBuildString(g, gColsNodeCompOthers, row, node.bld_numOthers);
    node.bld_Height = node.CalcBuildHeight();

    if (node.bld_ringLayoutString.empty()) page.ringsLeftOut = BuildRingLayout(node);
}

void BuildOnce(const Grid& g, std::int32_t row, ManholePage& page, MakeUpScope scope) {
    page.pageNode.reset();
    page.outletAngle = 0;
    page.ringsLeftOut.clear();
    page.pagePipes.assign(1, ManholePipeInfo{});
    page.nodeCompRow = row;
    page.ringFieldsLeftOut = false;

    const std::string type = gColNodeCompType > 0 ? g.text(kNodeCompSheet, gColNodeCompType, row) : std::string();
    if (type.empty()) return;
    const ManholeDetails* def = FindManholeDef(type);
    if (!def) {
        ui().msgBox(kManholeTypeMissingText, vbOKOnly | vbExclamation, kManholeTypeMissingTitle);
        return;
    }
    page.pageNode.emplace();
    ManholeDetails& node = *page.pageNode;
    node.ID = def->ID;
    node.mhCoverType = def->mhCoverType;
    node.mhLength = def->mhLength;
    node.mhWidth = def->mhWidth;
    node.mhWallWidth = def->mhWallWidth;
    node.mhBaseDepth = def->mhBaseDepth;
    node.mhFeature = def->mhFeature;
    node.mhFirstRingDim = def->mhFirstRingDim;
    node.mhTopBaseDim = def->mhTopBaseDim;
    node.chamberName = gColNodeCompId > 0 ? g.text(kNodeCompSheet, gColNodeCompId, row) : std::string();

    if (scope == MakeUpScope::Whole) BuildRingFields(g, row, page);
    else page.ringFieldsLeftOut = true;

    NodeValues nv;
    GetNodeValues(g, node.chamberName, nv);
    if (nv.row > 0) {
        node.Easting = nv.easting;
        node.Northing = nv.northing;
        node.coverLevel = nv.coverLevel;
        node.mhRotation = nv.rotation;
        node.mhCoverPosn = nv.coverAngle;
        node.bld_coverType = nv.coverType;
        node.bld_coverSlabType = nv.coverSlab;
        node.bld_ReduceSlabType = nv.reduceSlab;
    }
    BuildPipeList(g, page);
}

}  // namespace

bool IsOutgoingPipe(std::string_view direction) { return direction.starts_with("down"); }

bool IsPlaceholderOutlet(std::string_view direction) { return direction == "down~"; }

std::string NodeCompBuildString(const Grid& grid, const std::vector<std::int32_t>& columns, std::int32_t row,
                                std::int16_t& count) {
    std::string out;
    count = 0;
    if (columns.empty()) return out;
    for (std::int32_t c = columns.front(); c <= columns.back(); ++c) {
        ++count;
        out += grid.text(kNodeCompSheet, c, grid::kHeaderRow2);
        out += "|";
        out += CStr(LeadingNumber(grid.text(kNodeCompSheet, c, row)));
        out += ",";
    }
    return out;
}

void BuildNodeMakeUp(const Grid& grid, std::int32_t row, ManholePage& page, MakeUpScope scope) {
    while (true) {
        try {
            BuildOnce(grid, row, page, scope);
            return;
        } catch (const RuntimeError& e) {
            const int answer = ui().msgBox("Error building node information.\nItem " + CStrWhole(row) + "\n" +
                                               e.description(),
                                           vbAbortRetryIgnore | vbExclamation | vbDefaultButton3,
                                           "Error loading report");
            if (answer != vbRetry) return;
        }
    }
}

void CompleteNodeMakeUp(const Grid& grid, ManholePage& page) {
    if (!page.ringFieldsLeftOut) return;
    page.ringFieldsLeftOut = false;
    if (page.pageNode) BuildRingFields(grid, page.nodeCompRow, page);
}

bool RingFieldsNeverRaise(const Grid& grid) {
    for (const std::vector<std::int32_t>* group :
         {&gColsNodeCompChamberRings, &gColsNodeCompShaftRings, &gColsNodeCompLandings, &gColsNodeCompOthers}) {
        if (group->empty()) continue;
        for (std::int32_t c = group->front(); c <= group->back(); ++c) {
            const CellView title = grid.text(kNodeCompSheet, c, grid::kHeaderRow2);
            if (title.find_first_of(std::string_view("|,\"\0", 4)) != std::string_view::npos) return false;
            // The title as the ring strings hand it to Val.
            try {
                ForEachBarPair(std::string(title) + "|0,", [](std::string_view first, std::string_view) {
                    (void)Val(first);
                });
            } catch (const RuntimeError&) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace fluvanta::reports
