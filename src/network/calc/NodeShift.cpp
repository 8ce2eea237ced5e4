#include "network/calc/NodeShift.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/TextHelpers.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNNodeShift = kNodesSheet, kPNodeShift = kPipesSheet;

// A new distance this close outside 0..length is rounding, not a point off
// the main pipe.
constexpr double kDistanceSlackNodeShift = 1e-9;

const char* const kCrLf = "\r\n";

// First and last field of a junction ID (between "J(" and its last
// character, split at commas, quotes honoured), upper-cased.
bool JunctionEnds(std::string_view id, std::string& first, std::string& last) {
    if (id.size() < 3) return false;
    const auto f = SplitFieldsList(UCase(id.substr(2, id.size() - 3)), ",", true, true);
    if (f.size() < 2) return false;
    first = f.front();
    last = f.back();
    return true;
}

// One junction pipe to re-connect, read in the first pass.
struct Junction {
    std::int32_t row = 0;
    std::string upId, downId;   // of the main pipe
    double upOffset = 0, downOffset = 0;
    double upX = 0, upY = 0;    // the main pipe's up node (not moved by its offset)
    bool curved = false;
    double vx = 0, vy = 0;      // old connection point
    double kx = 0, ky = 0;      // the junction pipe's up node
    std::string newId;
    bool offPipe = false;       // the user accepted a point off the main pipe
};

void Refuse(const std::string& text) {
    ui().msgBox(text + kCrLf + "The node has not been moved.", vbOKOnly + vbExclamation,
                std::string(kNodeShiftTitle));
}

}  // namespace

bool NodeHasJunctionPipes(std::string_view nodeId, const Grid& g) {
    const std::string n = UCase(nodeId);
    if (n.empty()) return false;
    const std::int32_t last = g.dataRowCnt(kPNodeShift);
    // The junction IDs of the sheet, by their end nodes.
    std::vector<std::pair<std::string, std::string>> junctions;
    for (std::int32_t r = 1; r <= last; ++r) {
        const CellView j = Cell(g, kPNodeShift, gColPipeDownId, r);
        std::string a, b;
        if (IsJunctionID(j) && JunctionEnds(j, a, b)) junctions.emplace_back(std::move(a), std::move(b));
    }
    if (junctions.empty()) return false;
    for (std::int32_t r = SearchColumn(g, kPNodeShift, gColPipeDownId, n); r > 0 && r <= last;
         r = SearchColumn(g, kPNodeShift, gColPipeDownId, n, r)) {
        const std::string u = UCase(Cell(g, kPNodeShift, gColPipeUpId, r));
        if (u.empty()) continue;
        for (const auto& [a, b] : junctions)
            if ((a == n && b == u) || (a == u && b == n)) return true;
    }
    return false;
}

std::unordered_set<std::string> NodesWithJunctionPipes(const Grid& g) {
    std::unordered_set<std::string> nodes;
    const std::int32_t last = g.dataRowCnt(kPNodeShift);
    // The two end nodes of every junction ID, as one key in either order.
    auto key = [](const std::string& a, const std::string& b) { return a + '\x01' + b; };
    std::unordered_set<std::string> pairs;
    for (std::int32_t r = 1; r <= last; ++r) {
        const CellView j = Cell(g, kPNodeShift, gColPipeDownId, r);
        std::string a, b;
        if (!IsJunctionID(j) || !JunctionEnds(j, a, b)) continue;
        pairs.insert(key(a, b));
        pairs.insert(key(b, a));
    }
    if (pairs.empty()) return nodes;
    for (std::int32_t r = 1; r <= last; ++r) {
        const std::string down = UCase(Cell(g, kPNodeShift, gColPipeDownId, r));
        const std::string up = UCase(Cell(g, kPNodeShift, gColPipeUpId, r));
        if (down.empty() || up.empty()) continue;
        if (pairs.count(key(down, up))) nodes.insert(down);
    }
    return nodes;
}

void SetNodeXY(Grid& g, double easting, double northing, std::int32_t nodeRow, bool& changed) {
    if (nodeRow < 1) return;
    g.setText(kNNodeShift, gColNodeEasting, nodeRow, FormatNumber(easting));
    g.setText(kNNodeShift, gColNodeNorthing, nodeRow, FormatNumber(northing));
    g.refresh();
    changed = true;
}

void SetNodeCoverType(Grid& g, std::int32_t nodeRow, std::string_view coverType) {
    if (nodeRow < 1) return;
    g.setText(kNNodeShift, gColNodeCoverType, nodeRow, UCase(coverType));
    gNetworkModified = true;
}

