#include "exchange/cad/CadNodes3D.h"

#include <algorithm>
#include <cmath>

#include "common/TextHelpers.h"
#include "common/document/DocumentState.h"
#include "common/geometry/NodeOutline.h"
#include "common/geometry/GeometryLibrary.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/cad/CadNodes.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

cad::Entity& AddNodeCircle3D(CadDocument& doc, const cad::Point3& centre, double diameter, double addedRadius,
                             double thickness, std::int32_t colourValue, std::string_view layer) {
    cad::Entity& e = doc.addCircle(centre, diameter / 2 + addedRadius);
    e.thickness = thickness;
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    return e;
}

void AddNodeOutline3D(CadDocument& doc, const std::vector<cad::Point3>& points, double thickness,
                      std::int32_t colourValue, std::string_view layer) {
    if (points.size() < 4) throw RuntimeError(9, "Subscript out of range");
    for (int i = 0; i < 4; ++i) {
        cad::Entity& e = doc.addLine(points[i], points[(i + 1) % 4]);
        e.thickness = thickness;
        e.layer = std::string(layer);
        CadDocument::setColour(e, CadColour(colourValue));
    }
}

namespace {

struct Stack {
    CadDocument& doc;
    std::string layer;
    std::int32_t colour = 0;
    bool circular = true;
    double z = 0;
    cad::Point3 centre, coverCentre;
    std::vector<cad::Point3> corners;
    double diameter = 0;
    bool shaft = false;

    void raise(double h) {
        z += h;
        centre.z = z;
        for (cad::Point3& c : corners) c.z = z;
        coverCentre.z = z;
    }
    // A piece of the chamber below the shaft: a circle about the node or the
    // outline of the corners.
    void chamberPiece(double h) {
        if (circular)
            AddNodeCircle3D(doc, centre, diameter, 0, h, colour, layer);
        else
            AddNodeOutline3D(doc, corners, h, colour, layer);
        raise(h);
    }
    void shaftPiece(double h) {
        AddNodeCircle3D(doc, coverCentre, diameter, 0, h, colour, layer);
        raise(h);
    }
    void slabPiece(double h) {
        if (shaft)
            shaftPiece(h);
        else
            chamberPiece(h);
    }
};

double Number(const Grid& g, std::int32_t col, std::int32_t row) {
    return col > 0 ? LeadingNumber(g.text(kNodeCompSheet, col, row)) : 0;
}

}  // namespace

