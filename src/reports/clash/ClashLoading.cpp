#include "reports/clash/ClashLoading.h"

#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/manholes/MakeUpBuild.h"

namespace fluvanta::reports {

namespace {

bool IsJunctionName(const std::string& name) {
    const std::string u = UCase(name);
    return u.size() >= 3 && u.starts_with("J(") && u.ends_with(")");
}

void SetDefaults(ManholeDetails& c) {
    c.ID.clear();
    c.mhCADlayer.clear();
    c.mhClassType.clear();
    c.mhCoverType.clear();
    c.mhColor = 0;
    c.mhLength = kUndefinedChamberLength;
    c.mhMeasureToCenter = false;
    c.mhWallWidth = 0;
    c.mhWidth = 0;
    c.mhBaseDepth = 0;
}

}  // namespace

ManholeDetails LoadClashChamber(const Grid& grid, const std::string& name, double easting, double northing) {
    ManholeDetails c;
    c.chamberName = name;
    c.Easting = easting;
    c.Northing = northing;
    if (IsJunctionName(name)) {
        SetDefaults(c);
        return c;
    }
    double invert = 0;
    std::string type;
    GetNodeInvertAndType(name, grid, invert, type);
    c.outletLevel = invert;
    c.mhRotation = GetNodeRotation(grid, name);
    double cover = 0, depth = 0;
    GetNodeCoverAndDepth(name, grid, cover, depth);
    c.coverLevel = cover;
    c.nodeDepth = depth;
    const ManholeDetails* d = type.empty() ? nullptr : FindManholeDef(type);
    if (d) {
        c.ID = d->ID;
        c.mhCADlayer = d->mhCADlayer;
        c.mhClassType = d->mhClassType;
        c.mhColor = d->mhColor;
        c.mhCoverType = d->mhCoverType;
        c.mhLength = d->mhLength;
        c.mhMeasureToCenter = d->mhMeasureToCenter;
        c.mhWallWidth = d->mhWallWidth;
        c.mhWidth = d->mhWidth;
        c.mhBaseDepth = d->mhBaseDepth;
    }
    if (c.ID.empty()) SetDefaults(c);
    const std::int32_t r = GetNodeCompRow(grid, name);
    if (r > 0) {
        const int s = kNodeCompSheet;
        const auto num = [&](std::int32_t col) { return LeadingNumber(grid.text(s, col, r)); };
        c.bld_outletDia = grid.text(s, gColNodeCompOutletDia, r);
        c.outletLevel = num(gColNodeCompCover);
        c.bld_firstRing = num(gColNodeCompFirstRing);
        c.bld_taperDepth = num(gColNodeCompTaperDepth);
        c.bld_slabDepth = num(gColNodeCompSlabDepth);
        c.bld_makeup = num(gColNodeCompMakeUp);
        c.bld_distExcav = num(gColNodeCompExcavation);
        c.bld_coverType = UCase(GetNodeCoverType(grid, name));
        c.bld_coverDepth = num(gColNodeCompCoverDepth);
        // The chamber's depth is the height of its make-up, as the manhole
        // page builds it from the same row.
        c.bld_baseDepth = num(gColNodeCompBaseDepth);
        c.bld_baseFirstRing = num(gColNodeCompBaseToFirstRing);
        c.bld_chamberString = NodeCompBuildString(grid, gColsNodeCompChamberRings, r, c.bld_numRingsCh);
        c.bld_shaftString = NodeCompBuildString(grid, gColsNodeCompShaftRings, r, c.bld_numRingsSh);
        c.bld_landString = NodeCompBuildString(grid, gColsNodeCompLandings, r, c.bld_numRingsLand);
        c.bld_othersString = NodeCompBuildString(grid, gColsNodeCompOthers, r, c.bld_numOthers);
        c.bld_Height = c.CalcBuildHeight();
    }
    return c;
}

std::int32_t ClashMemberRow(const Grid& grid, const std::string& guid, std::string_view rowText) {
    if (!guid.empty()) {
        const std::int32_t r = FindPipeRowByGuid(grid, guid);
        return r > 0 ? r : 0;
    }
    if (!IsNumeric(rowText)) return 0;
    const double r = CDbl(rowText);
    return r >= 1 && r <= grid.maxRows(kPipesSheet) ? static_cast<std::int32_t>(r) : 0;
}

void LoadClashPipe(const Grid& grid, std::int32_t row, const std::string& downName, const std::string& upName,
                   SinglePipeSegment& pipe) {
    pipe = SinglePipeSegment();
    pipe.let_pipeID(downName, upName);
    PipeValues v;
    GetPipeRowValues(grid, row, v);
    const PipeDetails* d = v.type.empty() ? nullptr : FindPipeDef(v.type);
    if (d) CopyPipeDetails(d, pipe.pipeSection);
    else pipe.pipeSection = std::make_shared<PipeDetails>();
    pipe.pipeRadius = v.radius;
    pipe.pipeLength = v.length;
    pipe.pipeGradient = v.gradient;
    pipe.pipeDownInlet = v.downInlet;
    pipe.pipeUpOutlet = v.upOutlet;
    pipe.pipeDownOffset = v.downOffset;
    pipe.pipeUpOffset = v.upOffset;
    pipe.pipeGuid = v.guid;
}

bool LoadClashPipes(const Grid& grid, const ClashRow& row, ClashMembers& members, std::string& problem) {
    problem.clear();
    const int coords[4] = {kClashPupCoords, kClashPdnCoords, kClashSupCoords, kClashSdnCoords};
    const int names[4] = {kClashPrimaryUp, kClashPrimaryDown, kClashSecondUp, kClashSecondDown};
    std::pair<double, double> at[4];
    for (int k = 0; k < 4; ++k) {
        const auto xy = PairNumbers(row.cell(coords[k]));
        if (!xy) {
            problem = "The clash list row " + row.cell(kClashNumber) + " holds no position for " + row.cell(names[k]) + ".";
            return false;
        }
        at[k] = *xy;
    }
    const auto crossing = PairNumbers(row.cell(kClashIntersect));
    if (!crossing) {
        problem = "The clash list row " + row.cell(kClashNumber) + " holds no crossing point.";
        return false;
    }
    const std::int32_t pRow = ClashMemberRow(grid, row.primaryGuid, row.first(kClashRows));
    const std::int32_t sRow = ClashMemberRow(grid, row.secondGuid, row.second(kClashRows));
    if (pRow < 1 || sRow < 1) {
        problem = "A pipe of clash " + row.cell(kClashNumber) +
                  " is no longer in the network. Run the clash check again.";
        return false;
    }
    ClashMembers m;
    m.primaryUpChamber = LoadClashChamber(grid, row.cell(kClashPrimaryUp), at[0].first, at[0].second);
    m.primaryDownChamber = LoadClashChamber(grid, row.cell(kClashPrimaryDown), at[1].first, at[1].second);
    m.secondUpChamber = LoadClashChamber(grid, row.cell(kClashSecondUp), at[2].first, at[2].second);
    m.secondDownChamber = LoadClashChamber(grid, row.cell(kClashSecondDown), at[3].first, at[3].second);
    LoadClashPipe(grid, pRow, m.primaryDownChamber.chamberName, m.primaryUpChamber.chamberName, m.primaryPipe);
    LoadClashPipe(grid, sRow, m.secondDownChamber.chamberName, m.secondUpChamber.chamberName, m.secondPipe);
    m.primaryRow = pRow;
    m.secondRow = sRow;
    m.intersectEast = crossing->first;
    m.intersectNorth = crossing->second;
    members = std::move(m);
    return true;
}

void MakePointRecord(ManholeDetails& c) {
    c.ID.clear();
    c.mhClassType.clear();
    c.mhCoverType.clear();
    c.mhCADlayer.clear();
    c.mhColor = 0;
    c.mhLength = kUndefinedChamberLength;
    c.mhWidth = 0;
    c.mhWallWidth = 0.001;
    c.mhMeasureToCenter = false;
    c.mhBaseDepth = 0;
    c.mhRotation = 0;
    c.coverLevel = c.outletLevel;
}

bool LoadBackgroundClash(const Grid& grid, const ClashRow& row, ClashMembers& members, std::string& problem) {
    problem.clear();
    const int coords[4] = {kClashPupCoords, kClashPdnCoords, kClashSupCoords, kClashSdnCoords};
    std::pair<double, double> at[4];
    for (int k = 0; k < 4; ++k) {
        const auto xy = PairNumbers(row.cell(coords[k]));
        if (!xy) {
            problem = "The clash list row " + row.cell(kClashNumber) + " holds no position.";
            return false;
        }
        at[k] = *xy;
    }
    const auto crossing = PairNumbers(row.cell(kClashIntersect));
    const auto lineUp = IsNumeric(row.cell(kClashSupLevel)), lineDown = IsNumeric(row.cell(kClashSdnLevel));
    if (!crossing || !lineUp || !lineDown) {
        problem = "The clash list row " + row.cell(kClashNumber) + " holds no crossing point or line levels.";
        return false;
    }
    const std::int32_t pRow = ClashMemberRow(grid, row.primaryGuid, row.first(kClashRows));
    if (pRow < 1) {
        problem = "The pipe of clash " + row.cell(kClashNumber) + " is no longer in the network. Run the clash check again.";
        return false;
    }
    ClashMembers m;
    const auto pipeEnd = [&](int nameCol, int k) {
        ManholeDetails c = LoadClashChamber(grid, row.cell(nameCol), at[k].first, at[k].second);
        if (c.ID.empty()) {
            // A node without a definition keeps its invert as its level.
            double invert = 0;
            std::string type;
            if (!IsJunctionName(c.chamberName) && GetNodeInvertAndType(c.chamberName, grid, invert, type))
                c.outletLevel = invert;
            MakePointRecord(c);
        }
        return c;
    };
    m.primaryUpChamber = pipeEnd(kClashPrimaryUp, 0);
    m.primaryDownChamber = pipeEnd(kClashPrimaryDown, 1);
    const auto lineEnd = [&](int nameCol, int k, int levelCol) {
        ManholeDetails c;
        c.chamberName = row.cell(nameCol);
        c.Easting = at[k].first;
        c.Northing = at[k].second;
        c.outletLevel = CDbl(row.cell(levelCol));
        MakePointRecord(c);
        return c;
    };
    m.secondUpChamber = lineEnd(kClashSecondUp, 2, kClashSupLevel);
    m.secondDownChamber = lineEnd(kClashSecondDown, 3, kClashSdnLevel);
    LoadClashPipe(grid, pRow, m.primaryDownChamber.chamberName, m.primaryUpChamber.chamberName, m.primaryPipe);
    SinglePipeSegment& line = m.secondPipe;
    line.let_pipeID(m.secondDownChamber.chamberName, m.secondUpChamber.chamberName);
    line.pipeRadius = 0;
    line.pipeDownInlet = m.secondDownChamber.outletLevel;
    line.pipeUpOutlet = m.secondUpChamber.outletLevel;
    auto def = std::make_shared<PipeDetails>();
    def->pInternalDia = 0.05;
    def->pWallWidth = 0.002;
    def->pDepthSurround = 0.05;
    def->pColor = static_cast<std::int32_t>(LeadingNumber(row.cell(kClashScolr)));
    if (m.primaryPipe.pipeSection) {
        def->pShallowDepth = m.primaryPipe.pipeSection->pShallowDepth;
        def->pDeepDepth = m.primaryPipe.pipeSection->pDeepDepth;
    }
    line.pipeSection = std::move(def);
    m.primaryRow = pRow;
    m.intersectEast = crossing->first;
    m.intersectNorth = crossing->second;
    members = std::move(m);
    return true;
}

}  // namespace fluvanta::reports