bool ShiftNode(Grid& g, std::int32_t nodeRow, double oldEasting, double oldNorthing, double newEasting,
               double newNorthing, bool& changed) {
    if (nodeRow < 1) return false;
    const std::string node = UCase(GetNodeID(g, nodeRow));

    // Pass 1: read every junction on the pipes ending at the node. Nothing
    // is written until every one of them has been settled.
    std::vector<Junction> list;
    const std::int32_t last = g.dataRowCnt(kPNodeShift);
    for (std::int32_t r = 1; r <= last && !node.empty(); ++r) {
        const std::string j = UCase(Cell(g, kPNodeShift, gColPipeDownId, r));
        std::string first, lastField;
        if (!IsJunctionID(j) || !JunctionEnds(j, first, lastField) || lastField != node) continue;

        Junction jn;
        jn.row = r;
        double d = 0;
        if (!ParseJunctionId(j, jn.upId, d, jn.downId)) {
            Refuse(j + kCrLf + "The junction ID cannot be read, so this junction cannot be re-connected.");
            return false;
        }
        double upInvert = kMissingValue, downInvert = kMissingValue;
        std::string type;
        GetNodeInvertAndType(jn.upId, g, upInvert, type);
        GetNodeInvertAndType(jn.downId, g, downInvert, type);
        if (upInvert < downInvert) {
            Refuse(j + kCrLf + "The main pipe's up invert is missing or below its down invert, so the junctions "
                               "on it cannot be re-connected.");
            return false;
        }
        if (!FindNodeXY(jn.upId, g, jn.upX, jn.upY)) {
            Refuse(j + kCrLf + "Node " + jn.upId + " is not on the Nodes sheet, so this junction cannot be "
                               "re-connected.");
            return false;
        }
        // The main pipe's own offsets and radius, as the junction point is placed.
        const std::int32_t mainRow = FindPipeRowByGuid(g, Cell(g, kPNodeShift, gColPipeConnectsTo, r));
        if (mainRow > 0) {
            jn.downOffset = CellNumber(g, kPNodeShift, gColPipeDownOffset, mainRow);
            jn.upOffset = CellNumber(g, kPNodeShift, gColPipeUpOffset, mainRow);
            jn.curved = CellNumber(g, kPNodeShift, gColPipeRadius, mainRow) != 0;
        }
        double dx, dy, ux, uy, bearing, length;
        OffsetLineEnds(oldEasting, oldNorthing, jn.downOffset, jn.upX, jn.upY, jn.upOffset, dx, dy, ux, uy);
        Join(ux, uy, dx, dy, bearing, length);
        Polar(ux, uy, bearing, length - d, jn.vx, jn.vy);

        const std::string upNode = UCase(Cell(g, kPNodeShift, gColPipeUpId, r));
        if (upNode.empty()) {
            Refuse("Pipes row " + std::to_string(r) + " (" + j + ") has no up node, so this junction cannot be "
                   "re-connected.");
            return false;
        }
        if (!FindNodeXY(upNode, g, jn.kx, jn.ky)) {
            Refuse(j + kCrLf + "Node " + upNode + " is not on the Nodes sheet, so this junction cannot be "
                               "re-connected.");
            return false;
        }
        jn.newId = j;
        list.push_back(std::move(jn));
    }

    // Pass 2: the new connection points, every question asked before
    // anything is written.
    for (Junction& jn : list) {
        if (jn.curved) continue;  // keeps its distance along the arc
        double dx, dy, ux, uy, bOld, lOld, bNew, lNew, bJ, lJ;
        OffsetLineEnds(oldEasting, oldNorthing, jn.downOffset, jn.upX, jn.upY, jn.upOffset, dx, dy, ux, uy);
        Join(ux, uy, dx, dy, bOld, lOld);
        OffsetLineEnds(newEasting, newNorthing, jn.downOffset, jn.upX, jn.upY, jn.upOffset, dx, dy, ux, uy);
        Join(ux, uy, dx, dy, bNew, lNew);
        Join(jn.kx, jn.ky, jn.vx, jn.vy, bJ, lJ);

        // The junction pipe turns with the main pipe, the shorter way round.
        const double theta = AngleDifference(bOld, bNew);
        const double delta = bNew - bOld;
        double s = delta > 0 ? 1 : delta < 0 ? -1 : 0;
        if (std::fabs(delta) > PI) s = -s;
        const double bJNew = bJ + s * theta;

        double px = 0, py = 0;
        if (!IntersectLines(ux, uy, bNew, jn.kx, jn.ky, bJNew, px, py)) {
            Refuse(jn.newId + kCrLf + "The junction pipe would run parallel to the main pipe, so its new "
                                      "connection point cannot be found.");
            return false;
        }
        double along = 0, off = 0;
        AlongAndOffsetFromLine(ux, uy, bNew, px, py, along, off);
        double distance = lNew - along;
        if (std::fabs(distance) <= kDistanceSlackNodeShift) distance = 0;
        if (std::fabs(distance - lNew) <= kDistanceSlackNodeShift) distance = lNew;
        jn.newId = MakeJunctionIdText(jn.upId, FormatNumber(distance), jn.downId);

        const char* why = distance < 0       ? "The new connection point is not possible (negative distance)."
                          : distance > lNew ? "The new connection point is not possible (beyond the main pipe's "
                                              "up end)."
                                            : nullptr;
        if (why) {
            const int answer = ui().msgBox(jn.newId + kCrLf + why + "  Do you still wish to submit these changes?",
                                           vbYesNo + vbExclamation, std::string(kNodeShiftTitle));
            if (answer != vbYes) return false;
            jn.offPipe = true;
        }
    }

    // Everything settled: write.
    std::vector<std::int32_t> joined;
    for (const Junction& jn : list) {
        const std::string old = g.text(kPNodeShift, gColPipeDownId, jn.row);
        g.setText(kPNodeShift, gColPipeDownId, jn.row, jn.newId);
        if (jn.offPipe) Paint(g, kPNodeShift, gColPipeDownId, jn.row, kCellOrange);
        // The pipe's components row is labelled by its ends, as a typed ID relabels it.
        EnsurePipeCompRow(g, jn.row);
        // Junction pipes on this one name it by its down ID: they keep their
        // distances from its junction point and take its new name.
        RenameJunctionPipesOn(g, jn.row, old, joined);
    }
    for (std::int32_t j : joined) EnsurePipeCompRow(g, j);
    g.setText(kNNodeShift, gColNodeEasting, nodeRow, FormatNumber(newEasting));
    g.setText(kNNodeShift, gColNodeNorthing, nodeRow, FormatNumber(newNorthing));
    changed = true;
    return true;
}

}  // namespace fluvanta
