#include "reports/pipedetails/PipeSegmentLoading.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/pipedetails/PipePageList.h"

namespace fluvanta::reports {

namespace {

// The length a chamber without a library definition is drawn with.
constexpr double kUnknownChamberLength = 0.001;
// Degrees in a radian, as the angles of the junction tables are written.
constexpr double kDegreesPerRadianPipeSegmentLoading = 57.29577951308238;

// The library fields of a chamber of the node's type, or the defaults.
void SetChamberDefinition(const std::string& type, ManholeDetails& c) {
    const ManholeDetails* d = type.empty() ? nullptr : FindManholeDef(type);
    c.ID = d ? d->ID : std::string();
    c.mhClassType = d ? d->mhClassType : std::string();
    c.mhCADlayer = d ? d->mhCADlayer : std::string();
    c.mhColor = d ? d->mhColor : 0;
    c.mhCoverType = d ? d->mhCoverType : std::string();
    c.mhLength = d ? d->mhLength : kUnknownChamberLength;
    c.mhMeasureToCenter = d && d->mhMeasureToCenter;
    c.mhWallWidth = d ? d->mhWallWidth : 0;
    c.mhWidth = d ? d->mhWidth : 0;
}

void ReadNode(const Grid& grid, const std::string& id, ManholeDetails& c) {
    NodeValues v;
    GetNodeValues(grid, id, v);
    SetChamberDefinition(v.row > 0 ? v.type : std::string(), c);
    c.chamberName = id;
    c.Easting = v.row > 0 ? v.easting : 0;
    c.Northing = v.row > 0 ? v.northing : 0;
    c.coverLevel = v.row > 0 ? v.coverLevel : 0;
    c.nodeDepth = v.row > 0 ? v.depth : 0;
    c.mhRotation = v.row > 0 ? v.rotation : 0;
}

void ReadNodeComponents(const Grid& grid, ManholeDetails& c) {
    const std::int32_t r = GetNodeCompRow(grid, c.chamberName);
    if (r < 1) return;
    const int s = kNodeCompSheet;
    const auto num = [&](std::int32_t col) { return LeadingNumber(grid.text(s, col, r)); };
    c.chamberName = grid.text(s, gColNodeCompId, r);
    c.bld_outletDia = grid.text(s, gColNodeCompOutletDia, r);
    c.outletLevel = num(gColNodeCompCover);
    c.bld_distExcav = num(gColNodeCompExcavation);
    c.bld_firstRing = num(gColNodeCompFirstRing);
    c.bld_taperDepth = num(gColNodeCompTaperDepth);
    c.bld_slabDepth = num(gColNodeCompSlabDepth);
    c.bld_makeup = num(gColNodeCompMakeUp);
    c.bld_coverType = UCase(grid.text(s, gColNodeCompCoverDepth, r));
    c.bld_coverDepth = GetCoverDepth(c.bld_coverType);
}

std::shared_ptr<PipeDetails> DefinitionCopy(const std::string& type) {
    const PipeDetails* d = type.empty() ? nullptr : FindPipeDef(type);
    return std::make_shared<PipeDetails>(d ? *d : PipeDetails{});
}

}  // namespace

void TurnIntoPageFrame(double ux, double uy, double dx, double dy, double x, double y, double& outX, double& outY) {
    double b = 0, d = 0;
    Join(ux, uy, dx, dy, b, d);
    if (d == 0) {
        outX = x;
        outY = y;
        return;
    }
    ROTATEXYCLOCKWISEAROUNDAB(x, y, PI - b, ux, uy, outX, outY);
}

double CalcJunctionAngle(double mainUpX, double mainUpY, double juncUpX, double juncUpY, double juncX, double juncY) {
    double b1 = 0, b2 = 0, d = 0;
    Join(juncX, juncY, juncUpX, juncUpY, b1, d);
    Join(juncX, juncY, mainUpX, mainUpY, b2, d);
    return AngleDifference(b2, b1) * kDegreesPerRadianPipeSegmentLoading;
}

void LoadPipeSegments(const Grid& grid, const PipePageRow& row, PipePage& page) {
    page = PipePage{};
    const auto tilde = row.key.find('~');
    const std::string downId = row.key.substr(0, tilde);
    const std::string upId = tilde == std::string::npos ? std::string() : row.key.substr(tilde + 1);

    // The chambers, and the page frame from the up node to the down end.
    ManholeDetails& up = page.upperChamber;
    ManholeDetails& down = page.lowerChamber;
    ReadNode(grid, upId, up);
    up.pipeRotatedEast = up.Easting;
    up.pipeRotatedNorth = up.Northing;
    const bool junction = IsJunctionID(downId);
    if (junction) {
        SetChamberDefinition({}, down);
        double e = 0, n = 0, angle = 0;
        if (JunctionPointOnMainPipe(grid, row.guid, row.connectGuid, e, n, angle, 0)) {
            down.Easting = e;
            down.Northing = n;
        }
        // The junction sits on the main pipe's ground line.
        down.coverLevel = kMissingValue;
        if (const std::int32_t r = row.guid.empty() ? 0 : FindPipeRowByGuid(grid, row.guid); r > 0) {
            PipeValues p;
            GetPipeRowValues(grid, r, p);
            down.coverLevel = ReadPipeEnds(grid, p).down.coverLevel;
        }
        down.chamberName = JunctionShortName(downId);
    } else {
        ReadNode(grid, downId, down);
    }
    double bearing = 0, distance = 0;
    Join(up.Easting, up.Northing, down.Easting, down.Northing, bearing, distance);
    page.pageRotation = distance == 0 ? 0 : -bearing;
    TurnIntoPageFrame(up.Easting, up.Northing, down.Easting, down.Northing, down.Easting, down.Northing,
                      down.pipeRotatedEast, down.pipeRotatedNorth);
    const auto turn = [&](double x, double y, double& ox, double& oy) {
        TurnIntoPageFrame(up.Easting, up.Northing, down.Easting, down.Northing, x, y, ox, oy);
    };

    // The further pipes at the chambers, from the node index of the Pipes sheet.
    std::int16_t count = 0;
    const auto addExtra = [&](std::int32_t r, ManholeDetails& chamber, bool intoChamber) {
        PipeValues p;
        GetPipeRowValues(grid, r, p);
        SinglePipeSegment s;
        const std::string far = UCase(intoChamber ? p.upId : p.downId);
        if (intoChamber) s.let_pipeID(chamber.chamberName, far);
        else s.let_pipeID(far, chamber.chamberName);
        s.pipeSection = DefinitionCopy(p.type);
        s.pipeDownInlet = intoChamber ? p.downInlet : kMissingValue;
        s.pipeUpOutlet = intoChamber ? kMissingValue : p.upOutlet;
        s.pipeGuid = p.guid;
        double x = 0, y = 0;
        FindNodeXY(far, grid, x, y);
        turn(x, y, s.pipeExtraEast, s.pipeExtraNorth);
        page.extraPipes.push_back(std::move(s));
        const std::string position = std::to_string(page.extraPipes.size());
        chamber.extraPipeRowNums += (chamber.extraPipeRowNums.empty() ? "" : "|") + position;
        chamber.numExtraInlets = ++count;
    };
    std::vector<std::int32_t> rows;
    grid.searchColAll(kPipesSheet, gColPipeDownId, up.chamberName, rows);
    for (std::int32_t r : rows) addExtra(r, up, true);
    rows.clear();
    grid.searchColAll(kPipesSheet, gColPipeUpId, down.chamberName, rows);
    for (std::int32_t r : rows) addExtra(r, down, false);
    rows.clear();
    grid.searchColAll(kPipesSheet, gColPipeDownId, down.chamberName, rows);
    for (std::int32_t r : rows)
        if (!EqualsNoCase(grid.text(kPipesSheet, gColPipeUpId, r), up.chamberName)) addExtra(r, down, true);

    // The pipe itself.
    const std::int32_t pipeRow = row.guid.empty() ? 0 : FindPipeRowByGuid(grid, row.guid);
    page.pipeRow = pipeRow > 0 ? pipeRow : 0;
    if (pipeRow > 0) FillPipeSegment(grid, pipeRow, page.currentPipe);
    else page.currentPipe.pipeSection = std::make_shared<PipeDetails>();
    page.currentPipe.let_pipeID(down.chamberName, up.chamberName);

    ReadNodeComponents(grid, up);
    ReadNodeComponents(grid, down);
    if (junction) down.nodeDepth = down.outletLevel = down.coverLevel - page.currentPipe.pipeDownInlet;

    // The junction pipes on it, with their angles and page-frame points.
    if (pipeRow > 0) {
        FillJunctionSegments(grid, pipeRow, page.juncSegments);
        for (SingleJunctionSegment& j : page.juncSegments) {
            j.let_parentPipe(down.chamberName, up.chamberName);
            JunctionDetails& v = *j.virtualNode;
            v.mainPipeUpId = up.chamberName;
            v.mainPipeDownId = down.chamberName;
            // The junction pipe's own up node, whatever its type.
            double ux = kMissingValue, uy = kMissingValue;
            const bool upFound = FindNodeXY(v.juncNodeUpId, grid, ux, uy);
            if (upFound && v.juncNodeVX != kMissingValue && v.juncNodeVY != kMissingValue) {
                v.juncNodeVAngle = CalcJunctionAngle(up.Easting, up.Northing, ux, uy, v.juncNodeVX, v.juncNodeVY);
                turn(ux, uy, v.rotUpX, v.rotUpY);
                turn(v.juncNodeVX, v.juncNodeVY, v.rotVX, v.rotVY);
            }
        }
    }

    // The pipe's make-up items.
    const std::size_t n = gColsPipeCompItems.size();
    for (auto& r : page.pipeComponents) r.assign(n + 2, std::string());
    for (std::size_t i = 0; i < n; ++i)
        page.pipeComponents[0][i + 1] = grid.text(kPipeCompSheet, gColsPipeCompItems[i], grid::kHeaderRow2);
    page.pipeComponents[0][n + 1] = grid.text(kPipeCompSheet, gColPipeCompMakeUp, grid::kHeaderRow1);
    rows.clear();
    if (!page.currentPipe.pipeGuid.empty())
        grid.searchColAll(kPipeCompSheet, gColPipeCompGuidRef, page.currentPipe.pipeGuid, rows);
    if (!rows.empty()) {
        const std::int32_t r = rows.front();
        for (std::size_t i = 0; i < n; ++i)
            page.pipeComponents[1][i + 1] = CStr(LeadingNumber(grid.text(kPipeCompSheet, gColsPipeCompItems[i], r)));
        page.pipeComponents[1][n + 1] = CStr(LeadingNumber(grid.text(kPipeCompSheet, gColPipeCompMakeUp, r)));
    }
}

}  // namespace fluvanta::reports
