#include "exchange/cad/CadTrenches.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/cad/CadPipes.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "exchange/terrain/TrenchExport.h"
#include "common/document/DocumentState.h"
#include "exchange/cad/CadExportSetup.h"
#include "network/calc/PipeEnds.h"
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
constexpr double kHalfPiCadTrenches = kPi15Digits / 2;

void AddTrenchPolyline(CadDocument& doc, const std::vector<std::array<double, 2>>& pts,
                       const std::vector<double>& bulges, const std::string& layer) {
    cad::Entity& e = doc.addLightWeightPolyline(pts);
    auto* p = e.as<cad::LwPolylineData>();
    for (std::size_t j = 0; j < bulges.size() && j < p->vertices.size(); ++j) p->vertices[j].bulge = bulges[j];
    e.layer = layer;
}
}  // namespace

struct TrenchModel {
    std::string name, layer;
    const PipeDetails* def = nullptr;
    double downE = 0, downN = 0, downCover = 0, upE = 0, upN = 0, upCover = 0;
    double downLevel = 0, upLevel = 0, radius = 0;
    int pattern = 0;
    double chainage = 0;
    double dX = 0, dY = 0, uX = 0, uY = 0, length = 0, bearing = 0;
    double w1 = 0, w2 = 0;  // half widths from the down end, and beyond the change point
    bool steps() const { return pattern == 1 || pattern == 2; }
};

// The trench of a Pipes row; false, with a line in the problems, when a
// look-up fails (the row is then left out rather than drawn with the
// values of the row before).
bool GatherTrenchModel(const Grid& grid, std::int32_t row, TrenchModel& m, std::string& problems) {
    constexpr const char* kProc = "ExportTrenches_2D3D";
    PipeValues p;
    GetPipeRowValues(grid, row, p);
    if (p.downId.empty() && p.upId.empty()) return false;
    m.name = "pipe " + p.downId + "~" + p.upId;
    m.def = p.type.empty() ? nullptr : FindPipeDef(p.type);
    if (!m.def) {
        AppendProblem(problems, kProc, UnknownTrenchTypeProblem(p.downId, p.upId, p.type));
        return false;
    }
    const PipeRowEnds ends = ReadPipeEnds(grid, p);
    if (!ends.up.found) {
        AppendProblem(problems, kProc, m.name + ": node " + p.upId + " is not on the Nodes sheet; no trench.");
        return false;
    }
    const bool junction = ends.junction;
    if (!ends.down.found) {
        AppendProblem(problems, kProc,
                      m.name + (junction ? ": its junction point is not known; no trench."
                                         : ": node " + p.downId + " is not on the Nodes sheet; no trench."));
        return false;
    }
    m.upE = ends.up.easting;
    m.upN = ends.up.northing;
    m.upCover = ends.up.coverLevel;
    m.downE = ends.down.easting;
    m.downN = ends.down.northing;
    m.downCover = ends.down.coverLevel;
    m.downLevel = p.downInlet;
    m.upLevel = p.upOutlet;
    m.radius = p.radius;
    if (!gTrenchPattern(grid, row, m.pattern, m.chainage) || m.pattern < 1 || m.pattern > 4) {
        AppendProblem(problems, kProc, m.name + ": its trench widths are not known; no trench.");
        return false;
    }
    double plan = 0;
    m.length = PipeLineBetweenWalls(grid, row, p.guid, 3, m.dX, m.dY, m.uX, m.uY, "", plan);
    if (!WallEndsPlaced(m.length, p.guid)) {
        AppendProblem(problems, kProc, m.name + ": its ends cannot be placed; no trench.");
        return false;
    }
    if (junction) m.length = std::hypot(m.uX - m.downE, m.uY - m.downN);
    const double shallow = m.def->pShallowDepth * 0.5, deep = m.def->pDeepDepth * 0.5;
    m.w1 = m.pattern == 1 || m.pattern == 3 ? shallow : deep;
    m.w2 = m.pattern == 1 ? deep : m.pattern == 2 ? shallow : m.w1;
    double dist = 0;
    Join(m.downE, m.downN, m.upE, m.upN, m.bearing, dist);
    m.layer = m.def->pCADlayer + "_Trenches";
    return true;
}

