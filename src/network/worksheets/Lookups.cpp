#include "network/worksheets/Lookups.h"

#include <optional>
#include <unordered_set>

#include "common/AngleText.h"
#include "common/TextHelpers.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace worksheets;

namespace {

constexpr double kUnsetLookups = 1e38;

// Runs one read and skips it when it raises a run-time error.
template <class F>
void Skipping(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

double LevelOrMissing(const Grid& g, std::int32_t col, std::int32_t row) {
    const CellView t = Cell(g, kNodesSheet, col, row);
    return t.empty() ? kMissingValue : Val(t);
}

void ReadNodeFields(const Grid& g, std::int32_t r, NodeValues& v) {
    const int s = kNodesSheet;
    v.easting = CellNumber(g, s, gColNodeEasting, r);
    v.northing = CellNumber(g, s, gColNodeNorthing, r);
    v.coverLevel = CellNumber(g, s, gColNodeCoverLevel, r);
    v.invertLevel = CellNumber(g, s, gColNodeInvertLevel, r);
    v.depth = CellNumber(g, s, gColNodeDepth, r);
    ParseAngleText(Cell(g, s, gColNodeRotation, r), v.rotation);
    ParseAngleText(Cell(g, s, gColNodeCoverAngle, r), v.coverAngle);
    v.coverType = UCase(Cell(g, s, gColNodeCoverType, r));
    v.coverSlab = UCase(Cell(g, s, gColNodeCoverSlab, r));
    v.reduceSlab = UCase(Cell(g, s, gColNodeReduceSlab, r));
    v.type = UCase(Cell(g, s, gColNodeType, r));
}

// Every field but the row, the GUID and the down level.
void ReadPipeFields(const Grid& g, std::int32_t r, PipeValues& v) {
    const int s = kPipesSheet;
    v.downId = UCase(Cell(g, s, gColPipeDownId, r));
    v.downOutlet = CellNumber(g, s, gColPipeDownOutlet, r);
    v.upId = UCase(Cell(g, s, gColPipeUpId, r));
    v.upOutlet = CellNumber(g, s, gColPipeUpOutlet, r);
    v.type = UCase(Cell(g, s, gColPipeType, r));
    v.radius = CellNumber(g, s, gColPipeRadius, r);
    v.length = CellNumber(g, s, gColPipeLength, r);
    v.gradient = Cell(g, s, gColPipeGradient, r);
    v.jNode = Cell(g, s, gColPipeJNode, r);
    v.junctionSio = Cell(g, s, gColPipeJunctionSio, r);
    v.downOffset = CellNumber(g, s, gColPipeDownOffset, r);
    v.upOffset = CellNumber(g, s, gColPipeUpOffset, r);
    v.connectsTo = Cell(g, s, gColPipeConnectsTo, r);
}

// The level at the pipe's down node: the Inlet Level, or the down Outlet
// Level when the Inlet Level reads 0.
double DownLevel(const Grid& g, std::int32_t r) {
    double inlet = CellNumber(g, kPipesSheet, gColPipeDownInlet, r);
    return inlet == 0 ? CellNumber(g, kPipesSheet, gColPipeDownOutlet, r) : inlet;
}

std::string DistinctList(const Grid& g, int sheet, std::int32_t typeCol, std::string (*classOf)(std::string_view)) {
    std::string out;
    bool any = false;
    std::unordered_set<std::string, NoCaseHash, NoCaseEqual> seen;
    const std::int32_t n = g.maxRows(sheet);
    for (std::int32_t r = 1; r <= n; ++r) {
        std::string t = Cell(g, sheet, typeCol, r);
        if (classOf) {
            t = classOf(t);
            if (t.empty()) t = "(blank)";
        }
        if (t.empty()) {
            if (any) continue;
        } else if (!seen.insert(t).second) {
            continue;
        }
        if (any) out += '|';
        out += t;
        any = true;
    }
    return out;
}

std::string ManholeClassOf(std::string_view type) { return GetManholeClassType(type); }
std::string PipeClassOf(std::string_view type) { return GetPipeClassType(type); }

}  // namespace

// ---- Nodes -------------------------------------------------------------------

std::int32_t FindNodeRow(const Grid& g, std::string_view nodeId) {
    if (nodeId.empty()) return 0;
    std::int32_t r = SearchColumn(g, kNodesSheet, gColNodeId, nodeId);
    return r > 0 ? r : 0;
}

bool NodePlaceOfRow(const Grid& g, std::int32_t row, double& easting, double& northing) {
    if (row < 1) return false;
    const RowView node(g, kNodesSheet, row);
    const std::optional<double> e = NumberUnlessText(node.text(gColNodeEasting));
    const std::optional<double> n = NumberUnlessText(node.text(gColNodeNorthing));
    if (!e || !n) return false;
    easting = *e;
    northing = *n;
    return true;
}

bool FindNodeXY(std::string_view nodeId, const Grid& g, double& easting, double& northing) {
    return NodePlaceOfRow(g, FindNodeRow(g, nodeId), easting, northing);
}

bool GetNodeInvertAndType(std::string_view nodeId, const Grid& g, double& invert, std::string& type) {
    const std::int32_t r = FindNodeRow(g, nodeId);
    if (r < 1) return false;
    Skipping([&] { invert = LevelOrMissing(g, gColNodeInvertLevel, r); });
    type = UCase(Cell(g, kNodesSheet, gColNodeType, r));
    return true;
}

bool GetNodeCoverAndDepth(std::string_view nodeId, const Grid& g, double& cover, double& depth) {
    const std::int32_t r = FindNodeRow(g, nodeId);
    if (r < 1) return false;
    Skipping([&] { cover = LevelOrMissing(g, gColNodeCoverLevel, r); });
    Skipping([&] { depth = LevelOrMissing(g, gColNodeDepth, r); });
    return true;
}

double GetNodeExcavation(const Grid& g, std::string_view nodeId) {
    if (nodeId.empty()) return 0;
    std::int32_t r = SearchColumn(g, kNodeCompSheet, gColNodeCompId, UCase(nodeId));
    return r > 0 ? CellNumber(g, kNodeCompSheet, gColNodeCompExcavation, r) : 0;
}

bool NodeTypeInLibrary(const Grid& g, std::string_view nodeId) {
    double invert = 0;
    std::string type;
    GetNodeInvertAndType(nodeId, g, invert, type);
    if (type.empty() || !gManholeDefs) return false;
    return gManholeDefs->find(type) != nullptr;
}

void GrowExtents(double e, double n, double& minE, double& maxE, double& minN, double& maxN) {
    if (e > maxE) maxE = e;
    if (e < minE) minE = e;
    if (n > maxN) maxN = n;
    if (n < minN) minN = n;
}

void GetNodeExtents(const Grid& g, double& minE, double& maxE, double& minN, double& maxN) {
    const std::int32_t last = g.dataRowCnt(kNodesSheet);
    auto strict = [&](std::int32_t col, std::int32_t r) {
        double v = kUnsetLookups;
        const CellView t = Cell(g, kNodesSheet, col, r);
        if (!t.empty())
            Skipping([&] {
                if (auto x = ParseNumberStrict(t)) v = *x;
            });
        return v;
    };
    for (std::int32_t r = 1; r <= last; ++r) {
        const double e = strict(gColNodeEasting, r);
        const double n = strict(gColNodeNorthing, r);
        if (e != kUnsetLookups && n != kUnsetLookups) GrowExtents(e, n, minE, maxE, minN, maxN);
    }
}

std::string GetNodeID(const Grid& g, std::int32_t row) { return Cell(g, kNodesSheet, gColNodeId, row); }

bool NodeIdExists(const Grid& g, std::string_view nodeId) { return FindNodeRow(g, nodeId) > 0; }

void GetNodeValues(const Grid& g, std::string_view nodeId, NodeValues& v) {
    const std::int32_t r = FindNodeRow(g, nodeId);
    v.row = r;
    if (r > 0) ReadNodeFields(g, r, v);
}

void GetNodeRowValues(const Grid& g, std::int32_t row, NodeValues& v) {
    if (row < 1) return;
    v.id = UCase(Cell(g, kNodesSheet, gColNodeId, row));
    ReadNodeFields(g, row, v);
}

double GetNodeRotation(const Grid& g, std::string_view nodeId) {
    const std::int32_t r = FindNodeRow(g, nodeId);
    double angle = 0;
    if (r > 0) ParseAngleText(Cell(g, kNodesSheet, gColNodeRotation, r), angle);
    return angle;
}

std::string GetNodeCoverType(const Grid& g, std::string_view nodeId) {
    const std::int32_t r = FindNodeRow(g, nodeId);
    return r > 0 ? UCase(Cell(g, kNodesSheet, gColNodeCoverType, r)) : std::string();
}

std::int32_t GetNodeCompRow(const Grid& g, std::string_view nodeId) {
    const std::int32_t r = FindNodeCompRow(g, nodeId);
    return r > 0 ? r : static_cast<std::int32_t>(kMissingValue);
}

std::int32_t FindNodeCompRow(const Grid& g, std::string_view nodeId) {
    if (nodeId.empty()) return 0;
    return SearchColumn(g, kNodeCompSheet, gColNodeCompId, UCase(nodeId));
}

// ---- Pipes -------------------------------------------------------------------

void GetPipeRowValues(const Grid& g, std::int32_t row, PipeValues& v) {
    if (row < 1) return;
    ReadPipeFields(g, row, v);
    v.downInlet = DownLevel(g, row);
    v.guid = Cell(g, kPipesSheet, gColPipeGuid, row);
    v.row = row;
}

void GetPipeValuesByGuid(const Grid& g, std::string_view guid, PipeValues& v) {
    if (guid.empty()) return;
    const std::int32_t r = FindPipeRowByGuid(g, guid);
    v.row = r;
    if (r < 1) return;
    ReadPipeFields(g, r, v);
    v.downInlet = CellNumber(g, kPipesSheet, gColPipeDownInlet, r);
}

std::int32_t FindPipeRowByGuid(const Grid& g, std::string_view guid) {
    if (guid.empty()) return -1;
    return SearchColumn(g, kPipesSheet, gColPipeGuid, guid);
}

bool GetPipeLengthGradientType(const Grid& g, std::string_view guid, std::string& length, std::string& gradient,
                               std::string& type) {
    const std::int32_t r = FirstExactRow(g, kPipesSheet, gColPipeGuid, guid);
    if (r < 1) return false;
    length = Cell(g, kPipesSheet, gColPipeLength, r);
    gradient = Cell(g, kPipesSheet, gColPipeGradient, r);
    type = Cell(g, kPipesSheet, gColPipeType, r);
    return true;
}

void GetPipeRowType(const Grid& g, std::int32_t row, std::string& type) {
    if (row >= 1) type = UCase(Cell(g, kPipesSheet, gColPipeType, row));
}

void GetPipeRowEndLevels(const Grid& g, std::int32_t row, double& upOutlet, double& downLevel) {
    if (row < 1) return;
    upOutlet = CellNumber(g, kPipesSheet, gColPipeUpOutlet, row);
    downLevel = DownLevel(g, row);
}

bool GetPipeRowGradient(const Grid& g, std::int32_t row, double& gradient) {
    double length = 0;
    std::string text;
    if (row >= 1) {
        length = CellNumber(g, kPipesSheet, gColPipeLength, row);
        text = Cell(g, kPipesSheet, gColPipeGradient, row);
    }
    gradient = kNoGradient;
    if (!(length > 0) || text.empty() || text.find(':') == std::string::npos) return false;
    const auto parts = Split(text, ":");
    std::optional<double> n;
    Skipping([&] { n = ParseNumberStrict(parts[1]); });
    if (!n) return false;  // "1:abc": no gradient
    if (*n == 0) {
        gradient = 1.0 / kZeroGradientN;
        return false;
    }
    gradient = 1.0 / *n;
    return true;
}

void GetPipeRowOffsets(const Grid& g, std::int32_t row, double& downOffset, double& upOffset) {
    downOffset = CellNumber(g, kPipesSheet, gColPipeDownOffset, row);
    upOffset = CellNumber(g, kPipesSheet, gColPipeUpOffset, row);
}

void GetPipeRowGuids(const Grid& g, std::int32_t row, std::string& guid, std::string& connectsTo) {
    guid = Cell(g, kPipesSheet, gColPipeGuid, row);
    connectsTo = Cell(g, kPipesSheet, gColPipeConnectsTo, row);
}

void GetPipeRowDiaAndWall(const Grid& g, std::int32_t row, double& internalDia, double& wallWidth) {
    if (row <= 0) return;
    const std::string type = UCase(Cell(g, kPipesSheet, gColPipeType, row));
    if (type.empty()) return;
    if (const PipeDetails* d = FindPipeDef(type)) {
        internalDia = d->pInternalDia;
        wallWidth = d->pWallWidth;
    }
}

void GetPipeRowColour(const Grid& g, std::int32_t row, std::int32_t& colour) {
    if (row <= 0) return;
    const std::string type = UCase(Cell(g, kPipesSheet, gColPipeType, row));
    if (type.empty()) return;
    if (const PipeDetails* d = FindPipeDef(type)) colour = d->pColor;
}

bool GetPipeFillMaterials(std::string_view pipeType, std::string& bedTop, std::string& surround) {
    if (pipeType.empty() || EqualsNoCase(pipeType, "none")) {
        bedTop = surround = "none";
        return true;
    }
    const PipeDetails* d = FindPipeDef(pipeType);
    if (!d) return false;
    bedTop = LCase(d->pBedtopMaterial);
    surround = LCase(d->pSurroundMaterial);
    return true;
}

bool GetCoverSize(std::string_view coverType, double& width, double& length, std::string& shape) {
    const CoverDetails* d = FindCoverDef(coverType);
    if (!d) return false;
    width = d->cvWidth;
    length = d->cvLength;
    shape = d->cvShape;
    return true;
}

double GetPipeRadiusByGuid(const Grid& g, std::string_view guid) {
    const std::int32_t r = FindPipeRowByGuid(g, guid);
    return r > 0 ? CellNumber(g, kPipesSheet, gColPipeRadius, r) : 0;
}

std::int32_t FindOutletPipeRow(const Grid& g, std::string_view nodeId) {
    if (nodeId.empty()) return 0;
    return SearchColumn(g, kPipesSheet, gColPipeUpId, UCase(nodeId));
}

std::int32_t FindPipeCompRow(const Grid& g, std::string_view guid) {
    if (guid.empty()) return 0;
    return SearchColumn(g, kPipeCompSheet, gColPipeCompGuidRef, guid);
}

// ---- Junctions -----------------------------------------------------------------

bool IsJunctionID(std::string_view text) {
    if (text.size() < 2) return false;  // "J(" needs two characters; a lone ")" or "J" is not one
    return ToUpperAnsi(text[0]) == 'J' && text[1] == '(' && text.back() == ')';
}

bool IsJunctionPipeByGuid(const Grid& g, std::string_view guid) {
    const std::int32_t r = FindPipeRowByGuid(g, guid);
    return r > 0 && IsJunctionID(Cell(g, kPipesSheet, gColPipeDownId, r));
}

void FindJunctionMainPipe(const Grid& g, std::string_view junctionId, std::string_view mainGuid, std::int32_t& row,
                          double& distance) {
    row = 0;
    distance = 0;
    if (mainGuid.empty()) return;
    if (junctionId.size() < 3) raiseError(err::InvalidProcedureCall, "FindJunctionMainPipe");
    const std::string inner = UCase(junctionId.substr(2, junctionId.size() - 3));
    std::vector<std::string> fields;
    int count = 0;
    SplitFields(inner, ",", true, true, fields, count);
    if (count < 2) raiseError(err::SubscriptOutOfRange, "FindJunctionMainPipe");
    distance = CDbl(fields[2]);
    const std::int32_t r = FindPipeRowByGuid(g, mainGuid);
    if (r > 0) row = r;
}

void FindJunctionPipeRows(const Grid& g, std::string_view mainGuid, std::vector<std::int32_t>& rows) {
    ForEachExactRow(g, kPipesSheet, gColPipeConnectsTo, mainGuid, [&](std::int32_t r) { rows.push_back(r); });
}

std::vector<bool> AddJunctionPipesOnThem(const Grid& g, std::vector<std::int32_t>& rows) {
    std::vector<bool> held(static_cast<std::size_t>(g.maxRows(kPipesSheet)) + 1, false);
    for (std::int32_t r : rows)
        if (r >= 1 && static_cast<std::size_t>(r) < held.size()) held[static_cast<std::size_t>(r)] = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::int32_t> on;
        FindJunctionPipeRows(g, Cell(g, kPipesSheet, gColPipeGuid, rows[i]), on);
        for (std::int32_t j : on)
            if (j >= 1 && static_cast<std::size_t>(j) < held.size() && !held[static_cast<std::size_t>(j)]) {
                held[static_cast<std::size_t>(j)] = true;
                rows.push_back(j);
            }
    }
    return held;
}

