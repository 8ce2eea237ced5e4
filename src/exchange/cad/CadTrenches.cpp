#include "exchange/cad/CadTrenches.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/cad/CadPipes.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "exchange/terrain/TrenchExport.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {
constexpr double kHalfPi = 3.14159265358979 / 2;

void AddTrenchPolyline(CadDocument& doc, const std::vector<std::array<double, 2>>& pts,
                       const std::vector<double>& bulges, const std::string& layer) {
    cad::Entity& e = doc.addLightWeightPolyline(pts);
    auto* p = e.as<cad::LwPolylineData>();
    for (std::size_t j = 0; j < bulges.size() && j < p->vertices.size(); ++j) p->vertices[j].bulge = bulges[j];
    e.layer = layer;
}
}  // namespace

void ExportTrenches_2D3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportTrenches_2D3D";
    if (!gTrenchPattern) {
        AppendProblem(problems, kProc, "the trench widths along the pipes are not known in this version; no trenches.");
        return;
    }
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.downId.empty() && p.upId.empty()) continue;
            const std::string name = "pipe " + p.downId + "~" + p.upId;
            const PipeDetails* def = p.type.empty() ? nullptr : FindPipeDef(p.type);
            if (!def) {
                AppendProblem(problems, kProc, name + ": its type \"" + p.type + "\" is not in the library; no trench.");
                continue;
            }
            NodeValues up;
            GetNodeValues(grid, p.upId, up);
            if (up.row < 1) {
                AppendProblem(problems, kProc, name + ": node " + p.upId + " is not on the Nodes sheet; no trench.");
                continue;
            }
            double downE = 0, downN = 0;
            if (IsJunctionID(p.downId)) {
                const auto f = Split(p.jNode, ",");
                downE = f.size() > 0 ? Val(f[0]) : 0;
                downN = f.size() > 1 ? Val(f[1]) : 0;
            } else {
                NodeValues down;
                GetNodeValues(grid, p.downId, down);
                if (down.row < 1) {
                    AppendProblem(problems, kProc, name + ": node " + p.downId + " is not on the Nodes sheet; no trench.");
                    continue;
                }
                downE = down.easting;
                downN = down.northing;
            }
            int pattern = 0;
            double chainage = 0;
            if (!gTrenchPattern(grid, row, pattern, chainage) || pattern < 1 || pattern > 4) {
                AppendProblem(problems, kProc, name + ": its trench widths are not known; no trench.");
                continue;
            }
            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            if (PipeLineBetweenWalls(grid, row, p.guid, 3, dX, dY, uX, uY, "", plan) == kWallLengthNotComputed) {
                AppendProblem(problems, kProc, name + ": its ends cannot be placed; no trench.");
                continue;
            }
            const double shallow = def->pShallowDepth * 0.5, deep = def->pDeepDepth * 0.5;
            const double w1 = pattern == 1 || pattern == 3 ? shallow : deep;
            const double w2 = pattern == 1 ? deep : pattern == 2 ? shallow : w1;
            const bool steps = pattern == 1 || pattern == 2;
            double b = 0, dist = 0;
            Join(downE, downN, up.easting, up.northing, b, dist);
            const std::string layer = def->pCADlayer + "_Trenches";
            for (const double side : {b - kHalfPi, b + kHalfPi}) {
                const bool left = side < b;
                std::vector<std::array<double, 2>> pts;
                std::vector<double> bulges;
                auto off = [&](double x, double y, double w) {
                    double ox = 0, oy = 0;
                    Polar(x, y, side, w, ox, oy);
                    pts.push_back({ox, oy});
                };
                const double chord = std::hypot(uX - dX, uY - dY);
                if (p.radius == 0 || !steps) {
                    off(dX, dY, w1);
                    if (steps) {
                        double cx = 0, cy = 0;
                        Polar(downE, downN, b, chainage, cx, cy);
                        off(cx, cy, w1);
                        off(cx, cy, w2);
                        off(uX, uY, w2);
                        bulges = {0, 0, 0, 0};
                    } else {
                        off(uX, uY, w1);
                        bulges = {p.radius == 0 ? 0 : PipeBulge(p.radius, chord), 0};
                    }
                } else {
                    // Concentric arcs through the wall points, walked from the down end.
                    const cogoPoint a(dX, dY, 0), z(uX, uY, 0);
                    auto along = [&](double w) {
                        double start = 0, inter = chainage > 0 ? chainage : 0, end = 0;
                        if (inter <= 0) inter = 1e-9 + std::hypot(uX - dX, uY - dY) * 2;  // one step: both ends
                        return a.CalcPointsAlongLine(&z, start, inter, end, left ? -w : w, left ? -w : w, -p.radius, "");
                    };
                    const auto first = along(w1), second = along(w2);
                    if (!first || !second || first->empty() || second->empty()) {
                        AppendProblem(problems, kProc, name + ": its arc cannot be laid; no trench.");
                        break;
                    }
                    const cogoPoint& f1 = first->front();
                    const cogoPoint& f2 = chainage > 0 && first->size() > 1 ? (*first)[1] : first->front();
                    const cogoPoint& s2 = chainage > 0 && second->size() > 1 ? (*second)[1] : second->front();
                    const cogoPoint& s4 = second->back();
                    pts = {{f1.Easting, f1.Northing}, {f2.Easting, f2.Northing}, {s2.Easting, s2.Northing},
                           {s4.Easting, s4.Northing}};
                    const double theta = 4 * std::atan(std::fabs(PipeBulge(p.radius, chord)));
                    const double theta1 = std::min(theta, chainage / std::fabs(p.radius));
                    const double sign = p.radius < 0 ? -1 : 1;
                    bulges = {sign * std::tan(theta1 / 4), 0, sign * std::tan((theta - theta1) / 4), 0};
                }
                AddTrenchPolyline(doc, pts, bulges, layer);
            }
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

}  // namespace fluvanta::exchange