void ExportTrenches_2D3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportTrenches_2D3D";
    if (!gTrenchPattern) {
        AppendProblem(problems, kProc, "the trench widths along the pipes are not known in this version; no trenches.");
        return;
    }
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            TrenchModel m;
            if (!GatherTrenchModel(grid, row, m, problems)) continue;
            const PipeDetails* def = m.def;
            const std::string& name = m.name;
            const int pattern = m.pattern;
            const double chainage = m.chainage;
            const double dX = m.dX, dY = m.dY, uX = m.uX, uY = m.uY, downE = m.downE, downN = m.downN;
            struct {
                double radius;
            } p{m.radius};
            const double w1 = m.w1, w2 = m.w2, b = m.bearing;
            const bool steps = m.steps();
            const std::string& layer = m.layer;
            (void)def;
            (void)pattern;
            for (const double side : {b - kHalfPiCadTrenches, b + kHalfPiCadTrenches}) {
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
                        bulges = {PipeBulge(p.radius, chord), 0};  // 0 on a straight pipe
                    }
                } else {
                    // Concentric arcs through the wall points, walked from the down end:
                    // each edge's points at the down wall, at the change chainage (the
                    // up wall when it reaches beyond) and at the up wall. Only those
                    // are taken, so a change point a hair from the down wall is not a
                    // walk of billions of steps.
                    const cogoPoint a(dX, dY, 0), z(uX, uY, 0);
                    const double o1 = left ? -w1 : w1, o2 = left ? -w2 : w2;
                    double whole = 0;
                    const auto f1 = a.computeCoords(&z, -p.radius, 0, o1);
                    const auto f2 = chainage > 0 ? a.PointAlongLine(&z, chainage, o1, o1, -p.radius, whole) : f1;
                    const auto s2 = chainage > 0 ? a.PointAlongLine(&z, chainage, o2, o2, -p.radius, whole)
                                                 : a.computeCoords(&z, -p.radius, 0, o2);
                    const auto s4 = a.PointAlongLine(&z, 0, o2, o2, -p.radius, whole);  // 0: the far end
                    if (!f1 || !f2 || !s2 || !s4) {
                        AppendProblem(problems, kProc, name + ": its arc cannot be laid; no trench.");
                        break;
                    }
                    pts = {{f1->Easting, f1->Northing}, {f2->Easting, f2->Northing}, {s2->Easting, s2->Northing},
                           {s4->Easting, s4->Northing}};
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

namespace {

// Points along the pipe's arc from the up wall point towards the down wall
// point, `offset` to the right of travel, levels running from `upZ` to
// `downZ` by the distance along the arc.
std::vector<cad::Point3> ArcEdge(const TrenchModel& m, double startDist, double endDist, double offset, double upZ,
                                 double downZ) {
    const cogoPoint s(m.uX, m.uY, upZ), e(m.dX, m.dY, downZ);
    double interval = gCadSectionInterval;
    const double whole = m.length > 0 ? m.length : std::hypot(m.uX - m.dX, m.uY - m.dY);
    // An interval of 0 or less, or one giving more points than an edge can
    // hold, would never end or run out of memory: take the nearest workable.
    if (!(interval > 0) || whole / interval > 30000) interval = std::max(whole / 30000, 1e-6);
    double start = startDist, end = endDist;
    auto pts = s.CalcPointsAlongLine(&e, start, interval, end, offset, offset, m.radius, "");
    std::vector<cad::Point3> out;
    if (!pts) return out;
    double entryBrg = 0, exitBrg = 0, total = 0;
    s.EntryAndExitBrg(&e, m.radius, entryBrg, exitBrg, total);
    LevelByDistanceAlong(*pts, upZ, downZ, start, interval, end, total);
    out.reserve(pts->size());
    for (const cogoPoint& q : *pts) out.push_back({q.Easting, q.Northing, q.Altitude});
    return out;
}

void Face(CadDocument& doc, const TrenchModel& m, std::vector<cad::Point3> bottom, const std::vector<cad::Point3>& top) {
    for (auto it = top.rbegin(); it != top.rend(); ++it) bottom.push_back(*it);
    AddCad3DPolyline(doc, bottom, true, gTrenchColour, m.layer);
}

}  // namespace

void ExportTrenches_3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportTrenches_2D3D";
    if (!gTrenchPattern) {
        AppendProblem(problems, kProc, "the trench widths along the pipes are not known in this version; no trenches.");
        return;
    }
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            TrenchModel m;
            if (!GatherTrenchModel(grid, row, m, problems)) continue;
            const double cut = m.def->pWallWidth + m.def->pBedDepth;
            // The trench bottom lies under the pipe's wall and bedding, on a
            // straight pipe and a curved one alike.
            const double downBottom = m.downLevel - cut, upBottom = m.upLevel - cut;
            if (m.radius == 0) {
                auto at = [&](double x, double y, double w, bool left, double z) {
                    double ox = 0, oy = 0;
                    Polar(x, y, m.bearing + (left ? -kHalfPiCadTrenches : kHalfPiCadTrenches), w, ox, oy);
                    return cad::Point3{ox, oy, z};
                };
                if (!m.steps()) {
                    for (const bool left : {true, false})
                        AddCad3DPolyline(doc,
                                         {at(m.dX, m.dY, m.w1, left, downBottom), at(m.dX, m.dY, m.w1, left, m.downCover),
                                          at(m.uX, m.uY, m.w1, left, m.upCover), at(m.uX, m.uY, m.w1, left, upBottom)},
                                         true, gTrenchColour, m.layer);
                    continue;
                }
                if (m.length == 0) {
                    AppendProblem(problems, kProc, m.name + ": its length is 0; the trench cannot change width.");
                    continue;
                }
                const double f = m.chainage / m.length;
                const double cBottom = m.downLevel + f * (m.upLevel - m.downLevel) - cut;
                const double cTop = m.downCover + f * (m.upCover - m.downCover);
                double cx = 0, cy = 0;
                Polar(m.downE, m.downN, m.bearing, m.chainage, cx, cy);
                for (const bool left : {true, false})
                    AddCad3DPolyline(doc,
                                     {at(m.dX, m.dY, m.w1, left, downBottom), at(m.dX, m.dY, m.w1, left, m.downCover),
                                      at(cx, cy, m.w1, left, cTop), at(cx, cy, m.w1, left, cBottom)},
                                     true, gTrenchColour, m.layer);
                for (const bool left : {true, false})
                    AddCad3DPolyline(doc,
                                     {at(cx, cy, m.w1, left, cBottom), at(cx, cy, m.w1, left, cTop),
                                      at(cx, cy, m.w2, left, cTop), at(cx, cy, m.w2, left, cBottom)},
                                     true, gTrenchColour, m.layer);
                for (const bool left : {true, false})
                    AddCad3DPolyline(doc,
                                     {at(cx, cy, m.w2, left, cBottom), at(cx, cy, m.w2, left, cTop),
                                      at(m.uX, m.uY, m.w2, left, m.upCover), at(m.uX, m.uY, m.w2, left, upBottom)},
                                     true, gTrenchColour, m.layer);
                continue;
            }
            // A curved pipe: faces along the arc, from the up end, right side first.
            if (!m.steps()) {
                for (const double sign : {-1.0, 1.0}) {
                    const auto bottom = ArcEdge(m, 0, 0, sign * m.w1, upBottom, downBottom);
                    const auto top = ArcEdge(m, 0, 0, sign * m.w1, m.upCover, m.downCover);
                    if (bottom.empty() || top.empty()) {
                        AppendProblem(problems, kProc, m.name + ": its arc cannot be laid; no trench.");
                        break;
                    }
                    Face(doc, m, bottom, top);
                }
                continue;
            }
            // Part A from the up end to the split takes the width beyond the
            // change point; part B from the split to the down end the first.
            const double split = std::max(0.0, m.length - m.chainage);
            const double aEnd = split > 0 ? split : 1e-9;  // part A of no length: a sliver at the up end
            for (const double sign : {-1.0, 1.0}) {
                const auto aBottom = ArcEdge(m, 0, aEnd, sign * m.w2, upBottom, downBottom);
                const auto aTop = ArcEdge(m, 0, aEnd, sign * m.w2, m.upCover, m.downCover);
                const auto bBottom = ArcEdge(m, split, 0, sign * m.w1, upBottom, downBottom);
                const auto bTop = ArcEdge(m, split, 0, sign * m.w1, m.upCover, m.downCover);
                if (aBottom.empty() || aTop.empty() || bBottom.empty() || bTop.empty()) {
                    AppendProblem(problems, kProc, m.name + ": its arc cannot be laid; no trench.");
                    break;
                }
                Face(doc, m, aBottom, aTop);
                Face(doc, m, bBottom, bTop);
                AddCad3DPolyline(doc, {aBottom.back(), aTop.back(), bTop.front(), bBottom.front()}, true, gTrenchColour,
                                 m.layer);
            }
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

}  // namespace fluvanta::exchange