void OrderJunctionPipesAfterTheirMains(const Grid& g, std::vector<std::int32_t>& junctions) {
    const std::size_t n = junctions.size();
    if (n < 2) return;
    // By Pipes row: the row's place among the junctions, -1 when not one.
    std::vector<std::int32_t> place(static_cast<std::size_t>(g.maxRows(kPipesSheet)) + 1, -1);
    for (std::size_t i = 0; i < n; ++i) place[static_cast<std::size_t>(junctions[i])] = static_cast<std::int32_t>(i);
    // The place of each one's main pipe; -1 when that is no junction of the pass.
    std::vector<std::int32_t> main(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t m = FindPipeRowByGuid(g, Cell(g, kPipesSheet, gColPipeConnectsTo, junctions[i]));
        if (m >= 1) main[i] = place[static_cast<std::size_t>(m)];
    }
    // Each in its row's turn, after the main pipes below it not placed yet
    // (a walk down the main pipes ends at one placed already, in a ring too).
    std::vector<bool> placed(n, false);
    std::vector<std::size_t> walk;
    std::vector<std::int32_t> ordered;
    ordered.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = i; !placed[k];) {
            placed[k] = true;
            walk.push_back(k);
            if (main[k] < 0) break;
            k = static_cast<std::size_t>(main[k]);
        }
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) ordered.push_back(junctions[*it]);
        walk.clear();
    }
    junctions = std::move(ordered);
}

// ---- Distinct lists ---------------------------------------------------------------

std::string ListNodeTypes(const Grid& g) { return DistinctList(g, kNodesSheet, gColNodeType, nullptr); }
std::string ListNodeClasses(const Grid& g) { return DistinctList(g, kNodesSheet, gColNodeType, ManholeClassOf); }
std::string ListPipeTypes(const Grid& g) { return DistinctList(g, kPipesSheet, gColPipeType, nullptr); }
std::string ListPipeClasses(const Grid& g) { return DistinctList(g, kPipesSheet, gColPipeType, PipeClassOf); }

}  // namespace fluvanta
