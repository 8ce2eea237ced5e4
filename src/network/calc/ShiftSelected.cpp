#include "network/calc/ShiftSelected.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/ErrorHandler.h"
#include "network/calc/SurfaceLevel.h"
#include "network/calc/CalcCells.h"
#include "network/calc/NodeLevels.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNShiftSelected = kNodesSheet;

// How many node IDs a message lists before it says "and n more".
constexpr std::size_t kListedNodes = 10;

ground::BeyondBoundary BeyondFor(int choice) {
    switch (choice) {
    case kBeyondExtend: return ground::BeyondBoundary::Extend;
    case kBeyondNearest: return ground::BeyondBoundary::NearestPlane;
    default: return ground::BeyondBoundary::Ignore;
    }
}

std::string NodeList(const std::vector<std::string>& ids) {
    std::string s;
    for (std::size_t i = 0; i < ids.size() && i < kListedNodes; ++i) s += (i ? ", " : "") + ids[i];
    if (ids.size() > kListedNodes) s += " and " + std::to_string(ids.size() - kListedNodes) + " more";
    return s;
}

// A node's levels after the shift or set, as the rule for both reads them:
// a level shifted only where the node has one, a level set whatever it had,
// a value of 0 leaving the level as it is. A cover to come from the model is
// not in it.
struct ShiftedLevels {
    std::optional<double> cover, invert;
};

ShiftedLevels LevelsAfterShift(const Grid& g, std::int32_t r, double coverValue, double invertValue, int coverMode,
                               int invertMode) {
    ShiftedLevels l{KnownNodeLevel(g, gColNodeCoverLevel, r), KnownNodeLevel(g, gColNodeInvertLevel, r)};
    if (invertValue != 0) {
        if (invertMode != kInvertShift) l.invert = invertValue;
        else if (l.invert) *l.invert += invertValue;
    }
    if (coverValue != 0) {
        if (coverMode != kCoverShift) l.cover = coverValue;
        else if (l.cover) *l.cover += coverValue;
    }
    return l;
}

// An Easting or Northing of row `r` moved by the shift.
double ShiftedCoordinate(const Grid& g, std::int32_t r, std::int32_t col, double shift) {
    return CellNumber(g, kNShiftSelected, col, r) + shift;
}

// Whether every number the shift writes into row `r` can be held: an
// Easting or Northing moved, a level shifted or set, and the depth between
// the two levels. A level taken from the model is not known yet and is not
// looked at.
bool ShiftStaysFinite(const Grid& g, std::int32_t r, double eastingShift, double northingShift, double coverValue,
                      double invertValue, int coverMode, int invertMode) {
    if (eastingShift != 0 && !std::isfinite(ShiftedCoordinate(g, r, gColNodeEasting, eastingShift))) return false;
    if (northingShift != 0 && !std::isfinite(ShiftedCoordinate(g, r, gColNodeNorthing, northingShift))) return false;
    const ShiftedLevels l = LevelsAfterShift(g, r, coverValue, invertValue, coverMode, invertMode);
    if (l.cover && !std::isfinite(*l.cover)) return false;
    if (l.invert && !std::isfinite(*l.invert)) return false;
    return !(l.cover && l.invert) || std::isfinite(*l.cover - *l.invert);
}

}  // namespace

bool CheckCoverLevelModel(int modelIndex) {
    const ground::LevelStatus status = ground::ModelStatus(modelIndex);
    if (status == ground::LevelStatus::NotTriangulated) {
        ui().msgBox("The selected model has not been triangulated. Please triangulate the model and re-try "
                    "this operation.",
                    vbOKOnly, kCoverFromModelTitle);
        return false;
    }
    if (status != ground::LevelStatus::Found) {
        ui().msgBox("No ground model is available to give cover levels. Please load and triangulate a "
                    "background model and re-try this operation.",
                    vbOKOnly + vbExclamation, kCoverFromModelTitle);
        return false;
    }
    return true;
}

