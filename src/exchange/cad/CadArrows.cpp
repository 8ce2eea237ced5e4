#include "exchange/cad/CadArrows.h"

#include <algorithm>

#include "common/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {
constexpr double kBarbAngle = 0.39269908169872375;  // an eighth of a half turn
constexpr double kBarbLength = 0.5;

void ExportArrowsCadArrows(CadDocument& doc, const Grid& grid, std::string& problems, bool threeD) {
    constexpr const char* kProc = "ExportArrows_2D";
    const double p = gArrowSpacing;
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues v;
            GetPipeRowValues(grid, row, v);
            if (v.downId.empty() && v.upId.empty()) continue;
            const std::string name = "pipe " + v.downId + "~" + v.upId;
            const PipeDetails* def = v.type.empty() ? nullptr : FindPipeDef(v.type);
            if (!def) {
                AppendProblem(problems, kProc, name + ": its type \"" + v.type + "\" is not in the library; no arrow.");
                continue;
            }
            NodeValues up;
            GetNodeValues(grid, v.upId, up);
            if (up.row < 1) {
                AppendProblem(problems, kProc, name + ": node " + v.upId + " is not on the Nodes sheet; no arrow.");
                continue;
            }
            double downE = 0, downN = 0;
            if (IsJunctionID(v.downId)) {
                // A junction's point is its J Node text; without one the
                // arrow would be aimed at the origin.
                if (!ReadJunctionNodePoint(v.jNode, downE, downN)) {
                    AppendProblem(problems, kProc,
                                  name + ": the J Node \"" + v.jNode + "\" of junction " + v.downId +
                                      " is not a point; no arrow.");
                    continue;
                }
            } else {
                NodeValues down;
                GetNodeValues(grid, v.downId, down);
                if (down.row < 1) {
                    AppendProblem(problems, kProc, name + ": node " + v.downId + " is not on the Nodes sheet; no arrow.");
                    continue;
                }
                downE = down.easting;
                downN = down.northing;
            }
            double length = v.length;
            if (threeD) {
                double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
                length = PipeLineBetweenWalls(grid, row, v.guid, gUsersLengthChoice, dX, dY, uX, uY, "", plan);
                if (!WallEndsPlaced(length, v.guid)) {
                    AppendProblem(problems, kProc, name + ": its ends cannot be placed; no arrow.");
                    continue;
                }
            }
            double tipX = 0, tipY = 0, tipZ = 0, b = 0, dist = 0;
            if (v.radius == 0) {
                Join(up.easting, up.northing, downE, downN, b, dist);
                Polar(up.easting, up.northing, b, (1 - p / 100) * length, tipX, tipY);
                if (threeD) {
                    if (length == 0) {
                        AppendProblem(problems, kProc, name + ": its length is 0; the arrow is at its down level.");
                        tipZ = v.downInlet;
                    } else {
                        const double grade = (v.upOutlet - v.downInlet) / length;
                        tipZ = v.downInlet + p / 100 * length * grade;
                    }
                }
            } else {
                const double q = std::clamp(p, 0.0, 100.0);
                const cogoPoint a(up.easting, up.northing, threeD ? v.upOutlet : 0);
                const cogoPoint bPt(downE, downN, threeD ? v.downInlet : 0);
                const double interval = (1 - q / 100) * length;
                double end = 0;
                if (threeD && length == 0)
                    AppendProblem(problems, kProc, name + ": its length is 0; the arrow is on its up node.");
                if (interval <= 0) {
                    // At 100 percent (or on a pipe of no length) the tip is
                    // on the up node.
                    tipX = a.Easting;
                    tipY = a.Northing;
                    tipZ = a.Altitude;
                } else {
                    const auto tip = a.PointAlongLine(&bPt, interval, v.upOffset, v.downOffset, v.radius, end);
                    if (!tip) {
                        AppendProblem(problems, kProc, name + ": no place for its arrow.");
                        continue;
                    }
                    tipX = tip->Easting;
                    tipY = tip->Northing;
                    // The level by the distance along the arc (the point's own
                    // level follows the chord's grade).
                    tipZ = end > 0 ? a.Altitude + (bPt.Altitude - a.Altitude) * std::min(1.0, interval / end)
                                   : tip->Altitude;
                }
                b = ArrowBearingOnArc(up.easting, up.northing, tipX, tipY, downE, downN, v.radius);
            }
            double vx[3][2];
            ArrowVertices(tipX, tipY, b, vx);
            const std::string layer = def->pCADlayer + "_Arrows";
            if (threeD) {
                AddCad3DPolyline(doc, {{vx[0][0], vx[0][1], tipZ}, {vx[1][0], vx[1][1], tipZ}, {vx[2][0], vx[2][1], tipZ}},
                                 false, 0, layer);
            } else {
                cad::Entity& e =
                    doc.addLightWeightPolyline({{vx[0][0], vx[0][1]}, {vx[1][0], vx[1][1]}, {vx[2][0], vx[2][1]}});
                e.layer = layer;
                CadDocument::setColour(e, CadColour(0));
            }
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}
}  // namespace

void ArrowVertices(double x, double y, double bearing, double out[3][2]) {
    Polar(x, y, bearing - kBarbAngle, -kBarbLength, out[0][0], out[0][1]);
    out[1][0] = x;
    out[1][1] = y;
    Polar(x, y, bearing + kBarbAngle, -kBarbLength, out[2][0], out[2][1]);
}

void ExportArrows_2D(CadDocument& doc, const Grid& grid, std::string& problems) {
    ExportArrowsCadArrows(doc, grid, problems, false);
}
void ExportArrows_3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    ExportArrowsCadArrows(doc, grid, problems, true);
}

}  // namespace fluvanta::exchange