void ExportNodes_3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportNodes_3D";
    const std::int32_t rows = grid.dataRowCnt(kNodeCompSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            const std::string id = grid.text(kNodeCompSheet, gColNodeCompId, row);
            if (id.empty()) continue;
            NodeValues v;
            GetNodeValues(grid, id, v);
            if (v.row < 1) {
                AppendProblem(problems, kProc, "node " + id + " is not on the Nodes sheet; left out.");
                continue;
            }
            double length = 0.001, width = 0, baseDepth = 0;
            Stack s{doc};
            s.layer = "unknown";
            if (!v.type.empty())
                if (const ManholeDetails* m = FindManholeDef(v.type)) {
                    length = m->mhLength;
                    width = m->mhWidth;
                    baseDepth = m->mhBaseDepth;
                    s.layer = m->mhCADlayer;
                    s.colour = m->mhColor;
                }
            std::string coverShape = "CIRCLE";
            double coverLength = gCoverDiameter, coverWidth = 0;
            if (!v.coverType.empty())
                if (const CoverDetails* c = FindCoverDef(v.coverType)) {
                    coverShape = c->cvShape;
                    coverLength = c->cvLength;
                    coverWidth = c->cvWidth;
                }
            const double excavation = std::fabs(Number(grid, gColNodeCompExcavation, row));
            const double coverDepth = Number(grid, gColNodeCompCoverDepth, row);
            const double e = v.easting, n = v.northing;
            const double z0 = v.coverLevel - (excavation + v.depth);
            s.z = z0;
            s.diameter = length;
            s.circular = width <= 0;
            s.centre = {e, n, z0};
            // Shaft pieces stand about the cover's centre, from the stack's
            // foot like every other piece (a shaft with nothing under it
            // included).
            s.coverCentre = {e, n, z0};
            std::vector<PlanPoint> outline;
            PlanPoint coverCentre{e, n, 0};
            if (s.circular) {
                std::vector<PlanPoint> none;
                NodeOutlinePoints(none, {e, n, z0}, length, v.rotation, v.coverAngle, coverShape, coverLength,
                                  coverWidth, outline, coverCentre);
            } else {
                std::vector<PlanPoint> corners{{e - width / 2, n + length / 2, z0}, {e + width / 2, n + length / 2, z0},
                                               {e + width / 2, n - length / 2, z0}, {e - width / 2, n - length / 2, z0}};
                if (v.rotation != 0)
                    for (PlanPoint& c : corners)
                        ROTATEXYCLOCKWISEAROUNDAB(c.Easting, c.Northing, v.rotation, e, n, c.Easting, c.Northing);
                for (const PlanPoint& c : corners) s.corners.push_back({c.Easting, c.Northing, z0});
                NodeOutlinePoints(corners, {e, n, z0}, length, 0, v.coverAngle, coverShape, coverLength, coverWidth,
                                  outline, coverCentre);
            }
            s.coverCentre.x = coverCentre.Easting;
            s.coverCentre.y = coverCentre.Northing;

            // The stack up to the slab, in column order.
            struct Group {
                const ColumnList* cols;
                bool shaft;
                bool done = false;
            } groups[3] = {{&gColsNodeCompChamberRings, false}, {&gColsNodeCompLandings, false},
                           {&gColsNodeCompShaftRings, true}};
            auto drawGroup = [&](Group& gr) {
                for (auto it = gr.cols->rbegin(); it != gr.cols->rend(); ++it) {
                    const double count = RingCount(Number(grid, *it, row));
                    if (count == 0) continue;
                    const double h = LeadingNumber(grid.text(kNodeCompSheet, *it, grid::kHeaderRow2));
                    if (gr.shaft) {
                        s.diameter = gShaftDiameter;
                        s.shaft = true;
                    }
                    for (double k = 0; k < count; ++k) gr.shaft ? s.shaftPiece(h) : s.chamberPiece(h);
                }
            };
            for (std::int32_t c = 1; c <= gColNodeCompSlabDepth; ++c) {
                double h = 0;
                bool single = true;
                if (c == gColNodeCompBaseDepth)
                    h = baseDepth;
                else if (c == gColNodeCompTaperDepth)
                    h = Number(grid, c, row);
                else if (c == gColNodeCompSlabDepth) {
                    h = Number(grid, c, row);
                    if (h != 0) s.slabPiece(h);
                    continue;
                } else if (c == gColNodeCompBaseToFirstRing)
                    h = Number(grid, c, row);
                else {
                    single = false;
                    for (Group& gr : groups) {
                        if (gr.cols->empty()) continue;
                        const auto [lo, hi] = std::minmax_element(gr.cols->begin(), gr.cols->end());
                        if (c < *lo || c > *hi) continue;
                        if (!gr.done) {
                            drawGroup(gr);
                            gr.done = true;
                        }
                        break;
                    }
                }
                if (single && h != 0) s.chamberPiece(h);
            }
            s.slabPiece(Number(grid, gColNodeCompMakeUp, row));

            // Other pieces and the cover.
            if (coverLength <= 0.01) continue;
            if (coverWidth <= 0) {
                for (std::int32_t c : gColsNodeCompOthers) {
                    const double h = Number(grid, c, row);
                    AddNodeCircle3D(doc, s.coverCentre, coverLength, 0, h, s.colour, s.layer);
                    s.raise(h);
                }
                s.coverCentre.z = v.coverLevel - coverDepth;
                AddNodeCircle3D(doc, s.coverCentre, coverLength, 0, coverDepth, kCadCoverGrey, s.layer);
            } else {
                if (outline.size() < 4) {
                    AppendProblem(problems, kProc, "node " + id + ": its cover has no outline; left out.");
                    continue;
                }
                std::vector<cad::Point3> pts(4);
                auto level = [&](double z) {
                    for (int i = 0; i < 4; ++i) pts[i] = {outline[i].Easting, outline[i].Northing, z};
                };
                for (std::int32_t c : gColsNodeCompOthers) {
                    const double h = Number(grid, c, row);
                    level(s.coverCentre.z);
                    if (h != 0) AddNodeOutline3D(doc, pts, h, s.colour, s.layer);
                    s.raise(h);
                }
                level(v.coverLevel - coverDepth);
                AddNodeOutline3D(doc, pts, coverDepth, kCadCoverGrey, s.layer);
            }
        } catch (const RuntimeError& err) {
            AppendProblem(problems, kProc, err);
        }
    }
}

}  // namespace fluvanta::exchange