bool ShiftSelectedNodes(Grid& g, NodeSelection& selection, double eastingShift, double northingShift,
                        double coverValue, double invertValue, int coverMode, int invertMode, int beyondChoice,
                        int modelIndex, bool& changed) {
    // The model is checked whenever the command names one, even when a cover
    // value given means it will not be read.
    const bool fromModel = coverMode == kCoverFromModel && coverValue == 0;
    if (coverMode == kCoverFromModel && !CheckCoverLevelModel(modelIndex)) return false;
    // A shift that would carry a node's place or level past the largest
    // number a cell can hold is refused before any node is moved.
    for (std::int32_t r : selection.rows(g))
        if (!ShiftStaysFinite(g, r, eastingShift, northingShift, coverValue, invertValue, coverMode, invertMode)) {
            ui().msgBox("Shifting " + GetNodeID(g, r) +
                            " by these amounts gives a position or level too large to hold. No node has been "
                            "shifted.",
                        vbOKOnly + vbExclamation, kShiftTitle);
            return false;
        }

    BusyCursor busy;
    std::vector<std::string> noLevel;
    // The Node Components rows of the nodes visited: their cover depth and
    // make-up follow the new levels.
    std::vector<std::int32_t> nodeComps;
    bool visited = false;
    {
        RedrawPause pause(g);
        ErrorTrap trap(HandlerFor("Somewhere"));
        for (std::int32_t r : selection.rows(g)) {
            trap.step([&] {
                ShiftedLevels after = LevelsAfterShift(g, r, coverValue, invertValue, coverMode, invertMode);
                std::optional<double>& cover = after.cover;
                const std::optional<double>& invert = after.invert;
                if (eastingShift != 0)
                    g.setText(kNShiftSelected, gColNodeEasting, r,
                              FormatNumber(ShiftedCoordinate(g, r, gColNodeEasting, eastingShift)));
                if (northingShift != 0)
                    g.setText(kNShiftSelected, gColNodeNorthing, r,
                              FormatNumber(ShiftedCoordinate(g, r, gColNodeNorthing, northingShift)));
                if (fromModel) {
                    const double e = CellNumber(g, kNShiftSelected, gColNodeEasting, r);
                    const double n = CellNumber(g, kNShiftSelected, gColNodeNorthing, r);
                    ground::SurfaceLevel l = ground::LevelAtPoint(modelIndex, e, n, ground::BeyondBoundary::Ignore);
                    if (l.status == ground::LevelStatus::OffModel && beyondChoice != kBeyondIgnore) {
                        if (beyondChoice == kBeyondExtend) ground::gExtendOptions[1] = ground::kExtendTri;
                        l = ground::LevelAtPoint(modelIndex, e, n, BeyondFor(beyondChoice));
                    }
                    if (l.found())
                        cover = l.level;
                    else
                        noLevel.push_back(GetNodeID(g, r));
                }
                // Each level written is a number on white: a mark its cell had
                // for a text that was no level goes with that text.
                if (cover) PutWorkedOutLevel(g, kNShiftSelected, gColNodeCoverLevel, r, *cover);
                if (invert) PutWorkedOutLevel(g, kNShiftSelected, gColNodeInvertLevel, r, *invert);
                if (cover && invert) PutWorkedOutLevel(g, kNShiftSelected, gColNodeDepth, r, *cover - *invert);
                changed = visited = true;
                if (const std::int32_t nc = FindNodeCompRow(g, UCase(GetNodeID(g, r))); nc > 0)
                    nodeComps.push_back(nc);
            });
            if (trap.left()) break;
        }
    }
    RecalcSheet(g, kPipesSheet);
    // The pipes' new lengths and levels reach their make-up lengths, and the
    // nodes' new levels their chambers, as after any edit of the nodes.
    if (visited) {
        RecalcComponentRows(g, {}, nodeComps);
        RecalcSheet(g, kPipeCompSheet);
    }
    busy.release();
    if (!noLevel.empty())
        ui().msgBox("The model gives no level at " + std::to_string(noLevel.size()) + " of the selected nodes (" +
                        NodeList(noLevel) + "). Their cover levels have not been changed.",
                    vbOKOnly + vbInformation, kCoverFromModelTitle);
    return true;
}

}  // namespace fluvanta
