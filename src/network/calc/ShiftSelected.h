#pragma once
// The Edit menu's "Shift Selected": moves the selected nodes and shifts or
// sets their invert and cover levels, or takes their cover levels from a
// triangulated background model at each node's position.
//
// Levels are metres. A level that is missing (an empty cell, -999, or text
// that does not begin with a number) stays missing: a shift leaves it alone
// (a set gives it the set value), and Depth is rewritten as Cover - Invert
// only when both are known. A node for which the model gives no level keeps
// its cover level; the user is told which nodes those are. No -999 is ever
// written as a level.
#include <cstdint>

namespace fluvanta {

class Grid;
class NodeSelection;

// Titles of the command's messages.
inline constexpr const char* kCoverFromModelTitle = "Cover Level from background";
inline constexpr const char* kShiftTitle = "Shift";

// Whether model `modelIndex` can give cover levels (it exists and is
// triangulated); when not, the user is told why under kCoverFromModelTitle.
bool CheckCoverLevelModel(int modelIndex);

enum ShiftCoverMode : int { kCoverShift = 0, kCoverSet = 1, kCoverFromModel = 2 };
enum ShiftInvertMode : int { kInvertShift = 0, kInvertSet = 1 };
// What to do with a node beyond the model: 0 ignore it, 1 extend the model,
// 2 take the plane of the nearest triangle.
enum ShiftBeyondChoice : int { kBeyondIgnore = 0, kBeyondExtend = 1, kBeyondNearest = 2 };

// For every selected node: Easting and Northing moved by the shifts (a shift
// of 0 leaves the cell); the invert shifted by invertValue (invertMode 0) or
// set to it (any other mode), nothing when invertValue is 0; the cover
// shifted (coverMode 0) or set (1 and 2) by a coverValue other than 0, or,
// with coverMode 2 and coverValue 0, the level of model `modelIndex` at the
// node's new position. A node off the model keeps its cover level with
// beyondChoice 0; with 1 the program's remembered beyond-boundary option
// becomes Extend Tri (ground::gExtendOptions[1], left so) and the model is
// extended to the node; with 2 the nearest triangle's plane gives the level.
// Then the Pipes sheet is recalculated.
// Refused with a message, nothing changed, when coverMode is 2 (whatever the
// cover value) and there is no such model or it has no triangles, and when an
// Easting, Northing, level or depth of a selected node would become too large
// to hold (not finite). Sets changed (callers pass
// gNetworkModified) for every node written. Returns false when refused.
bool ShiftSelectedNodes(Grid& grid, NodeSelection& selection, double eastingShift, double northingShift,
                        double coverValue, double invertValue, int coverMode, int invertMode, int beyondChoice,
                        int modelIndex, bool& changed);

}  // namespace fluvanta
