#include "plan/drawing/PipeRows.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/ChamberTest.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/drawing/PipeDrawing.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr double kUnsetPipeRows = 1e38;

CellView PipeCell(const Grid& g, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(kPipesSheet, col, row) : CellView();
}

// What the worksheets say about each Pipes row's pipe and trench, read on
// the first drawing of the row and kept while neither the Nodes nor the
// Pipes sheet changes (every redraw draws every row in view again, and the
// reading - node look-ups, numbers parsed - cost more than the drawing). A
// row whose reading stopped with an error is not kept: it is read, and
// stops, again.
struct PipeRowEntry {
    enum State : std::uint8_t { Unread, NoPipe, Pipe } state = Unread;
    PipeDrawing pipe;  // the ends, chambers and offsets, before any view turn
};
struct TrenchRowEntry {
    bool read = false, ok = false;
    double radius = 0;
    TrenchEdgesInput input;
};
struct RowCaches {
    const Grid* grid = nullptr;
    std::uint64_t nodesStamp = 0, pipesStamp = 0;
    std::vector<PipeRowEntry> pipes;
    std::vector<TrenchRowEntry> trenches;
};

RowCaches& Caches() {
    static RowCaches c;
    return c;
}

RowCaches& CachesFor(const Grid& g) {
    RowCaches& c = Caches();
    const std::uint64_t n = g.changeStamp(kNodesSheet), p = g.changeStamp(kPipesSheet);
    if (c.grid != &g || c.nodesStamp != n || c.pipesStamp != p) {
        c.pipes.clear();
        c.trenches.clear();
        c.grid = &g;
        c.nodesStamp = n;
        c.pipesStamp = p;
    }
    return c;
}

template <class T>
T& EntryOf(std::vector<T>& v, std::int32_t row) {
    if (std::size_t(row) >= v.size()) v.resize(std::size_t(row) + 1);
    return v[std::size_t(row)];
}

// The pipe of a row as the plan draws it, before the view's turn, arrows
// and pen; false when the row draws nothing.
// A junction pipe's point on its main pipe is found afresh on every
// drawing (`keep` false).
bool ReadPipeRow(const Grid& g, std::int32_t row, PipeDrawing& d, bool& keep) {
    keep = true;
    d.radius = LeadingNumber(PipeCell(g, gColPipeRadius, row));
    d.downOffset = LeadingNumber(PipeCell(g, gColPipeDownOffset, row));
    d.upOffset = LeadingNumber(PipeCell(g, gColPipeUpOffset, row));
    const std::string upId = UCase(PipeCell(g, gColPipeUpId, row));
    d.pipeType = PipeCell(g, gColPipeType, row);
    const CellView guid = PipeCell(g, gColPipeGuid, row);
    const CellView connectsTo = PipeCell(g, gColPipeConnectsTo, row);

    double x1 = kUnsetPipeRows, y1 = kUnsetPipeRows, x2 = kUnsetPipeRows, y2 = kUnsetPipeRows;
    if (!upId.empty()) {
        NodeValues v;
        GetNodeValues(g, upId, v);
        if (v.row > 0) {
            x2 = v.easting;
            y2 = v.northing;
            d.upRotation = v.rotation;
            d.upChamberType = v.type;
        }
    }
    const std::string downId = UCase(PipeCell(g, gColPipeDownId, row));
    if (downId.empty()) return false;
    if (IsJunctionID(downId)) {
        keep = false;
        double angle = 0;
        if (!JunctionPointOnMainPipe(g, guid, connectsTo, x1, y1, angle, row)) return false;
        const double downOutlet = LeadingNumber(PipeCell(g, gColPipeDownOutlet, row));
        const double upOutlet = LeadingNumber(PipeCell(g, gColPipeUpOutlet, row));
        if (!(downOutlet < upOutlet)) {
            // Drawn from the up node to the junction point; the node keeps
            // its own chamber, the junction point has none.
            std::swap(x1, x2);
            std::swap(y1, y2);
            d.downChamberType = d.upChamberType;
            d.downRotation = d.upRotation;
            d.upChamberType.clear();
            d.upRotation = 0;
        }
    } else {
        NodeValues v;
        GetNodeValues(g, downId, v);
        if (v.row > 0) {
            x1 = v.easting;
            y1 = v.northing;
            d.downRotation = v.rotation;
            d.downChamberType = v.type;
        }
    }
    if (x1 >= kUnsetPipeRows || y1 >= kUnsetPipeRows || x2 >= kUnsetPipeRows || y2 >= kUnsetPipeRows) return false;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    OffsetLineEnds(x1, y1, d.downOffset, x2, y2, d.upOffset, d.offX1, d.offY1, d.offX2, d.offY2);
    return true;
}
}  // namespace

void ForgetPipeRowReadings() {
    RowCaches& c = Caches();
    c.pipes.clear();
    c.trenches.clear();
    c.grid = nullptr;
}

