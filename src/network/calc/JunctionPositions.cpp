#include "network/calc/JunctionPositions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/TextHelpers.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

std::vector<std::string> JunctionFields(std::string_view junctionId) {
    if (junctionId.size() < 3) return {};
    return SplitFieldsList(UCase(junctionId.substr(2, junctionId.size() - 3)), ",", true, true);
}

std::optional<double> StrictNumber(std::string_view text) { return TryParseNumber(text); }

}  // namespace

bool ReadJunctionNodePoint(std::string_view jNode, double& x, double& y) {
    if (jNode.find(',') == std::string_view::npos) return false;
    const std::vector<std::string> fields = SplitFieldsList(jNode, ",", true, true);
    if (fields.size() < 2) return false;
    const auto e = StrictNumber(fields[0]);
    const auto n = StrictNumber(fields[1]);
    if (!e || !n) return false;
    x = *e;
    y = *n;
    return true;
}

bool JunctionDistance(std::string_view junctionId, double& distance) {
    // The distance follows from the ID's text alone, and the same junction
    // pipes are placed again and again while their IDs stand (by each step
    // of a recalculation and each edit of a batch that reaches them): the
    // answers for the IDs read last are kept, one for each slot their text
    // falls into (a slot not used yet holds the empty ID, which has none).
    struct Kept {
        std::string id;
        std::optional<double> distance;
    };
    constexpr std::size_t kSlots = 512;
    thread_local std::vector<Kept> kept(kSlots);
    Kept& k = kept[std::hash<std::string_view>{}(junctionId) % kSlots];
    if (k.id != junctionId) {
        const auto f = JunctionFields(junctionId);
        k.distance = f.size() < 2 ? std::nullopt : StrictNumber(f[1]);
        k.id.assign(junctionId);
    }
    if (!k.distance) return false;
    distance = *k.distance;
    return true;
}

