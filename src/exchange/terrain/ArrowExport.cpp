#include "exchange/terrain/ArrowExport.h"

#include "common/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

namespace {
constexpr const char* kProc = "ExportArrows";
constexpr double kBarbLengthArrowExport = 0.5;
constexpr double kBarbAngleArrowExport = PI / 8;

// The arrow of one Pipes row; `colour` is the row's pipe colour (0 without
// a definition), known before anything can fail.
void ArrowOfRow(std::string& gpf, const Grid& grid, std::string& problems, const std::string& code,
                std::int32_t row, std::int32_t& colour) {
    const double p = gArrowSpacing;
    try {
        PipeValues v;
        GetPipeRowValues(grid, row, v);
        if (!v.type.empty())
            if (const PipeDetails* d = FindPipeDef(v.type)) colour = d->pColor;
        if (v.downId.empty() && v.upId.empty()) return;
        const std::string name = v.downId + "~" + v.upId;
        double w1 = 0, w2 = 0, w3 = 0, w4 = 0, plan = 0;
        const double L = PipeLineBetweenWalls(grid, row, v.guid, gUsersLengthChoice, w1, w2, w3, w4, "", plan);
        NodeValues up;
        GetNodeValues(grid, v.upId, up);
        double dE = 0, dN = 0;
        bool found = up.row > 0 && WallEndsPlaced(L, v.guid);
        if (found && IsJunctionID(v.downId)) {
            found = ReadJunctionNodePoint(v.jNode, dE, dN);
        } else if (found) {
            NodeValues down;
            GetNodeValues(grid, v.downId, down);
            found = down.row > 0;
            dE = down.easting;
            dN = down.northing;
        }
        if (!found) {
            AppendProblem(problems, kProc, "pipe " + name + ": its ends cannot be placed; no arrow.");
            return;
        }
        // A pipe of no length has its arrow at its down level.
        const double g = L > 0 ? (v.upOutlet - v.downInlet) / L : 0;
        double z = (p / 100) * L * g + v.downInlet;
        double tE = 0, tN = 0, b = 0, dist = 0;
        const double along = (1 - p / 100) * L;
        if (v.radius == 0) {
            Join(up.easting, up.northing, dE, dN, b, dist);
            Polar(up.easting, up.northing, b, along, tE, tN);
        } else if (along <= 0) {
            // The tip at the down end; a series with no interval would
            // never end.
            tE = dE;
            tN = dN;
            z = v.downInlet;
            Join(up.easting, up.northing, dE, dN, b, dist);
        } else {
            const cogoPoint from(up.easting, up.northing, v.upOutlet), to(dE, dN, v.downInlet);
            double end = 0;
            const auto tip = from.PointAlongLine(&to, along, v.upOffset, v.downOffset, v.radius, end);
            if (!tip) {
                AppendProblem(problems, kProc, "pipe " + name + ": no point along its arc; no arrow.");
                return;
            }
            // The tip's level stays the one p percent of the way from the down
            // level, as on a straight pipe: the points' own levels run by the
            // chord's grade and overshoot along an arc.
            tE = tip->Easting;
            tN = tip->Northing;
            b = ArrowBearingOnArc(up.easting, up.northing, tE, tN, dE, dN, v.radius);
        }
        double b1E, b1N, b2E, b2N;
        Polar(tE, tN, b - kBarbAngleArrowExport, -kBarbLengthArrowExport, b1E, b1N);
        Polar(tE, tN, b + kBarbAngleArrowExport, -kBarbLengthArrowExport, b2E, b2N);
        AppendGroundPlotRecord(gpf, code, kStart, colour, b1E, b1N, z);
        AppendGroundPlotRecord(gpf, code, kPlain, colour, tE, tN, z);
        AppendGroundPlotRecord(gpf, code, kPlain, colour, b2E, b2N, z);
    } catch (const RuntimeError& e) {
        AppendProblem(problems, kProc, e);
    }
}

}  // namespace

void ExportArrows(std::string& gpf, const Grid& grid, std::string& problems, const std::string& label) {
    gArrowCodes.clear();
    std::string code;
    for (char c : label)
        if (c != ' ') code += c;
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        std::int32_t colour = 0;
        ArrowOfRow(gpf, grid, problems, code, row, colour);
        // The arrows' one code comes with the first row, in that pipe's
        // colour, whatever the row gave: the list holds it whenever the
        // Pipes sheet holds a row.
        if (row == 1) gArrowCodes.push_back({code, false, "-SOLID", colour, 0.2, "Arrows"});
    }
}

}  // namespace fluvanta::exchange
