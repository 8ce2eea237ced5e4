#include "sections/long/SeriesData.h"

#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/alignment/StringSlotManagement.h"
#include "ground/alignment/StringSlots.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"

namespace fluvanta::sections {

namespace {

// Rows 1..n of every horizontal table of slot 0 (grown by ten beyond the need).
void EnsureStringRows(StringSlot& s, std::int32_t n) {
    if (s.horzChainage.upper() >= n) return;
    const std::int32_t up = n + 10;
    s.horzChainage.redimPreserve(up);
    s.horzStartChainage.redimPreserve(up);
    s.horzEasting.redimPreserve(up);
    s.horzNorthing.redimPreserve(up);
    s.horzBearing.redimPreserve(up);
    s.horzRadius.redimPreserve(up);
    s.horzTransition.redimPreserve(up);
}

double Wrap2Pi(double b) {
    if (b > 2 * PI) b -= 2 * PI;
    if (b < 0) b += 2 * PI;
    return b;
}

// The ID of series node i (1..N + 1 for N pipes): the up node of pipe i; for
// the last node, or where pipe i is not on the Pipes sheet (its GUID unknown),
// the down node of pipe i - 1. Empty when neither pipe is known.
std::string SeriesNodeId(const std::vector<PipeValues>& pipes, std::size_t i) {
    if (i >= 1 && i <= pipes.size() && pipes[i - 1].row > 0) return pipes[i - 1].upId;
    if (i >= 2 && i - 2 < pipes.size() && pipes[i - 2].row > 0) return pipes[i - 2].downId;
    return {};
}

// The down node of pipe k (1-based): its own, or where the pipe is not known
// the up node of the pipe after it.
std::string SeriesDownNodeId(const std::vector<PipeValues>& pipes, std::size_t k) {
    if (pipes[k - 1].row > 0) return pipes[k - 1].downId;
    if (k < pipes.size() && pipes[k].row > 0) return pipes[k].upId;
    return {};
}

// The plan position of series node i with the ID `id`: its Nodes row's, or
// for a junction (the down end of a junction pipe, which has no Nodes row)
// the J Node point of the pipe that ends there. False when neither gives one.
bool SeriesNodeXY(const std::vector<PipeValues>& pipes, std::size_t i, const std::string& id, const Grid& grid,
                  double& easting, double& northing) {
    if (FindNodeXY(id, grid, easting, northing)) return true;
    if (i < 2 || i - 2 >= pipes.size() || !IsJunctionID(id)) return false;
    const PipeValues& before = pipes[i - 2];
    return before.row > 0 && before.downId == id && ReadJunctionNodePoint(before.jNode, easting, northing);
}

std::vector<PipeValues> SeriesPipes(const std::vector<std::string>& series, const Grid& grid) {
    std::vector<PipeValues> pipes(series.size());
    for (std::size_t k = 0; k < series.size(); ++k) GetPipeValuesByGuid(grid, series[k], pipes[k]);
    return pipes;
}

}  // namespace

double SeriesStepLength(double x1, double y1, double x2, double y2, double radius) {
    if (radius != 0) {
        double arc = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
        if (ArcFromChord(x1, y1, x2, y2, radius, arc, sb, eb, cx, cy, chord, sweep)) return arc;
    }
    return Distance(x1, y1, x2, y2);
}

void PopulateStringArrays(const std::vector<std::string>& series, const Grid& grid, std::int32_t& NumHz) {
    // A string read into slot 0 gives the slot up whole, its name with it:
    // asked for again it is read afresh, never taken for the run.
    std::int16_t zero = 0;
    FreeStringSlot(zero);
    StringSlot& s = StringSlotAt(0);
    s.horzCount = 0;
    for (auto* t : {&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing, &s.horzBearing,
                    &s.horzRadius, &s.horzTransition})
        t->redim(kStringRows);
    if (series.empty()) return;

    const std::vector<PipeValues> pipes = SeriesPipes(series, grid);
    double total = 0, lastBearing = 0, lastRadius = 0, endE = 0, endN = 0;
    for (std::size_t k = 1; k <= pipes.size(); ++k) {
        const PipeValues& p = pipes[k - 1];
        // A pipe whose GUID is unknown runs between the nodes of the pipes beside it.
        double upE = 0, upN = 0, dnE = 0, dnN = 0;
        const std::string upId = SeriesNodeId(pipes, k), downId = SeriesDownNodeId(pipes, k);
        SeriesNodeXY(pipes, k, upId, grid, upE, upN);
        SeriesNodeXY(pipes, k + 1, downId, grid, dnE, dnN);
        const double radius = p.row > 0 ? p.radius : 0;
        double bearing = 0, dist = 0;
        Join(upE, upN, dnE, dnN, bearing, dist);
        double startBearing = bearing, endBearing = bearing, length = dist;
        if (radius != 0) {
            double arc = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
            if (ArcFromChord(upE, upN, dnE, dnN, radius, arc, sb, eb, cx, cy, chord, sweep)) {
                // A right-hand (positive) curve turns clockwise: its bearing
                // grows along the arc, the chord lying half the sweep between.
                const double half = radius > 0 ? sweep / 2 : -sweep / 2;
                startBearing = Wrap2Pi(bearing - half);
                endBearing = Wrap2Pi(bearing + half);
                length = arc;
            }
        }
        ++NumHz;
        EnsureStringRows(s, NumHz);
        s.horzChainage[NumHz] = total;
        s.horzStartChainage[NumHz] = total;
        s.horzEasting[NumHz] = upE;
        s.horzNorthing[NumHz] = upN;
        s.horzBearing[NumHz] = startBearing;
        s.horzRadius[NumHz] = radius;
        s.horzTransition[NumHz] = 0;
        total += length;
        lastBearing = endBearing;
        lastRadius = radius;
        endE = dnE;
        endN = dnN;
    }
    ++NumHz;
    EnsureStringRows(s, NumHz);
    s.horzChainage[NumHz] = total;
    s.horzStartChainage[NumHz] = 0;
    s.horzEasting[NumHz] = endE;
    s.horzNorthing[NumHz] = endN;
    s.horzBearing[NumHz] = Wrap2Pi(lastBearing + PI);
    s.horzRadius[NumHz] = lastRadius;
    s.horzTransition[NumHz] = 0;
    s.horzCount = NumHz;
    s.slotUsed = true;
}

void BuildArrays(const std::vector<std::string>& series, const Grid& grid, LsBandArrays& a) {
    if (series.empty()) return;
    const std::size_t M = series.size() + 1;
    auto dimD = [&](std::vector<double>& v) { v.assign(M + 1, 0.0); };
    auto dimS = [&](std::vector<std::string>& v) { v.assign(M + 1, std::string{}); };
    for (auto* v : {&a.lsX, &a.lsY, &a.lsZ, &a.lsWidth, &a.lsLength, &a.lsDepth, &a.lsRotn, &a.lsRadi, &a.lsDia,
                    &a.lsInvT, &a.lsInvB, &a.lsBed, &a.lsGrad})
        dimD(*v);
    for (auto* v : {&a.lsID, &a.lsTypeM, &a.lsTypeP}) dimS(*v);
    a.lsGradReal.assign(M + 1, false);

    const std::vector<PipeValues> pipes = SeriesPipes(series, grid);

    for (std::size_t i = 1; i <= M; ++i) {
        const std::string id = SeriesNodeId(pipes, i);
        NodeValues n;
        if (!id.empty()) GetNodeValues(grid, id, n);
        a.lsID[i] = id;
        if (n.row > 0) {
            a.lsX[i] = n.easting;
            a.lsY[i] = n.northing;
            a.lsZ[i] = n.coverLevel;
            a.lsTypeM[i] = n.type;
            a.lsWidth[i] = GetManholeWidth(n.type);
            a.lsLength[i] = GetManholeLength(n.type);
            a.lsDepth[i] = n.depth + std::fabs(GetNodeExcavation(grid, id));
            a.lsRotn[i] = n.rotation;
            a.lsInvT[i] = n.invertLevel;
            a.lsInvB[i] = n.invertLevel;
        } else {
            SeriesNodeXY(pipes, i, id, grid, a.lsX[i], a.lsY[i]);  // a junction: where its J Node puts it
        }
        if (i < M && pipes[i - 1].row > 0) {
            const PipeValues& p = pipes[i - 1];
            a.lsRadi[i] = p.radius;
            a.lsTypeP[i] = p.type;
            double dia = 0, wall = 0;
            GetPipeRowDiaAndWall(grid, p.row, dia, wall);
            a.lsDia[i] = dia;
            double up = a.lsInvT[i], down = a.lsInvB[i];
            GetPipeRowEndLevels(grid, p.row, up, down);
            a.lsInvT[i] = up;
            a.lsInvB[i] = down;
            a.lsBed[i] = GetPipeBedDepth(p.type);
            double g = 0;
            a.lsGradReal[i] = GetPipeRowGradient(grid, p.row, g);
            a.lsGrad[i] = g;
        }
    }
    a.szArray = static_cast<std::int32_t>(M);
}

}  // namespace fluvanta::sections
