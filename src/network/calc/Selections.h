#pragma once
// The node selection: the nodes on which Delete Selected, Export Selected
// and Shift Selected act, filled all at once, by a polygon drawn on the plan,
// by distance from a point, or by ranges of Easting, Northing and Invert
// Level. And the row marker: the circle that shows on the plan the node of
// the worksheet row the user is on.
//
// The selection holds nodes, not row numbers: each entry keeps its node's ID
// with the row it was found on, and every reading of the rows first follows
// each node to the row that now holds its ID (case-blind), so a sort, an
// insert or a delete of Nodes rows never makes the selection name other
// nodes. An entry whose node is gone (deleted, or its ID changed) drops out.
// Rows without an ID cannot be selected. Entries keep the order in which
// they were added, except where an operation below sorts them by row.
//
// Positions and levels are read by the leading-number rule: a cell that is
// empty or does not begin with a number reads 0.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/geometry/GeometryLibrary.h"

namespace fluvanta {

class Canvas;
class Grid;

class NodeSelection {
public:
    struct Entry {
        std::int32_t row = 0;
        std::string id;  // upper-cased
    };

    // The selected Nodes rows now, in selection order (entries refreshed first).
    std::vector<std::int32_t> rows(const Grid& grid);
    // Follows every entry to the row now holding its ID; drops those whose
    // node is gone and any that now duplicate an earlier one.
    void refresh(const Grid& grid);

    // Adds the node of a Nodes row; false when the row has no ID or its node
    // is already selected.
    bool add(const Grid& grid, std::int32_t row);
    // Replaces the selection by the nodes of these rows, in this order.
    void assign(const Grid& grid, const std::vector<std::int32_t>& rows);
    // Puts the entries in ascending row order (refreshed first).
    void sortByRow(const Grid& grid);
    void clear() {
        entries_.clear();
        rows_.clear();
        ids_.clear();
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    // The rows and IDs of the entries, so that adding a node is a look-up,
    // not a walk over every entry (selecting all of a large network).
    std::unordered_set<std::int32_t> rows_;
    std::unordered_set<std::string> ids_;
};

// The program's selection.
inline NodeSelection gSelectedNodes;

// Every Nodes row with an ID, in row order, replacing the selection.
void SelectAllNodeRows(const Grid& grid, NodeSelection& selection);

// Adds, in row order, the nodes lying inside the polygon (PointInPolygon,
// with the box test and extents as given). Nothing is removed. A row that
// cannot be read is skipped.
void SelectNodesInPolygon(const Grid& grid, std::span<const PlanXY> vertices, NodeSelection& selection, bool useBox,
                          double minX, double minY, double maxX, double maxY);

// onlySelected false: sorts the selection by row, then adds in row order the
// nodes within `radius` of the centre (on the circle included).
// onlySelected true: keeps, in their order, only the selected nodes within
// the radius (none left: the selection is empty).
void SelectNodesWithinDistance(const Grid& grid, NodeSelection& selection, double centreEasting,
                               double centreNorthing, double radius, bool onlySelected);

// The same with the test minE <= Easting <= maxE, minN <= Northing <= maxN
// and minInvert <= Invert Level <= maxInvert.
void SelectNodesInRange(const Grid& grid, NodeSelection& selection, double minEasting, double minNorthing,
                        double minInvert, double maxEasting, double maxNorthing, double maxInvert,
                        bool onlySelected);

// ---- The row marker ---------------------------------------------------------

// Where the marker stands on the plan (1e38: none), and the radius it was
// drawn with, so that drawing it again removes exactly that circle.
inline double gFirstCornerX = 1e38;
inline double gFirstCornerY = 1e38;
inline double gRowMarkerRadius = 0;

// Drawn only on a plan whose scale height is larger than this in size.
inline constexpr double kMarkerMinScaleHeight = 0.0005;

// Clears the selection and the marker (for tests).
void ResetSelections();

// Moves the row marker to the node of a worksheet row: the given Easting and
// Northing when both are below 1e38; else, by sheet, the Nodes row's node,
// the Pipes row's down node (its up node when the down end is a junction),
// the node of a Node Components row (by its ID) or the down node of a Pipe
// Components row's pipe (by its Guid Ref). The old marker is removed (drawn
// again with the not-XOR pen); the new one, a circle of radius
// |ScaleHeight| / 50 two pixels wide, is drawn only when the point lies in
// the plan's visible window (edges included). With markAll every Nodes row
// gets such a circle in the copy pen and the marker is forgotten.
void ShowRowNodeMarker(Canvas& plan, const Grid& grid, int sheet, std::int32_t row, double easting,
                       double northing, bool markAll);

}  // namespace fluvanta
