#include "exchange/cad/CadNodes.h"

#include "common/document/DocumentState.h"
#include "common/geometry/NodeOutline.h"
#include "common/geometry/GeometryLibrary.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

cad::Entity& AddNodeCircle(CadDocument& doc, double x, double y, std::int32_t colourValue, double diameter,
                           double width, std::string_view layer) {
    const double r = diameter / 2 + width / 2;
    cad::Entity& e = doc.addLightWeightPolyline({{x - r, y}, {x + r, y}});
    auto* p = e.as<cad::LwPolylineData>();
    p->vertices[0].bulge = 1;
    p->vertices[1].bulge = 1;
    p->flags = 1;
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    p->constantWidth = width;
    return e;
}

cad::Entity& AddNodeRectangle(CadDocument& doc, const std::vector<PlanPoint>& corners, std::int32_t colourValue,
                              double width, std::string_view layer) {
    if (corners.size() < 4) throw RuntimeError(9, "Subscript out of range");
    cad::Entity& e = doc.addLightWeightPolyline({{corners[0].Easting, corners[0].Northing},
                                                 {corners[1].Easting, corners[1].Northing},
                                                 {corners[2].Easting, corners[2].Northing},
                                                 {corners[3].Easting, corners[3].Northing}});
    auto* p = e.as<cad::LwPolylineData>();
    p->flags = 1;
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    p->constantWidth = width;
    return e;
}

void ExportNodes_2D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportNodes_2D";
    const std::int32_t rows = grid.dataRowCnt(kNodesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        NodeValues v;
        try {
            GetNodeRowValues(grid, row, v);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
            continue;
        }
        // An empty row is no node: drawing it would put a chamber at (0, 0).
        if (v.id.empty()) continue;
        double length = 0.001, width = 0, wall = 0.001;
        std::string layer = "unknown";
        std::int32_t colour = 0;
        if (!v.type.empty())
            if (const ManholeDetails* m = FindManholeDef(v.type)) {
                length = m->mhLength;
                width = m->mhWidth;
                wall = m->mhWallWidth;
                layer = m->mhCADlayer;
                colour = m->mhColor;
            }
        std::string coverShape = "CIRCLE";
        double coverLength = gCoverDiameter, coverWidth = 0;
        if (!v.coverType.empty())
            if (const CoverDetails* c = FindCoverDef(v.coverType)) {
                coverShape = c->cvShape;
                coverLength = c->cvLength;
                coverWidth = c->cvWidth;
            }
        const double e = v.easting, n = v.northing;
        std::vector<PlanPoint> outline;
        PlanPoint coverCentre{e, n, 0};
        try {
            if (width <= 0) {
                AddNodeCircle(doc, e, n, colour, length, wall, layer);
                std::vector<PlanPoint> none;
                NodeOutlinePoints(none, {e, n, 0}, length, v.rotation, v.coverAngle, coverShape, coverLength,
                                  coverWidth, outline, coverCentre);
            } else {
                const double hw = width / 2 + wall / 2, hl = length / 2 + wall / 2;
                std::vector<PlanPoint> corners{{e - hw, n + hl, 0}, {e + hw, n + hl, 0}, {e + hw, n - hl, 0},
                                               {e - hw, n - hl, 0}};
                if (v.rotation != 0)
                    for (PlanPoint& c : corners)
                        ROTATEXYCLOCKWISEAROUNDAB(c.Easting, c.Northing, v.rotation, e, n, c.Easting, c.Northing);
                AddNodeRectangle(doc, corners, colour, wall, layer);
                NodeOutlinePoints(corners, {e, n, 0}, length, 0, v.coverAngle, coverShape, coverLength, coverWidth,
                                  outline, coverCentre);
            }
        } catch (const RuntimeError& err) {
            AppendProblem(problems, kProc, err);
            continue;
        }
        try {
            if (coverWidth <= 0 && coverLength > 0.01) {
                AddNodeCircle(doc, coverCentre.Easting, coverCentre.Northing, kCadCoverGrey, coverLength, 0, layer);
            } else if (outline.size() >= 4) {
                AddNodeRectangle(doc, outline, kCadCoverGrey, 0, layer);
            } else {
                AppendProblem(problems, kProc, "node " + v.id + ": its cover has no outline; left out.");
            }
        } catch (const RuntimeError& err) {
            AppendProblem(problems, kProc, err);
        }
    }
}

}  // namespace fluvanta::exchange
