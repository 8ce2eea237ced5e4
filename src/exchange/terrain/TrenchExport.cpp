#include "exchange/terrain/TrenchExport.h"

#include <cmath>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "exchange/terrain/PipeExport.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

namespace {

constexpr const char* kProcTrenchExport = "ExportTrenches";
// The top outline stands this much wider on each side than the bottom.
constexpr double kTopMargin = 0.05;

struct P3TrenchExport {
    double e, n, l;
};
using Edge = std::vector<P3TrenchExport>;

void WriteEdge(std::string& gpf, const std::string& code, std::int32_t colour, const Edge& edge) {
    for (std::size_t k = 0; k < edge.size(); ++k)
        AppendGroundPlotRecord(gpf, code, k == 0 ? kStart : kPlain, colour, edge[k].e, edge[k].n, edge[k].l);
}

// The widths at the down end and the up end of the pipe by its pattern.
void EndWidths(int pattern, double shallow, double deep, double& downWidth, double& upWidth) {
    switch (pattern) {
        case 1: downWidth = shallow; upWidth = deep; break;
        case 2: downWidth = deep; upWidth = shallow; break;
        case 3: downWidth = upWidth = shallow; break;
        default: downWidth = upWidth = deep; break;
    }
}

}  // namespace

std::string UnknownTrenchTypeProblem(const std::string& downId, const std::string& upId, const std::string& type) {
    return "pipe " + downId + "~" + upId + ": its type \"" + type + "\" is not in the library; no trench.";
}

void ExportTrenches(std::string& gpf, const Grid& grid, std::string& problems, const std::string& label) {
    gTrenchCodes.clear();
    if (!gTrenchPattern) {
        AppendProblem(problems, kProcTrenchExport, "the trench widths are not known in this build; no trench was written.");
        return;
    }
    std::string code;
    for (char c : label)
        if (c != ' ') code += c;
    const std::int32_t colour = gTrenchColour;
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.downId.empty() && p.upId.empty()) continue;
            const std::string name = p.downId + "~" + p.upId;
            // Without its definition a pipe has no trench widths, wall or
            // bedding: a trench of no width at the invert would pass for one.
            const PipeDetails* def = p.type.empty() ? nullptr : FindPipeDef(p.type);
            if (!def) {
                AppendProblem(problems, kProcTrenchExport, UnknownTrenchTypeProblem(p.downId, p.upId, p.type));
                continue;
            }
            const double wall = def->pWallWidth, bed = def->pBedDepth;
            const double shallow = def->pShallowDepth, deep = def->pDeepDepth;
            const PipeRowEnds ends = ReadPipeEnds(grid, p);
            const PipeEnd& up = ends.up;
            const PipeEnd& down = ends.down;
            const bool junction = ends.junction;
            const bool found = up.found && down.found;
            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            double L = found ? PipeLineBetweenWalls(grid, row, p.guid, 3, dX, dY, uX, uY, "", plan) : 0;
            if (!found || !WallEndsPlaced(L, p.guid)) {
                AppendProblem(problems, kProcTrenchExport, "pipe " + name + ": its ends cannot be placed; no trench.");
                continue;
            }
            if (junction) {
                dX = down.easting;
                dY = down.northing;
                L = Distance(down.easting, down.northing, uX, uY);
            }
            int pattern = 4;
            double chainage = 0;
            if (!gTrenchPattern(grid, row, pattern, chainage)) {
                AppendProblem(problems, kProcTrenchExport, "pipe " + name + ": its trench widths are not known; no trench.");
                continue;
            }
            double downWidth = 0, upWidth = 0;
            EndWidths(pattern, shallow, deep, downWidth, upWidth);
            const bool changes = pattern == 1 || pattern == 2;
            const double bottomDown = p.downInlet - wall - bed, bottomUp = p.upOutlet - wall - bed;

            for (int outline = 0; outline < 2; ++outline) {
                const double margin = outline == 0 ? 0 : kTopMargin;
                const double levelDown = outline == 0 ? bottomDown : down.coverLevel;
                const double levelUp = outline == 0 ? bottomUp : up.coverLevel;
                Edge edges[2];
                if (p.radius == 0) {
                    double B = 0, dist = 0;
                    Join(down.easting, down.northing, up.easting, up.northing, B, dist);
                    // A pipe of no length has its change point at its down end.
                    const double f = L > 0 ? chainage / L : 0;
                    double cX = 0, cY = 0;
                    Polar(down.easting, down.northing, B, chainage, cX, cY);
                    const double levelC = f * (levelUp - levelDown) + levelDown;
                    struct Base {
                        double x, y, l, width;
                    };
                    std::vector<Base> bases = {{dX, dY, levelDown, downWidth}};
                    if (changes) {
                        bases.push_back({cX, cY, levelC, downWidth});
                        bases.push_back({cX, cY, levelC, upWidth});
                    }
                    bases.push_back({uX, uY, levelUp, upWidth});
                    for (int side = 0; side < 2; ++side) {
                        const double bearing = side == 0 ? B - HALF_PI : B + HALF_PI;
                        for (const auto& b : bases) {
                            P3TrenchExport v{0, 0, b.l};
                            Polar(b.x, b.y, bearing, b.width * 0.5 + margin, v.e, v.n);
                            edges[side].push_back(v);
                        }
                    }
                } else {
                    const cogoPoint from(uX, uY, levelUp), to(dX, dY, levelDown);
                    const double inter = PointIntervalByLength(L);
                    // The edges' levels run by distance along the arc, so
                    // that they end at the far end's level.
                    double entryBrg = 0, exitBrg = 0, arc = 0;
                    from.EntryAndExitBrg(&to, p.radius, entryBrg, exitBrg, arc);
                    for (int side = 0; side < 2; ++side) {
                        const double sign = side == 0 ? -1 : 1;
                        auto run = [&](double startDist, double endDist, double width) {
                            double s = startDist, i = inter, e = endDist;
                            const double off = sign * (width * 0.5 + margin);
                            if (auto pts = from.CalcPointsAlongLine(&to, s, i, e, off, off, p.radius, "")) {
                                LevelByDistanceAlong(*pts, levelUp, levelDown, s, i, e, arc);
                                for (const auto& c : *pts) edges[side].push_back({c.Easting, c.Northing, c.Altitude});
                            }
                        };
                        // A change point at either end (or beyond) leaves one width.
                        if (!changes || chainage <= 0 || chainage >= L) {
                            run(0, 0, changes && chainage <= 0 ? upWidth : downWidth);
                        } else {
                            run(0, L - chainage, upWidth);
                            run(L - chainage, 0, downWidth);
                        }
                    }
                }
                WriteEdge(gpf, code, colour, edges[0]);
                WriteEdge(gpf, code, colour, edges[1]);
            }
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProcTrenchExport, e);
        }
    }
    // One code for every trench of the run, made whenever the Pipes sheet
    // holds a row, whatever its rows gave.
    if (rows >= 1) gTrenchCodes.push_back({code, true, "-DOT", colour, 0.2, "Trenches"});
}

}  // namespace fluvanta::exchange