void DrawPipeRow(Canvas& picture, const Grid& g, std::int32_t row, double viewAngle, double viewCentreX,
                 double viewCentreY, bool showArrows, bool erase) {
    if (row < 1) return;
    PipeRowEntry& e = EntryOf(CachesFor(g).pipes, row);
    PipeDrawing d;
    if (e.state == PipeRowEntry::Unread) {
        bool keep = true;
        const bool draws = ReadPipeRow(g, row, d, keep);
        if (keep) {
            e.pipe = d;
            e.state = draws ? PipeRowEntry::Pipe : PipeRowEntry::NoPipe;
        }
        if (!draws) return;
    } else if (e.state == PipeRowEntry::Pipe) {
        d = e.pipe;
    } else {
        return;
    }
    if (viewAngle != kNoViewRotation) {
        d.viewAngle = viewAngle;
        d.viewCentreX = viewCentreX;
        d.viewCentreY = viewCentreY;
    }
    d.drawArrows = showArrows;
    d.notXorPen = erase;
    DrawPipe(picture, d);
}

void DrawTrenchEdges(Canvas& p, const double (&x)[4], const double (&y)[4], double arcRadius, double halfWidth) {
    PenStateGuard pen(p);
    p.setDrawWidth(1);
    p.setDrawStyle(2);
    const Colour c = gTrenchColour;
    if (arcRadius == 0) {
        p.Line(x[0], y[0], x[1], y[1], c);
        p.Line(x[2], y[2], x[3], y[3], c);
        return;
    }
    p.Circle(x[0], y[0], std::fabs(arcRadius + halfWidth), c, x[2], x[3]);
    p.Circle(x[0], y[0], std::fabs(arcRadius - halfWidth), c, x[2], x[3]);
}

bool TrenchRowShape(const Grid& g, std::int32_t row, double viewAngle, double viewCentreX, double viewCentreY,
                    TrenchShape& shape) {
    if (row < 1) return false;
    TrenchRowEntry& e = EntryOf(CachesFor(g).trenches, row);
    if (!e.read) {
        // Only the radius is wanted from the pipe's row here.
        const double r = worksheets::CellNumber(g, kPipesSheet, gColPipeRadius, row);
        TrenchEdgesInput read;
        e.ok = ReadTrenchEdgesRow(g, row, read);
        e.radius = r;
        e.input = std::move(read);
        e.read = true;
    }
    const double radius = e.radius;
    const TrenchEdgesInput& in = e.input;
    TrenchEdgePoints edges;
    if (!e.ok || !TrenchEdges(in, gWideTrenchDepth, edges)) return false;
    shape = TrenchShape{};
    if (radius == 0) {
        double x[4] = {edges.aDown.x, edges.aUp.x, edges.bDown.x, edges.bUp.x};
        double y[4] = {edges.aDown.y, edges.aUp.y, edges.bDown.y, edges.bUp.y};
        if (viewAngle != 0)
            for (int k = 0; k < 4; ++k) ROTATEXYCLOCKWISEAROUNDAB(x[k], y[k], viewAngle, viewCentreX, viewCentreY, x[k], y[k]);
        for (int k = 0; k < 4; ++k) {
            shape.x[k] = x[k];
            shape.y[k] = y[k];
        }
        return true;
    }
    // A curved pipe's trench: arcs about the pipe's centre, between the walls.
    double dx = in.down.x, dy = in.down.y, ux = in.up.x, uy = in.up.y;
    OffsetLineEnds(dx, dy, in.down.offset, ux, uy, in.up.offset, dx, dy, ux, uy);
    double arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(ux, uy, dx, dy, radius, arcLength, bUp, bDown, cx, cy, chord, sweep)) return false;
    double start = bUp, end = bDown, drawRadius = 0;
    CurvedPipeDrawPoints(true, ux, uy, dx, dy, radius, cx, cy, bUp, bDown, edges.halfWidth, in.down.nodeType,
                         in.up.nodeType, start, end, drawRadius, in.down.rotation, in.up.rotation);
    double a1 = HALF_PI - start, a2 = HALF_PI - end;
    if (a1 < 0) a1 += TWO_PI;
    if (a2 < 0) a2 += TWO_PI;
    if (drawRadius > 0) std::swap(a1, a2);
    if (viewAngle != 0) {
        // Turned clockwise: the centre moves, the arc angles (anticlockwise
        // from east) fall by the turn.
        ROTATEXYCLOCKWISEAROUNDAB(cx, cy, viewAngle, viewCentreX, viewCentreY, cx, cy);
        a1 = std::fmod(std::fmod(a1 - viewAngle, TWO_PI) + TWO_PI, TWO_PI);
        a2 = std::fmod(std::fmod(a2 - viewAngle, TWO_PI) + TWO_PI, TWO_PI);
    }
    shape.x = {cx, 0, a1, a2};
    shape.y = {cy, 0, 0, 0};
    shape.arcRadius = radius;
    shape.halfWidth = edges.halfWidth;
    return true;
}

void DrawTrenchRow(Canvas& p, const Grid& g, std::int32_t row, double viewAngle, double viewCentreX,
                   double viewCentreY) {
    TrenchShape shape;
    if (!TrenchRowShape(g, row, viewAngle, viewCentreX, viewCentreY, shape)) return;
    const double x[4] = {shape.x[0], shape.x[1], shape.x[2], shape.x[3]};
    const double y[4] = {shape.y[0], shape.y[1], shape.y[2], shape.y[3]};
    DrawTrenchEdges(p, x, y, shape.arcRadius, shape.halfWidth);
}

}  // namespace fluvanta
