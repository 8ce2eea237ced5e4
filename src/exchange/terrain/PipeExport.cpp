#include "exchange/terrain/PipeExport.h"

#include <vector>

#include "common/geometry/CogoPoint.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

double PointIntervalByLength(double length) {
    if (length > 100) return 10;
    if (length > 50) return 5;
    if (length > 25) return 2;
    return 1;
}

void ExportPipes(std::string& gpf, const Grid& grid, std::string& problems, int labelChoice) {
    constexpr const char* kProc = "ExportPipes";
    gPipeCodes.clear();
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.downId.empty() && p.upId.empty()) continue;
            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            const double length = PipeLineBetweenWalls(grid, row, p.guid, 3, dX, dY, uX, uY, "", plan);
            if (!WallEndsPlaced(length, p.guid)) {
                AppendProblem(problems, kProc,
                              "pipe " + p.downId + "~" + p.upId +
                                  ": its ends cannot be placed (a node missing or the arc too tight); left out.");
                continue;
            }
            std::string cls, layer, feature;
            double dia = 0;
            std::int32_t colour = 0;
            if (!p.type.empty())
                if (const PipeDetails* d = FindPipeDef(p.type)) {
                    cls = d->pClassType;
                    layer = d->pCADlayer;
                    feature = d->pFeature;
                    dia = d->pInternalDia;
                    colour = d->pColor;
                }
            const std::string code = BaseCode(labelChoice, cls, p.type, layer);
            struct P3 {
                double e, n, l;
            };
            std::vector<P3> pts;
            if (p.radius == 0) {
                pts = {{dX, dY, p.downInlet}, {uX, uY, p.upOutlet}};
            } else {
                const cogoPoint from(uX, uY, p.upOutlet), to(dX, dY, p.downInlet);
                double start = 0, inter = PointIntervalByLength(length), end = 0;
                if (auto along = from.CalcPointsAlongLine(&to, start, inter, end, 0, 0, p.radius, "")) {
                    // Levels by distance along the arc, ending at the down end's invert.
                    LevelByDistanceAlong(*along, p.upOutlet, p.downInlet, inter, end);
                    for (const auto& c : *along) pts.push_back({c.Easting, c.Northing, c.Altitude});
                }
            }
            for (std::size_t i = 0; i < pts.size(); ++i)
                AppendGroundPlotRecord(gpf, code, (i == 0 ? kStart : kPlain) | kNoLevel, colour, pts[i].e, pts[i].n,
                                       pts[i].l);
            AddFeatureCode(gPipeCodes, {code, false, "-" + UCase(feature), colour, dia, layer});
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

}  // namespace fluvanta::exchange