namespace {

std::string JunctionField(std::string_view id) {
    std::string f = UCase(id);
    if (f.find(',') != std::string::npos && f.find('"') == std::string::npos) f = '"' + f + '"';
    return f;
}

// Decimal places of a number format: the digit placeholders after its point.
int FormatDecimals(std::string_view format) {
    const auto p = format.find('.');
    if (p == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = p + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++n;
    return n;
}

}  // namespace

std::string JunctionDistanceText(double distance) {
    return FormatDecimals(gNumberFormat) >= 3 ? FormatNumber(distance) : Format(distance, "0.000");
}

std::string MakeJunctionIdText(std::string_view mainUpId, std::string_view distanceText, std::string_view mainDownId) {
    return "J(" + JunctionField(mainUpId) + "," + std::string(distanceText) + "," + JunctionField(mainDownId) + ")";
}

std::string MakeJunctionId(std::string_view mainUpId, double distance, std::string_view mainDownId) {
    return MakeJunctionIdText(mainUpId, JunctionDistanceText(distance), mainDownId);
}

bool JunctionIdFields(std::string_view id, std::string& up, std::string& distance, std::string& down) {
    if (id.size() < 3) return false;
    const std::string_view inner = id.substr(2, id.size() - 3);
    std::size_t comma = 0;
    if (!inner.empty() && inner.front() == '"') {
        const std::size_t close = inner.find('"', 1);
        if (close == std::string_view::npos) return false;
        up = Trim(inner.substr(1, close - 1));
        comma = inner.find(',', close + 1);
    } else {
        comma = inner.find(',');
        if (comma != std::string_view::npos) up = Trim(inner.substr(0, comma));
    }
    if (comma == std::string_view::npos) return false;
    const std::size_t second = inner.find(',', comma + 1);
    if (second == std::string_view::npos) return false;
    distance = Trim(inner.substr(comma + 1, second - comma - 1));
    down = Trim(inner.substr(second + 1));
    if (down.size() >= 2 && down.front() == '"' && down.back() == '"') down = Trim(std::string_view(down).substr(1, down.size() - 2));
    return true;
}

std::string JunctionShortName(std::string_view junctionId) {
    std::string up, distance, down;
    if (!JunctionIdFields(junctionId, up, distance, down)) return std::string(junctionId);
    return "J(" + up + "," + down + ")";
}

std::optional<std::string> JunctionIdOnRenamedPipe(std::string_view id, std::string_view oldDown,
                                                   std::string_view newDown) {
    if (!IsJunctionID(id)) return std::nullopt;
    std::string up, distance, down;
    if (!JunctionIdFields(id, up, distance, down) || !EqualsNoCase(down, oldDown)) return std::nullopt;
    return MakeJunctionIdText(up, distance, newDown);
}

void RenameJunctionPipesOn(Grid& g, std::int32_t row, std::string_view oldDownId,
                           std::vector<std::int32_t>& rewritten) {
    if (row < 1) return;
    const int s = kPipesSheet;
    // Each pipe renamed, with the ID it had: the junction pipes on it name it so.
    struct Renamed {
        std::int32_t row;
        std::string oldId;
    };
    std::vector<Renamed> pending{{row, std::string(oldDownId)}};
    std::unordered_set<std::int32_t> seen{row};
    while (!pending.empty()) {
        const Renamed pipe = std::move(pending.back());
        pending.pop_back();
        const std::string newId = Cell(g, s, gColPipeDownId, pipe.row);
        if (EqualsNoCase(newId, pipe.oldId)) continue;
        std::vector<std::int32_t> on;
        FindJunctionPipeRows(g, Cell(g, s, gColPipeGuid, pipe.row), on);
        for (std::int32_t j : on) {
            if (!seen.insert(j).second) continue;
            std::string old = Cell(g, s, gColPipeDownId, j);
            const std::optional<std::string> id = JunctionIdOnRenamedPipe(old, pipe.oldId, newId);
            if (!id) continue;
            PutText(g, s, gColPipeDownId, j, *id);
            rewritten.push_back(j);
            pending.push_back({j, std::move(old)});
        }
    }
}

void RenameJunctionPipesOnUpEnd(Grid& g, std::int32_t row, std::string_view oldUpId,
                                std::vector<std::int32_t>& rewritten) {
    if (row < 1) return;
    const int s = kPipesSheet;
    const std::string newUp = Cell(g, s, gColPipeUpId, row);
    const std::string guid = Cell(g, s, gColPipeGuid, row);
    if (guid.empty() || newUp.empty() || EqualsNoCase(newUp, oldUpId)) return;
    std::vector<std::int32_t> on;
    FindJunctionPipeRows(g, guid, on);
    for (std::int32_t j : on) {
        if (j == row) continue;
        const std::string old = Cell(g, s, gColPipeDownId, j);
        std::string up, distance, down;
        if (!IsJunctionID(old) || !JunctionIdFields(old, up, distance, down) || !EqualsNoCase(up, oldUpId)) continue;
        PutText(g, s, gColPipeDownId, j, MakeJunctionIdText(newUp, distance, down));
        if (std::find(rewritten.begin(), rewritten.end(), j) == rewritten.end()) rewritten.push_back(j);
        RenameJunctionPipesOn(g, j, old, rewritten);
    }
}

bool ParseJunctionId(std::string_view junctionId, std::string& mainUpId, double& distance, std::string& mainDownId) {
    std::string up, d, down;
    if (!JunctionIdFields(UCase(junctionId), up, d, down)) return false;
    const auto number = StrictNumber(d);
    if (!number) return false;
    mainUpId = std::move(up);
    distance = *number;
    mainDownId = std::move(down);
    return true;
}

namespace {

// FindNodeXY of a node ID of a Pipes row, through `known` where it knows the
// Nodes row (`nodeRow`, FindNodeRow's answer; below 0 when it does not).
bool PipeNodeXY(const Grid& g, std::string_view id, std::int32_t nodeRow, KnownPipeNodes* known, double& x,
                double& y) {
    if (!known || nodeRow < 0) return FindNodeXY(id, g, x, y);
    return nodeRow >= 1 && known->position(g, nodeRow, x, y);
}

}  // namespace

PipePlanGeometry GetPipePlanGeometry(const Grid& g, std::int32_t row, KnownPipeNodes* known) {
    PipePlanGeometry pg;
    if (row < 1) return pg;
    const int s = kPipesSheet;
    const std::string downId = UCase(Cell(g, s, gColPipeDownId, row));
    const std::string upId = UCase(Cell(g, s, gColPipeUpId, row));
    bool downOk = false;
    if (IsJunctionID(downId))
        downOk = ReadJunctionNodePoint(Cell(g, s, gColPipeJNode, row), pg.downX, pg.downY);
    else
        downOk = PipeNodeXY(g, downId, known ? known->downNode(row) : -1, known, pg.downX, pg.downY);
    const bool upOk = PipeNodeXY(g, upId, known ? known->upNode(row) : -1, known, pg.upX, pg.upY);
    pg.downOffset = CellNumber(g, s, gColPipeDownOffset, row);
    pg.upOffset = CellNumber(g, s, gColPipeUpOffset, row);
    pg.radius = CellNumber(g, s, gColPipeRadius, row);
    if (!downOk || !upOk) return pg;
    double dx, dy, ux, uy;
    OffsetLineEnds(pg.downX, pg.downY, pg.downOffset, pg.upX, pg.upY, pg.upOffset, dx, dy, ux, uy);
    if (pg.radius == 0) {
        pg.planLength = Distance(dx, dy, ux, uy);
        pg.ok = true;
        return pg;
    }
    double arc, sb, eb, cx, cy, chord, sweep;
    if (!ArcFromChord(ux, uy, dx, dy, pg.radius, arc, sb, eb, cx, cy, chord, sweep)) return pg;
    pg.planLength = arc;
    pg.ok = true;
    return pg;
}

bool JunctionPointOnMainPipe(const Grid& g, std::string_view junctionGuid, std::string_view mainGuid, double& easting,
                             double& northing, double& angle, std::int32_t junctionRow, KnownPipeNodes* known) {
    const int s = kPipesSheet;
    std::string main(mainGuid);
    std::int32_t jr = junctionRow;
    if (jr < 1) {
        jr = FindPipeRowByGuid(g, junctionGuid);
        if (jr < 1) return false;
    }
    const CellView connectsTo = Cell(g, s, gColPipeConnectsTo, jr);
    if (main.empty()) main = connectsTo;
    // On the pipe's own main pipe, the point the pass found already.
    const bool ownMain = known && main == std::string_view(connectsTo);
    if (const KnownPipeNodes::JunctionPoint* took = ownMain ? known->junctionPoint(jr) : nullptr) {
        easting = took->x;
        northing = took->y;
        angle = took->angle;
        return true;
    }

    // The junction pipe's up node and the distance along the main pipe.
    double nodeX = 0, nodeY = 0, distance = 0;
    if (!PipeNodeXY(g, UCase(Cell(g, s, gColPipeUpId, jr)), known ? known->upNode(jr) : -1, known, nodeX, nodeY))
        return false;
    // (The ID's fields are read upper-cased.)
    if (!JunctionDistance(Cell(g, s, gColPipeDownId, jr), distance) || distance < 0) return false;

    const std::int32_t mr = FindPipeRowByGuid(g, main);
    if (mr < 1) return false;
    const PipePlanGeometry mg = GetPipePlanGeometry(g, mr, known);
    if (!mg.ok) return false;

    const double unset = std::numeric_limits<double>::quiet_NaN();
    double result = unset, px = unset, py = unset;
    PointAlongMainPipe(mg.upX, mg.upY, mg.downX, mg.downY, nodeX, nodeY, mg.radius, true, distance, result, px, py,
                       mg.downOffset, mg.upOffset);
    if (std::isnan(px) || std::isnan(py)) return false;
    easting = px;
    northing = py;
    angle = result;
    if (ownMain && !IsJunctionID(Cell(g, s, gColPipeDownId, mr))) known->tookJunctionPoint(jr, {px, py, result});
    return true;
}

bool GetJunctionNodePoint(const Grid& g, double& easting, double& northing, std::int32_t row, double& cover,
                          double& length) {
    if (row < 1) return false;
    const bool got = ReadJunctionNodePoint(Cell(g, kPipesSheet, gColPipeJNode, row), easting, northing);
    length = CellNumber(g, kPipesSheet, gColPipeLength, row);
    cover = -1;
    return got;
}

void SetPipeJNode(Grid& g, std::int32_t row, double easting, double northing) {
    PutText(g, kPipesSheet, gColPipeJNode, row, FormatNumber(easting) + "," + FormatNumber(northing));
    g.refresh();
}

void UpdateJunctionNodes(Grid& g) {
    const std::int32_t last = g.dataRowCnt(kPipesSheet);
    std::vector<std::int32_t> junctions;
    for (std::int32_t r = 1; r <= last; ++r) {
        g.prefetchRow(kPipesSheet, r + 1);
        // Read in place: a junction ID is known without regard to case.
        if (IsJunctionID(Cell(g, kPipesSheet, gColPipeDownId, r))) junctions.push_back(r);
    }
    // A junction pipe on a junction pipe is placed on that pipe's new J Node:
    // it comes after it, whichever row is higher.
    OrderJunctionPipesAfterTheirMains(g, junctions);
    for (std::int32_t r : junctions) {
        double e = 0, n = 0, angle = 0;
        if (JunctionPointOnMainPipe(g, Cell(g, kPipesSheet, gColPipeGuid, r),
                                    Cell(g, kPipesSheet, gColPipeConnectsTo, r), e, n, angle, r))
            PutText(g, kPipesSheet, gColPipeJNode, r, FormatNumber(e) + "," + FormatNumber(n));
        else
            PutText(g, kPipesSheet, gColPipeJNode, r, "");
    }
    g.refresh();
}

namespace {

// A chain of junction pipes on junction pipes is followed this far down; a
// deeper chain (or one that comes round to itself) has no cover level.
constexpr int kMostJunctionLevels = 32;

double VirtualCoverLevelAt(const Grid& g, std::string_view junctionId, std::string_view mainGuid, int level) {
    if (level > kMostJunctionLevels) return kMissingValue;
    std::string upId, downId;
    double d = 0;
    if (!ParseJunctionId(junctionId, upId, d, downId)) return kMissingValue;
    const std::int32_t upRow = FindNodeRow(g, upId);
    if (upRow < 1) return kMissingValue;
    const double coverUp = LevelCell(g, kNodesSheet, gColNodeCoverLevel, upRow);
    const std::int32_t mr = mainGuid.empty() ? 0 : FindPipeRowByGuid(g, mainGuid);

    // The main pipe's down end: a node, or, when the main pipe is itself a
    // junction pipe, the point where it joins its own main pipe, whose cover
    // level is found the same way one level down. That point has no node
    // centre, so the main pipe must be found to measure along it.
    double coverDown = kMissingValue;
    std::int32_t downRow = 0;
    if (IsJunctionID(downId)) {
        if (mr < 1) return kMissingValue;
        coverDown = VirtualCoverLevelAt(g, downId, Cell(g, kPipesSheet, gColPipeConnectsTo, mr), level + 1);
    } else {
        downRow = FindNodeRow(g, downId);
        if (downRow < 1) return kMissingValue;
        coverDown = LevelCell(g, kNodesSheet, gColNodeCoverLevel, downRow);
    }
    if (IsMissingLevel(coverUp) || IsMissingLevel(coverDown)) return kMissingValue;

    double length = -1;
    if (mr > 0) {
        const PipePlanGeometry mg = GetPipePlanGeometry(g, mr);
        if (mg.ok) length = mg.planLength;
    }
    if (length < 0) {
        if (downRow < 1) return kMissingValue;
        length = Distance(CellNumber(g, kNodesSheet, gColNodeEasting, upRow),
                          CellNumber(g, kNodesSheet, gColNodeNorthing, upRow),
                          CellNumber(g, kNodesSheet, gColNodeEasting, downRow),
                          CellNumber(g, kNodesSheet, gColNodeNorthing, downRow));
    }
    if (!(length > 0)) return kMissingValue;
    return coverDown + d / length * (coverUp - coverDown);
}

}  // namespace

double GetJuncVirtualCoverLevel(const Grid& g, std::string_view junctionId, std::string_view mainGuid) {
    return VirtualCoverLevelAt(g, junctionId, mainGuid, 0);
}

}  // namespace fluvanta
