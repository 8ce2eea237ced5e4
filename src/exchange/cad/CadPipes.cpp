#include "exchange/cad/CadPipes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/geometry/CogoPoint.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "common/document/DocumentState.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

double PipeBulge(double radius, double chord) {
    if (IsStraightPath(radius, chord) || chord <= 0) return 0;
    const double half = std::min(1.0, chord / (2 * std::fabs(radius)));
    const double included = 2 * std::asin(half);
    return std::tan(included / 4) * (radius < 0 ? -1 : 1);
}

cad::Entity& AddPipePolyline(CadDocument& doc, double x1, double y1, double x2, double y2, double bulge1,
                             double bulge2, std::int32_t colourValue, double width, std::string_view layer,
                             std::string_view lineStyle) {
    cad::Entity& e = doc.addLightWeightPolyline({{x1, y1}, {x2, y2}});
    auto* p = e.as<cad::LwPolylineData>();
    p->vertices[0].bulge = bulge1;
    p->vertices[1].bulge = bulge2;
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    p->constantWidth = width;
    e.lineType = CadLinetypeName(lineStyle);
    return e;
}

void ExportPipes_2D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportPipes_2D";
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.guid.empty() && p.downId.empty() && p.upId.empty()) continue;
            const std::string name = "pipe " + p.downId + "~" + p.upId;
            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            const double length =
                PipeLineBetweenWalls(grid, row, p.guid, gUsersLengthChoice, dX, dY, uX, uY, "", plan);
            if (!WallEndsPlaced(length, p.guid)) {
                AppendProblem(problems, kProc, name + ": its ends cannot be placed; left out.");
                continue;
            }
            const PipeDetails* def = p.type.empty() ? nullptr : FindPipeDef(p.type);
            if (!def) {
                AppendProblem(problems, kProc, name + ": its type \"" + p.type + "\" is not in the library; left out.");
                continue;
            }
            const std::string style = UCase(def->pFeature);
            const double width = style == "SELECT..." || style == "SOLID" ? def->pInternalDia : 0;
            const double bulge = PipeBulge(p.radius, std::hypot(uX - dX, uY - dY));
            AddPipePolyline(doc, dX, dY, uX, uY, bulge, 0, def->pColor, width, def->pCADlayer, def->pFeature);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

void ExportPipes_3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportPipes_2D";
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.guid.empty() && p.downId.empty() && p.upId.empty()) continue;
            const std::string name = "pipe " + p.downId + "~" + p.upId;
            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            const double length =
                PipeLineBetweenWalls(grid, row, p.guid, gUsersLengthChoice, dX, dY, uX, uY, "", plan);
            if (!WallEndsPlaced(length, p.guid)) {
                AppendProblem(problems, kProc, name + ": its ends cannot be placed; left out.");
                continue;
            }
            const PipeDetails* def = p.type.empty() ? nullptr : FindPipeDef(p.type);
            if (!def) {
                AppendProblem(problems, kProc, name + ": its type \"" + p.type + "\" is not in the library; left out.");
                continue;
            }
            const double dia = def->pInternalDia;
            if (p.radius == 0) {
                cad::Entity& e = doc.addLine({dX, dY, p.downInlet}, {uX, uY, p.upOutlet});
                e.thickness = dia;
                e.layer = def->pCADlayer;
                CadDocument::setColour(e, CadColour(def->pColor));
                continue;
            }
            // Points along the arc from the up end to the down end.
            double interval = gCadSectionInterval;
            const double arc = length > 0 ? length : std::hypot(uX - dX, uY - dY);
            if (!(interval > 0) || arc / interval > 10000) interval = std::max(arc / 10000, 1e-6);
            auto along = [&](double raise) {
                const cogoPoint a(uX, uY, p.upOutlet + raise), b(dX, dY, p.downInlet + raise);
                double start = 0, inter = interval, end = 0;
                auto pts = a.CalcPointsAlongLine(&b, start, inter, end, 0, 0, p.radius, "");
                // Levels by the distance along the arc, so that the ends are at
                // the pipe's own levels (the points' levels run by the chord's
                // grade and overshoot on an arc).
                if (pts) LevelByDistanceAlong(*pts, a.Altitude, b.Altitude, inter, end);
                return pts;
            };
            const auto invert = along(0), crown = along(dia);
            if (!invert || !crown) {
                AppendProblem(problems, kProc, name + ": its arc cannot be laid; left out.");
                continue;
            }
            std::vector<cad::Point3> outline;
            outline.reserve(invert->size() + crown->size());
            for (const cogoPoint& q : *invert) outline.push_back({q.Easting, q.Northing, q.Altitude});
            for (auto it = crown->rbegin(); it != crown->rend(); ++it)
                outline.push_back({it->Easting, it->Northing, it->Altitude});
            AddCad3DPolyline(doc, outline, true, def->pColor, def->pCADlayer);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

}  // namespace fluvanta::exchange
